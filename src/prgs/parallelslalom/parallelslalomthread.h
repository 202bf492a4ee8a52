#pragma once

#include "prgs/duallane/trackstarts.h"

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The worker of the parallel slalom program. So far it keeps the track
// state that the running-time display reads.
class ParallelSlalomThread : public QObject
{
    Q_OBJECT

public:
    explicit ParallelSlalomThread(QObject* parent = nullptr);

    TrackStarts& trackStarts() { return m_trackStarts; }
    const TrackStarts& trackStarts() const { return m_trackStarts; }

    // The state of course 1 or 2 (0 for any other course).
    int courseState(int course) const;
    void setCourseState(int course, int state);

private:
    std::atomic<int> m_courseStates[2] = {{0}, {0}};
    TrackStarts m_trackStarts;
};

} // namespace Kx::Qiv3::UI
