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

#include <algorithm>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

enum ReportType { Combined = 0, OnlyGeneral = 1, OnlyByRuns = 2, OnlyByAthletes = 3 };

// Beside the penalty column the layout has room for one lap block less:
// the rows get no more blocks than their columns have.
constexpr int MaxLapBlocksBesidePenalty = 3;
constexpr int NoDataMilliseconds = 1500;

QStringList reportTypes()
{
    return {ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Combined")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only General")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only By runs")),
            ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Only By athletes"))};
}

bool isFilled(const QVariant& value)
{
    return isPresent(value) && !value.toString().trimmed().isEmpty();
}

// One table being filled: its title, its rows and where a new group starts.
struct ResultsTable
{
    QString title;
    ReportCells cells;
    int rows = 0;
    int position = 1;
    boost::optional<QString> group;

    void restart()
    {
        cells.clear();
        rows = 0;
        position = 1;
    }
};

// What the whole report shows, decided once from the race and its rows.
struct ResultsFacts
{
    int lapCount = 0;
    int maxRun = 0;
    bool athletes = false;
    bool info = false;
    bool groups = false;
    bool severalRuns = false;
    bool vintage = false;
    const char* penaltyRole = "TotalPenalty";
    int linesPerRow = 1;
    QVariant referenceTime;
};

class ResultsReport
{
public:
    ResultsReport(ReportPrinter& printer, ResultsListsProxyModel& proxy, const ResultsFacts& facts,
                  const ReportLapCache::Turn& turn)
        : m_printer(printer), m_proxy(proxy), m_facts(facts), m_turn(turn), m_lapCache(turn)
    {
    }

    // The general part, printed or only read for the athletes' bibs.
    void generalPart(bool print)
    {
        QList<ReportColumn> columns;
        buildResultColumns(columns, m_facts.vintage, m_facts.athletes, m_facts.info, m_facts.lapCount, false, false);
        RowCellOptions options = rowOptions();
        options.showAthlete = m_facts.athletes;
        options.runVisible = m_facts.severalRuns;
        ResultsTable table;
        table.title = ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "General"));
        const QVariant reference = m_facts.groups ? m_facts.referenceTime : QVariant();
        for (int m = 0; m < m_proxy.rowCount(); ++m) {
            const ProxyRow row(m_proxy, m);
            const boost::optional<uint> group = m_facts.groups ? groupOf(row.value("Group")) : boost::none;
            if (m_facts.groups && print)
                followGroup(table, groupText(row), columns, [](const QString& text) { return text; });
            noteBib(row);
            if (print)
                addRow(table, row, m, options, group, reference);
            else if (m % ReportTexts::RowsPerTurn == 0)
                m_turn();
        }
        if (print)
            m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
    }

    void runPart(bool onNewPage)
    {
        QList<ReportColumn> columns;
        buildResultColumns(columns, m_facts.vintage, m_facts.athletes, m_facts.info, m_facts.lapCount, false, false);
        RowCellOptions options = rowOptions();
        options.showAthlete = m_facts.athletes;
        m_printer.setSubtitle(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By runs")));
        if (onNewPage)
            m_printer.newPage();
        for (int run = 1; run <= m_facts.maxRun; ++run) {
            ResultsTable table;
            m_proxy.setRun(run);
            const QString runTitle = ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "Run %1")).arg(run);
            if (m_proxy.rowCount() > 0) {
                table.title = runTitle;
                for (int m = 0; m < m_proxy.rowCount(); ++m) {
                    const ProxyRow row(m_proxy, m);
                    const boost::optional<uint> group = m_facts.groups ? groupOf(row.value("Group")) : boost::none;
                    if (m_facts.groups)
                        followGroup(table, groupText(row), columns, [&runTitle](const QString& text) {
                            return runTitle + QStringLiteral(" - ") + text;
                        });
                    addRow(table, row, m, options, group, m_facts.referenceTime);
                }
                m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
            }
            m_turn();
        }
    }

    void athletePart(bool onNewPage)
    {
        QList<ReportColumn> columns;
        buildResultColumns(columns, m_facts.vintage, false, m_facts.info, m_facts.lapCount, false, true);
        RowCellOptions options = rowOptions();
        options.runVisible = m_facts.severalRuns;
        options.runOnly = true;
        m_printer.setSubtitle(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "By athletes")));
        if (onNewPage)
            m_printer.newPage();
        m_proxy.setRun(QVariant());
        std::sort(m_bibs.begin(), m_bibs.end());
        for (const int bib : qAsConst(m_bibs)) {
            ResultsTable table;
            m_proxy.setBibNumber(bib);
            if (m_proxy.rowCount() > 0) {
                table.title = QStringLiteral("#%1 %2").arg(bib).arg(ProxyRow(m_proxy, 0).text("CompleteName"));
                for (int m = 0; m < m_proxy.rowCount(); ++m)
                    addRow(table, ProxyRow(m_proxy, m), m, options, boost::none, m_facts.referenceTime);
                m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
            }
            m_turn();
        }
    }

private:
    RowCellOptions rowOptions() const
    {
        RowCellOptions options;
        options.showExtra = m_facts.info;
        options.vintageCars = m_facts.vintage;
        options.lapCount = m_facts.vintage ? std::min(m_facts.lapCount, MaxLapBlocksBesidePenalty) : m_facts.lapCount;
        return options;
    }

    static QString groupText(const ProxyRow& row)
    {
        const QString name = row.text("GroupName").trimmed();
        return name.isEmpty() ? ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "No group")) : name;
    }

    // A row of another group than the table's ends the table: the new group
    // gets a table of its own, numbered from 1.
    void followGroup(ResultsTable& table, const QString& group, const QList<ReportColumn>& columns,
                     const std::function<QString(const QString&)>& titleOf)
    {
        if (table.group && *table.group == group)
            return;
        if (table.group) {
            m_printer.printTable(table.title, table.cells, table.rows, columns, m_facts.linesPerRow);
            table.restart();
        }
        table.title = titleOf(group);
        table.group = group;
    }

    void noteBib(const ProxyRow& row)
    {
        const int bib = int(row.number("BibNumber"));
        if (!m_bibs.contains(bib))
            m_bibs.append(bib);
    }

    void addRow(ResultsTable& table, const ProxyRow& row, int m, const RowCellOptions& options,
                const boost::optional<uint>& group, const QVariant& referenceTime)
    {
        RowCellValues values = rowCellValuesOf(row, "Flag");
        values.position = table.position;
        values.extraText = row.value("Info");
        values.group = group;
        values.referenceTime = referenceTime;
        int column = 0;
        addRowCells(m_proxy, table.cells, table.rows, column, m_lapCache, options, values);
        if (m_facts.vintage)
            addPenaltyCell(table, row, column, values);
        ++table.position;
        ++table.rows;
        if (m % ReportTexts::RowsPerTurn == 0)
            m_turn();
    }

    void addPenaltyCell(ResultsTable& table, const ProxyRow& row, int column, const RowCellValues& values) const
    {
        const boost::optional<double> points = decimalIn(row.value(m_facts.penaltyRole));
        if (!isPresent(values.bib) || !isPresent(values.run) || !points
            || (values.flags.toLongLong() & ReportTexts::OutOfRankingFlags))
            return;
        addReportCell(table.cells, table.rows, column,
                      DateTime::displayPenalty(*points, Qiv3Enum::QFMT_RUNNING).trimmed());
    }

    ReportPrinter& m_printer;
    ResultsListsProxyModel& m_proxy;
    const ResultsFacts m_facts;
    const ReportLapCache::Turn m_turn;
    ReportLapCache m_lapCache;
    QList<int> m_bibs;
};

// The rows of every result of the race, in the report's order: by run time
// (or penalty), group by group.
void sortResults(ResultsListsProxyModel& proxy, ResultsListModel& results, ResultsFacts& facts,
                 bool useAveragePenalty)
{
    if (facts.vintage) {
        showResults(proxy, results,
                    useAveragePenalty ? ResultsListsProxyModel::AvgPenaltyByGroup
                                      : ResultsListsProxyModel::TotalPenaltyByGroup);
        return;
    }
    // The fastest time of all is the reference every table marks.
    showResults(proxy, results, QByteArrayLiteral("RunTime"));
    if (proxy.rowCount() > 0)
        facts.referenceTime = ProxyRow(proxy, 0).value("RunTime");
    proxy.setSortRoleName(ResultsListsProxyModel::RunTimeByGroup);
    proxy.componentComplete();
}

void scanRows(const ResultsListsProxyModel& proxy, ResultsFacts& facts)
{
    const QVariant firstRun = ProxyRow(proxy, 0).value("Run");
    for (int m = 0; m < proxy.rowCount() && !(facts.info && facts.groups && facts.severalRuns); ++m) {
        const ProxyRow row(proxy, m);
        facts.info = facts.info || isFilled(row.value("Info"));
        facts.groups = facts.groups || isFilled(row.value("GroupName"));
        facts.severalRuns = facts.severalRuns || row.value("Run").toInt() != firstRun.toInt();
    }
}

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
        if (!chosen)
            return true;
        const int type = *chosen;
        ReportHost::storeResultType(type);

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
        facts.penaltyRole = race->useAveragePenalty() ? "AvgPenalty" : "TotalPenalty";
        results->loadAllEvents(false);

        ResultsListsProxyModel proxy;
        sortResults(proxy, *results, facts, race->useAveragePenalty());
        const auto turn = [&results] {
            Utils::processEvents(1, 0);
            if (!results)
                throw Exceptions::KxException(QStringLiteral("the race closed during the report"));
        };
        turn();
        if (proxy.rowCount() == 0) {
            run.hideWait();
            ReportHost::message(ReportTexts::text(QT_TRANSLATE_NOOP("PDFPrinter", "No data")), NoDataMilliseconds);
            return true;
        }
        scanRows(proxy, facts);
        facts.linesPerRow = rowLineCount(*race, facts.lapCount, race->isTrainingLight() && facts.info);

        run.printer = openResultsReport(*race, path, firstSubtitle(type, facts.groups));
        if (run.printer->failed()) {
            qCWarning(lcReports) << "Results report cannot be written to" << path;
            run.printer.reset();
            run.hideWait();
            return false;
        }
        ResultsReport report(*run.printer, proxy, facts, turn);
        report.generalPart(type == Combined || type == OnlyGeneral);
        if ((type == Combined || type == OnlyByRuns) && facts.maxRun != 1)
            report.runPart(type == Combined);
        if (type == Combined || type == OnlyByAthletes)
            report.athletePart(type == Combined);
        run.finish();
        results->clear();
        return true;
    });
}

} // namespace Kx::Qiv3::UI
