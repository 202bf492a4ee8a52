#include "events/handleevents.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/eventgenerator.h"
#include "events/eventslistmodelex.h"
#include "events/logcategories.h"
#include "events/radioevents.h"
#include "events/raweventstore.h"
#include "events/racestate.h"

#include <QMutexLocker>
#include <QSet>
#include <QUuid>

#include <utility>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// The input codes from here on are no timing lines.
constexpr int FirstNonTimingInput = 512;
// The flag of a raw record tells the edge it came from.
constexpr qint64 FallingEdgeRecordFlag = 1;
constexpr qint64 RisingEdgeRecordFlag = 2;

QMutex s_hooksMutex;
std::shared_ptr<const HandleEvents::ApplicationHooks> s_hooks;

bool ask(const std::function<bool()>& question)
{
    return question && question();
}

QString keyText(const QVariant& key)
{
    const QUuid uuid(key.toString());
    return uuid.isNull() ? key.toString() : uuid.toString(QUuid::WithoutBraces);
}

// The raw record shadows the event under its key, so that a later update of
// the event by key reaches it.
HandleEvents::EventPtr makeRawRecord(const Event& event, bool isFalling)
{
    auto record = HandleEvents::EventPtr::create(event.idEvent());
    record->setidRace(event.idRace());
    record->setTicks(event.Ticks());
    record->setPhysicalChannel(event.PhysicalChannel());
    record->setLogicalChannel(event.LogicalChannel());
    record->setFlag(isFalling ? FallingEdgeRecordFlag : RisingEdgeRecordFlag);
    return record;
}

bool belongsToRace(const Event& record, const QString& raceKey)
{
    return record.idRace() && record.idRace()->idRace().toString() == raceKey;
}

// The keys of the events the race file holds already: a record whose
// event was stored before the end is only confirmed, never replayed.
QSet<QString> storedEventKeys(const RaceState& race)
{
    QSet<QString> keys;
    if (const EventsListModelEx* model = race.eventsModel()) {
        for (const HandleEvents::EventPtr& event : model->events())
            keys.insert(keyText(event->idEvent()));
    }
    return keys;
}

} // namespace

void HandleEvents::setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks)
{
    QMutexLocker lock(&s_hooksMutex);
    s_hooks = std::move(hooks);
}

std::shared_ptr<const HandleEvents::ApplicationHooks> HandleEvents::applicationHooks()
{
    QMutexLocker lock(&s_hooksMutex);
    return s_hooks;
}

// Suspension is served in the worker's own thread, between two inputs; what
// waited meanwhile is filed in the worker's thread once it is resumed.
HandleEvents::HandleEvents(QObject* parent) : PausableWorker(QuitDelivery::Queued, parent)
{
    registerTimingUnitMessages();
    connect(this, &PausableWorker::resumed, this, &HandleEvents::fileDeferredInputs, Qt::QueuedConnection);
}

HandleEvents::~HandleEvents() = default;

void HandleEvents::process()
{
    startHandling();
    serveEventsUntilQuit();
    stopHandling();
    emit finished();
}

void HandleEvents::startHandling()
{
    m_connections.append(connect(this, &HandleEvents::clearEvents, this, &HandleEvents::clearEventsHandler,
                                 Qt::QueuedConnection));
    try {
        m_rawEventStore = std::make_unique<RawEventStore>();
        m_holdoff.seed(m_rawEventStore->list(), DateTime::getDateTime());
    } catch (const std::exception& failure) {
        // Without a store every impulse still reaches the buffers, and the
        // log keeps what the store could not.
        KX_LOG_EXCEPTION(failure);
        if (!m_rawEventStore)
            qCCritical(lcEvents).noquote()
                << "The raw-event database cannot be opened; impulses are kept in the log only:" << failure.what();
    }
    const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
    if (!hooks)
        return;
    if (EventGenerator* generator = hooks->generator ? hooks->generator() : nullptr)
        m_connections.append(connect(generator, &EventGenerator::signalEvent, this,
                                     &HandleEvents::eventInputReceived, Qt::QueuedConnection));
    if (QObject* application = hooks->application ? hooks->application() : nullptr) {
        m_connections.append(connect(application, SIGNAL(raceIsClosed()), this, SLOT(onRaceIsClosed())));
        m_connections.append(connect(application, SIGNAL(raceIsOpen()), this, SLOT(onRaceIsOpen())));
    }
}

void HandleEvents::stopHandling()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_rawEventStore.reset();
}

void HandleEvents::eventInputReceived(protoTimingd::EventInput eventInput)
{
    QMutexLocker lock(&m_mutex);
    try {
        const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
        if (hooks)
            handleInput(eventInput, *hooks);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// An impulse is never lost to the moment it comes: while the handler may
// not file it (suspended around a race opening, or a recovery waiting for
// its race) it waits, and everything that waited is filed, in arrival order,
// before any later input. A race's replayed records come before both.
void HandleEvents::handleInput(const protoTimingd::EventInput& input, const ApplicationHooks& hooks)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    if (!catchUp(hooks, race)) {
        defer(input);
        return;
    }
    fileInput(input, hooks, race);
}

bool HandleEvents::catchUp(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race)
{
    if (mustWait(hooks, race))
        return false;
    if (race)
        serveRace(race, &hooks);
    fileWaitingInputs(hooks, race);
    return true;
}

bool HandleEvents::mustWait(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race) const
{
    return isSuspended() || (!race && ask(hooks.isRaceRecovery) && !ask(hooks.isCheckSynchro));
}

void HandleEvents::defer(const protoTimingd::EventInput& input)
{
    if (m_waitingInputs.size() >= MaxDeferredInputs) {
        qCCritical(lcEvents) << "Input dropped, too many inputs wait for the race:" << input.type() << input.ticks();
        return;
    }
    m_waitingInputs.append(input);
    ++m_deferredCount;
}

void HandleEvents::fileWaitingInputs(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race)
{
    if (m_waitingInputs.isEmpty())
        return;
    const QVector<protoTimingd::EventInput> waiting = std::exchange(m_waitingInputs, {});
    qCInfo(lcEvents) << "Filing" << waiting.size() << "inputs that waited";
    for (const protoTimingd::EventInput& input : waiting) {
        try {
            fileInput(input, hooks, race);
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    }
}

void HandleEvents::fileDeferredInputs()
{
    QMutexLocker lock(&m_mutex);
    try {
        const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
        if (hooks)
            catchUp(*hooks, RaceState::current());
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void HandleEvents::fileInput(const protoTimingd::EventInput& input, const ApplicationHooks& hooks,
                             const QSharedPointer<RaceState>& race)
{
    if (m_previousEventId && input.eventid() != NoInputEventId && input.eventid() == *m_previousEventId)
        return;
    const int physicalChannel = int(input.type());
    if (physicalChannel >= FirstNonTimingInput || physicalChannel < 0)
        return;

    EventPtr event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(qint64(input.ticks()));
    event->setPhysicalChannel(physicalChannel);
    event->setLogicalChannel(race ? qlonglong(race->getPhysic2Logic(physicalChannel))
                                  : qlonglong(Qiv3Enum::QNO_LOGICAL_CHANNEL));

    const bool isFalling = input.edge() == protoTimingd::EDGE_FALLING;
    const bool isRising = input.edge() == protoTimingd::EDGE_RISING;
    const bool isUndefined = !isFalling && !isRising;
    if (ask(hooks.isInStatusLine) && !isUndefined) {
        if (physicalChannel >= 1 && physicalChannel <= 4 && hooks.statusLineEvent)
            hooks.statusLineEvent(uint(physicalChannel), isFalling);
        if (!race && isFalling)
            playTone(hooks, StartTone, false);
    } else if (!ask(hooks.isInStatusLine) && race && race->isSwimming() && !isRising && hooks.statusLineEvent) {
        hooks.statusLineEvent(uint(physicalChannel), true);
    }

    EventPtr rawRecord;
    bool counts = false;
    if (race) {
        const bool normallyClosed = race->getIsNormallyClosed(physicalChannel);
        counts = isUndefined || (normallyClosed && isRising) || (!normallyClosed && isFalling);
        if (counts) {
            event->setidRace(race->race());
            rawRecord = makeRawRecord(*event, isFalling);
        }
    } else {
        counts = !isRising;
    }
    rememberEventId(input);
    if (counts && !putRawEvent(event, rawRecord, false, false, false))
        confirmEvent(rawRecord);
}

void HandleEvents::rememberEventId(const protoTimingd::EventInput& input)
{
    if (input.eventid() != NoInputEventId)
        m_previousEventId = input.eventid();
}

void HandleEvents::eventRadioSignalQualityReceived(const protoTimingd::EventRadioSignalQuality& eventRadioSignalQuality)
{
    const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
    if (hooks && hooks->testRadioQuality)
        hooks->testRadioQuality(int(eventRadioSignalQuality.quality()));
}

void HandleEvents::eventBTConnectReceived(const protoTimingd::EventBTConnect&) {}

void HandleEvents::eventBrevaneReceived(const protoTimingd::EventBrevane& eventBrevane)
{
    QMutexLocker lock(&m_mutex);
    try {
        // Unlike an input edge, a radio frame that cannot be filed now is
        // not kept for later; what waited before it is filed first.
        const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
        if (!hooks || !catchUp(*hooks, RaceState::current()))
            return;
        RadioEvents(*this, *hooks, eventBrevane).file();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void HandleEvents::confirmEvent(EventPtr& event)
{
    try {
        if (!event || !event->idRace())
            return;
        event->addFlags(EventFlags::CONFIRMED_FLAG);
        if (!m_rawEventStore)
            throw std::runtime_error("no raw-event store");
        m_rawEventStore->update(event);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void HandleEvents::confirmEventById(QVariant idEvent)
{
    try {
        if (!m_rawEventStore)
            throw std::runtime_error("no raw-event store");
        EventPtr record = m_rawEventStore->get(keyText(idEvent));
        confirmEvent(record);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void HandleEvents::markLockedById(QVariant idEvent)
{
    try {
        if (!m_rawEventStore)
            throw std::runtime_error("no raw-event store");
        EventPtr record = m_rawEventStore->get(keyText(idEvent));
        markLocked(record);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// Only what a program has taken is forgotten: an impulse still waiting when
// its race closes is replayed when the race opens again.
void HandleEvents::clearEventsHandler()
{
    try {
        if (m_rawEventStore)
            m_rawEventStore->removeConfirmed();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void HandleEvents::onRaceIsOpen()
{
    QMutexLocker lock(&m_mutex);
    try {
        const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
        const QSharedPointer<RaceState> race = RaceState::current();
        if (race)
            serveRace(race, hooks.get());
        if (hooks && !mustWait(*hooks, race))
            fileWaitingInputs(*hooks, race);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// The confirmation of a raw record does not make the model's thread wait:
// should the program end between the store of an event and the
// confirmation of its record, the replay finds the event stored and only
// confirms the record. The replay does not depend on how the race was left:
// an impulse no program took, whether the program was killed or the race
// closed with it still waiting, is filed again at the race's next opening.
void HandleEvents::serveRace(const QSharedPointer<RaceState>& race, const ApplicationHooks* hooks)
{
    if (m_servedRace.toStrongRef() == race)
        return;
    m_servedRace = race;
    if (EventsListModelEx* model = race->eventsModel()) {
        connect(model, &EventsListModelEx::confirmRawEvent, this, &HandleEvents::confirmEventById,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(model, &EventsListModelEx::lockRawEvent, this, &HandleEvents::markLockedById,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    int replayed = 0;
    try {
        replayed = replayUnconfirmed(*race);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        qCCritical(lcEvents) << "The waiting impulses of the race could not be replayed";
    }
    if (replayed > 0)
        qCInfo(lcEvents) << "Replayed" << replayed << "waiting impulses of the race";
    // A failed replay ends the recovery too: the records stay unconfirmed
    // for the next opening, and the device times again meanwhile.
    if (hooks && ask(hooks->isRaceRecovery) && hooks->endRaceRecovery)
        hooks->endRaceRecovery(replayed);
}

int HandleEvents::replayUnconfirmed(const RaceState& race)
{
    if (!m_rawEventStore)
        throw std::runtime_error("no raw-event store");
    const QString raceKey = race.idRace().toString();
    const QSet<QString> stored = storedEventKeys(race);
    int replayed = 0;
    for (EventPtr record : m_rawEventStore->list()) {
        if (!belongsToRace(*record, raceKey) || record->hasFlag(EventFlags::CONFIRMED_FLAG))
            continue;
        if (stored.contains(keyText(record->idEvent()))) {
            confirmEvent(record);
            continue;
        }
        EventPtr noRecord;
        ++replayed;
        if (!putRawEvent(record, noRecord, true, record->hasFlag(EventFlags::QWAS_LOCKED), false))
            confirmEvent(record);
    }
    return replayed;
}

bool HandleEvents::checkHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                                const boost::optional<qint64>& deviceId, boost::optional<qint64>* delta)
{
    try {
        const QSharedPointer<RaceState> race = RaceState::current();
        return m_holdoff.checkHoldoff(ticks, physicalChannel, logicalChannel, bibNumber, deviceId, delta,
                                      race.data());
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool HandleEvents::wouldPassHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                                    const boost::optional<qint64>& deviceId) const
{
    try {
        HoldoffFilter trial = m_holdoff;
        const QSharedPointer<RaceState> race = RaceState::current();
        return trial.checkHoldoff(ticks, physicalChannel, logicalChannel, bibNumber, deviceId, nullptr, race.data());
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool HandleEvents::isHoldoffApplicable(int logicalChannel, int physicalChannel) const
{
    const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
    const QSharedPointer<RaceState> race = RaceState::current();
    return HoldoffFilter::isHoldoffApplicable(logicalChannel, physicalChannel, race.data(),
                                              hooks ? hooks->isHoldoffSwitchedOff : nullptr);
}

} // namespace Kx::Qiv3::UI
