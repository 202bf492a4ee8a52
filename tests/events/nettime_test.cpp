/*
 * Pins down how net times, splits, totals and status records are computed from timing events, in
 * ticks of which 50000 make one second. The tests set race options first, then add events to the
 * model through the inherited fixture, and then either call NetTimes directly on two events or ask
 * the model to fill an EventTimes record. The race and the model are shared state within a test,
 * so a setting changed halfway applies to the calls after it. An empty optional in a record means
 * that no such value exists, which is different from a zero time.
 */
#include "timesfixture.h"

#include "events/nettimes.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"

#include <limits>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventTimes;

class NetTimeTest : public TimesRaceTest
{
};

// --- The rounded tick difference ---

struct RoundingCase
{
    // Picks the rounding unit. The table shows it in ticks: 50000 for SEC, 5000 for DEC, 500 for
    // CEN, 50 for MIL and 5 for DMIL.
    uint precision;
    // Threshold in tenths of the unit from which a remainder goes up: with 5 and a 500-tick unit
    // that is 250 ticks. Zero means that remainders are cut, not that they always go up.
    qlonglong tenths;
    // Takes precedence over the threshold: 1001 with a threshold of 5 would fall to 1000, but
    // becomes 1500 when this is set.
    bool iaaf;
    // Stop minus start in ticks before rounding; it may be negative.
    qint64 difference;
    qint64 expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// parameter, so it has to stay in the namespace of RoundingCase. The expected value is left out
// because the failed assertion prints it anyway.
void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << "precision " << c.precision << " rounding " << c.tenths << (c.iaaf ? " IAAF" : "") << ": "
        << c.difference;
}

class NetTimeRounding : public TimesRaceTest, public ::testing::WithParamInterface<RoundingCase>
{
};

// Stores a start and a stop that lie exactly the wanted difference apart and compares the rounded
// result. The later event is the first argument; swapping the two would flip the sign.
TEST_P(NetTimeRounding, RoundsTheDifferenceByTheRacesRule)
{
    const RoundingCase& c = GetParam();
    setRounding(c.precision, c.tenths, c.iaaf);
    // Ten minutes of headroom keep the stop's tick positive for the negative cases too.
    const qint64 base = 10 * 60 * Second;
    const EventPtr start = add(1, StartChannel, base);
    const EventPtr stop = add(1, StopChannel, base + c.difference);
    EXPECT_EQ(UI::NetTimes::getTimeDifference(*stop, *start), c.expected);
}

// The rows sit just below, on and just above the unit borders. With the round-up rule -1234
// becomes -1000, since the next unit upwards is the one nearer to zero. Exact multiples such as
// 50000 stay as they are under either rule.
INSTANTIATE_TEST_SUITE_P(
    Precisions, NetTimeRounding,
    ::testing::Values(
        // Hundredths, rounded from half a unit: below, at and above the threshold.
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, false, 1234, 1000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, false, 1249, 1000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, false, 1250, 1500},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, false, 1000, 1000},
        // The round-up rule: any remainder goes to the next unit.
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, true, 1001, 1500},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, true, 1000, 1000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 0, true, 1005, 1500},
        // Negative differences move towards zero below the threshold.
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, false, -1234, -1000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 5, true, -1234, -1000},
        // No threshold: cut.
        RoundingCase{Qiv3Enum::TIME_PRECISION_CEN, 0, false, 1499, 1000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_DMIL, 0, false, 1234, 1230},
        RoundingCase{Qiv3Enum::TIME_PRECISION_MIL, 0, false, 1234, 1200},
        RoundingCase{Qiv3Enum::TIME_PRECISION_MIL, 5, false, 1225, 1250},
        RoundingCase{Qiv3Enum::TIME_PRECISION_DEC, 5, false, 7499, 5000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_DEC, 5, false, 7500, 10000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_SEC, 0, false, 99999, 50000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_SEC, 0, true, 50001, 100000},
        RoundingCase{Qiv3Enum::TIME_PRECISION_SEC, 0, true, 50000, 50000}));

// Under these two programs the auxiliary ticks are subtracted from both ends before the difference
// is taken: (600000 - 60000) - (100000 - 10000) = 450000.
TEST_F(NetTimeTest, StopwatchAndShowJumpingTakeTheAuxiliaryTicksOff)
{
    for (const int program : {UI::RunningRace::SimpleStopwatchProgram, UI::RunningRace::ShowJumpingProgram}) {
        race->setProgramType(program);
        EventExtras startExtras;
        startExtras.ticksAux = 10000;
        EventExtras stopExtras;
        stopExtras.ticksAux = 60000;
        const EventPtr start = add(1, StartChannel, 100000, startExtras);
        const EventPtr stop = add(1, StopChannel, 600000, stopExtras);
        EXPECT_EQ(UI::NetTimes::getTimeDifference(*stop, *start), 450000) << program;
    }
    // The same stored values under another program: the auxiliary ticks no longer matter, so
    // 600000 - 100000 = 500000. The program type is read when the difference is calculated, not
    // when the event is added.
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    const EventPtr start = model().events().at(0);
    const EventPtr stop = model().events().at(1);
    EXPECT_EQ(UI::NetTimes::getTimeDifference(*stop, *start), 500000);
}

TEST_F(NetTimeTest, SplitDifferenceIsTheDifferenceOfTwoRoundedSplits)
{
    // With cutting to 500-tick units the lap's 1499 becomes 1000 and the stop's 3499 becomes 3000.
    setRounding(Qiv3Enum::TIME_PRECISION_CEN, 0, false);
    const EventPtr start = add(1, StartChannel, 1000);
    const EventPtr lap = add(1, 1, 1000 + 1499);
    const EventPtr stop = add(1, StopChannel, 1000 + 3499);
    // 3000 - 1000, not the cut of 2000 ticks apart.
    EXPECT_EQ(UI::NetTimes::getSplitDifference(stop, lap, start), 2000);
    // Without a start there is no split to compare, and the answer is 0 rather than an empty
    // value.
    EXPECT_EQ(UI::NetTimes::getSplitDifference(stop, lap, EventPtr()), 0);
}

// --- The time-result record, field by field ---

TEST_F(NetTimeTest, RecordOfAFinishedAthlete)
{
    // With one generic length of 40000 centimetres, each lap counts as 400 m. The stop follows
    // passage 1, so it ends the second lap, at 800 m.
    race->setIsMultibase(false);
    race->setAverageSpeedLength(Qiv3Enum::QLAP_GENERIC, 40000);
    EventExtras startExtras;
    startExtras.penalty = 1;
    const EventPtr start = add(7, StartChannel, 1000000, startExtras);
    add(7, 1, 1600000);
    EventExtras stopExtras;
    stopExtras.penalty = 2;
    stopExtras.aux = 4;
    const EventPtr stop = add(7, StopChannel, 4000000, stopExtras);

    EventPtr found;
    EventTimes record;
    // The return value is the start that the time was measured from, while the last pointer
    // receives the event that was found for the requested channel. Callers that need the stop must
    // take it from there or from the record.
    const EventPtr result = model().calcTimes({}, 7, 1, StopChannel, {}, 1, &record, &found);
    EXPECT_EQ(result, start);
    EXPECT_EQ(found, stop);
    EXPECT_EQ(record.event, stop);
    EXPECT_EQ(record.start, start);
    EXPECT_FALSE(record.referenceStart);
    EXPECT_EQ(record.idEvent, stop->idEvent());
    EXPECT_EQ(record.bibNumber, 7u);
    EXPECT_EQ(record.run, 1u);
    EXPECT_EQ(record.logicalChannel, 65535u);
    EXPECT_EQ(record.physicalChannel, 2u);
    EXPECT_EQ(record.rankFlags, 0);
    EXPECT_EQ(record.netTime, boost::optional<qint64>(3000000));
    // Equals the net time because run 1 has no earlier run to add, which is also why the previous
    // runs' time stays empty instead of being zero.
    EXPECT_EQ(record.totalTime, boost::optional<qint64>(3000000));
    EXPECT_EQ(record.previousRunsTime, boost::none);
    // Measured from the passage on channel 1, not from the start: 4000000 - 1600000 = 2400000
    // ticks, or 48 s.
    EXPECT_EQ(record.lapTime, boost::optional<qint64>(2400000));
    EXPECT_EQ(record.previousChannel, boost::optional<quint32>(1));
    EXPECT_EQ(record.eventPenalty, boost::optional<double>(2));
    // Start and stop together, 1 + 2, whereas the event penalty above is the stop's own 2. The
    // average below divides this 3 by two, for the lap and the stop.
    EXPECT_EQ(record.penalty, boost::optional<double>(3));
    // Judges' points are on (the race's default): the lap passage counts.
    EXPECT_EQ(record.averagePenalty, boost::optional<double>(1.5));
    // Stays empty although there is a penalty of 3; the time penalty mode, tested further down, is
    // what fills it.
    EXPECT_EQ(record.totalWithPenalty, boost::none);
    EXPECT_EQ(record.aux, boost::optional<qint64>(4));
    EXPECT_EQ(record.aux2, boost::none);
    EXPECT_EQ(record.timeCorrection, boost::none);
    EXPECT_EQ(record.group, boost::none);
    // 800 m in 60 s and 400 m in 48 s, in km/h.
    EXPECT_EQ(record.averageSpeed, boost::optional<double>(48.0));
    EXPECT_EQ(record.lapSpeed, boost::optional<double>(30.0));
    EXPECT_EQ(record.radioSpeed, boost::none);
    EXPECT_EQ(record.auxNumber, 0u);
}

TEST_F(NetTimeTest, RecordOfAnAthleteWhoDidNotFinish)
{
    const EventPtr start = add(8, StartChannel, 1000000);
    add(8, 1, 1600000);
    ASSERT_TRUE(model().setDNF(8, 1));
    // setDNF writes the status as an event of its own at the end of the list, so the last event is
    // the one to ask about.
    const EventPtr dnf = model().events().last();

    const EventTimes record = timesOfEvent(dnf);
    EXPECT_EQ(record.rankFlags, Qiv3Enum::QRANK_NA);
    // A status record carries the same logical channel as that of a finished athlete, so code
    // telling them apart has to look at the rank flags.
    EXPECT_EQ(record.logicalChannel, 65535u);
    EXPECT_EQ(record.event, dnf);
    EXPECT_EQ(record.start, start);
    EXPECT_EQ(record.idEvent, dnf->idEvent());
    EXPECT_EQ(record.bibNumber, 8u);
    EXPECT_EQ(record.run, 1u);
    EXPECT_EQ(record.physicalChannel, quint32(dnf->PhysicalChannel()));
    // The passage at 1600000 does not stand in for a finish time: without a stop, both the net and
    // the total time stay empty.
    EXPECT_EQ(record.netTime, boost::none);
    EXPECT_EQ(record.totalTime, boost::none);
    EXPECT_EQ(record.lapTime, boost::none);
    EXPECT_EQ(record.penalty, boost::none);
}

TEST_F(NetTimeTest, RecordOfAnAthleteWhoDidNotStart)
{
    ASSERT_TRUE(model().setDNS(9, 1));
    const EventPtr dns = model().events().last();

    const EventTimes record = timesOfEvent(dns);
    EXPECT_EQ(record.rankFlags, Qiv3Enum::QRANK_NP);
    EXPECT_EQ(record.logicalChannel, 65535u);
    EXPECT_EQ(record.event, dns);
    // No start was ever added for this bib, so the record has an event but a null start. Code that
    // reads the start must check it first.
    EXPECT_FALSE(record.start);
    EXPECT_EQ(record.idEvent, dns->idEvent());
    EXPECT_EQ(record.bibNumber, 9u);
    EXPECT_EQ(record.run, 1u);
    EXPECT_EQ(record.netTime, boost::none);
    EXPECT_EQ(record.totalTime, boost::none);
}

TEST_F(NetTimeTest, RecordOfADisqualifiedAthlete)
{
    const EventPtr start = add(10, StartChannel, 1000000);
    const EventPtr stop = add(10, StopChannel, 4000000);
    ASSERT_TRUE(model().setQualifiedDisqualified(10, 1));

    // Asked by bib: the disqualified start tells the status.
    const EventTimes byBib = timesOf(10, 1);
    EXPECT_EQ(byBib.rankFlags, Qiv3Enum::QRANK_SQ);
    EXPECT_EQ(byBib.logicalChannel, 65535u);
    // The disqualification is written on copies that took the events' rows.
    ASSERT_TRUE(byBib.event);
    // Keys are compared instead of handles, since the record refers to the copy and not to the
    // object returned by add.
    EXPECT_EQ(byBib.event->Key(), start->Key());
    EXPECT_EQ(byBib.idEvent, start->idEvent());
    EXPECT_EQ(byBib.bibNumber, 10u);
    EXPECT_EQ(byBib.run, 1u);
    EXPECT_EQ(byBib.netTime, boost::none);
    EXPECT_EQ(byBib.totalTime, boost::none);

    // Asked for the stop: the stop tells it.
    // The stop as the list now holds it (the handle above is the event as
    // it was before the disqualification).
    const EventPtr listedStop = model().getEventByRowIndex(stop->RowIndex());
    ASSERT_TRUE(listedStop);
    EXPECT_TRUE(listedStop->hasFlag(Flags::SQ_FLAG));
    const EventTimes byStop = timesOfEvent(listedStop);
    EXPECT_EQ(byStop.rankFlags, Qiv3Enum::QRANK_SQ);
    ASSERT_TRUE(byStop.event && byStop.start);
    EXPECT_EQ(byStop.event->Key(), stop->Key());
    EXPECT_EQ(byStop.start->Key(), start->Key());
    // Start and stop both have ticks, yet the status suppresses the net time.
    EXPECT_EQ(byStop.netTime, boost::none);
}

TEST_F(NetTimeTest, ForerunnerStartIsMarked)
{
    race->setIsForerunnerEnabled(true);
    EventExtras extras;
    extras.flag = Flags::FORERUNNER_FLAG;
    add(3, StartChannel, 100000, extras);
    add(3, StopChannel, 300000, extras);
    const EventTimes record = timesOf(3, 1);
    // The flag marks the rank but, unlike a disqualification, leaves the time in place: 300000 -
    // 100000 = 200000.
    EXPECT_EQ(record.rankFlags, Qiv3Enum::QRANK_FORERUNNER);
    EXPECT_EQ(record.netTime, boost::optional<qint64>(200000));
}

TEST_F(NetTimeTest, SkippedLapRefusesTheRequestAndLeavesTheRecord)
{
    add(2, StartChannel, 100000);
    EventExtras extras;
    extras.flag = Flags::SKIPPED_LAP_FLAG;
    const EventPtr skipped = add(2, 1, 200000, extras);
    EventTimes record;
    // A marker value that no calculation here would produce, so that an untouched record can be
    // told from a cleared one.
    record.netTime = 77;
    EXPECT_FALSE(model().calcTimes({}, 0, 0, 0, skipped, 1, &record, nullptr, 0, 0, true, false));
    EXPECT_EQ(record.netTime, boost::optional<qint64>(77));
    // Only the last argument differs from the call above. The request is refused both times, but
    // with true the record is emptied first, so the 77 is gone.
    EXPECT_FALSE(model().calcTimes({}, 0, 0, 0, skipped, 1, &record, nullptr, 0, 0, true, true));
    EXPECT_EQ(record.netTime, boost::none);
}

// --- Totals in the record ---

TEST_F(NetTimeTest, EarlierCountedRunWithoutResultLeavesNoTotal)
{
    race->setRunsForTotal(1, true);
    race->setRunsForTotal(2, true);
    // Run 1 gets a start but no stop. As it counts for the total, run 2 keeps its own net time but
    // loses its total and is ranked with the SQ flag.
    add(4, StartChannel, 100000);
    addRun(4, 2, 5000000, 3000000);
    const EventTimes record = timesOf(4, 2);
    EXPECT_EQ(record.netTime, boost::optional<qint64>(3000000));
    EXPECT_EQ(record.totalTime, boost::none);
    EXPECT_EQ(record.rankFlags, Qiv3Enum::QRANK_SQ);
}

TEST_F(NetTimeTest, RunOutsideTheTotalHasNoTotal)
{
    // Only run 1 counts at first. Run 2 then has no total, but its rank flags stay 0, unlike those
    // after a missing earlier result.
    race->setRunsForTotal(1, true);
    addRun(4, 1, 100000, 2000000);
    addRun(4, 2, 5000000, 3000000);
    const EventTimes record = timesOf(4, 2);
    EXPECT_EQ(record.netTime, boost::optional<qint64>(3000000));
    EXPECT_EQ(record.totalTime, boost::none);
    EXPECT_EQ(record.rankFlags, 0);

    // Once run 2 counts as well, the total is 2000000 + 3000000 = 5000000. The setting takes
    // effect on the next request, without the events being added again.
    race->setRunsForTotal(2, true);
    const EventTimes counted = timesOf(4, 2);
    EXPECT_EQ(counted.previousRunsTime, boost::optional<qint64>(2000000));
    EXPECT_EQ(counted.totalTime, boost::optional<qint64>(5000000));
    // Without the earlier runs asked for, the total is the net time.
    EXPECT_EQ(timesOf(4, 2, StopChannel, 0).totalTime, boost::optional<qint64>(3000000));
}

TEST_F(NetTimeTest, PursuitStartCountsEarlierRunsInWholeSeconds)
{
    // The program object has to be installed before programOf can fetch it and switch the pursuit
    // option on.
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    UI::programOf<UI::PrgSingleStart>(race)->setIsGundersen(true);
    race->setRunsForTotal(1, true);
    race->setRunsForTotal(2, true);
    addRun(5, 1, 100000, 61234567);
    addRun(5, 2, 70000000, 1000000);
    for (const bool iaaf : {false, true}) {
        setRounding(Qiv3Enum::TIME_PRECISION_CEN, 0, iaaf);
        // 61234567 ticks are about 1224.69 s. Cut to whole seconds that is 1224 × 50000 =
        // 61200000, and rounded up 1225 × 50000 = 61250000, even though the race itself is set to
        // hundredths.
        const qint64 earlier = iaaf ? 61250000 : 61200000;
        const EventTimes record = timesOf(5, 2);
        EXPECT_EQ(record.previousRunsTime, boost::optional<qint64>(earlier)) << iaaf;
        EXPECT_EQ(record.totalTime, boost::optional<qint64>(earlier + 1000000)) << iaaf;
    }
}

TEST_F(NetTimeTest, DualLaneRunEndingWithAStatusTakesDaysAsItsTime)
{
    race->setProgramType(UI::RunningRace::DualTimerProgram);
    add(6, StartChannel, 100000);
    EventExtras extras;
    extras.flag = Flags::SQ_FLAG;
    const EventPtr disqualified = add(6, StopChannel, 300000, extras);
    const EventTimes record = timesOfEvent(disqualified, 0);
    EXPECT_EQ(record.rankFlags, Qiv3Enum::QRANK_SQ);
    // 43200000000 ticks are 864000 s, or ten days. This replaces the 200000 ticks that lie between
    // start and stop.
    EXPECT_EQ(record.netTime, boost::optional<qint64>(43200000000LL));

    // With the second flag the substitute time is ten times as long, a hundred days. Bib 7 has no
    // start at all, so the value does not depend on one.
    extras.flag = Flags::SQ_FLAG | Flags::OUT_AFTER_PHASE1_FLAG;
    const EventPtr out = add(7, StopChannel, 300000, extras);
    EXPECT_EQ(timesOfEvent(out, 0).netTime, boost::optional<qint64>(432000000000LL));
}

TEST_F(NetTimeTest, TotalHoldsAtTheEndOfTheRangeInsteadOfWrapping)
{
    EventExtras extras;
    // Adding the run's 3000000 ticks would pass the upper end of qint64, and signed overflow is
    // undefined in C++. The sum has to be limited before it is made.
    extras.timeCorrection = std::numeric_limits<qint64>::max() - 10;
    addRun(11, 1, 100000, 3000000, extras);
    const EventTimes record = timesOf(11, 1);
    EXPECT_EQ(record.totalTime, boost::optional<qint64>(std::numeric_limits<qint64>::max()));
}

TEST_F(NetTimeTest, PenaltyModeTimeAddsThePenaltyToTheTotal)
{
    race->setPenaltyMode(Qiv3Enum::PENALTY_MODE_TIME);
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    EventExtras extras;
    // Counted as seconds in this mode: 2.5 × 50000 = 125000 ticks. They appear only in the total
    // with penalty, while the plain total keeps 3000000.
    extras.penalty = 2.5;
    addRun(12, 1, 100000, 3000000, extras);
    const EventTimes record = timesOf(12, 1);
    EXPECT_EQ(record.totalTime, boost::optional<qint64>(3000000));
    EXPECT_EQ(record.totalWithPenalty, boost::optional<qint64>(3000000 + 125000));
}

TEST_F(NetTimeTest, PenaltiesWithoutTimesCarryTheTimeOfDay)
{
    race->setIsHandlePenaltiesWithoutTimes(true);
    EventExtras extras;
    extras.penalty = 3;
    const EventPtr stop = add(13, StopChannel, 900000, extras);
    EventPtr found;
    EventTimes record;
    // There is no start to return, so the result is null although the record is filled. Callers
    // must not take a null result as an empty record; the time in it is the stop's own tick.
    EXPECT_FALSE(model().calcTimes({}, 13, 1, StopChannel, {}, 1, &record, &found));
    EXPECT_EQ(found, stop);
    EXPECT_EQ(record.penalty, boost::optional<double>(3));
    EXPECT_EQ(record.netTime, boost::optional<qint64>(900000));
    EXPECT_EQ(record.totalTime, boost::optional<qint64>(900000));
    EXPECT_EQ(record.bibNumber, 13u);
}

TEST_F(NetTimeTest, CountdownShowsTheTimeStillToRun)
{
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setConfiguration(SSEnum::COUNTDOWN);
    // The base time is negative for a countdown: -60 s sets a span of one minute.
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setBaseTime(-60 * Second);
    addRun(1, 1, 100000, 50 * Second);
    // A negative net time is the time left: 50 s of 60 have passed, so 10 s remain.
    EXPECT_EQ(timesOf(1, 1, StopChannel, 0).netTime, boost::optional<qint64>(-10 * Second));
    addRun(2, 1, 100000, 60 * Second);
    EXPECT_EQ(timesOf(2, 1, StopChannel, 0).netTime, boost::optional<qint64>(0));
    addRun(3, 1, 100000, 130 * Second);
    // Past the end the countdown begins again: 130 s is two full spans plus 10 s, which leaves 50
    // s. Exactly 60 s, as tested above, gives 0 and not a new full span.
    EXPECT_EQ(timesOf(3, 1, StopChannel, 0).netTime, boost::optional<qint64>(-50 * Second));
}

// --- Info text and rounding the stored times ---

TEST_F(NetTimeTest, InfoTextComesFromTheExtraObject)
{
    // Only a JSON object with a text under "Info" yields a text. A null value, another key, an
    // array, invalid JSON and a missing string all give an empty result instead of an error.
    const struct
    {
        boost::optional<QString> extra;
        QString info;
    } cases[] = {{QStringLiteral("{\"Info\":\"abc\"}"), QStringLiteral("abc")},
                 {QStringLiteral("{\"Info\":null}"), QString()},
                 {QStringLiteral("{\"Other\":1}"), QString()},
                 {QStringLiteral("[\"Info\"]"), QString()},
                 {QStringLiteral("not json"), QString()},
                 {QString(), QString()},
                 {boost::none, QString()}};
    for (const auto& c : cases) {
        auto event = EventPtr::create(newEventKey());
        event->setExtra(c.extra);
        // QString treats null and empty strings as equal, so this comparison does not tell which
        // of the two is returned.
        EXPECT_EQ(UI::NetTimes::getInfo(event), c.info)
            << qPrintable(c.extra.value_or(QStringLiteral("(none)")));
    }
    EXPECT_EQ(UI::NetTimes::getInfo(EventPtr()), QString());
}

TEST_F(NetTimeTest, CronoCutRoundsEveryStoredTime)
{
    for (const bool iaaf : {false, true}) {
        setRounding(Qiv3Enum::TIME_PRECISION_DMIL, 0, false);
        const EventPtr timed = add(1, StartChannel, 123456);
        EventExtras extras;
        extras.ticksAux = 123456;
        // An event with auxiliary ticks only: rounding must change those without inventing a main
        // time, which therefore stays empty.
        const EventPtr auxOnly = add(1, 1, boost::none, extras);
        setRounding(Qiv3Enum::TIME_PRECISION_SEC, 0, iaaf);
        model().changeAllTimesCronoCut();
        // 123456 ticks are about 2.47 s, so they become 2 s when cut and 3 s when rounded up.
        const qint64 expected = iaaf ? 150000 : 100000;
        // Read back from the list by row, as the list may hold a changed copy while the older
        // handle keeps its former value.
        EXPECT_EQ(model().getEventByRowIndex(timed->RowIndex())->Ticks(), boost::optional<qint64>(expected));
        const EventPtr stored = model().getEventByRowIndex(auxOnly->RowIndex());
        EXPECT_EQ(stored->Ticks(), boost::none);
        EXPECT_EQ(stored->TicksAux(), boost::optional<qint64>(expected));
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
