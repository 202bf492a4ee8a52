// A status event may have no time stamp; its result then has no time, and
// the time calculation never throws for it.
#include "timesfixture.h"

#include "events/runtotals.h"

namespace Kx::Qiv3::Test {
namespace {

using UI::EventTimes;

class UntimedStatusTest : public TimesRaceTest
{
};

// Did not finish after a lap, in run 2 of a best-of-one race whose run 1
// has a time: no lap time, no net time for run 2, and run 1 still gives the
// best-of total.
TEST_F(UntimedStatusTest, BestOfRunsGiveAResultWithoutTheMissingTime)
{
    race->setRunsForTotal(1, true);
    race->setRunsForTotal(2, true);
    addRun(8, 1, 1000 * Second, 61 * Second);
    EventExtras run2;
    run2.run = 2;
    add(8, StartChannel, 2000 * Second, run2);
    add(8, 1, 2030 * Second, run2);
    run2.flag = Flags::NA_FLAG;
    const EventPtr dnf = add(8, StopChannel, boost::none, run2);

    for (const uint bestOf : {1u, 2u}) {
        SCOPED_TRACE(testing::Message() << "best of " << bestOf);
        EventTimes record;
        EXPECT_NO_THROW(model().calcTimes({}, 0, 0, 0, dnf, 1, &record, nullptr, bestOf));
        EXPECT_EQ(record.event, dnf);
        EXPECT_EQ(record.lapTime, boost::none);
        EXPECT_EQ(record.netTime, boost::none);
        EXPECT_TRUE(record.rankFlags & Qiv3Enum::QRANK_SQ);
    }
    // The untimed run 2 leaves run 1 as the best single run.
    boost::optional<qint64> total;
    EXPECT_NE(UI::RunTotals(model()).calcBaseTime({}, 8, 2, {}, 1u, total), 0);
    EXPECT_EQ(total, 61 * Second);
}

} // namespace
} // namespace Kx::Qiv3::Test
