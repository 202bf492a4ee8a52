/*
 * Narrows a list of race events to the rows that match the properties a page has set, and can keep
 * just the first event per key. A setter stores its value, signals the change and, once the model
 * is complete, calls refreshFilter, which rebuilds the key cache before Qt filters again.
 * filterAcceptsRow picks the uniqueness mode, and the checks joined in filterAcceptsRowCustom
 * judge the single row. Both uniqueness modes share m_cache, so its contents must match the
 * current filters and keys. Edits take another path: callEventsModel invokes them by name on the
 * source model.
 */
#include "events/eventslistsproxymodel.h"

#include "core/entities/event.h"
#include "core/kxexception.h"
#include "core/showjumpingruns.h"
#include "events/eventslistmodelex.h"
#include "events/logcategories.h"
#include "events/timingprogram.h"
#include "events/racestate.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// Show-jumping races keep the second phase of run r as run r + 99.
constexpr qlonglong PhaseRunOffset = ShowJumpingRuns::Phase2Offset;

// Without a current race or a program the answer is false, and passesRun then compares runs
// exactly.
bool isRaceOfShowJumping()
{
    // The local shared pointer keeps the race state alive while its program is being asked.
    const QSharedPointer<RaceState> race = RaceState::current();
    const TimingProgram* program = race ? race->program() : nullptr;
    return program && program->keepsSecondPhaseRuns();
}

} // namespace

EventsListsProxyModel::EventsListsProxyModel(QObject* parent) : FlagMasksProxyModel(parent) {}

// Defined here, where Event is a complete type; the header has just a forward declaration of it.
EventsListsProxyModel::~EventsListsProxyModel() = default;

// The common path of the property setters. The new value is stored before the signal, so a
// listener that reads the property back gets it, and the filter runs last. Until isComplete() is
// true, writes are stored and signalled without filtering.
template <typename T>
void EventsListsProxyModel::writeProperty(T& stored, const T& value, void (EventsListsProxyModel::*notify)(),
                                          bool emptiesCache)
{
    // Writing an equal value neither signals nor filters, which also ends a two-way binding that
    // writes the same value back.
    if (stored == value)
        return;
    stored = value;
    // refreshFilter would empty the cache too, but it does not run before the model is complete,
    // and it runs after the listeners of the signal. A change of uniqueness mode must drop the old
    // keys in both cases.
    if (emptiesCache)
        m_cache.clear();
    emit(this->*notify)();
    if (isComplete())
        refreshFilter();
}

// Flag mask writes that arrive through the base class's virtual call get the same compare, signal
// and refresh steps as the properties here.
void EventsListsProxyModel::writeFlagMask(QVariant& stored, const QVariant& value, MaskNotify notify)
{
    writeProperty(stored, value, notify);
}

void EventsListsProxyModel::setRun(const QVariant& value)
{
    writeProperty(m_run, value, &EventsListsProxyModel::runChanged);
}

void EventsListsProxyModel::setLogicalChannel(const QVariant& value)
{
    writeProperty(m_logicalChannel, value, &EventsListsProxyModel::logicalChannelChanged);
}

void EventsListsProxyModel::setPhysicalChannel(const QVariant& value)
{
    writeProperty(m_physicalChannel, value, &EventsListsProxyModel::physicalChannelChanged);
}

void EventsListsProxyModel::setBibNumber(const QVariant& value)
{
    writeProperty(m_bibNumber, value, &EventsListsProxyModel::bibNumberChanged);
}

void EventsListsProxyModel::setLogicalType(LogicalType value)
{
    writeProperty(m_logicalType, value, &EventsListsProxyModel::logicalTypeChanged);
}

void EventsListsProxyModel::setAux(const QVariant& value)
{
    writeProperty(m_aux, value, &EventsListsProxyModel::auxChanged);
}

void EventsListsProxyModel::setAux2(const QVariant& value)
{
    writeProperty(m_aux2, value, &EventsListsProxyModel::aux2Changed);
}

// The lists are compared entry by entry, so the same bibs in another order count as a change and
// filter again.
void EventsListsProxyModel::setDiscardBibs(const QVariantList& value)
{
    writeProperty(m_discardBibs, value, &EventsListsProxyModel::discardBibsChanged);
}

void EventsListsProxyModel::setFromTicks(const QVariant& value)
{
    writeProperty(m_fromTicks, value, &EventsListsProxyModel::fromTicksChanged);
}

void EventsListsProxyModel::setToTicks(const QVariant& value)
{
    writeProperty(m_toTicks, value, &EventsListsProxyModel::toTicksChanged);
}

void EventsListsProxyModel::setLastEvents(const QVariant& value)
{
    writeProperty(m_lastEvents, value, &EventsListsProxyModel::lastEventsChanged);
}

void EventsListsProxyModel::setUnique(const QVariant& value)
{
    // Cached probes carry just the fields of the mode that made them: those of the bib mode have
    // no ticks, those of the time mode no bib. They must not be matched under the other mode.
    writeProperty(m_unique, value, &EventsListsProxyModel::uniqueChanged, true);
}

void EventsListsProxyModel::setTimeUnique(const QVariant& value)
{
    writeProperty(m_timeUnique, value, &EventsListsProxyModel::timeUniqueChanged, true);
}

void EventsListsProxyModel::setIsRunning(const QVariant& value)
{
    writeProperty(m_isRunning, value, &EventsListsProxyModel::isRunningChanged);
}

// The order matters: old keys go first, then the cache is filled from the source, and then Qt asks
// for each row again. The second pass does not reject the primed rows, because isExistEvent in
// mode 0 skips a cached entry with the row's own index.
void EventsListsProxyModel::refreshFilter()
{
    m_cache.clear();
    primeCacheInSourceOrder();
    invalidateFilter();
}

// Filtering again looks at the rows shown before the rows hidden, so an
// event shown for its key would keep its place over an earlier one that now
// passes the filters. Walking the source first makes the earliest event of
// each key the one shown, as on the first pass.
void EventsListsProxyModel::primeCacheInSourceOrder()
{
    // Without a uniqueness mode nothing is cached, so walking the source would be wasted work.
    if (!sourceModel() || (!isUniqueBib() && !isUniqueTime()))
        return;
    const int rows = sourceModel()->rowCount();
    // The result is dropped; the call is made for what it appends to m_cache. If rows 0 and 4 both
    // have bib 7 in run 1 and pass the filters, row 0 is cached here and row 4 is then refused,
    // whichever of them Qt asks about first.
    for (int row = 0; row < rows; ++row)
        filterAcceptsRow(row, QModelIndex());
}

// --- Custom filter ---

bool EventsListsProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    // The chain stops at the first check that fails, so the running state, which needs a call into
    // the events model, is looked up just for rows that pass the rest.
    return passesRun(sourceRow, sourceParent)
           && matchesWhenSet(m_logicalChannel, sourceRow, sourceParent, LogicalChannelRole)
           && matchesWhenSet(m_physicalChannel, sourceRow, sourceParent, PhysicalChannelRole)
           && matchesWhenSet(m_bibNumber, sourceRow, sourceParent, BibNumberRole)
           && passesLogicalType(sourceRow, sourceParent) && passesFlagMasks(sourceRow, sourceParent, FlagRole)
           && passesAux(sourceRow, sourceParent) && passesDiscardBibs(sourceRow, sourceParent)
           && passesTicks(sourceRow, sourceParent) && passesLastEvents(sourceRow, sourceParent)
           && passesRunning(sourceRow, sourceParent);
}

bool EventsListsProxyModel::passesRun(int sourceRow, const QModelIndex& sourceParent) const
{
    // An unset run and run 0 both mean all runs.
    if (!isSet(m_run) || m_run == QVariant(0))
        return true;
    const QVariant run = sourceData(sourceRow, sourceParent, RunRole);
    if (run == m_run)
        return true;
    if (!isRaceOfShowJumping())
        return false;
    const qlonglong wanted = m_run.toLongLong();
    // Either phase selects both. With the offset of 99, wanted run 2 also accepts 101, and wanted
    // 101 also accepts 2. The bound is inclusive: 99 still counts as a first phase and pairs with
    // 198, while 100 pairs with 1.
    const qlonglong otherPhase = wanted <= PhaseRunOffset ? wanted + PhaseRunOffset : wanted - PhaseRunOffset;
    return run.toLongLong() == otherPhase;
}

bool EventsListsProxyModel::passesLogicalType(int sourceRow, const QModelIndex& sourceParent) const
{
    const qlonglong flag = sourceData(sourceRow, sourceParent, FlagRole).toLongLong();
    // A lambda, so that the channel is read just in the cases that judge by it. A missing channel
    // reads as 0 and so counts as even and as below 2.
    const auto logicalChannel = [&] { return sourceData(sourceRow, sourceParent, LogicalChannelRole).toLongLong(); };
    switch (m_logicalType) {
    case START_LOGICAL_TYPE:
        return flag & START_BIT_FLAG;
    case LAP_LOGICAL_TYPE:
        return flag & LAP_BIT_FLAG;
    case STOP_LOGICAL_TYPE:
        return flag & STOP_BIT_FLAG;
    case NOT_START_LOGICAL_TYPE:
        return flag & (LAP_BIT_FLAG | STOP_BIT_FLAG);
    case VINTAGE_CAR_TUBE_LOGICAL_TYPE:
        return logicalChannel() % 2 == 0;
    case VINTAGE_CAR_MANUAL_LOGICAL_TYPE:
        return logicalChannel() % 2 == 1;
    case START_LAP1_LOGICAL_TYPE:
        return logicalChannel() < 2;
    // ALL_LOGICAL_TYPE and values outside the enum end here and hide nothing.
    default:
        return true;
    }
}

bool EventsListsProxyModel::passesAux(int sourceRow, const QModelIndex& sourceParent) const
{
    // A missing aux value reads as 0.
    const auto matches = [&](const QVariant& wanted, int role) {
        // Because of that 0, a filter of 0 also shows events that carry no aux value, while a
        // filter of 3 shows just those that hold 3. An unset filter passes without reading the
        // row.
        return !isSet(wanted) || QVariant(qint64(sourceData(sourceRow, sourceParent, role).toLongLong())) == wanted;
    };
    return matches(m_aux, AuxRole) && matches(m_aux2, Aux2Role);
}

bool EventsListsProxyModel::passesDiscardBibs(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_discardBibs.isEmpty())
        return true;
    // Read once for the whole list; a single equal entry hides the row.
    const QVariant bib = sourceData(sourceRow, sourceParent, BibNumberRole);
    return std::none_of(m_discardBibs.cbegin(), m_discardBibs.cend(),
                        [&bib](const QVariant& discarded) { return bib == discarded; });
}

bool EventsListsProxyModel::passesTicks(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isSet(m_fromTicks) && !isSet(m_toTicks))
        return true;
    const qint64 ticks = sourceData(sourceRow, sourceParent, TicksRole).toLongLong();
    // Both bounds are inclusive and either may be left open. From 1000 to 2000 accepts 1000 and
    // 2000 but not 2001; a start later than the end accepts nothing.
    return (!isSet(m_fromTicks) || ticks >= m_fromTicks.toLongLong())
           && (!isSet(m_toTicks) || ticks <= m_toTicks.toLongLong());
}

bool EventsListsProxyModel::passesLastEvents(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isSet(m_lastEvents))
        return true;
    const qint64 count = sourceModel()->rowCount();
    const qint64 last = m_lastEvents.toLongLong();
    // With 10 source rows and a limit of 3, row indexes 7, 8 and 9 pass. The count covers the
    // whole source, not the rows the other filters leave, so fewer than 3 may be shown. This
    // relies on RowIndexRole counting from 0 in source order.
    return count <= last || sourceData(sourceRow, sourceParent, RowIndexRole).toLongLong() >= count - last;
}

// Only the events model knows who is running; over any other model nobody
// is.
bool EventsListsProxyModel::passesRunning(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isSet(m_isRunning))
        return true;
    const auto* events = qobject_cast<const EventsListModelEx*>(sourceModel());
    const bool running = events
                         && events->isRunning(uint(sourceData(sourceRow, sourceParent, BibNumberRole).toInt()),
                                              uint(sourceData(sourceRow, sourceParent, RunRole).toInt()));
    // A filter of false is a real filter and shows those not running. Over another kind of model,
    // false therefore passes every row and true passes none.
    return running == m_isRunning.toBool();
}

// --- Uniqueness ---

bool EventsListsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // If a uniqueness check throws, the failure is logged and the row is judged by the plain
    // filter below, so it may be shown although its key is already taken.
    try {
        // The bib mode wins when both modes are on. isExistEvent follows the same precedence, and
        // the two must stay in step.
        if (isUniqueBib())
            return acceptsUniqueBib(sourceRow, sourceParent);
        if (isUniqueTime())
            return acceptsUniqueTime(sourceRow, sourceParent);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    return SortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool EventsListsProxyModel::acceptsUniqueBib(int sourceRow, const QModelIndex& sourceParent) const
{
    const QVariant bibNumber = sourceData(sourceRow, sourceParent, BibNumberRole);
    const QVariant run = sourceData(sourceRow, sourceParent, RunRole);
    const QVariant rowIndex = sourceData(sourceRow, sourceParent, RowIndexRole);
    // The filters are asked before the cache is touched. A row that fails them must not claim its
    // key, or it would hide a later event that passes. Rows without a bib or run have no key and
    // are hidden.
    if (!bibNumber.isValid() || !run.isValid() || !SortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    // The probe is a bare event that carries just the key and the row index; it is what the cache
    // stores, not the event of the source model.
    auto probe = EventPtr::create();
    probe->setBibNumber(bibNumber.toLongLong());
    probe->setRun(run.toLongLong());
    probe->setRowIndex(rowIndex.toLongLong());
    return acceptsFirstOfKey(probe);
}

bool EventsListsProxyModel::acceptsUniqueTime(int sourceRow, const QModelIndex& sourceParent) const
{
    const QVariant ticks = sourceData(sourceRow, sourceParent, TicksRole);
    const QVariant flag = sourceData(sourceRow, sourceParent, FlagRole);
    const QVariant run = sourceData(sourceRow, sourceParent, RunRole);
    const QVariant rowIndex = sourceData(sourceRow, sourceParent, RowIndexRole);
    // The flag is required as well as the ticks, since its annulled and skipped bits are part of
    // the key.
    if (!ticks.isValid() || !flag.isValid() || !run.isValid()
        || !SortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    auto probe = EventPtr::create();
    probe->setTicks(qint64(ticks.toLongLong()));
    probe->setFlag(flag.toLongLong());
    probe->setRun(run.toLongLong());
    probe->setRowIndex(rowIndex.toLongLong());
    return acceptsFirstOfKey(probe);
}

// The first row of a key claims it, and that row is accepted again whenever Qt asks about it.
bool EventsListsProxyModel::acceptsFirstOfKey(const EventPtr& probe) const
{
    if (isExistEvent(probe, 0))
        return false;
    // Mode 0 has ruled out other rows, so a key found in mode 1 was cached by this very row.
    // Appending it again would let the cache grow with each filtering.
    if (!isExistEvent(probe, 1))
        m_cache.append(probe);
    return true;
}

// A linear search, so the cost of filtering a row grows with the number of keys already cached.
bool EventsListsProxyModel::isExistEvent(const EventPtr& probe, int mode) const
{
    const bool uniqueBib = isUniqueBib();
    const auto matches = [&](const EventPtr& cached) {
        // The run is part of the key in both modes. Mode 0 ignores the entry with the probe's own
        // row index, otherwise an accepted row would reject itself when filtered again.
        if (cached->Run() != probe->Run() || (mode != 1 && cached->RowIndex() == probe->RowIndex()))
            return false;
        if (uniqueBib)
            return cached->BibNumber() == probe->BibNumber();
        // An annulled or skipped event does not stand for a valid one of the
        // same time, nor the reverse.
        constexpr qlonglong state = SKIPPED_FLAG | ANN_FLAG;
        // Two events at ticks 5000 in one run share a key even if one is a start and the other a
        // stop, because other flag bits are masked out. If just one of them is annulled, both are
        // shown.
        return cached->Ticks() == probe->Ticks() && (cached->Flag() & state) == (probe->Flag() & state);
    };
    return std::any_of(m_cache.cbegin(), m_cache.cend(), matches);
}

// --- Commands of the list views ---

bool EventsListsProxyModel::callEventsModel(const char* command, QGenericArgument argument1,
                                            QGenericArgument argument2, QGenericArgument argument3)
{
    QAbstractItemModel* events = sourceModel();
    bool result = false;
    // The command is looked up by name at run time, and its argument types and bool return must
    // match, so a mismatch shows up as this warning and not at build time. The direct connection
    // runs it before invokeMethod returns, so result is already filled in. A command that runs and
    // answers false is passed on without a warning.
    if (!events
        || !QMetaObject::invokeMethod(events, command, Qt::DirectConnection, Q_RETURN_ARG(bool, result), argument1,
                                      argument2, argument3)) {
        qCWarning(lcEvents) << "The events shown offer no" << command;
        return false;
    }
    return result;
}

bool EventsListsProxyModel::changeAux2FromListView(int row, const QString& value)
{
    return callEventsModel("changeAux2FromListView", Q_ARG(int, row), Q_ARG(QString, value));
}

bool EventsListsProxyModel::changeBibNumberFromListView(int row, const QString& bibNumber)
{
    // Emptied before the call, so that rows filtered again while the command runs are not held
    // against the old bib. After a change from bib 7 to 8, the old entry would go on hiding
    // another event of bib 7 in that run.
    m_cache.clear();
    return callEventsModel("changeBibNumberFromListView", Q_ARG(int, row), Q_ARG(QString, bibNumber));
}

bool EventsListsProxyModel::changeLogicalChannelFromListView(int row, const QString& logicalChannel)
{
    // The channel is not part of a key, but it decides whether an event passes the filters. An
    // event that stops passing must not keep its key from others.
    m_cache.clear();
    return callEventsModel("changeLogicalChannelFromListView", Q_ARG(int, row), Q_ARG(QString, logicalChannel));
}

bool EventsListsProxyModel::changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr)
{
    return callEventsModel("changeNetTimeFromListView", Q_ARG(int, row), Q_ARG(QString, timeStr),
                           Q_ARG(QString, dateStr));
}

bool EventsListsProxyModel::changeRunFromListView(int row, const QString& run, const QString& phase)
{
    return callEventsModel("changeRunFromListView", Q_ARG(int, row), Q_ARG(QString, run), Q_ARG(QString, phase));
}

// Addressed by bib and run, not by a row of the events model.
bool EventsListsProxyModel::changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run)
{
    return callEventsModel("changeSimpleStopwatchStartTicksFromListView", Q_ARG(int, bibNumber), Q_ARG(int, run));
}

bool EventsListsProxyModel::changeSwimmingLaneFromListView(int row, const QString& lane)
{
    return callEventsModel("changeSwimmingLaneFromListView", Q_ARG(int, row), Q_ARG(QString, lane));
}

bool EventsListsProxyModel::changeSwimmingStartRunFromListView(int row, int run)
{
    // The run belongs to the key in both uniqueness modes, so the remembered keys are dropped
    // first.
    m_cache.clear();
    return callEventsModel("changeSwimmingStartRunFromListView", Q_ARG(int, row), Q_ARG(int, run));
}

bool EventsListsProxyModel::changeSwimmingStartTicksFromListView(int row, const QString& timeStr)
{
    // Ticks are the key of the time mode, so entries made with the old time are dropped.
    m_cache.clear();
    return callEventsModel("changeSwimmingStartTicksFromListView", Q_ARG(int, row), Q_ARG(QString, timeStr));
}

bool EventsListsProxyModel::changeTicksFromListView(int row, const QString& timeStr, const QString& dateStr)
{
    return callEventsModel("changeTicksFromListView", Q_ARG(int, row), Q_ARG(QString, timeStr),
                           Q_ARG(QString, dateStr));
}

bool EventsListsProxyModel::deleteFromListView(int row, bool ask)
{
    // The events model is asked to annul, under a command name that differs from this slot's.
    // Dropping the keys first lets another event of the same key take the place of this one.
    m_cache.clear();
    return callEventsModel("annEventFromListView", Q_ARG(int, row), Q_ARG(bool, ask));
}

bool EventsListsProxyModel::duplicateEventFromListView(int row)
{
    // The events model's command has a shorter name than this slot, and the string must follow any
    // rename there.
    return callEventsModel("duplicateEvent", Q_ARG(int, row));
}

bool EventsListsProxyModel::recoverySwimmingStartTimeFromListView(int row, int run)
{
    // Emptied even if the command then fails; the next filtering fills the cache again.
    m_cache.clear();
    return callEventsModel("recoverySwimmingStartTimeFromListView", Q_ARG(int, row), Q_ARG(int, run));
}

} // namespace Kx::Qiv3::UI
