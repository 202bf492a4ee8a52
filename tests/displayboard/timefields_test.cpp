// The time fields as a board reads them off the socket: which time format,
// column and blanks each kind of field takes for each precision and setting,
// the dispatch of a page line's time field by board type, the centred
// field, and the number-and-time line of the Quarn boards with the hold it
// ends when it has no time.
#include "boardclient.h"
#include "testsupport.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/serialenum.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/runningdisplayboard.h"
#include "events/displayboardcommand.h"
#include "race/runningrace.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace timefields_test {

using namespace Kx::Qiv3;
using Test::BoardClient;
using Test::pumpUntil;
using UI::BoardFrames;
using UI::BoardTimeText;
using UI::DateTime;
using UI::RaceParameters;
using Board = UI::RunningDisplayboard;
using Command = UI::DisplayboardCommand;

// The visualization mode the board is expected to have from the start. Expected words are written
// without it and get it ORed in, apart from the test that overrides the mode.
constexpr uint Running = Qiv3Enum::QFMT_RUNNING;
constexpr uint CronoRight = Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE;
// A text position holds the row in its high part and the column in its low byte: 3 * 256 + 2 = 770
// is row 3, column 2. A field moved one column to the right is therefore expected at 771.
constexpr int Position = 3 * 256 + 2;
constexpr int PixelX = 100;
constexpr int PixelY = 50;
// 01:02:03.4567, 00:01:23.4567, 00:00:05.1234 and 00:00:12.34 in ticks of
// 20 microseconds.
constexpr qint64 LongTime = 186172835;
// One second is 50000 ticks, so 83.4567 s * 50000 = 4172835. A new constant has to be a whole
// number of ticks in the same way, or its last decimal would not be exact.
constexpr qint64 MinuteTime = 4172835;
constexpr qint64 ShortTime = 256170;
constexpr qint64 TwelveSeconds = 617000;
// What a field shows for a precision it does not support, and what the text line of the Quarn
// boards shows without a time.
const char* const NineBlanks = "         ";
constexpr int ReadWaitMs = Kx::Qiv3::Test::WaitMs;

// Header, text and closing are put together by BoardFrames itself, so a comparison fails on a
// wrong position or text and not on the encoding of frames. closeFrame comes last because it
// completes the frame around the text already in it.
QByteArray textFrame(int position, const QByteArray& text)
{
    QByteArray frame = BoardFrames::textHeader(position, BoardFrames::TextKind) + text;
    BoardFrames::closeFrame(frame);
    return frame;
}

QByteArray drawFrame(int x, int y, uint operation, uint font, const QString& text)
{
    QByteArray frame = BoardFrames::drawText(x, y, operation, font, text, false);
    BoardFrames::closeFrame(frame);
    return frame;
}

// The formatter's text for a word, from where it starts, with its blanks.
QByteArray formatted(const boost::optional<qint64>& ticks, uint word, bool onlySeconds, bool withoutPoint,
                     char prefix, uint trailingBlanks)
{
    // The buffer is zeroed because the result is read as a C string from the returned start index,
    // so the text needs a zero behind it. The formatter is given the full size of the buffer as
    // its limit.
    char buffer[24] = {};
    const uint start = DateTime::timeFormatter(ticks, buffer, int(sizeof buffer), word, onlySeconds, withoutPoint,
                                               prefix, false, nullptr);
    return QByteArray(buffer + start) + QByteArray(int(trailingBlanks), ' ');
}

// What the graphic time command draws for a word (the separator marks and
// fitting of the graphic boards).
QString drawnTime(int type, uint font, int width, uint word, uint trailingBlanks, const boost::optional<qint64>& ticks,
                  char sign, bool onlySeconds)
{
    // Fills the same Field that BoardTimeText composes for the graphic boards. Width 0 is passed
    // by the pixel field tests, while the page line tests pass 90 or 180.
    BoardTimeText::Field field;
    field.boardType = type;
    field.font = font;
    field.width = width;
    field.timeFormat = word;
    field.trailingBlanks = trailingBlanks;
    field.ticks = ticks;
    field.sign = sign;
    field.onlySeconds = onlySeconds;
    return BoardTimeText::compose(field);
}

// The race and board settings a field depends on.
struct Settings
{
    // The defaults are the plain case: a fast line, but no decimal asked for. A running time shows
    // a decimal when withDecimal is set and the speed allows it, so changing the speed alone has
    // no effect on the expected text.
    bool onlySeconds = false;
    bool withoutPoint = false;
    bool withDecimal = false;
    SerialEnum::SerialSpeedType speed = SerialEnum::SER_SPEED_9600;
    int programType = RaceParameters::SingleStartProgram;
};

// A board with a race and one client reading it; each check reads the next
// frames the client receives.
class TimeFieldsBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both waits are needed before a test writes anything. The client may be connected on its
        // side while the board has not yet counted it, and a frame sent in between would not reach
        // it. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(client.isConnected());
        ASSERT_TRUE(pumpUntil([&] { return board.clientCount() > 0; }, ReadWaitMs));
    }

    // Writes all five settings, defaults included, so a case in a loop cannot inherit a setting
    // from the case before it on the shared board and race.
    void apply(const Settings& settings)
    {
        race.setIsOnlySeconds(settings.onlySeconds);
        race.setProgramType(settings.programType);
        board.setIsTimeWithoutPoint(settings.withoutPoint);
        board.setIsRunningTimeWithDecimal(settings.withDecimal);
        board.setSerialSpeed(settings.speed);
    }

    // The next bytes read, as many as expected; after a difference the
    // stream is taken up again after what has come.
    void expectNext(const QByteArray& expected)
    {
        // readAtLeast works on the whole stream since the connection, so m_read is the number of
        // bytes already compared. After frames of 20 and 15 bytes the next comparison starts at
        // offset 35. Bytes beyond the expected size are not looked at here; they turn up as a
        // difference in the next call.
        const QByteArray read = client.readAtLeast(m_read + expected.size(), ReadWaitMs).mid(m_read,
                                                                                             expected.size());
        EXPECT_EQ(read.toHex(' '), expected.toHex(' '));
        m_read += expected.size();
        // A frame longer or shorter than expected would shift the checks that follow. Waiting 200
        // ms for the rest and moving m_read to the end of what has come confines the failure to
        // this one case.
        if (read != expected) {
            pumpUntil([] { return false; }, 200);
            m_read = client.readAtLeast(0, 0).size();
        }
    }

    // Nothing was sent: the next frame is a mark sent after the call.
    void expectNothingNext()
    {
        // Frames arrive in the order they were sent, so an unwanted frame would be read in place
        // of the mark. This gives a definite answer without waiting for a timeout.
        board.tab_printf(15 * 256, "mark");
        expectNext(textFrame(15 * 256, "mark"));
    }

    // The order of declaration matters: the board is built on the race, and the client connects to
    // the port the board has opened. They are destroyed in reverse, the client first.
    UI::RunningRace race;
    Board board{&race};
    BoardClient client{board.serverPort()};

private:
    int m_read = 0;
};

// --- The fields by precision and setting ---

enum class Writer { TextFull, TextRunning, GraphicFull, GraphicRunning };

// A field written and what the Part says it is: the time format word
// (without the board's visualization mode), the blanks after the time, how
// far it moves (columns or pixels) and whether a blank is written before it.
struct FieldCase
{
    const char* name;
    Writer writer;
    uint precision;
    boost::optional<uint> length;
    boost::optional<qint64> ticks;
    Settings settings;
    // Given without the visualization mode, which expectedFrames adds. The low byte is the format
    // and the high byte the number of leading characters left out.
    uint word = 0;
    uint trailingBlanks = 0;
    int shift = 0;
    bool blankFirst = false;
    bool nineBlanks = false;
    uint font = 4;

    // These setters return the case itself, so a table row can chain them onto field(). The
    // reference is to a temporary, which lives until the row has been copied into the table; it
    // must not be kept any longer.
    FieldCase& with(Settings value) { settings = value; return *this; }
    FieldCase& expect(uint w, uint blanks = 0) { word = w; trailingBlanks = blanks; return *this; }
    FieldCase& shifted(int by) { shift = by; return *this; }
    // Sets the shift too, because the blank takes the field's first column and the time starts in
    // the next one.
    FieldCase& afterBlank() { blankFirst = true; shift = 1; return *this; }
    FieldCase& blank() { nineBlanks = true; return *this; }
    FieldCase& inFont(uint f) { font = f; return *this; }
};

// The ticks default to LongTime, whose hours, minutes and seconds are all filled, so wrongly
// dropped leading characters show up in the frame. A row without a time has to pass boost::none
// explicitly.
FieldCase field(const char* name, Writer writer, uint precision, boost::optional<uint> length,
                boost::optional<qint64> ticks = LongTime)
{
    return FieldCase{name, writer, precision, length, ticks, Settings{}};
}

Settings onlySeconds()
{
    Settings s;
    s.onlySeconds = true;
    return s;
}

Settings withoutPoint()
{
    Settings s;
    s.withoutPoint = true;
    return s;
}

Settings decimals(bool withDecimal, SerialEnum::SerialSpeedType speed)
{
    Settings s;
    s.withDecimal = withDecimal;
    s.speed = speed;
    return s;
}

Settings pcOnline()
{
    Settings s;
    s.programType = RaceParameters::PcOnlineProgram;
    return s;
}

const std::vector<FieldCase>& fieldCases()
{
    using W = Writer;
    // The line speed decides between two layouts of equal width. For 1/10000 with the decimal
    // setting, 9600 gives one decimal and three blanks, 1200 gives no decimal and four blanks. The
    // time's columns stay put, and the blanks wipe decimals left from an earlier full time.
    const auto slow = SerialEnum::SER_SPEED_1200;
    const auto fast = SerialEnum::SER_SPEED_9600;
    // A length is held in the high byte, so 0x0900 means nine characters. The high byte of the
    // word is what must be cut from the full text to fit: 01:02:03.456 has 12 characters, 12 - 9 =
    // 3, hence 0x0301, while length 12 cuts nothing and gives 0x0001. Where a positive 1/100 time
    // moves one column right, one more character is cut: 11 - 9 + 1 = 3 gives 0x0302, against
    // 0x0202 for a negative time that stays. Without a length nothing is cut.
    static const std::vector<FieldCase> cases{
        // Full precision on the text boards.
        field("full 1/10000, length 9", W::TextFull, 0, 0x0900).expect(0x0400),
        field("full 1/10000, no length", W::TextFull, 0, boost::none).expect(0x0000),
        field("full 1/1000, length 9", W::TextFull, 1, 0x0900).expect(0x0301),
        field("full 1/1000, length 12", W::TextFull, 1, 0x0C00).expect(0x0001),
        field("full 1/10, length 6", W::TextFull, 3, 0x0600).expect(0x0403),
        field("full 1/10, seconds only", W::TextFull, 3, 0x0900).with(onlySeconds()).expect(0x0103),
        field("full 1/100 positive: a blank, then the time", W::TextFull, 2, 0x0900).expect(0x0302).afterBlank(),
        field("full 1/100 negative stays", W::TextFull, 2, 0x0900, -MinuteTime).expect(0x0202),
        field("full 1/100 seconds only stays", W::TextFull, 2, 0x0900).with(onlySeconds()).expect(0x0202),
        field("full 1/100, no length", W::TextFull, 2, boost::none).expect(0x0002),
        field("full 1/100 without a time", W::TextFull, 2, 0x0900, boost::none).expect(0x0202),
        field("full seconds, length 9: a blank, then the time", W::TextFull, 5, 0x0900).expect(0x0005).afterBlank(),
        field("full seconds without point stays", W::TextFull, 5, 0x0900).with(withoutPoint()).expect(0x0005),
        field("full seconds, length 6", W::TextFull, 5, 0x0600).expect(0x0305).afterBlank(),
        field("full seconds, no length", W::TextFull, 5, boost::none).expect(0x0005),
        field("full 1/1000 without point", W::TextFull, 1, 0x0900).with(withoutPoint()).expect(0x0301),
        field("full 1/100 in a PC-online race shows seconds", W::TextFull, 2, 0x0900).with(pcOnline())
            .expect(0x0005).afterBlank(),
        field("full, unsupported precision", W::TextFull, 4, 0x0900).blank(),
        // Running times on the text boards: one decimal only with the
        // setting and a fast line.
        field("running 1/10000, decimal, 9600", W::TextRunning, 0, 0x0900).with(decimals(true, fast))
            .expect(0x0403, 3),
        field("running 1/10000, decimal, 1200", W::TextRunning, 0, 0x0900).with(decimals(true, slow))
            .expect(0x0404, 4),
        field("running 1/10000, no decimal, 9600", W::TextRunning, 0, 0x0900).with(decimals(false, fast))
            .expect(0x0404, 4),
        field("running 1/10000, no length", W::TextRunning, 0, boost::none).with(decimals(true, fast))
            .expect(0x0003, 3),
        field("running 1/1000, length 6", W::TextRunning, 1, 0x0600).expect(0x0604, 3),
        field("running 1/1000, decimal, 9600, length 9", W::TextRunning, 1, 0x0900).with(decimals(true, fast))
            .expect(0x0303, 2),
        field("running 1/100 positive moves right", W::TextRunning, 2, 0x0900).expect(0x0304, 2).shifted(1),
        field("running 1/100 negative stays", W::TextRunning, 2, 0x0900, -MinuteTime).expect(0x0204, 2),
        field("running 1/100 seconds only stays", W::TextRunning, 2, 0x0900).with(onlySeconds()).expect(0x0204, 2),
        field("running 1/100, no length", W::TextRunning, 2, boost::none).expect(0x0004, 2),
        field("running 1/10, decimal, 9600", W::TextRunning, 3, 0x0900).with(decimals(true, fast))
            .expect(0x0103, 0),
        field("running 1/10, length 6", W::TextRunning, 3, 0x0600).expect(0x0404, 1),
        field("running seconds, length 9, moves right", W::TextRunning, 5, 0x0900).expect(0x0005).shifted(1),
        field("running seconds without point stays", W::TextRunning, 5, 0x0900).with(withoutPoint())
            .expect(0x0005),
        field("running seconds, no length", W::TextRunning, 5, boost::none).expect(0x0005),
        field("running seconds only", W::TextRunning, 0, 0x0900, MinuteTime).with(onlySeconds()).expect(0x0404, 4),
        field("running, unsupported precision", W::TextRunning, 7, 0x0900).blank(),
        // The graphic boards, in pixels.
        field("graphic full 1/10000", W::GraphicFull, 0, boost::none).expect(0x0000),
        field("graphic full 1/100", W::GraphicFull, 2, boost::none, ShortTime).expect(0x0002),
        field("graphic full seconds", W::GraphicFull, 5, boost::none).expect(0x0005),
        field("graphic full seconds only, font 2 moves left", W::GraphicFull, 2, boost::none)
            .with(onlySeconds()).inFont(2).expect(0x0002).shifted(-4),
        field("graphic full seconds only, font 4 stays", W::GraphicFull, 2, boost::none).with(onlySeconds())
            .expect(0x0002),
        field("graphic full, unsupported precision", W::GraphicFull, 4, boost::none).blank(),
        field("graphic running 1/10000, decimal, 9600", W::GraphicRunning, 0, boost::none)
            .with(decimals(true, fast)).expect(0x0003, 3),
        field("graphic running 1/10000, decimal, 1200", W::GraphicRunning, 0, boost::none)
            .with(decimals(true, slow)).expect(0x0004, 4),
        field("graphic running 1/1000", W::GraphicRunning, 1, boost::none).expect(0x0004, 3),
        field("graphic running 1/100, decimal, 9600", W::GraphicRunning, 2, boost::none, ShortTime)
            .with(decimals(true, fast)).expect(0x0003, 1),
        field("graphic running 1/10", W::GraphicRunning, 3, boost::none).expect(0x0004, 1),
        field("graphic running seconds", W::GraphicRunning, 5, boost::none).expect(0x0005, 0),
        field("graphic running seconds only, font 2 moves left", W::GraphicRunning, 3, boost::none)
            .with(onlySeconds()).inFont(2).expect(0x0004, 1).shifted(-4),
        field("graphic running 1/100 in a PC-online race shows seconds", W::GraphicRunning, 2, boost::none)
            .with(pcOnline()).expect(0x0005, 0),
        field("graphic running, unsupported precision", W::GraphicRunning, 6, boost::none).blank(),
    };
    return cases;
}

// The seconds-only argument is boost::none, which leaves the choice to the race setting made by
// apply. Tests that pass false decide it for the call. The sign is 0 throughout, so no prefix is
// expected in the frames.
void writeCase(Board& board, const FieldCase& c)
{
    switch (c.writer) {
    case Writer::TextFull:
        board.writeTextField(Position, c.ticks, c.length, c.precision, 0, boost::none);
        break;
    case Writer::TextRunning:
        board.writeTextRunningField(Position, c.ticks, c.length, c.precision, 0, boost::none);
        break;
    case Writer::GraphicFull:
        board.writeFieldPx(1, PixelX, PixelY, 0, c.precision, c.font, 0, c.ticks, 0, boost::none);
        break;
    case Writer::GraphicRunning:
        board.writeRunningFieldPx(1, PixelX, PixelY, 0, c.precision, c.font, 0, c.ticks, 0, boost::none);
        break;
    }
}

// Builds the bytes from the table row alone. A blanked field is one frame of nine blanks. A text
// field with blankFirst is two frames, for example a blank at 770 and then the time at 771. On the
// graphic boards the shift is in pixels, so -4 moves the text from x 100 to 96.
QByteArray expectedFrames(const FieldCase& c)
{
    const uint word = c.word | Running;
    const bool isText = c.writer == Writer::TextFull || c.writer == Writer::TextRunning;
    if (isText) {
        if (c.nineBlanks)
            return textFrame(Position, NineBlanks);
        const QByteArray blank = c.blankFirst ? textFrame(Position, " ") : QByteArray();
        return blank + textFrame(Position + c.shift, formatted(c.ticks, word, c.settings.onlySeconds,
                                                               c.settings.withoutPoint, 0, c.trailingBlanks));
    }
    if (c.nineBlanks)
        return drawFrame(PixelX + c.shift, PixelY, 0, c.font, QString::fromLatin1(NineBlanks));
    return drawFrame(PixelX + c.shift, PixelY, 0, c.font,
                     drawnTime(1, c.font, 0, word, c.trailingBlanks, c.ticks, 0, c.settings.onlySeconds));
}

// All cases share one board and one stream. Each case must therefore be fully read before the next
// is written, which expectNext does by taking exactly the expected number of bytes.
TEST_F(TimeFieldsBoard, EachFieldTakesThePartsWordColumnAndBlanksForItsPrecisionAndSettings)
{
    for (const FieldCase& c : fieldCases()) {
        SCOPED_TRACE(c.name);
        apply(c.settings);
        writeCase(board, c);
        expectNext(expectedFrames(c));
    }
}

TEST_F(TimeFieldsBoard, AModeOverrideReplacesTheBoardsVisualizationMode)
{
    // The mode given in the call replaces the board's for this field: the word carries CronoRight
    // while the board is still in its running mode. The sign arrives as the formatter's prefix.
    board.writeTextField(Position, LongTime, 0x0900u, 0, '+', false, CronoRight);
    expectNext(textFrame(Position, formatted(LongTime, 0x0400 | CronoRight, false, false, '+', 0)));
    // Now the board's own mode changes, and a field written without an override has to follow it.
    // The word is 0x0304 because a 1/1000 time of 12 characters loses three for length 9, and the
    // three decimals become blanks.
    board.setVisualizationMode(CronoRight);
    board.writeTextRunningField(Position, LongTime, 0x0900u, 1, 0, false);
    expectNext(textFrame(Position, formatted(LongTime, 0x0304 | CronoRight, false, false, 0, 3)));
}

TEST_F(TimeFieldsBoard, APixelBoardFieldIsPlacedFromTheLayoutGrid)
{
    // Layout coordinates are scaled for the pixel boards: x by 128/90, so 90 becomes 128 and 45
    // becomes 64, and y by 4/3, so 24 becomes 32. A y of 8 gives 10.67 and is expected at 11, so
    // the result is rounded and not cut off.
    board.writeField(13, 90, 24, 0, 2, 4, 0, ShortTime, 0, false);
    expectNext(drawFrame(128, 32, 0, 4, drawnTime(13, 4, 0, 2 | Running, 0, ShortTime, 0, false)));
    board.writeRunningField(15, 45, 8, 0, 2, 4, 0, ShortTime, 0, false);
    expectNext(drawFrame(64, 11, 0, 4, drawnTime(15, 4, 0, 4 | Running, 2, ShortTime, 0, false)));
    // The graphic board keeps the grid's pixels.
    board.writeField(1, 90, 24, 0, 2, 4, 0, ShortTime, 0, false);
    expectNext(drawFrame(90, 24, 0, 4, drawnTime(1, 4, 0, 2 | Running, 0, ShortTime, 0, false)));
}

// --- Centring ---

TEST_F(TimeFieldsBoard, ACentredFieldMovesItsTextToTheMiddleOfItsWidth)
{
    // "  12.34" and four blanks: eleven characters.
    board.tab_time(Position, 0x0402 | Running, 4, TwelveSeconds, nullptr, 0, false, true);
    // The five visible characters leave six of the eleven for blanks, three on either side. The
    // total length must not change, because the blanks also overwrite what the field showed
    // before.
    expectNext(textFrame(Position, "   12.34   "));
    board.tab_time(Position, 0x0402 | Running, 4, TwelveSeconds, nullptr, 0, false, false);
    expectNext(textFrame(Position, "  12.34    "));
    // Nothing to move: a field of blanks, and no time at all.
    board.tab_time(Position, 0x0402 | Running, 3, boost::none, nullptr, 0, false, true);
    expectNext(textFrame(Position, "   "));
    board.tab_time(Position, 0x0402 | Running, 0, boost::none, nullptr, 0, false, true);
    // Without a time and without trailing blanks a frame is still sent, with empty text.
    expectNext(textFrame(Position, ""));
    // At most nine blanks follow the time.
    board.tab_time(Position, 0x0402 | Running, 20, TwelveSeconds, nullptr, 0, false, false);
    expectNext(textFrame(Position, "  12.34         "));
}

// --- The time field of a page line ---

struct LineCase
{
    const char* name;
    Board::TimeLine line;
    QByteArray frame;
};

// Row and font kind are turned into a place here. A text board uses row * 256, so row 2 is 512;
// the graphic board uses 24 pixels per row, so row 3 is at 72; the pixel board scales that, so row
// 1 is at 32. Font kind 1 gives a width of 90 and kind 2 one of 180. The settings are left as the
// fixture creates them, so running times come without a decimal.
TEST_F(TimeFieldsBoard, APageLinesTimeFieldIsWrittenForItsBoardType)
{
    auto line = [](uint row, uint type, uint kind, qint64 ticks, uint precision, bool sign, bool running) {
        Board::TimeLine l;
        l.row = row;
        l.boardType = type;
        l.fontKind = kind;
        l.ticks = ticks;
        l.precision = precision;
        l.sign = sign;
        l.running = running;
        return l;
    };
    const std::vector<LineCase> cases{
        {"text board, full", line(2, Command::PANNERO_TEXT_BOARD, 1, LongTime, 0, false, false),
         textFrame(2 * 256, formatted(LongTime, 0x0400 | Running, false, false, 0, 0))},
        {"text board, running with its sign", line(4, Command::PANNERO_TEXT_BOARD, 1, -MinuteTime, 1, true, true),
         textFrame(4 * 256, formatted(-MinuteTime, 0x0304 | Running, false, false, '-', 3))},
        {"text board, positive sign", line(1, Command::PANNERO_TEXT_BOARD, 1, ShortTime, 3, true, false),
         textFrame(1 * 256, formatted(ShortTime, 0x0103 | Running, false, false, '+', 0))},
        {"graphic board, narrow", line(3, Command::PELORA_BOARD, 1, MinuteTime, 2, false, false),
         drawFrame(0, 72, 0, 4, drawnTime(1, 4, 90, 2 | Running, 0, MinuteTime, 0, false))},
        {"pixel board, wide and running", line(1, Command::ZINTEL_BOARD, 2, MinuteTime, 2, true, true),
         drawFrame(0, 32, 0, 4, drawnTime(13, 4, 180, 4 | Running, 2, MinuteTime, '+', false))},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.writeTimeField(c.line);
        expectNext(c.frame);
    }
    // The other font kinds and board types draw nothing here.
    board.writeTimeField(line(1, Command::PELORA_BOARD, 3, MinuteTime, 2, false, false));
    board.writeTimeField(line(1, Command::ALGE_BOARD, 1, MinuteTime, 2, false, false));
    board.writeTimeField(line(1, Command::QUARN_PIX_BOARD, 1, MinuteTime, 2, false, false));
    expectNothingNext();
}

TEST_F(TimeFieldsBoard, ATextBoardLineFollowsTheRacesSecondsOnlySetting)
{
    Settings settings = onlySeconds();
    apply(settings);
    Board::TimeLine l;
    // The board type and font kind keep their defaults, which have to select a text board for this
    // frame to be sent. With seconds only set, the 1/100 time stays in its column; otherwise a
    // blank at 512 and the time at 513 would be expected.
    l.row = 2;
    l.ticks = MinuteTime;
    l.precision = 2;
    board.writeTimeField(l);
    expectNext(textFrame(2 * 256, formatted(MinuteTime, 0x0202 | Running, true, false, 0, 0)));
}

TEST(TimeFieldsSign, TheSignOfAValue)
{
    EXPECT_EQ(Board::signChar(0), '\0');
    EXPECT_EQ(Board::signChar(-1), '-');
    EXPECT_EQ(Board::signChar(1), '+');
    // The smallest value has no positive counterpart in 64 bits, so the sign has to come from a
    // comparison and not from negating the number.
    EXPECT_EQ(Board::signChar(std::numeric_limits<qint64>::min()), '-');
}

// --- The Quarn boards' number-and-time line ---

// The hold timers of the application, as the board reaches them.
class TimeFieldsQuarn : public TimeFieldsBoard
{
protected:
    // The timers are installed before the base waits for the client, so they are in place when a
    // test first writes. remaining and isRunning report that nothing is being held, and load
    // merely records its arguments. The callback captures this fixture, so it must not stay
    // installed longer than the fixture lives.
    void SetUp() override
    {
        auto timers = std::make_shared<Board::HoldTimers>();
        timers->load = [this](uint set, uint count) {
            QMutexLocker lock(&m_loadsMutex);
            m_loads.append({set, count});
        };
        timers->remaining = [](uint) { return 0u; };
        timers->isRunning = [](uint) { return false; };
        timers->stop = [](uint) {};
        Board::setHoldTimers(timers);
        TimeFieldsBoard::SetUp();
    }
    // The timers are shared by the whole class of boards. Taking them out here keeps a later test
    // from calling into a fixture that no longer exists.
    void TearDown() override { Board::setHoldTimers(nullptr); }

    // Returns a copy made under the lock, so a test can compare it while load may still be adding
    // to the list.
    QVector<QPair<uint, uint>> loads() const
    {
        QMutexLocker lock(&m_loadsMutex);
        return m_loads;
    }

private:
    mutable QMutex m_loadsMutex;
    QVector<QPair<uint, uint>> m_loads;
};

struct LedCase
{
    const char* name;
    uint boardType;
    uint address;
    qint64 ticks;
    uint number;
    uint precision;
    bool onlySeconds;
    // Drops the decimals behind the point but keeps their places as blanks, so the line has the
    // same length as an uncut one.
    bool cutAfterPoint;
    char marker;
    Settings settings;
    // The line in the boards' 8-bit encoding (0xFF their blank, 0xFE the
    // colon, 0xFD the point).
    QByteArray line;
};

// The size given in each row states the line's full length with its trailing blanks, which makes
// the width of a line visible in the table.
QByteArray latin1(const char* text, int size)
{
    return QByteArray(text, size);
}

TEST_F(TimeFieldsQuarn, TheNumberAndTimeLineShowsTheBoardsOwnSeparatorsAndBlanks)
{
    // The literals are split after an escape such as \xFE because a hex escape takes in all hex
    // digits that follow, so "\xFE23" would be read as one character. The number fills three
    // places: 7 is padded, 999 just fits and 1000 becomes dashes. With seconds only, 1:23 is shown
    // as 83. A marker replaces the blank in front of the time, so it has a place before 5.12 but
    // none before 1:23.45.
    const std::vector<LedCase> cases{
        {"number 7 without a marker on the LED board", Command::QUARN_LED_BOARD, 2, MinuteTime, 7, 2, false, false,
         0, Settings{}, latin1("7   \xFF" "1\xFE" "23\xFD" "45", 12)},
        {"on the Pix board two board blanks", Command::QUARN_PIX_BOARD, 2, MinuteTime, 7, 2, false, false, 0,
         Settings{}, latin1("7  \xFF\xFF" "1\xFE" "23\xFD" "45", 12)},
        {"a marker before the time", Command::QUARN_PIX_BOARD, 1, ShortTime, 12, 2, false, false, 'R', Settings{},
         latin1("12 \xFF  R5\xFD" "12   ", 14)},
        {"a marker finds no blank in a full time", Command::QUARN_PIX_BOARD, 1, MinuteTime, 12, 2, false, false,
         'R', Settings{}, latin1("12 \xFF" "1\xFE" "23\xFD" "45   ", 14)},
        {"the marker is left out of a cut line", Command::QUARN_PIX_BOARD, 1, ShortTime, 12, 2, false, true, 'R',
         Settings{}, latin1("12 \xFF   5\xFD     ", 14)},
        {"cut after the point without a decimal", Command::QUARN_PIX_BOARD, 3, MinuteTime, 7, 2, false, true, 0,
         Settings{}, latin1("7  \xFF\xFF" "1\xFE" "23\xFD  ", 12)},
        {"cut after the point keeps one decimal", Command::QUARN_PIX_BOARD, 3, MinuteTime, 7, 2, false, true, 0,
         decimals(true, SerialEnum::SER_SPEED_9600), latin1("7  \xFF\xFF" "1\xFE" "23\xFD" "4 ", 12)},
        {"a PC-online race shows seconds", Command::QUARN_LED_BOARD, 0, MinuteTime, 7, 2, false, false, 0,
         pcOnline(), latin1("7   \xFF \xFF 1\xFE" "23", 12)},
        {"seconds only", Command::QUARN_PIX_BOARD, 0, MinuteTime, 7, 2, true, false, 0, Settings{},
         latin1("7  \xFF\xFF\xFF 83\xFD" "45   ", 15)},
        {"1/10000 leaves the tens of seconds out", Command::QUARN_PIX_BOARD, 0, MinuteTime, 7, 0, false, false, 0,
         Settings{}, latin1("7  \xFF\xFF\xFF" "3\xFD" "4567", 12)},
        {"number 999 takes its three characters", Command::QUARN_PIX_BOARD, 0, MinuteTime, 999, 2, false, false,
         0, Settings{}, latin1("999\xFF\xFF" "1\xFE" "23\xFD" "45", 12)},
        {"number 1000 shows dashes in its place", Command::QUARN_PIX_BOARD, 0, MinuteTime, 1000, 2, false, false,
         0, Settings{}, latin1("---\xFF\xFF" "1\xFE" "23\xFD" "45", 12)},
    };
    for (const LedCase& c : cases) {
        SCOPED_TRACE(c.name);
        apply(c.settings);
        board.formatLedTime(c.boardType, c.address, c.ticks, c.number, c.precision, c.onlySeconds,
                            c.cutAfterPoint, c.marker);
        // The LED board gets the line as drawn text at 16 pixels per row, so address 2 is y 32;
        // the Pix board gets a text frame at address * 256. fromLatin1 turns each byte into one
        // character, so the special codes 0xFD to 0xFF survive the conversion.
        if (c.boardType == Command::QUARN_LED_BOARD)
            expectNext(drawFrame(0, int(c.address) * 16, 0, 3, QString::fromLatin1(c.line)));
        else
            expectNext(textFrame(int(c.address) * 256, c.line));
    }
    // A line that has a time must leave the hold timers alone, in all the cases above.
    EXPECT_TRUE(loads().isEmpty());
}

TEST_F(TimeFieldsQuarn, WithoutATimeTheLineIsBlankedAndBoardSetZeroStopsHoldingIt)
{
    QSignalSpy cleared(&board, &UI::DeviceDisplayboard::resetRect);
    // Without a time the whole line goes, the number 7 included. Loading set 0 with a count of 0
    // is what ends the hold.
    board.formatLedTime(Command::QUARN_LED_BOARD, 2, boost::none, 7, 2, false, false, 0);
    EXPECT_EQ(loads(), (QVector<QPair<uint, uint>>{{0u, 0u}}));
    ASSERT_EQ(cleared.size(), 1);
    // The rectangle is the line at address 2: y is 2 * 16 = 32, with a height of 16 and a width of
    // 96. The signal and the frame read next must carry the same rectangle.
    EXPECT_EQ(cleared.at(0), (QVariantList{0, 32, 96, 16, 0x80U}));
    QByteArray clear = BoardFrames::clearRectangle(0, 32, 96, 16, 0x80);
    BoardFrames::closeFrame(clear);
    expectNext(clear);

    board.formatLedTime(Command::QUARN_PIX_BOARD, 2, boost::none, 7, 2, false, false, 'R');
    // The recorded loads add up over both calls, so the second entry shows that the Pix board ends
    // the hold as well. The marker 'R' is not shown without a time.
    EXPECT_EQ(loads(), (QVector<QPair<uint, uint>>{{0u, 0u}, {0u, 0u}}));
    expectNext(textFrame(2 * 256, NineBlanks));
}

} // namespace timefields_test
