// The dual timer's finishes and laps on a real race file: a couple started
// by a start impulse, passages taken by the worker's turns, the stored,
// annulled and re-queued events read back with sqlite3, the replacement
// impulses of the maximum gap in their buffers, the boards, the screen
// texts and the paper; and the worker on its own thread through laps to
// the finish.
#include "dualtimerpassagesfixture.h"

#include "events/duallanes.h"
#include "ranking/rankingslistmodelex.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace Kx::Qiv3::Test {
namespace dualtimer_finish_test {

using namespace dualtimer_loop_test;
using dualtimer_passages::DualTimerPassages;
using S = DTEnum::Status;
constexpr S Reset = DTEnum::RESET_STATE;
constexpr S Running = DTEnum::RUNNING_STATE;
constexpr S Stopped = DTEnum::STOPPED_STATE;
constexpr uint BothTracks = uint(Red | Blue);
constexpr qint64 AnnulledBit = EventFlags::ANN_FLAG;

// --- The finish of a couple ---

enum class Partner { OnCourse, StoppedFaster, StoppedSlower, StoppedEqual, NeverStarted };

struct FinishCase
{
    const char* name;
    int track;
    Partner partner;
    bool gapsShown;
    uint run;
    uint displayMode;
    uint excluded;
    uint winner;
    std::vector<S> statuses;
    std::vector<std::string> gaps;     // of the couple's two tracks
    std::vector<std::string> commands; // of the finish, in order
    std::vector<std::string> printed;  // of the finish, {N}: the colour of track N
    // The finishing track's display base time; with isModeSettled the
    // couple's display mode is the race's, as the tracks' rebuild leaves
    // it, else the start's.
    qint64 baseTime = 0;
    bool isModeSettled = false;
};

class DualTimerCoupleFinish : public DualTimerPassages, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(DualTimerCoupleFinish, TheFinishClosesTheRunWithItsGapWinnerBoardsAndPaper)
{
    const FinishCase& c = GetParam();
    const bool isCoupleB = c.track >= 3;
    const auto couple = isCoupleB ? DualTimerThread::CoupleB : DualTimerThread::CoupleA;
    const int first = isCoupleB ? 3 : 1;
    const int partner = c.track % 2 == 1 ? c.track + 1 : c.track - 1;
    // Couple B starts a second after couple A.
    const double startedAt = isCoupleB ? 1.0 : 0.0;
    PrgDualTimer& program = isCoupleB ? startCoupleB(c.run) : startCoupleA(QStringLiteral("DT_CY"), c.run);
    race().setBestTimeOfRuns(c.gapsShown ? 0 : 1);
    race().setDisplayMode(Qiv3Enum::DisplayMode(c.displayMode));
    if (c.isModeSettled) {
        worker->turn(UI::ProgramWorker::UiStateChangedCommand);
        worker->endTurns();
        ASSERT_EQ(worker->coupleDisplayMode(), int(c.displayMode));
        ASSERT_EQ(worker->status(c.track), Running);
        placeBefore(program, c.track - 1, c.track % 2 == 1);
        placeBefore(program, partner - 1, partner % 2 == 1);
    }
    worker->trackStarts().setDisplayBaseTime(c.track, c.baseTime);
    // The earlier runs' time the ranking adds, kept apart from the shown one.
    worker->setBaseTime(c.track, 7 * Second);
    auto state = worker->coupleState(couple);
    state.excluded = c.excluded;
    worker->setCoupleState(couple, state);
    if (c.partner == Partner::NeverStarted) {
        worker->setStatus(partner, Reset);
    } else if (c.partner != Partner::OnCourse) {
        const double partnerAt = c.partner == Partner::StoppedFaster ? 9.0 : c.partner == Partner::StoppedSlower ? 11.0 : 10.0;
        pass(partner, startedAt + partnerAt, QStringLiteral("partner"));
        ASSERT_EQ(worker->status(partner), Stopped);
    }
    const int mark = board().sentCommands().size();
    paper.clear();
    takeShortened();
    takeRefreshes();

    pass(c.track, startedAt + 10.0, QStringLiteral("finish"));

    EXPECT_EQ(worker->status(first), c.statuses[0]);
    EXPECT_EQ(worker->status(first + 1), c.statuses[1]);
    EXPECT_EQ(worker->coupleState(couple).winner, c.winner);
    EXPECT_EQ(gapTexts(first), c.gaps);
    const UI::PrgBaseDual::TrackResult result = worker->trackResult(c.track);
    EXPECT_EQ(result.lapChannel, int(K::QSTOP));
    EXPECT_EQ(result.netTime, 10 * Second);
    EXPECT_EQ(result.pendingGap, boost::optional<qint64>(0));
    EXPECT_EQ(commandsFrom(mark), c.commands);
    std::vector<std::string> printed = printedWithColours(program);
    EXPECT_EQ(printed, c.printed);
    // Both lap display timers of the couple end with the finish.
    const std::vector<std::pair<int, uint>> lapTimers =
        isCoupleB ? std::vector<std::pair<int, uint>>{{13, 0}, {12, 0}} : std::vector<std::pair<int, uint>>{{11, 0}, {10, 0}};
    EXPECT_EQ(takeShortened(), lapTimers);
    // A partner still on course keeps its running time refreshed.
    EXPECT_EQ(takeRefreshes(),
              c.partner == Partner::OnCourse ? std::vector<int>{int(c.displayMode)} : std::vector<int>{});
    // The stop is stored with its flags and the challenge, and sent once.
    const char* flags[] = {"24000004", "44000004", "28000004", "48000004"};
    const std::string stopRow = std::to_string(4 + c.track) + "/65535/" + flags[c.track - 1] + "/" +
                                (isCoupleB ? "4" : "3");
    EXPECT_NE(eventsInFile().find(stopRow), std::string::npos) << eventsInFile();
    ASSERT_FALSE(serial.sentEvents().isEmpty());
    EXPECT_EQ(serial.sentEvents().last().kind, '0');
    EXPECT_EQ(markerOf(program, c.track - 1), c.track % 2 == 1 ? "afterDown:0" : "afterUp:0");
    // The ranking hears the finish in the race's display mode; with the
    // run ranked alone its total carries the earlier runs' time.
    const auto ranked = race().realTimeRankingModel()->displays();
    ASSERT_FALSE(ranked.isEmpty());
    EXPECT_EQ(ranked.last().record.bibNumber, uint(4 + c.track));
    EXPECT_EQ(ranked.last().record.run, c.run);
    EXPECT_EQ(ranked.last().record.netTime, boost::optional<qint64>(10 * Second));
    EXPECT_EQ(ranked.last().displayMode, int(c.displayMode));
    if (c.gapsShown) {
        EXPECT_EQ(ranked.last().record.totalTime, boost::optional<qint64>(17 * Second));
    }
}

// The pages of a finish with a gap on the finishing track's board and the
// partner's, a third of each pause.
std::vector<std::string> gapPages(int track, uint run)
{
    const std::string own = std::to_string(track - 1) + ":";
    const std::string other = std::to_string(2 - track) + ":";
    const std::string ownBib = track == 1 ? "5:" : "6:";
    const std::string otherBib = track == 1 ? "6:" : "5:";
    const std::string tail = std::to_string(run) + ":65535:0:100:66";
    std::vector<std::string> pages{own + "513:" + ownBib + std::to_string(run) + ":65531:8:-:-"};
    for (const char* code : {"128:", "129:", "130:", "131:"}) {
        pages.push_back(own + code + ownBib + tail);
        pages.push_back(other + "135:" + otherBib + tail);
    }
    return pages;
}
const std::vector<std::string> GapPagesOnBoard0 = gapPages(1, 1);
const std::vector<std::string> GapPagesOnBoard1 = gapPages(2, 1);
const std::string Gap1 = "      +1.000  ";
// The same gap at couple B's race precision (hundredths).
const std::string GapB1 = "      +1.00   ";
const std::string LineFeed[2] = {"0/0:\r", "0/0:\n"};

INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerCoupleFinish,
    ::testing::Values(
        FinishCase{"PartnerRunning", 1, Partner::OnCourse, true, 1, K::SHOW_MANCHE, 0, 0, {Stopped, Running},
                   {"", ""}, {"0:513:5:1:65531:8:-:-", "0:128:5:1:65535:0:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n"}},
        FinishCase{"PartnerStoppedFaster", 1, Partner::StoppedFaster, true, 1, K::SHOW_MANCHE, 0, uint(Blue),
                   {Stopped, Stopped}, {Gap1, ""}, GapPagesOnBoard0,
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n", "0/0:GAP {1}   ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"PartnerStoppedSlower", 2, Partner::StoppedSlower, true, 1, K::SHOW_MANCHE, 0, uint(Blue),
                   {Stopped, Stopped}, {Gap1, ""}, GapPagesOnBoard1,
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {1}   ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"PartnerStoppedEqual", 2, Partner::StoppedEqual, true, 1, K::SHOW_MANCHE, 0, BothTracks,
                   {Stopped, Stopped}, {"", ""},
                   {"1:513:6:1:65531:8:-:-", "1:128:6:1:65535:0:300:200", "0:135:5:1:65535:0:300:200"},
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", LineFeed[0], LineFeed[1]}},
        FinishCase{"FirstTrackEqualPrintsNoLineFeed", 1, Partner::StoppedEqual, true, 1, K::SHOW_MANCHE, 0,
                   BothTracks, {Stopped, Stopped}, {"", ""},
                   {"0:513:5:1:65531:8:-:-", "0:128:5:1:65535:0:300:200", "1:135:6:1:65535:0:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n"}},
        FinishCase{"PartnerNeverStartedGapsNotShown", 1, Partner::NeverStarted, false, 1, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Reset}, {"", ""}, {"0:42:5:1:65531:8:-:-", "0:128:5:1:65535:0:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n"}},
        FinishCase{"GapsNotShownPartnerStopped", 2, Partner::StoppedFaster, false, 1, K::SHOW_MANCHE, 0, 0,
                   {Stopped, Stopped}, {"", ""}, {"1:513:6:1:65531:8:-:-", "1:128:6:1:65535:0:300:200"},
                   {"0/0:STOP {2}", "1/2:      10.000\r\n"}},
        FinishCase{"LaterRunShowsRunAndRaceResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Stopped}, {"", Gap1}, gapPages(2, 2),
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1], "1/2:Run result\r\n", "0/0:WINS {1} N5\r\n", "1/2:Race result\r\n",
                    "0/0:GAP T GREE", "0/0:      +1.000", LineFeed[0], LineFeed[1]}},
        FinishCase{"LaterRunTieIsTheSameTimeInRunAndRace", 2, Partner::StoppedEqual, true, 2, K::SHOW_MANCHE, 0,
                   BothTracks, {Stopped, Stopped}, {"", ""},
                   {"1:513:6:2:65531:8:-:-", "1:128:6:2:65535:0:300:200", "0:135:5:2:65535:0:300:200"},
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", LineFeed[0], LineFeed[1], "1/2:Run result\r\n",
                    "0/0:SAMETIME\r\n", "1/2:Race result\r\n", "0/0:SAMETIME", LineFeed[0], LineFeed[1]}},
        FinishCase{"LaterRunInTotalsModeHasNoRunResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_TOTAL, 0,
                   uint(Red), {Stopped, Stopped}, {"", Gap1}, gapPages(2, 2),
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"ExcludedCoupleHasNoRunResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE, uint(Red),
                   uint(Red), {Stopped, Stopped}, {"", Gap1}, gapPages(2, 2),
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        // Run 1 shows the gap in every display mode, never the run result.
        FinishCase{"Run1InTotalsModeShowsTheGap", 1, Partner::StoppedSlower, true, 1, K::SHOW_TOTAL, 0, uint(Red),
                   {Stopped, Stopped}, {"", Gap1}, GapPagesOnBoard0,
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"Run1InLapModeShowsTheGap", 2, Partner::StoppedFaster, true, 1, K::SHOW_LAP, 0, uint(Red),
                   {Stopped, Stopped}, {"", Gap1}, GapPagesOnBoard1,
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"LaterRunInLapModeHasNoRunResult", 2, Partner::StoppedFaster, true, 2, K::SHOW_LAP, 0, uint(Red),
                   {Stopped, Stopped}, {"", Gap1}, gapPages(2, 2),
                   {"0/0:STOP {2}", "1/2:      10.000\r\n", "0/0:GAP {2} ", "0/0:      +1.000", LineFeed[0],
                    LineFeed[1]}},
        // Totals with a base time: the total first, then the run's own time.
        FinishCase{"RunTimeLineInTotalsModeWithABaseTime", 1, Partner::OnCourse, true, 2, K::SHOW_TOTAL, 0, 0,
                   {Stopped, Running}, {"", ""}, {"0:513:5:2:65531:8:-:-", "0:128:5:2:65535:1:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      12.000\r\n", "0/0:RUN TIME  ", "1/2:      10.000\r\n"},
                   2 * Second, true},
        FinishCase{"NoRunTimeLineInTotalsModeWithoutABaseTime", 1, Partner::OnCourse, true, 2, K::SHOW_TOTAL, 0, 0,
                   {Stopped, Running}, {"", ""}, {"0:513:5:2:65531:8:-:-", "0:128:5:2:65535:1:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      10.000\r\n"}, 0, true},
        FinishCase{"NoRunTimeLineInRunModeWithABaseTime", 1, Partner::OnCourse, true, 2, K::SHOW_MANCHE, 0, 0,
                   {Stopped, Running}, {"", ""}, {"0:513:5:2:65531:8:-:-", "0:128:5:2:65535:0:300:200"},
                   {"0/0:STOP {1}  ", "1/2:      12.000\r\n"}, 2 * Second, true},
        // Couple B: the same routine on tracks 3 and 4, without boards.
        FinishCase{"ThirdTrackPartnerRunning", 3, Partner::OnCourse, true, 1, K::SHOW_MANCHE, 0, 0,
                   {Stopped, Running}, {"", ""}, {}, {"0/0:STOP YELLO", "1/2:      10.00\r\n"}},
        FinishCase{"FourthTrackPartnerStoppedFaster", 4, Partner::StoppedFaster, true, 1, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Stopped}, {"", GapB1}, {},
                   {"0/0:STOP {4} ", "1/2:      10.00\r\n", "0/0:GAP {4}  ", "0/0:      +1.00", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"ThirdTrackPartnerStoppedSlower", 3, Partner::StoppedSlower, true, 1, K::SHOW_MANCHE, 0,
                   uint(Red), {Stopped, Stopped}, {"", GapB1}, {},
                   {"0/0:STOP YELLO", "1/2:      10.00\r\n", "0/0:GAP {4}  ", "0/0:      +1.00", LineFeed[0],
                    LineFeed[1]}},
        FinishCase{"ThirdTrackEqualPrintsNoLineFeed", 3, Partner::StoppedEqual, true, 1, K::SHOW_MANCHE, 0,
                   BothTracks, {Stopped, Stopped}, {"", ""}, {}, {"0/0:STOP YELLO", "1/2:      10.00\r\n"}},
        FinishCase{"FourthTrackEqualPrintsALineFeed", 4, Partner::StoppedEqual, true, 1, K::SHOW_MANCHE, 0,
                   BothTracks, {Stopped, Stopped}, {"", ""}, {},
                   {"0/0:STOP {4} ", "1/2:      10.00\r\n", LineFeed[0], LineFeed[1]}},
        FinishCase{"ThirdTrackPartnerNeverStartedWinsByDefault", 3, Partner::NeverStarted, false, 1, K::SHOW_MANCHE,
                   0, uint(Red), {Stopped, Reset}, {"", ""}, {}, {"0/0:STOP YELLO", "1/2:      10.00\r\n"}},
        FinishCase{"FourthTrackLaterRunShowsRunAndRaceResult", 4, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE,
                   0, uint(Red), {Stopped, Stopped}, {"", GapB1}, {},
                   {"0/0:STOP {4} ", "1/2:      10.00\r\n", "0/0:GAP {4}  ", "0/0:      +1.00", LineFeed[0],
                    LineFeed[1], "1/2:Run result\r\n", "0/0:WINS {3} N7\r\n", "1/2:Race result\r\n",
                    "0/0:GAP T {4}", "0/0:      +1.00", LineFeed[0], LineFeed[1]}},
        FinishCase{"ThirdTrackLaterRunTieIsTheSameTimeInRunAndRace", 3, Partner::StoppedEqual, true, 2,
                   K::SHOW_MANCHE, 0, BothTracks, {Stopped, Stopped}, {"", ""}, {},
                   {"0/0:STOP YELLO", "1/2:      10.00\r\n", "1/2:Run result\r\n", "0/0:SAMETIME\r\n",
                    "1/2:Race result\r\n", "0/0:SAMETIME", LineFeed[0], LineFeed[1]}},
        FinishCase{"FourthTrackExcludedCoupleHasNoRunResult", 4, Partner::StoppedFaster, true, 2, K::SHOW_MANCHE,
                   uint(Red), uint(Red), {Stopped, Stopped}, {"", GapB1}, {},
                   {"0/0:STOP {4} ", "1/2:      10.00\r\n", "0/0:GAP {4}  ", "0/0:      +1.00", LineFeed[0],
                    LineFeed[1]}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The maximum gap ---

struct MaxGapCase
{
    const char* name;
    qint64 overMaxGap; // ticks of track 2's net time beyond track 1's plus the maximum gap
    bool isAutoMaxGap;
    qint64 maxGap;
    uint isDeleted;
    bool overflow;
};

class DualTimerMaxGap : public DualTimerPassages, public ::testing::WithParamInterface<MaxGapCase>
{
protected:
    EventPtr storedAt(uint bib, uint channel, qint64 ticks, qint64 flags)
    {
        UI::EventsListModelEx::NewEventFields values;
        values.ticks = ticks;
        return race().eventsModel()->store(boost::none, bib, 1, channel, 1, flags, values);
    }
};

TEST_P(DualTimerMaxGap, AGapBeyondTheMaximumReplacesTheLateStopAndNoneEqualToIt)
{
    const MaxGapCase& c = GetParam();
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsAutoMaxGap(c.isAutoMaxGap);
    program.setMaxGap(c.maxGap);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    auto state = worker->coupleState(DualTimerThread::CoupleA);
    state.isDeleted = c.isDeleted;
    worker->setCoupleState(DualTimerThread::CoupleA, state);
    const qint64 coupleA = EventFlags::DT_COUPLE_A_FLAG;
    const EventPtr start1 = storedAt(5, K::QSTART, Base, Red | coupleA | EventFlags::START_BIT_FLAG);
    const EventPtr start2 = storedAt(6, K::QSTART, Base + 7, Blue | coupleA | EventFlags::START_BIT_FLAG);
    ASSERT_TRUE(start1 && start2);
    worker->trackStarts().setStartEvent(1, start1);
    worker->trackStarts().setStartEvent(2, start2);
    storedAt(5, K::QSTOP, Base + 10 * Second, Red | coupleA | EventFlags::STOP_BIT_FLAG);
    worker->setStatus(1, Stopped);
    worker->setTrackResult(1, UI::PrgBaseDual::TrackResult{qint64(0), int(K::QSTOP), 10 * Second});
    worker->setStatus(2, Running);
    const qint64 net = 10 * Second + c.maxGap + c.overMaxGap;
    const EventPtr stop = storedAt(6, K::QSTOP, Base + 7 + net, Blue | coupleA | EventFlags::STOP_BIT_FLAG);
    UI::EventTimes record;
    record.bibNumber = 6;
    record.run = 1;
    record.logicalChannel = K::QSTOP;
    record.netTime = net;
    record.event = stop;
    uint winner = 0;
    paper.clear();

    worker->handleStopTrack2(record, winner);

    const std::string file = sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') "
                                                            "FROM (SELECT * FROM Events WHERE Flag & 4 ORDER BY RowIndex)"));
    if (!c.overflow) {
        EXPECT_EQ(worker->status(2), Stopped);
        EXPECT_EQ(file, "5:0 6:0");
        EXPECT_EQ(waiting(), "||");
        EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, 0U);
        return;
    }
    EXPECT_EQ(worker->status(2), Running);
    EXPECT_EQ(file, "5:0 6:32");
    // The replacement waits in the lap buffer on channel 2, for track 2
    // alone, at its start plus track 1's time plus the maximum gap.
    const QVector<EventPtr> laps = buffers.buffer(LapBuffer).events();
    ASSERT_EQ(laps.size(), 1);
    EXPECT_EQ(*laps[0]->Ticks(), Base + 7 + 10 * Second + c.maxGap);
    EXPECT_EQ(uint(laps[0]->LogicalChannel()), uint(K::QLAP2));
    EXPECT_EQ(laps[0]->Aux(), boost::optional<qint64>(1));
    EXPECT_TRUE(laps[0]->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, uint(Blue));
    const std::vector<std::string> printed = printedWithColours(program);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "1/2:\r\nMax gap {2} overflow\r\n"), printed.end());
    // The overflow is all the paper says: no stop, no gap line.
    EXPECT_EQ(printed, std::vector<std::string>{"1/2:\r\nMax gap {2} overflow\r\n"});
    ASSERT_FALSE(serial.sentEvents().isEmpty());
    EXPECT_EQ(serial.sentEvents().last().kind, 'a');
}


TEST_F(DualTimerMaxGap, ASlowerStoppedPartnerRunsAgainAndTheOwnFinishIsTakenAgain)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsAutoMaxGap(true);
    program.setMaxGap(2 * Second);
    board().setStopHold(300);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    const qint64 coupleA = EventFlags::DT_COUPLE_A_FLAG;
    const EventPtr start1 = storedAt(5, K::QSTART, Base, Red | coupleA | EventFlags::START_BIT_FLAG);
    const EventPtr start2 = storedAt(6, K::QSTART, Base + 7, Blue | coupleA | EventFlags::START_BIT_FLAG);
    worker->trackStarts().setStartEvent(1, start1);
    worker->trackStarts().setStartEvent(2, start2);
    // Track 1 stopped first at 15 s; track 2 finishes now at 10 s.
    storedAt(5, K::QSTOP, Base + 15 * Second, Red | coupleA | EventFlags::STOP_BIT_FLAG);
    worker->setStatus(1, Stopped);
    worker->setTrackResult(1, UI::PrgBaseDual::TrackResult{qint64(0), int(K::QSTOP), 15 * Second});
    worker->setStatus(2, Running);
    const EventPtr stop = storedAt(6, K::QSTOP, Base + 7 + 10 * Second, Blue | coupleA | EventFlags::STOP_BIT_FLAG);
    UI::EventTimes record;
    record.bibNumber = 6;
    record.run = 1;
    record.logicalChannel = K::QSTOP;
    record.netTime = 10 * Second;
    record.event = stop;
    uint winner = 0;
    const int mark = board().sentCommands().size();
    paper.clear();

    worker->handleStopTrack2(record, winner);

    // Both stops annulled: track 2's own finish is taken again from its copy.
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM (SELECT * "
                                             "FROM Events WHERE Flag & 4 ORDER BY RowIndex)")),
              "5:32 6:32");
    EXPECT_EQ(worker->status(1), Running);
    EXPECT_EQ(worker->status(2), Running);
    EXPECT_TRUE(race().displayFlag(1, 1));
    EXPECT_TRUE(race().displayFlag(1, 2));
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).maxGapPending, uint(Red));
    // The copy of track 2's finish in the lap buffer with its own ticks, the
    // replacement of track 1 in the stop buffer at its start plus track
    // 2's time plus the maximum gap; each marked for its own track.
    const QVector<EventPtr> laps = buffers.buffer(LapBuffer).events();
    const QVector<EventPtr> stops = buffers.buffer(StopBuffer).events();
    ASSERT_EQ(laps.size(), 1);
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(*laps[0]->Ticks(), Base + 7 + 10 * Second);
    EXPECT_EQ(laps[0]->Aux(), boost::optional<qint64>(1));
    EXPECT_EQ(*stops[0]->Ticks(), Base + 12 * Second);
    EXPECT_EQ(uint(stops[0]->LogicalChannel()), uint(K::QSTOP));
    EXPECT_EQ(stops[0]->Aux(), boost::optional<qint64>(0));
    EXPECT_TRUE(laps[0]->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
    EXPECT_TRUE(stops[0]->hasFlag(EventFlags::DT_MOVED_MARKER_FLAG));
    EXPECT_EQ(commandsFrom(mark), (std::vector<std::string>{"0:67:0:0:65531:8:-:-", "0:512:5:1:65531:0:-:-",
                                                            "1:128:6:1:65535:0:-:-"}));
    EXPECT_TRUE(board().clearedQueues().contains(0));
    const std::vector<std::string> printed = printedWithColours(program);
    const std::vector<std::string> notices = {"0/0:STOP {1} annulled!\r\n", "1/2:\r\nMax gap {1} overflow\r\n"};
    auto at = printed.begin();
    for (const std::string& notice : notices) {
        at = std::find(at, printed.end(), notice);
        EXPECT_NE(at, printed.end()) << notice;
    }
    // Nothing else goes to paper: the partner's time and no gap line.
    EXPECT_EQ(printed, notices);
    // The partner's finish leaves the ranking.
    const auto purges = race().realTimeRankingModel()->purges();
    ASSERT_FALSE(purges.isEmpty());
    EXPECT_EQ(purges.last().bibNumber, 5);
    EXPECT_EQ(purges.last().run, 1U);
    EXPECT_EQ(purges.last().logicalChannel, uint(K::QSTOP));
    EXPECT_TRUE(purges.last().refresh);
    // The lines heard both finishes annulled.
    int annulled = 0;
    for (const auto& sent : serial.sentEvents())
        annulled += sent.kind == 'a' ? 1 : 0;
    EXPECT_EQ(annulled, 2);
    EXPECT_EQ(winner, 0U);
}


// With half turns handled the second track's line of the lap buffer is its
// half turn: its replacement goes to the line it finishes on, and is its
// finish there.
TEST_F(DualTimerMaxGap, WithHalfTurnsTheReplacementGoesToTheLineTheTrackFinishesOn)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsAutoMaxGap(true);
    program.setMaxGap(2 * Second);
    program.setIsHandleHalfTurn(true);
    race().setLapToBeStop(0);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    const qint64 coupleA = EventFlags::DT_COUPLE_A_FLAG;
    worker->trackStarts().setStartEvent(1, storedAt(5, K::QSTART, Base, Red | coupleA | EventFlags::START_BIT_FLAG));
    worker->trackStarts().setStartEvent(2, storedAt(6, K::QSTART, Base, Blue | coupleA | EventFlags::START_BIT_FLAG));
    storedAt(5, K::QSTOP, Base + 10 * Second, Red | coupleA | EventFlags::STOP_BIT_FLAG);
    worker->setStatus(1, Stopped);
    worker->setTrackResult(1, UI::PrgBaseDual::TrackResult{qint64(0), int(K::QSTOP), 10 * Second});
    worker->setStatus(2, Running);
    program.listAfterDown()->addItem(1, true);
    UI::EventTimes record;
    record.bibNumber = 6;
    record.run = 1;
    record.netTime = 15 * Second;
    record.event = storedAt(6, K::QSTOP, Base + 15 * Second, Blue | coupleA | EventFlags::STOP_BIT_FLAG);
    uint winner = 0;

    worker->handleStopTrack2(record, winner);
    EXPECT_EQ(waiting(), "|" + buffers.keys(StopBuffer).value(0).toStdString() + "|");
    worker->turn(UI::ProgramWorker::NewEventCommand);
    worker->endTurns();

    EXPECT_EQ(worker->status(2), Stopped);
    EXPECT_EQ(worker->trackResult(2).netTime, 12 * Second);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || Ticks, ' ') FROM (SELECT * FROM "
                                             "Events WHERE Flag & 4 AND NOT Flag & 32 ORDER BY BibNumber)")),
              "5:" + std::to_string(Base + 10 * Second) + " 6:" + std::to_string(Base + 12 * Second));
}


// The check finds the late track's start missing: nothing is replaced, the
// finish is taken as it came, and one line says why.
TEST_F(DualTimerMaxGap, AMissingStartTakesTheFinishAsItCame)
{
    PrgDualTimer& program = openWithWorker(QStringLiteral("DT_CY"));
    program.setIsAutoMaxGap(true);
    program.setMaxGap(2 * Second);
    worker->setCurrentBibNumber(1, 5);
    worker->setCurrentBibNumber(2, 6);
    const qint64 coupleA = EventFlags::DT_COUPLE_A_FLAG;
    storedAt(5, K::QSTOP, Base + 10 * Second, Red | coupleA | EventFlags::STOP_BIT_FLAG);
    worker->setStatus(1, Stopped);
    worker->setTrackResult(1, UI::PrgBaseDual::TrackResult{qint64(0), int(K::QSTOP), 10 * Second});
    worker->setStatus(2, Running);
    UI::EventTimes record;
    record.bibNumber = 6;
    record.run = 1;
    record.netTime = 15 * Second;
    record.event = storedAt(6, K::QSTOP, Base + 15 * Second, Blue | coupleA | EventFlags::STOP_BIT_FLAG);
    uint winner = 0;
    {
        QMutexLocker lock(&loggedMutex);
        logged.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);

    worker->handleStopTrack2(record, winner);

    qInstallMessageHandler(previous);
    EXPECT_EQ(worker->status(2), Stopped);
    EXPECT_EQ(worker->trackResult(2).netTime, 15 * Second);
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM (SELECT * "
                                             "FROM Events WHERE Flag & 4 ORDER BY RowIndex)")),
              "5:0 6:0");
    QMutexLocker lock(&loggedMutex);
    EXPECT_EQ(logged.filter(QStringLiteral("finds a start or stop missing")).size(), 1) << logged.join('\n').toStdString();
}

constexpr qint64 TwoSeconds = 2 * Second;

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DualTimerMaxGap,
    ::testing::Values(MaxGapCase{"EqualToTheMaximumIsAccepted", 0, true, TwoSeconds, 0, false},
                      MaxGapCase{"OneTickMoreOverflows", 1, true, TwoSeconds, 0, true},
                      MaxGapCase{"CheckOffWithoutAutoMaxGap", 1, false, TwoSeconds, 0, false},
                      MaxGapCase{"CheckOffWithAZeroMaximum", 3 * Second, true, 0, 0, false},
                      MaxGapCase{"CheckOffWithADeletedTrack", 1, true, TwoSeconds, uint(Red), false}),
    [](const auto& param) { return std::string(param.param.name); });

// Through the turns: the late track's stop, or the partner's, is annulled;
// the replacements come back through the loop to their own tracks, and the
// race file ends with one valid stop per track.
struct OverflowCase
{
    const char* name;
    double first;  // seconds of the first finish
    int firstTrack;
    double second;
    int secondTrack;
    qint64 net1;   // the valid finishes' net times at the end
    qint64 net2;
};

class DualTimerOverflow : public DualTimerPassages, public ::testing::WithParamInterface<OverflowCase>
{
};

TEST_P(DualTimerOverflow, TheReplacementsFinishTheirOwnTracksOnce)
{
    const OverflowCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    program.setIsAutoMaxGap(true);
    program.setMaxGap(TwoSeconds);
    pass(c.firstTrack, c.first, QStringLiteral("first"));
    pass(c.secondTrack, c.second, QStringLiteral("second"));

    EXPECT_EQ(worker->status(1), Stopped);
    EXPECT_EQ(worker->status(2), Stopped);
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || Ticks, ' ') FROM (SELECT * FROM "
                                             "Events WHERE Flag & 4 AND NOT Flag & 32 ORDER BY BibNumber)")),
              "5:" + std::to_string(Base + c.net1) + " 6:" + std::to_string(Base + c.net2));
    EXPECT_EQ(worker->trackResult(1).netTime, c.net1);
    EXPECT_EQ(worker->trackResult(2).netTime, c.net2);
    // The lines last heard of each stop what the race file holds of it:
    // the two valid ones as finishes, each annulled one as annulled.
    std::map<std::string, char> lastHeard;
    for (const auto& sent : serial.sentEvents()) {
        if (sent.event->hasFlag(EventFlags::STOP_BIT_FLAG))
            lastHeard[sent.event->idEvent().toString().toStdString()] = sent.kind;
    }
    int valid = 0;
    for (const auto& [key, kind] : lastHeard) {
        const bool annulled = sqlite3(path(), QStringLiteral("SELECT Flag & %1 FROM Events WHERE idEvent = '%2'")
                                                  .arg(AnnulledBit)
                                                  .arg(QString::fromStdString(key))) != "0";
        EXPECT_EQ(kind, annulled ? 'a' : '0') << key;
        valid += annulled ? 0 : 1;
    }
    EXPECT_EQ(valid, 2);
}

INSTANTIATE_TEST_SUITE_P(
    EitherTrack, DualTimerOverflow,
    ::testing::Values(
        // Track 2 five seconds after track 1: it finishes at 12 s.
        OverflowCase{"SecondToFinishIsLate", 10.0, 1, 15.0, 2, 10 * Second, 12 * Second},
        // Track 1 stopped first, at 15 s, and track 2 at 10 s: track 1 runs
        // again and finishes at 12 s, track 2's finish is taken again.
        OverflowCase{"FirstToFinishIsLate", 15.0, 1, 10.0, 2, 12 * Second, 10 * Second},
        OverflowCase{"SecondTrackFirstAndLate", 15.0, 2, 10.0, 1, 10 * Second, 12 * Second}),
    [](const auto& param) { return std::string(param.param.name); });

// Couple B's maximum gap: the replacements go to tracks 3 and 4 through
// their own buffers and come back to them; no board command, and board 0's
// queue emptied when the partner runs again.
struct CoupleBOverflowCase
{
    const char* name;
    double third; // seconds of each track's finish; couple B started at 1 s
    double fourth;
    bool isThirdFirst;
    qint64 net3;
    qint64 net4;
    bool isBoardCleared;
};

class DualTimerCoupleBOverflow : public DualTimerPassages, public ::testing::WithParamInterface<CoupleBOverflowCase>
{
};

TEST_P(DualTimerCoupleBOverflow, TheReplacementsFinishTracksThreeAndFourOnce)
{
    const CoupleBOverflowCase& c = GetParam();
    PrgDualTimer& program = startCoupleB();
    program.setIsAutoMaxGap(true);
    program.setMaxGap(TwoSeconds);
    const int mark = board().sentCommands().size();
    if (c.isThirdFirst) {
        pass(3, c.third, QStringLiteral("third"));
        pass(4, c.fourth, QStringLiteral("fourth"));
    } else {
        pass(4, c.fourth, QStringLiteral("fourth"));
        pass(3, c.third, QStringLiteral("third"));
    }

    EXPECT_EQ(worker->status(3), Stopped);
    EXPECT_EQ(worker->status(4), Stopped);
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(worker->trackResult(3).netTime, c.net3);
    EXPECT_EQ(worker->trackResult(4).netTime, c.net4);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || Ticks || ':' || printf('%x', "
                                             "Flag & 2080407559), ' ') FROM (SELECT * FROM Events WHERE Flag & 4 AND "
                                             "NOT Flag & 32 ORDER BY BibNumber)")),
              "7:" + std::to_string(Base + Second + c.net3) + ":28000004 8:" + std::to_string(Base + Second + c.net4) +
                  ":48000004");
    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_EQ(board().clearedQueues().contains(0), c.isBoardCleared);
}

INSTANTIATE_TEST_SUITE_P(
    CoupleB, DualTimerCoupleBOverflow,
    ::testing::Values(CoupleBOverflowCase{"FourthLate", 11.0, 16.0, true, 10 * Second, 12 * Second, false},
                      CoupleBOverflowCase{"ThirdStoppedFirstAndLate", 16.0, 11.0, true, 12 * Second, 10 * Second, true},
                      CoupleBOverflowCase{"FourthStoppedFirstAndLate", 11.0, 16.0, false, 10 * Second, 12 * Second,
                                          true}),
    [](const auto& param) { return std::string(param.param.name); });

// A maximum off the race's precision while net times round up: the
// replacement's time rounds past the maximum, and is still no overflow.
// Each track ends with one valid stop, nothing waits and the loop is idle.
struct RoundedOverflowCase
{
    const char* name;
    bool isIaafRule;
    qlonglong roundingTenths; // of the precision's unit
    qint64 offPrecision;       // ticks of the maximum past two seconds
    double first;
    int firstTrack;
    double second;
    int secondTrack;
    int replacedTrack;         // the track that finishes at the maximum
    std::string stops;         // "bib:annulled bit" of the stops, in order
};

class DualTimerRoundedOverflow : public DualTimerPassages, public ::testing::WithParamInterface<RoundedOverflowCase>
{
};

TEST_P(DualTimerRoundedOverflow, AReplacementRoundedUpFinishesItsTrackOnce)
{
    const RoundedOverflowCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    race().setIsIaafRule(c.isIaafRule);
    race().setTimeRounding(c.roundingTenths);
    const qint64 unit = race().precisionTicks();
    ASSERT_GT(unit, c.offPrecision);
    program.setIsAutoMaxGap(true);
    program.setMaxGap(TwoSeconds + c.offPrecision);

    pass(c.firstTrack, c.first, QStringLiteral("first"));
    pass(c.secondTrack, c.second, QStringLiteral("second"));

    EXPECT_EQ(worker->status(1), Stopped);
    EXPECT_EQ(worker->status(2), Stopped);
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(takeMailbox(), std::vector<int>{});
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM (SELECT * "
                                             "FROM Events WHERE Flag & 4 ORDER BY RowIndex)")),
              c.stops);
    // The replaced track's valid stop lies the maximum past the other's
    // time; its net time is that rounded up to the next unit.
    const int other = 3 - c.replacedTrack;
    const qint64 otherNet = worker->trackResult(other).netTime;
    const std::string bib = c.replacedTrack == 1 ? "5" : "6";
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT Ticks FROM Events WHERE Flag & 4 AND NOT Flag & 32 AND "
                                             "BibNumber = %1")
                                  .arg(QString::fromStdString(bib))),
              std::to_string(Base + otherNet + TwoSeconds + c.offPrecision));
    EXPECT_EQ(worker->trackResult(c.replacedTrack).netTime, otherNet + TwoSeconds + unit);
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleA).winner, uint(other == 1 ? Red : Blue));
}

INSTANTIATE_TEST_SUITE_P(
    RoundedUp, DualTimerRoundedOverflow,
    ::testing::Values(
        RoundedOverflowCase{"LateSecondUnderTheUpwardRule", true, 0, 1, 10.0, 1, 15.0, 2, 2, "5:0 6:32 6:0"},
        RoundedOverflowCase{"LateSecondPastTheThreshold", false, 5, 25, 10.0, 1, 15.0, 2, 2, "5:0 6:32 6:0"},
        RoundedOverflowCase{"LateFirstUnderTheUpwardRule", true, 0, 1, 15.0, 1, 10.0, 2, 1,
                            "5:32 6:32 6:0 5:0"},
        RoundedOverflowCase{"LateFirstPastTheThreshold", false, 5, 25, 15.0, 1, 10.0, 2, 1, "5:32 6:32 6:0 5:0"}),
    [](const auto& param) { return std::string(param.param.name); });

// The race file refuses to annul a stop the maximum gap would replace. A
// refused stop of the finishing track, or of the stopped partner, keeps
// the finish as it came: one log line, the stop sent and printed as the
// finish it still is. A partner whose stop was annulled runs again and
// finishes at its replacement, while the finishing track's own stop,
// refused, stands.
struct RefusedAnnulCase
{
    const char* name;
    double first; // seconds of track 1's finish; track 2 finishes after it
    double second;
    uint refusedBib;
    std::string stops;   // "bib:annulled bit" of the stops, in order
    std::string heard;   // "bib:kind" the lines last heard of each stop, in order
    qint64 net1;         // the tracks' net times at the end
    qint64 net2;
    bool isGapPrinted;
    std::vector<std::string> notices; // printed, in order
};

class DualTimerRefusedAnnul : public DualTimerPassages, public ::testing::WithParamInterface<RefusedAnnulCase>
{
};

TEST_P(DualTimerRefusedAnnul, AStopTheFileKeepsValidStandsAsAFinish)
{
    const RefusedAnnulCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    program.setIsAutoMaxGap(true);
    program.setMaxGap(TwoSeconds);
    pass(1, c.first, QStringLiteral("first"));
    exec(QStringLiteral("CREATE TRIGGER refuseAnnul BEFORE UPDATE ON Events WHEN OLD.BibNumber = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'read only'); END")
             .arg(c.refusedBib));
    paper.clear();
    {
        QMutexLocker lock(&loggedMutex);
        logged.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);

    pass(2, c.second, QStringLiteral("second"));

    qInstallMessageHandler(previous);
    exec(QStringLiteral("DROP TRIGGER refuseAnnul"));
    EXPECT_EQ(worker->status(1), Stopped);
    EXPECT_EQ(worker->status(2), Stopped);
    EXPECT_EQ(waiting(), "||");
    EXPECT_EQ(worker->trackResult(1).netTime, c.net1);
    EXPECT_EQ(worker->trackResult(2).netTime, c.net2);
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || (Flag & 32), ' ') FROM (SELECT * "
                                             "FROM Events WHERE Flag & 4 ORDER BY RowIndex)")),
              c.stops);
    // What the lines last heard of each stop, in the file's order.
    std::map<std::string, char> lastHeard;
    for (const auto& sent : serial.sentEvents())
        lastHeard[sent.event->idEvent().toString().toStdString()] = sent.kind;
    std::string heard;
    for (const QString& key : QString::fromStdString(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || "
                                                                                  "'=' || idEvent, ' ') FROM (SELECT "
                                                                                  "* FROM Events WHERE Flag & 4 ORDER "
                                                                                  "BY RowIndex)")))
                                  .split(QLatin1Char(' '))) {
        const QStringList parts = key.split(QLatin1Char('='));
        const auto found = lastHeard.find(parts.value(1).toStdString());
        heard += (heard.empty() ? "" : " ") + parts.value(0).toStdString() + ":" +
                 (found == lastHeard.end() ? '-' : found->second);
    }
    EXPECT_EQ(heard, c.heard);
    const std::vector<std::string> printed = printedWithColours(program);
    EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                            [](const std::string& piece) { return piece.rfind("0/0:GAP ", 0) == 0; }),
              c.isGapPrinted ? 1 : 0);
    auto at = printed.begin();
    for (const std::string& notice : c.notices) {
        at = std::find(at, printed.end(), notice);
        EXPECT_NE(at, printed.end()) << notice;
    }
    QMutexLocker lock(&loggedMutex);
    EXPECT_EQ(logged.filter(QStringLiteral("the finish is taken as it came")).size(), 1)
        << logged.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Refused, DualTimerRefusedAnnul,
    ::testing::Values(
        // Track 2 late by five seconds, its own stop kept valid.
        RefusedAnnulCase{"LateStopKept", 10.0, 15.0, 6, "5:0 6:0", "5:0 6:0", 10 * Second, 15 * Second, true, {}},
        // Track 1 stopped first and late, its stop kept valid: both stand.
        RefusedAnnulCase{"LatePartnerStopKept", 15.0, 10.0, 5, "5:0 6:0", "5:0 6:0", 15 * Second, 10 * Second, true,
                         {}},
        // Track 1's stop annulled and replaced, track 2's own kept valid:
        // track 2 finished while track 1 ran again.
        RefusedAnnulCase{"OwnStopKeptWhileThePartnerRunsAgain", 15.0, 10.0, 6, "5:32 6:0 5:0", "5:a 6:0 5:0",
                         12 * Second, 10 * Second, true,
                         {"0/0:STOP {1} annulled!\r\n", "1/2:\r\nMax gap {1} overflow\r\n"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- What a finishing passage is to its track ---

struct PassageCase
{
    const char* name;
    int track;
    bool downLine;         // the passage's line
    bool handleHalfTurn;
    bool changeTrack;
    bool alreadyStopped;   // the track finished before
    bool stored;           // the passage became the track's stop
    const char* marker;    // where the track's marker ends
    const char* locked;    // keys in the locked stop buffer
};

class DualTimerPassage : public DualTimerPassages, public ::testing::WithParamInterface<PassageCase>
{
};

TEST_P(DualTimerPassage, ParkedHalfTurnOrFinish)
{
    const PassageCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    program.setIsHandleHalfTurn(c.handleHalfTurn);
    program.setIsChangeTrackAfterStart(c.changeTrack);
    program.setTimeLapBlocked(3);
    if (c.alreadyStopped)
        worker->setStatus(c.track, Stopped);
    placeBefore(program, c.track - 1, c.downLine);
    placeBefore(program, 2 - c.track, !c.downLine);
    const std::string before = storedEvents();
    race().setDisplayFlag(c.track, 1, false);
    race().setDisplayFlag(c.track, 2, false);

    if (c.downLine)
        impulse(StopBuffer, K::QSTOP, 10.0, QStringLiteral("passage"));
    else
        impulse(LapBuffer, K::QLAP2, 10.0, QStringLiteral("passage"));
    turns();

    const std::string after = storedEvents();
    EXPECT_EQ(after != before, c.stored) << after;
    EXPECT_EQ(markerOf(program, c.track - 1), c.marker);
    EXPECT_EQ(buffers.keys(UI::LOCKED_STOP_EVENTS_BUFFER).join(',').toStdString(), c.locked);
    EXPECT_EQ(waiting(), "||");
    if (c.alreadyStopped)
        return;
    EXPECT_EQ(worker->status(c.track), c.stored ? Stopped : Running);
    // A half turn keeps the running time shown; a finish ends it.
    EXPECT_EQ(race().displayFlag(c.track, 1), !c.stored);
    EXPECT_EQ(race().displayFlag(c.track, 2), !c.stored);
    const auto marker = (c.downLine ? program.listAfterDown() : program.listAfterUp())->getFromItemIndex(c.track - 1);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->IsArrived(), c.stored);
    EXPECT_EQ(marker->TimerValue(), c.stored ? 0 : 30);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, DualTimerPassage,
    ::testing::Values(
        PassageCase{"AlreadyStoppedIsParked", 1, true, false, false, true, false, "beforeDown:0", "passage"},
        PassageCase{"FinishWithoutHalfTurns", 1, true, false, false, false, true, "afterDown:0", ""},
        PassageCase{"FirstTrackHalfTurnOnTheDownLine", 1, true, true, false, false, false, "afterDown:0", ""},
        PassageCase{"FirstTrackFinishesOnTheUpLine", 1, false, true, false, false, true, "afterUp:0", ""},
        PassageCase{"FirstTrackChangedHalfTurnOnTheUpLine", 1, false, true, true, false, false, "afterUp:0", ""},
        PassageCase{"FirstTrackChangedFinishesOnTheDownLine", 1, true, true, true, false, true, "afterDown:0", ""},
        PassageCase{"SecondTrackHalfTurnOnTheUpLine", 2, false, true, false, false, false, "afterUp:0", ""},
        PassageCase{"SecondTrackFinishesOnTheDownLine", 2, true, true, false, false, true, "afterDown:0", ""},
        PassageCase{"SecondTrackChangedHalfTurnOnTheDownLine", 2, true, true, true, false, false, "afterDown:0", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DualTimerPassages, AScreenMadePassageOfADraggedMarkerFinishesWithoutASecondMove)
{
    PrgDualTimer& program = startCoupleA();
    // The operator dragged track 1's marker past the down lane's line.
    placeBefore(program, 0, true);
    ASSERT_TRUE(program.listBeforeDown()->moveItem(0, *program.listAfterDown(), 0));
    worker->pushItemEvent(0, true, Base + 10 * Second);
    turns();

    EXPECT_EQ(worker->status(1), Stopped);
    EXPECT_EQ(worker->trackResult(1).netTime, 10 * Second);
    EXPECT_EQ(markerOf(program, 0), "afterDown:0");
    const auto marker = program.listAfterDown()->getFromItemIndex(0);
    ASSERT_TRUE(marker);
    // Not moved again: the drag left it not arrived.
    EXPECT_FALSE(marker->IsArrived());
    EXPECT_NE(storedEvents().find("5/1/65535/24000004/3"), std::string::npos) << storedEvents();
}

TEST_F(DualTimerPassages, AFinishOfCoupleBEndsOnlyItsOwnLapDisplayTimers)
{
    startCoupleB();
    ASSERT_EQ(worker->status(3), Running);
    takeShortened();
    const int mark = board().sentCommands().size();

    pass(3, 11.0, QStringLiteral("finish3"));

    EXPECT_EQ(worker->status(3), Stopped);
    EXPECT_EQ(worker->trackResult(3).netTime, 10 * Second);
    EXPECT_EQ(takeShortened(), (std::vector<std::pair<int, uint>>{{13, 0}, {12, 0}}));
    // Couple B has no board.
    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_NE(storedEvents().find("7/1/65535/28000004/4"), std::string::npos) << storedEvents();
}

TEST_F(DualTimerPassages, CoupleBFinishesAndLapsWithItsGapAndWithoutBoards)
{
    PrgDualTimer& program = startCoupleB();
    race().setLapToBeStop(2);
    const int mark = board().sentCommands().size();
    pass(3, 6.0, QStringLiteral("lap3"));
    placeBefore(program, 3, false);
    pass(4, 6.5, QStringLiteral("lap4"));
    EXPECT_EQ(worker->gapText(4).toStdString(), "      +0.50   ");
    EXPECT_EQ(worker->gapText(3).toStdString(), "");
    placeBefore(program, 2, true);
    placeBefore(program, 3, false);
    pass(4, 10.0, QStringLiteral("finish4"));
    paper.clear();
    pass(3, 11.5, QStringLiteral("finish3"));

    EXPECT_EQ(commandsFrom(mark), std::vector<std::string>{});
    EXPECT_EQ(worker->coupleState(DualTimerThread::CoupleB).winner, uint(Blue));
    EXPECT_EQ(worker->gapText(3).toStdString(), "      +1.50   ");
    EXPECT_EQ(printedWithColours(program),
              (std::vector<std::string>{"0/0:STOP YELLO", "1/2:      10.50\r\n", "0/0:GAP {3}", "0/0:      +1.50",
                                        "0/0:\r", "0/0:\n"}));
    EXPECT_NE(storedEvents().find("7/1/1/28000002/4 8/1/1/48000002/4 8/1/65535/48000004/4 7/1/65535/28000004/4"),
              std::string::npos)
        << storedEvents();
}

// --- What the boards read ---

// The boards read the tracks from the program object; the worker renews
// that copy with each command it handles, so that a start, a lap and a
// finish are read as they left the tracks.
// The reset and the new challenge queue their board commands straight to
// the boards; the tracks those commands show are published first.
TEST_F(DualTimerPassages, TheBoardsReadTheResetAndTheNewChallengeAsTheirCommandsGo)
{
    PrgDualTimer& program = startCoupleA();
    placeBefore(program, 0, true);
    pass(1, 10.0, QStringLiteral("finish"));
    ASSERT_EQ(program.trackBoardState().statuses, (std::array<int, 2>{2, 1}));

    worker->resetTracks(false, true);
    EXPECT_EQ(program.trackBoardState().statuses, (std::array<int, 2>{0, 0}));

    worker->setCurrentBibNumber(1, 11);
    worker->setCurrentBibNumber(2, 12);
    worker->prepareChallenge();
    const auto bibs = program.trackBoardState().bibNumbers;
    EXPECT_EQ(bibs[0], 11U);
    EXPECT_EQ(bibs[1], 12U);
}

TEST_F(DualTimerPassages, TheBoardsReadTheTracksAsEachCommandLeavesThem)
{
    PrgDualTimer& program = startCoupleA();
    race().setLapToBeStop(2);
    using State = UI::DualLanes::TrackBoardState;
    const auto result = [](const State& state, int index) -> std::string {
        const auto& kept = state.results[size_t(index)];
        return kept ? std::to_string(kept->logicalChannel) + "@" + std::to_string(kept->netTime.value_or(-1)) : "-";
    };

    State state = program.trackBoardState();
    EXPECT_EQ(state.statuses, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(state.bibNumbers, (std::array<uint, 4>{5, 6, DualTimerThread::NoBib, DualTimerThread::NoBib}));
    ASSERT_TRUE(state.startEvents[0] && state.startEvents[1]);
    EXPECT_EQ(state.startEvents[0]->Ticks(), boost::optional<qint64>(Base));
    EXPECT_EQ(state.startEvents[1]->Ticks(), boost::optional<qint64>(Base));
    EXPECT_EQ(state.runs, (std::array<uint, 2>{1, 1}));
    EXPECT_EQ(state.showsRunningTime, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(result(state, 0) + " " + result(state, 1), "- -");

    pass(1, 5.0, QStringLiteral("lap"));
    state = program.trackBoardState();
    EXPECT_EQ(result(state, 0) + " " + result(state, 1), "1@" + std::to_string(5 * Second) + " -");
    EXPECT_EQ(state.statuses, (std::array<int, 2>{1, 1}));

    placeBefore(program, 0, true);
    pass(1, 10.0, QStringLiteral("finish"));
    state = program.trackBoardState();
    EXPECT_EQ(state.statuses, (std::array<int, 2>{2, 1}));
    EXPECT_EQ(result(state, 0), "65535@" + std::to_string(10 * Second));
    EXPECT_EQ(state.showsRunningTime, (std::array<bool, 2>{false, true}));

    // A change made outside the loop reaches the boards with the next
    // command the worker handles.
    auto couple = worker->coupleState(DualTimerThread::CoupleA);
    couple.excluded = uint(Red);
    couple.isDeleted = uint(Blue);
    worker->setCoupleState(DualTimerThread::CoupleA, couple);
    worker->trackStarts().setDisplayBaseTime(2, 3 * Second);
    EXPECT_EQ(program.trackBoardState().invalidTracks, 0U);
    worker->turn(UI::ProgramWorker::WakeCommand);
    worker->endTurns();
    state = program.trackBoardState();
    EXPECT_EQ(state.invalidTracks, uint(Red));
    EXPECT_EQ(state.deletedTracks, uint(Blue));
    EXPECT_EQ(state.baseTimes, (std::array<qint64, 2>{0, 3 * Second}));
}

// --- The laps ---

struct LapCase
{
    const char* name;
    std::function<void(PrgDualTimer&, DualTimerThread&, UI::RunningRace&)> setUp;
    std::vector<std::pair<int, double>> passages; // track, seconds
    const char* laps;                              // the rows after the two starts
    std::vector<std::string> gaps;                 // tracks 1 and 2
    std::vector<std::string> commands;             // of the last passage
    std::vector<std::string> printed;              // of the last passage
    std::vector<std::pair<int, uint>> loaded;      // lap display timers of the last passage
    std::vector<int> refreshes = {};               // running-time refreshes of the last passage
    // The running-time flags of the last passage, "1" set: track 1's first
    // and second, then track 2's; unchecked when null.
    const char* flags = nullptr;
};

class DualTimerLaps : public DualTimerPassages, public ::testing::WithParamInterface<LapCase>
{
};

TEST_P(DualTimerLaps, ALapIsStoredWithItsGapToThePartnerAtTheSameLap)
{
    const LapCase& c = GetParam();
    PrgDualTimer& program = startCoupleA();
    race().setLapToBeStop(4);
    c.setUp(program, *worker, race());
    const std::string starts = storedEvents();
    int mark = 0;
    for (const auto& [track, seconds] : c.passages) {
        placeBefore(program, track - 1, track == 1);
        mark = board().sentCommands().size();
        paper.clear();
        takeLoaded();
        takeRefreshes();
        for (const int shown : {1, 2}) {
            race().setDisplayFlag(shown, 1, false);
            race().setDisplayFlag(shown, 2, false);
        }
        pass(track, seconds, QStringLiteral("lap%1").arg(track));
    }

    const std::string all = storedEvents();
    EXPECT_EQ(all.substr(std::min(all.size(), starts.size() + 1)), c.laps);
    EXPECT_EQ(gapTexts(), c.gaps);
    EXPECT_EQ(commandsFrom(mark), c.commands);
    EXPECT_EQ(printedWithColours(program), c.printed);
    EXPECT_EQ(takeLoaded(), c.loaded);
    EXPECT_EQ(takeRefreshes(), c.refreshes);
    if (c.flags) {
        std::string flags;
        for (const int shown : {1, 2}) {
            for (const int which : {1, 2})
                flags += race().displayFlag(shown, which) ? "1" : "0";
        }
        EXPECT_EQ(flags, c.flags);
    }
    EXPECT_EQ(waiting(), "||");
}

const auto NoSetUp = [](PrgDualTimer&, DualTimerThread&, UI::RunningRace&) {};
const std::string Lap1Red = "0/0:LAP1 {1}  ";
const std::string Lap1Green = "0/0:LAP1 {2}";
// Track 1's and track 2's board commands of their first lap.
const std::vector<std::string> Lap1Board0 = {"0:513:5:1:65531:8:-:-", "0:128:5:1:1:0:300:200",
                                             "0:512:5:1:65531:0:-:-"};
const std::vector<std::string> Lap1Board1 = {"1:513:6:1:65531:8:-:-", "1:128:6:1:1:0:300:200",
                                             "1:512:6:1:65531:0:-:-"};

INSTANTIATE_TEST_SUITE_P(
    Passages, DualTimerLaps,
    ::testing::Values(
        LapCase{"RefusedWhileNotRunning", [](auto&, auto& w, auto&) { w.setStatus(1, Stopped); }, {{1, 5.0}}, "",
                {"", ""}, {}, {}, {}, {}, "1110"},
        LapCase{"RefusedWhenNotNewer",
                [](auto&, auto& w, auto&) {
                    w.setTrackResult(1, UI::PrgBaseDual::TrackResult{boost::none, 1, 4 * Second});
                },
                {{1, 5.0}}, "", {"", ""}, {}, {}, {}, {}, "1110"},
        LapCase{"HalfTurnStoresNothing", [](auto& p, auto&, auto&) { p.setIsHandleHalfTurn(true); }, {{1, 5.0}}, "",
                {"", ""}, {}, {}, {}, {}, "1100"},
        LapCase{"FirstOfTheCouple", NoSetUp, {{1, 5.0}}, "5/1/1/24000002/3", {"", ""}, Lap1Board0,
                {Lap1Red, "1/2:       5.000\r\n"}, {{11, 200}}},
        LapCase{"SecondSlowerShowsTheGap", NoSetUp, {{1, 5.0}, {2, 5.5}}, "5/1/1/24000002/3 6/1/1/44000002/3",
                {"", "      +0.500  "}, Lap1Board1,
                {Lap1Green, "1/2:       5.500\r\n", "0/0:GAP {2} ", "0/0:      +0.500\r\n"}, {{10, 200}}},
        LapCase{"SecondAheadOnTotalsShowsTheGapOnTheFirst",
                [](auto&, auto& w, auto&) { w.trackStarts().setDisplayBaseTime(1, Second); },
                {{1, 5.0}, {2, 5.5}}, "5/1/1/24000002/3 6/1/1/44000002/3", {"      +0.500  ", ""}, Lap1Board1,
                {Lap1Green, "1/2:       5.500\r\n", "0/0:GAP {1}   ", "0/0:      +0.500\r\n"}, {{10, 200}}},
        LapCase{"EqualTimesShowNoGap", NoSetUp, {{1, 5.0}, {2, 5.0}}, "5/1/1/24000002/3 6/1/1/44000002/3",
                {"", ""}, Lap1Board1, {Lap1Green, "1/2:       5.000\r\n"}, {{10, 200}}},
        LapCase{"PartnerStoppedLoadsNoTimerAndSendsNoCommand",
                [](auto&, auto& w, auto&) { w.setStatus(2, Stopped); }, {{1, 5.0}}, "5/1/1/24000002/3", {"", ""},
                {}, {Lap1Red, "1/2:       5.000\r\n"}, {}, {}, "1100"},
        // In lap mode the running time is refreshed again from the track
        // that started first, here track 1.
        LapCase{"LapModeRefreshesFromTheFirstStartedTrack",
                [](auto&, auto&, auto& r) { r.setDisplayMode(Qiv3Enum::SHOW_LAP); }, {{1, 5.0}}, "5/1/1/24000002/3",
                {"", ""}, Lap1Board0, {Lap1Red, "1/2:       5.000\r\n"}, {{11, 200}}, {int(Qiv3Enum::SHOW_LAP)},
                "1111"},
        LapCase{"LapModeNotRefreshedFromTheOtherTrack",
                [](auto&, auto&, auto& r) { r.setDisplayMode(Qiv3Enum::SHOW_LAP); }, {{1, 5.0}, {2, 5.5}},
                "5/1/1/24000002/3 6/1/1/44000002/3", {"", "      +0.500  "}, Lap1Board1,
                {Lap1Green, "1/2:       5.500\r\n", "0/0:GAP {2} ", "0/0:      +0.500\r\n"}, {{10, 200}}, {},
                "1111"},
        LapCase{"GapsNotShownForTheRun", [](auto&, auto&, auto& r) { r.setBestTimeOfRuns(1); },
                {{1, 5.0}, {2, 5.5}}, "5/1/1/24000002/3 6/1/1/44000002/3", {"", ""}, Lap1Board1,
                {Lap1Green, "1/2:       5.500\r\n"}, {{10, 200}}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- On the worker's own thread ---

struct ThreadCase
{
    const char* name;
    double finish1; // seconds after the start
    double finish2;
    int firstToFinish; // the track whose finish is taken first
    qint64 net1;    // the valid finishes' net times
    qint64 net2;
};

class DualTimerOnThread : public DualTimerPassages, public ::testing::WithParamInterface<ThreadCase>
{
};

TEST_P(DualTimerOnThread, ThreeLapsAndTheFinishLeaveOneValidStopPerTrack)
{
    const ThreadCase& c = GetParam();
    PrgDualTimer& program = openDual(QStringLiteral("DT_CY"));
    program.setIsAutoMaxGap(true);
    program.setMaxGap(TwoSeconds);
    program.setIsChangeTrackAfterStart(false);
    race().setLapToBeStop(4);
    DualTimerThread* running = runOnItsThread(program);
    ASSERT_TRUE(running);
    running->setCurrentBibNumber(1, 5);
    running->setCurrentBibNumber(2, 6);
    UI::Utils::postMailboxCommand(Mailbox, UI::ProgramWorker::UiStateChangedCommand);
    ASSERT_TRUE(waitFor([&program] {
        return program.listBeforeUp()->indexOfItem(0) == 0 && program.listBeforeDown()->indexOfItem(1) == 0;
    }));
    impulse(StartBuffer, K::QSTART, 0.0, QStringLiteral("start"));
    ASSERT_TRUE(waitFor([&] {
        return running->status(1) == Running && running->status(2) == Running;
    }));

    // The passages as the screen makes them when a marker crosses its
    // next line; each waits for the one before to be handled.
    const auto passage = [&](int track, double seconds, int lap) {
        running->pushItemEvent(track - 1, false, Base + qint64(seconds * Second));
        return waitFor([&] {
            const EventPtr last = running->lastLapEvent(track);
            return last && (lap < 4 ? last->LogicalChannel() == lap : last->LogicalChannel() == K::QSTOP);
        });
    };
    for (int lap = 1; lap <= 3; ++lap) {
        ASSERT_TRUE(passage(1, 10.0 * lap, lap)) << storedEvents();
        ASSERT_TRUE(passage(2, 10.0 * lap + 0.5, lap)) << storedEvents();
    }
    const int other = 3 - c.firstToFinish;
    ASSERT_TRUE(passage(c.firstToFinish, c.firstToFinish == 1 ? c.finish1 : c.finish2, 4)) << storedEvents();
    running->pushItemEvent(other - 1, false, Base + qint64((other == 1 ? c.finish1 : c.finish2) * Second));
    ASSERT_TRUE(waitFor([&] {
        return running->status(1) == Stopped && running->status(2) == Stopped &&
               UI::RawEventsListModel::countBufferedEvents() == 0;
    })) << storedEvents();
    buffers.onAnnounce = nullptr;

    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || Ticks, ' ') FROM (SELECT * FROM "
                                             "Events WHERE Flag & 4 AND NOT Flag & 32 ORDER BY BibNumber)")),
              "5:" + std::to_string(Base + c.net1) + " 6:" + std::to_string(Base + c.net2));
    EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT group_concat(BibNumber || ':' || LogicalChannel, ' ') FROM "
                                             "(SELECT * FROM Events WHERE Flag & 2 ORDER BY RowIndex)")),
              "5:1 6:1 5:2 6:2 5:3 6:3");
    EXPECT_EQ(running->trackResult(1).netTime, c.net1);
    EXPECT_EQ(running->trackResult(2).netTime, c.net2);
    // The boards read both finishes as the worker's thread published them.
    EXPECT_TRUE(waitFor([&] {
        const UI::DualLanes::TrackBoardState state = program.trackBoardState();
        return state.statuses == std::array<int, 2>{2, 2} && state.results[0] && state.results[1] &&
               state.results[0]->netTime == c.net1 && state.results[1]->netTime == c.net2 &&
               state.results[0]->logicalChannel == K::QSTOP && state.results[1]->logicalChannel == K::QSTOP;
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Couples, DualTimerOnThread,
    ::testing::Values(ThreadCase{"WithinTheMaximumGap", 40.0, 41.5, 1, 40 * Second, 41 * Second + Second / 2},
                      ThreadCase{"SecondTrackLate", 40.0, 45.0, 1, 40 * Second, 42 * Second},
                      ThreadCase{"FirstTrackLate", 45.0, 40.5, 2, 42 * Second + Second / 2, 40 * Second + Second / 2},
                      // The slower finish is taken first: its track runs
                      // again, the faster one's finish is taken again.
                      ThreadCase{"SlowerSecondTrackTakenFirst", 40.0, 45.0, 2, 40 * Second, 42 * Second},
                      ThreadCase{"SlowerFirstTrackTakenFirst", 45.0, 40.5, 1, 42 * Second + Second / 2,
                                 40 * Second + Second / 2}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace dualtimer_finish_test
} // namespace Kx::Qiv3::Test
