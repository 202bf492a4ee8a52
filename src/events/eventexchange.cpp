// Events received from linked devices (JSON) and from the phone app
// (protobuf), merged with the stored ones, and the phone app's form of an
// event.
#include "events/eventexchange.h"

#include "events/eventslistmodelex.h"

#include "biz/historicaleventsbiz.h"
#include "core/entities/event.h"
#include "core/entities/historicalevent.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/devicelink.h"
#include "events/eventchangeoutput.h"
#include "events/eventconversions.h"
#include "events/eventtimes.h"
#include "events/logcategories.h"
#include "events/modelthread.h"
#include "events/racestate.h"
#include "events/serialoutput.h"

#include "events.pb.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QUuid>

#include <cstdio>
#include <limits>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// The bits that tell apart events of one bib, run and channel that live
// side by side: a forerunner's, a skipped one, a skipped lap.
constexpr qint64 SideBySideFlags = FORERUNNER_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// The status bits whose change matters when an event arrives from another
// device.
constexpr qint64 ReceivedStatusFlags = REMOTE_STATUS_FLAGS | SKIPPED_LAP_FLAG;
// The highest start, lap or stop channel below the special ones.
constexpr qint64 LastTimingChannel = Qiv3Enum::QMAX_LAP_NUMBER;

bool isTimingChannel(qint64 channel)
{
    // The stop channel is tested on its own, next to the range from 0 to the last lap.
    return (channel >= 0 && channel <= LastTimingChannel) || channel == Qiv3Enum::QSTOP;
}

bool isSameLine(const Event& a, const Event& b)
{
    // Bib, channel and run together are an event's line. mergeEvent() treats a difference in any
    // of them as a move, whose old place the outputs may have to take back.
    return a.BibNumber() == b.BibNumber() && a.LogicalChannel() == b.LogicalChannel() && a.Run() == b.Run();
}

bool hasSameValues(const Event& a, const Event& b)
{
    // The flags are left out because mergeEvent() compares them bit by bit. The modification date
    // is left out too, so an event that differs in nothing else counts as unchanged.
    return a.RadioSpeed() == b.RadioSpeed() && a.PhysicalChannel() == b.PhysicalChannel() && a.Ticks() == b.Ticks()
           && a.TicksAux() == b.TicksAux() && a.Aux() == b.Aux() && a.Aux2() == b.Aux2()
           && a.DeviceId() == b.DeviceId() && a.Extra() == b.Extra() && a.Penalty() == b.Penalty()
           && a.TimeCorrection() == b.TimeCorrection();
}

// "%07.3f" and the unit cut or left-padded to three characters.
QString phoneSpeedText(double speed, const QString& unit)
{
    char number[64];
    // The width of 7 counts the point and is a minimum: 45.5 gives "045.500", 1234.5 gives
    // "1234.500". A unit "km/h" is cut to "km/" and "kn" becomes " kn". A number too long for the
    // buffer is cut, not written past its end.
    std::snprintf(number, sizeof number, "%07.3f", speed);
    return QString::fromLatin1(number) + unit.left(3).rightJustified(3, QLatin1Char(' '));
}

} // namespace

EventExchange::EventExchange(EventsListModelEx& model)
    : m_model(model), m_race(model.m_race)
{
}

QString EventExchange::convertToJSonString(const EventsListModelEx& model, bool framed, bool onlyOwner)
{
    // With a single or group start, events that still have bib 0 are left out of the text.
    const bool needsBib = model.m_race && model.m_race->isSingleGroupStart();
    QJsonArray objects;
    for (const EventPtr& event : model.events()) {
        if ((needsBib && event->BibNumber() == 0) || (onlyOwner && !event->hasFlag(OWNER_FLAG)))
            continue;
        const QJsonObject object = EventsListModelEx::convertEventToJSon(*event);
        if (!object.isEmpty())
            objects.append(object);
    }
    return EventWire::jsonEventsText(objects, framed);
}

void EventExchange::sendNetData()
{
    DeviceLink* link = m_race ? m_race->net() : nullptr;
    if (!link || !link->isActive())
        return;
    // The task holds its own shared pointer to the mutex, so the mutex lives until the task is
    // done even if the link goes first.
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    EventsListModelEx* model = &m_model;
    // The send is counted before the task is queued, not inside it. The task uses the bare model
    // pointer, and between queuing and running the count is the only sign that it is still to
    // come.
    model->m_pendingSends.begin();
    QThreadPool::globalInstance()->start([model, sendMutex] {
        {
            // The text is built under the lock as well as handed over, so sends follow one another
            // whole and a later one carries the later state of the list. The block ends the lock
            // before the send is counted as done.
            QMutexLocker lock(sendMutex.data());
            emit model->netDataReady(convertToJSonString(*model, true, false));
        }
        model->m_pendingSends.end();
    });
}

void EventExchange::convertJSonArray(const QJsonArray& array, bool clearFirst, bool fromNet)
{
    try {
        // The size is checked before the list is cleared, so a refused array leaves the present
        // events untouched.
        if (array.size() > MaxReceivedEvents) {
            qCWarning(lcEvents) << "Received events refused: an array of" << array.size() << "elements, more than"
                                << MaxReceivedEvents;
            return;
        }
        if (clearFirst)
            runOnModelThread(&m_model, [model = &m_model] { model->clear(); });
        // With several elements each merge is told that it is part of a batch, and one command at
        // the end stands for the whole batch. An element that is refused or fails gives a null
        // event and does not stop the rest.
        const bool single = array.size() == 1;
        for (const QJsonValue& element : array)
            convertJSonStringToEvent(element.toObject(), fromNet, single);
        // The closing command is left out for one element and for a single or group start.
        const bool batchRefresh = !single && !(m_race && m_race->isSingleGroupStart());
        if (batchRefresh)
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

EventExchange::EventPtr EventExchange::convertJSonStringToEvent(const QJsonObject& object, bool fromNet, bool single)
{
    // The lock spans the look-up and the merge. Otherwise two imports of the same event could both
    // find nothing and both add it. It is taken for each element, so two arrays may interleave.
    QMutexLocker importLock(&m_model.m_importMutex);
    try {
        EventWire::Record record;
        QString refusal;
        EventPtr event;
        // Both steps write their reason into refusal; the event stays null if either of them
        // fails.
        if (EventWire::fromJson(object, record, refusal))
            event = EventConversions::eventOf(record, refusal);
        if (!event) {
            qCWarning(lcEvents) << "Received event refused:" << refusal;
            return {};
        }
        if (!m_race) {
            qCWarning(lcEvents) << "Received event refused: no race is open";
            return {};
        }
        // The event is filed under the open race, whatever race the sender had.
        event->setidRace(m_race->race());
        // An event from the network is not this device's own; without the flag,
        // convertToJSonString() leaves it out when only own events are asked for.
        if (fromNet)
            event->removeFlags(OWNER_FLAG);
        EventPtr existing;
        try {
            // An event with an id is looked up by that id alone. One without gets a fresh id and
            // is looked up by its line, and takes over the stored id if an event is found there.
            if (record.idEvent) {
                existing = m_model.biz().findEvent(event->idEvent(), false);
            } else {
                event->setidEvent(QUuid::createUuid().toString(QUuid::WithoutBraces));
                const qint64 sideBySide = event->flagFamily(SideBySideFlags);
                // An ordinary event must not meet a forerunner's or a skipped one on its line, so
                // those bits are excluded. A skipped event is instead matched on SKIPPED_FLAG,
                // with only annulled events excluded.
                const qint64 nandMask = sideBySide ? ANN_FLAG : SideBySideFlags | ANN_FLAG;
                existing = m_model.findInDatabase(QVariant(), uint(event->BibNumber()), uint(event->Run()),
                                                  uint(event->LogicalChannel()), EventPtr(),
                                                  sideBySide ? boost::optional<qint64>(sideBySide) : boost::none,
                                                  nandMask);
                // The event of its line is updated, not added a second time.
                if (existing)
                    event->setidEvent(existing->idEvent());
            }
        } catch (const std::exception&) {
            // Not found: the event is merged as a new one.
            existing.reset();
        }
        return mergeEvent(event, existing, fromNet, single);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

EventExchange::EventPtr EventExchange::convertProtobufToEvent(const protoQiv3::EvtRaceEvent& message)
{
    try {
        QString refusal;
        const EventWire::Record record = EventWire::fromProtobuf(message);
        // The phone app's events always carry their id: without one every
        // such event would be stored under the same empty key.
        EventPtr event = record.idEvent && !record.idEvent->isEmpty() ? EventConversions::eventOf(record, refusal)
                                                                      : EventPtr();
        if (!event || !m_race) {
            // A missing id leaves refusal empty, as does a missing race, hence the substitute
            // text.
            qCWarning(lcEvents) << "Event of the phone app refused:"
                                << (refusal.isEmpty() ? QStringLiteral("no event id or no open race") : refusal);
            return {};
        }
        event->setidRace(m_race->race());
        // Unlike events from the network, those of the phone app are marked as this device's own,
        // so they are included when only own events are sent.
        event->addFlags(FROM_APP_FLAG | OWNER_FLAG);
        // A failed look-up is logged there and answered as "not found".
        const EventPtr existing = m_model.biz().findEvent(event->idEvent(), false);
        return mergeEvent(event, existing, true, true);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

bool EventExchange::convertEventToProtobuf(const EventPtr& event, protoQiv3::EvtRaceEvent& message)
{
    try {
        if (!event)
            return false;
        // The record is written first and needs no race. Without one the answer is still true,
        // just without the speed texts. After a failure the message may be partly filled.
        EventWire::toProtobuf(EventConversions::recordOf(*event), message);
        if (!m_race)
            return true;
        EventTimes times;
        // In a swimming race events with SWIMMING_MANUAL_FLAG are kept out of the calculation.
        const qint64 extraNandMask = m_race->isSwimming() ? SWIMMING_MANUAL_FLAG : 0;
        m_model.calcTimes(event->idEvent(), uint(event->BibNumber()), uint(event->Run()),
                          uint(event->LogicalChannel()), event, 0, &times, nullptr, 0, extraNandMask);
        const QString unit = m_race->getSpeedString();
        // Each speed text is set only if calcTimes() found that speed; otherwise the field stays
        // unset and the app can tell it from a speed of 0.
        if (times.radioSpeed)
            message.mutable_text_radio_speed()->set_value(phoneSpeedText(*times.radioSpeed, unit).toStdString());
        if (times.averageSpeed)
            message.mutable_text_avg_speed()->set_value(phoneSpeedText(*times.averageSpeed, unit).toStdString());
        if (times.lapSpeed)
            message.mutable_text_lap_avg_speed()->set_value(phoneSpeedText(*times.lapSpeed, unit).toStdString());
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

EventExchange::EventPtr EventExchange::mergeEvent(EventPtr newEvent, const EventPtr& existing, bool fromNet,
                                                  bool single)
{
    if (!newEvent)
        return {};
    bool changed = false;
    bool lineChange = false;
    if (!existing) {
        // Events with bib 0 do not compete for a line, so several of them can stand side by side.
        if (newEvent->BibNumber() != 0) {
            // Example: if the stored event was modified at 10:00:05 and the received one at
            // 10:00:03, the received one is added already annulled. The other way round the stored
            // one is annulled. With equal dates neither is.
            EventPtr sameLine = m_model.findInDatabase(QVariant(), uint(newEvent->BibNumber()), uint(newEvent->Run()),
                                                       uint(newEvent->LogicalChannel()), EventPtr(), boost::none,
                                                       SideBySideFlags | ANN_FLAG);
            // Of two events on the same line the one modified last stays valid.
            if (sameLine && sameLine->LastModifiedDate() > newEvent->LastModifiedDate())
                newEvent->addFlags(ANN_FLAG);
            else if (sameLine && sameLine->LastModifiedDate() < newEvent->LastModifiedDate())
                m_model.annulEvent(sameLine, true);
        }
        newEvent = m_model.add(newEvent);
        changed = true;
    } else {
        // The received event replaces the stored one and must take over its row index to keep its
        // place in the list.
        newEvent->setRowIndex(existing->RowIndex());
        const bool identityChanged = !isSameLine(*newEvent, *existing);
        changed = identityChanged || !hasSameValues(*newEvent, *existing);
        // Only an old line with a bib and a timing channel has to be withdrawn from the outputs
        // further down.
        lineChange = identityChanged && existing->BibNumber() != 0 && isTimingChannel(existing->LogicalChannel());
        // The exclusive-or leaves the bits that differ: 0101 against 0110 gives 0011. If only bits
        // outside ReceivedStatusFlags differ, the event is stored but changed stays false, and the
        // outputs hear nothing.
        const qint64 flagChanges = newEvent->Flag() ^ existing->Flag();
        if (flagChanges & ReceivedStatusFlags)
            changed = true;
        // Nothing differs at all: the stored event is returned and nothing is written.
        if (!changed && flagChanges == 0)
            return existing;
        newEvent = m_model.update(newEvent);
    }
    if (!newEvent || !changed)
        return newEvent;
    const bool outputsAux = m_race && (m_race->isDualTimer() || m_race->isShowJumping());
    // An Aux event passes this point only with a dual timer or in show jumping. Even then it can
    // reach no more than the withdrawal of its old line, as the later test on AUX_BIT_FLAG ends it
    // before its new values are sent.
    if (newEvent->hasFlag(AUX_BIT_FLAG) && !outputsAux)
        return newEvent;
    if (lineChange && !newEvent->hasFlag(BIB_SWAP_FLAG)) {
        // The outputs take back the old position; the stored event is the new one.
        const EventPtr oldLine = Entities::copyOf(*existing);
        // The mark goes on a copy, so the stored event the caller handed in does not become
        // annulled.
        oldLine->addFlags(ANN_FLAG);
        if (SerialOutput* serial = m_race ? m_race->serial() : nullptr)
            serial->updateDynamicOutput(1, uint(oldLine->BibNumber()), uint(oldLine->LogicalChannel()),
                                        uint(oldLine->Run()), 'a', oldLine->Ticks());
        EventChangeOutput(m_model).handleEvent(oldLine, false, fromNet, single, true, false);
        // An event that lost its bib has its old line sent once more, now without the annulled
        // mark, because with bib 0 it may have no output of its own below.
        if (newEvent->BibNumber() == 0) {
            oldLine->removeFlags(ANN_FLAG);
            EventChangeOutput(m_model).handleEvent(oldLine, true, fromNet, single, true, false);
        }
    }
    // An event with bib 0 is sent only in PC-online. One that is both annulled and skipped is not
    // sent.
    const bool hasOutput = newEvent->BibNumber() != 0 || (m_race && m_race->isPcOnline());
    const bool isVoidSkip = newEvent->hasFlag(ANN_FLAG) && newEvent->hasFlag(SKIPPED_FLAGS);
    if (!hasOutput || newEvent->hasFlag(AUX_BIT_FLAG) || isVoidSkip)
        return newEvent;
    if (!newEvent->Ticks()) {
        qCWarning(lcEvents) << "Received event" << newEvent->idEvent().toString()
                            << "stored without a time stamp: not sent to the outputs";
        return newEvent;
    }
    // This comes after the withdrawal of the old line, so the outputs see the old place cleared
    // before the new one is filled.
    if (SerialOutput* serial = m_race ? m_race->serial() : nullptr)
        serial->updateDynamicOutput(1, uint(newEvent->BibNumber()), uint(newEvent->LogicalChannel()),
                                    uint(newEvent->Run()), EventChangeOutput::serialKindOf(*newEvent),
                                    newEvent->Ticks());
    EventChangeOutput(m_model).handleEvent(newEvent, false, fromNet, single, true, false);
    return newEvent;
}

EventExchange::EventPtr EventExchange::getHistoricalEvent(const RaceState* race, qint64 historyId)
{
    // The history is read by position from the race's first row; an id past
    // that range names no row rather than a wrapped-around one.
    if (!race || !race->race() || historyId <= 0 || historyId > std::numeric_limits<int>::max())
        return {};
    try {
        const Entities::EntityPtr<Entities::HistoricalEvent> row = Biz::HistoricalEventsBiz().getSingleByIdRace(
            race->race()->Key(), int(historyId), false);
        if (!row)
            return {};
        auto event = EventPtr::create(row->idEvent());
        event->setidRace(race->race());
// The macro expands once for each data column, so a column added to KX_EVENT_DATA_COLUMNS is
// copied without a change here, provided both entities have its accessor. The id and the race are
// set separately above.
#define KX_COPY_HISTORY_COLUMN(kind, type, name) event->set##name(row->name());
        KX_EVENT_DATA_COLUMNS(KX_COPY_HISTORY_COLUMN)
#undef KX_COPY_HISTORY_COLUMN
        // A kept state has no place in the events list.
        event->setRowIndex(0);
        return event;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

int EventExchange::countHistoricalEvents(const RaceState* race)
{
    if (!race || !race->race())
        return 0;
    try {
        // A failed count is logged and answered with 0, so a caller cannot tell it from an empty
        // history.
        return Biz::HistoricalEventsBiz().count(QVariant(race->race()->Key()));
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return 0;
    }
}

} // namespace Kx::Qiv3::UI
