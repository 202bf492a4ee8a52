/*
 * Arms the repeating events that keep running times fresh on the boards and serves their ticks.
 * runCyclicFunction asks RefreshStart, under the board mutex, whether the command has a time to
 * run and records the page state; it then frees the mutex and arms the serial event or the
 * channel's. The scheduler later calls sendSerialRunningTime, or onChannelTick, which runs the
 * refreshers stored by channel and address. The arming mutexes make the look at an event and its
 * arming one step.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "events/serialoutput.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The boards count their running time this far behind the phase of the
// serial lines' record: the record is sent ahead of the boards.
constexpr qint64 SerialRecordAdvanceTicks = 5000;
constexpr qint64 ChannelEventToleranceTicks = 5000;
constexpr qint64 SerialEventToleranceTicks = 500;
constexpr uint TenthsRefreshMs = 100;
constexpr uint SecondsRefreshMs = 1000;
constexpr uint SerialRefreshMs = 100;
// The serial event keeps off the scheduler's two top slots.
constexpr uint SerialEventMode = 1;
constexpr uint ChannelEventMode = 0;
// A dual-lane track's status once its athlete has finished.
constexpr uint StoppedTrackStatus = 2;

qint64 cyclicTicksNow()
{
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    return now;
}

} // namespace

CyclicDisplayboard::CyclicDisplayboard(RunningRace* race, QObject* parent) : FunctionDisplayboard(race, parent) {}

uint CyclicDisplayboard::runCyclicFunction(DisplayboardCommand command, uint boardType, uint line,
                                           const LineRefresher& refresher, uint /*column*/, uint channel,
                                           uint cyclicEvent, bool showsRunningTime)
{
    const qint64 now = cyclicTicksNow();
    const bool serial = cyclicEvent == SerialEvent;
    // The serial event passes with any channel number, because its arming never indexes by
    // channel.
    if (!serial && channel >= uint(ChannelCount))
        return NothingToRefresh;
    RefreshStart::Answer start;
    {
        QMutexLocker board(&boardMutex());
        start = RefreshStart::find(race(), command, boardType, channel, cyclicEvent, stopAfterFirstArrival());
        switch (start.outcome) {
        case RefreshStart::Outcome::NothingToRun:
            return NothingToRefresh;
        case RefreshStart::Outcome::ArmNothing:
            // This outcome stores no refresher and arms no event; the answer only tells whether
            // channel 1 already holds this refresher for the line.
            return holdsSameRefresher(1, line, refresher) ? RefresherKept : RefreshArmed;
        case RefreshStart::Outcome::Run:
            break;
        }
        // The command is this call's own copy, so the caller's record keeps its group.
        if (start.group)
            command.groupIndex = start.group;
        if (start.updatesPageState)
            recordPageState(line, command, start, boardType, channel);
    }
    // The events are armed with the board free: arming and stopping wait for
    // passes that may be waiting for it.
    if (serial)
        return armSerialRefresh(command, start, now, showsRunningTime);
    return armChannelRefresh(command, boardType, line, refresher, channel, start, now, showsRunningTime);
}

// The caller holds the board mutex. This must come before the arming, where shownBaseTicks reads
// the base stored here; when the answer does not replace the base, the earlier one stays in force.
void CyclicDisplayboard::recordPageState(uint line, const DisplayboardCommand& command,
                                         const RefreshStart::Answer& start, uint boardType, uint channel)
{
    BoardPageState& state = boardPageState(line);
    state.event = start.event;
    state.startTicks = start.startTicks;
    if (start.replacesBaseTicks)
        state.baseTicks = start.baseTicks;
    state.bibNumber = start.pageBibNumber;
    state.run = start.pageRun;
    state.displayMode = command.displayMode;
    state.channel = channel;
    state.boardType = boardType;
}

qint64 CyclicDisplayboard::shownBaseTicks(const DisplayboardCommand& command, uint address)
{
    // Only a total time is shifted: a phase start of 100000 with a base of 30000 and no delay
    // gives a reference of 70000. A page without a recorded base counts as 0.
    if (command.displayMode != Qiv3Enum::SHOW_TOTAL)
        return 0;
    QMutexLocker board(&boardMutex());
    return boardPageState(address).baseTicks.value_or(0);
}

uint CyclicDisplayboard::armSerialRefresh(const DisplayboardCommand& command, const RefreshStart::Answer& start,
                                          qint64 now, bool showsRunningTime)
{
    // Done before the early returns below, so the rankings follow the command's group even when no
    // event gets armed.
    if (RankingsListModelEx* rankings = rankingsModel())
        rankings->setRankGroup(command.groupIndex);
    const CyclicScheduler* events = scheduler();
    if (!events)
        return RefreshArmed;
    QMutexLocker arming(&m_serialArmMutex);
    const qint64 delay = tickDelayTicks();
    // Outside swimming a running event keeps its phase. In swimming the code goes on, and the
    // event is stopped and armed again from the new reference.
    if (events->isActive(int(SerialEvent)) && raceProgramType() != RaceParameters::SwimmingProgram) {
        if (isDualLaneRace() && delay == 0)
            sendSerialRunningTime(0);
        return RefresherKept;
    }
    // With a phase start of 100000 and no base, a delay of 8000 gives 108000 - 5000 = 103000,
    // while a delay of 2000 is below the advance and gives 102000.
    qint64 reference = start.phaseStartTicks + delay - shownBaseTicks(command, SerialAddress);
    if (delay >= SerialRecordAdvanceTicks)
        reference -= SerialRecordAdvanceTicks;
    if (SerialOutput* lines = serialLines())
        lines->setRunningTimeState(SerialOutput::RunningTimeSent);
    events->stop(int(SerialEvent));
    if (showsRunningTime)
        markBoardRunning(command);
    // With no delay and the phase already begun, the first record goes out now instead of waiting
    // for a tick.
    if (delay == 0 && now >= reference)
        sendSerialRunningTime(0);
    events->setEventId(int(SerialEvent),
                       events->alloc(reference, reference, SerialRefreshMs, SerialEventMode,
                                     [this](uint slot) { sendSerialRunningTime(slot); }, SerialEventToleranceTicks));
    if (isDualLaneRace())
        followShownTrack(command);
    return RefreshArmed;
}

void CyclicDisplayboard::markBoardRunning(const DisplayboardCommand& command)
{
    RunningRace* open = race();
    if (!open)
        return;
    if (isDualLaneRace()) {
        // The track is told by the bib: one equal to bibNumber1 is red, any other blue. A track
        // without a status counts as not stopped, so the flag is set.
        const bool red = command.bibNumber == command.bibNumber1;
        const boost::optional<uint>& status = red ? command.status1 : command.status2;
        if (status && *status == StoppedTrackStatus)
            return;
    }
    open->setRaceBoardFlag(true);
}

void CyclicDisplayboard::followShownTrack(const DisplayboardCommand& command)
{
    RunningRace* open = race();
    TimingProgram* program = open ? open->program() : nullptr;
    if (!program)
        return;
    // Two empty bibs count as the same.
    const bool red = command.bibNumber == command.bibNumber1;
    program->setCurrentTrack(uint(red ? EventFlags::QPISTA_R : EventFlags::QPISTA_B));
}

uint CyclicDisplayboard::armChannelRefresh(const DisplayboardCommand& command, uint boardType, uint line,
                                           const LineRefresher& refresher, uint channel,
                                           const RefreshStart::Answer& start, qint64 now, bool showsRunningTime)
{
    // onChannelTick forms the same sum to find the channel again, so both must change together.
    const int entry = FirstChannelEvent + int(channel);
    const qint64 delay = tickDelayTicks();
    const qint64 reference = start.phaseStartTicks + delay - shownBaseTicks(command, line);
    uint result = RefreshArmed;
    {
        QMutexLocker board(&boardMutex());
        // Asked before the insert below, after which the refresher would be compared with itself.
        if (holdsSameRefresher(channel, line, refresher))
            result = RefresherKept;
        cyclicFunctions(int(channel)).insert(line, refresher);
        // Drawn under the board mutex, as in a tick, so this first drawing cannot overlap a pass.
        if (delay == 0 && now >= reference)
            refresher(line);
    }
    // Two pages of the channel arming at once get one event.
    QMutexLocker arming(&m_channelArmMutexes.at(channel));
    // If the event already runs, the refresher stored above still joins in, since each tick reads
    // the map afresh.
    const CyclicScheduler* events = scheduler();
    // A running event keeps the phase of the athlete that armed it.
    if (!events || events->isActive(entry))
        return result;
    // A tick finds its channel through the id stored here; a slot that matches no stored id draws
    // nothing.
    events->setEventId(entry, events->alloc(delay, reference, channelIntervalMs(boardType), ChannelEventMode,
                                            [this](uint slot) { onChannelTick(slot); }, ChannelEventToleranceTicks));
    // In a dual-lane race showsRunningTime has no effect here; only the followed track may change.
    if (isDualLaneRace()) {
        // The serial lines and the other channel's running time choose the
        // track while they run.
        const SerialOutput* lines = serialLines();
        // Channels 0 and 1 are each other's counterpart: 1 - 0 = 1 and 1 - 1 = 0.
        const int otherEntry = FirstChannelEvent + int(1 - channel);
        if (!(lines && lines->hasAssignedOutput()) && !events->isActive(otherEntry))
            followShownTrack(command);
    } else if (showsRunningTime) {
        markBoardRunning(command);
    }
    // A newly armed event counts as RefreshArmed even if the line already held this refresher.
    return RefreshArmed;
}

// Reads the refresher map, so callers hold the board mutex.
bool CyclicDisplayboard::holdsSameRefresher(uint channel, uint line, const LineRefresher& refresher)
{
    const QMap<uint, LineRefresher>& refreshers = cyclicFunctions(int(channel));
    const auto held = refreshers.constFind(line);
    return held != refreshers.constEnd() && held->hasSameTarget(refresher);
}

uint CyclicDisplayboard::channelIntervalMs(uint boardType) const
{
    // Tenths need all three conditions: with decimals on but the line at SER_SPEED_1200, the
    // interval is 1000 ms.
    const bool tenths = isRunningTimeWithDecimal() && boardType != DisplayboardCommand::START_CLOCK_BOARD
                        && serialSpeed() != SerialEnum::SER_SPEED_1200;
    return tenths ? TenthsRefreshMs : SecondsRefreshMs;
}

// The event callbacks capture a bare this, so an event still running after destruction would call
// into a dead board.
void CyclicDisplayboard::stopRefreshes()
{
    for (int channel = 0; channel < ChannelCount; ++channel)
        resetBoard(channel);
    if (const CyclicScheduler* events = scheduler())
        events->stop(int(SerialEvent));
}

void CyclicDisplayboard::onChannelTick(uint slot)
{
    const CyclicScheduler* events = scheduler();
    if (!events)
        return;
    // Held for the whole pass, so pages cannot exchange refreshers between two addresses.
    QMutexLocker board(&boardMutex());
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (events->eventId(FirstChannelEvent + channel) != slot)
            continue;
        // Paired with the false signal after the loop; a return added in between would leave that
        // one out.
        emit lockEmulatorDisplayboardImage(true);
        // Looked up address by address: a refresher may stop its channel.
        for (uint address = 0; address < AddressCount; ++address) {
            const QMap<uint, LineRefresher>& refreshers = cyclicFunctions(channel);
            const auto held = refreshers.constFind(address);
            if (held == refreshers.constEnd())
                continue;
            // Copied out of the map, because the refresher may remove its own entry while it runs.
            const LineRefresher refresher = *held;
            refresher(address);
        }
        emit lockEmulatorDisplayboardImage(false);
        return;
    }
}

} // namespace Kx::Qiv3::UI
