// The PC-online worker on its own thread under load: impulses announced from
// another thread (as the event handler announces them) while the status
// callback runs, the confirmation window counts down and ends, and the
// operator posts station entries, closes, skips and annulments. Every
// impulse must be stored exactly once and the worker must stop cleanly.
#include "pconlinefixture.h"

#include "core/entities/event.h"
#include "events/eventslistmodelex.h"

#include <QSet>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using UI::PcOnlineThread;
using UI::PrgPcOnline;

constexpr int ImpulseCount = 150;
constexpr qint64 T0 = 50000LL * 3600 * 9;

TEST_F(PcOnlineTest, ImpulsesCommandsAndTheStatusCallbackTogetherLoseNothing)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setTimeToConfirm(1);
    program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
    QObject page;
    program.init(&page);
    program.init(&page);
    auto* worker = program.pcOnlineThread();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(serveUntil([&] { return worker->isRunning() && !worker->isPaused(); }));
    worker->setCurrentBibNumber(1u);

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    // The event handler: an impulse into one of the three buffers, then the
    // announcement in the handler's own thread.
    TestThread handler([&] {
        for (int index = 0; index < ImpulseCount; ++index) {
            const int buffer = index % 3;
            const qlonglong channel = buffer == 1 ? 65535 : buffer == 2 ? 1 : 0;
            EventPtr event = rawEvent(0, channel, T0 + index * 500);
            UI::RawEventsListModel::putEvent(buffer, event);
            worker->eventReceived();
            ++put;
            QThread::usleep(2000);
        }
    });
    // The scheduler: the status callback every pass, and the confirmation
    // window counted down in 10 ms steps, announcing its end.
    TestThread scheduler([&] {
        while (!done) {
            runStatusCallback();
            bool ended = false;
            {
                QMutexLocker lock(&m_timerMutex);
                if (confirmTimer.running) {
                    confirmTimer.count = qMax(confirmTimer.count - 25, 0);
                    if (confirmTimer.count == 0) {
                        confirmTimer.running = false;
                        ended = confirmTimer.emitsEnd;
                    }
                }
            }
            if (ended)
                emit confirmTimer.timerEnd();
            QThread::msleep(5);
        }
    });
    // The operator: station entries, closes, skips and annulments, and the
    // proposed bib read for the screen.
    TestThread operatorKeys([&] {
        const int codes[] = {PcOnlineThread::ClosePendingCommand, PcOnlineThread::SkipCommand,
                             PcOnlineThread::AnnulCommand, PcOnlineThread::StartLightCycleCommand};
        for (int turn = 0; !done; ++turn) {
            if (turn % 5 == 0)
                program.onNextItemSelected(100 + turn, 1, 0);
            else
                UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, codes[turn % 4]);
            program.competitorBeingTimed();
            QThread::msleep(7);
        }
    });
    UI::EventsListModelEx* events = race().eventsModel();
    const bool allStored = serveUntil([&] {
        return put.load() == ImpulseCount && events->count(false) >= ImpulseCount
               && UI::RawEventsListModel::countBufferedEvents() == 0;
    });
    done = true;
    EXPECT_TRUE(allStored) << "stored " << events->count(false) << " of " << ImpulseCount;
    // Once done, the window may still run: close it so that the last
    // impulse is no longer pending.
    serveUntil([&] { return handler.done() && scheduler.done() && operatorKeys.done(); });
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.worker(), nullptr);
    // Every impulse once: as many rows as impulses, each of its own time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ?"), {m_entity->idRace()}).toInt(),
              ImpulseCount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Ticks) FROM Events WHERE idRace = ?"),
                     {m_entity->idRace()})
                  .toInt(),
              ImpulseCount);
    // A stop stays a stop, a lap a lap.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ? AND (Flag & 7) = 4 AND "
                                    "LogicalChannel = 65535"),
                     {m_entity->idRace()})
                  .toInt(),
              ImpulseCount / 3);
}

// With the duplicate check on, in the bib-assignment and the start mode: the
// operator closes passages and the impulses are announced more often than
// they come, so closes, window ends and waiting impulses meet in every
// order. Each passage is closed once, so the increasing bibs follow one
// another without a gap and none is taken twice.
TEST_F(PcOnlineTest, ClosesAndExtraAnnouncementsNeverSkipOrRepeatABib)
{
    constexpr int Passages = 60;
    for (const char* code : {"PC_BI", "PC_SA"}) {
        SCOPED_TRACE(code);
        PrgPcOnline& program = openPc(QLatin1String(code));
        program.setTimeToConfirm(1);
        program.setBibMode(POEnum::BIB_MODE_INCREASE_BIB);
        program.setCheckEventExist(true);
        QObject page;
        // The first showing makes the worker, the second sets it going.
        program.init(&page);
        program.init(&page);
        auto* worker = program.pcOnlineThread();
        ASSERT_NE(worker, nullptr);
        ASSERT_TRUE(serveUntil([&] { return worker->isRunning() && !worker->isPaused(); }));
        worker->setCurrentBibNumber(1u);

        std::atomic<bool> done{false};
        std::atomic<int> put{0};
        TestThread handler([&] {
            for (int index = 0; index < Passages; ++index) {
                EventPtr event = rawEvent(0, 0, T0 + index * 500);
                UI::RawEventsListModel::putEvent(0, event);
                worker->eventReceived();
                ++put;
                QThread::usleep(3000);
            }
        });
        TestThread scheduler([&] {
            while (!done) {
                runStatusCallback();
                bool ended = false;
                {
                    QMutexLocker lock(&m_timerMutex);
                    if (confirmTimer.running) {
                        confirmTimer.count = qMax(confirmTimer.count - 25, 0);
                        if (confirmTimer.count == 0) {
                            confirmTimer.running = false;
                            ended = confirmTimer.emitsEnd;
                        }
                    }
                }
                if (ended)
                    emit confirmTimer.timerEnd();
                QThread::msleep(5);
            }
        });
        // The operator's Enter, and announcements without an impulse.
        TestThread operatorKeys([&] {
            for (int turn = 0; !done; ++turn) {
                if (turn % 2 == 0)
                    UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, PcOnlineThread::ClosePendingCommand);
                else
                    worker->eventReceived();
                QThread::msleep(4);
            }
        });
        UI::EventsListModelEx* events = race().eventsModel();
        const bool allStored = serveUntil([&] {
            return put.load() == Passages && events->count(false) >= Passages
                   && UI::RawEventsListModel::countBufferedEvents() == 0;
        });
        done = true;
        EXPECT_TRUE(allStored) << "stored " << events->count(false) << " of " << Passages;
        serveUntil([&] { return handler.done() && scheduler.done() && operatorKeys.done(); });
        program.closeThreads();
        runDeferredDeletes();
        std::string expected;
        for (int bib = 1; bib <= Passages; ++bib)
            expected += (bib == 1 ? "" : " ") + std::to_string(bib) + "/1";
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT group_concat(BibNumber || '/' || Run, ' ') FROM (SELECT * FROM "
                                         "Events WHERE idRace = '%1' ORDER BY RowIndex)")
                              .arg(m_entity->idRace().toString())),
                  expected);
        closePc();
        UI::RawEventsListModel::clearAllEvents();
        m_entity.reset();
    }
}

} // namespace
} // namespace Kx::Qiv3::Test

namespace Kx::Qiv3::Test {
namespace {

// The operator at the bib entry: each entry is answered at once with the
// next bib and Enter.
class AnsweringKeypad : public BlockingKeypad
{
public:
    NumberResult getNumber(const NumberEntry&) override
    {
        NumberResult result;
        result.number = uint(++m_answered) + 1000;
        result.key = Qiv3Enum::QKEY_ENTER;
        return result;
    }

private:
    std::atomic<int> m_answered{0};
};

class PcOnlineTubesStressTest : public PcOnlineTest
{
protected:
    void SetUp() override
    {
        PcOnlineTest::SetUp();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->createKeypad = []() -> std::unique_ptr<UI::WorkerKeypad> {
            return std::make_unique<AnsweringKeypad>();
        };
        workers->queueTypedKey = [](int, qint64) { return true; };
        UI::setProgramWorkerHooks(workers);
    }
};

// The vintage cars' tubes timed on the worker's thread while the operator's
// keys, the shortcut keys and the reprints come queued from another thread
// and the confirmation window ends from the scheduler's: every impulse is
// stored once, and the passages that closed link their impulses to their
// first one.
TEST_F(PcOnlineTubesStressTest, KeysShortcutsAndWindowEndsWhilePassagesAreTimed)
{
    constexpr int Impulses = 120;
    PrgPcOnline& program = openPc(QStringLiteral("PC_AS"));
    program.setTimeToConfirm(1);
    QObject page;
    program.init(&page);
    program.init(&page);
    auto* worker = program.pcOnlineThread();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(serveUntil([&] { return worker->isRunning() && !worker->isPaused(); }));

    std::atomic<bool> done{false};
    std::atomic<int> put{0};
    // Each car: the first line of tube 0 (its bib typed), its second line,
    // then tube 1 with the bib it carries and its second line.
    TestThread handler([&] {
        for (int index = 0; index < Impulses; ++index) {
            const int step = index % 4;
            EventPtr event = rawEvent(0, step, UI::DateTime::getDateTime());
            if (step == 2)
                event->setBibNumber(2000 + index);
            UI::RawEventsListModel::putEvent(0, event);
            worker->eventReceived();
            ++put;
            QThread::usleep(4000);
        }
    });
    TestThread scheduler([&] {
        while (!done) {
            bool ended = false;
            {
                QMutexLocker lock(&m_timerMutex);
                if (confirmTimer.running) {
                    confirmTimer.count = qMax(confirmTimer.count - 25, 0);
                    if (confirmTimer.count == 0) {
                        confirmTimer.running = false;
                        ended = confirmTimer.emitsEnd;
                    }
                }
            }
            if (ended)
                emit confirmTimer.timerEnd();
            QThread::msleep(5);
        }
    });
    TestThread operatorKeys([&] {
        const int keys[] = {Qiv3Enum::QKEY_ARR_RIGHT, Qiv3Enum::QKEY_ARR_LEFT, Qiv3Enum::QKEY_5,
                            Qiv3Enum::QKEY_ENTER};
        for (int turn = 0; !done; ++turn) {
            switch (turn % 4) {
            case 0:
                QMetaObject::invokeMethod(worker, "onKeyPressed", Qt::QueuedConnection, Q_ARG(int, keys[turn / 4 % 4]),
                                          Q_ARG(int, 0));
                break;
            case 1:
                QMetaObject::invokeMethod(worker, "onShortCutStartVintageCar", Qt::QueuedConnection);
                break;
            case 2:
                QMetaObject::invokeMethod(worker, "onShortCutStopVintageCar", Qt::QueuedConnection);
                break;
            default:
                QMetaObject::invokeMethod(worker, "onReprintVintageCarPassage", Qt::QueuedConnection,
                                          Q_ARG(int, turn % 7));
                break;
            }
            QThread::msleep(3);
        }
    });
    UI::EventsListModelEx* events = race().eventsModel();
    const bool allStored = serveUntil([&] {
        return put.load() == Impulses && events->count(false) >= Impulses
               && UI::RawEventsListModel::countBufferedEvents() == 0;
    });
    done = true;
    EXPECT_TRUE(allStored) << "stored " << events->count(false) << " of " << Impulses;
    serveUntil([&] { return handler.done() && scheduler.done() && operatorKeys.done(); });
    // The last passages close at their deadline (1 s) on the loop's check.
    serveUntil([] { return false; }, 1500);
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.worker(), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = ?"), {m_entity->idRace()}).toInt(),
              Impulses);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Ticks) FROM Events WHERE idRace = ?"),
                     {m_entity->idRace()})
                  .toInt(),
              Impulses);
    // Every impulse linked to a passage names the first-line event of its
    // own tube that opened it; passages of tube 1 did close.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT COUNT(*) FROM Events e WHERE e.idRace = '%1' AND e.Aux IS NOT NULL AND "
                                     "NOT EXISTS (SELECT 1 FROM Events p WHERE p.idRace = e.idRace AND p.RowIndex = "
                                     "e.Aux AND p.LogicalChannel = (e.LogicalChannel / 2) * 2)")
                          .arg(m_entity->idRace().toString())),
              "0");
    EXPECT_NE(sqlite3(QStringLiteral("SELECT COUNT(*) FROM Events WHERE idRace = '%1' AND LogicalChannel = 2 AND "
                                     "Aux = RowIndex")
                          .arg(m_entity->idRace().toString())),
              "0");
}

// A run corrected on the list from another thread while the race closes:
// the correction reaches the worker only while it runs, and it prints the
// passage again on its own thread; once stopped and gone, it is never
// reached.
TEST_F(PcOnlineTubesStressTest, RunChangesWhileTheWorkerStopsReachOnlyARunningOne)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_AS"));
    QObject page;
    program.init(&page);
    program.init(&page);
    auto* worker = program.pcOnlineThread();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(serveUntil([&] { return worker->isRunning() && !worker->isPaused(); }));
    EventPtr impulse = rawEvent(0, 0, UI::DateTime::getDateTime());
    UI::RawEventsListModel::putEvent(0, impulse);
    worker->eventReceived();
    UI::EventsListModelEx* events = race().eventsModel();
    ASSERT_TRUE(serveUntil([&] { return events->count(false) == 1; }));
    const int row = int(events->get(0)->RowIndex());
    // The running worker prints the passage once for a correction.
    serveUntil([] { return false; }, 200);
    const int linesBefore = paper.lines().size();
    program.notifyPassageRunChanged(row);
    EXPECT_TRUE(serveUntil([&] { return paper.lines().size() > linesBefore; }));

    std::atomic<bool> done{false};
    std::atomic<int> told{0};
    TestThread corrections([&] {
        while (!done) {
            program.notifyPassageRunChanged(row);
            ++told;
            QThread::usleep(300);
        }
    });
    ASSERT_TRUE(serveUntil([&] { return told.load() > 50; }));
    program.closeThreads();
    runDeferredDeletes();
    EXPECT_EQ(program.worker(), nullptr);
    const int toldWhenGone = told.load();
    ASSERT_TRUE(serveUntil([&] { return told.load() > toldWhenGone + 50; }));
    done = true;
    serveUntil([&] { return corrections.done(); });
    const int linesWhenGone = paper.lines().size();
    runDeferredDeletes();
    EXPECT_EQ(paper.lines().size(), linesWhenGone) << "a stopped worker printed";
}

} // namespace
} // namespace Kx::Qiv3::Test
