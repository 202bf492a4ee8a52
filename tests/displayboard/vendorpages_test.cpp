// The pages of other makers' boards and of the start clock: what each
// answers about itself, and what each command leaves on the boards as a
// client on the loopback reads it, on the refresh channels and on the hold
// of the board set, in races of real race files.
#include "clockedboardfixture.h"
#include "fixtureevents.h"
#include "laneboardfixture.h"
#include "osm6consoleline.h"
#include "pageboard.h"
#include "panneropagesfixture.h"
#include "testsupport.h"

#include "core/dtenum.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programof.h"
#include "race/runningrace.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace vendorpages_test {

using namespace panneropages;
using UI::RaceParameters;
using C = DisplayboardCommand;

constexpr uint Cen = Qiv3Enum::TIME_PRECISION_CEN;
constexpr uint Mil = Qiv3Enum::TIME_PRECISION_MIL;

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// The boards' check: ETX, then the 7-bit sum of the frame and ETX.
QByteArray withCheck(QByteArray frame)
{
    uint sum = 3;
    for (const char byte : frame)
        sum += uchar(byte);
    frame.append('\x03');
    frame.append(char(sum & 0x7F));
    return frame;
}

// --- Queries ---

struct VendorAnswers
{
    uint id;
    const char* board;
    const char* name;
    const char* lines;
    // The sample in a race of hundredths, with the point.
    QVariant sample;
    const char* kind;
    QVariant secondSample;
    QVariantList programs;
};

const std::vector<VendorAnswers>& singleStartAnswers()
{
    static const std::vector<VendorAnswers> pages{
        {325, "Gemini", "Running Time", "1", "12:34:56.78 ", "Dynamic", "", {0, 1, 2, 4, 7, 8}},
        {300, "Tavicor", "Running Time", "1", " 34:56.78", "Dynamic", "", {0, 1, 2, 4, 7, 8}},
        {301, "HL975", "Running Time", "1", " 34:56.78", "Dynamic", "", {0, 1, 2, 4, 7, 8}},
        {323, "Longines", "Running Time", "1", " 56.78", "Dynamic", "", {0, 1, 2, 4, 7, 8}},
        {324, "Omega Tl5005", "Running Time", "1", "12:34:56.78 ", "Dynamic", "", {0, 1, 2, 4, 7, 8}},
        {326, "Telecron", "Running Time", "1", "12:34:56.78 ", "Dynamic", "", {0, 1, 2, 5, 4, 8}},
        {89, "ALGE", "Num Rank Pen Time", "3", "N123 R12 P45.67 345.67", "Dynamic", "", {4}},
        {90, "ALGE", "Num Time Point", "2", "N123 345.67 P45.67", "Dynamic", "", {4}},
        {108, "ALGE", "Gap + Running + Gap", "1", " 34:56.78", "Dynamic", "", {3, 6}},
        {136, "ALGE", "Speed Track", "1", "Speed Track", "Dynamic", "", {3, 6}},
        {83, "ALGE", "Running Time", "1", "Time", "Dynamic", "", {0, 1, 2, 5, 3, 6, 8}},
        {84, "ALGE", "Rank Num Time", "2", "123 4567  34:56.78", "Dynamic", "", {0, 1, 2, 5, 3, 6, 8}},
        {120, "ALGE", "Running Time", "1", "Time", "Dynamic", "", {}},
        {121, "ALGE", "Rank Num Time", "2", "123 4567  34:56.78", "Dynamic", "", {}},
        {85, "ALGE", "Gap", "1", "Time", "Static", "", {0, 1, 2, 8}},
        {86, "ALGE", "Gap", "2", "123 4567  34:56.78", "Static", "", {0, 1, 2, 8}},
        {87, "ALGE", "Best time", "1", "Time", "Static", "               ", {0, 1, 2, 5, 3, 6, 8}},
        {88, "ALGE", "Best time", "2", "123 4567  34:56.78", "Static", "               ", {0, 1, 2, 5, 3, 6, 8}},
        {308, "ALGE", "R 3 LLane Time", "1", "R 3 L34   34:56.78", "Dynamic", "", {5}},
        {11, "Pannero", "Average Speed", "1", "123.45kmh", "Static", "", {0, 1, 2, 8}},
        {227, "ALGE", "Average Speed", "1", "123.45kmh", "Static", "", {0, 1, 2, 8}},
        {222, "OSM6", "TAB OSM6", "1", "TAB OSM6", "Dynamic", "", {}},
        {122, "ARES", "TAB Ares", "1", "TAB Ares", "Dynamic", "", {}},
        {123, "ARES", "TAB Ares2", "1", "TAB Ares2", "Dynamic", "", {}},
    };
    return pages;
}

TEST(VendorPages, AnswerTheirQueriesInASingleStartRace)
{
    UI::RunningRace running;
    running.setProgramType(RaceParameters::SingleStartProgram);
    running.setTimePrecision(Cen);
    running.setSpeedUnit(Qiv3Enum::SPEED_UNIT_KMH);
    PageBoard board(&running);
    for (const VendorAnswers& page : singleStartAnswers()) {
        SCOPED_TRACE(testing::Message() << "page " << page.id);
        expectAnswer(ask(board, page.id, 32, 0), page.board);
        expectAnswer(ask(board, page.id, 33, 0), page.lines);
        expectAnswer(ask(board, page.id, 34, 0), page.name);
        expectAnswer(ask(board, page.id, 35, 0), page.sample);
        expectAnswer(ask(board, page.id, 36, 0), page.kind);
        expectAnswer(ask(board, page.id, 38, 0), page.secondSample);
        // The consoles are offered on board line 0 only.
        expectAnswer(ask(board, page.id, 40, 0), QVariant(page.programs));
        for (const uint code : {39u, 41u, 44u, 46u, 47u, 48u})
            EXPECT_FALSE(ask(board, page.id, code, 0).isValid()) << code;
    }
}

TEST(VendorPages, AnswerByProgramBoardSetAndLine)
{
    struct Row
    {
        const char* name;
        int program;
        uint id;
        uint code;
        uint boardIndex;
        uint line;
        QVariant expected;
    };
    const QVariant none;
    const std::vector<Row> rows{
        // The running-time displays and the two show-jumping lines serve
        // board set 0 only, queries too.
        {"gemini, set 1", 0, 325, 32, 1, Line, none},
        {"telecron, set 1", 0, 326, 34, 1, Line, none},
        {"points line, set 1", 4, 90, 32, 1, Line, none},
        {"penalty line, set 1", 4, 89, 40, 1, Line, none},
        // The two-track pages answer on either set.
        {"speed track, set 1", 6, 136, 32, 1, Line, "ALGE"},
        {"gap running gap, set 1", 6, 108, 40, 1, Line, QVariantList{3, 6}},
        // The running time of track 2 exists only where two tracks do.
        {"running time track 2 in a dual timer", 6, 120, 40, 0, Line, QVariantList{0, 1, 2, 5, 3, 6, 8}},
        {"rank lane time in swimming", 5, 84, 34, 0, Line, "Rank Lane Time"},
        // The consoles: offered on line 0, the A = 1 forms in swimming too.
        {"osm6 on line 0", 0, 222, 40, 0, 0, QVariantList{0, 1, 2, 4, 6, 3, 8, 5}},
        {"ares on line 0", 0, 122, 40, 0, 0, QVariantList{0, 1, 2, 4, 6, 3, 8}},
        {"ares2 on line 0", 0, 123, 40, 0, 0, QVariantList{0, 1, 2, 4, 6, 3, 8, 5}},
        {"ares2 in swimming", 5, 123, 34, 0, 0, "TAB Ares"},
        {"ares on set 1 of a single start", 0, 122, 32, 1, 0, none},
        {"ares on set 1 of a dual timer", 6, 122, 32, 1, 0, "ARES"},
        // The ALGE ranking names its place, by board set.
        {"ranking lane on set 1", 5, 308, 35, 1, 0, "R 1 L34  34:56.78"},
        {"ranking lane name", 5, 308, 34, 0, 9, "R10 LLane Time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UI::RunningRace running;
        running.setProgramType(row.program);
        running.setTimePrecision(Cen);
        PageBoard board(&running);
        DisplayboardCommand command;
        command.code = row.code;
        command.boardIndex = row.boardIndex;
        QVariant answer;
        traceOf(board, [&] { answer = board.bdispFunctions().value(row.id)(command, row.line); });
        if (!row.expected.isValid())
            EXPECT_FALSE(answer.isValid()) << printable(answer).toStdString();
        else
            expectAnswer(answer, row.expected);
    }
}

// --- Commands on the boards ---

// Bib 7 runs 12.3456 s; 999 finished in 10 s; 9 is on course; 12 has no
// events.
const std::vector<FixtureEvent> SingleStart{
    {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + 617280},
    {999, 1, Qiv3Enum::QSTART, T - 50 * TicksPerSecond},
    {999, 1, Qiv3Enum::QSTOP, T - 40 * TicksPerSecond},
    {9, 1, Qiv3Enum::QSTART, T - 5 * TicksPerSecond},
};
// Rider 4 rides 55 s with 4 faults.
const std::vector<FixtureEvent> ShowJumping{
    {4, 1, Qiv3Enum::QSTART, T - 200 * TicksPerSecond, 0, boost::none, 4.0},
    {4, 1, Qiv3Enum::QSTOP, T - 145 * TicksPerSecond},
};
const std::vector<FixtureEvent> Stopwatch{
    {3, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
    {3, 1, Qiv3Enum::QSTOP, T - 39 * TicksPerSecond},
};
const std::vector<FixtureEvent> NoEvents{};
const std::vector<FixtureEvent> RiderOnCourse{
    {4, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
};

CommandEdit withStatus1(uint status)
{
    return [=](DisplayboardCommand& c) { c.status1 = status; };
}

CommandEdit onBoardSet(uint boardIndex)
{
    return [=](DisplayboardCommand& c) { c.boardIndex = boardIndex; };
}

// The ALGE lines of a show-jumping rider, and the blank lines.
const QByteArray AlgeBlank = QByteArray(23, ' ') + "\r";
const QByteArray AlgeHeadBlank = "A" + QByteArray(22, ' ') + "\r";
const QByteArray LineB = "B" + QByteArray(22, ' ') + "\r";
// 12.3456 s in the ALGE time of hundredths: leading zeros and colons
// blanked, the last place of the twelve blanked.
const QByteArray Alge12 = "      12.34 ";
const QByteArray Alge55 = "      55.00 ";

// The athlete shown whole on a console outside swimming and the dual-lane
// programs: number and rank, time, name, and six ranking lines blanked
// without a ranking.
QByteArray consoleAthlete(const QByteArray& numberLine, const QByteArray& time)
{
    QByteArray lines = consoleLine(0, numberLine) + consoleLine(1, time) + consoleLine(2, "");
    for (int line = 4; line <= 9; ++line)
        lines += consoleLine(line, QByteArray(12, ' '));
    return lines;
}

const QByteArray GeminiClear = bytesOf({1, 2, 0x0C, 4});
const QByteArray Hl975Clear = "\x02" "13" + QByteArray(8, ' ') + "\x0A";
const QByteArray TelecronClear = bytesOf({0x1E, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xF0});
const QByteArray OmegaClear = withCheck(bytesOf({1, 0x13}) + "N F$\x02\x10" "0000" + QByteArray(12, ' ') + "\x04");
const QByteArray LonginesClear = withCheck(QByteArray("$CST>\x00\x07", 7) + QByteArray(6, ' ') + "\x04");

std::vector<CommandCase> commandCases()
{
    const auto sevenDone = [](uint code) { return athlete(code, 7u); };
    return {
        // Gemini: bib and time, "02" for hundredths, "03" for thousandths.
        // The race keeps the time to its precision: 12.34 in hundredths.
        {"gemini: time", 325, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         bytesOf({1, 0x14, 'S', '0', '2', 2, 8}) + "007\x02" "00:00:12.340\x04", {}},
        {"gemini: thousandths", 325, "SI_AS", Mil, SingleStart, sevenDone(C::SHOW_TIME),
         bytesOf({1, 0x14, 'S', '0', '3', 2, 8}) + "007\x02" "00:00:12.345\x04", {}},
        {"gemini: no time clears", 325, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 12u), GeminiClear, {}},
        {"gemini: second time line outside the stopwatch", 325, "SI_AS", Cen, SingleStart,
         sevenDone(C::SHOW_TIME_2), bytesOf({1, 0x14, 'S', '0', '2', 2, 8}) + "007\x02" "00:00:12.340\x04", {}},
        {"gemini: no second time line in the stopwatch", 325, "SS_BA", Cen, Stopwatch, athlete(C::SHOW_TIME_2, 3u),
         {}, {}},
        {"gemini: clear", 325, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), GeminiClear, {0}},
        {"gemini: stop", 325, "SI_AS", Cen, NoEvents, sevenDone(C::STOP_RUNNING_TIME), {}, {0}},
        {"gemini: start of a finished athlete clears", 325, "SI_AS", Cen, SingleStart,
         athlete(C::START_RUNNING_TIME, 999u), GeminiClear, {0}},
        {"gemini: start of an athlete on course", 325, "SI_AS", Cen, SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), {}, {}, 0, 0},
        {"gemini: board set 1 is not served", 325, "SI_AS", Cen, SingleStart,
         athlete(C::SHOW_TIME, 7u, Stop, onBoardSet(1)), {}, {}},
        {"gemini: the run's end is no clear", 325, "SI_AS", Cen, NoEvents, sevenDone(C::RESET_RUNNING), {}, {}},

        // HL975: the time from its first shown place, still.
        {"hl975: time", 301, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME), "\x02" "13   12.34\x0A", {}},
        {"hl975: no time clears", 301, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 12u), Hl975Clear, {}},
        {"hl975: penalty line shows the time", 301, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_JUMPING_TIME),
         "\x02" "13   12.34\x0A", {}},
        {"hl975: run ended", 301, "SI_AS", Cen, NoEvents, sevenDone(C::RESET_RUNNING), {}, {0}},
        {"hl975: clear of the name", 301, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR_NO_NAME), Hl975Clear, {0}},
        {"hl975: dual-lane clear", 301, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR_DUAL_LANES), Hl975Clear, {0}},

        // Omega: the whole formatter text and one blank, no check.
        {"omega: time", 324, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         bytesOf({1, 0x13}) + "N F$\x02\x10" "0000      12.34 \x04", {}},
        {"omega: clear", 324, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR_ATHLETE), OmegaClear, {0}},

        // Longines: the digits from the fourth place, bit 7 on places 4, 5
        // and 7, and 'D' plus their sum.
        {"longines: time", 323, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         QByteArray("$CST>\x00\x07" "D", 8) + bytesOf({'0', 0xB0, 0xB0, '0', 0xB1, '2', '3', '4', 0x4E}), {}},
        {"longines: clear", 323, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), LonginesClear, {0}},

        // Telecron: hundredths first, then the bib.
        {"telecron: time", 326, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         bytesOf({0x1E, 0, 0x34, 0x12, 0xAA, 0xAA, 0x7A, 0xAA, 0xF0}), {}},
        {"telecron: no time clears", 326, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 12u), TelecronClear, {}},
        {"telecron: the second time line blanks the row in show jumping", 326, "SJ_SJ", Cen, ShowJumping,
         athlete(C::SHOW_TIME_2, 4u), textFrame(Line, 0, " "), {}},
        {"telecron: no second time line elsewhere", 326, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME_2), {},
         {}},
        {"telecron: clear", 326, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), TelecronClear, {0}},
        {"telecron: dual-lane clear is not served", 326, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR_DUAL_LANES), {},
         {}},

        // ALGE "Num Time Point": bib, marker, time, points.
        {"points: rider's time and faults", 90, "SJ_SJ", Cen, ShowJumping, athlete(C::SHOW_TIME, 4u),
         "004A    " + Alge55 + "04 \r", {}},
        {"points: no time, nothing", 90, "SJ_SJ", Cen, ShowJumping, athlete(C::SHOW_TIME, 12u), {}, {}},
        {"points: clear", 90, "SJ_SJ", Cen, NoEvents, athlete(C::CLEAR, 4u), AlgeBlank, {0}},
        {"points: start with nobody on course clears", 90, "SJ_SJ", Cen, NoEvents,
         athlete(C::START_RUNNING_TIME, 4u), AlgeBlank, {0}},

        // ALGE "Num Rank Pen Time": two lines, the second ending with a
        // blank before its CR.
        {"penalty: rider's lines", 89, "SJ_SJ", Cen, ShowJumping, athlete(C::SHOW_TIME, 4u, Stop, withStatus1(4)),
         "A004" + QByteArray(17, ' ') + "00\r" + "  4     " + Alge55 + "00 \r", {}},
        {"penalty: without the program's state, nothing", 89, "SJ_SJ", Cen, ShowJumping, athlete(C::SHOW_TIME, 4u),
         {}, {}},
        {"penalty: start with nobody on course", 89, "SJ_SJ", Cen, NoEvents, athlete(C::START_RUNNING_TIME, 4u),
         AlgeBlank + "A004" + QByteArray(19, ' ') + "\r", {0}},
        {"penalty: start with a bib of four places", 89, "SJ_SJ", Cen, NoEvents,
         athlete(C::START_RUNNING_TIME, 1000u), AlgeBlank + AlgeHeadBlank, {0}},
        {"penalty: start of a rider on course keeps the refresh", 89, "SJ_SJ", Cen, RiderOnCourse,
         athlete(C::START_RUNNING_TIME, 4u), "A004" + QByteArray(19, ' ') + "\r", {}, 0, 0},
        {"penalty: clear", 89, "SJ_SJ", Cen, NoEvents, athlete(C::CLEAR_ATHLETE, 4u), AlgeBlank + AlgeHeadBlank, {0}},

        // ALGE running time on line B: number, time and rank.
        {"running time: final time", 83, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         "B007     " + Alge12 + "00\r", {}},
        {"running time: no time releases the hold and blanks", 83, "SI_AS", Cen, SingleStart,
         athlete(C::SHOW_TIME, 12u), LineB, {}, 1},
        {"running time: clear", 84, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), LineB, {0}},
        {"running time: stop", 84, "SI_AS", Cen, NoEvents, sevenDone(C::STOP_RUNNING_TIME), {}, {0}},
        {"running time: start of an athlete on course", 83, "SI_AS", Cen, SingleStart,
         athlete(C::START_RUNNING_TIME, 9u), {}, {}, 0, 0},
        {"running time: start of a finished athlete", 83, "SI_AS", Cen, SingleStart,
         athlete(C::START_RUNNING_TIME, 999u), LineB, {0}},
        {"running time of track 2: board set 0 is not served", 120, "DT_CY", Cen, NoEvents, sevenDone(C::CLEAR), {},
         {}},
        {"running time of track 2: clear of set 1", 120, "DT_CY", Cen, NoEvents,
         athlete(C::CLEAR, 7u, Stop, onBoardSet(1)), LineB, {1}},

        // ALGE best time without a ranking: the line is blanked.
        {"best time: no ranking", 87, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME), LineB, {}},
        {"best time: clear", 88, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), LineB, {}},
        {"best time: board set 1", 88, "SI_AS", Cen, NoEvents, athlete(C::CLEAR, 7u, Stop, onBoardSet(1)), {}, {}},
        {"best time: the ranking's first row", 87, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         "B007     " + Alge12 + "01\r", {}, 0, boost::none,
         [](UI::RunningRace& race, UI::RunningDisplayboard&) { rankedFirstWith(race, 7, 617280); }},

        // ALGE average speed: no speed blanks the line.
        {"average speed: athlete", 227, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_ATHLETE), LineB, {}},
        {"average speed: clear", 227, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), LineB, {}},
        // 100 m in 12.34 s.
        {"average speed: 29.17 km/h", 227, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         "    S  1    0 29.17\r", {}, 0, boost::none,
         [](UI::RunningRace& race, UI::RunningDisplayboard&) {
             race.setSpeedUnit(Qiv3Enum::SPEED_UNIT_KMH);
             race.setAverageSpeedLength(0, 10000);
             race.setAverageSpeedLength(1, 10000);
             race.setAverageSpeedLength(2, 10000);
         }},

        // The consoles outside swimming: the athlete on the board set's
        // lines, a clear blanks the page's console line.
        {"osm6: athlete's time", 222, "SI_AS", Cen, SingleStart, sevenDone(C::SHOW_TIME),
         consoleAthlete("N    7 R    ", "      12.34"), {}},
        {"ares: no time, nothing", 122, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 12u), {}, {}},
        {"ares2: clear", 123, "SI_AS", Cen, NoEvents, sevenDone(C::CLEAR), consoleLine(int(Line), QByteArray(12, ' ')),
         {0}},
        {"osm6: stop", 222, "SI_AS", Cen, NoEvents, sevenDone(C::STOP_RUNNING_TIME), {}, {0}},
        {"osm6: start of an athlete on course", 222, "SI_AS", Cen, SingleStart, athlete(C::START_RUNNING_TIME, 9u),
         {}, {}, 0, 0},
        {"osm6: start with nobody on course", 222, "SI_AS", Cen, NoEvents, athlete(C::START_RUNNING_TIME, 9u),
         consoleLine(int(Line), QByteArray(12, ' ')), {0}},
        {"osm6: board set 1 outside swimming and two tracks", 222, "SI_AS", Cen, SingleStart,
         athlete(C::SHOW_TIME, 7u, Stop, onBoardSet(1)), {}, {}},

        // The Speed Track and the gap line of two tracks.
        {"speed track: clear", 136, "DT_CY", Cen, NoEvents, onSet(C::CLEAR_TRACK, 0),
         QByteArray(42, ' ') + QByteArray(1, '\0'), {}},
        {"speed track: run ended", 136, "DT_CY", Cen, NoEvents, onSet(C::RESET_RUNNING, 1), {}, {0, 1}},
        {"speed track: clear of set 0, other track in another state", 136, "DT_CY", Cen, NoEvents,
         onSet(C::CLEAR, 0, {}, 2u), QByteArray(42, ' ') + QByteArray(1, '\0'), {0}},
        {"gap line: athlete blanks", 108, "DT_CY", Cen, NoEvents, onSet(C::SHOW_ATHLETE, 0), LineB, {}},
        {"gap line: dual-lane clear", 108, "DT_CY", Cen, NoEvents, onSet(C::CLEAR_DUAL_LANES, 1), LineB, {0}},
        {"gap line: stop of set 1, other track in another state", 108, "DT_CY", Cen, NoEvents,
         onSet(C::STOP_RUNNING_TIME, 1, 2u), {}, {0, 1}},
    };
}

TEST_F(PanneroPagesTest, VendorPagesDriveTheirBoardsPerCode)
{
    for (const CommandCase& c : commandCases()) {
        SCOPED_TRACE(c.name);
        expectCommandCase(c);
    }
}

// In a dual timer race the ALGE running-time pages name their track by its
// colour letter.
TEST_F(PanneroPagesTest, AlgeRunningTimeNamesItsTrackInTwoTrackRaces)
{
    openFixture("DT_CY", Cen, NoEvents, {});
    DisplayboardCommand query;
    query.code = C::GET_NAME;
    const QString track1 = QString::asprintf("Running time %c", board->trackColorLetter(0));
    const QString track2 = QString::asprintf("Rank Num Time %c", board->trackColorLetter(1));
    expectAnswer(board->bdispFunctions().value(83)(query, Line), track1);
    expectAnswer(board->bdispFunctions().value(121)(query, Line), track2);
    query.code = C::GET_PROGRAMS;
    expectAnswer(board->bdispFunctions().value(121)(query, Line), QVariantList{0, 1, 2, 5, 3, 6, 8});
    auto* program = UI::programOf<UI::PrgDualTimer>(race);
    ASSERT_NE(program, nullptr);
    program->setConfiguration(DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD);
    expectAnswer(board->bdispFunctions().value(121)(query, Line), QVariantList{});
    expectAnswer(board->bdispFunctions().value(108)(query, Line), QVariantList{});
}

// The marker of the ALGE line without a letter (board line 0): a first lap
// is 'A', a final time of the total 'D', of the run 'C'.
TEST_F(PanneroPagesTest, AlgeRunningTimeMarksTheTimeItShows)
{
    const std::vector<FixtureEvent> lapAndFinish{
        {7, 1, Qiv3Enum::QSTART, T - 100 * TicksPerSecond},
        {7, 1, Qiv3Enum::QLAP1, T - 100 * TicksPerSecond + 617280},
        {7, 1, Qiv3Enum::QSTOP, T - 100 * TicksPerSecond + 617280},
    };
    openFixture("SI_AS", Cen, lapAndFinish, {});
    struct Row
    {
        const char* name;
        uint channel;
        uint mode;
        char marker;
    };
    const Row rows[] = {{"first lap", Qiv3Enum::QLAP1, Qiv3Enum::SHOW_MANCHE, 'A'},
                        {"finish of the run", Qiv3Enum::QSTOP, Qiv3Enum::SHOW_MANCHE, 'C'},
                        {"finish of the total", Qiv3Enum::QSTOP, Qiv3Enum::SHOW_TOTAL, 'D'}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DisplayboardCommand command;
        athlete(C::SHOW_TIME, 7u, row.channel, inMode(row.mode))(command);
        board->bdispFunctions().value(83)(command, 0);
        EXPECT_EQ(readable(framesUpToMark()),
                  readable("007" + QByteArray(1, row.marker) + "    " + Alge12 + "00 \r"));
    }
}

// The start clock's page hands its text to the start clock, here sent on
// as the boards' route does when the board list holds the clock.
TEST_F(PanneroPagesTest, StartClockPageSendsTheTimeToTheClock)
{
    UI::FunctionDisplayboard::setStartClockSender(std::make_shared<const UI::FunctionDisplayboard::StartClockSender>(
        [](UI::FunctionDisplayboard& target, const QByteArray& frame) {
            QByteArray copy = frame;
            target.sendBoardFrame(copy, 0, nullptr, true);
        }));
    const std::vector<CommandCase> cases{
        // The blank before the seconds is the clock's own blank, 0xFF.
        {"start clock: time", 300, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 7u),
         withCheck("\x09\x1B \xFF" "12.34\x02"), {}},
        {"start clock: no time clears", 300, "SI_AS", Cen, SingleStart, athlete(C::SHOW_TIME, 12u),
         withCheck("\x09\x1B      \x02"), {}},
        {"start clock: clear", 300, "SI_AS", Cen, NoEvents, athlete(C::CLEAR_NO_NAME, 7u),
         withCheck("\x09\x1B      \x02"), {0}},
        {"start clock: run ended", 300, "SI_AS", Cen, NoEvents, athlete(C::RESET_RUNNING, 7u), {}, {0}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCommandCase(c);
    }
    UI::FunctionDisplayboard::setStartClockSender(nullptr);
}

// --- The swimming ranking on ALGE lines and on the consoles (board set 1) ---

class VendorSwimmingPages : public laneboard::LaneBoardTest
{
protected:
    QByteArray sentBy(uint id, uint code, uint boardIndex, uint line)
    {
        DisplayboardCommand command;
        command.code = code;
        command.boardIndex = boardIndex;
        command.run = 1;
        command.logicalChannel = Qiv3Enum::QSTOP;
        return bytesSentBy([&] { board->bdispFunctions().value(id)(command, line); });
    }
};

TEST_F(VendorSwimmingPages, AthleteAndClearsWriteTheRankingLinesOfThePool)
{
    open("SW_MA");
    program<UI::PrgSwimming>().setTotalLanes(8);
    // The start shows a zero time on the first line; the others are
    // blanked, up to the pool's lanes.
    EXPECT_EQ(sentBy(308, C::SHOW_ATHLETE, 1, 0), "A   C" + QByteArray(11, ' ') + "0.0  \r");
    EXPECT_EQ(sentBy(308, C::SHOW_ATHLETE, 1, 3), "D   C" + QByteArray(16, ' ') + "\r");
    EXPECT_EQ(sentBy(308, C::SHOW_ATHLETE, 1, 9), QByteArray());
    EXPECT_EQ(sentBy(308, C::CLEAR, 1, 9), "J   C" + QByteArray(16, ' ') + "\r");
    // Board set 0 only stops its refresh.
    EXPECT_EQ(sentBy(308, C::SHOW_ATHLETE, 0, 0), QByteArray());
    const int resets = board->boardResets().size();
    sentBy(308, C::STOP_RUNNING_TIME, 0, 0);
    sentBy(308, C::STOP_RUNNING_TIME, 1, 0);
    EXPECT_EQ(board->boardResets().mid(resets), (QVector<int>{0, 1}));

    // The consoles: the start's zero time on line 0, each lane's number on
    // its line, blank lines past the pool.
    QByteArray lanes;
    for (int line = 1; line < 10; ++line)
        lanes += consoleLine(line, line < 8 ? QByteArray::number(line + 1) + QByteArray(11, ' ') : QByteArray(12, ' '));
    EXPECT_EQ(sentBy(222, C::SHOW_ATHLETE, 1, 0), consoleLine(0, "1       0.0") + lanes);
    EXPECT_EQ(sentBy(123, C::CLEAR, 1, 0), consoleLine(0, "1" + QByteArray(11, ' ')) + lanes);
    // Board set 0 of a swimming race shows no athlete.
    EXPECT_EQ(sentBy(222, C::CLEAR, 0, 0), QByteArray());
}

} // namespace vendorpages_test
} // namespace Kx::Qiv3::Test
