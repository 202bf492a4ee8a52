// The Pannero pages of rank, split and lap times, laps, speeds and names,
// the bib-and-time pages of the small boards and the speed pages: what each
// answers about itself in every program, and what each command leaves on
// the boards read off the socket, on the hold of board set 0 and on the
// refresh channels, in races of real race files.
#include "panneropagesfixture.h"
#include "passingscheduler.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "racedata/athleteslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/swimming/prgswimming.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QUuid>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace Kx::Qiv3::Test {
namespace athletepages_test {

using namespace panneropages;
using UI::RaceParameters;
using RaceSetUp = std::function<void(UI::RunningRace&, UI::RunningDisplayboard&)>;

// --- Queries ---

struct PageAnswers
{
    // The key of the page in the map bdispFunctions(); the command tests below fetch and call a
    // page by this same number.
    uint id;
    // The Quarn LED page that runs it for board type 15; 0 for none.
    uint quarnLedId;
    // The expected answer to query 32 for the page's own id. The twin named by quarnLedId answers
    // "Quarn LED" instead, while every other answer in the row has to be the same for both ids.
    const char* board;
    // The expected answer to query 34 outside swimming. In this table it differs from swimmingName
    // in one row, page 6, which names the bib number here and the lane in swimming.
    const char* name;
    // The name in a swimming race.
    const char* swimmingName;
    // The expected answer to query 33, held as text such as "2" and not as a number.
    const char* lines;
    // The sample of a race of hundredths with the point, speeds in km/h.
    const char* sample;
    // The expected answer to query 35 in the swimming program. Page 6 is the one row where it
    // departs from sample: "R12 L345" in place of "R12 N345".
    const char* swimmingSample;
    // The expected answer to query 36. Pages 5, 9, 10, 11, 12, 35 and 37, all "Static" here, have
    // start commands further down that arm no refresh channel, while pages 6, 78 and 82, all
    // "Dynamic", arm one for an athlete on course.
    const char* kind;
    // The expected answer to query 38. Page 133 is the one row with a text here, because it shows
    // the name and the average speed in turn as two samples.
    const char* secondSample;
    // The expected answer to query 40. The order of a QVariantList is part of its value, so the
    // numbers stand in the order the page gives them: page 3 has 5 before 4.
    QVariantList programs;
};

// The table of what the pages must answer about themselves. Its 18 rows stand for 25 page ids,
// because seven rows also name a Quarn LED twin. A new page, or a changed name or sample, needs
// its row here.
const std::vector<PageAnswers>& pageAnswers()
{
    // The static table is built on the first call and shared afterwards, so the returned reference
    // stays valid for the whole run.
    static const std::vector<PageAnswers> pages{
        {5, 246, "Pannero", "R Rank N Num", "R Rank N Num", "1", "R12 N345", "R12 N345", "Static", "", {0, 1, 2, 8}},
        {6, 247, "Pannero", "RRank NNum Time", "RRank LLane Time", "2", "R12 N345  34:56.78", "R12 L345  34:56.78",
         "Dynamic", "", {0, 1, 2, 5, 8}},
        {9, 248, "Pannero", "Static Split Time", "Static Split Time", "1", " 34:56.78", " 34:56.78", "Static", "",
         {0, 1, 2, 8}},
        {10, 249, "Pannero", "Static LAP Time", "Static LAP Time", "1", " 34:56.78", " 34:56.78", "Static", "",
         {0, 1, 2, 8}},
        {12, 251, "Pannero", "Speed lap", "Speed lap", "1", "123.45kmh", "123.45kmh", "Static", "", {0, 1, 2, 8}},
        {11, 250, "Pannero", "Average Speed", "Average Speed", "1", "123.45kmh", "123.45kmh", "Static", "",
         {0, 1, 2, 8}},
        {3, 245, "Pannero", "Athlete Name", "Athlete Name", "2", "Name", "Name", "Static", "", {0, 1, 5, 4, 8}},
        {35, 0, "Pannero", "L Lap N Num", "L Lap N Num", "1", "L123 N345", "L123 N345", "Static", "", {0, 1, 2, 8}},
        {37, 0, "Pannero", "Radio Speed", "Radio Speed", "1", "123.45kmh", "123.45kmh", "Static", "", {0, 1, 2, 8}},
        {78, 0, "Pannero", "Dynamic Lap Time", "Dynamic Lap Time", "1", " 34:56.78", " 34:56.78", "Dynamic", "",
         {0, 1, 2, 8}},
        {82, 0, "Quarn Pix", "Num Time", "Num Time", "1", "123 56.78", "123 56.78", "Dynamic", "", {0, 1, 2, 4, 8}},
        {230, 0, "Quarn LED", "Num Time (Narrow)", "Num Time (Narrow)", "1", "123 56.78", "123 56.78", "Dynamic", "",
         {0, 1, 2, 4, 8}},
        {299, 0, "Quarn LED", "Num Time (Narrow) + Rank", "Num Time (Narrow) + Rank", "1", "123 56.78", "123 56.78",
         "Dynamic", "", {0, 1, 2, 4, 8}},
        {124, 0, "Pannero", "Num Time", "Num Time", "2", "123 12:34:56.78", "123 12:34:56.78", "Dynamic", "",
         {0, 1, 2, 8}},
        {241, 0, "Pannero", "Num Time   Track", "Num Time   Track", "1", "123 56.78", "123 56.78", "Dynamic", "",
         {3, 6}},
        {133, 0, "Pelora", "Num Name Speed", "Num Name Speed", "1", "Num Name", "Num Name", "Dynamic",
         "Average Speed", {0, 1, 8}},
        {134, 0, "Pelora", "Speed", "Speed", "1", "Average Speed", "Average Speed", "Dynamic", "", {0, 1, 8}},
        {135, 0, "Quarn Pix", "Num Speed", "Num Speed", "1", "123 123.4", "123 123.4", "Dynamic", "", {0, 1, 2, 8}},
    };
    return pages;
}

// Runs each row of the table in ten programs. The answers must not depend on the program except
// for the name and sample in swimming, and both ids of a row must agree on everything but the
// board. A query for board set 1 must stay without an answer, even for page 241, whose commands
// are served on that set alone.
TEST(AthletePages, AnswerTheirQueriesInEveryProgramOnBoardSetZeroOnly)
{
    const std::vector<int> programs{RaceParameters::SingleStartProgram,     RaceParameters::GroupStartProgram,
                                    RaceParameters::SimpleStopwatchProgram, RaceParameters::ParallelSlalomProgram,
                                    RaceParameters::ShowJumpingProgram,     RaceParameters::SwimmingProgram,
                                    RaceParameters::DualTimerProgram,       RaceParameters::PcOnlineProgram,
                                    RaceParameters::TrainingLightProgram,   RaceParameters::VintageCarsTrainingProgram};
    for (const int program : programs) {
        SCOPED_TRACE(testing::Message() << "program " << program);
        // A new race and board for each program keep one program's settings from reaching the next
        // round.
        UI::RunningRace running;
        running.setProgramType(program);
        // The time samples of the table, such as "34:56.78", have two decimals, so the race must
        // be set to hundredths. The speed unit is left alone, so the "kmh" samples also pin the
        // unit a new race starts with.
        running.setTimePrecision(Qiv3Enum::TIME_PRECISION_CEN);
        PageBoard board(&running);
        const bool swimming = program == RaceParameters::SwimmingProgram;
        for (const PageAnswers& page : pageAnswers()) {
            SCOPED_TRACE(testing::Message() << "page " << page.id);
            // The row's own id comes first, and the twin is added when there is one. A row such as
            // {5, 246, ...} is asked 14 answered queries, seven for each id.
            std::vector<uint> ids{page.id};
            if (page.quarnLedId != 0)
                ids.push_back(page.quarnLedId);
            for (const uint id : ids) {
                // A row without a twin has quarnLedId 0, which never equals an id in this table,
                // so its page is always compared with its own board name.
                const bool quarnLed = id == page.quarnLedId;
                expectAnswer(ask(board, id, 32, 0), quarnLed ? "Quarn LED" : page.board);
                expectAnswer(ask(board, id, 33, 0), page.lines);
                expectAnswer(ask(board, id, 34, 0), swimming ? page.swimmingName : page.name);
                expectAnswer(ask(board, id, 35, 0), swimming ? page.swimmingSample : page.sample);
                expectAnswer(ask(board, id, 36, 0), page.kind);
                expectAnswer(ask(board, id, 38, 0), page.secondSample);
                expectAnswer(ask(board, id, 40, 0), page.programs);
                // These codes are not answered by the pages. An invalid QVariant is what tells "no
                // answer" from an empty text, so isValid() is tested and not the text itself.
                for (const uint code : {39u, 41u, 44u, 46u, 47u, 48u, 49u})
                    EXPECT_FALSE(ask(board, id, code, 0).isValid()) << code;
            }
            // Another board set gets no answer, the second track's page
            // included.
            EXPECT_FALSE(ask(board, page.id, 34, 1).isValid());
        }
    }
}

// Checks that the sample's unit is read from the race and not fixed in the page. The id 251 is the
// Quarn LED twin of page 12, so the shared answer is tested through both ids.
TEST(AthletePages, SpeedSamplesFollowTheRaceUnitAndAnUnknownUnitHasNone)
{
    // The value 7 lies outside the four named units. Its empty QVariant is invalid and stands for
    // "no answer expected", which is why the loop compares validity first and the text just for
    // the valid rows.
    const std::vector<std::pair<int, QVariant>> units{
        {Qiv3Enum::SPEED_UNIT_MS, "123.45m/s"},  {Qiv3Enum::SPEED_UNIT_KMH, "123.45kmh"},
        {Qiv3Enum::SPEED_UNIT_MPH, "123.45mph"}, {Qiv3Enum::SPEED_UNIT_KNT, "123.45knt"},
        {7, QVariant()},
    };
    for (const auto& [unit, sample] : units) {
        UI::RunningRace running;
        // The table keeps the unit as a plain int so that it can hold the unknown value 7; the
        // cast hands it to the race unchanged.
        running.setSpeedUnit(Qiv3Enum::SpeedUnit(unit));
        PageBoard board(&running);
        for (const uint id : {11u, 12u, 37u, 251u}) {
            SCOPED_TRACE(testing::Message() << "page " << id << " unit " << unit);
            const QVariant answer = ask(board, id, 35, 0);
            EXPECT_EQ(answer.isValid(), sample.isValid());
            if (sample.isValid())
                expectAnswer(answer, sample);
        }
    }
}

// --- Commands on the boards ---

constexpr qint64 Second = TicksPerSecond;

// Bib 21 started 100 s ago, passed lap 1 after 10 s (0.5 s over the radio
// base) and lap 2 after 21 s; bib 7 finished in 12.3456 s; 999 and 1000 in
// 10 s; 9 has only started; 12 has no events.
const std::vector<FixtureEvent> Laps{
    {21, 1, Qiv3Enum::QSTART, T - 100 * Second},
    {21, 1, 1, T - 90 * Second, 0, boost::none, boost::none, Second / 2},
    {21, 1, 2, T - 79 * Second},
    {7, 1, Qiv3Enum::QSTART, T - 100 * Second},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * Second + 617280},
    {999, 1, Qiv3Enum::QSTART, T - 50 * Second},
    {999, 1, Qiv3Enum::QSTOP, T - 40 * Second},
    {1000, 1, Qiv3Enum::QSTART, T - 50 * Second},
    {1000, 1, Qiv3Enum::QSTOP, T - 40 * Second},
    {9, 1, Qiv3Enum::QSTART, T - 5 * Second},
};
// Rider 5 is eliminated by the time limit; rider 4 rides with 4 faults.
const std::vector<FixtureEvent> Riders{
    {4, 1, Qiv3Enum::QSTART, T - 200 * Second, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * Second},
    {5, 1, Qiv3Enum::QSTART, T - 100 * Second, EventFlags::BEYOND_TIME_LIMIT_FLAG},
    {5, 1, Qiv3Enum::QSTOP, T - 20 * Second},
};
// Blue 12 finishes in 31 s.
const std::vector<FixtureEvent> BlueTrack{
    {12, 1, Qiv3Enum::QSTART, T - 100 * Second, EventFlags::QPISTA_B},
    {12, 1, Qiv3Enum::QSTOP, T - 69 * Second, EventFlags::QPISTA_B},
};
// Bibs 42 and 1000 passed a lap channel beyond the lap field's two places,
// 42 lap 3 before it.
constexpr uint FarLap = 99;
// Bib 42 has two passages, so a command for channel 3 must show "L 3" and one for FarLap must show
// "L--", although FarLap is the later one. Bib 1000 has the far passage alone and joins both
// overflows in one line: "L-- N---".
const std::vector<FixtureEvent> FarLaps{
    {42, 1, Qiv3Enum::QSTART, T - 100 * Second},
    {42, 1, 3, T - 70 * Second},
    {42, 1, FarLap, T - 50 * Second},
    {1000, 1, Qiv3Enum::QSTART, T - 100 * Second},
    {1000, 1, FarLap, T - 50 * Second},
};
// Blue 12 is on course.
const std::vector<FixtureEvent> BlueRunning{
    {12, 1, Qiv3Enum::QSTART, T - 100 * Second, EventFlags::QPISTA_B},
};
// A race without events, for the rows that need an athlete without a time and for those, such as
// clears and stops, where the result must not depend on any time.
const std::vector<FixtureEvent> Nothing{};

// Laps of 100 m each, the finish 100 m from the start, a radio base of
// 10 m; speeds in the unit given.
RaceSetUp speedBases(Qiv3Enum::SpeedUnit unit)
{
    // The unit is captured by value because the function is stored in a command case and run after
    // speedBases() has returned.
    return [=](UI::RunningRace& race, UI::RunningDisplayboard&) {
        race.setSpeedUnit(unit);
        // The lengths are in centimetres: 10000 is 100 m, set for the finish under 0 and for laps
        // 1 and 2 under their own numbers. Average speeds add the laps up, so lap 2 counts 200 m:
        // 200 m in 21 s is 34.29 km/h.
        race.setAverageSpeedLength(0, 10000);
        race.setAverageSpeedLength(1, 10000);
        race.setAverageSpeedLength(2, 10000);
        // The radio base is 1000 cm. Bib 21 takes 0.5 s over it on lap 1, which is 20 m/s or 72.00
        // km/h; no base is set for lap 2, and none of its passages carries a radio time there, so
        // that row shows dashes.
        race.setRadioSpeedLength(1, 1000);
    };
}

// Board set 0 shows a group, so that a group command is no clear.
void groupShown(UI::RunningRace&, UI::RunningDisplayboard& board)
{
    // Only the current command of board set 0 is set; nothing is drawn or queued here. With it,
    // page 9 shows bib 21's 10 s for a group command, and without it the same command blanks the
    // line.
    UI::DisplayboardCommand shown;
    shown.code = DisplayboardCommand::SHOW_ATHLETE;
    shown.displayMode = Qiv3Enum::SHOW_GROUP;
    board.setCurrentCommand(0, shown);
}

// Moves a command to another board set. Page 241 is the one that draws for set 1 in the cases
// below, while page 5 must leave such a command alone.
CommandEdit onBoardSet(uint boardIndex)
{
    return [=](DisplayboardCommand& c) { c.boardIndex = boardIndex; };
}

// Joins two edits into one, since athlete() takes a single extra edit. They run in the order
// given, so where both write the same field the second one wins.
CommandEdit both(const CommandEdit& first, const CommandEdit& second)
{
    // Both edits are copied into the returned function. Callers pass temporaries, such as
    // onBoardSet(1) or a lambda, which are gone by the time the case runs, so capturing by
    // reference would leave dangling references.
    return [=](DisplayboardCommand& c) {
        first(c);
        second(c);
    };
}

// Board set 1's executor runs its pages under that set's lock, and board
// set 0's lock comes first: a set-1 command in group mode must not look at
// what set 0 shows, nor may the gap pages' renderer. Set 0's lock is held
// elsewhere while the pages run.
TEST(AthletePages, BoardSetOneGroupCommandsDoNotTakeBoardSetZerosLock)
{
    UI::RunningRace running;
    running.setProgramType(RaceParameters::SingleStartProgram);
    PageBoard board(&running);
    // The two promises fix the order of the threads: "locked" tells this thread that the lock is
    // held, and "release" tells the holder that it may let go.
    std::promise<void> locked;
    std::promise<void> release;
    // The lock is taken and released in one thread of its own. A mutex must be unlocked by the
    // thread that locked it, and a lock held by the thread that runs the pages would not show
    // whether they wait for another owner.
    std::thread holder([&] {
        board.lockQueues(0);
        locked.set_value();
        release.get_future().wait();
        board.unlockQueues(0);
    });
    // Without this wait the pages could run before the lock is held, and the test would pass
    // without having tested anything.
    locked.get_future().wait();
    // The launch policy is given because a deferred task would not start until someone waits on it
    // without a limit; wait_for() would then report it as deferred and the check below would fail
    // for the wrong reason.
    std::future<void> pages = std::async(std::launch::async, [&] {
        // The ids 248 to 251 are the Quarn LED twins of pages 9 to 12. The last five ids, from 260
        // on, have no row in pageAnswers() and are here for the lock alone.
        for (const uint id : {9u, 10u, 11u, 12u, 35u, 37u, 248u, 249u, 250u, 251u, 260u, 261u, 36u, 94u, 101u}) {
            // A show, a start and a query each go through the page in group mode. The query
            // belongs here too, because group mode is looked at before the code: on pages 9 and 10
            // a query out of turn blanks the line.
            for (const uint code : {DisplayboardCommand::SHOW_TIME, DisplayboardCommand::START_RUNNING_TIME,
                                    DisplayboardCommand::GET_NAME}) {
                DisplayboardCommand command;
                // athlete() returns an edit, which is applied at once to the fresh command, so no
                // field is carried over from the call before.
                athlete(code, 21u, 1, both(onBoardSet(1), inMode(Qiv3Enum::SHOW_GROUP)))(command);
                board.bdispFunctions().value(id)(command, Line);
            }
        }
    });
    // The wait has a limit so that a page stuck on the lock ends as a failed check and not as a
    // hanging test. The result is kept in a variable because the lock has to be released before
    // anything else is done with it.
    const bool finished = pages.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // This order has to stay. The release frees the holder and also any page that is stuck, the
    // join keeps the thread object from being destroyed while joinable, which would end the
    // process, and the last wait makes sure that no page still uses the board.
    release.set_value();
    holder.join();
    pages.wait();
    EXPECT_TRUE(finished) << "a board-set-1 command waited for board set 0's lock";
}

// A text frame on the fixture's line. Expected output is built by adding frames together, so the
// order of the additions is the order in which the page has to send them.
QByteArray frame(uint column, const QByteArray& text)
{
    return textFrame(Line, column, text);
}

// A text drawn at pixel coordinates, and a rectangle filled.
QByteArray drawnAt(int x, int y, uint operation, uint font, const QByteArray& text)
{
    // drawText() leaves the frame open and closeFrame() completes it, so an expected frame needs
    // both calls. Latin-1 keeps each byte of the text as one character; bytes such as \xFF and
    // \xFD would not survive being read as UTF-8.
    QByteArray drawn = UI::BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(text), false);
    UI::BoardFrames::closeFrame(drawn);
    return drawn;
}

QByteArray filled(int x, int y, int width, int height, uint operation)
{
    // As with drawn text, the rectangle is a whole frame only after closeFrame(). The operation is
    // part of the comparison: a fill followed by more drawing on page 133 is expected with 0x80,
    // and the plain band clears with 0.
    QByteArray rectangle = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(rectangle);
    return rectangle;
}

// The table of single commands. After the page, program, precision, events and command, a row
// gives the exact bytes expected and then, in braces, the refresh channels that must be stopped.
// The number after those is 2 in just the two rows where page 6 ends the hold; next come the
// channel that must be armed, if any, and a set-up run on race and board. Rows may leave out the
// last fields.
std::vector<CommandCase> commandCases()
{
    // Precision cuts a time and does not round it. Bib 7's 12.3456 s is 12.3 in tenths and 12.34
    // in hundredths, where rounding would give 12.35.
    constexpr uint Dec = Qiv3Enum::TIME_PRECISION_DEC;
    constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
    using C = DisplayboardCommand;
    // How much a clear blanks is a rule of the page and not the width of its text: page 11 writes
    // nine characters of speed but blanks 18. Pages 5, 9, 10, 35, 37, 78 and 241 blank 9
    // characters, pages 3, 6, 11, 12, 82 and 135 blank 18, and page 124 blanks 27.
    const QByteArray blank9 = frame(0, blanks(9));
    const QByteArray blank18 = frame(0, blanks(18));
    const QByteArray blank27 = frame(0, blanks(27));
    // Group mode in the rows below. Unless groupShown() has run, board set 0 shows no group, so a
    // show command in this mode is expected to act as a clear.
    const CommandEdit group = inMode(Qiv3Enum::SHOW_GROUP);
    // The same lap 2 of bib 21, 100 m in 11 s, is 9.09 m/s, 32.73 km/h, 20.34 mph and 17.67 knots.
    // Average speeds use the time already cut to the race's precision: bib 7 gives 100 m in 12.3
    // s, 29.27 km/h, where the full 12.3456 s would give 29.16.
    const RaceSetUp kmh = speedBases(Qiv3Enum::SPEED_UNIT_KMH);
    const RaceSetUp ms = speedBases(Qiv3Enum::SPEED_UNIT_MS);
    const RaceSetUp mph = speedBases(Qiv3Enum::SPEED_UNIT_MPH);
    const RaceSetUp knots = speedBases(Qiv3Enum::SPEED_UNIT_KNT);
    // The top pixel row of the line's band on the Quarn LED board, where a line is 16 pixels high.
    // Rows of pages 230 and 299 expect their drawing at this height, so a page that ignored the
    // line would fail.
    const int band = int(Line) * 16;
    // The Pelora board has 24 pixels to a line. Page 133 splits them into three rows at +0, +8 and
    // +16, and page 134 clears just the lower half, from +12, when there is no speed.
    const int peloraBand = int(Line) * 24;
    // Two pages format the same speed differently, and both forms are meant to be kept. For
    // 34.2857 km/h page 11 rounds to 34.29 while page 135 cuts to 34 and 28; for 29.268 km/h the
    // pair is 29.27 against 29 and 26.
    return {
        // Page 5: rank label and bib, static.
        {"R N: bib 7", 5, "SI_AS", Dec, Nothing, athlete(C::SHOW_ATHLETE, 7u), frame(0, "R   N  7"), {}},
        {"R N: bib 999 is the widest", 5, "SI_AS", Dec, Nothing, athlete(C::SHOW_ATHLETE, 999u), frame(0, "R   N999"),
         {}},
        {"R N: bib 1000 is dashes", 5, "SI_AS", Dec, Nothing, athlete(C::SHOW_ATHLETE, 1000u),
         frame(0, "R   N--- "), {}},
        {"R N: no bib is dashes", 5, "SI_AS", Dec, Nothing, athlete(C::SHOW_ATHLETE, boost::none),
         frame(0, "R   N--- "), {}},
        {"R N: start in group mode hides the bib", 5, "SI_AS", Dec, Nothing,
         athlete(C::START_RUNNING_TIME, 7u, Stop, group), frame(0, "R   N--- "), {}},
        {"R N: start arms nothing", 5, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u), frame(0, "R   N  9"),
         {}},
        {"R N: clear leaves the refresh", 5, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u), blank9, {}},
        {"R N: stop is ignored", 5, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 7u), {}, {}},
        {"R N: board set 1 is not served", 5, "SI_AS", Dec, Nothing,
         athlete(C::SHOW_ATHLETE, 7u, Stop, onBoardSet(1)), {}, {}},

        // Page 6: rank and number beside the time.
        {"R N time: no time ends the hold and blanks the rank part", 6, "SI_AS", Dec, Nothing,
         athlete(C::SHOW_TIME, 12u), frame(9, blanks(9)) + frame(0, "R   N             "), {}, 2},
        {"R N time: lanes in swimming", 6, "SW_MA", Dec, Nothing, athlete(C::SHOW_TIME, 12u),
         frame(9, blanks(9)) + frame(0, "R   L             "), {}, 2},
        {"R N time: clear stops channel 0", 6, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u), blank18, {0}},
        {"R N time: clear stops channel 0 in a dual timer too", 6, "DT_CY", Dec, Nothing,
         [](DisplayboardCommand& c) {
             // This command is written out without athlete(), so it names no bib. A clear must not
             // need one to blank the line and stop channel 0.
             c.code = DisplayboardCommand::CLEAR;
             // The value 1 here goes with page 6 and channel 0; the row for page 241 on board set
             // 1 uses 2 and expects channel 1 to be stopped. The stops of page 241 are told apart
             // by status1 instead.
             c.status2 = 1u;
         },
         blank18, {0}},
        {"R N time: stop", 6, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"R N time: start with nobody running", 6, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 7u),
         blank18, {0}},
        {"R N time: start of an athlete on course", 6, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u), {},
         {}, 0, 0},

        // Pages 9 and 10: split and lap times that stand still.
        {"split: lap 1", 9, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 1),
         frame(0, runningFormatted(10 * Second, TenthsLayout - 0x900)), {}},
        {"split: second time line", 9, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME_2, 21u, 1),
         frame(0, runningFormatted(10 * Second, TenthsLayout - 0x900)), {}},
        {"lap: the second time line is not served", 10, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME_2, 21u, 2), {}, {}},
        {"split: start shows the furthest passage, not the command's channel", 9, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 21u, 1), frame(0, runningFormatted(21 * Second, TenthsLayout - 0x900)), {}},
        {"lap: start shows the furthest lap's time", 10, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 21u, 1),
         frame(0, runningFormatted(11 * Second, TenthsLayout - 0x900)), {}},
        {"split: start before any passage blanks", 9, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         blank9, {}},
        {"lap: start before any passage shows a zero time", 10, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 9u), frame(0, runningFormatted(0, TenthsLayout - 0x900)), {}},
        {"split: athlete blanks", 9, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 21u), blank9, {}},
        {"lap: athlete shows a zero time", 10, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 21u),
         frame(0, runningFormatted(0, TenthsLayout - 0x900)), {}},
        {"split: a group while board set 0 shows none is a clear", 9, "SI_AS", Dec, Laps,
         athlete(C::SHOW_TIME, 21u, 1, group), blank9, {}},
        {"split: a query in group mode out of turn blanks and answers nothing", 9, "SI_AS", Dec, Laps,
         athlete(C::GET_NAME, 21u, 1, group), blank9, {}},
        {"lap: a query in group mode out of turn blanks and answers nothing", 10, "SI_AS", Dec, Laps,
         athlete(C::GET_SAMPLE, 21u, 1, group), blank9, {}},
        {"split: a group reaches the page while board set 0 shows a group", 9, "SI_AS", Dec, Laps,
         athlete(C::SHOW_TIME, 21u, 1, group), frame(0, runningFormatted(10 * Second, TenthsLayout - 0x900)), {}, 0,
         boost::none, groupShown},

        // Page 12: lap speed and bib.
        {"speed lap: athlete", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 21u), frame(0, "---.--kmh N.   21"),
         {}, 0, boost::none, kmh},
        {"speed lap: bib 0 on an athlete has no number", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 0u),
         frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"speed lap: lap 2 in km/h", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, " 32.73kmh N.   21"), {}, 0, boost::none, kmh},
        {"speed lap: lap 2 in m/s", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, "  9.09m/s N.   21"), {}, 0, boost::none, ms},
        {"speed lap: lap 2 in mph", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, " 20.34mph N.   21"), {}, 0, boost::none, mph},
        {"speed lap: lap 2 in knots", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, " 17.67knt N.   21"), {}, 0, boost::none, knots},
        {"speed lap: no speed before the first lap", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 9u),
         frame(0, "---.--kmh N.    9"), {}, 0, boost::none, kmh},
        {"speed lap: no bib", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, boost::none, 2),
         frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"speed lap: start takes the furthest lap", 12, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 21u, 1),
         frame(0, " 32.73kmh N.   21"), {}, 0, boost::none, kmh},
        {"speed lap: start without a passage", 12, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         frame(0, "---.--kmh N.    9"), {}, 0, boost::none, kmh},
        {"speed lap: start without a bib", 12, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, boost::none),
         frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"speed lap: a group out of turn blanks the line", 12, "SI_AS", Dec, Laps,
         athlete(C::SHOW_TIME, 21u, 2, group), blank18, {}, 0, boost::none, kmh},
        {"speed lap: clear", 12, "SI_AS", Dec, Nothing, athlete(C::CLEAR_ATHLETE, 21u), blank18, {}},

        // Page 11: the average speed.
        {"average speed: the finish", 11, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u), frame(0, " 29.27kmh"), {},
         0, boost::none, kmh},
        {"average speed: start takes the furthest passage", 11, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 21u, 1), frame(0, " 34.29kmh"), {}, 0, boost::none, kmh},
        {"average speed: start without a passage", 11, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         frame(0, "---.--   "), {}, 0, boost::none, kmh},
        {"average speed: no speed base", 11, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u), frame(0, "---.--   "),
         {}},
        {"average speed: athlete", 11, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 7u), frame(0, "---.--   "), {},
         0, boost::none, kmh},
        {"average speed: a group out of turn blanks", 11, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u, Stop, group),
         blank18, {}, 0, boost::none, kmh},

        // Page 3: the athlete's name.
        {"name: clear", 3, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u), blank18, {}},

        // Page 35: the lap passed and the bib.
        {"lap number: lap 2 and bib 21", 35, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2), frame(0, "L 2 N 21"),
         {}},
        {"lap number: finish", 35, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u), frame(0, "L F N  7"), {}},
        {"lap number: finish of a bib too wide", 35, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 1000u),
         frame(0, "L F N---"), {}},
        {"lap number: finish of bib 999", 35, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 999u),
         frame(0, "L F N999"), {}},
        {"lap number: a channel without a passage has no time", 35, "SI_AS", Dec, Laps,
         athlete(C::SHOW_TIME, 7u, Qiv3Enum::QNO_LOGICAL_CHANNEL), frame(0, "L   N  7"), {}},
        {"lap number: a lap beyond two places", 35, "SI_AS", Dec, FarLaps, athlete(C::SHOW_TIME, 42u, FarLap),
         frame(0, "L-- N 42"), {}},
        {"lap number: a lap beyond two places of a bib too wide", 35, "SI_AS", Dec, FarLaps,
         athlete(C::SHOW_TIME, 1000u, FarLap), frame(0, "L-- N---"), {}},
        {"lap number: lap 3 and bib 42", 35, "SI_AS", Dec, FarLaps, athlete(C::SHOW_TIME, 42u, 3),
         frame(0, "L 3 N 42"), {}},
        {"lap number: no time", 35, "SI_AS", Dec, Nothing, athlete(C::SHOW_TIME, 42u, 3), frame(0, "L   N 42"), {}},
        {"lap number: no time and no bib", 35, "SI_AS", Dec, Nothing, athlete(C::SHOW_TIME, boost::none, 3),
         frame(0, "L   N---"), {}},
        {"lap number: start takes the furthest lap", 35, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 21u),
         frame(0, "L 2 N 21"), {}},
        {"lap number: a group out of turn blanks", 35, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2, group),
         blank9, {}},
        {"lap number: clear", 35, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 21u), blank9, {}},

        // Page 37: the radio speed.
        {"radio speed: lap 1 over the base", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 1),
         frame(0, " 72.00kmh N.   21"), {}, 0, boost::none, kmh},
        {"radio speed: none measured", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, "---.--kmh N.   21"), {}, 0, boost::none, kmh},
        {"radio speed: bib 0 has no number", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 0u, 2),
         frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"radio speed: athlete", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 21u),
         frame(0, "---.--m/s N.   21"), {}, 0, boost::none, ms},
        {"radio speed: start without a passage", 37, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         frame(0, "---.--kmh N.    9"), {}, 0, boost::none, kmh},
        {"radio speed: start of bib 0 without a passage has no number", 37, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 0u), frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"radio speed: bib 0 on an athlete has no number", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 0u),
         frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"radio speed: a group out of turn blanks", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 1, group),
         blank9, {}, 0, boost::none, kmh},

        // Page 78: the running lap time on channel 1.
        {"dynamic lap: lap 2's time", 78, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 21u, 2),
         frame(0, runningFormatted(11 * Second, TenthsLayout - 0x900)), {}},
        {"dynamic lap: clear stops channel 1", 78, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 21u), blank9, {1}},
        {"dynamic lap: stop", 78, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 21u), {}, {1}},
        {"dynamic lap: start in group mode only blanks", 78, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 21u, Stop, group), blank9, {1}},
        {"dynamic lap: start with nobody running", 78, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 21u),
         blank9, {1}},

        // Page 82: bib and time on the Quarn text board.
        {"quarn pix: eliminated rider", 82, "SJ_SJ", Dec, Riders, athlete(C::SHOW_TIME, 5u), frame(3, " Elim."), {}},
        {"quarn pix: start in group mode", 82, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u, Stop, group),
         frame(0, "   "), {}, 0, 0},
        {"quarn pix: start of bib 9", 82, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u), frame(0, "9  "),
         {}, 0, 0},
        {"quarn pix: start with nobody running", 82, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 1000u),
         blank9 + frame(0, "---"), {0}},
        {"quarn pix: clear", 82, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 9u), blank18, {0}},
        {"quarn pix: stop", 82, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 9u), {}, {0}},

        // Pages 230 and 299: the Quarn LED board's band.
        {"quarn led: eliminated rider", 230, "SJ_SJ", Dec, Riders, athlete(C::SHOW_TIME, 5u),
         drawnAt(30, band, 0, 3, " Elim."), {}},
        {"quarn led: start of bib 9", 230, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         drawnAt(0, band, 0, 3, "9  "), {}, 0, 0},
        {"quarn led: start with nobody running", 230, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 7u),
         filled(0, band, 96, 16, 0) + drawnAt(0, band, 0, 3, "7  "), {0}},
        {"quarn led: clear", 230, "SI_AS", Dec, Nothing, athlete(C::CLEAR_ATHLETE, 7u), filled(0, band, 96, 16, 0),
         {0}},
        {"quarn led + rank: clear in the line's band", 299, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u),
         filled(0, band, 96, 16, 0), {0}},
        {"quarn led + rank: eliminated in the line's band", 299, "SJ_SJ", Dec, Riders, athlete(C::SHOW_TIME, 5u),
         drawnAt(30, band, 0, 3, " Elim."), {}},

        // Page 124: bib and time on two text rows.
        {"two rows: bib and time", 124, "SI_AS", Cen, Laps, athlete(C::SHOW_TIME, 7u),
         frame(0, "7  ") + frame(3, "      12.34"), {}},
        {"two rows: no time blanks 27 characters", 124, "SI_AS", Cen, Nothing, athlete(C::SHOW_TIME, 12u), blank27,
         {}},
        {"two rows: start of a wide bib", 124, "SI_AS", Cen, Laps, athlete(C::START_RUNNING_TIME, 9999u),
         frame(0, "9999") + blank27, {0}},
        {"two rows: start of a bib too wide", 124, "SI_AS", Cen, Laps, athlete(C::START_RUNNING_TIME, 10000u),
         frame(0, "   ") + blank27, {0}},
        {"two rows: no start in swimming after the first arrival", 124, "SW_MA", Cen, Nothing,
         athlete(C::START_RUNNING_TIME, 7u), {}, {}, 0, boost::none,
         [](UI::RunningRace& race, UI::RunningDisplayboard& board) {
             // The race has to be a swimming race for programOf() to find this program. With the
             // first arrival recorded and the board told to stop after it, a start must draw
             // nothing, stop nothing and arm nothing.
             UI::programOf<UI::PrgSwimming>(race)->setFirstArrival(true);
             board.setStopAfterFirstArrival(true);
         }},
        {"two rows: clear", 124, "SI_AS", Cen, Nothing, athlete(C::CLEAR, 7u), blank27, {0}},

        // Page 241: the second track's bib and time on board set 1.
        {"track 2: board set 0 is not served", 241, "DT_CY", Dec, Nothing, athlete(C::CLEAR, 12u), {}, {}},
        {"track 2: clear of the other track", 241, "DT_CY", Dec, Nothing,
         athlete(C::CLEAR, 12u, Stop,
                 both(onBoardSet(1), [](DisplayboardCommand& c) { c.status2 = 2u; })),
         blank9, {1}},
        {"track 2: no athlete keeps board set 0's hold", 241, "DT_CY", Dec, Nothing,
         athlete(C::SHOW_TIME, 12u, Stop, onBoardSet(1)), blank9 + frame(3, blanks(9)), {}, 0},
        {"track 2: bib and time of the second track", 241, "DT_CY", Dec, BlueTrack,
         athlete(C::SHOW_TIME, 12u, Stop, onBoardSet(1)), frame(0, " 12") + frame(4, " 31.0"), {}},
        {"track 2: start with nobody running", 241, "DT_CY", Dec, Nothing,
         athlete(C::START_RUNNING_TIME, 12u, Stop, onBoardSet(1)), blank9 + frame(0, " 12"), {1}},

        // Pages 133 to 135: speeds.
        {"num name speed: clear", 133, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u),
         filled(0, peloraBand, 90, 24, 0), {0}},
        {"speed: no speed clears the lower half", 134, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 9u),
         filled(0, peloraBand + 12, 90, 12, 0), {}, 0, boost::none, kmh},
        {"speed: start clears the band", 134, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         filled(0, peloraBand, 90, 24, 0), {0}, 0, boost::none, kmh},
        {"num speed: finish of bib 7", 135, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         frame(0, "7    29\xFD" "26kmh"), {}, 0, boost::none, kmh},
        {"num speed: a bib too wide", 135, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 1000u),
         frame(0, "---  36\xFD" "00kmh"), {}, 0, boost::none, kmh},
        {"num speed: no bib", 135, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, boost::none), frame(0, "---          "),
         {}, 0, boost::none, kmh},
        {"num speed: start without any event", 135, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 12u),
         frame(0, "12           "), {}, 0, boost::none, kmh},
        {"num speed: clear", 135, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 12u), blank18, {0}},

        // The codes each page shares with another, the clears, the stops
        // and the bibs at the edges of their fields.
        {"R N time: an athlete shows a zero time beside rank and number", 6, "SI_AS", Dec, Laps,
         athlete(C::SHOW_ATHLETE, 7u), frame(9, "      0.0") + frame(0, "R   N  7"), {}},
        {"R N time: a jumping time writes the time part only", 6, "SI_AS", Dec, Laps,
         athlete(C::SHOW_JUMPING_TIME, 7u), frame(9, "     12.3"), {}},
        {"R N time: the second jumping time too", 6, "SI_AS", Dec, Laps, athlete(C::SHOW_JUMPING_TIME_2, 7u),
         frame(9, "     12.3"), {}},
        {"split: the stopwatch's time", 9, "SI_AS", Dec, Laps, athlete(C::SHOW_STOPWATCH_TIME, 21u, 1),
         frame(0, runningFormatted(10 * Second, TenthsLayout - 0x900)), {}},
        {"split: third time line", 9, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME_3, 21u, 1),
         frame(0, runningFormatted(10 * Second, TenthsLayout - 0x900)), {}},
        {"lap: the stopwatch's lap time", 10, "SI_AS", Dec, Laps, athlete(C::SHOW_STOPWATCH_TIME, 21u, 2),
         frame(0, runningFormatted(11 * Second, TenthsLayout - 0x900)), {}},
        {"split: clear", 9, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 21u), blank9, {}},
        {"lap: clear", 10, "SI_AS", Dec, Nothing, athlete(C::CLEAR_ATHLETE, 21u), blank9, {}},
        {"average speed: clear", 11, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u), blank18, {}},
        {"speed lap: no bib on an athlete has no number", 12, "SI_AS", Dec, Laps,
         athlete(C::SHOW_ATHLETE, boost::none), frame(0, "---.--kmh N.     "), {}, 0, boost::none, kmh},
        {"speed lap: the widest bib", 12, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 99999u),
         frame(0, "---.--kmh N.99999"), {}, 0, boost::none, kmh},
        {"radio speed: the widest bib", 37, "SI_AS", Dec, Laps, athlete(C::SHOW_ATHLETE, 99999u),
         frame(0, "---.--kmh N.99999"), {}, 0, boost::none, kmh},
        {"radio speed: clear", 37, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 21u), blank9, {}},
        {"quarn pix: second time line", 82, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME_2, 7u),
         frame(0, "7  \xFF\xFF  \xFF" "12\xFD" "3"), {}},
        {"quarn pix: second jumping time", 82, "SI_AS", Dec, Laps, athlete(C::SHOW_JUMPING_TIME_2, 7u),
         frame(0, "7  \xFF\xFF  \xFF" "12\xFD" "3"), {}},
        {"quarn led: a rider's penalty", 230, "SJ_SJ", Dec, Riders, athlete(C::SHOW_JUMPING_TIME, 4u),
         drawnAt(0, band, 0, 3, "4  \xFF\xFF\xFF   P4      "), {}},
        {"quarn led + rank: start of bib 9", 299, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 9u),
         drawnAt(0, band, 0, 3, "9  "), {}, 0, 0},
        {"track 2: reset stops channel 1", 241, "DT_CY", Dec, Nothing,
         athlete(C::RESET_RUNNING, 12u, Stop, onBoardSet(1)), {}, {1}},
        {"track 2: stop of the second track", 241, "DT_CY", Dec, Nothing,
         athlete(C::STOP_RUNNING_TIME, 12u, Stop,
                 both(onBoardSet(1), [](DisplayboardCommand& c) { c.status1 = 2u; })),
         {}, {1}},
        {"track 2: stop of the first track leaves channel 1", 241, "DT_CY", Dec, Nothing,
         athlete(C::STOP_RUNNING_TIME, 12u, Stop,
                 both(onBoardSet(1), [](DisplayboardCommand& c) { c.status1 = 1u; })),
         {}, {}},
        {"track 2: start of an athlete on course arms channel 1", 241, "DT_CY", Dec, BlueRunning,
         athlete(C::START_RUNNING_TIME, 12u, Stop, onBoardSet(1)), frame(0, " 12"), {}, 0, 1},
        {"track 2: bib 999 is the widest", 241, "DT_CY", Dec, Nothing,
         athlete(C::START_RUNNING_TIME, 999u, Stop, onBoardSet(1)), blank9 + frame(0, "999"), {1}},
        {"track 2: bib 1000 is dashes", 241, "DT_CY", Dec, Nothing,
         athlete(C::START_RUNNING_TIME, 1000u, Stop, onBoardSet(1)), blank9 + frame(0, "---"), {1}},
        {"num name speed: start blanks the speed row", 133, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 7u),
         drawnAt(0, peloraBand, 0x80, 1, "  7") + filled(24, peloraBand, 66, 8, 0x80)
             + drawnAt(0, peloraBand + 16, 0, 1, blanks(15)),
         {}},
        {"num name speed: start clears a narrower second name field", 133, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 7u),
         drawnAt(0, peloraBand, 0x80, 1, "  7") + filled(24, peloraBand, 66, 8, 0x80)
             + filled(0, peloraBand + 8, 85, 8, 0x80) + drawnAt(0, peloraBand + 16, 0, 1, blanks(15)),
         {}, 0, boost::none,
         [](UI::RunningRace&, UI::RunningDisplayboard& board) { board.setIsNationVisible(true); }},
        {"num name speed: bib 998 is the widest", 133, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 998u),
         drawnAt(0, peloraBand, 0x80, 1, "998") + filled(24, peloraBand, 66, 8, 0x80)
             + drawnAt(0, peloraBand + 16, 0, 1, blanks(15)),
         {}},
        {"num name speed: bib 999 is dashes", 133, "SI_AS", Dec, Nothing, athlete(C::START_RUNNING_TIME, 999u),
         drawnAt(0, peloraBand, 0x80, 1, "---") + filled(24, peloraBand, 66, 8, 0x80)
             + drawnAt(0, peloraBand + 16, 0, 1, blanks(15)),
         {}},
        {"num name speed: reset", 133, "SI_AS", Dec, Nothing, athlete(C::RESET_RUNNING, 7u), {}, {0}},
        {"num name speed: stop", 133, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"speed: reset", 134, "SI_AS", Dec, Nothing, athlete(C::RESET_RUNNING, 7u), {}, {0}},
        {"speed: stop", 134, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},
        {"speed: clear", 134, "SI_AS", Dec, Nothing, athlete(C::CLEAR, 7u), filled(0, peloraBand, 90, 24, 0), {0}},
        {"num speed: reset is ignored", 135, "SI_AS", Dec, Nothing, athlete(C::RESET_RUNNING, 7u), {}, {}},
        {"num speed: stop", 135, "SI_AS", Dec, Nothing, athlete(C::STOP_RUNNING_TIME, 7u), {}, {0}},

        // What the pages draw of a result, with the lower layers' fields.
        {"R N: a time shows the rank and number", 5, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         frame(0, "R   N  7"), {}},
        {"R N time: a finished athlete", 6, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         frame(9, "     12.3") + frame(0, "R   N  7"), {}},
        {"quarn pix: bib and time", 82, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         frame(0, "7  \xFF\xFF  \xFF" "12\xFD" "3"), {}},
        {"quarn pix: a rider's penalty", 82, "SJ_SJ", Dec, Riders, athlete(C::SHOW_JUMPING_TIME, 4u),
         frame(0, "4  \xFF\xFF\xFF   P4      "), {}},
        {"quarn led: bib and time", 230, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         drawnAt(0, band, 0, 3, "7   \xFF  \xFF" "12\xFD" "3"), {}},
        {"quarn led + rank: the second showing", 299, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME_HALF, 7u),
         filled(0, band, 96, 16, 0x80) + frame(0, "R   N  7"), {}},
        {"num name speed: bib and speed", 133, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         drawnAt(0, peloraBand, 0x80, 1, "  7") + filled(24, peloraBand, 66, 8, 0x80)
             + drawnAt(0, peloraBand + 16, 0, 1, "Speed29.268kmh"),
         {}, 0,
         boost::none, kmh},
        {"num name speed: nations shown", 133, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         drawnAt(0, peloraBand, 0x80, 1, "  7") + filled(24, peloraBand, 66, 8, 0x80)
             + filled(0, peloraBand + 8, 90, 8, 0x80) + drawnAt(0, peloraBand + 16, 0, 1, "Speed29.268kmh"),
         {}, 0,
         boost::none,
         [kmh](UI::RunningRace& race, UI::RunningDisplayboard& board) {
             // A case has room for one set-up, so this one runs the speed set-up first and then
             // adds its own. The set-up is captured by copy because the local variable is gone
             // when the case runs.
             kmh(race, board);
             // With nations shown, page 133 fills the second name field by itself. The fill is 90
             // pixels wide when a speed is shown but 85 on a start, so the two rows keep both
             // widths apart.
             board.setIsNationVisible(true);
         }},
        {"speed: the unit stands upright", 134, "SI_AS", Dec, Laps, athlete(C::SHOW_TIME, 7u),
         filled(0, peloraBand, 90, 24, 0x80) + drawnAt(0, peloraBand, 0x80, 6, "29.268")
             + drawnAt(83, peloraBand, 0x80, 1, "K") + drawnAt(83, peloraBand + 8, 0x80, 1, "M")
             + drawnAt(83, peloraBand + 16, 0, 1, "H"),
         {}, 0,
         boost::none, kmh},
        {"num speed: start takes the furthest passage", 135, "SI_AS", Dec, Laps,
         athlete(C::START_RUNNING_TIME, 21u, 1), frame(0, "21   34\xFD" "28kmh"), {}, 0, boost::none, kmh},
    };
}

// The name page writes a name once: the same name again leaves the line,
// a clear makes the next one be written again.
TEST_F(PanneroPagesTest, AthleteNameIsWrittenOnceUntilTheLineIsCleared)
{
    // The test needs a real athletes list, so the race is opened without events and the athlete is
    // written to its database by hand.
    openFixture("SI_AS", Qiv3Enum::TIME_PRECISION_DEC, Nothing, {});
    // The row carries the id of the open race, since the list is read for that race. The surname
    // is stored in mixed case so that the expected capitals can come from the list alone.
    exec(QStringLiteral("INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Name, Nation) "
                        "VALUES (?, ?, 7, 'Rossi', 'Mario', 'ITA')"),
         {QUuid::createUuid().toString(QUuid::WithoutBraces), race->idRace()});
    // The new list is built after the insert so that it holds the athlete, and modelsReset() then
    // tells those who listen to the race that its lists were replaced. Doing this before the
    // insert would leave bib 7 without a name.
    race->setAthletesModel(std::make_unique<UI::AthletesListModelEx>(race.data()));
    emit race->modelsReset();
    // Runs page 3 once and returns what was sent since the call before, so each check below sees
    // the output of its own command. The checks depend on each other's order, because the page
    // remembers the name it wrote last.
    const auto show = [&](uint code, uint mode) {
        DisplayboardCommand command;
        athlete(code, 7u, Stop, inMode(mode))(command);
        EXPECT_FALSE(board->bdispFunctions().value(3)(command, Line).isValid());
        return readable(framesUpToMark());
    };
    // The athletes list gives the surname in capitals; the name fills its
    // 18 characters.
    const std::string name = readable(frame(0, blanks(18)) + frame(0, "ROSSI Mario       "));
    EXPECT_EQ(show(DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::SHOW_MANCHE), name);
    // The code is a different one but the name is the same, so nothing is sent. After the clear,
    // the start command must write that same name again, which shows that the clear also forgets
    // it.
    EXPECT_EQ(show(DisplayboardCommand::SHOW_TIME, Qiv3Enum::SHOW_MANCHE), "");
    EXPECT_EQ(show(DisplayboardCommand::CLEAR, Qiv3Enum::SHOW_MANCHE), readable(frame(0, blanks(18))));
    EXPECT_EQ(show(DisplayboardCommand::START_RUNNING_TIME, Qiv3Enum::SHOW_MANCHE), name);
    // The mode goes before the bib: bib 7 still has its name, yet the forerunner text is written.
    // It replaces the name without a clear in between, because the text differs from the last one.
    EXPECT_EQ(show(DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::SHOW_FORERUNNER),
              readable(frame(0, blanks(18)) + frame(0, "Forerunner        ")));
    // No group is shown on board set 0, so the command acts as a clear.
    EXPECT_EQ(show(DisplayboardCommand::SHOW_ATHLETE, Qiv3Enum::SHOW_GROUP), readable(frame(0, blanks(18))));
}

// A language that writes the number label its own way: the radio page's
// forms are translated whole, the lap-speed page only translates the label.
class NumberLabelTranslator : public QTranslator
{
public:
    // The base class reports a translator without a loaded file as empty. The texts of this one
    // are in the code, so it has to say that it has some to be installed as a working translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int /*n*/) const override
    {
        // Only texts of this context marked "Number" are translated. qstrcmp() also accepts the
        // null pointer that a text without a disambiguation brings, and counts it as different.
        if (qstrcmp(context, "AvailableDisplayboards") != 0 || qstrcmp(disambiguation, "Number") != 0)
            return QString();
        // The translated form goes through the same formatting as the source, so it must keep the
        // placeholders in number, kind and order. Both forms are also equally long, so the bib
        // stays in its columns: " 72.00kmh Nr   21".
        if (qstrcmp(sourceText, "%6.2f%s N.%5u") == 0)
            return QStringLiteral("%6.2f%s Nr%5u");
        if (qstrcmp(sourceText, "---.--%s N.%5u") == 0)
            return QStringLiteral("---.--%s Nr%5u");
        // The label alone gets a replacement that differs from the "Nr" of the whole forms. The
        // text on the board therefore tells which of the two lookups a page made.
        if (qstrcmp(sourceText, "N") == 0)
            return QStringLiteral("S");
        // A null string means "not translated", and Qt then goes on to other translators or to the
        // source text.
        return QString();
    }
};

// Page 37 is tested with a speed and without one, as each has a form of its own. Page 12 is the
// counter-check: it puts the translated "S" before its own point and must not pick up the whole
// form.
TEST_F(PanneroPagesTest, RadioSpeedFormsAreTranslatedWhole)
{
    openFixture("SI_AS", Qiv3Enum::TIME_PRECISION_DEC, Laps, speedBases(Qiv3Enum::SPEED_UNIT_KMH));
    NumberLabelTranslator language;
    // The application keeps a pointer to this local object, so it has to be removed before the
    // test ends. The checks in between are EXPECT and not ASSERT, which would leave the test
    // before the removal.
    QCoreApplication::installTranslator(&language);
    const auto show = [&](uint page, const CommandEdit& edit) {
        DisplayboardCommand command;
        edit(command);
        EXPECT_FALSE(board->bdispFunctions().value(page)(command, Line).isValid());
        return readable(framesUpToMark());
    };
    EXPECT_EQ(show(37, athlete(DisplayboardCommand::SHOW_TIME, 21u, 1)), readable(frame(0, " 72.00kmh Nr   21")));
    EXPECT_EQ(show(37, athlete(DisplayboardCommand::SHOW_ATHLETE, 21u)), readable(frame(0, "---.--kmh Nr   21")));
    EXPECT_EQ(show(12, athlete(DisplayboardCommand::SHOW_ATHLETE, 21u)), readable(frame(0, "---.--kmh S.   21")));
    // The application is shared by the tests of the process, and the other cases expect the
    // untranslated "N.".
    QCoreApplication::removeTranslator(&language);
}

// The rank page of the Quarn LED board asks the queue for a second showing
// of every time; the other bib-and-time pages do not.
TEST_F(PanneroPagesTest, NarrowNumTimeAndRankAsksForASecondShowing)
{
    // No events are needed: CHECK_COUNT is a question about the page and not about a time.
    openFixture("SI_AS", Qiv3Enum::TIME_PRECISION_DEC, Nothing, {});
    DisplayboardCommand query;
    query.code = DisplayboardCommand::CHECK_COUNT;
    // These pages are asked before page 299, because once that page has raised the board's flag, a
    // check that the others leave it down would prove nothing.
    for (const uint page : {82u, 230u, 124u}) {
        EXPECT_FALSE(board->bdispFunctions().value(page)(query, Line).isValid());
        EXPECT_FALSE(board->isSecondShowing()) << page;
    }
    EXPECT_FALSE(board->bdispFunctions().value(299)(query, Line).isValid());
    EXPECT_TRUE(board->isSecondShowing());
    // Covers all four queries at once: none of them may have sent a frame to the board.
    EXPECT_EQ(readable(framesUpToMark()), "");
}

// Through the queue: the board check makes the queue follow a held time
// with a second showing at half the hold, which the page draws as the rank.
TEST_F(PanneroPagesTest, NarrowNumTimeAndRankShowsTheRankOnTheQueuesSecondShowing)
{
    openFixture("SI_AS", Qiv3Enum::TIME_PRECISION_DEC, Laps, {});
    // Page 299 becomes the one active page, on the fixture's line, so that the check below and the
    // queue reach it and no other page.
    board->replaceActiveBdispFunctions({{Line, board->bdispFunctions().value(299)}});
    board->checkSelectedDisplayboards(false);
    // The rest of the test has no meaning without the flag, so it stops here if the board check
    // did not raise it.
    ASSERT_TRUE(board->isSecondShowing());
    // Drops whatever the board check has sent, so that the next comparison holds the frames of the
    // command alone.
    framesUpToMark();
    // The time is sent for board set 0 with a hold of 4, from which the half of 2 checked below
    // follows. The first showing is drawn during this call.
    board->sendCommand(0, DisplayboardCommand::SHOW_TIME, 7u, 1, Stop, Qiv3Enum::SHOW_MANCHE, 4u, boost::none,
                       boost::none, false);
    const int band = int(Line) * 16;
    EXPECT_EQ(readable(framesUpToMark()), readable(drawnAt(0, band, 0, 3, "7   \xFF  \xFF" "12\xFD" "3")));
    const QVector<UI::DisplayboardCommandPtr> waiting = board->queuedCommands(0);
    // An ASSERT, because front() on an empty list is undefined and would hide the real failure.
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting.front()->code, DisplayboardCommand::SHOW_TIME_HALF);
    EXPECT_EQ(waiting.front()->holdTime, boost::optional<uint>(2u));
    // The hold is over: the queue runs on.
    board->executeCommands(0);
    EXPECT_EQ(readable(framesUpToMark()), readable(filled(0, band, 96, 16, 0x80) + frame(0, "R   N  7")));
    // The second showing must not ask for another one, or the queue would never run empty.
    EXPECT_TRUE(board->queuedCommands(0).isEmpty());
}

// Runs all the single commands in one test. The trace names the row in each failure message, and a
// failed row does not keep the next ones from running.
TEST_F(PanneroPagesTest, AthletePagesLeaveTheirLineTheHoldAndTheRefreshAsThePageSays)
{
    for (const CommandCase& c : commandCases()) {
        SCOPED_TRACE(c.name);
        expectCommandCase(c);
    }
}

// Bib 21 on course since 100 s ago (laps 1 and 2 passed); dual-lane blue 12
// since 100 s ago.
TEST_F(ArmedPanneroPagesTest, AthletePagesRedrawTheirRunningTimeAtEachPass)
{
    using C = DisplayboardCommand;
    constexpr uint Dec = Qiv3Enum::TIME_PRECISION_DEC;
    // Each case arms a page and then gives two expected redraws, one second apart: 100 s after the
    // start is 1:40, then 1:41. Page 6 draws nothing on arming and redraws rank and number with
    // every pass, page 82 repeats the bib with the time, and page 124 writes the bib once and then
    // the time alone.
    const std::vector<ArmedCase> cases{
        {{"R N time: rank and number, then the time at column 9", 6, "SI_AS", Dec, Laps,
          athlete(C::START_RUNNING_TIME, 21u), {}, {}, 0, 0},
         frame(0, "R   N 21") + frame(9, "   1:40. "), frame(0, "R   N 21") + frame(9, "   1:41. ")},
        {{"quarn pix: bib and running time", 82, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 21u),
          frame(0, "21 "), {}, 0, 0},
         frame(0, "21 \xFF\xFF 1\xFE" "40\xFD "), frame(0, "21 \xFF\xFF 1\xFE" "41\xFD ")},
        {{"two rows: the running time at column 3", 124, "SI_AS", Dec, Laps, athlete(C::START_RUNNING_TIME, 21u),
          frame(0, "21 "), {}, 0, 0},
         frame(3, "   1:40. "), frame(3, "   1:41. ")},
    };
    for (const ArmedCase& c : cases) {
        SCOPED_TRACE(c.arming.name);
        expectArmedCase(c);
    }
}

// The running lap time runs on channel 1 from the athlete's last lap; the
// line's channel-0 slot holds a refresher that draws nothing, so that no
// other running time is written over it.
TEST_F(ArmedPanneroPagesTest, DynamicLapTimeRunsFromTheLastLapOnChannelOne)
{
    // The same laps as in the cases above: bib 21 started 100 s ago but passed lap 2 79 s ago, so
    // the text shows which of the two the page counts from.
    openFixture("SI_AS", Qiv3Enum::TIME_PRECISION_DEC, Laps, {});
    DisplayboardCommand command;
    athlete(DisplayboardCommand::START_RUNNING_TIME, 21u)(command);
    EXPECT_FALSE(board->bdispFunctions().value(78)(command, Line).isValid());
    // Arming sends nothing; the time first appears with a pass of the scheduler.
    EXPECT_EQ(readable(framesUpToMark()), "");
    {
        // The maps of refreshers are read under the board's mutex. The inner block gives it back
        // before the scheduler runs the refreshers below, so that they do not run under a lock
        // held here.
        QMutexLocker lock(&board->boardMutex());
        EXPECT_TRUE(board->cyclicFunctions(0).contains(Line));
        EXPECT_TRUE(board->cyclicFunctions(1).contains(Line));
    }
    // The scheduler's entries follow the channels, so channel 1 is the one after the first. The
    // pass below needs an armed entry, hence the ASSERT.
    const int lapEntry = UI::FunctionDisplayboard::FirstChannelEvent + 1;
    ASSERT_NE(scheduler.armedIn(lapEntry), nullptr);

    // With a fixed clock the text can be compared exactly. Lap 2 was 79 s before T, so the line
    // reads 1:19; counted from the start it would read 1:40.
    UI::Clock::setFixedTicks(T + BoardDelay);
    scheduler.pass(lapEntry);
    EXPECT_EQ(readable(framesUpToMark()), readable(frame(0, "   1:19. ")));
    // The channel-0 slot must be filled, but its entry need not be armed. If it is, its pass has
    // to send nothing, or it would overwrite the lap time on the same line.
    if (scheduler.armedIn(UI::FunctionDisplayboard::FirstChannelEvent)) {
        scheduler.pass(UI::FunctionDisplayboard::FirstChannelEvent);
        EXPECT_EQ(readable(framesUpToMark()), "");
    }
    // The fixed time is set through a static function and outlives this test, so it is put back to
    // T. The scheduler then drops what is still armed.
    UI::Clock::setFixedTicks(T);
    scheduler.forget();
}

} // namespace athletepages_test
} // namespace Kx::Qiv3::Test
