/*
 * Looks up single run definitions with built queries and leaves listing and copying by race to
 * inherited helpers. Both lookups set the default order themselves before fetching the first
 * match.
 */
#include "dal/rundefinitionsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

// Run comes before Heat, so Run 1 Heat 2 precedes Run 2 Heat 1.
void RunDefinitionsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("Run")), column(QStringLiteral("Heat"))});
}

EntityPtr<Entities::RunDefinition> RunDefinitionsDal::getSingleByRun(const QVariant& idRace, int run,
                                                                     bool withRelations)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace")))
            .isEqualTo(idRace)
            .and_(column(QStringLiteral("Run")))
            .isEqualTo(run);
        // A run can match several rows, one per heat; the ascending order decides which comes
        // first. With heats 1 and 2 stored for the run, heat 1 is returned.
        setDefaultOrder(query);
        return fetchFirst(query, relationsToLoad(withRelations));
    });
}

EntityPtr<Entities::RunDefinition> RunDefinitionsDal::findRunDefinition(const QVariant& idRunDefinition,
                                                                        bool withRelations)
{
    return guarded([&] {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRunDefinition"))).isEqualTo(idRunDefinition);
        setDefaultOrder(query);
        return fetchFirst(query, relationsToLoad(withRelations));
    });
}

EntityList<Entities::RunDefinition> RunDefinitionsDal::listFilter(const QVariant& idRace)
{
    return listOfRace(idRace);
}

void RunDefinitionsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

QSharedPointer<Dal::RunDefinitionsDal> createRunDefinitionsDal()
{
    return QSharedPointer<RunDefinitionsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
