/*
 * Checks the channel name tables and the raw event buffers that the application object holds. The
 * fixture puts a new application into the global instance for each of its tests and builds the
 * tables and buffers, and the static functions of Utils and RawEventsListModel are then called
 * without being handed an application. Events enter a buffer through putEvent or pushEvent and
 * leave through getEvent, first on one thread and in the closing tests from several at once. For
 * those, the application thread runs an event loop until the workers have ended.
 */
#include "app/application.h"
#include "core/entities/event.h"
#include "core/entities/entitymetatypes.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/raweventslistmodel.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using UI::Application;
using UI::RawEventsListModel;
using UI::RunningRace;
using UI::Utils;
using EventPtr = RawEventsListModel::EventPtr;

// The application object after the init step that builds the buffers and
// the channel tables, as the components reach it.
class ChannelsTest : public ::testing::Test
{
protected:
    // The global instance is set before initEventBuffers() runs, and both come before any test
    // asks for a channel name or a buffer.
    void SetUp() override
    {
        Entities::registerEntityMetaTypes();
        UI::applicationInstance = QSharedPointer<Application>::create(qGuiApp, nullptr, m_dir.path(), rootContext());
        UI::applicationInstance->initEventBuffers();
    }
    // Clearing the global gives the next test a fresh application, and the test that runs without
    // one asserts that it is null.
    void TearDown() override { UI::applicationInstance.reset(); }

    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect and may use that fixture's members.
    virtual QQmlContext* rootContext() { return nullptr; }
    Application& application() { return *UI::applicationInstance; }

    void openRace(int programType, int pcOnlineConfiguration = -1)
    {
        auto race = QSharedPointer<RunningRace>::create();
        race->setProgramType(programType);
        race->setPcOnlineConfiguration(pcOnlineConfiguration);
        application().setRunningRace(race);
    }

    // The tests below pair logical channel 0 with the start buffers, 65535 with the stop buffers
    // and 1 or 2 with the lap buffer. Passing boost::none as ticks makes an event without a time.
    static EventPtr newEvent(qlonglong logicalChannel, boost::optional<qint64> ticks = qint64(1000),
                             qlonglong flag = 0)
    {
        auto event = EventPtr::create();
        event->setLogicalChannel(logicalChannel);
        event->setTicks(ticks);
        event->setFlag(flag);
        return event;
    }

private:
    QTemporaryDir m_dir;
};

// --- Physical channel names ---

TEST_F(ChannelsTest, PhysicalChannelNames)
{
    // The codes run in blocks of 16. In a radio block the offset is written as one hexadecimal
    // digit: 186 is 176 + 10, hence "Lap A". A PODR block uses only its first 12 codes, and the
    // sixteenth starts at 288 + 15 * 16 = 528.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, "Line  Start"},  {2, "Line  Lap  "},  {3, "Line  Stop "},  {4, "Line  Aux  "},
        {5, "Key   Start"},  {8, "Key   Aux  "},  {9, "Auto  Start"},  {10, "Keyb. Start"},
        {12, "Keyb. Stop "}, {16, "POD 0 In 1 "}, {23, "POD 0 In 8 "}, {32, "POD 1 In 1 "},
        {71, "POD 3 In 8 "}, {167, "POD 9 In 8 "}, {176, "Rad 1 Start"}, {177, "Rad 1 Lap 1"},
        {185, "Rad 1 Lap 9"}, {186, "Rad 1 Lap A"}, {190, "Rad 1 Lap E"}, {191, "Rad 1 Stop "},
        {192, "ENC   Start"}, {207, "ENC   Stop "}, {208, "NET   N 0  "}, {215, "NET   N 7  "},
        {216, "Radio Modem"}, {217, "PC "},        {218, "SMS"},         {219, "GPS"},
        {220, ""},           {223, ""},           {224, "Rad A Start"}, {239, "Rad A Stop "},
        {250, "Rad B Lap A"}, {256, "Rad C Start"}, {272, "Rad 2 Start"}, {287, "Rad 2 Stop "},
        {288, "PODR1  In1 "}, {297, "PODR1  In10"}, {299, "PODR1  In12"}, {304, "PODR2  In1 "},
        {528, "PODR16 In1 "}, {539, "PODR16 In12"}, {544, "BT    Start"}, {553, "BT    Lap 9"},
        {558, "BT    Lap E"}, {559, "BT    Stop "},
    };
    const QMap<int, QString>& names = application().eventChannels().physicalChannelNames();
    for (const auto& [code, expected] : cases) {
        // value() returns an empty text for a missing code too, so contains() is needed to tell
        // 220, which is present with an empty name, from a code that is absent.
        EXPECT_TRUE(names.contains(code)) << "code " << code;
        EXPECT_EQ(names.value(code), QString::fromLatin1(expected)) << "code " << code;
        EXPECT_EQ(Utils::getPhysicalChannelString(uint(code)), QString::fromLatin1(expected)) << "code " << code;
    }

    // These are the gaps, such as 24 to 31 behind the eight inputs of POD 0, and codes beyond both
    // ends of the table.
    for (int code : {13, 15, 24, 31, 168, 300, 303, 540, 543, 560, 561, -1})
        EXPECT_FALSE(names.contains(code)) << "code " << code;
    // The total catches a code that was added or lost without being named in either list.
    EXPECT_EQ(names.size(), 413);

    // Every name is 11 characters wide, but the three short ones and the
    // empty ones.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value().isEmpty() || it.value() == "PC " || it.value() == "SMS" || it.value() == "GPS")
            continue;
        EXPECT_EQ(it.value().size(), 11) << "code " << it.key();
    }
}

TEST_F(ChannelsTest, LookingUpAnUnknownCodeLeavesTheTableAsItWas)
{
    // Writing the lookup with the non-const operator[] of QMap would insert an empty entry for
    // 300, and both comparisons below would then fail.
    const QMap<int, QString> before = application().eventChannels().physicalChannelNames();
    EXPECT_EQ(Utils::getPhysicalChannelString(300), QString());
    EXPECT_EQ(Utils::getPhysicalChannelString(100000), QString());
    EXPECT_EQ(application().eventChannels().physicalChannelNames(), before);
    EXPECT_FALSE(application().eventChannels().physicalChannelNames().contains(300));
}

TEST_F(ChannelsTest, ManyThreadsLookUpNamesAtOnce)
{
    // A single copy taken beforehand serves all readers, which only call const functions on it. It
    // has to outlive them, so the threads are waited for before the test ends.
    const QMap<int, QString> expected = application().eventChannels().physicalChannelNames();
    std::atomic<int> mismatches{0};
    std::vector<std::unique_ptr<QThread>> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back(QThread::create([&expected, &mismatches] {
            for (int round = 0; round < 50; ++round) {
                // The range goes past 559, the highest code in the names test, so misses are
                // looked up concurrently as well as hits.
                for (uint code = 0; code < 700; ++code) {
                    // Differences are counted in an atomic and judged once at the end, on the test
                    // thread.
                    if (Utils::getPhysicalChannelString(code) != expected.value(int(code)))
                        ++mismatches;
                }
            }
        }));
        readers.back()->start();
    }
    for (auto& reader : readers)
        ASSERT_TRUE(reader->wait(60000));
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(application().eventChannels().physicalChannelNames(), expected);
}

TEST(ChannelNames, WithoutTheApplicationNoCodeHasAName)
{
    // Code 1 has a name as soon as an application exists, so the empty result below depends on
    // there being none.
    ASSERT_TRUE(UI::applicationInstance.isNull());
    EXPECT_EQ(Utils::getPhysicalChannelString(1), QString());
}

TEST_F(ChannelsTest, SelectableChannels)
{
    // The list offered for selection is a subset: 241 entries out of the 413 names in the table.
    const QVariantList channels = application().getPhysicalChannelStrings();
    ASSERT_EQ(channels.size(), 241);
    const QVariantMap first = channels.first().toMap();
    EXPECT_EQ(first.value("Key").toString(), QStringLiteral("1"));
    EXPECT_EQ(first.value("Value").toString(), QStringLiteral("Line  Start"));
    const QVariantMap last = channels.last().toMap();
    EXPECT_EQ(last.value("Key").toString(), QStringLiteral("544"));
    EXPECT_EQ(last.value("Value").toString(), QStringLiteral("BT    Start"));

    QSet<int> codes;
    for (const QVariant& channel : channels) {
        const QVariantMap entry = channel.toMap();
        EXPECT_EQ(entry.size(), 2);
        // The key is the code as decimal text, so it is converted back before it is looked up in
        // the table.
        const int code = entry.value("Key").toString().toInt();
        codes.insert(code);
        EXPECT_EQ(entry.value("Value").toString(), application().eventChannels().physicalChannelName(code));
    }
    // Having a name is not enough to be offered: 9, 32 and 167 are named in the table but left out
    // here. Of the BT block, 544 is offered and 545 is not.
    for (int code : {9, 12, 32, 167, 192, 208, 216, 219, 220, 224, 256, 545})
        EXPECT_FALSE(codes.contains(code)) << "code " << code;
    for (int code : {1, 8, 16, 23, 176, 191, 272, 287, 288, 539})
        EXPECT_TRUE(codes.contains(code)) << "code " << code;
}

// --- What init builds ---

TEST_F(ChannelsTest, BuildsSixBuffersTheMailboxesAndTheFactoryMap)
{
    // One index serves for the buffer, its EventBufferType and its worker mailbox, so the three
    // orders have to stay in step.
    for (int index = 0; index < UI::EventChannels::RawEventBufferCount; ++index) {
        RawEventsListModel* buffer = application().eventChannels().rawEventsListModel(index);
        ASSERT_NE(buffer, nullptr) << index;
        // The application is the Qt parent and therefore deletes the buffers with itself.
        EXPECT_EQ(buffer->parent(), &application());
        EXPECT_EQ(buffer->bufferType(), boost::make_optional(UI::EventBufferType(index)));
        EXPECT_TRUE(buffer->empty());
        EXPECT_NE(application().workerMailboxes().mailbox(index), nullptr) << index;
    }
    // An index just outside 0 to 5 gives null and not a neighbouring buffer.
    EXPECT_EQ(application().eventChannels().rawEventsListModel(-1), nullptr);
    EXPECT_EQ(application().eventChannels().rawEventsListModel(6), nullptr);

    // The function fills the map it is given, and a fresh application has to start from the same
    // assignment.
    QMap<int, int> factory;
    Utils::setDefaultLogicalChannels(factory);
    EXPECT_EQ(application().eventChannels().defaultLogicalChannels(), factory);
}

class PublishedChannelsTest : public ChannelsTest
{
protected:
    // The base fixture passes a null context; this one passes a real one, so the published names
    // can be read back.
    QQmlContext* rootContext() override { return m_engine.rootContext(); }
    // Built before SetUp asks for its context and destroyed after TearDown has released the
    // application, so the context is valid for the application's whole life.
    QQmlEngine m_engine;
};

TEST_F(PublishedChannelsTest, PublishesTheBuffersToTheUserInterface)
{
    // The order has to follow the buffer indices: start, stop, lap, then the same three locked.
    const char* names[] = {"StartRawEventsList",       "StopRawEventsList",       "LapRawEventsList",
                           "LockedStartRawEventsList", "LockedStopRawEventsList", "LockedLapRawEventsList"};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(m_engine.rootContext()->contextProperty(names[index]).value<QObject*>(),
                  application().eventChannels().rawEventsListModel(index))
            << names[index];
    }
}

// --- Raw-event buffers ---

TEST_F(ChannelsTest, PutPushAndGetKeepTheQueueOrder)
{
    EventPtr first = newEvent(65535), second = newEvent(65535), urgent = newEvent(65535);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, first);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, second);
    // putEvent appends at the end while pushEvent goes to the front, so the event added last is
    // the first one taken.
    RawEventsListModel::pushEvent(UI::STOP_EVENTS_BUFFER, urgent);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::STOP_EVENTS_BUFFER), 3);
    EXPECT_EQ(application().eventChannels().rawEventsListModel(UI::STOP_EVENTS_BUFFER)->rowCount(), 3);

    for (const EventPtr& expected : {urgent, first, second}) {
        EventPtr taken;
        // The event comes back through the reference, and the return value is its logical channel.
        EXPECT_EQ(RawEventsListModel::getEvent(UI::STOP_EVENTS_BUFFER, taken), boost::make_optional(65535u));
        EXPECT_EQ(taken, expected);
    }
    // An empty buffer returns none and leaves the caller's pointer as it was, so a caller must
    // check the result and not the pointer.
    EventPtr untouched = first;
    EXPECT_EQ(RawEventsListModel::getEvent(UI::STOP_EVENTS_BUFFER, untouched), boost::none);
    EXPECT_EQ(untouched, first);
}

TEST_F(ChannelsTest, PutRulesMarkLockedEventsAndClearTheConfirmedBit)
{
    constexpr qlonglong confirmed = RawEventsListModel::ConfirmedFlag;
    constexpr qlonglong locked = RawEventsListModel::LockedLineFlag;
    // The flag is changed on the caller's own event: confirmed | 1 becomes locked | 1, so the
    // confirmed bit goes, the locked bit comes and the unrelated bit 1 stays.
    EventPtr lockedStart = newEvent(0, qint64(5), confirmed | 1);
    RawEventsListModel::putEvent(UI::LOCKED_START_EVENTS_BUFFER, lockedStart);
    EXPECT_EQ(lockedStart->Flag(), locked | 1);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::LOCKED_START_EVENTS_BUFFER), 1);
    // Locked events have a count of their own and do not add to the buffered ones.
    EXPECT_EQ(RawEventsListModel::countLockedEvents(), 1);
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 0);

    EventPtr lap = newEvent(1, qint64(5), confirmed);
    // pushEvent clears the confirmed bit in the same way, but sets no locked bit for an ordinary
    // buffer.
    RawEventsListModel::pushEvent(UI::LAP_EVENTS_BUFFER, lap);
    EXPECT_EQ(lap->Flag(), 0);
    EXPECT_TRUE(RawEventsListModel::bufferHasEvents(UI::LAP_EVENTS_BUFFER));

    // Indices outside the six buffers and null events do nothing.
    EventPtr stray = newEvent(1);
    RawEventsListModel::putEvent(6, stray);
    RawEventsListModel::putEvent(-1, stray);
    EventPtr none;
    RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, none);
    // The one event counted is the lap pushed above; the stray and null events added nothing.
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 1);
    EXPECT_EQ(RawEventsListModel::getEvent(6, stray), boost::none);
}

TEST_F(ChannelsTest, VintageCarsPcOnlineQueuesEveryEventInTheStartBuffer)
{
    // With this program and configuration 2 the requested buffer is overridden: the stop and the
    // lap both land in the start buffer, which makes two there. The locked stop keeps its own
    // buffer.
    openRace(RunningRace::PcOnlineProgram, 2);
    EventPtr stop = newEvent(65535), lap = newEvent(2), lockedStop = newEvent(65535);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, stop);
    RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, lap);
    RawEventsListModel::putEvent(UI::LOCKED_STOP_EVENTS_BUFFER, lockedStop);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::START_EVENTS_BUFFER), 2);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::STOP_EVENTS_BUFFER), 0);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::LAP_EVENTS_BUFFER), 0);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::LOCKED_STOP_EVENTS_BUFFER), 1);
}

TEST_F(ChannelsTest, EventsWithoutTicksNeverReachAWorkerOutsideTheRadioTest)
{
    // What counts is the outcome: the event is not handed out and the buffer is empty afterwards,
    // whichever of the two calls drops it.
    EventPtr untimed = newEvent(0, boost::none);
    RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, untimed);
    EventPtr taken;
    EXPECT_EQ(RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, taken), boost::none);
    EXPECT_TRUE(taken.isNull());
    EXPECT_FALSE(RawEventsListModel::bufferHasEvents(UI::START_EVENTS_BUFFER));

    application().setIsInTestRadio(true);
    RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, untimed);
    // Channel 0 is a valid result, so success has to be tested as "has a value"; comparing the
    // number with zero would take this event for an empty buffer.
    EXPECT_EQ(RawEventsListModel::getEvent(UI::START_EVENTS_BUFFER, taken), boost::make_optional(0u));
    EXPECT_EQ(taken, untimed);
}

TEST_F(ChannelsTest, BufferedEventsAreReportedAndAnnouncedAgain)
{
    std::atomic<int> announced{0};
    QObject::connect(&application(), &Application::eventReceived, [&announced] { ++announced; });

    // With nothing buffered the answer is no, and the request to announce again sends no signal.
    EXPECT_FALSE(application().isBufferedEvent(true, true));
    EXPECT_EQ(announced.load(), 0);

    EventPtr locked = newEvent(0);
    RawEventsListModel::putEvent(UI::LOCKED_START_EVENTS_BUFFER, locked);
    // A locked event alone does not count as buffered.
    EXPECT_FALSE(application().isBufferedEvent(true, false));

    EventPtr start = newEvent(0), stop = newEvent(65535), lap = newEvent(1);
    RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, start);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, stop);
    RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, lap);
    // One signal for each event put, the locked one included: 1 + 3 = 4. The total also shows that
    // the call above announced nothing.
    EXPECT_EQ(announced.load(), 4);

    // Without arguments the call only reports, so the number of signals stays at 4.
    EXPECT_TRUE(application().isBufferedEvent());
    EXPECT_EQ(announced.load(), 4);
    EXPECT_TRUE(application().isBufferedEvent(true, false));
    // Asking for a new announcement sends one signal for each of the three unlocked events, 4 + 3
    // = 7, and the events stay in their buffers.
    EXPECT_EQ(announced.load(), 7);
    EXPECT_EQ(RawEventsListModel::countBufferedEvents(), 3);
}

TEST_F(ChannelsTest, ClearingABufferEmptiesOnlyThatOne)
{
    EventPtr start = newEvent(0), stop = newEvent(65535);
    RawEventsListModel::putEvent(UI::START_EVENTS_BUFFER, start);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, stop);
    // The stop buffer is filled too, so a clear that reached beyond its own buffer would show.
    RawEventsListModel::clearBuffer(UI::START_EVENTS_BUFFER);
    EXPECT_FALSE(RawEventsListModel::bufferHasEvents(UI::START_EVENTS_BUFFER));
    EXPECT_TRUE(RawEventsListModel::bufferHasEvents(UI::STOP_EVENTS_BUFFER));
}

TEST_F(ChannelsTest, ModelRowsShowTheEventFields)
{
    EventPtr event = newEvent(65535, qint64(123456));
    event->setBibNumber(42);
    event->setPhysicalChannel(3);
    RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, event);
    RawEventsListModel* buffer = application().eventChannels().rawEventsListModel(UI::STOP_EVENTS_BUFFER);
    const QModelIndex row = buffer->index(0);
    const QHash<int, QByteArray> roles = buffer->roleNames();
    EXPECT_EQ(roles.value(RawEventsListModel::IndexRole), QByteArray("Index"));
    EXPECT_EQ(roles.value(RawEventsListModel::NetTimeRole), QByteArray("NetTime"));
    // The index shown counts from 1, while the model's rows count from 0.
    EXPECT_EQ(buffer->data(row, RawEventsListModel::IndexRole).toInt(), 1);
    EXPECT_EQ(buffer->data(row, RawEventsListModel::BibNumberRole).toLongLong(), 42);
    EXPECT_EQ(buffer->data(row, RawEventsListModel::TicksRole).toLongLong(), 123456);
    EXPECT_EQ(buffer->data(row, RawEventsListModel::PhysicalChannelRole).toLongLong(), 3);
    EXPECT_EQ(buffer->data(row, RawEventsListModel::LogicalChannelRole).toLongLong(), 65535);
    // No penalty was set, so the role gives an invalid variant and not a zero. The same holds for
    // a row past the end.
    EXPECT_FALSE(buffer->data(row, RawEventsListModel::PenaltyRole).isValid());
    EXPECT_FALSE(buffer->data(buffer->index(1), RawEventsListModel::IndexRole).isValid());
}

// Runs each job on a thread of its own while the application thread serves
// the buffers in its event loop, until every thread has ended.
void runWhileServingBuffers(const std::vector<std::function<void()>>& jobs)
{
    QEventLoop loop;
    // Set to the full number before any thread starts, so a job that ends early cannot bring the
    // count to zero while others are still to come.
    std::atomic<int> running{int(jobs.size())};
    std::vector<std::unique_ptr<QThread>> threads;
    for (const auto& job : jobs) {
        threads.emplace_back(QThread::create(job));
        // The loop is the receiver, so the lambda is queued to this thread and runs only inside
        // exec(). A thread that ends before exec() begins therefore cannot have its quit lost.
        // Connecting before start() makes sure that finished is not missed.
        QObject::connect(threads.back().get(), &QThread::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        threads.back()->start();
    }
    // Bounds the wait to two minutes, so a job that never ends makes the check below fail instead
    // of hanging the test run.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(running.load(), 0) << "threads still running";
    // The finished signal comes slightly before the thread has fully ended, so each one is joined
    // before its object is destroyed.
    for (auto& thread : threads)
        thread->wait();
}

TEST_F(ChannelsTest, ConcurrentProducersAndConsumersLoseNoEventAndKeepTheOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 400;
    constexpr int consumers = 3;
    // 4 * 400 = 1600 events, which the three consumers share in a split that is left open.
    constexpr int total = producers * perProducer;

    std::atomic<int> announced{0};
    // Without a receiver object the lambda runs on whichever thread emits the signal, hence the
    // atomic counter.
    QObject::connect(&application(), &Application::eventReceived, [&announced] { ++announced; });

    std::atomic<int> consumed{0};
    // What each consumer took, in the order it took it.
    std::vector<std::vector<EventPtr>> taken(consumers);
    // The outer vector has its full size by now and each consumer appends only to its own entry,
    // so the jobs need no lock for it.
    std::vector<std::function<void()>> jobs;
    for (int p = 0; p < producers; ++p) {
        jobs.emplace_back([p] {
            for (int seq = 0; seq < perProducer; ++seq) {
                EventPtr event = newEvent(65535, qint64(seq + 1));
                // The bib number carries the producer and the row index its running number, which
                // identify each event uniquely when the results are checked.
                event->setBibNumber(p);
                event->setRowIndex(seq);
                RawEventsListModel::putEvent(UI::STOP_EVENTS_BUFFER, event);
            }
        });
    }
    for (int c = 0; c < consumers; ++c) {
        jobs.emplace_back([c, &consumed, &taken] {
            // A consumer stops on the shared total, not on an empty buffer, since the producers
            // may merely be behind. If an event were lost, the total would never be reached and
            // the time limit would end the wait.
            while (consumed.load() < total) {
                EventPtr event;
                if (RawEventsListModel::getEvent(UI::STOP_EVENTS_BUFFER, event)) {
                    taken[size_t(c)].push_back(event);
                    ++consumed;
                } else {
                    QThread::usleep(200);
                }
            }
        });
    }
    runWhileServingBuffers(jobs);

    EXPECT_EQ(consumed.load(), total);
    EXPECT_EQ(announced.load(), total);
    EXPECT_EQ(RawEventsListModel::bufferSize(UI::STOP_EVENTS_BUFFER), 0);
    // A set drops duplicates, so 1600 distinct pairs out of 1600 taken events mean that each was
    // delivered exactly once.
    QSet<QPair<qlonglong, qlonglong>> seen;
    for (int c = 0; c < consumers; ++c) {
        // Starts at -1, so that running number 0 passes the check for a rising order. Gaps are
        // normal here, because the other consumers took the events in between.
        std::vector<qlonglong> lastSeq(producers, -1);
        for (const EventPtr& event : taken[size_t(c)]) {
            const auto producer = size_t(event->BibNumber());
            // Each consumer sees each producer's events in the order put.
            EXPECT_GT(event->RowIndex(), lastSeq[producer]) << "consumer " << c << " producer " << producer;
            lastSeq[producer] = event->RowIndex();
            seen.insert({event->BibNumber(), event->RowIndex()});
        }
    }
    EXPECT_EQ(seen.size(), total);
}

TEST_F(ChannelsTest, OneProducerOneConsumerGetsTheExactSequence)
{
    // As a constexpr it can be read inside the lambdas without being captured.
    constexpr int count = 1000;
    std::vector<qlonglong> sequence;
    runWhileServingBuffers({
        [] {
            for (int seq = 0; seq < count; ++seq) {
                EventPtr event = newEvent(1, qint64(seq + 1));
                event->setRowIndex(seq);
                RawEventsListModel::putEvent(UI::LAP_EVENTS_BUFFER, event);
            }
        },
        [&sequence] {
            // Only this job touches the vector while the threads run; the test reads it after they
            // have been joined.
            while (int(sequence.size()) < count) {
                EventPtr event;
                if (RawEventsListModel::getEvent(UI::LAP_EVENTS_BUFFER, event))
                    sequence.push_back(event->RowIndex());
                else
                    QThread::usleep(100);
            }
        },
    });
    ASSERT_EQ(int(sequence.size()), count);
    // With a single consumer the complete order can be compared, number by number. The assertion
    // stops at the first difference, as one lost event would shift all those after it.
    for (int seq = 0; seq < count; ++seq)
        ASSERT_EQ(sequence[size_t(seq)], seq);
}

} // namespace
} // namespace Kx::Qiv3::Test
