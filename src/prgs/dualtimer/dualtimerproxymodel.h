#pragma once

#include "biz/sortfilterproxymodel.h"

#include <QVariantMap>

namespace Kx::Qiv3::UI {

class DualTimerItemsListModelEx;

// One stack of track markers of the dual timer's track diagram, over a list
// of dual-timer items. It has no state of its own; the moves between the
// stacks come with the dual timer items.
//
// The stacks change their list through it: removals and countdowns name a
// row as the stack shows it (mapped to the list's row), an insertion names a
// row of the list's own order. Over any other source the operations do
// nothing (said once in the log).
class DualTimerProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DualTimerProxyModel(QObject* parent = nullptr);

    // Appends a marker to the list.
    Q_INVOKABLE void addQmlObject(const QVariantMap& entityMap);
    // A marker at the list's row (not a row of this proxy).
    Q_INVOKABLE void insert(int row, const QVariantMap& entityMap);
    // The marker of the proxy's row leaves the list.
    Q_INVOKABLE void remove(int row);
    // The countdown of the marker of the proxy's row.
    Q_INVOKABLE void setTimerValue(int row, int value);

private:
    // The source as a list of markers; null (logged once) for any other.
    DualTimerItemsListModelEx* markerList();
    // The list's row of the proxy's row; -1 outside the proxy.
    int sourceRowOf(int row) const;

    bool m_wrongSourceLogged = false;
};

} // namespace Kx::Qiv3::UI
