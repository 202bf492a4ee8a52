/*
 * Wraps a repeating QTimer and relays its timeout signal.
 */
#include "app/timer10ms.h"

namespace Kx::Qiv3::BizHW {

// As a child, m_timer follows this object when it is moved to another thread.
Timer10ms::Timer10ms(QObject* parent) : QObject(parent), m_timer(this)
{
    m_timer.setInterval(IntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &Timer10ms::timeout);
}

void Timer10ms::start()
{
    m_timer.start();
}

void Timer10ms::stop()
{
    m_timer.stop();
}

} // namespace Kx::Qiv3::BizHW
