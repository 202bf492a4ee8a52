// The parallel slalom worker's laps on a real race file with two tracks on
// course: the laps stored (read back with sqlite3) or parked, the lap time
// that holds each track's display, the gap at the same lap, the lap holds,
// the boards, the serial lines, the printer and the relay's false start.
#include "parallelslalomstartsfixture.h"

namespace Kx::Qiv3::Test {
namespace {

struct Lap
{
    int buffer;
    uint channel;
    double seconds;
};

struct LapCase
{
    const char* name;
    // Track 2 started with track 1 at 0; else it stays reset or, when
    // finished, stopped.
    bool track2Starts;
    bool track2Finished;
    // The lap holds run out, and the running-time display gives the lap
    // times' displays back, between the impulses.
    bool holdsEndBetween;
    uint lapToBeStop;
    std::vector<Lap> impulses;
    // After the starts: "bib/run/channel/flags" of the events, the parked
    // laps, the tracks whose lap time holds the display, the lap holds
    // loaded, the boards' "queue:code/channel", the serial records, the
    // printed lap, gap and false-start pieces, the gap texts.
    std::string stored;
    std::string parked;
    std::string shown;
    std::vector<std::string> holds;
    std::vector<std::string> boards;
    std::vector<std::string> serial;
    std::vector<std::string> printed;
    std::vector<std::string> gaps;
    // The tracks' result records after: "lap=ms" of the latest lap timed.
    std::string results;
};

constexpr int Stop = UI::STOP_EVENTS_BUFFER;
constexpr int LapLine = UI::LAP_EVENTS_BUFFER;
constexpr int Start = UI::START_EVENTS_BUFFER;

const LapCase lapCases[] = {
    // Track 2 is not on course: its lap is parked, and both running times
    // and track 2's board go on.
    {"LapOfATrackNotRunning", false, false, false, 0, {{LapLine, 4, 10.0}}, "", "l0", "00", {}, {}, {}, {}, {}, "0=0 0=0"},
    // A second first lap of track 1 is no lap of its own.
    {"LapNotAboveTheLast", true, false, true, 0, {{LapLine, 3, 10.0}, {LapLine, 3, 12.0}}, " 10/1/1/20000002", "l1",
     "00", {"11=900"}, {"0:513/65531", "0:128/1", "0:512/65531"}, {"0:10/1"}, {"0/0:LAP1 RED", "1/2:      10.000\r\n"},
     {"gap1()", "gap2()"}, "1=10000 0=0"},
    // Both at the same lap with the same total: no gap, nobody holds.
    {"SameLapEqualTotals", true, false, false, 0, {{LapLine, 3, 10.0}, {LapLine, 4, 10.0}},
     " 10/1/1/20000002 20/1/1/40000002", "", "00", {"11=900", "10=900"},
     {"0:513/65531", "0:128/1", "0:512/65531", "1:513/65531", "1:128/1", "1:512/65531"}, {"0:10/1", "0:20/1"},
     {"0/0:LAP1 RED", "1/2:      10.000\r\n", "0/0:LAP1 BLU", "1/2:      10.000\r\n"},
     {"gap1()", "gap2()", "gap1()", "gap2()"}, "1=10000 1=10000"},
    // Track 2 0.8 s behind while track 1's lap time holds its display: the
    // trailing track shows the gap; it is printed with track 2's colour.
    {"SameLapGapWhileTheLeaderHolds", true, false, false, 0, {{LapLine, 3, 10.0}, {LapLine, 4, 10.8}},
     " 10/1/1/20000002 20/1/1/40000002", "", "00", {"11=900", "10=900"},
     {"0:513/65531", "0:128/1", "0:512/65531", "1:513/65531", "1:128/1", "1:512/65531"}, {"0:10/1", "0:20/1"},
     {"0/0:LAP1 RED", "1/2:      10.000\r\n", "0/0:LAP1 BLU", "1/2:      10.800\r\n", "0/0:GAP BLUE  ",
      "0/0:      +0.800\r\n"},
     {"gap1()", "gap2()", "@gap2=0.8", "gap1()", "gap1()"}, "1=10000 1=10800"},
    // The leader's hold ran out first: the gap is printed, not shown.
    {"SameLapGapAfterTheHold", true, false, true, 0, {{LapLine, 3, 10.0}, {LapLine, 4, 10.8}},
     " 10/1/1/20000002 20/1/1/40000002", "", "00", {"11=900", "10=900"},
     {"0:513/65531", "0:128/1", "0:512/65531", "1:513/65531", "1:128/1", "1:512/65531"}, {"0:10/1", "0:20/1"},
     {"0/0:LAP1 RED", "1/2:      10.000\r\n", "0/0:LAP1 BLU", "1/2:      10.800\r\n", "0/0:GAP BLUE  ",
      "0/0:      +0.800\r\n"},
     {"gap1()", "gap2()"}, "1=10000 1=10800"},
    // Track 2 has finished: no lap hold, nothing for the boards.
    {"LapWhileTheOtherFinished", true, true, false, 0, {{LapLine, 3, 10.0}}, " 10/1/1/20000002", "", "10", {}, {},
     {"0:10/1"}, {"0/0:LAP1 RED", "1/2:      10.000\r\n"}, {"gap1()", "gap2()"}, "1=10000 0=0"},
    // The second lap without a first one has no lap time: stored, nothing
    // shown or printed.
    {"LapWithoutALapTime", true, false, false, 0, {{LapLine, 5, 10.0}}, " 10/1/2/20000002", "", "00", {"11=900"}, {},
     {}, {}, {}, "0=0 0=0"},
    // Relay in split start: the next runner left the start line 1 s before
    // the exchange; the skipped start is annulled and the false start
    // printed with the anticipation.
    {"RelayFalseStart", true, false, false, 3, {{Start, 0, 9.0}, {Stop, 65535, 10.0}},
     " 1/1/0/20008021 10/1/1/20000002", "", "10", {"11=900"}, {"0:513/65531", "0:128/1", "0:512/65531"},
     {"S:1/0", "0:10/1"},
     {"1/2:FALSE START RED TRACK\r\n", "0/0:Anticip.: ", "0/0:      -1.000\r\n", "0/0:LAP1 RED",
      "1/2:      10.000\r\n"},
     {"gap1()", "gap2()"}, "1=10000 0=0"},
};

class LapTableTest : public StartsTest, public ::testing::WithParamInterface<LapCase>
{
};

TEST_P(LapTableTest, ALapIsTakenOrParked)
{
    const LapCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().setLapToBeStop(c.lapToBeStop);
    board().setLapHold(900);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    if (c.track2Starts)
        impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    if (c.track2Finished) {
        worker.setStatus(2, PSEnum::STOPPED_STATE);
        race().setDisplayFlag(2, 1, false);
        race().setDisplayFlag(2, 2, false);
    }
    const std::string starts = storedEvents();
    const auto boardsBefore = board().dualLaneCommands().size();
    const int serialBefore = serial.sentEvents().size();
    paper.clear();
    timerLoads();
    shown.clear();

    int index = 0;
    for (const Lap& lap : c.impulses) {
        if (index > 0 && c.holdsEndBetween) {
            setTimer(UI::PrgParallelSlalom::LapHoldTimer1, 0);
            setTimer(UI::PrgParallelSlalom::LapHoldTimer2, 0);
            for (const int track : {1, 2}) {
                auto result = worker.result(track);
                result.pendingGap = boost::none;
                worker.setResult(track, result);
            }
        }
        impulse(lap.buffer, lap.channel, lap.seconds, QStringLiteral("l%1").arg(index++));
        turns(worker);
    }

    EXPECT_EQ(storedEvents(), starts + c.stored);
    EXPECT_EQ(buffers.keys(UI::LOCKED_LAP_EVENTS_BUFFER).join(',').toStdString(), c.parked);
    EXPECT_EQ(waiting(), "||");
    std::string holding;
    for (const int track : {1, 2})
        holding += worker.result(track).pendingGap ? '1' : '0';
    EXPECT_EQ(holding, c.shown);
    std::string results;
    for (const int track : {1, 2})
        results += (track == 1 ? "" : " ") + std::to_string(worker.result(track).lapChannel) + "=" +
                   std::to_string(worker.result(track).netTime / 50);
    EXPECT_EQ(results, c.results);
    std::vector<std::string> holds;
    for (const std::string& load : timerLoads())
        if (load.rfind("11=", 0) == 0 || load.rfind("10=", 0) == 0)
            holds.push_back(load);
    EXPECT_EQ(holds, c.holds);
    std::vector<std::string> boards;
    const auto asked = board().dualLaneCommands();
    for (auto at = boardsBefore; at < asked.size(); ++at)
        boards.push_back(std::to_string(asked[at].command.board) + ":" + std::to_string(asked[at].command.code) + "/" +
                         std::to_string(asked[at].command.logicalChannel));
    EXPECT_EQ(boards, c.boards);
    EXPECT_EQ(serialKinds(serialBefore), c.serial);
    EXPECT_EQ(printedWith({"LAP", "GAP", "FALSE", "Anticip", ".000", ".800"}), c.printed);
    std::vector<std::string> gaps;
    for (const std::string& text : shownTexts())
        if (text.rfind("gap", 0) == 0)
            gaps.push_back(text);
    EXPECT_EQ(gaps, expanded(c.gaps));
    if (std::string(c.name) == "LapOfATrackNotRunning") {
        EXPECT_EQ(trackFlags(), "1111");
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLaps, LapTableTest, ::testing::ValuesIn(lapCases),
                         [](const ::testing::TestParamInfo<LapCase>& row) { return row.param.name; });

// A lap of the track whose start came first starts the running time of the
// lap display; the lap time shown and printed carries the earlier runs'
// time, except the shown one without a start line.
TEST_F(StartsTest, TheLapTimeCarriesTheBaseTime)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    worker.setBaseTime(1, 60 * Second);
    paper.clear();
    shown.clear();
    impulse(LapBuffer, 3, 10.0, QStringLiteral("l1"));
    turns(worker);
    std::vector<std::string> times;
    for (const std::string& text : shownTexts())
        if (text.rfind("time", 0) == 0)
            times.push_back(text);
    EXPECT_EQ(times, expanded({"@time1=70"}));
    EXPECT_EQ(printedWith({"LAP", ".000"}), (std::vector<std::string>{"0/0:LAP1 RED", "1/2:    1:10.000\r\n"}));
}

// A relay leg's exchange: the lap's result record (its lap and lap time),
// the lap time on the board with both holds (the finish's and the lap's),
// the track's lamps put out while the start light is off (the other
// track's stay), and the track's lamp timer loaded.
TEST_F(StartsTest, ARelayExchangeTimesTheLegAndLoadsTheLampTimer)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().setLapToBeStop(3);
    board().setLapHold(900);
    board().setStopHold(700);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    switchLight(true);
    light().setTrack1Lamps(1, 1);
    light().setTrack2Lamps(1, 0);
    timerLoads();
    const auto before = board().dualLaneCommands().size();

    impulse(StopBuffer, 65535, 10.0, QStringLiteral("x1"));
    turns(worker);

    EXPECT_EQ(worker.result(1).lapChannel, 1);
    EXPECT_EQ(worker.result(1).netTime, 10 * Second);
    EXPECT_EQ(worker.status(1), PSEnum::RUNNING_STATE);
    EXPECT_EQ(light().track1Lamps(), qMakePair(0, 0));
    EXPECT_EQ(light().track2Lamps(), qMakePair(1, 0));
    const std::vector<std::string> loads = timerLoads();
    EXPECT_NE(std::find(loads.begin(), loads.end(), "6=500"), loads.end()) << ::testing::PrintToString(loads);
    EXPECT_EQ(std::find(loads.begin(), loads.end(), "5=500"), loads.end());
    std::vector<std::string> lapTimes;
    const auto asked = board().dualLaneCommands();
    for (auto at = before; at < asked.size(); ++at)
        if (asked[at].command.code == UI::DisplayboardCommand::SHOW_TIME)
            lapTimes.push_back(std::to_string(asked[at].command.board) + ":" +
                               std::to_string(asked[at].command.logicalChannel) + " holds " +
                               std::to_string(asked[at].command.stopPause.value_or(0)) + "/" +
                               std::to_string(asked[at].command.lapPause.value_or(0)));
    EXPECT_EQ(lapTimes, std::vector<std::string>{"0:1 holds 700/900"});
}

// The loop prints the speeds of a timed lap after it, from the race's
// lap length: the lap's speed, and from the second lap on the average
// speed of the course so far.
TEST_F(StartsTest, ATimedLapPrintsItsSpeeds)
{
    UI::PrgParallelSlalom& program = openSlalom();
    TurningWorker& worker = makeWorker(program, PSEnum::START_SDOPPIATO);
    race().setAverageSpeedLength(Qiv3Enum::QLAP_GENERIC, 100);
    impulse(StartBuffer, 0, 0.0, QStringLiteral("s1"));
    impulse(LapBuffer, 1, 0.0, QStringLiteral("s2"));
    turns(worker);
    paper.clear();

    impulse(LapBuffer, 3, 10.0, QStringLiteral("l1"));
    turns(worker);
    const std::vector<std::string> first = printedWith({"Spe"});
    // The lap hold over: the next lap is no bounce of this one.
    setTimer(UI::PrgParallelSlalom::LapHoldTimer1, 0);
    impulse(LapBuffer, 5, 25.0, QStringLiteral("l2"));
    turns(worker);
    const std::vector<std::string> both = printedWith({"Spe"});
    // 100 units a lap: the first lap in 10 s, the second in 15 s, the
    // course so far in 25 s.
    EXPECT_EQ(first, std::vector<std::string>{"1/2:   LSpe =  0.360 kmh\r\n"});
    EXPECT_EQ(both, (std::vector<std::string>{"1/2:   LSpe =  0.360 kmh\r\n", "1/2:   ASpe =  0.288 kmh\r\n",
                                              "1/2:   LSpe =  0.240 kmh\r\n"}));
}

} // namespace
} // namespace Kx::Qiv3::Test
