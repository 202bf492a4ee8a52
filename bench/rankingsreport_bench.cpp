// Cost per row of the rankings report: printRankings of 100 and 1,000 ranked
// athletes with four laps each (a ranking proxy over rows of the race's
// athletes, their laps and finish stored in the race file), next to the
// page frame drawing the same cells to a PDF file without the lap ranking
// (the cells made once beforehand). The ratio is the price of reading the
// rows and laps, ranking every lap and giving the user interface its turns.
#include "benchdatabase.h"
#include "benchrace.h"
#include "benchrankingrows.h"
#include "benchsupport.h"

#include "biz/sortfilterproxymodel.h"
#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "reports/pdfprinter.h"
#include "reports/reportprinter.h"
#include "reports/resultcolumns.h"
#include "reports/rowcells.h"

#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Kx::Qiv3;
using namespace BenchRankingRows;

constexpr int MaxRows = 1000;
constexpr int Laps = 4;
constexpr qint64 TicksPerSecond = 50000;
const QString RaceKey = BenchDatabase::newKey();

qint64 startOf(int bib)
{
    return qint64(bib) * 30 * TicksPerSecond;
}

// Each athlete's laps take 50 to 70 seconds, spread so that the ranks of
// the laps differ from the finish's.
qint64 splitOf(int bib, int lap)
{
    qint64 split = 0;
    for (int l = 1; l <= lap; ++l)
        split += (50 + (bib * 7 + l * 13) % 20) * TicksPerSecond + bib % 50 * 100;
    return split;
}

// The ranking rows of the first `rows` athletes, by their finish.
std::unique_ptr<QStandardItemModel> rankingRows(int rows)
{
    return BenchRankingRows::model(
        rows, [](int bib) { return splitOf(bib, Laps + 1); }, [](int bib) { return qint64(bib) * 100; });
}

class BenchRace
{
public:
    BenchRace()
        : m_race(QStringLiteral("QivProDB_report.qdb"), RaceKey, insertEvents, [](UI::RunningRace& race) {
              race.setEventsModel(std::make_unique<UI::EventsListModelEx>(&race));
          })
    {
        if (m_race.race().eventsModel()->getMaxLapNumber() != Laps)
            std::abort();
    }

    QString pdfPath() const { return m_race.filePath(QStringLiteral("report.pdf")); }

private:
    static void insertEvents(QSqlDatabase& database)
    {
        database.transaction();
        BenchDatabase::EventInsert insert(database, RaceKey);
        for (int bib = 1; bib <= MaxRows; ++bib) {
            insert.add(bib, 1, Qiv3Enum::QSTART, startOf(bib), EventFlags::START_BIT_FLAG);
            for (int lap = 1; lap <= Laps; ++lap)
                insert.add(bib, 1, lap, startOf(bib) + splitOf(bib, lap), EventFlags::LAP_BIT_FLAG);
            insert.add(bib, 1, Qiv3Enum::QSTOP, startOf(bib) + splitOf(bib, Laps + 1), EventFlags::STOP_BIT_FLAG);
        }
        database.commit();
    }

    BenchOpenRace m_race;
};

// One ranking of so many rows: its proxy, and the cells the report draws
// for it, made once for the floor.
struct Ranking
{
    explicit Ranking(int rows) : source(rankingRows(rows))
    {
        proxy.setSource(source.get());
        proxy.componentComplete();
        UI::buildResultColumns(columns, false, true, false, Laps, true, false);
        UI::ReportLapCache cache;
        UI::RowCellOptions options;
        options.showAthlete = true;
        options.lapCount = Laps;
        for (int row = 0; row < rows; ++row) {
            UI::RowCellValues values;
            const QModelIndex index = proxy.index(row, 0);
            values.position = index.data(PositionRole);
            values.bib = index.data(BibRole);
            values.run = index.data(RunRole);
            values.surname = index.data(SurnameRole);
            values.name = index.data(NameRole);
            values.flags = index.data(FlagRole);
            int column = 0;
            UI::addRowCells(proxy, cells, row, column, cache, options, values);
        }
    }

    std::unique_ptr<QStandardItemModel> source;
    UI::SortFilterProxyModel proxy;
    QList<UI::ReportColumn> columns;
    UI::ReportCells cells;
};

struct BenchData
{
    BenchRace race;
    Ranking small{100};
    Ranking large{MaxRows};
};

std::unique_ptr<BenchData> data;

void drawCells(const Ranking& ranking, int rows, const QString& path)
{
    UI::ReportPrinter printer(path, QStringLiteral("Ranking"), QString(), QString(), QStringLiteral("Bench race"),
                              QStringLiteral("14/02/2026"), QStringLiteral("QivPro"), QString(),
                              QStringLiteral("1.0"));
    // Two lines a row: the split and the lap, as the report has them with laps.
    printer.printTable(QString(), ranking.cells, rows, ranking.columns, 2);
}

void RankingsReportPerRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Ranking& ranking = rows == MaxRows ? data->large : data->small;
    UI::PDFPrinter pdf;
    bool written = true;
    compareAlternately(
        state, benchRepetitions(rows == MaxRows ? 3 : 7),
        [&] {
            return timed([&] {
                written = pdf.printRankings(&ranking.proxy, Qiv3Enum::RANK_TOTAL, false, false, 0,
                                            data->race.pdfPath()) && written;
            });
        },
        [&] { return timed([&] { drawCells(ranking, rows, data->race.pdfPath()); }); });
    if (!written)
        state.SkipWithError("the report was not written");
    state.counters["rows"] = rows;
    state.counters["project_us_per_row"] = state.counters["project_ms"] * 1e3 / rows;
    state.counters["floor_us_per_row"] = state.counters["floor_ms"] * 1e3 / rows;
}
BENCHMARK(RankingsReportPerRow)->Arg(100)->Arg(MaxRows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<BenchData, QGuiApplication>(argc, argv, data);
}
