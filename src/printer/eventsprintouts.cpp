/*
 * Prints lists of events, lists of bib numbers, and the events that fall in a typed time window.
 * The two list printouts walk a proxy model row by row: one follows each row's RowIndex back to
 * the event in the events model, the other prints from the row's own values. Both run in the
 * caller's thread and hold the printer's mutex from title to footer, so text from other threads
 * cannot land between their lines. The time-window printout instead copies the event list and
 * works through it on the global thread pool.
 */
#include "printer/printer.h"

#include "printer/logcategories.h"
#include "biz/proxyrow.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "events/eventslistmodelex.h"
#include "events/eventslistsproxymodel.h"
#include "events/typedmoment.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupslistmodelex.h"

#include <QMutexLocker>
#include <QThreadPool>

#include <stdexcept>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;

// The event line of a listed event: printed even while the times of day are
// not printed.
constexpr uint ListedLineOption = 1;
// The name column of the numbers list.
constexpr int NumbersNameColumns = 17;

// The reduced-printout option while one list is printed, then as it was.
class ReducedPrintoutOverride
{
public:
    // Passing false leaves the option alone rather than turning it off, so a printer already set
    // to reduced lines keeps them. The old value is read before the option is changed.
    ReducedPrintoutOverride(Printer& printer, bool reduced)
        : m_printer(printer), m_before(printer.isReducedPrintout()), m_overridden(reduced)
    {
        if (m_overridden)
            m_printer.setIsReducedPrintout(true);
    }
    // Runs on an exception too. In printEvents the guard is declared after the lock and outside
    // the try block, so the option goes back after the catch block has run and while the mutex is
    // still held.
    ~ReducedPrintoutOverride()
    {
        if (m_overridden)
            m_printer.setIsReducedPrintout(m_before);
    }
    ReducedPrintoutOverride(const ReducedPrintoutOverride&) = delete;
    ReducedPrintoutOverride& operator=(const ReducedPrintoutOverride&) = delete;

private:
    Printer& m_printer;
    bool m_before;
    bool m_overridden;
};

// A time of day with a date, as the window's ends are typed; none unless
// both read.
boost::optional<qint64> windowEnd(const QString& timeText, const QString& dateText)
{
    return typedMoment(timeText, dateText);
}

} // namespace

// Prefers the model given to setModels and falls back to the open race's own when that one is
// missing or of another type. The result is null when there is no race either, so callers must
// check it.
EventsListModelEx* Printer::listEventsModel() const
{
    if (auto* events = qobject_cast<EventsListModelEx*>(eventsModel()))
        return events;
    const RunningRace* race = runningRace();
    return race ? race->eventsModel() : nullptr;
}

// Follows the same order of choice as listEventsModel, with the same null result.
GroupsListModelEx* Printer::listGroupsModel() const
{
    if (auto* groups = qobject_cast<GroupsListModelEx*>(groupsModel()))
        return groups;
    const RunningRace* race = runningRace();
    return race ? race->groupsModel() : nullptr;
}

void Printer::printListTitle(const QString& title)
{
    printText(FeedMode, FeedAttribute, QStringLiteral("***") + title + QStringLiteral("***"));
    printCrLf(2);
}

void Printer::printListTotal(int total)
{
    printCrLf(1);
    printText(FeedMode, FeedAttribute, tr("Total") + QStringLiteral(": ") + QString::number(total));
    printLineFeed(1);
}

// The run number only adds a heading, and 0 leaves it out; which rows are printed is up to the
// proxy alone.
void Printer::printEvents(QObject* objEventsProxyModel, const QString& title, bool reducedPrintout, int run)
{
    auto* proxy = qobject_cast<EventsListsProxyModel*>(objEventsProxyModel);
    if (!proxy) {
        qCWarning(lcPrinter) << "printEvents: not an events list" << objEventsProxyModel;
        return;
    }
    // The print helpers lock this mutex again while it is held here, so it has to be recursive.
    QMutexLocker lock(&m_mutex);
    ReducedPrintoutOverride reduced(*this, reducedPrintout);
    try {
        printListTitle(title);
        if (run != 0)
            printText(TextMode, TextAttribute,
                      tr("Run") + QLatin1Char(' ') + QString::number(run) + QStringLiteral("\r\n"));
        printText(ListMode, ListOpenAttribute, QString());
        EventsListModelEx* events = listEventsModel();
        const int rows = proxy->rowCount();
        // Without an events model the loop body never runs, but the title, total and footer are
        // still printed.
        for (int row = 0; row < rows && events; ++row) {
            // A row whose event has gone is left out.
            if (const EventPtr event = events->getEventByRowIndex(ProxyRow(*proxy, row).number("RowIndex")))
                printEventLine(event, boost::none, ListedLineOption);
        }
        // The total is the proxy's row count, so rows left out above still count: 10 rows with 2
        // events gone give 8 lines and a total of 10.
        printListTotal(rows);
        printStandardFooter();
    } catch (const std::exception& failure) {
        reportPrintoutError(tr("Error printing events"), "Kx::Qiv3::UI::Printer::printEvents", failure);
    }
}

// Needs no events model, as each row carries what is printed. Unlike in printEvents, run 0 gets a
// heading too, shown as "All".
void Printer::printEventsNumbers(QObject* objEventsProxyModel, const QString& title, int run)
{
    auto* proxy = qobject_cast<EventsListsProxyModel*>(objEventsProxyModel);
    if (!proxy) {
        qCWarning(lcPrinter) << "printEventsNumbers: not an events list" << objEventsProxyModel;
        return;
    }
    QMutexLocker lock(&m_mutex);
    try {
        printListTitle(title);
        const QString shownRun = run == 0 ? tr("All") : QString::number(run);
        printText(TextMode, TextAttribute, tr("Run") + QLatin1Char(' ') + shownRun + QStringLiteral("\r\n"));
        printText(ListMode, ListOpenAttribute, QString());
        const int rows = proxy->rowCount();
        for (int row = 0; row < rows; ++row)
            printNumbersRow(ProxyRow(*proxy, row));
        printListTotal(rows);
        printStandardFooter();
    } catch (const std::exception& failure) {
        reportPrintoutError(tr("Error printing events"), "Kx::Qiv3::UI::Printer::printEventsNumbers", failure);
    }
}

// In a group-start race a start marked not started stands for its group:
// its bib is the group's number.
void Printer::printNumbersRow(const ProxyRow& row)
{
    const uint bib = uint(row.number("BibNumber"));
    const uint run = uint(row.number("Run"));
    const RunningRace* race = runningRace();
    const bool isGroupRow = race && race->programType() == RaceParameters::GroupStartProgram
                            && row.number("LogicalChannel") == Qiv3Enum::QSTART
                            && (row.number("Flag") & EventFlags::NP_FLAG) != 0;
    QString text;
    if (isGroupRow) {
        // Groups count from 1 and the model from 0, so bib 3 reads entry 2. The test for bib > 0
        // keeps bib 0 from wrapping round to the largest uint; its name stays empty.
        if (const GroupsListModelEx* groups = listGroupsModel(); groups && bib > 0)
            text = groups->getGroupName(run, bib - 1);
        printText(TextMode, TextAttribute, tr("Gr", "Group"));
        // "Gr" and "%3u " fill six columns, as "%5u " does in the other branch, so the names line
        // up: bib 7 gives "Gr  7 " or "    7 ". A translation of another length would shift them.
        printf(int(TextMode), int(TextAttribute), "%3u ", bib);
    } else {
        QString nation;
        // The call hands back a nation as well, which this list does not print. With no race or no
        // athletes model the name column stays blank.
        if (AthletesListModelEx* athletes = race ? race->athletesModel() : nullptr)
            athletes->getNameByBibNumber(bib, run, text, nation);
        printf(int(TextMode), int(TextAttribute), "%5u ", bib);
    }
    QString fitted;
    Utils::fitTextToColumns(text, fitted, NumbersNameColumns, false);
    printText(TextMode, TextAttribute, fitted + QStringLiteral("\r\n"));
}

// Prints nothing when either end of the window cannot be read or there is no events model.
// Otherwise it returns at once and the lines follow from a pool thread.
void Printer::printLastEventsWithTimeLimits(int count, const QString& fromTimeString, const QString& fromDateString,
                                            const QString& toTimeString, const QString& toDateString)
{
    const boost::optional<qint64> from = windowEnd(fromTimeString, fromDateString);
    const boost::optional<qint64> to = windowEnd(toTimeString, toDateString);
    EventsListModelEx* events = listEventsModel();
    if (!from || !to || !events)
        return;
    // The list as it is now; the job never reads the model's rows again.
    const QVector<EventPtr> listed = events->events();
    // The count is applied before the time window: with 100 events and a count of 10 the job
    // starts at index 90, and those outside the window are then dropped, so fewer than 10 may be
    // printed. A count of 0 or less, or one not below the list's size, takes the whole list.
    const int first = count > 0 && count < listed.size() ? listed.size() - count : 0;
    const qint64 start = *from;
    const qint64 end = *to;
    // The job holds the printer by plain pointer, so the printer must live until it has finished.
    QThreadPool::globalInstance()->start([this, listed, first, start, end] {
        try {
            for (int i = first; i < listed.size(); ++i) {
                const EventPtr& event = listed.at(i);
                // Both ends of the window belong to it, and an event without a time is skipped.
                if (event && event->Ticks() && *event->Ticks() >= start && *event->Ticks() <= end)
                    printEventLine(event, boost::none, ListedLineOption);
            }
        } catch (const std::exception& failure) {
            // An exception that left the job would end the program, so it is logged here.
            KX_LOG_EXCEPTION(failure);
        }
        // Placed after the catch block so that it runs on failure too, before the pool reuses the
        // thread.
        Dal_QxORM::removeDatabaseByThread();
    });
}

} // namespace Kx::Qiv3::UI
