/*
 * Drives the running-time outputs, each made of a record with its own lock and an entry in the
 * cyclic scheduler. startRunningTimeOutput fills the record from the events list and arms the
 * entry; updateDynamicOutput then applies new events; each pass comes to formatRunningRecord,
 * which advances the state and sends. Locks are taken in the order arming, sending, record. The
 * record's lock is released before the scheduler is stopped or a record is sent, since a pass
 * needs that lock too.
 */
#include "serial/serial.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "events/cyclicscheduler.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/logcategories.h"
#include "serial/runningoutputsteps.h"
#include "serial/algerecords.h"
#include "serial/serialrecords.h"

namespace Kx::Qiv3::UI {

namespace {

using namespace RunningOutputSteps;

// An output without a start runs on its own; one with a start keeps the
// phase of the start, with a narrower window.
constexpr uint FreeRunningMode = 0;
constexpr qint64 FreeRunningToleranceTicks = 5000;
constexpr uint AlignedMode = 1;
constexpr qint64 AlignedToleranceTicks = 500;

// Events that never count as the athlete's start or finish.
constexpr qint64 VoidEventFlags = EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
// In show jumping neither do speed impulses and disqualifications.
constexpr qint64 ShowJumpingVoidFlags = EventFlags::SPEED_BIT_FLAG | EventFlags::SQ_FLAG;
// An event so flagged is still found, and puts the output at rest instead of timing it.
constexpr qint64 WithdrawnFlags = EventFlags::NP_FLAG | EventFlags::NA_FLAG;

bool isRunningOutputLine(int line)
{
    // Lines count from 1 and index the arrays unshifted, so each access to a record or mutex
    // depends on this test.
    return line >= 1 && line <= Serial::RunningOutputLines;
}

// An id names the scheduler entry and also picks the arming mutex; it may differ from the output's
// line.
bool isOutputId(const boost::optional<int>& id)
{
    return id && isRunningOutputLine(*id);
}

Entities::EntityPtr<Entities::Event> findKeyedEvent(const RaceState& race, uint bibNumber,
                                                    const boost::optional<uint>& logicalChannel,
                                                    const boost::optional<uint>& run)
{
    const EventsListModelEx* events = race.eventsModel();
    if (!events)
        return {};
    EventFilter filter;
    // The filter starts cleared; an unset channel or run adds no condition, so the bib alone can
    // select the event.
    events->clearFilter(filter, false);
    filter.bibNumber = bibNumber;
    if (logicalChannel)
        filter.logicalChannel = *logicalChannel;
    if (run)
        filter.run = *run;
    filter.nandMask = VoidEventFlags | (race.isShowJumping() ? ShowJumpingVoidFlags : 0);
    return events->find(filter, false);
}

} // namespace

Serial::RunningTimeOutput Serial::runningOutput(int line) const
{
    if (!isRunningOutputLine(line))
        return RunningTimeOutput();
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    return m_runningOutputs[size_t(line)];
}

void Serial::setRunningOutput(int line, const RunningTimeOutput& output)
{
    if (!isRunningOutputLine(line))
        return;
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    m_runningOutputs[size_t(line)] = output;
}

bool Serial::editRunningOutput(int line, const std::function<bool(RunningTimeOutput&)>& edit)
{
    if (!isRunningOutputLine(line) || !edit)
        return false;
    QMutexLocker lock(&m_runningOutputMutexes[size_t(line)]);
    // The edit runs under the lock, so it must not come back to this line's record through
    // runningOutput or another edit.
    return edit(m_runningOutputs[size_t(line)]);
}

// Every output reaches the race from the thread it runs on: it holds the
// open race while it uses it, and only while that race is attached here or
// sends on these lines (a race made without the race lifecycle never
// attaches itself).
QSharedPointer<RaceState> Serial::attachedRace() const
{
    QSharedPointer<RaceState> race = RaceState::current();
    if (!race)
        return {};
    // The stored address is compared here and not followed, so it need not point to a living race.
    const bool attached = static_cast<const QObject*>(race.data()) == m_attachedRace.load();
    return attached || race->serial() == this ? race : QSharedPointer<RaceState>();
}

void Serial::findKeyedEvents(RunningTimeOutput& output) const
{
    const QSharedPointer<RaceState> race = attachedRace();
    // The caller must have checked that the bib is set. Bib 0 has no start to look for and goes
    // straight to running, which shows the time of day.
    if (*output.bib == 0) {
        output.state = 2;
    } else {
        const auto start = race ? findKeyedEvent(*race, *output.bib, output.logicalChannel, output.run)
                                : Entities::EntityPtr<Entities::Event>();
        if (!start) {
            // Also the case without a race: the output waits for a start event.
            output.state = 1;
            output.startTime = boost::none;
        } else if (start->hasFlag(WithdrawnFlags)) {
            output.state = 0;
            output.running = false;
        } else {
            output.state = 3;
            output.startTime = start->Ticks();
        }
    }
    if (!output.finishBib || !output.finishRun || *output.finishBib == 0 || *output.finishRun == 0 || !race)
        return;
    const auto finish = findKeyedEvent(*race, *output.finishBib, output.finishLogicalChannel, output.finishRun);
    if (!finish)
        return;
    if (finish->hasFlag(WithdrawnFlags)) {
        output.state = 0;
        output.running = false;
        return;
    }
    // A finish without a start is kept, and state 4 waits until takeStart adds the start.
    output.finishTime = finish->Ticks();
    if (output.startTime)
        output.state = 4;
}

// The events list is searched without the record's lock: the list's owner
// may bring the outputs in step while it holds its own lock.
bool Serial::startRunningTimeOutput(int serRunning)
{
    if (!isRunningOutputLine(serRunning))
        return false;
    RunningTimeOutput output = runningOutput(serRunning);
    if (!output.bib || *output.bib == ReservedBib || !isOutputId(output.id) || !output.period)
        return false;
    findKeyedEvents(output);
    const boost::optional<qint64> period = normalisedPeriod(*output.period);
    // Just the fields worked out above are copied back, so a change made meanwhile to another
    // field, such as the letter, is kept.
    editRunningOutput(serRunning, [&](RunningTimeOutput& held) {
        held.state = output.state;
        held.startTime = output.startTime;
        held.finishTime = output.finishTime;
        held.running = output.running;
        if (period) {
            held.period = period;
            // Before the first pass can come.
            held.running = true;
        }
        return true;
    });
    // Runs even for a period below 100 ms, so that such a call ends the old passes before it
    // answers false.
    stopRunningOutput(*output.id);
    if (!period)
        return false;
    if (output.startTime)
        scheduleRunningTimeOutput(serRunning);
    else
        armRunningOutput(serRunning, *output.id, 0, *period, FreeRunningMode, FreeRunningToleranceTicks);
    // Queues a first record so that the line need not wait for the first pass.
    emit serialOutDynamicAsync(serRunning);
    return true;
}

void Serial::resetRunningTimeOutput(int serRunning)
{
    boost::optional<int> id;
    editRunningOutput(serRunning, [&](RunningTimeOutput& output) {
        // State and period go to 0 before the stop: a pass still under way then has no record to
        // send, and a late reschedule finds no valid period.
        output.running = false;
        output.state = 0;
        output.period = 0;
        id = output.id;
        return true;
    });
    stopRunningOutput(id.value_or(serRunning));
}

void Serial::scheduleRunningTimeOutput(int serRunning)
{
    if (!isRunningOutputLine(serRunning))
        return;
    const RunningTimeOutput output = runningOutput(serRunning);
    const boost::optional<qint64> period = output.period ? normalisedPeriod(*output.period) : boost::none;
    // A missing start, id or valid period leaves the present arming as it is.
    if (!isOutputId(output.id) || !output.startTime || !period)
        return;
    armRunningOutput(serRunning, *output.id, alignmentTicks(output), *period, AlignedMode, AlignedToleranceTicks);
}

void Serial::stopRunningOutput(int entry)
{
    const std::shared_ptr<const CyclicScheduler> scheduler = CyclicScheduler::installed();
    if (!scheduler || !isRunningOutputLine(entry))
        return;
    // Keeps a stop from falling between the alloc and setEventId of an arming in another thread.
    QMutexLocker arming(&m_runningArmMutexes[size_t(entry)]);
    scheduler->stop(entry);
}

// Held by no record lock: stopping waits for a pass of the output's
// callback, and the pass takes the record's lock.
void Serial::armRunningOutput(int serRunning, int entry, qint64 startTicks, qint64 periodMs, uint mode,
                              qint64 toleranceTicks)
{
    const std::shared_ptr<const CyclicScheduler> scheduler = CyclicScheduler::installed();
    if (!scheduler)
        return;
    // Stop, alloc and setEventId are one step under this lock, so two threads that rearm one entry
    // cannot mix their events.
    QMutexLocker arming(&m_runningArmMutexes[size_t(entry)]);
    scheduler->stop(entry);
    // The pass goes by the line, not the entry, and holds a bare this, so the entry must be
    // stopped before this object goes.
    const auto pass = [this, serRunning](uint) { formatRunningRecord(serRunning); };
    scheduler->setEventId(entry, scheduler->alloc(startTicks, startTicks, uint(periodMs), mode, pass, toleranceTicks));
}

void Serial::updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                                 const boost::optional<qint64>& ticks)
{
    const std::shared_ptr<const CyclicScheduler> scheduler = CyclicScheduler::installed();
    for (int line = 1; line <= RunningOutputLines; ++line) {
        const boost::optional<int> id = runningOutput(line).id;
        // Asked before the record is locked, to keep scheduler calls out of the edit.
        const bool isArmed = scheduler && isOutputId(id) && scheduler->isActive(*id);
        Followup followup;
        editRunningOutput(line, [&](RunningTimeOutput& output) {
            followup = applyEvent(output, bibNumber, logicalChannel, run, kind, ticks, isArmed);
            return followup.send || followup.reschedule;
        });
        if (followup.send) {
            // Nonzero hands the record to the queued slot; zero formats and sends it in the
            // calling thread.
            if (viaSignal)
                emit serialOutDynamicAsync(line);
            else
                formatRunningRecord(line);
        }
        if (followup.reschedule)
            scheduleRunningTimeOutput(line);
    }
}

void Serial::formatRunningRecord(int serRunning)
{
    if (!isRunningOutputLine(serRunning))
        return;
    // Covers the state change and the sending together, so two threads cannot put this line's
    // records out in the wrong order.
    QMutexLocker sending(&m_runningSendMutexes[size_t(serRunning)]);
    const QSharedPointer<RaceState> race = attachedRace();
    // Read after the wait for the sending lock, so the time is not stale by that wait.
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    RunningTimeOutput output;
    boost::optional<DueRecord> due;
    {
        QMutexLocker lock(&m_runningOutputMutexes[size_t(serRunning)]);
        output = m_runningOutputs[size_t(serRunning)];
        due = advanceForRecord(output, now, race && race->isCronoCut());
        // advanceForRecord changes no other field, so the state alone is written back; the copy
        // serves the sending after the record's lock is gone.
        m_runningOutputs[size_t(serRunning)].state = output.state;
    }
    if (due)
        sendRunningRecord(output, due->ticks, due->status, race.data());
}

void Serial::sendRunningRecord(const RunningTimeOutput& output, qint64 ticks, char status, const RaceState* race)
{
    if (isAlgeProtocol(outputProtocol())) {
        // The timing equipment's form shows the tenths only at a tenth's
        // pace.
        constexpr qint64 TenthsPeriodMs = 100;
        if (!output.period) {
            qCDebug(lcSerial) << "Running-time record of output" << output.id.value_or(0) << "without its period";
            return;
        }
        // A normalised period of 100 asks for tenths, one of 1000 does not; a missing bib is
        // written as 0.
        serialOutBytes(channelMaskOf(output.target.type),
                       SerialRecords::algeRunningRecord(output.bib.value_or(0), ticks,
                                                        *output.period <= TenthsPeriodMs, false));
        return;
    }
    if (!output.letter) {
        qCDebug(lcSerial) << "Running-time record of output" << output.id.value_or(0) << "without its letter";
        return;
    }
    // The number is shown once the rankings are computed; before that, or without a race, the
    // field is built from none.
    const RankingsListModelEx* rankings = race ? race->rankingModel() : nullptr;
    const bool isRanked = rankings && rankings->rankingComputed();
    SerialRecords::TimeStyle style;
    style.isOnlySeconds = race && race->isOnlySeconds();
    const QByteArray record = SerialRecords::runningTimeRecord(
        *output.letter, output.bib.value_or(0), status, ticks, output.run.value_or(0), output.extraNumber.value_or(0),
        SerialRecords::numberField(isRanked ? output.shownNumber : boost::none), style);
    serialOutBytes(channelMaskOf(output.target.type), record);
}

} // namespace Kx::Qiv3::UI
