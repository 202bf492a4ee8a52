/*
 * Reads, writes and deletes ranking rows, which are grouped into ranking sets. Bulk writing tries
 * RankingInsert for each row and falls back on the insert of a persistent copy; when a row fails,
 * those written before it are taken back, by key inside a caller's transaction and otherwise
 * through a savepoint. Ranked reading runs statements from RankStatementBuilder that carry the
 * rank in their first column, and builds entities from the other columns by name. In the filters,
 * a run, channel or group that is not given sets no limit.
 */
#include "dal/rankingsdal.h"

#include "dal/rankinginsert.h"
#include "dal/rankstatementbuilder.h"
#include "db/sqlerror.h"

#include <QPair>
#include <QSqlError>
#include <QVector>

#include <algorithm>
#include <memory>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Ranking;

namespace {

// The rank a ranked statement gives in its first column.
int rankOf(const QueryResult& result, int row)
{
    // The row must exist; listRankBib checks the row count before asking.
    return result.value(row, 0).toInt();
}

// Where each column of Rankings stands in a result, looked up by name once
// per result, so that the rank in front of them does not matter.
struct RankingColumns {
    explicit RankingColumns(const QStringList& names)
    {
        // Names must match exactly, including case; an absent one gives -1. With the rank in
        // front, a column that is first in the table stands at position 1 instead of 0.
        const auto at = [&](const char* name) { return names.indexOf(QLatin1String(name)); };
        idRanking = at("idRanking");
        idRankingSet = at("idRankingSet");
        BibNumber = at("BibNumber");
        Run = at("Run");
        LogicalChannel = at("LogicalChannel");
        Heat = at("Heat");
        Sex = at("Sex");
        Category = at("Category");
        Challenge = at("Challenge");
        RankingGroup = at("RankingGroup");
        Lap = at("Lap");
        Penalty = at("Penalty");
        NetTime = at("NetTime");
        EventTime = at("EventTime");
        EventIndex = at("EventIndex");
        RankingFlag = at("RankingFlag");
        Flag = at("Flag");
        RankingPenalty = at("RankingPenalty");
        RankingNetTime = at("RankingNetTime");
    }

    int idRanking, idRankingSet, BibNumber, Run, LogicalChannel, Heat, Sex, Category, Challenge, RankingGroup, Lap,
        Penalty, NetTime, EventTime, EventIndex, RankingFlag, Flag, RankingPenalty, RankingNetTime;
};

// One row as a new entity; NULL leaves a nullable property empty. `value`
// gives the row's value of a column position.
template <typename Value>
EntityPtr<Ranking> readRankingRow(const RankingColumns& columns, Value value)
{
    // Taking `value` as a callable lets rows handed over one by one and rows of a finished result
    // share this code: forEachRanked passes the first kind, getElementAt the second.
    const auto ranking = QSharedPointer<Ranking>::create(SqlValue::fromSql<QVariant>(value(columns.idRanking)));
    ranking->setidRankingSet(SqlValue::fromSql<QVariant>(value(columns.idRankingSet)));
    ranking->setBibNumber(SqlValue::fromSql<qint64>(value(columns.BibNumber)));
    ranking->setRun(SqlValue::fromSql<qint64>(value(columns.Run)));
    ranking->setLogicalChannel(SqlValue::fromSql<qint64>(value(columns.LogicalChannel)));
    ranking->setHeat(SqlValue::fromSql<boost::optional<qint64>>(value(columns.Heat)));
    ranking->setSex(SqlValue::fromSql<boost::optional<QString>>(value(columns.Sex)));
    ranking->setCategory(SqlValue::fromSql<boost::optional<QString>>(value(columns.Category)));
    ranking->setChallenge(SqlValue::fromSql<boost::optional<qint64>>(value(columns.Challenge)));
    ranking->setRankingGroup(SqlValue::fromSql<boost::optional<qint64>>(value(columns.RankingGroup)));
    ranking->setLap(SqlValue::fromSql<qint64>(value(columns.Lap)));
    ranking->setPenalty(SqlValue::fromSql<double>(value(columns.Penalty)));
    ranking->setRankingPenalty(SqlValue::fromSql<double>(value(columns.RankingPenalty)));
    ranking->setNetTime(SqlValue::fromSql<qint64>(value(columns.NetTime)));
    ranking->setRankingNetTime(SqlValue::fromSql<qint64>(value(columns.RankingNetTime)));
    ranking->setEventTime(SqlValue::fromSql<qint64>(value(columns.EventTime)));
    ranking->setEventIndex(SqlValue::fromSql<boost::optional<qint64>>(value(columns.EventIndex)));
    ranking->setRankingFlag(SqlValue::fromSql<qint64>(value(columns.RankingFlag)));
    ranking->setFlag(SqlValue::fromSql<qint64>(value(columns.Flag)));
    return ranking;
}

// The ranked list as the options ask, each row with its rank, read as the
// statement gives them.
template <typename Each>
void forEachRanked(const Dal::RankOptions& options, Each each)
{
    // Filled at the first row, because the column names come with a row, and then reused for the
    // remaining rows. An empty result never needs it.
    std::unique_ptr<RankingColumns> columns;
    Dao::callQuery(RankStatementBuilder::rankedListStatement(options),
                   RankStatementBuilder::rankedListValues(options), [&](const QueryRow& row) {
                       if (!columns)
                           columns = std::make_unique<RankingColumns>(row.columnNames());
                       // Column 0 is the rank; the entity's own columns are found by name, so
                       // their order in the statement is free.
                       each(row.value(0).toInt(),
                            readRankingRow(*columns, [&](int column) { return row.value(column); }));
                   });
}

} // namespace

void RankingsDal::setDefaultOrder(QueryBuilder& query)
{
    // Rows that agree in set, channel and group have no defined order among themselves.
    query.orderAsc({column(QStringLiteral("idRankingSet")),
                    column(QStringLiteral("LogicalChannel")),
                    column(QStringLiteral("RankingGroup"))});
}

EntityList<Ranking> RankingsDal::listRankingSet(const QVariant& idRankingSet)
{
    return guarded([&] {
        // With neither channel nor group given, the filter covers the whole set. setQuery only
        // filters, so the order is added separately.
        QueryBuilder query = setQuery(idRankingSet, boost::none, boost::none);
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(false));
    });
}

// A computation writes thousands of rows at once: the insert of add
// without the entity read back. Inside the caller's transaction the rows
// written before a failing one are deleted again by their keys: a savepoint
// would copy every page the rows touch aside first. Alone, a savepoint holds
// them together.
void RankingsDal::addRankingRows(const EntityList<Ranking>& rows)
{
    // Leaves before a statement is prepared or a savepoint set. A list holding only null pointers
    // counts as empty; nulls among real rows are skipped later, in addRankingRow.
    if (std::none_of(rows.cbegin(), rows.cend(), [](const EntityPtr<Ranking>& row) { return bool(row); }))
        return;
    guarded([&] {
        RankingInsert insert;
        // Also false when the direct insert is unusable, even if a transaction is open. The
        // savepoint then simply nests inside that transaction.
        if (insert.isInTransaction())
            return addRowsTakingBackByKey(insert, rows);
        // Outside a transaction this starts one, so the rows are committed together and not one by
        // one.
        Dao::callQuery(QStringLiteral("SAVEPOINT ranking_rows"));
        try {
            for (const EntityPtr<Ranking>& row : rows)
                addRankingRow(insert, row);
        } catch (...) {
            // The rows go first, then the original exception travels on, so the caller learns why
            // the write failed and not how the undoing went.
            undoRankingRows();
            throw;
        }
        // Releasing the outermost savepoint commits the rows; a nested one only passes them to the
        // enclosing transaction.
        Dao::callQuery(QStringLiteral("RELEASE ranking_rows"));
    });
}

void RankingsDal::undoRankingRows()
{
    try {
        // ROLLBACK TO undoes the rows but leaves the savepoint in place. Without the RELEASE after
        // it, a transaction started by the savepoint would stay open.
        Dao::callQuery(QStringLiteral("ROLLBACK TO ranking_rows"));
        Dao::callQuery(QStringLiteral("RELEASE ranking_rows"));
    } catch (const SqlError&) {
        // A trigger's RAISE(ROLLBACK) ended the transaction, and the
        // savepoint with it: nothing is left to take back.
    }
}

void RankingsDal::addRowsTakingBackByKey(RankingInsert& insert, const EntityList<Ranking>& rows)
{
    QVariantList written;
    written.reserve(rows.size());
    try {
        for (const EntityPtr<Ranking>& row : rows) {
            // The key is noted only after its row is written. For rows A, null, B and C with C
            // failing, the list holds the keys of A and B, and just these are deleted.
            if (addRankingRow(insert, row))
                written.append(row->idRanking());
        }
    } catch (...) {
        // If the failure ended the transaction, SQLite has already taken the rows back, and
        // deletes would now run on their own, outside any transaction.
        if (insert.isInTransaction())
            removeRows(written);
        throw;
    }
}

// A row the insert did not take, or could not write, goes the way of add:
// a failure is then reported as add reports it. Not when the failure ended
// the transaction: the row would be written outside of it.
bool RankingsDal::addRankingRow(RankingInsert& insert, const EntityPtr<Ranking>& row)
{
    // False tells the caller that nothing was written, so there is no key to note for taking back.
    if (!row)
        return false;
    if (insert.isUsable()) {
        // Has to be read before the write, since the write itself may end the transaction. A
        // failed constraint normally leaves it open and the state unchanged, while a trigger's
        // RAISE(ROLLBACK) turns true into false.
        const bool inTransaction = insert.isInTransaction();
        const RankingInsert::Outcome outcome = insert.write(*row);
        if (outcome == RankingInsert::Outcome::Written)
            return true;
        // Throwing here also stops the caller's loop, so no later row is written after the
        // rollback. NotTaken does not come this way: nothing ran, and the plain insert below takes
        // the row.
        if (outcome == RankingInsert::Outcome::Failed && inTransaction != insert.isInTransaction())
            throw SqlError(QSqlError(insert.lastErrorText(), QString(), QSqlError::TransactionError));
    }
    if (const auto persistent = convertToPersistent(row))
        Dao::insert(*persistent);
    return true;
}

void RankingsDal::removeRows(const QVariantList& idRankings)
{
    try {
        // One statement per key keeps the number of bound values at one, however many rows are
        // taken back. The first failing delete ends the loop.
        for (const QVariant& idRanking : idRankings)
            Dao::callQuery(QStringLiteral("DELETE FROM Rankings WHERE idRanking = :idRanking"),
                           {{QStringLiteral(":idRanking"), idRanking}});
    } catch (const SqlError&) {
        // The transaction is failing as a whole: the caller's rollback
        // takes the rows back.
    }
}

void RankingsDal::removeRankingSet(const QVariant& idRankingSet)
{
    // Leaving channel and group open selects every row of the set, the same rows clearRankingSet
    // deletes.
    guarded([&] { Dao::deleteByQuery<Rankings>(setQuery(idRankingSet, boost::none, boost::none)); });
}

int RankingsDal::count(const QVariant& idRankingSet, const boost::optional<int>& logicalChannel,
                       const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        // Counts the rows in the database without loading them; a channel or group that is not
        // given counts across all of them.
        return static_cast<int>(Dao::count<Rankings>(setQuery(idRankingSet, logicalChannel, rankingGroup)));
    });
}

EntityPtr<Ranking> RankingsDal::getElement(const QVariant& idRankingSet, int bibNumber,
                                           const boost::optional<int>& run,
                                           const boost::optional<int>& logicalChannel,
                                           const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        // Built here because setQuery knows neither bib number nor run. The fewer filters are
        // given, the more rows can match, for instance one per channel; only one of them is
        // returned.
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
        // Each optional condition adds its text and its value together, so placeholders and values
        // cannot drift apart. With run 2 and no channel, the statement ends in "AND Run = :run"
        // and three values are bound.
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
        QVector<QPair<int, EntityPtr<Ranking>>> list;
        forEachRanked(options, [&](int rank, EntityPtr<Ranking> ranking) { list.append({rank, std::move(ranking)}); });
        QMultiMap<int, EntityPtr<Ranking>> ranks;
        // For the ranked list (1, A), (1, B), (3, C) the insertions run C, B, A, and rank 1 then
        // reads A, B. Walking forwards would give B, A.
        for (auto entry = list.crbegin(); entry != list.crend(); ++entry)
            ranks.insert(entry->first, entry->second);
        return ranks;
    });
}

EntityList<Ranking> RankingsDal::listRankAsList(const Dal::RankOptions& options)
{
    return guarded([&] {
        EntityList<Ranking> rankings;
        forEachRanked(options, [&](int rank, EntityPtr<Ranking> ranking) {
            // A plain list has no key to hold the rank, so it travels on the entity as a dynamic
            // property. Tied rows carry the same number, so it can differ from the position in the
            // list.
            ranking->setProperty("Rank", rank);
            rankings.append(std::move(ranking));
        });
        return rankings;
    });
}

int RankingsDal::listRankBib(const Dal::RankOptions& options, int bibNumber)
{
    return guarded([&] {
        const QueryResult result = Dao::callQuery(RankStatementBuilder::rankOfBibStatement(options),
                                                  RankStatementBuilder::rankOfBibValues(options, bibNumber));
        // 0 stands for no rank: the statement found no row for this bib number under the given
        // options.
        return result.rowCount() > 0 ? rankOf(result, 0) : 0;
    });
}

EntityPtr<Ranking> RankingsDal::getElementAt(const Dal::RankOptions& options, int offset)
{
    return guarded([&] {
        const QueryResult result = Dao::callQuery(RankStatementBuilder::rowAtStatement(options),
                                                  RankStatementBuilder::rowAtValues(options, offset));
        // An offset for which the statement finds no row gives a null pointer, not an error.
        if (result.rowCount() == 0)
            return EntityPtr<Ranking>();
        return readRankingRow(RankingColumns(result.columnNames()),
                              [&](int column) { return result.value(0, column); });
    });
}

void RankingsDal::clearRankingSet(const QVariant& idRankingSet)
{
    guarded([&] {
        // Goes by the set key alone, so rows of all runs, channels and groups go; a set without
        // rows is left as it is.
        Dao::callQuery(QStringLiteral("DELETE FROM Rankings WHERE idRankingSet = :idRankingSet"),
                       {{QStringLiteral(":idRankingSet"), idRankingSet}});
    });
}

void RankingsDal::removeRankingSetsExcept(const QVariantList& idRankingSets)
{
    guarded([&] {
        QStringList placeholders;
        QVariantMap values;
        // Each kept set gets a numbered placeholder of its own: three sets give "NOT IN (:kept0,
        // :kept1, :kept2)". The keys are bound as values and never become part of the statement
        // text.
        for (int i = 0; i < idRankingSets.size(); ++i) {
            const QString name = QStringLiteral(":kept%1").arg(i);
            placeholders.append(name);
            values.insert(name, idRankingSets.at(i));
        }
        QString statement = QStringLiteral("DELETE FROM Rankings");
        // With an empty list no condition is added, and the statement empties the whole table:
        // keeping no set means deleting all of them.
        if (!placeholders.isEmpty())
            statement += QStringLiteral(" WHERE idRankingSet NOT IN (%1)").arg(placeholders.join(QStringLiteral(", ")));
        Dao::callQuery(statement, values);
    });
}

int RankingsDal::maxLogicalChannel(const QVariant& idRankingSet, const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        QueryBuilder query = setQuery(idRankingSet, boost::none, rankingGroup);
        // Sorting downwards puts the highest channel first, so loading one row is enough.
        query.orderDesc({column(QStringLiteral("LogicalChannel"))});
        const EntityPtr<Ranking> highest = fetchFirst(query, relationsToLoad(false));
        // 0 is returned both for a set without matching rows and for one whose highest channel is
        // 0; callers cannot tell the two apart from this value.
        return highest ? static_cast<int>(highest->LogicalChannel()) : 0;
    });
}

QVector<int> RankingsDal::getLogicalChannelList(const QVariant& idRankingSet,
                                                const boost::optional<int>& rankingGroup)
{
    return guarded([&] {
        // Each channel comes once and in ascending order, however many rows it has: rows on
        // channels 3, 0, 3 and 1 give 0, 1, 3. The parts of the statement end in a space because
        // the next part is joined on directly.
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
    // Tests whether a channel is given, not its value: channel 0 is a real filter, while
    // boost::none leaves all channels in. The group below works the same way.
    if (logicalChannel)
        query.and_(column(QStringLiteral("LogicalChannel"))).isEqualTo(*logicalChannel);
    if (rankingGroup)
        query.and_(column(QStringLiteral("RankingGroup"))).isEqualTo(*rankingGroup);
    return query;
}

QSharedPointer<Dal::RankingsDal> createRankingsDal()
{
    return QSharedPointer<RankingsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
