// The parallel slalom loop's choice of the next impulse: impulses put into
// the raw-event buffers of a real race, chosen by the start mode, the
// tracks' states and the lap holds; what is taken, what waits after, what a
// stopped track keeps as a skipped finish, and when the loop is told to look
// again. Then a relay's finish impulses turned into laps.
#include "parallelslalomloopfixture.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace parallelslalom_selection_test {

using Worker = UI::ParallelSlalomThread;
using S = std::vector<std::string>;
constexpr int Start = UI::START_EVENTS_BUFFER;
constexpr int Stop = UI::STOP_EVENTS_BUFFER;
constexpr int Lap = UI::LAP_EVENTS_BUFFER;
constexpr uint QSTOP = Qiv3Enum::QSTOP;
constexpr int None = -1;

struct Impulse
{
    int buffer;
    uint channel;
    boost::optional<double> seconds;
    const char* name;
};

struct SelectionCase
{
    const char* name;
    PSEnum::StartMode mode;
    std::vector<Impulse> impulses;
    int kind;
    const char* taken;
    // The buffers after: "start|stop|lap".
    const char* waiting;
    bool lookAgain = false;
    // The tracks' state.
    PSEnum::Status status1 = PSEnum::RESET_STATE;
    PSEnum::Status status2 = PSEnum::RESET_STATE;
    uint bib1 = 10;
    uint bib2 = 20;
    int deleted = 0;
    // A running lap hold (-1: none) and the race's lap count.
    int lapHold = -1;
    uint lapToBeStop = 0;
    bool radioTest = false;
    // What the race file, the serial lines and the paper got of a skipped
    // finish.
    const char* stored = "";
    const char* serialKinds = "";
};

constexpr auto Split = PSEnum::START_SDOPPIATO;
constexpr auto Single = PSEnum::START_UNICO;
constexpr auto NoStart = PSEnum::START_NON_PRESENTE;
constexpr auto Stopped = PSEnum::STOPPED_STATE;
constexpr int Red = int(EventFlags::QPISTA_R);
constexpr int Blue = int(EventFlags::QPISTA_B);

class SelectionTest : public ParallelSlalomLoopTest, public ::testing::WithParamInterface<SelectionCase>
{
protected:
    // The impulse's line (1), the track's number as run and bib, the stop
    // line, the skipped mark and the impulse's time of day (every skipped
    // finish here is at 1 s).
    static std::string skippedLine(int track)
    {
        const std::string n = std::to_string(track);
        return "#1     R" + n + "   STOP        \nSK " + n + "     10:00:01.000_0\n";
    }
};

const SelectionCase selectionCases[] = {
    // Start and finish of track 1 buffered together go in time order,
    // whatever their buffers, in both start modes.
    {"SplitStartBeforeStop", Split, {{Start, 0, 1.0, "st"}, {Stop, QSTOP, 2.0, "sp"}}, 0, "st", "|sp|"},
    {"SplitStopBeforeStart", Split, {{Start, 0, 2.0, "st"}, {Stop, QSTOP, 1.0, "sp"}}, 1, "sp", "st||"},
    {"SingleStartBeforeStop", Single, {{Start, 0, 1.0, "st"}, {Stop, QSTOP, 2.0, "sp"}}, 0, "st", "|sp|"},
    {"SingleStopBeforeStart", Single, {{Start, 0, 2.0, "st"}, {Stop, QSTOP, 1.0, "sp"}}, 1, "sp", "st||"},
    // A lap-buffer impulse earlier than both is taken first.
    {"LapBufferFirst", Split, {{Start, 0, 2.0, "st"}, {Stop, QSTOP, 3.0, "sp"}, {Lap, 2, 1.0, "f2"}}, 4, "f2",
     "st|sp|"},
    {"LapBufferLater", Split, {{Stop, QSTOP, 1.0, "sp"}, {Lap, 2, 2.0, "f2"}}, 1, "sp", "||f2"},
    // An impulse without ticks never reaches the loop; in the radio test it
    // does, and goes first.
    {"WithoutTicksDropped", Split, {{Start, 0, boost::none, "st"}, {Stop, QSTOP, 2.0, "sp"}}, 1, "sp", "||"},
    {"WithoutTicksFirstInRadioTest",
     Split,
     {{Start, 0, boost::none, "st"}, {Stop, QSTOP, 2.0, "sp"}},
     0,
     "st",
     "|sp|",
     false,
     PSEnum::RESET_STATE,
     PSEnum::RESET_STATE,
     10,
     20,
     0,
     -1,
     0,
     true},
    // The second start of a split start comes on the lap line's channel 1;
    // a single start drops it and looks again for what waits.
    {"SecondStartInSplitStart", Split, {{Lap, 1, 1.0, "s2"}}, 3, "s2", "||"},
    {"SecondStartDroppedInSingleStart", Single, {{Lap, 1, 1.0, "s2"}, {Stop, QSTOP, 2.0, "sp"}}, None, "", "|sp|",
     true},
    // The finish of a stopped track is kept as its skipped finish.
    {"StoppedTrack1Finish",
     Split,
     {{Stop, QSTOP, 1.0, "sp"}},
     None,
     "",
     "||",
     false,
     Stopped,
     PSEnum::RESET_STATE,
     10,
     20,
     0,
     -1,
     0,
     false,
     "1/1/65535/20008004",
     "S"},
    {"StoppedTrack2Finish",
     Split,
     {{Lap, 2, 1.0, "f2"}, {Lap, 3, 2.0, "l1"}},
     None,
     "",
     "||l1",
     true,
     PSEnum::RESET_STATE,
     Stopped,
     10,
     20,
     0,
     -1,
     0,
     false,
     "2/2/65535/40008004",
     "S"},
    // Laps: odd channels are track 1's, even ones track 2's; channels above
    // the laps are dropped; the stage inputs are their own kind.
    {"Lap1Channel3", Split, {{Lap, 3, 1.0, "l"}}, 2, "l", "||"},
    {"Lap1Channel13", Split, {{Lap, 13, 1.0, "l"}}, 2, "l", "||"},
    {"Lap2Channel4", Split, {{Lap, 4, 1.0, "l"}}, 5, "l", "||"},
    {"Lap2Channel14", Split, {{Lap, 14, 1.0, "l"}}, 5, "l", "||"},
    {"Channel15Dropped", Split, {{Lap, 15, 1.0, "l"}}, None, "", "||"},
    {"Channel100Dropped", Split, {{Lap, 100, 1.0, "l"}, {Lap, 3, 2.0, "m"}}, None, "", "||m", true},
    {"StageTrack1", Split, {{Lap, 65527, 1.0, "g"}}, 6, "g", "||"},
    {"StageTrack2", Split, {{Lap, 65528, 1.0, "g"}}, 6, "g", "||"},
    // A lap within the track's lap hold is dropped, unless the race counts
    // its laps; the other track's laps go on.
    {"Lap1InHoldDropped", Split, {{Lap, 3, 1.0, "l"}}, None, "", "||", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, 10, 20, 0, 11},
    {"Lap1InHoldWithLapCount", Split, {{Lap, 3, 1.0, "l"}}, 2, "l", "||", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, 10, 20, 0, 11, 3},
    {"Lap2InHoldDropped", Split, {{Lap, 4, 1.0, "l"}}, None, "", "||", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, 10, 20, 0, 10},
    {"Lap1InTrack2Hold", Split, {{Lap, 3, 1.0, "l"}}, 2, "l", "||", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, 10, 20, 0, 10},
    // No start: the start line is dropped; a track without bib or taken out
    // keeps its finishes waiting; the earlier of the two finishes goes.
    {"NoStartDropsStarts", NoStart, {{Start, 0, 1.0, "st"}}, None, "", "||"},
    {"NoStartEarlierFinish", NoStart, {{Stop, QSTOP, 2.0, "sp"}, {Lap, 5, 1.0, "f2"}}, 4, "f2", "|sp|"},
    {"NoStartEarlierStop", NoStart, {{Stop, QSTOP, 1.0, "sp"}, {Lap, 2, 2.0, "f2"}}, 1, "sp", "||f2"},
    {"NoStartTrack1WithoutBib", NoStart, {{Stop, QSTOP, 1.0, "sp"}}, None, "", "|sp|", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, Worker::NoAthlete},
    {"NoStartTrack1Deleted", NoStart, {{Stop, QSTOP, 1.0, "sp"}, {Lap, 2, 2.0, "f2"}}, 4, "f2", "|sp|", false,
     PSEnum::RESET_STATE, PSEnum::RESET_STATE, 10, 20, Red},
    {"NoStartTrack2Deleted", NoStart, {{Lap, 2, 1.0, "f2"}}, None, "", "||f2", false, PSEnum::RESET_STATE,
     PSEnum::RESET_STATE, 10, 20, Blue},
    {"NoStartStoppedTrack2Finish",
     NoStart,
     {{Lap, 2, 1.0, "f2"}},
     None,
     "",
     "||",
     false,
     PSEnum::RESET_STATE,
     Stopped,
     10,
     20,
     0,
     -1,
     0,
     false,
     "2/2/65535/40008004",
     "S"},
    {"NoStartStoppedTrack2OtherDropped", NoStart, {{Lap, 5, 1.0, "x"}}, None, "", "||", false, PSEnum::RESET_STATE,
     Stopped},
    {"NoStartStoppedTrack1Finish",
     NoStart,
     {{Stop, QSTOP, 1.0, "sp"}},
     None,
     "",
     "||",
     false,
     Stopped,
     PSEnum::RESET_STATE,
     10,
     20,
     0,
     -1,
     0,
     false,
     "1/1/65535/20008004",
     "S"},
};

TEST_P(SelectionTest, TakesTheImpulseTheStartModeAndTracksAsk)
{
    const SelectionCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    program.setStartMode(c.mode);
    race().setLapToBeStop(c.lapToBeStop);
    worker.setBibNumber(1, c.bib1);
    worker.setBibNumber(2, c.bib2);
    worker.setStatus(1, c.status1);
    worker.setStatus(2, c.status2);
    worker.setIsDeleted(c.deleted);
    worker.setChallengeNumber(7);
    if (c.lapHold >= 0)
        setTimer(c.lapHold, 40);
    buffers.radioTest = c.radioTest;
    for (const Impulse& given : c.impulses)
        impulse(given.buffer, given.channel, given.seconds, QString::fromLatin1(given.name));
    takeMailbox();
    paper.clear();

    Worker::EventPtr event;
    const boost::optional<int> kind = worker.takeNextEvent(event);

    EXPECT_EQ(kind.value_or(None), c.kind);
    EXPECT_EQ(event ? event->idEvent().toString().toStdString() : std::string(), c.taken);
    EXPECT_EQ(waiting(), c.waiting);
    const std::vector<int> posted = takeMailbox();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), int(Worker::NewEventCommand)) > 0, c.lookAgain);
    EXPECT_EQ(storedEvents(), c.stored);
    std::string kinds;
    for (const auto& sent : serial.sentEvents())
        kinds += sent.kind;
    EXPECT_EQ(kinds, c.serialKinds);
    // The skipped finish is printed as a skipped line of the track with the
    // challenge.
    EXPECT_EQ(!printedPieces().empty(), std::string(c.stored).size() > 0);
    if (!std::string(c.stored).empty()) {
        EXPECT_EQ(sqlite3(path(), QStringLiteral("SELECT Aux FROM Events")), "7");
        EXPECT_EQ(paper.text().toStdString(), skippedLine(c.stored[0] == '1' ? 1 : 2));
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLoop, SelectionTest, ::testing::ValuesIn(selectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& row) { return row.param.name; });

// --- The relay ---

struct RelayCase
{
    const char* name;
    int track;
    // The laps the athlete has stored already (their logical channels).
    std::vector<uint> laps;
    bool started;
    PSEnum::StartMode mode;
    int kind;
    uint channel;
};

class RelayTest : public ParallelSlalomLoopTest, public ::testing::WithParamInterface<RelayCase>
{
};

const RelayCase relayCases[] = {
    {"FirstLegTrack1", 1, {}, true, Split, 2, 3},
    {"SecondLegTrack1", 1, {1}, true, Split, 2, 5},
    {"ThirdLegTrack1", 1, {1, 2}, true, Split, 2, 7},
    {"LastLegTrack1IsTheFinish", 1, {1, 2, 3}, true, Split, 1, QSTOP},
    {"FirstLegTrack2", 2, {}, true, Single, 5, 4},
    {"ThirdLegTrack2", 2, {1, 2}, true, Split, 5, 8},
    {"LastLegTrack2IsTheFinish", 2, {1, 2, 3}, true, Split, 4, 2},
    // An athlete not on course keeps the finish; so does every impulse of
    // a race without a start.
    {"NotRunningKeepsTheFinish", 1, {}, false, Split, 1, QSTOP},
    {"NoStartKeepsTheFinish", 1, {}, true, NoStart, 1, QSTOP},
    // Lap numbers from the relay's limit on are no laps of it.
    {"BelowTheLimitIsALap", 1, {30718}, true, Split, 2, 2 * 30719 + 1},
    {"AtTheLimitIsTheFinish", 1, {30719}, true, Split, 1, QSTOP},
};

TEST_P(RelayTest, FinishImpulsesBeforeTheLastLegBecomeLaps)
{
    const RelayCase& c = GetParam();
    UI::PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    program.setStartMode(c.mode);
    race().setLapToBeStop(4);
    const uint bib = c.track == 1 ? 10 : 20;
    worker.setBibNumber(c.track, bib);
    worker.setRun(c.track, 1);
    if (c.started)
        storeStart(bib, 1, c.track, 0);
    double seconds = 10;
    for (const uint lap : c.laps)
        store(bib, 1, lap, Base + qint64((seconds += 10) * Second),
              EventFlags::LAP_BIT_FLAG | (c.track == 1 ? Red : Blue));
    const int finishKind = c.track == 1 ? Worker::Finish1Kind : Worker::Finish2Kind;
    Worker::EventPtr event =
        impulse(c.track == 1 ? Stop : Lap, c.track == 1 ? QSTOP : 2, 100.0, QStringLiteral("finish"));

    const boost::optional<int> kind = worker.convertRelayFinish(finishKind, event);

    EXPECT_EQ(kind.value_or(None), c.kind);
    EXPECT_EQ(uint(event->LogicalChannel()), c.channel);
}

INSTANTIATE_TEST_SUITE_P(ParallelSlalomLoop, RelayTest, ::testing::ValuesIn(relayCases),
                         [](const ::testing::TestParamInfo<RelayCase>& row) { return row.param.name; });

// Starts, laps and stage inputs are no finishes: the relay leaves them.
TEST_F(ParallelSlalomLoopTest, TheRelayLeavesEveryOtherKind)
{
    UI::PrgParallelSlalom& program = openSlalom();
    Worker& worker = giveWorker(program);
    race().setLapToBeStop(4);
    for (const int kind : {0, 2, 3, 5, 6}) {
        Worker::EventPtr event = impulse(Lap, 3, 1.0, QStringLiteral("x"));
        EXPECT_EQ(worker.convertRelayFinish(kind, event).value_or(None), kind);
        EXPECT_EQ(event->LogicalChannel(), 3);
    }
}

} // namespace parallelslalom_selection_test
} // namespace Kx::Qiv3::Test
