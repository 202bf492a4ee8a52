// The dispatch of one impulse by the event handler: synchronisation,
// hold-off, the raw record, the smart-trigger filter and the routing into
// the raw-event buffers.
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/radiochannels.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"
#include "events/handleevents.h"
#include "events/logcategories.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/raweventstore.h"
#include "events/racestate.h"
#include "events/timingprogram.h"

#include <QUuid>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// The printer's line kind of a manual impulse, printed large.

bool ask(const std::function<bool()>& question)
{
    // A hook the application left unset answers no; calling an empty std::function would throw
    // instead.
    return question && question();
}

bool isLapChannel(qint64 logicalChannel)
{
    // Laps are the numbered channels from 1 to QMAX_LAP_NUMBER and the generic lap channel, which
    // is tested apart from that range.
    return (logicalChannel >= 1 && logicalChannel <= Qiv3Enum::QMAX_LAP_NUMBER)
           || logicalChannel == Qiv3Enum::QLAP_GENERIC;
}

bool isKey(qint64 physicalChannel)
{
    // Physical channels 5 to 8 are exempt from the line lock in route(). The isLocked argument of
    // putRawEvent() still locks them.
    return physicalChannel >= 5 && physicalChannel <= 8;
}

// The kind bit of a start, stop or lap channel; 0 for any other.
qint64 kindBitOf(qint64 logicalChannel)
{
    if (logicalChannel == Qiv3Enum::QSTART)
        return EventFlags::START_BIT_FLAG;
    if (logicalChannel == Qiv3Enum::QSTOP)
        return EventFlags::STOP_BIT_FLAG;
    return isLapChannel(logicalChannel) ? EventFlags::LAP_BIT_FLAG : 0;
}

HandleEvents::EventTone toneOfKind(qint64 kindBit)
{
    // Whatever is neither stop nor start gets the lap tone, a kind bit of 0 included, so callers
    // sort out the other channels first.
    if (kindBit == EventFlags::STOP_BIT_FLAG)
        return HandleEvents::StopTone;
    return kindBit == EventFlags::START_BIT_FLAG ? HandleEvents::StartTone : HandleEvents::LapTone;
}

int factoryLogicalChannel(int physicalChannel)
{
    // The map is filled once, on the first call, and then only read. It serves impulses that come
    // while no race is open; a physical channel it does not hold gives QNOT_ASSIGNED.
    static const QMap<int, int> factoryMap = [] {
        QMap<int, int> map;
        Utils::setDefaultLogicalChannels(map);
        return map;
    }();
    return factoryMap.value(physicalChannel, Qiv3Enum::QNOT_ASSIGNED);
}

bool isRowing(const RaceState& race)
{
    // The program is looked at only in a swimming race; any other race, or one without a program,
    // is not rowing.
    const TimingProgram* program = race.isSwimming() ? race.program() : nullptr;
    return program && program->isRowing();
}

} // namespace

void HandleEvents::playTone(const ApplicationHooks& hooks, EventTone tone, bool isRecovery)
{
    // Replayed impulses stay silent, as do those that come while no tone hook is set.
    if (!isRecovery && hooks.playTone)
        hooks.playTone(tone);
}

bool HandleEvents::putRawEvent(EventPtr& event, EventPtr& rawRecord, bool isRecovery, bool isLocked,
                               bool isBibHoldoff)
{
    // dispatch() sets both marks through references, so the handler below knows how far the
    // impulse came before a failure. Without a raw record there is nothing to keep, and rawKept
    // starts as true.
    bool passedHoldoff = false;
    bool rawKept = !rawRecord;
    try {
        const std::shared_ptr<const ApplicationHooks> hooks = applicationHooks();
        if (!hooks || !event)
            return false;
        return dispatch(event, rawRecord, isRecovery, isLocked, isBibHoldoff, *hooks, passedHoldoff, rawKept);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        // An impulse that passed the filters is never lost without a
        // trace: its record is kept, or the log holds its data.
        if (passedHoldoff && !rawKept && !keepRawRecord(rawRecord))
            logUnkeptImpulse(rawRecord, failure.what());
        // A failure is answered like an impulse that was routed; false is left to those that
        // dispatch() ended early and to a null event or missing hooks.
        return true;
    }
}

bool HandleEvents::dispatch(EventPtr& event, EventPtr& rawRecord, bool isRecovery, bool isLocked,
                            bool isBibHoldoff, const ApplicationHooks& hooks, bool& passedHoldoff, bool& rawKept)
{
    const QSharedPointer<RaceState> race = RaceState::current();
    const int physicalChannel = int(event->PhysicalChannel());
    // The channel has to be set first: the synchronisation, the judge call test and the hold-off
    // below all decide by it.
    event->setLogicalChannel(race ? qlonglong(race->getPhysic2Logic(physicalChannel))
                                  : qlonglong(factoryLogicalChannel(physicalChannel)));
    // A replayed record is an impulse the race took before: it is filed
    // again whatever the synchronisation pages wait for, and its hold-off
    // was passed when it came (the memory still learns its time), so
    // nothing confirms it away unfiled.
    if (!isRecovery && serveSynchronisation(*event, isRecovery, hooks))
        return false;
    if (!race || (!isRecovery && ask(hooks.isInSynchroMenu)))
        return false;
    // The time is rounded before the hold-off, so the hold-off and all later steps work with the
    // same value. The synchronisation hook above got the time as it arrived.
    event->setTicks(DateTime::roundTimeLowPrecision(event->Ticks()));
    const int logicalChannel = int(event->LogicalChannel());
    // A judge call ends here, ahead of the hold-off and of the raw record, and answers false.
    if (isJudgeCall(*event, *race)) {
        fileJudgeCall(*event, *race, isRecovery, hooks);
        return false;
    }

    if (isHoldoffApplicable(logicalChannel, physicalChannel)) {
        // The bib takes part in the hold-off only when the caller asks for it or in rowing;
        // otherwise an invalid QVariant stands for no bib.
        const QVariant bib = isBibHoldoff || isRowing(*race) ? QVariant(event->BibNumber()) : QVariant();
        boost::optional<qint64> delta;
        // checkHoldoff() must stay the first operand: it then runs for a replayed impulse too,
        // whose refusal is ignored. With isRecovery tested first, the call would be skipped in a
        // recovery. An impulse without a time is checked as time 0.
        if (!checkHoldoff(event->Ticks().value_or(0), physicalChannel, logicalChannel, bib, event->DeviceId(),
                          &delta)
            && !isRecovery)
            return false;
        event->setTicksAux(delta);
    }
    // From here on a failure makes putRawEvent() keep or log the record, so the mark is set before
    // the first attempt to keep it.
    passedHoldoff = true;
    // The record is kept before anything else can fail, so that the impulse
    // is replayed should the rest not be done.
    rawKept = keepRawRecord(rawRecord);

    // The kind is read from the event after the conversion, not from logicalChannel above, because
    // convertChannels() works on the event itself and can give it another channel.
    convertChannels(*event, *race);
    const qint64 kindBit = kindBitOf(event->LogicalChannel());
    // Only a radio impulse with bib 0 on an unlocked start, stop or lap line is filtered out. One
    // on a locked line goes on to route() and waits in a locked buffer.
    if (race->isQuessaFilterEnabled() && event->BibNumber() == 0 && isRadioChannel(physicalChannel)
        && kindBit != 0 && !race->isLineLocked(int(event->LogicalChannel()))) {
        // The result is not needed here: if storing fails, the record stays unconfirmed and the
        // impulse still goes no further in this pass.
        fileSkipped(event, rawRecord, *race, kindBit);
        playTone(hooks, kindBit == EventFlags::LAP_BIT_FLAG ? LapTone : StartTone, isRecovery);
        return true;
    }
    if (!acceptHippodromePassage(event, *race))
        return false;
    return route(event, *race, isRecovery, isLocked, hooks);
}

bool HandleEvents::serveSynchronisation(const Event& event, bool isRecovery, const ApplicationHooks& hooks)
{
    // While a synchronisation page is open it takes impulses of every channel, but only a start
    // reports its time and closes the page. A stop just sounds the tone. If both pages answer yes,
    // the check page is the one closed.
    const bool isCheck = ask(hooks.isCheckSynchro);
    if (!isCheck && !ask(hooks.isTestSynchro))
        return false;
    playTone(hooks, StartTone, isRecovery);
    if (event.LogicalChannel() == Qiv3Enum::QSTART) {
        // The time is handed over before the page is ended.
        if (hooks.synchroEvent)
            hooks.synchroEvent(uint(event.PhysicalChannel()), event.Ticks().value_or(0));
        const std::function<void()>& end = isCheck ? hooks.endCheckSynchro : hooks.endTestSynchro;
        if (end)
            end();
    }
    return true;
}

bool HandleEvents::keepRawRecord(const EventPtr& rawRecord)
{
    // No record means nothing to keep, which counts as success.
    if (!rawRecord)
        return true;
    try {
        // A missing store is thrown so that it takes the same path as a failed add: the impulse's
        // data goes to the log and the answer is false.
        if (!m_rawEventStore)
            throw std::runtime_error("no raw-event store");
        m_rawEventStore->add(rawRecord);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        logUnkeptImpulse(rawRecord, failure.what());
        return false;
    }
    // The signal follows a successful add only, so a listener can rely on the record being in the
    // store.
    emit rawRecordKept(rawRecord->idEvent().toString());
    return true;
}

void HandleEvents::logUnkeptImpulse(const EventPtr& impulse, const char* reason) const
{
    if (!impulse)
        return;
    // The race may be unset and is then logged as empty text; a missing time is logged as -1.
    const QString race = impulse->idRace() ? impulse->idRace()->idRace().toString() : QString();
    qCCritical(lcEvents).noquote() << QStringLiteral(
                                          "Raw record not kept (%1): idEvent %2 idRace %3 ticks %4 physical %5 "
                                          "logical %6 flag %7")
                                          .arg(QString::fromUtf8(reason), impulse->idEvent().toString(), race)
                                          .arg(impulse->Ticks().value_or(-1))
                                          .arg(impulse->PhysicalChannel())
                                          .arg(impulse->LogicalChannel())
                                          .arg(impulse->Flag());
}

// The record is confirmed only once the skipped event is stored: should the
// store fail, the impulse is replayed at the next recovery.
bool HandleEvents::fileSkipped(EventPtr& event, EventPtr& rawRecord, RaceState& race, qint64 kindBit)
{
    try {
        EventsListModelEx* model = race.eventsModel();
        if (!model)
            throw std::runtime_error("the race has no events model");
        // The event is stored under the impulse's own id and already confirmed. A filtered lap,
        // for example, carries LAP_BIT_FLAG, SKIPPED_FLAG and CONFIRMED_FLAG.
        const EventPtr stored = model->store(QUuid(event->idEvent().toString()), EventStatus(*model).takeSkipNumber(),
                                             1, uint(event->LogicalChannel()), uint(event->PhysicalChannel()),
                                             event->Ticks(),
                                             kindBit | EventFlags::SKIPPED_FLAG | EventFlags::CONFIRMED_FLAG);
        // A null answer is turned into an exception so that it ends in the same handler as a
        // throwing store and leaves the record unconfirmed.
        if (!stored)
            throw std::runtime_error("the skipped event was not stored");
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        qCWarning(lcEvents) << "Skipped impulse left unconfirmed for a later recovery:" << event->idEvent();
        return false;
    }
    event->addFlags(EventFlags::CONFIRMED_FLAG);
    // When the caller gave no raw record, the event itself is confirmed in its place.
    EventPtr& record = rawRecord ? rawRecord : event;
    confirmEvent(record);
    return true;
}

void HandleEvents::markLocked(EventPtr& event)
{
    // The mark also keeps the store from being written twice. It is set before the update, so a
    // failed update is not tried again for this event.
    if (event->hasFlag(EventFlags::QWAS_LOCKED))
        return;
    event->addFlags(EventFlags::QWAS_LOCKED);
    // A failing store must not stop a locked impulse from reaching its buffer, so the exception
    // ends here.
    try {
        if (m_rawEventStore)
            m_rawEventStore->update(event);
    } catch (const std::exception& failure) {
        // The record stays as it was; the event goes on with its mark.
        KX_LOG_EXCEPTION(failure);
    }
}

bool HandleEvents::route(EventPtr& event, RaceState& race, bool isRecovery, bool isLocked,
                         const ApplicationHooks& hooks)
{
    const qint64 logicalChannel = event->LogicalChannel();
    if (logicalChannel == Qiv3Enum::QMANUAL)
        return fileManualImpulse(event, race, isRecovery, hooks);
    const qint64 kindBit = kindBitOf(logicalChannel);
    // Channels other than start, stop and lap are done at this point: no buffer, no tone.
    if (kindBit == 0)
        return true;
    // This comes before the filing paths below, since each of them works on the event as it leaves
    // this call.
    assignNumberInEdit(event, kindBit);
    // Example: on a locked start line an impulse of physical channel 1 is locked, one of physical
    // channel 5 is not, unless the caller passed isLocked.
    const bool locked = isLocked || (race.isLineLocked(int(logicalChannel)) && !isKey(event->PhysicalChannel()));
    // No tone follows here for a lap that fileSwimmingLap() took; it gets the hooks and isRecovery
    // itself.
    if (!locked && kindBit == EventFlags::LAP_BIT_FLAG && fileSwimmingLap(event, race, isRecovery, hooks))
        return true;
    EventPtr stored;
    // The stored event comes back through the last argument and may be null even on success; then
    // the tone sounds but the running output is left alone.
    if (!locked && fileSingleStartDirectly(event, race, kindBit, stored)) {
        playTone(hooks, toneOfKind(kindBit), isRecovery);
        if (stored)
            updateRunningSerialOutput(*stored, race, kindBit);
        return true;
    }
    int buffer = START_EVENTS_BUFFER;
    if (locked) {
        // The store update inside markLocked() runs before the kind bit is added on the next line,
        // so it does not write a bit added there.
        markLocked(event);
        event->addFlags(kindBit);
        // Without a program, or with one that does not keep them apart, locked starts, stops and
        // laps share LOCKED_START_EVENTS_BUFFER. The kind bit added above then tells them apart.
        const bool ownLockedBuffers = race.program() && race.program()->keepsLockedImpulsesApart();
        if (kindBit == EventFlags::STOP_BIT_FLAG && ownLockedBuffers)
            buffer = LOCKED_STOP_EVENTS_BUFFER;
        else if (kindBit == EventFlags::LAP_BIT_FLAG && ownLockedBuffers)
            buffer = LOCKED_LAP_EVENTS_BUFFER;
        else
            buffer = LOCKED_START_EVENTS_BUFFER;
    } else if (kindBit == EventFlags::STOP_BIT_FLAG) {
        buffer = STOP_EVENTS_BUFFER;
    } else if (kindBit == EventFlags::LAP_BIT_FLAG) {
        buffer = LAP_EVENTS_BUFFER;
    }
    // The copy is made before the event goes to the buffer; serving and the serial output work on
    // it and do not depend on what becomes of the buffered event.
    const EventPtr handed = RawEventsListModel::copyOf(*event);
    RawEventsListModel::putEvent(buffer, event);
    // A locked impulse only waits in its buffer. An unlocked one is served at once, and the
    // running output follows only if that succeeded.
    if (!locked && serveBufferedEvent(*handed, race, kindBit, hooks))
        updateRunningSerialOutput(*handed, race, kindBit);
    playTone(hooks, toneOfKind(kindBit), isRecovery);
    return true;
}

// A manual impulse only prints a numbered line; the impulse itself is not
// stored.
bool HandleEvents::fileManualImpulse(const EventPtr& event, RaceState& race, bool isRecovery,
                                     const ApplicationHooks& hooks)
{
    const EventsListModelEx* model = race.eventsModel();
    // The number continues from the higher of the handler's own count and the model's. With 3 here
    // and 7 in the model the line gets 8, the next one 9; without a model the own count goes on
    // alone.
    m_lastManualNumber = qMax(m_lastManualNumber, model ? model->lastManualNumber() : 0U) + 1;
    // The printed line is a separate event with a fresh id; only the time and the physical channel
    // come from the impulse.
    auto manual = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    manual->setBibNumber(m_lastManualNumber);
    manual->setTicks(event->Ticks());
    manual->setPhysicalChannel(event->PhysicalChannel());
    manual->setLogicalChannel(Qiv3Enum::QMANUAL);
    // Without a printer the number is used up all the same and the tone still sounds.
    if (PrintOutput* printer = race.printer())
        printer->printEventLine(manual, PrintOutput::ChronoWithoutNumberKind, PrintOutput::PrintAlways);
    playTone(hooks, LapTone, isRecovery);
    return false;
}

} // namespace Kx::Qiv3::UI
