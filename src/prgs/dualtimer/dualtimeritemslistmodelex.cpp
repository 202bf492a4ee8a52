#include "prgs/dualtimer/dualtimeritemslistmodelex.h"

#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

DualTimerItemsListModelBase::DataSource itemsOf(RunningRace* race, DTEnum::ListType listType)
{
    const QVariant idRace = race ? race->idRace() : QVariant();
    return [idRace, listType] {
        if (!idRace.isValid())
            return Entities::EntityList<Entities::DualTimerItem>();
        return Biz::DualTimerItemsBiz().listFilter(idRace, int(listType));
    };
}

} // namespace

DualTimerItemsListModelEx::DualTimerItemsListModelEx(RunningRace* race, DTEnum::ListType listType, QObject* parent)
    : DualTimerItemsListModelBase(parent, itemsOf(race, listType), race != nullptr), m_listType(listType)
{
}

} // namespace Kx::Qiv3::UI
