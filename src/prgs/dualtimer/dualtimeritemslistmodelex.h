#pragma once

#include "core/entities/dualtimeritem.h"
#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>

namespace Kx::Qiv3::UI {

// A queue of the dual timer: the competitors waiting for their stop (or
// their lap) in order, each with its track (QueueIndex 0 to 3). So far it
// only keeps the items it is given.
class DualTimerItemsListModelEx : public QObject
{
    Q_OBJECT

public:
    using ItemPtr = Entities::EntityPtr<Entities::DualTimerItem>;

    explicit DualTimerItemsListModelEx(QObject* parent = nullptr);

    // The item of that row; null when there is none. Any thread.
    ItemPtr get(int row) const;
    void setItems(const Entities::EntityList<Entities::DualTimerItem>& items);

private:
    mutable QMutex m_mutex;
    Entities::EntityList<Entities::DualTimerItem> m_items;
};

} // namespace Kx::Qiv3::UI
