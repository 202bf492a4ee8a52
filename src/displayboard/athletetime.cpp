/*
 * Works out the time of an athlete for a display board and delivers it either as a text field at a
 * board address or, when no address is given, as a record on the serial output. showAthleteTime
 * runs the sequence: computeAthleteTime fills a Result and an AthleteResult, and one of the two
 * writers then takes them over. The source of the time depends on the command and the race:
 * running clocks, the show-jumping rounds or the events list. In dual-lane races the serial path
 * can add a record for the gap between the tracks. getDisplayTrack stands apart from this path and
 * picks the track that a display side stands for.
 */
#include "displayboard/functiondisplayboard.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "core/showjumpingruns.h"
#include "core/ssenum.h"
#include "core/utils.h"
#include "events/duallanes.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/runtotals.h"
#include "events/serialoutput.h"
#include "events/showjumpingresult.h"
#include "events/showjumpingrounds.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

using AthleteEventPtr = Entities::EntityPtr<Entities::Event>;
using AthleteTimeRecord = SerialOutput::OutputRecord;

// A time field is nine characters wide unless the page says otherwise; the
// high byte of the format is the width.
constexpr uint AthleteTimeDefaultFormat = 0x900;
// Compared with the width taken from the format, so a format of 0x700 selects the short
// elimination text.
constexpr uint ShortEliminationWidth = 7;
// Shifting by this many bits leaves the width: 0x900 >> 8 is 9.
constexpr uint FormatWidthShift = 8;
// The phase the result lookup takes when the command brings none.
constexpr uint PhaseWhenNone = SJEnum::HORSE_ARRIVED;
// The table type of a show-jumping run whose riders' times are not shown.
constexpr int RedTrack = 1;
// The two track numbers are what the DualLanes calls below take; the serial records mark track 1
// with 'R' and track 2 with 'B'.
constexpr int BlueTrack = 2;

// Both ends count as laps. Channel 0 does not, and the serial record then carries lap 0.
bool isLapChannel(uint channel)
{
    return channel >= 1 && channel <= Qiv3Enum::QMAX_LAP_NUMBER;
}

// A dual-lane race whose times are run times only: a track's time does not
// count, or the rally adds no earlier runs on the boards.
bool showsDualRunTimeOnly(const RunningRace& race)
{
    const DualLanes* dual = dualLanesOf(&race);
    return dual && (dual->getInvalidTracks() != 0 || dual->isRallyConfiguration());
}

// The time of the display mode among the times of the result.
boost::optional<qint64> timeOfDisplayMode(const Result& result, uint displayMode, bool runTimeOnly)
{
    // This comes before the display mode, so even a total or lap display gets the net time.
    if (runTimeOnly)
        return result.netTime;
    switch (displayMode) {
    case Qiv3Enum::SHOW_TOTAL:
        // A result without a total falls back to its net time, which may be missing too; the
        // answer is then none and the field is blanked.
        return result.totalTime ? result.totalTime : result.netTime;
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_COUNTDOWN:
    case Qiv3Enum::SHOW_FORERUNNER:
        return result.netTime;
    case Qiv3Enum::SHOW_LAP:
    case Qiv3Enum::SHOW_GAP:
        return result.lapTime ? result.lapTime : result.netTime;
    default:
        return boost::none;
    }
}

// The first letter of the athlete-time record for the display mode; none
// for the modes the record has no letter for, which send no record.
boost::optional<QString> recordLetterOf(uint displayMode)
{
    switch (displayMode) {
    case Qiv3Enum::SHOW_MANCHE:
    case Qiv3Enum::SHOW_COUNTDOWN:
    case Qiv3Enum::SHOW_FORERUNNER:
        return QStringLiteral("a");
    case Qiv3Enum::SHOW_TOTAL:
        return QStringLiteral("b");
    case Qiv3Enum::SHOW_LAP:
        return QStringLiteral("c");
    case Qiv3Enum::SHOW_GAP:
        return QStringLiteral("t");
    default:
        return boost::none;
    }
}

// The modes that add just penalties belong here as well: they carry no time forward, so the
// running time must start from 0 for them.
bool addsNoEarlierTimes(SJEnum::WhenAddTime addMode)
{
    return addMode == SJEnum::NO_ADD_TIMES || addMode == SJEnum::ADD_ONLY_PENALTY_AT_BEGINNING
           || addMode == SJEnum::ADD_ONLY_PENALTY_AT_END;
}

// In getAthleteResult these codes skip the plain lookup of a single run and also switch off the
// flag that leaves out the time correction.
bool isSecondTimeCode(uint code)
{
    return code == DisplayboardCommand::SHOW_TIME_2 || code == DisplayboardCommand::SHOW_JUMPING_TIME_2;
}

// A gap or start-difference record of a track: the time against the other
// track, under the track's bib when the command has one.
void sendTrackRecord(SerialOutput& lines, AthleteTimeRecord record, const boost::optional<uint>& bibNumber,
                     qint64 time, char trackLetter, const QString& secondText)
{
    // The record is a copy, so changing its bib and time leaves the caller's record intact for the
    // next track. Without a bib it keeps the one of the athlete's own record.
    if (bibNumber)
        record.bibNumber = *bibNumber;
    record.time = time;
    lines.serialOutRecord(record, QStringLiteral("t"), secondText, trackLetter, 1, false);
}

// The net time of a track's last result; with the earlier runs when asked.
boost::optional<qint64> trackNetTime(const DualLanes& dual, int track, bool withBaseTime)
{
    // The base time is added just to an existing net time; a track without one stays none instead
    // of showing its earlier runs as a result.
    const boost::optional<Result> result = dual.getTrackResult(track);
    boost::optional<qint64> time = result ? result->netTime : boost::none;
    if (time && withBaseTime)
        *time += dual.getTrackBaseTime(track);
    return time;
}

// The gap records of a dual-lane race follow the athlete's own record: the
// gap between the finished tracks, or else the difference their athletes
// start with.
void sendFinishGapRecord(const DisplayboardCommand& command, qint64 athleteTime, const AthleteTimeRecord& record,
                         const QString& secondText, bool bothStopped, RunningRace& running, SerialOutput& lines,
                         const DualLanes& dual)
{
    const uint bib = command.bibNumber.value_or(0);
    // A command without a first bib is never taken as the red track, even though a missing
    // athlete's bib is read as 0.
    const bool onRedTrack = command.bibNumber1 && bib == *command.bibNumber1;
    boost::optional<qint64> red;
    boost::optional<qint64> blue;
    // With both tracks stopped, both times come from the tracks' last results. Earlier runs count
    // just for a rally with no invalid track, in the total display and in a run other than 1.
    if (bothStopped) {
        const bool withBaseTimes = dual.isRallyConfiguration() && dual.getInvalidTracks() == 0
                                   && running.displayMode() == Qiv3Enum::SHOW_TOTAL && command.run != 1;
        red = trackNetTime(dual, RedTrack, withBaseTimes);
        blue = trackNetTime(dual, BlueTrack, withBaseTimes);
    } else {
        // Here both tracks have pending input. Their times are comparable only at the same
        // channel, so differing channels send nothing; two tracks without a result get the same
        // placeholder channel and pass.
        const boost::optional<Result> redResult = dual.getTrackResult(RedTrack);
        const boost::optional<Result> blueResult = dual.getTrackResult(BlueTrack);
        const uint redChannel = redResult ? redResult->logicalChannel : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
        const uint blueChannel = blueResult ? blueResult->logicalChannel : uint(Qiv3Enum::QNO_LOGICAL_CHANNEL);
        if (redChannel != blueChannel)
            return;
        // The athlete's time from the command takes the place of the stored result of the
        // athlete's own track; the opposite track still supplies its stored net time.
        red = onRedTrack ? boost::optional<qint64>(athleteTime) : trackNetTime(dual, RedTrack, false);
        blue = onRedTrack ? trackNetTime(dual, BlueTrack, false) : boost::optional<qint64>(athleteTime);
    }
    boost::optional<qint64> difference;
    // A negative order sends the difference under the second bib with 'B', a positive one under
    // the first bib with 'R'. On a tie a zero goes out for the athlete's own track, and nothing if
    // the bib is on neither.
    const int order = DateTime::compareTime(red, blue, &difference);
    if (order < 0)
        sendTrackRecord(lines, record, command.bibNumber2, difference.value_or(0), 'B', secondText);
    else if (order > 0)
        sendTrackRecord(lines, record, command.bibNumber1, difference.value_or(0), 'R', secondText);
    else if (onRedTrack)
        sendTrackRecord(lines, record, boost::none, 0, 'R', secondText);
    else if (command.bibNumber2 && bib == *command.bibNumber2)
        sendTrackRecord(lines, record, boost::none, 0, 'B', secondText);
}

// Sends the difference of the times both athletes bring from earlier runs, under the track with
// the larger one. With 5000 for red and 3000 for blue, red gets 2000; with equal times both tracks
// get a record of 0, provided their bibs are present.
void sendStartDifferenceRecords(const DisplayboardCommand& command, const AthleteTimeRecord& record,
                                const QString& secondText, RunningRace& running, SerialOutput& lines,
                                const DualLanes& dual)
{
    // Both track statuses must be 0; as soon as one differs, no start difference goes out.
    if (dual.getTrackStatus(RedTrack) != 0 || dual.getTrackStatus(BlueTrack) != 0)
        return;
    // Board index 1 passes at once. Another index passes just when the second bib is the marker
    // for a track without an athlete.
    if (command.boardIndex != 1 && command.bibNumber2.value_or(0) != DisplayboardCommand::NO_TRACK_ATHLETE)
        return;
    // In a parallel slalom with current run 0 the tracks can have different runs, so each record
    // takes the run of its own track instead of the command's.
    const bool runOfTrack = running.isParallelSlalom() && running.currentRun() == 0;
    const auto recordOfTrack = [&](int track) {
        AthleteTimeRecord trackRecord = record;
        if (runOfTrack)
            trackRecord.run = dual.getTrackRun(track);
        return trackRecord;
    };
    const qint64 difference = dual.getTrackBaseTime(RedTrack) - dual.getTrackBaseTime(BlueTrack);
    if (difference >= 0 && command.bibNumber1)
        sendTrackRecord(lines, recordOfTrack(RedTrack), command.bibNumber1, difference, 'R', secondText);
    if (difference <= 0 && command.bibNumber2)
        sendTrackRecord(lines, recordOfTrack(BlueTrack), command.bibNumber2, difference, 'B', secondText);
}

void sendDualGapRecords(const DisplayboardCommand& command, qint64 athleteTime, const AthleteTimeRecord& record,
                        const QString& secondText, RunningRace& running, SerialOutput& lines, const DualLanes& dual)
{
    // Both statuses must be present and stopped. The flag also tells sendFinishGapRecord where to
    // take the times from.
    const bool bothStopped = command.status1 && command.status2 && *command.status1 == DualLanes::TrackStopped
                             && *command.status2 == DualLanes::TrackStopped;
    const bool bothPending = dual.hasPendingInput(RedTrack) && dual.hasPendingInput(BlueTrack);
    const bool bracketWithoutBase = dual.isUsePhaseBracket() && dual.getBoardBaseRun() == 0;
    // The finish gap needs a current run, a phase bracket that has a base run if brackets are
    // used, and both tracks in the same state. In every other case the start difference is tried,
    // which has its own conditions.
    if (running.currentRun() != 0 && !bracketWithoutBase && (bothStopped || bothPending))
        sendFinishGapRecord(command, athleteTime, record, secondText, bothStopped, running, lines, dual);
    else
        sendStartDifferenceRecords(command, record, secondText, running, lines, dual);
}

// Show jumping: whether the rider's start is marked as eliminated.
bool isEliminatedRider(EventsListModelEx* events, const RunningRace* running, uint bibNumber, uint run,
                       const AthleteEventPtr& event)
{
    // Without an events list the rider counts as not eliminated, so the time is written as usual.
    if (!events)
        return false;
    return EventSearch(*events, running).isStartFlag31(bibNumber, run, event, nullptr);
}

// The time the athlete's earlier runs carry into a total, as the running
// time starts from it; 0 where the total is not shown or has none.
qint64 baseTimeOfEarlierRuns(RunningRace& running, EventsListModelEx* events, const DisplayboardCommand& command,
                             const boost::optional<uint>& address)
{
    // This exit applies to the serial path alone: with a board address the base time is still
    // looked up for such a race.
    if (!address && running.isParallelOrDualTimer() && showsDualRunTimeOnly(running))
        return 0;
    const ShowJumpingRounds* showJumping = showJumpingRoundsOf(&running);
    if (showJumping && addsNoEarlierTimes(showJumping->getAddPreviousRuns(command.run)))
        return 0;
    // A race that uses the best time of its runs has no sum to start from.
    if (!events || running.bestTimeOfRuns() != 0)
        return 0;
    // The bib is dereferenced without a check here, so callers must make sure that the command has
    // one, as getCurrentAthleteTime does. A return of 0 from calcBaseTime is treated as no base
    // time.
    boost::optional<qint64> base;
    if (RunTotals(*events).calcBaseTime(QVariant(), *command.bibNumber, command.run, command.event, boost::none,
                                        base) == 0)
        return 0;
    return base.value_or(0);
}

} // namespace

// Computes first, then hands out the values, then writes or sends. The optional outputs are filled
// even when no athlete is found, so callers get defaults and not stale values. Passing a precision
// pointer has a second effect: it allows the penalty of a show-jumping time to be written to the
// field.
void FunctionDisplayboard::showAthleteTime(const DisplayboardCommand& command, boost::optional<qint64>* time,
                                           uint computeOnly, const boost::optional<uint>& address, uint position,
                                           boost::optional<uint> format, Result* result, qint64* penalty,
                                           uint* precision, qint64* extraTime)
{
    Result ownResult;
    // A caller's result is reset before use, so nothing from an earlier call can show through when
    // the lookup finds nothing.
    result = result ? result : &ownResult;
    result->reset();
    AthleteResult found;
    // This is the starting value; the show-jumping lookup and the running time replace it with the
    // precision of penalties.
    found.penaltyPrecision = raceTimePrecision();
    const bool hasAthlete = computeAthleteTime(command, address, *result, found);
    if (time)
        *time = found.time;
    if (penalty)
        *penalty = found.penalty;
    if (precision)
        *precision = found.penaltyPrecision;
    if (extraTime)
        *extraTime = found.extraTime;
    if (!hasAthlete)
        return;
    // The address forms the high part of the text position: address 2 with position 5 gives 517. A
    // nonzero computeOnly suppresses the writing, and the serial record is skipped for any
    // addressed call. Without an address computeOnly has no effect.
    if (address) {
        if (computeOnly == 0)
            writeAthleteTimeField(command, int(*address * 256 + position), found,
                                  format.value_or(AthleteTimeDefaultFormat), precision != nullptr);
        return;
    }
    sendAthleteTimeRecord(command, *result, found);
}

// Returns false when there is no race or no usable athlete, and then nothing is written or sent.
// True does not promise a time: found.time may still be none, which blanks an addressed field and
// sends no record.
bool FunctionDisplayboard::computeAthleteTime(const DisplayboardCommand& command,
                                              const boost::optional<uint>& address, Result& result,
                                              AthleteResult& found)
{
    RunningRace* running = race();
    if (!running)
        return false;
    const int programType = running->programType();
    const bool isDual = running->isParallelOrDualTimer();
    if (isDual && (!command.bibNumber || *command.bibNumber == DisplayboardCommand::NO_TRACK_ATHLETE))
        return false;
    // An athlete who is just being shown has no result to look up: a gap starts at 0, other modes
    // take the running or carried time, and the lap time is set to 0.
    if (command.code == DisplayboardCommand::SHOW_ATHLETE) {
        if (command.displayMode == Qiv3Enum::SHOW_GAP) {
            found.time = qint64(0);
        } else {
            double points = 0.0;
            getCurrentAthleteTime(command, address, &found.time, &found.penalty, &found.penaltyPrecision, &points);
        }
        result.lapTime = qint64(0);
        return true;
    }
    // This must stay ahead of the bib check, because the stopwatch is shown without an athlete. If
    // there is no clock the time stays none.
    if (programType == RaceParameters::SimpleStopwatchProgram && command.logicalChannel == 0) {
        // The start channel shows the stopwatch as it runs.
        const StopwatchRules* stopwatch = stopwatchRulesOf(running);
        const boost::optional<StopwatchRules::WorkerClock> clock = stopwatch ? stopwatch->workerClock() : boost::none;
        if (clock)
            found.time = clock->currentTime;
        return true;
    }
    if (!command.bibNumber)
        return false;
    if (programType == RaceParameters::ShowJumpingProgram) {
        const ShowJumpingRounds* rounds = showJumpingRoundsOf(running);
        const SJEnum::WhenAddTime addMode = rounds ? rounds->getAddPreviousRuns(command.run) : SJEnum::NO_ADD_TIMES;
        // The call resets found before filling it, so values placed there earlier do not survive.
        // Without a status in the command, the phase falls back to PhaseWhenNone.
        getAthleteResult(command.code, command.bibNumber, command.run, command.logicalChannel, command.event, &result,
                         found, addMode, uint(command.status1.value_or(PhaseWhenNone)));
        return true;
    }
    if (EventsListModelEx* events = eventsModel()) {
        const qint64 swimmingMask =
            programType == RaceParameters::SwimmingProgram ? EventFlags::SWIMMING_MANUAL_FLAG : 0;
        // Only the total display passes 1 here; the manual swimming flag is passed as a mask just
        // for swimming races.
        events->calcTimes(QVariant(), *command.bibNumber, command.run, command.logicalChannel, command.event,
                          command.displayMode == Qiv3Enum::SHOW_TOTAL ? 1 : 0, &result, nullptr,
                          running->bestTimeOfRuns(), swimmingMask);
    }
    found.time = timeOfDisplayMode(result, command.displayMode, isDual && showsDualRunTimeOnly(*running));
    return true;
}

// The checks run in order of priority: a missing time blanks the field, an eliminated rider gets a
// text, a show-jumping time command gets the penalty, and the rest get the time. An eliminated
// rider without a time therefore ends up with a blank field.
void FunctionDisplayboard::writeAthleteTimeField(const DisplayboardCommand& command, int textPosition,
                                                 const AthleteResult& found, uint format, bool precisionAsked)
{
    if (!found.time) {
        endChannelHold();
        writeBlankTextField(textPosition);
        return;
    }
    const bool isShowJumping = raceProgramType() == RaceParameters::ShowJumpingProgram;
    if (isShowJumping && command.bibNumber
        && isEliminatedRider(eventsModel(), race(), *command.bibNumber, command.run, command.event)) {
        const QString text = (format >> FormatWidthShift) == ShortEliminationWidth ? tr(" Elim.") : tr("Eliminated");
        tab_printf(textPosition, "%s", text.toUtf8().constData());
        return;
    }
    // For this code the field holds the penalty in place of the time. If the caller asked for no
    // precision, the field is left untouched.
    if (isShowJumping && command.code == DisplayboardCommand::SHOW_JUMPING_TIME) {
        if (precisionAsked) {
            writeTextField(textPosition, found.penalty, format, found.penaltyPrecision, penaltyPrefix(), true,
                           boost::none, true);
        }
        return;
    }
    writeTextField(textPosition, found.time, format, raceTimePrecision(), '\0', boost::none, boost::none, false);
}

void FunctionDisplayboard::sendAthleteTimeRecord(const DisplayboardCommand& command, const Result& result,
                                                 const AthleteResult& found)
{
    // The group is set before the checks below, so the rankings follow the command even when no
    // record goes out.
    if (RankingsListModelEx* rankings = rankingsModel())
        rankings->setRankGroup(command.groupIndex);
    SerialOutput* lines = serialLines();
    RunningRace* running = race();
    if (!lines || !running || !lines->hasAssignedOutput() || !found.time)
        return;
    const boost::optional<QString> firstText = recordLetterOf(command.displayMode);
    if (!firstText)
        return;
    const bool isShowJumping = running->programType() == RaceParameters::ShowJumpingProgram;
    const QString secondText = isShowJumping ? QStringLiteral("p") : QStringLiteral("0");

    AthleteTimeRecord record;
    record.bibNumber = command.bibNumber.value_or(0);
    record.run = command.run;
    record.logicalChannel =
        command.logicalChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL ? 0u : command.logicalChannel;
    // The lap comes from the channel of the result found, which need not be the channel the
    // command asked for.
    record.lap = isLapChannel(result.logicalChannel) ? result.logicalChannel : 0u;
    boost::optional<bool> isLapNumber;
    RankingPtr rowBuffer;
    const boost::optional<uint> position =
        command.programState ? boost::optional<uint>(uint(*command.programState)) : boost::none;
    // The lookup can flag its answer as a lap number instead of a rank; the record then carries
    // rank 0 so that the lap is not read as a position.
    const uint rank = getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                                      position, &isLapNumber, rowBuffer, nullptr, nullptr, nullptr);
    record.rank = isLapNumber.value_or(false) ? 0u : rank;
    record.time = found.time;
    record.furtherTime = found.extraTime;
    record.penalty = found.penaltyValue;
    record.runPenalty = found.runPenalty;
    record.timePenalty = found.timePenalty;

    const DualLanes* dual = dualLanesOf(running);
    // Outside dual-lane races a single record goes out with 0 in place of a track letter.
    if (!running->isParallelOrDualTimer() || !dual) {
        lines->serialOutRecord(record, *firstText, secondText, 0, 1, false);
        return;
    }
    const uint bib = command.bibNumber.value_or(0);
    // Tracks 1 and 2 share the letter 'R', tracks 3 and 4 share 'B'. A bib on none of them sends
    // nothing, and this configuration gets no gap records.
    if (dual->isFourTrackConfiguration()) {
        char letter = 0;
        if (bib == dual->getTrackBibNumber(1) || bib == dual->getTrackBibNumber(2))
            letter = 'R';
        else if (bib == dual->getTrackBibNumber(3) || bib == dual->getTrackBibNumber(4))
            letter = 'B';
        if (letter != 0)
            lines->serialOutRecord(record, *firstText, secondText, letter, 1, false);
        return;
    }
    if (command.bibNumber1 && bib == *command.bibNumber1)
        lines->serialOutRecord(record, *firstText, secondText, 'R', 1, false);
    else if (command.bibNumber2 && bib == *command.bibNumber2)
        lines->serialOutRecord(record, *firstText, secondText, 'B', 1, false);
    // The gap is tried even if the bib matched neither track above. The time can be dereferenced
    // because a missing one has already ended the method.
    sendDualGapRecords(command, *found.time, record, secondText, *running, *lines, *dual);
}

// Gives the time a shown athlete starts from or is running at. The first source that applies wins:
// a running show-jumping display, then a stopwatch, then the earlier runs in the total display.
// With none of them, or with no race, the time is 0 and not none, so the field is not blanked.
void FunctionDisplayboard::getCurrentAthleteTime(DisplayboardCommand command, const boost::optional<uint>& address,
                                                 boost::optional<qint64>* time, qint64* penalty,
                                                 uint* penaltyPrecision, double* points)
{
    boost::optional<qint64> ownTime;
    time = time ? time : &ownTime;
    *time = qint64(0);
    RunningRace* running = race();
    if (!running)
        return;
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(running);
    const boost::optional<ShowJumpingRounds::TimingDisplay> display = rounds ? rounds->timingDisplay() : boost::none;
    // A stopwatch configured as CRONO_BASE_PARTITA supplies its clock just in the countdown
    // display; in other modes the choice moves on to the total of earlier runs.
    const StopwatchRules* stopwatch = stopwatchRulesOf(running);
    if (display && display->isTimeDisplayRunning) {
        *time = display->currentTime;
        // A clock still at 0 is replaced by the running time of the current result, if there is
        // one.
        if (display->currentTime == 0 && display->currentResult)
            *time = display->currentResult->runningTime;
    } else if (stopwatch && (stopwatch->configuration() != SSEnum::CRONO_BASE_PARTITA
                             || command.displayMode == Qiv3Enum::SHOW_COUNTDOWN)) {
        if (const boost::optional<StopwatchRules::WorkerClock> clock = stopwatch->workerClock())
            *time = clock->currentTime;
    } else if (command.displayMode == Qiv3Enum::SHOW_TOTAL && command.bibNumber) {
        *time = baseTimeOfEarlierRuns(*running, eventsModel(), command, address);
    }
    // Penalties do not depend on the display running. Both parts are summed before conversion: 4
    // and 1.5 give 5.5 points, and the penalty is that sum taken as seconds and turned into ticks.
    if (display && display->currentResult) {
        const double sum = display->currentResult->penalty + display->currentResult->timePenalty;
        if (points)
            *points = sum;
        if (penalty)
            *penalty = Utils::secondsToTicks(sum);
    }
    if (penaltyPrecision)
        *penaltyPrecision = Utils::getPenaltyPrecision();
}

// Looks up a rider's show-jumping result by one of three routes, chosen by code, add mode and type
// of competition, then derives the penalties from it. Returns the stop event found, or an empty
// pointer if the race, events, rounds or bib are missing; outputs then holds no time.
AthleteEventPtr FunctionDisplayboard::getAthleteResult(uint code, const boost::optional<uint>& bibNumber, uint run,
                                                       uint logicalChannel, const AthleteEventPtr& event,
                                                       Result* record, AthleteResult& outputs,
                                                       SJEnum::WhenAddTime addMode, uint phase)
{
    Result ownRecord;
    record = record ? record : &ownRecord;
    outputs = AthleteResult();
    outputs.penaltyPrecision = Utils::getPenaltyPrecision();
    RunningRace* running = race();
    EventsListModelEx* events = eventsModel();
    const ShowJumpingRounds* program = showJumpingRoundsOf(running);
    if (!running || !events || !program || !bibNumber)
        return {};
    const bool withoutTimeCorrection = program->getIsAddTimeCorrectionAtEnd(run) && !isSecondTimeCode(code);
    const SJEnum::Status status = SJEnum::Status(phase);
    const uint bib = *bibNumber;
    ShowJumpingResult rounds(*events);
    AthleteEventPtr stop;
    double penaltyValue = 0.0;
    bool showsNoPenalty = false;
    // The plain route: earlier runs are not added at the beginning. An add mode that works at the
    // end is passed on for SHOW_JUMPING_TIME alone; other codes look up the run by itself.
    if (!ShowJumpingResult::addsEarlierRunsAtBeginning(addMode) && !isSecondTimeCode(code)) {
        const bool addsAtEnd =
            ShowJumpingResult::addsEarlierRunsAtEnd(addMode) && code == DisplayboardCommand::SHOW_JUMPING_TIME;
        const SJEnum::WhenAddTime atEnd = addsAtEnd ? addMode : SJEnum::NO_ADD_TIMES;
        stop = rounds.calcRunResult(bib, run, logicalChannel, event, record, false, &outputs.time, &penaltyValue,
                                    atEnd, withoutTimeCorrection, status, false, nullptr, nullptr);
    } else if (program->getConcourseType(int(run)) == SJEnum::TWO_PHASES_SEP
               && program->getPhaseRankType(int(run)) != SJEnum::BASED_ON_2ND_PHASE
               && program->getPhaseRankType(int(run)) != SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE
               && program->getPhaseRankType(int(run)) != SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE) {
        // The result may be stored under the folded run. The given event belongs to the requested
        // run, so it is passed on just when folding leaves the run unchanged.
        const uint resultRun = ShowJumpingRuns::fold(run);
        stop = rounds.calcRunResult(bib, resultRun, logicalChannel, run == resultRun ? event : AthleteEventPtr(),
                                    record, false, &outputs.time, &penaltyValue, addMode, withoutTimeCorrection,
                                    status, false, nullptr, nullptr);
        // Ranking on the total adds the earlier runs here: a time of 30000 with a base of 25000
        // becomes 55000, and 25000 is kept as the extra time. The base is calculated for the
        // requested run, not the folded one.
        if (program->getPhaseRankType(int(run)) == SJEnum::BASED_ON_TOTAL && stop) {
            boost::optional<qint64> base;
            RunTotals(*events).calcBaseTime(QVariant(), bib, run, stop, boost::none, base);
            if (base && outputs.time) {
                *outputs.time += *base;
                outputs.extraTime = *base;
            }
        }
    } else {
        const bool penaltyFlag = code != DisplayboardCommand::SHOW_TIME_2;
        stop = rounds.calcRunResult(bib, run, logicalChannel, event, record, false, &outputs.time, &penaltyValue,
                                    addMode, withoutTimeCorrection, status, penaltyFlag, nullptr, nullptr);
        // When table C penalties are added at the end, the second time is shown without them.
        // Which table applies depends on the phase the run belongs to.
        if (code == DisplayboardCommand::SHOW_TIME_2
            && program->getAddPenaltyTableC(run) == SJEnum::ADD_TABLE_C_AT_END) {
            const QString table = ShowJumpingRuns::isPhase2(run) ? program->getTableFISE2(int(run))
                                                         : program->getTableFISE(int(run));
            showsNoPenalty = table == QLatin1String("C");
        }
    }
    // A hidden time becomes 0 instead of none, so the field shows a zero and is not blanked. A
    // missing time stays missing.
    if (program->getTableType(run) == ShowJumpingRounds::TableTypeHidden && outputs.time && *outputs.time > 0)
        outputs.time = qint64(0);
    // Clearing must come before the conversion, so that the penalty in points and the one in ticks
    // agree.
    if (showsNoPenalty)
        penaltyValue = 0.0;
    outputs.penaltyValue = penaltyValue;
    outputs.penalty = Utils::secondsToTicks(penaltyValue);
    // An extra time set by the total ranking above is kept; otherwise the record's time of
    // previous runs is used.
    if (outputs.extraTime == 0)
        outputs.extraTime = record->previousRunsTime.value_or(0);
    outputs.runPenalty = showsNoPenalty ? 0.0 : record->phasePenalty.value_or(0.0);
    outputs.timePenalty = showsNoPenalty ? 0.0 : record->timePenalty.value_or(0.0);
    return stop;
}

namespace {

// The laps the two tracks of a lane-swapping run have both done (QSTOP when
// neither counts): a track counts the lap of its last result, one less while
// an input of it waits; a finished track counts every lap but the last.
uint lapsDoneOnBothTracks(const DualLanes& program, uint lapToBeStop)
{
    const uint deleted = program.getDeletedTracks();
    // Starting from QSTOP lets the minimum below take over the lap count of the first track that
    // counts.
    uint laps = Qiv3Enum::QSTOP;
    // A deleted red track counts as finished, so that a finished blue track is not held back by
    // it.
    bool firstTrackDone = (deleted & EventFlags::QPISTA_R) != 0;
    for (int track = 1; track <= 2; ++track) {
        const uint flag = uint(track == 1 ? EventFlags::QPISTA_R : EventFlags::QPISTA_B);
        if ((deleted & flag) != 0)
            continue;
        const boost::optional<Result> result = program.getTrackResult(track);
        const uint channel = result ? result->logicalChannel : 0;
        uint trackLaps = 0;
        // A last result at channel 3 counts as 3 laps, or as 2 while an input of that track is
        // pending.
        if (channel != Qiv3Enum::QSTOP) {
            trackLaps = channel;
            if (program.hasPendingInput(track) && trackLaps > 0)
                --trackLaps;
        } else {
            // A finished blue track counts only once red is finished or deleted; until then red
            // alone decides. With the stop at lap 4, a finished track counts 3 laps.
            if (track == 1)
                firstTrackDone = true;
            else if (!firstTrackDone)
                continue;
            trackLaps = lapToBeStop > 0 ? lapToBeStop - 1 : 0;
        }
        laps = std::min(laps, trackLaps);
    }
    return laps;
}

// Any value other than the red flag gives the red flag, 0 included.
uint otherTrack(uint track)
{
    return track == EventFlags::QPISTA_R ? uint(EventFlags::QPISTA_B) : uint(EventFlags::QPISTA_R);
}

} // namespace

// Returns the flag of the track to show, or 0 if the race has no dual lanes. Without lane
// swapping, with a status missing or with both statuses 0, the configured left side is used as it
// is.
uint FunctionDisplayboard::getDisplayTrack(const boost::optional<uint>& status1,
                                           const boost::optional<uint>& status2) const
{
    const RunningRace* running = race();
    const DualLanes* program = dualLanesOf(running);
    if (!program)
        return 0;
    const uint left = program->leftTrackSideDisplayboard();
    const bool swapsLanes = running->programType() == RaceParameters::DualTimerProgram && program->swapsDisplayLanes();
    if (!swapsLanes || !status1 || !status2 || (*status1 == 0 && *status2 == 0))
        return left;
    const uint laps = lapsDoneOnBothTracks(*program, running->lapToBeStop());
    // The side changes with each lap done on both tracks: 2 laps give the opposite of the
    // configured track, 3 laps give the configured one.
    return laps % 2 == 0 ? otherTrack(left) : left;
}

} // namespace Kx::Qiv3::UI
