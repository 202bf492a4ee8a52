#pragma once

// The dual timer's worker with couples started on a real race file and
// their passages taken by the worker's turns: the software timers and the
// running-time refresh recorded, the stored events read with sqlite3, the
// paper with the tracks' colours named.
#include "dualtimerloopfixture.h"

#include <QMutex>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace dualtimer_passages {

using namespace dualtimer_loop_test;

class DualTimerPassages : public DualTimerLoop
{
protected:
    void SetUp() override
    {
        DualTimerLoop::SetUp();
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->shortenSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_hookMutex);
            shortened.push_back({index, count});
        };
        hooks->loadSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_hookMutex);
            loaded.push_back({index, count});
        };
        hooks->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_hookMutex);
            return runningTimers.count(index) != 0;
        };
        hooks->enableRunningTime = [this](int mode) {
            QMutexLocker lock(&m_hookMutex);
            runningTimeModes.push_back(mode);
        };
        UI::setProgramWorkerHooks(hooks);
    }

    // Couple A (bibs 5 and 6, challenge 3) started by an impulse at
    // Base + seconds, each marker then waiting before the line it finishes
    // on: track 1 on the down lane's, track 2 on the up lane's.
    PrgDualTimer& startCoupleA(const QString& code = QStringLiteral("DT_CY"), uint run = 1)
    {
        PrgDualTimer& program = startCouple(code, run);
        board().setStopHold(300);
        board().setLapHold(200);
        placeBefore(program, 0, true);
        placeBefore(program, 1, false);
        return program;
    }

    // Couple B (bibs 7 and 8, challenge 4) started at Base + 1 s while
    // couple A runs, track 3 waiting before the down lane's line and track
    // 4 before the up lane's.
    PrgDualTimer& startCoupleB(uint run = 1)
    {
        PrgDualTimer& program = startCoupleA(QStringLiteral("DT_SQ"), run);
        for (const int itemIndex : {0, 1}) {
            for (DualTimerItemsListModelEx* list : {program.listBeforeUp(), program.listBeforeDown()})
                list->removeItem(itemIndex);
        }
        placeCoupleB(program, *worker);
        impulse(StartBuffer, K::QSTART, 1.0, QStringLiteral("startB"));
        turns();
        placeBefore(program, 2, true);
        placeBefore(program, 3, false);
        return program;
    }

    // The track's marker alone before the line of the lane.
    static void placeBefore(PrgDualTimer& program, int itemIndex, bool isDown)
    {
        for (DualTimerItemsListModelEx* list :
             {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()})
            list->removeItem(itemIndex);
        (isDown ? program.listBeforeDown() : program.listBeforeUp())->addItem(itemIndex, false);
    }

    // A passage of the track on its finishing line at Base + seconds, and
    // the turns it brings.
    void pass(int track, double seconds, const QString& name)
    {
        if (track % 2 == 1)
            impulse(StopBuffer, K::QSTOP, seconds, name);
        else
            impulse(LapBuffer, K::QLAP2, seconds, name);
        turns();
    }

    // "bib/channel/flags/aux" with the annulled bit, in order.
    std::string eventsInFile() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || LogicalChannel || '/' || "
                                              "printf('%x', Flag & 2080407591) || '/' || ifnull(Aux, '-'), ' ') "
                                              "FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }

    // The printed pieces with the colour names as {1} .. {4}.
    std::vector<std::string> printedWithColours(PrgDualTimer& program) const
    {
        std::vector<std::string> printed = printedPieces();
        for (std::string& line : printed) {
            for (int track = 1; track <= 4; ++track) {
                const std::string colour = program.getTrackColorString(track - 1).toStdString();
                for (size_t at = line.find(colour); !colour.empty() && at != std::string::npos;
                     at = line.find(colour, at))
                    line.replace(at, colour.size(), "{" + std::to_string(track) + "}");
            }
        }
        return printed;
    }

    std::vector<std::string> gapTexts(int first = 1) const
    {
        return {worker->gapText(first).toStdString(), worker->gapText(first + 1).toStdString()};
    }

    std::vector<int> takeRefreshes()
    {
        QMutexLocker lock(&m_hookMutex);
        return std::exchange(runningTimeModes, {});
    }

    std::vector<std::pair<int, uint>> takeShortened()
    {
        QMutexLocker lock(&m_hookMutex);
        return std::exchange(shortened, {});
    }
    std::vector<std::pair<int, uint>> takeLoaded()
    {
        QMutexLocker lock(&m_hookMutex);
        return std::exchange(loaded, {});
    }

    std::vector<std::pair<int, uint>> shortened;
    std::vector<std::pair<int, uint>> loaded;
    std::set<int> runningTimers;
    std::vector<int> runningTimeModes;

private:
    QMutex m_hookMutex;
};

} // namespace dualtimer_passages
} // namespace Kx::Qiv3::Test
