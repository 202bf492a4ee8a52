#pragma once

#include "biz/dualtimeritemsbiz.h"
#include "biz/racedatalistmodel.h"
#include "core/dtenum.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/entityptr.h"

namespace Kx::Qiv3::UI {

class RunningRace;

using DualTimerItemsListModelBase =
    Biz::RaceDataListModel<Entities::DualTimerItem, Dal::DualTimerItemsDal, Biz::DualTimerItemsBiz>;

// One of the four lists of track markers of the dual timer screen: the
// markers expected at the up or the down lane's line (before) or just past
// it (after), in order, each with its track (ItemIndex 0 to 3). The rows are
// the race's stored items of the list's type (QueueIndex).
class DualTimerItemsListModelEx : public DualTimerItemsListModelBase
{
    Q_OBJECT

public:
    using ItemPtr = Entities::EntityPtr<Entities::DualTimerItem>;

    // Without a race the list holds nothing stored.
    DualTimerItemsListModelEx(RunningRace* race, DTEnum::ListType listType, QObject* parent);

    DTEnum::ListType listType() const { return m_listType; }
    // The marker of that row as the calling thread sees the rows; null when
    // there is none. Any thread.
    ItemPtr get(int row) const { return at(row); }

private:
    const DTEnum::ListType m_listType;
};

} // namespace Kx::Qiv3::UI
