// The dual timer's running-time status refreshed on a task thread of its own
// while the worker, on its thread, takes the passages of four tracks with a
// tiny maximum gap (late finishes replaced), the screen hands the markers on
// from line to line, and the screen's operations take passages back and
// annul runs; the lap display timers count down on a third thread. The
// status must neither deadlock nor race with the worker, and the worker
// must take every impulse and time every track.
#include "dualtimerloopfixture.h"

#include "core/corecontext.h"
#include "prgs/dualtimer/dualtimercodes.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace dualtimer_runningtimestress_test {

using namespace dualtimer_loop_test;

// The impulses, and how many of them at most come in one tick of the
// screen: the line is paced by the screen, so that the markers handed on
// meet as many passages under a sanitizer as without one.
constexpr int ImpulseCount = 3000;
constexpr int ImpulsesPerScreenTick = 4;

bool sureYesToAll(const QString&)
{
    return true;
}
int goOnWithF5(const QString&, const QStringList&, int, int)
{
    return Qiv3Enum::QKEY_F5;
}
const UI::OperatorBoxes allYes{&sureYesToAll, &goOnWithF5};

// The application's lap display timers: loaded by the worker, counted down
// by a ticker, stopped and taken by the status.
class StressTimers
{
public:
    void install()
    {
        auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        hooks->loadSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_mutex);
            m_counts[index] = int(count);
        };
        hooks->shortenSoftwareTimer = [this](int index, uint count) {
            QMutexLocker lock(&m_mutex);
            const auto at = m_counts.find(index);
            if (at != m_counts.end() && at->second > int(count))
                at->second = int(count);
        };
        hooks->isSoftwareTimerRunning = [this](int index) {
            QMutexLocker lock(&m_mutex);
            return m_counts.count(index) != 0;
        };
        hooks->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&m_mutex);
            m_counts.erase(index);
        };
        hooks->takeSoftwareTimerCount = [this](int index) -> boost::optional<int> {
            QMutexLocker lock(&m_mutex);
            const auto at = m_counts.find(index);
            if (at == m_counts.end())
                return boost::none;
            const int count = at->second;
            if (count == 0) {
                m_counts.erase(at);
                ++m_ranOut;
            }
            return count;
        };
        UI::setProgramWorkerHooks(hooks);
    }

    void tick()
    {
        QMutexLocker lock(&m_mutex);
        for (auto& [index, count] : m_counts) {
            if (count > 0)
                count = std::max(0, count - 50);
        }
    }

    int ranOut() const
    {
        QMutexLocker lock(&m_mutex);
        return m_ranOut;
    }

private:
    mutable QMutex m_mutex;
    std::map<int, int> m_counts;
    int m_ranOut = 0;
};

// The race screen's "after" stacks, played by the test's thread: each tick
// a marker on its way counts its hold-off down one step, and the expired
// ones go on to the line they cross next, the oldest first; an arrived
// marker stays where it is, one still counting holds back those behind it.
// Without them no track would come back to a line after its start, and
// every passage would find no marker before its line.
void tickAfterStack(DualTimerItemsListModelEx& after, DualTimerItemsListModelEx& next)
{
    DualTimerItemsListModelEx::ItemList markers = after.getList();
    std::sort(markers.begin(), markers.end(),
              [](const auto& first, const auto& second) { return first->RowIndex() < second->RowIndex(); });
    bool isHeld = false;
    for (const auto& marker : markers) {
        if (marker->IsArrived())
            continue;
        const int itemIndex = int(marker->ItemIndex());
        const qint64 left = marker->TimerValue() - 1;
        if (left > 0 || isHeld) {
            isHeld = true;
            if (left >= 0)
                after.setTimerValue(after.indexOfItem(itemIndex), int(left));
            continue;
        }
        after.moveItem(itemIndex, next, marker->StartTimerValue());
    }
}

bool allTracksAre(const DualTimerThread& worker, DTEnum::Status status)
{
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track) {
        if (worker.status(track) != status)
            return false;
    }
    return true;
}

bool hasNoMarker(PrgDualTimer& program)
{
    for (DualTimerItemsListModelEx* list :
         {program.listBeforeUp(), program.listAfterUp(), program.listBeforeDown(), program.listAfterDown()}) {
        if (!list->getList().isEmpty())
            return false;
    }
    return true;
}

// The laps and the finishes of the track in the race file; with isValid
// only those not annulled.
std::pair<int, int> passagesOfTrack(const QString& file, int track, bool isValid)
{
    const QString annulled = isValid ? QStringLiteral(" AND (Flag & %1) = 0").arg(EventFlags::ANN_FLAG) : QString();
    const auto count = [&](qint64 kind, const QString& more) {
        const qint64 flags = UI::DualTimerCodes::passageFlagsOf(track, kind);
        return std::stoi(sqlite3(file, QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & %1) = %1%2%3")
                                           .arg(flags)
                                           .arg(more, annulled)));
    };
    return {count(EventFlags::LAP_BIT_FLAG, QString()),
            count(EventFlags::STOP_BIT_FLAG, QStringLiteral(" AND LogicalChannel = %1").arg(uint(K::QSTOP)))};
}

// The status refreshed while the worker takes a stream of impulses on the
// start and both lines of a four-track race: the screen hands the markers
// on, couples start, lap and finish (with a tiny maximum gap, so that late
// finishes are replaced), and the operator takes passages back, annuls
// runs and clears them for new couples.
TEST_F(DualTimerLoop, TheRunningTimeStatusRunsWhileTheWorkerTimesFourTracks)
{
    PrgDualTimer& program = openDual(QStringLiteral("DT_SQ"));
    race().setLapToBeStop(3);
    program.setIsAutoMaxGap(true);
    program.setMaxGap(Second / 20);
    // A hold-off of ten screen ticks.
    program.setTimeLapBlocked(1);
    UI::EventsListModelEx::setOperatorBoxes(&allYes);
    StressTimers timers;
    timers.install();
    // The line's impulses the worker took: stored, parked or dropped on
    // purpose, each confirmed once its turn is over. The keys of the
    // worker's own copies and replacements are not counted.
    QMutex confirmedMutex;
    QSet<QString> confirmed;
    QObject::connect(
        race().eventsModel(), &UI::EventsListModelEx::confirmRawEvent, race().eventsModel(),
        [&](const QVariant& key) {
            QMutexLocker lock(&confirmedMutex);
            if (key.toString().startsWith(QLatin1Char('s')))
                confirmed.insert(key.toString());
        },
        Qt::DirectConnection);
    const auto confirmedCount = [&] {
        QMutexLocker lock(&confirmedMutex);
        return confirmed.size();
    };
    DualTimerThread* running = runOnItsThread(program);
    ASSERT_TRUE(running);

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    std::atomic<int> screenTicks{0};
    TestThread impulses([&] {
        const struct
        {
            int buffer;
            uint channel;
        } kinds[] = {{StartBuffer, K::QSTART}, {StopBuffer, K::QSTOP}, {LapBuffer, K::QLAP2},
                     {LapBuffer, K::QLAP2},    {StopBuffer, K::QSTOP}, {StopBuffer, K::QSTOP},
                     {LapBuffer, K::QLAP2},    {StopBuffer, K::QSTOP}};
        for (int index = 0; index < ImpulseCount; ++index) {
            while (screenTicks.load() * ImpulsesPerScreenTick < index)
                QThread::usleep(200);
            const auto& kind = kinds[index % 8];
            // Uneven spacing: some finishes come far behind the partner's.
            const double at = 10.0 + index * 0.03 + (index % 5 == 0 ? 0.2 : 0.0);
            impulse(kind.buffer, kind.channel, at, QStringLiteral("s%1").arg(index));
            running->eventReceived();
            ++put;
            QThread::usleep(500);
        }
    });
    std::atomic<int> passes{0};
    TestThread statusTask([&] {
        while (!done) {
            program.showRunningTimeDualTimer(0);
            ++passes;
            QThread::usleep(1000);
        }
    });
    TestThread ticker([&] {
        while (!done) {
            timers.tick();
            QThread::usleep(1000);
        }
    });

    // The operator: a new athlete on every track without one, the run
    // cleared for new couples once all four finished (or one got stuck),
    // now and then a passage taken back or the run's times annulled.
    int nextBib = 100;
    const auto enterNewBib = [&](int track) {
        const QString bib = QString::number(nextBib++);
        switch (track) {
        case 1: program.setBibNumber1(bib); break;
        case 2: program.setBibNumber2(bib); break;
        case 3: program.setBibNumber3(bib); break;
        default: program.setBibNumber4(bib); break;
        }
    };
    constexpr int StuckRounds = 200;
    bool isClearing = false;
    int lastClear = 0;
    int clears = 0;
    const auto operate = [&](int round) {
        ++screenTicks;
        tickAfterStack(*program.listAfterUp(), *program.listBeforeDown());
        tickAfterStack(*program.listAfterDown(), *program.listBeforeUp());
        if (!isClearing && (allTracksAre(*running, DTEnum::STOPPED_STATE) || round - lastClear >= StuckRounds)) {
            isClearing = true;
            lastClear = round;
            ++clears;
            UI::Utils::postMailboxCommand(Mailbox, DualTimerThread::ClearRunCommand);
        }
        if (isClearing && allTracksAre(*running, DTEnum::RESET_STATE) && hasNoMarker(program)) {
            isClearing = false;
            for (int track = 1; track <= DualTimerThread::TrackCount; ++track)
                enterNewBib(track);
        }
        for (int track = 1; track <= DualTimerThread::TrackCount && !isClearing; ++track) {
            if (running->getBibNumber(uint(track - 1)).value_or(DualTimerThread::NoBib) == DualTimerThread::NoBib)
                enterNewBib(track);
        }
        if (round % 37 == 36)
            QMetaObject::invokeMethod(running, "onRemoveLap", Qt::QueuedConnection, Q_ARG(int, (round / 37) % 4));
        if (round % 500 == 499)
            QMetaObject::invokeMethod(running, "onClearRun", Qt::QueuedConnection);
    };
    int round = 0;
    while (!impulses.done()) {
        operate(round++);
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    // Every impulse is taken before the worker stops; the screen goes on
    // meanwhile.
    EXPECT_TRUE(serveUntil([&] {
        operate(round++);
        QThread::usleep(2000);
        return confirmedCount() >= ImpulseCount;
    })) << confirmedCount() << " of " << ImpulseCount << " impulses taken";
    done = true;
    EXPECT_TRUE(serveUntil([&] { return statusTask.done() && ticker.done(); }));
    EXPECT_TRUE(running->UI::ProgramWorker::isRunning());
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.dualTimerThread(), nullptr);
    UI::EventsListModelEx::setOperatorBoxes(nullptr);

    EXPECT_EQ(put.load(), ImpulseCount);
    EXPECT_GT(passes.load(), 0);
    {
        QMutexLocker lock(&confirmedMutex);
        for (int index = 0; index < ImpulseCount; ++index)
            EXPECT_TRUE(confirmed.contains(QStringLiteral("s%1").arg(index))) << "impulse " << index << " never taken";
    }
    // Couples were timed on all four tracks: laps and finishes of each are
    // in the race file, valid ones too.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & 1) <> 0")), "0");
    // Late finishes were replaced by the maximum gap (the replacements are
    // made on no line), and passages were annulled.
    EXPECT_NE(sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & %1) <> 0 AND "
                                             "PhysicalChannel = 0")
                                  .arg(EventFlags::STOP_BIT_FLAG)),
              "0");
    EXPECT_NE(
        sqlite3(path(), QStringLiteral("SELECT count(*) FROM Events WHERE (Flag & %1) <> 0").arg(EventFlags::ANN_FLAG)),
        "0");
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track) {
        SCOPED_TRACE(track);
        const auto [laps, finishes] = passagesOfTrack(path(), track, false);
        const auto [validLaps, validFinishes] = passagesOfTrack(path(), track, true);
        EXPECT_GT(validLaps, 0) << laps << " laps in all, " << clears << " runs cleared";
        EXPECT_GT(validFinishes, 0) << finishes << " finishes in all, " << clears << " runs cleared";
    }
}

} // namespace dualtimer_runningtimestress_test
} // namespace Kx::Qiv3::Test
