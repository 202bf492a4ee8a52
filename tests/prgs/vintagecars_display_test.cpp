// What a vintage cars row shows on a course of three trials: the re-armed
// row, its passages with their trial, times, deviations and trials list,
// the current trial; and with output the serial records, the printed lines
// with the deviation printout, and the board commands.
#include "vintagecarsfixture.h"

#include <QRegularExpression>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

namespace Bits = UI::TrainingRowBits;
using EventPtrs = std::vector<EventPtr>;

// Cases are rows of a table: one stores car 5's passages, placeCar puts them on a row, and a
// single showRow or showPassage call is then judged by what it caused. What the row signals is
// collected as text in shown, in order of arrival, and read back with last; what leaves for the
// printer comes from paperText. recordRow has to run before the tested call, since only later
// signals are noted, and the course must be started before passages are stored.
class VintageDisplayTest : public VintageCourseTest
{
public:
    // Every text the row's signals carry, as "signal text"; a trials list
    // as its entries "Lap/ReferenceTime/Time/EventPenalty" joined by ";".
    void recordRow(UI::VintageCarsTrainingThread& vintage, int row)
    {
        // Builds one slot per signal name and drops the signals of other rows. The name is kept as
        // a bare pointer, so pass string literals only.
        const auto note = [this, row](const char* name) {
            return [this, row, name](int index, const QString& text) {
                if (index == row)
                    shown << QStringLiteral("%1 %2").arg(QLatin1String(name), text);
            };
        };
        using V = UI::VintageCarsTrainingThread;
        // No context object is given, so the slots run directly inside the emitting call; shown is
        // complete when showRow or showPassage returns.
        QObject::connect(&vintage, &V::timeChanged, note("time"));
        QObject::connect(&vintage, &V::lapTimeChanged, note("lapTime"));
        QObject::connect(&vintage, &V::lapDataChanged, note("lap"));
        QObject::connect(&vintage, &V::avgDevChanged, note("avg"));
        QObject::connect(&vintage, &V::sumDevChanged, note("sum"));
        QObject::connect(&vintage, &V::currentTrialChanged, note("trial"));
        QObject::connect(&vintage, &V::currentReferenceTimeChanged, note("reference"));
        QObject::connect(&vintage, &V::lapsChanged, [this, row](int index, const QVariantList& laps) {
            if (index != row)
                return;
            // A key absent from the map becomes an empty field, so a trial with a reference but no
            // passage yet reads "1/10.00//". An empty list still adds "laps ", which last returns
            // as "" and not as "?".
            QStringList entries;
            for (const QVariant& lap : laps) {
                const QVariantMap entry = lap.toMap();
                entries << QStringList{entry.value(QStringLiteral("Lap")).toString(),
                                       entry.value(QStringLiteral("ReferenceTime")).toString(),
                                       entry.value(QStringLiteral("Time")).toString(),
                                       entry.value(QStringLiteral("EventPenalty")).toString()}
                               .join(QLatin1Char('/'));
            }
            shown << QStringLiteral("laps ") + entries.join(QLatin1Char(';'));
        });
        QObject::connect(&vintage, &V::statusChanged, [this, row](int index, int status) {
            if (index == row)
                shown << QStringLiteral("status %1").arg(status);
        });
    }

    // Car 5 on the row with its passages: the first its start, the last its
    // latest, whose run the row has (run 1 without passages).
    void placeCar(UI::VintageCarsTrainingThread& vintage, int index, int status, const EventPtrs& passages)
    {
        // With no passages the row has neither start nor latest passage, only car 5 in run 1; the
        // re-armed cases use this.
        UI::DisplayRow row;
        row.status = status;
        row.bibNumber = 5;
        row.run = 1;
        if (!passages.empty()) {
            row.startEvent = passages.front();
            row.lastPassage = passages.back();
            // The run follows the latest passage, so passages of run 2 put the row in run 2 even
            // when run 1 is stored as well.
            row.run = uint(passages.back()->Run());
        }
        vintage.setRow(index, row);
    }

    // The last text of the signal; "?" when none came.
    std::string last(const char* name) const
    {
        // The blank ends the name: "lap " matches neither "lapTime ..." nor "laps ...". The rest
        // of the text keeps its leading blanks, which is why expected times are padded, as in "
        // 45.25".
        const QString prefix = QLatin1String(name) + QLatin1Char(' ');
        for (int i = shown.size() - 1; i >= 0; --i) {
            if (shown.at(i).startsWith(prefix))
                return shown.at(i).mid(prefix.size()).toStdString();
        }
        return "?";
    }

    // The paper's lines, blanks simplified, empty ones left out, a time of
    // day as "T".
    std::string paperText() const
    {
        // Only the full form hh:mm:ss.cc_dd is replaced. Run times such as "45.25" do not match it
        // and stay in the text to be compared.
        static const QRegularExpression timeOfDay(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d_\\d\\d"));
        QStringList list;
        for (const QString& line : paper.lines()) {
            if (!line.simplified().isEmpty())
                list << line.simplified().replace(timeOfDay, QStringLiteral("T"));
        }
        return list.join(QLatin1String(" | ")).toStdString();
    }

    // Grows with each noted signal and is not cleared between them; a signal sent twice is there
    // twice, and last takes the later one.
    QStringList shown;
};

// One row state and the texts it must lead to. Signals left out of texts are not checked, so a
// case lists just those it is about.
struct RowCase
{
    const char* name;
    // Stores the car's passages; the last one is the row's latest.
    std::function<EventPtrs(VintageDisplayTest&)> passages;
    // Put on the row by placeCar before the call; it is not derived from the passages, so the two
    // have to be kept in agreement by hand.
    int status;
    // Whether the row is re-armed (showRow) rather than shown (showPassage).
    bool rearm;
    // "signal=text" expected last; "?" for a signal that did not come.
    std::vector<std::pair<const char*, std::string>> texts;
};

// GoogleTest finds this by argument type and prints the case's name for a parameter instead of its
// raw bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

using T = VintageDisplayTest;
// The stop cases set both bits together, in the row table and in the output table.
constexpr int Stop = Bits::ShowStop | Bits::ShowStopToPrint;

EventPtrs lapsThenStop(T& t)
{
    // Elements of a braced list are evaluated left to right, so the passages are stored in time
    // order; function call arguments would not guarantee that.
    return {t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1), t.pass(5, 1, 2, 30, 2),
            t.pass(5, 1, Qiv3Enum::QSTOP, 45.25)};
}

// Run 1 driven as lapsThenStop (sum 125), then run 2 with deviations of 25,
// 25 and 0 (sum 50), both runs counted for the total shown.
EventPtrs secondRunCounted(T& t)
{
    // Run 1's passages are stored but not returned, so the row belongs to run 2. The time shown
    // adds both runs, 45.25 + 45.00 = 90.25 or "1:30.25", while average and sum stay those of run
    // 2: 50 / 3 = 16.7.
    t.race().setDisplayMode(Qiv3Enum::SHOW_TOTAL);
    t.race().setRunsForTotal(1, true);
    t.race().setRunsForTotal(2, true);
    lapsThenStop(t);
    return {t.pass(5, 2, Qiv3Enum::QSTART, 100), t.pass(5, 2, 1, 110.25, 1), t.pass(5, 2, 2, 130, 2),
            t.pass(5, 2, Qiv3Enum::QSTOP, 145)};
}

// Trial times are differences between neighbouring passages unless a case switches to split
// references. "?" demands that a signal did not come at all, "" that it came with an empty text.
const RowCase RowCases[] = {
    {"a row re-armed with its time",
     [](T& t) {
         // Stored in the race but kept off the row: the re-armed row must show zero and the first
         // trial, not the 15 seconds of this finished run.
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, Qiv3Enum::QSTOP, 15);
         return EventPtrs{};
     },
     Bits::ToClear, true,
     {{"time", "       0.00"}, {"lapTime", "       0.00"}, {"laps", "1/10.00//"}, {"trial", "1"},
      {"reference", "10.00"}, {"lap", ""}, {"avg", ""}, {"status", "1"}}},
    {"a row re-armed without time",
     [](T& t) {
         // Same stored run as in the case before; here the status must leave time and lapTime
         // unsent and empty the trials list.
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, Qiv3Enum::QSTOP, 15);
         return EventPtrs{};
     },
     Bits::ToClearNoTime, true, {{"time", "?"}, {"lapTime", "?"}, {"laps", ""}, {"trial", "1"}, {"status", "1"}}},
    {"a lap with Aux, then the placeholder of the next trial",
     [](T& t) {
         // The lap at 30 carries 4 and is labelled trial 4, yet it is measured against 20.00, the
         // reference of the second position. The placeholder after it is therefore trial 3 with
         // 15.00, not trial 5.
         return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1), t.pass(5, 1, 2, 30, 4)};
     },
     Bits::ShowLap, false,
     {{"lap", "# TR 4       19.50"}, {"time", "      30.00"}, {"lapTime", "      19.50"},
      {"laps", "1/10.00/10.50/+50;4/20.00/19.50/-50;3/15.00//"}, {"trial", "3"}, {"reference", "15.00"},
      {"avg", "50"}, {"sum", "100"}}},
    {"a stop without Aux after two laps: the average rounded, the sum not", lapsThenStop, Stop, false,
     {{"lap", "# TR 3       15.25"}, {"time", "      45.25"}, {"lapTime", "      15.25"},
      {"laps", "1/10.00/10.50/+50;2/20.00/19.50/-50;3/15.00/15.25/+25"}, {"trial", "3"}, {"reference", "15.00"},
      {"avg", "41.7"}, {"sum", "125"}}},
    {"run 2 counted for the total: its own deviations beside the total time", secondRunCounted, Stop, false,
     {{"time", "    1:30.25"}, {"laps", "1/10.00/10.25/+25;2/20.00/19.75/-25;3/15.00/15.00/0"}, {"avg", "16.7"},
      {"sum", "50"}}},
    {"a sum of hundredths is shown unrounded",
     [](T& t) {
         // The values 0.25 and 0.5 on the laps add to their deviations: 50.25 + 50.5 + 25 =
         // 125.75. The average, 41.917, is still cut to one decimal as 41.9.
         t.race().setPointPrecision(Qiv3Enum::POINT_PRECISION_CEN);
         return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1, 0.25),
                          t.pass(5, 1, 2, 30, 2, 0.5), t.pass(5, 1, Qiv3Enum::QSTOP, 45.25)};
     },
     Stop, false, {{"avg", "41.9"}, {"sum", "125.75"}}},
    {"a stop without Aux or laps",
     [](T& t) { return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, Qiv3Enum::QSTOP, 15.5)}; }, Stop,
     false,
     {{"lap", "# TR 1       15.50"}, {"laps", "1/15.00/15.50/+50"}, {"trial", "3"}, {"avg", "50"}, {"sum", "50"}}},
    {"split references time the trials from the start",
     [](T& t) {
         // References now count from the start, so trials 2 and 3 need 30 and 45 instead of 20 and
         // 15. The lap at 30 then deviates by 0 and the sum is 50 + 0 + 25 = 75.
         t.race().setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT);
         t.race().setReferenceTimes(2, 30 * TicksPerSecond);
         t.race().setReferenceTimes(3, 45 * TicksPerSecond);
         return lapsThenStop(t);
     },
     Stop, false, {{"laps", "1/10.00/10.50/+50;2/30.00/30.00/0;3/45.00/45.25/+25"}, {"avg", "25"}, {"sum", "75"}}},
    {"a not-finished stop",
     [](T& t) {
         // The stop at 40 must yield no time and no deviation, and even the finished first trial
         // disappears from the list; the current trial still moves to 3.
         return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1),
                          t.pass(5, 1, Qiv3Enum::QSTOP, 40, boost::none, boost::none, EventFlags::NA_FLAG)};
     },
     Bits::Dnf, false,
     {{"time", "DNF"}, {"lapTime", ""}, {"lap", ""}, {"avg", ""}, {"sum", ""}, {"laps", ""}, {"trial", "3"}}},
    {"a start shows the first trial",
     [](T& t) { return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0)}; }, Bits::Started, false,
     {{"laps", "1/10.00//"}, {"trial", "1"}, {"reference", "10.00"}, {"avg", ""}}},
};

class VintageRowTest : public VintageDisplayTest, public ::testing::WithParamInterface<RowCase>
{
};

// Runs one table entry on row 0 without output. The course is started first because the passages
// are stored in its race.
TEST_P(VintageRowTest, TheRowShowsItsCarAndTrials)
{
    const RowCase& c = GetParam();
    DrivenVintage& vintage = startCourse();
    placeCar(vintage, 0, c.status, c.passages(*this));
    // Connected after the row is filled, so signals from placing the car cannot satisfy an
    // expectation.
    recordRow(vintage, 0);

    if (c.rearm)
        vintage.showRow(0);
    else
        vintage.showPassage(0, false);

    // A mismatch prints the whole record, which shows whether a signal was missing or was
    // overwritten by a later one.
    for (const auto& [name, text] : c.texts)
        EXPECT_EQ(last(name), text) << name << " | " << shown.join(QLatin1String(" | ")).toStdString();
    // Showing a row without output must leave the serial line and the paper untouched, stops
    // included.
    EXPECT_EQ(serialRecords(), "");
    EXPECT_EQ(paperText(), "");
}

// No name generator is given, so the tests are numbered by table position; inserting a case shifts
// the numbers after it.
INSTANTIATE_TEST_SUITE_P(Vintage, VintageRowTest, ::testing::ValuesIn(RowCases));

// --- A new passage goes out ---

struct OutputCase
{
    const char* name;
    std::function<EventPtrs(VintageDisplayTest&)> passages;
    int status;
    // Rows below the car that are still in use.
    bool isLastActiveRow;
    // Empty means that nothing may be sent, not that the output goes unchecked; the same holds for
    // boards and paper.
    std::string serial;
    std::string boards;
    std::string paper;
};

void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.name;
}

// The two lap cases differ only in the row below: serial and paper stay equal, while the board
// text loses "0:128:1" and the second "0:513:N". A finished stop prints its average and sum and
// then each trial; the not-finished one prints only trial 1, without those totals, and sends
// nothing to the boards.
const OutputCase OutputCases[] = {
    {"a lap", [](T& t) { return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1)}; },
     Bits::ShowLap, true, "1:0", "0:513:N 0:128:1 0:513:N 0:512:0",
     "#2 R1 L 1 | TD 5 T | N 5 Run N.1 | TR 1 10.50"},
    {"a lap above a row in use",
     [](T& t) { return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1)}; }, Bits::ShowLap,
     false, "1:0", "0:513:N 0:512:0",
     "#2 R1 L 1 | TD 5 T | N 5 Run N.1 | TR 1 10.50"},
    {"a stop", lapsThenStop, Stop, true, "S:0", "0:513:N 0:128:S 0:513:N 0:37:0",
     "#4 R1 STOP | TD 5 T | N 5 Run N.1 | LAP F 15.25 | STOP T 45.25 | ============ | N.5 | "
     "Avg dev. 41.7 | Sum dev. 125 | Time 45.25 | ============ | # TR 1 | Ref. Time 10.00 | Time 10.50 | "
     "Difference +50 | ============ | # TR 2 | Ref. Time 20.00 | Time 19.50 | Difference -50 | ============ | "
     "# TR 3 | Ref. Time 15.00 | Time 15.25 | Difference +25 | ============"},
    {"a not-finished stop",
     [](T& t) {
         return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0), t.pass(5, 1, 1, 10.5, 1),
                          t.pass(5, 1, Qiv3Enum::QSTOP, 40, boost::none, boost::none, EventFlags::NA_FLAG)};
     },
     Bits::Dnf, true, "S:A", "",
     "#3 R1 DNF | NF 5 T | ============ | N.5 | DNF | ============ | # TR 1 | Ref. Time 10.00 | Time 10.50 | "
     "Difference +50 | ============ | ============"},
    {"a start sends nothing", [](T& t) { return EventPtrs{t.pass(5, 1, Qiv3Enum::QSTART, 0)}; }, Bits::Started,
     true, "", "", ""},
};

class VintageOutputTest : public VintageDisplayTest, public ::testing::WithParamInterface<OutputCase>
{
};

// The car is on row 1, which leaves row 2 free for a car below it.
TEST_P(VintageOutputTest, ThePassageGoesOutWithItsDeviationPrintout)
{
    const OutputCase& c = GetParam();
    DrivenVintage& vintage = startCourse();
    placeCar(vintage, 1, c.status, c.passages(*this));
    if (!c.isLastActiveRow) {
        // Car 6 running on row 2 means that row 1 is no longer the last active row.
        UI::DisplayRow below;
        below.status = Bits::Running;
        below.bibNumber = 6;
        below.run = 1;
        vintage.setRow(2, below);
    }
    // Taken after the rows are set and right before the call, so output from starting the course
    // or placing cars is not counted.
    paper.clear();
    boardMark = board().sentCommands().size();
    serialMark = serial.sentEvents().size();

    vintage.showPassage(1, true);

    EXPECT_EQ(serialRecords(), c.serial);
    EXPECT_EQ(boards(), c.boards);
    EXPECT_EQ(paperText(), c.paper);
}

INSTANTIATE_TEST_SUITE_P(Vintage, VintageOutputTest, ::testing::ValuesIn(OutputCases));

// --- A car that does not finish leaves the board ---

struct NotFinishedBoardCase
{
    const char* name;
    // The bib the board shows in run 1.
    uint bibOnBoard;
    bool rowInUseBelow;
    // The athlete commands dropped, as "bib/run/channel/hold" ("N" for any
    // channel).
    std::string dropped;
};

void PrintTo(const NotFinishedBoardCase& c, std::ostream* os)
{
    *os << c.name;
}

// A drop needs both conditions: the board's current command names car 5 and no row below is in
// use. Changing either one leaves the dropped list empty.
const NotFinishedBoardCase NotFinishedBoardCases[] = {
    {"the board shows the car, the last active row", 5, false, "5/1/N/hold"},
    {"the board shows the car, a row in use below it", 5, true, ""},
    {"the board shows another car", 6, false, ""},
};

class VintageNotFinishedBoardTest : public VintageDisplayTest,
                                    public ::testing::WithParamInterface<NotFinishedBoardCase>
{
};

TEST_P(VintageNotFinishedBoardTest, TheCarShownAsTheLastActiveRowLeavesTheBoard)
{
    const NotFinishedBoardCase& c = GetParam();
    DrivenVintage& vintage = startCourse();
    placeCar(vintage, 1, Bits::Dnf,
             {pass(5, 1, Qiv3Enum::QSTART, 0), pass(5, 1, 1, 10.5, 1),
              pass(5, 1, Qiv3Enum::QSTOP, 40, boost::none, boost::none, EventFlags::NA_FLAG)});
    if (c.rowInUseBelow) {
        UI::DisplayRow below;
        below.status = Bits::Running;
        below.bibNumber = 6;
        below.run = 1;
        vintage.setRow(2, below);
    }
    // Sets by hand what the board currently shows, on board 0. The run equals the car's run, so
    // the bib alone decides whether the two match.
    UI::DisplayboardCommand onBoard;
    onBoard.bibNumber = c.bibOnBoard;
    onBoard.run = 1;
    board().setCurrentCommand(0, onBoard);
    // The list of removed commands is read from this count onward, so drops made while setting up
    // are left out.
    const int dropsBefore = board().removedCommands().size();
    boardMark = board().sentCommands().size();

    vintage.showPassage(1, true);

    QStringList dropped;
    const auto drops = board().removedCommands();
    for (int i = dropsBefore; i < drops.size(); ++i) {
        const auto& drop = drops.at(i);
        // An unset field is written as "N": "5/1/N/hold" is car 5, run 1, no channel given, with
        // stopHold set.
        dropped << QStringLiteral("%1/%2/%3/%4")
                       .arg(drop.bibNumber ? QString::number(*drop.bibNumber) : QStringLiteral("N"))
                       .arg(drop.run ? QString::number(*drop.run) : QStringLiteral("N"))
                       .arg(drop.logicalChannel ? QString::number(*drop.logicalChannel) : QStringLiteral("N"))
                       .arg(drop.stopHold ? QStringLiteral("hold") : QStringLiteral("keep"));
    }
    EXPECT_EQ(dropped.join(QLatin1Char(' ')).toStdString(), c.dropped);
    // Nothing is sent for a car that did not finish.
    EXPECT_EQ(boards(), "");
}

INSTANTIATE_TEST_SUITE_P(Vintage, VintageNotFinishedBoardTest, ::testing::ValuesIn(NotFinishedBoardCases));

} // namespace
} // namespace Kx::Qiv3::Test
