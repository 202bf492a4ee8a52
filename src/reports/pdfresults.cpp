// The results report: the general results (a table per group), the results
// of every run and of every athlete, or one of these, as the operator
// chooses.
#include "biz/proxyrow.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "racedata/athleteslistmodelex.h"
#include "ranking/resultslistmodel.h"
#include "ranking/resultslistsproxymodel.h"
#include "reports/logcategories.h"
#include "reports/pdfprinter.h"
#include "reports/reporthost.h"
#include "reports/reportprinter.h"
#include "reports/reportrun.h"
#include "reports/reporttexts.h"
#include "reports/resultcolumns.h"
#include "reports/resultsrows.h"
#include "reports/rowcells.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

// The values are the positions of the choices in reportTypes() and are also what storeResultType
// keeps, so the two lists must stay in the same order.
enum ReportType { Combined = 0, OnlyGeneral = 1, OnlyByRuns = 2, OnlyByAthletes = 3 };

constexpr int NoDataMilliseconds = 1500;

QStringList reportTypes()
{
    // QT_TRANSLATE_NOOP just marks the text for Qt's translation tools; ReportTexts::text receives
    // the plain source text at run time.
    return {ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Combined")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only General")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only By runs")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only By athletes"))};
}

// Blanks alone do not count: a value of two spaces is trimmed to an empty text and gives false.
bool isFilled(const QVariant& value)
{
    return isPresent(value) && !value.toString().trimmed().isEmpty();
}

// One table being filled: its title, its rows and the position of the next
// row.
struct ResultsTable
{
    QString title;
    ReportCells cells;
    // The index of the next row within this table, not within the proxy; addRow raises it together
    // with position, which stays one ahead.
    int rows = 0;
    int position = 1;
};

// What the whole report shows, decided once from the race and its rows.
struct ResultsFacts
{
    int lapCount = 0;
    int maxRun = 0;
    bool athletes = false;
    // This flag and the next two start as false and are raised by scanRows.
    bool info = false;
    bool groups = false;
    bool severalRuns = false;
    bool vintage = false;
    // Points to a string literal, so nothing owns or frees it.
    const char* penaltyRole = "TotalPenalty";
    int linesPerRow = 1;
    // Stays without a value in a vintage race, where the rows are sorted by penalty.
    QVariant referenceTime;
};

class ResultsReport
{
public:
    // The printer and the proxy are held by reference and must outlive this object. The facts are
    // copied, so they have to be complete before the construction.
    ResultsReport(ReportPrinter& printer, ResultsListsProxyModel& proxy, const ResultsFacts& facts,
                  const ReportLapCache::Turn& turn)
        : m_printer(printer), m_proxy(proxy), m_facts(facts), m_turn(turn), m_lapCache(turn)
    {
    }

    // The general part, printed or only read for the athletes' bibs.
    void generalPart(bool print)
    {
        // A report without general tables still needs this pass: athletePart prints from m_bibs,
        // and this fills it while the proxy is not yet filtered by run or bib.
        if (!print) {
            for (int m = 0; m < m_proxy.rowCount(); ++m) {
                noteBib(ProxyRow(m_proxy, m));
                if (m % ReportTexts::RowsPerTurn == 0)
                    m_turn();
            }
            return;
        }
        RowCellOptions options = rowOptions();
        options.showAthlete = m_facts.athletes;
        options.runVisible = m_facts.severalRuns;
        // The reference time goes to tables per group; a single general table gets none.
        const QVariant reference = m_facts.groups ? m_facts.referenceTime : QVariant();
        printTables(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "General")), options, reference,
                    [](const QString& group) { return group; });
    }

    void runPart(bool onNewPage)
    {
        RowCellOptions options = rowOptions();
        options.showAthlete = m_facts.athletes;
        m_printer.setSubtitle(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By runs")));
        if (onNewPage)
            m_printer.newPage();
        for (int run = 1; run <= m_facts.maxRun; ++run) {
            // The filter stays on the last run when the loop ends, which is why athletePart clears
            // it. A run without rows prints no table.
            m_proxy.setRun(run);
            const QString runTitle = ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Run %1")).arg(run);
            if (m_proxy.rowCount() > 0)
                printTables(runTitle, options, m_facts.referenceTime, [&runTitle](const QString& group) {
                    return runTitle + QStringLiteral(" - ") + group;
                });
            m_turn();
        }
    }

    void athletePart(bool onNewPage)
    {
        QList<ReportColumn> columns;
        // The athlete column is left out because the table's title names the athlete. The last
        // argument and options.runOnly are set together so that the cells match the columns.
        buildResultColumns(columns, m_facts.vintage, false, m_facts.info, m_facts.lapCount, false, true);
        RowCellOptions options = rowOptions();
        options.runVisible = m_facts.severalRuns;
        options.runOnly = true;
        m_printer.setSubtitle(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By athletes")));
        if (onNewPage)
            m_printer.newPage();
        // An empty value lifts the run filter left by runPart, so an athlete's table covers the
        // results of all runs.
        m_proxy.setRun(QVariant());
        // The bibs were noted in the order of the rows; 12, 3, 7 are printed as 3, 7, 12.
        std::sort(m_bibs.begin(), m_bibs.end());
        for (const int bib : qAsConst(m_bibs)) {
            ResultsTable table;
            m_proxy.setBibNumber(bib);
            if (m_proxy.rowCount() > 0) {
                // The name is filled in last, so a percent sign followed by a digit in it is not
                // taken for a place marker.
                table.title = QStringLiteral("#%1 %2").arg(bib).arg(ProxyRow(m_proxy, 0).text("CompleteName"));
                for (int m = 0; m < m_proxy.rowCount(); ++m) {
                    addRow(table, ProxyRow(m_proxy, m), options, boost::none, m_facts.referenceTime);
                    if (m % ReportTexts::RowsPerTurn == 0)
                        m_turn();
                }
                m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
            }
            m_turn();
        }
    }

private:
    // The settings the parts have in common; athlete, run visibility and runOnly are left for the
    // caller to set.
    RowCellOptions rowOptions() const
    {
        RowCellOptions options;
        options.showExtra = m_facts.info;
        options.vintageCars = m_facts.vintage;
        // The rows get no more lap blocks than their columns have: beside
        // the penalty column the layout may have one less.
        options.lapCount = resultColumnLapGroups(m_facts.vintage, m_facts.lapCount, false);
        return options;
    }

    static QString groupText(const ProxyRow& row)
    {
        const QString name = row.text("GroupName").trimmed();
        // Rows with a missing or blank group name share this text and so end up in one table.
        return name.isEmpty() ? ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "No group")) : name;
    }

    // The group texts of the rows the proxy shows, in the order of their
    // first rows.
    QStringList groupTexts()
    {
        // Rows with the groups A, none, A, B give the texts A, "No group", B, which is also the
        // order of the tables.
        QStringList texts;
        for (int m = 0; m < m_proxy.rowCount(); ++m) {
            const QString text = groupText(ProxyRow(m_proxy, m));
            if (!texts.contains(text))
                texts.append(text);
            if (m % ReportTexts::RowsPerTurn == 0)
                m_turn();
        }
        return texts;
    }

    // The rows the proxy shows in one table titled title; in a race with
    // groups a table per group (titleOf names it), each numbered from 1 and
    // holding its rows in the proxy's order. The proxy sorts rows without a
    // group among those of the first group, so a group's rows need not
    // follow each other.
    void printTables(const QString& title, const RowCellOptions& options, const QVariant& referenceTime,
                     const std::function<QString(const QString&)>& titleOf)
    {
        QList<ReportColumn> columns;
        buildResultColumns(columns, m_facts.vintage, m_facts.athletes, m_facts.info, m_facts.lapCount, false, false);
        // Without groups, the list of one empty text makes the loop below run once and take in
        // every row.
        const QStringList groups = m_facts.groups ? groupTexts() : QStringList{QString()};
        for (const QString& group : groups) {
            ResultsTable table;
            table.title = m_facts.groups ? titleOf(group) : title;
            // The proxy is read from the start for each group, because a group's rows may be
            // scattered: 3 groups over 100 rows mean 300 row reads.
            for (int m = 0; m < m_proxy.rowCount(); ++m) {
                const ProxyRow row(m_proxy, m);
                if (m_facts.groups && groupText(row) != group)
                    continue;
                noteBib(row);
                // The tables are split by the group's name, while the row's values carry what
                // groupOf makes of the Group role.
                addRow(table, row, options, m_facts.groups ? groupOf(row.value("Group")) : boost::none,
                       referenceTime);
                if (m % ReportTexts::RowsPerTurn == 0)
                    m_turn();
            }
            m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
        }
    }

    // Keeps a bib once however many results it has, since athletePart prints one table per entry.
    void noteBib(const ProxyRow& row)
    {
        const int bib = int(row.number("BibNumber"));
        if (!m_bibs.contains(bib))
            m_bibs.append(bib);
    }

    void addRow(ResultsTable& table, const ProxyRow& row, const RowCellOptions& options,
                const boost::optional<uint>& group, const QVariant& referenceTime)
    {
        RowCellValues values = rowCellValuesOf(row, "Flag");
        // Counted per table rather than read from the model, so numbering restarts at 1 with each
        // new table.
        values.position = table.position;
        values.extraText = row.value("Info");
        values.group = group;
        values.referenceTime = referenceTime;
        int column = 0;
        addRowCells(m_proxy, table.cells, table.rows, column, m_lapCache, options, values);
        // addRowCells has moved column to the cell after its own, which is where the penalty
        // belongs.
        if (m_facts.vintage)
            addPenaltyCell(table, row, column, values);
        ++table.position;
        ++table.rows;
    }

    void addPenaltyCell(ResultsTable& table, const ProxyRow& row, int column, const RowCellValues& values) const
    {
        const boost::optional<double> points = decimalIn(row.value(m_facts.penaltyRole));
        // The test is for a missing number, not for zero, so a penalty of 0 is printed. Rows
        // without bib or run, or out of the ranking, keep the cell empty.
        if (!isPresent(values.bib) || !isPresent(values.run) || !points
            || (values.flags.toLongLong() & ReportTexts::OutOfRankingFlags))
            return;
        addReportCell(table.cells, table.rows, column,
                      DateTime::displayPenalty(*points, Qiv3Enum::QFMT_RUNNING).trimmed());
    }

    ReportPrinter& m_printer;
    // The parts change this proxy's run and bib filters, so the order in which they are called
    // matters.
    ResultsListsProxyModel& m_proxy;
    const ResultsFacts m_facts;
    const ReportLapCache::Turn m_turn;
    ReportLapCache m_lapCache;
    // Filled by generalPart and printTables, then sorted and read by athletePart.
    QList<int> m_bibs;
};

// The rows of every result of the race, in the report's order: by run time
// (or penalty), group by group.
void sortResults(ResultsListsProxyModel& proxy, ResultsListModel& results, ResultsFacts& facts,
                 bool useAveragePenalty)
{
    // A vintage race is sorted by penalty and returns here, without a reference time.
    if (facts.vintage) {
        showResults(proxy, results,
                    useAveragePenalty ? ResultsListsProxyModel::AvgPenaltyByGroup
                                      : ResultsListsProxyModel::TotalPenaltyByGroup);
        return;
    }
    // The fastest time of all is the reference every table marks.
    showResults(proxy, results, QByteArrayLiteral("RunTime"));
    // Has to be read before the rows are sorted by group. If group A's best is 62.0 and group B's
    // is 60.5, row 0 holds 60.5 now, but would hold 62.0 once group A comes first.
    if (proxy.rowCount() > 0)
        facts.referenceTime = ProxyRow(proxy, 0).value("RunTime");
    proxy.setSortRoleName(ResultsListsProxyModel::RunTimeByGroup);
    // The proxy is created in C++, so no QML engine makes this call; it follows the change of the
    // sort role.
    proxy.componentComplete();
}

void scanRows(const ResultsListsProxyModel& proxy, ResultsFacts& facts)
{
    // Reads row 0 without a check, so the proxy must not be empty; printResults returns before
    // this call when it is.
    const QVariant firstRun = ProxyRow(proxy, 0).value("Run");
    // Stops as soon as the three flags are true, since further rows could not change them.
    for (int m = 0; m < proxy.rowCount() && !(facts.info && facts.groups && facts.severalRuns); ++m) {
        const ProxyRow row(proxy, m);
        facts.info = facts.info || isFilled(row.value("Info"));
        facts.groups = facts.groups || isFilled(row.value("GroupName"));
        // Runs 1, 1, 2 raise the flag at the third row, because each run is compared with that of
        // the first row.
        facts.severalRuns = facts.severalRuns || row.value("Run").toInt() != firstRun.toInt();
    }
}

// The printer is opened with this subtitle, so the first page has one before a part is printed;
// runPart and athletePart then set their own.
QString firstSubtitle(int type, bool groups)
{
    if (type == OnlyByRuns)
        return ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By runs"));
    if (type == OnlyByAthletes)
        return ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By athletes"));
    return groups ? ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By groups"))
                  : ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "General"));
}

std::unique_ptr<ReportPrinter> openResultsReport(RaceState& race, const QString& path, const QString& subtitle)
{
    const Entities::EntityPtr<Entities::Race> entity = race.race();
    if (!entity)
        throw Exceptions::KxException(QStringLiteral("no race entity"));
    const boost::optional<QDateTime> date = entity->RaceDate();
    if (!date)
        throw Exceptions::KxException(QStringLiteral("the race has no date"));
    const QString results = ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Results"));
    // The results text serves as title and also fills the place where the rankings report puts the
    // program; the subtitle takes that of the configuration.
    return std::make_unique<ReportPrinter>(path, results, results, subtitle, entity->RaceName(),
                                           date->toString(ReportHost::dateFormat()),
                                           QCoreApplication::applicationName(), ReportHost::serial(),
                                           ReportHost::version());
}

} // namespace

bool PDFPrinter::printResults(const QString& path)
{
    return runReport(__func__, path, [&](ReportRun& run) {
        const QSharedPointer<RaceState> race = RaceState::current();
        if (!race)
            throw Exceptions::KxException(QStringLiteral("no open race"));
        const boost::optional<int> chosen =
            ReportHost::choose(ReportHost::resultType(),
                               ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Report type")), reportTypes(),
                               ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Ok")),
                               ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Cancel")));
        // Cancelling counts as success: no file is opened and the stored type stays as it was.
        if (!chosen)
            return true;
        const int type = *chosen;
        // Stored before the results are loaded, so the choice is remembered even when the report
        // then fails or finds no data.
        ReportHost::storeResultType(type);

        // Shown after the choice has been made, so the overlay is not up while the operator picks
        // a type.
        run.showWait();
        // The race may close while the user interface has its turn; its
        // models go with it.
        const QPointer<ResultsListModel> results = race->resultsModel();
        EventsListModelEx* events = race->eventsModel();
        if (!results || !events)
            throw Exceptions::KxException(QStringLiteral("the race has no results"));
        ResultsFacts facts;
        facts.lapCount = std::min(int(events->getMaxLapNumber()), MaxReportLapBlocks);
        facts.maxRun = int(events->getMaxRun());
        facts.athletes = race->athletesModel() && race->athletesModel()->rowCount(QModelIndex()) > 0;
        facts.vintage = race->isVintageCarsRace();
        // Must follow the same switch as the sort role in sortResults, or the printed penalties
        // would not match the order of the rows.
        facts.penaltyRole = race->useAveragePenalty() ? "AvgPenalty" : "TotalPenalty";
        results->loadAllEvents(false);
        // Every way out lets go of the loaded results; the race may have
        // closed with its models in a turn of the user interface.
        const auto emptied = qScopeGuard([&results] {
            if (results)
                results->clear();
        });

        ResultsListsProxyModel proxy;
        sortResults(proxy, *results, facts, race->useAveragePenalty());
        const auto turn = [&results] {
            Utils::processEvents(1, 0);
            if (!results)
                throw Exceptions::KxException(QStringLiteral("the race closed during the report"));
        };
        // The first turn comes before the rows are counted, so a race closed by now ends in the
        // exception and not in a "No data" message.
        turn();
        if (proxy.rowCount() == 0) {
            // The printer has not been opened yet, so no file needs removing; the overlay goes
            // before the message appears.
            run.hideWait();
            ReportHost::message(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "No data")), NoDataMilliseconds);
            return true;
        }
        // Fills the flags that the line count, the subtitle and the report's copy of the facts
        // depend on, so it has to come before all three.
        scanRows(proxy, facts);
        facts.linesPerRow = rowLineCount(*race, facts.lapCount, race->isTrainingLight() && facts.info);

        run.printer = openResultsReport(*race, path, firstSubtitle(type, facts.groups));
        if (run.printer->failed()) {
            qCWarning(lcReports) << "Results report cannot be written to" << path;
            run.printer.reset();
            // Unlike in printRankings, the overlay is already up here, and a plain return does not
            // pass through runReport's handler, which would hide it.
            run.hideWait();
            return false;
        }
        ResultsReport report(*run.printer, proxy, facts, turn);
        // Called for each type, since with false it still gathers the bibs.
        report.generalPart(type == Combined || type == OnlyGeneral);
        // In the combined report the part starts on a new page after the general tables; printed
        // alone, it uses the page the printer began with.
        if ((type == Combined || type == OnlyByRuns) && facts.maxRun != 1)
            report.runPart(type == Combined);
        // Comes last because it leaves the proxy filtered to one bib; a part printed after it
        // would see that athlete's rows alone.
        if (type == Combined || type == OnlyByAthletes)
            report.athletePart(type == Combined);
        // The report object still refers to the printer, so none of its methods may be called
        // after this.
        run.printer.reset();
        run.hideWait();
        return true;
    });
}

} // namespace Kx::Qiv3::UI
