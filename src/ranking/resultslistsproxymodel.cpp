#include "ranking/resultslistsproxymodel.h"

namespace Kx::Qiv3::UI {

ResultsListsProxyModel::ResultsListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

} // namespace Kx::Qiv3::UI
