/*
 * Checks how split times, lap times and the furthest passages are worked out from the events of a
 * race. The tests add passages with chosen ticks to the race's model, then ask either the model
 * for finished lines (a list or a map of variants) or a LapTimes object, built on the spot over
 * the same model, for single passages. The order in which events are added matters, since several
 * tests pick an event or check a row by its index in the model. Further tests change the program
 * type, the group ranges or the flags of an event first, as these alter which passage counts as
 * the previous or the furthest one.
 */
#include "timesfixture.h"
#include "../racedata/groupsfixture.h"

#include "events/laptimes.h"
#include "prgs/programof.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

namespace Kx::Qiv3::Test {
namespace {

using UI::EventFilter;
using UI::LapTimes;

class LapTimesTest : public TimesRaceTest
{
protected:
    // Start, laps 1 to 3 and finish of the bib, a minute apart.
    void addFullRun(qlonglong bib, qint64 startTicks = 1000000)
    {
        // In an empty model the start becomes row 0, lap n row n and the finish row 4; tests rely
        // on this when they read events().at(2) as lap 2 or expect RowIndex 4 for the finish.
        add(bib, StartChannel, startTicks);
        for (qlonglong lap = 1; lap <= 3; ++lap)
            add(bib, lap, startTicks + lap * 60 * Second);
        add(bib, StopChannel, startTicks + 4 * 60 * Second);
    }

    static QStringList column(const QVariantList& lines, const QString& key)
    {
        // A key missing from a line yields an empty string here, so the result has one entry per
        // line and its positions match those of the lines.
        QStringList values;
        for (const QVariant& line : lines)
            values.append(line.toMap().value(key).toString());
        return values;
    }

    static EventFilter bibFilter(uint bib)
    {
        // The logical channel stays unset, so a search with this filter can compare the bib's
        // passages across lines; the run is fixed to 1.
        EventFilter filter;
        filter.bibNumber = bib;
        filter.run = 1;
        return filter;
    }
};

TEST_F(LapTimesTest, ListHasTheStartEveryLapAndTheFinal)
{
    addFullRun(1);
    // The last argument asks for the start line as well; without it the list begins with lap 1, as
    // the next test shows.
    const QVariantList lines = model().getListLapTimes(1, 1, StopChannel, true);
    EXPECT_EQ(column(lines, QStringLiteral("Lap")),
              QStringList({"START", "1", "2", "3", "Final"}));
    EXPECT_EQ(column(lines, QStringLiteral("LapValue")), QStringList({"0", "1", "2", "3", "65535"}));
    const QVariantMap final = lines.last().toMap();
    // The split runs from the start, 4 minutes, while the lap time runs from lap 3 only, 1 minute.
    EXPECT_EQ(final.value(QStringLiteral("SplitTimeValue")).toLongLong(), 4 * 60 * Second);
    EXPECT_EQ(final.value(QStringLiteral("LapTimeValue")).toLongLong(), 60 * Second);
    EXPECT_EQ(final.value(QStringLiteral("RowIndex")).toLongLong(), 4);
    EXPECT_EQ(final.value(QStringLiteral("TimeValue")).toLongLong(), 1000000 + 4 * 60 * Second);
    EXPECT_FALSE(final.value(QStringLiteral("SplitTime")).toString().isEmpty());
    EXPECT_EQ(lines.first().toMap().value(QStringLiteral("TimeValue")).toLongLong(), 1000000);
    EXPECT_EQ(lines.first().toMap().value(QStringLiteral("RadioSpeed")).toString(), QString());
}

TEST_F(LapTimesTest, MissingLapKeepsItsLineWithoutTimes)
{
    addFullRun(1);
    // Index 2 is lap 2, because the start takes index 0.
    EventPtr lap2 = model().events().at(2);
    ASSERT_TRUE(model().annulEvent(lap2, false));
    const QVariantList lines = model().getListLapTimes(1, 1, StopChannel);
    // Laps 1 to 3 and the finish make 4 lines: the annulled lap keeps its place, so the lines
    // after it do not move up.
    ASSERT_EQ(lines.size(), 4);
    const QVariantMap line = lines.at(1).toMap();
    EXPECT_EQ(line.value(QStringLiteral("Lap")).toString(), QStringLiteral("2"));
    EXPECT_EQ(line.value(QStringLiteral("LapValue")).toUInt(), 2u);
    EXPECT_FALSE(line.contains(QStringLiteral("Time")));
    EXPECT_FALSE(line.contains(QStringLiteral("RowIndex")));
    for (const char* key : {"SplitTime", "LapTime", "RadioSpeed", "AverageSpeed", "LapAverageSpeed"})
        EXPECT_EQ(line.value(QLatin1String(key)).toString(), QString()) << key;
    // Lap 3 has no previous passage: its split stays, its lap time does not.
    const QVariantMap lap3 = lines.at(2).toMap();
    EXPECT_EQ(lap3.value(QStringLiteral("SplitTimeValue")).toLongLong(), 3 * 60 * Second);
    EXPECT_FALSE(lap3.contains(QStringLiteral("LapTimeValue")));
}

TEST_F(LapTimesTest, StartAndFinishAloneGiveOneLine)
{
    add(2, StartChannel, 1000000);
    const EventPtr stop = add(2, StopChannel, 1000000 + 30 * Second);
    // The finish is no lap, so the lap list built from it is empty, yet the model's list below
    // still adds the final line.
    EXPECT_TRUE(LapTimes(model()).buildLapList(stop).isEmpty());
    const QVariantList lines = model().getListLapTimes(2, 1, StopChannel);
    ASSERT_EQ(lines.size(), 1);
    const QVariantMap line = lines.first().toMap();
    EXPECT_EQ(line.value(QStringLiteral("Lap")).toString(), QStringLiteral("Final"));
    EXPECT_EQ(line.value(QStringLiteral("SplitTimeValue")).toLongLong(), 30 * Second);
    EXPECT_EQ(line.value(QStringLiteral("LapTime")).toString(), QString());
}

// A stopwatch that handles bibs keeps the athlete's bib in the second
// auxiliary value: the athlete's line is the last finish carrying it,
// whatever its own number, and has no laps.
TEST_F(LapTimesTest, StopwatchHandlingBibsListsTheFinishOfTheBibKeptApart)
{
    race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
    race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    // The program must be installed on the race before this line, because the setting is made on
    // the program object that the race holds.
    UI::programOf<UI::PrgSimpleStopwatch>(race)->setIsHandleBibNumber(true);
    EventExtras athlete;
    athlete.aux2 = 21;
    // This passage carries bib 21 too and takes row 0, but lies on lap channel 1; the line
    // expected below is therefore row 1, the finish added next.
    add(7, 1, 1000000, athlete);
    add(8, StopChannel, 2000000, athlete);
    EventExtras other;
    other.aux2 = 22;
    add(9, StopChannel, 3000000, other);

    const QVariantList lines = model().getListLapTimes(21, 1, StopChannel);
    ASSERT_EQ(lines.size(), 1);
    const QVariantMap line = lines.first().toMap();
    EXPECT_EQ(line.value(QStringLiteral("Lap")).toString(), QStringLiteral("Final"));
    EXPECT_EQ(line.value(QStringLiteral("RowIndex")).toLongLong(), 1);
    EXPECT_EQ(line.value(QStringLiteral("TimeValue")).toLongLong(), 2000000);
    EXPECT_TRUE(model().getListLapTimes(21, 1, 1).isEmpty()) << "only the finish is served";
    EXPECT_TRUE(model().getListLapTimes(23, 1, StopChannel).isEmpty()) << "no finish carries the bib";
}

TEST_F(LapTimesTest, MapIsKeyedByLap)
{
    addFullRun(1);
    const QVariantMap byLap = model().getMapLapTimes(1, 1, StopChannel);
    // QVariantMap sorts its keys as text, not as numbers: with ten laps "10" would come before
    // "2". The start is included here although the call does not ask for it.
    EXPECT_EQ(byLap.keys(), QStringList({"0", "1", "2", "3", "65535"}));
    EXPECT_EQ(byLap.value(QStringLiteral("2")).toMap().value(QStringLiteral("LapValue")).toUInt(), 2u);
}

TEST_F(LapTimesTest, NoEndEventGivesAnEmptyList)
{
    // Bib 99 has no events at all, so not even the requested start line appears.
    EXPECT_TRUE(model().getListLapTimes(99, 1, StopChannel, true).isEmpty());
    EXPECT_TRUE(model().getMapLapTimes(99, 1, StopChannel).isEmpty());
}

TEST_F(LapTimesTest, FurthestPassageIsTheEarliestOnTheHighestLine)
{
    add(1, 1, 100000);
    add(1, 2, 200000);
    add(1, StopChannel, 400000);
    // Added last but earlier in time than the other finish: ticks decide between passages on the
    // same line, not the order of adding.
    const EventPtr earlierFinish = add(1, StopChannel, 300000);
    uint laps = 0;
    EXPECT_EQ(LapTimes(model()).findFurthestPassage(bibFilter(1), boost::none, nullptr, &laps), earlierFinish);
    // Two laps and the finish count as 3.
    EXPECT_EQ(laps, 3u);
}

TEST_F(LapTimesTest, LapAfterTheFinishStillCountsItsLap)
{
    const EventPtr finish = add(1, StopChannel, 300000);
    add(1, 4, 400000);
    uint laps = 0;
    EXPECT_EQ(LapTimes(model()).findFurthestPassage(bibFilter(1), boost::none, nullptr, &laps), finish);
    // The count follows the highest lap, 4, even though the finish stays the furthest passage; the
    // finish does not add a fifth.
    EXPECT_EQ(laps, 4u);
}

TEST_F(LapTimesTest, FurthestPassageHonoursChannelMaskGroupsAndSpecialChannels)
{
    add(1, 1, 100000);
    const EventPtr lap2 = add(1, 2, 200000);
    add(1, 3, 300000);
    add(1, Qiv3Enum::QAUX, 400000);
    // The mask is indexed by logical channel: entry 3 is false, so lap 3 is left out and lap 2
    // becomes the furthest. The QAUX passage is the latest of all and is still not chosen.
    const QVector<bool> mask{true, true, true, false};
    uint laps = 0;
    EXPECT_EQ(LapTimes(model()).findFurthestPassage(bibFilter(1), boost::none, &mask, &laps), lap2);
    EXPECT_EQ(laps, 2u);

    // Puts bib 1 into group 0 alone, so the same search finds a passage for group 0 and none for
    // group 1.
    storeGroupRanges(*race, {{1, 0, 1, 1}});
    EXPECT_TRUE(LapTimes(model()).findFurthestPassage(bibFilter(1), 0u, nullptr, nullptr));
    EXPECT_FALSE(LapTimes(model()).findFurthestPassage(bibFilter(1), 1u, nullptr, nullptr));
}

TEST_F(LapTimesTest, LastLapPassageNeverIsTheFinish)
{
    addFullRun(1);
    const EventPtr lap3 = model().events().at(3);
    EXPECT_EQ(LapTimes(model()).findLastLapPassage({}, 1, 1, 0, 0, boost::none), lap3);
    uint laps = 0;
    // The same arguments reach the finish at row 4 once finishes are allowed, and the count
    // becomes 3 laps plus the finish.
    EXPECT_EQ(LapTimes(model()).findLastPassage({}, 1, 1, 0, 0, boost::none, &laps), model().events().at(4));
    EXPECT_EQ(laps, 4u);
    EXPECT_FALSE(LapTimes(model()).findLastPassage({}, 1, 0, 0, 0, boost::none, nullptr));
}

TEST_F(LapTimesTest, LastMatchingIgnoresTheRun)
{
    EventExtras second;
    second.run = 2;
    add(1, 1, 100000);
    const EventPtr last = add(1, 1, 200000, second);
    EventFilter filter;
    filter.bibNumber = 1;
    filter.logicalChannel = 1;
    // The filter asks for run 1, yet the expected event belongs to run 2; if the run were
    // respected, the passage at 100000 would be found instead.
    filter.run = 1;
    EXPECT_EQ(LapTimes(model()).findLastMatching(filter), last);
    filter.logicalChannel = 2;
    EXPECT_FALSE(LapTimes(model()).findLastMatching(filter));
}

TEST_F(LapTimesTest, LapTimeIsMeasuredFromThePreviousPassage)
{
    const EventPtr start = add(1, StartChannel, 1000000);
    const EventPtr lap1 = add(1, 1, 1000000 + 20 * Second);
    const EventPtr lap2 = add(1, 2, 1000000 + 45 * Second);
    EventPtr foundStart;
    boost::optional<qint64> lapTime;
    // The return value is the passage the lap time is measured from, while foundStart receives the
    // start of the run. For lap 1 both are the same event; for lap 2 the previous passage is lap
    // 1, and 45 - 20 gives 25 seconds.
    EXPECT_EQ(LapTimes(model()).calcLapTime({}, 0, 0, 0, lap1, foundStart, &lapTime, nullptr, 0), start);
    EXPECT_EQ(foundStart, start);
    EXPECT_EQ(lapTime, boost::optional<qint64>(20 * Second));
    EXPECT_EQ(LapTimes(model()).calcLapTime({}, 0, 0, 0, lap2, foundStart, &lapTime, nullptr, 0), lap1);
    EXPECT_EQ(lapTime, boost::optional<qint64>(25 * Second));
    // Without the event: the bib's latest on the channel.
    EXPECT_EQ(LapTimes(model()).calcLapTime({}, 1, 1, 2, EventPtr(), foundStart, &lapTime, nullptr, 0), lap1);

    // A finish without lap passages has no previous passage.
    add(2, StartChannel, 1000000);
    // The start is not taken as a substitute for a missing lap: the result is null and there is no
    // lap time, although 50 seconds have passed since the start.
    const EventPtr stop = add(2, StopChannel, 1000000 + 50 * Second);
    EventPtr otherStart;
    EXPECT_FALSE(LapTimes(model()).calcLapTime({}, 0, 0, 0, stop, otherStart, &lapTime, nullptr, 0));
    EXPECT_EQ(lapTime, boost::none);
}

TEST_F(LapTimesTest, NotStartedOrNotArrivedGiveNoLapTime)
{
    EventExtras notStarted;
    notStarted.flag = Flags::NP_FLAG;
    const EventPtr start = add(1, StartChannel, 1000000, notStarted);
    const EventPtr lap1 = add(1, 1, 1000000 + 20 * Second);
    // Here the start is handed in already set, and its flag is enough to withhold the 20 seconds
    // that lap 1 would otherwise get.
    EventPtr given = start;
    boost::optional<qint64> lapTime;
    LapTimes(model()).calcLapTime({}, 0, 0, 0, lap1, given, &lapTime, nullptr, 0);
    EXPECT_EQ(lapTime, boost::none);

    add(2, StartChannel, 1000000);
    EventExtras notArrived;
    notArrived.flag = Flags::NA_FLAG;
    const EventPtr absent = add(2, 1, 1000000 + 20 * Second, notArrived);
    const EventPtr lap2 = add(2, 2, 1000000 + 40 * Second);
    EventPtr found;
    // The bests-of search sees the lap 1 marked not arrived: no lap time.
    EXPECT_EQ(LapTimes(model()).calcLapTime({}, 0, 0, 0, lap2, found, &lapTime, nullptr, 1), absent);
    EXPECT_EQ(lapTime, boost::none);
}

TEST_F(LapTimesTest, PcOnlineLapTimeIsFromTheEarlierPassageNotTheEventItself)
{
    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    // Both passages are on channel 1, so the previous passage is looked for on the same line
    // rather than on a lower lap.
    const EventPtr first = add(1, 1, 1000000);
    const EventPtr second = add(1, 1, 1000000 + 30 * Second);
    boost::optional<qint64> lapTime;
    EventPtr start;
    EXPECT_EQ(LapTimes(model()).calcLapTime({}, 0, 0, 0, second, start, &lapTime, nullptr, 0), first);
    EXPECT_EQ(lapTime, boost::optional<qint64>(30 * Second));
    // Nothing precedes the first passage. lapTime still holds the 30 seconds of the call above, so
    // the check after this one proves that the call clears it.
    EXPECT_FALSE(LapTimes(model()).calcLapTime({}, 0, 0, 0, first, start, &lapTime, nullptr, 0));
    EXPECT_EQ(lapTime, boost::none);
}

TEST_F(LapTimesTest, LapGroupsTakeEachGroupsFurthestPassage)
{
    // Group 0 has bib 1; group 1 is made of two ranges, bibs 2 and 3, which must still give a
    // single entry, hence 2 groups below.
    storeGroupRanges(*race, {{1, 0, 1, 1}, {1, 1, 2, 2}, {1, 1, 3, 3}});
    addFullRun(1);
    add(2, StartChannel, 1000000);
    const EventPtr lap2 = add(2, 2, 1000000 + 90 * Second);
    add(3, StartChannel, 1000000);
    add(3, 1, 1000000 + 50 * Second);

    const QVector<QSharedPointer<UI::LapGroup>> groups = LapTimes(model()).searchMaxLogicChForGroup(1, 0, 0);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0)->logicalChannel, 65535u);
    EXPECT_EQ(groups.at(0)->lapCount, 4u);
    EXPECT_EQ(groups.at(0)->startBib, boost::optional<quint32>(1));
    // Bib 3 passed lap 1 after 50 seconds, bib 2 lap 2 after 90: the higher lap wins over the
    // earlier time.
    EXPECT_EQ(groups.at(1)->furthestPassage, lap2);
    EXPECT_EQ(groups.at(1)->lapCount, 2u);
    EXPECT_EQ(groups.at(1)->time, lap2->Ticks());
    EXPECT_TRUE(LapTimes(model()).searchMaxLogicChForGroup(0, 0, 0).isEmpty());
}

} // namespace
} // namespace Kx::Qiv3::Test
