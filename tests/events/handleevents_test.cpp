#include "eventhandlerfixture.h"
#include "paperrecorder.h"

#include "core/eventflags.h"
#include "core/swenum.h"
#include "events/holdofffilter.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "printer/printer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <algorithm>

namespace Kx::Qiv3::Test {
namespace {

using UI::HoldoffFilter;
namespace Flags = EventFlags;

constexpr qint64 T0 = 10000000;

Entities::EntityPtr<Entities::Event> recordWithKey(const Entities::EntityList<Entities::Event>& records,
                                                   const QString& key)
{
    for (const auto& record : records) {
        if (record->idEvent().toString() == key)
            return record;
    }
    return {};
}

// A case's name as the test's name.
struct CaseName
{
    template <typename Info>
    std::string operator()(const Info& testInfo) const
    {
        std::string name = testInfo.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
};

// --- Hold-off boundaries per line family ---

struct HoldoffCase
{
    const char* name;
    int physicalChannel;
    int logicalChannel;
    qint64 holdoff;
};

class HoldoffBoundaryTest : public EventHandlerTest, public ::testing::WithParamInterface<HoldoffCase>
{
};

// The race's factory hold-offs: the start line 25000 ticks, keys 2500,
// every other line 10000. Exactly the hold-off after the previous impulse
// is refused, one tick more accepted, an equal time refused, a time more
// than a second earlier (a clock change) accepted.
TEST_P(HoldoffBoundaryTest, RefusesUpToTheHoldoffAndAcceptsOneTickLater)
{
    const HoldoffCase& c = GetParam();
    race->resetHoldoffTimes();
    HoldoffFilter filter;
    const auto check = [&](qint64 ticks) {
        return filter.checkHoldoff(ticks, c.physicalChannel, c.logicalChannel, QVariant(), boost::none, nullptr,
                                   race.data());
    };
    EXPECT_TRUE(check(T0));
    EXPECT_FALSE(check(T0 + c.holdoff)) << c.name;
    EXPECT_TRUE(check(T0 + c.holdoff + 1)) << c.name;
    EXPECT_FALSE(check(T0 + c.holdoff + 1)) << c.name;
    EXPECT_TRUE(check(T0 + c.holdoff + 1 - HoldoffFilter::ClockChangeTicks - 1)) << c.name;
    EXPECT_FALSE(check(T0 + c.holdoff + 1 - HoldoffFilter::ClockChangeTicks)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(LineFamilies, HoldoffBoundaryTest,
                         ::testing::Values(HoldoffCase{"start line", 1, Qiv3Enum::QSTART, 25000},
                                           HoldoffCase{"lap line", 2, 1, 10000},
                                           HoldoffCase{"stop line", 3, Qiv3Enum::QSTOP, 10000},
                                           HoldoffCase{"aux line", 4, 2, 10000},
                                           HoldoffCase{"start key", 5, Qiv3Enum::QSTART, 2500},
                                           HoldoffCase{"lap key", 6, 1, 2500},
                                           HoldoffCase{"stop key", 7, Qiv3Enum::QSTOP, 2500},
                                           HoldoffCase{"aux key", 8, 2, 2500},
                                           HoldoffCase{"pod line", 16, 3, 10000},
                                           HoldoffCase{"radio start", 176, Qiv3Enum::QSTART, 10000},
                                           HoldoffCase{"radio stop", 559, Qiv3Enum::QSTOP, 10000}),
                         CaseName());

TEST(HoldoffFilterTest, WithoutRaceEveryLineHasFiftyMilliseconds)
{
    HoldoffFilter filter;
    EXPECT_TRUE(filter.checkHoldoff(T0, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, nullptr));
    EXPECT_FALSE(filter.checkHoldoff(T0 + 2500, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, nullptr));
    EXPECT_TRUE(filter.checkHoldoff(T0 + 2501, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, nullptr));
    EXPECT_FALSE(filter.checkHoldoff(T0, 561, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, nullptr))
        << "the table ends at 560";
}

TEST_F(EventHandlerTest, HoldoffKeepsBibsLinesAndDevicesApart)
{
    race->resetHoldoffTimes();
    HoldoffFilter filter;
    const auto check = [&](qint64 ticks, int physical, int bib, const boost::optional<qint64>& device) {
        return filter.checkHoldoff(ticks, physical, Qiv3Enum::QSTOP, bib ? QVariant(bib) : QVariant(), device,
                                   nullptr, race.data());
    };
    // Two bibs on one radio line, and two lines of one logical channel.
    EXPECT_TRUE(check(T0, 191, 5, boost::none));
    EXPECT_TRUE(check(T0 + 10, 191, 6, boost::none));
    EXPECT_TRUE(check(T0 + 20, 239, 5, boost::none));
    // One device is checked against itself across its physical channels.
    EXPECT_TRUE(check(T0, 3, 0, qint64(42)));
    EXPECT_FALSE(check(T0 + 100, 7, 0, qint64(42)));
    EXPECT_TRUE(check(T0 + 100, 7, 0, qint64(43)));

    race->setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, 0);
    HoldoffFilter noHoldoff;
    EXPECT_TRUE(noHoldoff.checkHoldoff(T0, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, race.data()));
    EXPECT_TRUE(noHoldoff.checkHoldoff(T0, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, nullptr, race.data()))
        << "a hold-off of 0 accepts even an equal time";
}

// The stopwatch's minimum spacing comes after the line's hold-off; the
// refused impulse still becomes the line's reference.
TEST_F(EventHandlerTest, StopwatchMinimumSpacingRefusesAndReportsTheSpacing)
{
    race->setHoldoffTimes(Qiv3Enum::QNO_LOGICAL_CHANNEL, 0);
    race->setProgramType(RunningRace::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setHoldoffTime(5000);
    HoldoffFilter filter;
    boost::optional<qint64> delta;
    EXPECT_TRUE(filter.checkHoldoff(T0, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, &delta, race.data()));
    EXPECT_FALSE(filter.checkHoldoff(T0 + 5000, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, &delta, race.data()));
    EXPECT_EQ(filter.lastTicks(0, 3), T0 + 5000);
    EXPECT_TRUE(filter.checkHoldoff(T0 + 10001, 3, Qiv3Enum::QSTOP, QVariant(), boost::none, &delta, race.data()));
    EXPECT_EQ(delta, qint64(5001));
}

// The fast tubes' hold-off of a PC-online race replaces the race's on even
// logical channels, and only while it is switched on.
TEST_F(EventHandlerTest, FastTubeHoldoffServesEvenChannelsWhileSwitchedOn)
{
    race->resetHoldoffTimes();
    race->setProgramType(RunningRace::PcOnlineProgram);
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    // 10 ms: 500 ticks.
    UI::programOf<UI::PrgPcOnline>(race)->setHoldHoffTimeFastTube(10);
    struct Case {
        const char* name;
        bool switchedOn;
        int logicalChannel;
        qint64 holdoff;
    };
    const Case cases[] = {{"switched off, even channel", false, 2, 10000},
                          {"switched on, even channel", true, 2, 500},
                          {"switched on, odd channel", true, 1, 10000}};
    for (const Case& c : cases) {
        UI::programOf<UI::PrgPcOnline>(race)->setIsHoldHoffTimeFastTube(c.switchedOn);
        HoldoffFilter filter;
        const auto check = [&](qint64 ticks) {
            return filter.checkHoldoff(ticks, 2, c.logicalChannel, QVariant(), boost::none, nullptr, race.data());
        };
        EXPECT_TRUE(check(T0)) << c.name;
        EXPECT_FALSE(check(T0 + c.holdoff)) << c.name;
        EXPECT_TRUE(check(T0 + c.holdoff + 1)) << c.name;
    }
}

TEST_F(EventHandlerTest, HoldoffSwitchOfAFamilyNeverSparesRadioLines)
{
    race->setLineStatusStop(Qiv3Enum::QSTOP, true);
    const auto switchedOff = [](int family) { return family == RunningRace::StopLines; };
    EXPECT_FALSE(HoldoffFilter::isHoldoffApplicable(Qiv3Enum::QSTOP, 3, race.data(), switchedOff));
    EXPECT_TRUE(HoldoffFilter::isHoldoffApplicable(Qiv3Enum::QSTOP, 191, race.data(), switchedOff));
    EXPECT_TRUE(HoldoffFilter::isHoldoffApplicable(Qiv3Enum::QSTART, 1, race.data(), switchedOff));
    EXPECT_TRUE(HoldoffFilter::isHoldoffApplicable(Qiv3Enum::QSTOP, 3, race.data(), [](int) { return false; }));
}

// --- The logical channel of each input and the buffer it lands in ---

struct ChannelCase
{
    int physicalChannel;
    qint64 logicalChannel;
    // -1: no buffer.
    int buffer;
};

class InputChannelTest : public EventHandlerTest, public ::testing::WithParamInterface<ChannelCase>
{
};

TEST_P(InputChannelTest, TakesTheRaceChannelAndItsBuffer)
{
    const ChannelCase& c = GetParam();
    input(c.physicalChannel, T0);
    const auto records = rawRecords();
    ASSERT_EQ(records.size(), 1);
    const auto record = records.first();
    EXPECT_EQ(record->LogicalChannel(), c.logicalChannel);
    EXPECT_EQ(record->PhysicalChannel(), c.physicalChannel);
    EXPECT_EQ(record->Ticks(), T0);
    EXPECT_EQ(bufferOf(record->idEvent().toString()), c.buffer);
    // Not consumed yet, or never to be: replayed after an unclean end.
    EXPECT_FALSE(record->hasFlag(Flags::CONFIRMED_FLAG));
}

INSTANTIATE_TEST_SUITE_P(FactoryMap, InputChannelTest,
                         ::testing::Values(ChannelCase{1, Qiv3Enum::QSTART, UI::START_EVENTS_BUFFER},
                                           ChannelCase{2, 1, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{3, Qiv3Enum::QSTOP, UI::STOP_EVENTS_BUFFER},
                                           ChannelCase{4, 2, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{5, Qiv3Enum::QSTART, UI::START_EVENTS_BUFFER},
                                           ChannelCase{6, 1, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{7, Qiv3Enum::QSTOP, UI::STOP_EVENTS_BUFFER},
                                           ChannelCase{8, 2, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{176, Qiv3Enum::QSTART, UI::START_EVENTS_BUFFER},
                                           ChannelCase{177, 1, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{190, Qiv3Enum::QLAP_GENERIC, UI::LAP_EVENTS_BUFFER},
                                           ChannelCase{191, Qiv3Enum::QSTOP, UI::STOP_EVENTS_BUFFER},
                                           ChannelCase{167, Qiv3Enum::QNOT_ASSIGNED, -1}));

TEST_F(EventHandlerTest, InputsThatAreNoTimingLinesOrRepeatsLeaveNoTrace)
{
    input(512, T0);
    handler->eventInputReceived(inputEdge(1, T0, protoTimingd::EDGE_FALLING, 7));
    handler->eventInputReceived(inputEdge(1, T0 + 100, protoTimingd::EDGE_FALLING, 7));
    // Generated inputs carry no number and are never repeats.
    input(1, T0 + 200);
    input(1, T0 + 300);
    EXPECT_EQ(rawRecords().size(), 3);
    EXPECT_EQ(buffers.buffer(UI::START_EVENTS_BUFFER).size(), 3);
}

// A normally-closed line counts its rising edge, a normally-open line its
// falling one; an undefined edge always counts.
TEST_F(EventHandlerTest, CountsTheEdgeOfTheLineKind)
{
    race->setIsNormallyClosed(3, true);
    input(3, T0, protoTimingd::EDGE_FALLING);
    input(3, T0 + 10, protoTimingd::EDGE_RISING);
    input(1, T0 + 20, protoTimingd::EDGE_RISING);
    input(1, T0 + 30, protoTimingd::EDGE_FALLING);
    input(2, T0 + 40, protoTimingd::EDGE_UNDEFINED);
    QVector<qint64> counted;
    for (const auto& record : rawRecords())
        counted.append(*record->Ticks());
    EXPECT_EQ(counted, (QVector<qint64>{T0 + 10, T0 + 30, T0 + 40}));
}

TEST_F(EventHandlerTest, WithoutRaceAKeyOnlyServesTheSynchronisationCheck)
{
    UI::CoreContext::setOpenRace(nullptr);
    application.checkSynchro = true;
    input(5, T0, protoTimingd::EDGE_RISING);
    input(5, T0 + 10, protoTimingd::EDGE_FALLING);
    EXPECT_EQ(application.synchroEvents, (QVector<QPair<uint, qlonglong>>{{5U, T0 + 10}}));
    EXPECT_FALSE(application.checkSynchro);
    input(5, T0 + 5000, protoTimingd::EDGE_FALLING);
    EXPECT_TRUE(rawRecords().isEmpty());
    EXPECT_EQ(onlyBufferedEvent(), nullptr);
}

// --- The buffer of each outcome ---

struct OutcomeCase
{
    const char* name;
    int physicalChannel;
    // The channel the input is mapped to; -1 keeps the factory map.
    int mappedTo;
    // The family locked with the mapped channel; -1 for none.
    int lockedFamily;
    bool singleStartObject;
    bool smartTrigger;
    // -1: no buffer.
    int buffer;
    qint64 flags;
    bool rawConfirmed;
    int tones;
};

class OutcomeTest : public EventHandlerTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(OutcomeTest, FilesTheImpulseWhereItBelongs)
{
    const OutcomeCase& c = GetParam();
    const int logical = c.mappedTo >= 0 ? c.mappedTo : int(race->getPhysic2Logic(c.physicalChannel));
    if (c.mappedTo >= 0)
        race->setPhysic2Logic(c.physicalChannel, uint(c.mappedTo));
    if (c.lockedFamily >= 0)
        lockLines(RunningRace::LineFamily(c.lockedFamily), logical);
    if (!c.singleStartObject) {
        race->setProgram(nullptr);
        race->setProgramType(RunningRace::ShowJumpingProgram);
    }
    race->setIsQuessaFilterEnabled(c.smartTrigger);

    input(c.physicalChannel, T0);

    const auto records = rawRecords();
    ASSERT_EQ(records.size(), 1) << c.name;
    const QString key = records.first()->idEvent().toString();
    EXPECT_EQ(bufferOf(key), c.buffer) << c.name;
    if (c.buffer >= 0) {
        const EventPtr filed = onlyBufferedEvent();
        ASSERT_TRUE(filed);
        EXPECT_EQ(filed->Flag() & (Flags::KIND_FLAGS | Flags::QWAS_LOCKED), c.flags) << c.name;
        EXPECT_EQ(filed->LogicalChannel(), logical);
    }
    EXPECT_EQ(records.first()->hasFlag(Flags::CONFIRMED_FLAG), c.rawConfirmed) << c.name;
    EXPECT_EQ(application.tones.size(), c.tones) << c.name;
}

constexpr int StartFamily = UI::RunningRace::StartLines;
constexpr int LapFamily = UI::RunningRace::LapLines;
constexpr int StopFamily = UI::RunningRace::StopLines;
constexpr qint64 Locked = Flags::QWAS_LOCKED;

INSTANTIATE_TEST_SUITE_P(
    Routing, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"start", 1, -1, -1, true, false, UI::START_EVENTS_BUFFER, 0, false, 1},
        OutcomeCase{"locked start", 1, -1, StartFamily, true, false, UI::LOCKED_START_EVENTS_BUFFER,
                    Locked | Flags::START_BIT_FLAG, false, 1},
        OutcomeCase{"locked stop of single start", 3, -1, StopFamily, true, false, UI::LOCKED_STOP_EVENTS_BUFFER,
                    Locked | Flags::STOP_BIT_FLAG, false, 1},
        OutcomeCase{"locked stop of another program", 3, -1, StopFamily, false, false,
                    UI::LOCKED_START_EVENTS_BUFFER, Locked | Flags::STOP_BIT_FLAG, false, 1},
        OutcomeCase{"locked lap of single start", 2, -1, LapFamily, true, false, UI::LOCKED_LAP_EVENTS_BUFFER,
                    Locked | Flags::LAP_BIT_FLAG, false, 1},
        OutcomeCase{"locked lap of another program", 2, -1, LapFamily, false, false, UI::LOCKED_START_EVENTS_BUFFER,
                    Locked | Flags::LAP_BIT_FLAG, false, 1},
        OutcomeCase{"stop key on a locked stop line", 7, -1, StopFamily, true, false, UI::STOP_EVENTS_BUFFER, 0,
                    false, 1},
        OutcomeCase{"aux channel", 4, Qiv3Enum::QAUX, -1, true, false, -1, 0, false, 0},
        OutcomeCase{"manual impulse", 4, Qiv3Enum::QMANUAL, -1, true, false, -1, 0, true, 1},
        OutcomeCase{"smart trigger on a radio stop", 191, -1, -1, true, true, -1, 0, true, 1},
        OutcomeCase{"smart trigger on a wired stop", 3, -1, -1, true, true, UI::STOP_EVENTS_BUFFER, 0, false, 1},
        OutcomeCase{"smart trigger on a locked radio stop", 191, -1, StopFamily, true, true,
                    UI::LOCKED_STOP_EVENTS_BUFFER, Locked | Flags::STOP_BIT_FLAG, false, 1}),
    CaseName());

// The smart-trigger filter files a radio impulse without a bib as skipped,
// under its own key, and only then confirms its record.
TEST_F(EventHandlerTest, SmartTriggerStoresTheSkippedImpulseBeforeConfirmingIt)
{
    race->setIsQuessaFilterEnabled(true);
    input(191, T0);
    const auto record = rawRecords().value(0);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->hasFlag(Flags::CONFIRMED_FLAG));
    const auto stored = race->eventsModel()->events();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->idEvent().toString(), record->idEvent().toString());
    EXPECT_TRUE(stored.first()->hasFlag(Flags::SKIPPED_FLAG | Flags::STOP_BIT_FLAG));
    EXPECT_EQ(stored.first()->BibNumber(), 1);
    EXPECT_EQ(stored.first()->Run(), 1);
}

TEST_F(EventHandlerTest, ManualImpulsePrintsANumberedLine)
{
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper(printer);
    race->setOutputs(&printer, nullptr);
    race->setPhysic2Logic(8, Qiv3Enum::QMANUAL);
    input(8, T0);
    input(8, T0 + 10);
    // The manual layout: the code of a time without number and the count,
    // then the manual channel's label and the time.
    const QStringList lines = paper.lines();
    const QStringList heads = lines.filter(QRegularExpression(QStringLiteral("^CN \\d")));
    ASSERT_EQ(heads.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(heads.at(1).startsWith(QStringLiteral("CN 2 ")));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^    MANU "))).size(), 2);
}

// --- Failures after the hold-off ---

// A skipped impulse whose store fails keeps its raw record unconfirmed, so
// that the next recovery files it again.
TEST_F(EventHandlerTest, FailedStoreOfASkippedImpulseLeavesItsRecordUnconfirmed)
{
    race->setIsQuessaFilterEnabled(true);
    exec(QStringLiteral("ALTER TABLE Events RENAME TO EventsAway"));
    LogCapture log;
    input(191, T0);
    const auto record = rawRecords().value(0);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->hasFlag(Flags::CONFIRMED_FLAG));
    EXPECT_TRUE(log.messages().join('\n').contains(QStringLiteral("left unconfirmed")));
}

// A raw record that cannot be written leaves the impulse's data in the log,
// and the impulse still reaches its buffer.
TEST_F(EventHandlerTest, FailedRawRecordLeavesTheImpulseInTheLogAndTheBuffer)
{
    sqlite3(filePath(QStringLiteral("RawEvents.db")), QStringLiteral("DROP TABLE RawEvents;"));
    LogCapture log;
    input(3, T0 + 5);
    const EventPtr filed = onlyBufferedEvent();
    ASSERT_TRUE(filed);
    EXPECT_EQ(bufferOf(filed->idEvent().toString()), UI::STOP_EVENTS_BUFFER);
    const QString logged = log.messages().join('\n');
    EXPECT_TRUE(logged.contains(QStringLiteral("Raw record not kept"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(filed->idEvent().toString()));
    EXPECT_TRUE(logged.contains(QStringLiteral("ticks %1 physical 3 logical 65535").arg(T0 + 5)));
}

// --- Replay after an unclean end ---

TEST_F(EventHandlerTest, ReplaysOnlyTheUnconfirmedRecordsOfTheReopenedRace)
{
    handler->onRaceIsOpen();
    input(1, T0);
    input(3, T0 + 10);
    input(2, T0 + 20);
    input(7, T0 + 30);
    QStringList keys;
    for (const auto& record : rawRecords())
        keys.append(record->idEvent().toString());
    ASSERT_EQ(keys.size(), 4);
    // The start was stored and confirmed, the stop stored but the program
    // ended before its record was confirmed, the lap was on a locked line.
    EventPtr start = buffers.buffer(UI::START_EVENTS_BUFFER).getEventAt(0);
    race->eventsModel()->add(start);
    race->eventsModel()->setConfirmed(start);
    QCoreApplication::processEvents();
    race->eventsModel()->add(buffers.buffer(UI::STOP_EVENTS_BUFFER).getEventAt(0));
    EventPtr lap = recordWithKey(rawRecords(), keys.at(2));
    lap->addFlags(Flags::QWAS_LOCKED);
    UI::RawEventStore().update(lap);
    for (int index = 0; index < UI::EventBufferCount; ++index)
        buffers.buffer(index).clear();

    reopenRaceRecovering();
    handler->onRaceIsOpen();

    EXPECT_EQ(bufferOf(keys.at(0)), -1);
    EXPECT_EQ(bufferOf(keys.at(1)), -1) << "stored before the end: not filed twice";
    EXPECT_EQ(bufferOf(keys.at(2)), UI::LOCKED_LAP_EVENTS_BUFFER);
    EXPECT_EQ(bufferOf(keys.at(3)), UI::STOP_EVENTS_BUFFER);
    const auto records = rawRecords();
    EXPECT_TRUE(recordWithKey(records, keys.at(1))->hasFlag(Flags::CONFIRMED_FLAG));
    EXPECT_FALSE(recordWithKey(records, keys.at(3))->hasFlag(Flags::CONFIRMED_FLAG));
    EXPECT_TRUE(application.tones.size() == 4) << "no tone while replaying";
}

// A program parked the stop on the locked line: the replay files it there
// again, never as a live impulse for whatever heat runs at the opening.
TEST_F(EventHandlerTest, AnImpulseAProgramParkedIsParkedAgainByTheReplay)
{
    handler->onRaceIsOpen();
    input(3, T0);
    EventPtr stop = buffers.buffer(UI::STOP_EVENTS_BUFFER).getEventAt(0);
    ASSERT_TRUE(stop);
    const QString key = stop->idEvent().toString();
    race->eventsModel()->setLocked(stop);
    QCoreApplication::processEvents();
    const EventPtr record = recordWithKey(rawRecords(), key);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->hasFlag(Flags::QWAS_LOCKED));
    EXPECT_FALSE(record->hasFlag(Flags::CONFIRMED_FLAG));
    for (int index = 0; index < UI::EventBufferCount; ++index)
        buffers.buffer(index).clear();

    reopenRaceRecovering();
    handler->onRaceIsOpen();
    EXPECT_EQ(bufferOf(key), UI::LOCKED_STOP_EVENTS_BUFFER);
    EXPECT_EQ(application.recoveryReplayed.load(), 1);
}

// The stored event keeps its raw record's key: killed between the store and
// the record's confirmation, the program finds the impulse stored at the
// next opening and does not file it twice. A second event of the same
// impulse gets a key of its own.
TEST_F(EventHandlerTest, AnImpulseStoredBeforeItsConfirmationIsNotFiledAgain)
{
    handler->onRaceIsOpen();
    input(1, T0);
    EventPtr raw = buffers.buffer(UI::START_EVENTS_BUFFER).getEventAt(0);
    const QString key = raw->idEvent().toString();
    const EventPtr stored = race->eventsModel()->storeRawEvent(5, raw, 1, Flags::START_BIT_FLAG);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idEvent().toString(), key);
    EventPtr again = EventPtr::create(key);
    again->setTicks(T0);
    again->setPhysicalChannel(1);
    again->setLogicalChannel(Qiv3Enum::QSTART);
    const EventPtr second = race->eventsModel()->storeRawEvent(6, again, 1, Flags::START_BIT_FLAG);
    ASSERT_TRUE(second);
    EXPECT_NE(second->idEvent().toString(), key);
    // The confirmation never reached the raw-event database.
    QCoreApplication::processEvents();
    EventPtr record = recordWithKey(rawRecords(), key);
    record->setFlag(record->Flag() & ~Flags::CONFIRMED_FLAG);
    UI::RawEventStore().update(record);
    for (int index = 0; index < UI::EventBufferCount; ++index)
        buffers.buffer(index).clear();

    reopenRaceRecovering();
    handler->onRaceIsOpen();
    EXPECT_EQ(onlyBufferedEvent(), nullptr);
    EXPECT_EQ(application.recoveryReplayed.load(), 0);
    EXPECT_TRUE(recordWithKey(rawRecords(), key)->hasFlag(Flags::CONFIRMED_FLAG));
}

// --- Inputs that wait for the race, and a replay at every opening ---

// The keys of the raw records, in arrival order.
QStringList recordKeys(const Entities::EntityList<Entities::Event>& records)
{
    QStringList keys;
    for (const auto& record : records)
        keys.append(record->idEvent().toString());
    return keys;
}

struct WaitCase
{
    const char* name;
    // What keeps the handler from filing: a suspension (the race opening),
    // or a pending recovery before its race is open.
    bool suspended;
    bool recoveringWithoutRace;
};

class WaitingInputTest : public EventHandlerTest, public ::testing::WithParamInterface<WaitCase>
{
};

// An impulse given while the handler may not file it is neither dropped nor
// filed out of turn: it waits and is filed, in arrival order and after the
// race's own waiting records, as soon as the handler is ready; the recovery
// then ends and later impulses are filed at once.
TEST_P(WaitingInputTest, WaitsAndIsFiledInArrivalOrderOnceTheHandlerIsReady)
{
    const WaitCase& c = GetParam();
    // A record the race left waiting before.
    handler->onRaceIsOpen();
    input(3, T0);
    const QString earlier = recordKeys(rawRecords()).value(0);
    for (int index = 0; index < UI::EventBufferCount; ++index)
        buffers.buffer(index).clear();
    handler->stopHandling();
    handler = std::make_unique<HandleEvents>();
    handler->startHandling();

    if (c.recoveringWithoutRace) {
        UI::CoreContext::setOpenRace(nullptr);
        application.raceRecovery = true;
    }
    if (c.suspended)
        handler->suspend();
    input(1, T0 + 100000);
    input(3, T0 + 200000);
    input(2, T0 + 300000);
    EXPECT_EQ(rawRecords().size(), 1) << c.name;
    EXPECT_EQ(onlyBufferedEvent(), nullptr) << c.name;
    EXPECT_EQ(handler->deferredInputs(), 3) << c.name;

    if (c.recoveringWithoutRace) {
        openRace();
        prepareRace();
        handler->onRaceIsOpen();
        EXPECT_FALSE(application.raceRecovery) << c.name;
        EXPECT_EQ(application.recoveryReplayed.load(), 1) << c.name;
    }
    if (c.suspended) {
        handler->resume();
        QCoreApplication::processEvents();
    }
    const QStringList keys = recordKeys(rawRecords());
    ASSERT_EQ(keys.size(), 4) << c.name;
    EXPECT_EQ(buffers.keys(UI::STOP_EVENTS_BUFFER), (QStringList{earlier, keys.at(2)})) << c.name;
    EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{keys.at(1)}) << c.name;
    EXPECT_EQ(buffers.keys(UI::LAP_EVENTS_BUFFER), QStringList{keys.at(3)}) << c.name;
    QVector<qint64> ticks;
    for (const auto& record : rawRecords())
        ticks.append(*record->Ticks());
    EXPECT_EQ(ticks, (QVector<qint64>{T0, T0 + 100000, T0 + 200000, T0 + 300000})) << c.name;

    input(7, T0 + 400000);
    EXPECT_EQ(buffers.keys(UI::STOP_EVENTS_BUFFER).size(), 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Reasons, WaitingInputTest,
                         ::testing::Values(WaitCase{"suspended while the race opens", true, false},
                                           WaitCase{"recovery before its race is open", false, true},
                                           WaitCase{"both", true, true}),
                         CaseName());

// A synchronisation check during a recovery still takes its key at once.
TEST_F(EventHandlerTest, ASynchronisationCheckTakesItsKeyDuringARecovery)
{
    UI::CoreContext::setOpenRace(nullptr);
    application.raceRecovery = true;
    application.checkSynchro = true;
    input(5, T0);
    EXPECT_EQ(application.synchroEvents, (QVector<QPair<uint, qlonglong>>{{5U, T0}}));
    EXPECT_EQ(handler->deferredInputs(), 0);
}

// Whether or not the program ended cleanly, every opening of the race files
// its unconfirmed records again, once: a second notice of the same opening
// and the inputs that follow add nothing.
TEST_F(EventHandlerTest, EveryOpeningReplaysTheWaitingRecordsOnce)
{
    handler->onRaceIsOpen();
    input(1, T0);
    input(7, T0 + 100000);
    const QStringList keys = recordKeys(rawRecords());
    ASSERT_EQ(keys.size(), 2);
    for (int opening = 0; opening < 2; ++opening) {
        for (int index = 0; index < UI::EventBufferCount; ++index)
            buffers.buffer(index).clear();
        openRace();
        prepareRace();
        handler->onRaceIsOpen();
        handler->onRaceIsOpen();
        input(6, T0 + 200000 + opening * 100000);
        EXPECT_EQ(buffers.keys(UI::START_EVENTS_BUFFER), QStringList{keys.at(0)}) << opening;
        EXPECT_EQ(buffers.keys(UI::STOP_EVENTS_BUFFER), QStringList{keys.at(1)}) << opening;
        // The lap of the earlier opening waits too, replayed once.
        EXPECT_EQ(buffers.keys(UI::LAP_EVENTS_BUFFER).size(), opening + 1) << opening;
        EXPECT_EQ(application.recoveryReplayed.load(), -1) << "no recovery was pending";
    }
}

struct ReplayCase
{
    const char* name;
    bool confirmedLaterWithinHoldoff;
    bool checkSynchro;
    bool inSynchroMenu;
};

class ReplayTest : public EventHandlerTest, public ::testing::WithParamInterface<ReplayCase>
{
};

// A replayed record passed the hold-off when it came and belongs to the race:
// neither a later impulse of its line, nor a synchronisation page open at
// the opening, takes it away unfiled.
TEST_P(ReplayTest, AReplayedRecordIsFiledWhateverWaitsAtTheOpening)
{
    const ReplayCase& c = GetParam();
    race->resetHoldoffTimes();
    handler->onRaceIsOpen();
    input(3, T0);
    const QString waiting = recordKeys(rawRecords()).value(0);
    if (c.confirmedLaterWithinHoldoff) {
        input(3, T0 + 20000);
        EventPtr later = recordWithKey(rawRecords(), recordKeys(rawRecords()).value(1));
        later->addFlags(Flags::CONFIRMED_FLAG);
        UI::RawEventStore().update(later);
    }
    for (int index = 0; index < UI::EventBufferCount; ++index)
        buffers.buffer(index).clear();
    handler->stopHandling();
    handler = std::make_unique<HandleEvents>();
    handler->startHandling();

    reopenRaceRecovering();
    race->resetHoldoffTimes();
    application.checkSynchro = c.checkSynchro;
    application.inStatusLine = false;
    application.inSynchroMenu = c.inSynchroMenu;
    handler->onRaceIsOpen();
    EXPECT_EQ(buffers.keys(UI::STOP_EVENTS_BUFFER), QStringList{waiting}) << c.name;
    EXPECT_FALSE(recordWithKey(rawRecords(), waiting)->hasFlag(Flags::CONFIRMED_FLAG)) << c.name;
    EXPECT_TRUE(application.synchroEvents.isEmpty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AtTheOpening, ReplayTest,
                         ::testing::Values(ReplayCase{"a later impulse of the line was taken", true, false, false},
                                           ReplayCase{"a synchronisation check waits", false, true, false},
                                           ReplayCase{"the synchronisation menu is open", false, false, true}),
                         CaseName());

// Closing a race forgets only what its programs took; the operator's delete
// of the waiting impulses makes them consumed, so that they never return.
TEST_F(EventHandlerTest, ClosingKeepsWaitingRecordsAndDeletingConsumesThem)
{
    handler->onRaceIsOpen();
    input(1, T0);
    input(7, T0 + 100000);
    EventPtr start = buffers.buffer(UI::START_EVENTS_BUFFER).getEventAt(0);
    race->eventsModel()->add(start);
    race->eventsModel()->setConfirmed(start);
    QCoreApplication::processEvents();

    UI::RawEventsListModel::clearAllEvents();
    handler->clearEventsHandler();
    const QStringList left = recordKeys(rawRecords());
    ASSERT_EQ(left.size(), 1);
    EXPECT_FALSE(rawRecords().value(0)->hasFlag(Flags::CONFIRMED_FLAG));

    openRace();
    prepareRace();
    handler->onRaceIsOpen();
    EXPECT_EQ(buffers.keys(UI::STOP_EVENTS_BUFFER), left) << "replayed at the next opening";

    buffers.answerQuestion = [](const QString&) { return int(Qiv3Enum::QKEY_F4); };
    buffers.answerSure = [](const QString&) { return true; };
    EXPECT_FALSE(UI::RawEventsListModel::isBufferedEvent(true, true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rawRecords().value(0)->hasFlag(Flags::CONFIRMED_FLAG));
    handler->clearEventsHandler();
    EXPECT_TRUE(rawRecords().isEmpty());
}

} // namespace
} // namespace Kx::Qiv3::Test
