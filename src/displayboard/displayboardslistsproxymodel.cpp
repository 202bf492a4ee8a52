#include "displayboard/displayboardslistsproxymodel.h"

namespace Kx::Qiv3::UI {

DisplayboardsListsProxyModel::DisplayboardsListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

} // namespace Kx::Qiv3::UI
