/*
 * Prints a race's starting list row by row, in the order of the proxy model, and closes it with a
 * count of the rows printed. The entry method checks the model and the race, takes the printer's
 * mutex and lets a short-lived helper object do the layout. The helper picks one of two layouts
 * from the program type: numbered positions under run, group, column and date headings, or pairs
 * of rows under a run and challenge heading. What precedes a row follows from flags that earlier
 * rows left behind, so the heading steps must keep their order.
 */
#include "printer/printer.h"

#include "printer/logcategories.h"
#include "printer/printoutpen.h"

#include "biz/proxyrow.h"
#include "core/datetime.h"
#include "core/utils.h"
#include "events/displayboardcommand.h"
#include "events/duallanes.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistsproxymodel.h"

#include <QDateTime>
#include <QMutexLocker>

#include <stdexcept>

namespace Kx::Qiv3::UI {

namespace {

// The name column beside a nation, and without one.
constexpr int NameColumnsWithNation = 9;
// Wider by the nation's three letters and the space after them: 3 + 1 + 9 = 13.
constexpr int NameColumns = 13;
// A gap or a start time under a name starts a line of its own, under the
// name.
const QString TimeUnderName = QStringLiteral("\r\n") + QString(11, QLatin1Char(' '));
// The time-of-day part in whole seconds: a gap with its sign, a start time
// without.
constexpr uint GapFormat = Qiv3Enum::QFMT_GAP + 5;
constexpr uint StartTimeFormat = Qiv3Enum::QFMT_RUNNING + 5;
// Bibs that name no athlete on a track.
constexpr uint NoBib = 0;
constexpr uint UnassignedBib = DisplayboardCommand::NO_TRACK_ATHLETE;

QString crLf()
{
    return QStringLiteral("\r\n");
}

boost::optional<QDateTime> dateTimeOf(const ProxyRow& row, const char* role)
{
    // A missing role and a value that is no valid date and time both come out as none, so callers
    // need a single test.
    if (!row.has(role))
        return boost::none;
    const QDateTime value = row.value(role).toDateTime();
    return value.isValid() ? boost::optional<QDateTime>(value) : boost::none;
}

// One starting-list printout: the rows in the page's order, in the
// ordinary or the two-track layout.
class StartingListPrintout : private PrintoutPen
{
public:
    // m_dual stays null when the race has no program or the program has no dual lanes. The layout
    // is chosen by program type alone, so the two-track methods test the pointer before they use
    // it.
    StartingListPrintout(Printer& printer, const RunningRace& race, const StartingListsProxyModel& proxy,
                         const GroupsListModelEx* groups, bool printGap)
        : PrintoutPen(printer), m_race(race), m_proxy(proxy), m_groups(groups), m_printGap(printGap),
          m_dual(race.program() ? race.program()->dualLanes() : nullptr)
    {
    }

    void printRows()
    {
        const bool dualLayout = m_race.programType() == RaceParameters::ParallelSlalomProgram
                                || m_race.programType() == RaceParameters::DualTimerProgram;
        for (int i = 0; i < m_proxy.rowCount(); ++i) {
            const ProxyRow row(m_proxy, i);
            if (dualLayout)
                printTrackRow(row, i);
            else
                printRow(row);
        }
    }

    void printTotal()
    {
        text(crLf());
        m_printer.printText(Printer::FeedMode, Printer::FeedAttribute,
                            Printer::tr("Total") + QStringLiteral(": ") + QString::number(m_total));
    }

private:

    bool namesPrinted() const { return m_printer.isNamePrintoutEnabled(); }
    bool nationsPrinted() const { return m_printer.isNationPrintoutEnabled(); }

    // A row of another run than the last heading's; a row without a run
    // belongs to the last.
    bool takesNewRun(const QString& run)
    {
        // m_lastRun starts empty. Runs 1, empty, 1, 2 give a heading for the first 1 and for the
        // 2; a run that comes back after another one gets its heading again.
        if (run == m_lastRun || run.isEmpty())
            return false;
        m_lastRun = run;
        return true;
    }

    // --- The ordinary layout ---

    void printRow(const ProxyRow& row)
    {
        const QString bib = row.text("BibNumber");
        // Leaves before any state changes: a row without a bib takes no position, opens no run or
        // group and is not in the total.
        if (bib.isEmpty())
            return;
        const QString run = row.text("Run");
        // The order matters: a new run sets the flags that takeGroup and printColumnHeading read,
        // and a group name asks for the column heading once more.
        printRunHeading(run);
        const boost::optional<QDateTime> gap = takeGroup(row, bib, run);
        printColumnHeading();
        const boost::optional<QDateTime> startTime = dateTimeOf(row, "StartTime");
        printDateLine(startTime);
        // Position and bib fill five columns each, like the two halves of the heading "#Sta Num.
        // ": position 3 with bib 42 takes ten columns. A longer bib is not cut and pushes the name
        // to the right.
        text(QString::asprintf("%-4d ", m_position++) + bib.leftJustified(5));
        if (namesPrinted())
            printName(row);
        if (gap) {
            feedText(namesPrinted() ? TimeUnderName : QStringLiteral(" "));
            printTimeOfDay(GapFormat, *gap);
        }
        if (startTime) {
            // The start time stays on the bib's line only when neither a name nor a gap went there
            // before it.
            feedText(!namesPrinted() && !gap ? QStringLiteral(" ") : TimeUnderName);
            printTimeOfDay(StartTimeFormat, *startTime);
        }
        text(crLf());
        ++m_total;
    }

    // Each run starts its heading, its column heading and its positions
    // anew.
    void printRunHeading(const QString& run)
    {
        if (!takesNewRun(run))
            return;
        // The flag is still set before the first column heading of the list, so a run heading at
        // the very top gets no empty line above it.
        if (!m_headingWanted)
            m_printer.printLineFeed(1);
        text(Printer::tr("Run") + QLatin1Char(' ') + run + crLf());
        m_groupPending = true;
        m_headingWanted = true;
        m_position = 1;
    }

    // A row of a group that carries the group's gap opens the group; the
    // first row after it without a gap prints the group's name. The gap,
    // when the row has one.
    boost::optional<QDateTime> takeGroup(const ProxyRow& row, const QString& bib, const QString& run)
    {
        // Without these two the group state stays as it is, and a gap the row may carry is not
        // reported.
        if (!row.has("Reference") || run.isEmpty())
            return boost::none;
        if (const boost::optional<QDateTime> gap = dateTimeOf(row, "Gap")) {
            // Rows with a gap, without, without print the group's name once, above the second row:
            // the gap row sets the flag and the next row uses it up.
            m_groupPending = true;
            return gap;
        }
        if (m_groupPending) {
            m_groupPending = false;
            m_printer.printLineFeed(1);
            // The name is empty for a bib without a group or without a groups model; the line
            // feeds and the renewed column heading come all the same.
            feedText(groupName(bib.toUInt(), run.toUInt()));
            m_printer.printLineFeed(1);
            m_headingWanted = true;
        }
        return boost::none;
    }

    QString groupName(uint bib, uint run) const
    {
        const boost::optional<uint> group = m_groups ? m_groups->getGroup(bib, run) : boost::none;
        return group ? m_groups->getGroupName(run, *group) : QString();
    }

    void printColumnHeading()
    {
        if (!m_headingWanted)
            return;
        m_headingWanted = false;
        text(crLf());
        feedText(QStringLiteral("#Sta Num. "));
        if (m_printGap) {
            feedText(QStringLiteral("Gap"));
            text(crLf());
        }
        if (namesPrinted()) {
            if (nationsPrinted())
                feedText(QStringLiteral("Nat "));
            feedText(QStringLiteral("Name"));
        }
        text(crLf());
    }

    void printDateLine(const boost::optional<QDateTime>& startTime)
    {
        // A new run does not reset m_lastDate: on the same day it prints no second date, while the
        // first start after midnight does. Rows without a start time leave the date as it is.
        if (!startTime || (m_lastDate && m_lastDate->date() == startTime->date()))
            return;
        m_lastDate = startTime;
        text(crLf() + Printer::tr("Date: "));
        m_printer.printDate(int(Printer::TextMode), int(Printer::TextAttribute), DateTime::qDateTimeToTicks(*startTime),
                            true);
    }

    void printName(const ProxyRow& row)
    {
        const QString name = Printer::athleteDisplayName(row.text("Surname"), row.text("Name"));
        QString fitted;
        if (nationsPrinted()) {
            Utils::fitTextToColumns(name, fitted, NameColumnsWithNation, false);
            // The nation takes three columns whatever its text: two letters get a space in front,
            // and what follows the third letter is cut.
            text(row.text("Nation").left(3).rightJustified(3) + QLatin1Char(' ') + fitted + crLf());
        } else {
            Utils::fitTextToColumns(name, fitted, NameColumns, false);
            text(fitted + crLf());
        }
    }

    void printTimeOfDay(uint format, const QDateTime& time)
    {
        m_printer.printTime(int(Printer::TextMode), int(Printer::TextAttribute), format,
                            DateTime::qDateTimeToTicks(time), 0, 0, false, m_race.isOnlySeconds());
    }

    // --- The two-track layout: two rows a challenge ---

    void printTrackRow(const ProxyRow& row, int index)
    {
        printTrackRunHeading(row.text("Run"));
        // The row's index alone makes the pairs: rows 0 and 1 are challenge 1, rows 8 and 9
        // challenge 5, and the even row is on the first track. The count does not restart with a
        // run, so a track without an athlete still needs its row in the model.
        printChallengeHeading(uint(index / 2 + 1));
        const QString track = m_dual ? m_dual->getTrackName(index % 2) : QString();
        feedText(track.left(6).rightJustified(6) + QStringLiteral(": "));
        const QString bibText = row.text("BibNumber");
        bool isNumber = false;
        const uint bib = bibText.toUInt(&isNumber);
        if (isNumber && bib != NoBib && bib != UnassignedBib)
            text(bibText.leftJustified(5));
        else
            text(Printer::tr("Not assigned"));
        if (namesPrinted()) {
            text(crLf());
            printName(row);
        }
        text(crLf());
        // Counts rows marked as not assigned too, unlike the ordinary layout, which skips a row
        // without a bib.
        ++m_total;
    }

    // With phase brackets the run's tens name its phase.
    void printTrackRunHeading(const QString& run)
    {
        if (!takesNewRun(run))
            return;
        // Makes the challenge heading print again under the new run, even with an unchanged
        // number, and without an empty line above it.
        m_lastChallenge.clear();
        feedText(QStringLiteral("\r"));
        feedText(QStringLiteral("\n"));
        if (m_dual && m_dual->isUsePhaseBracket()) {
            // Run 23 prints as run 3, while getPhaseName is given the whole 23.
            const uint number = run.toUInt();
            text(Printer::tr("Run") + QLatin1Char(' ') + QString::number(number % 10) + crLf());
            const QString phase = m_dual->getPhaseName(int(number));
            if (!phase.isEmpty())
                text(phase);
        } else {
            text(Printer::tr("Run") + QLatin1Char(' ') + run + crLf());
        }
        text(crLf());
    }

    void printChallengeHeading(uint challenge)
    {
        const QString number = QString::number(challenge);
        if (m_lastChallenge == number)
            return;
        if (!m_lastChallenge.isEmpty())
            text(crLf());
        m_lastChallenge = number;
        text(Printer::tr("Challenge") + QLatin1Char(' ') + number + crLf());
    }

    const RunningRace& m_race;
    const StartingListsProxyModel& m_proxy;
    const GroupsListModelEx* m_groups;
    // Decides about the "Gap" column heading alone; a gap found in a row is printed either way.
    const bool m_printGap;
    const DualLanes* m_dual;
    QString m_lastRun;
    bool m_headingWanted = true;
    bool m_groupPending = true;
    int m_position = 1;
    boost::optional<QDateTime> m_lastDate;
    QString m_lastChallenge;
    int m_total = 0;
};

} // namespace

void Printer::printStartingList(QObject* objStartingListProxyModel, bool printGap)
{
    auto* proxy = qobject_cast<StartingListsProxyModel*>(objStartingListProxyModel);
    const RunningRace* race = runningRace();
    if (!proxy || !race) {
        qCWarning(lcPrinter) << "printStartingList: needs a starting list of the open race"
                             << objStartingListProxyModel;
        return;
    }
    // Held until the footer is out, so the statistics printout, which takes the same mutex, cannot
    // get in between.
    QMutexLocker lock(&m_mutex);
    StartingListPrintout printout(*this, *race, *proxy, listGroupsModel(), printGap);
    try {
        printRaceHeader(tr("Starting List"));
        printCrLf(1);
        printout.printRows();
        printout.printTotal();
    } catch (const std::exception& failure) {
        reportPrintoutError(tr("Error printing stating list"), "Kx::Qiv3::UI::Printer::printStartingList", failure);
    }
    // Outside the try block, so a list broken off by a reported exception still gets its footer.
    printStandardFooter();
}

} // namespace Kx::Qiv3::UI
