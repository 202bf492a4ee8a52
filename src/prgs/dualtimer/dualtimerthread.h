#pragma once

#include "prgs/duallane/trackstarts.h"

#include <QObject>

namespace Kx::Qiv3::UI {

// The worker of the dual timer program. So far it keeps the track state
// that the running-time display reads.
class DualTimerThread : public QObject
{
    Q_OBJECT

public:
    explicit DualTimerThread(QObject* parent = nullptr);

    TrackStarts& trackStarts() { return m_trackStarts; }
    const TrackStarts& trackStarts() const { return m_trackStarts; }

private:
    TrackStarts m_trackStarts;
};

} // namespace Kx::Qiv3::UI
