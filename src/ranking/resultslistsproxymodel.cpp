/*
 * Filters and sorts the rows of a result list for display and forwards the list's edit commands to
 * the events model. Each setter stores one criterion, and a source row is shown only when it
 * passes the plain values, then the kind of time, then the flag masks. Sorting goes through
 * lessThan, which handles three special sort names by comparing groups first and leaves other
 * names to the base class. The commands bypass the filtered rows: they look up the current race on
 * each call and return false when it has no events model.
 */
#include "ranking/resultslistsproxymodel.h"

#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "ranking/logcategories.h"
#include "ranking/resultslistmodel.h"

namespace Kx::Qiv3::UI {

const QByteArray ResultsListsProxyModel::RunTimeByGroup = QByteArrayLiteral("RunTimeByGroup");
const QByteArray ResultsListsProxyModel::TotalPenaltyByGroup = QByteArrayLiteral("TotalPenaltyByGroup");
const QByteArray ResultsListsProxyModel::AvgPenaltyByGroup = QByteArrayLiteral("AvgPenaltyByGroup");

namespace {

using Roles = ResultsListModel;

// A page clears a filter value by writing nothing or an empty text.
bool isValueInUse(const QVariant& value)
{
    // Zero is a value in use: a lane filter of 0 still filters, while an invalid, null or
    // empty-text value switches that criterion off.
    if (!value.isValid() || value.isNull())
        return false;
    return !(value.type() == QVariant::String && value.toString().isEmpty());
}

// The flag bits of each kind of time; an unknown kind has none.
qint64 logicalTypeMask(ResultsListsProxyModel::LogicalType type)
{
    switch (type) {
    case ResultsListsProxyModel::START_LOGICAL_TYPE:
        return EventFlags::START_BIT_FLAG;
    case ResultsListsProxyModel::LAP_LOGICAL_TYPE:
        return EventFlags::LAP_BIT_FLAG;
    case ResultsListsProxyModel::STOP_LOGICAL_TYPE:
        return EventFlags::STOP_BIT_FLAG;
    case ResultsListsProxyModel::NOT_START_LOGICAL_TYPE:
        // Either bit is enough, so laps and stops are listed together.
        return EventFlags::LAP_BIT_FLAG | EventFlags::STOP_BIT_FLAG;
    default:
        // A mask of 0 shares no bit with any flag word, so a kind without a case here rejects
        // every row.
        return 0;
    }
}

// Unlike isValueInUse, this counts an empty text as a value; it is applied to row data, not to
// filter settings.
bool hasValue(const QVariant& value)
{
    return value.isValid() && !value.isNull();
}

// Returns null, after a warning naming the command, both when no race is open and when the race
// has no events model. The shared pointer is released on return, so the result does not keep the
// race alive: use it at once and don't store it.
EventsListModelEx* openEventsModel(const char* command)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    EventsListModelEx* events = race ? race->eventsModel() : nullptr;
    if (!events)
        qCWarning(lcRanking) << "No race is open for the result list's" << command;
    return events;
}

} // namespace

ResultsListsProxyModel::ResultsListsProxyModel(QObject* parent) : FlagMasksProxyModel(parent) {}

// --- Properties ---

void ResultsListsProxyModel::setRun(const QVariant& value)
{
    writeFilterValue(m_run, value, this, &ResultsListsProxyModel::runChanged);
}

void ResultsListsProxyModel::setLogicalChannel(const QVariant& value)
{
    writeFilterValue(m_logicalChannel, value, this, &ResultsListsProxyModel::logicalChannelChanged);
}

void ResultsListsProxyModel::setPhysicalChannel(const QVariant& value)
{
    writeFilterValue(m_physicalChannel, value, this, &ResultsListsProxyModel::physicalChannelChanged);
}

void ResultsListsProxyModel::setBibNumber(const QVariant& value)
{
    writeFilterValue(m_bibNumber, value, this, &ResultsListsProxyModel::bibNumberChanged);
}

void ResultsListsProxyModel::setLane(const QVariant& value)
{
    writeFilterValue(m_lane, value, this, &ResultsListsProxyModel::laneChanged);
}

void ResultsListsProxyModel::writeFlagMask(QVariant& stored, const QVariant& value, MaskNotify notify)
{
    // The template argument is spelled out because the signal comes in as a MaskNotify, while the
    // other setters let it be deduced from this object and its own signal.
    writeFilterValue<FlagMasksProxyModel>(stored, value, this, notify);
}

void ResultsListsProxyModel::setLogicalType(LogicalType value)
{
    if (m_logicalType == value)
        return;
    // Stored before the filter is invalidated, because refiltering calls passesLogicalType, which
    // reads this member.
    m_logicalType = value;
    // Before the object is complete the value is only stored, but the change signal below is
    // emitted either way.
    if (isComplete())
        invalidateFilter();
    emit logicalTypeChanged();
}

void ResultsListsProxyModel::setAndEventFlag(const QVariant& value)
{
    // These five masks test the row's EventFlagRole word; those written through writeFlagMask
    // belong to the base class.
    writeFilterValue(m_eventFlagMasks.andMask, value, this, &ResultsListsProxyModel::andEventFlagChanged);
}

void ResultsListsProxyModel::setNandEventFlag(const QVariant& value)
{
    writeFilterValue(m_eventFlagMasks.nandMask, value, this, &ResultsListsProxyModel::nandEventFlagChanged);
}

void ResultsListsProxyModel::setOrEventFlag(const QVariant& value)
{
    writeFilterValue(m_eventFlagMasks.orMask, value, this, &ResultsListsProxyModel::orEventFlagChanged);
}

void ResultsListsProxyModel::setOrEventFlag2(const QVariant& value)
{
    writeFilterValue(m_eventFlagMasks.orMask2, value, this, &ResultsListsProxyModel::orEventFlag2Changed);
}

void ResultsListsProxyModel::setNorEventFlag(const QVariant& value)
{
    writeFilterValue(m_eventFlagMasks.norMask, value, this, &ResultsListsProxyModel::norEventFlagChanged);
}

// --- Filter ---

bool ResultsListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    return passesValues(sourceRow, sourceParent) && passesLogicalType(sourceRow, sourceParent)
           && passesMasks(sourceRow, sourceParent);
}

bool ResultsListsProxyModel::passesValues(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto matches = [&](const QVariant& wanted, int role) {
        // A criterion not in use matches every row, so the five tests can simply be joined with
        // "and".
        return !isValueInUse(wanted) || sourceData(sourceRow, sourceParent, role) == wanted;
    };
    return matches(m_run, Roles::RunRole) && matches(m_logicalChannel, Roles::LogicalChannelRole)
           && matches(m_physicalChannel, Roles::PhysicalChannelRole)
           && matches(m_bibNumber, Roles::BibNumberRole) && matches(m_lane, Roles::LaneRole);
}

// The kind of time sees the whole flag word.
bool ResultsListsProxyModel::passesLogicalType(int sourceRow, const QModelIndex& sourceParent) const
{
    // Needs its own exit: the mask test below would turn away a row whose flag word is 0.
    if (m_logicalType == ALL_LOGICAL_TYPE)
        return true;
    // A row without a flag word reads as 0 and so fails for every specific kind of time.
    const qint64 flag = sourceData(sourceRow, sourceParent, Roles::FlagRole).toLongLong();
    return (flag & logicalTypeMask(m_logicalType)) != 0;
}

bool ResultsListsProxyModel::passesMasks(int sourceRow, const QModelIndex& sourceParent) const
{
    // Two separate words are tested: the base class masks look at FlagRole, the event masks at
    // EventFlagRole.
    return passesFlagMasks(sourceRow, sourceParent, Roles::FlagRole)
           && m_eventFlagMasks.accepts(sourceData(sourceRow, sourceParent, Roles::EventFlagRole));
}

// --- Order ---

bool ResultsListsProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QByteArray name = sortRoleName();
    if (name == RunTimeByGroup)
        return isWithinGroupLess(left, right, Roles::RunTimeRole);
    if (name == TotalPenaltyByGroup)
        return isWithinGroupLess(left, right, Roles::TotalPenaltyRole);
    if (name == AvgPenaltyByGroup)
        return isWithinGroupLess(left, right, Roles::AvgPenaltyRole);
    return SortFilterProxyModel::lessThan(left, right);
}

// A row without a group sorts with group 0. Penalties are decimals: 2.3
// before 2.4. A row without a time (or penalty) has no place among those
// with one and is listed after them.
bool ResultsListsProxyModel::isWithinGroupLess(const QModelIndex& left, const QModelIndex& right,
                                               int valueRole) const
{
    const qint64 leftGroup = left.data(Roles::GroupRole).toLongLong();
    const qint64 rightGroup = right.data(Roles::GroupRole).toLongLong();
    // The group outranks the value: group 1 with time 900 sorts before group 2 with time 500. A
    // descending sort reverses the groups too.
    if (leftGroup != rightGroup)
        return leftGroup < rightGroup;
    const QVariant leftValue = left.data(valueRole);
    const QVariant rightValue = right.data(valueRole);
    const bool leftHas = hasValue(leftValue);
    const bool rightHas = hasValue(rightValue);
    // Example for a descending sort: to learn whether row A goes before row B, Qt calls this with
    // B as left and A as right. If only A has a time, rightHas is true and A goes first, so rows
    // without a value stay at the end of their group in both directions.
    if (leftHas != rightHas) {
        // A descending sort asks the comparison the other way round.
        return sortOrder() == Qt::AscendingOrder ? leftHas : rightHas;
    }
    // Two rows without a value are equal. Answering false whichever is left keeps the ordering
    // consistent, as the sort requires.
    if (!leftHas)
        return false;
    if (valueRole == Roles::RunTimeRole)
        return leftValue.toLongLong() < rightValue.toLongLong();
    // Compared as whole numbers, 2.3 and 2.4 would both become 2 and tie.
    return leftValue.toDouble() < rightValue.toDouble();
}

// --- Commands of the result lists ---

bool ResultsListsProxyModel::deleteFromListView(int eventIndex, bool ask)
{
    EventsListModelEx* events = openEventsModel("deleteFromListView");
    // Here and in the commands below, eventIndex is passed on unchanged and is not a row of this
    // proxy. The "and" keeps a null model from being called.
    return events && events->annEventFromListView(eventIndex, ask);
}

bool ResultsListsProxyModel::changeNetTimeFromListView(int eventIndex, const QString& timeStr, const QString& dateStr)
{
    EventsListModelEx* events = openEventsModel("changeNetTimeFromListView");
    return events && events->changeNetTimeFromListView(eventIndex, timeStr, dateStr);
}

bool ResultsListsProxyModel::changeTicksFromListView(int eventIndex, const QString& timeStr, const QString& dateStr)
{
    EventsListModelEx* events = openEventsModel("changeTicksFromListView");
    return events && events->changeTicksFromListView(eventIndex, timeStr, dateStr);
}

bool ResultsListsProxyModel::changeAux2FromListView(int eventIndex, const QString& value)
{
    EventsListModelEx* events = openEventsModel("changeAux2FromListView");
    return events && events->changeAux2FromListView(eventIndex, value);
}

} // namespace Kx::Qiv3::UI
