// The timing loop of the swimming worker: the start of its loop, the
// impulse of each turn confirmed at the start of the next one, the commands
// of its mailbox, the start of a heat, the lap and stop impulses, and the
// idle work of one lane per turn.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/timingconstants.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/eventsstore.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/swimmingrules.h"
#include "prgs/logcategories.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimmingboardcodes.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QMutexLocker>
#include <QTimer>
#include <QUuid>

#include <tuple>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;
using SwimmingLanes::laneOf;
using namespace SwimmingBoard;

constexpr int StopSource = 2;
constexpr int LapSource = 1;
constexpr qint64 KeyboardKind = SwimmingThread::KeyboardKind;
constexpr qint64 TouchPadKind = SwimmingThread::TouchPadKind;
constexpr qint64 BalanceKind = SwimmingThread::BalanceKind;
constexpr uint MaxBibNumber = 29999;
constexpr uint Stop = Qiv3Enum::QSTOP;
// Results of arrival positions beyond this are not shown on the boards.
constexpr uint MaxBoardPosition = 20;
const QString MessageColour = QStringLiteral("#d29730");
constexpr int MessageMs = 3000;
constexpr int ShowDelayMs = 100;
// The lane box: digits only, five at most.
constexpr int DigitsOnly = 65536;
constexpr int LaneTextLength = 5;
constexpr int CancelAnswer = Qiv3Enum::QKEY_F5;
// The kind of a touch made from a manual time.
constexpr qint64 GeneratedTouchKind = 2;
// A ranking that tells nobody.
constexpr int SilentRanking = 1;
// A result on board 0 is held half as long as the board's own holds.
constexpr uint HalfHold = 2;
// A difference printed as one: no leading blanks.
constexpr uint TimeDifferenceFormat = 0x2000;

qint64 roundedNet(qint64 ticks)
{
    DateTime::roundNetTime(ticks);
    return ticks;
}

qint64 kindOf(const Entities::Event& event)
{
    return (event.Flag() & SwimmingThread::ImpulseKindMask) >> SwimmingThread::ImpulseKindShift;
}

uint& sideFlags(LaneHeats::Lane& lane, int side)
{
    return side == 0 ? lane.flags : lane.flags2;
}

} // namespace

// --- What the loop reaches ---

RunningRace* SwimmingThread::race() const
{
    return m_program ? m_program->race() : nullptr;
}

EventsListModelEx* SwimmingThread::events() const
{
    const RunningRace* open = race();
    return open ? open->eventsModel() : nullptr;
}

uint SwimmingThread::currentRun() const
{
    const RunningRace* open = race();
    return open ? open->currentRun() : 0;
}

uint SwimmingThread::currentHeatFlags() const
{
    return readHeat(currentRun(), [](const SwimmingHeat& heat) { return heat.flags; });
}

bool SwimmingThread::isStarted(uint run) const
{
    return readHeat(run, [](const SwimmingHeat& heat) { return (heat.flags & SWEnum::FLAG_RACE_STARTED) != 0; });
}

void SwimmingThread::raiseRunningTimeFlags(bool raised) const
{
    if (RunningRace* open = race()) {
        open->setRunningTimeFlag(raised);
        open->setRaceBoardFlag(raised);
    }
}

void SwimmingThread::handOn(const QString& text)
{
    QMutexLocker lock(&m_memoryMutex);
    if (m_handedOn.size() >= KeptRequests)
        m_handedOn.removeFirst();
    m_handedOn.append(text);
}

QStringList SwimmingThread::handedOn() const
{
    QMutexLocker lock(&m_memoryMutex);
    return QStringList(m_handedOn.cbegin(), m_handedOn.cend());
}

// --- The start of the loop and of each turn ---

void SwimmingThread::startProcessing()
{
    RunningRace* open = race();
    if (!open)
        return;
    m_infoIndex.store(open->loadIntValue(open->idRace(), InfoIndexKey, 0));
    if (open->isNewRaceEntry())
        resetRunDisplay();
    if (open->isExitProgram())
        rebuildRaceMemory(true, boost::none, boost::none);
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    const uint run = currentRun();
    if (isStarted(run)) {
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane)
            rearmLane(run, lane, now);
    }
    m_idleLane = 0;
    m_shown = {};
}

void SwimmingThread::finishProcessing()
{
    if (m_showLaterTimer)
        m_showLaterTimer->stop();
}

// The impulse of the previous turn is confirmed whatever came of it: stored,
// skipped or ignored. One whose store the race file refused was put back
// and is held no more. Lanes that classification armed meanwhile are shown.
void SwimmingThread::startTurn()
{
    m_tookImpulse = false;
    showArmedByClassification();
    EventPtr held = std::exchange(m_heldEvent, EventPtr());
    m_taken.clear();
    if (!held)
        return;
    if (EventsListModelEx* model = events())
        model->setConfirmed(held);
}

void SwimmingThread::handleCommand(const MailboxCommand& command)
{
    if (isQuitRequested())
        return;
    const auto optionalUInt = [](const QVariant& value) {
        return value.isValid() ? boost::make_optional(value.toUInt()) : boost::none;
    };
    switch (command.id) {
    case NewEventCommand:
    case WakeCommand:
        takeImpulse();
        return;
    case ResetRunDisplayCommand:
        resetRunDisplay();
        return;
    case RebuildHeatsCommand:
        rebuildRaceMemory(false, optionalUInt(command.a), optionalUInt(command.b));
        return;
    case RebuildRunCommand:
        rebuildRaceMemory(false, boost::none, optionalUInt(command.a));
        return;
    case RunDefinitionsListModelEx::RunDefinitionChangedCommand: {
        const boost::optional<uint> run = optionalUInt(command.a);
        loadRunDefinitions(run);
        if (run && *run == currentRun() && m_program)
            emit m_program->notifyBackgroundRaceDataChanged();
        return;
    }
    default:
        return;
    }
}

// A heat's definition changed while the loop waits in a pause (the page it
// times is away): the heat is loaded all the same, so that the page shows
// it when it comes back. Not while an editor holds the pause: the change
// waits in the mailbox until the edit ends.
void SwimmingThread::whilePaused()
{
    QMutexLocker step(&m_pauseStepMutex);
    if (m_heldByEditor.load())
        return;
    QVariant run;
    QVariant unused;
    if (!Utils::findMailboxCommand(ProgramWorkerMailbox, RunDefinitionsListModelEx::RunDefinitionChangedCommand, run, unused, true))
        return;
    // No run: every heat changed, as the running loop reads it too.
    const boost::optional<uint> loaded = run.isValid() ? boost::make_optional(run.toUInt()) : boost::none;
    loadRunDefinitions(loaded);
    if ((!loaded || *loaded == currentRun()) && m_program) {
        emit m_program->notifyBackgroundRaceDataChanged();
        emit m_program->isDirectionRightToLeftChanged();
    }
}

// The loop runs: no editor holds it.
void SwimmingThread::beginTurn()
{
    m_heldByEditor.store(false);
}

// After an impulse the next turn comes at once; lap and stop impulses
// waiting in a started heat go before the housekeeping.
void SwimmingThread::finishTurn()
{
    if (m_tookImpulse || isQuitRequested() || !race())
        return;
    if ((currentHeatFlags() & SWEnum::FLAG_RACE_STARTED)
        && (RawEventsListModel::bufferSize(LAP_EVENTS_BUFFER) > 0
            || RawEventsListModel::bufferSize(STOP_EVENTS_BUFFER) > 0))
        return;
    m_idleLane = m_idleLane % SwimmingLanes::LastLane + 1;
    idleWork(m_idleLane);
}

// --- One impulse ---

void SwimmingThread::takeImpulse()
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    EventPtr event;
    const boost::optional<int> buffer = RawEventsListModel::acquireEarliestEvent(event);
    if (!buffer || !event)
        return;
    m_taken.take(*buffer, event);
    m_heldEvent = event;
    m_tookImpulse = true;
    // More may wait behind it: the next turn takes the next one.
    if (RawEventsListModel::isBufferedEvent(false, false))
        postCommand(NewEventCommand);
    RunningRace* open = race();
    if (StartLight* light = open ? open->sema() : nullptr; light && light->checkEvent(event) == 1)
        return;
    switch (*buffer) {
    case START_EVENTS_BUFFER:
        if (currentHeatFlags() & SWEnum::FLAG_RACE_READY)
            startHeat(event);
        else if (SwimmingRules::isRowingConfiguration(configuration()))
            rowingDoubleStart(event);
        else
            doubleStart(event);
        return;
    case STOP_EVENTS_BUFFER:
    case LAP_EVENTS_BUFFER:
        lapOrStopImpulse(*buffer, event);
        return;
    default:
        return;
    }
}

// The race file refused a store: the impulse waits at the head of its
// buffer as it arrived, and nothing of it is confirmed.
bool SwimmingThread::storeRefused(const EventPtr& event)
{
    m_taken.putBack(event);
    m_heldEvent.reset();
    return true;
}

// --- The start of a heat ---

void SwimmingThread::startHeat(EventPtr& event)
{
    const uint run = currentRun();
    setReferenceStart(EventPtr());
    EventPtr lastStart;
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        bool reused = false;
        bool refused = false;
        const EventPtr start = startLane(run, lane, event, !lastStart, reused, refused);
        if (refused) {
            // Before any lane is stored the impulse waits to be taken
            // again; after one, taking it again would store those lanes
            // twice, so the heat starts without this lane's start.
            if (!lastStart) {
                m_heldEvent.reset();
                return;
            }
            qCWarning(lcPrgs) << "The start of lane" << lane << "of heat" << run << "was not stored";
            continue;
        }
        if (!start)
            continue;
        lastStart = start;
        const uint laneFlags = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane).flags; });
        bool isReference = false;
        if (!reused && (laneFlags & SWEnum::FLAG_LANE_ABITATA)) {
            QMutexLocker lock(&m_memoryMutex);
            if (!m_referenceStart) {
                m_referenceStart = start;
                isReference = true;
            }
        }
        if (isReference) {
            raiseRunningTimeFlags(true);
            if (RunningRace* open = race(); BoardOutput* board = open ? open->displayboard() : nullptr) {
                for (const int boardSet : {0, 1})
                    board->sendCommand(boardSet, ShowAthleteCode, start->BibNumber(), run, 0, AthleteMode, boost::none,
                                       boost::none, boost::none, false);
            }
        }
    }
    const uint sides = poolSides();
    for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
        const Lane record = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane); });
        m_shown[lane - 1][0] = {true, record.flags};
        m_shown[lane - 1][1] = {true, record.flags2};
        for (uint side = 0; side < sides; ++side)
            refreshLaneDisplay(lane, true, int(side));
    }
    if (lastStart && SwimmingRules::isRowingConfiguration(configuration())) {
        QMutexLocker lock(&m_memoryMutex);
        m_lastStartEvent = lastStart;
    }
    const EventPtr reference = referenceStart();
    const uint flags = editHeat(run, [&reference](SwimmingHeat& heat) {
        heat.startEvent = reference;
        heat.flags = (heat.flags | SWEnum::FLAG_RACE_STARTED) & ~uint(SWEnum::FLAG_RACE_READY);
        return heat.flags;
    });
    setCurrentHeat(CurrentHeat{3, reference ? reference->Ticks() : boost::none, flags});
    emit uiStatusRefresh();
    refreshTimeAndGap();
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr; printer && reference)
        printer->printEventLine(reference, PrintOutput::SwimmingStartKind, 0);
    printResultsLegend(false);
    // The catch-up goes on after the rows the start stored; the starts
    // themselves send nothing more.
    if (EventsListModelEx* model = events(); model && lastStart)
        saveInfoIndex(model->count(false));
    if (m_program && m_program->isArmedStartEnabled())
        m_program->setIsArmedStart(false);
}

EventPtr SwimmingThread::startLane(uint run, uint lane, EventPtr& impulse, bool mayPutBack, bool& reused,
                                   bool& refused)
{
    const bool usesBibs = m_program && m_program->isUsingBibNumbers();
    const Lane record = editHeat(run, [&](SwimmingHeat& heat) {
        Lane& found = laneOf(heat, lane);
        if (!usesBibs)
            found.bibNumber = lane;
        return found;
    });
    if (!(record.flags & SWEnum::FLAG_LANE_PRESENTE))
        return EventPtr();
    EventsListModelEx* model = events();
    if (!model)
        return EventPtr();
    const bool disqualified = (record.flags & SWEnum::FLAG_LANE_SQUALIFICATO) != 0;
    const qint64 startFlags = START_BIT_FLAG | (disqualified ? SQ_FLAG : 0);
    EventPtr start = record.startEvent;
    reused = start && !(start->Flag() & ANN_FLAG) && (start->Flag() & NP_FLAG);
    if (reused) {
        EventsStore::EventChanges changes;
        changes.ticks = impulse->Ticks();
        if (!model->modifyEvent(start, changes)) {
            // The lane keeps its not-started mark: it has not started.
            qCWarning(lcPrgs) << "The not-started mark of lane" << lane << "of heat" << run
                              << "could not take the start";
            if (mayPutBack)
                m_taken.putBack(RawEventsListModel::copyOf(*impulse));
            refused = true;
            return EventPtr();
        }
    } else {
        // Each lane stores its own copy of the impulse: the first keeps the
        // impulse's key, the others get keys of their own, and no lane's
        // start changes with the next lane's.
        EventPtr copy = RawEventsListModel::copyOf(*impulse);
        copy->setAux(qint64(lane));
        start = model->storeRawEvent(record.bibNumber, copy, run, startFlags);
        if (!start) {
            // Once a lane is stored the impulse is not taken again: that
            // would start the heat a second time.
            if (mayPutBack)
                m_taken.putBack(copy);
            refused = true;
            return EventPtr();
        }
    }
    editHeat(run, [&](SwimmingHeat& heat) {
        Lane& found = laneOf(heat, lane);
        found.startEvent = start;
        for (const int side : {0, 1}) {
            uint& word = sideFlags(found, side);
            word = (word | SWEnum::FLAG_LANE_PARTITA | SWEnum::FLAG_LANE_VARIATA) & ~uint(SWEnum::FLAG_LANE_ARMATA);
        }
    });
    RunningRace* open = race();
    if (SerialOutput* serial = open ? open->serial() : nullptr) {
        if (record.flags & SWEnum::FLAG_LANE_ABITATA)
            serial->serialOutEvent(true, true, start, disqualified ? 'Q' : '0', false);
        else if (record.bibNumber <= MaxBibNumber)
            serial->serialOutEvent(true, true, start, 'P', false);
    }
    return start;
}

// A start on a heat that is not ready: kept as a skipped start of the
// current heat, so that the line's impulse is not lost.
void SwimmingThread::doubleStart(EventPtr& event)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    if (!model->skipRawEvent(event, currentRun(), START_BIT_FLAG)) {
        storeRefused(event);
        return;
    }
    Utils::showInfoMessage(tr("Double Start!!"), MessageMs, MessageColour);
}

// --- Lap and stop impulses ---

void SwimmingThread::lapOrStopImpulse(int buffer, EventPtr& event)
{
    const uint run = currentRun();
    const uint flags = currentHeatFlags();
    const bool hasLane = event->Aux() && *event->Aux() != 0;
    if (!(flags & SWEnum::FLAG_RACE_STARTED)) {
        if ((flags & SWEnum::FLAG_RACE_READY) && hasLane && kindOf(*event) == BalanceKind)
            storeBalance(event, uint(*event->Aux()));
        return;
    }
    if (SwimmingRules::isRowingConfiguration(configuration())) {
        rowingImpulse(event);
        return;
    }
    if (flags & SWEnum::FLAG_RACE_READY) {
        if (hasLane && kindOf(*event) == BalanceKind)
            storeBalance(event, uint(*event->Aux()));
        return;
    }
    if (buffer == STOP_EVENTS_BUFFER) {
        stopKeyImpulse(run, event);
        return;
    }
    if (event->PhysicalChannel() == Qiv3Enum::QAUX_LINE && event->LogicalChannel() == Qiv3Enum::QLAP_GENERIC) {
        genericAuxLap(event);
        return;
    }
    dispatchLaneImpulse(run, event);
}

boost::optional<uint> SwimmingThread::promptStartedLane(uint run)
{
    for (;;) {
        const boost::optional<uint> lane = askLaneNumber();
        if (!lane) {
            const uint flags = readHeat(run, [](const SwimmingHeat& heat) { return heat.flags; });
            if ((flags & SWEnum::FLAG_RACE_STARTED) && !(flags & SWEnum::FLAG_RACE_FINISH_ALL)) {
                if (RunningRace* open = race())
                    open->setRaceBoardFlag(true);
            }
            refreshTimeAndGap();
            return boost::none;
        }
        const uint flags = readHeat(run, [&lane](const SwimmingHeat& heat) { return laneOf(heat, *lane).flags; });
        if (flags & SWEnum::FLAG_LANE_PARTITA)
            return lane;
        Utils::showInfoMessage(tr("Lane not started"), MessageMs, MessageColour);
    }
}

void SwimmingThread::stopKeyImpulse(uint run, EventPtr& event)
{
    const boost::optional<uint> lane = promptStartedLane(run);
    if (!lane)
        return;
    const int side = expectedSide(event, run, *lane);
    const uint lap = nextLap(run, *lane, side, false);
    const uint totalLaps = readHeat(run, [](const SwimmingHeat& heat) { return heat.totalLaps; });
    event->setLogicalChannel(lap == totalLaps ? qint64(Stop) : qint64(lap));
    acceptTouch(run, event, *lane, StopSource, KeyboardKind, boost::none);
}

// A lap of the whole heat from the AUX line: sent and printed against the
// heat's start, stored nowhere.
void SwimmingThread::genericAuxLap(EventPtr& event)
{
    const EventPtr reference = referenceStart();
    if (!reference || !reference->Ticks() || !event->Ticks())
        return;
    event->setLogicalChannel(qint64(Stop));
    RunningRace* open = race();
    SerialOutput* serial = open ? open->serial() : nullptr;
    if (serial) {
        serial->serialOutEvent(true, true, event, '0', false);
        sendNetTimeLines(*serial, *event->Ticks() - *reference->Ticks(), currentRun(), *event);
    }
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printEventLine(event, PrintOutput::TimeOfDayKind, PrintOutput::PrintAlways);
    printResults(event, 0);
}

// The rounded net time as a record of the output protocol on each of the two
// online outputs that is on, with its channel character '1' or '2'.
void SwimmingThread::sendNetTimeLines(SerialOutput& serial, qint64 net, uint run, const Entities::Event& event)
{
    DateTime::roundNetTime(net);
    const uint mask = serial.getOnlineMask();
    for (const uint line : {1u, 2u}) {
        if (mask & line)
            serial.formatEventLine(line, net, 0, uint(event.BibNumber()), boost::none, run,
                                   uint(event.PhysicalChannel()), Stop, line == 1 ? '1' : '2', boost::none, 0);
    }
}

void SwimmingThread::dispatchLaneImpulse(uint run, EventPtr& event)
{
    if (!event->Aux() || *event->Aux() == 0 || !SwimmingLanes::isLane(uint(*event->Aux())))
        return;
    const uint lane = uint(*event->Aux());
    const qint64 kind = kindOf(*event);
    const int side = expectedSide(event, run, lane);
    const SWEnum::Configuration variant = configuration();
    const bool threeManual = SwimmingRules::isThreeManualConfiguration(variant);
    const Lane record = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane); });
    const uint flags = record.sideFlags(side);
    const EventPtr& manual = record.manualEvent[size_t(side)];
    const EventPtr& touch = record.touchEvent[size_t(side)];
    const qint64 channel = event->PhysicalChannel();
    if (kind == TouchPadKind || kind == KeyboardKind) {
        acceptTouch(run, event, lane, LapSource, kind, boost::none);
    } else if (threeManual && (flags & SWEnum::FLAG_LANE_SECONDO_IMPULSO)
               && !(manual && manual->PhysicalChannel() == channel)) {
        acceptTouch(run, event, lane, LapSource, kind, boost::none);
    } else if (kind == BalanceKind) {
        storeBalance(event, lane);
    } else if (!threeManual || (flags & SWEnum::FLAG_LANE_PRIMO_IMPULSO)) {
        storeManual(run, event, lane, boost::none);
    } else if ((flags & SWEnum::FLAG_LANE_TERZO_IMPULSO) && !(touch && touch->PhysicalChannel() == channel)
               && !(manual && manual->PhysicalChannel() == channel)) {
        storeThirdManual(run, event, lane, side, record);
    } else {
        const uint heatFlags = currentHeatFlags();
        if ((heatFlags & SWEnum::FLAG_RACE_STARTED) && !(heatFlags & SWEnum::FLAG_RACE_FINISH_ALL)
            && RawEventsListModel::bufferSize(LAP_EVENTS_BUFFER) == 0
            && RawEventsListModel::bufferSize(STOP_EVENTS_BUFFER) == 0)
            raiseRunningTimeFlags(true);
    }
}

// The third manual timer of a lap in the three-timer configurations: kept
// beside the lap's official time, on the touch's lap (the first lap, or the
// finish of a one-lap race, before any touch).
void SwimmingThread::storeThirdManual(uint run, EventPtr& event, uint lane, int side, const Lane& record)
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const EventPtr& touch = record.touchEvent[size_t(side)];
    const uint totalLaps = readHeat(run, [](const SwimmingHeat& heat) { return heat.totalLaps; });
    const qint64 lap = touch ? touch->LogicalChannel() : (totalLaps == 1 ? qint64(Stop) : 1);
    event->setAux(qint64(lane));
    event->setLogicalChannel(lap);
    const qint64 kindFlags = lap == qint64(Stop) ? STOP_BIT_FLAG : LAP_BIT_FLAG;
    const EventPtr stored = model->storeRawEvent(record.bibNumber, event, run, SWIMMING_3_MANUAL_FLAG | kindFlags);
    if (!stored) {
        storeRefused(event);
        return;
    }
    editHeat(run, [&](SwimmingHeat& heat) {
        SwimmingLanes::setOrClear(sideFlags(laneOf(heat, lane), side), SWEnum::FLAG_LANE_TERZO_IMPULSO, false);
    });
    addToResultsList(stored);
}

// A stored time joins the list the operator looks at: the program's own
// while its events are being edited, else the worker's time sequence.
void SwimmingThread::addToResultsList(const EventPtr& stored)
{
    RunningRace* open = race();
    if (!open || !m_program)
        return;
    ResultsListModel* list = nullptr;
    if (m_program->isInEdit())
        list = open->editResultsModel();
    else if (m_program->rightMenuMode() == SWEnum::TIME_SEQUENCE)
        list = open->resultsModel();
    if (list)
        list->addEvent(stored);
}

// --- The lane box ---

boost::optional<uint> SwimmingThread::askLaneNumber() const
{
    const bool from0 = m_program && m_program->isLaneNumberFrom0();
    for (;;) {
        if (isQuitRequested())
            return boost::none;
        QString text;
        const int answer = EventsListModelEx::askInput(tr("Insert the lane number"), text,
                                                       {QString(), QString(), QString(), tr("Ok"), tr("Cancel")},
                                                       DigitsOnly, LaneTextLength, QString());
        if (answer == CancelAnswer || answer == Qiv3Enum::QKEY_ESCAPE || answer == 0)
            return boost::none;
        if (text.trimmed().isEmpty())
            continue;
        bool ok = false;
        const uint number = text.trimmed().toUInt(&ok);
        if (!ok)
            continue;
        if (from0) {
            if (number <= 9)
                return number + 1;
            continue;
        }
        if (number <= 10)
            return number == 0 ? 10u : number;
    }
}

// --- Time and gap lines ---

void SwimmingThread::showTime(const boost::optional<qint64>& ticks, const boost::optional<uint>& format)
{
    const RunningRace* open = race();
    const uint precision = format ? *format : (open ? open->timePrecision() : 0u);
    emit timeChanged(ticks ? DateTime::displayTime(qlonglong(*ticks), precision | Qiv3Enum::QFMT_RUNNING
                                                                            | Qiv3Enum::QLEFT_OVERWRITE)
                           : QString());
}

void SwimmingThread::showGap(const boost::optional<qint64>& ticks, const boost::optional<uint>& format)
{
    const RunningRace* open = race();
    const uint precision = format ? *format : (open ? open->timePrecision() : 0u);
    emit gapChanged(ticks ? DateTime::displayTime(qlonglong(*ticks), precision | Qiv3Enum::QFMT_RUNNING
                                                                           | Qiv3Enum::QLEFT_OVERWRITE)
                          : QString());
}

// Edits call this on the user-interface thread: the timer is started on the
// worker's own, where it lives.
void SwimmingThread::showTimeLater(qint64 ticks)
{
    QMetaObject::invokeMethod(this, [this, ticks] {
        if (!m_showLaterTimer) {
            m_showLaterTimer = new QTimer(this);
            m_showLaterTimer->setSingleShot(true);
            connect(m_showLaterTimer, &QTimer::timeout, this, [this] { showTime(m_timeShownLater); });
        }
        m_timeShownLater = ticks;
        m_showLaterTimer->start(ShowDelayMs);
    });
}

void SwimmingThread::refreshTimeAndGap()
{
    RunningRace* open = race();
    if (!open)
        return;
    const uint run = currentRun();
    const SwimmingHeat heat = swimmingHeat(run);
    const uint flags = heat.flags;
    const bool started = (flags & SWEnum::FLAG_RACE_STARTED) != 0;
    const auto startRunningTime = [this, open] {
        open->setRunningTimeFlag(true);
        const auto hooks = programWorkerHooks();
        if (hooks && hooks->enableRunningTime)
            hooks->enableRunningTime(1);
    };
    const auto showZeroLater = [this] { showTimeLater(0); };
    if (configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI) {
        if (started)
            startRunningTime();
        else
            showZeroLater();
        return;
    }
    const EventPtr winner = winnerEvent();
    if (flags & (SWEnum::FLAG_RACE_FINISH_ONE | SWEnum::FLAG_RACE_FINISH_ALL)) {
        const uint lane = laneAtPosition(run, 1);
        const Lane& record = laneOf(heat, lane == 0 ? 1 : lane);
        const EventPtr& touch = record.touchEvent[size_t(SwimmingLaps::laneSide(heat, lane, poolSides()))];
        if (lane != 0 && touch && touch->Ticks() && heat.startEvent && heat.startEvent->Ticks()) {
            qint64 net = *touch->Ticks() - *heat.startEvent->Ticks();
            DateTime::roundNetTime(net);
            showTimeLater(net);
        }
    } else if (!started) {
        showZeroLater();
    }
    if (flags & SWEnum::FLAG_RACE_FINISH_ALL) {
        const uint last = laneAtPosition(run, 11);
        const EventPtr touch =
            last == 0 ? EventPtr()
                      : laneOf(heat, last).touchEvent[size_t(SwimmingLaps::laneSide(heat, last, poolSides()))];
        if (touch && touch->Ticks() && winner && winner->Ticks()) {
            qint64 gap = *touch->Ticks() - *winner->Ticks();
            DateTime::roundNetTime(gap);
            showGap(gap);
        } else {
            showGap(boost::none);
        }
    } else if (started) {
        startRunningTime();
    }
}

// --- Idle work of one lane ---

void SwimmingThread::idleWork(uint lane)
{
    const uint run = currentRun();
    const uint flags = currentHeatFlags();
    if (flags & SWEnum::FLAG_RACE_STARTED) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        rearmLane(run, lane, now);
        if (!SwimmingRules::isRowingConfiguration(configuration())) {
            for (uint side = 0; side < poolSides(); ++side)
                compareManualAndTouch(run, lane, int(side), now);
        }
        catchUpOutput();
        if (!(currentHeatFlags() & SWEnum::FLAG_RACE_READY))
            checkRelayTakeover(lane, now);
    }
    const Lane record = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane); });
    const uint sides = poolSides();
    bool force = false;
    for (const int side : {0, 1}) {
        ShownFlags& shown = m_shown[lane - 1][size_t(side)];
        const uint word = record.sideFlags(side);
        if (!shown.valid || shown.flags != word)
            force = true;
        shown = {true, word};
    }
    for (uint side = 0; side < sides; ++side)
        refreshLaneDisplay(lane, force, int(side));
}

namespace {

// Net ticks from the start, rounded as the race rounds its net times.
qint64 roundedSince(qint64 ticks, qint64 start)
{
    qint64 net = ticks - start;
    DateTime::roundNetTime(net);
    return net;
}

// A time made by the worker from another one of the lane side: the same
// instant, input and lap.
EventPtr generatedFrom(const Entities::Event& source)
{
    auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    event->setTicks(source.Ticks());
    event->setPhysicalChannel(source.PhysicalChannel());
    event->setLogicalChannel(source.LogicalChannel());
    return event;
}

} // namespace

void SwimmingThread::setLimit(uint run, uint lane, int side, bool limit)
{
    editHeat(run, [&](SwimmingHeat& heat) {
        SwimmingLanes::setOrClear(sideFlags(laneOf(heat, lane), side), SWEnum::FLAG_LANE_LIMITE, limit);
    });
}

// The manual (backup) and official times of a lane side side by side: a
// difference of deltaManual tenths or more, or one of them missing for that
// long, sets the limit mark; with autoManual (autoTouchpad) seconds the
// missing time is made from the other one, for times of this device only.
void SwimmingThread::compareManualAndTouch(uint run, uint lane, int side, qint64 now)
{
    if (!m_program)
        return;
    const qint64 delta = m_program->deltaManual() * TicksPerTenth;
    const qint64 autoManual = m_program->autoManual() * TicksPerSecond;
    const qint64 autoTouch = m_program->autoTouchpad() * TicksPerSecond;
    const auto view = readHeat(run, [lane](const SwimmingHeat& heat) {
        return std::make_tuple(laneOf(heat, lane), heat.startEvent, heat.totalLaps);
    });
    const Lane& record = std::get<0>(view);
    const EventPtr& start = std::get<1>(view);
    if (!start || !start->Ticks())
        return;
    const qint64 startTicks = *start->Ticks();
    const uint laps = record.laps[size_t(side)];
    const uint manualLaps = record.manualLaps[size_t(side)];
    const EventPtr touch = record.touchEvent[size_t(side)];
    const EventPtr manual = record.manualEvent[size_t(side)];
    const auto waited = [&](const Entities::Event& event) {
        return roundedSince(now, startTicks) - roundedSince(event.Ticks_(), startTicks);
    };
    if (laps == manualLaps) {
        if (touch && manual && touch->Ticks() && manual->Ticks() && delta != 0)
            setLimit(run, lane, side,
                     qAbs(roundedSince(*manual->Ticks(), startTicks) - roundedSince(*touch->Ticks(), startTicks))
                         >= delta);
        return;
    }
    if (laps > manualLaps) {
        if (!touch || !touch->Ticks())
            return;
        if (autoManual != 0) {
            const qint64 since = waited(*touch);
            if (since >= 0 && since >= autoManual && (touch->Flag() & OWNER_FLAG)) {
                EventPtr made = generatedFrom(*touch);
                storeAutoManual(run, made, lane, side);
                m_shown[lane - 1][size_t(side)].valid = false;
            }
        } else if (delta != 0) {
            setLimit(run, lane, side, qAbs(*touch->Ticks() - now) >= delta);
        }
        return;
    }
    const SWEnum::Configuration variant = configuration();
    if (variant == SWEnum::CONFIGURAZIONE_MANUALE || variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
        || variant == SWEnum::CONFIGURAZIONE_CLIMBING || manualLaps > std::get<2>(view) || !manual
        || !manual->Ticks())
        return;
    if (autoTouch != 0) {
        const qint64 since = waited(*manual);
        if (since >= 0 && since >= autoTouch && (manual->Flag() & OWNER_FLAG)) {
            EventPtr made = generatedFrom(*manual);
            acceptTouch(run, made, lane, StopSource, GeneratedTouchKind, side);
            for (auto& shown : m_shown)
                shown[size_t(side)].valid = false;
        }
    } else if (delta != 0) {
        setLimit(run, lane, side, qAbs(*manual->Ticks() - now) >= delta);
    }
}

// A relay's take-over: the start pad of the next swimmer against the touch
// of the one coming in (the heat's start for the first), printed as a
// false start when it lies inside the window before or after it.
void SwimmingThread::checkRelayTakeover(uint lane, qint64 now)
{
    if (!m_program)
        return;
    const uint run = currentRun();
    const uint sides = poolSides();
    const auto view = readHeat(run, [lane, sides](const SwimmingHeat& heat) {
        const Lane& record = laneOf(heat, lane);
        const int side = SwimmingLaps::laneSide(heat, lane, sides);
        const bool finished = record.laps[size_t(side)] == heat.totalLaps;
        EventPtr reference = record.touchEvent[size_t(side)] ? record.touchEvent[size_t(side)] : heat.startEvent;
        return std::make_tuple(record.balanceEvent, finished ? EventPtr() : reference, heat.rearmTime);
    });
    const EventPtr& balance = std::get<0>(view);
    const EventPtr& reference = std::get<1>(view);
    if (!balance || !reference || !balance->Ticks() || !reference->Ticks())
        return;
    const qint64 ante = m_program->timeFalseStartAnte() * TicksPerMillisecond;
    const qint64 post = m_program->timeFalseStartPost() * TicksPerMillisecond;
    if (now - balance->Ticks_() >= std::get<2>(view) * TicksPerSecond) {
        clearBalance(run, lane, balance);
        return;
    }
    if (now - reference->Ticks_() < post + 500 * 50)
        return;
    const qint64 difference = balance->Ticks_() - reference->Ticks_();
    if (difference == 0 || (difference < 0 && difference < -ante) || (difference > 0 && difference > post))
        return;
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr) {
        const uint shownLane = m_program->getValueFromLaneNumber(lane);
        printer->printText(1, 2, QStringLiteral("\r\n") + tr("FALSE START LANE %u").replace(QStringLiteral("%u"),
                                                                                           QString::number(shownLane))
                                     + QStringLiteral("\r\n"));
        const bool advance = difference < 0;
        printer->printText(0, 0, advance ? tr("ADVANCE  ") : tr("DELAY    "));
        printer->printTime(0, 0, getTimePrintFlags(difference) | open->timePrecision() | TimeDifferenceFormat,
                           qAbs(difference), advance ? '-' : '+', 0, true);
    }
    clearBalance(run, lane, balance);
}

void SwimmingThread::clearBalance(uint run, uint lane, const EventPtr& balance)
{
    editHeat(run, [&](SwimmingHeat& heat) {
        EventPtr& kept = laneOf(heat, lane).balanceEvent;
        if (kept == balance)
            kept.reset();
    });
}

void SwimmingThread::saveInfoIndex(int index)
{
    m_infoIndex.store(index);
    if (RunningRace* open = race())
        open->saveValue(InfoIndexKey, QString::number(index));
}

// One stored row per turn is sent out, in list order. An index beyond the
// rows (rows removed, an older "InfoIndex") is set back to the row count:
// counting it up would never meet the rows again, and nothing stored later
// would be sent for the rest of the race.
void SwimmingThread::catchUpOutput()
{
    EventsListModelEx* model = events();
    if (!model)
        return;
    const int rows = model->count(false);
    const int index = m_infoIndex.load();
    if (index == rows)
        return;
    if (index > rows || index < 0) {
        saveInfoIndex(rows);
        return;
    }
    const EventPtr event = model->get(index);
    saveInfoIndex(index + 1);
    if (event && event->LogicalChannel() != 0)
        sendOutCaughtUp(event);
}

void SwimmingThread::sendOutCaughtUp(const EventPtr& event)
{
    RunningRace* open = race();
    SerialOutput* serial = open ? open->serial() : nullptr;
    const qint64 flags = event->Flag();
    if (flags & SKIPPED_FLAG) {
        if (configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI)
            return;
        if (serial)
            serial->serialOutEvent(true, true, event, 'S', false);
        printResults(event, 0);
        return;
    }
    if (event->Aux() && (flags & AUX_BIT_FLAG))
        return;
    const uint run = event->Run();
    const uint bib = event->BibNumber();
    const auto found = readHeat(run, [bib](const SwimmingHeat& heat) {
        for (uint lane = SwimmingLanes::FirstLane; lane <= SwimmingLanes::LastLane; ++lane) {
            if (laneOf(heat, lane).bibNumber == bib)
                return std::make_pair(lane, laneOf(heat, lane));
        }
        return std::make_pair(0u, Lane());
    });
    const uint lane = found.first;
    if (lane == 0 || !(found.second.flags & SWEnum::FLAG_LANE_ABITATA))
        return;
    const auto send = [serial, &event](char code) {
        if (serial)
            serial->serialOutEvent(true, true, event, code, false);
    };
    if (flags & ANN_FLAG) {
        send('a');
    } else if (flags & NA_FLAG) {
        send('A');
    } else if (flags & SQ_FLAG) {
        send('Q');
    } else if (flags & SWIMMING_MANUAL_FLAG) {
        const SWEnum::Configuration variant = configuration();
        if (variant != SWEnum::CONFIGURAZIONE_MANUALE && variant != SWEnum::CONFIGURAZIONE_CANOTTAGGIO
            && variant != SWEnum::CONFIGURAZIONE_CLIMBING)
            printResults(event, lane);
    } else {
        send('0');
        printResults(event, lane);
        const uint position = found.second.arrival;
        BoardOutput* board = open ? open->displayboard() : nullptr;
        if (board && run == currentRun() && position <= MaxBoardPosition)
            showCaughtUpOnBoard(*board, *event, position);
    }
}

// A result caught up on board 0: the ranking line cleared and the result
// shown (not the winner's, whom the ranking shows), then the athlete on
// course again unless the boards stop at the first arrival and it is in.
void SwimmingThread::showCaughtUpOnBoard(BoardOutput& board, const Entities::Event& event, uint position)
{
    const uint run = currentRun();
    if (position == 0 || (position >= 2 && position <= uint(LaneCount))) {
        const RunningRace* open = race();
        board.sendCommand(0, ClearResultCode, 0u, 0, RankingChannel, ResultClearMode, boost::none, boost::none,
                          boost::none, false);
        board.sendCommand(0, ShowResultCode, event.BibNumber(), run, uint(event.LogicalChannel()),
                          open ? uint(open->displayMode()) : AthleteMode, board.stopHold() / HalfHold,
                          board.lapHold() / HalfHold, boost::none, false);
    }
    if (winnerEvent() && board.property("stopAfterFirstArrival").toBool())
        return;
    const BoardOutput::BoardAthlete onCourse = board.slotAthlete(BoardOutput::RunningAthleteSlot);
    board.sendCommand(0, ShowAthleteCode, onCourse.bibNumber, run, RankingChannel, AthleteMode, boost::none,
                      boost::none, boost::none, false);
}

// --- What the acceptance and the heat rebuilding take over ---

// The official touch of a lane side: a touch after the lane's last lap, or
// one from the lap input before the side is armed again, is kept as
// skipped; an accepted one counts the lap, disarms the side, finishes the
// lane on its last lap, and for the current heat ranks it and shows it.
void SwimmingThread::acceptTouch(uint run, EventPtr& event, uint lane, int source, qint64 kind,
                                 const boost::optional<int>& side)
{
    EventsListModelEx* model = events();
    if (!model || !SwimmingLanes::isLane(lane) || !event->Ticks())
        return;
    const int touchSide = side ? *side : expectedSide(event, run, lane);
    if (touchSide < 0 || touchSide > 1)
        return;
    const uint sides = poolSides();
    const SWEnum::Configuration variant = configuration();
    const bool rowing = SwimmingRules::isRowingConfiguration(variant);
    SwimmingHeat heat = swimmingHeat(run);
    const Lane record = laneOf(heat, lane);
    const uint flags = record.sideFlags(touchSide);
    const qint64 disqualified = (flags & SWEnum::FLAG_LANE_SQUALIFICATO) ? SQ_FLAG : 0;
    const qint64 kindFlags =
        (kind == KeyboardKind ? KEYB_FLAG : 0) | (kind == GeneratedTouchKind ? SWIMMING_AUTO_FLAG : 0);
    const bool heatRunning =
        (heat.flags & SWEnum::FLAG_RACE_STARTED) && !(heat.flags & SWEnum::FLAG_RACE_FINISH_ALL);
    const bool current = run == currentRun();
    const uint lap = SwimmingLaps::nextLap(heat, lane, touchSide, sides, false);
    event->setAux(qint64(lane));
    const auto keepSkipped = [&](qint64 skippedFlags) {
        const EventPtr kept = model->skipRawEvent(event, run, skippedFlags);
        if (!kept) {
            storeRefused(event);
            return;
        }
        if (current)
            addToResultsList(kept);
    };
    const auto keepAfterTheLastLap = [&] {
        event->setLogicalChannel(qint64(Stop));
        keepSkipped(STOP_BIT_FLAG | kindFlags | disqualified);
    };
    if (lap > heat.totalLaps) {
        keepAfterTheLastLap();
        return;
    }
    if (!rowing && !(flags & SWEnum::FLAG_LANE_ARMATA) && source != StopSource) {
        // Before the side's rearm time: kept, and the running time goes on.
        if (heatRunning)
            raiseRunningTimeFlags(true);
        keepSkipped(LAP_BIT_FLAG);
        return;
    }
    qint64 baseFlags = LAP_BIT_FLAG;
    uint rowingLaps = 0;
    if (!rowing) {
        const bool finish = lap == heat.totalLaps;
        if (finish && (flags & SWEnum::FLAG_LANE_ABITATA))
            raiseRunningTimeFlags(false);
        baseFlags = finish ? STOP_BIT_FLAG : LAP_BIT_FLAG;
        // The stored lap is the one counted, whatever the impulse predicted
        // when it arrived (a touch made from a manual time, laps edited
        // meanwhile).
        event->setLogicalChannel(finish ? qint64(Stop) : qint64(lap));
    } else {
        const qint64 channel = event->LogicalChannel();
        if (channel != qint64(heat.totalLaps) && channel != qint64(Stop)) {
            rowingLaps = uint(channel);
        } else {
            if (record.laps[size_t(touchSide)] == heat.totalLaps) {
                keepAfterTheLastLap();
                return;
            }
            event->setLogicalChannel(qint64(Stop));
            baseFlags = STOP_BIT_FLAG;
            rowingLaps = heat.totalLaps;
            if (current) {
                raiseRunningTimeFlags(false);
                pulseOutput();
            }
        }
        if (rowingLaps > heat.leaderLap && current) {
            if (const auto workers = programWorkerHooks(); workers && workers->loadSoftwareTimer)
                workers->loadSoftwareTimer(PrgSwimming::RearmTimer, uint(heat.rearmTime * 100));
        }
    }
    const qint64 touchFlags = baseFlags | kindFlags | disqualified;
    const EventPtr& previous = record.touchEvent[size_t(touchSide)];
    boost::optional<qint64> split;
    if (previous && previous->Ticks())
        split = *event->Ticks() - *previous->Ticks();
    else if (event->LogicalChannel() == 1 && heat.startEvent && heat.startEvent->Ticks())
        split = *event->Ticks() - *heat.startEvent->Ticks();
    const EventPtr stored = model->storeRawEvent(record.bibNumber, event, run, touchFlags);
    if (!stored) {
        storeRefused(event);
        return;
    }
    const qint64 physical = event->PhysicalChannel();
    const bool threeManual = SwimmingRules::isThreeManualConfiguration(variant);
    const Lane counted = editHeat(run, [&](SwimmingHeat& memory) {
        Lane& found = laneOf(memory, lane);
        found.touchEvent[size_t(touchSide)] = stored;
        if (!rowing) {
            SwimmingLaps::nextLap(memory, lane, touchSide, sides, true);
        } else {
            found.laps[size_t(touchSide)] = rowingLaps;
            memory.leaderLap = std::max(memory.leaderLap, rowingLaps);
        }
        uint& word = sideFlags(found, touchSide);
        word &= ~uint(SWEnum::FLAG_LANE_ARMATA);
        found.flags |= SWEnum::FLAG_LANE_VARIATA;
        found.flags2 |= SWEnum::FLAG_LANE_VARIATA;
        if (found.laps[size_t(touchSide)] == memory.totalLaps)
            word |= SWEnum::FLAG_LANE_ARRIVATA;
        const EventPtr& manual = found.manualEvent[size_t(touchSide)];
        if (threeManual && (word & SWEnum::FLAG_LANE_SECONDO_IMPULSO)
            && !(manual && manual->PhysicalChannel() == physical))
            word = (word & ~uint(SWEnum::FLAG_LANE_SECONDO_IMPULSO)) | SWEnum::FLAG_LANE_TERZO_IMPULSO;
        return found;
    });
    if (SwimmingRules::isButtonOnPadConfiguration(variant) && kind != GeneratedTouchKind)
        storeButtonAsManual(run, *event, lane, touchSide, record.bibNumber, touchFlags);
    handOn(QStringLiteral("acceptTouch %1/%2 source %3 kind %4 side %5 lap %6")
               .arg(run)
               .arg(lane)
               .arg(source)
               .arg(kind)
               .arg(touchSide)
               .arg(stored->LogicalChannel()));
    if (disqualified || !(flags & SWEnum::FLAG_LANE_ABITATA)) {
        if (heatRunning)
            raiseRunningTimeFlags(true);
        if (current)
            addToResultsList(stored);
        return;
    }
    if (!current) {
        calcRanking(run, nullptr, SilentRanking);
        return;
    }
    showAcceptedTouch(run, lane, touchSide, kind, stored, counted, split);
    addToResultsList(stored);
}

// The lane button of the manual configurations is its manual time too.
void SwimmingThread::storeButtonAsManual(uint run, const Entities::Event& touch, uint lane, int side, uint bibNumber,
                                         qint64 touchFlags)
{
    EventsListModelEx* model = events();
    EventPtr copy = RawEventsListModel::copyOf(touch);
    const EventPtr manual =
        model ? model->storeRawEvent(bibNumber, copy, run, touchFlags | SWIMMING_MANUAL_FLAG | SWIMMING_AUTO_FLAG)
              : EventPtr();
    if (!manual) {
        qCWarning(lcPrgs) << "The manual time of lane" << lane << "of heat" << run << "was not stored";
        return;
    }
    const uint sides = poolSides();
    editHeat(run, [&](SwimmingHeat& memory) {
        laneOf(memory, lane).manualEvent[size_t(side)] = manual;
        SwimmingLaps::nextManualLap(memory, lane, side, sides, true);
    });
}

// The current heat's touch ranked and shown: its lane time, the boards, the
// running time of the lanes still swimming, and the lane's display.
void SwimmingThread::showAcceptedTouch(uint run, uint lane, int side, qint64 kind, const EventPtr& stored,
                                       const Lane& counted, const boost::optional<qint64>& split)
{
    Q_UNUSED(split)
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr;
    const uint totalLaps = readHeat(run, [](const SwimmingHeat& heat) { return heat.totalLaps; });
    if (kind == KeyboardKind) {
        // The leader's line of the static ranking is cleared when the key
        // stops the lane that leads it.
        const auto leading = ranking ? ranking->heatRankingState() : RankingsListModelEx::HeatRankingState();
        if (board && leading.rows > 0 && leading.laneOfFirst == lane)
            board->sendCommand(1, LeaderLaneCode, 0u, run, RankingChannel, ResultClearMode, boost::none, boost::none,
                               boost::none, false);
        if (nextLap(run, lane, side, false) == totalLaps) {
            editHeat(run, [&](SwimmingHeat& memory) {
                sideFlags(laneOf(memory, lane), side) |= SWEnum::FLAG_LANE_IN_ARRIVO;
            });
        }
    }
    const int rankedBefore = ranking ? ranking->getRankCount() : 0;
    calcRanking(run, ranking, 0);
    const bool finish = stored->LogicalChannel() == qint64(Stop);
    const uint displayMode = open ? uint(open->displayMode()) : AthleteMode;
    const uint position = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane).arrival; });
    if (finish) {
        editHeat(run, [&](SwimmingHeat& memory) {
            memory.flags |= SWEnum::FLAG_RACE_FINISH_ONE;
            // An arrival that moved others: their lines are shown again.
            if (position == uint(rankedBefore + 1))
                return;
            for (Lane& other : memory.lanes) {
                uint& word = sideFlags(other, side);
                if (word & SWEnum::FLAG_LANE_ARRIVATA)
                    word |= SWEnum::FLAG_LANE_VARIATA;
            }
        });
        emit uiStatusRefresh();
        if (board) {
            if (open->displayFlag(1, 1) || open->displayFlag(1, 2))
                board->sendCommand(0, ClearResultCode, 0u, 0, RankingChannel, ResultClearMode, boost::none,
                                   boost::none, boost::none, false);
            board->sendCommand(1, ClearResultCode, 0u, 0, RankingChannel, ResultClearMode, boost::none, boost::none,
                               boost::none, false);
            board->sendCommand(1, ShowResultCode, counted.bibNumber, run, Stop, displayMode, boost::none, boost::none,
                               boost::none, false);
            if (position % 10 == 1)
                board->sendCommand(0, ShowResultCode, counted.bibNumber, run, Stop, displayMode,
                                   board->stopHold() / HalfHold, board->lapHold() / HalfHold, boost::none, false);
            if (kind == GeneratedTouchKind)
                board->sendCommand(1, ShowResultCode, 0u, run, Stop, displayMode, boost::none, boost::none,
                                   boost::none, false);
        }
    }
    if (!finish && position <= MaxBoardPosition && board)
        showLapOnBoards(*board, run, counted.bibNumber, counted.laps[size_t(side)], position, kind);
    const SwimmingHeat heat = swimmingHeat(run);
    if (!(heat.flags & SWEnum::FLAG_RACE_FINISH_ALL)) {
        raiseRunningTimeFlags(true);
        for (uint other = SwimmingLanes::FirstLane; other <= SwimmingLanes::LastLane; ++other) {
            const uint word = laneOf(heat, other).flags;
            constexpr uint Swimming = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA | SWEnum::FLAG_LANE_PARTITA;
            if ((word & Swimming) != Swimming || (word & SWEnum::FLAG_LANE_ARRIVATA))
                continue;
            if (board) {
                const uint bib = laneOf(heat, other).bibNumber;
                if (!(winnerEvent() && board->property("stopAfterFirstArrival").toBool()))
                    board->sendCommand(0, ShowAthleteCode, bib, run, RankingChannel, AthleteMode, boost::none,
                                       boost::none, boost::none, false);
                board->sendCommand(1, ShowAthleteCode, bib, run, RankingChannel, AthleteMode, boost::none, boost::none,
                                   boost::none, false);
            }
            break;
        }
    }
    if ((counted.sideFlags(side) & SWEnum::FLAG_LANE_PRESENTE) && heat.startEvent && heat.startEvent->Ticks()) {
        const qint64 net = roundedNet(*stored->Ticks() - *heat.startEvent->Ticks());
        emit laneTimeChanged(lane, side,
                             DateTime::displayTime(qlonglong(net), (open ? open->timePrecision() : 0u)
                                                                       | Qiv3Enum::QFMT_RUNNING
                                                                       | Qiv3Enum::QLEFT_OVERWRITE));
    }
    showSplitOrGap(heat, stored, finish || position > MaxBoardPosition, position);
    refreshLaneDisplay(lane, true, side);
}

// A lap counted on the boards: board 1 always, board 0 for the leader or
// with the lap option, while laps are held on it at all.
void SwimmingThread::showLapOnBoards(BoardOutput& board, uint run, uint bibNumber, uint lap, uint position,
                                     qint64 kind)
{
    const RunningRace* open = race();
    const uint displayMode = open ? uint(open->displayMode()) : AthleteMode;
    const bool onBoardZero = (board.showLap() || position % 10 == 1) && board.lapHold() / HalfHold != 0;
    if (onBoardZero)
        board.sendCommand(0, ClearResultCode, 0u, 0, RankingChannel, ResultClearMode, boost::none, boost::none,
                          boost::none, false);
    board.sendCommand(1, ClearResultCode, 0u, 0, RankingChannel, ResultClearMode, boost::none, boost::none,
                      boost::none, false);
    board.sendCommand(1, ShowResultCode, bibNumber, run, lap, displayMode, boost::none, boost::none, boost::none,
                      false);
    if (onBoardZero)
        board.sendCommand(0, ShowResultCode, bibNumber, run, lap, displayMode, board.stopHold() / HalfHold,
                          board.lapHold() / HalfHold, boost::none, false);
    if (kind == GeneratedTouchKind)
        board.sendCommand(1, ShowResultCode, 0u, run, lap, displayMode, boost::none, boost::none, boost::none, false);
}

// The leader's split is held on the time line for 2 s; once the winner is
// in, the winner's time and, with every lane in, the last one's gap.
void SwimmingThread::showSplitOrGap(const SwimmingHeat& heat, const EventPtr& touch, bool finishOrUnshown,
                                    uint position)
{
    constexpr uint SplitHoldSteps = 200;
    if (!heat.startEvent || !heat.startEvent->Ticks() || !touch->Ticks())
        return;
    const auto workers = programWorkerHooks();
    const auto stopSplit = [&workers] {
        if (workers && workers->stopSoftwareTimer)
            workers->stopSoftwareTimer(PrgSwimming::SplitHoldTimer);
    };
    const qint64 net = roundedNet(*touch->Ticks() - *heat.startEvent->Ticks());
    const EventPtr winner = winnerEvent();
    if (!finishOrUnshown) {
        if (position % 10 != 1 || touch == winner)
            return;
        stopSplit();
        setLastGap(net);
        if (workers && workers->loadSoftwareTimer)
            workers->loadSoftwareTimer(PrgSwimming::SplitHoldTimer, SplitHoldSteps);
        return;
    }
    if (!winner || !winner->Ticks())
        return;
    stopSplit();
    if (touch == winner) {
        setLastGap(net);
        showTime(net);
    } else if (heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) {
        const qint64 gap = net - roundedNet(*winner->Ticks() - *heat.startEvent->Ticks());
        setLastGap(gap);
        showGap(gap);
    }
}

// A manual (backup) time of a lane side, on its own lap counter: a press
// within 2 s of the side's last one (the start before any) is its repeat,
// and a press after the last lap is kept as skipped; neither counts.
void SwimmingThread::storeManual(uint run, EventPtr& event, uint lane, const boost::optional<int>& side)
{
    constexpr qint64 RepeatTicks = 2 * TicksPerSecond;
    EventsListModelEx* model = events();
    if (!model || !SwimmingLanes::isLane(lane) || !event->Ticks())
        return;
    const int manualSide = side ? *side : expectedSide(event, run, lane);
    const uint sides = poolSides();
    struct Seen
    {
        uint next = 0;
        uint counted = 0;
        uint totalLaps = 0;
        uint bib = 0;
        uint flags = 0;
        EventPtr reference;
    };
    const Seen seen = readHeat(run, [&](SwimmingHeat heat) {
        const Lane& record = laneOf(heat, lane);
        Seen view{0, record.manualLaps[size_t(manualSide)], heat.totalLaps, record.bibNumber,
                  record.sideFlags(manualSide), record.manualEvent[size_t(manualSide)]};
        if (!view.reference)
            view.reference = heat.startEvent;
        view.next = SwimmingLaps::nextManualLap(heat, lane, manualSide, sides, false);
        return view;
    });
    event->setAux(qint64(lane));
    const auto channelOf = [&seen](uint lap) { return lap == seen.totalLaps ? qint64(Stop) : qint64(lap); };
    const auto kindOfChannel = [](qint64 channel) { return channel == qint64(Stop) ? STOP_BIT_FLAG : LAP_BIT_FLAG; };
    EventPtr kept;
    if (seen.next > seen.totalLaps) {
        // Kept as a finish, as a touch after the last lap is.
        event->setLogicalChannel(qint64(Stop));
        kept = model->skipRawEvent(event, run, SWIMMING_MANUAL_FLAG | STOP_BIT_FLAG);
    } else if (!seen.reference || !seen.reference->Ticks()) {
        // Neither an earlier press nor a start to count it from.
        return;
    } else if (*event->Ticks() - *seen.reference->Ticks() < RepeatTicks) {
        event->setLogicalChannel(channelOf(seen.counted));
        kept = model->skipRawEvent(event, run, SWIMMING_MANUAL_FLAG | kindOfChannel(event->LogicalChannel()));
    } else {
        event->setLogicalChannel(channelOf(seen.next));
        const qint64 disqualified = (seen.flags & SWEnum::FLAG_LANE_SQUALIFICATO) ? SQ_FLAG : 0;
        kept = model->storeRawEvent(seen.bib, event, run,
                                    disqualified | SWIMMING_MANUAL_FLAG | kindOfChannel(event->LogicalChannel()));
        if (kept) {
            editHeat(run, [&](SwimmingHeat& heat) {
                laneOf(heat, lane).manualEvent[size_t(manualSide)] = kept;
                SwimmingLaps::nextManualLap(heat, lane, manualSide, sides, true);
                uint& word = sideFlags(laneOf(heat, lane), manualSide);
                word = (word & ~uint(SWEnum::FLAG_LANE_PRIMO_IMPULSO)) | SWEnum::FLAG_LANE_SECONDO_IMPULSO;
            });
            if (run == currentRun())
                refreshResultsList();
        }
    }
    if (!kept) {
        storeRefused(event);
        return;
    }
    if (run == currentRun())
        addToResultsList(kept);
    handOn(QStringLiteral("storeManual %1/%2 side %3").arg(run).arg(lane).arg(manualSide));
}

// A manual time the worker made from the touch of a lane side that had
// none: counted as the side's manual time, the lap's third impulse next.
void SwimmingThread::storeAutoManual(uint run, EventPtr& event, uint lane, int side)
{
    EventsListModelEx* model = events();
    if (!model || !SwimmingLanes::isLane(lane) || side < 0 || side > 1)
        return;
    const uint sides = poolSides();
    const auto seen = readHeat(run, [lane, side](const SwimmingHeat& heat) {
        const Lane& record = laneOf(heat, lane);
        return std::make_pair(record.bibNumber, record.sideFlags(side));
    });
    event->setPhysicalChannel(0);
    event->setAux(qint64(lane));
    const qint64 disqualified = (seen.second & SWEnum::FLAG_LANE_SQUALIFICATO) ? SQ_FLAG : 0;
    const qint64 kindFlags = event->LogicalChannel() == qint64(Stop) ? STOP_BIT_FLAG : LAP_BIT_FLAG;
    const EventPtr stored =
        model->storeRawEvent(seen.first, event, run, disqualified | SWIMMING_MANUAL_FLAG | SWIMMING_AUTO_FLAG | kindFlags);
    if (!stored) {
        // Made here, it waits in no buffer: the next idle turn makes it again.
        qCWarning(lcPrgs) << "The manual time made for lane" << lane << "of heat" << run << "was not stored";
        return;
    }
    editHeat(run, [&](SwimmingHeat& heat) {
        laneOf(heat, lane).manualEvent[size_t(side)] = stored;
        SwimmingLaps::nextManualLap(heat, lane, side, sides, true);
        uint& word = sideFlags(laneOf(heat, lane), side);
        word = (word & ~uint(SWEnum::FLAG_LANE_SECONDO_IMPULSO)) | SWEnum::FLAG_LANE_TERZO_IMPULSO;
    });
    if (run == currentRun()) {
        if (m_program && !m_program->isInEdit() && m_program->rightMenuMode() == SWEnum::TIME_SEQUENCE)
            addToResultsList(stored);
        else
            refreshResultsList();
    }
    handOn(QStringLiteral("storeManual %1/%2 side %3").arg(run).arg(lane).arg(side));
}

// A start pad's release: stored as the lane's balance of the current heat,
// against which the relay's take-over is checked.
void SwimmingThread::storeBalance(EventPtr& event, uint lane)
{
    EventsListModelEx* model = events();
    if (!model || !SwimmingLanes::isLane(lane) || event->LogicalChannel() == qint64(Stop))
        return;
    const uint run = currentRun();
    const uint bib = readHeat(run, [lane](const SwimmingHeat& heat) { return laneOf(heat, lane).bibNumber; });
    event->setLogicalChannel(qint64(Qiv3Enum::QSWIMMING_BALANCE));
    event->setAux(qint64(lane));
    const EventPtr stored = model->storeRawEvent(bib, event, run, AUX_BIT_FLAG);
    if (!stored) {
        storeRefused(event);
        return;
    }
    editHeat(run, [&](SwimmingHeat& heat) { laneOf(heat, lane).balanceEvent = stored; });
    handOn(QStringLiteral("storeBalance %1/%2").arg(run).arg(lane));
}

void SwimmingThread::refreshResultsList()
{
    RunningRace* open = race();
    if (!open || !m_program)
        return;
    if (ResultsListModel* list = m_program->isInEdit() ? open->editResultsModel() : open->resultsModel())
        list->refresh();
}

namespace {

// The state the lane line shows for one side's flags; other: the flags of
// the lane's other side and the laps of both.
SWEnum::StatusLane laneStatus(uint flags, uint other, const std::array<uint, 2>& laps, int side, uint sides)
{
    if (!(flags & SWEnum::FLAG_LANE_PRESENTE))
        return SWEnum::STATUS_LANE_DISABIL;
    if (!(flags & SWEnum::FLAG_LANE_ABITATA))
        return SWEnum::STATUS_LANE_VUOTA;
    if (!(flags & SWEnum::FLAG_LANE_PARTITA))
        return SWEnum::STATUS_LANE_PRESENTE;
    SWEnum::StatusLane status =
        (flags & SWEnum::FLAG_LANE_ARMATA) ? SWEnum::STATUS_LANE_ARMATA : SWEnum::STATUS_LANE_INIBITA;
    if (flags & SWEnum::FLAG_LANE_IN_ARRIVO) {
        // With two ends the finish comes at this end only once the swimmer
        // has turned at the other one.
        const bool turned = sides < 2
                            || ((other & SWEnum::FLAG_LANE_ARMATA)
                                && laps[size_t(1 - side)] == laps[size_t(side)] + 1);
        if (turned)
            status = SWEnum::STATUS_LANE_ARRIVO;
    }
    if (flags & SWEnum::FLAG_LANE_ARRIVATA)
        status = SWEnum::STATUS_LANE_ARRIVATA;
    return status;
}

} // namespace

void SwimmingThread::refreshLaneDisplay(uint lane, bool force, int side)
{
    if (!SwimmingLanes::isLane(lane) || side < 0 || side > 1)
        return;
    const uint run = currentRun();
    const uint sides = poolSides();
    // The changed mark is taken in the same step as the flags are read.
    const auto seen = editHeat(run, [&](SwimmingHeat& heat) {
        uint& word = sideFlags(laneOf(heat, lane), side);
        const bool changed = (word & SWEnum::FLAG_LANE_VARIATA) != 0;
        word &= ~uint(SWEnum::FLAG_LANE_VARIATA);
        return std::make_tuple(changed, laneOf(heat, lane), heat.startEvent);
    });
    const Lane& record = std::get<1>(seen);
    const EventPtr& start = std::get<2>(seen);
    const uint flags = record.sideFlags(side);
    SWEnum::StatusLane status = laneStatus(flags, record.sideFlags(1 - side), record.laps, side, sides);
    bool emitting = force || std::get<0>(seen);
    if ((flags & SWEnum::FLAG_LANE_LIMITE) && (flags & SWEnum::FLAG_LANE_PARTITA)) {
        qint64 now = 0;
        DateTime::getCurrentTicks(now);
        if ((now / TicksPerTenth) % 20 < 10)
            status = (flags & SWEnum::FLAG_LANE_ARRIVATA) ? SWEnum::STATUS_LANE_LIMITE_ARRIVATA
                                                          : SWEnum::STATUS_LANE_LIMITE;
        emitting = true;
    }
    if (emitting) {
        const RunningRace* open = race();
        const auto sideTime = [&](int timed) {
            const EventPtr& touch = record.touchEvent[size_t(timed)];
            if (!touch || !touch->Ticks() || !start || !start->Ticks())
                return QString();
            return DateTime::displayTime(qlonglong(roundedNet(*touch->Ticks() - *start->Ticks())),
                                         (open ? open->timePrecision() : 0u) | Qiv3Enum::QFMT_RUNNING
                                             | Qiv3Enum::QLEFT_OVERWRITE);
        };
        if (flags & SWEnum::FLAG_LANE_RITIRATO) {
            for (const int each : {0, 1}) {
                emit laneFlagChanged(lane, each, SWEnum::STATUS_LANE_RITIRO, 0);
                emit laneTimeChanged(lane, each, QString());
                emit laneLapChanged(lane, each, 0);
            }
        } else if (flags & SWEnum::FLAG_LANE_SQUALIFICATO) {
            for (const int each : {0, 1})
                emit laneFlagChanged(lane, each, SWEnum::STATUS_LANE_SQUAL, 0);
        } else if (status == SWEnum::STATUS_LANE_VUOTA || status == SWEnum::STATUS_LANE_DISABIL) {
            for (const int each : {0, 1}) {
                emit laneFlagChanged(lane, each, SWEnum::STATUS_LANE_VUOTA, 0);
                emit laneTimeChanged(lane, each, QString());
            }
        } else if (status == SWEnum::STATUS_LANE_ARRIVATA || status == SWEnum::STATUS_LANE_LIMITE_ARRIVATA
                   || status == SWEnum::STATUS_LANE_INIBITA) {
            emit laneFlagChanged(lane, side, status, record.rank);
            emit laneTimeChanged(lane, side, sideTime(side));
        } else {
            emit laneFlagChanged(lane, side, (flags & SWEnum::FLAG_LANE_LOCKED) ? SWEnum::STATUS_LANE_BLOCCATA : status,
                                 0);
            emit laneTimeChanged(lane, side, QString());
        }
        if (!(flags & SWEnum::FLAG_LANE_RITIRATO)) {
            emit laneLapChanged(lane, side, record.laps[size_t(side)]);
            refreshLapNumber();
        }
    }
    editHeat(run, [&](SwimmingHeat& heat) {
        sideFlags(laneOf(heat, lane), side) &= ~uint(SWEnum::FLAG_LANE_LIMITE);
    });
}

void SwimmingThread::refreshLapNumber()
{
    const SwimmingHeat heat = swimmingHeat(currentRun());
    emit lapNumberChanged(QString::number(heat.leaderLap), QString::number(heat.totalLaps));
}

} // namespace Kx::Qiv3::UI
