/*
 * Orders stopwatch rows by a fixed comparison that ignores the sort role, and formats speeds for
 * display.
 */
#include "ranking/simplestopwatchresultslistsproxymodel.h"

#include "core/speedtext.h"

namespace Kx::Qiv3::UI {

SimpleStopwatchResultsListsProxyModel::SimpleStopwatchResultsListsProxyModel(QObject* parent)
    : ResultsListsProxyModel(parent)
{
}

bool SimpleStopwatchResultsListsProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // A missing time reads as 0, so it compares below positive times.
    const qint64 leftTime = left.data(EventTimeRole).toLongLong();
    const qint64 rightTime = right.data(EventTimeRole).toLongLong();
    if (leftTime != rightTime)
        return leftTime < rightTime;
    return left.data(EventIndexRole).toLongLong() < right.data(EventIndexRole).toLongLong();
}

QString SimpleStopwatchResultsListsProxyModel::speedText(const QVariant& speed) const
{
    bool isNumber = false;
    const double value = speed.toDouble(&isNumber);
    // A null number can still convert to 0, hence the null test. Unqualified, the call would find
    // this method and recurse.
    return speed.isValid() && !speed.isNull() && isNumber ? Kx::Qiv3::speedText(value) : QString();
}

} // namespace Kx::Qiv3::UI
