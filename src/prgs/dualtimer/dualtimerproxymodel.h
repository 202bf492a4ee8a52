#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// One stack of track markers of the dual timer's track diagram, over a list
// of dual-timer items. It has no state of its own; the moves between the
// stacks come with the dual timer items.
class DualTimerProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DualTimerProxyModel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
