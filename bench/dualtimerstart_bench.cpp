// Cost per start impulse of the dual timer worker: one impulse taken by a
// turn of the worker from the start buffer, which starts couple A: two
// starts stored through the events model into the race file, both markers
// moved to their after lists (each move a deletion and an insertion of the
// marker row), the boards, serial lines and printer told; then the couple
// is put back before its line for the next impulse (two more marker moves).
// Next to it, the floor: per impulse two bare prepared INSERTs of the
// event rows and four bare UPDATEs of a marker row, in the same file and
// connection.
// Cost per lap passage: one passage impulse taken by a turn from the stop
// buffer to its stored lap of the running track, the marker moved to its
// after list, the gap, boards, serial lines and printer told; its marker
// is put back before the line untimed. Next to it, the floor: one bare
// INSERT of the event row and one bare UPDATE of the marker row.
#include "benchimpulserace.h"

#include "core/dtenum.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"

#include <QElapsedTimer>

#include <memory>

namespace {

using namespace Kx::Qiv3;

constexpr qlonglong StartLine = 1;

// The worker with its turns taken on the benchmark's thread.
class BenchWorker : public UI::DualTimerThread
{
public:
    using DualTimerThread::DualTimerThread;
    void takeImpulse()
    {
        startTurn();
        handleCommand(UI::MailboxCommand{NewEventCommand, QVariant(), QVariant()});
    }
};

class DualTimerRace : public BenchImpulseRace
{
public:
    DualTimerRace() : BenchImpulseRace("dualtimerstart_bench", QStringLiteral("DT_CY"))
    {
        m_program = UI::programOf<UI::PrgDualTimer>(race());
        if (!m_program)
            abortWith("the race has no dual timer program");
        auto worker = std::make_unique<BenchWorker>(m_program, nullptr);
        m_worker = worker.get();
        m_program->setDualTimerThread(std::move(worker));
        m_program->setIsChangeTrackAfterStart(false);
        race().setCurrentRun(1);
        m_worker->setCurrentBibNumber(1, 1);
        m_worker->setCurrentBibNumber(2, 2);
        m_program->listBeforeUp()->addItem(0, false);
        m_program->listBeforeDown()->addItem(1, false);
        prepareFloorMarker();
    }

    // One start impulse from its buffer to the two stored starts and the
    // moved markers, and the couple back before its line.
    void startImpulse()
    {
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, StartLine);
        m_worker->takeImpulse();
        if (m_worker->status(1) != DTEnum::RUNNING_STATE || m_worker->status(2) != DTEnum::RUNNING_STATE)
            abortWith("the couple did not start");
        m_worker->setStatus(1, DTEnum::RESET_STATE);
        m_worker->setStatus(2, DTEnum::RESET_STATE);
        if (!m_program->listAfterUp()->moveItem(0, *m_program->listBeforeUp(), 0) ||
            !m_program->listAfterDown()->moveItem(1, *m_program->listBeforeDown(), 0))
            abortWith("the markers did not come back");
    }

    void floor()
    {
        floorInsert(EventFlags::START_BIT_FLAG);
        floorInsert(EventFlags::START_BIT_FLAG);
        for (int move = 0; move < 4; ++move)
            floorMarkerMove();
    }

    // One passage of track 1 from the stop buffer to its stored lap with
    // its marker moved; the seconds of the turn.
    double lapPassage()
    {
        if (!m_lapsRunning)
            startForLaps();
        if (!m_program->listAfterDown()->moveItem(0, *m_program->listBeforeDown(), 0))
            abortWith("the marker did not come back before its line");
        const int lap = m_worker->trackResult(1).lapChannel;
        putImpulse(UI::STOP_EVENTS_BUFFER, Qiv3Enum::QSTOP, StartLine);
        QElapsedTimer timer;
        timer.start();
        m_worker->takeImpulse();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (m_worker->trackResult(1).lapChannel != lap + 1)
            abortWith("the passage was not stored as the next lap");
        if (m_program->listAfterDown()->indexOfItem(0) < 0)
            abortWith("the marker did not move after its lap");
        return seconds;
    }

    void floorLap()
    {
        floorInsert(EventFlags::LAP_BIT_FLAG);
        floorMarkerMove();
    }

private:
    // One bare update of the marker row to another list and row.
    void floorMarkerMove()
    {
        m_floorUpdate.bindValue(0, m_floorMoves % 4);
        m_floorUpdate.bindValue(1, m_floorMoves);
        m_floorUpdate.bindValue(2, m_floorMarker);
        BenchDatabase::execOrAbort(m_floorUpdate);
        ++m_floorMoves;
    }

    // Couple A running with laps counted far beyond the passages timed;
    // track 1's marker waits in the down lane's after list.
    void startForLaps()
    {
        race().setLapToBeStop(30000);
        putImpulse(UI::START_EVENTS_BUFFER, Qiv3Enum::QSTART, StartLine);
        m_worker->takeImpulse();
        if (m_worker->status(1) != DTEnum::RUNNING_STATE)
            abortWith("the couple did not start for its laps");
        if (!m_program->listAfterUp()->moveItem(0, *m_program->listAfterDown(), 0))
            abortWith("the marker of track 1 was not after its start");
        m_lapsRunning = true;
    }

    void prepareFloorMarker()
    {
        m_floorMarker = BenchDatabase::newKey();
        QSqlQuery insert(Dal_QxORM::DbPool::instance().getDatabase());
        insert.prepare("INSERT INTO DualTimerItems (idDualTimerItem, idRace, QueueIndex, RowIndex, ItemIndex, "
                       "StartTimerValue, TimerValue, IsArrived) SELECT ?, idRace, 0, 0, 0, 100, 100, 0 FROM Races "
                       "WHERE RaceName = 'Floor'");
        insert.addBindValue(m_floorMarker);
        BenchDatabase::execOrAbort(insert);
        m_floorUpdate = QSqlQuery(Dal_QxORM::DbPool::instance().getDatabase());
        m_floorUpdate.prepare("UPDATE DualTimerItems SET QueueIndex = ?, RowIndex = ?, IsArrived = 0, StartTimerValue = 100, "
                               "TimerValue = 100 WHERE idDualTimerItem = ?");
    }

    UI::PrgDualTimer* m_program = nullptr;
    BenchWorker* m_worker = nullptr;
    QString m_floorMarker;
    QSqlQuery m_floorUpdate;
    qlonglong m_floorMoves = 0;
    bool m_lapsRunning = false;
};

std::unique_ptr<DualTimerRace> race;

void BM_StartImpulseThroughATurn(benchmark::State& state)
{
    compareImpulsesWithFloor(state, [] { race->startImpulse(); }, [] { race->floor(); });
}
BENCHMARK(BM_StartImpulseThroughATurn)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LapPassageToStoredLapWithTheMarkerMoved(benchmark::State& state)
{
    compareTimedImpulsesWithFloor(
        state, "lap_us", [] { return race->lapPassage(); }, [] { race->floorLap(); });
}
BENCHMARK(BM_LapPassageToStoredLapWithTheMarkerMoved)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, race);
}
