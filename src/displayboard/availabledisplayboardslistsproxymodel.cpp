#include "displayboard/availabledisplayboardslistsproxymodel.h"

namespace Kx::Qiv3::UI {

AvailableDisplayboardsListsProxyModel::AvailableDisplayboardsListsProxyModel(QObject* parent)
    : SortFilterProxyModel(parent)
{
}

} // namespace Kx::Qiv3::UI
