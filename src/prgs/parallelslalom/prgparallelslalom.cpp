#include "prgs/parallelslalom/prgparallelslalom.h"

#include "core/eventflags.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

namespace Kx::Qiv3::UI {

namespace {

// The parallel slalom with the blue course on the left: the channels of the
// two courses trade places.
qint64 swappedCourseChannel(qint64 channel, PSEnum::StartMode startMode)
{
    const bool singleStart = startMode == PSEnum::START_UNICO;
    switch (channel) {
    case Qiv3Enum::QSTART: return singleStart ? Qiv3Enum::QSTART : 1;
    case 1: return singleStart ? 1 : Qiv3Enum::QSTART;
    case 2: return Qiv3Enum::QSTOP;
    case Qiv3Enum::QSTOP: return 2;
    default: break;
    }
    if (channel > 2 && channel <= Qiv3Enum::QMAX_LAP_NUMBER)
        return channel % 2 == 1 ? channel + 1 : channel - 1;
    return channel;
}

} // namespace

qint64 PrgParallelSlalom::convertedChannel(qint64 logicalChannel) const
{
    qint64 channel = logicalChannel;
    if (leftTrackSide() == uint(EventFlags::QPISTA_B))
        channel = swappedCourseChannel(channel, startMode());
    const ParallelSlalomThread* worker = parallelSlalomThread();
    if (!isStartLikeStop() || !worker)
        return channel;
    if (channel == Qiv3Enum::QSTART && isRunningState(worker->courseState(1)))
        return Qiv3Enum::QSTOP;
    if (channel == 1 && isRunningState(worker->courseState(2)))
        return 2;
    return channel;
}

PrgParallelSlalom::PrgParallelSlalom(RunningRace* race, QObject* parent) : PrgBaseDual(race, parent) {}

QString PrgParallelSlalom::getTrackColorString(int index) const
{
    switch (index) {
    case 0:
        return tr("RED");
    case 1:
        return tr("BLUE");
    default:
        return QString();
    }
}

char PrgParallelSlalom::getTrackColorChar(int index) const
{
    const QString name = getTrackColorString(index);
    return name.isEmpty() ? ' ' : name.at(0).toLatin1();
}

QStringList PrgParallelSlalom::publishedNames()
{
    return {QStringLiteral("prgParallelSlalom"), QStringLiteral("prgBaseDual")};
}

PrgParallelSlalom::~PrgParallelSlalom() = default;

const SettingKeys& PrgParallelSlalom::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys = baseSettingKeys() + SettingKeys{
        {"StartMode", "startMode", K::Long32, int(PSEnum::START_SDOPPIATO)},
        {"DragsterMode", "dragsterMode", K::Long32, int(PSEnum::DRAGSTER_PARTENZA_SPORT)},
        {"IsStartLikeStop", "isStartLikeStop", K::FlagNumber, false},
    };
    return keys;
}

void PrgParallelSlalom::setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker)
{
    m_parallelSlalomThread = std::move(worker);
}

void PrgParallelSlalom::setConfiguration(PSEnum::Configuration value)
{
    if (m_configuration.exchange(value, std::memory_order_relaxed) == value)
        return;
    emit configurationChanged();
}

void PrgParallelSlalom::showRunningTime(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

const TrackStarts* PrgParallelSlalom::workerStarts() const
{
    return m_parallelSlalomThread ? &m_parallelSlalomThread->trackStarts() : nullptr;
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getStartEvent1() const
{
    return startEventOf(workerStarts(), 1);
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getStartEvent2() const
{
    return startEventOf(workerStarts(), 2);
}

qint64 PrgParallelSlalom::getDisplayBaseTime1() const
{
    return displayBaseTimeOf(workerStarts(), 1);
}

qint64 PrgParallelSlalom::getDisplayBaseTime2() const
{
    return displayBaseTimeOf(workerStarts(), 2);
}

void PrgParallelSlalom::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

void PrgParallelSlalom::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

} // namespace Kx::Qiv3::UI
