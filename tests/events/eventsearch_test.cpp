#include "eventsfixture.h"

#include "core/eventflags.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "prgs/pconline/prgpconline.h"

#include <gtest/gtest.h>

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
// group's number.
TEST_F(EventSearchTest, GroupStartLooksForwardFromTheFirstEvent)
{
    race->setProgramType(UI::RunningRace::GroupStartProgram);
    const EventPtr early = add(3, Start);
    const EventPtr late = add(3, Start);
    EXPECT_EQ(search().findStart({}, 3, 1, late, true, true, nullptr, 0), early);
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
    race->setPrgPcOnline(std::make_unique<UI::PrgPcOnline>());
    race->prgPcOnline()->setSendOnlyEventsWithBibNumber(true);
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

} // namespace
} // namespace Kx::Qiv3::Test
