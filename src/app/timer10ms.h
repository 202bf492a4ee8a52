#pragma once

#include <QObject>
#include <QTimer>

namespace Kx::Qiv3::BizHW {

// The scheduler's 10 ms tick: a precise, repeating timer. It is created,
// started and stopped in the scheduler's thread, so its timeouts are
// delivered there.
class Timer10ms : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 10;

    explicit Timer10ms(QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }

signals:
    void timeout();

private:
    QTimer m_timer;
};

} // namespace Kx::Qiv3::BizHW
