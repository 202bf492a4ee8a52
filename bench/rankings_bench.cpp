// Cost of ranking one set of 10,000 rows with the ranked statement of the
// rankings store (a correlated count per row, so quadratic in the rows)
// against sorting the same rows in memory and numbering the ranks there.
// Both give competition ranks on flag, penalty and net time, bib last.
#include "benchsupport.h"
#include "core/qiv3enum.h"
#include "dal/rankingsdal.h"
#include "db/dao.h"
#include "db/dbsession.h"
#include "db/dbmaintenance.h"
#include "db/openpool.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Dal_QxORM;

constexpr int RowCount = 10000;

struct Result {
    qint64 bibNumber;
    qint64 rankingFlag;
    double rankingPenalty;
    qint64 rankingNetTime;
};

// Made from the row number alone: about one row in twenty is not placed, and
// net times repeat so that ties occur.
Result resultOf(int i)
{
    return {i + 1, i % 20 == 0 ? qint64(Qiv3Enum::QRANK_NP) : 0, double(i % 3), 3000000 + (i * 7919) % 5000};
}

// One race database with one ranking set of RowCount rows.
class RankingSet
{
public:
    RankingSet()
    {
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        openPool();
        DbSession session;
        for (int i = 0; i < RowCount; ++i) {
            const Result result = resultOf(i);
            Dao::callQuery(QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, "
                                          "LogicalChannel, RankingFlag, RankingPenalty, RankingNetTime) VALUES "
                                          "(:id, :set, :bib, 1, 0, :flag, :penalty, :netTime)"),
                           {{QStringLiteral(":id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                            {QStringLiteral(":set"), m_idRankingSet},
                            {QStringLiteral(":bib"), result.bibNumber},
                            {QStringLiteral(":flag"), result.rankingFlag},
                            {QStringLiteral(":penalty"), result.rankingPenalty},
                            {QStringLiteral(":netTime"), result.rankingNetTime}});
        }
        session.commit();
    }
    ~RankingSet() { closeAllDatabases(); }

    const QString& id() const { return m_idRankingSet; }

private:
    QTemporaryDir m_dir;
    QString m_idRankingSet = QStringLiteral("bench-set");
};

std::unique_ptr<RankingSet> rankingSet;

void BM_RankedStatement(benchmark::State& state)
{
    RankingsDal dal;
    Dal::RankOptions options;
    options.rankType = Qiv3Enum::COMPETITION;
    options.idRankingSet = rankingSet->id();
    for (auto _ : state) {
        const auto ranked = dal.listRankAsList(options);
        if (ranked.size() != RowCount)
            std::abort();
        benchmark::DoNotOptimize(ranked.data());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_RankedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_InMemorySort(benchmark::State& state)
{
    std::vector<Result> rows;
    rows.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i)
        rows.push_back(resultOf(i));
    const auto key = [](const Result& r) { return std::tie(r.rankingFlag, r.rankingPenalty, r.rankingNetTime); };
    std::vector<int> ranks(RowCount);
    for (auto _ : state) {
        std::vector<Result> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [&](const Result& a, const Result& b) {
            return key(a) != key(b) ? key(a) < key(b) : a.bibNumber < b.bibNumber;
        });
        for (int i = 0; i < RowCount; ++i)
            ranks[i] = i > 0 && key(sorted[i]) == key(sorted[i - 1]) ? ranks[i - 1] : i + 1;
        benchmark::DoNotOptimize(ranks.data());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_InMemorySort)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, rankingSet);
}
