// The training workers' start-up on real race files: a new race starts from
// the first athlete with the boards cleared; a race opened again rebuilds
// its rows from the stored events, the row settings and the athletes still
// on course.
#include "trainingcommandfixture.h"

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using T = TrainingCommandTest;
// Times given to storeStartAt() and storePassage() are in seconds, while reference times and the
// maximum run time are in ticks and need this factor.
constexpr qint64 S = TicksPerSecond;
constexpr uint Start = Qiv3Enum::QSTART;
constexpr uint Stop = Qiv3Enum::QSTOP;
constexpr qint64 StartFlag = EventFlags::START_BIT_FLAG;
constexpr qint64 StopFlag = EventFlags::STOP_BIT_FLAG;
constexpr qint64 LapFlag = EventFlags::LAP_BIT_FLAG;
constexpr qint64 NotArrived = EventFlags::NA_FLAG;
constexpr qint64 Disqualified = EventFlags::SQ_FLAG;

struct RestoreCase
{
    const char* name;
    bool vintage;
    // Events and settings of the race before its rows are rebuilt at 20 s.
    std::function<void(T&)> before;
    // "row:bib/run/status", the row settings of the first three rows, the
    // texts shown on row 0 ("time 0 ..."), the maximum run time in seconds,
    // and whether the running time goes on.
    std::string rows;
    std::string settings;
    std::string topTimes;
    qint64 maxRunSeconds;
    bool runningTime;
};

// googletest finds this overload by argument lookup and prints the case's name when it reports the
// parameter; without it the struct would come out as raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stores bib 0 and run 0 for the rows, which names no athlete. Such a row reads "0/0" in the
// expected settings, a row without settings "-/-".
void unnamed(T& t, int rows)
{
    for (int row = 0; row < rows; ++row)
        t.nameRow(row, 0, 0);
}

// In the row texts status 8 is an athlete on course, 16 one whose lap is still shown, 96 an
// arrival and 256 a finish flagged as not arrived. Row 0 falls back to bib 1 with status 1 when
// neither a setting nor an unplaced athlete on course claims it, and this fallback is not written
// to the settings.
const RestoreCase RestoreCases[] = {
    {"a race without events", false, [](T&) {}, "0:1/1/1", "-/- -/- -/-", "time 0        0.00", 0, false},
    {"a vintage race without events shows row 0 once", true, [](T&) {}, "0:1/1/1", "-/- -/- -/-",
     "time 0        0.00", 0, false},
    {"rows named by their settings",
     false,
     [](T& t) {
         t.nameRow(1, 5, 1);
         t.storeStartAt(5, 1, 10);
         t.nameRow(2, 6, 1);
         t.storeStartAt(6, 1, 5);
         t.storePassage(6, 1, Stop, 15, StopFlag);
         t.nameRow(3, 7, 1);
         t.storeStartAt(7, 1, 5);
         // The extra flag on the stop turns the status from 96, as for bib 6, into 256.
         t.storePassage(7, 1, Stop, 15, StopFlag | NotArrived);
         // A lap 2 s ago is still shown, one 10 s ago no longer.
         t.nameRow(4, 8, 1);
         t.storeStartAt(8, 1, 5);
         t.storePassage(8, 1, 1, 18, LapFlag);
         t.nameRow(5, 9, 1);
         t.storeStartAt(9, 1, 5);
         t.storePassage(9, 1, 1, 10, LapFlag);
     },
     "0:1/1/1 1:5/1/8 2:6/1/96 3:7/1/256 4:8/1/16 5:9/1/8", "-/- 5/1 6/1", "time 0        0.00", 0, true},
    {"vintage rows named by their settings",
     true,
     [](T& t) {
         // The vintage worker shows row 0's time twice here, against once for its race without
         // events.
         t.nameRow(1, 5, 1);
         t.storeStartAt(5, 1, 10);
         t.nameRow(2, 6, 1);
         t.storeStartAt(6, 1, 5);
         t.storePassage(6, 1, Stop, 15, StopFlag);
     },
     "0:1/1/1 1:5/1/8 2:6/1/96", "-/- 5/1 6/1", "time 0        0.00 | time 0        0.00", 0, true},
    {"athletes on course no setting names fill the empty rows from the top",
     false,
     [](T& t) {
         // Zeros leave all six rows free. The latest start goes on top: bib 13, started at 3 s,
         // takes row 0 and bib 11, started at 1 s, takes row 2. The rebuilt rows are stored as
         // settings too.
         unnamed(t, 6);
         t.storeStartAt(11, 1, 1);
         t.storeStartAt(12, 1, 2);
         t.storeStartAt(13, 1, 3);
     },
     "0:13/1/8 1:12/1/8 2:11/1/8", "13/1 12/1 11/1", "", 0, true},
    {"more athletes on course than rows leave the surplus unshown",
     false,
     [](T& t) {
         unnamed(t, 6);
         // Seven athletes start at 1 to 7 s for six rows; bib 17 with the last start gets row 0,
         // and bib 11 with the earliest is left out.
         for (uint bib = 11; bib <= 17; ++bib)
             t.storeStartAt(bib, 1, bib - 10);
     },
     "0:17/1/8 1:16/1/8 2:15/1/8 3:14/1/8 4:13/1/8 5:12/1/8", "17/1 16/1 15/1", "", 0, true},
    {"a row setting with only one of its values is rebuilt from the athletes on course",
     false,
     [](T& t) {
         unnamed(t, 6);
         // Row 0 now has bib 12 but still run 0. That half setting is not used: bib 13, on course,
         // gets the row and the setting becomes 13/1.
         t.race().saveValue(UI::TrainingWorker::bibNumberRowKey(0), QStringLiteral("12"));
         t.storeStartAt(13, 1, 3);
     },
     "0:13/1/8", "13/1 0/0 0/0", "", 0, true},
    {"an athlete already arrived leaves row 0 to bib 1 with its next run",
     false,
     [](T& t) {
         unnamed(t, 6);
         // Run 1 is complete from 1 s to 9 s, so nobody is on course and bib 1 waits with run 2.
         t.storeStartAt(1, 1, 1);
         t.storePassage(1, 1, Stop, 9, StopFlag);
     },
     "0:1/2/1", "0/0 0/0 0/0", "time 0        0.00", 0, false},
    {"a disqualified athlete who arrived stays arrived",
     false,
     [](T& t) {
         t.nameRow(1, 6, 1);
         // The start goes through storePassage() because it has to carry the disqualification flag
         // as well.
         t.storePassage(6, 1, Qiv3Enum::QSTART, 5, StartFlag | Disqualified);
         t.storePassage(6, 1, Stop, 15, StopFlag | Disqualified);
     },
     "0:1/1/1 1:6/1/96", "-/- 6/1 -/-", "time 0        0.00", 0, false},
    {"the finish's reference gives the maximum run time",
     false,
     [](T& t) {
         // 60 s plus the upper gap of 30 s gives the expected 90 s; the gap is in seconds, the
         // reference time in ticks.
         t.race().setReferenceData(int(Stop), {60 * S, 0, 30});
         t.storeStartAt(2, 1, 1);
     },
     "0:2/1/8", "2/1 -/- -/-", "", 90, true},
    {"a reference without its upper gap sets no time-out",
     false,
     [](T& t) {
         // With the third value 0 the limit is 0 and not 60 s; the 5 in the second place does not
         // count towards it.
         t.race().setReferenceData(int(Stop), {60 * S, 5, 0});
         t.storeStartAt(2, 1, 1);
     },
     "0:2/1/8", "2/1 -/- -/-", "", 0, true},
};

class TrainingRestoreTest : public TrainingCommandTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(TrainingRestoreTest, RowsComeBackFromTheRaceFile)
{
    const RestoreCase& c = GetParam();
    // Both branches are cast to the common base so that the conditional has one type.
    UI::TrainingWorker& w = c.vintage ? static_cast<UI::TrainingWorker&>(startVintage({{0, 1}}))
                                      : static_cast<UI::TrainingWorker&>(startLight());
    c.before(*this);
    clockAt(20);
    // The state is set against the expected result, so a restore that leaves it alone fails: 7 s
    // is the limit of no case, the running-time flag is inverted, and the exit flag below has to
    // be taken back.
    w.setMaxRunTime(7 * S);
    race().setRunningTimeFlag(!c.runningTime);
    // Read after setRunningTimeFlag(), so that only the starts and stops of restoreRows() are
    // counted.
    const int starts = runningTimeStarts;
    const int stops = runningTimeStops;
    markOutputs();
    race().setIsExitProgram(true);

    w.restoreRows();

    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(rowSettings(3), c.settings);
    EXPECT_EQ(textsOf("time 0"), c.topTimes);
    EXPECT_EQ(w.maxRunTime(), c.maxRunSeconds * S);
    EXPECT_EQ(race().runningTimeFlag(), c.runningTime);
    EXPECT_EQ(runningTimeStarts - starts, c.runningTime ? 1 : 0);
    EXPECT_EQ(runningTimeStops - stops, c.runningTime ? 0 : 1);
    EXPECT_FALSE(race().isExitProgram());
    EXPECT_TRUE(infoMessages.isEmpty()) << infoMessages.join(QLatin1String(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingRestoreTest, ::testing::ValuesIn(RestoreCases));

// Bib 1 keeps row 0 through its setting, so bib 2, on course without a setting, goes to row 1, the
// next empty one.
TEST_F(TrainingCommandTest, ARestoredRunningAthleteIsShownOnTheBoard)
{
    UI::TrainingWorker& w = startLight();
    storeStartAt(2, 1, 1);
    clockAt(20);
    nameRow(0, 1, 1);
    markOutputs();
    w.restoreRows();
    EXPECT_EQ(rowsText(), "0:1/1/1 1:2/1/8");
    EXPECT_EQ(boardCommands(), "0:513:- 0:512:2");
}

struct NewRaceCase
{
    const char* name;
    bool vintage;
    std::function<void(T&)> before;
    std::string rows;
    std::string boards;
    std::string messages;
    std::string currentBib;
};

void PrintTo(const NewRaceCase& c, std::ostream* os)
{
    *os << c.name;
}

// The light and the vintage worker must send the same board commands. Without a run to offer, or
// with a bib already in row 0, the last two commands are missing.
const NewRaceCase NewRaceCases[] = {
    {"the first athlete waits in row 0", false, [](T&) {}, "0:1/1/1", "1:513:- 0:64:0 1:64:0 0:37:1 1:37:1", "", "1"},
    {"a vintage race starts alike", true, [](T&) {}, "0:1/1/1", "1:513:- 0:64:0 1:64:0 0:37:1 1:37:1", "", "1"},
    {"the first bib without a next run leaves row 0 empty", false,
     [](T& t) { t.storeStartAt(1, Qiv3Enum::QMAX_RUN_NUMBER, -10); }, "", "1:513:- 0:64:0 1:64:0",
     "No race available!", "-"},
    {"row 0's own bib is kept", false,
     [](T& t) {
         // Only the bib is set, so the run stays empty and reads "-" in the expected row.
         UI::DisplayRow top;
         top.bibNumber = 4;
         t.trainingWorkerOf().setRow(0, top);
     },
     "0:4/-/1", "1:513:- 0:64:0 1:64:0", "", "4"},
};

class TrainingNewRaceTest : public TrainingCommandTest, public ::testing::WithParamInterface<NewRaceCase>
{
};

TEST_P(TrainingNewRaceTest, TheBoardsAreClearedAndTheFirstAthleteShown)
{
    const NewRaceCase& c = GetParam();
    UI::TrainingWorker& w = c.vintage ? static_cast<UI::TrainingWorker&>(startVintage({{0, 1}}))
                                      : static_cast<UI::TrainingWorker&>(startLight());
    // Removes any stored value, so that the query below sees only what startNewRace() writes and
    // gives "-" when it writes nothing.
    exec(QStringLiteral("DELETE FROM Settings WHERE ParameterName = 'CurrentBibNumber'"));
    c.before(*this);
    race().setRunningTimeFlag(true);
    race().setIsNewRaceEntry(true);
    race().setReferenceData(int(Stop), {60 * S, 0, 30});
    const int stops = runningTimeStops;
    markOutputs();

    w.startNewRace();

    EXPECT_FALSE(race().isNewRaceEntry());
    EXPECT_EQ(rowsText(), c.rows);
    EXPECT_EQ(boardCommands(), c.boards);
    EXPECT_EQ(infoMessages.join(QLatin1String(", ")).toStdString(), c.messages);
    // The inner SELECT is a scalar subquery: with no matching row it yields NULL, which ifnull()
    // turns into "-". A plain SELECT would return no row at all.
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ifnull((SELECT DataValue FROM Settings WHERE ParameterName = "
                                     "'CurrentBibNumber'), '-')")),
              c.currentBib);
    EXPECT_EQ(textsOf("time 0"), "time 0        0.00");
    EXPECT_EQ(w.maxRunTime(), 90 * S);
    EXPECT_FALSE(race().runningTimeFlag());
    EXPECT_EQ(runningTimeStops - stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Training, TrainingNewRaceTest, ::testing::ValuesIn(NewRaceCases));

} // namespace
} // namespace Kx::Qiv3::Test
