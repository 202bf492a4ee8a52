/*
 * Athlete queries over the race database, built on the shared operations of BaseDal. Conditions
 * and order are put on a QueryBuilder, and guarded turns a failed statement into the athletes'
 * data exception. The methods here work on the race whose id they are given, except
 * removeEmptyValues, which takes none.
 */
#include "dal/athletesdal.h"

#include "dal/racerows.h"
#include "dal/sharedracereads.h"

namespace Kx::Qiv3::Dal_QxORM {

void AthletesDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("BibNumber")),
                    column(QStringLiteral("Surname")),
                    column(QStringLiteral("Name"))});
}

EntityPtr<Entities::Athlete> AthletesDal::getSingleByBib(const QVariant& idRace, int bibNumber, bool withRelations)
{
    return guarded([&] {
        QueryBuilder query = RaceRows<Athletes>::where(idRace);
        query.and_(column(QStringLiteral("BibNumber"))).isEqualTo(bibNumber);
        setDefaultOrder(query);
        // Two athletes sharing the bib name nobody in particular.
        query.limit(2);
        const EntityList<Entities::Athlete> found = fetch(query, relationsToLoad(withRelations));
        // Bib 12 held by one athlete gives that athlete; held by two, both rows are fetched and
        // the result is null, the same as for no row.
        return found.size() == 1 ? found.first() : EntityPtr<Entities::Athlete>();
    });
}

EntityList<Entities::Athlete> AthletesDal::listFilter(const QVariant& idRace)
{
    return SharedRaceReads::athletesOfRace(idRace, [&] { return listOfRace(idRace); });
}

void AthletesDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

void AthletesDal::removeEmptyValues()
{
    guarded([&] {
        // There is no race condition, so athletes whose bib is null or 0 are deleted from every
        // race in the table.
        QueryBuilder query;
        query.where(column(QStringLiteral("BibNumber")))
            .isNull()
            .or_(column(QStringLiteral("BibNumber")))
            .isEqualTo(0);
        Dao::deleteByQuery<Athletes>(query);
    });
}

bool AthletesDal::isEmpty(const QVariant& idRace)
{
    return guarded([&] { return RaceRows<Athletes>::isEmpty(idRace); });
}

QSharedPointer<Dal::AthletesDal> createAthletesDal()
{
    return QSharedPointer<AthletesDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
