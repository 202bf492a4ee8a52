// The receipt printer's output path as the paper receives it: the pieces
// each operation emits, what a disabled printer drops, the status flags and
// their messages, the options a race attaches to, the application settings,
// the bitmap path's raster and the paper's rule for joining pieces into
// 24-column lines.
#include "paperrecorder.h"
#include "testsupport.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "printer/printer.h"
#include "printer/printoutpaper.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test::PrinterPaperTest {
namespace {

using UI::DateTime;
using UI::Printer;
using UI::PrintoutPaper;
using UI::TestPaper::PaperRecorder;

// One tick is 20 microseconds, so the last digit of a printed time, a ten-thousandth of a second,
// is worth 5 ticks.
constexpr qint64 TicksPerSecond = 50000;
// The product is 4,320,000,000, more than 32 bits hold; it is computed in 64 bits because
// TicksPerSecond is a qint64.
constexpr qint64 TicksPerDay = 86400 * TicksPerSecond;
// 10:20:30.1234
constexpr qint64 MorningTicks = (10 * 3600 + 20 * 60 + 30) * TicksPerSecond + 6170;

// Line ends made visible; a paper-feed piece (largeLF) is marked "~".
std::string visible(const QString& text, bool largeLF)
{
    // QString::replace changes the string in place, so the escapes go into a copy and the recorded
    // piece stays as it was.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return (largeLF ? "~" : "") + shown.toStdString();
}

// Keeps one entry per piece in the order of emission, empty pieces included, so a test can tell an
// empty piece ({""}) from no piece at all ({}).
std::vector<std::string> piecesOf(const PaperRecorder& paper)
{
    std::vector<std::string> shown;
    for (const PaperRecorder::Piece& piece : paper.pieces())
        shown.push_back(visible(piece.text, piece.largeLF));
    return shown;
}

// Converts to std::string so that a failed comparison shows readable text.
std::vector<std::string> linesOf(const QStringList& lines)
{
    std::vector<std::string> shown;
    for (const QString& line : lines)
        shown.push_back(line.toStdString());
    return shown;
}

struct OutputCase
{
    const char* name;
    // Receives the printer instead of owning one, so the same row can run on an enabled and on a
    // disabled printer.
    std::function<void(Printer&)> print;
    // Written in the form visible() gives: "\\r\\n" stands for a real line end and a leading "~"
    // for a paper-feed piece. They hold for the enabled printer; the disabled one must emit none.
    std::vector<std::string> pieces;
};

// One call each; every piece is followed by the paper-back signal.
const OutputCase OutputCases[] = {
    {"text", [](Printer& p) { p.printText(1, 2, QStringLiteral("abc")); }, {"abc"}},
    {"feed piece", [](Printer& p) { p.printText(0, 0, QStringLiteral("\n")); }, {"~\\n"}},
    {"list opening", [](Printer& p) { p.printText(16385, 2, QString()); }, {""}},
    {"percent in a ready text", [](Printer& p) { p.printText(1, 2, QStringLiteral("100% %s %d")); }, {"100% %s %d"}},
    {"printf", [](Printer& p) { p.printf(1, 2, "%s:%lld%%", "N.", 42LL); }, {"N.:42%"}},
    {"line feed 0", [](Printer& p) { p.printLineFeed(0); }, {"~\\n"}},
    {"line feed 3", [](Printer& p) { p.printLineFeed(3); }, {"~\\r", "~\\r", "~\\r", "~\\n"}},
    {"cr lf 0", [](Printer& p) { p.printCrLf(0); }, {}},
    {"cr lf 2", [](Printer& p) { p.printCrLf(2); }, {"\\r\\n", "\\r\\n"}},
    {"absent time with line end",
     [](Printer& p) { p.printTime(1, 2, Qiv3Enum::QFMT_CRONO, boost::none, 0, 0, true); },
     {"\\r\\n"}},
    {"absent time with suffix",
     [](Printer& p) { p.printTime(1, 2, Qiv3Enum::QFMT_CRONO, boost::none, 0, 'M'); },
     {"M"}},
    {"time of day", [](Printer& p) { p.printTime(1, 2, Qiv3Enum::QFMT_CRONO, MorningTicks); }, {"10:20:30.1234 "}},
    {"time of day, suffix and line end",
     [](Printer& p) { p.printTime(1, 2, Qiv3Enum::QFMT_CRONO, MorningTicks, 0, 'x', true); },
     {"10:20:30.1234 x\\r\\n"}},
    {"only seconds given",
     [](Printer& p) { p.printTime(0, 0, Qiv3Enum::QFMT_RUNNING, 75 * TicksPerSecond, 0, 0, false, true); },
     {"~      75.0000"}},
    {"minutes without a race",
     [](Printer& p) { p.printTime(0, 0, Qiv3Enum::QFMT_RUNNING, 75 * TicksPerSecond); },
     {"~    1:15.0000"}},
    {"days: absent time", [](Printer& p) { p.printDaysOffset(boost::none, 2); }, {"\\r\\n"}},
    {"days: below one day", [](Printer& p) { p.printDaysOffset(TicksPerDay - 5, 2); }, {"\\r\\n"}},
    {"days: two days and 3 hours",
     [](Printer& p) { p.printDaysOffset(2 * TicksPerDay + 3 * 3600 * TicksPerSecond, 2); },
     {"               +2 dd", "\\r\\n"}},
    {"days: minus one, paper feed",
     [](Printer& p) { p.printDaysOffset(-TicksPerDay - 5, 1); },
     {"               -1 dd", "~\\r", "~\\n"}},
    {"days: no line end", [](Printer& p) { p.printDaysOffset(3 * TicksPerDay, 0); }, {"               +3 dd"}},
    {"days: unknown line end", [](Printer& p) { p.printDaysOffset(3 * TicksPerDay, 7); }, {"               +3 dd"}},
    {"names off", [](Printer& p) { p.printEnableNamePrintout(); }, {"Names printout:", "~ No\\r\\n"}},
    {"names and nations on",
     [](Printer& p) {
         // Options are set inside the row because each run starts with a new printer, whose names
         // option is off. With names on, a nation block follows, and the feed mark moves from the
         // names value to the nation value, the last piece.
         p.setIsNamePrintoutEnabled(true);
         p.setIsNationPrintoutEnabled(true);
         p.printEnableNamePrintout();
     },
     {"Names printout:", " Yes\\r\\n", "Nation printout:\\r\\n", "~ Yes\\r\\n"}},
    {"names on, nations off",
     [](Printer& p) {
         // The nation option is left at its initial value, which the last piece shows to be off.
         p.setIsNamePrintoutEnabled(true);
         p.printEnableNamePrintout();
     },
     {"Names printout:", " Yes\\r\\n", "Nation printout:\\r\\n", "~ No\\r\\n"}},
};

TEST(PrinterOutputTest, EachOperationEmitsItsPiecesWhileEnabledAndNothingWhileDisabled)
{
    for (const OutputCase& c : OutputCases) {
        SCOPED_TRACE(c.name);
        // Both states run for each row, so a row whose operation bypasses the enabled check fails
        // in the second pass.
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(enabled ? "enabled" : "disabled");
            // A new printer for each pass keeps options set by one row, such as the names option,
            // out of the next.
            Printer printer;
            printer.setIsEnabled(enabled);
            PaperRecorder paper(printer);
            // Connected before the call under test, as a spy counts only the signals sent after
            // its creation.
            QSignalSpy paperBack(&printer, &Printer::signalStartTimerPaperBack);
            c.print(printer);
            const std::vector<std::string> expected = enabled ? c.pieces : std::vector<std::string>{};
            EXPECT_EQ(piecesOf(paper), expected);
            // Only the number of signals is compared: "line feed 3" needs four, "cr lf 0" none,
            // and the empty piece of "list opening" still counts as one.
            EXPECT_EQ(paperBack.count(), int(expected.size()));
        }
    }
}

TEST(PrinterOutputTest, NameOptionsReadAsAReceipt)
{
    Printer printer;
    PaperRecorder paper(printer);
    printer.setIsNamePrintoutEnabled(true);
    printer.printEnableNamePrintout();
    // Both printouts go to the same paper, so the second follows the first. With names off it is a
    // single line: the nation block is left out.
    printer.setIsNamePrintoutEnabled(false);
    printer.printEnableNamePrintout();
    paper.save(QStringLiteral("printer_name_options"));
    // "Names printout:" carries no line end, so its value joins it on one line. "Nation printout:"
    // ends its own line, so " No" stands alone below and keeps its leading blank.
    EXPECT_EQ(linesOf(paper.lines()),
              (std::vector<std::string>{"Names printout: Yes", "Nation printout:", " No", "Names printout: No"}));
}

TEST(PrinterOutputTest, DatesFollowTheApplicationsDateOrder)
{
    // 5 March is a valid date in both orders, so only the order of the digits tells the formats
    // apart. The added time of day must not show in the printed date.
    const qint64 ticks = DateTime::dateToTicks(5, 3, 2024) + MorningTicks;
    const struct
    {
        int dateFormat;
        bool isCrLf;
        const char* text;
    } cases[] = {
        {0, false, "05/03/2024"},
        {0, true, "05/03/2024\\r\\n"},
        {Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, false, "03/05/2024"},
        {Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, true, "03/05/2024\\r\\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The date order belongs to the application, not to a printer, so it is set through the
        // core context before printing.
        UI::CoreContext::setDateFormat(c.dateFormat);
        Printer printer;
        PaperRecorder paper(printer);
        printer.printDate(1, 2, ticks, c.isCrLf);
        // The date and its line end come as one piece, unlike the days offset, whose line end is a
        // piece of its own.
        EXPECT_EQ(piecesOf(paper), std::vector<std::string>{c.text});
    }
    // Puts the shared format back for the tests that run later in the same process. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached after a failed
    // row too.
    UI::CoreContext::setDateFormat(0);
}

// One call of the information sink. The field order matters: InfoBarRecord fills it by position
// from the sink's arguments.
struct Message
{
    QString text;
    int timeMs;
    QString color;
};

// The information bar's record for the life of a case; the setters show
// their messages on the calling thread.
class InfoBarRecord
{
public:
    // The sink captures this object's address, so the record must stay where it is while the sink
    // is set.
    InfoBarRecord()
    {
        UI::CoreContext::setInfoMessageSink(
            [this](const QString& text, int timeMs, const QString& color) { messages.append({text, timeMs, color}); });
    }
    // Removes the sink before the captured address becomes invalid; a message sent later would
    // otherwise write into a destroyed object.
    ~InfoBarRecord() { UI::CoreContext::setInfoMessageSink(nullptr); }
    // A copy would not receive messages, since the sink points to the original, and its destructor
    // would remove the sink while the original still records.
    InfoBarRecord(const InfoBarRecord&) = delete;
    InfoBarRecord& operator=(const InfoBarRecord&) = delete;

    QVector<Message> messages;
};

TEST(PrinterStatusTest, FlagsSignalChangesAndTellTheOperatorOnceWhenTheyTurnTrue)
{
    const struct
    {
        // Also the name of the Qt property, which the test reads back through QObject::property.
        const char* name;
        // The log line begins with this name, followed by the old and the new value.
        const char* setterName;
        bool initial;
        std::function<bool(const Printer&)> get;
        std::function<void(Printer&, bool)> set;
        void (Printer::*changed)();
        // Null for a flag that changes without a message to the operator.
        const char* message;
        // The setter logs a call that changes nothing.
        bool logsUnchanged;
    } flags[] = {
        {"isEnabled", "setIsEnabled", true, &Printer::isEnabled, &Printer::setIsEnabled, &Printer::isEnabledChanged,
         nullptr, false},
        {"isOutOfPaper", "setIsOutOfPaper", false, &Printer::isOutOfPaper, &Printer::setIsOutOfPaper,
         &Printer::isOutOfPaperChanged, "Printer is out of paper", false},
        {"isHeadUp", "setIsHeadUp", false, &Printer::isHeadUp, &Printer::setIsHeadUp, &Printer::isHeadUpChanged,
         "Printer has head up", false},
        {"isTempError", "setIsTempError", false, &Printer::isTempError, &Printer::setIsTempError,
         &Printer::isTempErrorChanged, "Printer temperature error", true},
        {"isHwError", "setIsHwError", false, &Printer::isHwError, &Printer::setIsHwError,
         &Printer::isHwErrorChanged, "Printer hardware error", true},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.name);
        // Declared before the printer and so destroyed after it: the sink is still in place for
        // anything the printer reports up to its end. A new record per flag also starts the
        // message count at zero.
        InfoBarRecord infoBar;
        Printer printer;
        QSignalSpy changes(&printer, flag.changed);
        EXPECT_EQ(flag.get(printer), flag.initial);
        // The %2 is used twice because old and new value are equal, as in "setIsTempError false
        // false".
        const QString unchangedLine =
            QStringLiteral("%1 %2 %2").arg(QLatin1String(flag.setterName), flag.initial ? "true" : "false");
        {
            LogCapture log;
            // Sets the value the flag already has, which must not signal a change, whether or not
            // the setter logs the call.
            flag.set(printer, flag.initial);
            EXPECT_EQ(log.messages().contains(unchangedLine), flag.logsUnchanged);
        }
        EXPECT_EQ(changes.count(), 0);

        {
            LogCapture log;
            // The first real change. For the four error flags this is the turn to true that shows
            // the first message; isEnabled starts true and turns false here.
            flag.set(printer, !flag.initial);
            EXPECT_TRUE(log.messages().contains(QStringLiteral("%1 %2 %3").arg(
                QLatin1String(flag.setterName), flag.initial ? "true" : "false", flag.initial ? "false" : "true")))
                << log.messages().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(flag.get(printer), !flag.initial);
        EXPECT_EQ(printer.property(flag.name).toBool(), !flag.initial);
        EXPECT_EQ(changes.count(), 1);
        // The same value again: the signal count stays at 1, and no further message may be shown,
        // which the total of two below confirms.
        flag.set(printer, !flag.initial);
        EXPECT_EQ(changes.count(), 1);
        // Back to the initial value, then away again. The signal counts every change in either
        // direction (2, then 3), while the messages count only the turns to true.
        flag.set(printer, flag.initial);
        EXPECT_EQ(changes.count(), 2);
        flag.set(printer, !flag.initial);
        EXPECT_EQ(changes.count(), 3);

        const QVector<Message>& messages = infoBar.messages;
        // A flag without a message must leave the record empty; the message checks below do not
        // apply to it.
        if (!flag.message) {
            EXPECT_TRUE(messages.isEmpty());
            continue;
        }
        // Turned true twice: told twice, never on the way back.
        ASSERT_EQ(messages.size(), 2);
        for (const Message& message : messages) {
            EXPECT_EQ(message.text.toStdString(), flag.message);
            EXPECT_EQ(message.timeMs, 1500);
            EXPECT_EQ(message.color.toStdString(), "#d12f2f");
        }
    }
}

TEST(PrinterOptionsTest, AttachingARaceOrNoneResetsThePerRaceOptionsButTimesOfDay)
{
    Printer printer;
    // Set off so that the reset can be seen to leave it alone. The options below are all moved
    // away from the values expected after the reset, so each one must really be written.
    printer.setIsPrintCrono(false);
    printer.setIsNamePrintoutEnabled(true);
    printer.setIsNationPrintoutEnabled(true);
    printer.setIsReducedPrintout(true);
    printer.setIsTotalPrintingEnabled(false);
    printer.setSendPrintoutToSerial(31);
    QSignalSpy gapChanges(&printer, &Printer::isPrintGapChanged);
    printer.setIsPrintGap(false);
    // The repeated call changes nothing, so the two calls give one signal.
    printer.setIsPrintGap(false);
    EXPECT_EQ(gapChanges.count(), 1);

    // Attaching no race is enough to run the reset, so this test needs no race file.
    printer.setRunningRace(nullptr);
    EXPECT_EQ(gapChanges.count(), 1) << "the reset announces nothing";

    EXPECT_FALSE(printer.isPrintCrono());
    EXPECT_FALSE(printer.isNamePrintoutEnabled());
    EXPECT_FALSE(printer.isNationPrintoutEnabled());
    EXPECT_FALSE(printer.isReducedPrintout());
    EXPECT_TRUE(printer.isTotalPrintingEnabled());
    EXPECT_EQ(printer.sendPrintoutToSerial(), 0);
    // The gap option went from off to on in the reset although the signal count stayed at 1, so a
    // listener to isPrintGapChanged does not learn of this change.
    EXPECT_TRUE(printer.isPrintGap());
    EXPECT_EQ(printer.runningRace(), nullptr);
}

TEST(PrinterOptionsTest, PrintConfigurationAndLogoAreApplicationSettings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Redirects the stored settings to the temporary folder. It must come before the first
    // QSettings object, because setPath does not affect objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

    const struct
    {
        const char* key;
        std::function<bool(const Printer&)> get;
        std::function<void(Printer&, bool)> set;
        void (Printer::*changed)();
    } options[] = {
        {"IsPrintConfiguration", &Printer::isPrintConfiguration, &Printer::setIsPrintConfiguration,
         &Printer::isPrintConfigurationChanged},
        {"IsPrintLogo", &Printer::isPrintLogo, &Printer::setIsPrintLogo, &Printer::isPrintLogoChanged},
    };
    // Each option has its own key, so the second one also starts without a stored value although
    // both share the folder.
    for (const auto& option : options) {
        SCOPED_TRACE(option.key);
        const QString key = QLatin1String(option.key);
        {
            Printer fresh;
            fresh.loadSettings();
            EXPECT_TRUE(option.get(fresh)) << "without a stored value";
            QSignalSpy changes(&fresh, option.changed);
            // The setter compares first: a value equal to the current one is neither announced nor
            // stored, so the key stays absent.
            option.set(fresh, true);
            EXPECT_EQ(changes.count(), 0);
            EXPECT_FALSE(QSettings().contains(key));
            option.set(fresh, false);
            EXPECT_EQ(changes.count(), 1);
            EXPECT_FALSE(option.get(fresh));
        }
        // Read after the first printer is gone, so the value comes from the settings and not from
        // the printer's memory.
        QSettings stored;
        ASSERT_TRUE(stored.contains(key));
        EXPECT_FALSE(stored.value(key).toBool());

        // A new printer starts with the option on even though false is stored; the stored value
        // counts only once loadSettings has run.
        Printer next;
        EXPECT_TRUE(option.get(next)) << "read only by loadSettings";
        // Connected before loading, to show that loadSettings changes the option from true to
        // false without a signal.
        QSignalSpy changes(&next, option.changed);
        next.loadSettings();
        EXPECT_FALSE(option.get(next));
        EXPECT_EQ(changes.count(), 0);
    }
}

TEST(PrinterBitmapTest, LinesAreCutAt24Characters)
{
    // Thirty characters make lines of 24 and 6. With the first 20 appended there are 50, cut into
    // 24, 24 and 2: the second line takes "YZ0123" and the letters A to R, which leaves "ST".
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    const struct
    {
        QString text;
        // An empty text still gives one empty line, a line end at the end of the text adds none,
        // and neither does a carriage return after a full line. PrintoutPaper differs on the last
        // point: there, a line end after a full line leaves an empty line.
        std::vector<std::string> lines;
    } cases[] = {
        {QStringLiteral("abc"), {"abc"}},
        {QString(), {""}},
        {thirty, {"ABCDEFGHIJKLMNOPQRSTUVWX", "YZ0123"}},
        {thirty + thirty.left(20), {"ABCDEFGHIJKLMNOPQRSTUVWX", "YZ0123ABCDEFGHIJKLMNOPQR", "ST"}},
        {QStringLiteral("ab\r\ncd\r\n"), {"ab", "cd"}},
        {QStringLiteral("a\n\nb"), {"a", "", "b"}},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX\r"), {"ABCDEFGHIJKLMNOPQRSTUVWX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(linesOf(Printer::unicodeLines(c.text)), c.lines);
    }
}

// Whether any dot is set in the rows [firstRow, lastRow] between the
// columns [firstColumn, lastColumn].
bool hasDots(const QByteArray& raster, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    // A row of 48 bytes is 384 dots, so columns run from 0 to 383; a larger column would read into
    // the next row, and a row beyond the raster would read past its end.
    constexpr int BytesPerRow = 48;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Eight columns share a byte, the leftmost in bit 0. Row 31, column 300 is byte 31 *
            // 48 + 37 = 1525, bit 4.
            if (uchar(raster.at(row * BytesPerRow + column / 8)) & (1U << (column % 8)))
                return true;
        }
    }
    return false;
}

TEST(PrinterBitmapTest, RasterHas31DotRowsALineOf48BytesLeastSignificantBitFirst)
{
    const QByteArray one = Printer::unicodeRaster(QStringLiteral("中文 ABC"));
    // An ASSERT, because hasDots would read outside a raster smaller than this.
    ASSERT_EQ(one.size(), 31 * 48);
    EXPECT_TRUE(hasDots(one, 0, 30, 0, 7));
    EXPECT_FALSE(hasDots(one, 0, 30, 192, 383)) << "eight characters end well before the middle";

    // Two lines: 24 characters, then 6; the left dot of the first
    // character is in the lowest bit of the row's first byte.
    const QByteArray two = Printer::unicodeRaster(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    // Each line adds 31 dot rows: the first line is in rows 0 to 30, the second in rows 31 to 61.
    ASSERT_EQ(two.size(), 62 * 48);
    EXPECT_TRUE(hasDots(two, 0, 30, 0, 15));
    // 384 dots over 24 characters are 16 dots each, so the 24th character belongs at columns 368
    // to 383; the range starts earlier to leave room for the font.
    EXPECT_TRUE(hasDots(two, 0, 30, 300, 383)) << "the 24th character is at the right end";
    EXPECT_TRUE(hasDots(two, 31, 61, 0, 15));
    // Six characters of 16 dots end at about column 96, so nothing may be set from column 120 on.
    EXPECT_FALSE(hasDots(two, 31, 61, 120, 383)) << "six characters on the second line";
    // The last dot row of a line stays below its letters.
    EXPECT_FALSE(hasDots(two, 0, 0, 0, 383));
}

TEST(PrinterBitmapTest, PrintingTheBitmapPrintsNothingOnThePaper)
{
    Printer printer;
    PaperRecorder paper(printer);
    printer.printUnicodeString(QStringLiteral("中文"));
    // Checks the pieces and not the lines, so that even an empty piece would fail the test. Text
    // printed as a bitmap does not show up in a recorded printout.
    EXPECT_TRUE(paper.pieces().isEmpty());
}

struct PaperCase
{
    const char* name;
    // The text and the paper-feed mark of each piece, as appendPiece takes them.
    std::vector<std::pair<QString, bool>> pieces;
    std::vector<std::string> lines;
    // The lines a paper feed ended (drawn taller).
    std::vector<int> fedLines;
};

// Exactly the width of the paper, so one more character starts a new line.
const QString Full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");

TEST(PrintoutPaperTest, PiecesJoinInto24ColumnLines)
{
    // A single paper feed arrives as two pieces, "\r" then "\n", which together end one line:
    // "abc" becomes row 0, marked as fed, and "d" begins row 1. An empty piece opens no line at
    // all.
    const PaperCase cases[] = {
        {"a line", {{"abc", false}, {"def\r\n", false}}, {"abcdef"}, {}},
        {"an open line shows", {{"abc", false}}, {"abc"}, {}},
        {"text past column 24 wraps", {{Full + "YZ\r\n", false}}, {Full.toStdString(), "YZ"}, {}},
        {"a line end after a full line leaves an empty line", {{Full, false}, {"\r\n", false}},
         {Full.toStdString(), ""}, {}},
        {"a feed on no line is an empty line", {{"\r", true}, {"\n", true}}, {""}, {0}},
        {"a feed ends the open line", {{"abc", false}, {"\r", true}, {"\n", true}, {"d\r\n", false}},
         {"abc", "d"}, {0}},
        {"a line is cut only by columns", {{Full + Full + "!", false}}, {Full.toStdString(), Full.toStdString(), "!"},
         {}},
        {"nothing", {{"", false}}, {}, {}},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintoutPaper paper;
        for (const auto& [text, largeLF] : c.pieces)
            paper.appendPiece(text, largeLF);
        EXPECT_EQ(linesOf(paper.lines()), c.lines);
        // An ASSERT, because the loop below indexes the expected lines by the paper's rows.
        ASSERT_EQ(paper.rowCount(), int(c.lines.size()));
        std::vector<int> fed;
        for (int row = 0; row < paper.rowCount(); ++row) {
            if (paper.data(paper.index(row), PrintoutPaper::IsLargeFeedRole).toBool())
                fed.push_back(row);
            EXPECT_EQ(paper.data(paper.index(row), PrintoutPaper::LineRole).toString().toStdString(), c.lines[row]);
        }
        // Compares the whole list, so a row wrongly marked as fed fails just as a missing mark
        // does.
        EXPECT_EQ(fed, c.fedLines);
    }
}

TEST(PrintoutPaperTest, KeepsTheNewest5000Lines)
{
    PrintoutPaper paper;
    QSignalSpy counts(&paper, &PrintoutPaper::lineCountChanged);
    for (int i = 0; i < 5003; ++i)
        paper.appendPiece(QStringLiteral("line %1\r\n").arg(i), false);
    EXPECT_EQ(paper.lineCount(), 5000);
    EXPECT_EQ(paper.lines().first(), QStringLiteral("line 3"));
    EXPECT_EQ(paper.lines().last(), QStringLiteral("line 5002"));
    // Asks only that the count was announced, not how often.
    EXPECT_GT(counts.count(), 0);

    paper.clear();
    EXPECT_EQ(paper.lineCount(), 0);
    // After clear() the next piece starts a line of its own, and it shows before any line end has
    // arrived.
    paper.appendPiece(QStringLiteral("x"), false);
    EXPECT_EQ(paper.lines(), QStringList{QStringLiteral("x")});
}

// The receipt of a few of the output operations, kept for a person to read.
TEST(PrinterOutputTest, AReceiptOfTimesDatesAndDays)
{
    // Sets the shared format itself instead of relying on the order of the tests.
    UI::CoreContext::setDateFormat(0);
    Printer printer;
    PaperRecorder paper(printer);
    printer.printText(1, 2, QStringLiteral("Time:"));
    printer.printTime(1, 2, Qiv3Enum::QFMT_CRONO, MorningTicks, 0, 0, true);
    printer.printText(1, 2, QStringLiteral("Date: "));
    printer.printDate(1, 2, DateTime::dateToTicks(29, 2, 2028), true);
    printer.printTime(1, 2, Qiv3Enum::QFMT_CRONO, MorningTicks);
    // The time takes 14 characters and the days piece 20, 15 of them leading blanks. Ten blanks
    // fill the time's line to 24; the other five and "+2 dd" wrap to the next.
    printer.printDaysOffset(2 * TicksPerDay, 2);
    // The days offset has already ended its line, so this feed finds none open and leaves the
    // empty line at the end.
    printer.printLineFeed(1);
    paper.save(QStringLiteral("printer_times_dates_days"));
    // The days land on the line after the time, as the time's line is
    // filled up to the paper's width.
    EXPECT_EQ(linesOf(paper.lines()), (std::vector<std::string>{"Time:10:20:30.1234 ", "Date: 29/02/2028",
                                                                "10:20:30.1234           ", "     +2 dd", ""}));
}

} // namespace
} // namespace Kx::Qiv3::Test::PrinterPaperTest
