/*
 * Exercises the raw event queues through the static put, push and take calls of RawEventsListModel
 * and through their list-model side. Events go in by putEvent or add, come out by getEvent or
 * acquireEarliestEvent, and a row view follows the model's notifications to see that rows and
 * queues agree. The first tests run producer and consumer threads while the test thread serves the
 * models; the later ones run single cases of ordering, put rules, row edits and the locked-events
 * box. A TestBufferOwner in each fixture supplies the buffers, the scripted answers and the
 * counters that the expectations read.
 */
#include "eventsfixture.h"

#include "core/corecontext.h"
#include "core/eventflags.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::LAP_EVENTS_BUFFER;
using UI::LOCKED_LAP_EVENTS_BUFFER;
using UI::LOCKED_START_EVENTS_BUFFER;
using UI::LOCKED_STOP_EVENTS_BUFFER;
using UI::START_EVENTS_BUFFER;
using UI::STOP_EVENTS_BUFFER;

constexpr qint64 Start = EventFlags::START_BIT_FLAG;
constexpr qint64 Stop = EventFlags::STOP_BIT_FLAG;
constexpr qint64 Lap = EventFlags::LAP_BIT_FLAG;
constexpr qint64 Locked = EventFlags::QWAS_LOCKED;
constexpr qint64 Confirmed = EventFlags::CONFIRMED_FLAG;

// The kind bit and logical channel of each of the three open buffers.
qint64 kindOfBuffer(int index)
{
    // Any index other than start or stop falls through to the lap bit, so callers must pass one of
    // the three open buffers.
    return index == START_EVENTS_BUFFER ? Start : index == STOP_EVENTS_BUFFER ? Stop : Lap;
}

qlonglong channelOfBuffer(int index)
{
    // Lap buffers get logical channel 1, while start and stop use their own named channels.
    return index == START_EVENTS_BUFFER ? Qiv3Enum::QSTART : index == STOP_EVENTS_BUFFER ? Qiv3Enum::QSTOP : 1;
}

// A view of one buffer that knows its rows only from the model's
// notifications, as a list view does. At every notification it checks that
// the model agrees with it and that the notification came on the model's
// thread.
class RowView
{
public:
    // The view starts with no keys and does not read rows that are already there, so it has to be
    // attached while the model is empty or before a reset.
    explicit RowView(RawEventsListModel& model) : m_model(model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](const QModelIndex&, int first, int last) {
                             // Keys go in from the lowest row up, so each lands at its final
                             // position: for rows 2 to 3 the key of row 2 is inserted first and
                             // row 3 then follows it.
                             for (int row = first; row <= last; ++row)
                                 keys.insert(row, keyAt(row));
                             check();
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](const QModelIndex&, int first, int last) {
                             // The last row of the notification is inclusive while erase stops
                             // before its end, hence the + 1: first 1 and last 2 remove two keys.
                             keys.erase(keys.begin() + first, keys.begin() + last + 1);
                             check();
                         });
        // A reset says nothing about which rows changed, so the whole list is read again from the
        // model.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] {
            keys.clear();
            for (int row = 0; row < m_model.rowCount(); ++row)
                keys.append(keyAt(row));
            check();
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             // Only the keys of existing rows are replaced here; a row beyond the
                             // end would be an index error in the list.
                             for (int row = first.row(); row <= last.row(); ++row)
                                 keys[row] = keyAt(row);
                             check();
                         });
    }

    // The keys of the rows, top row first.
    QStringList keys;
    // Notifications after which the model's row count differed from the
    // view's, and notifications from another thread.
    int disagreements = 0;
    int offThread = 0;

private:
    QString keyAt(int row) const
    {
        return m_model.data(m_model.index(row), RawEventsListModel::IdEventRole).toString();
    }
    void check()
    {
        // This runs after the handler has updated the keys, so both sides describe the state after
        // the change. A model that altered its rows without a notification, or before its turn,
        // shows up as a different count.
        if (m_model.rowCount() != keys.size())
            ++disagreements;
        if (QThread::currentThread() != m_model.thread())
            ++offThread;
    }

    RawEventsListModel& m_model;
    // As the context of the connections it ends them when it is destroyed. It is declared last and
    // so goes first, before the keys that the handlers write through the captured pointer.
    QObject m_context;
};

// What one producer put: its events in the order it put them.
struct Producer
{
    // The index of an open buffer, used both for putEvent and for choosing the kind bit and the
    // channel.
    int buffer;
    int count;
    // Must be unique among the producers of a run and contain no hyphen, since the order check
    // splits the key at the first one.
    QString name;
};

// Several producer threads put into the open buffers while the consumer
// thread takes from them; the test thread serves the buffers meanwhile.
class RawEventBuffersConcurrency : public ::testing::Test
{
protected:
    // Producer p's event i: keyed "p-i", with ticks that grow with i.
    static EventPtr produced(const Producer& producer, int i)
    {
        // Ticks rise by 10 per event, so event 3 has ticks 30 and the key "stop-3" when the
        // producer is named "stop". Producers overlap in time because each starts again from 0.
        return rawEvent(kindOfBuffer(producer.buffer), channelOfBuffer(producer.buffer), qint64(i) * 10,
                        QStringLiteral("%1-%2").arg(producer.name).arg(i));
    }

    // Runs the producers and the consumer to the end; the consumer is
    // handed the total and returns the keys it took, in order.
    QStringList run(const std::vector<Producer>& producers, const std::function<QStringList(int total)>& consume)
    {
        int total = 0;
        for (const Producer& producer : producers)
            total += producer.count;
        QStringList taken;
        std::vector<std::unique_ptr<TestThread>> workers;
        for (const Producer& producer : producers) {
            // The producer is copied into the thread's function, so the thread does not depend on
            // the loop variable.
            workers.push_back(std::make_unique<TestThread>([producer] {
                for (int i = 0; i < producer.count; ++i) {
                    EventPtr event = produced(producer, i);
                    RawEventsListModel::putEvent(producer.buffer, event);
                }
            }));
        }
        // The consumer works on references to the total and the result list, both locals of this
        // method, so the thread has to be gone before the method returns.
        workers.push_back(std::make_unique<TestThread>([&] { taken = consume(total); }));
        // The test thread owns the models, so it keeps serving their events while it waits. The
        // wait ends when all workers report done, or fails the expectation at the limit.
        EXPECT_TRUE(serveUntil([&] {
            for (const auto& worker : workers) {
                if (!worker->done())
                    return false;
            }
            return true;
        }, 240000));
        // The thread objects are destroyed before the result is handed back, because the consumer
        // writes that list by reference.
        workers.clear();
        return taken;
    }

    // Every event put was taken exactly once, and the events of each
    // producer in the order it put them.
    static void expectEachOnceInProducerOrder(const std::vector<Producer>& producers, const QStringList& taken)
    {
        int total = 0;
        for (const Producer& producer : producers)
            total += producer.count;
        // The size alone would not notice one event lost and another taken twice; the set below
        // drops duplicates and so separates the two.
        EXPECT_EQ(taken.size(), total);
        EXPECT_EQ(QSet<QString>(taken.cbegin(), taken.cend()).size(), total) << "an event was taken twice";
        // Holds the number expected next for each producer name. A name not seen yet gives 0,
        // which is the number of its first event.
        QHash<QString, int> next;
        for (const QString& key : taken) {
            // The key "startA-17" splits into the name "startA" and the number 17. Interleaving
            // between producers is allowed, since each name has its own counter.
            const QString name = key.section(QLatin1Char('-'), 0, 0);
            const int i = key.section(QLatin1Char('-'), 1).toInt();
            // A fatal assertion leaves only this helper, not the test that called it, so the
            // caller's later expectations still run.
            ASSERT_EQ(i, next.value(name)) << "out of order: " << key.toStdString();
            next[name] = i + 1;
        }
        // Each counter must have reached its producer's count. This catches events missing at the
        // end, which leave no gap in the sequence before them.
        for (const Producer& producer : producers)
            EXPECT_EQ(next.value(producer.name), producer.count) << producer.name.toStdString();
    }

    // Every notification of the three open buffers agreed with the model and
    // came on its thread, and the views show what the buffers hold.
    void expectViewsFollowedTheBuffers()
    {
        // The buffer indexes run from 0 to 2 without a gap and serve directly as positions in the
        // array of views.
        for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
            const RowView& view = *views[size_t(index)];
            EXPECT_EQ(view.disagreements, 0) << index;
            EXPECT_EQ(view.offThread, 0) << index;
            EXPECT_EQ(view.keys, owner.keys(index)) << index;
        }
    }

    // Declared before the views, so it is built first and destroyed last; they hold references to
    // its models.
    TestBufferOwner owner;
    std::array<std::unique_ptr<RowView>, 3> views{std::make_unique<RowView>(owner.buffer(START_EVENTS_BUFFER)),
                                                  std::make_unique<RowView>(owner.buffer(STOP_EVENTS_BUFFER)),
                                                  std::make_unique<RowView>(owner.buffer(LAP_EVENTS_BUFFER))};
};

TEST_F(RawEventBuffersConcurrency, HundredThousandEventsAreTakenOnceInOrderAndAPutBackComesOutNext)
{
    // Two producers share the start buffer, so its queue mixes two sequences, each of which must
    // still come out in order. The total is 4 times 25000, or 100000 events.
    const std::vector<Producer> producers = {{START_EVENTS_BUFFER, 25000, "startA"},
                                             {START_EVENTS_BUFFER, 25000, "startB"},
                                             {STOP_EVENTS_BUFFER, 25000, "stop"},
                                             {LAP_EVENTS_BUFFER, 25000, "lap"}};
    // Counted on the consumer thread and read by the test thread, and therefore atomic.
    std::atomic<int> putBackFailures{0};
    const QStringList taken = run(producers, [&](int total) {
        QStringList keys;
        int turn = 0;
        while (keys.size() < total) {
            // The index uses the turn before the increment and the test below the turn after it.
            // Put-backs fall on turns 7, 14 and 21 with indexes 0, 1 and 2, so they rotate through
            // all three buffers. Turns that find an empty buffer count too.
            const int index = turn++ % 3;
            EventPtr event;
            // An empty buffer is no reason to stop, since its producer may still be running. The
            // loop polls the next buffer until the total is reached.
            if (!RawEventsListModel::getEvent(index, event))
                continue;
            // Every seventh event waits once more: put back, it is the next
            // to come out of its buffer, whatever the producers add.
            if (turn % 7 == 0) {
                EventPtr back = event;
                // This thread is the only one that takes events, so nobody else can remove the
                // event between the push and the next take.
                RawEventsListModel::pushEvent(index, back);
                EventPtr again;
                RawEventsListModel::getEvent(index, again);
                // The pointers are compared, so an equal but different event would count as a
                // failure. The event is recorded once below, although it came out twice.
                if (again != event)
                    ++putBackFailures;
            }
            keys.append(event->idEvent().toString());
        }
        return keys;
    });
    // Read after the run has finished, when the consumer no longer adds to it.
    EXPECT_EQ(putBackFailures.load(), 0);
    expectEachOnceInProducerOrder(producers, taken);
    // The rows follow the last takes once the model's thread serves them.
    QCoreApplication::processEvents();
    // This covers the locked buffers as well, which must have stayed empty throughout.
    for (int index = 0; index < UI::EventBufferCount; ++index)
        EXPECT_EQ(owner.buffer(index).rowCount(), 0) << index;
    // With the buffers drained, the views must have arrived at empty lists through notifications
    // alone.
    expectViewsFollowedTheBuffers();
    // One announcement per put and per put-back.
    EXPECT_GE(owner.announced.load(), 100000);
}

// Here one call chooses among the three heads, so the test checks both the choice and that heads
// put back do not lose their place in their queue.
TEST_F(RawEventBuffersConcurrency, EarliestFirstTakingKeepsEachBufferInOrderAndLosesNothing)
{
    const std::vector<Producer> producers = {{START_EVENTS_BUFFER, 20000, "start"},
                                             {STOP_EVENTS_BUFFER, 20000, "stop"},
                                             {LAP_EVENTS_BUFFER, 20000, "lap"}};
    // Counts events taken with later ticks than a head that was seen waiting just before.
    std::atomic<int> notEarliest{0};
    const QStringList taken = run(producers, [&](int total) {
        QStringList keys;
        while (keys.size() < total) {
            // What waits at the heads just before: the event taken is never
            // later than a head that was there already.
            qint64 earliestHead = std::numeric_limits<qint64>::max();
            // Only this thread removes events and producers append behind the heads, so a head
            // seen here is still waiting when the take starts.
            for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
                // An empty buffer yields a null event and is left out. If all three are empty, the
                // limit keeps its maximum and no event can exceed it.
                if (const EventPtr head = owner.buffer(index).getEventAt(0))
                    earliestHead = std::min(earliestHead, *head->Ticks());
            }
            EventPtr event;
            const boost::optional<int> from = RawEventsListModel::acquireEarliestEvent(event);
            // No buffer index means that nothing was waiting at that moment, so the loop tries
            // again.
            if (!from)
                continue;
            // The taken event may be earlier than the heads seen, because a producer can fill an
            // empty buffer in between. With a start head at 500, a lap event of 40 that arrives
            // late may be taken; one of 510 may not.
            if (*event->Ticks() > earliestHead)
                ++notEarliest;
            keys.append(event->idEvent().toString());
        }
        return keys;
    });
    EXPECT_EQ(notEarliest.load(), 0);
    expectEachOnceInProducerOrder(producers, taken);
    QCoreApplication::processEvents();
    expectViewsFollowedTheBuffers();
}

// --- Taking from three buffers, one case at a time ---

struct EarliestCase
{
    const char* name;
    // The heads of the start, stop and lap buffers (none: empty; -1: an
    // event without a time stamp).
    std::array<boost::optional<qint64>, 3> heads;
    // The buffer the event must come from, or none when all heads are empty and nothing can be
    // taken.
    boost::optional<int> expectedBuffer;
};

// Lets the test framework print the case's name on a failure instead of the raw bytes of the
// structure.
std::ostream& operator<<(std::ostream& out, const EarliestCase& c)
{
    return out << c.name;
}

class EarliestOfThree : public ::testing::TestWithParam<EarliestCase>
{
protected:
    TestBufferOwner owner;
};

TEST_P(EarliestOfThree, TakesTheEarliestHeadAndPutsTheOthersBackInFront)
{
    const EarliestCase& c = GetParam();
    // An event without ticks is dropped outside the radio test, which would make the cases with -1
    // impossible.
    owner.radioTest = true;
    for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
        const boost::optional<qint64>& head = c.heads[size_t(index)];
        if (!head)
            continue;
        // The table's -1 becomes an event with no ticks at all; a real tick value is passed on
        // unchanged.
        const boost::optional<qint64> ticks = *head < 0 ? boost::none : head;
        owner.buffer(index).add(rawEvent(kindOfBuffer(index), channelOfBuffer(index), ticks,
                                         QStringLiteral("head%1").arg(index)));
        // A second event waits behind each head, later than any head in the table. Without it, a
        // head put back at the end of its queue would look the same as one put back in front.
        owner.buffer(index).add(rawEvent(kindOfBuffer(index), channelOfBuffer(index), 1000000,
                                         QStringLiteral("next%1").arg(index)));
    }
    // A recognisable event goes in as the output argument, to show that a call that finds nothing
    // leaves the argument alone.
    const EventPtr untouched = rawEvent(Start, 0, 1);
    EventPtr event = untouched;
    const boost::optional<int> from = RawEventsListModel::acquireEarliestEvent(event);

    EXPECT_EQ(from, c.expectedBuffer);
    if (!c.expectedBuffer) {
        EXPECT_EQ(event, untouched);
        return;
    }
    EXPECT_EQ(event->idEvent().toString(), QStringLiteral("head%1").arg(*c.expectedBuffer));
    // For the heads 30, 20 and 25 the stop buffer must hold only "next1", while the start buffer
    // must again hold "head0" and "next0", and the lap buffer "head2" and "next2".
    for (int index = START_EVENTS_BUFFER; index <= LAP_EVENTS_BUFFER; ++index) {
        if (!c.heads[size_t(index)])
            continue;
        const QStringList expected = index == *c.expectedBuffer
                                         ? QStringList{QStringLiteral("next%1").arg(index)}
                                         : QStringList{QStringLiteral("head%1").arg(index),
                                                       QStringLiteral("next%1").arg(index)};
        EXPECT_EQ(owner.keys(index), expected) << index;
    }
}

// The table fixes the tie rule: among equal ticks the buffer with the higher index wins, so 20,
// 20, 20 gives 2. A missing time stamp ranks before any ticks. The tests are named by index
// because test names may not contain the spaces and punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Heads, EarliestOfThree,
    ::testing::Values(EarliestCase{"three empty buffers", {}, boost::none},
                      EarliestCase{"only a stop", {boost::none, 40, boost::none}, 1},
                      EarliestCase{"the smallest ticks", {30, 20, 25}, 1},
                      EarliestCase{"equal start and stop: the stop", {20, 20, boost::none}, 1},
                      EarliestCase{"equal in all three: the lap", {20, 20, 20}, 2},
                      EarliestCase{"a later lap loses", {20, 30, 40}, 0},
                      EarliestCase{"no time stamp comes first", {10, 20, -1}, 2},
                      EarliestCase{"an untimed start beats timed ones", {-1, 5, 6}, 0}),
    [](const ::testing::TestParamInfo<EarliestCase>& testInfo) { return "Case" + std::to_string(testInfo.index); });

// --- Putting, taking and the put rules ---

class RawEventBuffers : public ::testing::Test
{
protected:
    TestBufferOwner owner;
};

// The model's thread is busy and serves nothing while a worker takes,
// pushes back and puts: the worker is not held up, the views keep showing
// the rows as they were (and a taken event as it was when taken) until the
// model's thread serves its events, and then show the queue.
TEST_F(RawEventBuffers, AWorkerTakesAndPutsWithoutWaitingForTheModelsThread)
{
    RawEventsListModel& buffer = owner.buffer(START_EVENTS_BUFFER);
    // Attached while the buffer is still empty, so the view learns all three rows from
    // notifications.
    RowView view(buffer);
    for (const char* key : {"a", "b", "c"}) {
        EventPtr event = rawEvent(Start, 0, 10, QLatin1String(key));
        event->setBibNumber(7);
        RawEventsListModel::putEvent(START_EVENTS_BUFFER, event);
    }
    ASSERT_EQ(view.keys, (QStringList{"a", "b", "c"})) << "a change on the model's thread shows at once";

    QStringList takenKeys;
    EventPtr taken;
    // Created on the test thread and kept there, so that its flag can be examined after the worker
    // has put it.
    EventPtr late = rawEvent(Start | Confirmed, 0, 40, QStringLiteral("late"));
    // The worker takes "a" and "b", appends "late" behind "c" and pushes "urgent" to the front,
    // which leaves urgent, c, late.
    TestThread worker([&] {
        for (int i = 0; i < 2; ++i) {
            EventPtr event;
            if (RawEventsListModel::getEvent(START_EVENTS_BUFFER, event)) {
                event->setBibNumber(99);
                takenKeys.append(event->idEvent().toString());
                taken = event;
            }
        }
        RawEventsListModel::putEvent(START_EVENTS_BUFFER, late);
        EventPtr urgent = rawEvent(Start, 0, 5, QStringLiteral("urgent"));
        RawEventsListModel::pushEvent(START_EVENTS_BUFFER, urgent);
    });
    QElapsedTimer busy;
    busy.start();
    // Sleeping without processing events is what keeps the model's thread from serving anything.
    // The time limit stops the test from hanging if the worker does wait for it.
    while (!worker.done() && !busy.hasExpired(scaledLimit(10000)))
        QThread::msleep(1);
    // The result is stored once, because the worker's variables may be read only if it had
    // finished by this point.
    const bool doneUnserved = worker.done();
    EXPECT_TRUE(doneUnserved) << "the worker waited for the model's thread";
    if (doneUnserved) {
        EXPECT_EQ(takenKeys, (QStringList{"a", "b"}));
        EXPECT_EQ(owner.keys(START_EVENTS_BUFFER), (QStringList{"urgent", "c", "late"}));
        EXPECT_EQ(RawEventsListModel::bufferSize(START_EVENTS_BUFFER), 3);
        EXPECT_EQ(late->Flag(), Start) << "a put clears the confirmation";
        // Three puts at the beginning, one put of "late" and one push of "urgent" make five; the
        // two takes announce nothing.
        EXPECT_EQ(owner.announced.load(), 5);
        EXPECT_EQ(view.keys, (QStringList{"a", "b", "c"}));
        // The shown rows and the real queue both number three at this point, so the keys above are
        // what tells them apart.
        EXPECT_EQ(buffer.rowCount(), 3);
        // Row 1 still shows "b" with the number it had when it was taken, although the worker has
        // since set 99 on the event itself.
        EXPECT_EQ(buffer.data(buffer.index(1), RawEventsListModel::BibNumberRole).toLongLong(), 7);
        EXPECT_FALSE(buffer.setData(buffer.index(1), 5, RawEventsListModel::BibNumberRole))
            << "a taken event is the worker's";
        EXPECT_EQ(taken->BibNumber(), 99);
    }
    // A worker held up goes on now.
    EXPECT_TRUE(serveUntil([&] { return worker.done(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(view.keys, (QStringList{"urgent", "c", "late"}));
    EXPECT_EQ(buffer.rowCount(), 3);
    // Row 2 is "late", shown with the flag it got from the put, without the confirmation bit.
    EXPECT_EQ(buffer.data(buffer.index(2), RawEventsListModel::FlagRole).toLongLong(), Start);
    EXPECT_EQ(view.disagreements, 0);
    EXPECT_EQ(view.offThread, 0);
    // Row 1 is now "c", which still waits in the queue, so the edit is accepted and reaches the
    // event.
    EXPECT_TRUE(buffer.setData(buffer.index(1), 5, RawEventsListModel::BibNumberRole));
    EXPECT_EQ(owner.buffer(START_EVENTS_BUFFER).getEventAt(1)->BibNumber(), 5);
}

// With equal ticks the stop wins and the start event goes back. The count of 1 stands for that
// put-back alone, as filling a buffer through add is not announced.
TEST_F(RawEventBuffers, EqualHeadsAnnounceThePutBackOnceMore)
{
    owner.buffer(START_EVENTS_BUFFER).add(rawEvent(Start, 0, 100, QStringLiteral("start")));
    owner.buffer(STOP_EVENTS_BUFFER).add(rawEvent(Stop, Qiv3Enum::QSTOP, 100, QStringLiteral("stop")));
    EventPtr event;
    EXPECT_EQ(RawEventsListModel::acquireEarliestEvent(event), boost::optional<int>(STOP_EVENTS_BUFFER));
    EXPECT_EQ(event->idEvent().toString(), QStringLiteral("stop"));
    EXPECT_EQ(owner.keys(START_EVENTS_BUFFER), QStringList{QStringLiteral("start")});
    EXPECT_EQ(owner.announced.load(), 1);
}

TEST_F(RawEventBuffers, AnEventWithoutTimeStampIsDroppedOutsideTheRadioTest)
{
    // The same untimed event is tried in both modes. Outside the radio test the take reports no
    // channel and leaves the event null; within it, both are delivered.
    for (bool radioTest : {false, true}) {
        owner.radioTest = radioTest;
        owner.buffer(LAP_EVENTS_BUFFER).add(rawEvent(Lap, 1, boost::none, QStringLiteral("untimed")));
        EventPtr event;
        const boost::optional<uint> channel = RawEventsListModel::getEvent(LAP_EVENTS_BUFFER, event);
        EXPECT_EQ(bool(channel), radioTest);
        EXPECT_EQ(bool(event), radioTest);
        EXPECT_EQ(owner.buffer(LAP_EVENTS_BUFFER).rowCount(), 0) << "the buffer loses it either way";
    }
}

TEST_F(RawEventBuffers, PutRulesMarkLockedEventsAndClearTheConfirmation)
{
    struct Case
    {
        int index;
        int expectedBuffer;
        qint64 expectedFlag;
    };
    // The event carries the start bit in all four cases, even in the locked stop and lap buffers.
    // A put adds the locked bit according to the buffer but does not adapt the kind.
    for (const Case& c : {Case{START_EVENTS_BUFFER, START_EVENTS_BUFFER, Start},
                          Case{LOCKED_START_EVENTS_BUFFER, LOCKED_START_EVENTS_BUFFER, Start | Locked},
                          Case{LOCKED_STOP_EVENTS_BUFFER, LOCKED_STOP_EVENTS_BUFFER, Start | Locked},
                          Case{LOCKED_LAP_EVENTS_BUFFER, LOCKED_LAP_EVENTS_BUFFER, Start | Locked}}) {
        EventPtr event = rawEvent(Start | Confirmed, 0, 5);
        RawEventsListModel::putEvent(c.index, event);
        EXPECT_EQ(owner.buffer(c.expectedBuffer).events().last(), event) << c.index;
        EXPECT_EQ(event->Flag(), c.expectedFlag) << c.index;
    }
    // Puts into locked buffers are announced just like those into open ones, one for each of the
    // four cases.
    EXPECT_EQ(owner.announced.load(), 4);
}

TEST_F(RawEventBuffers, VintageCarsPcOnlineKeepsEveryEventInOneQueue)
{
    // The rule depends on the open race: both the program type and the configuration are set
    // before it is opened, and the puts below then ignore the buffer they name.
    auto race = QSharedPointer<UI::RunningRace>::create();
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    race->setPcOnlineConfiguration(POEnum::AUTOSTORICHE);
    UI::CoreContext::setOpenRace(race);
    EventPtr stop = rawEvent(Stop, Qiv3Enum::QSTOP, 10, QStringLiteral("stop"));
    EventPtr lap = rawEvent(Lap, 1, 20, QStringLiteral("lap"));
    RawEventsListModel::putEvent(STOP_EVENTS_BUFFER, stop);
    RawEventsListModel::putEvent(LAP_EVENTS_BUFFER, lap);
    // The open race is global state, so it is taken away before the expectations and does not
    // reach later tests.
    UI::CoreContext::setOpenRace(nullptr);

    // Stop and lap events both land in the start buffer, in the order they were put.
    EXPECT_EQ(owner.keys(START_EVENTS_BUFFER), (QStringList{"stop", "lap"}));
    EXPECT_EQ(owner.buffer(STOP_EVENTS_BUFFER).rowCount() + owner.buffer(LAP_EVENTS_BUFFER).rowCount(), 0);
}

TEST_F(RawEventBuffers, AGeneratedEventIsTakenBeforeEveryWaitingOne)
{
    owner.buffer(STOP_EVENTS_BUFFER).add(rawEvent(Stop, Qiv3Enum::QSTOP, 10, QStringLiteral("waiting")));
    // The first argument is the logical channel, which also decides the buffer, and the second is
    // the physical channel. The new event gets its own ticks and goes in front of the one with
    // ticks 10, whatever their times.
    RawEventsListModel::generateEvent(Qiv3Enum::QSTOP, 3);
    const EventPtr head = owner.buffer(STOP_EVENTS_BUFFER).getEventAt(0);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->PhysicalChannel(), 3);
    EXPECT_EQ(head->LogicalChannel(), Qiv3Enum::QSTOP);
    EXPECT_TRUE(head->Ticks());
    EXPECT_EQ(owner.buffer(STOP_EVENTS_BUFFER).rowCount(), 2);
}

TEST_F(RawEventBuffers, RemovingRowsTakesTheirEventsOutOfEveryBuffer)
{
    // The same event object lies in two buffers, so removing its row from one must take it out of
    // the other as well.
    const EventPtr shared = rawEvent(Start, 0, 1, QStringLiteral("shared"));
    owner.buffer(START_EVENTS_BUFFER).add(shared);
    owner.buffer(LOCKED_START_EVENTS_BUFFER).add(shared);
    owner.buffer(LOCKED_START_EVENTS_BUFFER).add(rawEvent(Start, 0, 2, QStringLiteral("other")));
    RawEventsListModel& locked = owner.buffer(LOCKED_START_EVENTS_BUFFER);

    // A count of zero and a negative first row both report success but change nothing.
    EXPECT_TRUE(locked.removeRows(0, 0));
    EXPECT_TRUE(locked.removeRows(-1, 1));
    EXPECT_EQ(locked.rowCount(), 2);
    EXPECT_TRUE(locked.removeRows(0, 1));
    EXPECT_EQ(owner.keys(LOCKED_START_EVENTS_BUFFER), QStringList{QStringLiteral("other")});
    EXPECT_TRUE(owner.keys(START_EVENTS_BUFFER).isEmpty());
    // The count may reach past the end: one row is left, and asking for five removes just that
    // one.
    EXPECT_TRUE(locked.removeRows(0, 5));
    EXPECT_EQ(locked.rowCount(), 0);
}

TEST_F(RawEventBuffers, CopyAndEditOfABufferRow)
{
    RawEventsListModel& buffer = owner.buffer(START_EVENTS_BUFFER);
    EventPtr original = rawEvent(Start | Locked, 0, 77, QStringLiteral("original"));
    original->setBibNumber(12);
    buffer.add(original);

    // An unknown key is refused and adds no row.
    EXPECT_FALSE(buffer.copy(QStringLiteral("absent")));
    EXPECT_EQ(buffer.rowCount(), 1);
    EXPECT_TRUE(buffer.copy(QStringLiteral("original")));
    const EventPtr copy = buffer.getEventAt(1);
    ASSERT_TRUE(copy);
    // The copy gets an identifier of its own, of the length of a UUID written without braces: 32
    // digits and 4 hyphens.
    EXPECT_EQ(copy->idEvent().toString().size(), 36);
    EXPECT_NE(copy->idEvent(), original->idEvent());
    EXPECT_EQ(copy->Flag(), original->Flag());
    EXPECT_EQ(copy->BibNumber(), 12);

    const QModelIndex first = buffer.index(0);
    // The model holds the same event object as the test, so an edit through a row is visible on
    // the original.
    EXPECT_TRUE(buffer.setData(first, 45, RawEventsListModel::BibNumberRole));
    EXPECT_EQ(original->BibNumber(), 45);
    // An invalid value is a permitted edit of the ticks and removes the time stamp.
    EXPECT_TRUE(buffer.setData(first, QVariant(), RawEventsListModel::TicksRole));
    EXPECT_FALSE(original->Ticks());
    // The row number and the net time can be read through roles but not written.
    EXPECT_FALSE(buffer.setData(first, 3, RawEventsListModel::IndexRole));
    EXPECT_FALSE(buffer.setData(first, 3, RawEventsListModel::NetTimeRole));
    EXPECT_FALSE(buffer.data(buffer.index(5), RawEventsListModel::BibNumberRole).isValid());
    // The index role counts from 1, so row 0 reports 1.
    EXPECT_EQ(buffer.data(first, RawEventsListModel::IndexRole), QVariant(1));
}

// --- Locked lines: the locked-events box ---

class LockedEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink is global and captures this fixture, so it must be removed in TearDown before
        // the fixture is destroyed.
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int, const QString&) { infoMessages.append(text); });
    }
    void TearDown() override { UI::CoreContext::setInfoMessageSink({}); }

    // A locked event of the start line (logical channel 0) or of lap line 3.
    void lockStart(const QString& key, qint64 ticks)
    {
        EventPtr event = rawEvent(Start, 0, ticks, key);
        RawEventsListModel::putEvent(LOCKED_START_EVENTS_BUFFER, event);
    }
    void lockLap(const QString& key, qint64 ticks)
    {
        EventPtr event = rawEvent(Lap, 3, ticks, key);
        RawEventsListModel::putEvent(LOCKED_LAP_EVENTS_BUFFER, event);
    }
    void answerBox(int key, int index = -1, const QVariant& aux = QVariant())
    {
        // The answer is copied into the function because the box asks long after this method has
        // returned. The listed keys are noted at that moment, before the answer takes effect on
        // the buffers.
        owner.answerBox = [this, key, index, aux](const QString&, const QString&, RawEventsListModel* shown) {
            shownKeys = QStringList();
            for (const EventPtr& event : shown->events())
                shownKeys.append(event->idEvent().toString());
            return RawEventsListModel::BoxAnswer{key, index, aux};
        };
    }

    const QMap<int, bool> startLines{{0, true}, {5, false}};
    TestBufferOwner owner;
    QStringList infoMessages;
    // What the box listed, top row first.
    QStringList shownKeys;
};

TEST_F(LockedEvents, LockedEventsWaitUntilTheOperatorHandsThemOnOldestFirst)
{
    // The event with the higher ticks is put first, so order of arrival and order of time differ.
    // The box must list 300 before 100, and the start buffer must receive 100 before 300.
    lockStart(QStringLiteral("late"), 300);
    lockStart(QStringLiteral("early"), 100);
    lockLap(QStringLiteral("lap"), 200);
    EXPECT_TRUE(owner.buffer(START_EVENTS_BUFFER).empty()) << "a locked line holds its impulses";

    answerBox(Qiv3Enum::QKEY_F3);
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});

    EXPECT_EQ(owner.asked, QStringList{QStringLiteral("Handle 2 START LCK events")});
    EXPECT_EQ(shownKeys, (QStringList{"late", "early"})) << "the box lists the newest first";
    EXPECT_EQ(owner.keys(START_EVENTS_BUFFER), (QStringList{"early", "late"}));
    for (const EventPtr& event : owner.buffer(START_EVENTS_BUFFER).events())
        EXPECT_EQ(event->Flag(), Locked) << "kind bits cleared, locked bit kept";
    EXPECT_TRUE(owner.buffer(LOCKED_START_EVENTS_BUFFER).empty());
    EXPECT_EQ(owner.keys(LOCKED_LAP_EVENTS_BUFFER), QStringList{QStringLiteral("lap")}) << "other lines wait on";
    // The box's model is published under a name only while the box is open; a name no longer
    // present also reads as null.
    EXPECT_EQ(owner.published.value(QStringLiteral("LockedRawEventsModelSTART")), nullptr);
}

TEST_F(LockedEvents, HandleSelectedHandsOnOneAndQuitLeavesThemAll)
{
    lockStart(QStringLiteral("first"), 100);
    lockStart(QStringLiteral("second"), 200);

    // F5 closes the box without touching the events, and their order in the queue stays as it was.
    answerBox(Qiv3Enum::QKEY_F5);
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});
    EXPECT_EQ(owner.keys(LOCKED_START_EVENTS_BUFFER), (QStringList{"first", "second"}));

    // The selected index counts rows of the box, newest first, not positions in the queue. Row 0
    // is therefore "second", although "first" is at the head of the locked buffer.
    answerBox(Qiv3Enum::QKEY_F2, 0);
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});
    EXPECT_EQ(owner.keys(START_EVENTS_BUFFER), QStringList{QStringLiteral("second")});
    EXPECT_EQ(owner.keys(LOCKED_START_EVENTS_BUFFER), QStringList{QStringLiteral("first")});
}

TEST_F(LockedEvents, DeleteAllLetsTheEventsGo)
{
    lockStart(QStringLiteral("a"), 100);
    lockStart(QStringLiteral("b"), 200);
    answerBox(Qiv3Enum::QKEY_F4);
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});
    // All buffers are examined, so deleted events may not have moved to an open buffer either.
    for (int index = 0; index < UI::EventBufferCount; ++index)
        EXPECT_TRUE(owner.buffer(index).empty()) << index;
}

TEST_F(LockedEvents, NothingHappensWhileTheLineIsBeingLockedOrWithoutLockedEvents)
{
    lockStart(QStringLiteral("a"), 100);
    answerBox(Qiv3Enum::QKEY_F3);
    // With the third argument true the call returns before asking anything, although a locked
    // event is waiting and an answer is prepared.
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, true, {});
    EXPECT_TRUE(owner.asked.isEmpty());

    // No lap event was locked, so the operator gets a message in place of the box.
    RawEventsListModel::handleLocked(QStringLiteral("LAP LCK"), {{3, false}}, false, {});
    EXPECT_TRUE(owner.asked.isEmpty());
    EXPECT_EQ(infoMessages, QStringList{QStringLiteral("No locked events")});

    // A box of that line is open already.
    RawEventsListModel open;
    // A model already published under the line's name marks its box as open. The second call must
    // neither ask again nor move the waiting event.
    owner.published.insert(QStringLiteral("LockedRawEventsModelSTART"), &open);
    RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});
    EXPECT_TRUE(owner.asked.isEmpty());
    EXPECT_EQ(owner.keys(LOCKED_START_EVENTS_BUFFER), QStringList{QStringLiteral("a")});
}

TEST_F(LockedEvents, HandingOnMoreThanFiftyEventsIsAskedFirst)
{
    struct Case
    {
        int events;
        bool sure;
        QStringList expectedQuestions;
        int expectedHandedOn;
    };
    // The limit lies between 50 and 51: fifty events go on without a question, while fifty-one
    // need a yes, and a no hands on none.
    for (const Case& c : {Case{50, false, {}, 50}, Case{51, false, {"Handle more than 51 events"}, 0},
                          Case{51, true, {"Handle more than 51 events"}, 51}}) {
        for (int i = 0; i < c.events; ++i)
            lockStart(QStringLiteral("e%1").arg(i), i);
        owner.asked.clear();
        owner.answerSure = [&c](const QString&) { return c.sure; };
        answerBox(Qiv3Enum::QKEY_F3);
        RawEventsListModel::handleLocked(QStringLiteral("START LCK"), startLines, false, {});
        // The title is recorded among the questions before the one about the number, so it is
        // dropped to leave only the latter.
        owner.asked.removeFirst(); // the box's own title
        EXPECT_EQ(owner.asked, c.expectedQuestions) << c.events;
        EXPECT_EQ(owner.buffer(START_EVENTS_BUFFER).rowCount(), c.expectedHandedOn) << c.events;
        // The refused case leaves its 51 events locked; without this the next case would start
        // with them and count 102.
        RawEventsListModel::clearAllEvents();
    }
}

TEST_F(LockedEvents, TheBoxOfAllLinesHandsOnTheChosenKind)
{
    auto race = QSharedPointer<UI::RunningRace>::create();
    race->setLineStatusStart(0, true);
    race->setLineStatusLap(3, true);
    UI::CoreContext::setOpenRace(race);
    lockStart(QStringLiteral("start"), 100);
    lockLap(QStringLiteral("lap"), 200);

    // The extra value 2 chooses the lap kind, matching the index of the lap buffer. Only the lap
    // event is handed on, and the start event stays locked.
    answerBox(Qiv3Enum::QKEY_F3, -1, 2);
    RawEventsListModel::handleAllLocked({});
    UI::CoreContext::setOpenRace(nullptr);

    EXPECT_EQ(owner.asked, QStringList{QString()}) << "the box of all lines has no title";
    EXPECT_EQ(shownKeys, (QStringList{"lap", "start"}));
    EXPECT_EQ(owner.keys(LAP_EVENTS_BUFFER), QStringList{QStringLiteral("lap")});
    EXPECT_EQ(owner.keys(LOCKED_START_EVENTS_BUFFER), QStringList{QStringLiteral("start")});
}

TEST_F(LockedEvents, TheDeleteQuestionAtAProgramStartClearsEveryBufferOnlyWhenConfirmed)
{
    for (bool sure : {false, true}) {
        EventPtr waiting = rawEvent(Stop, Qiv3Enum::QSTOP, 10);
        RawEventsListModel::putEvent(STOP_EVENTS_BUFFER, waiting);
        lockStart(QStringLiteral("locked"), 100);
        owner.answerQuestion = [](const QString&) { return int(Qiv3Enum::QKEY_F4); };
        owner.answerSure = [sure](const QString&) { return sure; };
        // The two puts above have already been announced, so the counter starts again from zero to
        // show only what the question causes.
        owner.announced = 0;

        // The return value tells whether events are still buffered: true after a refusal, false
        // once the deletion is confirmed.
        EXPECT_EQ(RawEventsListModel::isBufferedEvent(true, true), !sure);
        EXPECT_EQ(owner.asked.first(), QStringLiteral("Some events acquired\nDelete events?"));
        EXPECT_EQ(owner.storeClears, sure ? 1 : 0);
        EXPECT_EQ(RawEventsListModel::countLockedEvents(), sure ? 0 : 1);
        // After a refusal only the event in the open stop buffer is announced again; the locked
        // one is not, or the count would be 2.
        EXPECT_EQ(owner.announced.load(), sure ? 0 : 1) << "the waiting event is announced again";
        RawEventsListModel::clearAllEvents();
        // Reset after the clearing call, so that nothing counted during it carries over into the
        // next pass.
        owner.storeClears = 0;
        owner.asked.clear();
    }
    // With all buffers empty the call returns false at once and puts no question to the operator.
    EXPECT_FALSE(RawEventsListModel::isBufferedEvent(true, true)) << "nothing waits";
    EXPECT_TRUE(owner.asked.isEmpty());
}

} // namespace
} // namespace Kx::Qiv3::Test
