/*
 * Narrows the groups list to a race, a run and one list position, and passes a swap of two shown
 * rows on to the groups model. A row is shown only when it passes all three tests. Proxy row
 * numbers depend on the filters, so the swap first maps them to source rows and then names the
 * groups by key.
 */
#include "racedata/groupsproxymodel.h"

#include "biz/groupslistmodel.h"
#include "core/kxexception.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/logcategories.h"

#include <QDebug>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// The roles of the groups list model; "Index" is the row's position from 1.
struct Roles
{
    int index = Biz::GroupsListModel::IndexRole;
    int idGroup = Biz::GroupsListModel::roleOf("idGroup");
    int run = Biz::GroupsListModel::roleOf("Run");
    int groupIndex = Biz::GroupsListModel::roleOf("GroupIndex");
    int idRace = Biz::GroupsListModel::roleOf("idRace");
};

const Roles& roles()
{
    // Built on the first call and kept, so the role names are looked up once and not for every row
    // filtered.
    static const Roles table;
    return table;
}

} // namespace

GroupsProxyModel::GroupsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void GroupsProxyModel::setIdRace(const QVariant& value)
{
    writeFilterValue(m_idRace, value, this, &GroupsProxyModel::idRaceChanged);
}

void GroupsProxyModel::setRun(const QVariant& value)
{
    writeFilterValue(m_run, value, this, &GroupsProxyModel::runChanged);
}

void GroupsProxyModel::setGroup(const QVariant& value)
{
    writeFilterValue(m_group, value, this, &GroupsProxyModel::groupChanged);
}

bool GroupsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    // The group filter compares the row's place in the list, counted from 1, and not the stored
    // GroupIndex, which counts from 0 within a run.
    return matchesWhenSet(m_idRace, sourceRow, sourceParent, roles().idRace)
           && matchesWhenSet(m_run, sourceRow, sourceParent, roles().run)
           && matchesWhenSet(m_group, sourceRow, sourceParent, roles().index);
}

void GroupsProxyModel::swapGroupIndex(int index1, int index2)
{
    try {
        const QModelIndex source1 = mapToSource(index(index1, 0));
        const QModelIndex source2 = mapToSource(index(index2, 0));
        // A negative row or one past the last shown gives an invalid index, so the swap ends here
        // before anything is stored.
        if (!source1.isValid() || !source2.isValid()) {
            qCWarning(lcRaceData) << "No group rows" << index1 << "and" << index2 << "to swap";
            return;
        }
        auto* groups = qobject_cast<GroupsListModelEx*>(sourceModel());
        if (!groups) {
            qCWarning(lcRaceData) << "The groups shown are not those of the groups model: nothing swapped";
            return;
        }
        // Each group goes in with its present GroupIndex: for A at 0 and B at 2, the model gives A
        // 2 and B 0.
        groups->swapGroupIndex(source1.data(roles().groupIndex).toInt(), source1.data(roles().idGroup),
                               source2.data(roles().groupIndex).toInt(), source2.data(roles().idGroup));
        invalidate();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

} // namespace Kx::Qiv3::UI
