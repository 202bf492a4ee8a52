/*
 * Reads and tidies the bib ranges of start groups. The rows carry no race of their own, so listing
 * by race goes through a subquery on Groups.
 */
#include "dal/groupbibsdal.h"

namespace Kx::Qiv3::Dal_QxORM {

void GroupBibsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("BibFrom")), column(QStringLiteral("BibTo"))});
}

EntityList<Entities::GroupBib> GroupBibsDal::listFilter(const QVariant& idRace)
{
    return guarded([&] {
        // A range belongs to a race through its group.
        QueryBuilder query;
        query.where(column(QStringLiteral("idGroup")))
            .freeText(QStringLiteral("IN (SELECT Groups.idGroup FROM Groups WHERE Groups.idRace"))
            .isEqualTo(idRace)
            .freeText(QStringLiteral(")"));
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(true));
    });
}

// Works on the ranges of all races, with -1 as the mark for an unset bib. A row (-1, 7) is
// deleted, while (5, -1) becomes the one-bib range (5, 5).
void GroupBibsDal::removeEmptyValues()
{
    guarded([] {
        DbSession session;
        Dao::callQuery(QStringLiteral("DELETE FROM GroupBibs WHERE BibFrom = -1"));
        Dao::callQuery(QStringLiteral("UPDATE GroupBibs SET BibTo = BibFrom WHERE BibTo = -1"));
        session.commit();
    });
}

QSharedPointer<Dal::GroupBibsDal> createGroupBibsDal()
{
    return QSharedPointer<GroupBibsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
