/*
 * Drives the worker command mailboxes and the counting semaphores through the static Utils calls,
 * and the queue template on its own. Each fixture owns one set of mailboxes and publishes its
 * address in the core context, so a call made on any thread of the test reaches the same queue by
 * index. The threaded tests start QThreads that post, signal or take, join them, and check the
 * collected results on the test's own thread. Time limits stand well apart from the timeouts under
 * test, so that a slow machine does not decide the outcome.
 */
#include "core/corecontext.h"
#include "core/mailbox.h"
#include "core/mailboxcommand.h"
#include "core/signalsema.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWeakPointer>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using Kx::Qiv3::UI::CoreContext;
using Kx::Qiv3::UI::Mailbox;
using Kx::Qiv3::UI::MailboxCommand;
using Kx::Qiv3::UI::SemaToken;
using Kx::Qiv3::UI::SetData;
using Kx::Qiv3::UI::SignalSema;
using Kx::Qiv3::UI::Utils;
using Kx::Qiv3::UI::WorkerMailboxes;
using Kx::Qiv3::Test::LogCapture;

// The mailboxes and semaphores are reached through the core context, as
// the workers reach them.
class ContextMailboxes
{
public:
    // The queues are created before the address is published, so a call that comes through the
    // context finds them in place.
    ContextMailboxes()
    {
        mailboxes.createMailboxes();
        CoreContext::setMailboxes(&mailboxes);
    }
    // The context holds a plain pointer to the member. This body runs before members are
    // destroyed, so the context lets go of the address while the object behind it still exists.
    ~ContextMailboxes() { CoreContext::setMailboxes(nullptr); }

    // Public because tests delete and recreate the queues, and look up single mailboxes and
    // semaphores, without going through Utils.
    WorkerMailboxes mailboxes;
};

// GoogleTest builds a new fixture object for each test, so no command left pending by one test
// reaches the next.
class MailboxTest : public ::testing::Test
{
protected:
    ContextMailboxes context;
};

// Runs fn on a QThread of its own, started at once.
std::unique_ptr<QThread> startThread(std::function<void()> fn)
{
    // The thread comes unstarted and belongs to the caller, who must wait for it before locals
    // that fn captured by reference go out of scope.
    std::unique_ptr<QThread> thread(QThread::create(std::move(fn)));
    thread->start();
    return thread;
}

// Consumers give up after this long, so that a lost item fails the test
// instead of hanging it.
constexpr qint64 ConsumerPatienceMs = 10000;

// Allows each thread 20 s, twice ConsumerPatienceMs, so that a consumer that gives up has ended by
// itself before its wait here runs out. The function returns void because ASSERT_TRUE leaves with
// a plain return.
void joinAll(std::vector<std::unique_ptr<QThread>>& threads)
{
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(20000));
}

TEST_F(MailboxTest, CommandsComeOutInPostedOrderWithTheirValues)
{
    Utils::postMailboxCommand(3, 13, 7, QStringLiteral("lane"));
    Utils::postMailboxCommand(3, 11);
    // An id of -1 is an ordinary command for post and get; only the find call reads it as a
    // wildcard.
    Utils::postMailboxCommand(3, -1);

    // Get and wait are mixed to show that both take from the head of the same queue. The commands
    // are already pending, so even a timeout of 0 must deliver.
    const auto first = Utils::getMailboxCommand(3, 0);
    const auto second = Utils::waitMailboxCommand(3, 50);
    const auto third = Utils::getMailboxCommand(3, 50);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->id, 13);
    EXPECT_EQ(first->a, QVariant(7));
    EXPECT_EQ(first->b, QVariant(QStringLiteral("lane")));
    EXPECT_EQ(second->id, 11);
    EXPECT_FALSE(second->a.isValid());
    EXPECT_FALSE(second->b.isValid());
    EXPECT_EQ(third->id, -1);
    EXPECT_FALSE(Utils::getMailboxCommand(3, 0));
}

TEST_F(MailboxTest, MailboxesAreIndependentOfEachOther)
{
    Utils::postMailboxCommand(0, 5);
    EXPECT_FALSE(Utils::getMailboxCommand(1, 0));
    EXPECT_FALSE(Utils::getMailboxCommand(5, 0));
    // Taken last, to show that the command was really pending while the other two mailboxes
    // answered empty.
    ASSERT_TRUE(Utils::getMailboxCommand(0, 0));
}

TEST_F(MailboxTest, GetGivesNothingAfterTheTimeoutOnAnEmptyMailbox)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Utils::getMailboxCommand(3, 50));
    // The lower bound leaves 5 ms for clock and timer rounding; the upper one catches a get that
    // overstays its timeout.
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(MailboxTest, GetReturnsACommandPostedDuringTheWaitAtOnce)
{
    auto producer = startThread([] {
        // The pause lets the get below start waiting on a mailbox that is still empty.
        QThread::msleep(30);
        Utils::postMailboxCommand(2, 7);
    });
    QElapsedTimer clock;
    clock.start();
    const auto command = Utils::getMailboxCommand(2, 10000);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, 7);
    // Far below the 10000 ms timeout, so a get that slept its time out and only then looked would
    // fail here.
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_TRUE(producer->wait(5000));
}

// A worker blocked on its mailbox must still get its queued signals and
// timers; here the command itself only arrives through such a timer.
TEST_F(MailboxTest, WaitServesTheThreadsEventsUntilACommandArrives)
{
    // The clock starts before the timer, so that a slow start of the
    // fallback thread cannot make the timer seem early.
    QElapsedTimer clock;
    clock.start();
    // The timer belongs to this thread and can fire only while the wait below serves this thread's
    // events.
    QTimer::singleShot(150, [] { Utils::postMailboxCommand(1, 10); });
    // Should the events not be served, this ends the wait with another code.
    std::atomic<bool> done{false};
    // Sleeps at most 300 times 10 ms, about 3 s and long past the 150 ms timer, then posts 99, so
    // a wait that serves no events fails on the id instead of hanging.
    auto fallback = startThread([&done] {
        for (int i = 0; i < 300 && !done.load(); ++i)
            QThread::msleep(10);
        if (!done.load())
            Utils::postMailboxCommand(1, 99);
    });
    // The 20 is no limit on the whole wait: the command comes after about 150 ms and must still be
    // returned.
    const auto command = Utils::waitMailboxCommand(1, 20);
    // Set before any check of the command, so that the fallback thread ends within about one 10 ms
    // sleep and is joined whatever the wait returned.
    done = true;
    ASSERT_TRUE(fallback->wait(5000));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, 10);
    EXPECT_GE(clock.elapsed(), 140);
}

TEST_F(MailboxTest, FindLooksForPendingCommands)
{
    // The values a and b go in as search terms, an invalid one matching anything, and come back as
    // those of the command found. With id 13 and b = 4 the search passes over (1, 2), stops at (3,
    // 4) and sets a to 3. Without a match they stay as they were, so the 9 comes back as 9.
    const struct
    {
        const char* name;
        int id;
        QVariant a;
        QVariant b;
        bool found;
        QVariant foundA;
        QVariant foundB;
    } cases[] = {
        {"id -1 asks for anything pending", -1, QVariant(), QVariant(), true, QVariant(), QVariant()},
        {"invalid values match the first of that id", 13, QVariant(), QVariant(), true, 1, 2},
        {"a valid a selects among equal ids", 13, 3, QVariant(), true, 3, 4},
        {"a valid b selects among equal ids", 13, QVariant(), 4, true, 3, 4},
        {"a value no command holds", 13, 9, QVariant(), false, 9, QVariant()},
        {"an id no command has", 16, QVariant(), QVariant(), false, QVariant(), QVariant()},
    };
    // Posted first and without values, so that the search for anything finds this one and hands
    // back two invalid values.
    Utils::postMailboxCommand(3, 11);
    Utils::postMailboxCommand(3, 13, 1, 2);
    Utils::postMailboxCommand(3, 13, 3, 4);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The call writes to its arguments, so each case works on copies.
        QVariant a = entry.a;
        QVariant b = entry.b;
        // The last argument is false: nothing is removed, and every case searches the same three
        // commands.
        EXPECT_EQ(Utils::findMailboxCommand(3, entry.id, a, b, false), entry.found);
        EXPECT_EQ(a, entry.foundA);
        EXPECT_EQ(b, entry.foundB);
    }
}

TEST_F(MailboxTest, FindRemovesOnlyTheMatchingCommandAndKeepsTheOrder)
{
    for (int value : {1, 2, 3})
        Utils::postMailboxCommand(3, 13, value);
    QVariant a = 2;
    QVariant b;
    // With true as the last argument the match is also taken out, here from the middle of the
    // queue.
    ASSERT_TRUE(Utils::findMailboxCommand(3, 13, a, b, true));

    // A find may write to its arguments, so the search value is set afresh before the same search
    // is repeated.
    a = 2;
    EXPECT_FALSE(Utils::findMailboxCommand(3, 13, a, b, false));
    EXPECT_EQ(Utils::getMailboxCommand(3, 0)->a, QVariant(1));
    EXPECT_EQ(Utils::getMailboxCommand(3, 0)->a, QVariant(3));
    QVariant none;
    EXPECT_FALSE(Utils::findMailboxCommand(3, -1, none, none, false));
}

TEST_F(MailboxTest, ClearDropsEveryPendingCommandOfThatMailboxOnly)
{
    for (int value : {1, 2, 3})
        Utils::postMailboxCommand(3, 13, value);
    // A command in another mailbox, which must outlive the clearing of mailbox 3.
    Utils::postMailboxCommand(2, 7, 4);
    Utils::clearMailbox(3);
    Utils::clearMailbox(-1); // no such mailbox: nothing happens
    QVariant none;
    EXPECT_FALSE(Utils::findMailboxCommand(3, -1, none, none, false));
    EXPECT_EQ(Utils::getMailboxCommand(2, 0)->a, QVariant(4));
}

TEST_F(MailboxTest, SetDataTravelsSharedInACommand)
{
    auto data = QSharedPointer<SetData>::create();
    data->bibNumber = 42;
    data->run = 2;
    // The QVariant holds the shared pointer, so the command refers to this very SetData and not to
    // a copy of its fields.
    Utils::postMailboxCommand(2, 7, QVariant::fromValue(data));

    const auto command = Utils::getMailboxCommand(2, 0);
    ASSERT_TRUE(command && command->a.canConvert<QSharedPointer<SetData>>());
    const auto received = command->a.value<QSharedPointer<SetData>>();
    // Compares the pointers, hence the identity of the object. The fields checked below also show
    // that one never set, logicalChannel, arrives empty.
    EXPECT_EQ(received, data);
    EXPECT_EQ(received->bibNumber, boost::optional<quint32>(42));
    EXPECT_FALSE(received->logicalChannel);
    EXPECT_EQ(received->run, boost::optional<quint32>(2));
}

TEST_F(MailboxTest, DeletingTheMailboxesFreesTheCommandsStillPending)
{
    auto data = QSharedPointer<SetData>::create();
    const QWeakPointer<SetData> watch = data;
    Utils::postMailboxCommand(0, 0, QVariant::fromValue(data));
    data.reset();
    // With the local pointer reset, the pending command holds the only strong reference. The weak
    // pointer watches the object without keeping it alive.
    ASSERT_FALSE(watch.isNull());

    context.mailboxes.deleteMailboxes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(context.mailboxes.mailbox(0), nullptr);
}

TEST_F(MailboxTest, MissingMailboxesDropCommandsWithAWarningAndGiveNothing)
{
    // The context still points at the object, which now has no queues; the test without any
    // context is a separate one below.
    context.mailboxes.deleteMailboxes();
    LogCapture log;
    Utils::postMailboxCommand(0, 11);
    Utils::postMailboxCommand(6, 11);
    // One warning for each dropped post, whether the index is one that had a mailbox or not. The
    // list is read before the calls below, so it says nothing about their logging.
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtWarningMsg, QtWarningMsg}));
    QVariant a, b;
    EXPECT_FALSE(Utils::getMailboxCommand(0, 0));
    EXPECT_FALSE(Utils::waitMailboxCommand(-1, 10));
    EXPECT_FALSE(Utils::findMailboxCommand(0, -1, a, b, false));

    // The same object is filled again, so its address in the context still holds and need not be
    // set anew.
    context.mailboxes.createMailboxes();
    Utils::postMailboxCommand(0, 11);
    EXPECT_TRUE(Utils::getMailboxCommand(0, 0));
}

// Producers post to three mailboxes at once while one consumer per mailbox
// takes, two of them with a timed get and one serving its events: every
// command arrives exactly once, and each producer's commands in the order
// they were posted.
TEST_F(MailboxTest, SeveralProducersAndConsumersLoseNothingAndKeepOrder)
{
    constexpr int producers = 4;
    constexpr int perProducerAndMailbox = 300;
    constexpr int mailboxes = 3;
    // Sized before any thread starts and never resized after that. Each consumer writes only to
    // its own element, and the test reads them after the join, so no lock is needed.
    std::vector<std::vector<std::pair<int, int>>> received(mailboxes);

    std::vector<std::unique_ptr<QThread>> threads;
    for (int mailbox = 0; mailbox < mailboxes; ++mailbox) {
        threads.push_back(startThread([mailbox, &received] {
            auto& mine = received[static_cast<size_t>(mailbox)];
            QElapsedTimer patience;
            patience.start();
            const size_t expected = producers * perProducerAndMailbox;
            // The 50 ms timeouts bring the consumer back here regularly, to notice either that all
            // 4 * 300 = 1200 commands are in or that its patience has run out.
            while (mine.size() < expected && !patience.hasExpired(ConsumerPatienceMs)) {
                const auto command = mailbox == 0 ? Utils::waitMailboxCommand(mailbox, 50)
                                                  : Utils::getMailboxCommand(mailbox, 50);
                if (command)
                    mine.emplace_back(command->a.toInt(), command->b.toInt());
            }
        }));
    }
    for (int producer = 0; producer < producers; ++producer) {
        threads.push_back(startThread([producer] {
            for (int sequence = 0; sequence < perProducerAndMailbox; ++sequence) {
                for (int mailbox = 0; mailbox < mailboxes; ++mailbox)
                    Utils::postMailboxCommand(mailbox, 11, producer, sequence);
            }
        }));
    }
    joinAll(threads);

    for (int mailbox = 0; mailbox < mailboxes; ++mailbox) {
        SCOPED_TRACE(mailbox);
        // The sequence number due next from each producer. After (0, 0), (2, 0), (0, 1) it holds
        // 2, 0, 1, 0. A lost or swapped command shows as a number too high, a doubled one as a
        // number too low.
        std::vector<int> next(producers, 0);
        for (const auto& [producer, sequence] : received[static_cast<size_t>(mailbox)]) {
            ASSERT_EQ(sequence, next[static_cast<size_t>(producer)]) << "producer " << producer;
            ++next[static_cast<size_t>(producer)];
        }
        EXPECT_EQ(next, std::vector<int>(producers, perProducerAndMailbox));
        // The consumer stops at 1200 commands, so a surplus one could still be lying in the
        // mailbox.
        EXPECT_FALSE(Utils::getMailboxCommand(mailbox, 0));
    }
}

// Only one consumer per mailbox is planned, but two must still share the
// commands without losing or doubling one.
TEST_F(MailboxTest, TwoConsumersOfOneMailboxShareEveryCommandOnce)
{
    constexpr int total = 2000;
    // Counts for both consumers together, so that the one that did not get the last command also
    // leaves its loop.
    std::atomic<int> taken{0};
    std::vector<QSet<int>> seen(2);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int consumer = 0; consumer < 2; ++consumer) {
        threads.push_back(startThread([consumer, &taken, &seen] {
            QElapsedTimer patience;
            patience.start();
            while (taken.load() < total && !patience.hasExpired(ConsumerPatienceMs)) {
                if (const auto command = Utils::getMailboxCommand(4, 50)) {
                    seen[static_cast<size_t>(consumer)].insert(command->a.toInt());
                    ++taken;
                }
            }
        }));
    }
    threads.push_back(startThread([] {
        for (int value = 0; value < total; ++value)
            Utils::postMailboxCommand(4, 11, value);
    }));
    joinAll(threads);

    EXPECT_EQ(taken.load(), total);
    // A value given to both consumers makes the sets intersect. One given twice to the same
    // consumer vanishes in its set and leaves the sum below 2000.
    EXPECT_FALSE(seen[0].intersects(seen[1]));
    EXPECT_EQ(seen[0].size() + seen[1].size(), total);
}

class SemaphoreTest : public ::testing::Test
{
protected:
    ContextMailboxes context;
    // Static and constexpr, so that thread lambdas can use it without a capture.
    static constexpr SignalSema sema = Kx::Qiv3::UI::SIGNAL_SEMA_RANKING;
};

TEST_F(SemaphoreTest, EachSignalLetsOneWaitThroughAtOnce)
{
    // All three signals are given before the first wait, so they must be counted and not merged
    // into a single flag.
    for (int i = 0; i < 3; ++i)
        Utils::signalSema(sema);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Utils::waitSema(sema, 1000)) << i;
    EXPECT_LT(clock.elapsed(), 500);

    clock.restart();
    // The fourth wait finds the count used up and must last its full timeout.
    EXPECT_FALSE(Utils::waitSema(sema, 50));
    EXPECT_GE(clock.elapsed(), 45);
}

TEST_F(SemaphoreTest, ClearDropsEverySignalAndTestingConsumesNone)
{
    Utils::signalSema(sema);
    Utils::signalSema(sema);
    EXPECT_TRUE(Utils::isSemaSignalled(sema));
    // Asked twice, since a test that consumed a signal could go unnoticed the first time with two
    // signals given.
    EXPECT_TRUE(Utils::isSemaSignalled(sema));

    Utils::clearSema(sema);
    EXPECT_FALSE(Utils::isSemaSignalled(sema));
    EXPECT_FALSE(Utils::waitSema(sema, 30));
}

TEST_F(SemaphoreTest, SemaphoresAreIndependentByIndex)
{
    Utils::signalSema(Kx::Qiv3::UI::SIGNAL_SEMA_ONLINE_RANKING);
    EXPECT_FALSE(Utils::isSemaSignalled(sema));
    EXPECT_FALSE(Utils::waitSema(Kx::Qiv3::UI::SIGNAL_SEMA_SERIAL_SCHEDULER, 0));
    EXPECT_TRUE(Utils::waitSema(Kx::Qiv3::UI::SIGNAL_SEMA_ONLINE_RANKING, 0));
    // SIGNAL_SEMA_COUNT is one past the last index, so the lookup gives null there and a semaphore
    // just below it.
    EXPECT_EQ(context.mailboxes.semaphore(Kx::Qiv3::UI::SIGNAL_SEMA_COUNT), nullptr);
    EXPECT_NE(context.mailboxes.semaphore(Kx::Qiv3::UI::SIGNAL_SEMA_COUNT - 1), nullptr);
}

TEST_F(SemaphoreTest, AWaiterWithoutLimitWakesOnASignalFromAnotherThread)
{
    std::atomic<bool> woken{false};
    // A timeout of -1 waits without limit, so only the signal below can end this thread.
    auto waiter = startThread([&woken] { woken = Utils::waitSema(sema, -1); });
    // Gives the waiter time to block. Should it start later than that, the test still holds,
    // because the signal is counted and waits for it.
    QThread::msleep(30);
    EXPECT_FALSE(woken.load());
    Utils::signalSema(sema);
    ASSERT_TRUE(waiter->wait(5000));
    EXPECT_TRUE(woken.load());
    EXPECT_FALSE(Utils::isSemaSignalled(sema));
}

TEST_F(SemaphoreTest, SeveralSignallersAndWaitersLoseNoSignal)
{
    constexpr int signallers = 4;
    constexpr int signalsEach = 250;
    constexpr int total = signallers * signalsEach;
    std::atomic<int> consumed{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int waiter = 0; waiter < 2; ++waiter) {
        threads.push_back(startThread([&consumed] {
            QElapsedTimer patience;
            patience.start();
            // As with the commands, the short wait lets a waiter see that its partner took the
            // last of the 4 * 250 = 1000 signals.
            while (consumed.load() < total && !patience.hasExpired(ConsumerPatienceMs)) {
                if (Utils::waitSema(sema, 50))
                    ++consumed;
            }
        }));
    }
    for (int signaller = 0; signaller < signallers; ++signaller) {
        threads.push_back(startThread([] {
            for (int i = 0; i < signalsEach; ++i)
                Utils::signalSema(sema);
        }));
    }
    joinAll(threads);

    EXPECT_EQ(consumed.load(), total);
    // A surplus signal would either push the count above 1000 or still be set here.
    EXPECT_FALSE(Utils::isSemaSignalled(sema));
}

// The queue itself, as the semaphores use it: an empty key asks for anything,
// a key for an equal item.
// Before the owner hands its mailboxes to the context, and after it takes
// them back, nothing is queued and nothing waits.
TEST(MailboxesOutsideTheContext, CommandsAndSignalsAreDroppedWithAWarning)
{
    // No fixture is used here, so the empty context is set up explicitly instead of relying on
    // what ran before.
    CoreContext::setMailboxes(nullptr);
    const SignalSema sema = Kx::Qiv3::UI::SIGNAL_SEMA_RANKING;
    LogCapture log;
    Utils::postMailboxCommand(0, 11);
    Utils::signalSema(sema);
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtWarningMsg, QtWarningMsg}));
    QVariant a, b;
    EXPECT_FALSE(Utils::getMailboxCommand(0, 0));
    EXPECT_FALSE(Utils::findMailboxCommand(0, -1, a, b, false));
    EXPECT_FALSE(Utils::waitSema(sema, 0));
    EXPECT_FALSE(Utils::isSemaSignalled(sema));
    // Has no result to check: the call only has to return when there are no mailboxes.
    Utils::clearSema(sema);
}

TEST(MailboxQueueTest, ContainsLooksForAnyOrAnEqualItem)
{
    Mailbox<int> queue;
    EXPECT_FALSE(queue.contains(boost::none, false));
    queue.post(4);
    queue.post(8);
    EXPECT_TRUE(queue.contains(boost::none, false));
    // Asks for removal of an item that is not there; both items must stay, as the next search and
    // the count show.
    EXPECT_FALSE(queue.contains(5, true));
    EXPECT_TRUE(queue.contains(8, true));
    EXPECT_FALSE(queue.contains(8, false));
    EXPECT_EQ(queue.count(), 1);
    EXPECT_EQ(queue.take(0), boost::optional<int>(4));
}

} // namespace
