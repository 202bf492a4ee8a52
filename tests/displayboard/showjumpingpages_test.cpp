// The show-jumping pages of bib, time and penalty, the penalty pages and the
// "Num Time + Rank" page: what each answers about itself, what each command
// leaves on the boards as a client on 127.0.0.1 reads it, on board set 0's
// hold and on the refresh channels, in races of real race files (riders
// with a penalty, eliminated, on course, not started; a points table); the
// second showing of page 103 through the command queue; and the
// time-and-penalty refreshers telling their companion penalty page on its
// line by its tag.
#include "riderpagesfixture.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/runningdisplayboard.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <vector>

namespace Kx::Qiv3::Test {
namespace showjumpingpages_test {

using namespace riderpages;
using riderpages::T;
using C = DisplayboardCommand;
using UI::RaceParameters;

// Stands in for a race without events, for the tests that only put questions to the pages and so
// need no rider with a time.
const std::vector<FixtureEvent> NoRiders{};

// Bib 7 ran 12.3456 s in a single-start race.
constexpr qint64 Net7 = 617280;
// The start lies 100 s before T and the stop 12.3456 s after the start, so both events are in the
// past when the clock stands at T. At 617280 ticks for 12.3456 s, one second is 50000 ticks.
const std::vector<FixtureEvent> SingleStart{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + Net7},
};

// Preparation step for a PageCase: it switches the race from penalties to points before the
// command runs. Page 40 must then label the value "Pts", while page 38 must keep its "P", so both
// pages have a case that uses it.
void pointsShown(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    race.setPenaltyPointVisualizationMode(Qiv3Enum::PTS);
}

// Preparation step that puts rider 4 alone in the ranking with his own time, which makes his rank
// 1. The unused board parameter keeps the signature the same as that of the other preparation
// step.
void rankedFourFirst(UI::RunningRace& race, UI::RunningDisplayboard&)
{
    rankedInOrder(race, {{4, Ride4}});
}

// One question to one page: the race file that has to be open, the command code asked, and the
// expected answer. An invalid QVariant as the answer means the page does not answer that code.
struct AnswerCase
{
    uint page;
    const char* configuration;
    uint code;
    QVariant answer;
};

// Walks one table of questions through the pages' own functions. No rider is needed, because these
// answers depend on the page, the open race file and the precision only.
TEST_F(RiderPagesTest, PenaltyPagesAnswerAboutThemselves)
{
    const QVariant showJumping = programList({RaceParameters::ShowJumpingProgram});
    // An empty string and an invalid QVariant are different expectations here: page 39 answers
    // GET_SAMPLE_2 with "", while pages 220 and 221 give no answer to it. Samples built by
    // sampleText use Cen because the fixture is opened with Cen below; change one and the other
    // must follow. Page 40 is asked for its programs with SI_AS open, and still has to name show
    // jumping alone.
    const std::vector<AnswerCase> cases{
        {38, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pelora")},
        {38, "SJ_SJ", C::GET_LINES, QStringLiteral("2")},
        {38, "SJ_SJ", C::GET_NAME, QStringLiteral("Num Time Penalty G")},
        {38, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("Number Time Pen. (Graphic)")},
        {38, "SJ_SJ", C::GET_KIND, QStringLiteral("Dynamic")},
        {38, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("678     ") + UI::FunctionDisplayboard::sampleText(7, Cen, false)
                                          + QStringLiteral("      56.78")},
        {38, "SJ_SJ", C::GET_PROGRAMS, showJumping},
        {38, "SJ_SJ", C::GET_TAG, QVariant()},
        {40, "SJ_SJ", C::GET_NAME, QStringLiteral("Num Time G Penalty")},
        {40, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("Number Time(Graphic) Pen.")},
        {40, "SI_AS", C::GET_PROGRAMS, showJumping},
        {39, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pannero")},
        {39, "SJ_SJ", C::GET_NAME, QStringLiteral("Num Time Point")},
        {39, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("N123 345.67 P45.67")},
        {39, "SJ_SJ", C::GET_SAMPLE_2, QStringLiteral("")},
        {220, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pelora")},
        {220, "SJ_SJ", C::GET_NAME, QStringLiteral("Penalty")},
        {220, "SJ_SJ", C::GET_KIND, QStringLiteral("Static")},
        {220, "SJ_SJ", C::GET_LINES, QStringLiteral("1")},
        {220, "SJ_SJ", C::GET_TAG, QStringLiteral("_bd_visual7C")},
        {220, "SJ_SJ", C::GET_SAMPLE_2, QVariant()},
        {221, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pannero")},
        {221, "SJ_SJ", C::GET_TAG, QStringLiteral("_bd_visual7D")},
        {221, "SJ_SJ", C::GET_SAMPLE_2, QVariant()},
        {221, "SJ_SJ", C::GET_PROGRAMS, showJumping},
        {309, "SJ_SJ", C::GET_BOARD_TYPE, QStringLiteral("Pelora")},
        {309, "SJ_SJ", C::GET_NAME, QStringLiteral("Pen Num Time")},
        {309, "SJ_SJ", C::GET_SAMPLE, QStringLiteral("P 123 N 45678")},
        {309, "SJ_SJ", C::GET_SAMPLE_2, UI::FunctionDisplayboard::sampleText(13, Cen, false)},
        {309, "SJ_SJ", C::GET_TAG, QVariant()},
        {103, "SI_AS", C::GET_BOARD_TYPE, QStringLiteral("Pannero")},
        {103, "SI_AS", C::GET_LINES, QStringLiteral("1")},
        {103, "SI_AS", C::GET_NAME, QStringLiteral("Num Time + Rank")},
        {103, "SI_AS", C::GET_SAMPLE, QStringLiteral("123 ") + UI::FunctionDisplayboard::sampleText(5, Cen, false)},
        {103, "SI_AS", C::GET_KIND, QStringLiteral("Dynamic")},
        {103, "SI_AS", C::GET_SAMPLE_2, QStringLiteral("")},
        {103, "SI_AS", C::GET_PROGRAMS,
         programList({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                   RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
                   RaceParameters::TrainingLightProgram})},
    };
    // Remembers which race file is open. It starts empty so that the first case always opens one.
    const char* open = "";
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " code " << c.code);
        // Wrapping one side in QByteArray compares the characters; comparing two const char
        // pointers would compare addresses. The fixture is reopened only when the name changes, so
        // rows with the same configuration should stay together: the present order opens four
        // times, SJ_SJ, SI_AS, SJ_SJ and SI_AS.
        if (QByteArray(open) != c.configuration) {
            openFixture(c.configuration, Cen, NoRiders, {});
            open = c.configuration;
        }
        // The last argument is the board set. The same question is put to set 0, which must give
        // the table's answer, and then to set 1, which must give an invalid one even where set 0
        // answers.
        expectAnswer(answerOf(c.page, c.code, 0), c.answer);
        // Board set 1 is served by none of them.
        EXPECT_FALSE(answerOf(c.page, c.code, 1).isValid());
    }
}

// The text page's sample follows the race's precision; a precision it has
// no sample for answers nothing.
TEST_F(RiderPagesTest, NumTimePointSampleFollowsThePrecision)
{
    openFixture("SJ_SJ", Cen, NoRiders, {});
    // The precision codes do not count decimals: 0 stands for four of them, 1 for three, 2 for
    // two, 3 for one and 5 for none. Each sample time is six characters long, from "4.5678" to
    // "123456", so the P stays in the same column whatever the precision. Code 4 has no sample and
    // expects an invalid answer.
    const std::vector<std::pair<uint, QVariant>> samples{
        {0, QStringLiteral("N123 4.5678 P45.67")}, {1, QStringLiteral("N123 34.567 P45.67")},
        {2, QStringLiteral("N123 345.67 P45.67")}, {3, QStringLiteral("N123 2345.6 P45.67")},
        {5, QStringLiteral("N123 123456 P45.67")}, {4, QVariant()},
    };
    for (const auto& [precision, sample] : samples) {
        SCOPED_TRACE(precision);
        // The precision is changed on the race that is already open, so a page that kept its
        // sample from an earlier question would fail here.
        race->setTimePrecision(precision);
        expectAnswer(answerOf(39, C::GET_SAMPLE), sample);
    }
}

// The pixel boards' variants of the penalty page answer as "Zintel".
TEST_F(RiderPagesTest, PenaltyPagesNameThePixelBoards)
{
    openFixture("SJ_SJ", Cen, NoRiders, {});
    for (const uint type : {13u, 15u}) {
        // The question is built by hand because the board type travels inside the command itself.
        // A fresh command for each type keeps the two rounds independent.
        DisplayboardCommand question;
        question.code = C::GET_BOARD_TYPE;
        question.boardType = type;
        // toString() turns an invalid answer into an empty string, so a page that does not answer
        // fails the comparison as well.
        EXPECT_EQ(board->bdispFunctions().value(220)(question, Line).toString(), QStringLiteral("Zintel"));
        EXPECT_EQ(board->bdispFunctions().value(309)(question, Line).toString(), QStringLiteral("Zintel"));
    }
}

// Cases for pages 40, 38 and 39, which put bib, time and penalty on one line. Each case names the
// page, race file, events and command, followed by a function that builds the expected bytes. The
// order of the concatenated parts matters, since it is the order in which the frames must arrive.
// Where that function is left empty, as for rider 12, who has no time, nothing may be drawn.
std::vector<PageCase> penaltyBandCases()
{
    return {
        {"num time G penalty: bib, time, label and the penalty in the look-up's precision", 40, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // The bib is padded on the right to three characters. The time field starts at x 54
             // and is 90 pixels wide, so it ends at 144, before the penalty column at 147. That
             // column is split in height: the label in font 2 on top, the value 12 pixels lower in
             // the 24-pixel band. The time is in hundredths, the penalty in whole seconds.
             return text(Pelora, 0, Y, 128, 4, "4  ") + t.field(Pelora, 54, Y, 128, Cen, 4, 90, Ride4)
                    + text(Pelora, 153, Y, 128, 2, "Pen") + t.field(Pelora, 147, Y + 12, 0, Seconds, 2, 40, Penalty4);
         }},
        {"num time G penalty: an eliminated rider's mark in place of the time, the penalty still shown", 40, "SJ_SJ",
         Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) {
             // The whole time field, 90 by 24 pixels from x 54, is blanked before " Elim." goes
             // in. The mark uses the smaller font 3, so without the blank, digits of an earlier
             // time could remain around it.
             return text(Pelora, 0, Y, 128, 4, "5  ") + blank(Pelora, 54, Y, 90, 24, 128)
                    + text(Pelora, 54, Y, 128, 3, " Elim.") + text(Pelora, 153, Y, 128, 2, "Pen")
                    + t.field(Pelora, 147, Y + 12, 0, Seconds, 2, 40, Penalty5);
         }},
        {"num time G penalty: a points table labels the value as points", 40, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // Compared with the first case only the label changes, from "Pen" to "Pts"; the
             // number, its place and its precision stay as they were.
             return text(Pelora, 0, Y, 128, 4, "4  ") + t.field(Pelora, 54, Y, 128, Cen, 4, 90, Ride4)
                    + text(Pelora, 153, Y, 128, 2, "Pts") + t.field(Pelora, 147, Y + 12, 0, Seconds, 2, 40, Penalty4);
         },
         {}, 0, boost::none, pointsShown},
        {"num time G penalty: no time leaves the line as it is", 40, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 12u), {}},
        {"num time G penalty: clear", 40, "SJ_SJ", Riders, athlete(C::CLEAR, 4u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 180, 24, 0); }, {0}},
        {"num time G penalty: start of a rider on course", 40, "SJ_SJ", Riders, athlete(C::START_RUNNING_TIME, 6u),
         [](RiderPagesTest&) { return text(Pelora, 153, Y, 128, 2, "Pen") + text(Pelora, 0, Y, 128, 4, "6  "); },
         {}, 0, 0},
        {"num time G penalty: a start with nothing to run blanks the band first", 40, "SJ_SJ", Riders,
         athlete(C::START_RUNNING_TIME, 12u),
         [](RiderPagesTest&) {
             // The blank covers all 180 pixels of the band and so has to come before the label and
             // the bib; sent later, it would wipe them out. A rider on course gets the same two
             // texts without the blank, as in the case above.
             return blank(Pelora, 0, Y, 180, 24, 0) + text(Pelora, 153, Y, 128, 2, "Pen")
                    + text(Pelora, 0, Y, 128, 4, "12 ");
         },
         {0}},
        {"num time G penalty: stop", 40, "SJ_SJ", Riders, athlete(C::STOP_RUNNING_TIME, 4u), {}, {0}},
        {"num time penalty G: the penalty in whole seconds beside the time, always lettered P", 38, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // Page 38 has its own layout: the time field runs from x 50 to 140, the letter stands
             // at 141 in the lower half, and the penalty takes the 30 pixels from 150 to 180 in
             // the large font 4. The case runs with points switched on to prove that the letter
             // remains P.
             return text(Pelora, 0, Y, 128, 4, "4  ") + t.field(Pelora, 50, Y, 128, Cen, 4, 90, Ride4)
                    + text(Pelora, 141, Y + 12, 128, 2, "P") + t.field(Pelora, 150, Y, 0, Seconds, 4, 30, Penalty4);
         },
         {}, 0, boost::none, pointsShown},
        {"num time penalty G: eliminated rider", 38, "SJ_SJ", Riders, athlete(C::SHOW_TIME_2, 5u),
         [](RiderPagesTest& t) {
             // Uses SHOW_TIME_2, which has to draw this page just as SHOW_TIME would lay it out.
             // The time field is again blanked in full before the mark is written.
             return text(Pelora, 0, Y, 128, 4, "5  ") + blank(Pelora, 50, Y, 90, 24, 128)
                    + text(Pelora, 50, Y, 128, 3, " Elim.") + text(Pelora, 141, Y + 12, 128, 2, "P")
                    + t.field(Pelora, 150, Y, 0, Seconds, 4, 30, Penalty5);
         }},
        {"num time penalty G: start of a rider on course", 38, "SJ_SJ", Riders, athlete(C::START_RUNNING_TIME, 6u),
         [](RiderPagesTest&) { return text(Pelora, 141, Y + 12, 128, 2, "P") + text(Pelora, 0, Y, 128, 4, "6  "); },
         {}, 0, 0},
        {"num time point: time, bib and penalty on the text row", 39, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // The text row has 18 characters: the bib in columns 0 to 2, the time from column 4
             // and the penalty from column 12. The time frame is sent before the bib although it
             // stands to its right. The bib is padded on the left here, "  4", unlike on the
             // graphic pages.
             return t.textField(4, Ride4, 0x800, Cen) + textFrame(Line, 0, "  4")
                    + t.textField(12, Penalty4, 0x600, Seconds, 'P');
         }},
        {"num time point: an eliminated rider shows his time", 39, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) {
             // Unlike pages 38 and 40, this page has no elimination mark: rider 5's 80 s are shown
             // like any other time, with his penalty after it.
             return t.textField(4, 80 * TicksPerSecond, 0x800, Cen) + textFrame(Line, 0, "  5")
                    + t.textField(12, Penalty5, 0x600, Seconds, 'P');
         }},
        {"num time point: clear", 39, "SJ_SJ", Riders, athlete(C::CLEAR_ATHLETE, 4u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(18)); }, {0}},
        {"num time point: start", 39, "SJ_SJ", Riders, athlete(C::START_RUNNING_TIME, 6u),
         [](RiderPagesTest&) { return textFrame(Line, 0, "  6"); }, {}, 0, 0},
    };
}

TEST_F(RiderPagesTest, NumTimePenaltyPagesDrawTheirPartsWhereTheLayoutSays)
{
    for (const PageCase& c : penaltyBandCases())
        expectPageCase(c);
}

// Cases for the pages that show the penalty alone, 220 in a graphic band of 90 by 24 pixels and
// 221 in nine characters of text, and for page 309, which stacks two rows of 12 pixels in such a
// band.
std::vector<PageCase> penaltyPageCases()
{
    return {
        {"penalty graphic: the penalty in whole seconds over the band", 220, "SJ_SJ", Riders,
         athlete(C::SHOW_JUMPING_TIME, 4u),
         [](RiderPagesTest& t) { return t.field(Pelora, 0, Y, 0, Seconds, 4, 90, Penalty4); }},
        {"penalty graphic: nothing without a time", 220, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 12u), {}},
        {"penalty graphic: start with nothing to run fills the band", 220, "SJ_SJ", Riders,
         athlete(C::START_RUNNING_TIME, 12u), [](RiderPagesTest&) { return blank(Pelora, 0, Y, 90, 24, 128); }, {0}},
        {"penalty graphic: start of a rider on course", 220, "SJ_SJ", Riders, athlete(C::START_RUNNING_TIME, 6u), {},
         {}, 0, 0},
        {"penalty graphic: clear", 220, "SJ_SJ", Riders, athlete(C::CLEAR, 4u),
         [](RiderPagesTest&) { return blank(Pelora, 0, Y, 90, 24, 0); }, {0}},
        {"penalty text: the lettered penalty at the line's start", 221, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) { return t.textField(0, Penalty4, 0x900, Seconds, 'P'); }},
        {"penalty text: start with nothing to run blanks the line", 221, "SJ_SJ", Riders,
         athlete(C::START_RUNNING_TIME, 12u), [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)); }, {0}},
        {"penalty text: clear", 221, "SJ_SJ", Riders, athlete(C::CLEAR, 4u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)); }, {0}},
        {"pen num time: penalty and number above, the time below", 309, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) {
             // The upper row holds the number from x 0 and the penalty after the P at x 44; the
             // time goes in the lower row at Y + 12. The penalty is sent before the number. In
             // "N\xff  4" the hex escape ends at the blank; a hex digit directly after it would be
             // read as part of the escape.
             return text(Pelora, 44, Y, 128, 2, "P") + t.field(Pelora, 54, Y, 128, Seconds, 2, 40, Penalty4)
                    + text(Pelora, 0, Y, 128, 2, "N\xff  4") + t.field(Pelora, 10, Y + 12, 0, Cen, 2, 0, Ride4);
         }},
        {"pen num time: an eliminated rider is deleted below", 309, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest& t) {
             // Elimination changes only the lower row: it is blanked over its full 90 pixels
             // before "Deleted" is written at x 15. The penalty and the number above are drawn as
             // usual.
             return text(Pelora, 44, Y, 128, 2, "P") + t.field(Pelora, 54, Y, 128, Seconds, 2, 40, Penalty5)
                    + text(Pelora, 0, Y, 128, 2, "N\xff  5") + blank(Pelora, 0, Y + 12, 90, 12, 128)
                    + text(Pelora, 15, Y + 12, 0, 2, "Deleted  ");
         }},
        {"pen num time: no time blanks the digits and the lower row", 309, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 12u),
         [](RiderPagesTest&) {
             // The upper row is blanked in two pieces, x 8 to 30 and x 38 to 80, so its first 8
             // pixels, where the N begins, are left alone. The lower row is blanked across all 90
             // pixels.
             return blank(Pelora, 8, Y, 22, 12, 128) + blank(Pelora, 38, Y, 42, 12, 128)
                    + blank(Pelora, 0, Y + 12, 90, 12, 0);
         }},
        {"pen num time: start without a bib keeps the number's place blank", 309, "SJ_SJ", Riders,
         athlete(C::START_RUNNING_TIME, boost::none),
         [](RiderPagesTest&) {
             // Three spaces take the place of the missing bib, so the text is as long as one with
             // a number, for instance "N\xff  6". The full blank of the band comes first, because
             // it would otherwise remove both letters.
             return blank(Pelora, 0, Y, 90, 24, 128) + text(Pelora, 44, Y, 128, 2, "P")
                    + text(Pelora, 0, Y, 128, 2, "N\xff   ");
         },
         {0}},
        {"pen num time: start of a rider on course", 309, "SJ_SJ", Riders, athlete(C::START_RUNNING_TIME, 6u),
         [](RiderPagesTest&) { return text(Pelora, 44, Y, 128, 2, "P") + text(Pelora, 0, Y, 128, 2, "N\xff  6"); },
         {}, 0, 0},
    };
}

TEST_F(RiderPagesTest, PenaltyPagesShowThePenaltyAloneOrWithBibAndTime)
{
    for (const PageCase& c : penaltyPageCases())
        expectPageCase(c);
}

// Cases for page 103, whose row has only nine characters: the bib in columns 0 to 2 and the time
// from column 3. Time, elimination mark and lettered penalty share that second place, so the row
// has no room for a rank beside them. Rank and bib therefore come in a showing of their own, which
// blanks the row first.
std::vector<PageCase> numTimeRankCases()
{
    return {
        {"num time rank: bib and time, the time from column 3 in hundredths", 103, "SJ_SJ", Riders,
         athlete(C::SHOW_TIME, 4u),
         [](RiderPagesTest& t) { return textFrame(Line, 0, "  4") + t.textField(3, Ride4, 0x600, Cen); }},
        {"num time rank: an eliminated rider", 103, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 5u),
         [](RiderPagesTest&) { return textFrame(Line, 0, "  5") + textFrame(Line, 3, " Elim."); }},
        {"num time rank: no time blanks the row and ends the hold", 103, "SJ_SJ", Riders, athlete(C::SHOW_TIME, 12u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)) + textFrame(Line, 3, blanks(9)); }, {}, 2},
        {"num time rank: the penalty line", 103, "SJ_SJ", Riders, athlete(C::SHOW_JUMPING_TIME, 4u),
         [](RiderPagesTest& t) { return t.textField(3, Penalty4, 0x600, Seconds, 'P'); }},
        {"num time rank: the second showing shows rank and bib", 103, "SJ_SJ", Riders, athlete(C::SHOW_TIME_HALF, 4u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)) + textFrame(Line, 0, "R 1 N  4"); }, {}, 0,
         boost::none, rankedFourFirst},
        {"num time rank: a single-start time from column 3", 103, "SI_AS", SingleStart, athlete(C::SHOW_TIME, 7u),
         [](RiderPagesTest& t) { return textFrame(Line, 0, "  7") + t.textField(3, Net7, 0x600, Cen); }},
        {"num time rank: start in group mode leaves the bib blank", 103, "SI_AS", SingleStart,
         athlete(C::START_RUNNING_TIME, 7u, Stop, inMode(Qiv3Enum::SHOW_GROUP)),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)) + textFrame(Line, 0, "   "); }, {0}},
        {"num time rank: clear", 103, "SI_AS", SingleStart, athlete(C::CLEAR, 7u),
         [](RiderPagesTest&) { return textFrame(Line, 0, blanks(9)); }, {0}},
    };
}

TEST_F(RiderPagesTest, NumTimeRankShowsBibTimeOrRank)
{
    for (const PageCase& c : numTimeRankCases())
        expectPageCase(c);
}

// With page 103 on a board, the board check makes the queue follow every
// held time with a second showing at half the hold: each rider's row shows
// his time, then, once the hold is over, his rank.
TEST_F(RiderPagesTest, NumTimeRankAlternatesTimeAndRankThroughTheQueue)
{
    // Only rider 4 is ranked, so that the loop below meets both a rider with a rank and one
    // without.
    openFixture("SJ_SJ", Cen, Riders, [](UI::RunningRace& opened, UI::RunningDisplayboard&) {
        rankedInOrder(opened, {{4, Ride4}});
    });
    // Page 103 must be the active page before the check runs, since the check finds out from the
    // active pages whether a second showing is wanted.
    board->replaceActiveBdispFunctions({{Line, board->bdispFunctions().value(103)}});
    board->checkSelectedDisplayboards(false);
    ASSERT_TRUE(board->isSecondShowing());
    // Discards whatever has been sent so far, so that the first comparison in the loop sees the
    // frames of its own command only.
    framesUpToMark();
    struct Shown
    {
        uint rider;
        QByteArray time;
        QByteArray rank;
    };
    // Rider 4 leads the ranking; the eliminated rider 5 is not in it.
    const std::vector<Shown> riders{{4, textField(3, Ride4, 0x600, Cen), "R 1 N  4"},
                                    {5, textFrame(Line, 3, " Elim."), "R   N  5"}};
    // Both riders go through the same queue in turn. This works because each round ends with an
    // empty queue; a command left over would upset the size check of the next round.
    for (const Shown& shown : riders) {
        SCOPED_TRACE(shown.rider);
        // The 4u is the hold time. The second showing must carry half of it, which is the 2u
        // checked below.
        board->sendCommand(0, C::SHOW_TIME, shown.rider, 1, Stop, Qiv3Enum::SHOW_MANCHE, 4u, boost::none,
                           boost::none, true);
        // The time has to be on the board at once, before the queue is run by hand: only the
        // second showing waits for the hold.
        EXPECT_EQ(readable(framesUpToMark()),
                  readable(textFrame(Line, 0, "  " + QByteArray::number(shown.rider)) + shown.time));
        const QVector<UI::DisplayboardCommandPtr> waiting = board->queuedCommands(0);
        // An ASSERT rather than an EXPECT, because front() on an empty vector is undefined and the
        // checks after it must not run.
        ASSERT_EQ(waiting.size(), 1);
        EXPECT_EQ(waiting.front()->code, C::SHOW_TIME_HALF);
        EXPECT_EQ(waiting.front()->bibNumber, boost::optional<uint>(shown.rider));
        EXPECT_EQ(waiting.front()->holdTime, boost::optional<uint>(2u));
        // The hold is over: the queue runs on to the second showing.
        board->executeCommands(0);
        // The row is blanked before the rank text is written over it from column 0. Rider 5 is not
        // ranked, so spaces fill the place of his rank and the text keeps its eight characters: "R
        // N  5" against "R 1 N  4".
        EXPECT_EQ(readable(framesUpToMark()), readable(textFrame(Line, 0, blanks(9)) + textFrame(Line, 0, shown.rank)));
        EXPECT_TRUE(board->queuedCommands(0).isEmpty());
    }
}

// Only the rank page asks for a second showing.
TEST_F(RiderPagesTest, NumTimeRankAsksForTheSecondShowing)
{
    openFixture("SI_AS", Cen, NoRiders, {});
    DisplayboardCommand query;
    query.code = C::CHECK_COUNT;
    // These pages have to be asked before page 103. Its call raises the board's flag, and nothing
    // in this test lowers it again, so in the other order each of these checks would fail.
    for (const uint page : {38u, 39u, 40u, 220u, 221u, 309u}) {
        EXPECT_FALSE(board->bdispFunctions().value(page)(query, Line).isValid());
        EXPECT_FALSE(board->isSecondShowing()) << page;
    }
    // Page 103 gives no answer either; its reply is the raised flag alone. The final check makes
    // sure that none of the seven calls has sent a frame.
    EXPECT_FALSE(board->bdispFunctions().value(103)(query, Line).isValid());
    EXPECT_TRUE(board->isSecondShowing());
    EXPECT_EQ(readable(framesUpToMark()), "");
}

// The frames of a pass that start with the prefix.
int framesAt(const QByteArray& stream, const QByteArray& prefix)
{
    bool intact = false;
    int count = 0;
    // Only the beginning of a frame is compared, so a caller can look for a position without
    // knowing the text or digits that follow. The check for an intact stream matters most to
    // callers expecting zero, as a stream that cannot be split properly might otherwise pass as
    // one without such frames.
    for (const QByteArray& frame : splitFrames(stream, &intact))
        count += frame.startsWith(prefix) ? 1 : 0;
    EXPECT_TRUE(intact);
    return count;
}

// The text frames of a pass that start on the line between two columns.
int textFramesIn(const QByteArray& stream, uint line, uint firstColumn, uint lastColumn)
{
    int count = 0;
    for (uint column = firstColumn; column <= lastColumn; ++column)
        count += framesAt(stream, UI::BoardFrames::textHeader(int(line * 256 + column), UI::BoardFrames::TextKind));
    return count;
}

QByteArray drawnAt(int x, int y, uint operation, uint font)
{
    // Builds a draw frame without text, to serve as a prefix for framesAt. It matches a drawing by
    // position, operation and font, whatever digits it shows.
    return UI::BoardFrames::drawText(x, y, operation, font, QString(), false);
}

// A board list holding a time-and-penalty page on one line and its
// companion penalty page on the next: both lines arm the same refresher,
// which on each pass of channel 0 draws time and penalty on the time page's
// line and, knowing the companion by its tag, the penalty alone on the
// companion's line.
class CompanionPagesTest : public RiderPagesTest
{
protected:
    // The frames of the first pass of channel 0 after both pages started
    // rider 6's running time on their lines.
    QByteArray firstPass(uint timePageId, uint penaltyPageId)
    {
        openFixture("SJ_SJ", Cen, Riders, {});
        const UI::DisplayFunction timePage = board->bdispFunctions().value(timePageId);
        const UI::DisplayFunction penaltyPage = board->bdispFunctions().value(penaltyPageId);
        // Both pages have to be active on their own lines, since the refresher recognises the
        // companion through the page that stands on its line.
        board->replaceActiveBdispFunctions({{Line, timePage}, {Companion, penaltyPage}});
        DisplayboardCommand start;
        // athlete() returns a function that fills in a command. The one command is then handed to
        // both pages directly, without the queue, each with its own line.
        athlete(C::START_RUNNING_TIME, 6u)(start);
        timePage(start, Line);
        penaltyPage(start, Companion);
        // Drops the frames drawn by the two starts, so that the returned bytes come from the
        // refresher alone.
        framesUpToMark();
        {
            // The list of cyclic functions is read under the board's mutex. The inner block
            // releases it before the scheduler's pass runs the refresher.
            QMutexLocker lock(&board->boardMutex());
            EXPECT_TRUE(board->cyclicFunctions(0).contains(Line));
            EXPECT_TRUE(board->cyclicFunctions(0).contains(Companion));
        }
        const int entry = UI::FunctionDisplayboard::FirstChannelEvent;
        EXPECT_NE(scheduler.armedIn(entry), nullptr);
        // The clock is moved on by BoardDelay for the pass, as rider 6 is still running and his
        // time is taken from it. It is set back to T afterwards, since the fixed time is static
        // and would outlive this call.
        UI::Clock::setFixedTicks(T + BoardDelay);
        scheduler.pass(entry);
        const QByteArray pass = framesUpToMark();
        UI::Clock::setFixedTicks(T);
        scheduler.forget();
        return pass;
    }

    static constexpr uint Companion = Line + 1;
};

TEST_F(CompanionPagesTest, TextRefresherDrawsThePenaltyAloneOnTheTaggedLine)
{
    // Page 39 keeps bib, time and penalty at columns 0, 4 and 12, so the column in which a frame
    // starts tells which part it draws.
    const QByteArray pass = firstPass(39, 221);
    // The time page: the time after the bib, the penalty after the time.
    EXPECT_GE(textFramesIn(pass, Line, 4, 11), 1) << readable(pass);
    EXPECT_GE(textFramesIn(pass, Line, 12, 17), 1) << readable(pass);
    // The companion: the penalty in the line's first nine characters only.
    EXPECT_GE(textFramesIn(pass, Companion, 0, 8), 1) << readable(pass);
    // This is the check that counts: a refresher that treated the companion like the time page
    // would also write a penalty from column 12 on that line. Finding something in columns 0 to 8
    // would not rule that out.
    EXPECT_EQ(textFramesIn(pass, Companion, 9, 17), 0) << readable(pass);
}

TEST_F(CompanionPagesTest, GraphicRefresherDrawsThePenaltyAloneOnTheTaggedLine)
{
    const QByteArray pass = firstPass(100, 220);
    const int companionY = int(Companion) * 24;
    // The time page: the penalty beside the time.
    EXPECT_EQ(framesAt(pass, drawnAt(108, Y, 128, 4)), 1) << readable(pass);
    // The time is drawn at x 0 with operation 0 and font 4. The companion's penalty uses the same
    // values, so only y tells the two apart.
    EXPECT_EQ(framesAt(pass, drawnAt(0, Y, 0, 4)), 1) << readable(pass);
    // The companion: the penalty over its band, no time beside it.
    EXPECT_EQ(framesAt(pass, drawnAt(0, companionY, 0, 4)), 1) << readable(pass);
    // With no frame at x 108 on the companion's line, the one found at x 0 is the penalty standing
    // alone and not the time of a full time-and-penalty pair.
    EXPECT_EQ(framesAt(pass, drawnAt(108, companionY, 128, 4)), 0) << readable(pass);
}

} // namespace showjumpingpages_test
} // namespace Kx::Qiv3::Test
