#include "events/eventslistmodelex.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "dal/eventsqueryfilter.h"
#include "events/eventfields.h"
#include "events/logcategories.h"
#include "events/raweventslistmodel.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// The automatic start of the starting list: it has no raw record.
constexpr qlonglong AutomaticStartChannel = 9;

bool isChannelRole(int role)
{
    return role == EventsListModelEx::BibNumberRole || role == EventsListModelEx::RunRole
           || role == EventsListModelEx::PhysicalChannelRole || role == EventsListModelEx::LogicalChannelRole;
}

EventFields::Column columnOfChannelRole(int role)
{
    return EventFields::Column(role - EventsListModelEx::FirstColumnRole);
}

bool hasKey(const Event& event)
{
    const QVariant key = event.idEvent();
    return key.isValid() && !key.isNull() && !key.toString().isEmpty();
}

bool meetsFlags(qint64 flag, const EventFilter& filter)
{
    // An event asked for by its key is found even when annulled.
    const qint64 nandMask = filter.idEvent.isValid() ? filter.nandMask & ~EventFlags::ANN_FLAG : filter.nandMask;
    return (flag & nandMask) == 0 && (flag & filter.andMask) == filter.andMask
           && (filter.anyMask == 0 || (flag & filter.anyMask) != 0)
           && (filter.notAllMask == 0 || (flag & filter.notAllMask) != filter.notAllMask);
}

bool meetsOptional(const boost::optional<qint64>& value, const boost::optional<qint64>& required)
{
    return !required || (value && *value == *required);
}

bool meetsFilter(const Event& event, const EventFilter& filter)
{
    if (filter.idEvent.isValid()) {
        if (event.idEvent() != filter.idEvent)
            return false;
    } else if (filter.bibNumber != 0 && event.BibNumber() != qlonglong(filter.bibNumber)) {
        return false;
    }
    return (filter.logicalChannel == EventFilter::AnyLogicalChannel
            || event.LogicalChannel() == qlonglong(filter.logicalChannel))
           && (filter.physicalChannel == EventFilter::AnyPhysicalChannel
               || event.PhysicalChannel() == qlonglong(filter.physicalChannel))
           && (filter.run == 0 || event.Run() == qlonglong(filter.run)) && meetsFlags(event.Flag(), filter)
           && meetsOptional(event.Aux(), filter.aux) && meetsOptional(event.Aux2(), filter.aux2);
}

// Forerunner events and the other events never mix: in forerunner mode a
// query sees only the forerunners' events not used up yet, otherwise none
// of them.
void adjustForForerunners(Dal::EventsQueryFilter& query, bool forerunnerMode)
{
    qint64 nandMask = query.noneSetMask.value_or(0);
    if (forerunnerMode) {
        query.allSetMask = query.allSetMask.value_or(0) | EventFlags::FORERUNNER_FLAG;
        nandMask = (nandMask & ~EventFlags::FORERUNNER_FLAG) | EventFlags::USED_FORERUNNER_FLAG;
    } else {
        nandMask |= EventFlags::FORERUNNER_FLAG;
    }
    query.noneSetMask = nandMask;
}

} // namespace

EventsListModelEx::EventsListModelEx(RunningRace* race, QObject* parent)
    : EventsListModel(parent, {}, false), m_race(race)
{
    setDataSource([this] { return loadEvents(); });
    refresh();
    recoverUnassignedEvents();
    m_maxLap = getMaxLapNumber(m_race ? m_race->currentRun() : 0);
    emit maxLapChanged();
    if (m_race) {
        connect(m_race, &RunningRace::currentRunChanged, this, &EventsListModelEx::onCurrentRunChanged);
        connect(m_race, &RunningRace::isForerunnerEnabledChanged, this,
                &EventsListModelEx::onForerunnerEnabledChanged);
    }
    findLastProgressiveNumbers();
}

EventsListModelEx::~EventsListModelEx()
{
    m_pendingSends.waitForNone();
}

// Every stored event of the race, in RowIndex order, a page at a time; the
// user interface breathes between the pages.
Entities::EntityList<Event> EventsListModelEx::loadEvents()
{
    Entities::EntityList<Event> events;
    if (!m_race)
        return events;
    const QVariant idRace = m_race->idRace();
    const int total = biz().count(idRace, false);
    events.reserve(total);
    while (events.size() < total) {
        if (!events.isEmpty())
            Utils::processEvents(BreathMs);
        const Entities::EntityList<Event> page = biz().listFilter(idRace, PageSize, events.size());
        if (page.isEmpty())
            break;
        events += page;
    }
    return events;
}

// After an unclean shut-down the events that no athlete had been given yet
// wait again in the raw-event buffers, and their stored rows are annulled.
// The latest comes first: each goes to the front of its buffer, so the
// buffers end up with them in time order, ahead of anything waiting.
void EventsListModelEx::recoverUnassignedEvents()
{
    if (!m_race || !m_race->isRaceRecovery() || m_race->isPcOnline())
        return;
    Dal::EventsQueryFilter unassigned;
    unassigned.idRace = m_race->idRace();
    unassigned.BibNumber = 0;
    unassigned.noneSetMask = EventFlags::VOID_EVENT_FLAGS;
    while (const EventPtr found = biz().findFirstEvent(unassigned, {}, false)) {
        const int kind = RawEventsListModel::bufferOfKind(*found);
        if (kind >= 0) {
            if (!RawEventsListModel::hasBuffer(kind)) {
                // Annulled without a buffer to wait in, the event would be lost.
                qCWarning(lcEvents) << "No raw-event buffers: unassigned events left for a later recovery";
                return;
            }
            EventPtr waiting = EventPtr::create();
            waiting->setTicks(found->Ticks());
            waiting->setLogicalChannel(found->LogicalChannel());
            waiting->setPhysicalChannel(found->PhysicalChannel());
            RawEventsListModel::pushEvent(kind, waiting);
        }
        found->addFlags(EventFlags::ANN_FLAG);
        if (!EventsListModel::update(found))
            biz().update(found);
        Utils::processEvents(BreathMs);
    }
}

void EventsListModelEx::findLastProgressiveNumbers()
{
    EventFilter filter;
    clearFilter(filter, true);
    filter.andMask = EventFlags::SKIPPED_FLAG;
    if (const EventPtr skipped = find(filter, false))
        m_lastSkipNumber = uint(skipped->BibNumber());
    clearFilter(filter, true);
    filter.logicalChannel = Qiv3Enum::QMANUAL;
    if (const EventPtr manual = find(filter, false))
        m_lastManualNumber = uint(manual->BibNumber());
}

QVariant EventsListModelEx::data(const QModelIndex& index, int role) const
{
    QMutexLocker locker(mutex());
    const EventPtr event = index.isValid() ? at(index.row()) : nullptr;
    if (!event)
        return QVariant();
    if (isChannelRole(role)) {
        const qlonglong value = EventFields::value(*event, columnOfChannelRole(role)).toLongLong();
        return value == Qiv3Enum::QEMPTY_DATA ? QVariant() : QVariant(value);
    }
    if (role == FlagRole)
        return qlonglong(quint32(event->Flag()));
    return roleValue(*event, index.row(), role);
}

bool EventsListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isChannelRole(role))
        return EventsListModel::setData(index, value, role);
    QMutexLocker locker(mutex());
    const EventPtr event = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
    if (!event)
        return false;
    const EventFields::Column column = columnOfChannelRole(role);
    const qlonglong current = EventFields::value(*event, column).toLongLong();
    if (current != 0 && value == QVariant(current))
        return true;
    EventFields::setValue(*event, column, value.isNull() ? QVariant(qlonglong(Qiv3Enum::QEMPTY_DATA)) : value,
                          EventFields::NullValue::Converts);
    try {
        biz().update(event);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
    entityChanged(event);
    return true;
}

void EventsListModelEx::setMaxLap(uint value)
{
    if (m_maxLap.exchange(value) != value)
        emit maxLapChanged();
}

EventsListModelEx::EventPtr EventsListModelEx::get(int row) const
{
    QMutexLocker locker(mutex());
    return currentRows().value(row);
}

// On the model's thread the rows the views see may still lack what a worker
// has just added: they are brought up to date before the list is read, so
// that every reader sees every stored event. Called with the list lock held.
const Entities::EntityList<Event>& EventsListModelEx::currentRows() const
{
    const_cast<EventsListModelEx*>(this)->syncViews();
    return rows();
}

EventsListModelEx::EventPtr EventsListModelEx::getEventByRowIndex(qint64 rowIndex) const
{
    QMutexLocker locker(mutex());
    const Entities::EntityList<Event>& list = currentRows();
    if (rowIndex < 0 || rowIndex >= list.size())
        return {};
    if (list.at(int(rowIndex))->RowIndex() == rowIndex)
        return list.at(int(rowIndex));
    for (const EventPtr& event : list) {
        if (event->RowIndex() == rowIndex)
            return event;
    }
    return {};
}

QVariantMap EventsListModelEx::getQmlObject(int rowIndex) const
{
    QMutexLocker locker(mutex());
    QVariantMap object;
    if (rowIndex < 0 || rowIndex >= rows().size())
        return object;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const QVariant value = data(index(rowIndex), it.key());
        if (value.isValid())
            object.insert(QString::fromLatin1(it.value()), value);
    }
    return object;
}

bool EventsListModelEx::isSameEventRow(const EventPtr& a, const EventPtr& b)
{
    return a && b && a->RowIndex() == b->RowIndex();
}

QVector<EventsListModelEx::EventPtr> EventsListModelEx::events() const
{
    QMutexLocker locker(mutex());
    return currentRows();
}

uint EventsListModelEx::getMaxLapNumber(uint run)
{
    if (!m_race)
        return 0;
    Dal::EventsQueryFilter query;
    query.idRace = m_race->idRace();
    if (run != 0)
        query.Run = int(run);
    if (m_race->isVintageCarsPcOnline())
        query.anySetMask = EventFlags::START_BIT_FLAG | EventFlags::LAP_BIT_FLAG;
    else
        query.allSetMask = EventFlags::LAP_BIT_FLAG;
    query.noneSetMask = EventFlags::ANN_FLAG | EventFlags::NP_FLAG | EventFlags::NA_FLAG | EventFlags::SKIPPED_FLAG;
    adjustForForerunners(query, m_forerunnerMode);
    const Entities::EntityList<Event> highest = biz().findEvents(
        query, {QStringLiteral("Events.idRace"), QStringLiteral("Events.LogicalChannel")}, false, 1);
    return highest.isEmpty() ? 0 : uint(quint32(highest.first()->LogicalChannel()));
}

void EventsListModelEx::setConfirmed(EventPtr& rawEvent)
{
    if (!rawEvent || !hasKey(*rawEvent) || rawEvent->PhysicalChannel() == Qiv3Enum::QDUMMY_PHYSICAL_CHANNEL
        || rawEvent->PhysicalChannel() == AutomaticStartChannel || rawEvent->hasFlag(EventFlags::CONFIRMED_FLAG))
        return;
    emit confirmRawEvent(rawEvent->idEvent());
    rawEvent->addFlags(EventFlags::CONFIRMED_FLAG);
}

qint64 EventsListModelEx::getTimeDifference(const Event& later, const Event& earlier)
{
    const qint64 earlierTicks = earlier.Ticks().value();
    qint64 difference = later.Ticks().value() - earlierTicks;
    const QSharedPointer<RaceParameters> race = CoreContext::openRace();
    if (race && (race->isSimpleStopwatch() || race->isShowJumping())) {
        difference -= later.TicksAux().value_or(0);
        difference += earlier.TicksAux().value_or(0);
    }
    DateTime::roundNetTime(difference);
    return difference;
}

// --- Kept for the timing programs until their own queries arrive ---

bool EventsListModelEx::isRunning(uint bibNumber, uint run, const EventPtr& event) const
{
    if (event) {
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
    }
    QMutexLocker lock(&m_runningMutex);
    return m_running.contains(qMakePair(bibNumber, run));
}

void EventsListModelEx::setRunning(uint bibNumber, uint run, bool running)
{
    QMutexLocker lock(&m_runningMutex);
    if (running)
        m_running.insert(qMakePair(bibNumber, run));
    else
        m_running.remove(qMakePair(bibNumber, run));
}

EventsListModelEx::EventPtr EventsListModelEx::store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                                     uint logicalChannel, uint physicalChannel,
                                                     const boost::optional<qint64>& ticks, qint64 flag)
{
    const QUuid key = idEvent ? *idEvent : QUuid::createUuid();
    auto event = EventPtr::create(key.toString(QUuid::WithoutBraces));
    event->setBibNumber(bibNumber);
    event->setRun(run);
    event->setLogicalChannel(logicalChannel);
    event->setPhysicalChannel(physicalChannel);
    event->setTicks(ticks);
    event->setFlag(flag);
    if (m_race)
        event->setidRace(m_race->race());
    return add(event);
}

EventsListModelEx::EventPtr EventsListModelEx::findPrevious(const QVariant&, qint64 bibNumber, qint64 run,
                                                            qint64 logicalChannel, const EventPtr&, qint64 andMask,
                                                            qint64 nandMask) const
{
    QMutexLocker lock(mutex());
    const Entities::EntityList<Event>& list = currentRows();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const Event& event = **it;
        if (event.BibNumber() == bibNumber && event.Run() == run && event.LogicalChannel() == logicalChannel
            && (event.Flag() & andMask) == andMask && (event.Flag() & nandMask) == 0)
            return *it;
    }
    return {};
}

void EventsListModelEx::clearFilter(EventFilter& filter, bool backward) const
{
    filter = EventFilter();
    setSearchDirection(filter, backward);
}

void EventsListModelEx::setSearchDirection(EventFilter& filter, bool backward) const
{
    QMutexLocker lock(mutex());
    const Entities::EntityList<Event>& list = currentRows();
    filter.backward = backward;
    if (list.isEmpty()) {
        filter.cursor.reset();
        filter.bound.reset();
        return;
    }
    filter.cursor = backward ? list.last() : list.first();
    filter.bound = backward ? list.first() : list.last();
}

EventsListModelEx::EventPtr EventsListModelEx::find(const EventFilter& filter, bool wrap) const
{
    QMutexLocker lock(mutex());
    const int count = currentRows().size();
    if (count == 0)
        return {};
    const int lastRow = count - 1;
    const bool usableCursor = filter.cursor && filter.bound && filter.cursor->RowIndex() <= count;
    int found = -1;
    if (!usableCursor) {
        if (wrap)
            found = filter.backward ? walkLocked(filter, 0, lastRow, false) : walkLocked(filter, lastRow, 0, true);
    } else {
        const int cursorRow = int(qBound<qlonglong>(0, filter.cursor->RowIndex(), lastRow));
        const int boundRow = int(qBound<qlonglong>(0, filter.bound->RowIndex(), lastRow));
        found = walkLocked(filter, cursorRow, boundRow, filter.backward);
        if (found < 0 && wrap)
            found = walkLocked(filter, cursorRow, filter.backward ? lastRow : 0, !filter.backward);
    }
    return found < 0 ? EventPtr() : rows().at(found);
}

int EventsListModelEx::walkLocked(const EventFilter& filter, int first, int last, bool backward) const
{
    const Entities::EntityList<Event>& list = rows();
    const int step = backward ? -1 : 1;
    for (int row = first; row >= 0 && row < list.size(); row += step) {
        if (meetsFilter(*list.at(row), filter))
            return row;
        if (row == last)
            break;
    }
    return -1;
}

} // namespace Kx::Qiv3::UI
