#pragma once

#include "events/timingunitmessages.h"

#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>

namespace EventInputCrossingTest {

// Takes input edges in the thread it lives in, as the event handler does,
// and keeps what arrived and where.
class EventInputReceiver : public QObject
{
    Q_OBJECT

public:
    bool waitForInput() { return m_arrived.tryAcquire(1, 10000); }

    protoTimingd::EventInput input() const
    {
        QMutexLocker lock(&m_mutex);
        return m_input;
    }

    QThread* receivingThread() const
    {
        QMutexLocker lock(&m_mutex);
        return m_thread;
    }

public slots:
    void receive(protoTimingd::EventInput input)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_input = input;
            m_thread = QThread::currentThread();
        }
        m_arrived.release();
    }

private:
    mutable QMutex m_mutex;
    protoTimingd::EventInput m_input;
    QThread* m_thread = nullptr;
    QSemaphore m_arrived;
};

} // namespace EventInputCrossingTest
