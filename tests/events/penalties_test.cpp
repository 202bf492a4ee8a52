/*
 * Checks penalty points and speeds computed by EventPenalties from the race settings and the
 * events in the model. A fresh EventPenalties is made on the model for each call, so changes to
 * the race between calls take effect at once. Penalties come from points stored on events or from
 * the deviation from a reference time; speeds come from a length in centimetres and a time in
 * ticks, 50000 to the second. The record and lap-list tests then cover how these values reach
 * their readers.
 */
#include "timesfixture.h"

#include "events/eventpenalties.h"

namespace Kx::Qiv3::Test {
namespace {

using UI::EventPenalties;
using UI::EventTimes;

class PenaltiesTest : public TimesRaceTest
{
};

// --- Rounding penalties ---

TEST_F(PenaltiesTest, PointsRoundHalfAwayFromZeroToThePrecision)
{
    // The pair 2.5 and -2.5 fixes the treatment of halves: they become 3 and -3, where rounding to
    // even would give 2 and -2.
    const struct
    {
        Qiv3Enum::PointPrecision precision;
        double value;
        double expected;
    } cases[] = {{Qiv3Enum::POINT_PRECISION_CEN, 1.006, 1.01},  {Qiv3Enum::POINT_PRECISION_CEN, 2.344, 2.34},
                 {Qiv3Enum::POINT_PRECISION_CEN, -2.468, -2.47}, {Qiv3Enum::POINT_PRECISION_UNIT, 2.5, 3},
                 {Qiv3Enum::POINT_PRECISION_UNIT, -2.5, -3},     {Qiv3Enum::POINT_PRECISION_DEC, 0.05, 0.1},
                 {Qiv3Enum::POINT_PRECISION_MIL, 1.0005, 1.001}};
    for (const auto& c : cases) {
        race->setPointPrecision(c.precision);
        EXPECT_DOUBLE_EQ(EventPenalties(model()).roundPoints(c.value).value(), c.expected)
            << c.precision << " " << c.value;
    }
    // An absent value stays absent and does not turn into zero points.
    EXPECT_EQ(EventPenalties(model()).roundPoints(boost::none), boost::none);
}

// --- Reference-time penalties ---

class ReferencePenaltyTest : public PenaltiesTest
{
protected:
    // GoogleTest runs this before each test. It sets 60 s, or 3000000 ticks, as the reference for
    // channel 1 and counts deviations in hundredths of a second; single tests override what they
    // need afterwards.
    void SetUp() override
    {
        PenaltiesTest::SetUp();
        race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
        race->setPrecisionReferenceTime(Qiv3Enum::POINT_PRECISION_CEN);
        race->setReferenceTimes(1, 60 * Second);
    }
};

TEST_F(ReferencePenaltyTest, DeviationInReferenceUnits)
{
    // A deviation of 1234 ticks is 1234 / 500 = 2.468 hundredths, rounded to 2.47 points. Being
    // too fast gives the same figure with a minus sign, unless the absolute value is asked for.
    const struct
    {
        qint64 elapsed;
        bool absolute;
        double expected;
    } cases[] = {{3001234, true, 2.47}, {3001234, false, 2.47}, {2998766, true, 2.47},
                 {2998766, false, -2.47}, {3000000, false, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, c.elapsed, c.absolute, false), c.expected)
            << c.elapsed << (c.absolute ? " absolute" : " signed");
}

TEST_F(ReferencePenaltyTest, CapHoldsTheDeviationWithItsSign)
{
    race->setPrecisionReferenceTime(Qiv3Enum::POINT_PRECISION_UNIT);
    // The limit is in the same units as the deviation, here whole seconds. 75 s is 15 over and is
    // held at 10; 45 s is 15 under and is held at -10.
    race->setMaxReferenceTime(10);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, 75 * Second, true, true), 10);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, 45 * Second, false, true), -10);
    // The last argument switches the limit off for this call, so the full -15 comes back.
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, 45 * Second, false, false), -15);
    // Zero means no limit, not a limit of zero points.
    race->setMaxReferenceTime(0);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, 75 * Second, true, true), 15);
}

TEST_F(ReferencePenaltyTest, UnknownPrecisionCountsInUnitsOfFiftyTicks)
{
    // A value outside the enumeration falls back to 50-tick units instead of failing: 100 ticks
    // over make 2 points.
    race->setPrecisionReferenceTime(Qiv3Enum::PointPrecision(7));
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcReferencePenalty(1, 1, 60 * Second + 100, true, false), 2);
}

TEST_F(ReferencePenaltyTest, SplitReferenceOfAPassage)
{
    race->setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT);
    const EventPtr start = add(1, StartChannel, 1000000);
    // The elapsed time is the rounded net time: 3 001 235 ticks.
    const EventPtr lap = add(1, 1, 1000000 + 3001237);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(lap, start, true, true), 2.47);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(lap, start, false, true), 2.47);
    // A channel without a reference time adds nothing.
    const EventPtr stop = add(1, StopChannel, 1000000 + 5000000);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(stop, start, true, true), 0);
}

TEST_F(ReferencePenaltyTest, AthleteReferenceWithoutTimeCountsTheWholeElapsedTime)
{
    // With athlete references on, the 60 s set for the race are not used. A missing athlete
    // reference acts as zero, so all 12 s count, whereas a channel without a race reference adds
    // nothing.
    race->setIsUseAthleteReferenceTime(true);
    race->setPrecisionReferenceTime(Qiv3Enum::POINT_PRECISION_UNIT);
    const EventPtr start = add(1, StartChannel, 1000000);
    const EventPtr stop = add(1, StopChannel, 1000000 + 12 * Second);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(stop, start, true, true), 12);
}

TEST_F(ReferencePenaltyTest, LapReferenceMeasuresFromThePreviousPassage)
{
    race->setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_LAP);
    race->setReferenceTimes(2, 30 * Second);
    const EventPtr start = add(1, StartChannel, 1000000);
    // This passage has to be in the model, as the lap time is found by looking up the one before:
    // 91 s - 60 s = 31 s.
    add(1, 1, 1000000 + 60 * Second);
    const EventPtr lap2 = add(1, 2, 1000000 + 91 * Second);
    // 31 s against 30 s, in hundredths.
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(lap2, start, true, true), 100);
}

TEST_F(ReferencePenaltyTest, TimeOfDayReference)
{
    race->setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_ORA);
    // The event's own tick is compared with the reference, so no start is needed: 500 ticks past
    // it make one hundredth, or 1 point.
    const EventPtr lap = add(1, 1, 60 * Second + 500);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(lap, EventPtr(), true, true), 1);
}

// --- Penalties of an event and of a run ---

TEST_F(PenaltiesTest, AthleteNotArrivedHasNoEventPenalty)
{
    EventExtras extras;
    extras.penalty = 5;
    // The flag overrides the stored 5 points. A null event gives 0 in the same way, so callers
    // need no check of their own.
    extras.flag = Flags::NA_FLAG;
    const EventPtr stop = add(1, StopChannel, 100000, extras);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(stop, EventPtr(), true, true), 0);
    EXPECT_DOUBLE_EQ(EventPenalties(model()).calcEventPenalty(EventPtr(), EventPtr(), true, true), 0);
}

TEST_F(PenaltiesTest, RunPenaltyAddsStartStopAndPassages)
{
    // This mode does not hide points stored on the events; they are still summed below.
    race->setPenaltyMode(Qiv3Enum::NO_PENALTY);
    race->setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
    EventExtras extras;
    extras.penalty = 1;
    const EventPtr start = add(1, StartChannel, 100000, extras);
    extras.penalty = 0.5;
    add(1, 1, 200000, extras);
    add(1, 2, 300000, extras);
    extras.penalty = 2;
    const EventPtr stop = add(1, StopChannel, 400000, extras);

    boost::optional<double> alternative;
    boost::optional<double> total;
    boost::optional<double> average;
    EXPECT_TRUE(EventPenalties(model()).calcRunPenalty(stop, start, &alternative, &total, &average));
    // The start's 1, the two passages' 0.5 each and the stop's 2.
    EXPECT_EQ(total, boost::optional<double>(4));
    EXPECT_EQ(alternative, boost::optional<double>(2));
    // Passages without a reference or points penalty do not count.
    EXPECT_EQ(average, boost::optional<double>(4));

    // Up to lap 2: the start, lap 1, and lap 2 itself.
    const EventPtr lap2 = model().events().at(2);
    // The sum ends at the event asked for, so 1 + 0.5 + 0.5 = 2 and the stop's points stay out.
    // Outputs that are not wanted may be passed as null.
    EXPECT_TRUE(EventPenalties(model()).calcRunPenalty(lap2, start, nullptr, &total, nullptr));
    EXPECT_EQ(total, boost::optional<double>(2));

    // On failure the total is cleared as well; otherwise it would still hold the 2 from the call
    // before.
    EXPECT_FALSE(EventPenalties(model()).calcRunPenalty(EventPtr(), start, nullptr, &total, nullptr));
    EXPECT_EQ(total, boost::none);
}

// --- Speeds ---

struct SpeedCase
{
    Qiv3Enum::SpeedUnit unit;
    qint64 ticks;
    // Empty where no speed can be given, which is the case for zero or negative time.
    boost::optional<double> expected;
};

TEST_F(PenaltiesTest, SpeedInEveryUnit)
{
    // The length passed below is 10000 centimetres, so 100 m in 10 s is 10 m/s. The exact
    // comparison holds because speeds are rounded to three decimals: 22.36936 mph becomes 22.369.
    // At 400 ticks, or 0.008 s, the speed is 100 / 0.008 = 12500 m/s.
    const SpeedCase cases[] = {{Qiv3Enum::SPEED_UNIT_MS, 10 * Second, 10.0},
                               {Qiv3Enum::SPEED_UNIT_KMH, 10 * Second, 36.0},
                               {Qiv3Enum::SPEED_UNIT_MPH, 10 * Second, 22.369},
                               {Qiv3Enum::SPEED_UNIT_KNT, 10 * Second, 19.438},
                               // Under a hundredth of a second: still a finite speed.
                               {Qiv3Enum::SPEED_UNIT_MS, 400, 12500.0},
                               {Qiv3Enum::SPEED_UNIT_MS, 0, boost::none},
                               {Qiv3Enum::SPEED_UNIT_MS, -10 * Second, boost::none}};
    for (const SpeedCase& c : cases) {
        race->setSpeedUnit(c.unit);
        // Declared inside the loop so that a speed from the previous case cannot pass for a
        // result.
        boost::optional<double> speed;
        EventPenalties(model()).computeSpeed(10000, c.ticks, &speed);
        EXPECT_EQ(speed, c.expected) << c.unit << " " << c.ticks;
    }
}

TEST_F(PenaltiesTest, SpeedBaseLengths)
{
    const EventPtr lap3 = add(1, 3, 300000);
    const EventPtr stop = add(1, StopChannel, 400000);
    const EventPtr aux = add(1, Qiv3Enum::QAUX, 500000);

    race->setIsMultibase(false);
    race->setAverageSpeedLength(Qiv3Enum::QLAP_GENERIC, 40000);
    // With one generic length the distance is the number of laps times that length: 3 × 40000 for
    // passage 3. A stop counts one lap more than the passage before it, or a single lap if there
    // is none.
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(lap3, EventPtr()), 120000u);
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(stop, lap3), 160000u);
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(stop, EventPtr()), 40000u);
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(aux, EventPtr()), 0u);

    race->setIsMultibase(true);
    // With several bases, index 0 holds the distance of the stop, which is used as it is and not
    // added to the passages.
    race->setAverageSpeedLength(0, 90000);
    race->setAverageSpeedLength(1, 10000);
    race->setAverageSpeedLength(3, 10000);
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(stop, lap3), 90000u);
    // Lap 2 has no length: no distance to lap 3.
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(lap3, EventPtr()), 0u);
    // Filling the gap makes the sum possible: 10000 + 20000 + 10000 = 40000. One missing length on
    // the way makes the whole distance 0.
    race->setAverageSpeedLength(2, 20000);
    EXPECT_EQ(EventPenalties(model()).getSpeedBaseLength(lap3, EventPtr()), 40000u);
}

TEST_F(PenaltiesTest, RadioSpeedUsesTheBaseOfItsChannel)
{
    race->setSpeedUnit(Qiv3Enum::SPEED_UNIT_MS);
    race->setIsMultibase(false);
    // With a single base, passage 5 uses the length stored under channel 1 and not its own 9999:
    // 20 m in 1 s is 20 m/s. The stop keeps a length of its own.
    race->setRadioSpeedLength(1, 2000);
    race->setRadioSpeedLength(5, 9999);
    race->setRadioSpeedLength(StopChannel, 4000);
    EventExtras extras;
    extras.radioSpeed = Second;
    const EventPtr lap5 = add(1, 5, 100000, extras);
    const EventPtr lap15 = add(1, 15, 200000, extras);
    const EventPtr stop = add(1, StopChannel, 300000, extras);

    EventTimes record;
    EventPenalties(model()).calcEventSpeeds(lap5, &record, EventPtr());
    EXPECT_EQ(record.radioSpeed, boost::optional<double>(20.0));
    // Clears the record so that the 20.0 of passage 5 cannot hide a missing result for passage 15.
    record.reset();
    EventPenalties(model()).calcEventSpeeds(lap15, &record, EventPtr());
    EXPECT_EQ(record.radioSpeed, boost::none);
    record.reset();
    EventPenalties(model()).calcEventSpeeds(stop, &record, EventPtr());
    EXPECT_EQ(record.radioSpeed, boost::optional<double>(40.0));

    // Now passage 5 uses its own length, 9999 centimetres in 1 s, or 99.99 m/s.
    race->setIsMultibase(true);
    record.reset();
    EventPenalties(model()).calcEventSpeeds(lap5, &record, EventPtr());
    EXPECT_EQ(record.radioSpeed, boost::optional<double>(99.99));
}

TEST_F(PenaltiesTest, SpeedTextsOfTheLapList)
{
    race->setIsMultibase(false);
    race->setAverageSpeedLength(Qiv3Enum::QLAP_GENERIC, 10000);
    // Two laps of 100 m, in 10 s and then 5 s. The final lap's speed is therefore 20 m/s, while
    // the whole run would average about 13.3 m/s.
    add(1, StartChannel, 100000);
    add(1, 1, 100000 + 10 * Second);
    add(1, StopChannel, 100000 + 15 * Second);
    const struct
    {
        Qiv3Enum::SpeedUnit unit;
        QString lapOne;
        QString finalLap;
    } cases[] = {{Qiv3Enum::SPEED_UNIT_MS, QStringLiteral("10.0 m/s"), QStringLiteral("20.0 m/s")},
                 {Qiv3Enum::SPEED_UNIT_KMH, QStringLiteral("36.0 kmh"), QStringLiteral("72.0 kmh")},
                 {Qiv3Enum::SPEED_UNIT_MPH, QStringLiteral("22.4 mph"), QStringLiteral("44.7 mph")},
                 {Qiv3Enum::SPEED_UNIT_KNT, QStringLiteral("19.4 knt"), QStringLiteral("38.9 knt")}};
    for (const auto& c : cases) {
        race->setSpeedUnit(c.unit);
        const QVariantList lines = model().getListLapTimes(1, 1, StopChannel);
        // The start produces no line, so passage 1 is at index 0 and the stop at index 1. The
        // assertion ends the test before the reads below could go out of range.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.at(0).toMap().value(QStringLiteral("AverageSpeed")).toString(), c.lapOne);
        EXPECT_EQ(lines.at(1).toMap().value(QStringLiteral("LapAverageSpeed")).toString(), c.finalLap);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
