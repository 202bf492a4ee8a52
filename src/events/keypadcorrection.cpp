// The keypad dialog by which the operator of a program worker corrects one
// timing event, or enters a missing one: the time of day typed on the device
// keys, and the soft keys F1 to F3 that change the event's date, run and
// number in boxes. It blocks the worker's thread for the whole dialog. Every
// change goes through modifyEvent, store and the annul operations; only a
// change the race file took is printed, sent or ranked, and a refused write
// ends the dialog with false after the operator was told.
#include "events/keypadcorrection.h"
#include "events/eventcorrections.h"
#include "events/eventsstore.h"
#include "events/eventstatus.h"
#include "events/grouplookup.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/printoutput.h"
#include "events/timeentry.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"

#include <QPointer>

#include <limits>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// Bits of the entry's options word that the time entry reads on its own;
// they go with the keys unchanged.
constexpr quint64 EntryBit1 = quint64(1) << 1;
constexpr quint64 EntryBit20 = quint64(1) << 20;
constexpr quint64 EscapeKey = TimeEntry::bit(TimeEntry::BitEscape);
constexpr quint64 F12Key = TimeEntry::bit(TimeEntry::BitF12);
constexpr quint64 DateKey = TimeEntry::bit(TimeEntry::BitF1);
constexpr quint64 RunKey = TimeEntry::bit(TimeEntry::BitF2);
constexpr quint64 NumberKey = TimeEntry::bit(TimeEntry::BitF3);

// The keys of the entry: of an existing event in single and group start,
// in show jumping and swimming (the date only), in the other programs; of a
// new event in single and group start and in the other programs.
constexpr quint64 ExistingSingleStartKeys = EscapeKey | EntryBit1 | F12Key | DateKey | RunKey | NumberKey | EntryBit20;
constexpr quint64 ExistingDateOnlyKeys = EscapeKey | EntryBit1 | DateKey;
constexpr quint64 ExistingKeys = EscapeKey | EntryBit1 | DateKey | RunKey | NumberKey;
constexpr quint64 NewSingleStartKeys = EscapeKey | F12Key | DateKey | EntryBit20;
constexpr quint64 NewKeys = EscapeKey | DateKey;

// The stop whose result is printed: not a speed impulse, void, DNS or DNF.
constexpr qint64 ResultStopExcluded = EDIT_EXCLUDED_FLAGS | NP_FLAG | NA_FLAG;

// The boxes: digits only, the longest text of each.
constexpr int DigitsOnly = int(Qt::ImhDigitsOnly);
constexpr int DateLength = 10;
constexpr int RunLength = 3;
constexpr int NumberLength = 5;

// How the operator is told of a refused entry.

bool closesWithAnswer(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4;
}

// The keys that end the time entry with a time to apply; Escape, an entry
// ended from another thread (no key, or the key it was ended with) leave.
bool endsWithTime(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F12:
        return true;
    default:
        return false;
    }
}

bool isStop(const Event& event)
{
    return event.LogicalChannel() == Qiv3Enum::QSTOP;
}

bool isStart(const Event& event)
{
    return event.LogicalChannel() == Qiv3Enum::QSTART;
}

} // namespace


KeypadCorrection::EventPtr KeypadCorrection::latestLive(uint bibNumber, uint run, uint logicalChannel) const
{
    return bibNumber != 0 ? EventStatus(m_model).latestLiveEvent(bibNumber, run, logicalChannel, 0) : EventPtr();
}

void KeypadCorrection::updateRanking(const Event& event) const
{
    if (isStop(event))
        EventStatus(m_model).updateRankingAfterStop(event);
}

void KeypadCorrection::sendAndPrint(const EventPtr& event, char kind, uint lineType, bool withDate) const
{
    m_model.sendEvent(event, kind);
    EventCorrections(m_model).printEventLine(event, lineType, withDate ? DateLineOptions : LineOptions);
}

bool KeypadCorrection::correct(EventsListModelEx& model, TimeEntry& keyControl, QObject* form, EventPtr event,
                               uint bibNumber, uint run, uint physicalChannel, uint logicalChannel, qint64 flags,
                               bool keyOption, bool printNewResult, bool askAnnulPrevious)
{
    if (event && !event->Ticks())
        throw Exceptions::KxException(QStringLiteral("correctEvent: event without time"));
    const QPointer<RaceState> race = model.m_race;
    if (!race)
        return false;
    KeypadCorrection correction(model, *race, std::move(event),
                                {bibNumber, run, physicalChannel, logicalChannel, flags}, printNewResult,
                                askAnnulPrevious);
    try {
        return correction.run(keyControl, form, keyOption);
    } catch (const std::exception& failure) {
        // The worker goes on; what was written before stays.
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool KeypadCorrection::run(TimeEntry& entry, QObject* form, bool keyOption)
{
    boost::optional<qint64> timeOfDay;
    if (m_event) {
        m_day = DateTime::getOnlyDate(*m_event->Ticks());
        timeOfDay = DateTime::getOnlyTime(*m_event->Ticks());
    } else {
        m_day = DateTime::getOnlyDate(DateTime::getDate());
    }
    int key = 0;
    const qint64 typed = entry.getTime(form, true, false, timeOfDay, entryKeys(), keyOption, &key);
    if (!endsWithTime(key))
        return false;
    Step step = Step::GoOn;
    if (key == Qt::Key_F1)
        step = changeDate();
    else if (key == Qt::Key_F2 && m_event)
        step = changeRun();
    else if (key == Qt::Key_F3 && m_event)
        step = changeNumber();
    if (step == Step::End)
        return false;
    const bool timeChanged = !timeOfDay || typed != *timeOfDay;
    if (!timeChanged && !m_dayChanged)
        return false;
    return applyTime(typed);
}

quint64 KeypadCorrection::entryKeys() const
{
    const bool singleStart = m_race.isSingleGroupStart();
    if (!m_event)
        return singleStart ? NewSingleStartKeys : NewKeys;
    if (singleStart)
        return ExistingSingleStartKeys;
    return m_race.isShowJumping() || m_race.isSwimming() ? ExistingDateOnlyKeys : ExistingKeys;
}

QStringList KeypadCorrection::boxKeys()
{
    return {QString(), QString(), QString(), EventsListModelEx::tr("Ok"), EventsListModelEx::tr("Cancel")};
}

boost::optional<uint> KeypadCorrection::askNumber(const QString& title, uint offered, int maxLength, uint min,
                                                  uint max)
{
    QString text = QString::number(offered);
    if (!closesWithAnswer(EventsListModelEx::askInput(title, text, boxKeys(), DigitsOnly, maxLength, QString())))
        return boost::none;
    bool isNumber = false;
    const uint value = text.trimmed().toUInt(&isNumber);
    if (!isNumber || value < min || value > max) {
        EventsStore::reportNotValid(text.trimmed());
        return boost::none;
    }
    return value;
}

// --- F1: the date ---

KeypadCorrection::Step KeypadCorrection::changeDate()
{
    const QString offered = DateTime::displayDate(m_day * DateTime::QH24);
    QString text = offered;
    const int key = EventsListModelEx::askInput(EventsListModelEx::tr("Insert new date"), text, boxKeys(),
                                                DigitsOnly, DateLength, DateTime::getDateMask(QStringLiteral("_")));
    if (!closesWithAnswer(key) || text == offered)
        return Step::End;
    qint64 midnight = 0;
    if (!DateTime::stringToDateWithPoint(text, midnight, '/')) {
        EventsStore::reportNotValid(text);
        return Step::End;
    }
    const qint64 day = DateTime::getOnlyDate(midnight);
    m_dayChanged = day != m_day;
    m_day = day;
    return Step::GoOn;
}

// --- F2: the run ---

KeypadCorrection::Step KeypadCorrection::changeRun()
{
    const uint bib = uint(m_event->BibNumber());
    const uint oldRun = uint(m_event->Run());
    const uint channel = uint(m_event->LogicalChannel());
    const boost::optional<uint> newRun =
        askNumber(EventsListModelEx::tr("Insert new run"), oldRun, RunLength, 1, Qiv3Enum::QMAX_RUN_NUMBER);
    if (!newRun || *newRun == oldRun)
        return Step::End;
    EventPtr holder = latestLive(bib, *newRun, channel);
    if (holder && !m_model.askAnnulPreviousEvent(holder))
        return Step::GoOn;
    // The event as it was: the listed row is never changed in place.
    const EventPtr before = m_event;
    EventsListModelEx::EventChanges changes;
    changes.run = *newRun;
    changes.orMask = KEYB_FLAG;
    if (!m_model.modifyEvent(m_event, changes))
        return Step::End;
    EventCorrections(m_model).printEventLine(before, PrintOutput::AnnulledKind, LineOptions);
    updateRanking(*before);
    sendAndPrint(m_event, '0', PrintOutput::TimeOfDayKind);
    if (moveOtherEvents(bib, oldRun, *newRun) == Step::End)
        return Step::End;
    printResult(m_event, false);
    return Step::GoOn;
}

// The bib's other events of the old run follow the event to the new run
// when the operator says so.
KeypadCorrection::Step KeypadCorrection::moveOtherEvents(uint bibNumber, uint oldRun, uint newRun)
{
    // Events without a number belong to no competitor: none follows.
    if (bibNumber == 0)
        return Step::GoOn;
    QVector<EventPtr> others;
    for (const EventPtr& listed : m_model.events()) {
        if (listed->BibNumber() == qlonglong(bibNumber) && listed->Run() == qlonglong(oldRun)
            && !listed->hasFlag(VOID_EVENT_FLAGS) && listed->idEvent() != m_event->idEvent())
            others.append(listed);
    }
    if (others.isEmpty())
        return Step::GoOn;
    const QString question = EventsListModelEx::tr("Other events exist for N.%1. Change run from %2 to %3")
                                 .arg(bibNumber)
                                 .arg(oldRun)
                                 .arg(newRun);
    if (!EventStatus::askSure(question))
        return Step::GoOn;
    for (EventPtr other : qAsConst(others)) {
        const uint channel = uint(other->LogicalChannel());
        EventPtr holder = latestLive(bibNumber, newRun, channel);
        if (holder && !m_model.annulEvent(holder, true))
            return Step::End;
        // The moved event leaves the ranking of its old run.
        updateRanking(*other);
        const EventPtr moved = EventsStore(m_model).reassignEvent(other, bibNumber, newRun, channel);
        if (!moved)
            return Step::End;
        sendAndPrint(moved, '0', PrintOutput::TimeOfDayKind);
    }
    return Step::GoOn;
}

// --- F3: the number ---

KeypadCorrection::Step KeypadCorrection::changeNumber()
{
    const uint oldBib = uint(m_event->BibNumber());
    const uint oldRun = uint(m_event->Run());
    const uint channel = uint(m_event->LogicalChannel());
    const bool pcOnline = m_race.isPcOnline();
    const boost::optional<uint> bib =
        askNumber(EventsListModelEx::tr("Insert new number"), oldBib, NumberLength, 1,
                  std::numeric_limits<uint>::max());
    if (!bib)
        return Step::End;
    boost::optional<uint> run = 1u;
    if (!pcOnline) {
        run = askNumber(EventsListModelEx::tr("Insert new run"), oldRun, RunLength, 1, Qiv3Enum::QMAX_RUN_NUMBER);
        if (!run)
            return Step::End;
    }
    if (*bib == oldBib && *run == oldRun)
        return Step::GoOn;
    EventPtr holder = latestLive(*bib, *run, channel);
    if (holder && !m_model.askAnnulPreviousEvent(holder))
        return Step::GoOn;
    if (EventStatus::askSure(EventsListModelEx::tr("Annul source event"))) {
        updateRanking(*m_event);
        const EventPtr moved = EventsStore(m_model).reassignEvent(m_event, *bib, *run, channel);
        if (!moved)
            return Step::End;
        m_event = moved;
    } else if (keepSourceAndStoreForNumber(*bib, *run) == Step::End) {
        return Step::End;
    }
    sendAndPrint(m_event, '0', PrintOutput::TimeOfDayKind);
    if (!pcOnline && !m_newResultPrinted)
        printResult(m_event, false);
    return Step::GoOn;
}

// The source stays as it is; a keyboard event with its time carries the new
// number.
KeypadCorrection::Step KeypadCorrection::keepSourceAndStoreForNumber(uint bibNumber, uint run)
{
    EventPtr impulse = EventPtr::create();
    impulse->setTicks(m_event->Ticks());
    impulse->setPhysicalChannel(m_event->PhysicalChannel());
    impulse->setLogicalChannel(m_event->LogicalChannel());
    impulse->setRadioSpeed(m_event->RadioSpeed());
    impulse->setTicksAux(m_event->TicksAux());
    const EventPtr stored =
        m_model.storeRawEvent(bibNumber, impulse, run, (m_event->Flag() & ~ANN_FLAG) | KEYB_FLAG);
    if (!stored)
        return Step::End;
    m_event = stored;
    if (m_printNewResult && !m_race.isPcOnline()) {
        printResult(m_event, false);
        // Once on paper is enough.
        m_newResultPrinted = true;
    }
    return Step::GoOn;
}

// --- The time ---

bool KeypadCorrection::applyTime(qint64 timeOfDay)
{
    const qint64 ticks = m_day * DateTime::QH24 + timeOfDay;
    char kind = 'K';
    uint lineType = PrintOutput::ChronoCorrectionKind;
    if (!m_event) {
        kind = '0';
        lineType = PrintOutput::TimeOfDayKind;
        if (!storeMissingEvent(ticks))
            return false;
    }
    // A missing event was stored as it ends up: nothing more is written.
    if (!m_model.modifyEvent(m_event, timeChanges(ticks)))
        return false;
    sendAndPrint(m_event, kind, lineType, m_dayChanged);
    if (!m_race.isSwimming() && !m_race.isShowJumping() && !m_race.isPcOnline())
        printResult(m_event, true);
    return true;
}

EventsListModelEx::EventChanges KeypadCorrection::timeChanges(qint64 ticks) const
{
    EventsListModelEx::EventChanges changes;
    changes.ticks = ticks;
    if (!m_race.isShowJumping())
        changes.andMask = ~(NP_FLAG | NA_FLAG);
    changes.orMask = KEYB_FLAG;
    return changes;
}

// A missing event: the last lap of the bib's group becomes its stop when it
// has none yet.
bool KeypadCorrection::storeMissingEvent(qint64 ticks)
{
    const Missing& m = m_missing;
    const GroupLookup* groups = m_race.groupLookup();
    const uint lapsToDo =
        groups ? groups->getTotalLaps(m.bibNumber, m.run, boost::none, m_race.lapToBeStop()) : m_race.lapToBeStop();
    uint channel = m.logicalChannel;
    if (lapsToDo != 0 && lapsToDo == channel && !latestLive(m.bibNumber, m.run, Qiv3Enum::QSTOP))
        channel = Qiv3Enum::QSTOP;
    EventPtr impulse = EventPtr::create();
    impulse->setTicks(ticks);
    impulse->setPhysicalChannel(m.physicalChannel);
    impulse->setLogicalChannel(channel);
    if (m_askAnnulPrevious) {
        EventPtr previous = latestLive(m.bibNumber, m.run, channel);
        if (previous && !m_model.askAnnulPreviousEvent(previous))
            return false;
    }
    // The kind follows the channel: a start, the stop, or a lap.
    const qint64 kind = channel == Qiv3Enum::QSTART ? START_BIT_FLAG
                        : channel == Qiv3Enum::QSTOP ? STOP_BIT_FLAG
                                                     : LAP_BIT_FLAG;
    const EventsListModelEx::EventChanges changes = timeChanges(ticks);
    qint64 flags = ((m.flags & ~(START_BIT_FLAG | LAP_BIT_FLAG | STOP_BIT_FLAG)) | kind | changes.orMask);
    if (changes.andMask != 0)
        flags &= changes.andMask;
    m_event = m_model.storeRawEvent(m.bibNumber, impulse, m.run, flags);
    return m_event != nullptr;
}

// --- The result of the bib ---

void KeypadCorrection::printResult(const EventPtr& event, bool resultBlockAtStop) const
{
    if (!event || (isStart(*event) && m_race.isGroupMode()))
        return;
    const uint bib = uint(event->BibNumber());
    // Without a number the event stands for itself.
    EventPtr stop = bib != 0 ? m_model.findPrevious({}, bib, uint(event->Run()), Qiv3Enum::QSTOP, {}, 0,
                                                    ResultStopExcluded)
                             : EventPtr();
    if (!stop && !isStart(*event))
        stop = event;
    if (!stop)
        return;
    EventTimes record;
    EventCorrections(m_model).computeTimes(stop, record);
    if (RankingRefresh* ranking = m_race.realTimeRankingRefresh())
        ranking->rankDisplay(record, m_race.displayMode());
    EventCorrections(m_model).refreshBoardFor(*stop);
    if (isStop(*stop) && resultBlockAtStop) {
        EventCorrections(m_model).printResultTimes(bib, *stop, true, record);
        return;
    }
    PrintOutput* printer = m_race.printer();
    if (printer && (isStop(*stop) || !EventCorrections(m_model).isPrintAllNetTimesAtStop()))
        printer->printEventTimes(bib, isStop(*stop), &record);
}

} // namespace Kx::Qiv3::UI
