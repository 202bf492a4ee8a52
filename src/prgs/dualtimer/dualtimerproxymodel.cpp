#include "prgs/dualtimer/dualtimerproxymodel.h"

namespace Kx::Qiv3::UI {

DualTimerProxyModel::DualTimerProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

} // namespace Kx::Qiv3::UI
