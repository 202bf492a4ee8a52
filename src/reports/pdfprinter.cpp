/*
 * Prints a ranking list as PDF tables and holds the frame that reports run in. runReport takes the
 * report slot, calls a body and cleans up when the body throws; printRankings passes such a body,
 * which opens the printer, fixes the layout, turns proxy rows into cells and prints a table
 * whenever the section title changes. ReportRun carries the printer and the overlay flag from the
 * body to the cleanup, so a body has to keep both current. The user interface gets a turn between
 * rows, so the proxy can vanish while the report runs.
 */
#include "reports/pdfprinter.h"

#include "biz/proxyrow.h"
#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "racedata/athleteslistmodelex.h"
#include "reports/logcategories.h"
#include "reports/reporthost.h"
#include "reports/reportpaths.h"
#include "reports/reportprinter.h"
#include "reports/reportrun.h"
#include "reports/reportslot.h"
#include "reports/reporttexts.h"
#include "reports/resultcolumns.h"
#include "reports/rowcells.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>

#include <memory>

namespace Kx::Qiv3::UI {

namespace {


// What the whole report shows, decided once from the race and the call.
struct RankingsLayout
{
    RowCellOptions options;
    bool total = false;
    bool showPenalty = false;
    bool showJumping = false;
    int linesPerRow = 1;
    QList<ReportColumn> columns;
};

// 0 without an events model; otherwise the highest lap number, cut to MaxReportLapBlocks, so laps
// beyond that get no block.
int lapBlocksOf(RaceState& race)
{
    EventsListModelEx* events = race.eventsModel();
    return events ? qMin(int(events->getMaxLapNumber()), MaxReportLapBlocks) : 0;
}

RankingsLayout layoutOf(RaceState& race, int rankResultType, bool runVisible, bool isShowPenalty)
{
    RankingsLayout layout;
    // Set before the line count and the columns, which are both worked out from it.
    layout.options.lapCount = lapBlocksOf(race);
    layout.options.showAthlete = race.athletesModel() && race.athletesModel()->rowCount(QModelIndex()) > 0;
    layout.options.runVisible = runVisible;
    layout.options.vintageCars = race.isVintageCarsRace();
    layout.options.noSplitPosition = isShowPenalty;
    layout.total = rankResultType == Qiv3Enum::RANK_TOTAL || rankResultType == Qiv3Enum::RANK_CHALLENGE_TOTAL;
    layout.showPenalty = isShowPenalty;
    layout.showJumping = race.isShowJumping();
    layout.linesPerRow = rowLineCount(race, layout.options.lapCount);
    buildResultColumns(layout.columns, isShowPenalty, layout.options.showAthlete, false, layout.options.lapCount,
                       layout.total, false);
    return layout;
}

RowCellValues valuesOf(const ProxyRow& row)
{
    RowCellValues values = rowCellValuesOf(row, "RankingFlag");
    // Position and group are taken from the ranking's own roles, not counted here, so a filtered
    // list keeps the positions of the ranking.
    values.position = row.value("RankingPosition");
    values.group = groupOf(row.value("RankingGroup"));
    return values;
}

// With the QRANK_JG bit set, "12.5" becomes "*12.5"; without it the text is returned as it is.
QString marked(qint64 flags, const QString& text)
{
    return ((flags & Qiv3Enum::QRANK_JG) ? QStringLiteral("*") : QString()) + text;
}

// The penalty, or the total and its gap, after the row's finish block.
void addLastColumns(ReportCells& cells, int row, int& column, const ProxyRow& proxyRow, const RankingsLayout& layout)
{
    const qint64 flags = proxyRow.number("RankingFlag");
    const QString status = ReportTexts::statusOf(flags, true);
    // A penalty excludes the total and the gap. A status text replaces the number and gets no
    // asterisk.
    if (layout.showPenalty) {
        if (proxyRow.has("Penalty"))
            addReportCell(cells, row, column,
                          status.isEmpty() ? marked(flags, DateTime::displayPenalty(
                                                               proxyRow.value("Penalty").toDouble(),
                                                               Qiv3Enum::QFMT_RUNNING).trimmed())
                                           : status);
        return;
    }
    if (!layout.total || !proxyRow.has("NetTime"))
        return;
    addReportCell(cells, row, column,
                  status.isEmpty()
                      ? marked(flags, DateTime::displayNetTime(proxyRow.number("NetTime"), 0, boost::optional<bool>())
                                          .trimmed())
                      : status);
    ++column;
    // The total is already written here; only the gap is dropped for show jumping, rows out of the
    // ranking or a model without the role.
    if (!proxyRow.has("TimeGap") || layout.showJumping || (flags & ReportTexts::OutOfRankingFlags))
        return;
    const QString gap =
        DateTime::displayTimeGap(proxyRow.number("TimeGap"), 0, boost::optional<bool>(), true).trimmed();
    // The position is compared as text: "1" is green, while "10" or an empty position is red.
    addReportCell(cells, row, column, gap, proxyRow.text("RankingPosition") == QStringLiteral("1") ? ReportTexts::green() : ReportTexts::red());
}

// The title of the section a row belongs to; empty without sections.
QString sectionOf(const ProxyRow& row, int rankResultType, int rankGroup)
{
    // Tested first, so the challenge modes section by challenge even when rankGroup is not 0.
    if (rankResultType == Qiv3Enum::RANK_CHALLENGE_RUN || rankResultType == Qiv3Enum::RANK_CHALLENGE_TOTAL)
        return ReportTexts::text("Challenge") + QStringLiteral(": ") + QString::number(row.number("Challenge"));
    if (rankGroup != 0)
        return row.text("GroupName");
    return QString();
}

// Throws when the race entity or its date is missing, but leaves program and configuration empty
// when the race names none. The caller still has to ask the printer whether it failed.
std::unique_ptr<ReportPrinter> openRankingsReport(RaceState& race, const QString& path)
{
    const Entities::EntityPtr<Entities::Race> entity = race.race();
    if (!entity)
        throw Exceptions::KxException(QStringLiteral("no race entity"));
    const boost::optional<QDateTime> date = entity->RaceDate();
    if (!date)
        throw Exceptions::KxException(QStringLiteral("the race has no date"));
    QString program;
    QString configuration;
    if (const auto config = entity->idConfiguration()) {
        configuration = Utils::getConfigurationName(config->idConfiguration());
        if (const auto programEntity = config->idProgram())
            program = Utils::getProgramName(programEntity->idProgram());
    }
    return std::make_unique<ReportPrinter>(path, ReportTexts::text("Ranking"), program, configuration, entity->RaceName(),
                                           date->toString(ReportHost::dateFormat()),
                                           QCoreApplication::applicationName(), ReportHost::serial(),
                                           ReportHost::version());
}

} // namespace

PDFPrinter::PDFPrinter(QObject* parent) : QObject(parent) {}

bool PDFPrinter::runReport(const char* operation, const QString& path,
                           const std::function<bool(ReportRun& run)>& body)
{
    // Lives until this method returns. A report started from an event that is handled while
    // another one gives the user interface a turn is therefore refused here.
    const ReportSlot slot;
    if (!slot.held()) {
        qCWarning(lcReports) << "A report is still being written:" << operation << "is refused";
        return false;
    }
    // Declared outside the try block so that the handler can see what the body had opened by the
    // time it threw.
    ReportRun run{path, nullptr, false};
    try {
        return body(run);
    } catch (const std::exception& e) {
        const QByteArray where = QByteArray(staticMetaObject.className()) + "::" + operation;
        Exceptions::inlineExceptionHandler(e.what(), where.constData(), __FILE__, __LINE__);
        if (run.waiting)
            run.hideWait();
        // A report cut short is no report: nothing is left that looks like one.
        if (run.printer) {
            // The printer is destroyed first so that it cannot write to the path after the
            // removal. While the printer is still null, the handler leaves the path alone.
            run.printer.reset();
            QFile::remove(path);
        }
        return false;
    }
}

bool PDFPrinter::printRankings(QObject* proxyModel, int rankResultType, bool runVisible, bool isShowPenalty,
                               int rankGroup, const QString& path)
{
    // __func__ is taken outside the lambda, where it still gives printRankings, the name used in
    // the log.
    return runReport(__func__, path, [&](ReportRun& run) {
        // The page that owns the proxy may close while the report lets the
        // user interface turn.
        const QPointer<SortFilterProxyModel> proxy = qobject_cast<SortFilterProxyModel*>(proxyModel);
        const QSharedPointer<RaceState> race = RaceState::current();
        // The cast also yields null for an object of another type, so a wrong model ends here as
        // well.
        if (!proxy || !race)
            throw Exceptions::KxException(QStringLiteral("no ranking model or no open race"));
        run.printer = openRankingsReport(*race, path);
        // Answered with false instead of an exception. The overlay is not up yet, so dropping the
        // printer is the whole cleanup.
        if (run.printer->failed()) {
            qCWarning(lcReports) << "Rankings report cannot be written to" << path;
            run.printer.reset();
            return false;
        }
        run.showWait();
        const RankingsLayout layout = layoutOf(*race, rankResultType, runVisible, isShowPenalty);
        // The proxy is checked right after the events are handled, before the next row is read;
        // the exception leads to runReport's handler, which removes the unfinished file.
        const auto turn = [&proxy] {
            Utils::processEvents(1);
            if (!proxy)
                throw Exceptions::KxException(QStringLiteral("the ranking page closed during the report"));
        };
        ReportLapCache lapCache(turn);
        ReportCells cells;
        // No value means that no row has been read. Starting with an empty text would make a first
        // key such as "Challenge: 1" look like a change and print an empty table.
        boost::optional<QString> section;
        int sectionRow = 0;
        const int rows = proxy->rowCount();
        for (int i = 0; i < rows; ++i) {
            const ProxyRow row(*proxy, i);
            const QString key = sectionOf(row, rankResultType, rankGroup);
            if (!section) {
                section = key;
            } else if (key != *section) {
                // A table is printed when the key differs from that of the row before, so the
                // proxy must keep a section's rows together: keys 1, 1, 2 give two tables, but 1,
                // 2, 1 give three.
                run.printer->printTable(*section, cells, sectionRow, layout.columns, layout.linesPerRow);
                section = key;
                cells.clear();
                sectionRow = 0;
            }
            int column = 0;
            const RowCellValues values = valuesOf(row);
            addRowCells(*proxy, cells, sectionRow, column, lapCache, layout.options, values);
            // addRowCells has moved column past the cells it wrote, so the last columns continue
            // from there.
            if (isPresent(values.bib) && isPresent(values.run))
                addLastColumns(cells, sectionRow, column, row, layout);
            ++sectionRow;
            if (i % ReportTexts::RowsPerTurn == 0)
                turn();
        }
        // The last section has no following row to trigger it. An empty proxy gives one untitled
        // table without rows.
        run.printer->printTable(section.value_or(QString()), cells, sectionRow, layout.columns, layout.linesPerRow);
        run.finish();
        return true;
    });
}

QString PDFPrinter::newRankingsPath() const
{
    return ReportPaths::newDocumentPath(QStringLiteral("Ranking"), QStringLiteral("pdf"));
}

void ReportRun::showWait()
{
    ReportHost::showWait(false, true);
    // Set after the host call, so the handler hides an overlay only once it has been shown.
    waiting = true;
}

void ReportRun::hideWait()
{
    ReportHost::hideWait();
    waiting = false;
}

void ReportRun::finish()
{
    // The document is closed while the overlay is still up.
    printer.reset();
    hideWait();
}

} // namespace Kx::Qiv3::UI
