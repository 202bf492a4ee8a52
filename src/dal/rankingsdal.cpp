#include "dal/rankingsdal.h"

#include "dal/rankstatementbuilder.h"

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Ranking;

namespace {

// The rank a ranked statement gives in its first column.
int rankOf(const QueryResult& result, int row)
{
    return result.value(row, 0).toInt();
}

template <typename T>
T columnValue(const QueryResult& result, int row, const char* column)
{
    return SqlValue::fromSql<T>(result.value(row, QLatin1String(column)));
}

} // namespace

void RankingsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("idRankingSet")),
                    column(QStringLiteral("LogicalChannel")),
                    column(QStringLiteral("RankingGroup"))});
}

EntityList<Ranking> RankingsDal::listRankingSet(const QVariant& idRankingSet)
{
    return guarded([&] {
        QueryBuilder query = setQuery(idRankingSet, boost::none, boost::none);
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(false));
    });
}

void RankingsDal::removeRankingSet(const QVariant& idRankingSet)
{
    guarded([&] { Dao::deleteByQuery<Rankings>(setQuery(idRankingSet, boost::none, boost::none)); });
}

int RankingsDal::count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                       const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        return static_cast<int>(Dao::count<Rankings>(setQuery(idRankingSet, logicalChannel, rankingGroup)));
    });
}

EntityPtr<Ranking> RankingsDal::getElement(const QVariant& idRankingSet, int bibNumber,
                                           const boost::optional<int>& run,
                                           const boost::optional<int>& logicalChannel,
                                           const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRankingSet"))).isEqualTo(idRankingSet);
        query.and_(column(QStringLiteral("BibNumber"))).isEqualTo(bibNumber);
        if (run)
            query.and_(column(QStringLiteral("Run"))).isEqualTo(*run);
        if (logicalChannel)
            query.and_(column(QStringLiteral("LogicalChannel"))).isEqualTo(*logicalChannel);
        if (rankingGroup)
            query.and_(column(QStringLiteral("RankingGroup"))).isEqualTo(*rankingGroup);
        return fetchFirst(query, relationsToLoad(false));
    });
}

void RankingsDal::removeElement(const QVariant& idRankingSet, int bibNumber, const boost::optional<int>& run,
                                const boost::optional<int>& logicalChannel)
{
    guarded([&] {
        QString statement =
            QStringLiteral("DELETE FROM Rankings WHERE idRankingSet = :idRankingSet AND BibNumber = :bibNumber");
        QVariantMap values{{QStringLiteral(":idRankingSet"), idRankingSet}, {QStringLiteral(":bibNumber"), bibNumber}};
        if (run) {
            statement += QStringLiteral(" AND Run = :run");
            values.insert(QStringLiteral(":run"), *run);
        }
        if (logicalChannel) {
            statement += QStringLiteral(" AND LogicalChannel = :logicalChannel");
            values.insert(QStringLiteral(":logicalChannel"), *logicalChannel);
        }
        Dao::callQuery(statement, values);
    });
}

// QMultiMap puts a new row in front of the rows of its rank: walking the
// list backwards leaves each rank's rows in list order.
QMultiMap<int, EntityPtr<Ranking>> RankingsDal::listRank(const Dal::RankOptions& options)
{
    return guarded([&] {
        const QueryResult result = rankedList(options);
        QMultiMap<int, EntityPtr<Ranking>> ranks;
        for (int row = result.rowCount() - 1; row >= 0; --row)
            ranks.insert(rankOf(result, row), readRankingRow(result, row));
        return ranks;
    });
}

EntityList<Ranking> RankingsDal::listRankAsList(const Dal::RankOptions& options)
{
    return guarded([&] {
        const QueryResult result = rankedList(options);
        EntityList<Ranking> rankings;
        rankings.reserve(result.rowCount());
        for (int row = 0; row < result.rowCount(); ++row) {
            EntityPtr<Ranking> ranking = readRankingRow(result, row);
            ranking->setProperty("Rank", rankOf(result, row));
            rankings.append(ranking);
        }
        return rankings;
    });
}

int RankingsDal::listRankBib(const Dal::RankOptions& options, int bibNumber)
{
    return guarded([&] {
        QVariantMap values = RankStatementBuilder::rankValues(options);
        values.insert(QStringLiteral(":bibNumber"), bibNumber);
        const QueryResult result = Dao::callQuery(
            RankStatementBuilder::rankStatement(options) + QStringLiteral(" WHERE a.BibNumber = :bibNumber "), values);
        return result.rowCount() > 0 ? rankOf(result, 0) : 0;
    });
}

EntityPtr<Ranking> RankingsDal::getElementAt(const Dal::RankOptions& options, int offset)
{
    return guarded([&] {
        QVariantMap values = RankStatementBuilder::rankValues(options);
        values.insert(QStringLiteral(":offset"), offset);
        const QueryResult result = Dao::callQuery(
            RankStatementBuilder::rankStatement(options) + QStringLiteral(" LIMIT 1 OFFSET :offset"), values);
        return result.rowCount() > 0 ? readRankingRow(result, 0) : EntityPtr<Ranking>();
    });
}

void RankingsDal::clearRankingSet(const QVariant& idRankingSet)
{
    guarded([&] {
        Dao::callQuery(QStringLiteral("DELETE FROM Rankings WHERE idRankingSet = :idRankingSet"),
                       {{QStringLiteral(":idRankingSet"), idRankingSet}});
    });
}

int RankingsDal::maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        QueryBuilder query = setQuery(idRankingSet, boost::none, rankingGroup);
        query.orderDesc({column(QStringLiteral("LogicalChannel"))});
        const EntityPtr<Ranking> highest = fetchFirst(query, relationsToLoad(false));
        return highest ? static_cast<int>(highest->LogicalChannel()) : 0;
    });
}

QVector<int> RankingsDal::getLogicalChannelList(const QVariant& idRankingSet,
                                                const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        QString statement =
            QStringLiteral("SELECT DISTINCT LogicalChannel FROM Rankings WHERE idRankingSet = :idRankingSet ");
        QVariantMap values{{QStringLiteral(":idRankingSet"), idRankingSet}};
        if (rankingGroup) {
            statement += QStringLiteral("AND RankingGroup = :rankingGroup ");
            values.insert(QStringLiteral(":rankingGroup"), *rankingGroup);
        }
        const QueryResult result = Dao::callQuery(statement + QStringLiteral("ORDER BY LogicalChannel"), values);
        QVector<int> channels;
        channels.reserve(result.rowCount());
        for (int row = 0; row < result.rowCount(); ++row)
            channels.append(result.value(row, 0).toInt());
        return channels;
    });
}

QueryBuilder RankingsDal::setQuery(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                                   const boost::optional<int>& rankingGroup) const
{
    QueryBuilder query;
    query.where(column(QStringLiteral("idRankingSet"))).isEqualTo(idRankingSet);
    if (logicalChannel)
        query.and_(column(QStringLiteral("LogicalChannel"))).isEqualTo(*logicalChannel);
    if (rankingGroup)
        query.and_(column(QStringLiteral("RankingGroup"))).isEqualTo(*rankingGroup);
    return query;
}

QueryResult RankingsDal::rankedList(const Dal::RankOptions& options)
{
    return Dao::callQuery(RankStatementBuilder::rankedListStatement(options),
                          RankStatementBuilder::rankedListValues(options));
}

// Reads the columns by name, so that the rank in front of them does not
// matter; NULL leaves a nullable property empty.
EntityPtr<Ranking> RankingsDal::readRankingRow(const QueryResult& result, int row)
{
    const auto ranking = QSharedPointer<Ranking>::create(columnValue<QVariant>(result, row, "idRanking"));
    ranking->setidRankingSet(columnValue<QVariant>(result, row, "idRankingSet"));
    ranking->setBibNumber(columnValue<qint64>(result, row, "BibNumber"));
    ranking->setRun(columnValue<qint64>(result, row, "Run"));
    ranking->setLogicalChannel(columnValue<qint64>(result, row, "LogicalChannel"));
    ranking->setHeat(columnValue<boost::optional<qint64>>(result, row, "Heat"));
    ranking->setSex(columnValue<boost::optional<QString>>(result, row, "Sex"));
    ranking->setCategory(columnValue<boost::optional<QString>>(result, row, "Category"));
    ranking->setChallenge(columnValue<boost::optional<qint64>>(result, row, "Challenge"));
    ranking->setRankingGroup(columnValue<boost::optional<qint64>>(result, row, "RankingGroup"));
    ranking->setLap(columnValue<qint64>(result, row, "Lap"));
    ranking->setPenalty(columnValue<double>(result, row, "Penalty"));
    ranking->setRankingPenalty(columnValue<double>(result, row, "RankingPenalty"));
    ranking->setNetTime(columnValue<qint64>(result, row, "NetTime"));
    ranking->setRankingNetTime(columnValue<qint64>(result, row, "RankingNetTime"));
    ranking->setEventTime(columnValue<qint64>(result, row, "EventTime"));
    ranking->setEventIndex(columnValue<boost::optional<qint64>>(result, row, "EventIndex"));
    ranking->setRankingFlag(columnValue<qint64>(result, row, "RankingFlag"));
    ranking->setFlag(columnValue<qint64>(result, row, "Flag"));
    return ranking;
}

QSharedPointer<Dal::RankingsDal> createRankingsDal()
{
    return QSharedPointer<RankingsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
