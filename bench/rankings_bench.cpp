// Cost of the ranked list of the rankings store at 1,000, 10,000 and 50,000
// rows of one ranking set, against reading the same rows with a plain
// forward-only QSqlQuery and sorting and numbering them in memory: competition
// ranks on flag, penalty and net time, bib last; and, as the heaviest
// statement, dense ranks of a two-phase race (argument "twoPhaseDense"),
// against the same floor. The sides alternate; the counters give the medians
// and their ratio.
#include "benchsupport.h"
#include "core/qiv3enum.h"
#include "dal/rankingsdal.h"
#include "db/dao.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/dbsession.h"
#include "db/openpool.h"

#include <QCoreApplication>
#include <QSqlQuery>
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

constexpr int Sizes[] = {1000, 10000, 50000};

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

// Four heats of the first phase and four of the second.
int heatOf(int i)
{
    return i % 8 < 4 ? 1 + i % 4 : 100 + i % 4;
}

QString setOf(int rows)
{
    return QStringLiteral("bench-set-%1").arg(rows);
}

// One race database with one ranking set of each size.
class RankingSets
{
public:
    RankingSets()
    {
        QCoreApplication::instance()->setProperty("DATABASE_NAME", m_dir.filePath("QivProDB_bench.qdb"));
        QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
        openPool();
        DbSession session;
        QSqlQuery insert(session.database());
        insert.prepare(QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, LogicalChannel, "
                                      "RankingFlag, RankingPenalty, RankingNetTime, Heat) "
                                      "VALUES (?, ?, ?, 1, 0, ?, ?, ?, ?)"));
        for (int rows : Sizes) {
            for (int i = 0; i < rows; ++i) {
                const Result result = resultOf(i);
                insert.bindValue(0, QUuid::createUuid().toString(QUuid::WithoutBraces));
                insert.bindValue(1, setOf(rows));
                insert.bindValue(2, result.bibNumber);
                insert.bindValue(3, result.rankingFlag);
                insert.bindValue(4, result.rankingPenalty);
                insert.bindValue(5, result.rankingNetTime);
                insert.bindValue(6, heatOf(i));
                if (!insert.exec())
                    std::abort();
            }
        }
        session.commit();
    }
    ~RankingSets() { closeAllDatabases(); }

private:
    QTemporaryDir m_dir;
};

std::unique_ptr<RankingSets> rankingSets;

void rankThroughStore(int rows, bool twoPhaseDense)
{
    Dal::RankOptions options;
    options.rankType = twoPhaseDense ? Qiv3Enum::DENSE : Qiv3Enum::COMPETITION;
    options.twoPhase = twoPhaseDense;
    options.idRankingSet = setOf(rows);
    const auto ranked = RankingsDal().listRankAsList(options);
    if (ranked.size() != rows)
        std::abort();
    benchmark::DoNotOptimize(ranked.data());
}

// Every column of a row, as a plain reader would keep it.
struct PlainRow {
    QVariant idRanking;
    QVariant idRankingSet;
    Result result;
    qint64 run;
    qint64 logicalChannel;
    QVariant heat;
    QVariant sex;
    QVariant category;
    QVariant challenge;
    QVariant rankingGroup;
    qint64 lap;
    double penalty;
    qint64 netTime;
    qint64 eventTime;
    QVariant eventIndex;
    qint64 flag;
    int rank = 0;
};

void readAndSortInMemory(int rows)
{
    QSqlQuery query(DbPool::instance().getDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT idRanking, idRankingSet, BibNumber, RankingFlag, RankingPenalty, "
                                 "RankingNetTime, Run, LogicalChannel, Heat, Sex, Category, Challenge, RankingGroup, "
                                 "Lap, Penalty, NetTime, EventTime, EventIndex, Flag FROM Rankings "
                                 "WHERE idRankingSet = ?"));
    query.addBindValue(setOf(rows));
    if (!query.exec())
        std::abort();
    std::vector<PlainRow> list;
    while (query.next()) {
        list.push_back({query.value(0), query.value(1),
                        {query.value(2).toLongLong(), query.value(3).toLongLong(), query.value(4).toDouble(),
                         query.value(5).toLongLong()},
                        query.value(6).toLongLong(), query.value(7).toLongLong(), query.value(8), query.value(9),
                        query.value(10), query.value(11), query.value(12), query.value(13).toLongLong(),
                        query.value(14).toDouble(), query.value(15).toLongLong(), query.value(16).toLongLong(),
                        query.value(17), query.value(18).toLongLong()});
    }
    const auto key = [](const PlainRow& r) {
        return std::tie(r.result.rankingFlag, r.result.rankingPenalty, r.result.rankingNetTime);
    };
    std::sort(list.begin(), list.end(), [&](const PlainRow& a, const PlainRow& b) {
        return key(a) != key(b) ? key(a) < key(b) : a.result.bibNumber < b.result.bibNumber;
    });
    for (size_t i = 0; i < list.size(); ++i)
        list[i].rank = i > 0 && key(list[i]) == key(list[i - 1]) ? list[i - 1].rank : int(i) + 1;
    if (int(list.size()) != rows)
        std::abort();
    benchmark::DoNotOptimize(list.data());
}

void BM_RankedList(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool twoPhaseDense = state.range(1) != 0;
    compareAlternately(
        state, benchRepetitions(5), [&] { return timed([&] { rankThroughStore(rows, twoPhaseDense); }); },
        [&] { return timed([&] { readAndSortInMemory(rows); }); });
}
BENCHMARK(BM_RankedList)
    ->ArgNames({"rows", "twoPhaseDense"})
    ->ArgsProduct({{Sizes[0], Sizes[1], Sizes[2]}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, rankingSets);
}
