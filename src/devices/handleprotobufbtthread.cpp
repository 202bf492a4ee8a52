/*
 * Exchanges race events with a phone app over the serial output's socket, as protobuf envelopes.
 * Received bytes go through m_reader to handleEnvelope, which stores the app's events, answers its
 * requests or takes its acknowledgements. In the other direction sendEvents walks the race's
 * history from m_nextHistoryNumber and queues the rows in chunks; only the head of m_queue is
 * under way, repeated by the timer until its acknowledgement lets the next one go. Info,
 * synchronizations and acknowledgements bypass the queue and are sent once. The slots run queued
 * in the worker's event loop, and race data is read under an OpenRaceTurn.
 */
#include "devices/handleprotobufbtthread.h"

#include "biz/synchronizationesbiz.h"
#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/entities/synchronizatione.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "devices/logcategories.h"
#include "events/eventexchange.h"
#include "events/eventslistmodelex.h"
#include "events/serialoutput.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

#include "protobuf_envelope.pb.h"

#include <QDebug>
#include <QMutex>
#include <QTimer>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;

// Guards only the pointer. The hooks behind it are const and are called outside the lock, through
// a shared copy that keeps them alive.
QMutex hooksMutex;
std::shared_ptr<const HandleProtobufBTThread::ApplicationHooks> installedHooks;

std::shared_ptr<const HandleProtobufBTThread::ApplicationHooks> applicationHooks()
{
    QMutexLocker lock(&hooksMutex);
    return installedHooks;
}

// The last four characters of the serial-number text as a decimal number;
// 0 when they are not one.
quint32 serialNumberValue(const QString& text)
{
    // "AB0427" gives 427: the leading zero is lost in the number. A text shorter than four
    // characters is taken whole.
    bool ok = false;
    const uint value = text.right(4).toUInt(&ok);
    return ok ? value : 0;
}

void fillSynchronization(const Entities::Synchronizatione& row, protoQiv3::Synchronization& message)
{
    message.set_id_synchronization(qint32(row.idSynchronization()));
    message.set_origin(qint32(row.Origin()));
    message.set_timestamp(row.Timestamp());
    // The optional fields are wrapper messages, and mutable_offset() creates one. It is called
    // only for a value that is set, so the app can tell an absent offset from an offset of 0.
    if (row.Offset())
        message.mutable_offset()->set_value(*row.Offset());
    if (row.SourceOrigin())
        message.mutable_source_origin()->set_value(qint32(*row.SourceOrigin()));
}

} // namespace

void HandleProtobufBTThread::setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks)
{
    // A worker already running keeps the hooks it took at the start of process(); new ones reach
    // the next run.
    QMutexLocker lock(&hooksMutex);
    installedHooks = std::move(hooks);
}

HandleProtobufBTThread::HandleProtobufBTThread(QObject* parent) : PausableWorker(QuitDelivery::Queued, parent) {}

HandleProtobufBTThread::~HandleProtobufBTThread() = default;

void HandleProtobufBTThread::process()
{
    m_hooks = applicationHooks();
    m_serial = m_hooks && m_hooks->serial ? m_hooks->serial() : nullptr;
    // Made here and not in the constructor: a QTimer has to be started and stopped in the thread
    // it lives in. Until then the pointer may be null, which startTimer and stopTimer allow for.
    m_resendTimer = new QTimer(this);
    m_resendTimer->setInterval(m_resendInterval);
    connect(m_resendTimer, &QTimer::timeout, this, &HandleProtobufBTThread::onResendTick);
    // Connected first: a client that comes or goes meanwhile is not missed.
    connectSources();
    m_connected = m_serial && m_serial->isClientConnected();
    serveEventsUntilQuit();
    stopLink();
    emit finished();
}

void HandleProtobufBTThread::connectSources()
{
    // The application is known here only as a QObject, hence the connection by signal name: a
    // renamed signal or slot fails at run time, not when compiling.
    if (QObject* application = m_hooks && m_hooks->application ? m_hooks->application() : nullptr) {
        connect(application, SIGNAL(raceIsOpen()), this, SLOT(onRaceIsOpen()), Qt::QueuedConnection);
        connect(application, SIGNAL(raceIsClosed()), this, SLOT(onRaceIsClosed()), Qt::QueuedConnection);
    }
    if (m_serial) {
        connect(m_serial, &SerialOutput::receiveBTProtobufData, this, &HandleProtobufBTThread::onDataReceived,
                Qt::QueuedConnection);
        connect(m_serial, &SerialOutput::btAppConnectedChanged, this, &HandleProtobufBTThread::onConnectedChanged,
                Qt::QueuedConnection);
    }
}

// The app hears that no race is known any more.
void HandleProtobufBTThread::stopLink()
{
    // The race is forgotten before sendInfo runs, so the last info message goes out without the
    // race fields.
    stopTimer();
    m_queue.clear();
    publishQueue();
    forgetRace();
    sendInfo();
}

// --- The race ---

RunningRace* HandleProtobufBTThread::servedRace(const OpenRaceTurn& turn) const
{
    // A race that is gone cannot share its address with the open one.
    if (m_race.isNull() || !turn.race() || m_race != turn.race())
        return nullptr;
    // Callers keep their turn in scope for as long as they use this raw pointer.
    return turn.race().data();
}

// Works from the stored connection handles, because m_race is a weak link and the race may already
// be gone. A signal queued before the disconnection can still arrive; servedRace then gives null
// and the slot does nothing.
void HandleProtobufBTThread::forgetRace()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_raceConnections))
        disconnect(connection);
    m_raceConnections.clear();
    m_race.clear();
    m_isRaceKnown.store(false);
}

void HandleProtobufBTThread::onRaceIsOpen()
{
    // Dropping the old connections first keeps a second opening from connecting the same signals
    // twice. The turn below ends before sendInfo and sendSynchronizations, which each take their
    // own.
    forgetRace();
    {
        const OpenRaceTurn turn;
        const QSharedPointer<RunningRace>& race = turn.race();
        if (!race)
            return;
        m_race = race;
        m_isRaceKnown.store(true);
        if (EventsListModelEx* model = race->eventsModel())
            m_raceConnections.append(connect(model, &EventsListModelEx::btDataReady, this,
                                             &HandleProtobufBTThread::onBTDataReady, Qt::QueuedConnection));
        m_raceConnections.append(connect(race.data(), &RaceState::newSynchronization, this,
                                         &HandleProtobufBTThread::sendSynchronizations, Qt::QueuedConnection));
    }
    sendInfo();
    sendSynchronizations();
}

// The closed race's events model is gone: nothing of the race is kept, and
// its frames are not sent any more.
void HandleProtobufBTThread::onRaceIsClosed()
{
    forgetRace();
    m_sending = false;
    m_queue.clear();
    publishQueue();
    stopTimer();
}

// --- Receiving ---

void HandleProtobufBTThread::onDataReceived(QByteArray data)
{
    if (isSuspended() || (m_hooks && m_hooks->isClosing && m_hooks->isClosing()))
        return;
    // Catches failures of the handlers as well as of the parsing, since handleEnvelope runs inside
    // feed. The reset discards the bytes buffered so far, so that later data does not continue a
    // broken frame.
    try {
        m_reader.feed(data, [this](int msgId, const protoQiv3::Envelope& envelope) {
            handleEnvelope(msgId, envelope);
        });
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        m_reader.reset();
    }
    m_receiveBufferBytes.store(m_reader.bufferedBytes());
}

void HandleProtobufBTThread::handleEnvelope(int msgId, const protoQiv3::Envelope& envelope)
{
    switch (envelope.msg_case()) {
    case protoQiv3::Envelope::kAck:
        // The id compared is the one inside the Ack, which names the frame being confirmed, not
        // the id of the envelope that carried it.
        ackReceived(envelope.ack().msg_id());
        break;
    case protoQiv3::Envelope::kEvents:
        storeEvents(msgId, envelope.events());
        break;
    case protoQiv3::Envelope::kRequest:
        handleRequest(envelope.request());
        break;
    default:
        break;
    }
}

void HandleProtobufBTThread::storeEvents(int msgId, const protoQiv3::Events& events)
{
    {
        const OpenRaceTurn turn;
        RunningRace* race = servedRace(turn);
        EventsListModelEx* model = race ? race->eventsModel() : nullptr;
        // Without a served race or its model the function leaves before the acknowledgement, so
        // the app gets no confirmation for these events. An exception from the conversion has the
        // same effect.
        if (!model)
            return;
        EventExchange exchange(*model);
        // Example for the counter: with five rows and all of them sent, the next number is 6.
        // Storing one event makes the count 6, the two match and the number moves to 7. With
        // frames queued or older rows still to send it stays, and the flag test in addHistoryRow
        // decides.
        for (const protoQiv3::EvtRaceEvent& event : events.race_event()) {
            exchange.convertProtobufToEvent(event);
            // The app's own event is not sent back to it.
            if (m_queue.isEmpty() && m_nextHistoryNumber == EventExchange::countHistoricalEvents(race))
                ++m_nextHistoryNumber;
        }
    }
    auto* ack = new protoQiv3::Ack;
    ack->set_msg_id(quint32(msgId));
    sendNow(Utils::createProtobufData(int(takeMessageId()), ack));
}

void HandleProtobufBTThread::handleRequest(const protoQiv3::Request& request)
{
    if (m_serial)
        m_serial->setPhoneAppActive();
    switch (request.msg_case()) {
    case protoQiv3::Request::kRequestAllEvents:
        requestAllEvents(request.request_all_events().from(), request.request_all_events().force_send_all());
        break;
    case protoQiv3::Request::kRequestStopSending:
        m_sending = false;
        break;
    case protoQiv3::Request::kRequestInfo:
        sendInfo();
        break;
    default:
        break;
    }
}

void HandleProtobufBTThread::requestAllEvents(int from, bool force)
{
    {
        const OpenRaceTurn turn;
        RunningRace* race = servedRace(turn);
        if (!race || !race->eventsModel())
            return;
        const int count = EventExchange::countHistoricalEvents(race);
        // -1 asks only for events still to come. With ten rows, -1 gives 11, 4 gives 4, and 50 is
        // cut to 11 so that the next new row is not skipped.
        m_nextHistoryNumber = from == -1 ? count + 1 : std::min(from, count + 1);
    }
    // A new request replaces what an earlier one still had to send: asked
    // again and again, the history would otherwise pile up in the queue.
    // The chunk in flight stays until the app acknowledges it.
    dropChunksBehindHead();
    m_sending = true;
    // force holds for this pass only; rows that arrive later go through onBTDataReady without it.
    sendEvents(force);
}

// The head has to stay because its acknowledgement is matched by id in ackReceived. A queue of one
// frame or none is left as it is.
void HandleProtobufBTThread::dropChunksBehindHead()
{
    while (m_queue.size() > 1)
        m_queue.removeLast();
    publishQueue();
}

// --- Sending ---

void HandleProtobufBTThread::onBTDataReady()
{
    sendEvents(false);
}

void HandleProtobufBTThread::sendEvents(bool force)
{
    // Rows stored while this returns early are not lost: m_nextHistoryNumber stays where it is and
    // a later pass starts from there.
    if (!m_sending || !m_connected)
        return;
    const OpenRaceTurn turn;
    RunningRace* race = servedRace(turn);
    if (!race || !race->eventsModel())
        return;
    const int start = m_nextHistoryNumber;
    auto message = std::make_unique<protoQiv3::Events>();
    message->set_forced_send_all(force);
    while (addHistoryRow(*race, m_nextHistoryNumber, force, *message)) {
        ++m_nextHistoryNumber;
        if (message->race_event_size() == ChunkSize) {
            // last_index is the last row looked at, not a count of events: if rows 6 to 8 are read
            // and 7 is left out, the message holds two events and last_index 8.
            message->set_last_index(m_nextHistoryNumber - 1);
            enqueueEvents(message.release());
            message = std::make_unique<protoQiv3::Events>();
            message->set_forced_send_all(force);
        }
    }
    message->set_last_index(m_nextHistoryNumber - 1);
    // A message that looked at no row is not sent; one whose rows were all
    // left out is.
    if (m_nextHistoryNumber != start)
        enqueueEvents(message.release());
}

// False only when the race has no such row.
bool HandleProtobufBTThread::addHistoryRow(RunningRace& race, int number, bool force, protoQiv3::Events& message)
{
    const EventPtr event = EventExchange::getHistoricalEvent(&race, number);
    if (!event)
        return false;
    // This row is left out even when force is set. Rows left out return true, so the caller's loop
    // moves past them instead of stopping.
    if (race.isSingleGroupStart() && event->BibNumber() == 0)
        return true;
    if (!force && (event->Flag() & (EventFlags::FROM_APP_FLAG | EventFlags::AUX_BIT_FLAG)))
        return true;
    protoQiv3::EvtRaceEvent* converted = message.add_race_event();
    // The entry is added before the conversion fills it, so a failed one must be taken out again
    // or the app would receive a half-filled event.
    if (!EventExchange(*race.eventsModel()).convertEventToProtobuf(event, *converted)) {
        qCDebug(lcDevices) << "Error to convert event To protobuf " << number + 1;
        message.mutable_race_event()->RemoveLast();
    }
    return true;
}

void HandleProtobufBTThread::enqueueEvents(protoQiv3::Events* message)
{
    // The same id goes into the frame and the queue entry; ackReceived relies on the two being
    // equal.
    const quint32 msgId = takeMessageId();
    enqueueFrame(msgId, Utils::createProtobufData(int(msgId), message));
}

void HandleProtobufBTThread::sendInfo()
{
    if (!m_connected)
        return;
    auto* response = new protoQiv3::Response;
    protoQiv3::ResponseInfo* info = response->mutable_response_info();
    info->set_device_type(DeviceType);
    info->set_serial_number(serialNumberValue(m_hooks && m_hooks->serialNumber ? m_hooks->serialNumber() : QString()));
    info->set_version_number(VersionNumber);
    info->set_current_date_time(DateTime::displayDateTime(DateTime::getDateTime(), false).toStdString());
    info->set_bt_mtu(BtMtu);
    {
        // Without a served race the count, race id and configuration keep their protobuf defaults,
        // and the message is sent all the same.
        const OpenRaceTurn turn;
        if (RunningRace* race = servedRace(turn)) {
            info->set_events_count(EventExchange::countHistoricalEvents(race));
            info->set_current_id_race(race->idRace().toString().toStdString());
            const Entities::EntityPtr<Entities::Race> stored = race->race();
            if (stored && stored->idConfiguration())
                info->set_current_race_config(stored->idConfiguration()->idConfiguration().toStdString());
        }
    }
    sendNow(Utils::createProtobufData(int(takeMessageId()), response));
}

void HandleProtobufBTThread::sendSynchronizations()
{
    if (!m_connected)
        return;
    auto message = std::make_unique<protoQiv3::Synchronizationes>();
    {
        const OpenRaceTurn turn;
        if (!servedRace(turn))
            return;
        // If reading the list fails, the partly filled message is discarded and nothing is sent.
        try {
            for (const auto& row : Biz::SynchronizationesBiz().list(false)) {
                if (row)
                    fillSynchronization(*row, *message->add_synchronization());
            }
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
            return;
        }
    }
    sendNow(Utils::createProtobufData(int(takeMessageId()), message.release()));
}

// Does not look at m_connected: that check is left to the callers. An empty frame is dropped
// silently.
void HandleProtobufBTThread::sendNow(const QByteArray& frame)
{
    if (m_serial && !frame.isEmpty())
        m_serial->writeSocketData(frame);
}

// One counter serves queued and direct frames alike, so ids in the queue may have gaps, and an
// acknowledgement of a direct frame does not match the head.
quint32 HandleProtobufBTThread::takeMessageId()
{
    return m_messageCounter++;
}

// --- The queue of frames awaiting their acknowledgement ---

void HandleProtobufBTThread::enqueueFrame(quint32 msgId, const QByteArray& frame)
{
    // An empty frame is the call to send the head again; the timer and ackReceived use it so, with
    // an id that is not read.
    if (frame.isEmpty()) {
        if (m_queue.isEmpty()) {
            stopTimer();
            return;
        }
        sendNow(m_queue.first().frame);
        if (m_connected)
            startTimer();
        return;
    }
    // Decided before the append, after which the queue is never empty. If 7 is waiting for its
    // acknowledgement, 8 is only stored and goes out once 7 is confirmed.
    const bool sendAtOnce = m_connected && m_queue.isEmpty();
    m_queue.append({msgId, frame});
    publishQueue();
    if (sendAtOnce)
        sendNow(frame);
    if (m_connected)
        startTimer();
}

void HandleProtobufBTThread::ackReceived(quint32 msgId)
{
    // An acknowledgement that does not name the head is ignored. This absorbs duplicates: when 7
    // was repeated and is confirmed twice, the second answer meets 8 at the head and removes
    // nothing.
    if (m_queue.isEmpty() || m_queue.first().msgId != msgId)
        return;
    m_queue.removeFirst();
    publishQueue();
    if (m_queue.isEmpty())
        stopTimer();
    else if (m_connected)
        enqueueFrame(0, QByteArray());
}

void HandleProtobufBTThread::onResendTick()
{
    if (m_connected)
        enqueueFrame(0, QByteArray());
}

void HandleProtobufBTThread::onConnectedChanged(bool isConnected)
{
    // process() connects this slot before it reads the state, so a change may be reported that is
    // already known.
    if (isConnected == m_connected)
        return;
    m_connected = isConnected;
    if (!isConnected) {
        // The app has to ask again after a reconnection before new rows are read. The queued
        // frames stay, and the next enqueueFrame starts the timer for them.
        m_sending = false;
        stopTimer();
    }
}

void HandleProtobufBTThread::startTimer()
{
    // A running timer is left alone: restarting it with each new frame would keep pushing back the
    // repetition of the head.
    if (m_resendTimer && !m_resendTimer->isActive())
        m_resendTimer->start();
}

void HandleProtobufBTThread::stopTimer()
{
    if (m_resendTimer)
        m_resendTimer->stop();
}

// To be called after each change of m_queue, so that the published count follows it.
void HandleProtobufBTThread::publishQueue()
{
    m_queuedFrames.store(m_queue.size());
}

} // namespace Kx::Qiv3::UI
