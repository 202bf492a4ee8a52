// Other makers' board lines as a client on the loopback reads them: every
// writer's bytes for the settings and values that change them, and what the
// text emulator shows of the lines sent unchanged.
#include "boardclient.h"
#include "testsupport.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/boardframes.h"
#include "displayboard/runningdisplayboard.h"
#include "displayboard/textboardemulator.h"
#include "race/runningrace.h"

#include <QVector>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace vendorlines_test {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using UI::BoardFrames;
using UI::DateTime;
using UI::RaceParameters;
using Board = UI::RunningDisplayboard;
using SpeedTrack = UI::FunctionDisplayboard::SpeedTrack;

// 01:02:03.4567, 00:01:23.4567 and 00:00:05.1234 in ticks of 20 us.
constexpr qint64 LongTime = 186172835;
// 83.4567 seconds: the digit after the hundredths is a 6, so a cut gives 1:23.45 where rounding
// would give 1:23.46. The expected texts hold the cut form at each precision.
constexpr qint64 MinuteTime = 4172835;
// Hours, minutes and the tens of seconds are all zero here, so the running layout has blanks where
// the still layout keeps 00:00:05.
constexpr qint64 ShortTime = 256170;
// 00:12:34.5678.
constexpr qint64 TwelveMinutes = 37728390;
// 1000.5 seconds: the penalty seconds wrap at 1000.
constexpr qint64 ThousandSeconds = 50025000;
// Under this mode the time text blanks its leading zeros: 5.1234 seconds reads "5.123" behind
// blanks.
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;
// Under this mode the zeros and colons stay, so the same 5.1234 seconds reads "00:00:05.123".
constexpr uint Crono = Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE;
// Upper bound for each wait. The pumps stop as soon as their condition holds, so a passing run
// does not spend it.
constexpr int ReadWaitMs = Kx::Qiv3::Test::WaitMs;

// Takes ints because a braced list of char would refuse constants such as 0xAA where char is
// signed. The cast in the loop keeps the low eight bits, and zero bytes survive, which they would
// not in a plain C string.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// Field widths stay readable as counts: blanks(22) between a letter and a carriage return makes
// the 24 byte ALGE line.
QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}

// The settings of the race and the board that the lines read.
struct Settings
{
    // The defaults are what a case gets when it names no setting: running display, hundredths,
    // decimals of the running time off. Changing one changes the expected bytes of every row that
    // uses the plain settings.
    uint precision = Qiv3Enum::TIME_PRECISION_CEN;
    uint visualization = Running;
    bool onlySeconds = false;
    bool withoutPoint = false;
    bool withDecimal = false;
    int programType = RaceParameters::SingleStartProgram;

    // Each setter returns the object so that calls chain on a temporary, as in
    // Settings().at(3).still(). The reference is only good within that expression; the case rows
    // copy the value into their own field. The precision codes show in the rows: 0 leaves .456 of
    // the long time, 3 leaves .4 of the minute time and 5 leaves no decimals.
    Settings& at(uint p) { precision = p; return *this; }
    Settings& still() { visualization = Crono; return *this; }
    Settings& seconds() { onlySeconds = true; return *this; }
    Settings& noPoint() { withoutPoint = true; return *this; }
    Settings& decimal() { withDecimal = true; return *this; }
    Settings& program(int type) { programType = type; return *this; }
};

// The frame comes by value, so closing it changes this copy and not the caller's bytes. It uses
// the board's own closing routine: rows built with it pin the content and the presence of the
// check, while rows with a literal last byte pin the check's value.
QByteArray checked(QByteArray frame)
{
    BoardFrames::closeFrame(frame);
    return frame;
}

// A line of the swimming boards as the Part lays it out.
QByteArray swimmingLine(int index, const QByteArray& text)
{
    // The line number is sent as that many 0x0A bytes. The first character stands apart, followed
    // by a blank and 0x02; the next eleven are cut or padded to width. "N   42 R   3" thus becomes
    // 'N', blank, 0x02, "   42 R   3", blank, 0x04. Text past the twelfth character is dropped,
    // and an empty text gives a blank line of full length.
    return bytes({1, 0x14, 'S', '0', '2', 2, 8}) + QByteArray(index, 0x0A) + (text.isEmpty() ? ' ' : text.at(0))
           + " \x02" + text.mid(1, 11).leftJustified(11, ' ') + " \x04";
}

// Lines 4 to 9 below an athlete shown whole, blanked without a ranking.
QByteArray rankLinesWithoutRanking()
{
    // Six separate frames, in rising order. The comparison is on the joined stream, so the order
    // counts.
    QByteArray lines;
    for (int line = 4; line <= 9; ++line)
        lines += swimmingLine(line, blanks(12));
    return lines;
}

// Bib 42, run 1 and the long time stay fixed, so the cases differ only in mode, rank and penalty.
// Without a penalty argument the field stays empty, which is not the same as a penalty of zero.
UI::FunctionDisplayboard::Osm6Athlete athlete(uint mode, uint rank, boost::optional<qint64> penalty = boost::none)
{
    UI::FunctionDisplayboard::Osm6Athlete record;
    record.bibNumber = 42;
    record.run = 1;
    record.rank = rank;
    record.ticks = LongTime;
    record.mode = mode;
    record.penalty = penalty;
    return record;
}

// Holds a live board with one connected client for each test. A test sets the race and board
// through apply, then has sentBy run one writer and return exactly the bytes that reached the
// client.
class VendorLines : public ::testing::Test
{
protected:
    // The start clock's lines take the boards' route, as they do when the
    // board list holds the clock: closed with the check.
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test waits for bytes on a connection
        // that was never made.
        ASSERT_TRUE(client.isConnected());
        // The client can count as connected before the board's event loop has taken the connection
        // in. A line written in that gap would have no client to go to, so the loop is pumped
        // until the board counts one.
        ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > 0; }, ReadWaitMs));
        UI::FunctionDisplayboard::setStartClockSender(
            std::make_shared<const UI::FunctionDisplayboard::StartClockSender>(
                [](UI::FunctionDisplayboard& target, const QByteArray& frame) {
                    // The frame arrives const, so the copy is what gets handed on for closing.
                    QByteArray copy = frame;
                    target.sendBoardFrame(copy, 0, nullptr, true);
                }));
    }

    // The sender is static and outlives the fixture. Left in place, it would still route the
    // clock's lines in whatever test runs next in this process.
    void TearDown() override { UI::FunctionDisplayboard::setStartClockSender(nullptr); }

    // Writes every setting each time, also those at their default. The rows of a table share one
    // race and one board, so a setting left out here would leak from one row into the next.
    void apply(const Settings& settings)
    {
        race.setTimePrecision(settings.precision);
        race.setIsOnlySeconds(settings.onlySeconds);
        race.setProgramType(settings.programType);
        board.setVisualizationMode(settings.visualization);
        board.setIsTimeWithoutPoint(settings.withoutPoint);
        board.setIsRunningTimeWithDecimal(settings.withDecimal);
    }

    // The bytes the client reads for the call: up to a text line sent after
    // it.
    QByteArray sentBy(const std::function<void(Board&)>& write)
    {
        // The client's stream grows over the whole test, so this length marks where the bytes of
        // this call begin.
        const int before = client.readAtLeast(0, 0).size();
        write(board);
        // The closing line travels on the same connection after the writer's bytes, and the stream
        // keeps its order. Once it has arrived, everything before it has too. That also makes a
        // writer that sends nothing testable: the result is empty at once, without waiting for a
        // timeout.
        board.tab_printf(15 * 256, "mark");
        // Must equal byte for byte what the text line above puts on the wire, check included;
        // otherwise each call would run into the timeout and fail.
        const QByteArray mark = checked(BoardFrames::textHeader(15 * 256, BoardFrames::TextKind) + "mark");
        // The result of the wait is not used, since the expectation below reports a missing mark.
        // That is an EXPECT because the fatal ASSERT forms only compile in functions returning
        // void.
        pumpUntil([&] { return client.readAtLeast(0, 0).mid(before).endsWith(mark); }, ReadWaitMs);
        QByteArray stream = client.received().mid(before);
        EXPECT_TRUE(stream.endsWith(mark));
        // Takes the mark off again, leaving only what the writer under test sent.
        stream.chop(mark.size());
        return stream;
    }

    // The order of these three matters: the board is built on the race's address and the client on
    // the board's port. Destruction runs the other way, so the client goes first and the race
    // outlives the board.
    UI::RunningRace race;
    Board board{&race};
    BoardClient client{board.serverPort()};
};

// One row of the format table: the settings are applied first, then the writer runs, then its
// whole output is compared. Expected is the complete stream, so an extra or missing frame fails as
// well as a wrong byte.
struct LineCase
{
    // Shown as the trace of a failing row, so it has to tell the row from its neighbours.
    const char* name;
    Settings settings;
    std::function<void(Board&)> write;
    QByteArray expected;
};

// Sets only the bib and the running flag. The other fields stay as a new track has them, which
// lets a case tell a value that is given from one that is not.
SpeedTrack speedTrack(boost::optional<uint> bib, bool running = false)
{
    SpeedTrack track;
    track.bib = bib;
    track.running = running;
    return track;
}

// Gives every field a value, so that each place of the twenty characters has something to show.
// For bib 12 standing still the record reads "1212 12345 512 1233 ": the bib twice, 1:23.45, 5.12,
// 1:23 and the number 3, without separators in the times.
SpeedTrack fullTrack(uint bib, bool running)
{
    SpeedTrack track = speedTrack(bib, running);
    track.code = 5;
    track.time = MinuteTime;
    track.secondTime = ShortTime;
    track.thirdTime = MinuteTime;
    track.number = 3;
    return track;
}

// The Speed Track record from its two tracks' twenty characters, three
// times over.
QByteArray speedRecord(const QByteArray& track1, const QByteArray& track2)
{
    // One record is 43 bytes: a blank, twenty characters, a blank, twenty characters and a zero
    // byte. The zero is made by count because a "\0" literal would end as an empty C string. The
    // clear line has the same 43 bytes but goes out once, not three times.
    const QByteArray record = " " + track1 + " " + track2 + QByteArray(1, '\0');
    return record.repeated(3);
}

// Rows run in this order on one board. Most writers depend on their arguments and settings alone,
// but the speed line also depends on what the board kept from earlier calls, so its rows start
// with a clear. In the literals a hex escape takes every hex digit that follows, which is why
// "\x02" "13" is written in two pieces.
std::vector<LineCase> lineCases()
{
    // All defaults, for rows whose outcome needs no particular setting.
    const Settings none;
    // The twelve character time field at hundredths: the tens of hours are blank and the last
    // place, where the thousandths would stand, is blank too. With nine places before it and the
    // rank and carriage return after it, a lettered line comes to 24 bytes.
    const QByteArray longText(" 1:02:03.45 ");
    std::vector<LineCase> cases{
        // ALGE clear lines.
        {"clear line B", none, [](Board& b) { b.algeClearLine(2); }, "B" + blanks(22) + "\r"},
        {"clear every line", none, [](Board& b) { b.algeClearLine(0); }, blanks(23) + "\r"},
        {"clear rank line", none, [](Board& b) { b.algeClearRankLine(boost::none); }, "L   C" + blanks(16) + "\r"},
        {"clear lane 2 rank line", none, [](Board& b) { b.algeClearRankLine(2u); }, "C   C" + blanks(16) + "\r"},
        {"clear speed line", none, [](Board& b) { b.algeClearSpeedLine(); }, blanks(42) + QByteArray(1, '\0')},
        // The ALGE time text, by precision and setting.
        {"time line letter number rank", none, [](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); },
         "A042     " + longText + "03\r"},
        {"time all decimals", Settings().at(0),
         [](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); }, "A042      1:02:03.45603\r"},
        {"time tenths", Settings().at(3), [](Board& b) { b.algeTimeLine(1, 42, MinuteTime, 3, '0'); },
         "A042         1:23.4  03\r"},
        {"time whole seconds", Settings().at(5), [](Board& b) { b.algeTimeLine(1, 42, MinuteTime, 3, '0'); },
         "A042         1:23    03\r"},
        {"time format 1 hides decimals", Settings().at(0),
         [](Board& b) { b.algeTimeLine(1, 42, ShortTime, 3, '1'); }, "A042            5    03\r"},
        {"time format 2 keeps one", Settings().at(0),
         [](Board& b) { b.algeTimeLine(1, 42, ShortTime, 3, '2'); }, "A042            5.1  03\r"},
        {"still time", Settings().at(0).still(), [](Board& b) { b.algeTimeLine(1, 42, ShortTime, 3, '0'); },
         "A042     00:00:05.12303\r"},
        {"running blanks at most count", Settings().at(0),
         [](Board& b) { b.algeTimeLine(1, 42, ShortTime, 3, '0', 4); }, "A042         0:05.12303\r"},
        {"seconds only", Settings().at(0).seconds(), [](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); },
         "A042        37:23.45603\r"},
        {"seconds only without point", Settings().at(0).seconds().noPoint(),
         [](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); }, "A042         3723.45603\r"},
        {"negative seconds", Settings().at(0), [](Board& b) { b.algeTimeLine(1, 42, -ShortTime, 3, '0'); },
         "A042           -5.12303\r"},
        {"negative minutes", Settings().at(0), [](Board& b) { b.algeTimeLine(1, 42, -MinuteTime, 3, '0'); },
         "A042        -1:23.45603\r"},
        {"negative after a colon", Settings().at(0),
         [](Board& b) { b.algeTimeLine(1, 42, -TwelveMinutes, 3, '0'); }, "A042     -  12:34.56703\r"},
        // Numbers and ranks at their limits.
        {"letter, number 1, no rank", none, [](Board& b) { b.algeTimeLine(1, 1, LongTime, 100, '0'); },
         "A001     " + longText + "  \r"},
        {"letter, number 1000, rank 0", none, [](Board& b) { b.algeTimeLine(3, 1000, LongTime, 0, '0'); },
         "C        " + longText + "00\r"},
        {"letter, number 0, rank 99", none, [](Board& b) { b.algeTimeLine(3, 0, LongTime, 99, '0'); },
         "C        " + longText + "99\r"},
        {"no letter, number 999, rank 99", none, [](Board& b) { b.algeTimeLine(0, 999, LongTime, 99, 'A'); },
         "999A    " + longText + "99 \r"},
        {"no letter, no number, rank 1", none, [](Board& b) { b.algeTimeLine(0, 0, LongTime, 1, 'B'); },
         "   B    " + longText + "01 \r"},
        {"no letter, number, no rank", none, [](Board& b) { b.algeTimeLine(0, 7, LongTime, 100, '0'); },
         "007A    " + longText + "   \r"},
        {"no letter, nothing", none, [](Board& b) { b.algeTimeLine(0, 1000, LongTime, 100, 'C'); },
         "   C    " + longText + "   \r"},
        {"point format drops the rank", Settings().at(0),
         [](Board& b) { b.algeTimeLine(0, 5, ShortTime, 3, '3'); }, "005.           5       \r"},
        {"point format, no number", Settings().at(0), [](Board& b) { b.algeTimeLine(0, 0, ShortTime, 3, '3'); },
         "   .           5       \r"},
        // Short and rank time lines.
        {"short line without decimal", Settings().at(0),
         [](Board& b) { b.algeShortTimeLine(0, MinuteTime); }, "A   .        1:23  \r"},
        {"short line with decimal", Settings().at(0).decimal(),
         [](Board& b) { b.algeShortTimeLine(1, MinuteTime); }, "B   .        1:23.4\r"},
        {"rank line lane 10", Settings().at(0), [](Board& b) { b.algeRankTimeLine(1, 10, MinuteTime); },
         "B   C     0  1:23.456\r"},
        {"rank line lane 0", Settings().at(0), [](Board& b) { b.algeRankTimeLine(0, 0, MinuteTime); },
         "A   C        1:23.456\r"},
        {"rank line lane 3", Settings().at(3), [](Board& b) { b.algeRankTimeLine(2, 3, MinuteTime); },
         "C   C     3  1:23.4  \r"},
        // Points and penalties.
        {"points", none, [](Board& b) { b.algePointsLine(7, LongTime, 12.5, '0'); }, "007A    " + longText + "12 \r"},
        {"points over 100", none, [](Board& b) { b.algePointsLine(999, LongTime, 104.0, '1'); },
         "999.     1:02:03    04 \r"},
        {"penalty on one line", none, [](Board& b) {
             // The penalty of 83.4567 seconds is split around the time: 83 takes the number's
             // place and 45, its hundredths, the rank's. Bib 5 and rank 3 do not appear, and
             // format '1' takes the decimals off the time.
             b.algePenaltyLine(5, LongTime, MinuteTime, '1', 3, RaceParameters::SingleStartProgram);
         }, " 83.     1:02:03    45 \r"},
        {"penalty seconds wrap", none, [](Board& b) {
             // 1000.5 seconds leaves 0 after the wrap, so the front reads "  0" while the
             // hundredths still read 50. Format '2' keeps one decimal of the time, ".4".
             b.algePenaltyLine(5, LongTime, ThousandSeconds, '2', 3, RaceParameters::SingleStartProgram);
         }, "  0.     1:02:03.4  50 \r"},
        {"training penalty", none, [](Board& b) {
             // Same bytes as the one line case above although the format is '0': here the program
             // type decides, not the format character.
             b.algePenaltyLine(5, LongTime, MinuteTime, '0', 3, RaceParameters::TrainingLightProgram);
         }, " 83.     1:02:03    45 \r"},
        {"penalty with number and rank", none, [](Board& b) {
             // Any other program with this format gives two frames: the letter with number and
             // rank, then the penalty with the time. The expected value joins both, so their order
             // is part of the check.
             b.algePenaltyLine(5, LongTime, MinuteTime, '0', 3, RaceParameters::SingleStartProgram);
         }, "A005" + blanks(17) + "03\r" + " 83     " + longText + "45 \r"},
        {"penalty with number only", none, [](Board& b) {
             // 999 is the highest number shown, and rank 100 counts as no rank, so its two places
             // are blank.
             b.algePenaltyLine(999, LongTime, MinuteTime, 'A', 100, RaceParameters::SingleStartProgram);
         }, "A999" + blanks(19) + "\r" + " 83     " + longText + "45 \r"},
        {"penalty with rank only", none, [](Board& b) {
             // The mirror case: 1000 is past the three digits and is left blank, while 99 is the
             // highest rank shown.
             b.algePenaltyLine(1000, LongTime, MinuteTime, 'A', 99, RaceParameters::SingleStartProgram);
         }, "A" + blanks(20) + "99\r" + " 83     " + longText + "45 \r"},
        {"penalty with neither", none, [](Board& b) {
             // Number 0 and rank 100 both leave blanks, yet the first frame is still sent at full
             // length with only its letter. The second frame does not depend on either.
             b.algePenaltyLine(0, LongTime, MinuteTime, 'A', 100, RaceParameters::SingleStartProgram);
         }, "A" + blanks(22) + "\r" + " 83     " + longText + "45 \r"},
        // The swimming boards.
        {"swimming line 2", none, [](Board& b) { b.osm6Line(2, "ABC"); },
         bytes({1, 0x14, 'S', '0', '2', 2, 8, 0x0A, 0x0A, 'A', ' ', 2}) + "BC" + blanks(9) + " \x04"},
        {"swimming line cut", none, [](Board& b) { b.osm6Line(0, "N   42 R   3 more"); },
         bytes({1, 0x14, 'S', '0', '2', 2, 8, 'N', ' ', 2}) + "   42 R   3 \x04"},
        {"lane line outside swimming", none, [](Board& b) { b.osm6LaneLine(3); },
         bytes({1, 0x14, 'S', '0', '2', 2, 8, 0x0A, 0x0A, 0x0A, ' ', ' ', 2}) + blanks(11) + " \x04"},
        // Telecron.
        {"telecron clear", none, [](Board& b) { b.telecronClearLine(); },
         bytes({0x1E, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xF0})},
        {"telecron still", Settings().at(0).still(), [](Board& b) { b.telecronTimeLine(42, LongTime, 'A'); },
         bytes({0x1E, 0, 0x45, 0x03, 0x02, 0x01, 0x2A, 0xA4, 0xF0})},
        {"telecron running", Settings().at(0), [](Board& b) { b.telecronTimeLine(1, LongTime, 'A'); },
         bytes({0x1E, 0, 0x45, 0x03, 0x02, 0xA1, 0x1A, 0xAA, 0xF0})},
        {"telecron packs \" 5\" and \"1 \"", Settings().at(0),
         [](Board& b) { b.telecronTimeLine(1, 5 * DateTime::QH1, 'A'); },
         bytes({0x1E, 0, 0x00, 0x00, 0x00, 0xA5, 0x1A, 0xAA, 0xF0})},
        {"telecron character 0", Settings().at(0).still(), [](Board& b) { b.telecronTimeLine(999, LongTime, '0'); },
         bytes({0x1E, 0, 0xAA, 0x03, 0x02, 0x01, 0x9A, 0x99, 0xF0})},
        {"telecron tenths", Settings().at(3).still(), [](Board& b) { b.telecronTimeLine(0, LongTime, 'A'); },
         bytes({0x1E, 0, 0x4A, 0x03, 0x02, 0x01, 0x0A, 0xAA, 0xF0})},
        {"telecron seconds, number 1000", Settings().at(5).still().seconds(),
         [](Board& b) { b.telecronTimeLine(1000, LongTime, 'A'); },
         bytes({0x1E, 0, 0xAA, 0x23, 0x37, 0x00, 0xAA, 0xAA, 0xF0})},
        // Gemini.
        {"gemini clear", none, [](Board& b) { b.geminiClearLine(); }, bytes({1, 2, 0x0C, 4})},
        {"gemini time", none, [](Board& b) { b.geminiTimeLine(42, LongTime, 1, 'T'); },
         bytes({1, 0x14, 'T', '0', '3', 2, 8}) + "042\x02" "01:02:03.456\x04"},
        {"gemini R without decimals", none, [](Board& b) { b.geminiTimeLine(7, LongTime, 2, 'R'); },
         bytes({1, 0x14, 'R', '0', '2', 2, 8}) + "007\x02" "01:02:03.   \x04"},
        {"gemini bib 999, mode 5", none, [](Board& b) { b.geminiTimeLine(999, ShortTime, 5, 'S'); },
         bytes({1, 0x14, 'S', '0', '2', 2, 8}) + "999\x02" "00:00:05.123\x04"},
        // Three digits are all the frame holds: a longer bib keeps its last three.
        {"gemini bib 1234 keeps 24 bytes", none, [](Board& b) { b.geminiTimeLine(1234, ShortTime, 1, 'S'); },
         bytes({1, 0x14, 'S', '0', '3', 2, 8}) + "234\x02" "00:00:05.123\x04"},
        // HL975.
        {"hl975 clear", none, [](Board& b) { b.hl975ClearLine(); }, "\x02" "13" + blanks(8) + "\x0A"},
        {"hl975 hundredths", none, [](Board& b) { b.hl975TimeLine(MinuteTime, 2, false, false); },
         "\x02" "13" " 1:23.45" "\x0A"},
        {"hl975 running hundredths", none, [](Board& b) { b.hl975TimeLine(MinuteTime, 2, true, false); },
         "\x02" "13" " 1:23.  " "\x0A"},
        {"hl975 running ten-thousandths", none, [](Board& b) { b.hl975TimeLine(MinuteTime, 0, true, false); },
         "\x02" "13" ":23.    " "\x0A"},
        {"hl975 seconds only", none, [](Board& b) { b.hl975TimeLine(LongTime, 5, true, true); },
         "\x02" "13" "    3723" "\x0A"},
        // Omega.
        {"omega clear", none, [](Board& b) { b.omegaClearLine(); },
         checked(bytes({1, 0x13}) + "N F$\x02\x10" "0000" + blanks(12) + "\x04")},
        {"omega still", none, [](Board& b) { b.omegaTimeLine(MinuteTime, 2, false, false); },
         bytes({1, 0x13}) + "N F$\x02\x10" "0000" "    1:23.45" " \x04"},
        {"omega running with decimal", Settings().decimal(),
         [](Board& b) { b.omegaTimeLine(MinuteTime, 1, true, false); },
         bytes({1, 0x13}) + "R F$\x02\x10" "0000" "    1:23.4" "  \x04"},
        {"omega running tenths, seconds only", none, [](Board& b) { b.omegaTimeLine(MinuteTime, 3, true, true); },
         bytes({1, 0x13}) + "R F$\x02\x10" "0000" "      83." "   \x04"},
        {"omega whole seconds", none, [](Board& b) { b.omegaTimeLine(LongTime, 5, false, false); },
         bytes({1, 0x13}) + "N F$\x02\x10" "0000" " 1:02:03." "   \x04"},
        // Longines.
        // Longines: the digits without separators from the fourth place
        // (the no-separator layout keeps its leading zeros), bit 7 on places
        // 4, 5 and 7 (not 7 for whole seconds), trimmed; the sum byte is 'D'
        // plus the text.
        {"longines clear", none, [](Board& b) { b.longinesClearLine(); },
         checked(QByteArray("$CST>\x00\x07", 7) + blanks(6) + "\x04")},
        {"longines hundredths", none, [](Board& b) { b.longinesTimeLine(LongTime, 2, false, false); },
         QByteArray("$CST>\x00\x07" "D", 8) + bytes({'0', 0xB1, 0xB0, '2', 0xB0, '3', '4', '5', 0x53})},
        {"longines whole seconds", none, [](Board& b) { b.longinesTimeLine(LongTime, 5, false, false); },
         QByteArray("$CST>\x00\x07" "D", 8) + bytes({'0', 0xB1, 0xB0, '2', '0', '3', ' ', ' ', 0xAA})},
        {"longines running with decimal", Settings().decimal(),
         [](Board& b) { b.longinesTimeLine(MinuteTime, 2, true, false); },
         QByteArray("$CST>\x00\x07" "D", 8) + bytes({'0', 0xB0, 0xB0, '1', 0xB2, '3', '4', ' ', 0x3E})},
        // The start clock: TAB, ESC, the text with its blanks at places 2
        // and 5 as 0xFF, STX; here on the boards' route, closed with the
        // check.
        {"start clock clear", none, [](Board& b) { b.startClockClearLine(); }, checked("\x09\x1B" + blanks(6) + "\x02")},
        {"start clock hundredths", none, [](Board& b) { b.startClockTimeLine(LongTime, 2, false, false); },
         checked("\x09\x1B" "2:03.45" "\x02")},
        {"start clock blank before the seconds", none, [](Board& b) { b.startClockTimeLine(ShortTime, 2, false, false); },
         checked("\x09\x1B" " " + bytes({0xFF}) + " 5.12" "\x02")},
        {"start clock running hundredths", none, [](Board& b) { b.startClockTimeLine(MinuteTime, 2, true, false); },
         checked("\x09\x1B" "1:23.  " "\x02")},
        {"start clock running ten-thousandths", none,
         [](Board& b) { b.startClockTimeLine(ShortTime, 0, true, false); }, checked("\x09\x1B" "5.    " "\x02")},
        {"start clock whole seconds", none, [](Board& b) { b.startClockTimeLine(LongTime, 5, true, false); },
         checked("\x09\x1B" "1:02:03" "\x02")},
        {"start clock thousandths", none, [](Board& b) { b.startClockTimeLine(MinuteTime, 1, false, false); },
         checked("\x09\x1B" "23.456" "\x02")},
    };
    // The swimming boards' athlete lines, by program and mode (no athlete
    // list: the name lines are blank).
    const Settings single;
    cases.push_back({"athlete lines, all", single, [](Board& b) { b.osm6AthleteLines(athlete(0, 1003)); },
                     swimmingLine(0, "N   42 R   3") + swimmingLine(1, " 1:02:03.45") + swimmingLine(2, "")
                         + rankLinesWithoutRanking()});
    // Mode 1 sends the time line alone. The decimals are blank although the precision is
    // hundredths, and the thirteenth character of the text given here falls to the cut in
    // swimmingLine.
    cases.push_back({"athlete lines, time only", single, [](Board& b) { b.osm6AthleteLines(athlete(1, 0)); },
                     swimmingLine(1, " 1:02:03.    ")});
    // Mode 3 leaves out the time line and the rank lines. Rank 0 shows as blank, not as a zero.
    cases.push_back({"athlete lines, no time", single, [](Board& b) { b.osm6AthleteLines(athlete(3, 0)); },
                     swimmingLine(0, "N   42 R    ") + swimmingLine(2, "")});
    // The time shares its line with the penalty, so only the seconds of 01:02:03.4567 remain, as
    // 3.45. The penalty is minus 3.5 seconds and shows as "-  3": the sign stands in front of the
    // padding and the half is dropped.
    cases.push_back({"athlete lines, show jumping penalty", Settings().program(RaceParameters::ShowJumpingProgram),
                     [](Board& b) { b.osm6AthleteLines(athlete(2, 1, -3 * DateTime::QSEC1 - DateTime::QDEC1 * 5)); },
                     swimmingLine(0, "N   42 R   1") + swimmingLine(1, "  3.45 P-  3")});
    cases.push_back({"athlete lines, show jumping names", Settings().program(RaceParameters::ShowJumpingProgram),
                     [](Board& b) { b.osm6AthleteLines(athlete(3, 1)); },
                     swimmingLine(0, "N   42 R   1") + swimmingLine(2, "") + swimmingLine(3, "")});
    // The swimming program sends no athlete lines through this call, even in the mode that
    // otherwise sends all of them. The empty expectation is a real check, because sentBy waits for
    // its mark.
    cases.push_back({"athlete lines, swimming", Settings().program(RaceParameters::SwimmingProgram),
                     [](Board& b) { b.osm6AthleteLines(athlete(0, 1)); }, QByteArray()});
    // The dual programs put run, rank and time on one line. "1 3 " uses four of the twelve
    // characters, so the hours go at the front and the third decimal at the end: 01:02:03.456
    // becomes 02:03.45.
    cases.push_back({"athlete lines, dual ranked", Settings().at(1).program(RaceParameters::DualTimerProgram),
                     [](Board& b) { b.osm6AthleteLines(athlete(0, 3)); },
                     swimmingLine(0, "1 3 02:03.45")});
    // The record still carries rank 3, but noRank wins and its place stays blank. The time ends at
    // the point, although the precision asks for tenths.
    cases.push_back({"athlete lines, dual unranked", Settings().at(3).program(RaceParameters::ParallelSlalomProgram),
                     [](Board& b) {
                         // Changed on a local copy because the athlete helper leaves noRank at its
                         // default.
                         auto record = athlete(2, 3);
                         record.noRank = true;
                         b.osm6AthleteLines(record);
                     }, swimmingLine(0, "1   02:03.  ")});
    // With the time left out the dual line is not sent at all, not even with run and rank.
    cases.push_back({"athlete lines, dual without time", Settings().program(RaceParameters::DualTimerProgram),
                     [](Board& b) { b.osm6AthleteLines(athlete(3, 3)); }, QByteArray()});
    // The Speed Track line: what a track shows, and what it keeps.
    cases.push_back({"speed line", none, [](Board& b) {
                         // Empties what the board kept of both tracks, so the row does not depend
                         // on those before it. The clear's own 43 bytes therefore open the
                         // expected stream. The second track is empty and shows as twenty blanks.
                         b.algeClearSpeedLine();
                         b.algeSpeedLine(fullTrack(12, false), SpeedTrack());
                     }, blanks(42) + QByteArray(1, '\0')
                            + speedRecord("1212 12345 512 1233 ", blanks(20))});
    // A running track blanks the hundredths of its first time, so 5.12 reads "  5  ". The second
    // time keeps them: 25 hundredths read "025". Bib 7 is padded on the right, "7 " twice.
    cases.push_back({"speed line running, short times", none, [](Board& b) {
                         b.algeClearSpeedLine();
                         SpeedTrack track = fullTrack(7, true);
                         track.time = ShortTime;
                         track.secondTime = DateTime::QCEN1 * 25;
                         track.thirdTime = ShortTime;
                         b.algeSpeedLine(SpeedTrack(), track);
                     }, blanks(42) + QByteArray(1, '\0')
                            + speedRecord(blanks(20), "7 7    5   025   53 ")});
    // Two writes, six records. In the second write a track without a bib blanks the bib's places
    // but keeps the times of the first write, while bib 64999 blanks the whole track. The running
    // track 34 shows 1:23 without its hundredths in the first.
    cases.push_back({"speed line keeps, blanks bibs and empty tracks", none, [](Board& b) {
                         b.algeClearSpeedLine();
                         b.algeSpeedLine(fullTrack(12, false), fullTrack(34, true));
                         SpeedTrack noBib = speedTrack(boost::optional<uint>());
                         noBib.code = UI::FunctionDisplayboard::SpeedNoCode;
                         b.algeSpeedLine(noBib, speedTrack(64999u));
                     }, blanks(42) + QByteArray(1, '\0')
                            + speedRecord("1212 12345 512 1233 ", "3434 123   512 1233 ")
                            + speedRecord("     12345 512 1233 ", blanks(20))});
    return cases;
}

// Runs the whole table on one connection. The checks are not fatal, so one wrong format does not
// hide the rows after it.
TEST_F(VendorLines, SendTheirLineFormats)
{
    for (const LineCase& row : lineCases()) {
        SCOPED_TRACE(row.name);
        // Has to come before the write, as the writers read the settings while they build the
        // line.
        apply(row.settings);
        // Compared as spaced hex, because the frames hold control bytes, zeros and values above
        // 0x7F that would be unreadable in a failure message.
        EXPECT_EQ(sentBy(row.write).toHex(' ').toStdString(), row.expected.toHex(' ').toStdString());
    }
}

// Without a start clock the clock's lines go nowhere.
TEST_F(VendorLines, StartClockLinesGoNowhereWithoutAClock)
{
    // Takes away the sender that SetUp installed. The boards' route itself stays open, so the mark
    // of sentBy still arrives and an empty result means that nothing was sent.
    UI::FunctionDisplayboard::setStartClockSender(nullptr);
    EXPECT_TRUE(sentBy([](Board& b) { b.startClockClearLine(); }).isEmpty());
    EXPECT_TRUE(sentBy([](Board& b) { b.startClockTimeLine(LongTime, 2, false, false); }).isEmpty());
}

// --- What the text emulator shows of the lines sent unchanged ---

struct Shown
{
    // These three fields are the arguments of the board's displayboardDataInternal signal, in the
    // same order.
    int address;
    int x;
    QString text;

    // Needed for comparing whole vectors of texts, where number and order count as well.
    bool operator==(const Shown& other) const
    {
        return address == other.address && x == other.x && text == other.text;
    }
};

// GoogleTest finds this function by its name in the namespace of the type, so it has to stay
// beside Shown. The quotes make leading and trailing blanks visible.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << "(" << shown.address << ", " << shown.x << ", \"" << shown.text.toStdString() << "\")";
}

// No settings here, since all rows run under the one set applied at the start of the test. An
// empty list means that the emulator must get nothing from the line.
struct FeedCase
{
    const char* name;
    std::function<void(Board&)> write;
    std::vector<Shown> shown;
};

// Checks the signal the board gives out for its own emulator, not the bytes on the wire, so sentBy
// and its mark are not used.
TEST_F(VendorLines, FeedTheTextEmulator)
{
    // Precision 0, so the times carry three decimals and fill their twelve places.
    apply(Settings().at(0));
    const QString time = QStringLiteral(" 1:02:03.456");
    // The text leaves out the letter and the carriage return, so a 24 byte line shows 22
    // characters. The address follows the kind of line: 'A' gives 1 for a time line but 0 for a
    // short line. The short line is also padded to 20 characters, the numbered line has a blank
    // where the wire has its format character, and the rank clear gives sixteen texts, all on
    // address 0.
    const std::vector<FeedCase> cases{
        {"lettered line", [](Board& b) { b.algeClearLine(2); }, {{2, 0, QString(22, QLatin1Char(' '))}}},
        {"lettered time line", [](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); },
         {{1, 0, "042     " + time + "03"}}},
        {"numbered line", [](Board& b) { b.algeTimeLine(0, 7, LongTime, 100, '0'); },
         {{0, 0, "007     " + time + "   "}}},
        {"short line", [](Board& b) { b.algeShortTimeLine(0, MinuteTime); },
         {{0, 0, QStringLiteral("   .        1:23    ")}}},
        {"rank time line", [](Board& b) { b.algeRankTimeLine(1, 10, MinuteTime); },
         {{1, 0, QStringLiteral("   C     0  1:23.456")}}},
        {"rank clear blanks the emulator", [](Board& b) { b.algeClearRankLine(boost::none); },
         std::vector<Shown>(16, Shown{0, 0, QString(21, QLatin1Char(' '))})},
        {"lane rank clear", [](Board& b) { b.algeClearRankLine(3u); },
         {{3, 0, QStringLiteral("   C                ")}}},
        {"swimming line", [](Board& b) { b.osm6Line(2, "ABC"); }, {{2, 0, "ABC" + QString(10, QLatin1Char(' '))}}},
        {"gemini time line", [](Board& b) { b.geminiTimeLine(42, LongTime, 0, 'T'); },
         {{0, 0, QStringLiteral("042\x02" "01:02:03.456")}}},
        {"penalty lines", [](Board& b) {
             b.algePenaltyLine(5, LongTime, MinuteTime, '0', 3, RaceParameters::SingleStartProgram);
         }, {}},
        {"speed line", [](Board& b) { b.algeClearSpeedLine(); }, {}},
        {"telecron", [](Board& b) { b.telecronClearLine(); }, {}},
        {"gemini clear", [](Board& b) { b.geminiClearLine(); }, {}},
    };
    for (const FeedCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<Shown> shown;
        // Connected without a context object, so the lambda runs directly inside the signal and
        // the texts are there when the write returns. It refers to the row's local vector and must
        // be disconnected before that goes out of scope.
        const QMetaObject::Connection connection =
            QObject::connect(&board, &Board::displayboardDataInternal, [&](int address, int x, const QString& text) {
                shown.push_back({address, x, text});
            });
        row.write(board);
        QObject::disconnect(connection);
        // Whole vectors are compared, so a text given twice fails the row just as a wrong one
        // does.
        EXPECT_EQ(shown, row.shown);
    }
}

// The race's emulator window reads its lines from the text-board model the
// board feeds: the vendor lines land on the rows the feed gives them, and
// the lines it does not read leave the rows as they are.
TEST_F(VendorLines, TheEmulatorWindowShowsTheVendorLinesOnTheirRows)
{
    // Same precision as in the feed test, so the rows below show three decimals.
    apply(Settings().at(0));
    UI::TextBoardEmulator emulator;
    emulator.setSource(&board);
    // Reads the model afresh on each call, which lets the wait below see a change as it lands.
    const auto row = [&](int address) {
        return emulator.index(address).data(UI::TextBoardEmulator::TextRole).toString();
    };
    // Pumps the event loop until the row has the text, so the model may take the change in later
    // than the write. Since a row that already held the text would pass at once, each call needs a
    // text its row does not show yet.
    const auto showsAfter = [&](const std::function<void(Board&)>& write, int address, const QString& text) {
        write(board);
        EXPECT_TRUE(pumpUntil([&] { return row(address) == text; }, ReadWaitMs))
            << row(address).toStdString() << " instead of " << text.toStdString();
    };
    // 21 characters, as the feed gives for the rank clear; the other ALGE lines give 20, 22 or 23.
    const QString blank21(21, QLatin1Char(' '));
    // The rank line without a lane blanks what the emulator shows, on the
    // address the feed gives every text.
    showsAfter([](Board& b) { b.algeClearRankLine(boost::none); }, 0, blank21);
    // Line letter 'A' lands on address 1, with the number first since the letter is not part of
    // the text.
    showsAfter([](Board& b) { b.algeTimeLine(1, 42, LongTime, 3, '0'); }, 1,
               QStringLiteral("042      1:02:03.45603"));
    // For this kind of line argument 2 is also the address, and the text has two blanks more than
    // the wire.
    showsAfter([](Board& b) { b.algeShortTimeLine(2, MinuteTime); }, 2, QStringLiteral("   .        1:23    "));
    showsAfter([](Board& b) { b.algeRankTimeLine(3, 10, MinuteTime); }, 3, QStringLiteral("   C     0  1:23.456"));
    // The 0x02 and the blank before it are not shown: the first character and the rest are joined
    // to 13 characters.
    showsAfter([](Board& b) { b.osm6Line(5, "ABC"); }, 5, "ABC" + QString(10, QLatin1Char(' ')));
    // A line without a letter goes to address 0, over the blanks the rank clear left there.
    showsAfter([](Board& b) { b.algeTimeLine(0, 7, LongTime, 100, '0'); }, 0,
               QStringLiteral("007      1:02:03.456   "));
    // What the feed does not read changes no row.
    const QStringList before = [&] {
        // Taken after all the writes above have shown, so it holds their texts and not just empty
        // rows.
        QStringList rows;
        for (int address = 0; address < emulator.rowCount(); ++address)
            rows << row(address);
        return rows;
    }();
    // These four writes are not waited for, as there is no change to wait for. The line to address
    // 9 below follows them, and by the time it shows, a change they caused would have had its turn
    // in the event loop.
    board.telecronClearLine();
    board.geminiClearLine();
    board.algeClearSpeedLine();
    board.algePenaltyLine(5, LongTime, MinuteTime, '0', 3, RaceParameters::SingleStartProgram);
    // Row 9 is written by nothing else in this test, so its change can only come from this call.
    showsAfter([](Board& b) { b.algeClearLine(9); }, 9, QString(22, QLatin1Char(' ')));
    for (int address = 0; address < emulator.rowCount(); ++address) {
        // Row 9 has just been changed on purpose; every other row must equal the copy taken
        // before.
        if (address != 9) {
            EXPECT_EQ(row(address), before.at(address)) << address;
        }
    }
}

} // namespace vendorlines_test
