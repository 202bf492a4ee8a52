#include "racedata/nexttolistsproxymodel.h"

namespace Kx::Qiv3::UI {

NextToListsProxyModel::NextToListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

} // namespace Kx::Qiv3::UI
