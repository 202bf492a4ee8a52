/*
 * Keeps a start event and a display base time per track behind one mutex, so that one thread can
 * write while another reads. Track numbers are checked before the lock is taken, and the free
 * functions add a fallback for a missing store.
 */
#include "prgs/duallane/trackstarts.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Entities::EntityPtr<Entities::Event> TrackStarts::startEvent(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_mutex);
    // The returned copy is made before the lock is released.
    return m_startEvents[size_t(track - 1)];
}

void TrackStarts::setStartEvent(int track, const Entities::EntityPtr<Entities::Event>& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_mutex);
    m_startEvents[size_t(track - 1)] = event;
}

// Locks separately from startEvent, so a start and a base time read in two calls can come from
// different updates.
qint64 TrackStarts::displayBaseTime(int track) const
{
    if (!isTrack(track))
        return 0;
    QMutexLocker lock(&m_mutex);
    return m_displayBaseTimes[size_t(track - 1)];
}

void TrackStarts::setDisplayBaseTime(int track, qint64 ticks)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_mutex);
    m_displayBaseTimes[size_t(track - 1)] = ticks;
}

Entities::EntityPtr<Entities::Event> startEventOf(const TrackStarts* starts, int track)
{
    return starts ? starts->startEvent(track) : Entities::EntityPtr<Entities::Event>();
}

qint64 displayBaseTimeOf(const TrackStarts* starts, int track)
{
    return starts ? starts->displayBaseTime(track) : 0;
}

} // namespace Kx::Qiv3::UI
