/*
 * Works out how one running-time output changes, with no lock, timer or sending of its own. The
 * state number carries the plan: 0 is at rest, 1 and 6 wait for a start, 2 and 3 run, 4 and 5 are
 * finished. applyEvent moves it on events and reports whether to send or to rearm;
 * advanceForRecord moves it again as a record is formatted. Both change the output in place, so
 * the caller must keep other threads off it meanwhile.
 */
#include "serial/runningoutputsteps.h"

#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"

namespace Kx::Qiv3::UI::RunningOutputSteps {

namespace {

// An unset part of the key fails the match, so a key without a run matches no event. The
// any-channel value counts on the key's side alone.
bool matchesKey(const boost::optional<uint>& keyBib, const boost::optional<uint>& keyChannel,
                const boost::optional<uint>& keyRun, uint bibNumber, uint logicalChannel, uint run)
{
    return keyBib && *keyBib == bibNumber && keyChannel
           && (*keyChannel == logicalChannel || *keyChannel == uint(Qiv3Enum::QNO_LOGICAL_CHANNEL)) && keyRun
           && *keyRun == run;
}

bool isWaitingForStart(int state)
{
    return state == 1 || state == 6;
}

bool isRunningState(int state)
{
    return state == 2 || state == 3;
}

bool isFinishedState(int state)
{
    return state == 4 || state == 5;
}

// The finish time stays, so that a new start can complete the result at once in takeStart.
void annulStart(Output& output, Followup& followup)
{
    if (isWaitingForStart(output.state)) {
        output.running = true;
    } else if (isRunningState(output.state) || isFinishedState(output.state)) {
        output.state = 1;
        output.startTime = boost::none;
        output.running = true;
        followup.send = true;
    }
}

void annulFinish(Output& output, Followup& followup)
{
    if (isFinishedState(output.state)) {
        // Back to running with the start kept, so the time counts on from that start.
        output.state = 3;
        output.finishTime = boost::none;
        output.running = true;
        followup.send = true;
    } else if (isWaitingForStart(output.state)) {
        output.finishTime = boost::none;
        output.running = true;
    } else if (isRunningState(output.state)) {
        output.running = true;
    }
}

void takeStart(Output& output, const boost::optional<qint64>& ticks, bool isArmed, Followup& followup)
{
    if (isWaitingForStart(output.state)) {
        output.startTime = ticks;
        // The finish came before the start: both times are now known, so the result is due without
        // a running phase.
        if (output.finishTime) {
            output.running = false;
            output.state = 4;
            followup.send = true;
        } else {
            output.state = 3;
            output.running = true;
            followup.send = output.offset && *output.offset == 0;
        }
        followup.reschedule = true;
    } else if (isRunningState(output.state)) {
        // The armed passes are aligned to the start, so a moved start needs a new arming; an equal
        // one on an armed output does not.
        if (!isArmed || output.startTime != ticks) {
            output.startTime = ticks;
            followup.reschedule = true;
        }
        output.running = true;
    } else if (isFinishedState(output.state)) {
        output.running = false;
        output.state = 4;
        output.startTime = ticks;
        followup.send = true;
    }
}

void takeFinish(Output& output, const boost::optional<qint64>& ticks, Followup& followup)
{
    if (isWaitingForStart(output.state)) {
        // A finish ahead of its start is stored and sends nothing until takeStart uses it.
        output.running = true;
        output.finishTime = ticks;
    } else if (isRunningState(output.state) || isFinishedState(output.state)) {
        output.state = 4;
        output.finishTime = ticks;
        output.running = false;
        followup.send = true;
    }
}

} // namespace

bool matchesStartKey(const Output& output, uint bibNumber, uint logicalChannel, uint run)
{
    return matchesKey(output.bib, output.logicalChannel, output.run, bibNumber, logicalChannel, run);
}

bool matchesFinishKey(const Output& output, uint bibNumber, uint logicalChannel, uint run)
{
    return matchesKey(output.finishBib, output.finishLogicalChannel, output.finishRun, bibNumber, logicalChannel,
                      run);
}

Followup applyEvent(Output& output, uint bibNumber, uint logicalChannel, uint run, char kind,
                    const boost::optional<qint64>& ticks, bool isArmed)
{
    Followup followup;
    if (output.state == 0 || kind == 'S')
        return followup;
    const bool isStart = matchesStartKey(output, bibNumber, logicalChannel, run);
    const bool isFinish = matchesFinishKey(output, bibNumber, logicalChannel, run);
    if (kind == 'A' || kind == 'P') {
        if (isStart || isFinish) {
            output.state = 0;
            output.running = false;
        }
        return followup;
    }
    if (kind == 'a') {
        if (isStart)
            annulStart(output, followup);
        if (isFinish)
            annulFinish(output, followup);
    } else {
        if (isStart)
            takeStart(output, ticks, isArmed, followup);
        if (isFinish)
            takeFinish(output, ticks, followup);
    }
    // Any other athlete's event lets a held running time go on too.
    if (!isFinishedState(output.state))
        output.running = true;
    return followup;
}

boost::optional<DueRecord> advanceForRecord(Output& output, qint64 now, bool isCronoCut)
{
    switch (output.state) {
    case 1:
        // State 6 yields no record, so the zero reset goes out once per wait.
        output.state = 6;
        return DueRecord{0, 'd'};
    case 2:
    case 3: {
        output.state = 2;
        if (!output.running)
            return boost::none;
        const bool hasStart = output.bib && *output.bib != 0 && output.startTime;
        // Bib 0 or a missing start shows the time of day. With a start at 100000, an offset of
        // 2000 and now at 107000, the ticks are 5000.
        qint64 ticks = hasStart ? now - *output.startTime : now % TicksPerDay;
        if (output.offset)
            ticks -= *output.offset;
        return DueRecord{ticks, 'D'};
    }
    case 4: {
        if (!output.startTime || !output.finishTime)
            return boost::none;
        qint64 finish = *output.finishTime;
        if (isCronoCut)
            DateTime::roundNetTime(finish);
        qint64 ticks = finish - *output.startTime;
        DateTime::roundNetTime(ticks);
        // State 5 keeps the result from being sent twice; takeStart and takeFinish set 4 again to
        // resend it.
        output.state = 5;
        return DueRecord{ticks, 'd'};
    }
    default:
        return boost::none;
    }
}

boost::optional<qint64> normalisedPeriod(qint64 periodMs)
{
    // For example 99 gives none, 250 gives 100 and 1500 gives 1000.
    if (periodMs < 100)
        return boost::none;
    return periodMs >= 1000 ? 1000 : 100;
}

qint64 alignmentTicks(const Output& output)
{
    // A start at 100000 with an offset of 50000 gives 145000; an offset of 3000 stays below the
    // threshold and gives 103000.
    qint64 ticks = output.startTime.value_or(0) + output.offset.value_or(0);
    if (output.offset && *output.offset >= AheadOfFirstTimeTicks)
        ticks -= AheadOfFirstTimeTicks;
    return ticks;
}

} // namespace Kx::Qiv3::UI::RunningOutputSteps
