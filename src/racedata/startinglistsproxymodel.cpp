/*
 * Narrows and reorders the view of a race's starting list. The setters hand each new filter value,
 * its member and its change signal to writeFilterValue, and the row filter reads those members for
 * each source row it is asked about. A row must pass the race, run, heat, limit and track tests
 * together, and a value not given skips its test. Swapping goes the other way: shown rows are
 * mapped to source rows, and the row indexes are written into the source model.
 */
#include "racedata/startinglistsproxymodel.h"

#include "core/kxexception.h"
#include "racedata/logcategories.h"
#include "racedata/startinglistslistmodelex.h"

#include <QDebug>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// The roles of the starting-list model's fields the proxy reads, found
// once the entities' mappings exist.
struct FieldRoles
{
    int run = StartingListsListModelEx::roleOf("Run");
    int heat = StartingListsListModelEx::roleOf("Heat");
    int rowIndex = StartingListsListModelEx::roleOf("RowIndex");
    int idRace = StartingListsListModelEx::roleOf("idRace");
};

const FieldRoles& roles()
{
    // Built on the first call, not at program start, because the role lookup needs the entities'
    // mappings to exist by then.
    static const FieldRoles fieldRoles;
    return fieldRoles;
}

} // namespace

StartingListsProxyModel::StartingListsProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

void StartingListsProxyModel::setIdRace(const QVariant& value)
{
    writeFilterValue(m_idRace, value, this, &StartingListsProxyModel::idRaceChanged);
}

void StartingListsProxyModel::setRun(const QVariant& value)
{
    writeFilterValue(m_run, value, this, &StartingListsProxyModel::runChanged);
}

void StartingListsProxyModel::setHeat(const QVariant& value)
{
    writeFilterValue(m_heat, value, this, &StartingListsProxyModel::heatChanged);
}

void StartingListsProxyModel::setLimit(const QVariant& value)
{
    writeFilterValue(m_limit, value, this, &StartingListsProxyModel::limitChanged);
}

void StartingListsProxyModel::setTrack(const QVariant& value)
{
    writeFilterValue(m_track, value, this, &StartingListsProxyModel::trackChanged);
}

bool StartingListsProxyModel::isGiven(const QVariant& value)
{
    return !value.isNull() && value != QVariant(QStringLiteral(""));
}

bool StartingListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    if (isGiven(m_idRace) && sourceData(sourceRow, sourceParent, roles().idRace) != m_idRace)
        return false;
    // Run 0 stands for all runs, so it skips the test; heat has no such value.
    if (isGiven(m_run) && m_run != QVariant(0) && sourceData(sourceRow, sourceParent, roles().run) != m_run)
        return false;
    if (isGiven(m_heat) && sourceData(sourceRow, sourceParent, roles().heat) != m_heat)
        return false;
    // The first entries of the list as the store gives them, whatever the
    // order shown.
    if (isGiven(m_limit) && sourceRow >= m_limit.toInt())
        return false;
    return !isGiven(m_track) || isOnTrack(sourceRow, sourceParent);
}

bool StartingListsProxyModel::isOnTrack(int sourceRow, const QModelIndex& sourceParent) const
{
    const qlonglong rowIndex = sourceData(sourceRow, sourceParent, roles().rowIndex).toLongLong();
    // With track "1", row indexes 1, 3 and 5 pass; with another given value, 2, 4 and 6 do.
    if (m_track == QVariant(QStringLiteral("1")))
        return rowIndex % 2 == 1;
    return rowIndex % 2 == 0;
}

void StartingListsProxyModel::swapRowIndex(int index1, int index2)
{
    try {
        // Both rows are mapped before anything is written: a changed row index can move or hide
        // shown rows, and index2 could then name another entry.
        const QModelIndex source1 = mapToSource(index(index1, 0));
        const QModelIndex source2 = mapToSource(index(index2, 0));
        // A row that is not shown has no row index to give: swapping with it
        // would write 0 into the other entry.
        if (!source1.isValid() || !source2.isValid()) {
            qCWarning(lcRaceData) << "No starting-list rows" << index1 << "and" << index2 << "to swap";
            return;
        }
        QAbstractItemModel* model = sourceModel();
        // Both values are read before either write. Indexes 3 and 8 become 8 and 3; reading the
        // second after the first write could give 8 twice.
        const qlonglong rowIndex1 = source1.data(roles().rowIndex).toLongLong();
        const qlonglong rowIndex2 = source2.data(roles().rowIndex).toLongLong();
        model->setData(source1, rowIndex2, roles().rowIndex);
        model->setData(source2, rowIndex1, roles().rowIndex);
        if (auto* startingLists = qobject_cast<StartingListsListModelEx*>(model))
            startingLists->refresh();
        // Comes after the reload, so that filter and order are worked out from the rows just read.
        invalidate();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

} // namespace Kx::Qiv3::UI
