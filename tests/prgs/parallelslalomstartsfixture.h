#pragma once

// The parallel slalom worker's loop turned by the test on a real race file:
// the software timers it loads, the sent events, the printed lines and the
// lines it locks recorded.
#include "parallelslalomloopfixture.h"

namespace Kx::Qiv3::Test {

using Worker = UI::ParallelSlalomThread;

class TurningWorker : public Worker
{
public:
    using Worker::Worker;
    using Worker::handleCommand;
    using Worker::handleStop1;
    using Worker::handleStop2;
    using Worker::printSpeeds;
    using Worker::startTurn;
    using Worker::finishTurn;
    using Worker::finishProcessing;
};

class StartsTest : public ParallelSlalomLoopTest
{
protected:
    void SetUp() override
    {
        ParallelSlalomLoopTest::SetUp();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->loadSoftwareTimer = [this](int index, uint count) {
            setTimer(index, int(count));
            QMutexLocker lock(&m_loadMutex);
            m_loads.push_back(std::to_string(index) + "=" + std::to_string(count));
        };
        UI::setProgramWorkerHooks(workers);
    }

    TurningWorker& makeWorker(UI::PrgParallelSlalom& program, PSEnum::StartMode mode, QObject* form = nullptr)
    {
        program.setParallelSlalomThread(std::make_unique<TurningWorker>(&program, form));
        auto& worker = static_cast<TurningWorker&>(*program.parallelSlalomThread());
        recordTexts(worker);
        program.setStartMode(mode);
        program.setMaxGap(0);
        program.setIsAutoMaxGap(false);
        program.setIsBreakLineAfterEvent(false);
        worker.setBibNumber(1, 10);
        worker.setBibNumber(2, 20);
        return worker;
    }

    // Turns of the loop until the buffers are empty (or a bound).
    void turns(TurningWorker& worker, int most = 8)
    {
        for (int turn = 0; turn < most; ++turn) {
            worker.handleCommand({Worker::NewEventCommand, {}, {}});
            worker.startTurn();
            if (!UI::RawEventsListModel::bufferHasEvents(StartBuffer) &&
                !UI::RawEventsListModel::bufferHasEvents(StopBuffer) &&
                !UI::RawEventsListModel::bufferHasEvents(LapBuffer))
                break;
        }
        takeMailbox();
    }

    // A command behind a hold runs on its board set's own thread when the
    // hold ends: what its pages read is complete once both queues are empty.
    bool waitForBoardQueues() const
    {
        return waitFor([this] { return board().isQueueEmpty(0) && board().isQueueEmpty(1); });
    }

    // "bib/run/channel/flags aux ticksAux" of each stored event.
    std::string storedDetails() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel "
                                              "|| '/' || printf('%x', Flag & 1610678271) || ' a' || "
                                              "ifnull(Aux, '-') || ' t' || ifnull(TicksAux, '-'), ', ') FROM "
                                              "(SELECT * FROM Events ORDER BY RowIndex)"));
    }

    // Net times (ms) of the valid finishes: "bib=ms", from the stored ticks.
    std::string netTimes() const
    {
        return sqlite3(path(), QStringLiteral("SELECT group_concat(s.BibNumber || '=' || ((f.Ticks - s.Ticks) / 50), "
                                              "' ') FROM Events f JOIN Events s ON s.BibNumber = f.BibNumber AND "
                                              "s.Run = f.Run AND s.LogicalChannel = 0 AND (s.Flag & 32800) = 0 "
                                              "WHERE f.LogicalChannel = 65535 AND (f.Flag & 32800) = 0 ORDER BY "
                                              "f.RowIndex"));
    }

    std::string statuses(const Worker& worker) const
    {
        return std::to_string(int(worker.status(1))) + std::to_string(int(worker.status(2)));
    }

    // "code:bib/channel" of the events sent, from the index given.
    std::vector<std::string> serialKinds(int from = 0) const
    {
        std::vector<std::string> out;
        const auto all = serial.sentEvents();
        for (const auto& sent : all.mid(from))
            out.push_back(std::string(1, sent.kind) + ":" + std::to_string(sent.event->BibNumber()) + "/" +
                          std::to_string(sent.event->LogicalChannel()));
        return out;
    }

    // The lines of the printer whose text holds any of the words.
    std::vector<std::string> printedWith(const std::vector<std::string>& words) const
    {
        std::vector<std::string> out;
        for (const std::string& piece : printedPieces())
            for (const std::string& word : words)
                if (piece.find(word) != std::string::npos) {
                    out.push_back(piece);
                    break;
                }
        return out;
    }

    // The lines 0, 1, 2 and 65535 each in a family of its own; the families
    // a turn locks give the lines.
    void recordLineLocks()
    {
        race().resetAllLineStatus();
        race().setLineStatusStart(0, true);
        race().setLineStatusLap(1, true);
        race().setLineStatusStop(2, true);
        race().setLineStatusAux(65535, true);
        m_locked.clear();
        race().setLineLockSwitch([this](UI::RunningRace::LineFamily family, bool locked) {
            static const std::map<UI::RunningRace::LineFamily, std::string> lines{
                {UI::RunningRace::StartLines, "0"}, {UI::RunningRace::LapLines, "1"},
                {UI::RunningRace::StopLines, "2"}, {UI::RunningRace::AuxLines, "65535"}};
            if (locked)
                m_locked += (m_locked.empty() ? "" : ",") + lines.at(family);
        });
    }
    std::string lockedLines() const { return m_locked; }

    std::vector<std::string> timerLoads()
    {
        QMutexLocker lock(&m_loadMutex);
        return std::exchange(m_loads, {});
    }

private:
    std::string m_locked;
    QMutex m_loadMutex;
    std::vector<std::string> m_loads;
};

} // namespace Kx::Qiv3::Test
