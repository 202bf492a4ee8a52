#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>

#include <array>

namespace Kx::Qiv3::UI {

// The start event and display base time of each track of a dual-lane
// worker (tracks 1 to 4; the parallel slalom uses 1 and 2). Written by the
// worker, read by the running-time display from another thread.
class TrackStarts
{
public:
    static constexpr int TrackCount = 4;

    // Null, or 0, for a track outside 1 to 4.
    Entities::EntityPtr<Entities::Event> startEvent(int track) const;
    void setStartEvent(int track, const Entities::EntityPtr<Entities::Event>& event);
    qint64 displayBaseTime(int track) const;
    void setDisplayBaseTime(int track, qint64 ticks);

private:
    static bool isTrack(int track) { return track >= 1 && track <= TrackCount; }

    mutable QMutex m_mutex;
    std::array<Entities::EntityPtr<Entities::Event>, TrackCount> m_startEvents;
    std::array<qint64, TrackCount> m_displayBaseTimes{};
};

// What a program answers of a track while its worker may be missing (null
// starts): null, or 0.
Entities::EntityPtr<Entities::Event> startEventOf(const TrackStarts* starts, int track);
qint64 displayBaseTimeOf(const TrackStarts* starts, int track);

} // namespace Kx::Qiv3::UI
