#pragma once

#include "prgs/dualtimer/trackstarts.h"

#include <QObject>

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

private:
    TrackStarts m_trackStarts;
};

} // namespace Kx::Qiv3::UI
