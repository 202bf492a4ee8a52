/*
 * Works out the running time a board shows and sends it to the serial lines or, in dual-lane
 * races, to the tracks' fields. getRunningTime starts from the current ticks and hands one
 * RunningTimeFacts to the stopwatch, show jumping or page path; that path turns the ticks into the
 * time to show and returns whether the boards' tick delay still has to come off.
 * sendSerialRunningTime builds its record from this result, but passes dual-lane races to
 * showDualRunningTime, which takes both tracks' times from readDualTimes and chooses what
 * drawDualTrack puts out. Page states are copied under boardMutex, and the lock is released before
 * the calculation.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "core/showjumpingruns.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/utils.h"
#include "events/duallanes.h"
#include "events/serialoutput.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

// Read and replaced only through std::atomic_load and std::atomic_store, because a plain access
// next to an atomic one would be a data race. Null until a check is installed.
std::shared_ptr<const CyclicDisplayboard::SoftwareTimerCheck> installedTimerCheck;

// The application's software timers the running times look at.
constexpr uint PenaltyDisplayTimer = 8;

constexpr int StoppedTrack = DualLanes::TrackStopped;
constexpr int RunningTrack = 1;

// The fields of a dual-lane text board line: the left and the right track,
// and the middle for a time of neither.
constexpr int LeftTrackColumn = 0;
constexpr int RightTrackColumn = 9;
constexpr int MiddleColumn = 4;
constexpr uint DualFieldLength = 9 * 256;

// Kept as uint so that they compare directly with the boardType argument and can serve as case
// labels in drawDualTrack.
constexpr uint TextBoardType = DisplayboardCommand::PANNERO_TEXT_BOARD;
constexpr uint GraphicBoardType = DisplayboardCommand::PELORA_BOARD;
constexpr uint ZintelBoardType = DisplayboardCommand::ZINTEL_BOARD;
constexpr uint SerialBoardType = DisplayboardCommand::SERIAL_OUTPUT_BOARD;

bool runningTimeTimerRuns(uint timer)
{
    // The local copy keeps the check alive for the whole call, even if another one is installed
    // meanwhile. Without a check, or with an empty function in it, the timer counts as not
    // running.
    const std::shared_ptr<const CyclicDisplayboard::SoftwareTimerCheck> check = std::atomic_load(&installedTimerCheck);
    return check && *check && (*check)(timer);
}

qint64 runningTicksNow()
{
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    return now;
}

bool isStopPassage(const Entities::EntityPtr<Entities::Event>& event)
{
    // A missing event is no stop passage, so callers may pass the last event before anything has
    // been acquired.
    return event && event->LogicalChannel() == Qiv3Enum::QSTOP;
}

// The time an event counts from: its ticks less its auxiliary ticks. An
// event without ticks is a programming error.
qint64 countedTicks(const Entities::EntityPtr<Entities::Event>& event)
{
    // value() throws when the ticks are missing, while missing auxiliary ticks count as 0: ticks
    // of 5000 with auxiliary ticks of 200 give 4800. The event itself must not be null.
    return event->Ticks().value() - event->TicksAux().value_or(0);
}

// The letter of the serial running-time record by display mode; lower case
// once a countdown has ended.
QString serialRecordLetter(uint displayMode, bool countdownEnded)
{
    // A display mode without a case keeps the letter empty, also after a countdown has ended.
    QString letter;
    switch (displayMode) {
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_COUNTDOWN:
        letter = QStringLiteral("A");
        break;
    case Qiv3Enum::SHOW_TOTAL:
        letter = QStringLiteral("B");
        break;
    case Qiv3Enum::SHOW_LAP:
        letter = QStringLiteral("C");
        break;
    default:
        break;
    }
    return countdownEnded ? letter.toLower() : letter;
}

bool isFinishResult(const boost::optional<Result>& result)
{
    // A result taken at a channel other than the stop is not a finish, so it opens no gap display
    // in showDualRunningTime.
    return result && result->logicalChannel == Qiv3Enum::QSTOP;
}

int trackNumber(uint track)
{
    // Whatever is not the red track becomes 2, so the caller must have ruled out track 0 first, as
    // drawDualTrack does for the serial lines.
    return track == EventFlags::QPISTA_R ? 1 : 2;
}

} // namespace

// Carries the values between getRunningTime and its three paths. wantsPenaltyTicks and
// subtractTickDelay come from the caller; the other fields are results. time enters as the current
// clock ticks and is changed in place by the path.
struct CyclicDisplayboard::RunningTimeFacts
{
    qint64 time = 0;
    double penalty = 0.0;
    qint64 penaltyTicks = 0;
    uint precision = 0;
    char penaltyLetter = 0;
    // Stays true on the stopwatch and page paths; only the show jumping path clears it.
    bool running = true;
    bool onlySeconds = false;
    double runPenalty = 0.0;
    double timePenalty = 0.0;
    bool wantsPenaltyTicks = false;
    bool subtractTickDelay = true;
};

bool CyclicDisplayboard::isSoftwareTimerIdle(uint timer)
{
    // As long as no check is installed, each timer is reported idle.
    return !runningTimeTimerRuns(timer);
}

void CyclicDisplayboard::setSoftwareTimerCheck(std::shared_ptr<const SoftwareTimerCheck> check)
{
    // A null pointer removes the check, after which the timers count as idle. A call still running
    // in another thread finishes with the check it had loaded.
    std::atomic_store(&installedTimerCheck, std::move(check));
}

// Each output pointer may be null, and its value is then dropped. penaltyTicks does more than
// receive a value: whether it is given changes what the show jumping path calculates.
void CyclicDisplayboard::getRunningTime(uint address, qint64* time, double* penalty, qint64* penaltyTicks,
                                        uint* precision, char* penaltyLetter, bool* running, bool subtractTickDelay,
                                        bool* onlySeconds, double* runPenalty, double* timePenalty)
{
    const RunningRace* open = race();
    const int programType = raceProgramType();
    RunningTimeFacts facts;
    facts.time = runningTicksNow();
    // The race's own precision is only the starting value; the show jumping path replaces it with
    // the penalty precision.
    facts.precision = fieldPrecision(raceTimePrecision());
    facts.onlySeconds = open && open->isOnlySeconds();
    facts.wantsPenaltyTicks = penaltyTicks != nullptr;
    facts.subtractTickDelay = subtractTickDelay;

    bool delayed = false;
    const StopwatchRules* stopwatch = stopwatchRulesOf(open);
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(open);
    // Stays empty for another program, without stopwatch rules, or when the stopwatch has no
    // worker clock; the time then comes from the page state unless show jumping times its rounds.
    const boost::optional<StopwatchRules::WorkerClock> clock =
        programType == RaceParameters::SimpleStopwatchProgram && stopwatch ? stopwatch->workerClock() : boost::none;
    if (clock)
        delayed = stopwatchRunningTime(address, *stopwatch, *clock, facts);
    else if (programType == RaceParameters::ShowJumpingProgram && showJumping && showJumping->timesRounds())
        delayed = showJumpingRunningTime(address, *showJumping, facts);
    else
        delayed = pageRunningTime(address, facts);
    // The one place where these paths' delay comes off. The flag is read from facts and not from
    // the parameter, since the show jumping path may have cleared it for a final time.
    if (delayed && facts.subtractTickDelay)
        facts.time -= tickDelayTicks();

    if (time)
        *time = facts.time;
    if (penalty)
        *penalty = facts.penalty;
    if (penaltyTicks)
        *penaltyTicks = facts.penaltyTicks;
    if (precision)
        *precision = facts.precision;
    if (penaltyLetter)
        *penaltyLetter = facts.penaltyLetter;
    if (running)
        *running = facts.running;
    if (onlySeconds)
        *onlySeconds = facts.onlySeconds;
    if (runPenalty)
        *runPenalty = facts.runPenalty;
    if (timePenalty)
        *timePenalty = facts.timePenalty;
}

bool CyclicDisplayboard::stopwatchRunningTime(uint address, const StopwatchRules& stopwatch,
                                              const StopwatchRules::WorkerClock& clock, RunningTimeFacts& facts)
{
    const RunningRace* open = race();
    const Entities::EntityPtr<Entities::Event>& start = clock.startEvent;
    const Entities::EntityPtr<Entities::Event>& last = clock.lastAcquiredEvent;
    const qint64 pause = clock.pauseTicks;
    // The serial lines hold the first arrival's time.
    if (isStopPassage(last) && address == SerialAddress && stopAfterFirstArrival()) {
        facts.time -= countedTicks(last) + pause;
        return false;
    }
    boost::optional<qint64> baseTicks;
    uint channel = BoardPageState::NoChannel;
    {
        // Both values are copied under one lock so that they belong to the same page state, and
        // the lock is gone before the events are looked at.
        QMutexLocker board(&boardMutex());
        const BoardPageState& state = boardPageState(address);
        baseTicks = state.baseTicks;
        channel = state.channel;
    }
    const uint displayMode = open->displayMode();
    // Lap mode counts from the last acquired event. So does a page on channel 1 once that event is
    // a stop; other pages count from the start.
    const bool fromLast = (channel == 1 && isStopPassage(last)) || displayMode == Qiv3Enum::SHOW_LAP;
    const Entities::EntityPtr<Entities::Event> counted = fromLast ? last : start;
    // Without an event to count from, for example in lap mode before the first passage, the time
    // stays the current clock ticks and no delay is taken off.
    if (!counted)
        return false;
    // The pause is taken out of the elapsed time: with now at 10000, an event at 4000 and a pause
    // of 1000, the result is 5000.
    facts.time -= countedTicks(counted) + pause;
    if (stopwatch.configuration() == SSEnum::CRONO_BASE_PARTITA && displayMode == Qiv3Enum::SHOW_TOTAL && baseTicks)
        facts.time += *baseTicks;
    return true;
}

// The round state chooses the time: a stored result during the pause, 0 once a countdown has
// ended, otherwise the round's current time. The caller's wish for penalty ticks then decides
// whether the time or the penalty is handed back.
bool CyclicDisplayboard::showJumpingRunningTime(uint address, const ShowJumpingRounds& rounds,
                                                RunningTimeFacts& facts)
{
    uint run = 0;
    {
        QMutexLocker board(&boardMutex());
        run = boardPageState(address).run;
    }
    const bool secondPhase = ShowJumpingRuns::isPhase2(run);
    // Without a timing display the default values are used, so the fields below can be read
    // without further checks.
    const ShowJumpingRounds::TimingDisplay display =
        rounds.timingDisplay().value_or(ShowJumpingRounds::TimingDisplay());
    facts.runPenalty = rounds.runPenalty(secondPhase);
    // Points of the first phase count in the second only when the race is set to take them over;
    // other runs carry 0.
    const double carriedPenalty = secondPhase && rounds.isTakePointForPhase2() ? display.phasePenalties[1] : 0.0;
    const int state = rounds.roundState();
    if (state == SJEnum::BARRAGE_PAUSE) {
        if (!display.storedTime)
            return false;
        // A held result is final: the boards' delay behind the running
        // time does not apply to it, whatever else the page asks for.
        facts.time = *display.storedTime;
        facts.subtractTickDelay = false;
        facts.penalty = display.currentPenalty;
        facts.timePenalty = rounds.getPenaltyMaxTime(facts.time, run) + carriedPenalty;
        facts.running = false;
    } else {
        // The time penalty is judged on the time less the delay, so that it fits the time the
        // board shows after getRunningTime has taken the delay off.
        const qint64 delay = tickDelayTicks();
        facts.penalty = rounds.elapsedTime(run, facts.time);
        facts.timePenalty = rounds.getPenaltyMaxTime(facts.time - delay, run) + carriedPenalty;
        if (facts.time >= 0 && (state == SJEnum::COUNTDOWN || state == SJEnum::COUNTDOWN_2)) {
            // The last moment of a countdown shows as it is; past it, 0.
            if (!facts.subtractTickDelay || facts.time >= delay) {
                // Clearing the flag keeps the 0 from going negative in getRunningTime. With a
                // delay of 10, a time of 12 becomes 0 and stays 0; a time of 4 is left alone and,
                // if penalty ticks are wanted, comes out as -6.
                facts.subtractTickDelay = false;
                facts.time = 0;
            }
            facts.running = false;
            if (!facts.wantsPenaltyTicks)
                return false;
        }
    }
    if (facts.wantsPenaltyTicks)
        facts.penaltyTicks = Utils::secondsToTicks(facts.penalty);
    else if (runningTimeTimerRuns(PenaltyDisplayTimer)) {
        // While the penalty timer runs, a caller without room for penalty ticks gets the penalty
        // itself as the time, in whole seconds.
        facts.time = Utils::secondsToTicks(facts.penalty);
        facts.onlySeconds = true;
    }
    facts.penaltyLetter = penaltyPrefix();
    facts.precision = Utils::getPenaltyPrecision();
    // Such a caller gets its value marked as not running and without the delay taken off, whether
    // it is the round's time or the penalty.
    if (!facts.wantsPenaltyTicks) {
        facts.running = false;
        return false;
    }
    // A held result also comes through here; its cleared subtractTickDelay is what keeps the delay
    // off it.
    return true;
}

bool CyclicDisplayboard::pageRunningTime(uint address, RunningTimeFacts& facts)
{
    boost::optional<qint64> startTicks;
    boost::optional<qint64> baseTicks;
    {
        QMutexLocker board(&boardMutex());
        const BoardPageState& state = boardPageState(address);
        startTicks = state.startTicks;
        baseTicks = state.baseTicks;
    }
    // A page without start ticks keeps the current clock ticks as its time, with no delay taken
    // off.
    if (!startTicks)
        return false;
    facts.time -= *startTicks;
    const RunningRace* open = race();
    // Only the total adds the base of the earlier time: 5000 elapsed with a base of 2000 shows
    // 7000, and a missing base adds nothing.
    if (open && open->displayMode() == Qiv3Enum::SHOW_TOTAL && baseTicks)
        facts.time += *baseTicks;
    return true;
}

// The slot is ignored; apart from dual-lane races, the record is built from the page state at
// SerialAddress.
void CyclicDisplayboard::sendSerialRunningTime(uint /*slot*/)
{
    SerialOutput* lines = serialLines();
    RunningRace* open = race();
    if (!lines || !open || !lines->hasAssignedOutput())
        return;
    if (isDualLaneRace()) {
        // Address and layout are passed as 0 because the serial branch of drawDualTrack uses
        // neither.
        showDualRunningTime(0, SerialBoardType, 0, 0);
        return;
    }
    const int programType = raceProgramType();
    // A cleared race board flag silences the lines except in the PC online program. The end of a
    // countdown further down clears this flag.
    if (!open->raceBoardFlag() && programType != RaceParameters::PcOnlineProgram)
        return;

    SerialOutput::OutputRecord record;
    uint pageDisplayMode = 0;
    {
        // Bib, run and display mode are taken under one lock, so the record cannot mix two page
        // states.
        QMutexLocker board(&boardMutex());
        const BoardPageState& state = boardPageState(SerialAddress);
        record.bibNumber = state.bibNumber;
        record.run = state.run;
        pageDisplayMode = state.displayMode;
    }
    record.logicalChannel = 0;
    record.lap = 0;
    QString text = QStringLiteral("0");
    const uint displayMode = open->displayMode();
    QString letter = serialRecordLetter(displayMode, false);
    const StopwatchRules* stopwatch =
        programType == RaceParameters::SimpleStopwatchProgram ? stopwatchRulesOf(open) : nullptr;
    const boost::optional<StopwatchRules::WorkerClock> clock = stopwatch ? stopwatch->workerClock() : boost::none;
    // T replaces the mode's letter while the first arrival is held; the end of a countdown may
    // still replace it below.
    if (clock && stopAfterFirstArrival() && isStopPassage(clock->lastAcquiredEvent))
        letter = QStringLiteral("T");
    if (clock)
        record.stopwatchEvents = SerialOutput::OutputRecord::StopwatchEvents{clock->startEvent, clock->lastAcquiredEvent};

    qint64 time = 0;
    double penalty = 0.0;
    qint64 penaltyTicks = 0;
    double runPenalty = 0.0;
    double timePenalty = 0.0;
    // The pointer for the penalty ticks matters here: without it the show jumping path could
    // return the penalty in place of the round's time.
    getRunningTime(SerialAddress, &time, &penalty, &penaltyTicks, nullptr, nullptr, nullptr, true, nullptr,
                   &runPenalty, &timePenalty);
    record.time = time;

    // The value 0 only fills the gap when there is no stopwatch; the test below asks for the clock
    // first, and that exists only with a stopwatch.
    const SSEnum::Configuration configuration = stopwatch ? stopwatch->configuration() : SSEnum::Configuration(0);
    if (clock && (configuration == SSEnum::COUNTDOWN || configuration == SSEnum::STOPCOUNTDOWN) && time >= 0) {
        const qint64 countdown = clock->timeOffset;
        bool ended = true;
        // With a countdown of 60 seconds, 40 seconds go out unchanged, while 75 seconds go out as
        // 60 and end it. A negative countdown ends with 0 as soon as the time is no longer
        // negative.
        if (countdown < 0)
            record.time = qint64(0);
        else if (DateTime::compareTime(time, countdown) >= 0)
            record.time = countdown;
        else
            ended = false;
        if (ended) {
            // Must follow the flag check at the top: this record still goes out, with its
            // lower-case letter, and later calls return early until the flag is set again.
            open->setRaceBoardFlag(false);
            letter = serialRecordLetter(displayMode, true);
        }
    }

    record.penalty = penalty;
    record.runPenalty = runPenalty;
    record.timePenalty = timePenalty;
    if (programType == RaceParameters::ShowJumpingProgram) {
        const ShowJumpingRounds* rounds = showJumpingRoundsOf(open);
        const boost::optional<ShowJumpingRounds::TimingDisplay> display =
            rounds ? rounds->timingDisplay() : boost::none;
        if (display)
            record.furtherTime = display->currentOptionalTime;
        text = QStringLiteral("P");
    }
    // Program and page must both be in group mode; a group start race whose page shows something
    // else sends an ordinary record.
    const bool group =
        programType == RaceParameters::GroupStartProgram && pageDisplayMode == Qiv3Enum::SHOW_GROUP;
    lines->serialOutRecord(record, letter, text, 0, 0, group);
}

// Takes one snapshot of both tracks for a drawing pass. On false, without a dual-lane program or
// with neither track started, the times are not filled and must not be used.
bool CyclicDisplayboard::readDualTimes(DualTimes& times)
{
    const RunningRace* open = race();
    const DualLanes* program = dualLanesOf(open);
    if (!program)
        return false;
    times.state = program->trackBoardState();
    const Entities::EntityPtr<Entities::Event>& red = times.state.startEvents[0];
    const Entities::EntityPtr<Entities::Event>& blue = times.state.startEvents[1];
    if (!red && !blue)
        return false;
    // One clock reading serves both tracks, so their times stay comparable. The delay comes off
    // here already; the drawing methods must not subtract it again.
    const qint64 now = runningTicksNow() - tickDelayTicks();
    const qint64 redTime = red ? now - red->Ticks().value() : 0;
    const qint64 blueTime = blue ? now - blue->Ticks().value() : 0;

    // Earlier times are added only in total mode, outside run 1, and while no track is marked
    // invalid; otherwise both bases are 0.
    const bool totals = open->displayMode() == Qiv3Enum::SHOW_TOTAL && open->currentRun() != 1 &&
                        times.state.invalidTracks == 0;
    const bool comparedTotalOnly = program->comparesTotalResults();
    const qint64 redBase = totals ? times.state.baseTimes[0] : 0;
    const qint64 blueBase = totals ? times.state.baseTimes[1] : 0;
    const bool showsTotal = program->showsRunningTotal();
    // The compared time includes the base, the shown time only if the program shows running
    // totals. With 12 seconds running and a base of 30, the compared time is 42 and the shown time
    // 42 or 12.
    times.redCompared = redTime + redBase;
    times.blueCompared = blueTime + blueBase;
    times.redShown = redTime + (showsTotal ? redBase : 0);
    times.blueShown = blueTime + (showsTotal ? blueBase : 0);
    // Added to a track's finish result when the other track is compared with it, and only for
    // programs that compare total results.
    times.redResultBase = comparedTotalOnly ? redBase : 0;
    times.blueResultBase = comparedTotalOnly ? blueBase : 0;
    // A track runs only with both its start event and its own board flag; the two tracks have
    // separate flags.
    times.redRuns = red && open->raceBoardFlag();
    times.blueRuns = blue && open->secondTrackBoardFlag();
    times.currentTrack = program->currentTrack();
    return true;
}

void CyclicDisplayboard::showDualRunningTime(uint address, uint boardType, uint layout, uint trackFilter)
{
    DualTimes times;
    if (!readDualTimes(times))
        return;
    // In this mode the tracks are independent: each running one is drawn by itself, without gaps,
    // held results or the track filter.
    if (raceProgramType() == RaceParameters::DualTimerProgram && times.state.mode == DualLanes::TwoTrackTimingMode) {
        if (times.redRuns)
            drawDualTrack(address, EventFlags::QPISTA_R, boardType, layout, times.redShown, boost::none, 0);
        if (times.blueRuns)
            drawDualTrack(address, EventFlags::QPISTA_B, boardType, layout, times.blueShown, boost::none, 0);
        return;
    }

    times.redHeld = runningTimeTimerRuns(FirstTrackHoldTimer);
    times.blueHeld = runningTimeTimerRuns(SecondTrackHoldTimer);
    times.filter = trackFilter;
    const int redStatus = times.state.statuses[0];
    const int blueStatus = times.state.statuses[1];
    const boost::optional<Result>& redResult = times.state.results[0];
    const boost::optional<Result>& blueResult = times.state.results[1];

    if (times.redRuns) {
        if (blueStatus == StoppedTrack) {
            // With blue finished and red still under way, red shows its gap. The method ends here
            // even if the filter keeps red from being drawn. If blue stopped without a finish, the
            // blue checks below still run.
            if (isFinishResult(blueResult) && redStatus != StoppedTrack) {
                if (trackFilter != EventFlags::QPISTA_B)
                    drawDualGap(address, EventFlags::QPISTA_R, boardType, layout, times);
                return;
            }
        } else if (times.currentTrack == EventFlags::QPISTA_R) {
            drawDualHeldOrRunning(address, boardType, layout, times, true);
            return;
        }
    }
    if (!times.blueRuns)
        return;
    // The mirror case: red has stopped, so blue shows its gap to red's finish. Without a finish
    // result nothing is drawn.
    if (redStatus == StoppedTrack) {
        if (isFinishResult(redResult) && blueStatus != StoppedTrack && trackFilter != EventFlags::QPISTA_R)
            drawDualGap(address, EventFlags::QPISTA_B, boardType, layout, times);
        return;
    }
    if (times.currentTrack == EventFlags::QPISTA_B)
        drawDualHeldOrRunning(address, boardType, layout, times, false);
}

// The tracks while neither has finished against the other: a held result
// shows the other track's gap to it, else the running times.
void CyclicDisplayboard::drawDualHeldOrRunning(uint address, uint boardType, uint layout, const DualTimes& times,
                                               bool redSide)
{
    const uint red = EventFlags::QPISTA_R;
    const uint blue = EventFlags::QPISTA_B;
    // Both results are being held, so neither may be overwritten by a running time.
    if (times.redHeld && times.blueHeld)
        return;
    // Red's result is held, so blue is drawn as a gap to it, unless the filter keeps the board to
    // red.
    if (times.redHeld && times.filter != red) {
        drawDualGap(address, blue, boardType, layout, times);
        return;
    }
    if (times.blueHeld && times.filter != blue) {
        drawDualGap(address, red, boardType, layout, times);
        return;
    }
    // The track that is not the current one. A board filtered to it shows that track's time
    // instead of the current one's.
    const uint kept = redSide ? blue : red;
    if (times.filter == kept) {
        drawDualTrack(address, 0, boardType, layout, redSide ? times.blueShown : times.redShown, boost::none, 0);
        return;
    }
    // These boards show a single time, drawn as track 0, which is the middle column on a text
    // board.
    if (boardType != SerialBoardType) {
        drawDualTrack(address, 0, boardType, layout, redSide ? times.redShown : times.blueShown, boost::none, 0);
        return;
    }
    const int redStatus = times.state.statuses[0];
    const int blueStatus = times.state.statuses[1];
    // The serial lines need a named track, since drawDualTrack sends nothing for track 0. With
    // blue current and red not running, only blue goes out.
    if (!redSide && redStatus != RunningTrack) {
        drawDualTrack(address, blue, boardType, layout, times.blueShown, boost::none, 0);
        return;
    }
    drawDualTrack(address, red, boardType, layout, times.redShown, boost::none, 0);
    // If blue is current, red is known to be running at this point and both are sent; if red is
    // current, blue follows only while it runs.
    if (!redSide || blueStatus == RunningTrack)
        drawDualTrack(address, blue, boardType, layout, times.blueShown, boost::none, 0);
}

// The track's time against the other track's result, with its running
// time behind; only its running time without that result.
void CyclicDisplayboard::drawDualGap(uint address, uint track, uint boardType, uint layout, const DualTimes& times)
{
    const bool red = track == EventFlags::QPISTA_R;
    const boost::optional<Result>& otherResult = times.state.results[red ? 1 : 0];
    const qint64 shown = red ? times.redShown : times.blueShown;
    if (!otherResult) {
        drawDualTrack(address, track, boardType, layout, shown, boost::none, 0);
        return;
    }
    const qint64 compared = red ? times.redCompared : times.blueCompared;
    // A result without a net time counts as 0. The base is that of the other track, so that totals
    // are compared with totals.
    const qint64 otherTime = otherResult->netTime.value_or(0) + (red ? times.blueResultBase : times.redResultBase);
    qint64 gap = 0;
    // With 42 seconds compared against 40, the gap is 2 seconds and the comparison is positive;
    // signChar later turns the comparison into the sign shown.
    const int comparison = DateTime::compareTime(compared, otherTime, &gap);
    // The gap is the main time. The running time behind it reaches only the serial record, as the
    // other board types do not use otherTime.
    drawDualTrack(address, track, boardType, layout, gap, shown, comparison);
}

void CyclicDisplayboard::drawDualTrack(uint address, uint track, uint boardType, uint layout, qint64 time,
                                       const boost::optional<qint64>& otherTime, int comparison)
{
    const RunningRace* open = race();
    const DualLanes* program = dualLanesOf(open);
    if (!program)
        return;
    const DualLanes::TrackBoardState state = program->trackBoardState();
    // The side follows from both statuses, so a track can change sides when a status changes.
    const uint leftTrack = getDisplayTrack(uint(state.statuses[0]), uint(state.statuses[1]));
    const bool left = track == leftTrack;
    const char sign = signChar(comparison);
    switch (boardType) {
    case TextBoardType: {
        const int column = track == 0 ? MiddleColumn : (left ? LeftTrackColumn : RightTrackColumn);
        writeTextRunningField(int(address * 256) + column, time, DualFieldLength, raceTimePrecision(), sign,
                              boost::none);
        break;
    }
    case GraphicBoardType:
    case ZintelBoardType: {
        // Each address covers 24 rows, so address 2 starts at row 48 and layout 2 writes at row
        // 60. A layout other than 1, 2 or 4 draws nothing.
        const int row = int(address) * 24;
        if (layout == 2)
            writeRunningField(boardType, left ? 8 : 98, row + 12, 0, raceTimePrecision(), 2, 90, time, sign,
                              boost::none);
        else if (layout == 4)
            writeRunningField(boardType, left ? 0 : 180, row, 0, raceTimePrecision(), 4, 180, time, sign,
                              boost::none);
        else if (layout == 1)
            writeRunningField(boardType, 0, row, 0, raceTimePrecision(), 4, 180, time, sign, boost::none);
        break;
    }
    case SerialBoardType:
        // Track 0 has no bib or letter of its own and is dropped; trackNumber would otherwise take
        // it for track 2.
        if (track == EventFlags::QPISTA_R || track == EventFlags::QPISTA_B)
            sendDualTrackRecord(track, time, otherTime);
        break;
    default:
        break;
    }
}

void CyclicDisplayboard::sendDualTrackRecord(uint track, qint64 time, const boost::optional<qint64>& otherTime)
{
    SerialOutput* lines = serialLines();
    const RunningRace* open = race();
    const DualLanes* program = dualLanesOf(open);
    if (!lines || !program)
        return;
    const int number = trackNumber(track);
    SerialOutput::OutputRecord record;
    record.time = time;
    record.bibNumber = program->getTrackBibNumber(number);
    // In parallel slalom a current run of 0 is replaced by the run of the track itself; the other
    // programs send the 0.
    uint run = open->currentRun();
    if (run == 0 && raceProgramType() == RaceParameters::ParallelSlalomProgram)
        run = program->getTrackRun(number);
    record.run = run;
    const QString text = QStringLiteral("0");
    lines->serialOutRecord(record, track == EventFlags::QPISTA_R ? QStringLiteral("R") : QStringLiteral("B"), text,
                           0, 0, false);
    // Outside the bracket's own runs the gap's running time stays off the
    // lines.
    const bool bracketAllows = !(program->isUsePhaseBracket() && program->getBoardBaseRun() == 0);
    // A plain running time has no second time and ends with the first record.
    if (!otherTime || !bracketAllows)
        return;
    // The same record goes out again with the same bib and run; only the time and the letter T
    // differ, so this must come after the first record is sent.
    record.time = *otherTime;
    lines->serialOutRecord(record, QStringLiteral("T"), text, 0, 0, false);
}

} // namespace Kx::Qiv3::UI
