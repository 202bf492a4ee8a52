/*
 * Shows the next-to rows still expected, narrowed by run, logical channel and bib, and hands a
 * swap of two shown rows to the next-to model. Completed rows stay in the source model and are
 * only hidden here.
 */
#include "racedata/nexttolistsproxymodel.h"

#include "core/kxexception.h"
#include "racedata/nexttoslistmodelex.h"

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

struct NextToRoles
{
    int run = Biz::NextTosListModel::roleOf("Run");
    int logicalChannel = Biz::NextTosListModel::roleOf("LogicalChannel");
    int bibNumber = Biz::NextTosListModel::roleOf("BibNumber");
    int flag = Biz::NextTosListModel::roleOf("Flag");
};

const NextToRoles& nextToRoles()
{
    static const NextToRoles table;
    return table;
}

} // namespace

NextToListsProxyModel::NextToListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void NextToListsProxyModel::setRun(const QVariant& value)
{
    writeFilterValue(m_run, value, this, &NextToListsProxyModel::runChanged);
}

void NextToListsProxyModel::setLogicalChannel(const QVariant& value)
{
    writeFilterValue(m_logicalChannel, value, this, &NextToListsProxyModel::logicalChannelChanged);
}

void NextToListsProxyModel::setBibNumber(const QVariant& value)
{
    writeFilterValue(m_bibNumber, value, this, &NextToListsProxyModel::bibNumberChanged);
}

// A row without a flag is still expected.
bool NextToListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    // The three filters are tested first, so the flag is read only for rows that pass them.
    if (!matchesWhenSet(m_run, sourceRow, sourceParent, nextToRoles().run)
        || !matchesWhenSet(m_logicalChannel, sourceRow, sourceParent, nextToRoles().logicalChannel)
        || !matchesWhenSet(m_bibNumber, sourceRow, sourceParent, nextToRoles().bibNumber))
        return false;
    const QVariant flag = sourceData(sourceRow, sourceParent, nextToRoles().flag);
    // Only the completed bit hides a row; one whose flag has just other bits set stays shown.
    return flag.isNull() || (flag.toLongLong() & NextTosListModelEx::CompletedFlag) == 0;
}

void NextToListsProxyModel::swapRowIndex(int index1, int index2)
{
    try {
        auto* nextTos = qobject_cast<NextTosListModelEx*>(sourceModel());
        // Also ends here when no source model is set, as the cast then gives null.
        if (!nextTos)
            return;
        // A row that is not shown maps to an invalid index, whose row is -1; the model checks for
        // this and changes nothing. Otherwise the two rows trade their RowIndex: 4 and 7 become 7
        // and 4.
        nextTos->swap(mapToSource(index(index1, 0)), mapToSource(index(index2, 0)));
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

} // namespace Kx::Qiv3::UI
