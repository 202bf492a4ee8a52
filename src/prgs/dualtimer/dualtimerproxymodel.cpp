/*
 * Passes a marker stack's changes on to the source list, which is looked up and type-checked on
 * each call, so a source set later is picked up. Removals and countdowns first map the shown row
 * back through the sorting and filtering; additions and insertions hand their arguments on
 * unmapped.
 */
#include "prgs/dualtimer/dualtimerproxymodel.h"

#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/logcategories.h"

namespace Kx::Qiv3::UI {

DualTimerProxyModel::DualTimerProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void DualTimerProxyModel::addQmlObject(const QVariantMap& entityMap)
{
    if (DualTimerItemsListModelEx* list = markerList())
        list->addQmlObject(entityMap);
}

void DualTimerProxyModel::insert(int row, const QVariantMap& entityMap)
{
    if (DualTimerItemsListModelEx* list = markerList())
        list->insert(row, entityMap);
}

void DualTimerProxyModel::remove(int row)
{
    DualTimerItemsListModelEx* list = markerList();
    const int sourceRow = sourceRowOf(row);
    if (list != nullptr && sourceRow >= 0)
        list->remove(sourceRow);
}

void DualTimerProxyModel::setTimerValue(int row, int value)
{
    DualTimerItemsListModelEx* list = markerList();
    const int sourceRow = sourceRowOf(row);
    if (list != nullptr && sourceRow >= 0)
        list->setTimerValue(sourceRow, value);
}

DualTimerItemsListModelEx* DualTimerProxyModel::markerList()
{
    auto* list = qobject_cast<DualTimerItemsListModelEx*>(sourceModel());
    if (list == nullptr && !m_wrongSourceLogged) {
        m_wrongSourceLogged = true;
        qCWarning(lcPrgs) << "A track marker stack shows no list of track markers:" << sourceModel();
    }
    return list;
}

int DualTimerProxyModel::sourceRowOf(int row) const
{
    // A row past the end, such as row 5 of 3, gives an invalid index and so -1, which the callers
    // take as nothing to do.
    const QModelIndex proxyIndex = index(row, 0);
    return proxyIndex.isValid() ? mapToSource(proxyIndex).row() : -1;
}

} // namespace Kx::Qiv3::UI
