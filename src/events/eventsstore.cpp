// The store path of the events model.
#include "events/eventsstore.h"

#include "events/eventkeys.h"

#include "events/eventslistmodelex.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/eventchangeoutput.h"
#include "events/eventfields.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventstatus.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/showjumpingresult.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "events/weathersource.h"

#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// How the operator is told that an event was not stored.
constexpr int ErrorMessageMs = 3000;
const QString ErrorColor = QStringLiteral("#d12f2f");

// The changes that touch the event's standing in a result besides its
// timing: not started, not arrived, annulled, disqualified.
constexpr qint64 StandingFlags = NP_FLAG | NA_FLAG | ANN_FLAG | SQ_FLAG;

// The tolerance is absolute, about 2.2e-16. 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and count as
// equal; for two values of 2 or more, neighbouring doubles lie further apart than that, so the
// test comes down to exact equality.
bool isEqualDouble(double a, double b)
{
    return std::fabs(a - b) <= std::numeric_limits<double>::epsilon();
}

// Every data column of the event, to put it back as it was.
QVector<QVariant> snapshot(const Event& event)
{
    // The position in the vector is the column number. restore reads it back by the same number,
    // so the two loops must run over the same columns in the same order.
    QVector<QVariant> values;
    for (int column = 0; column < EventFields::ColumnCount; ++column)
        values.append(EventFields::value(event, EventFields::Column(column)));
    return values;
}

// Expects a vector made by snapshot: at() needs an entry for every column up to ColumnCount. Null
// values are written with Clears, so that a field that was empty in the snapshot does not keep
// what the target event held.
void restore(Event& event, const QVector<QVariant>& values)
{
    for (int column = 0; column < EventFields::ColumnCount; ++column)
        EventFields::setValue(event, EventFields::Column(column), values.at(column), EventFields::NullValue::Clears);
}

// A new event with the identity and timing of the source and a new key.
Entities::EntityPtr<Event> copyUnderNewKey(const Event& source)
{
    // The key is written without braces, the form that store and keyOfFirstStore use too.
    // SyncOrigin, X, Y, Z and NextTos are not carried over here; copy() adds the last four itself.
    auto copy = Entities::EntityPtr<Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    copy->setAux(source.Aux());
    copy->setAux2(source.Aux2());
    copy->setDeviceId(source.DeviceId());
    copy->setRun(source.Run());
    copy->setFlag(source.Flag());
    copy->setExtra(source.Extra());
    copy->setTicks(source.Ticks());
    copy->setidRace(source.idRace());
    copy->setPenalty(source.Penalty());
    copy->setTicksAux(source.TicksAux());
    copy->setBibNumber(source.BibNumber());
    copy->setRadioSpeed(source.RadioSpeed());
    copy->setLogicalChannel(source.LogicalChannel());
    copy->setTimeCorrection(source.TimeCorrection());
    copy->setPhysicalChannel(source.PhysicalChannel());
    return copy;
}

// Gathers only what NewEventFields can carry. Bib, run, both channels and the flag word travel as
// separate arguments of store, so a caller has to pass those as well, usually after adjusting
// them.
EventsStore::NewEventFields fieldsOf(const Event& event)
{
    EventsStore::NewEventFields fields;
    fields.ticks = event.Ticks();
    fields.ticksAux = event.TicksAux();
    fields.aux = event.Aux();
    fields.penalty = event.Penalty();
    fields.timeCorrection = event.TimeCorrection();
    fields.radioSpeed = event.RadioSpeed();
    fields.extra = event.Extra();
    fields.aux2 = event.Aux2();
    fields.deviceId = event.DeviceId();
    fields.syncOrigin = event.SyncOrigin();
    return fields;
}

// The columns a map from the user interface or a link may set, in the order
// they are read.
const EventFields::Column MapColumns[] = {
    EventFields::BibNumber, EventFields::Run,            EventFields::Ticks,  EventFields::TicksAux,
    EventFields::PhysicalChannel, EventFields::LogicalChannel, EventFields::Penalty, EventFields::RadioSpeed,
    EventFields::Aux,       EventFields::Flag,           EventFields::TimeCorrection, EventFields::Extra,
    EventFields::Aux2,      EventFields::DeviceId};

// Builds a loose event that only carries the map's values to newEvent; nothing is stored here. The
// race is not among the columns read, because store sets the open race on the event it creates.
Entities::EntityPtr<Event> eventOfMap(const QVariantMap& entityMap)
{
    auto event = Entities::EntityPtr<Event>::create();
    QVariant key = entityMap.value(QStringLiteral("idEvent"));
    // The value may arrive as a QVariant wrapped in another QVariant. It is unwrapped by one
    // level, so that the key itself is set and not its wrapper.
    if (key.userType() == qMetaTypeId<QVariant>())
        key = key.value<QVariant>();
    event->setidEvent(key);
    for (const EventFields::Column column : MapColumns) {
        const QString name = QLatin1String(EventFields::name(column));
        // contains tells an absent column from one given as null: an absent one leaves the new
        // event's default, a null one is still handed to setValue.
        if (entityMap.contains(name))
            EventFields::setValue(*event, column, entityMap.value(name), EventFields::NullValue::Converts);
    }
    return event;
}

} // namespace

// Both members are references. m_race refers to the model's own pointer, so a race opened or
// closed later is seen here without further notice, and the store must not outlive its model.
EventsStore::EventsStore(EventsListModelEx& model)
    : m_model(model), m_race(model.m_race)
{
}

// The text is looked up in the translation context of EventsListModelEx, not of this class, so
// moving the tr call to another class would lose its translations.
void EventsStore::reportNotStored()
{
    CoreContext::showInfoMessage(EventsListModelEx::tr("ERROR: event not stored"), ErrorMessageMs, ErrorColor);
}

void EventsStore::reportNotValid(const QString& typed)
{
    CoreContext::showInfoMessage(EventsListModelEx::tr("ERROR: \"%1\" is not valid").arg(typed), ErrorMessageMs,
                                 ErrorColor);
}

void EventsStore::sendEvent(const RaceState* race, const EventPtr& event, char kind, bool last)
{
    // A null race and a race without a serial output both end in a null pointer here, so callers
    // can pass m_race without checking it first.
    if (SerialOutput* serial = race ? race->serial() : nullptr)
        serial->serialOutEvent(true, true, event, kind, last);
}

void EventsStore::printEvent(const RaceState* race, const EventPtr& event, uint lineType)
{
    if (PrintOutput* printer = race ? race->printer() : nullptr)
        printer->printEventLine(event, lineType, 0);
}

// Callers must go on with the returned event, since that is the one add handed back, and not with
// the argument they passed in.
EventsStore::EventPtr EventsStore::addOrReport(const EventPtr& event)
{
    EventPtr stored;
    try {
        stored = m_model.add(event);
    } catch (const std::exception& failure) {
        // The exception ends here. stored is still null, so a throwing add and one that returns
        // null lead to the same message and the same null result.
        KX_LOG_EXCEPTION(failure);
    }
    if (!stored)
        reportNotStored();
    return stored;
}

// True only when the model's update itself returned true. A false result and an exception both run
// on to the message below; the exception is logged as well.
bool EventsStore::updateOrReport(const EventPtr& event)
{
    try {
        if (m_model.update(event))
            return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    reportNotStored();
    return false;
}

EventsStore::EventPtr EventsStore::store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                         uint logicalChannel, uint physicalChannel, qint64 flag,
                                         const NewEventFields& fields)
{
    if (!m_race)
        return {};
    // A caller passes a key when the event has to be found under it again, as storeRawEvent does
    // for a raw record; otherwise each call makes a fresh one.
    const QUuid key = idEvent ? *idEvent : QUuid::createUuid();
    auto event = EventPtr::create(key.toString(QUuid::WithoutBraces));
    // An impulse on the automatic start channel is marked as automatic whatever flag the caller
    // gave, except in a simple stopwatch race, where that channel has no such meaning for the flag
    // word.
    if (!m_race->isSimpleStopwatch() && physicalChannel == AutomaticStartChannel)
        flag |= AUTO_FLAG;
    if (m_model.m_forerunnerMode)
        flag |= FORERUNNER_FLAG;
    event->setidRace(m_race->race());
    event->setBibNumber(bibNumber);
    event->setPhysicalChannel(physicalChannel);
    event->setLogicalChannel(logicalChannel);
    event->setRun(run);
    event->setRadioSpeed(fields.radioSpeed);
    event->setFlag(flag | OWNER_FLAG);
    event->setExtra(fields.extra);
    // Works on a copy because fields is const. Absent ticks stay absent: rounding is skipped for
    // them, so an event without a time does not gain one.
    boost::optional<qint64> ticks = fields.ticks;
    if (ticks && m_race->isCronoCut())
        DateTime::roundNetTime(ticks);
    event->setTicks(ticks);
    event->setAux(fields.aux);
    event->setAux2(fields.aux2);
    event->setTicksAux(fields.ticksAux);
    event->setPenalty(fields.penalty);
    event->setTimeCorrection(fields.timeCorrection);
    event->setDeviceId(fields.deviceId);
    event->setSyncOrigin(fields.syncOrigin);
    // The weather data is filled in before the event is added, so that it belongs to the same
    // write. Without a probe in use these fields are left as they are.
    if (const WeatherSource* clima = m_race->clima(); clima && clima->getIsUsingClimaProbe())
        clima->setClimaData(event);
    return addOrReport(event);
}

// The short form for an event that has only a time; all other optional fields stay absent. Mind
// the argument order: here the ticks come before the flag, whereas the full form takes the flag
// before the fields.
EventsStore::EventPtr EventsStore::store(const boost::optional<QUuid>& idEvent, uint bibNumber, uint run,
                                         uint logicalChannel, uint physicalChannel,
                                         const boost::optional<qint64>& ticks, qint64 flag)
{
    NewEventFields fields;
    fields.ticks = ticks;
    return store(idEvent, bibNumber, run, logicalChannel, physicalChannel, flag, fields);
}

// --- modifyEvent ---

namespace {

// What applying the changes did to the event.
struct Applied
{
    // Set for any difference, while timingChanged is set only for fields that bear on the timing.
    // Wherever timingChanged is set, changed is set too.
    bool changed = false;
    bool timingChanged = false;
};

// Applies one given value when it differs. The value is first converted to the type of the current
// one, so for an optional field an empty one differs from every given value: an event without a
// TimeCorrection that is given 0 gets 0 and counts as changed.
template <typename Value, typename Current, typename Setter>
void applyValue(const boost::optional<Value>& given, const Current& current, Setter set, bool timing, Applied& applied)
{
    if (!given || current == Current(*given))
        return;
    set(*given);
    applied.changed = true;
    applied.timingChanged = applied.timingChanged || timing;
}

// Compares field by field and sets only what differs, so giving the stored values again leaves
// applied untouched. TicksAux, Aux, Aux2, the device and Extra do not count as timing. The flag
// word is not handled here; modifyEvent does that afterwards.
void applyChanges(Event& event, const EventsStore::EventChanges& changes, bool isCronoCut, Applied& applied)
{
    applyValue(changes.bibNumber, event.BibNumber(), [&](uint v) { event.setBibNumber(v); }, true, applied);
    applyValue(changes.run, event.Run(), [&](uint v) { event.setRun(v); }, true, applied);
    applyValue(changes.logicalChannel, event.LogicalChannel(), [&](uint v) { event.setLogicalChannel(v); }, true,
               applied);
    if (changes.ticks) {
        boost::optional<qint64> ticks = changes.ticks;
        // Rounded before the comparison, since store rounds as well. Comparing the unrounded time
        // with the rounded one in the event would report a change each time the same impulse is
        // given again.
        if (isCronoCut)
            DateTime::roundNetTime(ticks);
        if (event.Ticks() != ticks) {
            event.setTicks(ticks);
            applied.changed = applied.timingChanged = true;
        }
    }
    applyValue(changes.ticksAux, event.TicksAux(), [&](qint64 v) { event.setTicksAux(v); }, false, applied);
    applyValue(changes.physicalChannel, event.PhysicalChannel(), [&](uint v) { event.setPhysicalChannel(v); }, true,
               applied);
    applyValue(changes.radioSpeed, event.RadioSpeed(), [&](qint64 v) { event.setRadioSpeed(v); }, true, applied);
    // An event without a penalty always takes the given one, even 0.0; otherwise the two are
    // compared with isEqualDouble.
    if (changes.penalty && !(event.Penalty() && isEqualDouble(*event.Penalty(), *changes.penalty))) {
        event.setPenalty(changes.penalty);
        applied.changed = applied.timingChanged = true;
    }
    applyValue(changes.aux, event.Aux(), [&](qint64 v) { event.setAux(v); }, false, applied);
    applyValue(changes.timeCorrection, event.TimeCorrection(), [&](qint64 v) { event.setTimeCorrection(v); }, true,
               applied);
    // The outer optional tells whether a change is asked for, the inner one is the new value and
    // may be empty. applyValue is not used, so that an empty inner value can clear the field.
    if (changes.aux2 && event.Aux2() != *changes.aux2) {
        event.setAux2(*changes.aux2);
        applied.changed = true;
    }
    applyValue(changes.deviceId, event.DeviceId(), [&](qint64 v) { event.setDeviceId(v); }, false, applied);
    applyValue(changes.extra, event.Extra(), [&](const QString& v) { event.setExtra(v); }, false, applied);
}

// The order decides: first the replacement word, then orMask, then andMask. From 0101, an orMask
// of 0010 gives 0111 and an andMask of 0110 then leaves 0110. A bit set by orMask but missing in
// andMask is lost. As 0 means no mask, clearing the whole word takes flag = 0.
qint64 newFlagWord(qint64 old, const EventsStore::EventChanges& changes)
{
    qint64 word = changes.flag ? *changes.flag : old;
    if (changes.orMask != 0)
        word |= changes.orMask;
    if (changes.andMask != 0)
        word &= changes.andMask;
    return word;
}

// Giving a bib to an event that has none is not a new identity: 0 to 12 is changed under the same
// key, while 12 to 14 counts as new. Run and channel have no such exception.
bool asksNewIdentity(const Event& event, const EventsStore::EventChanges& changes)
{
    return (changes.bibNumber && event.BibNumber() != 0 && qlonglong(*changes.bibNumber) != event.BibNumber())
           || (changes.run && qlonglong(*changes.run) != event.Run())
           || (changes.logicalChannel && qlonglong(*changes.logicalChannel) != event.LogicalChannel());
}

} // namespace

bool EventsStore::modifyEvent(EventPtr& event, const EventChanges& changes)
{
    if (!event)
        return false;
    const qint64 oldFlag = event->Flag();
    const qint64 flag = newFlagWord(oldFlag, changes);
    // An event that loses SKIPPED_FLAG in this change is updated under its own key, even when the
    // change also gives it another bib, run or channel.
    const bool returnsFromSkipped = (oldFlag & SKIPPED_FLAG) && !(flag & SKIPPED_FLAG);
    // The listed event is not changed in place (other threads may be
    // reading it): the change is made on a copy, which takes its row once
    // written. A refused write leaves the listed event as it was.
    EventPtr original;
    EventPtr changed;
    if (m_race && m_race->isCreateNewEventAfterChanges() && asksNewIdentity(*event, changes) && !returnsFromSkipped) {
        // The event keeps its identity and ends annulled; a copy under a new
        // key carries the change. The copy is written first, so that a
        // refused write leaves the old event counting.
        original = event;
        changed = copyUnderNewKey(*original);
    } else {
        // This copy keeps the key, so the write below is an update of the same record and not an
        // addition.
        changed = Entities::copyOf(*event);
    }
    Applied applied;
    applyChanges(*changed, changes, m_race && m_race->isCronoCut(), applied);
    if (flag != oldFlag) {
        changed->setFlag(flag);
        applied.changed = true;
    }
    // Taken before the marks are cleared, so that it speaks only of what the caller's changes did.
    // It decides about the owner bits further down.
    const bool changedByCaller = applied.changed;
    // The exclusive or leaves just the bits that differ, so setting and removing a standing flag
    // both count. The marks are cleared after the new flag word was set, so marks contained in the
    // caller's word go as well.
    if (applied.timingChanged || ((flag ^ oldFlag) & StandingFlags)) {
        changed->setFlag(changed->Flag() & ~TIMING_MARK_FLAGS);
        applied.changed = true;
    }
    // The flag asks for one write even when nothing differs. It is taken off before the write, so
    // that the stored event does not carry it and the next unchanged call returns early again.
    // Without it, an unchanged event returns true with no write.
    if (changed->hasFlag(FORCE_WRITE_FLAG))
        changed->removeFlags(FORCE_WRITE_FLAG);
    else if (!applied.changed && !original)
        return true;
    // An event written only because of FORCE_WRITE_FLAG keeps its origin bits as they were; a real
    // change marks it as owned here and no longer as coming from the app.
    if (changedByCaller)
        changed->setFlag((changed->Flag() & ~FROM_APP_FLAG) | OWNER_FLAG);
    if (original) {
        // event is set to the copy first because replaceByCopy takes it by reference: on success
        // it ends as the stored copy, on failure it is put back to the original.
        event = changed;
        return replaceByCopy(original, event);
    }
    if (!updateOrReport(changed))
        return false;
    // Only now does the caller's pointer move to the written copy. On the refusal above it still
    // points to the listed event.
    event = changed;
    return true;
}

// Adds the changed copy, then annuls the event it replaces; when the annul
// is refused the copy is annulled again, so that one of the two counts.
bool EventsStore::replaceByCopy(EventPtr& original, EventPtr& copy)
{
    const EventPtr added = addOrReport(copy);
    if (!added) {
        // copy is the caller's event by reference, so this gives modifyEvent's caller the event it
        // came with, unchanged.
        copy = original;
        return false;
    }
    copy = added;
    // The annulment is also made on a copy, under the original's key, so that a refused update
    // does not leave the listed event looking annulled.
    const EventPtr annulled = Entities::copyOf(*original);
    annulled->addFlags(ANN_FLAG);
    if (updateOrReport(annulled))
        return true;
    const EventPtr copyAnnulled = Entities::copyOf(*copy);
    copyAnnulled->addFlags(ANN_FLAG);
    updateOrReport(copyAnnulled);
    // The caller goes on with the original, which was not annulled; the copy is no longer referred
    // to through event.
    copy = original;
    return false;
}

// --- Built on store and modifyEvent ---

// The event keeps the key of the impulse's raw record: should the program
// end between the store and the record's confirmation, the replay at the
// next opening finds the impulse stored and does not file it twice. A
// second event made of the same impulse gets a key of its own.
boost::optional<QUuid> EventsStore::keyOfFirstStore(const Event& rawEvent)
{
    // No value here makes store create a new key. That happens for a raw event without a key, for
    // a key that is no readable UUID, and for a key under which an event is already stored.
    if (!hasKey(rawEvent))
        return boost::none;
    const QUuid key(rawEvent.idEvent().toString());
    // QUuid turns text it cannot parse into the null UUID, which must not become a key. The lookup
    // uses the form without braces, as store writes it.
    if (key.isNull() || m_model.biz().findEvent(key.toString(QUuid::WithoutBraces), false))
        return boost::none;
    return key;
}

EventsStore::EventPtr EventsStore::storeRawEvent(uint bibNumber, EventPtr& rawEvent, uint run, qint64 flags)
{
    if (!rawEvent)
        return {};
    // For a raw event with a key, the start and lap bits are dropped from its own word first and
    // flags is added after, so these two bits are set only if the caller passes them. The stop bit
    // stays. A raw event without a key keeps its whole word.
    const qint64 word =
        (hasKey(*rawEvent) ? rawEvent->Flag() & ~(START_BIT_FLAG | LAP_BIT_FLAG) : rawEvent->Flag()) | flags;
    const EventPtr stored = store(keyOfFirstStore(*rawEvent), bibNumber, run, uint(rawEvent->LogicalChannel()),
                                  uint(rawEvent->PhysicalChannel()), word, fieldsOf(*rawEvent));
    if (!stored) {
        // Not taken: the impulse waits at the head of its buffer again, and
        // its raw record stays unconfirmed for a replay. While the race file
        // keeps refusing, the next attempt comes after a pause.
        const int buffer = RawEventsListModel::bufferOfKind(*rawEvent);
        // A negative number means that no buffer takes this kind; then nothing is put back and the
        // null result alone tells the caller.
        if (buffer >= 0)
            RawEventsListModel::pushEventForRetry(buffer, rawEvent);
        return {};
    }
    // The confirmation must follow the store. Confirmed earlier, an impulse whose store then
    // failed would not be replayed.
    m_model.setConfirmed(rawEvent);
    return stored;
}

// An event other than the replaced one already stored for the bib, run and
// channel: the earliest, or else the latest.
EventsStore::EventPtr EventsStore::conflictingEvent(const Event& event, const EventPtr& replaced)
{
    // A null find is never the replaced event. So when nothing is stored for the numbers, the
    // first lookup is returned as null, meaning no conflict.
    const auto isReplaced = [&](const EventPtr& found) {
        return replaced && found && found->idEvent() == replaced->idEvent();
    };
    const uint bib = uint(event.BibNumber());
    const uint run = uint(event.Run());
    const uint channel = uint(event.LogicalChannel());
    const EventPtr first = m_model.findInDatabase({}, bib, run, channel);
    if (!isReplaced(first))
        return first;
    // Reached only when the earliest find is the replaced event itself. With A and B stored and A
    // being replaced, the latest is B, which is the conflict; with A alone, both lookups give A
    // and the result is null.
    const EventPtr latest = EventQueries(m_model).findInDatabaseByFilter({}, bib, run, channel);
    return isReplaced(latest) ? EventPtr() : latest;
}

bool EventsStore::newEvent(const QVariantMap& entityMap)
{
    try {
        const EventPtr event = eventOfMap(entityMap);
        EventPtr replaced;
        if (hasKey(*event)) {
            // The lock covers only the row lookup and ends with this block, so it is not held
            // while the operator is asked below.
            QMutexLocker lock(m_model.mutex());
            const int row = m_model.rowOfKey(event->idEvent().toString());
            // An event that is already annulled needs no second annulment, so it is not taken as
            // replaced.
            if (row >= 0 && !m_model.rows().at(row)->hasFlag(ANN_FLAG))
                replaced = m_model.rows().at(row);
        }
        // The replaced event stays as it is until its successor is stored.
        EventPtr conflict;
        // Without a bib, or when the new event is itself annulled, nothing stored can compete with
        // it and the operator is not asked.
        if (event->BibNumber() != 0 && !event->hasFlag(ANN_FLAG)) {
            conflict = conflictingEvent(*event, replaced);
            // A refusal leaves before the first write, so neither the new event nor an annulment
            // has been stored.
            if (conflict && !EventStatus::askSure(EventStatus::annulQuestion(m_model, *conflict)))
                return false;
        }
        // The new event gets its own key even when the map names one. The named event stays under
        // its key and is annulled below.
        const EventPtr stored = store(QUuid::createUuid(), uint(event->BibNumber()), uint(event->Run()),
                                      uint(event->LogicalChannel()), uint(event->PhysicalChannel()), event->Flag(),
                                      fieldsOf(*event));
        if (!stored)
            return false;
        // The two results are kept apart, so that a refused first annulment does not skip the
        // second. False at the end then speaks of an annulment; the new event is stored and has
        // gone to the outputs.
        const bool replacedAnnulled = m_model.annulEvent(replaced, true);
        const bool conflictAnnulled = m_model.annulEvent(conflict, true);
        // The outputs go out once the annulments they follow are stored.
        EventChangeOutput(m_model).handleEvent(stored, false, false, true, true, false);
        return replacedAnnulled && conflictAnnulled;
    } catch (const std::exception&) {
        return false;
    }
}

// Works in two ways. A simple stopwatch race stores the duplicate at once; any other race gets a
// fresh impulse in the buffer of that kind, which still has to be assigned to a bib.
bool EventsStore::duplicateEvent(const EventPtr& event)
{
    if (!event)
        return false;
    try {
        if (m_race && m_race->isSimpleStopwatch()) {
            NewEventFields fields = fieldsOf(*event);
            // These three belong to the source's own record and are not handed on to the
            // duplicate.
            fields.aux2.reset();
            fields.deviceId.reset();
            fields.syncOrigin.reset();
            const EventPtr stored =
                store(boost::none, uint(event->BibNumber()), uint(event->Run()), uint(event->LogicalChannel()),
                      uint(event->PhysicalChannel()), (event->Flag() & ~ANN_FLAG) | KEYB_FLAG, fields);
            if (!stored)
                return false;
            Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand, QVariant::fromValue(stored), true);
            return true;
        }
        const int buffer = RawEventsListModel::bufferOfKind(*event);
        if (buffer < 0)
            return false;
        // The impulse carries just the time and the logical channel. Bib, run and flags are left
        // out, so it arrives in the buffer like one not yet assigned.
        EventPtr impulse = EventPtr::create();
        impulse->setTicks(event->Ticks());
        impulse->setLogicalChannel(event->LogicalChannel());
        RawEventsListModel::pushEvent(buffer, impulse);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

// A row for which the model returns null ends as false in the null check of the other form.
bool EventsStore::duplicateEvent(int row)
{
    return duplicateEvent(m_model.get(row));
}

bool EventsStore::copy(const QString& idEvent)
{
    try {
        EventPtr source;
        {
            // The lock covers the lookup and the taking of the pointer; the copying and the write
            // happen after it is released.
            QMutexLocker lock(m_model.mutex());
            const int row = m_model.rowOfKey(idEvent);
            if (row < 0)
                return false;
            source = m_model.rows().at(row);
        }
        const EventPtr event = copyUnderNewKey(*source);
        // Sets the word again to add the owner bit. Bib, run and time stay those of the source,
        // which is neither changed nor annulled.
        event->setFlag(source->Flag() | OWNER_FLAG);
        event->setX(source->X());
        event->setY(source->Y());
        event->setZ(source->Z());
        event->setNextTos(source->NextTos());
        return addOrReport(event) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// Walks the events once and tests each against the numbers it has at that moment, then sends the
// output after the loop. With pairs 12/1 and 15/2, an event of bib 12 run 1 becomes bib 15 run 2
// and the other way round.
bool EventsStore::swapAllEvents(uint bibNumber1, uint run1, uint bibNumber2, uint run2)
{
    // Bib 0 matches no event, so a pair with bib 0 contributes none of its own and serves only as
    // the target that means annulment.
    const auto ofPair = [](const Event& event, uint bib, uint run) {
        return bib != 0 && event.BibNumber() == qlonglong(bib) && event.Run() == qlonglong(run);
    };
    constexpr qint64 notShown = AUX_BIT_FLAG | VOID_EVENT_FLAGS | FORERUNNER_FLAG;
    QVector<EventPtr> shownAsAnnulled;
    QVector<EventPtr> renumbered;
    bool written = true;
    try {
        // The pointer is taken by value because modifyEvent may set it to another event; a
        // reference would let that reach into the sequence being walked.
        for (EventPtr event : m_model.events()) {
            const bool first = ofPair(*event, bibNumber1, run1);
            const bool second = ofPair(*event, bibNumber2, run2);
            if ((!first && !second) || event->hasFlag(VOID_EVENT_FLAGS))
                continue;
            // Shown as annulled under the numbers it had.
            EventPtr before;
            if (!event->hasFlag(notShown)) {
                // A detached picture made before the change, since afterwards event points to the
                // renumbered one. Its flag word is left as it was; the record kind and line type
                // tell that it is annulled.
                before = EventPtr::create(event->idEvent());
                restore(*before, snapshot(*event));
            }
            const uint bib = first ? bibNumber2 : bibNumber1;
            const uint run = first ? run2 : run1;
            EventChanges changes;
            if (bib != 0) {
                changes.bibNumber = bib;
                changes.run = run;
            } else {
                // Swapping 12/1 with bib 0 comes here: the events of bib 12 keep their bib and run
                // and only gain the annulled bit.
                changes.orMask = ANN_FLAG;
            }
            // The first refused write ends the loop. The picture is appended only after this
            // check, so the failed event is not announced.
            if (!modifyEvent(event, changes)) {
                written = false;
                break;
            }
            if (before)
                shownAsAnnulled.append(before);
            if (bib != 0 && !event->hasFlag(AUX_BIT_FLAG | FORERUNNER_FLAG))
                renumbered.append(event);
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        written = false;
    }
    // Only what was written goes out.
    for (const EventPtr& event : qAsConst(shownAsAnnulled)) {
        // All annulments go out before any substitute. The new numbers of one pair are the old
        // ones of the other, so mixing them could send the annulment of a bib and run after its
        // new event.
        sendEvent(m_race, event, 'a', false);
        printEvent(m_race, event, PrintOutput::AnnulledKind);
    }
    for (const EventPtr& event : qAsConst(renumbered)) {
        sendEvent(m_race, event, 'C', false);
        printEvent(m_race, event, PrintOutput::SubstituteKind);
    }
    return written;
}

EventsStore::EventPtr EventsStore::reassignEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel)
{
    if (!event)
        return {};
    // Stored anew first and annulled after, so that a refused store leaves the old event counting.
    // Removing the annulled bit lets an event that was already annulled be brought back under
    // other numbers.
    const EventPtr stored = store(boost::none, bibNumber, run, logicalChannel, uint(event->PhysicalChannel()),
                                  (event->Flag() & ~ANN_FLAG) | KEYB_FLAG, fieldsOf(*event));
    if (stored)
        m_model.annulEvent(event, true);
    return stored;
}

// --- Events received on the serial input ---

namespace {

// The bits a record received again may differ in and still be the same.
constexpr qint64 SerialRepeatIgnored = KEYB_FLAG | AUTO_FLAG | OWNER_FLAG | QWAS_LOCKED;

// Setting the ignored bits in both words makes them drop out of the comparison. With 0011 ignored,
// 0101 and 0110 both become 0111 and match, while 1001 becomes 1011 and does not.
bool isSameSerialFlag(qint64 stored, qint64 received)
{
    return (stored | SerialRepeatIgnored) == (received | SerialRepeatIgnored);
}

// The channel adds exactly one of the start, stop and lap bits, and the letter at most one
// standing bit. Bits already in flags are kept; an unlisted letter adds nothing, so it means a
// plain event.
qint64 serialFlagWord(char kind, uint logicalChannel, qint64 flags)
{
    if (logicalChannel == Qiv3Enum::QSTART)
        flags |= START_BIT_FLAG;
    else if (logicalChannel == Qiv3Enum::QSTOP)
        flags |= STOP_BIT_FLAG;
    else
        flags |= LAP_BIT_FLAG;
    switch (kind) {
    case 'A':
        return flags | NA_FLAG;
    case 'P':
        return flags | NP_FLAG;
    case 'Q':
        return flags | SQ_FLAG;
    case 'a':
        return flags | ANN_FLAG;
    default:
        return flags;
    }
}

} // namespace

EventsStore::EventPtr EventsStore::applySerialEvent(char kind, uint bibNumber, uint run, uint logicalChannel,
                                                    qint64 ticks, uint physicalChannel, qint64 flags, bool outputFlag,
                                                    const boost::optional<uint>& index)
{
    if (!m_race || bibNumber == 0 || m_race->isSimpleStopwatch())
        return {};
    // In a race that is not show jumping these two kinds are dropped with a null result; they must
    // not run on, as their value is not a time of day to be stored as an event.
    if (kind == 'u' || kind == 'p') {
        const EventPtr corrected =
            m_race->isShowJumping() ? applySerialCorrection(kind, bibNumber, run, ticks) : EventPtr();
        if (corrected)
            EventChangeOutput(m_model).handleEvent(corrected, false, false, true, outputFlag, false);
        return corrected;
    }
    const qint64 word = serialFlagWord(kind, logicalChannel, flags);
    // Used only to compare with stored events, whose times are already rounded. changes and the
    // raw event get the unrounded time, since modifyEvent and store round it themselves.
    qint64 roundedTicks = ticks;
    if (m_race->isCronoCut())
        DateTime::roundNetTime(roundedTicks);
    EventPtr existing;
    EventChanges changes;
    changes.ticks = ticks;
    changes.physicalChannel = physicalChannel;
    // Replaces the stored word as a whole, so a standing bit that the new record no longer carries
    // is removed from the event.
    changes.flag = word;
    if (index) {
        if (run == 0)
            return {};
        // The index counts from 1: 3 means row 2. With 0, or a row the model returns as null,
        // there is no existing event and a new one is stored below.
        existing = *index > 0 ? m_model.get(int(*index) - 1) : EventPtr();
        // A record received again with the same content ends here with no write and no output. The
        // time is compared in its rounded form.
        if (existing && existing->BibNumber() == qlonglong(bibNumber) && existing->Run() == qlonglong(run)
            && existing->LogicalChannel() == qlonglong(logicalChannel) && existing->Ticks() == roundedTicks
            && isSameSerialFlag(existing->Flag(), word))
            return {};
        // The event was found by its row, so its numbers may differ from the record's and have to
        // be given as changes. Found by bib, run and channel, they need not be.
        changes.bibNumber = bibNumber;
        changes.run = run;
        changes.logicalChannel = logicalChannel;
    } else if (run == 0) {
        // With neither index nor run, the record takes the next run found for the bib. existing
        // stays null, so this path always stores a new event.
        run = m_model.searchNextRun(bibNumber, 0, {}, logicalChannel);
        if (run == 0)
            return {};
    } else {
        existing = m_model.findPrevious({}, bibNumber, run, logicalChannel, {}, 0, VOID_EVENT_FLAGS);
        if (existing && existing->Ticks() == roundedTicks && isSameSerialFlag(existing->Flag(), word))
            return {};
    }
    EventPtr applied;
    if (existing) {
        // modifyEvent is called before existing is read for the result, so applied is the event it
        // left there, which may be a changed copy.
        applied = modifyEvent(existing, changes) ? existing : EventPtr();
    } else {
        // The raw event is given no key, bib or flags of its own; bib, run and the finished flag
        // word go to storeRawEvent as arguments.
        EventPtr raw = EventPtr::create();
        raw->setTicks(ticks);
        raw->setPhysicalChannel(physicalChannel);
        raw->setLogicalChannel(logicalChannel);
        applied = storeRawEvent(bibNumber, raw, run, word);
    }
    if (applied)
        EventChangeOutput(m_model).handleEvent(applied, false, false, true, outputFlag, false);
    return applied;
}

// A time correction ('u') or penalty ('p') of a show-jumping round, given
// to the round's start and printed under the bib.
EventsStore::EventPtr EventsStore::applySerialCorrection(char kind, uint bibNumber, uint run, qint64 value)
{
    if (run == 0)
        return {};
    EventPtr start = EventSearch(m_model, m_race).findStart({}, bibNumber, run, {}, false, false, nullptr, 0);
    if (!start)
        return {};
    EventChanges changes;
    if (kind == 'p') {
        // The value comes in ticks and is stored in seconds, added to the penalty already there.
        // Four seconds' worth of ticks on a penalty of 2.0 gives 6.0; a start without a penalty
        // counts as 0.0.
        changes.penalty = value / double(TicksPerSecond) + start->Penalty().value_or(0.0);
    } else {
        // A correction is taken only by a start that already has one, and only if it is not
        // smaller than it. The lower limit is compared with the received value, before anything is
        // added.
        if (!start->TimeCorrection() || value < *start->TimeCorrection())
            return {};
        // With TicksAux present the value is added to the stored correction, otherwise it replaces
        // it. With 500 stored and 700 received, the result is 1200 in the first case and 700 in
        // the second.
        changes.timeCorrection = value + (start->TicksAux() ? *start->TimeCorrection() : 0);
    }
    // start may point to a changed copy after this, so the lines printed and the record sent below
    // show the new values.
    if (!modifyEvent(start, changes))
        return {};
    if (PrintOutput* printer = m_race->printer()) {
        const TimingProgram* program = programOfRace(m_race);
        // An empty result for the competitor being timed equals no bib, so the bib line is then
        // printed. It is left out only when the round being timed belongs to this start's bib.
        const bool riderOnCourse = program && program->showJumpingRounds()
                                   && program->competitorBeingTimed() == boost::optional<uint>(uint(start->BibNumber()));
        if (!riderOnCourse)
            printer->printNumberLine(bibNumber, run, false, PrintOutput::NoLineEnd, start, true);
        const bool points = m_race->penaltyPointVisualizationMode() != 0;
        const QString label = kind == 'u' ? EventsListModelEx::tr(" T.Corr.  ")
                              : points    ? EventsListModelEx::tr(" Points   ")
                                          : EventsListModelEx::tr(" Penalty  ");
        printer->printText(0, 0, label);
        const uint precision = m_race->timePrecision();
        const auto printValue = [printer](qint64 ticks, uint valuePrecision, char suffix) {
            printer->printTime(1, 2, Qiv3Enum::QFMT_RUNNING | valuePrecision, ticks, 0, suffix, true);
        };
        // The correction has a value here, because the branch for 'u' above required one and has
        // just set it. A penalty in seconds is turned back into ticks for printing; outside a
        // phase it uses the coarser of two precisions, so 3 and 2 give 2.
        if (kind == 'u')
            printValue(*start->TimeCorrection(), precision, 's');
        else if (ShowJumpingResult::hasPhaseFlag(start))
            printValue(Utils::secondsToTicks(start->Penalty()), precision, 's');
        else
            printValue(Utils::secondsToTicks(start->Penalty()), qMin(precision, Utils::getPenaltyPrecision()), 'p');
    }
    // Only the penalty has a record of its own here; a time correction reaches the outputs through
    // the handleEvent call in applySerialEvent, which follows for both kinds.
    if (kind == 'p')
        sendEvent(m_race, start, '$', false);
    return start;
}

} // namespace Kx::Qiv3::UI
