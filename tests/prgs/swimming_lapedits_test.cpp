// The operator's lap edits of a started heat: laps added, inserted among the
// laps found and filled, official laps and manual times deleted with the
// laps after them renumbered, manual times made official, and the heat's
// lap count changed with the re-labelling of its finishes. Each case reads
// back what the race file holds, the lane's counters and marks, and what
// went to the serial lines, the paper and the boards.
#include "swimminglapeditsfixture.h"

#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/raweventslistmodel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace swimming_lapedits {
namespace {

// Each pool end of a lane has its own flag word: flags for the finish end, flags2 for the far end.
// These bits are tested on one word or the other, so a check of both ends needs both words.
constexpr uint Armed = SWEnum::FLAG_LANE_ARMATA;
constexpr uint Arrived = SWEnum::FLAG_LANE_ARRIVATA;
constexpr uint Withdrawn = SWEnum::FLAG_LANE_RITIRATO;

// --- Laps added and inserted ---

TEST_F(SwimmingLapEditsTest, AddedLapsAreAppendedInsertedAndFilled)
{
    // One edit of lane 1 per row: the heat's shape and the touches made before the edit, then
    // everything the edit should leave behind.
    struct Case
    {
        const char* name;
        uint sides, totalLaps;
        std::vector<double> touches;
        // The lap asked for (0: the next one) and its time after the start.
        uint lap;
        // Seconds after the start; the call multiplies them by Second and adds Base to get the
        // tick of the lap.
        double at;
        // Rows of the race file as lap/lane/seconds:marks, in the order they were stored and not
        // by lap or time. A finish has 65535 in place of its lap number, and a relabelled row
        // keeps its place in the list.
        const char* stored;
        // Lap counters as finish end/far end. They hold real lap numbers even for a finished lane:
        // the finish of a 3-lap heat is stored as 65535 but counted as 3/0.
        const char* laps;
        // Lines expected on the serial output as lane key/lap:code, in sending order. In the first
        // case the lap asked for goes out with 0 and the two laps filled in below it with K.
        std::vector<std::string> sent;
        int printed;
    };
    // In the second case lap 2 goes in among four laps, so the relabelling runs from the highest
    // lap down: 4 is withdrawn and sent as the finish, then 3 as 4, then 2 as 3, and last the new
    // 2. Going down frees each number before the next lap takes it. Only the new lap is printed,
    // not the three moved ones.
    const std::vector<Case> cases{
        {"one side, lap 5 after 2 laps: laps 3 and 4 filled at its time",
         1,
         6,
         {20, 40},
         5,
         100,
         "1/1/20:l 2/1/40:l 5/1/100:lki 3/1/100:lki 4/1/100:lki",
         "5/0",
         {"101/5:0", "101/3:K", "101/4:K"},
         3},
        {"one side, lap 2 among 4: 2, 3, 4 move up and 5 is the finish",
         1,
         5,
         {20, 40, 60, 80},
         2,
         30,
         "1/1/20:l 3/1/40:l 4/1/60:l 65535/1/80:s 2/1/30:lki",
         "5/0",
         {"101/4:a", "101/65535:0", "101/3:a", "101/4:0", "101/2:a", "101/3:0", "101/2:0"},
         1},
        {"the next lap is the last: stored as the finish",
         1,
         3,
         {20, 40},
         0,
         70,
         "1/1/20:l 2/1/40:l 65535/1/70:ski",
         "3/0",
         {"101/65535:0"},
         1},
        {"two sides, the next lap ends at the far end",
         2,
         4,
         {20, 40},
         0,
         60,
         "1/1/20:l 2/1/40:l 3/1/60:lki",
         "2/3",
         {"101/3:0"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = fixtureHeat(c.sides, c.totalLaps);
        touches(worker, 1, c.touches);
        // The touches above were sent and printed too; both records are emptied so that the
        // comparisons below see the output of the edit alone.
        forgetSent();
        paper.clear();
        worker.addLap(1, 1, c.lap, Base + qint64(c.at * Second), true);
        EXPECT_EQ(laneEvents(101), c.stored);
        EXPECT_EQ(laps(worker.swimmingHeat(1).lanes[0]), c.laps);
        EXPECT_EQ(sentLines(), c.sent);
        // Each lap stored is printed with its time.
        EXPECT_EQ(paper.lines().filter(QStringLiteral("R1 ")).size(), c.printed)
            << paper.lines().join('|').toStdString();
        EXPECT_TRUE(messages.isEmpty());
        closeAll();
    }
}

// A refusal must leave the race file as it was, both for a lane that has finished and for one that
// has not started.
TEST_F(SwimmingLapEditsTest, ALapThatCannotBeAddedIsRefusedWithItsMessage)
{
    LoopWorker& worker = fixtureHeat(1, 2);
    touches(worker, 1, {20, 40});
    const std::string before = laneEvents(101);
    worker.addLap(1, 1, 0, Base + 60 * Second, true);
    // Refused like the call before it, but with false as the last argument. The list below holds
    // one message for the two calls, so this refusal is silent.
    worker.addLap(1, 1, 3, Base + 60 * Second, false);
    EXPECT_EQ(messages, QStringList{"Lane is already arrived (3000 ms)"});
    EXPECT_EQ(laneEvents(101), before);

    closeAll();
    messages.clear();
    // The third argument leaves the heat unstarted. The worker is taken anew from the fixture
    // because closeAll ended the heat that the earlier reference served.
    LoopWorker& ready = fixtureHeat(1, 2, false);
    ready.addLap(1, 1, 0, Base + 60 * Second, true);
    EXPECT_EQ(messages, QStringList{"Lane is not started (3000 ms)"});
    EXPECT_EQ(laneEvents(101), "");
}

// The questions of an insertion: the lap (the last found offered) and its
// time; either left with F5 or Escape ends it before anything is stored.
TEST_F(SwimmingLapEditsTest, TheInsertionAsksForTheLapAndItsTime)
{
    struct Case
    {
        const char* name;
        // Each pair is the text typed and the key that ends the question, used up in the order the
        // questions are asked.
        std::vector<std::pair<QString, int>> answers;
        const char* stored;
        int questions;
    };
    // Laps 0 and 7 are confirmed with F4 and still end the insertion after the first question,
    // since the heat has laps 1 to 5. The time is counted from the start: 00:00:45 is stored at 45
    // seconds, and the leading space joins that row to the two touches.
    const std::vector<Case> cases{
        {"both answered", {{"3", Qiv3Enum::QKEY_F4}, {"00:00:45", Qiv3Enum::QKEY_F4}}, " 3/1/45:lki", 2},
        {"the lap left with Escape", {{"3", Qiv3Enum::QKEY_ESCAPE}}, "", 1},
        {"the lap left with F5", {{"3", Qiv3Enum::QKEY_F5}}, "", 1},
        {"the time cancelled", {{"3", Qiv3Enum::QKEY_F4}, {"00:00:45", Qiv3Enum::QKEY_F5}}, "", 2},
        {"lap 0 typed", {{"0", Qiv3Enum::QKEY_F4}}, "", 1},
        {"a lap beyond the last", {{"7", Qiv3Enum::QKEY_F4}}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = fixtureHeat(1, 5);
        touches(worker, 1, {20, 40});
        asked.clear();
        inputAnswers.assign(c.answers.begin(), c.answers.end());
        worker.insertLap(1, 1, 0, 0);
        EXPECT_EQ(laneEvents(101), std::string("1/1/20:l 2/1/40:l") + c.stored);
        // An assertion and not an expectation, because the lines below index into the list and
        // must not run when a question is missing.
        ASSERT_EQ(asked.size(), c.questions);
        // The brackets show the labels of the five function keys between bars: three are empty,
        // then Ok for F4 and Cancel for F5.
        EXPECT_EQ(asked[0], QStringLiteral("Lap to insert (last found 2) [|||Ok|Cancel]"));
        if (c.questions > 1) {
            EXPECT_EQ(asked[1], QStringLiteral("New Time [|||Ok|Cancel]"));
        }
        closeAll();
    }
}

// An inserted lap arms its side at once; a touch counted by the pads waits
// for the rearm time.
TEST_F(SwimmingLapEditsTest, AnInsertedLapArmsItsSideAtOnce)
{
    // Both lanes get lap 2 at 40 seconds, lane 1 by insertion and lane 2 by touch. One second
    // later only the inserted lap lets its side arm.
    LoopWorker& worker = fixtureHeat(1, 5, true, 2);
    touches(worker, 1, {20});
    touches(worker, 2, {20});
    worker.addLap(1, 1, 0, Base + 40 * Second, true);
    touch(worker, 2, 40);
    const qint64 soon = Base + 41 * Second;
    worker.rearmLane(1, 1, soon);
    worker.rearmLane(1, 2, soon);
    EXPECT_TRUE(worker.swimmingHeat(1).lanes[0].flags & Armed);
    EXPECT_FALSE(worker.swimmingHeat(1).lanes[1].flags & Armed);
    // Lane 1 takes this touch as lap 3 just one second after lap 2, and the row has none of the
    // marks of an inserted lap.
    touch(worker, 1, 41);
    EXPECT_EQ(laneEvents(101), "1/1/20:l 2/1/40:lki 3/1/41:l");
}

// --- Official laps deleted ---

TEST_F(SwimmingLapEditsTest, ADeletedLapIsAnnulledAndTheLapsAfterItMoveDown)
{
    struct Case
    {
        const char* name;
        uint sides, totalLaps;
        std::vector<double> touches;
        // The lap to delete; 0 stands for the last one counted.
        uint lap;
        const char* stored;
        const char* laps;
        const char* message;
    };
    // An annulled row stays in the file with its old label and an x. After lap 2 of 3 is deleted
    // two rows are therefore labelled 2: the annulled one at 40 seconds and the former lap 3 at
    // 60. With two ends the far end's counter drops from 3 to 1, as each end sees every second
    // lap.
    const std::vector<Case> cases{
        {"lap 0: the last lap", 1, 4, {20, 40, 60}, 0, "1/1/20:l 2/1/40:l 3/1/60:lx", "2/0", "Event deleted!"},
        {"lap 2 of 3: lap 3 becomes 2", 1, 4, {20, 40, 60}, 2, "1/1/20:l 2/1/40:lx 2/1/60:l", "2/0", "Event deleted!"},
        {"the finish: its lap before is the last again",
         1,
         3,
         {20, 40, 60},
         0,
         "1/1/20:l 2/1/40:l 65535/1/60:sx",
         "2/0",
         "Event deleted!"},
        {"a lap not counted", 1, 4, {20, 40}, 3, "1/1/20:l 2/1/40:l", "2/0", "Event not found!"},
        {"two sides: the side's counter goes back two laps",
         2,
         4,
         {20, 40, 60},
         0,
         "1/1/20:l 2/1/40:l 3/1/60:lx",
         "2/1",
         "Event deleted!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = fixtureHeat(c.sides, c.totalLaps);
        touches(worker, 1, c.touches);
        messages.clear();
        worker.deleteLap(1, 1, c.lap, false, true);
        EXPECT_EQ(laneEvents(101), c.stored);
        const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
        EXPECT_EQ(laps(lane), c.laps);
        EXPECT_FALSE(lane.flags & Arrived);
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message) + " (3000 ms)"});
        // The worker must be running again after each outcome, also when no lap was found to
        // delete.
        EXPECT_FALSE(worker.isPaused());
        // The side's last touch is the lap it counts now.
        ASSERT_TRUE(lane.touchEvent[0]);
        // The answer is lap 2 in every case. With two ends the deleted lap 3 belonged to the far
        // end, so the finish end still holds its own touch of lap 2.
        EXPECT_EQ(lane.touchEvent[0]->LogicalChannel(), c.sides == 1 ? 2 : 2);
        closeAll();
    }
}

TEST_F(SwimmingLapEditsTest, DeletingTheFinishOfAWithdrawnLaneTakesTheWithdrawalBack)
{
    LoopWorker& worker = fixtureHeat(1, 2);
    touches(worker, 1, {20, 40});
    // The second lane finishes as well, so that the heat still has a finisher once lane 1's finish
    // is gone; that is why the heat's finish flag is expected to stay set.
    touches(worker, 2, {21, 42});
    ASSERT_TRUE(worker.swimmingHeat(1).flags & SWEnum::FLAG_RACE_FINISH_ONE);
    // The withdrawal is set on both ends, and the deletion has to clear it from both words.
    worker.editHeat(1, [](LaneHeats::SwimmingHeat& heat) {
        heat.lanes[0].flags |= Withdrawn;
        heat.lanes[0].flags2 |= Withdrawn;
    });
    worker.deleteLap(1, 1, 0, false, true);
    const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
    EXPECT_FALSE(heat.lanes[0].flags & Withdrawn);
    EXPECT_FALSE(heat.lanes[0].flags2 & Withdrawn);
    EXPECT_EQ(heat.lanes[0].laps[0], 1u);
    EXPECT_TRUE(heat.flags & SWEnum::FLAG_RACE_FINISH_ONE);
    EXPECT_EQ(laneEvents(101), "1/1/20:l 65535/1/40:sx");
}

// A touch made from a manual time goes with it, and the manual time with
// its touch when asked.
TEST_F(SwimmingLapEditsTest, ManualTimesGoWithTheTouchesMadeFromThem)
{
    // Touches and manual times alternate, so each of the two laps has a pair. The rows show whole
    // seconds: 20.3 reads as 20 and 40.2 as 40.
    LoopWorker& worker = fixtureHeat(1, 4);
    touches(worker, 1, {20});
    manual(worker, 1, 20.3);
    touches(worker, 1, {40});
    manual(worker, 1, 40.2);
    // Asked: the touch's manual time goes too, the later one moves down.
    worker.deleteLap(1, 1, 1, true, true);
    EXPECT_EQ(laneEvents(101), "1/1/20:lx 1/1/20:lmx 1/1/40:l 1/1/40:lm");
    const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
    EXPECT_EQ(lane.laps[0], 1u);
    EXPECT_EQ(lane.manualLaps[0], 1u);

    // Not asked, and neither made from the other: the manual time stays.
    worker.deleteLap(1, 1, 1, false, true);
    // The touch of 40 seconds had become lap 1 by the first deletion, so asking for lap 1 again
    // annuls that one. With false as the fourth argument its manual time stays valid and counted.
    EXPECT_EQ(laneEvents(101), "1/1/20:lx 1/1/20:lmx 1/1/40:lx 1/1/40:lm");
    EXPECT_EQ(worker.swimmingHeat(1).lanes[0].manualLaps[0], 1u);
}

TEST_F(SwimmingLapEditsTest, AManualLapDeletedTakesItsGeneratedTouchAlong)
{
    LoopWorker& worker = fixtureHeat(1, 4);
    manual(worker, 1, 20.3);
    // The touch the idle work makes from a manual time of a side without one.
    EventPtr made = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The made touch carries the exact tick of the manual time, unlike the pair of lap 2, whose
    // times are 40.2 and 40 seconds.
    made->setTicks(Base + qint64(20.3 * Second));
    made->setLogicalChannel(1);
    // The side is brought up to the touch's own time first, so that its arming is judged at that
    // moment and not at an earlier one.
    worker.rearmLane(1, 1, *made->Ticks());
    worker.acceptTouch(1, made, 1, 2, 2, 0);
    manual(worker, 1, 40.2);
    touches(worker, 1, {40});
    // The manual time of lap 2 is listed before its touch because it was stored first, though its
    // time is the later one.
    ASSERT_EQ(laneEvents(101), "1/1/20:lm 1/1/20:lg 2/1/40:lm 2/1/40:l");
    messages.clear();
    worker.deleteManualLap(1, 1, 1);
    // Both rows of lap 1 are annulled, and the manual time and the touch of lap 2 both move down
    // to 1, so the two counters stay in step.
    EXPECT_EQ(laneEvents(101), "1/1/20:lmx 1/1/20:lgx 1/1/40:lm 1/1/40:l");
    const LaneHeats::Lane lane = worker.swimmingHeat(1).lanes[0];
    EXPECT_EQ(lane.laps[0], 1u);
    EXPECT_EQ(lane.manualLaps[0], 1u);
    EXPECT_EQ(messages, QStringList{"Event deleted! (3000 ms)"});

    messages.clear();
    // Lane 2 has no manual time, so even 0, the last one, finds nothing.
    worker.deleteManualLap(1, 2, 0);
    EXPECT_EQ(messages, QStringList{"Event not found! (3000 ms)"});

    // A manual-only configuration keeps its manual times: nothing said.
    messages.clear();
    m_program->setConfiguration(SWEnum::CONFIGURAZIONE_MANUALE);
    worker.deleteManualLap(1, 1, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(laneEvents(101), "1/1/20:lmx 1/1/20:lgx 1/1/40:lm 1/1/40:l");
}

// --- Manual times made official ---

TEST_F(SwimmingLapEditsTest, AManualTimeBecomesTheOfficialTimeOfItsLap)
{
    struct Case
    {
        const char* name;
        // Builds the lane's touches and manual times in a fresh heat; their order matters, as it
        // decides the rows and the lap each one counts.
        std::function<void(LoopWorker&)> make;
        const char* stored;
        uint laps;
        const char* message;
    };
    // The manual time stays as it is and a new official row is added at its time. The last manual
    // lap is compared with the last touched lap: when equal (1 and 1) the touch is annulled and
    // the count stays, when later (2 after 1) the count rises to 2, when earlier (1 after 2) it is
    // refused.
    const std::vector<Case> cases{
        {"the same lap as the touch: the touch is annulled",
         [](LoopWorker& w) {
             touch(w, 1, 20);
             manual(w, 1, 21);
         },
         "1/1/20:lx 1/1/21:lm 1/1/21:lk", 1, ""},
        {"lap 1 without a touch", [](LoopWorker& w) { manual(w, 1, 21); }, "1/1/21:lm 1/1/21:lk", 1, ""},
        {"the lap after the touch",
         [](LoopWorker& w) {
             touch(w, 1, 20);
             manual(w, 1, 21);
             manual(w, 1, 41);
         },
         "1/1/20:l 1/1/21:lm 2/1/41:lm 2/1/41:lk", 2, ""},
        {"no manual time", [](LoopWorker& w) { touch(w, 1, 20); }, "1/1/20:l", 1,
         "Manual time of day not present in memory (3000 ms)"},
        {"a manual time before the touch's lap",
         [](LoopWorker& w) {
             manual(w, 1, 21);
             touch(w, 1, 20);
             touch(w, 1, 40);
         },
         "1/1/21:lm 1/1/20:l 2/1/40:l", 2, "Manual time can't be assigned (3000 ms)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = fixtureHeat(1, 4);
        c.make(worker);
        messages.clear();
        worker.assignBackup(1, 1, 0);
        EXPECT_EQ(laneEvents(101), c.stored);
        EXPECT_EQ(worker.swimmingHeat(1).lanes[0].laps[0], c.laps);
        // Joining the list lets an empty string stand for no message, and makes a second,
        // unexpected message fail the comparison.
        EXPECT_EQ(messages.join(QLatin1Char(';')).toStdString(), c.message);
        EXPECT_FALSE(worker.isPaused());
        closeAll();
    }
}

// --- The heat's lap count ---

TEST_F(SwimmingLapEditsTest, ChangingTheLapsOfAStartedHeatRelabelsItsFinishes)
{
    struct Case
    {
        const char* name;
        uint from, to;
        std::vector<double> lane1, lane2;
        bool confirm;
        // The text of the confirmation, empty where the change must go through without asking.
        const char* question;
        const char* stored1;
        const char* stored2;
        uint totalLaps;
        uint finishFlags;
    };
    constexpr uint One = SWEnum::FLAG_RACE_FINISH_ONE;
    constexpr uint All = SWEnum::FLAG_RACE_FINISH_ALL;
    // A finished heat first gets its finishes back as laps of the old count, then the new count is
    // applied. From 4 to 2, lane 1's finish at 80 becomes lap 4, laps 3 and 4 are annulled and lap
    // 2 at 40 becomes the finish. Lane 2 had only swum two laps, and its touch at 42 now finishes.
    const std::vector<Case> cases{
        {"a finished heat from 2 to 4: the finishes become lap 2",
         2,
         4,
         {20, 40},
         {21, 42},
         true,
         "Stop -> Lap 2",
         "1/1/20:l 2/1/40:l",
         "1/2/21:l 2/2/42:l",
         4,
         0},
        {"declined: the heat stays finished",
         2,
         4,
         {20, 40},
         {21, 42},
         false,
         "Stop -> Lap 2",
         "1/1/20:l 65535/1/40:s",
         "1/2/21:l 65535/2/42:s",
         2,
         One},
        {"unfinished from 6 to 4: laps beyond annulled, lap 4 the finish",
         6,
         4,
         {20, 40, 60, 80, 100},
         {21, 42, 63, 84},
         true,
         "Lap 4 -> Stop",
         "1/1/20:l 2/1/40:l 3/1/60:l 65535/1/80:s 5/1/100:lx",
         "1/2/21:l 2/2/42:l 3/2/63:l 65535/2/84:s",
         4,
         One},
        {"unfinished from 6 to 4, declined",
         6,
         4,
         {20, 40, 60, 80, 100},
         {21, 42, 63, 84},
         false,
         "Lap 4 -> Stop",
         "1/1/20:l 2/1/40:l 3/1/60:l 4/1/80:l 5/1/100:l",
         "1/2/21:l 2/2/42:l 3/2/63:l 4/2/84:l",
         6,
         0},
        {"a finished heat from 4 to 2: the touches of lap 2 finish",
         4,
         2,
         {20, 40, 60, 80},
         {21, 42},
         true,
         "Stop -> Lap 4",
         "1/1/20:l 65535/1/40:s 3/1/60:lx 4/1/80:lx",
         "1/2/21:l 65535/2/42:s",
         2,
         One},
        {"unfinished and raised: nothing to ask",
         4,
         6,
         {20, 40},
         {21},
         true,
         "",
         "1/1/20:l 2/1/40:l",
         "1/2/21:l",
         6,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopWorker& worker = fixtureHeat(1, c.from);
        touches(worker, 1, c.lane1);
        touches(worker, 2, c.lane2);
        asked.clear();
        // The reply has to be set before the change, since the question is asked and answered
        // inside that call.
        answerSure = c.confirm;
        worker.changeTotalLaps(1, c.to);
        EXPECT_EQ(asked.join(QLatin1Char(';')).toStdString(), c.question);
        EXPECT_EQ(laneEvents(101), c.stored1);
        EXPECT_EQ(laneEvents(102), c.stored2);
        const LaneHeats::SwimmingHeat heat = worker.swimmingHeat(1);
        EXPECT_EQ(heat.totalLaps, c.totalLaps);
        // Both finish bits are compared together: an expected One also requires All to be clear,
        // and 0 requires that neither is set.
        EXPECT_EQ(heat.flags & (One | All), c.finishFlags);
        EXPECT_FALSE(worker.isPaused());
        closeAll();
    }
}

// With two ends the last lap ends at the finish, so the parity of the count decides where the
// others end. Of 4 laps, lap 2 ends at the finish and lap 3 at the far end, giving 2/3; of 5 laps
// it is the other way round, giving 3/2.
TEST_F(SwimmingLapEditsTest, ALapCountOfTheOtherParitySwapsTheSidesOfTwoEnds)
{
    LoopWorker& worker = fixtureHeat(2, 4);
    touches(worker, 1, {20, 40, 60});
    const LaneHeats::Lane before = worker.swimmingHeat(1).lanes[0];
    ASSERT_EQ(laps(before), "2/3");
    worker.changeTotalLaps(1, 5);
    const LaneHeats::Lane after = worker.swimmingHeat(1).lanes[0];
    EXPECT_EQ(laps(after), "3/2");
    // The stored touches must change ends with the counters, or an end would hold the touch of a
    // lap it no longer counts.
    EXPECT_EQ(after.touchEvent[0], before.touchEvent[1]);
    EXPECT_EQ(after.touchEvent[1], before.touchEvent[0]);
    EXPECT_EQ(worker.swimmingHeat(1).totalLaps, 5u);

    // A heat not started only takes the count.
    closeAll();
    LoopWorker& ready = fixtureHeat(2, 4, false);
    ready.changeTotalLaps(1, 3);
    EXPECT_EQ(ready.swimmingHeat(1).totalLaps, 3u);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
} // namespace swimming_lapedits
} // namespace Kx::Qiv3::Test
