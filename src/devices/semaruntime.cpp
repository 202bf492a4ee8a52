// The start light's run-time: a run started in each sequence mode, the
// cyclic pass that fires the steps, the end of a run, the off modes, pause,
// resume and stop.
//
// Every change of the run state, the step tables and the sequence list is
// made under the main lock (m_lightMutex, recursive). Nothing under it waits
// for another thread: the scheduler's stop waits for a running pass, which
// may itself wait for the lock, so the pass is disarmed by a flag and stops
// its own scheduler entry at its next turn; boxes asked from under the lock
// are shown from the thread pool.
#include "devices/sema.h"

#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/mailbox.h"
#include "core/mailboxcommand.h"
#include "core/poenum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "core/workermailboxes.h"
#include "devices/logcategories.h"
#include "devices/semastarts.h"
#include "devices/tavicordevice.h"
#include "events/cyclicscheduler.h"
#include "race/runningrace.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <mutex>

namespace Kx::Qiv3::UI {

namespace {

using SemaStarts::Tone;
using SemaStarts::toneOf;

std::mutex linksMutex;
std::shared_ptr<const Sema::Links> installedLinks;

constexpr uint CyclicIntervalMs = 100;
constexpr uint CyclicMode = 1;
constexpr qint64 CyclicTolerance = 5000;
// Lamps are switched up to this far ahead of their step.
constexpr qint64 LampLeadTicks = 10000;
// The last 35 ms before a silent final step are waited without sleeping.
constexpr qint64 BusyWaitTicks = 1750;
constexpr ulong WaitSleepMs = 30;
// How long a pass waits for a silent final step at most, whatever the clock
// says (a clock that stands still must not hold the pass forever).
constexpr qint64 MaxStepWaitMs = 300;
constexpr ulong PixelPulseMs = 30;
constexpr qint64 PixelPulseEndTicks = 1500;
constexpr int MaxPixelCount = 5;
constexpr qint64 ClockRouteLead = 2 * TicksPerSecond;
constexpr qint64 StaleSequenceLead = 6 * TicksPerSecond;
constexpr uint ConfirmationToneHz = 2000;
constexpr uint ConfirmationToneMs = 300;
constexpr int MissingDataMessageMs = 1500;
constexpr int NoStepsMessageMs = 2000;
constexpr char WarningOrange[] = "#d29730";

qint64 ceilSecond(qint64 ticks)
{
    const qint64 floor = Sema::floorSecond(ticks);
    return floor == ticks ? ticks : floor + TicksPerSecond;
}

bool isPixelColour(int colour)
{
    return colour == SemaEnum::SEMA_COLOR_PIXEL || colour == SemaEnum::SEMA_COLOR_YELLOW_PIXEL;
}

bool isDark(int colour)
{
    return colour == SemaEnum::NO_SEMA_COLOR || colour == SemaEnum::SEMA_COLOR_OFF;
}

void postToMailbox(int index)
{
    WorkerMailboxes* mailboxes = CoreContext::mailboxes();
    if (Mailbox<MailboxCommand>* mailbox = mailboxes ? mailboxes->mailbox(index) : nullptr)
        mailbox->post(MailboxCommand{StartLightCycleEndedCommand, QVariant(), QVariant()});
}

} // namespace

qint64 Sema::floorSecond(qint64 ticks)
{
    qint64 rest = ticks % TicksPerSecond;
    if (rest < 0)
        rest += TicksPerSecond;
    return ticks - rest;
}

void Sema::setLinks(std::shared_ptr<const Links> links)
{
    std::lock_guard<std::mutex> lock(linksMutex);
    installedLinks = std::move(links);
}

std::shared_ptr<const Sema::Links> Sema::links()
{
    std::lock_guard<std::mutex> lock(linksMutex);
    return installedLinks;
}

Sema::~Sema()
{
    // A pass of the scheduler may be running: it is waited for here, where
    // the light's lock is not held.
    const auto scheduler = CyclicScheduler::installed();
    if (scheduler && scheduler->stop && m_cyclicSlot.load() >= 0)
        scheduler->stop(CyclicEntry);
}

// --- Reading the run state ---

// Without the lock: the impulse workers ask this for every impulse, while
// a pass may hold the lock for a few hundred milliseconds.
bool Sema::isSequenceRunning() const
{
    return m_isSequenceRunning.load();
}

void Sema::setCurrentStep(const boost::optional<int>& step)
{
    m_currentStep = step;
    m_isSequenceRunning.store(bool(step));
}

boost::optional<int> Sema::currentStep() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_currentStep;
}

boost::optional<qint64> Sema::nextStart() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_nextStart;
}

void Sema::setNextStart(const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_lightMutex);
    m_nextStart = ticks;
}

boost::optional<qint64> Sema::pendingActivationTime() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_activationRequest;
}

void Sema::setPendingActivationTime(const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_lightMutex);
    m_activationRequest = ticks;
}

Sema::LampState Sema::lampState() const
{
    QMutexLocker lock(&m_lampMutex);
    return m_lamps;
}

void Sema::setTrack1Lamps(int first, int second)
{
    QMutexLocker lock(&m_lampMutex);
    m_trackLamps[0] = {first, second};
}

void Sema::setTrack2Lamps(int first, int second)
{
    QMutexLocker lock(&m_lampMutex);
    m_trackLamps[1] = {first, second};
}

QPair<int, int> Sema::track1Lamps() const
{
    QMutexLocker lock(&m_lampMutex);
    return m_trackLamps[0];
}

QPair<int, int> Sema::track2Lamps() const
{
    QMutexLocker lock(&m_lampMutex);
    return m_trackLamps[1];
}

void Sema::getDisplay(QString& text, int& colour) const
{
    QMutexLocker lock(&m_displayMutex);
    text = m_displayText;
    colour = m_displayState;
}

void Sema::setDisplay(const QString& text, SemaEnum::SemaColor colour)
{
    QMutexLocker lock(&m_displayMutex);
    m_displayText = text;
    m_displayState = colour;
}

// --- The cyclic pass's registration ---

// The scheduler's entry is not stopped here: its stop waits for a running
// pass, which may be waiting for this lock. The pass finds itself disarmed
// and stops its own entry.
void Sema::stopCyclic()
{
    m_isCyclicArmed = false;
}

void Sema::armCyclic()
{
    m_isCyclicArmed = true;
    const auto scheduler = CyclicScheduler::installed();
    if (!scheduler || !scheduler->alloc)
        return;
    if (scheduler->eventId && scheduler->isActive(CyclicEntry) && m_cyclicSlot.load() >= 0)
        return;
    const boost::optional<uint> slot =
        scheduler->alloc(0, 0, CyclicIntervalMs, CyclicMode, [this](uint s) { onCyclicEvent(s); }, CyclicTolerance);
    if (!slot) {
        qCWarning(lcDevices) << "Start light: no free cyclic event";
        return;
    }
    m_cyclicSlot.store(int(*slot));
    if (scheduler->setEventId)
        scheduler->setEventId(CyclicEntry, slot);
}

void Sema::startSequenceCyclic()
{
    QMutexLocker lock(&m_lightMutex);
    stopCyclic();
    armCyclic();
}

// --- Lamps ---

void Sema::lampOutput(qint64 atTicks, uint clearMask, uint setMask) const
{
    const std::shared_ptr<const Links> installed = links();
    if (installed && installed->lampOutput)
        installed->lampOutput(atTicks, clearMask, setMask);
}

void Sema::lampsAllOff(qint64 atTicks)
{
    {
        QMutexLocker lock(&m_lampMutex);
        lampOutput(atTicks, LampRed | LampYellow | 4 | LampPixel | LampGreen, 0);
        m_lamps = LampState();
    }
    if (atTicks == 0) {
        setDisplayState(SemaEnum::NO_SEMA_COLOR);
        setNumOfPixels(0);
    }
}

void Sema::lampRed(qint64 atTicks)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampYellow | 4 | LampPixel | LampGreen, LampRed);
    m_lamps = LampState{true, false, false, 0};
}

void Sema::lampYellow(qint64 atTicks)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampRed | 4 | LampPixel | LampGreen, LampYellow);
    m_lamps = LampState{false, true, false, 0};
}

void Sema::lampGreen(qint64 atTicks)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampRed | LampYellow | 4 | LampPixel, LampGreen);
    m_lamps = LampState{false, false, true, 0};
}

void Sema::lampGreenOff(qint64 atTicks)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampGreen, 0);
    m_lamps.green = false;
}

void Sema::lampYellowOff(qint64 atTicks)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampYellow, 0);
    m_lamps.yellow = false;
}

void Sema::lampPixelStep(qint64 atTicks, bool withYellow)
{
    QMutexLocker lock(&m_lampMutex);
    lampOutput(atTicks, LampRed | 4 | LampGreen, withYellow ? LampPixel | LampYellow : LampPixel);
    m_lamps.red = false;
    m_lamps.green = false;
    if (withYellow)
        m_lamps.yellow = true;
    m_lamps.pixels = m_lamps.pixels == 0 ? 4 : m_lamps.pixels - 1;
    if (atTicks != 0) {
        m_pixelPulsePending = true;
        return;
    }
    QThread::msleep(PixelPulseMs);
    lampOutput(0, LampPixel, 0);
}

void Sema::lampPixelFlush()
{
    QMutexLocker lock(&m_lampMutex);
    while (m_lamps.pixels != 0) {
        lampOutput(0, LampRed | 4 | LampPixel | LampGreen, 0);
        QThread::msleep(PixelPulseMs);
        lampOutput(0, 0, LampPixel);
        m_lamps.pixels -= 1;
        m_lamps.red = false;
        m_lamps.green = false;
        QThread::msleep(2 * PixelPulseMs);
    }
}

void Sema::lampsForColour(int colour, qint64 atTicks)
{
    switch (colour) {
    case SemaEnum::SEMA_COLOR_OFF:
        lampsAllOff(atTicks);
        break;
    case SemaEnum::SEMA_COLOR_RED:
        lampRed(atTicks);
        break;
    case SemaEnum::SEMA_COLOR_YELLOW:
        lampYellow(atTicks);
        break;
    case SemaEnum::SEMA_COLOR_GREEN:
        lampGreen(atTicks);
        break;
    case SemaEnum::SEMA_COLOR_PIXEL:
        lampPixelStep(atTicks, false);
        break;
    case SemaEnum::SEMA_COLOR_YELLOW_PIXEL:
        lampPixelStep(atTicks, true);
        break;
    default:
        break;
    }
}

void Sema::playSound(int sound)
{
    const boost::optional<Tone> tone = toneOf(sound);
    const std::shared_ptr<const Links> installed = links();
    if (tone && installed && installed->sound)
        installed->sound(tone->hz, tone->ms, true, isInternalSound());
}

// --- Display state ---

void Sema::setDisplayState(int state)
{
    QMutexLocker lock(&m_displayMutex);
    m_displayState = state;
}

void Sema::setDisplayText(const QString& text)
{
    QMutexLocker lock(&m_displayMutex);
    m_displayText = text;
}

void Sema::setNumOfPixels(int value)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_displayMutex);
        changed = m_numOfPixels != value;
        m_numOfPixels = value;
    }
    if (changed)
        emit numOfPixelsChanged();
}

// --- Starting a run ---

void Sema::startSequence(const boost::optional<qint64>& ticks)
{
    startSequence(bool(ticks), ticks.value_or(0));
}

void Sema::startSequence(bool useTime, qint64 ticks)
{
    QMutexLocker lock(&m_lightMutex);
    if (refuseSequenceWithoutSteps())
        return;
    const qint64 t = floorSecond(useTime ? ticks : DateTime::getDateTime());
    switch (sequenceMode()) {
    case SemaEnum::SEQUENCE_MODE_AUTO:
        startAutomatic(t);
        return;
    case SemaEnum::SEQUENCE_MODE_AUTOSTART:
        if (startAutomaticStart(t))
            return;
        break;
    default:
        break;
    }
    switchOff();
    setCurrentStep(0);
    lampsAllOff(0);
    m_textPending = false;
    stopCyclic();
    armCyclic();
}

void Sema::startAutomatic(qint64 t)
{
    const int type = firstListType();
    if (!m_startTime || !m_startDate || !m_repetitionTimes.contains(type)) {
        if (!isOff())
            setIsOffLocked(true);
        CoreContext::showInfoMessage(tr("Please insert start time and repetition time"), MissingDataMessageMs,
                                     QLatin1String(WarningOrange));
        return;
    }
    lampsAllOff(0);
    m_textPending = false;
    stopCyclic();
    m_nextStart = *m_startDate + *m_startTime;
    setCurrentStep(boost::none);
    refuseShortRepetition();
    clearTabBoard(0);
    setDisplayText(QString());
    const qint64 repetition = m_repetitionTimes.value(type, 0);
    if (repetition <= 0) {
        // The repetition was refused: nothing runs, and a light that runs
        // nothing is off.
        stopAndReset();
        storeRunFlags();
        return;
    }
    const qint64 first = m_intervals.value({0, type}).time;
    qint64 start = *m_nextStart;
    if (start < t)
        start += (t - start) - ((t - start) % repetition);
    while (start + first < t)
        start += repetition;
    m_nextStart = start;
    setCurrentStep(0);
    lampsAllOff(0);
    m_textPending = false;
    setIsOffLocked(false);
    sendStartSequence();
    m_currentListPosition = 0;
    armCyclic();
    m_lastUpdate.reset();
    runPass();
    showNextStart();
}

// A repetition shorter than the sequence is refused as
// calculateRepetitionTime does, its message shown from the thread pool:
// the caller holds the lock.
void Sema::refuseShortRepetition()
{
    const auto found = m_repetitionTimes.constFind(firstListType());
    if (!isAutomaticMode() || found == m_repetitionTimes.cend())
        return;
    const qint64 repetition = *found;
    const qint64 minimum = getMinRepetitionTime();
    if (repetition != 0 && repetition >= minimum)
        return;
    showMessageLater(tr("Repetition time is not valid\nThe minimum time is %1")
                         .arg(DateTime::displayTime(minimum, TimeOfDayFormat)),
                     RepetitionMessageMs);
    m_repetitionTimes.remove(firstListType());
    emit repetitionTimeChanged();
}

boost::optional<qint64> Sema::nextAutoStartTicks() const
{
    if (!m_race)
        return boost::none;
    const Entities::EntityPtr<Entities::StartingList> entry = m_race->getNextAutoStart();
    if (!entry || !entry->StartTime() || !entry->StartTime()->isValid())
        return boost::none;
    return qint64(DateTime::qDateTimeToTicks(*entry->StartTime()));
}

bool Sema::startAutomaticStart(qint64 t)
{
    const boost::optional<qint64> entry = nextAutoStartTicks();
    if (!entry || *entry <= t)
        return false;
    lampsAllOff(0);
    m_textPending = false;
    stopCyclic();
    m_nextStart = *entry;
    setCurrentStep(0);
    skipPastSteps(t);
    setIsOffLocked(false);
    sendStartSequence();
    m_currentListPosition = 0;
    armCyclic();
    m_lastUpdate.reset();
    runPass();
    showNextStart();
    return true;
}

// A sequence without a first step has nothing to show or start: a run of
// it would end at once and, in the automatic modes, begin again at every
// pass. It is refused with a message and the light stays off.
bool Sema::refuseSequenceWithoutSteps()
{
    if (m_intervals.contains({0, firstListType()}))
        return false;
    stopAndReset();
    storeRunFlags();
    CoreContext::showInfoMessage(tr("The sequence has no steps"), NoStepsMessageMs, QLatin1String(WarningOrange));
    return true;
}

// The steps already past are not fired; the start step is fired at the
// latest.
void Sema::skipPastSteps(qint64 t)
{
    const int type = m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    while (m_currentStep && m_intervals.contains({*m_currentStep, type})) {
        const Interval step = m_intervals.value({*m_currentStep, type});
        if (step.time >= 0 || *m_nextStart + step.time > t)
            break;
        setCurrentStep(*m_currentStep + 1);
    }
}

void Sema::setActivationTime()
{
    setActivationTimeAt(DateTime::getDateTime());
}

void Sema::setActivationTimeAt(qint64 ticks)
{
    QMutexLocker lock(&m_lightMutex);
    m_activationRequest = ticks;
    activate();
}

void Sema::requestActivation()
{
    QMutexLocker lock(&m_lightMutex);
    m_activationRequest = DateTime::getDateTime();
}

void Sema::activate()
{
    if (!m_activationRequest || sequenceMode() != SemaEnum::SEQUENCE_MODE_MANUAL)
        return;
    const qint64 request = *m_activationRequest;
    m_activationRequest.reset();
    if (!isOff() || !m_currentStep || refuseSequenceWithoutSteps())
        return;
    setCurrentStep(0);
    const qint64 t = ceilSecond(request);
    const int type = m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    qint64 start = t - m_intervals.value({0, type}).time;
    const std::shared_ptr<const Links> installed = links();
    if (installed && installed->isStartClockRoute && installed->isStartClockRoute()) {
        const bool stale = installed->isSequenceStale && installed->isSequenceStale();
        start += stale ? StaleSequenceLead : ClockRouteLead;
    }
    m_nextStart = start;
    setIsOffLocked(false);
    sendStartSequence();
    m_lastUpdate = floorSecond(request);
    runPass();
    showNextStart();
    if (isInternalSound() && installed && installed->sound)
        installed->sound(ConfirmationToneHz, ConfirmationToneMs, false, true);
}

// --- Switching off, pausing, stopping ---

void Sema::setIsOffLocked(bool off)
{
    m_isOff.store(off);
    if (off)
        m_competitorStarted = false;
    emit isOffChanged();
    storeRunFlags();
}

void Sema::switchOff()
{
    setIsOffLocked(true);
    tellProgramRunEnded();
    stopClockSequence();
}

void Sema::setSemaOff()
{
    QMutexLocker lock(&m_lightMutex);
    switchOff();
}

// A stopped light stays off: it is switched on only while a sequence is
// active (a light on without a sequence would show and start nothing).
void Sema::setIsOff(bool off)
{
    QMutexLocker lock(&m_lightMutex);
    if (isOff() == off || (!off && !m_currentStep))
        return;
    m_isOff.store(off);
    if (off) {
        m_competitorStarted = false;
        if (sequenceMode() == SemaEnum::SEQUENCE_MODE_MANUAL)
            setCurrentStep(0);
        pauseClockSequence();
    } else if (isAutomaticMode()) {
        startAutomaticNow();
    }
    emit isOffChanged();
    storeRunFlags();
}

// Switching an automatic light on: from now, or from the next whole minute
// on the grid of its first step when it restarts so.
void Sema::startAutomaticNow()
{
    const qint64 now = floorSecond(DateTime::getDateTime());
    if (isRestartWithNextMinute())
        moveStartToNextMinute(now);
    startSequence(true, now);
}

void Sema::moveStartToNextMinute(qint64 now)
{
    const qint64 first = m_intervals.value({0, firstListType()}).time;
    qint64 minutes = (now - first) / TicksPerMinute;
    if ((now - first) % TicksPerMinute < 0)
        --minutes;
    const qint64 m = (minutes + 1) * TicksPerMinute;
    m_startTime = m % DateTime::QH24;
    m_startDate = (m / DateTime::QH24) * DateTime::QH24;
}

// A change that stopped an automatic light that was on switches it on again,
// its run flags kept for a race opened again.
void Sema::restartStoppedAutomatic()
{
    QMutexLocker lock(&m_lightMutex);
    if (m_currentStep || !isAutomaticMode())
        return;
    startAutomaticNow();
    emit isOffChanged();
    storeRunFlags();
}

void Sema::changePause()
{
    QMutexLocker lock(&m_lightMutex);
    setIsOff(!isOff());
}

void Sema::resumeFromKey()
{
    QMutexLocker lock(&m_lightMutex);
    if (!m_currentStep)
        return;
    setIsOffLocked(false);
    sendStartSequence();
}

// A stopped sequence is announced: the pages show whether one runs.
void Sema::stopAndReset(bool tellClock)
{
    stopCyclic();
    const bool wasRunning = bool(m_currentStep);
    setCurrentStep(boost::none);
    m_isOff.store(true);
    m_competitorStarted = false;
    setDisplayText(QString());
    setDisplayState(SemaEnum::NO_SEMA_COLOR);
    setNumOfPixels(0);
    clearTabBoard(128);
    if (tellClock)
        stopClockSequence();
    if (wasRunning && tellClock)
        emit sequenceStatusChanged();
}

void Sema::setSequenceStatus(bool running)
{
    QMutexLocker lock(&m_lightMutex);
    // Stopping a stopped light still leaves it off: whatever path left it
    // on, the operator's stop is final.
    if (running && m_currentStep)
        return;
    if (!running && !m_currentStep) {
        if (!isOff())
            setIsOffLocked(true);
        return;
    }
    if (running) {
        sendSequence();
        startSequence(false, 0);
        emit sequenceStatusChanged();
    } else {
        stopAndReset();
    }
    storeRunFlags();
}

void Sema::restoreRunState(bool isActive, bool isOff)
{
    QMutexLocker lock(&m_lightMutex);
    if (isActive) {
        startSequence(false, 0);
        setIsOff(isOff);
    } else {
        stopAndReset(false);
    }
    emit sequenceStatusChanged();
}

void Sema::tellProgramRunEnded()
{
    const int program = m_race ? m_race->programType() : RaceParameters::NoProgramType;
    const bool singleStart =
        program == RaceParameters::SingleStartProgram || program == RaceParameters::GroupStartProgram;
    if (isGenerateStart() && singleStart)
        postToMailbox(StartWorkerMailbox);
    else if (isPcOnlineStartMode())
        postToMailbox(ProgramWorkerMailbox);
}

bool Sema::isPcOnlineStartMode() const
{
    return m_race && m_race->programType() == RaceParameters::PcOnlineProgram
           && m_race->pcOnlineConfiguration() == POEnum::START_MODE;
}

void Sema::markCompetitorStarted(uint bibNumber)
{
    QMutexLocker lock(&m_lightMutex);
    if (m_currentStep && m_competitor.bibNumber && *m_competitor.bibNumber == bibNumber)
        m_competitorStarted = true;
}

bool Sema::isCompetitorStarted() const
{
    QMutexLocker lock(&m_lightMutex);
    return m_competitorStarted;
}

// The automatic modes: the light restarts from the next period whose first
// step still lies ahead, on the grid of the periods before.
void Sema::resynchroniseAutoSequence(qint64 nowTicks)
{
    QMutexLocker lock(&m_lightMutex);
    const int type = firstListType();
    const qint64 repetition = m_repetitionTimes.value(type, 0);
    if (!m_startTime || !m_startDate || repetition <= 0)
        return;
    const qint64 now = floorSecond(nowTicks);
    lampsAllOff(0);
    stopCyclic();
    setCurrentStep(boost::none);
    if (!drivesTabBoard()) {
        const std::shared_ptr<const Links> installed = links();
        if (installed && installed->programBoardLine)
            installed->programBoardLine(BoardTimeLine, QString(BlankLineLength, QLatin1Char(' ')));
    }
    const qint64 first = m_intervals.value({0, type}).time;
    if (isRestartWithNextMinute())
        moveStartToNextMinute(now);
    qint64 start = m_nextStart.value_or(*m_startDate + *m_startTime);
    while (start + first < now)
        start += repetition;
    m_nextStart = start;
    setCurrentStep(0);
    resumeFromKey();
    armCyclic();
    showNextStart();
    sendStartSequence();
}

// --- The cyclic pass ---

void Sema::onCyclicEvent(uint /*slot*/)
{
    QMutexLocker lock(&m_lightMutex);
    if (!m_isCyclicArmed) {
        // Disarmed while this pass waited: the entry stops from its own
        // thread, which waits for nothing.
        const auto scheduler = CyclicScheduler::installed();
        if (scheduler && scheduler->stop && m_cyclicSlot.exchange(-1) >= 0)
            scheduler->stop(CyclicEntry);
        return;
    }
    runPass();
}

void Sema::runPass()
{
    const qint64 raw = DateTime::getDateTime();
    const qint64 t = floorSecond(raw);
    if (!m_currentStep) {
        onceASecond(t);
        return;
    }
    checkAutomaticStart(t);
    const std::shared_ptr<const Links> installed = links();
    if (installed && installed->takeBoardUpdate && installed->takeBoardUpdate() && drivesTabBoard()) {
        m_boardLine.clear();
        m_boardLineShown.clear();
        drawBoardIdleLayout();
    }
    if (!m_competitorStarted)
        updateBibOnClock();
    if (isOff()) {
        if (!(m_lastUpdate && t >= *m_lastUpdate && t < *m_lastUpdate + TicksPerSecond)) {
            showOffMode(t);
            m_lastOffMode = int(offMode());
            updateDisplay(t);
            m_lastUpdate = t;
        }
        if (m_textPending) {
            m_textPending = false;
            setDisplayText(QString());
        }
        return;
    }
    m_lastOffMode.reset();
    if (!m_nextStart)
        return;
    if (!runSteps(raw, t))
        return;
    onceASecond(t);
}

// False when the pass ends inside (at the end of the run).
bool Sema::runSteps(qint64 raw, qint64 t)
{
    const int type = m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    bool first = true;
    // A run ends at most once a pass: a sequence without steps would end
    // its runs forever.
    bool ended = false;
    QElapsedTimer waited;
    for (;;) {
        if (!m_currentStep)
            return true;
        if (!m_intervals.contains({*m_currentStep, type})) {
            if (ended || (m_lastUpdate && t >= *m_lastUpdate && t < *m_lastUpdate + TicksPerSecond))
                return false;
            ended = true;
            endOfRun();
            if (!m_currentStep)
                return false;
            if (m_nextStart) {
                // The next run begins as a new pass would: its first step
                // waits for its lead and its time.
                first = true;
                continue;
            }
            if (isOff()) {
                m_lastOffMode.reset();
                showOffMode(t);
                m_lastOffMode = int(offMode());
            } else {
                lampsAllOff(0);
            }
            m_lastUpdate = t;
            return false;
        }
        const int index = *m_currentStep;
        const Interval step = m_intervals.value({index, type});
        const qint64 abs = *m_nextStart + step.time;
        if (abs != m_shownStepTime || !m_textPending) {
            m_shownStepTime = abs;
            m_textPending = true;
        }
        if (first && abs > raw + LampLeadTicks)
            return true;
        const bool isLast = !m_intervals.contains({index + 1, type});
        if (isLast && isDark(step.color) && step.sound == SemaEnum::NO_SEMA_SOUND) {
            if (!first || t >= abs) {
                m_lastUpdate.reset();
                lampsAllOff(0);
                setCurrentStep(index + 1);
                continue;
            }
            if (!waited.isValid())
                waited.start();
            if (raw < abs - BusyWaitTicks)
                QThread::msleep(WaitSleepMs);
            raw = DateTime::getDateTime();
            t = floorSecond(raw);
            // A clock that does not move (or moves back) must not hold the
            // pass: after the longest wait the step counts as reached.
            if (waited.elapsed() > MaxStepWaitMs)
                t = abs;
            continue;
        }
        if (abs != m_lastFiredTime) {
            m_lastFiredTime = abs;
            lampsForColour(step.color, abs);
        }
        if (first && t < abs)
            return true;
        fireStep(index, type, step, first);
        setCurrentStep(index + 1);
        if (!m_intervals.contains({index + 1, type}))
            return true;
        if (m_intervals.value({index + 1, type}).time != step.time)
            return true;
        first = false;
    }
}

void Sema::fireStep(int index, int sequence, const Interval& step, bool firstIteration)
{
    {
        QMutexLocker lamps(&m_lampMutex);
        if (m_pixelPulsePending) {
            m_pixelPulsePending = false;
            lampOutput(*m_nextStart + step.time + PixelPulseEndTicks, LampPixel, 0);
        }
    }
    setDisplayState(step.color);
    if (isPixelColour(step.color)) {
        {
            QMutexLocker lock(&m_displayMutex);
            m_numOfPixels = m_numOfPixels == 0 ? MaxPixelCount : m_numOfPixels - 1;
        }
        emit numOfPixelsChanged();
    } else {
        setNumOfPixels(0);
    }
    playSound(step.sound);
    boost::optional<Interval> before;
    if (index > 0 && m_intervals.contains({index - 1, sequence}))
        before = m_intervals.value({index - 1, sequence});
    startGeneratedStart(firstIteration, step, before);
}

void Sema::onceASecond(qint64 t)
{
    if (m_lastUpdate && t >= *m_lastUpdate && t < *m_lastUpdate + TicksPerSecond) {
        m_lastUpdate = t;
        return;
    }
    updateDisplay(t);
    m_lastUpdate = t;
}

void Sema::endOfRun()
{
    tellProgramRunEnded();
    m_currentListPosition = 0;
    setCurrentStep(0);
    switch (sequenceMode()) {
    case SemaEnum::SEQUENCE_MODE_AUTO: {
        const qint64 repetition = m_repetitionTimes.value(firstListType(), 0);
        // Without a repetition the run would start again at once, forever.
        if (repetition > 0 && m_nextStart)
            m_nextStart = *m_nextStart + repetition;
        else
            m_nextStart.reset();
        break;
    }
    case SemaEnum::SEQUENCE_MODE_AUTOSTART: {
        const boost::optional<qint64> entry = nextAutoStartTicks();
        // An entry the service thread has not moved on yet is the run just
        // ended: taking it again would run the sequence once more at once.
        if (entry && (!m_nextStart || *entry > *m_nextStart))
            m_nextStart = entry;
        else
            m_nextStart.reset();
        break;
    }
    default:
        m_nextStart.reset();
        break;
    }
    if (m_nextStart && refuseSequenceWithoutSteps())
        return;
    if (!m_nextStart) {
        switchOff();
    } else {
        m_competitorStarted = false;
        updateBibOnClock();
        showNextStart();
    }
    m_textPending = false;
    setDisplayText(QString());
}

void Sema::checkAutomaticStart(qint64 t)
{
    if (sequenceMode() != SemaEnum::SEQUENCE_MODE_AUTOSTART || !m_currentStep || *m_currentStep != 0)
        return;
    const boost::optional<qint64> entry = nextAutoStartTicks();
    if (!entry || *entry <= t || (m_nextStart && *entry == *m_nextStart))
        return;
    lampsAllOff(0);
    m_textPending = false;
    m_nextStart = *entry;
    skipPastSteps(t);
    m_competitorStarted = false;
    updateBibOnClock();
    m_currentListPosition = 0;
    showNextStart();
    sendStartSequence();
}

// --- Off modes ---

void Sema::showOffMode(qint64 t)
{
    const int mode = int(offMode());
    const bool applied = m_lastOffMode && *m_lastOffMode == mode;
    switch (mode) {
    case SemaEnum::SEMA_OFF_MODE_ONLY_RED:
        if (!applied) {
            lampPixelFlush();
            lampGreenOff(0);
            lampYellowOff(0);
            lampRed(0);
        }
        setDisplayState(SemaEnum::SEMA_COLOR_RED);
        break;
    case SemaEnum::SEMA_OFF_MODE_BLINKING_RED:
        if (m_blinkTime && t >= *m_blinkTime && t < *m_blinkTime + TicksPerSecond)
            return;
        m_blinkTime = t;
        m_blinkPhase = !m_blinkPhase;
        if (m_blinkPhase) {
            lampPixelFlush();
            lampGreenOff(0);
            lampYellowOff(0);
            lampRed(0);
            setDisplayState(SemaEnum::SEMA_COLOR_RED);
        } else {
            lampsAllOff(0);
            setDisplayState(SemaEnum::NO_SEMA_COLOR);
        }
        break;
    case SemaEnum::SEMA_OFF_MODE_ON:
        if (!applied) {
            lampPixelStep(0, false);
            lampGreen(0);
            lampYellow(0);
            lampRed(0);
        }
        setDisplayState(SemaEnum::NO_SEMA_COLOR);
        break;
    default:
        if (!applied)
            lampsAllOff(0);
        setDisplayState(SemaEnum::NO_SEMA_COLOR);
        break;
    }
    setNumOfPixels(0);
}

void Sema::switchLampOutputsOff()
{
    clearRedOutput(0);
    clearYellowOutput(0);
}

} // namespace Kx::Qiv3::UI
