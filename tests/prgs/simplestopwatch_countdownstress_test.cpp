// A repeating countdown under load: the scheduler's task thread runs the
// running-time refresh (which moves the start on by whole periods in the
// race file) while the worker on its own thread takes starts, laps (which
// move the same start), stops and resumes, and starts new repetitions and
// rebuilds its state from the file. Every impulse must be taken, the
// worker's events must always belong together, and between the moves the
// start in the race file is the worker's.
#include "stopwatchworkerfixture.h"

#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using namespace StopwatchTestNames;

TEST_F(StopwatchWorkerTest, TheCountdownRefreshWhileTheWorkerReplacesItsEvents)
{
    constexpr int Rounds = 60;
    // A period short enough to end many times during the test.
    constexpr qint64 Period = TicksPerSecond / 25;
    program = &open(QStringLiteral("SS_CO"));
    program->setIsSingleCountdown(false);
    program->setBaseTime(-Period);
    std::atomic<int> tones{0};
    auto hooks = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
    hooks->sound = [&tones](uint, uint) { ++tones; };
    UI::setProgramWorkerHooks(hooks);
    buffers.onAnnounce = [] {
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, W::NewEventCommand, QVariant(), QVariant());
    };
    QObject page;
    UI::SimpleStopwatchThread* running = startWorkerThread(page);
    ASSERT_NE(running, nullptr);

    std::atomic<bool> done{false};
    QMutex schedulerMutex;
    std::atomic<int> passes{0};
    std::thread scheduler([&] {
        while (!done.load()) {
            {
                QMutexLocker pass(&schedulerMutex);
                program->countdownRunningTimeCallback(0);
            }
            program->stopwatchRunningTimeCallback(0);
            const auto clock = program->workerClock();
            if (clock && clock->startEvent && clock->lastAcquiredEvent
                && clock->startEvent->BibNumber() != clock->lastAcquiredEvent->BibNumber())
                ADD_FAILURE() << "a start and a last event of two repetitions";
            ++passes;
            QThread::usleep(200);
        }
    });
    const auto put = [](int buffer, qlonglong channel) {
        EventPtr raw = rawEvent(0, channel, UI::DateTime::getDateTime());
        UI::RawEventsListModel::putEvent(buffer, raw);
    };
    for (int round = 0; round < Rounds; ++round) {
        put(Start, P::QSTART);
        QThread::usleep(3000);
        put(Lap, P::QLAP1);
        QThread::usleep(3000);
        put(Stop, P::QSTOP);
        put(Start, P::QSTART);
        QThread::usleep(3000);
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, round % 2 ? UI::ClearRunCommand : W::ReloadRunCommand,
                                      QVariant(), QVariant());
        if (round % 2 == 0)
            UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::ClearRunCommand, QVariant(), QVariant());
    }
    EXPECT_TRUE(waitFor([] { return UI::RawEventsListModel::countBufferedEvents() == 0; }));
    // Trials reset at the zero and stopped while the refresh moves their
    // start: whenever no move is under way, the race file holds the very
    // start the worker counts from (and times its stop against).
    for (int round = 0; round < Rounds / 4; ++round) {
        SCOPED_TRACE(round);
        put(Start, P::QSTART);
        QThread::usleep(5000);
        put(Lap, P::QLAP1);
        QThread::usleep(3000);
        put(Stop, P::QSTOP);
        QThread::usleep(3000);
        // Every impulse and command taken: a command of no meaning to the
        // worker comes out of the mailbox after them.
        const int marker = 4300 + round;
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, marker);
        EXPECT_TRUE(waitFor([running, marker] {
            return UI::RawEventsListModel::countBufferedEvents() == 0 && running->commandsTaken().contains(marker);
        }));
        {
            // The refresh passes stopped for the comparison.
            QMutexLocker noPass(&schedulerMutex);
            const EventPtr start = running->startEvent();
            if (start && start->Ticks()) {
                EXPECT_EQ(sqlite3(QStringLiteral("SELECT Ticks FROM Events WHERE idEvent = '%1'")
                                      .arg(start->idEvent().toString())),
                          std::to_string(*start->Ticks()));
            }
        }
        UI::Utils::postMailboxCommand(UI::ProgramWorkerMailbox, UI::ClearRunCommand, QVariant(), QVariant());
    }
    done = true;
    scheduler.join();
    buffers.onAnnounce = nullptr;
    EXPECT_GT(passes.load(), 0);
    EXPECT_GT(tones.load(), 0) << "the periods moved on";
    EXPECT_NE(sqlite3(QStringLiteral("SELECT count(*) FROM Events WHERE LogicalChannel = 0 AND idRace = '%1'")
                          .arg(m_entity->idRace().toString())),
              "0");
}

} // namespace
} // namespace Kx::Qiv3::Test
