/*
 * Queries the Events table, in most cases for one race, and turns the rows into event entities or
 * single numbers. Lists and single events go through a QueryBuilder, which filterQuery fills for
 * the filter searches, and then through fetch, fetchFirst or onlyRow. The aggregates are written
 * as SQL text instead: scopedStatement begins the statement, ofRace adds the race condition it
 * still needs, and nextValue reads the results that were selected as a maximum plus one. Database
 * work runs inside guarded.
 */
#include "dal/eventsdal.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "dal/racerows.h"
#include "dal/runningeventsstatements.h"
#include "dal/sqlstatement.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// The conditions that the aggregates share, up to the race: run and bib
// when not 0, and the flag masks. `head` ends with "WHERE ".
SqlStatement scopedStatement(const QString& head, int run, int bibNumber, qint64 nandbit, qint64 andbit,
                             const QString& condition = QString())
{
    // The text built here is unfinished: each condition ends with "AND ", so ofRace has to follow
    // before the statement can run. Added conditions must end the same way.
    SqlStatement statement(head);
    if (run != 0)
        statement.add(QStringLiteral("Run = :run AND ")).bind(QStringLiteral(":run"), run);
    if (bibNumber != 0)
        statement.add(QStringLiteral("BibNumber = :bibNumber AND ")).bind(QStringLiteral(":bibNumber"), bibNumber);
    // With nandbit 32 and andbit 128, a flag of 128 passes, 160 fails the first test because bit
    // 32 is set, and 0 fails the second because bit 128 is missing. A mask of 0 switches its test
    // off.
    return statement.add(condition)
        .add(QStringLiteral("(Flag & :nandbit) = 0 AND "))
        .add(QStringLiteral("(:andbit == 0 OR ((Flag & :andbit) = :andbit)) AND "))
        .bind(QStringLiteral(":nandbit"), nandbit)
        .bind(QStringLiteral(":andbit"), andbit);
}

SqlStatement& ofRace(SqlStatement& statement, const QVariant& idRace)
{
    // Returns the statement it was given, so a caller can run it or add to it at once. It takes a
    // reference, which is why callers keep the statement in a local variable.
    return statement.add(QStringLiteral("idRace = :idRace")).bind(QStringLiteral(":idRace"), idRace);
}

Entities::EntityPtr<Entities::Event> runningEventOf(const QueryResult& result, int row)
{
    // The columns are read by their aliases, so the running statements must select them under
    // these names. The event carries just these six values; its other properties stay as created.
    auto event = Entities::EntityPtr<Entities::Event>::create();
    event->setRowIndex(result.value(row, QStringLiteral("evRowIndex")).toLongLong());
    event->setBibNumber(result.value(row, QStringLiteral("evBibNumber")).toLongLong());
    event->setRun(result.value(row, QStringLiteral("evRun")).toLongLong());
    event->setFlag(result.value(row, QStringLiteral("evFlag")).toLongLong());
    event->setTicks(result.value(row, QStringLiteral("evTicks")).toLongLong());
    event->setidEvent(result.value(row, QStringLiteral("evIdEvent")));
    return event;
}

} // namespace

void EventsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("RowIndex"))});
}

EntityList<Entities::Event> EventsDal::listFilter(const QVariant& idRace, const boost::optional<int>& rowsCount,
                                                  const boost::optional<int>& startRow)
{
    // Without rowsCount the whole race is read and startRow has no effect.
    QueryBuilder query = RaceRows<Events>::where(idRace);
    setDefaultOrder(query);
    // A page without its first row is the caller's mistake: it fails here,
    // before any statement runs.
    if (rowsCount)
        query.limit(*rowsCount, startRow.value());
    return guarded([&] { return fetch(query, relationsToLoad(false)); });
}

// The file keeps no index of a race's events in list order, so a page by
// RowIndex sorts the whole race again. The table's own row numbers are
// sought directly and grow as rows are stored: the page is the range of row
// numbers that holds the race's next rows, found first, so that its rows
// are read whole even while others are being stored. The index that begins
// with the race is kept out: through it every page would read and sort the
// whole race.
Dal::StoredEventsPage EventsDal::listStoredPage(const QVariant& idRace, qint64 after, int rowsCount)
{
    Dal::StoredEventsPage page;
    // Set before any query, so that a page without rows hands the caller's own position back.
    page.next = after;
    if (rowsCount < 1)
        return page;
    return guarded([&] {
        // The inner query picks the next rows and the outer one gives the last of them. If the
        // race has row numbers 3, 4, 9 and 12, then after = 3 and 2 rows give 9.
        SqlStatement lastOfPage(
            QStringLiteral("SELECT MAX(rowid) FROM (SELECT rowid FROM Events NOT INDEXED WHERE idRace = :idRace "
                           "AND rowid > :after ORDER BY rowid LIMIT :rows)"));
        lastOfPage.bind(QStringLiteral(":idRace"), idRace)
            .bind(QStringLiteral(":after"), after)
            .bind(QStringLiteral(":rows"), rowsCount);
        const QVariant last = lastOfPage.run().value(0, 0);
        // MAX over no rows still returns one row, holding NULL: the race has nothing after this
        // position.
        if (last.isNull())
            return page;
        QueryBuilder query;
        // NOT INDEXED belongs to the table name in SQLite, so it goes in ahead of the conditions.
        // In the example above the query reads rows 4 and 9; a row stored meanwhile with a higher
        // number falls to a later page.
        query.freeText(QStringLiteral("NOT INDEXED"))
            .where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(QStringLiteral("rowid")))
            .isGreaterThan(after)
            .and_(column(QStringLiteral("rowid")))
            .isLessThanOrEqualTo(last);
        query.orderAsc({column(QStringLiteral("rowid"))});
        page.events = fetch(query, relationsToLoad(false));
        // The next call passes this as after, which excludes the row itself, so no row is read
        // twice.
        page.next = last.toLongLong();
        return page;
    });
}

int EventsDal::count(const QVariant& idRace, bool excludeFlagged)
{
    return guarded([&] {
        SqlStatement statement(QStringLiteral("SELECT COUNT(RowIndex) FROM Events WHERE idRace=:idRace"));
        statement.bind(QStringLiteral(":idRace"), idRace);
        // SQLite applies & before =, so the condition compares the masked flag with 0. The leading
        // space separates it from the parameter name before it.
        if (excludeFlagged)
            statement.add(QStringLiteral(" AND Flag & %1 = 0").arg(EventFlags::NOT_A_PASSAGE_FLAGS));
        return statement.run().value(0, 0).toInt();
    });
}

void EventsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

QueryBuilder EventsDal::filterQuery(const Dal::EventsQueryFilter& filter, bool withAuxValues)
{
    QueryBuilder query;
    query.where(column(QStringLiteral("idRace"))).isEqualTo(filter.idRace);
    // A filter without a bib number still leaves out the events with bib 0. To get those, the
    // filter must ask for 0 itself.
    if (filter.BibNumber)
        query.and_(column(QStringLiteral("BibNumber"))).isEqualTo(*filter.BibNumber);
    else
        query.and_(column(QStringLiteral("BibNumber"))).isNotEqualTo(0);
    // Takes the value as auto because the optional members need not share one type. An unset
    // member adds no condition.
    const auto equalWhenSet = [&](const char* name, const auto& value) {
        if (value)
            query.and_(column(QString::fromLatin1(name))).isEqualTo(QVariant::fromValue(*value));
    };
    equalWhenSet("LogicalChannel", filter.LogicalChannel);
    equalWhenSet("PhysicalChannel", filter.PhysicalChannel);
    equalWhenSet("Run", filter.Run);
    // findEvents passes false, so Aux and Aux2 have no effect there; findFirstEvent passes true.
    if (withAuxValues) {
        equalWhenSet("Aux", filter.Aux);
        equalWhenSet("Aux2", filter.Aux2);
    }
    // "Flag & mask" binds before the comparison.
    const auto maskWhenSet = [&](const boost::optional<qint64>& mask, const char* comparison, bool withMask) {
        // Take mask 160 and a flag of 32: the masked flag is 32, so the none-set test (32 = 0) and
        // the all-set test (32 = 160) fail, while the any-set test (32 <> 0) and the not-all-set
        // test (32 <> 160) hold. A mask that is set to 0 still adds its condition, and with "<>"
        // that matches no row.
        if (mask) {
            query.and_(column(QStringLiteral("Flag")))
                .customOperator(QStringLiteral("&"), *mask)
                .customOperator(QString::fromLatin1(comparison), withMask ? *mask : 0);
        }
    };
    maskWhenSet(filter.noneSetMask, "=", false);
    maskWhenSet(filter.allSetMask, "=", true);
    maskWhenSet(filter.anySetMask, "<>", false);
    maskWhenSet(filter.notAllSetMask, "<>", true);
    return query;
}

void EventsDal::orderBy(QueryBuilder& query, const QStringList& columns, bool ascending)
{
    // Names from the caller are used as they come, while the default goes through column(). The
    // direction applies to the whole list of columns.
    const QStringList order = columns.isEmpty() ? QStringList{column(QStringLiteral("RowIndex"))} : columns;
    if (ascending)
        query.orderAsc(order);
    else
        query.orderDesc(order);
}

EntityList<Entities::Event> EventsDal::findEvents(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                                  bool ascending, const boost::optional<int>& limit)
{
    return guarded([&] {
        QueryBuilder query = filterQuery(filter, false);
        // Lap channels and the stop; the other special channels never.
        query.and_OpenParenthesis(column(QStringLiteral("LogicalChannel")))
            .isLessThanOrEqualTo(qint64(Qiv3Enum::QMAX_LAP_NUMBER))
            .or_(column(QStringLiteral("LogicalChannel")))
            .isEqualTo(qint64(Qiv3Enum::QSTOP))
            .closeParenthesis();
        // The class name is needed because the parameter orderBy hides the method of the same
        // name.
        EventsDal::orderBy(query, orderBy, ascending);
        if (limit)
            query.limit(*limit);
        return fetch(query, relationsToLoad(false));
    });
}

EntityPtr<Entities::Event> EventsDal::findFirstEvent(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                                     bool ascending)
{
    return guarded([&] {
        // Unlike findEvents, this adds no channel condition, so events of every logical channel
        // can be found unless the filter names one.
        QueryBuilder query = filterQuery(filter, true);
        EventsDal::orderBy(query, orderBy, ascending);
        return fetchFirst(query, relationsToLoad(false));
    });
}

EntityPtr<Entities::Event> EventsDal::onlyRow(const QueryBuilder& query, bool withRelations)
{
    Rows rows;
    Dao::fetchByQuery(query, rows, relationsToLoad(withRelations));
    // No row and several rows both give null, so a caller cannot tell a missing event from an
    // ambiguous one.
    return rows.size() == 1 ? convertToEntity(rows.getByIndex(0)) : EntityPtr<Entities::Event>();
}

EntityPtr<Entities::Event> EventsDal::findEvent(const QVariant& idEvent, bool withRelations)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idEvent"))).isEqualTo(idEvent);
        setDefaultOrder(query);
        return onlyRow(query, withRelations);
    });
}

EntityList<Entities::Event> EventsDal::listRunningEvents(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                         bool isGroupRunEnabled, bool isForerunner,
                                                         const boost::optional<int>& run,
                                                         const boost::optional<int>& logicalChannel,
                                                         const boost::optional<int>& channelStep)
{
    return guarded([&] {
        const QueryResult result =
            RunningEventsStatements::listRunning(idRace, isGroupMode, byAthlete, isGroupRunEnabled, isForerunner,
                                                 run, logicalChannel, channelStep)
                .run();
        EntityList<Entities::Event> running;
        running.reserve(result.rowCount());
        // The entities keep the order in which the statement returned the rows.
        for (int row = 0; row < result.rowCount(); ++row)
            running.append(runningEventOf(result, row));
        return running;
    });
}

bool EventsDal::isRunning(const QVariant& idRace, int bibNumber, int run, const boost::optional<int>& groupStartHint,
                          bool isGroupMode, bool isForerunner, bool isGroupRunEnabled)
{
    return guarded([&] {
        // Just the presence of a row counts; its values are not read.
        return RunningEventsStatements::isRunning(idRace, bibNumber, run, groupStartHint, isGroupMode, isForerunner,
                                                  isGroupRunEnabled)
                   .run()
                   .rowCount() > 0;
    });
}

EntityPtr<Entities::Event> EventsDal::getSingleByRowIndex(int rowIndex, bool withRelations)
{
    const EntityPtr<Entities::Event> event = guarded([&] {
        QueryBuilder query;
        // The search covers the events of all races. If two rows share the index, onlyRow gives
        // null and the call ends in the exception below.
        query.where(column(QStringLiteral("RowIndex"))).isEqualTo(rowIndex);
        setDefaultOrder(query);
        return onlyRow(query, withRelations);
    });
    // Checked outside guarded, so the exception reaches the caller just as it is thrown here.
    if (!event) {
        throw Exceptions::KxDataException<Entities::Event>(
            QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::EventsDal", "Entity not found"), nullptr,
            EntityPtr<Entities::Event>());
    }
    return event;
}

void EventsDal::deleteByRace(const QVariant& idRace)
{
    guarded([&] { RaceRows<Events>::remove(idRace); });
}

int EventsDal::nextValue(const SqlStatement& statement)
{
    // The statement must select a maximum plus one as its first column. A maximum of 7 arrives as
    // 8 and is returned unchanged.
    const QueryResult result = statement.run();
    if (result.rowCount() == 0)
        return 1;
    // A NULL maximum (nothing matched) and a maximum of -1 both give 1.
    const int next = result.value(0, 0).toInt();
    return next == 0 ? 1 : next;
}

int EventsDal::getChallengeNumber(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit)
{
    return guarded([&] {
        // The 0 in the place of the bib number leaves that condition out, so the maximum is taken
        // over all bibs.
        SqlStatement statement =
            scopedStatement(QStringLiteral("SELECT MAX(Aux) + 1 FROM Events WHERE "), run, 0, nandbit, andbit);
        return nextValue(ofRace(statement, idRace));
    });
}

int EventsDal::getMaxAuxValue(const QVariant& idRace, int run, int bibNumber, qint64 nandbit, qint64 andbit)
{
    return guarded([&] {
        // The result is one above the highest Aux, not the highest itself: 4 in the table gives 5.
        // Passing 0 for run or bibNumber widens the search to every run or bib.
        SqlStatement statement =
            scopedStatement(QStringLiteral("SELECT MAX(Aux) + 1 FROM Events WHERE "), run, bibNumber, nandbit, andbit);
        return nextValue(ofRace(statement, idRace));
    });
}

boost::optional<int> EventsDal::getMaxLogicalChannel(const QVariant& idRace, int run, int bibNumber, qint64 nandbit,
                                                     qint64 andbit)
{
    return guarded([&] {
        // Lap channels only: the stop channel is no lap reached.
        SqlStatement statement =
            scopedStatement(QStringLiteral("SELECT MAX(LogicalChannel) FROM Events WHERE "), run, bibNumber, nandbit,
                            andbit, QStringLiteral("LogicalChannel <= %1 AND ").arg(qint64(Qiv3Enum::QMAX_LAP_NUMBER)));
        // The channel is returned as stored, with nothing added, so nextValue is not used: a
        // highest lap of 3 gives 3.
        const QueryResult result = ofRace(statement, idRace).run();
        return result.rowCount() == 0 ? boost::optional<int>() : boost::optional<int>(result.value(0, 0).toInt());
    });
}

int EventsDal::getMaxBibNumberStarted(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit)
{
    return guarded([&] {
        // Looks at start events alone and gives the bib after the highest one started: 42 gives
        // 43, and with no start at all nextValue gives 1.
        SqlStatement statement =
            scopedStatement(QStringLiteral("SELECT MAX(BibNumber) + 1 FROM Events WHERE "), run, 0, nandbit, andbit,
                            QStringLiteral("LogicalChannel = %1 AND ").arg(qint64(Qiv3Enum::QSTART)));
        return nextValue(ofRace(statement, idRace));
    });
}

int EventsDal::getNumberOfPassages(const QVariant& idRace, int run, int logicalChannel, qint64 nandbit,
                                   qint64 andbit)
{
    return guarded([&] {
        // Each athlete once per run, however often it passed.
        const bool anyChannel = logicalChannel == qint64(Qiv3Enum::QNO_LOGICAL_CHANNEL);
        // The inner query is left open in the head and closed after the race condition. With run
        // 0, bib 5 passing twice in run 1 and once in run 2 counts as 2.
        SqlStatement statement = scopedStatement(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT BibNumber, Run FROM Events WHERE "), run, 0,
            nandbit, andbit,
            anyChannel ? QString() : QStringLiteral("LogicalChannel = :logicalChannel AND "));
        // Bound just when the text above contains the parameter.
        if (!anyChannel)
            statement.bind(QStringLiteral(":logicalChannel"), logicalChannel);
        // Events with bib 0 are not counted; otherwise they would add one passage for each run
        // that has them.
        statement.add(QStringLiteral("BibNumber <> 0 AND "));
        ofRace(statement, idRace).add(QStringLiteral(")"));
        return statement.run().value(0, 0).toInt();
    });
}

QSharedPointer<Dal::EventsDal> createEventsDal()
{
    // Made as the EventsDal of this namespace but handed out as Dal::EventsDal, so callers depend
    // on that type alone.
    return QSharedPointer<EventsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
