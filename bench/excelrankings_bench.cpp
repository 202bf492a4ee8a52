// Cost of the rankings workbook: exportToExcelRankings of 10,000 ranked rows
// (a ranking proxy over rows of the ranking's roles), next to libxlsxwriter
// writing the same text cells to a workbook directly (the texts made once
// beforehand). The ratio is the price of reading the rows through the proxy,
// making their texts and giving the user interface its turns: a pause of
// 1 ms every tenth row, 1,000 pauses here, which alone take about a second
// (the counter pauses_ms gives the least they take).
#include "benchdatabase.h"
#include "benchrace.h"
#include "benchrankingrows.h"
#include "benchsupport.h"

#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "reports/excel.h"

#include <QFile>
#include <QGuiApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using namespace BenchRankingRows;

constexpr int Rows = 10000;
constexpr qint64 TicksPerSecond = 50000;
const QString RaceKey = BenchDatabase::newKey();
const QVariantList Header{QStringLiteral("Rank"), QStringLiteral("Bib"), QStringLiteral("Net time"),
                          QStringLiteral("Gap")};

qint64 netOf(int bib)
{
    return 60 * TicksPerSecond + qint64(bib) * 37;
}

std::unique_ptr<QStandardItemModel> rankingRows()
{
    return BenchRankingRows::model(
        Rows, [](int bib) { return netOf(bib); }, [](int bib) { return netOf(bib) - netOf(1); });
}


struct BenchData
{
    BenchOpenRace race{QStringLiteral("QivProDB_excel.qdb"), RaceKey};
    std::unique_ptr<QStandardItemModel> source = rankingRows();
    UI::SortFilterProxyModel proxy;
    // The cells of the workbook as UTF-8 texts, row by row, for the floor.
    std::vector<std::vector<QByteArray>> cells;

    BenchData()
    {
        proxy.setSource(source.get());
        proxy.componentComplete();
        cells.push_back({"Rank", "Bib", "Net time", "Gap", "Name"});
        for (int bib = 1; bib <= Rows; ++bib)
            cells.push_back({QByteArray::number(bib), QByteArray::number(bib),
                             UI::DateTime::displayNetTime(netOf(bib), 0, boost::optional<bool>()).toUtf8(),
                             UI::DateTime::displayTimeGap(netOf(bib) - netOf(1), 0, boost::optional<bool>(), false)
                                 .toUtf8(),
                             QStringLiteral("Surname%1 Name").arg(bib).toUtf8()});
    }
};

std::unique_ptr<BenchData> data;

bool writeDirectly(const QString& path)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (size_t row = 0; row < data->cells.size(); ++row) {
        const std::vector<QByteArray>& texts = data->cells[row];
        for (size_t column = 0; column < texts.size(); ++column)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), texts[column].constData(), nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

void RankingsWorkbook(benchmark::State& state)
{
    UI::Excel excel;
    bool written = true;
    const QString projectPath = data->race.filePath(QStringLiteral("project.xlsx"));
    const QString floorPath = data->race.filePath(QStringLiteral("floor.xlsx"));
    compareAlternately(
        state, benchRepetitions(5),
        [&] {
            return timed([&] {
                written = excel.exportToExcelRankings(Header, &data->proxy, false, false, false, true, false,
                                                      projectPath) &&
                          written;
            });
        },
        [&] { return timed([&] { written = writeDirectly(floorPath) && written; }); });
    if (!written || !QFile::exists(projectPath))
        state.SkipWithError("a workbook was not written");
    state.counters["rows"] = Rows;
    state.counters["pauses_ms"] = Rows / 10;
    // What the export itself costs once the user interface's turns are set
    // aside: the pauses are asked for, not spent on the workbook.
    state.counters["ratio_without_pauses"] =
        (state.counters["project_ms"] - state.counters["pauses_ms"]) / state.counters["floor_ms"];
    state.counters["project_us_per_row"] = state.counters["project_ms"] * 1e3 / Rows;
    state.counters["floor_us_per_row"] = state.counters["floor_ms"] * 1e3 / Rows;
}
BENCHMARK(RankingsWorkbook)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<BenchData, QGuiApplication>(argc, argv, data);
}
