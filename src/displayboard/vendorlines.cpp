/*
 * Builds the byte lines that other makers' displays expect from a time in ticks, a number, a rank
 * or an athlete, and hands them to the board's senders. Ticks become text in one of two ways:
 * Clock splits them for the ALGE, Speed Track and Telecron lines, while DateTime::timeFormatter
 * fills a buffer for the others, steered by a word from a precision table. Each maker's method
 * then pads that text to fixed columns and adds its framing bytes. Two things outlive a call: the
 * Speed Track record, changed and sent under the board mutex, and the installed start clock
 * sender, which is swapped atomically.
 */
#include "displayboard/functiondisplayboard.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/displayboardcommand.h"
#include "events/duallanes.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Kx::Qiv3::UI {

namespace {
namespace VendorLines {

// ALGE lines end with a carriage return; most are 24 bytes long.
constexpr int AlgeLineLength = 24;
// Twelve characters hold "hh:mm:ss.fff", so the last of the four decimals that algeTimeText prints
// is cut off.
constexpr int AlgeTextLength = 12;
constexpr uint AlgeHighestNumber = 999;
// The Speed Track record: a blank, track 1's twenty characters, a blank,
// track 2's, and a zero byte; sent three times over.
constexpr int SpeedTrackOffset = 21;
constexpr int SpeedTrackWidth = 20;
constexpr int SpeedRepeats = 3;
// The swimming boards' lines.
constexpr uint SwimmingLines = 10;
constexpr int SwimmingFieldWidth = 11;
constexpr int SwimmingLaneTextWidth = 12;
// The formatter buffers of the running-time displays.
constexpr int DisplayBuffer = 18;
constexpr int SecondsPrecision = 5;
constexpr int TenthsPrecision = 3;
constexpr int HundredthsPrecision = 2;
constexpr char StartClockSeparatorBlank = char(0xFF);

// Declared apart from its definition because GCC accepts the format attribute on a declaration;
// with it the compiler checks the arguments against the format string.
QByteArray printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
QByteArray printed(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the length the full text would have had, or a negative value on failure.
    // The clamp turns 300 into the 255 characters that are really in the buffer, and a failure
    // into an empty line.
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return QByteArray(text, std::clamp(length, 0, int(sizeof text) - 1));
}

QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}

// The size goes along with the bytes, so lines that contain a zero byte, such as those of Telecron
// and Speed Track, are not cut at it.
void sendLine(FunctionDisplayboard& board, const QByteArray& line)
{
    board.sendVendorLine(line.size(), line.constData());
}

// Number 0 and numbers above 999 count as no number: the callers then print blanks in its three
// columns, which keeps the time in its place.
bool isAlgeNumber(uint number)
{
    return number >= 1 && number <= AlgeHighestNumber;
}

// AlgeNoRank and everything above it stands for no rank, and the callers print two blanks instead.
bool isAlgeRank(uint rank)
{
    return rank < FunctionDisplayboard::AlgeNoRank;
}

// Format '0' is treated as 'A'. After this step, '1' to '3' can be told from the letters by
// comparing with 'A', which algeTimeLine and algePointsLine rely on.
char algeFormat(char format)
{
    return format == '0' ? 'A' : format;
}

// The digits a precision leaves blank at the end of the ALGE time.
int algeHiddenDigits(uint precision, char format)
{
    // The count runs from the end of "hh:mm:ss.fff", so 4 takes the point as well and leaves whole
    // seconds, 2 leaves tenths and 1 leaves hundredths. These formats override the race's
    // precision, so they are tested before it.
    if (format == '1' || format == '3')
        return 4;
    if (format == '2')
        return 2;
    switch (precision) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 4;
    default:
        return 0;
    }
}

// A negative running time shows its sign before the first digit, in place
// of what was blanked before it.
void markNegative(char* text, int length, char lastBlanked)
{
    int firstDigit = 0;
    while (firstDigit < length && (text[firstDigit] < '0' || text[firstDigit] > '9'))
        ++firstDigit;
    // After a blanked colon the sign goes three columns before the digit: "      05.0000" becomes
    // "   -  05.0000". Otherwise it takes the column directly before the digit. The bounds keep
    // both writes inside the text when the first digit stands too far left.
    if (lastBlanked == ':') {
        if (firstDigit >= 3 && firstDigit <= length) {
            text[firstDigit - 3] = '-';
            text[firstDigit - 2] = ' ';
            text[firstDigit - 1] = ' ';
        }
    } else if (firstDigit >= 1 && firstDigit <= length) {
        text[firstDigit - 1] = '-';
    }
}

// Splits ticks into the parts of a clock time. The seconds and minutes are remainders, so code
// that shows a time in seconds alone must use totalSeconds(): 1:02:03 gives 3 + 120 + 3600 = 3723.
struct Clock
{
    uint tenThousandths = 0;
    uint seconds = 0;
    uint minutes = 0;
    uint hours = 0;

    explicit Clock(qint64 ticks) { DateTime::ticksToTime(ticks, tenThousandths, seconds, minutes, hours); }
    uint totalSeconds() const { return seconds + 60 * minutes + 3600 * hours; }
    uint hundredths() const { return tenThousandths / 100; }
};

// --- The Speed Track record ---

using SpeedRecord = std::array<char, 43>;

// Copies at most width characters, so a long text can't run into the next field. A shorter text
// leaves the old characters behind it in the record, which is why callers pad their texts to the
// full width.
void writeSpeedField(SpeedRecord& record, int offset, int width, const QByteArray& text)
{
    std::copy_n(text.constData(), std::min(width, text.size()), record.begin() + offset);
}

// Six columns without separators, minutes first: 1:23.45 gives " 12345", or " 123  " while
// running. Without minutes their columns stay blank, so 23.45 gives "  2345". Hours are not shown.
QByteArray speedTime(const Clock& time, bool running)
{
    const qint64 m = time.minutes;
    const qint64 s = time.seconds;
    const qint64 h = time.hundredths();
    if (m != 0)
        return running ? printed("%2lld%02lld  ", m, s) : printed("%2lld%02lld%02lld", m, s, h);
    return running ? printed("  %2lld  ", s) : printed("  %2lld%02lld", s, h);
}

// Four columns of seconds and hundredths: 12.34 gives "1234" and 0.45 gives " 045". Minutes are
// not shown.
QByteArray speedSecondTime(const Clock& time)
{
    const qint64 s = time.seconds;
    const qint64 h = time.hundredths();
    return s != 0 ? printed("%2lld%02lld", s, h) : printed(" 0%2lld", h);
}

QByteArray speedThirdTime(const Clock& time)
{
    const qint64 m = time.minutes;
    const qint64 s = time.seconds;
    return m != 0 ? printed("%2lld%02lld", m, s) : printed("  %2lld", s);
}

// Updates one track's twenty characters, with base as the offset of the blank before them. Parts
// that are not set keep what the record held, so a caller can change the time without repeating
// the rest.
void writeSpeedTrack(SpeedRecord& record, int base, const FunctionDisplayboard::SpeedTrack& track)
{
    // The bib is an optional inside an optional. An unset outer one leaves the whole track
    // untouched, whatever else is set; an unset inner one writes a blank bib.
    if (!track.bib)
        return;
    const boost::optional<uint>& bib = *track.bib;
    if (bib && *bib == DisplayboardCommand::NO_TRACK_ATHLETE) {
        writeSpeedField(record, base + 1, SpeedTrackWidth, blanks(SpeedTrackWidth));
        return;
    }
    const QByteArray bibText = bib ? printed("%-2u", *bib) : blanks(2);
    writeSpeedField(record, base + 1, 2, bibText);
    // The code field repeats the bib, or is blanked for SpeedNoCode. The columns after the base
    // are 1-2 bib, 3-4 code, 5-10 time, 11-14 second time, 15-18 third time and 19-20 number,
    // which fills the track's twenty exactly.
    if (track.code)
        writeSpeedField(record, base + 3, 2, *track.code == FunctionDisplayboard::SpeedNoCode ? blanks(2) : bibText);
    if (track.time)
        writeSpeedField(record, base + 5, 6, speedTime(Clock(*track.time), track.running));
    if (track.secondTime)
        writeSpeedField(record, base + 11, 4, speedSecondTime(Clock(*track.secondTime)));
    if (track.thirdTime)
        writeSpeedField(record, base + 15, 4, speedThirdTime(Clock(*track.thirdTime)));
    if (track.number)
        writeSpeedField(record, base + 19, 2, printed("%-2u", *track.number));
}

// --- The running-time displays ---

// A formatter word and the blanks that follow its text.
struct DisplayWord
{
    uint word = 0;
    int blanks = 0;
};

// The words of a display by precision: the word of a still time, of a
// running time, and of a time in whole seconds (both).
struct PrecisionWords
{
    uint still;
    uint running;
    int runningBlanks;
};

// Precisions 0, 1 and 2 have a row each and the rest share the last row, except whole seconds,
// which take their own word whether or not the time runs. The parameter type fixes the table at
// four rows, so the index can't leave it.
DisplayWord wordByPrecision(uint precision, bool running, uint secondsWord, const PrecisionWords (&words)[4])
{
    if (precision == SecondsPrecision)
        return {secondsWord, 0};
    const PrecisionWords& row = words[precision <= 2 ? precision : 3];
    return running ? DisplayWord{row.running, row.runningBlanks} : DisplayWord{row.still, 0};
}

// The high byte drops leading characters of "hh:mm:ss.ffff" and the low byte hides digits at its
// end. Each row must come to the same width still and running: 0x0302 leaves 13 - 3 - 2 = 8, and
// 0x0304 leaves 6 plus its 2 blanks. Eight is also the width that hl975ClearLine blanks.
constexpr PrecisionWords Hl975Words[4] = {
    {0x0500, 0x0504, 4}, {0x0401, 0x0404, 3}, {0x0302, 0x0304, 2}, {0x0203, 0x0204, 1}};
// The running blanks make up for the extra hidden digits here too: 0x0601 leaves 13 - 6 - 1 = 6
// characters, and 0x0604 leaves 3 plus 3 blanks. A changed word needs its blank count changed with
// it, or old digits may stay on the display.
constexpr PrecisionWords StartClockWords[4] = {
    {0x0700, 0x0704, 4}, {0x0601, 0x0604, 3}, {0x0402, 0x0404, 2}, {0x0303, 0x0304, 1}};

// Longines and Omega: the still word and the running words with and
// without a decimal, by precision 5, 3 and the others.
struct DecimalWords
{
    DisplayWord still;
    DisplayWord runningWithDecimal;
    DisplayWord runningWithoutDecimal;
};

// Precisions finer than hundredths share the last row with hundredths, so these displays show at
// most two decimals.
DisplayWord decimalWord(const DecimalWords (&words)[3], uint precision, bool running, bool withDecimal)
{
    const DecimalWords& row = words[precision == SecondsPrecision ? 0 : precision == TenthsPrecision ? 1 : 2];
    if (!running)
        return row.still;
    return withDecimal ? row.runningWithDecimal : row.runningWithoutDecimal;
}

constexpr DecimalWords LonginesWords[3] = {
    {{0x0204, 2}, {0x0204, 2}, {0x0204, 2}},
    {{0x0203, 1}, {0x0203, 1}, {0x0204, 2}},
    {{0x0202, 0}, {0x0203, 1}, {0x0204, 2}},
};
// No leading characters are dropped here, so hidden digits and blanks balance to twelve columns:
// hiding 4 of 13 leaves 9 plus 3 blanks, hiding 2 leaves 11 plus 1. omegaClearLine blanks the same
// twelve.
constexpr DecimalWords OmegaWords[3] = {
    {{4, 3}, {4, 3}, {4, 3}},
    {{3, 2}, {3, 2}, {4, 3}},
    {{2, 1}, {3, 2}, {4, 3}},
};

// The explicit length is needed because the header contains a zero byte, at which a plain string
// constructor would stop.
const QByteArray LonginesHeader("$CST>\x00\x07", 7);
constexpr char LonginesTimeMark = 'D';
constexpr int LonginesClearBlanks = 6;
// The literal is split after \x10 because a hex escape takes in all hex digits that follow, and
// would swallow the zeros. HL975Header is split for the same reason.
const QByteArray OmegaHeaderEnd(" F$\x02\x10" "0000", 9);
constexpr int OmegaClearBlanks = 12;
const QByteArray HL975Header("\x02" "13");
constexpr char HL975End = 0x0A;
constexpr int HL975ClearBlanks = 8;
constexpr int StartClockClearBlanks = 6;

// The sum starts with the mark 'D', which stands before the text in a time frame but is not passed
// in. It is kept to one byte: for "12" it is 0x44 + 0x31 + 0x32 = 0xA7.
char longinesSum(const QByteArray& text)
{
    uint sum = uchar(LonginesTimeMark);
    for (const char byte : text)
        sum += uchar(byte);
    return char(sum & 0xFF);
}

// --- Telecron ---

constexpr char TelecronStart = 0x1E;
constexpr char TelecronEnd = char(0xF0);
constexpr uchar TelecronBlankNibble = 0xA;

// Anything that is not a digit, blanks included, becomes the nibble 0xA, so callers can blank a
// place with an ordinary space.
uchar telecronNibble(char character)
{
    return character >= '0' && character <= '9' ? uchar(character - '0') : TelecronBlankNibble;
}

QByteArray telecronLine(const QByteArray& characters)
{
    QByteArray line;
    line.append(TelecronStart);
    line.append('\0');
    // Two characters are packed into one byte, the first in the high half: "12" gives 0x12 and "7
    // " gives 0x7A. An odd last character would be dropped, so callers pass an even number.
    for (int i = 0; i + 1 < characters.size(); i += 2)
        line.append(char(telecronNibble(characters.at(i)) * 16 + telecronNibble(characters.at(i + 1))));
    line.append(TelecronEnd);
    return line;
}

// The eight digits hours to hundredths, hundredths first.
QByteArray telecronDigits(qint64 ticks, bool onlySeconds, bool runningForm, int hiddenDigits)
{
    const Clock time(ticks);
    QByteArray digits;
    if (onlySeconds) {
        const ulong s = time.totalSeconds();
        digits = printed("%02lu%02lu%02lu%02u", s / 10000, s / 100 % 100, s % 100, time.hundredths());
    } else {
        digits = printed("%02u%02u%02u%02u", time.hours, time.minutes, time.seconds, time.hundredths());
    }
    if (runningForm) {
        // Stopping at five places keeps the last digit of the seconds, so a running 0.45 still
        // shows a 0 before its decimals.
        for (int i = 0; i < 5 && digits.at(i) == '0'; ++i)
            digits[i] = ' ';
    }
    // Digits are hidden from the end while the hundredths still stand there, so this must come
    // before the pairs are reversed.
    for (int i = 0; i < hiddenDigits; ++i)
        digits[digits.size() - 1 - i] = ' ';
    return digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
}

// Shared by all boards. Access goes through std::atomic_load and std::atomic_store because a
// sender may be replaced while another thread is sending.
std::shared_ptr<const FunctionDisplayboard::StartClockSender> installedStartClockSender;

// --- The swimming boards' athlete lines ---

constexpr uint ShowAll = 0;
constexpr uint NoNumberLine = 1;
constexpr uint NoTimeLine = 3;
constexpr int Osm6TimeBuffer = 32;
constexpr uint DualTracks = 4;
constexpr uint SecondRiderOffset = 1000;
constexpr int Osm6NameWidth = 12;
constexpr uint PenaltyTimeWord = 0x500;
// Below the athlete, the ranking's first places one a line.
constexpr uint Osm6FirstRankLine = 4;
constexpr uint Osm6RankedPositions = 6;
// The fraction digits of the time text, blanked unless the mode shows all.
constexpr int FractionFrom = 9;
constexpr int FractionTo = 12;

// Indices 9 to 12 are the decimals of "hh:mm:ss.ffff"; a point at index 8 stays. The blanks may
// overwrite the end of a shorter text, so the buffer must be zero-filled and longer than 13 bytes,
// as the callers' 32-byte ones are.
void blankFraction(char* buffer, uint mode)
{
    if (mode == ShowAll)
        return;
    for (int i = FractionFrom; i <= FractionTo; ++i)
        buffer[i] = ' ';
}

// The track (0 to 3) whose bib the athlete has; 0 when none.
uint dualTrackOf(const DualLanes* dual, uint bibNumber)
{
    // The null test sits in the loop condition, so a race without dual lanes falls through to
    // track 0 like an unknown bib does.
    for (uint track = 1; dual && track <= DualTracks; ++track) {
        if (dual->getTrackBibNumber(int(track)) == bibNumber)
            return track - 1;
    }
    return 0;
}

uint shownLaneNumber(const SwimmingRules* swimming, uint lane)
{
    return swimming ? swimming->getValueFromLaneNumber(lane) : lane;
}

} // namespace VendorLines
} // namespace

using namespace VendorLines;

// --- ALGE ---

void FunctionDisplayboard::algeTimeText(char* buffer, char format, qint64 ticks, uint count) const
{
    const Clock time(ticks);
    char text[32];
    if (isOnlySecondsRace()) {
        const uint s = time.totalSeconds();
        if (isTimeWithoutPoint())
            std::snprintf(text, sizeof text, "  %6.6u.%04u ", s, time.tenThousandths);
        else
            std::snprintf(text, sizeof text, "%02u:%02u:%02u.%04u ", s / 10000, s / 100 % 100, s % 100,
                          time.tenThousandths);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u.%04u ", time.hours, time.minutes, time.seconds,
                      time.tenThousandths);
    }
    const int length = int(std::strlen(text));
    uint blanked = 0;
    char lastBlanked = 0;
    if (visualizationMode() == Qiv3Enum::QFMT_RUNNING) {
        // Blanking stops at the first character that is not a blank, zero or colon, so significant
        // digits survive a large count. The length test also keeps strchr from being asked about
        // the terminating zero, which it would find.
        for (int i = 0; i < length && blanked < count && std::strchr(" 0:", text[i]); ++i, ++blanked) {
            lastBlanked = text[i];
            text[i] = ' ';
        }
    }
    // The sign takes the place of a blanked character, so a negative time gets none when nothing
    // was blanked.
    if (ticks < 0 && blanked > 0)
        markNegative(text, length, lastBlanked);
    const int cut = std::min(length, AlgeTextLength);
    // The hidden digits are counted from the cut text, so this has to follow the cut; counted from
    // the full text they would be one decimal and one blank off.
    const int hidden = algeHiddenDigits(raceTimePrecision(), format);
    for (int i = std::max(0, cut - hidden); i < cut; ++i)
        text[i] = ' ';
    std::memcpy(buffer, text, size_t(cut));
    buffer[cut] = '\0';
}

void FunctionDisplayboard::algeClearLine(uint letter)
{
    if (letter == 0)
        sendLine(*this, printed("                       \r"));
    else
        sendLine(*this, printed("%c                      \r", char(0x40 + letter)));
}

void FunctionDisplayboard::algeClearSpeedLine()
{
    QMutexLocker lock(&boardMutex());
    // The last byte is the record's terminating zero and is kept out of the blanks. Clearing the
    // stored record also matters for later calls, as algeSpeedLine builds on what it holds.
    std::fill(m_speedRecord.begin(), m_speedRecord.end() - 1, ' ');
    m_speedRecord.back() = '\0';
    sendVendorLine(SpeedRecordSize, m_speedRecord.data());
}

void FunctionDisplayboard::algeClearRankLine(const boost::optional<uint>& lane)
{
    sendLine(*this, printed("%c   C                \r", lane ? char('A' + *lane) : 'L'));
}

// A letter of 1 or more puts 'A', 'B' and so on in the first column; letter 0 puts the number
// there, followed by the format. Each variant comes to 24 bytes with its carriage return, blanks
// standing in for a missing number or rank. Formats '1' to '3' show '.' without a letter, and
// leave the rank out.
void FunctionDisplayboard::algeTimeLine(uint letter, uint number, qint64 ticks, uint rank, char format, uint count)
{
    format = algeFormat(format);
    char time[AlgeTextLength + 1];
    algeTimeText(time, format, ticks, count);
    const bool numbered = isAlgeNumber(number);
    const bool ranked = isAlgeRank(rank);
    QByteArray line;
    if (letter != 0) {
        const char mark = char(0x40 + letter);
        if (!numbered)
            line = ranked ? printed("%c        %12s%02u\r", mark, time, rank)
                          : printed("%c        %12s  \r", mark, time);
        else
            line = ranked ? printed("%c%03u     %12s%02u\r", mark, number, time, rank)
                          : printed("%c%03u     %12s  \r", mark, number, time);
    } else if (format >= 'A') {
        if (!numbered)
            line = ranked ? printed("   %c    %12s%02u \r", format, time, rank)
                          : printed("   %c    %12s   \r", format, time);
        else
            line = ranked ? printed("%03u%c    %12s%02u \r", number, format, time, rank)
                          : printed("%03u%c    %12s   \r", number, format, time);
    } else {
        line = numbered ? printed("%03u%c    %12s   \r", number, '.', time) : printed("   %c    %12s   \r", '.', time);
    }
    sendLine(*this, line);
}

void FunctionDisplayboard::algeShortTimeLine(uint letterIndex, qint64 ticks)
{
    char time[AlgeTextLength + 1];
    algeTimeText(time, isRunningTimeWithDecimal() ? '2' : '1', ticks);
    // Cutting at index 10 and starting at 3 keeps "mm:ss.f", the seven columns of the line:
    // "00:01:23.4  " gives "01:23.4". Without decimals the last two of them are already blank.
    time[10] = '\0';
    sendLine(*this, printed("%c   .       %7s\r", char('A' + letterIndex), time + 3));
}

void FunctionDisplayboard::algeRankTimeLine(uint letterIndex, uint lane, qint64 ticks)
{
    char time[AlgeTextLength + 1];
    algeTimeText(time, 'C', ticks);
    // The lane has a single column, so lane 10 is shown as 0 and lane 0 as a blank.
    const char laneMark = lane == 0 ? ' ' : lane == 10 ? '0' : char('0' + lane);
    sendLine(*this, printed("%c   C     %c %9s\r", char('A' + letterIndex), laneMark, time + 3));
}

void FunctionDisplayboard::algePointsLine(uint number, qint64 ticks, double points, char format)
{
    format = algeFormat(format);
    char time[AlgeTextLength + 1];
    algeTimeText(time, format, ticks);
    // Points go through ticks to use the same whole-second division as times, which drops the
    // fraction. The remainder keeps them in two columns: 104.5 points show as 04.
    const uint wholePoints = uint(Utils::secondsToTicks(points) / TicksPerSecond % 100);
    const QByteArray line =
        printed("%03u%c    %12s%02u \r", number, format >= 'A' ? format : '.', time, wholePoints);
    // The length is given as a fixed 24, which the text meets as long as the number has at most
    // three digits.
    sendVendorLine(AlgeLineLength, line.constData());
}

void FunctionDisplayboard::algePenaltyLine(uint number, qint64 ticks, qint64 secondTicks, char format, uint rank,
                                           int programType)
{
    // The training programs override the caller's format, which leads to the single line below
    // with whole seconds and without number and rank.
    if (programType == RaceParameters::TrainingLightProgram
        || programType == RaceParameters::VintageCarsTrainingProgram)
        format = '3';
    format = algeFormat(format);
    char time[AlgeTextLength + 1];
    algeTimeText(time, format, ticks);
    const Clock penalty(secondTicks);
    // The penalty has three columns for its seconds, so 1005 seconds show as 5.
    const uint seconds = penalty.totalSeconds() % 1000;
    const uint hundredths = penalty.hundredths();
    // The penalty lines take the blank before their end that the other
    // 24-byte lines have.
    if (format >= '1' && format <= '3') {
        sendLine(*this, printed("%3u%c    %12s%02u \r", seconds, '.', time, hundredths));
        return;
    }
    const bool numbered = isAlgeNumber(number);
    const bool ranked = isAlgeRank(rank);
    QByteArray line;
    if (numbered)
        line = ranked ? printed("%c%03u                 %02u\r", 'A', number, rank)
                      : printed("%c%03u                   \r", 'A', number);
    else
        line = ranked ? printed("%c                    %02u\r", 'A', rank) : printed("%c                      \r", 'A');
    // The second line is joined to the first, and both go out in a single send: number and rank
    // first, then penalty and time.
    line += printed("%3u     %12s%02u \r", seconds, time, hundredths);
    sendLine(*this, line);
}

void FunctionDisplayboard::algeSpeedLine(const SpeedTrack& track1, const SpeedTrack& track2)
{
    // The lock covers the change and the send, so another thread can't alter the record between
    // the two tracks or before it has gone out.
    QMutexLocker lock(&boardMutex());
    writeSpeedTrack(m_speedRecord, 0, track1);
    writeSpeedTrack(m_speedRecord, SpeedTrackOffset, track2);
    const QByteArray record(m_speedRecord.data(), SpeedRecordSize);
    sendLine(*this, record.repeated(SpeedRepeats));
}

// --- The swimming boards ---

void FunctionDisplayboard::osm6Line(uint lineIndex, const QByteArray& text)
{
    QByteArray line("\x01\x14S02\x02\x08");
    // The row is chosen by line feeds: index 2 gives two of them. Indices past the last row are
    // held at 9.
    line.append(QByteArray(int(std::min(lineIndex, SwimmingLines - 1)), '\x0A'));
    // The first character has a field of its own, and up to eleven more follow, padded to full
    // width so that they overwrite an older, longer text.
    line.append(text.isEmpty() ? ' ' : text.at(0));
    line.append(" \x02");
    line.append(text.mid(1, SwimmingFieldWidth).leftJustified(SwimmingFieldWidth, ' '));
    line.append(" \x04");
    sendLine(*this, line);
}

void FunctionDisplayboard::osm6LaneLine(uint laneIndex)
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const bool lane = raceProgramType() == RaceParameters::SwimmingProgram && swimming
                      && laneIndex < swimming->totalLanes();
    // The lane number has one digit, so lane 10 shows as 0. Indices past the race's lanes and
    // other programs get a blank line, which clears what stood there.
    osm6Line(laneIndex, lane ? printed("%01u           ", swimming->getValueFromLaneNumber(laneIndex + 1) % 10)
                             : blanks(SwimmingLaneTextWidth));
}

// The mode picks the lines: 0 shows number, time, names and ranking; 1 the time alone; 3 the
// number and names; other values number and time. Swimming is left out, and the two-track programs
// put an athlete on a single line.
void FunctionDisplayboard::osm6AthleteLines(const Osm6Athlete& athlete)
{
    const int type = raceProgramType();
    if (type == RaceParameters::SwimmingProgram)
        return;
    if (type == RaceParameters::ParallelSlalomProgram || type == RaceParameters::DualTimerProgram) {
        if (athlete.mode != NoTimeLine)
            osm6DualLine(athlete);
        return;
    }
    if (athlete.mode != NoNumberLine) {
        // The translated text is itself the format string, so a translation must keep the same
        // conversions in the same order. The remainder holds the rank to its three columns.
        const QString text = athlete.rank != 0
                                 ? QString::asprintf(tr("N %4u R %3u", "Number & Ranking").toUtf8().constData(),
                                                     athlete.bibNumber, athlete.rank % 1000)
                                 : QString::asprintf(tr("N %4u R    ", "Number & Ranking").toUtf8().constData(),
                                                     athlete.bibNumber);
        osm6Line(0, text.toLatin1());
    }
    if (athlete.mode != NoTimeLine)
        osm6Line(1, osm6TimeText(athlete, type == RaceParameters::ShowJumpingProgram));
    if (athlete.mode == ShowAll || athlete.mode == NoTimeLine) {
        osm6Line(2, osm6Name(athlete, athlete.bibNumber, 2));
        if (type == RaceParameters::ShowJumpingProgram)
            osm6Line(3, osm6Name(athlete, athlete.bibNumber + SecondRiderOffset, 3));
    }
    if (athlete.mode == ShowAll) {
        for (uint position = 1; position <= Osm6RankedPositions; ++position)
            osm6RankLine(athlete.nameKind, position, Osm6FirstRankLine + position - 1, athlete.group, 1);
    }
}

void FunctionDisplayboard::osm6DualLine(const Osm6Athlete& athlete)
{
    const uint track = dualTrackOf(dualLanesOf(race()), athlete.bibNumber);
    const uint precision = raceTimePrecision();
    char buffer[Osm6TimeBuffer] = {};
    // The eight characters from index 3 are "mm:ss.ff", with no room for more than hundredths, so
    // finer precisions are lowered to 2.
    const uint word = visualizationMode() | (precision <= 1 ? 2 : precision);
    DateTime::timeFormatter(athlete.ticks, buffer, Osm6TimeBuffer, word, isOnlySecondsRace());
    blankFraction(buffer, athlete.mode);
    const uint lane = shownLaneNumber(swimmingRulesOf(race()), track + 1);
    const bool ranked = athlete.rank != 0 && !athlete.noRank;
    // Two columns for the lane, two for the rank and eight for the time make up the twelve that
    // osm6Line shows. Without a rank its columns stay blank and the time keeps its place.
    osm6Line(track, ranked ? printed("%-2u%-2u%8.8s", lane, athlete.rank, buffer + 3)
                           : printed("%-2u  %8.8s", lane, buffer + 3));
}

QByteArray FunctionDisplayboard::osm6TimeText(const Osm6Athlete& athlete, bool showJumping) const
{
    const uint word = visualizationMode() | raceTimePrecision();
    char buffer[Osm6TimeBuffer] = {};
    if (showJumping && athlete.penalty) {
        // The penalty needs room behind the time, so the word drops five more leading characters
        // and the text is read from the returned start.
        const uint start = DateTime::timeFormatter(athlete.ticks, buffer, Osm6TimeBuffer, word | PenaltyTimeWord,
                                                   isOnlySecondsRace());
        char* time = buffer + start;
        if (athlete.mode != ShowAll && time[0] != '\0')
            time[0] = time[1] = ' ';
        const qint64 penalty = *athlete.penalty;
        // The sign is printed apart from the value, so the division works on the absolute amount
        // and drops the fraction: -4.7 seconds gives "P-  4".
        const long long seconds = (penalty < 0 ? -penalty : penalty) / TicksPerSecond % 1000;
        return QString::asprintf(tr("%s P%c%3lld", "Penalty").toUtf8().constData(), time, penalty < 0 ? '-' : ' ',
                                 seconds)
            .toLatin1();
    }
    DateTime::timeFormatter(athlete.ticks, buffer, Osm6TimeBuffer, word, isOnlySecondsRace());
    blankFraction(buffer, athlete.mode);
    return QByteArray(buffer);
}

QByteArray FunctionDisplayboard::osm6Name(const Osm6Athlete& athlete, uint bibNumber, uint line)
{
    QString name;
    // The name goes nowhere but into the text: its cache entry is one no
    // drawn field uses.
    getAthleteName(athlete.nameKind, bibNumber, athlete.run, -1 - int(line), 1, DisplayboardCommand::OSM6_BOARD, 0, 0,
                   0, Osm6NameWidth, 0, false, 0, 0, &name, false);
    return name.toLatin1();
}

// --- The running-time displays ---

void FunctionDisplayboard::geminiClearLine()
{
    sendLine(*this, QByteArray("\x01\x02\x0C\x04"));
}

void FunctionDisplayboard::geminiTimeLine(uint number, qint64 ticks, uint mode, char lineCharacter)
{
    char buffer[DisplayBuffer] = {};
    DateTime::timeFormatter(ticks, buffer, DisplayBuffer, Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE, isOnlySecondsRace());
    // Cut and padded to exactly twelve characters, so that the replacement below hits the decimals
    // at 9 to 11 and the closing byte keeps its position.
    QByteArray time = QByteArray(buffer).left(AlgeTextLength).leftJustified(AlgeTextLength, ' ');
    if (lineCharacter == 'R')
        time.replace(9, 3, blanks(3));
    QByteArray line("\x01\x14");
    line.append(lineCharacter);
    line.append(mode <= 1 ? "03" : "02");
    line.append("\x02\x08");
    // The frame has three places for the number: a longer one would shift
    // the time out of its place on the display.
    line.append(printed("%03u", number % 1000));
    line.append('\x02');
    line.append(time);
    line.append('\x04');
    sendLine(*this, line);
}

void FunctionDisplayboard::hl975ClearLine()
{
    const QByteArray line = HL975Header + blanks(HL975ClearBlanks) + HL975End;
    sendRawFrame(line.constData());
}

void FunctionDisplayboard::hl975TimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds)
{
    const DisplayWord word = wordByPrecision(precision, running, 0x0005, Hl975Words);
    char buffer[DisplayBuffer] = {};
    const uint start = DateTime::timeFormatter(ticks, buffer, DisplayBuffer, word.word | Qiv3Enum::QFMT_RUNNING,
                                               onlySeconds);
    const QString text = QString::fromLatin1(buffer + start) + QString(word.blanks, QLatin1Char(' '));
    const QByteArray line = HL975Header + text.toLatin1() + HL975End;
    // No length is passed here, so the line must not contain a zero byte.
    sendRawFrame(line.constData());
}

void FunctionDisplayboard::longinesClearLine()
{
    const QByteArray clear = blanks(LonginesClearBlanks);
    QByteArray frame = LonginesHeader + clear + longinesSum(clear);
    sendBoardFrame(frame, 0, nullptr, true);
}

void FunctionDisplayboard::longinesTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds)
{
    const DisplayWord word = decimalWord(LonginesWords, precision, running, isRunningTimeWithDecimal());
    char buffer[DisplayBuffer] = {};
    DateTime::timeFormatter(ticks, buffer, DisplayBuffer, word.word | Qiv3Enum::QFMT_RUNNING, onlySeconds, true);
    const int length = int(std::strlen(buffer));
    // The marked digits carry the display's separators.
    for (const int marked : {4, 5, 7}) {
        if (marked < length && (marked != 7 || precision != SecondsPrecision))
            buffer[marked] = char(uchar(buffer[marked]) | 0x80);
    }
    // The text starts after the hours and their separator. A marked blank is 0xA0, the no-break
    // space, which trimmed() also removes; the other marked characters survive the way through
    // Latin-1 unchanged.
    const QString digits = QString::fromLatin1(length > 3 ? buffer + 3 : "").trimmed();
    const QByteArray text = (digits + QString(word.blanks, QLatin1Char(' '))).toLatin1();
    QByteArray frame = LonginesHeader + LonginesTimeMark + text + longinesSum(text);
    sendBoardFrame(frame, 0, nullptr, false);
}

void FunctionDisplayboard::omegaClearLine()
{
    QByteArray frame = QByteArray("\x01\x13N") + OmegaHeaderEnd + blanks(OmegaClearBlanks) + '\x04';
    sendBoardFrame(frame, 0, nullptr, true);
}

void FunctionDisplayboard::omegaTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds)
{
    const DisplayWord word = decimalWord(OmegaWords, precision, running, isRunningTimeWithDecimal());
    char buffer[DisplayBuffer] = {};
    DateTime::timeFormatter(ticks, buffer, DisplayBuffer, word.word | Qiv3Enum::QFMT_RUNNING, onlySeconds);
    QByteArray frame = QByteArray("\x01\x13") + (running ? 'R' : 'N') + OmegaHeaderEnd + QByteArray(buffer)
                       + blanks(word.blanks) + '\x04';
    sendBoardFrame(frame, 0, nullptr, false);
}

void FunctionDisplayboard::telecronClearLine()
{
    sendLine(*this, telecronLine(blanks(12)));
}

void FunctionDisplayboard::telecronTimeLine(uint number, qint64 ticks, char character)
{
    const uint precision = raceTimePrecision();
    // Character '0' hides both decimals whatever the precision. Otherwise tenths hide one digit
    // and whole seconds two.
    const int hidden = character == '0' ? 2 : precision == TenthsPrecision ? 1 : precision == SecondsPrecision ? 2 : 0;
    const QByteArray digits = telecronDigits(ticks, isOnlySecondsRace(),
                                             visualizationMode() == Qiv3Enum::QFMT_RUNNING, hidden);
    const QByteArray numberText = number <= AlgeHighestNumber ? printed("%3u ", number) : blanks(4);
    // The number's pairs are reversed like those of the time: 7 is "  7 " and goes out as "7 " and
    // "  ", the bytes 0x7A and 0xAA. Eight digits and four characters give the six bytes that
    // telecronClearLine blanks as well.
    sendLine(*this, telecronLine(digits + numberText.mid(2, 2) + numberText.left(2)));
}

void FunctionDisplayboard::startClockClearLine()
{
    sendStartClockText(blanks(StartClockClearBlanks));
}

void FunctionDisplayboard::startClockTimeLine(qint64 ticks, uint precision, bool running, bool onlySeconds)
{
    const DisplayWord word = wordByPrecision(precision, running, 0x0105, StartClockWords);
    char buffer[DisplayBuffer] = {};
    const uint start = DateTime::timeFormatter(ticks, buffer, DisplayBuffer, word.word | Qiv3Enum::QFMT_RUNNING,
                                               onlySeconds);
    // Indices 2 and 5 are the colons of "hh:mm:ss" in the whole buffer, so this works on the text
    // before its start is dropped. Separators blanked by the running form get the display's own
    // blank character.
    for (const int separator : {2, 5}) {
        if (buffer[separator] == ' ')
            buffer[separator] = StartClockSeparatorBlank;
    }
    sendStartClockText(QByteArray(buffer + start) + blanks(word.blanks));
}

void FunctionDisplayboard::setStartClockSender(std::shared_ptr<const StartClockSender> sender)
{
    std::atomic_store(&installedStartClockSender, std::move(sender));
}

void FunctionDisplayboard::sendStartClockText(const QByteArray& text)
{
    // The local copy keeps the sender alive for the whole call even if another thread installs a
    // new one meanwhile. With none installed the text is dropped.
    const std::shared_ptr<const StartClockSender> sender = std::atomic_load(&installedStartClockSender);
    if (!sender || !*sender)
        return;
    (*sender)(*this, QByteArray("\x09\x1B") + text + '\x02');
}

} // namespace Kx::Qiv3::UI
