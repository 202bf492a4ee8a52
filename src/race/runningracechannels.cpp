/*
 * Keeps the race's logical channel map behind its own mutex, handing it out and replacing it only
 * as a whole, and tells from the program type and the PC-online configuration whether vintage cars
 * are racing.
 */
#include "race/runningrace.h"

#include "core/poenum.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

struct RunningRace::ChannelStore
{
    mutable QMutex mutex;
    QMap<int, int> logicalChannels;
};

RunningRace::ChannelStore* RunningRace::createChannelStore()
{
    return new ChannelStore;
}

void RunningRace::ChannelStoreDeleter::cleanup(ChannelStore* store)
{
    delete store;
}

QMap<int, int> RunningRace::logicalChannels() const
{
    // The copy is made before the locker unlocks, so callers work on their own map.
    QMutexLocker locker(&m_channelStore->mutex);
    return m_channelStore->logicalChannels;
}

void RunningRace::setLogicalChannels(const QMap<int, int>& channels)
{
    QMutexLocker locker(&m_channelStore->mutex);
    m_channelStore->logicalChannels = channels;
}

bool RunningRace::isVintageCarsPcOnline() const
{
    return programType() == PcOnlineProgram && pcOnlineConfiguration() == POEnum::AUTOSTORICHE;
}

bool RunningRace::isVintageCarsRace() const
{
    return isVintageCarsPcOnline() || programType() == VintageCarsTrainingProgram;
}

} // namespace Kx::Qiv3::UI
