/*
 * Keeps the start groups of a race, whose place is given by Run and GroupIndex, and copies,
 * deletes and reorders them. RaceRows builds the conditions on race and run for listing, deleting
 * and the emptiness test. Copying a run also copies the bib ranges of each group, so that the
 * copies own separate rows. Operations with several dependent writes hold one DbSession and commit
 * it after the last write.
 */
#include "dal/groupsdal.h"

#include "dal/racerows.h"
#include "db/groupbibs.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

void GroupsDal::setDefaultOrder(QueryBuilder& query)
{
    query.orderAsc({column(QStringLiteral("Run")), column(QStringLiteral("GroupIndex"))});
}

EntityList<Entities::Group> GroupsDal::listFilter(const QVariant& idRace, const boost::optional<int>& run)
{
    return guarded([&] {
        QueryBuilder query = RaceRows<Groups>::where(idRace, run);
        setDefaultOrder(query);
        return fetch(query, relationsToLoad(true));
    });
}

void GroupsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    copyRowsOfRace(idRaceFrom, idRaceTo);
}

// Replaces the target run: its groups are removed first, then each group of the source run is
// inserted again with its GroupIndex unchanged. A source run without groups leaves the target run
// empty.
void GroupsDal::copyFromRun(const QVariant& idRace, int fromRun, int toRun)
{
    // Deleting the target first would empty the very run to copy from.
    if (fromRun == toRun)
        return;
    guarded([&] {
        DbSession session;
        RaceRows<Groups>::remove(idRace, toRun);
        QueryBuilder query = RaceRows<Groups>::where(idRace, fromRun);
        setDefaultOrder(query);
        Rows groups;
        Dao::fetchByQuery(query, groups);
        for (const auto& group : groups) {
            // The old key must be saved before the next line overwrites it, as copyBibRanges finds
            // the source ranges by it.
            const QVariant idGroupFrom = group.second->getidGroup();
            group.second->setidGroup(newKey());
            group.second->setRun(toRun);
            Dao::insert(*group.second);
            copyBibRanges(idGroupFrom, group.second);
        }
        session.commit();
    });
}

// Expects groupTo to carry its new key and to be inserted already, since the copied ranges refer
// to it. It opens no session itself; copyFromRun commits the ranges together with their groups.
void GroupsDal::copyBibRanges(const QVariant& idGroupFrom, const std::shared_ptr<Groups>& groupTo)
{
    Q_ASSERT(groupTo);
    QueryBuilder query;
    query.where(QStringLiteral("GroupBibs.idGroup")).isEqualTo(idGroupFrom);
    query.orderAsc({QStringLiteral("GroupBibs.BibFrom"), QStringLiteral("GroupBibs.BibTo")});
    KeyedCollection<QVariant, std::shared_ptr<GroupBibs>> ranges;
    Dao::fetchByQuery(query, ranges);
    for (const auto& range : ranges) {
        range.second->setidGroupBib(newKey());
        range.second->setidGroup(groupTo);
        Dao::insert(*range.second);
    }
}

void GroupsDal::deleteByRun(const QVariant& idRace, int run)
{
    guarded([&] { RaceRows<Groups>::remove(idRace, run); });
}

void GroupsDal::deleteByRace(const QVariant& idRace)
{
    guarded([&] { RaceRows<Groups>::remove(idRace); });
}

int GroupsDal::getMaxGroupIndexByRun(const QVariant& idRace, int run)
{
    return guarded([&] {
        const QVariant highest =
            Dao::callQuery(QStringLiteral("SELECT MAX(GroupIndex) FROM Groups WHERE idRace=:idRace AND Run=:Run"),
                           {{QStringLiteral(":idRace"), idRace}, {QStringLiteral(":Run"), run}})
                .value(0, 0);
        // MAX over no rows yields NULL, which becomes -1. Adding one to the result thus gives 0
        // for a run without groups.
        return highest.isNull() ? -1 : highest.toInt();
    });
}

// The indexes come from the caller and are not read from the table, so they must be the current
// ones. With group 1 at 2 and group 2 at 5, group 2 goes to -1, group 1 to 5 and group 2 to 2.
void GroupsDal::swapGroupIndex(int index1, const QVariant& idGroup1, int index2, const QVariant& idGroup2)
{
    // Through -1, so that no step gives both groups one index of their run.
    const struct {
        int groupIndex;
        const QVariant& idGroup;
    } steps[] = {{-1, idGroup2}, {index2, idGroup1}, {index1, idGroup2}};
    guarded([&] {
        DbSession session;
        for (const auto& step : steps) {
            Dao::callQuery(QStringLiteral("UPDATE Groups SET GroupIndex = :GroupIndex WHERE idGroup = :idGroup"),
                           {{QStringLiteral(":GroupIndex"), step.groupIndex},
                            {QStringLiteral(":idGroup"), step.idGroup}});
        }
        session.commit();
    });
}

bool GroupsDal::isEmpty(const QVariant& idRace)
{
    return guarded([&] { return RaceRows<Groups>::isEmpty(idRace); });
}

QSharedPointer<Dal::GroupsDal> createGroupsDal()
{
    return QSharedPointer<GroupsDal>::create();
}

} // namespace Kx::Qiv3::Dal_QxORM
