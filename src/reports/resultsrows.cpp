/*
 * Connects the results model to the report's proxy, sets the event filter and the ascending sort,
 * and calls componentComplete() after those settings are made.
 */
#include "reports/resultsrows.h"

#include "ranking/resultslistmodel.h"
#include "ranking/resultslistsproxymodel.h"

namespace Kx::Qiv3::UI {

void showResults(ResultsListsProxyModel& proxy, ResultsListModel& results, const QByteArray& sortRole)
{
    proxy.setSource(&results);
    proxy.setOrEventFlag(ResultEventFlags);
    proxy.setSortRoleName(sortRole);
    proxy.setSortOrder(Qt::AscendingOrder);
    proxy.componentComplete();
}

} // namespace Kx::Qiv3::UI
