#include "eventsfixture.h"
#include "../racedata/groupsfixture.h"

#include "core/eventflags.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "core/entities/startinglist.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "racedata/startinglistslistmodelex.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <limits>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::EventFilter;
using UI::EventSearch;
namespace Flags = EventFlags;

// A small race of one program: a list of events added in order, so that
// each RowIndex is its position.
class EventSearchTest : public EventsRaceTest
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
    }

    EventPtr add(qlonglong bib, qlonglong logicalChannel, qint64 flag = 0, qlonglong run = 1)
    {
        auto event = EventPtr::create(newEventKey());
        event->setBibNumber(bib);
        event->setRun(run);
        event->setLogicalChannel(logicalChannel);
        event->setPhysicalChannel(1);
        event->setTicks(50000LL * (race->eventsModel()->events().size() + 1));
        event->setFlag(flag);
        event->setidRace(raceEntity);
        return race->eventsModel()->add(event);
    }

    EventSearch search() const { return EventSearch(*race->eventsModel(), race.data()); }
};

constexpr qlonglong Start = Qiv3Enum::QSTART;
constexpr qlonglong Stop = Qiv3Enum::QSTOP;

// Single start: the start nearest before the event, or after it when there
// is none before; starts of athletes marked not started are passed over.
TEST_F(EventSearchTest, SingleStartFindsTheNearestStartOfTheBib)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    const EventPtr first = add(5, Start);
    add(6, Start);
    const EventPtr second = add(5, Start);
    const EventPtr stop = add(5, Stop);
    add(5, Start, Flags::NP_FLAG);
    EventSearch s = search();
    EXPECT_EQ(s.findStart({}, 0, 0, stop, true, true, nullptr, 0), second);
    EXPECT_EQ(s.findStart({}, 5, 1, {}, true, true, nullptr, 0), second) << "without an event: the latest";
    EXPECT_EQ(s.findStart({}, 5, 1, first, true, true, nullptr, 0), first) << "the event itself is tested";
    EXPECT_EQ(s.findStart({}, 5, 2, {}, true, true, nullptr, 0), nullptr) << "another run";
    EXPECT_EQ(s.findStart({}, 0, 1, {}, true, true, nullptr, 0), nullptr) << "bib 0";
    // A stop found from its start looks forward first.
    EXPECT_EQ(s.findStop({}, 0, 0, second, boost::none), stop);
    EXPECT_EQ(s.findStop({}, 0, 0, first, boost::none), stop) << "wrap finds it after";
}

// Show jumping keeps the starts of athletes marked not started or not
// arrived.
TEST_F(EventSearchTest, ShowJumpingFindsStartsOfAbsentAthletes)
{
    race->setProgramType(UI::RunningRace::ShowJumpingProgram);
    const EventPtr start = add(9, Start, Flags::NP_FLAG);
    add(9, Start, Flags::ANN_FLAG);
    EXPECT_EQ(search().findStart({}, 9, 1, {}, true, true, nullptr, 0), start);
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    EXPECT_EQ(search().findStart({}, 9, 1, {}, true, true, nullptr, 0), nullptr);
}

// Group start looks from the first event for the start stored under the
// group's number (index + 1); a bib in two groups starts with the earlier
// of their starts and reports its first group.
TEST_F(EventSearchTest, GroupStartTakesTheEarliestStartOfTheBibsGroups)
{
    race->setProgramType(UI::RunningRace::GroupStartProgram);
    race->setIsGroupRunEnabled(true);
    storeGroupRanges(*race, {{1, 2, 7, 7}, {1, 0, 7, 7}, {1, 2, 9, 9}, {1000, 0, 7, 7}});
    // Group 2 starts before group 0, so the earlier start is not the first
    // group's.
    const EventPtr groupTwo = add(3, Start);
    const EventPtr groupZero = add(1, Start);
    add(3, Start);
    const EventPtr stop = add(7, Stop);
    const EventPtr lateRunStart = add(1, Start, 0, 1000);
    struct Case {
        const char* name;
        uint bib;
        uint run;
        EventPtr event;
        bool useGroups;
        EventPtr start;
        boost::optional<uint> group;
    };
    const Case cases[] = {
        {"two groups: the earlier start, the first group", 7, 1, stop, true, groupTwo, 0U},
        {"two groups, without an event", 7, 1, {}, true, groupTwo, 0U},
        {"one group: its first start", 9, 1, {}, true, groupTwo, 2U},
        {"without groups: the first group only", 7, 1, stop, false, groupZero, 0U},
        {"a bib in no group", 8, 1, {}, true, {}, boost::none},
        {"a bib in no group, without groups", 8, 1, {}, false, {}, boost::none},
        {"a run above 999", 7, 1000, {}, true, lateRunStart, 0U},
    };
    for (const Case& c : cases) {
        boost::optional<uint> group = 99U;
        EXPECT_EQ(search().findStart({}, c.bib, c.run, c.event, c.useGroups, true, &group, 0), c.start) << c.name;
        EXPECT_EQ(group, c.group) << c.name;
    }
}

// From the second run of a pursuit start with groups, the start of the
// bib's reference athlete is its start, even when that athlete is marked
// not started; any condition missing gives the bib's own start.
TEST_F(EventSearchTest, PursuitStartTakesTheReferenceAthletesStart)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    race->setProgram(std::make_unique<UI::PrgSingleStart>());
    race->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(race.data(), false));
    auto entry = Entities::EntityPtr<Entities::StartingList>::create(QVariant(newEventKey()));
    entry->setBibNumber(12);
    entry->setRun(2);
    entry->setReference(11);
    entry->setidRace(raceEntity);
    ASSERT_TRUE(race->startingListModel()->add(entry));
    const EventPtr reference = add(11, Start, Flags::NP_FLAG, 2);
    const EventPtr own = add(12, Start, 0, 2);
    const EventPtr stop = add(12, Stop, 0, 2);
    struct Case {
        const char* name;
        bool isGundersen;
        bool isReferenceTime;
        bool runHasGroups;
        bool allowDnsDnf;
        EventPtr start;
        boost::optional<uint> group;
    };
    const Case cases[] = {
        {"every condition", true, true, true, true, reference, 4U},
        {"the time computation's own start", true, true, true, false, own, boost::none},
        {"no pursuit start", false, true, true, true, own, boost::none},
        {"no reference time", true, false, true, true, own, boost::none},
        {"no groups in the run", true, true, false, true, own, boost::none},
    };
    for (const Case& c : cases) {
        UI::programOf<UI::PrgSingleStart>(race)->setIsGundersen(c.isGundersen);
        UI::programOf<UI::PrgSingleStart>(race)->setIsReferenceTimeGundersen(c.isReferenceTime);
        groupsModelOf(*race).clearGroups();
        if (c.runHasGroups)
            storeGroupRanges(*race, {{2, 4, 11, 11}});
        for (const EventPtr& event : {stop, EventPtr()}) {
            boost::optional<uint> group = 99U;
            EXPECT_EQ(search().findStart({}, 12, 2, event, true, c.allowDnsDnf, &group, 0), c.start) << c.name;
            EXPECT_EQ(group, c.group) << c.name;
        }
    }
}

// PC-online without bib assignment also finds events without a bib; every
// other race requires one when the search names no bib.
TEST_F(EventSearchTest, BibRuleOfThePcOnlineRace)
{
    const EventPtr unnamed = add(0, Stop);
    EventFilter filter;
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    EventSearch s = search();
    s.clearFilter(filter, true);
    EXPECT_EQ(s.find(filter, false), nullptr);

    race->setProgramType(UI::RunningRace::PcOnlineProgram);
    race->setPcOnlineConfiguration(POEnum::NO_ASSEGNAZIONE_PETTORALI);
    race->setProgram(std::make_unique<UI::PrgPcOnline>());
    UI::programOf<UI::PrgPcOnline>(race)->setSendOnlyEventsWithBibNumber(true);
    EventSearch pc = search();
    pc.clearFilter(filter, true);
    EXPECT_EQ(pc.find(filter, false), unnamed);
}

TEST_F(EventSearchTest, ForerunnersAndWrapAndIdSearches)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    const EventPtr runner = add(4, Stop);
    const EventPtr forerunner = add(4, Stop, Flags::FORERUNNER_FLAG);
    const EventPtr annulled = add(4, Stop, Flags::ANN_FLAG);
    add(4, Stop, Flags::FORERUNNER_FLAG | Flags::USED_FORERUNNER_FLAG);
    EventFilter filter;
    EventSearch s = search();
    s.clearFilter(filter, true);
    filter.bibNumber = 4;
    filter.nandMask = Flags::ANN_FLAG;
    EXPECT_EQ(s.find(filter, false), runner);
    race->setIsForerunnerEnabled(true);
    EXPECT_EQ(s.find(filter, false), forerunner);
    race->setIsForerunnerEnabled(false);

    // By key the annulled event is found, bib or not.
    filter.idEvent = annulled->idEvent();
    filter.bibNumber = 99;
    EXPECT_EQ(s.find(filter, false), annulled);

    // A forward filter without a cursor walks the whole list backward.
    s.clearFilter(filter, false);
    filter.cursor.reset();
    filter.bibNumber = 4;
    EXPECT_EQ(s.find(filter, true), annulled);
    EXPECT_EQ(s.find(filter, false), nullptr);
    EXPECT_EQ(s.move(runner, -1), nullptr);
    EXPECT_EQ(s.move(runner, 2), annulled);
    // Nothing before the first event: the search goes on after it, past
    // the forerunners.
    EXPECT_EQ(s.findPrevious({}, 0, 0, 0, runner, 0, 0), annulled);
    EXPECT_EQ(s.findPrevious({}, 0, 0, 0, runner, 0, Flags::ANN_FLAG), nullptr);
}

// The ordinary forerunner rule leaves the forerunners out in and out of the
// race's forerunner mode, for the searches of the filter and for the start
// of a bib alike, and changes no event; the race's own rule still sees only
// the forerunners while the mode is on.
TEST_F(EventSearchTest, OrdinaryForerunnerRuleLeavesForerunnersOutInEveryMode)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    const EventPtr start = add(4, Start, Flags::START_BIT_FLAG);
    const EventPtr forerunnerStart = add(4, Start, Flags::START_BIT_FLAG | Flags::FORERUNNER_FLAG);
    const EventPtr stop = add(4, Stop, Flags::STOP_BIT_FLAG);
    const EventPtr forerunnerStop = add(4, Stop, Flags::STOP_BIT_FLAG | Flags::FORERUNNER_FLAG);
    const struct
    {
        bool forerunnerMode;
        EventSearch::ForerunnerRule rule;
        EventPtr stop;
        EventPtr start;
    } cases[] = {
        {false, EventSearch::ForerunnerRule::RaceMode, stop, start},
        {true, EventSearch::ForerunnerRule::RaceMode, forerunnerStop, forerunnerStart},
        {false, EventSearch::ForerunnerRule::Ordinary, stop, start},
        {true, EventSearch::ForerunnerRule::Ordinary, stop, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.forerunnerMode << " rule " << int(c.rule));
        // Turning the mode on marks nothing; the cases never turn it off.
        if (c.forerunnerMode)
            race->setIsForerunnerEnabled(true);
        EventSearch s(*race->eventsModel(), race.data(), c.rule);
        EventFilter filter;
        s.clearFilter(filter, false);
        filter.logicalChannel = Stop;
        EXPECT_EQ(s.find(filter, false), c.stop);
        EXPECT_EQ(s.findStart({}, 4, 1, {}, false, false, nullptr, 0), c.start);
        EXPECT_EQ(s.findStart({}, 0, 0, c.stop, false, false, nullptr, 0), c.start) << "from the stop";
    }
    for (const EventPtr& event : race->eventsModel()->events())
        EXPECT_FALSE(event->hasFlag(Flags::USED_FORERUNNER_FLAG)) << event->RowIndex();
}

// The list read by position, and its last event made on this device, as
// each search sees the list of the moment it began.
TEST_F(EventSearchTest, PositionsAndTheLastOwnEventOfTheListASearchSees)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    // An annulled event made here is still the last one made here.
    const std::pair<qlonglong, qint64> made[] = {{1, Flags::OWNER_FLAG},
                                                 {2, 0},
                                                 {3, Flags::OWNER_FLAG | Flags::ANN_FLAG},
                                                 {4, Flags::CONFIRMED_FLAG}};
    std::vector<EventSearch> searches{search()};
    std::vector<EventPtr> events;
    for (const auto& [bib, flag] : made) {
        events.push_back(add(bib, Start, flag));
        searches.push_back(search());
    }
    struct ListCase {
        int events;
        EventPtr lastOwner;
    };
    const ListCase lists[] = {{0, {}}, {1, events[0]}, {2, events[0]}, {3, events[2]}, {4, events[2]}};
    for (const ListCase& c : lists) {
        const EventSearch& s = searches.at(size_t(c.events));
        EXPECT_EQ(s.isEmpty(), c.events == 0) << c.events << " events";
        EXPECT_EQ(s.lastOwnerEvent(), c.lastOwner) << c.events << " events";
        EventPtr out = events[1];
        EXPECT_EQ(s.getEventAtIndex(c.events, out), false) << c.events << " events: the count is outside";
        EXPECT_EQ(out, nullptr);
    }
    struct IndexCase {
        int index;
        bool found;
        EventPtr event;
    };
    const IndexCase indexes[] = {{-1, false, {}},   {0, true, events[0]},          {3, true, events[3]},
                                 {4, false, {}},    {std::numeric_limits<int>::max(), false, {}},
                                 {std::numeric_limits<int>::min(), false, {}}};
    for (const IndexCase& c : indexes) {
        EventPtr out = events[1];
        EXPECT_EQ(searches.back().getEventAtIndex(c.index, out), c.found) << c.index;
        EXPECT_EQ(out, c.event) << c.index;
    }
}

// Show jumping marks a start over the time limit with the flag's last bit;
// any other program has no such start.
TEST_F(EventSearchTest, ShowJumpingStartOverTheTimeLimit)
{
    constexpr qint64 OverLimit = Flags::BEYOND_TIME_LIMIT_FLAG;
    const EventPtr over = add(7, Start, OverLimit);
    const EventPtr inTime = add(8, Start);
    add(9, Start, OverLimit | Flags::ANN_FLAG);
    const EventPtr notStarted = add(10, Start, OverLimit | Flags::NP_FLAG);
    const EventPtr stop = add(7, Stop);
    const EventPtr secondRun = add(7, Start, 0, 2);
    struct Case {
        const char* name;
        int programType;
        uint bib;
        uint run;
        EventPtr event;
        bool flagged;
        EventPtr start;
    };
    const Case cases[] = {
        {"a start over the limit", UI::RunningRace::ShowJumpingProgram, 7, 1, {}, true, over},
        {"a start in time", UI::RunningRace::ShowJumpingProgram, 8, 1, {}, false, inTime},
        {"an annulled start is none", UI::RunningRace::ShowJumpingProgram, 9, 1, {}, false, {}},
        {"a start marked not started counts", UI::RunningRace::ShowJumpingProgram, 10, 1, {}, true, notStarted},
        {"the event names bib and run", UI::RunningRace::ShowJumpingProgram, 0, 0, stop, true, over},
        {"the start of the event's run", UI::RunningRace::ShowJumpingProgram, 0, 0, secondRun, false, secondRun},
        {"another run", UI::RunningRace::ShowJumpingProgram, 8, 2, {}, false, {}},
        {"single start", UI::RunningRace::SingleStartProgram, 7, 1, {}, false, {}},
        {"dual timer", UI::RunningRace::DualTimerProgram, 7, 1, {}, false, {}},
    };
    for (const Case& c : cases) {
        race->setProgramType(c.programType);
        EventPtr start = inTime;
        EXPECT_EQ(search().isStartFlag31(c.bib, c.run, c.event, &start), c.flagged) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(search().isStartFlag31(c.bib, c.run, c.event, nullptr), c.flagged) << c.name << ", no start asked";
    }
}

// The track of a bib's start in a dual-lane race; without a run, the
// race's current run.
TEST_F(EventSearchTest, TrackOfTheStartInADualLaneRace)
{
    race->setProgramType(UI::RunningRace::DualTimerProgram);
    add(1, Start, Flags::QPISTA_R);
    add(2, Start, Flags::QPISTA_B);
    add(3, Start, Flags::QPISTA_B, 2);
    add(4, Start);
    add(5, Start, Flags::QPISTA_B | Flags::ANN_FLAG);
    add(6, Start, Flags::QPISTA_R | Flags::NP_FLAG);
    add(7, Start, Flags::QPISTA_R | Flags::QPISTA_B);
    struct Case {
        const char* name;
        uint bib;
        boost::optional<uint> run;
        uint currentRun;
        bool blue;
        bool red;
    };
    const Case cases[] = {
        {"red", 1, 1U, 1, false, true},
        {"blue", 2, 1U, 1, true, false},
        {"blue in the current run", 3, boost::none, 2, true, false},
        {"nothing in the current run", 3, boost::none, 1, false, false},
        {"the current run when none is given", 2, boost::none, 1, true, false},
        {"another run", 2, 2U, 1, false, false},
        {"a start of no track", 4, 1U, 1, false, false},
        {"an annulled start is none", 5, 1U, 1, false, false},
        {"a start marked not started is none", 6, 1U, 1, false, false},
        {"both marks", 7, 1U, 1, true, true},
        {"no start", 8, 1U, 1, false, false},
    };
    for (const Case& c : cases) {
        race->setCurrentRun(c.currentRun);
        EXPECT_EQ(search().isStartPistaB(c.bib, c.run), c.blue) << c.name;
        EXPECT_EQ(search().isStartPistaR(c.bib, c.run), c.red) << c.name;
    }
}

// A cursor just past the list (an event added after the search began) is
// tested itself: a forward walk from it meets nothing before it, a
// backward one goes on with the last event.
TEST_F(EventSearchTest, ACursorJustPastTheListIsTestedItselfFirst)
{
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    add(5, Stop);
    const EventPtr last = add(5, Stop);
    EventSearch s = search();
    const auto pastTheList = [](qlonglong bib) {
        auto event = EventPtr::create(newEventKey());
        event->setBibNumber(bib);
        event->setRun(1);
        event->setLogicalChannel(Stop);
        event->setRowIndex(2);
        return event;
    };
    const EventPtr other = pastTheList(6);
    const EventPtr ofTheBib = pastTheList(5);
    struct Case {
        const char* name;
        EventPtr cursor;
        bool backward;
        bool wrap;
        EventPtr found;
    };
    const Case cases[] = {
        {"forward: nothing after it", other, false, false, {}},
        {"forward with wrap: the nearest before it", other, false, true, last},
        {"backward: the last event", other, true, false, last},
        {"forward: the cursor itself", ofTheBib, false, false, ofTheBib},
        {"backward: the cursor itself", ofTheBib, true, true, ofTheBib},
    };
    for (const Case& c : cases) {
        EventFilter filter;
        s.clearFilter(filter, c.backward);
        filter.cursor = c.cursor;
        filter.bibNumber = 5;
        EXPECT_EQ(s.find(filter, c.wrap), c.found) << c.name;
    }
    // The bound ends a backward walk at the cursor itself, and there is
    // nothing after it to wrap to.
    EventFilter filter;
    s.clearFilter(filter, true);
    filter.cursor = other;
    filter.bound = other;
    filter.bibNumber = 5;
    EXPECT_EQ(s.find(filter, false), nullptr);
    EXPECT_EQ(s.find(filter, true), nullptr);
}

} // namespace
} // namespace Kx::Qiv3::Test
