// The ranking printout read off the paper: the headings, sections, columns
// and lines of each ranking type and sub-type on rows that carry the flags
// of every section, the race header and its track line, and the footer.
#include "rankingprintoutfixture.h"

#include "core/eventflags.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"

#include "../racedata/groupsfixture.h"
#include "events/eventslistmodelex.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace rankingprintout_test {

using namespace rankingprintout_fixture;
using Q = Qiv3Enum::RankFlag;

// How a case sets the printer and the race up beyond their defaults.
using Setup = std::function<void(Printer&, UI::RunningRace&)>;

// Lets a case rely on its configuration and rows alone while check() still calls setup
// unconditionally; an empty std::function would throw when called.
void noSetup(Printer&, UI::RunningRace&) {}

// One printout to check: the race configuration to open, the changes made to it, the ranking rows
// fed in, and the exact lines expected between the header and the footer.
struct LayoutCase
{
    const char* name;
    const char* configuration;
    // Runs after the fixture is open, since it receives the race by reference, and before the rows
    // are set.
    Setup setup;
    // Fields are positional: rank, bib, time, gap, flags, run, surname, first name, nation, value,
    // group, challenge, track flags. The value field serves several layouts: "45.3" prints as a
    // speed, "2" as a penalty, "12" as points. An initializer_list does not own its elements; they
    // last here because the table has static storage, so a case copied out of a local one would
    // dangle.
    std::initializer_list<Rank> rows;
    QStringList body;
};

class RankingLayoutTest : public RankingPrintoutTest
{
protected:
    // The order matters: the configuration creates the race, the setup changes it, and the rows
    // are then printed under those settings. The whole printout is added to a failure message,
    // because the compared body leaves out the header and footer.
    void check(const LayoutCase& c)
    {
        SCOPED_TRACE(c.name);
        openFixture(c.configuration);
        c.setup(printer, *race);
        setRows(c.rows);
        const QStringList lines = print(QStringLiteral("ranking-") + QString::fromLatin1(c.name));
        EXPECT_EQ(joined(body(lines)), joined(c.body)) << joined(lines);
    }
};

// Times as the rows carry them: 65.25 s prints as 1:05.25, 66.5 s as 1:06.50 and 70 s as 1:10.00.
// The gaps in the rows are differences of these, such as 66.5 - 65.25 = 1.25. They must stay above
// layoutCases, which copies them during static initialisation in order of definition.
const QString N1 = ticks(65.25);
const QString N2 = ticks(66.5);
const QString N3 = ticks(70);


// The name goes on a line of its own under the time, nation first, padded to 23 columns. "ESP DE
// LA CRUZ MONTOYA" already takes 22, so the first name "jo" is not expected; a row with neither
// name nor nation gets no such line.
void namesAndNations(Printer& printer, UI::RunningRace&)
{
    printer.setIsNamePrintoutEnabled(true);
    printer.setIsNationPrintoutEnabled(true);
}
// Leaves the nation off, so a row carrying "ITA" is still expected as "VALE Ann". The case before
// it in the table switches nations on and gaps off, so this one also depends on openFixture
// starting again from the defaults.
void names(Printer& printer, UI::RunningRace&)
{
    printer.setIsNamePrintoutEnabled(true);
}
// The rows still carry their gap; what disappears is the "+1.25" line under the time.
void noGap(Printer& printer, UI::RunningRace&)
{
    printer.setIsPrintGap(false);
}
void namesNoGap(Printer& printer, UI::RunningRace& race)
{
    namesAndNations(printer, race);
    noGap(printer, race);
}
// Dereferences the program without a check, so it fits only configurations run by PrgDualTimer,
// such as DT_CY.
void colouredTracks(UI::RunningRace& race)
{
    UI::programOf<UI::PrgDualTimer>(race)->setTrackColor({{"0", 1}, {"1", 2}});
}
// Prints the track letter before the bib, as in "R11" and "B12"; bib 16, with track flags 0, gets
// none. Excluded riders stay in their challenge, with DSQ, DNS or DNF in place of the time,
// instead of moving to a section at the end.
void challenge(Printer&, UI::RunningRace& race)
{
    colouredTracks(race);
    race.setRankingType(Qiv3Enum::RANK_TYPE_CHALLENGE);
}
// With brackets on, the run number carries the phase too: 23 is headed "Run 3 Semifinals" and 41
// "Run 1 Quarters", the last digit being the run. Needs a PrgDualTimer configuration.
void phaseBrackets(Printer&, UI::RunningRace& race)
{
    UI::programOf<UI::PrgDualTimer>(race)->setIsUsePhaseBracket(true);
}
// Channel 0 is headed "START" here. The speed replaces the time and is printed with three
// decimals, 45.3 as 45.300; a value that is not a number, like "x", leaves the column blank.
void speedLap(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_SPEED);
    race.rankingModel()->setRankResultType(Qiv3Enum::RANK_LAP);
    race.rankingModel()->setRankLogicalChannel(0);
}
// A channel other than 0 is printed as its number, giving "Speed Base     3".
void speedRunBase(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_SPEED);
    race.rankingModel()->setRankResultType(Qiv3Enum::RANK_RUN);
    race.rankingModel()->setRankLogicalChannel(3);
}
// Channel 0 stands for the finish in this ranking type and is headed "Lap F", whereas speedLap
// prints the same channel as the start.
void intermediate(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_INTERMEDIATE);
    race.rankingModel()->setRankLogicalChannel(0);
}
// The counterpart of intermediate(): a non-zero channel appears as the lap number, "Lap   2".
void intermediateLap2(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_INTERMEDIATE);
    race.rankingModel()->setRankLogicalChannel(2);
}
// Meant for rows of a single bib: the Run column takes the place of Num, and no "Run 1" heading
// splits the rows. The excluded section shows both, so bib 7 in run 3 becomes "    7   3".
void athleteRuns(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_TIME_LIST);
    race.setRankingSubTypeTime(Qiv3Enum::RANK_SUB_TYPE_BIB_NUMBER);
}
// Rows of different runs share one list with a Run column, which pushes the time and its heading
// onto a second line.
void allTimes(Printer&, UI::RunningRace& race)
{
    race.setRankingType(Qiv3Enum::RANK_TYPE_ARRIVAL_TIME);
    race.setRankingSubTypeTime(Qiv3Enum::RANK_SUB_TYPE_ALL_TIMES);
}
// Puts the value under a "Points" heading; combined with allTimes() it takes a line of its own
// between the bib line and the time line.
void points(Printer&, UI::RunningRace& race)
{
    race.setPenaltyPointVisualizationMode(Qiv3Enum::PTS);
}
void allTimesPoints(Printer& printer, UI::RunningRace& race)
{
    allTimes(printer, race);
    points(printer, race);
}
// Under table A the value is printed in a Penalty column and the time moves to the next line.
// Needs a PrgShowJumping configuration, as the program is dereferenced unchecked.
void tableA(Printer&, UI::RunningRace& race)
{
    UI::programOf<UI::PrgShowJumping>(race)->setTableFISE(QStringLiteral("A"));
}
// The same row as for table A, penalty 4 included, must print without a Penalty column and with
// the time back on the first line.
void tableC(Printer&, UI::RunningRace& race)
{
    UI::programOf<UI::PrgShowJumping>(race)->setTableFISE(QStringLiteral("C"));
}

// Without names, a timed row takes three lines: the result, a blank, and the gap, which is blank
// for a leader or a tie. An untimed row has just one blank after it. Ordinary rows come first,
// then a section per flag with its count, as in "Disqualified(3)"; a judged row keeps its place
// and gains an asterisk. In those sections a bib takes 5 columns and the nation 4, so a long
// surname is cut to 13 characters, "DE LA CRUZ M.".
const LayoutCase layoutCases[] = {
    {"time-gaps-ties", "SI_AS", noSetup,
     {{"1", "7", N1, ""}, {"1", "8", N1, ""}, {"3", "105", N2, ticks(1.25)}, {"4", "12", "", ""}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "1    8        1:05.25   ", "",
      "", "3    105      1:06.50   ", "", "                +1.25   ", "4    12   ", ""}},
    {"names-nations-no-gap", "SI_AS", namesNoGap,
     {{"1", "7", N1, "", 0, "1", "Vale", "ann", "ITA"},
      {"2", "31", N2, ticks(1.25), 0, "1", "de la Cruz Montoya", "jo", "ESP"},
      {"3", "5", N3, ticks(4.75), 0, "1", "", "", ""}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "ITA VALE Ann           ", "",
      "2    31       1:06.50   ", "", "ESP DE LA CRUZ MONTOYA ", "", "3    5        1:10.00   ", ""}},
    {"names-with-gaps", "SI_AS", names,
     {{"1", "7", N1, "", 0, "1", "Vale", "ann", "ITA"}, {"2", "31", N2, ticks(1.25), 0, "1", "Rossi", "al", "ITA"}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "VALE Ann               ", "",
      "2    31       1:06.50   ", "", "                +1.25   ", "ROSSI al               ", ""}},
    {"disqualified-after-ordinary", "SI_AS", noSetup,
     {{"1", "7", N1, ""},
      {"2", "8", N2, ticks(1.25)},
      {"", "40", "", "", Q::QRANK_SQ},
      {"", "41", "", "", Q::QRANK_SQ},
      {"", "142", "", "", Q::QRANK_SQ}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "2    8        1:06.50   ", "",
      "                +1.25   ", "", "Disqualified(3)", "", " Num ", "   40", "   41", "  142"}},
    {"flag-sections-and-judged", "SI_AS", noSetup,
     {{"1", "7", N1, ""},
      {"2", "8", N2, ticks(1.25), Q::QRANK_JG},
      {"3", "9", N3, ticks(4.75)},
      {"1", "20", N1, "", Q::QRANK_FG},
      {"2", "21", N2, ticks(1.25), Q::QRANK_FG}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "2    8        1:06.50  *", "",
      "                +1.25   ", "3    9        1:10.00   ", "", "                +4.75   ", "", "", "",
      "Rnk  Num      Time ", "", "1    20       1:05.25   ", "", "", "2    21       1:06.50   ", "",
      "                +1.25   "}},
    {"excluded-sections", "SI_AS", namesAndNations,
     {{"", "50", "", "", Q::QRANK_OUT_AFTER_PHASE1 | Q::QRANK_SQ, "1", "Vale", "ann", "ITA"},
      {"", "51", "", "", Q::QRANK_OUT_AFTER_PHASE1 | Q::QRANK_SQ, "1", "", "", ""},
      {"", "60", "", "", Q::QRANK_EL, "1", "Bianchi", "marco", "SUI"},
      {"", "70", "", "", Q::QRANK_NP, "1", "de la Cruz Montoya", "jo", "ESP"},
      {"", "80", "", "", Q::QRANK_NA, "1", "", "", ""}},
     {"Run 1", "Elim. after Ph.1", "Disqualified(2)", "", " Num ", "   50 ITA VALE Ann     ", "   51", "",
      "Deleted(1)", "", " Num ", "   60 SUI BIANCHI Marco", "", "Not Started(1)", "", " Num ",
      "   70 ESP DE LA CRUZ M.", "", "Not Finished(1)", "", " Num ", "   80"}},
    {"challenge-tracks", "DT_CY", challenge,
     {{"1", "11", N1, "", 0, "1", "", "", "", "", "", "1", EventFlags::QPISTA_R},
      {"2", "12", N2, ticks(1.25), 0, "1", "", "", "", "", "", "1", EventFlags::QPISTA_B},
      {"1", "13", N1, "", Q::QRANK_SQ, "1", "", "", "", "", "", "2", EventFlags::QPISTA_R},
      {"2", "14", "", "", Q::QRANK_NP, "1", "", "", "", "", "", "2", EventFlags::QPISTA_B},
      {"3", "15", "", "", Q::QRANK_NA, "2", "", "", "", "", "", "3", EventFlags::QPISTA_R},
      {"4", "16", "", "", 0, "2", "", "", "", "", "", "3", 0}},
     {"Run 1", "", "Rnk  Num      Time ", "", "Challenge: 1", "1   R11       1:05.25   ", "",
      "2   B12       1:06.50   ", "", "                +1.25   ", "Challenge: 2", "1   R13   DSQ", "2   B14   DNS",
      "", "", "Run 2", "", "Rnk  Num      Time ", "", "Challenge: 3", "3   R15   DNF", "", "4    16   ", ""}},
    {"speed-lap-start", "SI_AS", speedLap,
     {{"1", "7", N1, "", 0, "1", "", "", "", "45.3"}, {"2", "8", N2, ticks(1), 0, "1", "", "", "", "x"}},
     {"Run 1", "", "Speed Base:START", "Rnk  Num      Time ", "", "1    7           45.300", "2    8           "}},
    {"speed-run-base", "SI_AS", speedRunBase, {{"1", "7", N1, "", 0, "1", "", "", "", "102.25"}},
     {"Run 1", "", "Speed Base     3", "Rnk  Num      Time ", "", "1    7           102.250", ""}},
    {"intermediate-finish", "SI_AS", intermediate, {{"1", "7", N1, ""}, {"2", "8", N2, ticks(1.25)}},
     {"Run 1", "", "Lap F", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "2    8        1:06.50   ",
      "", "                +1.25   "}},
    {"intermediate-lap", "SI_AS", intermediateLap2, {{"1", "7", N1, ""}},
     {"Run 1", "", "Lap   2", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", ""}},
    {"dual-phase-runs", "DT_CY", phaseBrackets, {{"1", "7", N1, "", 0, "23"}, {"1", "8", N2, "", 0, "41"}},
     {"Run 3 Semifinals", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "", "Run 1 Quarters", "",
      "Rnk  Num      Time ", "", "1    8        1:06.50   ", "", ""}},
    {"athlete-runs", "SI_AS", athleteRuns,
     {{"1", "7", N1, "", 0, "1"}, {"2", "7", N2, ticks(1.25), 0, "2"}, {"", "7", "", "", Q::QRANK_NP, "3"}},
     {"", "Rnk  Run      Time ", "", "1    1        1:05.25   ", "", "", "2    2        1:06.50   ", "",
      "                +1.25   ", "", "Not Started(1)", "", " Num  Run   ", "    7   3"}},
    {"all-times", "SI_AS", allTimes,
     {{"1", "7", N1, "", 0, "1"}, {"2", "8", N2, ticks(1.25), 0, "2"}, {"", "9", "", "", Q::QRANK_NA, "2"}},
     {"", "Rnk  Num     Run   ", "              Time ", "", "1    7        1  ", "              1:05.25   ", "", "",
      "2    8        2  ", "              1:06.50   ", "", "                +1.25   ", "", "Not Finished(1)", "",
      " Num  Run   ", "    9   2"}},
    {"vintage-penalty", "VT_TR", noSetup,
     {{"1", "7", N1, "", 0, "1", "", "", "", "2"}, {"2", "8", N2, ticks(1.25), 0, "1", "", "", "", ""}},
     {"Run 1", "", "Rnk  Num    Penalty", "              Time ", "", "1    7           2",
      "              1:05.25   ", "", "", "2    8           ", "              1:06.50   ", "",
      "                +1.25   "}},
    {"all-times-points", "VT_TR", allTimesPoints, {{"1", "7", N1, "", 0, "1", "", "", "", "12"}},
     {"", "Rnk  Num     Run   ", "            Points", "              Time ", "", "1    7        1  ",
      "                 12", "              1:05.25   ", "", ""}},
    {"show-jumping-table-a", "SJ_SJ", tableA, {{"1", "7", N1, "", 0, "1", "", "", "", "4"}},
     {"Run 1", "", "Rnk  Num    Penalty", "              Time ", "", "1    7           4", "              1:05.25   ",
      "", ""}},
    {"show-jumping-table-c", "SJ_SJ", tableC, {{"1", "7", N1, "", 0, "1", "", "", "", "4"}},
     {"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", ""}},
};

TEST_F(RankingLayoutTest, LayoutsOfTheRankingTypes)
{
    // The expectations do not abort, so one wrong layout still lets the remaining cases run, and
    // the trace names the case that failed.
    for (const LayoutCase& c : layoutCases)
        check(c);
}

// --- The race header and the track line ---

struct HeaderCase
{
    // Labels the trace and completes the name given to print().
    const char* name;
    const char* configuration;
    int dateFormat;
    QString raceName;
    // An invalid QDateTime means that the race has no date, and no date line is expected.
    QDateTime raceDate;
    QString category;
    QString place;
    Qiv3Enum::RankingColor color;
    // The lines from the title down to the track line; the footer is the same for all cases and is
    // added in the comparison.
    QStringList header;
};

TEST_F(RankingPrintoutTest, HeaderLinesAndTrackLineOfAnEmptyRanking)
{
    // Day 15 cannot be a month, so swapped fields would show: 15/02/2026 against 02/15/2026.
    const QDateTime day(QDate(2026, 2, 15), QTime(9, 30));
    const HeaderCase cases[] = {
        {"day-first", "SI_AS", Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "Winter Cup", day, "U20", "Lake",
         Qiv3Enum::RANK_NO_COLOR,
         {"RANKING", "Race name:", "Winter Cup", "Race date: 15/02/2026", "Category: U20", "Place: Lake", "",
          "Ranking"}},
        {"month-first", "SI_AS", Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, "Winter Cup", day, "", "", Qiv3Enum::RANK_NO_COLOR,
         {"RANKING", "Race name:", "Winter Cup", "Race date: 02/15/2026", "", "Ranking"}},
        {"nothing-optional", "SI_AS", Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "", QDateTime(), "", "",
         Qiv3Enum::RANK_NO_COLOR, {"RANKING", "", "Ranking"}},
        {"blue-track", "DT_CY", Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "", QDateTime(), "", "", Qiv3Enum::RANK_TRACK_B,
         {"RANKING", "", "Ranking", "Track: BLUE"}},
        {"red-track", "PS_SN", Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "", QDateTime(), "", "", Qiv3Enum::RANK_TRACK_R,
         {"RANKING", "", "Ranking", "Track: RED"}},
        {"track-without-dual-lanes", "SI_AS", Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "", QDateTime(), "", "",
         Qiv3Enum::RANK_TRACK_R, {"RANKING", "", "Ranking", "Track: "}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The format belongs to the application-wide context, not to the race, so it outlives the
        // fixture and is put back after the loop.
        UI::CoreContext::setDateFormat(c.dateFormat);
        openFixture(c.configuration);
        // The table mixes configurations, and SI_AS has no dual timer program. With no colours
        // assigned there, a selected track still prints its line, but with nothing after "Track:
        // ".
        if (auto* dualTimer = UI::programOf<UI::PrgDualTimer>(race))
            dualTimer->setTrackColor({{"0", 1}, {"1", 2}});
        race->race()->setRaceName(c.raceName);
        // Absence has to be stored as none, not as an invalid date or an empty category, for these
        // two fields are optional in the race. The place is a plain string, and empty is enough to
        // drop its line.
        race->race()->setRaceDate(c.raceDate.isValid() ? boost::optional<QDateTime>(c.raceDate) : boost::none);
        race->race()->setCategory(c.category.isEmpty() ? boost::none : boost::optional<QString>(c.category));
        race->race()->setPlace(c.place);
        race->setRankingColor(c.color);
        // With no rows there is no run or column heading either, which leaves the header lines to
        // be compared whole instead of through body().
        setRows({});
        const QStringList lines = print(QStringLiteral("ranking-header-") + QString::fromLatin1(c.name));
        // No column heading: the footer follows the header at once.
        EXPECT_EQ(joined(lines), joined(c.header + QStringList{"", "Date: <date>", "Hour: <hour>"}));
    }
    // Later tests in the same process would otherwise print dates in whatever format the last case
    // used.
    UI::CoreContext::setDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY);
}

// A source that notes which rows had their bib read.
class BibReadsModel : public KT::ProxySourceModel
{
public:
    BibReadsModel() : ProxySourceModel(rankRoles()) {}
    // Notes the row and then answers as the base class does, so the printer sees ordinary data.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles are ignored, so a row counts as read only when its bib was asked for.
        if (role == BibRole)
            rowsRead.insert(index.row());
        return ProxySourceModel::data(index, role);
    }
    // Mutable because data() is const. Being a set, it drops repeats and order: a bib read twice
    // counts once.
    mutable QSet<int> rowsRead;
};

// A disabled printer must still walk the whole ranking, excluded rows included, while putting
// nothing on paper.
TEST_F(RankingPrintoutTest, DisabledPrinterPrintsNothingAndReadsEveryRow)
{
    openFixture("SI_AS");
    BibReadsModel reads;
    reads.reset({rowOf({"1", "7", N1, ""}), rowOf({"2", "8", N2, ticks(1.25)}), rowOf({"", "9", "", "", Q::QRANK_NP})});
    // The counting model goes behind the proxy that the fixture already uses, so printing itself
    // runs unchanged.
    proxy.setSource(&reads);
    printer.setIsEnabled(false);
    const QStringList lines = print(QStringLiteral("ranking-disabled"));
    // The printer and the source are restored before the checks. The proxy must let go of reads in
    // any case, since that model is a local and is destroyed when the test ends.
    printer.setIsEnabled(true);
    proxy.setSource(&source);
    EXPECT_TRUE(lines.isEmpty()) << joined(lines);
    EXPECT_TRUE(paper.pieces().isEmpty());
    // Row 2 is the one flagged as not started, so its presence shows that the sections are read as
    // well.
    EXPECT_EQ(reads.rowsRead, (QSet<int>{0, 1, 2}));
}

TEST_F(RankingPrintoutTest, GroupHeadingsCloseTheSection)
{
    openFixture("SI_AS");
    // Two ranges, bibs 1 to 10 and 11 to 20, with group indexes 0 and 1 that are printed as "Group
    // 1" and "Group 2".
    KT::storeGroupRanges(*race, {{1, 0, 1, 10}, {1, 1, 11, 20}});
    printer.setModels(nullptr, race->groupsModel(), race->rankingModel(), nullptr, nullptr);
    // The eleventh field is the group index. Ranks and gaps start again in each group: bib 13 is
    // second in its group and 3.5 s behind bib 12, from 70 - 66.5. The run heading is printed
    // once, the column headings again for the second group.
    setRows({{"1", "7", N1, "", 0, "1", "", "", "", "", "0"},
             {"1", "12", N2, "", 0, "1", "", "", "", "", "1"},
             {"2", "13", N3, ticks(3.5), 0, "1", "", "", "", "", "1"}});
    const QStringList lines = print(QStringLiteral("ranking-groups"));
    EXPECT_EQ(joined(body(lines)),
              joined({"Run 1", "Group 1", "", "Rnk  Num      Time ", "", "1    7        1:05.25   ", "", "", "",
                      "Group 2", "", "Rnk  Num      Time ", "", "1    12       1:06.50   ", "", "",
                      "2    13       1:10.00   ", "", "                +3.50   "}));
}

TEST_F(RankingPrintoutTest, AllLapsAddTheResultBlockOfOrdinaryRowsOnly)
{
    openFixture("SI_AS");
    // Ten o'clock counted in ticks from midnight.
    const qint64 start = (10 * 3600) * SecondTicks;
    // Writes straight into the Events table. The bound values must follow the order of the
    // placeholders; run, physical channel and modification date are fixed in the statement. The
    // ticks parameter hides the fixture's ticks() helper inside the lambda.
    const auto store = [&](qlonglong row, qlonglong bib, qlonglong channel, qint64 flag, qint64 ticks) {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, 1, ?, 1, ?, ?, 0)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace(), row, bib, ticks, channel, flag});
    };
    // Bib 7 gets a start, a lap after 30 s and a stop after 65 s, the 1:05.00 of its ranking row.
    // Bib 40 has a start and no stop, so it does have events that could wrongly be printed under
    // the ranking.
    store(1, 7, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG, start);
    store(2, 7, 1, EventFlags::LAP_BIT_FLAG, start + 30 * SecondTicks);
    store(3, 7, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG, start + 65 * SecondTicks);
    store(4, 40, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG, start);
    // Created once the events are in the table, so that it can find them whenever it loads.
    race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
    printer.setModels(race->eventsModel(), nullptr, race->rankingModel(), nullptr, nullptr);
    printer.setIsPrintGap(false);

    paper.clear();
    // Prints the result of bib 7 in run 1 by itself, to serve as the expected block; the test thus
    // checks where the block appears and not how it is laid out.
    printer.printEventResult(7, 1, false);
    const QStringList block = paper.lines();
    // An empty block would let the comparison below succeed without any laps printed.
    ASSERT_FALSE(block.isEmpty());
    setRows({{"1", "7", ticks(65), ""}, {"", "40", "", "", Q::QRANK_NA}});
    // The second argument asks for all laps. The block must follow the line of bib 7, while bib 40
    // is merely listed under "Not Finished(1)".
    const QStringList rows = body(print(QStringLiteral("ranking-all-laps"), true));
    EXPECT_EQ(joined(rows), joined(QStringList{"Run 1", "", "Rnk  Num      Time ", "", "1    7        1:05.00   ", ""} +
                                   block + QStringList{"", "Not Finished(1)", "", " Num ", "   40"}));
}

} // namespace rankingprintout_test
