/*
 * Answers questions about the stored event states of a race: how many there are, whether an id
 * exists, and which row stands at a given position. Positions are not stored but worked out from
 * the lowest id of the race.
 */
#include "dal/historicaleventsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

int HistoricalEventsDal::count(const QVariant& idRace)
{
    return guarded([&] {
        const QueryResult result =
            Dao::callQuery(QStringLiteral("SELECT COUNT(id) FROM HistoricalEvents WHERE idRace=:idRace"),
                           {{QStringLiteral(":idRace"), idRace}});
        return result.value(0, 0).toInt();
    });
}

bool HistoricalEventsDal::existsHistoricalEvent(const QVariant& idRace, int id)
{
    return guarded([&] {
        QString statement = QStringLiteral("SELECT COUNT(id) FROM HistoricalEvents WHERE id=:id ");
        QVariantMap values{{QStringLiteral(":id"), id}};
        // An invalid idRace drops the race condition, so the id is then looked for among the rows
        // of all races.
        if (idRace.isValid()) {
            statement += QStringLiteral("AND idRace = :idRace");
            values.insert(QStringLiteral(":idRace"), idRace);
        }
        return Dao::callQuery(statement, values).value(0, 0).toInt() > 0;
    });
}

EntityPtr<Entities::HistoricalEvent> HistoricalEventsDal::getSingleByIdRace(const QString& idRace, int position,
                                                                           bool withRelations)
{
    return guarded([&] {
        // Position 1 is the race's first row; the others count on from its id.
        const QueryResult first = Dao::callQuery(
            QStringLiteral("SELECT Id FROM HistoricalEvents WHERE idRace=:idRace ORDER BY Id ASC LIMIT 1"),
            {{QStringLiteral(":idRace"), idRace}});
        // If the race's lowest id is 41, the offset is 40 and position 3 asks for id 43. When that
        // id is missing or belongs to another race, the query finds no row and the result is null;
        // later rows do not move up to fill a gap. A race without rows gets offset 0 and also ends
        // in null.
        const int offset = first.rowCount() > 0 ? first.value(0, 0).toInt() - 1 : 0;
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(QStringLiteral("id")))
            .isEqualTo(position + offset);
        Rows rows;
        Dao::fetchByQuery(query, rows, relationsToLoad(withRelations));
        return rows.size() == 1 ? convertToEntity(rows.getByIndex(0)) : EntityPtr<Entities::HistoricalEvent>();
    });
}

QSharedPointer<Dal::HistoricalEventsDal> createHistoricalEventsDal()
{
    return QSharedPointer<HistoricalEventsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
