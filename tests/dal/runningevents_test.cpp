// Who is on the course: starts without a closing event, for single starts
// and group starts, and the passages of a channel.

#include "racedatafixture.h"

#include "core/entities/event.h"
#include "dal/eventsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// These tests store start, stop and passage rows and then check whom the events DAL counts as
// still on the course. Rows go in through the inherited addEvent and addGroup. They come back
// through isRunning for one bib, listRunningEvents for whole lists and getNumberOfPassages for
// counts. Rows pile up within a test, so an expectation holds for the rows added above it, and
// moving an addEvent changes what the later checks mean. The small wrappers fix the arguments a
// test does not vary.
class RunningEvents : public RaceDataTest
{
protected:
    bool running(int bib, int run = 1, bool isForerunner = false)
    {
        return m_events.isRunning(race(), bib, run, boost::none, false, isForerunner, false);
    }

    // The hint decides how the bib is read. Without it the bib is an athlete's own number; with 0
    // it is the number a group starts under. Bib 3 is thus an athlete in the first reading and the
    // start of group index 2 in the second.
    bool runningInGroup(int bib, const boost::optional<int>& hint = boost::none, bool isGroupRunEnabled = false,
                        int run = 1)
    {
        return m_events.isRunning(race(), bib, run, hint, true, false, isGroupRunEnabled);
    }

    // Names the arguments of listRunningEvents, where four adjacent bools could be swapped without
    // a compile error. The defaults ask for the ordinary starts of an individual race, in every
    // run.
    struct Listing {
        bool isGroupMode = false;
        bool byAthlete = true;
        bool isGroupRunEnabled = false;
        bool isForerunner = false;
        // Unset and 0 both mean every run.
        boost::optional<int> run;
        boost::optional<int> logicalChannel;
        // How many channels before logicalChannel the reference passage lies. Unset counts as one:
        // channel 3 then looks at passages of channel 2, and a step of 2 at those of channel 1.
        boost::optional<int> channelStep;
    };

    static Listing forerunners()
    {
        Listing listing;
        listing.isForerunner = true;
        return listing;
    }

    static Listing groupStarts(bool byAthlete, bool isGroupRunEnabled = false)
    {
        Listing listing;
        listing.isGroupMode = true;
        // True gives one row per athlete of a started group, false one row per group start under
        // its start bib.
        listing.byAthlete = byAthlete;
        listing.isGroupRunEnabled = isGroupRunEnabled;
        return listing;
    }

    EntityList<Entities::Event> list(const Listing& l)
    {
        return m_events.listRunningEvents(race(), l.isGroupMode, l.byAthlete, l.isGroupRunEnabled, l.isForerunner,
                                          l.run, l.logicalChannel, l.channelStep);
    }

    // "bib/run" of each row, in the order listed.
    QStringList listed(const Listing& l)
    {
        // The rows are not sorted here, because one test checks the order itself. Tests whose rows
        // share the same ticks sort the result themselves.
        QStringList rows;
        for (const auto& event : list(l))
            rows.append(QStringLiteral("%1/%2").arg(event->BibNumber()).arg(event->Run()));
        return rows;
    }

    Dal_QxORM::EventsDal m_events;
};

} // namespace

TEST_F(RunningEvents, ABibRunsFromAValidStartToAValidStop)
{
    // The steps build on each other: each event stays stored, so the expected value is that of all
    // rows so far. The stop that closes the run has to come last.
    struct Step {
        const char* name;
        EventRow event;
        bool running;
    } steps[] = {
        {"not started yet", {7, 1, 1}, false},
        {"started", {7, 1, Start}, true},
        {"a lap keeps it running", {7, 1, 2}, true},
        {"another run's stop", {7, 2, Stop}, true},
        {"an annulled stop", {7, 1, Stop, Annulled}, true},
        {"a skipped stop", {7, 1, Stop, Skipped}, true},
        {"a forerunner's stop", {7, 1, Stop, Forerunner}, true},
        {"a stop marked not started still closes", {7, 1, Stop, NotStarted}, false},
    };
    for (const Step& step : steps) {
        addEvent(step.event);
        EXPECT_EQ(running(7), step.running) << step.name;
    }
    // Run 2 has a stop but no start, and the new race has no rows at all, so bib 7 runs in
    // neither.
    EXPECT_FALSE(running(7, 2));
    EXPECT_FALSE(m_events.isRunning(newRace(), 7, 1, boost::none, false, false, false));
}

TEST_F(RunningEvents, StartsThatDoNotCount)
{
    struct Case {
        qlonglong flag;
        bool running;
    } cases[] = {{0, true},        {Keyboard, true},       {Annulled, false},
                 {NotStarted, false}, {Skipped, false}, {UsedForerunner, false}, {Forerunner, false}};
    // Each flag gets a bib of its own, 1 to 7, so that no start can influence the next case. Only
    // bibs 1 and 2, with no flag and with Keyboard, are running.
    qlonglong bib = 1;
    for (const Case& c : cases) {
        addEvent({bib, 1, Start, c.flag});
        EXPECT_EQ(running(int(bib)), c.running) << "flag " << c.flag;
        ++bib;
    }
}

TEST_F(RunningEvents, ForerunnersPairOnlyWithForerunners)
{
    addEvent({1, 1, Start, Forerunner});
    EXPECT_FALSE(running(1));
    EXPECT_TRUE(running(1, 1, true));
    addEvent({1, 1, Stop});
    EXPECT_TRUE(running(1, 1, true)) << "an ordinary stop does not close a forerunner's run";
    addEvent({1, 1, Stop, Forerunner});
    EXPECT_FALSE(running(1, 1, true));

    // The reverse pairing: an ordinary start with a forerunner's stop leaves the ordinary run open
    // and opens no forerunner's run.
    addEvent({2, 1, Start});
    addEvent({2, 1, Stop, Forerunner});
    EXPECT_TRUE(running(2));
    EXPECT_FALSE(running(2, 1, true));
    EXPECT_EQ(listed(Listing()), QStringList{"2/1"});
    EXPECT_TRUE(listed(forerunners()).isEmpty());
}

TEST_F(RunningEvents, GroupStartRunsEveryBibOfItsRanges)
{
    // A group starts under its index plus one, so this row sends off bibs 10 to 12. Bib 11 lies in
    // two ranges, and its single stop takes it off for both.
    const QVariant start = addEvent({3, 1, Start, 0, 5000}); // group index 2
    addGroup(1, 2, {{10, 12}, {11, 11}});
    // Athlete 3 of this group has the same number as the start bib of group index 2, so only the
    // hint tells the two apart.
    addGroup(1, 0, {{1, 4}});
    addEvent({11, 1, Stop});

    EXPECT_TRUE(runningInGroup(10));
    EXPECT_FALSE(runningInGroup(11));
    EXPECT_TRUE(runningInGroup(12));
    EXPECT_FALSE(runningInGroup(13));
    EXPECT_FALSE(runningInGroup(2)) << "group 0 has not started";
    EXPECT_TRUE(runningInGroup(3, 0)) << "the group's start bib: some of its athletes are on the course";
    EXPECT_FALSE(runningInGroup(1, 0));

    const auto athletes = list(groupStarts(true));
    ASSERT_EQ(athletes.size(), 2);
    // Both rows carry the ticks of the same start, so their order is open. The sum 10 + 12 = 22
    // holds either way round.
    EXPECT_EQ(athletes.at(0)->BibNumber() + athletes.at(1)->BibNumber(), 22) << "bibs 10 and 12";
    // An athlete's row is the group's start event with the athlete's bib put in: id, ticks and run
    // are those of the start, while the race stays unset.
    for (const auto& athlete : athletes) {
        EXPECT_EQ(athlete->idEvent(), start);
        EXPECT_EQ(athlete->Ticks_(), 5000);
        EXPECT_EQ(athlete->Run(), 1);
        EXPECT_FALSE(athlete->idRace());
    }
    EXPECT_EQ(listed(groupStarts(false)), QStringList{"3/1"});

    addEvent({10, 1, Stop});
    addEvent({12, 1, Stop});
    EXPECT_FALSE(runningInGroup(3, 0));
    EXPECT_TRUE(listed(groupStarts(false)).isEmpty()) << "a group with nobody on the course is not listed";
}

// Who a group holds comes from its ranges as vwGroupBibs spells them out:
// overlapping ranges, a range that runs backward (its first bib only), the
// groups of other runs and of other races.
TEST_F(RunningEvents, GroupMembersAreTheBibsOfTheGroupsRangesInTheRace)
{
    addGroup(1, 0, {{10, 12}, {12, 12}, {15, 13}});
    addGroup(1, 1, {{20, 21}}); // start bib 2: never started
    // Shares start bib 1 with the first group but belongs to run 2. The start in run 1 sends it
    // off too, unless groups are kept per run.
    addGroup(2, 0, {{30, 30}});
    const QVariant otherRace = newRace();
    addGroup(1, 0, {{40, 40}}, otherRace);
    addEvent({1, 1, Start});
    addEvent({1, 1, Start}, otherRace);
    addEvent({11, 1, Stop});
    // An annulled stop closes nothing, so bib 10 is still running while bib 11 is not.
    addEvent({10, 1, Stop, Annulled});

    struct Case {
        int bib;
        bool running;
        bool runningWithGroupsPerRun;
    } cases[] = {
        {10, true, true},   {11, false, false}, {12, true, true},   {13, false, false}, {14, false, false},
        {15, true, true},   {16, false, false}, {20, false, false}, {21, false, false},
        {30, true, false}, // a group of run 2, started by the start bib of run 1
        {40, false, false}, // a group of another race
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runningInGroup(c.bib), c.running) << "bib " << c.bib;
        EXPECT_EQ(runningInGroup(c.bib, boost::none, true), c.runningWithGroupsPerRun) << "bib " << c.bib;
    }

    // The start bib runs while any athlete of its group does.
    addEvent({10, 1, Stop});
    addEvent({12, 1, Stop});
    EXPECT_TRUE(runningInGroup(1, 0)) << "athlete 15";
    addEvent({15, 1, Stop});
    EXPECT_TRUE(runningInGroup(1, 0)) << "athlete 30 of the run-2 group with the same start bib";
    EXPECT_FALSE(runningInGroup(1, 0, true));
    // The stop is in run 1 although the group belongs to run 2, because the start that sent bib 30
    // off was in run 1.
    addEvent({30, 1, Stop});
    EXPECT_FALSE(runningInGroup(1, 0));
    EXPECT_FALSE(runningInGroup(2, 0)) << "a group never started";
}

// A stop ends an athlete's run whatever starts the group gets in that run;
// the next run starts afresh.
TEST_F(RunningEvents, AGroupRestartedAfterAStopLeavesTheStoppedAthleteOff)
{
    addGroup(1, 0, {{5, 6}});
    addEvent({1, 1, Start, 0, 100});
    addEvent({5, 1, Stop, 0, 200});
    addEvent({1, 1, Start, Annulled, 100});
    // This start, at ticks 300, is later than the stop at 200, yet bib 5 stays off: bib and run
    // decide, not the order of the ticks.
    addEvent({1, 1, Start, 0, 300});

    EXPECT_FALSE(runningInGroup(5));
    EXPECT_TRUE(runningInGroup(6));
    EXPECT_FALSE(runningInGroup(5, boost::none, false, 2));
    // The group is defined for run 1 only. It can start in run 2 because groups per run are off in
    // these calls.
    addEvent({1, 2, Start, 0, 400});
    EXPECT_TRUE(runningInGroup(5, boost::none, false, 2));
    EXPECT_TRUE(runningInGroup(1, 0, false, 2));
    addEvent({6, 1, Stop});
    EXPECT_FALSE(runningInGroup(1, 0)) << "both athletes stopped in run 1";
    EXPECT_TRUE(runningInGroup(1, 0, false, 2));
}

TEST_F(RunningEvents, GroupsOfOtherRunsOnlyWithoutGroupsPerRun)
{
    addEvent({1, 2, Start}); // group index 0, started in run 2
    addGroup(1, 0, {{5, 6}});

    EXPECT_TRUE(runningInGroup(5, boost::none, false, 2));
    EXPECT_FALSE(runningInGroup(5, boost::none, true, 2));
    QStringList athletes = listed(groupStarts(true, false));
    athletes.sort();
    EXPECT_EQ(athletes, (QStringList{"5/2", "6/2"}));
    EXPECT_TRUE(listed(groupStarts(true, true)).isEmpty());
    // With groups per run, the start in run 2 now finds a group of its own run and lists bib 7,
    // but still not bibs 5 and 6 of run 1.
    addGroup(2, 0, {{7, 7}});
    EXPECT_EQ(listed(groupStarts(true, true)), QStringList{"7/2"});
}

TEST_F(RunningEvents, IntermediateChannelsCountFromTheChannelBefore)
{
    // For channel 3 a bib counts if it has a valid passage of channel 2 and nothing at channel 3
    // or later, nor a stop. Bibs 2, 3 and 4 drop out for one of these reasons each, bib 6 because
    // its passage is annulled, and bib 1 remains.
    addEvent({1, 1, 2, 0, 300}); // passed 2
    addEvent({2, 1, 2, 0, 100}); // passed 2 and 3
    addEvent({2, 1, 3});
    addEvent({3, 1, 2, 0, 200}); // passed 2 and 4
    addEvent({3, 1, 4});
    addEvent({4, 1, 2, 0, 150}); // passed 2 and stopped
    addEvent({4, 1, Stop});
    addEvent({5, 1, 1, 0, 50});  // passed 1 only
    addEvent({6, 1, 2, Annulled, 60});

    Listing atThree;
    atThree.logicalChannel = 3;
    EXPECT_EQ(listed(atThree), QStringList{"1/1"});
    Listing atTwo;
    atTwo.logicalChannel = 2;
    EXPECT_EQ(listed(atTwo), QStringList{"5/1"});
    Listing twoBack;
    twoBack.logicalChannel = 3;
    twoBack.channelStep = 2;
    EXPECT_EQ(listed(twoBack), QStringList{"5/1"}) << "passages of channel 1";
    // Channel 2 less a step of 2 gives 0, the start channel.
    Listing stepTooLarge;
    stepTooLarge.logicalChannel = 2;
    stepTooLarge.channelStep = 2;
    EXPECT_TRUE(listed(stepTooLarge).isEmpty()) << "the start channel, where nobody started";

    // In group mode from channel 2 on, the bibs are the athletes' own.
    Listing grouped = atThree;
    grouped.isGroupMode = true;
    EXPECT_EQ(listed(grouped), QStringList{"1/1"});
}

TEST_F(RunningEvents, EveryRunByStartTicks)
{
    addEvent({1, 1, Start, 0, 900});
    addEvent({2, 2, Start, 0, 100});
    addEvent({3, 1, Start, 0, 500});
    addEvent({3, 1, Stop});
    addEvent({4, 3, Start, 0, 300});
    addEvent({9, 1, Start, 0, 1}, newRace());

    // Ascending ticks across runs: 100, 300, 900. Bib 3 has stopped, and the earliest start, bib
    // 9, belongs to another race.
    EXPECT_EQ(listed(Listing()), (QStringList{"2/2", "4/3", "1/1"}));
    Listing runZero;
    runZero.run = 0;
    EXPECT_EQ(listed(runZero), listed(Listing()));
    Listing runOne;
    runOne.run = 1;
    EXPECT_EQ(listed(runOne), QStringList{"1/1"});
}

TEST_F(RunningEvents, PassagesCountEachBibOncePerRun)
{
    addEvent({1, 2, 1});
    addEvent({2, 1, 1});
    addEvent({2, 1, 1});
    addEvent({0, 1, 1});
    addEvent({3, 1, 1, Annulled});
    addEvent({4, 1, 2, Keyboard});
    addEvent({5, 1, 1}, newRace());

    // nandbit drops rows that carry the bit, andbit keeps only rows that do, and 0 switches either
    // off. On channel 1 the bibs 1, 2 and 3 make 3: the second row of bib 2 adds nothing and bib 0
    // is not counted. Dropping annulled rows takes away bib 3.
    struct Case {
        const char* name;
        int run;
        int channel;
        qint64 nandbit;
        qint64 andbit;
        int expected;
    } cases[] = {
        {"channel 1, every run", 0, 1, 0, 0, 3},
        {"channel 1 without annulled", 0, 1, Annulled, 0, 2},
        {"channel 1 of run 1", 1, 1, 0, 0, 2},
        {"every channel", 0, 65531, 0, 0, 4},
        {"every channel, keyboard only", 0, 65531, 0, Keyboard, 1},
        {"nobody on channel 3", 0, 3, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_events.getNumberOfPassages(race(), c.run, c.channel, c.nandbit, c.andbit), c.expected) << c.name;
}
