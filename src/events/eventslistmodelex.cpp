#include "events/eventslistmodelex.h"

#include "events/eventkeys.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "dal/eventsqueryfilter.h"
#include "events/eventexchange.h"
#include "events/eventfields.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventsloader.h"
#include "events/eventsstore.h"
#include "events/logcategories.h"
#include "events/raweventslistmodel.h"
#include "events/racestate.h"

#include <QEventLoop>
#include <QMutexLocker>

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

bool isChannelRole(int role)
{
    return role == EventsListModelEx::BibNumberRole || role == EventsListModelEx::RunRole
           || role == EventsListModelEx::PhysicalChannelRole || role == EventsListModelEx::LogicalChannelRole;
}

EventFields::Column columnOfChannelRole(int role)
{
    return EventFields::Column(role - EventsListModelEx::FirstColumnRole);
}

} // namespace

EventsListModelEx::EventsListModelEx(RaceState* race, QObject* parent) : EventsListModelEx(race, nullptr, parent)
{
}

EventsListModelEx::EventsListModelEx(RaceState* race, std::unique_ptr<EventsLoader> readAhead, QObject* parent)
    : EventsListModel(parent, {}, false), m_race(race), m_readAhead(std::move(readAhead))
{
    setDataSource([this] { return loadEvents(); });
    if (m_race)
        connect(m_race, &RaceState::closeFinished, this, [this] { m_raceClosed = true; });
    EventQueries(*this).addLookupIndex();
    refresh();
    // Closed while the user interface ran during the load: its file is going
    // away, and nothing more of it is read.
    if (race && isRaceGone())
        return;
    recoverUnassignedEvents();
    m_maxLap = getMaxLapNumber(m_race ? m_race->currentRun() : 0);
    emit maxLapChanged();
    if (m_race) {
        connect(m_race, &RaceState::currentRunChanged, this, &EventsListModelEx::onCurrentRunChanged);
        connect(m_race, &RaceState::isForerunnerEnabledChanged, this,
                &EventsListModelEx::onForerunnerEnabledChanged);
    }
    findLastProgressiveNumbers();
}

EventsListModelEx::~EventsListModelEx()
{
    m_pendingSends.waitForNone();
}

RaceState* EventsListModelEx::race() const
{
    return m_race;
}

bool EventsListModelEx::isRaceGone() const
{
    return !m_race || m_raceClosed;
}

// Every stored event of the race, in RowIndex order, read on the calling
// thread (refresh away from the model's thread).
Entities::EntityList<Event> EventsListModelEx::loadEvents()
{
    Entities::EntityList<Event> events;
    if (!m_race)
        return events;
    readPagesAfter(m_race->idRace(), 0, events);
    keepListOrder(events);
    return events;
}

bool EventsListModelEx::refresh()
{
    if (!m_race || !onModelThread())
        return EventsListModel::refresh();
    QMutexLocker locker(mutex());
    try {
        loadInPages();
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

namespace {

// The events from `first` on stand at their own RowIndex.
bool continueListOrder(const Entities::EntityList<Event>& events, int first)
{
    for (int row = first; row < events.size(); ++row) {
        if (events.at(row)->RowIndex() != row)
            return false;
    }
    return true;
}

} // namespace

// The stored events come a page at a time from a thread of their own while
// this thread's event loop runs, with no pause: the user interface stays
// live and the file is read meanwhile. A list that starts empty shows each
// page as it arrives, as long as the pages come in list order and nothing
// else is added; otherwise the whole list is put in place at the end. The
// list lock stays held, so that other threads see the old list or the
// whole new one. The pages follow the order in which the rows were stored,
// which the file can seek, and each page is a statement of its own. A race
// closed meanwhile ends the load, before its file is closed, with a failure
// and the rows the list had.
void EventsListModelEx::loadInPages()
{
    const auto raceClosed = [this] {
        return Exceptions::KxException(tr("The race closed while its events were being loaded"));
    };
    if (isRaceGone())
        throw raceClosed();
    const QVariant idRace = m_race->idRace();
    Entities::EntityList<Event> loaded;
    bool showing = rows().isEmpty();
    int shown = 0;
    const std::unique_ptr<EventsLoader> reading = loaderFor(idRace);
    EventsLoader& loader = *reading;
    const auto takePages = [&] {
        loaded += loader.takeEvents();
        showing = showing && rows().size() == shown && continueListOrder(loaded, shown);
        if (showing) {
            appendRows(loaded.mid(shown));
            shown = loaded.size();
        }
    };
    {
        QEventLoop loop;
        connect(&loader, &EventsLoader::pageRead, &loop, takePages);
        connect(&loader, &EventsLoader::finished, &loop, &QEventLoop::quit);
        connect(m_race, &RaceState::closeFinished, &loop, [&] {
            loader.stop();
            loop.quit();
        });
        if (!loader.isStarted())
            loader.start();
        // A reading begun ahead may have ended before anyone listened.
        if (!loader.isDone())
            loop.exec();
        loader.stop();
    }
    if (isRaceGone() || loader.failure()) {
        if (shown > 0)
            dropRows(0, shown);
        if (loader.failure())
            std::rethrow_exception(loader.failure());
        throw raceClosed();
    }
    takePages();
    // Events stored while the event loop ran (an add on this thread) come
    // last; without them the list would miss rows of the file and give
    // their RowIndex again.
    readPagesAfter(idRace, loader.next(), loaded);
    if (keepListOrder(loaded) && showing && rows().size() == shown)
        appendRows(loaded.mid(shown));
    else
        resetRows(loaded);
}

std::unique_ptr<EventsLoader> EventsListModelEx::loaderFor(const QVariant& idRace)
{
    std::unique_ptr<EventsLoader> readAhead = std::move(m_readAhead);
    if (readAhead && readAhead->idRace() == idRace)
        return readAhead;
    return std::make_unique<EventsLoader>(idRace, PageSize);
}

void EventsListModelEx::readPagesAfter(const QVariant& idRace, qint64 after, Entities::EntityList<Event>& events)
{
    while (true) {
        const Dal::StoredEventsPage page = biz().listStoredPage(idRace, after, PageSize);
        if (page.events.isEmpty())
            return;
        events += page.events;
        after = page.next;
    }
}

bool EventsListModelEx::keepListOrder(Entities::EntityList<Event>& events)
{
    const Entities::EntityList<Event> renumbered = putInListOrder(events);
    if (renumbered.isEmpty())
        return true;
    qCWarning(lcEvents) << "Events renumbered in list order:" << renumbered.size();
    try {
        biz().update(renumbered);
    } catch (const std::exception&) {
        // Logged by the business object; the list in memory is right.
    }
    return false;
}

// A file written by this program holds its events in list order, each
// RowIndex its place in the list; one put together otherwise (numbered from
// 1, with gaps or ties) is sorted, equal RowIndex values in stored order,
// and numbered anew: the searches take an event's RowIndex for its place,
// and would miss its start.
Entities::EntityList<Event> EventsListModelEx::putInListOrder(Entities::EntityList<Event>& events)
{
    const auto byRowIndex = [](const EventPtr& a, const EventPtr& b) { return a->RowIndex() < b->RowIndex(); };
    if (!std::is_sorted(events.cbegin(), events.cend(), byRowIndex))
        std::stable_sort(events.begin(), events.end(), byRowIndex);
    Entities::EntityList<Event> renumbered;
    for (int row = 0; row < events.size(); ++row) {
        if (events.at(row)->RowIndex() != row) {
            events.at(row)->setRowIndex(row);
            renumbered.append(events.at(row));
        }
    }
    return renumbered;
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
        const EventPtr annulled = Entities::copyOf(*found);
        annulled->addFlags(EventFlags::ANN_FLAG);
        if (!EventsListModel::update(annulled))
            biz().update(annulled);
        Utils::processEvents(BreathMs);
        if (isRaceGone())
            return;
    }
}

uint EventsListModelEx::lastSkipNumber() const
{
    QMutexLocker lock(mutex());
    return m_lastSkipNumber;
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
    const EventPtr listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
    if (!listed)
        return false;
    const EventFields::Column column = columnOfChannelRole(role);
    const qlonglong current = EventFields::value(*listed, column).toLongLong();
    if (current != 0 && value == QVariant(current))
        return true;
    const EventPtr event = Entities::copyOf(*listed);
    EventFields::setValue(*event, column, value.isNull() ? QVariant(qlonglong(Qiv3Enum::QEMPTY_DATA)) : value,
                          EventFields::NullValue::Converts);
    try {
        biz().update(event);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
    entityChanged(listed, event);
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

IndexedEvents EventsListModelEx::indexedEvents() const
{
    QMutexLocker locker(mutex());
    IndexedEvents indexed{currentRows(), nullptr};
    if (!m_rowIndex || m_rowIndex->size() != indexed.events.size())
        m_rowIndex = std::make_shared<EventRowIndex>(indexed.events);
    indexed.index = EventRowIndex::holdFor(m_rowIndex);
    return indexed;
}

// An index that a search is reading describes the search's snapshot and
// stays as it is; so does one that cannot follow the change in place (rows
// moved): the model lets it go and the next search makes a new one.
void EventsListModelEx::itemsChanged(ItemsChange kind, int first, int last, const Entities::EntityList<Event>& entities)
{
    Q_UNUSED(last)
    if (!m_rowIndex)
        return;
    const bool appended = kind == ItemsChange::Insert && first == m_rowIndex->size();
    if (m_rowIndex->isHeld() || !(appended || kind == ItemsChange::Replace)) {
        m_rowIndex.reset();
        return;
    }
    for (int i = 0; i < entities.size(); ++i) {
        if (appended)
            m_rowIndex->append(entities.at(i));
        else
            m_rowIndex->replace(first + i, entities.at(i));
    }
}

// Only an impulse of a timing line has a raw record.
bool EventsListModelEx::hasRawRecord(const Entities::Event& rawEvent)
{
    return hasKey(rawEvent) && rawEvent.PhysicalChannel() != Qiv3Enum::QDUMMY_PHYSICAL_CHANNEL
           && rawEvent.PhysicalChannel() != AutomaticStartChannel;
}

void EventsListModelEx::setConfirmed(EventPtr& rawEvent)
{
    if (!rawEvent || !hasRawRecord(*rawEvent) || rawEvent->hasFlag(EventFlags::CONFIRMED_FLAG))
        return;
    emit confirmRawEvent(rawEvent->idEvent());
    rawEvent->addFlags(EventFlags::CONFIRMED_FLAG);
}

void EventsListModelEx::setLocked(const EventPtr& rawEvent)
{
    if (!rawEvent || !hasRawRecord(*rawEvent) || rawEvent->hasFlag(EventFlags::CONFIRMED_FLAG))
        return;
    emit lockRawEvent(rawEvent->idEvent());
}

EventsListModelEx::EventPtr EventsListModelEx::findPrevious(const QVariant& idEvent, uint bibNumber, uint run,
                                                            uint logicalChannel, const EventPtr& event,
                                                            qint64 andMask, qint64 nandMask) const
{
    return EventSearch(*this, m_race).findPrevious(idEvent, bibNumber, run, logicalChannel, event, andMask, nandMask);
}

void EventsListModelEx::clearFilter(EventFilter& filter, bool backward) const
{
    EventSearch(*this, m_race).clearFilter(filter, backward);
}

void EventsListModelEx::setSearchDirection(EventFilter& filter, bool backward) const
{
    EventSearch(*this, m_race).setSearchDirection(filter, backward);
}

EventsListModelEx::EventPtr EventsListModelEx::find(const EventFilter& filter, bool wrap) const
{
    return EventSearch(*this, m_race).find(filter, wrap);
}

void EventsListModelEx::sendNetData()
{
    EventExchange(*this).sendNetData();
}

EventsListModelEx::EventPtr EventsListModelEx::store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                                     uint logicalChannel, uint physicalChannel, qint64 flag,
                                                     const NewEventFields& fields)
{
    return EventsStore(*this).store(idEvent, bibNumber, run, logicalChannel, physicalChannel, flag, fields);
}

EventsListModelEx::EventPtr EventsListModelEx::store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                                     uint logicalChannel, uint physicalChannel,
                                                     const boost::optional<qint64>& ticks, qint64 flag)
{
    return EventsStore(*this).store(idEvent, bibNumber, run, logicalChannel, physicalChannel, ticks, flag);
}

bool EventsListModelEx::modifyEvent(EventPtr& event, const EventChanges& changes)
{
    return EventsStore(*this).modifyEvent(event, changes);
}

EventsListModelEx::EventPtr EventsListModelEx::storeRawEvent(uint bibNumber, EventPtr& rawEvent, uint run,
                                                             qint64 flags)
{
    return EventsStore(*this).storeRawEvent(bibNumber, rawEvent, run, flags);
}

bool EventsListModelEx::newEvent(const QVariantMap& entityMap)
{
    return EventsStore(*this).newEvent(entityMap);
}

bool EventsListModelEx::duplicateEvent(const EventPtr& event)
{
    return EventsStore(*this).duplicateEvent(event);
}

bool EventsListModelEx::duplicateEvent(int row)
{
    return EventsStore(*this).duplicateEvent(row);
}

bool EventsListModelEx::copy(const QString& idEvent)
{
    return EventsStore(*this).copy(idEvent);
}

bool EventsListModelEx::swapAllEvents(uint bibNumber1, uint run1, uint bibNumber2, uint run2)
{
    return EventsStore(*this).swapAllEvents(bibNumber1, run1, bibNumber2, run2);
}

void EventsListModelEx::sendEvent(const EventPtr& event, char kind, bool last) const
{
    EventsStore::sendEvent(m_race, event, kind, last);
}

void EventsListModelEx::printEvent(const EventPtr& event, uint lineType) const
{
    EventsStore::printEvent(m_race, event, lineType);
}

} // namespace Kx::Qiv3::UI
