#include "prgs/dualtimer/dualtimeritemslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

DualTimerItemsListModelEx::DualTimerItemsListModelEx(QObject* parent) : QObject(parent) {}

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::get(int row) const
{
    QMutexLocker lock(&m_mutex);
    return row >= 0 && row < int(m_items.size()) ? m_items.at(size_t(row)) : ItemPtr();
}

void DualTimerItemsListModelEx::setItems(const Entities::EntityList<Entities::DualTimerItem>& items)
{
    QMutexLocker lock(&m_mutex);
    m_items = items;
}

} // namespace Kx::Qiv3::UI
