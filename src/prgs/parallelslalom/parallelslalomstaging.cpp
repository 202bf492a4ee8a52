// The dragster staging: while neither lane runs, the loop reads the stage
// sensors each turn, tells the start light, and starts the automatic
// sequence once both lanes have stood staged long enough.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "race/runningrace.h"

#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

// How long both lanes stand staged before the automatic sequence starts.
constexpr qint64 StagedWaitTicks = 100000;

// The inputs of one track in a reading: first, second and third.
struct TrackInputs
{
    bool first = false;
    bool second = false;
    bool third = false;

    bool isPreStaged() const { return first && !third; }
    bool isStaged() const { return second; }
    bool operator!=(const TrackInputs& other) const
    {
        return first != other.first || second != other.second || third != other.third;
    }
};

// Track 2's inputs come first in a reading.
TrackInputs inputsOf(const StageInputs::Inputs& inputs, int track)
{
    const size_t base = track == 2 ? 0 : 3;
    return {inputs[base], inputs[base + 1], inputs[base + 2]};
}

qint64 nowTicks()
{
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    return now;
}

} // namespace

void ParallelSlalomThread::beginTurn()
{
    if (m_stagingRestart.exchange(false)) {
        m_lastStageInputs = 0;
        m_stagedAt = boost::none;
    }
    if (isDragster() && status(1) == PSEnum::RESET_STATE && status(2) == PSEnum::RESET_STATE)
        stageDragster();
}

void ParallelSlalomThread::stageDragster()
{
    RunningRace* open = race();
    StartLight* light = open ? open->sema() : nullptr;
    // A reader that reports no change leaves the previous reading.
    StageInputs::Inputs inputs = m_lastInputs;
    m_stageInputs = StageInputs::readStageInputs(inputs);
    if (m_stageInputs != m_lastStageInputs) {
        m_lastStageInputs = m_stageInputs;
        if (light && !light->isOff())
            informStartLight(*light, inputs);
        m_lastInputs = inputs;
        m_stagedAt = areLanesStaged(inputs) ? boost::make_optional(nowTicks()) : boost::none;
    } else if (m_stagedAt && light) {
        startSequenceWhenDue(*light);
    }
    if (light && !light->isOff())
        showStageIndicators(inputs);
}

void ParallelSlalomThread::informStartLight(StartLight& light, const StageInputs::Inputs& inputs)
{
    const TrackInputs track1 = inputsOf(inputs, 1);
    const TrackInputs track2 = inputsOf(inputs, 2);
    const auto sendLamps = [&] {
        light.sendCommand(track2.isPreStaged(), track2.isStaged(), track1.isPreStaged(), track1.isStaged());
    };
    if (!light.isLampModeActive()) {
        sendLamps();
        return;
    }
    const int tree = light.treeState();
    if (tree == StartLight::TreeArming || tree == StartLight::TreeArmingLast) {
        putStageEvents(inputs);
    } else if (tree == StartLight::TreeIdle) {
        sendLamps();
        light.clearTreePendingStart();
        light.setLampModeActive(false);
        // The next reading counts as a change, so the light hears of it.
        m_lastStageInputs = 0;
    }
}

// One stage event per track whose inputs changed, at the front of the
// start buffer, so that the tree judges the staging of the lane.
void ParallelSlalomThread::putStageEvents(const StageInputs::Inputs& inputs)
{
    const qint64 ticks = DateTime::roundTimeLowPrecision(qlonglong(nowTicks()));
    for (const int track : {2, 1}) {
        if (!(inputsOf(inputs, track) != inputsOf(m_lastInputs, track)))
            continue;
        auto event = EventPtr::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setTicks(ticks);
        event->setPhysicalChannel(0);
        event->setLogicalChannel(track == 2 ? Stage2Channel : Stage1Channel);
        RawEventsListModel::pushEvent(START_EVENTS_BUFFER, event);
    }
}

// A lane with an athlete must be pre-staged and staged; a lane without one
// counts as staged.
bool ParallelSlalomThread::areLanesStaged(const StageInputs::Inputs& inputs) const
{
    for (const int track : {2, 1}) {
        const TrackInputs lane = inputsOf(inputs, track);
        if (bibNumber(track) != NoAthlete && !(lane.isPreStaged() && lane.isStaged()))
            return false;
    }
    return true;
}

void ParallelSlalomThread::startSequenceWhenDue(StartLight& light)
{
    const PSEnum::DragsterMode mode = m_prg ? m_prg->dragsterMode() : PSEnum::DRAGSTER_PARTENZA_SPORT_MANUALE;
    const bool automatic = mode == PSEnum::DRAGSTER_PARTENZA_SPORT || mode == PSEnum::DRAGSTER_PARTENZA_PRO;
    if (!automatic || light.isLampModeActive() || light.isOff() || light.hasTreePendingStart())
        return;
    const qint64 now = nowTicks();
    if (now - *m_stagedAt <= StagedWaitTicks)
        return;
    light.clearTrackStarts();
    light.setSequenceStartTime(now);
    // The staging moment stays: the light's start, which switches it off
    // until the activation, keeps a later turn from starting it again.
    light.startSequence(boost::none);
}

void ParallelSlalomThread::showStageIndicators(const StageInputs::Inputs& inputs)
{
    const TrackInputs track1 = inputsOf(inputs, 1);
    const TrackInputs track2 = inputsOf(inputs, 2);
    emit semaRadioButtonChanged(0, track2.isPreStaged());
    emit semaRadioButtonChanged(1, track2.isStaged());
    emit semaRadioButtonChanged(2, track1.isPreStaged());
    emit semaRadioButtonChanged(3, track1.isStaged());
}

} // namespace Kx::Qiv3::UI
