/*
 * Prints the settings of the open race as text sections: main lines, speed bases, time precision,
 * groups, automatic starts and displayboards. A section reads its values from the running race, or
 * from the groups list, when it is called, and returns before printing anything if there is none.
 * Translated texts with numbers in them have their conversions replaced as plain text, while
 * printf gets only literal formats. printTimePrecision and printGroups take the printer's mutex
 * themselves, so unless that mutex is recursive their caller must not hold it already.
 */
#include "printer/printer.h"

#include "core/entities/group.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "printer/linerows.h"
#include "printer/translatedformat.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// A range's bib that is not set.
constexpr qlonglong NoBib = -1;
using PrinterRows::MainLines;

// A translated text's conversion filled with the values, in order.
QString fillInOrder(const QString& format, const QString& conversion, const QStringList& values)
{
    // One pass per value, working on the result of the pass before. For "from %5.1lld to %5.1lld"
    // this needs a pass to replace just the first conversion left, so the values must be listed in
    // the order in which the text shows them.
    QString text = format;
    for (const QString& value : values)
        text = TranslatedFormat::fill(text, {{conversion, value}});
    return text;
}

// A group's bib range as stored: either bib may be unset.
struct BibRange
{
    qlonglong from = NoBib;
    qlonglong to = NoBib;
};

QVector<BibRange> rangesOfGroup(const GroupsListModelEx& groups, const GroupsListModelEx::GroupPtr& group)
{
    // Only null entries are dropped here. Ranges with an unset bib are kept, since printGroups has
    // its own rule for a missing first and a missing last bib.
    QVector<BibRange> ranges;
    for (const GroupsListModelEx::RangePtr& range : groups.bibRangesOf(group)) {
        if (range)
            ranges.append({range->BibFrom(), range->BibTo()});
    }
    return ranges;
}

} // namespace

QString Printer::getYesNoLine(bool value)
{
    // The line end is part of the result, so a caller must not add its own.
    return (value ? tr("Yes") : tr("No")) + QStringLiteral("\r\n");
}

void Printer::printLogicCell(uint logicalChannel)
{
    // The source texts are nine characters wide with the closing bar, which keeps the columns
    // under the table heading. The numbered case fits the same width: channel 7 gives " LAP  7 |".
    // A translation has to keep this width as well.
    switch (logicalChannel) {
    case Qiv3Enum::QSTART:
        printText(TextMode, TextAttribute, tr(" START  |"));
        return;
    case Qiv3Enum::QMANUAL:
        printText(TextMode, TextAttribute, tr(" MANUAL |"));
        return;
    case Qiv3Enum::QLAP_GENERIC:
        printText(TextMode, TextAttribute, tr(" LAP  0 |"));
        return;
    case Qiv3Enum::QNOT_ASSIGNED:
        printText(TextMode, TextAttribute, tr(" N.ASS  |"));
        return;
    case Qiv3Enum::QSTOP:
        printText(TextMode, TextAttribute, tr(" STOP   |"));
        return;
    default:
        // Only the number is put in: a translation is never a format.
        printText(TextMode, TextAttribute,
                  fillInOrder(tr(" LAP%3.1u |"), QStringLiteral("%3.1u"), {QString::asprintf("%3.1u", logicalChannel)}));
    }
}

void Printer::printMainLines()
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no main lines to print");
        return;
    }
    printLineFeed(1);
    // filters and filterLines share one index, in the order start, lap, stop, aux; a change to one
    // array must be made in the other.
    const bool filters[MainLines] = {race->isNoiseFilterStartOn(), race->isNoiseFilterLapOn(),
                                     race->isNoiseFilterStopOn(), race->isNoiseFilterAuxOn()};
    const QString filterLines[MainLines] = {tr("Line  Start"), tr("Line  Lap  "), tr("Line  Stop "), tr("Line  Aux  ")};
    // The heading is printed only if at least one filter is on, so a race without filters has no
    // empty block here.
    if (filters[0] || filters[1] || filters[2] || filters[3]) {
        printText(TextMode, TextAttribute, tr("Noise filter") + QStringLiteral(":\r\n"));
        for (int line = 0; line < MainLines; ++line) {
            if (filters[line])
                printText(TextMode, TextAttribute, filterLines[line] + QStringLiteral("\r\n"));
        }
    }
    printLineFeed(1);
    printText(TextMode, TextAttribute, tr("MAIN LINES") + QStringLiteral(":\r\n"));
    printText(TextMode, TextAttribute, tr("Line  | Logic  | Tdis") + QStringLiteral("\r\n\r\n"));
    for (int line = 0; line < MainLines; ++line) {
        printText(TextMode, TextAttribute, tr(PrinterRows::LineLabels[line]));
        // The table runs over consecutive physical channels, and the race maps each to the logical
        // channel it is assigned to. The dead time below is looked up by that logical channel, not
        // by the physical one.
        const uint channel = race->getPhysic2Logic(PrinterRows::FirstMainLineChannel + line);
        // In a vintage cars race parity tells tube from manual, and the number shown counts from
        // 1: channel 4 prints as "  T 3   |" and channel 5 as "  M 3   |". With one digit the cell
        // is as wide as those of printLogicCell.
        if (race->isVintageCarsRace()) {
            const QString tube = channel % 2 == 0 ? tr("T", "Tube") : tr("M", "Manual");
            printText(TextMode, TextAttribute, QStringLiteral("  ") + tube + QString::asprintf(" %u   |", channel / 2 + 1));
        } else {
            printLogicCell(channel);
        }
        const bool last = line == MainLines - 1;
        printText(TextMode, TextAttribute,
                  QString::asprintf("%5.1u ms", uint(race->getHoldoffTimes(channel)))
                      + (last ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n")));
    }
    printLineFeed(2);
}

void Printer::printAllSpeedBases()
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no speed bases to print");
        return;
    }
    printText(FeedMode, FeedAttribute, tr("SPEED BASE") + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("Speed base range") + QStringLiteral(":\r\n"));
    // Any range other than KM_M is printed as meter/centimeter.
    printText(FeedMode, FeedAttribute,
              (race->speedMaxRange() == Qiv3Enum::KM_M ? tr("Kilometer/Meter") : tr("Meter/Centimeter"))
                  + QStringLiteral("\r\n"));
    printSpeedBases(false);
    printSpeedBases(true);
    printLineFeed(1);
}

void Printer::printTimePrecision()
{
    // Held to the end of the method, so other output that takes the same mutex cannot land between
    // the heading and its values.
    QMutexLocker lock(&m_mutex);
    const RunningRace* race = runningRace();
    if (!race)
        return;
    printText(FeedMode, FeedAttribute, tr("Accu.Net Times") + QLatin1Char(':'));
    switch (race->timePrecision()) {
    case Qiv3Enum::TIME_PRECISION_DMIL:
        printText(FeedMode, FeedAttribute, QStringLiteral("1/10000s"));
        break;
    case Qiv3Enum::TIME_PRECISION_MIL:
        printText(FeedMode, FeedAttribute, QStringLiteral("1/1000s"));
        break;
    case Qiv3Enum::TIME_PRECISION_CEN:
        printText(FeedMode, FeedAttribute, QStringLiteral("1/100s"));
        break;
    case Qiv3Enum::TIME_PRECISION_DEC:
        printText(FeedMode, FeedAttribute, QStringLiteral("1/10s"));
        break;
    case Qiv3Enum::TIME_PRECISION_SEC:
        printText(FeedMode, FeedAttribute, QStringLiteral("1s"));
        break;
    default:
        // A precision outside the known ones leaves the heading with an empty value, and the
        // rounding lines still follow.
        printText(FeedMode, FeedAttribute, QString());
    }
    printLineFeed(1);
    // The IAAF rule wins over the rounding setting, whose value is then not printed. Without the
    // rule, a rounding of 5 prints as "Round up method>=.5", and 0 means rounding off.
    if (race->isIaafRule())
        printText(FeedMode, FeedAttribute, tr("IAAF Rule"));
    else if (race->timeRounding() != 0)
        printText(FeedMode, FeedAttribute,
                  fillInOrder(tr("Round up method>=.%1.1u"), QStringLiteral("%1.1u"),
                              {QString::asprintf("%1.1u", uint(race->timeRounding()))}));
    else
        printText(FeedMode, FeedAttribute, tr("Round off method"));
    printLineFeed(1);
    printText(FeedMode, FeedAttribute, tr("Round off Chrono: ") + getYesNoLine(race->isCronoCut()));
    printLineFeed(1);
}

void Printer::printTotalTimesShowMode()
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no display mode to print");
        return;
    }
    printDisplayModeValue(*race, true);
}

void Printer::printGroups()
{
    // The printer's mutex is taken first and the list's lock inside it. Code that needs both must
    // keep this order, or two threads could block each other.
    QMutexLocker lock(&m_mutex);
    GroupsListModelEx* groups = listGroupsModel();
    if (!groups) {
        qWarning("No race open: no groups to print");
        return;
    }
    bool anyPrinted = false;
    {
        // The list does not change under the listing.
        struct Listing
        {
            // The destructor gives the list back when the inner block closes, also if the loop is
            // left early. The closing lines after the block are printed with the list already
            // released.
            explicit Listing(GroupsListModelEx& listed) : model(listed) { model.lock(); }
            ~Listing() { model.unlock(); }
            GroupsListModelEx& model;
        } listing(*groups);
        for (int row = 0; row < groups->rowCount(); ++row) {
            const GroupsListModelEx::GroupPtr group = groups->getGroupAt(row);
            if (!group)
                continue;
            if (!anyPrinted)
                printText(FeedMode, FeedAttribute, tr("Groups Structure") + QStringLiteral("   \r\n"));
            const QVector<BibRange> ranges = rangesOfGroup(*groups, group);
            // A range without its last bib is one bib; one without its
            // first bib is no range at all.
            qlonglong bibs = 0;
            // Example: a range from 10 to 19 adds 10 and a range with only the first bib 25 adds
            // 1, so the heading shows 11. Both ends belong to the range, hence the + 1.
            for (const BibRange& range : ranges) {
                if (range.from != NoBib)
                    bibs += range.to == NoBib ? 1 : range.to - range.from + 1;
            }
            // Numbers count from 1 and follow the list position: the group at row 2 is "#3 " and
            // its name, or "Group  #3" without a name.
            const QString heading = group->GroupName() ? QStringLiteral("#%1 ").arg(row + 1) + *group->GroupName()
                                                       : tr("Group") + QStringLiteral("  #%1").arg(row + 1);
            // The arg call binds to the literal only, before the two strings are joined, so a
            // percent sign in a group's name is left as it is.
            printText(FeedMode, FeedAttribute, heading + QStringLiteral(" (%1)\r\n").arg(bibs));
            for (const BibRange& range : ranges) {
                if (range.from == NoBib)
                    continue;
                // A range whose two bibs are equal is printed as a single bib, like one without a
                // last bib.
                if (range.to != range.from && range.to != NoBib)
                    printText(TextMode, TextAttribute,
                              fillInOrder(tr("from %5.1lld to %5.1lld"), QStringLiteral("%5.1lld"),
                                          {QString::asprintf("%5.1lld", range.from),
                                           QString::asprintf("%5.1lld", range.to)})
                                  + QStringLiteral("\r\n"));
                else
                    printText(TextMode, TextAttribute, QString::asprintf("%5.1lld\r\n", range.from));
                anyPrinted = true;
            }
            printText(TextMode, TextAttribute, QStringLiteral("\r\n"));
        }
    }
    if (!anyPrinted)
        printText(FeedMode, FeedAttribute, tr("Groups not defined") + QStringLiteral("    \r\n"));
    printText(FeedMode, FeedAttribute, QStringLiteral("\r\n\r\n"));
}

void Printer::printAutostart()
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no automatic starts to print");
        return;
    }
    // The list is taken once, so the numbering and the lines below come from the same set of
    // sequences.
    const QVector<RunningRace::AutostartSequence> sequences = race->autostartSequences();
    bool anyPrinted = false;
    // The number counts every sequence of the list, printed or not.
    uint number = 0;
    for (const RunningRace::AutostartSequence& sequence : sequences) {
        ++number;
        // Both bibs are needed, as they are dereferenced below. With three sequences of which the
        // second lacks a bib, the printout shows numbers 1 and 3.
        if (!sequence.firstBib || !sequence.lastBib)
            continue;
        if (!anyPrinted)
            printText(TextMode, TextAttribute, tr("AUTOMATIC START LIST") + QStringLiteral("\r\n\r\n"));
        anyPrinted = true;
        const uint first = *sequence.firstBib;
        const uint last = *sequence.lastBib;
        // The interval is tested first and makes the sequence a timed one with its increment.
        // Without an interval, an increment of 0 means a pursuit started by hand, and another
        // increment together with a start time a pursuit started at that time.
        if (sequence.interval) {
            printf(int(TextMode), int(TextAttribute),
                   "Sequence%3.1u  Run  %3.1u\r\nfr  N. %-u toN.%-u\r\nincrement %-d\r\n hh ", number, sequence.run,
                   first, last, sequence.increment);
            // The printf before it ends in " hh " without a line end, so that the time follows on
            // the same line.
            printAutostartTime(sequence.startTime);
            // The division is between integers, so fractions of a second are dropped: an interval
            // of 30.5 s prints as 30 s.
            printf(int(TextMode), int(TextAttribute), "\r\nInterval  %5.1lld s\r\n\r\n",
                   qlonglong(*sequence.interval / TicksPerSecond));
        } else if (sequence.increment == 0) {
            printf(int(TextMode), int(TextAttribute),
                   "Sequence%3.1u  Run  %3.1u\r\nfr  N. %-u toN.%-u\r\nPursuit (Gundersen)\r\nManual START", number,
                   sequence.run, first, last);
        } else if (sequence.startTime) {
            printf(int(TextMode), int(TextAttribute),
                   "Sequence%3.1u  Run  %3.1u\r\nfr  N. %-u toN.%-u\r\nPursuit (Gundersen)\r\n hh ", number,
                   sequence.run, first, last);
            printAutostartTime(sequence.startTime);
        }
        printLineFeed(1);
    }
    if (!anyPrinted)
        printText(FeedMode, FeedAttribute, QStringLiteral("No sequence defined !!"));
    printLineFeed(2);
}

void Printer::printAutostartTime(const boost::optional<qint64>& startTime)
{
    // A sequence with an interval always has its start time.
    const qint64 ticks = startTime.value_or(0);
    // The time and the date after "of" come from the same tick value, so the day printed is the
    // one that the time falls on.
    printTime(int(TextMode), int(TextAttribute), Qiv3Enum::QFMT_CRONO, ticks);
    printText(TextMode, TextAttribute, QStringLiteral("\r\n of "));
    printDate(int(TextMode), int(TextAttribute), ticks, false);
}

QVariant Printer::boardAnswer(BoardOutput& board, uint address, uint code)
{
    // A page answers for the board set it serves: the first, or the
    // second where only that one shows it.
    for (uint boardSet = 0; boardSet < uint(BoardOutput::BoardSetCount); ++boardSet) {
        DisplayboardCommand question;
        question.code = code;
        question.boardIndex = boardSet;
        const QVariant answer = board.executeBdispFunction(int(address), question);
        if (answer.isValid())
            return answer;
    }
    // The caller turns an invalid QVariant into an empty text, or 0 for the number of lines, so an
    // address without an answer is still listed.
    return {};
}

void Printer::printConfigDisplayboard()
{
    RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no displayboards to print");
        return;
    }
    // May be null. The pauses are then printed as 0 s, and the loop condition stops the address
    // list before its first entry.
    BoardOutput* board = race->displayboard();
    printText(TextMode, TextAttribute, tr("DISPLAYB. CONFIGURATION") + QStringLiteral("\r\n\r\n"));
    printText(TextMode, TextAttribute, tr("Visualization pause") + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("STOP  "));
    printf(int(TextMode), int(TextAttribute), "  %2.1u s\r\n", board ? board->stopPause() : 0U);
    printText(TextMode, TextAttribute, tr("LAP   "));
    printf(int(TextMode), int(TextAttribute), "  %2.1u s\r\n", board ? board->lapPause() : 0U);
    printText(TextMode, TextAttribute, tr("Virtual Scoreboard") + QStringLiteral(":\r\n"));
    for (uint address = 0; board && address < uint(BoardOutput::BoardLineCount); ++address) {
        // Addresses without an active function are left out, so the printed addresses can have
        // gaps.
        if (!board->hasActiveFunction(address))
            continue;
        printText(TextMode, TextAttribute,
                  TranslatedFormat::fill(tr("ADDRESS: %2u"), {{QStringLiteral("%2u"), QString::asprintf("%2u", address)}})
                      + QStringLiteral("\r\n"));
        // The line count has no line end: the board type follows it on the same paper line, and
        // the name gets the next one.
        printf(int(FeedMode), int(FeedAttribute), "%4d",
               boardAnswer(*board, address, DisplayboardCommand::GET_LINES).toString().toInt());
        printText(TextMode, TextAttribute,
                  QLatin1Char(' ') + boardAnswer(*board, address, DisplayboardCommand::GET_BOARD_TYPE).toString()
                      + QStringLiteral("\r\n"));
        printText(FeedMode, FeedAttribute,
                  boardAnswer(*board, address, DisplayboardCommand::GET_NAME).toString() + QStringLiteral("\r\n"));
    }
    printLineFeed(1);
}

} // namespace Kx::Qiv3::UI
