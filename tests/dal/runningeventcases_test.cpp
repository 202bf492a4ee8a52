// Who is on the course in less common races: group starts whose athletes
// are asked for at a lap channel, starts that were annulled or repeated,
// and closing events that belong elsewhere.

#include "racedatafixture.h"

#include "core/entities/event.h"
#include "dal/eventsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

class RunningEventCases : public RaceDataTest
{
protected:
    // "bib/run" of each row, sorted, so that rows of equal ticks compare.
    QStringList listed(bool isGroupMode, const boost::optional<int>& logicalChannel = boost::none,
                       const boost::optional<int>& channelStep = boost::none, bool byAthlete = true)
    {
        QStringList rows;
        for (const auto& event : m_events.listRunningEvents(race(), isGroupMode, byAthlete, false, false, boost::none,
                                                            logicalChannel, channelStep))
            rows.append(QStringLiteral("%1/%2").arg(event->BibNumber()).arg(event->Run()));
        rows.sort();
        return rows;
    }

    bool running(int bib, bool isGroupMode, int run = 1)
    {
        return m_events.isRunning(race(), bib, run, boost::none, isGroupMode, false, false);
    }

    Dal_QxORM::EventsDal m_events;
};

} // namespace

// With a channel step as large as the asked channel the reference is the
// start, and in a group race the starts are the groups' own: bib 3 here is
// group index 2, not the athlete 3 of group 0, which has not started.
TEST_F(RunningEventCases, AGroupStartIsTheReferenceOfTheFirstLapAtAnyStep)
{
    addGroup(1, 0, {{1, 4}});
    addGroup(1, 2, {{10, 12}});
    addEvent({3, 1, Start, 0, 5000});
    addEvent({11, 1, 2, 0, 9000});

    EXPECT_EQ(listed(true, 2, 2), (QStringList{"10/1", "12/1"}));
    EXPECT_EQ(listed(true, 2, 3), (QStringList{"10/1", "12/1"})) << "a step beyond the channel";
    EXPECT_EQ(listed(true, 3, 3), (QStringList{"10/1", "11/1", "12/1"})) << "athlete 11 passed channel 2 only";
    EXPECT_EQ(listed(true, 2, 2, false), QStringList{"3/1"});
    EXPECT_EQ(listed(true, 4, 2), QStringList{"11/1"}) << "from channel 2 on, the athletes' own passages";
    EXPECT_EQ(listed(false, 2, 2), QStringList{"3/1"}) << "an individual race keeps its own starts";
}

TEST_F(RunningEventCases, OnlyAValidGroupStartRunsItsAthletes)
{
    struct Case {
        const char* name;
        qlonglong startFlag;
        qlonglong stopFlag;
        qlonglong stopRun;
        bool running;
    } cases[] = {
        {"valid start, no stop of its own", 0, Annulled, 1, true},
        {"valid start, a skipped stop", 0, Skipped, 1, true},
        {"valid start, stop in another run", 0, 0, 2, true},
        {"valid start, valid stop", 0, 0, 1, false},
        {"annulled start", Annulled, Annulled, 1, false},
        {"start marked not started", NotStarted, Annulled, 1, false},
        {"skipped start", Skipped, Annulled, 1, false},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM Events");
        exec("DELETE FROM Groups");
        addGroup(1, 0, {{20, 20}});
        addEvent({1, 1, Start, c.startFlag});
        addEvent({20, c.stopRun, Stop, c.stopFlag});
        EXPECT_EQ(running(20, true), c.running) << c.name;
        EXPECT_EQ(listed(true), c.running ? QStringList{"20/1"} : QStringList()) << c.name;
        EXPECT_EQ(listed(true, 1), c.running ? QStringList{"20/1"} : QStringList()) << c.name;
    }
}

TEST_F(RunningEventCases, ARestartAfterAnAnnulledStartRunsOnce)
{
    addEvent({5, 1, Start, Annulled, 100});
    addEvent({5, 1, Start, 0, 200});
    EXPECT_TRUE(running(5, false));
    EXPECT_EQ(listed(false), QStringList{"5/1"});
    addEvent({5, 1, Stop, 0, 900});
    EXPECT_FALSE(running(5, false));
    EXPECT_TRUE(listed(false).isEmpty());
}

TEST_F(RunningEventCases, ClosingEventsOfOtherRacesRunsOrBibsDoNotClose)
{
    addEvent({5, 1, Start});
    addEvent({5, 1, 1});
    addEvent({5, 1, Stop}, newRace());
    addEvent({5, 2, 3});
    addEvent({6, 1, Stop});
    addEvent({5, 1, 3, Annulled});
    EXPECT_TRUE(running(5, false));
    EXPECT_EQ(listed(false), QStringList{"5/1"});
    EXPECT_EQ(listed(false, 2), QStringList{"5/1"});
    EXPECT_EQ(listed(false, 2, 1), QStringList{"5/1"});
    addEvent({5, 1, 3});
    EXPECT_TRUE(listed(false, 2, 1).isEmpty()) << "a later channel closes the lap";
    EXPECT_TRUE(running(5, false)) << "only the stop ends the run";
}

// A forerunner's start carries a bib like a group start does; it neither
// starts the group of that bib nor, on the other side, closes an athlete's
// run with a forerunner's stop.
TEST_F(RunningEventCases, ForerunnersNeitherStartNorCloseAGroup)
{
    addGroup(1, 0, {{20, 21}});
    addEvent({1, 1, Start, Forerunner, 100});
    EXPECT_FALSE(running(20, true));
    EXPECT_TRUE(listed(true).isEmpty());
    EXPECT_TRUE(listed(true, boost::none, boost::none, false).isEmpty());

    addEvent({1, 1, Start, 0, 200});
    addEvent({20, 1, Stop, Forerunner});
    EXPECT_TRUE(running(20, true));
    EXPECT_TRUE(running(21, true));
    EXPECT_EQ(listed(true), (QStringList{"20/1", "21/1"}));
    addEvent({20, 1, Stop});
    EXPECT_EQ(listed(true), QStringList{"21/1"});

    const auto forerunnerGroups = m_events.listRunningEvents(race(), true, true, false, true, boost::none,
                                                             boost::none, boost::none);
    ASSERT_EQ(forerunnerGroups.size(), 1) << "the forerunners' group start, closed only by a forerunner's stop";
    EXPECT_EQ(forerunnerGroups.at(0)->BibNumber(), 21);
    EXPECT_EQ(forerunnerGroups.at(0)->Ticks_(), 100);
}
