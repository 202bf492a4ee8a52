#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The start worker of the single-start and group-start program: it takes the
// start impulses and keeps the number and run expected at the start. In group
// start the number is the 1-based group number.
//
// Other threads read the current numbers without a lock, so each one is a
// single atomic word.
class StartThread : public QObject
{
    Q_OBJECT

public:
    explicit StartThread(QObject* parent = nullptr);

    uint startNumber() const { return m_startNumber.load(std::memory_order_relaxed); }
    void setStartNumber(uint number) { m_startNumber.store(number, std::memory_order_relaxed); }

    uint startRun() const { return m_startRun.load(std::memory_order_relaxed); }
    void setStartRun(uint run) { m_startRun.store(run, std::memory_order_relaxed); }

private:
    std::atomic<uint> m_startNumber{0};
    std::atomic<uint> m_startRun{1};
};

} // namespace Kx::Qiv3::UI
