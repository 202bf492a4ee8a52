// How events enter and change in the events list: add and update, the stamp
// of events made on this device, the highest lap, and the news for the
// linked devices and the phone app.
#include "events/eventslistmodelex.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/devicelink.h"
#include "events/eventconversions.h"
#include "events/eventfields.h"
#include "events/racestate.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QThreadPool>
#include <QUuid>

#include <cmath>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

std::atomic<DeviceStampSource> installedStampSource{nullptr};

// Made or changed on this device, and not received from the phone app.
bool isOwnChange(const Event& event)
{
    return event.hasFlag(EventFlags::OWNER_FLAG) && !event.hasFlag(EventFlags::FROM_APP_FLAG);
}

bool hasNoKey(const Event& event)
{
    const QVariant key = event.idEvent();
    return !key.isValid() || key.isNull() || key.toString().isEmpty();
}

// A position in units of 1e-7 degree, in degrees to six decimals.
double degrees(const QVariant& position)
{
    return std::round(position.toDouble() * 1e-7 * 1e6) / 1e6;
}

} // namespace

void EventsListModelEx::setDeviceStampSource(DeviceStampSource source)
{
    installedStampSource.store(source);
}

void EventsListModelEx::stamp(Event& event)
{
    if (const DeviceStampSource source = installedStampSource.load()) {
        const DeviceStamp device = source();
        if (device.latitude.isValid())
            event.setX(degrees(device.latitude));
        if (device.longitude.isValid())
            event.setY(degrees(device.longitude));
        if (device.altitude.isValid())
            event.setZ(device.altitude.toDouble());
        event.setidSync(device.synchronizationId);
    } else {
        event.setidSync(boost::none);
    }
    event.setLastModifiedDate(DateTime::getDateTime());
}

EventsListModelEx::EventPtr EventsListModelEx::add(EventPtr entity)
{
    if (!entity)
        return entity;
    QMutexLocker updateLock(&m_updateMutex);
    EventPtr stored;
    try {
        QMutexLocker listLock(mutex());
        syncViews();
        entity->setRowIndex(rows().size());
        if (hasNoKey(*entity))
            entity->setidEvent(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (isOwnChange(*entity))
            stamp(*entity);
        stored = EventsListModel::add(entity);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        throw;
    }
    announceWrite(entity);
    return stored;
}

EventsListModelEx::EventPtr EventsListModelEx::update(EventPtr entity)
{
    if (!entity)
        return entity;
    QMutexLocker updateLock(&m_updateMutex);
    try {
        QMutexLocker listLock(mutex());
        syncViews();
        if (isOwnChange(*entity))
            entity->setLastModifiedDate(DateTime::getDateTime());
        // An event that is in no row is stored all the same.
        if (!EventsListModel::update(entity))
            biz().update(entity);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        throw;
    }
    announceWrite(entity);
    return entity;
}

void EventsListModelEx::announceWrite(const EventPtr& entity)
{
    raiseMaxLap(*entity);
    if (entity->hasFlag(EventFlags::OWNER_FLAG))
        sendEventToLink(entity);
    if (!entity->hasFlag(EventFlags::FROM_APP_FLAG))
        emit btDataReady();
}

// Only ever raised: annulling a lap does not lower it.
void EventsListModelEx::raiseMaxLap(const Event& event)
{
    const qlonglong channel = event.LogicalChannel();
    if (channel < 1 || channel > Qiv3Enum::QMAX_LAP_NUMBER || event.hasFlag(EventFlags::ANN_FLAG))
        return;
    const uint currentRun = m_race ? m_race->currentRun() : 0;
    if (currentRun != 0 && event.Run() != qlonglong(currentRun))
        return;
    uint known = m_maxLap.load();
    while (uint(channel) > known) {
        if (m_maxLap.compare_exchange_weak(known, uint(channel))) {
            emit maxLapChanged();
            return;
        }
    }
}

void EventsListModelEx::onCurrentRunChanged()
{
    if (m_race && m_race->isOpen())
        setMaxLap(getMaxLapNumber(m_race->currentRun()));
}

// Switched off, the forerunners' events are used up: no forerunner search
// returns them again. Only they are marked: the mark would hide every other
// event from the queries that leave used forerunners out.
void EventsListModelEx::onForerunnerEnabledChanged(bool enabled)
{
    if (enabled == m_forerunnerMode)
        return;
    if (!enabled) {
        for (const EventPtr& event : events()) {
            if (event->hasFlag(EventFlags::FORERUNNER_FLAG) && !event->hasFlag(EventFlags::USED_FORERUNNER_FLAG)) {
                const EventPtr used = Entities::copyOf(*event);
                used->addFlags(EventFlags::USED_FORERUNNER_FLAG);
                update(used);
            }
        }
    }
    m_forerunnerMode = enabled;
}

// The text is made and sent on the thread pool, holding the link's send
// lock; the caller does not wait for it. In single and group start an
// event without a bib goes only during a bib exchange.
void EventsListModelEx::sendEventToLink(const EventPtr& event)
{
    DeviceLink* link = m_race ? m_race->net() : nullptr;
    if (!link || !link->isActive())
        return;
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    const bool needsBib = m_race->isSingleGroupStart();
    m_pendingSends.begin();
    QThreadPool::globalInstance()->start([this, sendMutex, needsBib, event] {
        {
            QMutexLocker lock(sendMutex.data());
            if (!needsBib || event->BibNumber() != 0 || event->hasFlag(EventFlags::BIB_SWAP_FLAG))
                emit netDataReady(convertToJSonString(*event, true));
        }
        m_pendingSends.end();
    });
}

QJsonObject EventsListModelEx::convertEventToJSon(const Event& event)
{
    try {
        return EventWire::toJson(EventConversions::recordOf(event));
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return QJsonObject();
    }
}

QString EventsListModelEx::convertToJSonString(const Event& event, bool framed)
{
    QJsonArray events;
    const QJsonObject object = convertEventToJSon(event);
    if (!object.isEmpty())
        events.append(object);
    return EventWire::jsonEventsText(events, framed);
}

} // namespace Kx::Qiv3::UI
