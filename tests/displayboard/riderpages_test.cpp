// The name pages (rider and horse, the rider or athlete alone, the horse
// alone, the name with the best time) and the athlete detail pages (split
// and lap, time and penalty, the last arrived, rank gap and time): what each
// answers about itself and what each command leaves on the boards as a
// client on 127.0.0.1 reads it, in show-jumping races whose horses are
// athletes of their own (bib + 1000) and single-start races whose finishes
// include annulled, disqualified and not-arrived stops.
#include "riderpagesfixture.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <initializer_list>
#include <tuple>
#include <vector>

namespace Kx::Qiv3::Test {
namespace riderpages_test {

using namespace riderpages;
using riderpages::T;
using C = DisplayboardCommand;
using UI::RaceParameters;

// A named empty list, so that the rows say plainly that their athlete has neither a start nor a
// stop.
const std::vector<FixtureEvent> NoEvents{};


// Bib 7 passed lap 2 at 5 s and finished in 12.3456 s.
constexpr qint64 Net7 = 617280;
// The stop is written as the start plus Net7, so the net time is exact: 12.3456 s at 50000 ticks a
// second is 617280 ticks. The lap at T - 95 s lies 5 s after the start at T - 100 s.
const std::vector<FixtureEvent> LapPassed{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, 2, T - 95 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
};

// Adds to the shared page fixture what the name pages need: a race set-up with horses and the
// expected bytes of the half-band rider and horse layout.
class NamePagesTest : public RiderPagesTest
{
protected:
    // Returns a set-up to be run once the race is open. With ranked, rider 17 leads with Ride4 and
    // rider 4 follows one second slower, so the rank cases expect 1 for bib 17 and 2 for bib 4.
    RaceSetUp withHorses(bool ranked = false)
    {
        // Holds the test object by pointer and the flag by value. The returned function may
        // therefore be used only while this test is alive.
        return [this, ranked](UI::RunningRace& opened, UI::RunningDisplayboard& shown) {
            // The riders and horses are entered before the ranking that refers to two of the
            // riders.
            ridersAndHorses(opened, shown, *this);
            if (ranked)
                rankedInOrder(opened, {{17, Ride4}, {4, Ride4 + TicksPerSecond}});
        };
    }

    // The rider's name with his horse's below, in half the band.
    static QByteArray riderAndHorseHalf(RiderPagesTest& t, uint rider)
    {
        // The rider is at offset 0 and the horse 12 below, under the rider's bib plus 1000. The
        // order of the two parts is the order in which the page has to send them. Being static,
        // the helper can be called from the lambdas that capture nothing; the test object comes in
        // as t.
        return t.name(rider, 2, Pelora, 0, 0, 64, 90, 60, true, 90, 128)
               + t.name(rider + 1000, 2, Pelora, 0, 12, 64, 90, 60, true, 90, 0);
    }
};

// Questions and answers only, with no page drawn. Each row pairs a page and a question code with
// the configuration it is asked in, because some answers depend on the program: page 118 is a
// rider's name in SJ_SJ and an athlete's in SI_AS.
TEST_F(NamePagesTest, NamePagesAnswerAboutThemselves)
{
    // Built once, since pages 79, 99 and 119 have to give the same list of programs.
    const QVariant showJumping = programList({RaceParameters::ShowJumpingProgram});
    // The fields are page, configuration, code and expected answer. Neighbouring rows share a
    // configuration where possible, which keeps the number of races opened down to eight.
    const std::vector<std::tuple<uint, const char*, uint, QVariant>> cases{
        {79, "SJ_SJ", C::GET_NAME, QStringLiteral("Rider/Horse Name")},
        {79, "SJ_SJ", C::GET_LINES, QStringLiteral("1")},
        {79, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("Rider Name")},
        {79, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("Horse Name")},
        {79, "SJ_SJ", C::GET_PROGRAMS, showJumping},
        {80, "SJ_SJ", C::GET_LINES, QStringLiteral("2")},
        {80, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("Horse Name Rank")},
        {81, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pannero")},
        {81, "SJ_SJ", C::GET_NAME, QStringLiteral("Horse Name")},
        {81, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("Name")},
        {81, "SJ_SJ", C::GET_KIND, QStringLiteral("Static")},
        {81, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("")},
        {99, "SJ_SJ", C::GET_NAME, QStringLiteral("Num Rider/Horse ")},
        {99, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("Horse Name            Rank")},
        {99, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("Number Rider Name")},
        {99, "SJ_SJ", C::GET_PROGRAMS, showJumping},
        {118, "SJ_SJ", C::GET_NAME, QStringLiteral("Rider Name")},
        {118, "SI_AS", C::GET_NAME, QStringLiteral("Athlete Name")},
        {118, "SI_AS", C::GET_SAMPLE, QStringLiteral("Athlete Name")},
        {118, "SI_AS", C::GET_SAMPLE_2, QStringLiteral("")},
        {119, "SJ_SJ", C::GET_NAME, QStringLiteral("Horse Name")},
        {119, "SJ_SJ", C::GET_PROGRAMS, showJumping},
        {96, "SI_AS", C::GET_NAME, QStringLiteral("Name Best time")},
        {96, "SI_AS", C::GET_KIND, QStringLiteral("Static")},
        {96, "SI_AS", C::GET_SAMPLE_2, UI::FunctionDisplayboard::sampleText(13, Cen, false)},
        {93, "SI_AS", C::GET_NAME, QStringLiteral("Split and Lap")},
        {93, "SI_AS", C::GET_SAMPLE, QStringLiteral("T ") + UI::FunctionDisplayboard::sampleText(11, Cen, false)},
        {93, "SI_AS", C::GET_PROGRAMS,
         programList({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                       RaceParameters::SimpleStopwatchProgram, RaceParameters::TrainingLightProgram})},
        {100, "SJ_SJ", C::GET_NAME, QStringLiteral("Time Penalty G")},
        {100, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("    56.78            56.78")},
        {102, "SI_AS", C::GET_NAME, QStringLiteral("Time + Last Arrived")},
        {102, "SI_AS", C::GET_SAMPLE_2, QStringLiteral("1 123 ") + UI::FunctionDisplayboard::sampleText(9, Cen, false)
                                           + QStringLiteral(" Name")},
        {112, "SI_AS", C::GET_NAME, QStringLiteral("Rank Num Name Gap Time")},
        {112, "SW_MA", C::GET_NAME, QStringLiteral("Rank Lane Name Gap Time")},
        {112, "SI_AS", C::GET_LINES, QStringLiteral("3")},
        {112, "SI_AS", C::GET_SAMPLE, QStringLiteral("R 123 Num/Gap ") + UI::FunctionDisplayboard::sampleText(13, Cen, false)},
    };
    // Configuration of the race now open. It starts empty, so the first row always opens one.
    QByteArray open;
    for (const auto& [page, configuration, code, answer] : cases) {
        SCOPED_TRACE(testing::Message() << "page " << page << " code " << code);
        // Compares the text, not the pointer, so rows that spell out the same configuration
        // separately still share a race.
        if (open != configuration) {
            // No events and no set-up are needed, because the answers describe the page and not an
            // athlete.
            openFixture(configuration, Cen, NoEvents, {});
            open = configuration;
        }
        // The last argument 0 is the one for which the page describes itself; the next check
        // repeats the same question with 1.
        expectAnswer(answerOf(page, code, 0), answer);
        // With 1 each of these questions has to come back as an invalid variant, which differs
        // from a valid but empty string such as the second sample of page 81.
        EXPECT_FALSE(answerOf(page, code, 1).isValid());
    }
}

// Here the whole output of a command is compared, so the lambdas list the writes in the order the
// page sends them, including the blanks.
TEST_F(NamePagesTest, NamePagesShowRiderAndHorseFoundAsBibPlusThousand)
{
    // The expected bytes come from lambdas and not from ready values because names can only be
    // drawn once the case's race is open.
    const std::vector<PageCase> cases{
        {"rider/horse: the rider above his horse", 79, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) { return riderAndHorseHalf(t, 4); }, {}, 0, boost::none, withHorses()},
        {"rider/horse: a stop draws both names as a start does", 79, "SJ_SJ", Riders,
         athlete(C::STOP_RUNNING_TIME, 5u), [](RiderPagesTest& t) { return riderAndHorseHalf(t, 5); }, {}, 0,
         boost::none, withHorses()},
        {"rider/horse: clear", 79, "SJ_SJ", Riders, athlete(C::CLEAR, 4u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 90, 24, 0); }, {0}, 0, boost::none, withHorses()},
        {"rider/horse rank: the rank beside the horse", 80, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // The horse's name gets 130 of the 180 columns, which leaves 140 to 180 for the rank.
             // Rider 4 is second behind 17, hence the 2. The space after \xff also ends the hex
             // escape, which would otherwise swallow a digit that followed directly.
             return t.name(4, 2, Pelora, 0, 0, 154, 180, 150, true, 180, 128)
                    + t.name(1004, 2, Pelora, 0, 12, 0, 130, 0, true, 130, 128)
                    + blank(Pelora, 140, Y + 12, 40, 12, 128) + text(Pelora, 140, Y + 12, 0, 2, "R\xff  2");
         },
         {}, 0, boost::none, withHorses(true)},
        {"rider/horse rank: without the ranking the horse takes the whole band", 80, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // Without a ranking there is no rank to make room for, so the horse's name widens
             // from 130 to 180 and becomes the last write.
             return t.name(4, 2, Pelora, 0, 0, 154, 180, 150, true, 180, 128)
                    + t.name(1004, 2, Pelora, 0, 12, 0, 180, 0, true, 180, 0);
         },
         {}, 0, boost::none, withHorses()},
        {"rider/horse rank: an athlete shown without a time shows no rank", 80, "SJ_SJ", Riders,
         athlete(C::SHOW_ATHLETE, 4u),
         [](RiderPagesTest& t) {
             // The ranking exists, so the horse's name stays at 130 columns even though this
             // command draws no rank beside it. The width follows the ranking and not the command.
             return t.name(4, 2, Pelora, 0, 0, 154, 180, 150, true, 180, 128)
                    + t.name(1004, 2, Pelora, 0, 12, 0, 130, 0, true, 130, 0);
         },
         {}, 0, boost::none, withHorses(true)},
        {"horse name text: the horse over the text row", 81, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) { return t.name(1005, 1, 0, 0, 0, 0, 18, 0, true, 18, 0); }, {}, 0, boost::none,
         withHorses()},
        {"horse name text: clear", 81, "SJ_SJ", Riders, athlete(C::CLEAR, 5u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(18)); }, {}, 0, boost::none, withHorses()},
        {"num rider/horse: rider 17 with horse 1017, ranked first", 99, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 17u),
         [](RiderPagesTest& t) {
             // The bib is written three characters wide, as "17 ". The horse's name starts at
             // column 46 and is 84 wide, so it ends at 130, clear of the rank at 140. The rider's
             // name below has no rank beside it and runs on to 180.
             return text(Pelora, 0, Y, 128, 4, "17 ") + t.name(1017, 2, Pelora, 46, 0, 0, 84, 0, true, 84, 128)
                    + blank(Pelora, 140, Y, 40, 12, 128) + text(Pelora, 140, Y, 128, 2, "Rn\xff  1")
                    + t.name(17, 2, Pelora, 46, 12, 154, 134, 104, true, 134, 0);
         },
         {}, 0, boost::none, withHorses(true)},
        {"num rider/horse: a start shows bib and names without a rank", 99, "SJ_SJ", Riders,
         athlete(C::START_RUNNING_TIME, 17u),
         [](RiderPagesTest& t) {
             // As above without the two rank writes. The name keeps its 84 columns, since the race
             // has a ranking even if a start does not show the rank.
             return text(Pelora, 0, Y, 128, 4, "17 ") + t.name(1017, 2, Pelora, 46, 0, 0, 84, 0, true, 84, 128)
                    + t.name(17, 2, Pelora, 46, 12, 154, 134, 104, true, 134, 0);
         },
         {}, 0, boost::none, withHorses(true)},
        {"num rider/horse: without the ranking the horse's name is wider", 99, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 1004u),
         [](RiderPagesTest& t) {
             // A bib of four digits does not fit the three-character field and shows as dashes.
             // The thousand is added to any bib asked for, so 1004 looks for its horse under 2004.
             // With no ranking the name takes 134 columns, from 46 to 180.
             return text(Pelora, 0, Y, 128, 4, "---") + t.name(2004, 2, Pelora, 46, 0, 0, 134, 0, true, 134, 128)
                    + t.name(1004, 2, Pelora, 46, 12, 154, 134, 104, true, 134, 0);
         },
         {}, 0, boost::none, withHorses()},
        {"rider name: the name over the whole band", 118, "SJ_SJ", Riders, athlete(C::SHOW_ATHLETE, 4u),
         [](RiderPagesTest& t) { return t.name(4, 3, Pelora, 0, 0, 0, 180, 0, true, 180, 0); }, {}, 0, boost::none,
         withHorses()},
        {"horse name: rider 5's horse is athlete 1005", 119, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) { return t.name(1005, 3, Pelora, 0, 0, 0, 180, 0, true, 180, 0); }, {}, 0,
         boost::none, withHorses()},
        {"horse name: clear", 119, "SJ_SJ", Riders, athlete(C::CLEAR_ATHLETE, 5u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 180, 24, 0); }, {0}, 0, boost::none, withHorses()},
    };
    // Each case carries its own configuration, events and set-up, so no row has to count on what
    // an earlier one left on the boards.
    for (const PageCase& c : cases)
        expectPageCase(c);
}

// The horse's name is the one of athlete bib + 1000 (surnames shown in
// capitals); the name fields keep their text until a clear drops it.
TEST_F(NamePagesTest, NamesAreWrittenOnceUntilAClear)
{
    // One race and one board for the whole test, because what is checked is the text that the name
    // fields remember from one command to the next.
    openFixture("SJ_SJ", Cen, Riders, withHorses());
    // Nothing has been drawn yet, so both names must be in the output. The check looks for the
    // text only, leaving the layout to the table of cases above.
    const QByteArray first = run(79, athlete(C::START_RUNNING_TIME, 4u));
    EXPECT_TRUE(first.contains("ROSSI")) << readable(first);
    EXPECT_TRUE(first.contains("QUIDAM")) << readable(first);
    // A different command for the same rider on the same page. The fields already hold these
    // names, so neither may be sent again.
    const QByteArray again = run(79, athlete(C::STOP_RUNNING_TIME, 4u));
    EXPECT_FALSE(again.contains("ROSSI")) << readable(again);
    EXPECT_FALSE(again.contains("QUIDAM")) << readable(again);
    // Its output is not looked at; it is run for its effect on the remembered texts. Without it
    // the next command would leave the names out just as the second one did.
    run(79, athlete(C::CLEAR, 4u));
    const QByteArray afterClear = run(79, athlete(C::SHOW_TIME, 4u));
    EXPECT_TRUE(afterClear.contains("ROSSI")) << readable(afterClear);
    EXPECT_TRUE(afterClear.contains("QUIDAM")) << readable(afterClear);
    // Another page and another rider: for 17 the horse is athlete 1017, whose name has to appear
    // rather than the rider's.
    EXPECT_TRUE(run(119, athlete(C::SHOW_TIME, 17u)).contains("RATINA"));
}

// Has the signature of a race set-up so that it can stand in a case or go to openFixture directly.
// The board is not needed and stays unnamed.
void sevenRanked(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    // Uses the same net time as the stop in LapPassed, so the ranking and the stored events agree
    // about bib 7.
    rankedInOrder(race, {{7, Net7}});
}

// Most rows come in groups for one page, showing the same layout with a time, without one and
// after a clear, so a change to a page has to be followed through all of its rows.
TEST_F(NamePagesTest, DetailPagesDrawTheirLayouts)
{
    // The set-up is left out where stored events alone are enough. The rows that need a ranking
    // name one.
    const std::vector<PageCase> cases{
        {"name best time: the ranking row's name and time", 96, "SI_AS", LapPassed, athlete(C::SHOW_TIME, 7u),
         [](RiderPagesTest& t) {
             // Both name and time hang on the ranking row: the next case has the same stop at
             // 12.3456 s but no ranking, and the page only blanks its band.
             return t.name(7, 2, Pelora, 0, 0, 64, 90, 60, true, 90, 128)
                    + t.field(Pelora, 10, Y + 12, 0, Cen, 2, 0, Net7);
         },
         {}, 0, boost::none, sevenRanked},
        {"name best time: no ranking row blanks the band", 96, "SI_AS", LapPassed, athlete(C::SHOW_TIME, 7u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 90, 24, 0); }},
        {"split and lap: an athlete without a time shows the labels over blank fields", 93, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME, 12u),
         [](RiderPagesTest&) {
             // Labels and blanks alternate, so each field is emptied next to its label, and an
             // empty text closes the output.
             return text(Pelora, 0, Y, 128, 2, "Split") + blank(Pelora, 42, Y, 48, 12, 128)
                    + text(Pelora, 0, Y + 12, 128, 2, "Lap") + blank(Pelora, 42, Y + 12, 48, 12, 128)
                    + text(Pelora, 0, 0, 0, 0, "");
         }},
        {"split and lap: a start without a passage shows the labels, the lap field blank", 93, "SI_AS", NoEvents,
         athlete(C::START_RUNNING_TIME, 12u),
         [](RiderPagesTest&) {
             // A start blanks the whole band first and then writes the labels. Only the lap field
             // is blanked again, so the split field has no write of its own here, unlike in the
             // case without a time.
             return blank(Pelora, 0, Y, 90, 24, 0) + text(Pelora, 0, Y, 128, 2, "Split")
                    + text(Pelora, 0, Y + 12, 128, 2, "Lap") + blank(Pelora, 42, Y + 12, 48, 12, 128);
         },
         {0}},
        {"split and lap: clear", 93, "SI_AS", NoEvents, athlete(C::CLEAR, 12u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"time penalty: time over the band, penalty beside its label", 100, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // The time fills the left 88 columns over the full height. The penalty begins at
             // column 88 with its label in the lower half and the figure from 108 to 180.
             return t.field(Pelora, 0, Y, 128, Cen, 6, 88, Ride4) + text(Pelora, 88, Y + 12, 128, 2, "Pen.")
                    + t.field(Pelora, 108, Y, 0, Seconds, 6, 72, Penalty4);
         }},
        {"time penalty: an eliminated rider's mark, the penalty still shown", 100, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) {
             // The mark takes the place of the time in the same 88 columns, which are blanked
             // first. The penalty part is built exactly as for a rider with a time.
             return blank(Pelora, 0, Y, 88, 24, 128) + text(Pelora, 0, Y, 128, 3, " Elim.")
                    + text(Pelora, 88, Y + 12, 128, 2, "Pen.") + t.field(Pelora, 108, Y, 0, Seconds, 6, 72, Penalty5);
         }},
        {"time penalty: no time writes nothing", 100, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 12u), {}},
        {"last arrived: the third finisher above the second and the first, past the void stops", 102, "SI_AS",
         Arrivals, athlete(C::SHOW_TIME, 3u),
         [](RiderPagesTest& t) {
             // The second argument is the row from the top, so the athlete asked for is on row 0
             // and earlier finishers follow downwards. The void stops in Arrivals must take up no
             // row.
             return t.smallRankLine(3, 0, 0, Net3) + t.smallRankLine(2, 1, 0, Net2) + t.smallRankLine(1, 2, 0, Net1);
         }},
        {"last arrived: the second finisher has only the first below him", 102, "SI_AS", Arrivals,
         athlete(C::SHOW_TIME, 2u),
         [](RiderPagesTest& t) {
             // Rows are 8 high. With two finishers the third row, from Y + 16, is blanked; for the
             // first finisher the blank starts at Y + 8 and is 16 high, covering two rows.
             return t.smallRankLine(2, 0, 0, Net2) + t.smallRankLine(1, 1, 0, Net1)
                    + blank(Pelora, 0, Y + 16, 180, 8, 128);
         }},
        {"last arrived: the first finisher has none", 102, "SI_AS", Arrivals, athlete(C::SHOW_TIME, 1u),
         [](RiderPagesTest& t) { return t.smallRankLine(1, 0, 0, Net1) + blank(Pelora, 0, Y + 8, 180, 16, 128); }},
        {"last arrived: an athlete on course above the run's two last arrivals", 102, "SI_AS", Arrivals,
         athlete(C::START_RUNNING_TIME, 9u),
         [](RiderPagesTest& t) {
             // The athlete on course has no finish time, so the top row holds only bib and name.
             // That leaves two rows for arrivals, and the last two are 3 and 2; the first finisher
             // drops out.
             return text(Pelora, 0, Y, 128, 1, "  \xff   9") + t.name(9, 1, Pelora, 95, 0, 165, 14, 10, false, 85, 128)
                    + t.smallRankLine(3, 1, 0, Net3) + t.smallRankLine(2, 2, 0, Net2);
         },
         {}, 0, 0},
        {"last arrived: clear", 102, "SI_AS", Arrivals, athlete(C::CLEAR_NO_NAME, 3u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 180, 24, 0); }, {0}},
        {"rank gap time: no time blanks the fields and ends the hold", 112, "SI_AS", NoEvents,
         athlete(C::SHOW_TIME, 12u),
         [](RiderPagesTest&) {
             // The fields are blanked one by one rather than as a band. The last one, 90 wide from
             // column 180, is the area where the time is written, which is why the clear in the
             // next case has to cover 270 columns.
             return blank(Pelora, 8, Y, 32, 12, 128) + blank(Pelora, 48, Y, 42, 12, 128)
                    + blank(Pelora, 90, Y, 90, 12, 128) + blank(Pelora, 0, Y + 12, 90, 12, 128)
                    + blank(Pelora, 180, Y, 90, 24, 0);
         },
         {}, 1},
        {"rank gap time: clear", 112, "SI_AS", NoEvents, athlete(C::CLEAR, 12u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 270, 24, 0); }, {0}},
    };
    // A case whose expected output is left empty, such as page 100 without a time, still runs:
    // there the page has to write nothing.
    for (const PageCase& c : cases)
        expectPageCase(c);
}

// The time of page 112 lies right of the band, in the large font.
TEST_F(NamePagesTest, RankGapTimeWritesTheTimeRightOfTheBand)
{
    // Needs both the stored finish and the ranking, which is why the events and the set-up are
    // given together.
    openFixture("SI_AS", Cen, LapPassed, sevenRanked);
    // Built after the race is open and before the page runs, from column 180 with a width of 90,
    // the same area that the page blanks when there is no time.
    const QByteArray time = field(Pelora, 180, Y, 128, Cen, 6, 90, Net7);
    const QByteArray shown = run(112, athlete(C::SHOW_TIME, 7u));
    // Checks the beginning only, so the time must be the first thing sent. The rank, name and gap
    // that may follow are left out of this comparison.
    EXPECT_TRUE(shown.startsWith(time)) << readable(shown);
}

// Page 100 labels penalties kept to thousandths "P.", any coarser ones
// "Pen.".
TEST_F(NamePagesTest, TimePenaltyLabelFollowsThePenaltyPrecision)
{
    // Two coarser precisions are listed with the same label, so that the short form is shown to
    // belong to thousandths alone.
    const std::vector<std::pair<Qiv3Enum::PointPrecision, QByteArray>> labels{
        {Qiv3Enum::POINT_PRECISION_MIL, "P."},
        {Qiv3Enum::POINT_PRECISION_CEN, "Pen."},
        {Qiv3Enum::POINT_PRECISION_DEC, "Pen."},
    };
    for (const auto& [precision, label] : labels) {
        SCOPED_TRACE(label.toStdString());
        // Opened again for each precision, so that neither the setting nor anything drawn carries
        // over into the next round.
        openFixture("SJ_SJ", Cen, Riders, {});
        // Set on the open race before the first command, since the label is chosen when the page
        // is drawn.
        race->setPointPrecision(precision);
        const QByteArray shown = run(100, athlete(C::SHOW_TIME, 4u));
        // Looks for the label with its position, column 88 in the lower half. The penalty figure
        // beside it is not compared here.
        EXPECT_TRUE(shown.contains(text(Pelora, 88, Y + 12, 128, 2, label))) << readable(shown);
        // The label must follow the precision on a start too, where the page takes a different
        // path from the one that shows a finished time. Another rider is used for it.
        const QByteArray started = run(100, athlete(C::START_RUNNING_TIME, 6u));
        EXPECT_TRUE(started.contains(text(Pelora, 88, Y + 12, 128, 2, label))) << readable(started);
    }
}

} // namespace riderpages_test
} // namespace Kx::Qiv3::Test
