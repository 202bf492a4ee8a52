#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The lap worker of the single-start and group-start program: it takes the
// intermediate impulses and shows the lap position of the athlete on course.
class LapThread : public QObject
{
    Q_OBJECT

public:
    explicit LapThread(QObject* parent = nullptr);

    // The athlete expected at the intermediate (0: none), and the mark the
    // event handler sets when it hands the worker an impulse.
    uint lapNumber() const { return m_lapNumber.load(std::memory_order_relaxed); }
    void setLapNumber(uint number) { m_lapNumber.store(number, std::memory_order_relaxed); }
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

private:
    std::atomic<uint> m_lapNumber{0};
    std::atomic<bool> m_isEventPending{false};
};

} // namespace Kx::Qiv3::UI
