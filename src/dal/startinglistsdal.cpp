/*
 * Reads, copies and deletes the starting list rows of a race, and picks the next bib to start
 * automatically. List queries begin with RaceRows, which narrows by race and run, then add their
 * own conditions and the default order before fetching. Whether a bib has started is worked out
 * from Events by validStartOf, which serves both the list of those not started and the automatic
 * start. The automatic start and the run aggregates use SQL text of their own, and the lookups of
 * one entry share firstOfRun.
 */
#include "dal/startinglistsdal.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "dal/racerows.h"
#include "db/sqlvalue.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// Whether the bib `bibColumn` of a StartingLists row has a valid start in
// the row's run; the masks are the program's own numbers.
QString validStartOf(const QString& bibColumn)
{
    // An event counts when it shares race, bib and run with the row, has the logical channel
    // QSTART and carries none of the masked flag bits. The subquery names StartingLists directly,
    // so it works only inside a statement that has the table under that name. A NULL bib equals
    // nothing, so EXISTS is false for it and NOT EXISTS is true.
    return QStringLiteral("EXISTS (SELECT * FROM Events WHERE Events.idRace = StartingLists.idRace "
                          "AND Events.BibNumber = %1 AND Events.Run = StartingLists.Run "
                          "AND Events.LogicalChannel = %2 AND (Events.Flag & %3) = 0)")
        .arg(bibColumn)
        .arg(qint64(Qiv3Enum::QSTART))
        .arg(EventFlags::NOT_A_PASSAGE_FLAGS);
}

// The candidates of an automatic start: timed rows whose bib has not
// started, and rows that follow a reference bib which has started while
// their own has not. A row without a bib (or with bib 0) cannot be started,
// so it is no candidate: it would stand before the starts behind it. The start of a follower is the reference's start plus
// the whole seconds of its gap (held as a date-time counted from
// 1970-01-01 00:00:00). Followers come first, by their computed start.
QString nextAutoStartStatement()
{
    // The LEFT JOIN keeps timed rows that have no started reference, with a NULL Aux. For a gap
    // held as 1970-01-01 00:01:30 the strftime difference is 90, so Aux is the reference's Ticks
    // plus 90 times QSEC1. SQLite sorts NULL first in ascending order, which puts followers, whose
    // StartTime is NULL, ahead of the timed rows. The last arg call fills %4 and %5 together, and
    // %4 stands in both branches of the condition.
    return QStringLiteral(
               "SELECT idStartingList, StartingLists.idRace AS idRace, idAthlete, "
               "StartingLists.BibNumber AS BibNumber, StartingLists.Run AS Run, Heat, Lane, "
               "StartingLists.RowIndex AS RowIndex, StartingLists.Notes AS Notes, "
               "StartingLists.StartTime AS StartTime, StartingLists.Gap AS Gap, "
               "Events.Ticks + (strftime('%s', StartingLists.Gap) - strftime('%s', '1970-01-01 00:00:00')) * %1 "
               "AS Aux, Reference "
               "FROM StartingLists LEFT JOIN Events ON Events.idRace = StartingLists.idRace "
               "AND Events.BibNumber = StartingLists.Reference AND Events.Run = StartingLists.Run "
               "AND Events.LogicalChannel = %2 AND (Events.Flag & %3) = 0 "
               "WHERE StartingLists.idRace = :idRace "
               "AND StartingLists.BibNumber IS NOT NULL AND StartingLists.BibNumber <> 0 AND ("
               "(StartingLists.StartTime IS NOT NULL AND NOT %4) OR "
               "(StartingLists.StartTime IS NULL AND StartingLists.Gap IS NOT NULL "
               "AND StartingLists.Reference IS NOT NULL AND %5 AND NOT %4)) "
               "ORDER BY StartingLists.StartTime, Aux, StartingLists.BibNumber")
        .arg(qint64(UI::DateTime::QSEC1))
        .arg(qint64(Qiv3Enum::QSTART))
        .arg(EventFlags::NOT_A_PASSAGE_FLAGS)
        .arg(validStartOf(QStringLiteral("StartingLists.BibNumber")),
             validStartOf(QStringLiteral("StartingLists.Reference")));
}

// Zero-based positions in the SELECT list above, which must change along with it: Aux, for
// example, is the twelfth column and so 11.
enum NextAutoStartColumn { BibNumberColumn = 3, RunColumn = 4, StartTimeColumn = 9, AuxColumn = 11 };

} // namespace

void StartingListsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("Run")),
                    column(QStringLiteral("Heat")),
                    column(QStringLiteral("Lane")),
                    column(QStringLiteral("RowIndex"))});
}

EntityList<Entities::StartingList> StartingListsDal::listFilter(const QVariant& idRace,
                                                                const boost::optional<int>& run,
                                                                const boost::optional<int>& heat, bool onlyNotStarted)
{
    return guarded([&] {
        QueryBuilder query = RaceRows<StartingLists>::where(idRace, run);
        if (heat)
            query.and_(column(QStringLiteral("Heat"))).isEqualTo(*heat);
        // The free text continues the WHERE clause, hence the leading AND. Rows without a bib
        // match no start event and so stay in the list.
        if (onlyNotStarted)
            query.freeText(QStringLiteral("AND NOT ") + validStartOf(column(QStringLiteral("BibNumber"))));
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(true));
    });
}

void StartingListsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

EntityPtr<Entities::StartingList> StartingListsDal::getNextAutoStart(const QVariant& idRace)
{
    return guarded([&] {
        // Built once, since only the race varies between calls and it is bound each time.
        static const QString statement = nextAutoStartStatement();
        const QueryResult result = Dao::callQuery(statement, {{QStringLiteral(":idRace"), idRace}});
        if (result.rowCount() == 0)
            return EntityPtr<Entities::StartingList>();
        // The statement's order puts the next start in row 0. Only bib, run and the two times are
        // copied from it; the key, athlete, heat and lane are not.
        auto next = EntityPtr<Entities::StartingList>::create();
        next->setBibNumber(result.value(0, BibNumberColumn).toInt());
        next->setRun(result.value(0, RunColumn).toInt());
        const QDateTime startTime = SqlValue::fromSql<QDateTime>(result.value(0, StartTimeColumn));
        if (startTime.isValid())
            next->setStartTime(startTime);
        // Aux is NULL when no started reference was joined or the row has no gap. A timed row
        // whose reference has started can carry both a start time and an Aux.
        const QVariant aux = result.value(0, AuxColumn);
        if (!aux.isNull())
            next->setAux(aux.toLongLong());
        return next;
    });
}

int StartingListsDal::valueOfRun(const QString& aggregate, const QVariant& idRace, int run)
{
    return guarded([&] {
        // An SQL expression cannot be bound as a value, so the aggregate becomes part of the text
        // and must be a fixed string of the program; race and run are bound.
        const QString statement =
            QStringLiteral("SELECT %1 FROM StartingLists WHERE idRace=:idRace AND Run=:Run").arg(aggregate);
        // NULL, the maximum of no rows, counts as 0.
        return Dao::callQuery(statement, {{QStringLiteral(":idRace"), idRace}, {QStringLiteral(":Run"), run}})
            .value(0, 0)
            .toInt();
    });
}

int StartingListsDal::getMaxRowIndexByRun(const QVariant& idRace, int run)
{
    // A result of 0 can mean a run without rows as well as a highest index of 0.
    return valueOfRun(QStringLiteral("MAX(RowIndex)"), idRace, run);
}

int StartingListsDal::countByRun(const QVariant& idRace, int run)
{
    // COUNT of a column skips the rows where it is NULL, so an entry without a RowIndex is not
    // counted.
    return valueOfRun(QStringLiteral("COUNT(RowIndex)"), idRace, run);
}

EntityPtr<Entities::StartingList> StartingListsDal::firstOfRun(const QString& name, const QVariant& value,
                                                               const QVariant& idRace, int run,
                                                               const boost::optional<int>& heat)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(name))
            .isEqualTo(value)
            .and_(column(QStringLiteral("Run")))
            .isEqualTo(run);
        // Without a heat the entry may come from any heat of the run.
        if (heat)
            query.and_(column(QStringLiteral("Heat"))).isEqualTo(*heat);
        return fetchFirst(query, relationsToLoad(true));
    });
}

EntityPtr<Entities::StartingList> StartingListsDal::getElementByAthlete(const QVariant& idRace,
                                                                        const QVariant& idAthlete, int run,
                                                                        const boost::optional<int>& heat)
{
    return firstOfRun(QStringLiteral("idAthlete"), idAthlete, idRace, run, heat);
}

EntityPtr<Entities::StartingList> StartingListsDal::getElement(const QVariant& idRace, int bibNumber, int run,
                                                               const boost::optional<int>& heat)
{
    return firstOfRun(QStringLiteral("BibNumber"), bibNumber, idRace, run, heat);
}

void StartingListsDal::deleteByRun(const QVariant& idRace, int run)
{
    guarded([&] { RaceRows<StartingLists>::remove(idRace, run); });
}

void StartingListsDal::deleteByRace(const QVariant& idRace)
{
    guarded([&] { RaceRows<StartingLists>::remove(idRace); });
}

void StartingListsDal::removeEmptyValues(const QVariant& idRace)
{
    guarded([&] {
        QueryBuilder query = RaceRows<StartingLists>::where(idRace);
        // Only NULL counts as empty here; a row with bib 0 stays.
        query.and_(column(QStringLiteral("BibNumber"))).isNull();
        Dao::deleteByQuery<StartingLists>(query);
    });
}

EntityList<Entities::StartingList> StartingListsDal::getAllBibNumberFromReferenceGundersen(const QVariant& idRace,
                                                                                           int reference, int run)
{
    return guarded([&] {
        QueryBuilder query = RaceRows<StartingLists>::where(idRace, run);
        // Finds the followers of one bib within the run; a row with a NULL Reference does not
        // match.
        query.and_(column(QStringLiteral("Reference"))).isEqualTo(reference);
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(false));
    });
}

QSharedPointer<Dal::StartingListsDal> createStartingListsDal()
{
    return QSharedPointer<StartingListsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
