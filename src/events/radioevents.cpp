/*
 * Takes one decoded radio message and spreads it to the places that need it: signals for the test
 * page, a lap tone, stored race events, and warnings on screen or printer. The constructor decodes
 * the message into a frame, and file() then fixes the race, test page and channel state that the
 * later steps share, and picks one handler by frame kind. Handlers for timed frames serve the test
 * page first and store impulses afterwards. Storing builds an event plus a raw record with the
 * same key and hands both to the handler.
 */
#include "events/radioevents.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/racestate.h"

#include <QCoreApplication>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

using Entities::Event;
using EventPtr = RadioEvents::EventPtr;

// A device time further than this from now makes the test page warn that
// another transmitter may use the frequency.
constexpr qint64 BusyFrequencyTicks = 250000;
constexpr int NotSynchronizedMs = 3000;
constexpr int BusyFrequencyMs = 6000;
const char* const WarningRed = "#d12f2f";
const char* const WarningOrange = "#d29730";
constexpr uint PrintMode = 1;

// An unset hook counts as "no". Calling an empty std::function would throw, so the hook is tested
// first.
bool ask(const std::function<bool()>& question)
{
    return question && question();
}

RadioFrameInput frameInput(const protoTimingd::EventBrevane& message)
{
    // Copies the message into a plain struct, so that the frame decoder works without the protobuf
    // type. The std::string data goes over with its full length, embedded zero bytes included.
    RadioFrameInput input;
    input.headerCode = message.header_code();
    input.radioInput = int(message.radio_input());
    input.data = QByteArray::fromStdString(message.data());
    input.ticks = message.ticks();
    input.ticksIsUtc = message.ticks_is_utc();
    return input;
}

QVariant optionalVariant(const boost::optional<double>& value)
{
    // A missing value becomes an invalid QVariant, which receivers can tell apart from a real 0.0.
    return value ? QVariant(*value) : QVariant();
}

EventPtr eventOf(const RadioFrame::Impulse& impulse)
{
    // Each call makes a new key, so decoding the same impulse twice gives two distinct events.
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setBibNumber(impulse.bibNumber);
    // Without a logical channel the event's own default stays in place; no placeholder is written.
    if (impulse.logicalChannel)
        event->setLogicalChannel(*impulse.logicalChannel);
    event->setPhysicalChannel(impulse.physicalChannel);
    event->setPenalty(impulse.penalty);
    event->setTicks(impulse.ticks);
    event->setRadioSpeed(impulse.radioSpeed);
    // This tests whether an id is present, not its value, so a device id of 0 still counts. The
    // sync origin is set only together with a device id.
    if (impulse.deviceId) {
        event->setDeviceId(impulse.deviceId);
        event->setSyncOrigin(qint64(0));
    }
    return event;
}

// The raw record shadows the event under its key.
EventPtr rawRecordOf(const Event& event)
{
    // The record is a snapshot. Race id and flags must be set on the event before this call, and a
    // field newly set on events has to be copied here as well, or the record will lack it.
    auto record = EventPtr::create(event.idEvent());
    record->setidRace(event.idRace());
    record->setBibNumber(event.BibNumber());
    record->setLogicalChannel(event.LogicalChannel());
    record->setPhysicalChannel(event.PhysicalChannel());
    record->setPenalty(event.Penalty());
    record->setTicks(event.Ticks());
    record->setRadioSpeed(event.RadioSpeed());
    record->setFlag(event.Flag());
    record->setDeviceId(event.DeviceId());
    record->setSyncOrigin(event.SyncOrigin());
    return record;
}

} // namespace

// The frame is decoded from the constructor argument, not from m_message, so the result does not
// depend on the order in which the members are declared. The shift is widened to 64 bits before
// the multiplication; a shift of 120 reaches the decoder as 7200.
RadioEvents::RadioEvents(HandleEvents& handler, const HandleEvents::ApplicationHooks& hooks,
                         const protoTimingd::EventBrevane& message)
    : m_handler(handler), m_hooks(hooks), m_message(message),
      m_frame(RadioFrame::decode(frameInput(message), qint64(CoreContext::timeZoneShift()) * 60))
{
}

void RadioEvents::file()
{
    // A refused frame leaves only a log line: neither the race nor the hooks are consulted.
    if (m_frame.kind == RadioFrame::Kind::Refused) {
        qCWarning(lcEvents).noquote() << "Radio frame" << m_message.eventid() << "refused:" << m_frame.refusal;
        return;
    }
    // These three members must be set before the switch, because the handlers and isFiled() read
    // them. The race may be null.
    m_race = RaceState::current();
    m_isTestPage = ask(m_hooks.isInTestRadio);
    // Without a radioChannel hook no frame counts as our own, so status frames are dropped and
    // radio or device impulses are not stored.
    m_isOwnChannel = m_hooks.radioChannel && m_hooks.radioChannel() == m_frame.radioChannel;
    switch (m_frame.kind) {
    case RadioFrame::Kind::Status: fileStatus(); break;
    case RadioFrame::Kind::RadioEvent: fileRadioEvent(); break;
    case RadioFrame::Kind::SingleTimed:
    case RadioFrame::Kind::DoubleTimed: fileDeviceEvents(); break;
    case RadioFrame::Kind::PodLines: filePodLines(); break;
    case RadioFrame::Kind::Refused: return;
    }
}

bool RadioEvents::isBluetooth() const
{
    return m_message.radio_input() == protoTimingd::EventBrevane::BT_DEVICE;
}

void RadioEvents::fileStatus()
{
    // Status frames need the matching channel but no open race.
    if (!m_isOwnChannel)
        return;
    const RadioFrame::Status& status = m_frame.status;
    if (status.interrupted)
        emit m_handler.radioInterruptedEvent(m_frame.physicalChannel);
    if (status.lowBattery)
        emit m_handler.radioLowBatteryEvent(m_frame.physicalChannel);
    emit m_handler.testRadioStatusEvent(m_frame.radioChannel, m_frame.physicalChannel, status.lowBattery,
                                        status.green, status.red, status.interrupted, status.ardelon,
                                        status.percentage);
}

void RadioEvents::fileRadioEvent()
{
    // Only the first impulse is used, and constFirst() requires the decoder to have supplied at
    // least one for this kind.
    const RadioFrame::Impulse& impulse = m_frame.impulses.constFirst();
    EventPtr event = eventOf(impulse);
    if (m_isTestPage) {
        emit m_handler.testRadioEvent1(m_frame.radioChannel, m_frame.logicalChannel, impulse.physicalChannel,
                                       impulse.ticks, impulse.frameNumber, m_frame.frameCount, 0);
        const int radioType = isBluetooth() ? Qiv3Enum::BT_RADIO_TYPE : Qiv3Enum::STANDARD_RADIO_TYPE;
        // Bib number 0 is reported as an invalid QVariant, meaning no number.
        emit m_handler.testRadioEvent2(m_frame.isRepetitionType, m_frame.isReducedDuration,
                                       impulse.bibNumber != 0 ? QVariant(impulse.bibNumber) : QVariant(),
                                       optionalVariant(impulse.penalty), 0, radioType);
        // The tone decision has to precede fileImpulse() below, and it gets the same isFiled()
        // answer that fileImpulse() will act on.
        lapToneWhenAccepted(impulse.ticks, impulse.physicalChannel, m_frame.logicalChannel, QVariant(),
                            boost::none, isFiled());
    }
    fileImpulse(event, false);
    warnLowBattery(m_frame.physicalChannel);
}

void RadioEvents::fileDeviceEvents()
{
    // Impulses of an unsynchronized frame are neither shown nor stored, since their time cannot be
    // placed. The battery warning still goes out.
    if (m_frame.isNotSynchronized) {
        warnNotSynchronized();
    } else {
        for (const RadioFrame::Impulse& impulse : m_frame.impulses)
            fileDeviceImpulse(impulse);
    }
    warnLowBattery(m_frame.physicalChannel);
}

void RadioEvents::fileDeviceImpulse(const RadioFrame::Impulse& impulse)
{
    EventPtr event = eventOf(impulse);
    // Set before fileImpulse() copies the event, so the raw record carries the flag too.
    if (m_frame.isRadioTransmitted)
        event->addFlags(EventFlags::RADIO_FLAG);
    if (m_isTestPage) {
        if (m_frame.isRadioTransmitted)
            warnWhenFrequencyBusy(impulse.ticks);
        // The placeholder channel serves the signals and the hold-off check; the event itself
        // keeps its logical channel unset.
        const uint logicalChannel = impulse.logicalChannel.value_or(Qiv3Enum::QNO_LOGICAL_CHANNEL);
        emit m_handler.testRadioEvent1(m_frame.radioChannel, logicalChannel, impulse.physicalChannel,
                                       impulse.ticks, impulse.frameNumber, m_frame.frameCount,
                                       uint(impulse.deviceId.value_or(0)));
        const int radioType = isBluetooth() ? Qiv3Enum::BT_RADIO_TYPE : Qiv3Enum::MIRAVO_RADIO_TYPE;
        emit m_handler.testRadioEvent2(false, false, QVariant(impulse.bibNumber), QVariant(), 0, radioType);
        // The bib number takes part in the hold-off check only when the frame asks for it.
        const QVariant bib = m_frame.isBibHoldoff ? QVariant(impulse.bibNumber) : QVariant();
        lapToneWhenAccepted(impulse.ticks, impulse.physicalChannel, logicalChannel, bib, impulse.deviceId,
                            isFiled());
    }
    fileImpulse(event, m_frame.isBibHoldoff);
}

void RadioEvents::filePodLines()
{
    const uint baseChannel = m_frame.physicalChannel;
    if (m_isTestPage) {
        // The race holds the mapping from physical to logical channel, so without one the
        // placeholder is sent.
        const uint logicalChannel = m_race ? uint(m_race->getPhysic2Logic(int(baseChannel)))
                                           : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
        const boost::optional<qint64> deviceId = m_frame.deviceId;
        emit m_handler.testRadioEvent1(0, logicalChannel, baseChannel, m_message.ticks(), 0, m_frame.frameCount,
                                       uint(deviceId.value_or(0)));
        emit m_handler.testRadioEvent2(false, false, QVariant(), QVariant(), m_frame.lineMask,
                                       Qiv3Enum::QUELLIN_RADIO_TYPE);
        // One tone stands for the whole frame, judged by the time of its last impulse. A frame
        // without impulses falls back to the time of the message.
        const qint64 lastTicks =
            m_frame.impulses.isEmpty() ? m_message.ticks() : m_frame.impulses.constLast().ticks;
        lapToneWhenAccepted(lastTicks, baseChannel, Qiv3Enum::QNO_LOGICAL_CHANNEL, QVariant(), deviceId, false);
    }
    // Unlike the other timed frames, these need only an open race; the radio channel is not
    // compared.
    if (m_race) {
        for (const RadioFrame::Impulse& impulse : m_frame.impulses) {
            EventPtr event = eventOf(impulse);
            event->setidRace(m_race->race());
            EventPtr record = rawRecordOf(*event);
            putOrConfirm(event, record, false);
        }
    }
    warnLowBattery(baseChannel);
}

// The impulses of a frame on this device's radio channel are filed
// while a race is open.
bool RadioEvents::isFiled() const
{
    return m_race && m_isOwnChannel;
}

void RadioEvents::fileImpulse(EventPtr& event, bool isBibHoldoff)
{
    if (!isFiled())
        return;
    // The race id goes in before the copy, so event and record name the same race.
    event->setidRace(m_race->race());
    EventPtr record = rawRecordOf(*event);
    putOrConfirm(event, record, isBibHoldoff);
}

// A false result from putRawEvent() passes the record on to confirmEvent(); after true nothing
// more is done here. Both parameters are non-const references, so callers need named pointers.
void RadioEvents::putOrConfirm(EventPtr& event, EventPtr& record, bool isBibHoldoff)
{
    if (!m_handler.putRawEvent(event, record, false, false, isBibHoldoff))
        m_handler.confirmEvent(record);
}

// The test page sounds each impulse once: the hold-off drops the
// frame's repetitions. An impulse that is filed afterwards is only
// tried against the memory, or the filing would take it for its own
// repetition and drop it.
void RadioEvents::lapToneWhenAccepted(qint64 ticks, uint physicalChannel, uint logicalChannel, const QVariant& bib,
                                      const boost::optional<qint64>& deviceId, bool isFiledAfter)
{
    const bool accepted =
        isFiledAfter
            ? m_handler.wouldPassHoldoff(ticks, int(physicalChannel), int(logicalChannel), bib, deviceId)
            : m_handler.checkHoldoff(ticks, int(physicalChannel), int(logicalChannel), bib, deviceId, nullptr);
    // The hold-off check has already run at this point, even when no tone hook is set.
    if (accepted && m_hooks.playTone)
        m_hooks.playTone(HandleEvents::LapTone);
}

void RadioEvents::warnLowBattery(uint physicalChannel)
{
    if (m_frame.lowBattery)
        emit m_handler.radioLowBatteryEvent(physicalChannel);
}

void RadioEvents::warnNotSynchronized()
{
    const QString name = QString::fromStdString(m_message.btdevice_name());
    // The "HandleEvents" context is part of the key for looking up the translation; changing it
    // would lose the existing translations.
    const QString text = QCoreApplication::translate("HandleEvents", "%1 is not synchronized!").arg(name);
    qCWarning(lcEvents).noquote() << "Radio device time cannot be placed:" << text;
    CoreContext::showInfoMessage(text, NotSynchronizedMs, QLatin1String(WarningRed));
    // Printing needs both a race and a printer. The line break is added for the printer only.
    if (PrintOutput* printer = m_race ? m_race->printer() : nullptr)
        printer->printText(PrintMode, 0, text + QLatin1Char('\n'));
}

void RadioEvents::warnWhenFrequencyBusy(qint64 ticks)
{
    qint64 distance = 0;
    DateTime::compareTime(ticks, DateTime::getDateTime(), &distance);
    // The limit itself is still quiet: a distance of 250000 gives no warning, 250001 does.
    if (distance > BusyFrequencyTicks)
        CoreContext::showInfoMessage(
            QCoreApplication::translate("HandleEvents",
                                        "This frequency could be busy. Please find another frequency"),
            BusyFrequencyMs, QLatin1String(WarningOrange));
}

} // namespace Kx::Qiv3::UI
