#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgSimpleStopwatch::PrgSimpleStopwatch(QObject* parent) : TimingProgram(parent) {}

QStringList PrgSimpleStopwatch::publishedNames()
{
    return {QStringLiteral("prgSimpleStopwatch")};
}

PrgSimpleStopwatch::~PrgSimpleStopwatch() = default;

const SettingKeys& PrgSimpleStopwatch::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"TimeLapBlocked", "timeLapBlocked", K::Int, 0},
        {"StopTimeAfterArrival", "stopTimeAfterArrival", K::Int, 0},
        {"IsPrintOnlySplit", "isPrintOnlySplit", K::Bool, false},
        {"IsStartLikeStop", "isStartLikeStop", K::FlagNumber, false},
        {"IsNewRaceAfterStop", "isNewRaceAfterStop", K::FlagNumber, false},
        {"IsPrintStartTime", "isPrintStartTime", K::FlagNumber, false},
        {"HoldoffTime", "holdoffTime", K::LongLong, 0LL},
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::FlagNumber, false},
        {"IsSingleCountdown", "isSingleCountdown", K::Bool, true},
        {"BaseTime", "baseTime", K::LongLong, 0LL},
        {"IsFollowTimeOfDay", "isFollowTimeOfDay", K::Bool, false},
        {"CurrentLapToBeStop", "currentLapToBeStop", K::Int, 1},
        {"IsAlwaysInEdit", "isAlwaysInEdit", K::Bool, true},
        {"CurrentHippodromeSequence", "currentHippodromeSequence", K::Int, -1},
    };
    return keys;
}

QVector<HippodromeSequence> PrgSimpleStopwatch::hippodromeSequences() const
{
    QMutexLocker lock(&m_sequencesMutex);
    return m_hippodromeSequences;
}

void PrgSimpleStopwatch::setHippodromeSequences(const QVector<HippodromeSequence>& sequences)
{
    QMutexLocker lock(&m_sequencesMutex);
    m_hippodromeSequences = sequences;
}

boost::optional<HippodromeSequence> PrgSimpleStopwatch::currentSequence() const
{
    const int index = currentHippodromeSequence();
    QMutexLocker lock(&m_sequencesMutex);
    if (index < 0 || index >= m_hippodromeSequences.size())
        return boost::none;
    return m_hippodromeSequences.at(index);
}

void PrgSimpleStopwatch::setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker)
{
    m_simpleStopwatchThread = std::move(worker);
}

void PrgSimpleStopwatch::stopwatchRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot);
    ++m_stopwatchRefreshes;
}

void PrgSimpleStopwatch::countdownRunningTimeCallback(uint slot)
{
    Q_UNUSED(slot);
    ++m_countdownRefreshes;
}

void PrgSimpleStopwatch::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

void PrgSimpleStopwatch::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

// An annulled event travels with the command, so that the worker can take it
// out of its results; any other change is a plain recomputation.
void PrgSimpleStopwatch::notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event)
{
    if (!event)
        return;
    const QVariant annulled = QVariant::fromValue(event);
    if (event->hasFlag(EventFlags::ANN_FLAG))
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand, annulled);
    else if (!isRaceDataChangePending(annulled))
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand);
}

qint64 PrgSimpleStopwatch::convertedChannel(qint64 logicalChannel) const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    if (isStartLikeStop() && logicalChannel == Qiv3Enum::QSTART && worker && isRunningState(worker->state()))
        return Qiv3Enum::QSTOP;
    return logicalChannel;
}

bool PrgSimpleStopwatch::acceptsPassage(QSharedPointer<Entities::Event>& event) const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    if (!worker || event->LogicalChannel() == Qiv3Enum::QSTART || configuration() != SSEnum::CRONO_IPPODROMI
        || !currentSequence())
        return true;
    return worker->checkHippodromeEvent(event, *this);
}

bool PrgSimpleStopwatch::clearsBoardAfterStart() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    return worker && (configuration() == SSEnum::COUNTDOWN || configuration() == SSEnum::STOPCOUNTDOWN)
           && worker->state() == 1;
}

bool PrgSimpleStopwatch::keepsRunningTimeAfterStop() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    return worker && worker->state() == 2;
}

Entities::EntityPtr<Entities::Event> PrgSimpleStopwatch::getLastStartEvent() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    return worker ? worker->startEvent() : Entities::EntityPtr<Entities::Event>();
}

Entities::EntityPtr<Entities::Event> PrgSimpleStopwatch::getLastAcquiredEvent() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    return worker ? worker->currentEvent() : Entities::EntityPtr<Entities::Event>();
}

boost::optional<StopwatchRules::WorkerClock> PrgSimpleStopwatch::workerClock() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    if (!worker)
        return boost::none;
    return WorkerClock{worker->startEvent(), worker->currentEvent(), worker->pauseTicks(), worker->timeOffset(),
                       worker->currentTime()};
}

boost::optional<StopwatchRules::CurrentAthlete> PrgSimpleStopwatch::currentAthlete() const
{
    const SimpleStopwatchThread* worker = simpleStopwatchThread();
    if (!worker)
        return boost::none;
    return CurrentAthlete{worker->bibNumber(), worker->state(), worker->currentEvent()};
}

} // namespace Kx::Qiv3::UI
