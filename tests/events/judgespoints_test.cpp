#include "eventsfixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/eventtimes.h"
#include "events/pointslookup.h"
#include "events/racestate.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

constexpr qint64 StartTicks = 100000;
constexpr qint64 NetTicks = 3000000;

// The judges' points of a race as a table of its own: what each bib was
// given in each run, and every question the race asked of it.
class JudgesPoints : public UI::PointsLookup
{
public:
    struct Given
    {
        uint bib;
        uint run;
        double points;
    };
    struct Question
    {
        uint bib;
        uint run;
        uint logicalChannel;
        uint judge;
    };

    virtual ~JudgesPoints() = default;

    double getPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const override
    {
        asked.push_back({bibNumber, run, logicalChannel, judge});
        double sum = 0;
        for (const Given& g : given) {
            if (g.bib == bibNumber && g.run == run)
                sum += g.points;
        }
        return sum;
    }

    std::vector<Given> given;
    mutable std::vector<Question> asked;
};

// A race state that has the events model and the judges' points only: no
// list model of the race data behind them.
class JudgedRace : public UI::RaceState
{
public:
    using RaceState::RaceState;

    UI::EventsListModelEx* eventsModel() const override { return events.get(); }
    UI::PointsLookup* pointsLookup() const override { return points; }

    std::unique_ptr<UI::EventsListModelEx> events;
    UI::PointsLookup* points = nullptr;
};

struct JudgedCase
{
    const char* name;
    Qiv3Enum::PenaltyMode mode;
    qlonglong factorInTime;
    std::vector<JudgesPoints::Given> given;
    qint64 expectedTotal;
};

void PrintTo(const JudgedCase& c, std::ostream* os)
{
    *os << c.name;
}

class JudgesPointsTest : public EventsRaceTest, public ::testing::WithParamInterface<JudgedCase>
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        judged = QSharedPointer<JudgedRace>::create(raceEntity, false);
        judged->setTimePrecision(Qiv3Enum::TIME_PRECISION_DMIL);
        judged->setTimeRounding(0);
        judged->events = std::make_unique<UI::EventsListModelEx>(judged.data());
        judged->points = &points;
        UI::CoreContext::setOpenRace(judged);
    }

    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
        judged->events.reset();
        judged.reset();
        EventsRaceTest::TearDown();
    }

    void add(uint bib, qlonglong channel, qint64 ticks, qint64 kind)
    {
        auto event = EventPtr::create(newEventKey());
        event->setBibNumber(bib);
        event->setRun(1);
        event->setLogicalChannel(channel);
        event->setPhysicalChannel(channel == Qiv3Enum::QSTART ? 1 : 2);
        event->setTicks(ticks);
        event->setFlag(kind);
        event->setidRace(raceEntity);
        judged->events->add(event);
    }

    JudgesPoints points;
    QSharedPointer<JudgedRace> judged;
};

// In a race that penalises in time, each point the judges gave the athlete
// in the run adds the race's factor to the total; the points of another
// athlete or of another run do not count, and without that penalty mode
// the points leave the time alone.
TEST_P(JudgesPointsTest, TheTotalTakesTheAthletesPointsOfTheRunInTime)
{
    const JudgedCase& c = GetParam();
    judged->setPenaltyMode(c.mode);
    judged->setPenaltyFactorInTime(c.factorInTime);
    points.given = c.given;
    add(7, Qiv3Enum::QSTART, StartTicks, EventFlags::START_BIT_FLAG);
    add(7, Qiv3Enum::QSTOP, StartTicks + NetTicks, EventFlags::STOP_BIT_FLAG);

    UI::EventTimes record;
    judged->events->calcTimes({}, 7, 1, Qiv3Enum::QSTOP, {}, 1, &record, nullptr, 0);

    EXPECT_EQ(record.totalTime, boost::optional<qint64>(c.expectedTotal));
    if (c.mode != Qiv3Enum::PENALTY_MODE_TIME)
        return;
    // The judge of the points is the finish the time ends on.
    ASSERT_FALSE(points.asked.empty());
    for (const JudgesPoints::Question& q : points.asked) {
        EXPECT_EQ(q.bib, 7u);
        EXPECT_EQ(q.run, 1u);
        EXPECT_EQ(q.judge, uint(Qiv3Enum::QSTOP));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgesPointsTest,
    ::testing::Values(
        JudgedCase{"points in time", Qiv3Enum::PENALTY_MODE_TIME, 1000, {{7, 1, 2.5}}, NetTicks + 2500},
        JudgedCase{"points of several judges add up", Qiv3Enum::PENALTY_MODE_TIME, 1000, {{7, 1, 2}, {7, 1, 3}},
                   NetTicks + 5000},
        JudgedCase{"another athlete's or run's points", Qiv3Enum::PENALTY_MODE_TIME, 1000, {{8, 1, 4}, {7, 2, 6}},
                   NetTicks},
        JudgedCase{"no factor", Qiv3Enum::PENALTY_MODE_TIME, 0, {{7, 1, 2.5}}, NetTicks},
        JudgedCase{"penalty in points", Qiv3Enum::PENALTY_MODE_POINT, 1000, {{7, 1, 2.5}}, NetTicks}));

} // namespace
} // namespace Kx::Qiv3::Test
