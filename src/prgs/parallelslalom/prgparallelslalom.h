#pragma once

#include "prgs/dualtimer/prgbasedual.h"

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class ParallelSlalomThread;

// The program object of parallel slalom races. So far it holds its worker and
// the running-time refresh.
class PrgParallelSlalom : public PrgBaseDual
{
    Q_OBJECT

public:
    explicit PrgParallelSlalom(QObject* parent = nullptr);
    ~PrgParallelSlalom() override;

    ParallelSlalomThread* parallelSlalomThread() const { return m_parallelSlalomThread.get(); }
    void setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTime(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

protected:
    const TrackStarts* trackStarts() const override;

private:
    std::unique_ptr<ParallelSlalomThread> m_parallelSlalomThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI
