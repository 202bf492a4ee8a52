// The model's members whose work is done by its concern classes: each hands
// the call on as it came, on the caller's thread and under the caller's
// locks.
#include "events/eventslistmodelex.h"
#include "events/eventchangeoutput.h"
#include "events/eventcorrections.h"
#include "events/eventpenalties.h"
#include "events/eventqueries.h"
#include "events/eventstatus.h"
#include "events/keypadcorrection.h"
#include "events/laptimes.h"
#include "events/nettimes.h"
#include "events/runtotals.h"
#include "events/showjumpingresult.h"
#include "events/swimmingcorrections.h"

namespace Kx::Qiv3::UI {

bool EventsListModelEx::correctEvent(TimeEntry& keyControl, QObject* form, EventPtr event, uint bibNumber, uint run,
                                     uint physicalChannel, uint logicalChannel, qint64 flags, bool keyOption,
                                     bool printNewResult, bool askAnnulPrevious)
{
    // The event parameter is this function's own copy of the pointer and is moved on, so nothing
    // may read it here afterwards; the caller's pointer stays as it was.
    return KeypadCorrection::correct(*this, keyControl, form, std::move(event), bibNumber, run, physicalChannel,
                                     logicalChannel, flags, keyOption, printNewResult, askAnnulPrevious);
}

EventsListModelEx::EventPtr EventsListModelEx::findValidStart(uint bibNumber, uint run, const EventPtr& event,
                                                              boost::optional<qint64>* totalOut, bool useGroups,
                                                              bool allowDnsDnf, boost::optional<uint>* groupOut,
                                                              const boost::optional<uint>& bestOf)
{
    // totalOut and groupOut can carry results besides the returned event, and both go on without a
    // null check here. The RunTotals object lives only for this call, so nothing held in it
    // carries over to the next search.
    return RunTotals(*this).findValidStart(bibNumber, run, event, totalOut, useGroups, allowDnsDnf, groupOut,
                                           bestOf);
}

QVariantList EventsListModelEx::getListLapTimes(uint bibNumber, uint run, uint logicCh, bool addStartEvent,
                                                const EventPtr& ptrend) const
{
    // LapTimes accepts the model as const, so this const method needs no cast, unlike
    // judgesPoints.
    return LapTimes(*this).getListLapTimes(bibNumber, run, logicCh, addStartEvent, ptrend);
}

QVariantMap EventsListModelEx::getMapLapTimes(uint bibNumber, uint run, uint logicCh, const EventPtr& ptrend) const
{
    return LapTimes(*this).getMapLapTimes(bibNumber, run, logicCh, ptrend);
}

void EventsListModelEx::changeAllTimesCronoCut()
{
    NetTimes(*this).changeAllTimesCronoCut();
}

EventsListModelEx::EventPtr EventsListModelEx::calcTimes(const QVariant& idEvent, uint bibNumber, uint run,
                                                         uint logicalChannel, const EventPtr& givenEvent, int mode,
                                                         EventTimes* record, EventPtr* eventOut, uint bestOf,
                                                         qint64 extraNandMask, bool useGundersenReference,
                                                         bool reset)
{
    // bibNumber, run and logicalChannel are neighbouring uint arguments, so two of them swapped
    // would still compile; keep the order in step with NetTimes::calcTimes. record and eventOut
    // are passed on as given, null included.
    return NetTimes(*this).calcTimes(idEvent, bibNumber, run, logicalChannel, givenEvent, mode, record, eventOut,
                                     bestOf, extraNandMask, useGundersenReference, reset);
}

double EventsListModelEx::judgesPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const
{
    // NetTimes is built on a model it may change, so the const is cast away first. That is allowed
    // as long as the model object itself was not created const, and it leaves the const of this
    // method as a promise that the concern class must keep.
    return NetTimes(const_cast<EventsListModelEx&>(*this)).judgesPoints(bibNumber, run, logicalChannel, judge);
}

EventsListModelEx::EventPtr EventsListModelEx::findInDatabase(const QVariant& idEvent, uint bibNumber, uint run,
                                                              uint logicalChannel, const EventPtr& event,
                                                              const boost::optional<qint64>& andMask,
                                                              const boost::optional<qint64>& nandMask)
{
    // An optional mask that is not set stays different from a mask of 0: both go on unchanged, and
    // neither is replaced by a default here.
    return EventQueries(*this).findInDatabase(idEvent, bibNumber, run, logicalChannel, event, andMask, nandMask);
}

bool EventsListModelEx::existStart(uint bibNumber, uint run)
{
    return EventQueries(*this).existStart(bibNumber, run);
}

bool EventsListModelEx::existStop(uint bibNumber, uint run)
{
    return EventQueries(*this).existStop(bibNumber, run);
}

bool EventsListModelEx::existEvent(uint bibNumber, uint run, uint logicalChannel)
{
    return EventQueries(*this).existEvent(bibNumber, run, logicalChannel);
}

bool EventsListModelEx::existMissedGate(uint bibNumber, uint run)
{
    return EventQueries(*this).existMissedGate(bibNumber, run);
}

bool EventsListModelEx::existAutoStart(uint bibNumber, uint run)
{
    return EventQueries(*this).existAutoStart(bibNumber, run);
}

bool EventsListModelEx::existsValidRunData(uint run)
{
    return EventQueries(*this).existsValidRunData(run);
}

uint EventsListModelEx::getMaxLapNumber(uint run)
{
    // The model's constructor takes its first m_maxLap from here, with run 0 when there is no
    // race, and onCurrentRunChanged takes the value for the new run. With 7 known and 2 returned
    // for the new run, setMaxLap lowers m_maxLap to 2, which raiseMaxLap could not do, as it only
    // goes up.
    return EventQueries(*this).getMaxLapNumber(run);
}

uint EventsListModelEx::getMaxRun(const boost::optional<uint>& bibNumber)
{
    return EventQueries(*this).getMaxRun(bibNumber);
}

boost::optional<uint> EventsListModelEx::getMaxLogicalChannel(uint run, uint bibNumber, qint64 nandMask,
                                                              qint64 andMask)
{
    // The order here is run, bib, nandMask, andMask, while searchMaxLogicCh takes bib, run,
    // andMask, nandMask. The types are alike, so a call written in the other order compiles and
    // asks for something else: bib 12 in run 1 would become run 12 of bib 1.
    return EventQueries(*this).getMaxLogicalChannel(run, bibNumber, nandMask, andMask);
}

int EventsListModelEx::getNumberOfPassages(uint run, uint logicalChannel)
{
    return EventQueries(*this).getNumberOfPassages(run, logicalChannel);
}

bool EventsListModelEx::isRunning(uint bibNumber, uint run, const EventPtr& event) const
{
    // EventQueries, like NetTimes, is built on a non-const model, so each const query from here to
    // existRadioSpeedBase casts before the call. The compiler would not notice if one of them
    // began to change the model.
    return EventQueries(const_cast<EventsListModelEx&>(*this)).isRunning(bibNumber, run, event);
}

Entities::EntityList<Entities::Event> EventsListModelEx::listRunningEvents(uint run,
                                                                          const boost::optional<int>& logicalChannel,
                                                                          const boost::optional<int>& channelStep,
                                                                          bool byAthlete)
{
    return EventQueries(*this).listRunningEvents(run, logicalChannel, channelStep, byAthlete);
}

uint EventsListModelEx::nextLogicalChannel(uint bibNumber, uint run)
{
    return EventQueries(*this).nextLogicalChannel(bibNumber, run);
}

EventsListModelEx::EventPtr EventsListModelEx::searchMaxLogicCh(uint bibNumber, uint run, qint64 andMask,
                                                                qint64 nandMask) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).searchMaxLogicCh(bibNumber, run, andMask, nandMask);
}

EventsListModelEx::EventPtr EventsListModelEx::searchMaxLogicChLap(uint bibNumber, uint run, qint64 andMask,
                                                                   qint64 nandMask) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).searchMaxLogicChLap(bibNumber, run, andMask, nandMask);
}

uint EventsListModelEx::searchNextRun(uint bibNumber, uint defaultRun, const EventPtr& event,
                                      uint logicalChannel) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).searchNextRun(bibNumber, defaultRun, event,
                                                                             logicalChannel);
}

bool EventsListModelEx::existAvgSpeedBase(uint lap) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).existAvgSpeedBase(lap);
}

bool EventsListModelEx::existAvgSpeedBaseSt(uint lap) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).existAvgSpeedBaseSt(lap);
}

bool EventsListModelEx::existRadioSpeedBase(uint lap) const
{
    return EventQueries(const_cast<EventsListModelEx&>(*this)).existRadioSpeedBase(lap);
}

uint EventsListModelEx::getLastTubeNumber()
{
    return EventQueries(*this).getLastTubeNumber();
}

uint EventsListModelEx::getLastNumberInTubes()
{
    return EventQueries(*this).getLastNumberInTubes();
}

uint EventsListModelEx::nextStart(bool refresh, const boost::optional<uint>& bibNumber, bool backward,
                                  bool skipStarted, boost::optional<qint64>* startValue)
{
    // startValue can carry a second result beside the returned number and goes on unchecked, null
    // included; an unset bibNumber also stays unset.
    return EventQueries(*this).nextStart(refresh, bibNumber, backward, skipStarted, startValue);
}

void EventsListModelEx::setOperatorBoxes(const OperatorBoxes* boxes)
{
    // Called on the class with no model handed on, so the boxes are not set for this list alone.
    EventStatus::setOperatorBoxes(boxes);
}

bool EventsListModelEx::askSure(const QString& title)
{
    return EventStatus::askSure(title);
}

int EventsListModelEx::askQuestion(const QString& title, const QStringList& softKeys, int escKey)
{
    return EventStatus::askQuestion(title, softKeys, escKey);
}

bool EventsListModelEx::annulEvent(EventPtr& event, bool checkGroup)
{
    // The event goes on by reference, so the concern class may put another one in the caller's
    // pointer; callers should use the pointer as it stands after the call, not a copy taken
    // before. The same holds for the other methods here that take EventPtr&.
    return EventStatus(*this).annulEvent(event, checkGroup);
}

bool EventsListModelEx::annEventFromListView(int row, bool ask)
{
    // The row is turned into its event first. get locks the list, brings the rows up to date and
    // releases its own lock on return, so what follows concerns this event even if rows are added
    // or moved meanwhile. A row outside the list, such as -1 or the row count, gives an empty
    // pointer, which is handed on.
    return EventStatus(*this).annEventFromListView(get(row), ask);
}

bool EventsListModelEx::askAnnulEvent(EventPtr& event)
{
    return EventStatus(*this).askAnnulEvent(event);
}

bool EventsListModelEx::askAnnulEvent(const QString& idEvent)
{
    return EventStatus(*this).askAnnulEvent(idEvent);
}

bool EventsListModelEx::askAnnulEvent(uint bibNumber, uint run, uint logicalChannel)
{
    return EventStatus(*this).askAnnulEvent(bibNumber, run, logicalChannel);
}

bool EventsListModelEx::askAnnulPreviousEvent(EventPtr& event)
{
    return EventStatus(*this).askAnnulPreviousEvent(event);
}

int EventsListModelEx::annulOrSwapBibNumber(EventPtr& event, EventPtr& existing)
{
    // Both pointers are open to change, and the outcome is an int, not a bool as in the
    // neighbouring methods, so a nonzero result must not be taken for plain success.
    return EventStatus(*this).annulOrSwapBibNumber(event, existing);
}

bool EventsListModelEx::setDNF(uint bibNumber, uint run)
{
    return EventStatus(*this).setDNF(bibNumber, run);
}

bool EventsListModelEx::resetDNF(uint bibNumber, uint run)
{
    return EventStatus(*this).resetDNF(bibNumber, run);
}

bool EventsListModelEx::setDNS(uint bibNumber, uint run)
{
    return EventStatus(*this).setDNS(bibNumber, run);
}

bool EventsListModelEx::resetDNS(uint bibNumber, uint run, uint logicalChannel)
{
    // Alone among the four DNF and DNS methods, this one also hands on a logical channel.
    return EventStatus(*this).resetDNS(bibNumber, run, logicalChannel);
}

bool EventsListModelEx::setQualifiedDisqualified(uint bibNumber, uint run)
{
    return EventStatus(*this).setQualifiedDisqualified(bibNumber, run);
}

QVariant EventsListModelEx::isDisqualified(uint bibNumber, uint run) const
{
    // A static call that accepts a const model, so neither a cast nor an object is needed. The
    // QVariant result can be invalid as well as true or false; callers should look at that before
    // converting it.
    return EventStatus::isDisqualified(*this, bibNumber, run);
}

bool EventsListModelEx::skipEvent(EventPtr& event)
{
    return EventStatus(*this).skipEvent(event);
}

bool EventsListModelEx::skipLapEvent(EventPtr& event)
{
    return EventStatus(*this).skipLapEvent(event);
}

EventsListModelEx::EventPtr EventsListModelEx::skipRawEvent(EventPtr& rawEvent, uint run, qint64 flags)
{
    return EventStatus(*this).skipRawEvent(rawEvent, run, flags);
}

int EventsListModelEx::skipRawEvents(int bufferIndex, uint run, qint64 flags)
{
    return EventStatus(*this).skipRawEvents(bufferIndex, run, flags);
}

bool EventsListModelEx::newSkip(uint run, uint logicalChannel)
{
    return EventStatus(*this).newSkip(run, logicalChannel);
}

QString EventsListModelEx::lapBecameStopLine(uint bibNumber, uint lap)
{
    return EventCorrections::lapBecameStopLine(bibNumber, lap);
}

void EventsListModelEx::setOperatorInputBox(OperatorInputBox box)
{
    // The box is set on the class, and askInput is called on the class too, so the choice of box
    // is not made per model.
    EventCorrections::setOperatorInputBox(box);
}

int EventsListModelEx::askInput(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                                int maxLength, const QString& mask)
{
    // text is a non-const reference: it goes in with the caller's value and may come back changed,
    // so a caller that needs the old text must keep a copy before asking.
    return EventCorrections::askInput(title, text, softKeys, inputMethod, maxLength, mask);
}

void EventsListModelEx::setRunningTimeTimerStop(RunningTimeTimerStop stop)
{
    EventCorrections::setRunningTimeTimerStop(stop);
}

bool EventsListModelEx::changeAux2FromListView(int row, const QString& value)
{
    // The row number itself is handed on, not its event as in annEventFromListView, and no range
    // check is made here. This holds for all the list-view corrections below that take a row.
    return EventCorrections(*this).changeAux2FromListView(row, value);
}

bool EventsListModelEx::changeBibNumberFromListView(int row, const QString& bibNumberStr)
{
    return EventCorrections(*this).changeBibNumberFromListView(row, bibNumberStr);
}

bool EventsListModelEx::changeLogicalChannelFromListView(int row, const QString& logicalChannelStr)
{
    return EventCorrections(*this).changeLogicalChannelFromListView(row, logicalChannelStr);
}

bool EventsListModelEx::changeNetTimeFromListView(int row, const QString& timeStr, const QString& dateStr)
{
    // Time and date stay text up to the concern class, so text that cannot be parsed is not
    // noticed here.
    return EventCorrections(*this).changeNetTimeFromListView(row, timeStr, dateStr);
}

bool EventsListModelEx::changeRunFromListView(int row, const QString& runStr, const QString& phaseStr)
{
    return EventCorrections(*this).changeRunFromListView(row, runStr, phaseStr);
}

bool EventsListModelEx::changeSimpleStopwatchStartTicksFromListView(int bibNumber, int run)
{
    // Works on a bib and run instead of a row, and takes them signed, so a negative number gets
    // this far unchecked.
    return EventCorrections(*this).changeSimpleStopwatchStartTicksFromListView(bibNumber, run);
}

bool EventsListModelEx::changeTicksFromListView(int row, const QString& ticksStr, const QString& dateStr)
{
    return EventCorrections(*this).changeTicksFromListView(row, ticksStr, dateStr);
}

bool EventsListModelEx::changeEvent(EventPtr& event, uint bibNumber, uint run, uint logicalChannel, bool clearStatus,
                                    bool print)
{
    // clearStatus and print are neighbouring bools, so swapping them at a call still compiles.
    return EventCorrections(*this).changeEvent(event, bibNumber, run, logicalChannel, clearStatus, print);
}

int EventsListModelEx::count(bool fromDatabase)
{
    return EventCorrections(*this).count(fromDatabase);
}

// The bib and run are the event's: callers always pass it.
void EventsListModelEx::alignForerunnerFlag(uint /*bibNumber*/, uint /*run*/, EventPtr& event)
{
    // bibNumber and run have no effect: with bib 5 passed and an event of bib 7, only the event is
    // handed on.
    EventCorrections(*this).alignForerunnerFlag(event);
}

bool EventsListModelEx::changeSwimmingLaneFromListView(int row, const QString& lane)
{
    return SwimmingCorrections(*this).changeSwimmingLaneFromListView(row, lane);
}

bool EventsListModelEx::changeSwimmingStartRunFromListView(int row, int run)
{
    return SwimmingCorrections(*this).changeSwimmingStartRunFromListView(row, run);
}

bool EventsListModelEx::changeSwimmingStartTicksFromListView(int row, const QString& timeStr)
{
    return SwimmingCorrections(*this).changeSwimmingStartTicksFromListView(row, timeStr);
}

bool EventsListModelEx::recoverySwimmingStartTimeFromListView(int row, int run)
{
    // The run is signed here, as in changeSwimmingStartRunFromListView, and goes on without a
    // check for negative values.
    return SwimmingCorrections(*this).recoverySwimmingStartTimeFromListView(row, run);
}

} // namespace Kx::Qiv3::UI
