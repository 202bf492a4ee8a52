#pragma once

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

namespace Kx::Qiv3::UI {

// What the long-lived workers have in common: a quit request, a pause flag
// and the finished() that ends their thread. Sleeping workers wait on the
// worker's own condition, so a quit or a resume wakes them at once; workers
// that live in their thread's event loop have the request delivered as an
// event and serve events until it comes.
class PausableWorker : public QObject
{
    Q_OBJECT

public:
    enum class QuitDelivery {
        // The request runs in the stopping thread and only sets flags and
        // wakes the worker.
        Direct,
        // The request waits in the worker thread's event queue until the
        // worker serves its events.
        Queued,
    };

    void suspend();
    void resume();
    bool isSuspended() const;
    // Whether the worker sleeps because it is suspended.
    bool isWaiting() const;

public slots:
    void quitHandler();

signals:
    void quit();
    void finished();
    // Emitted by resume(), in the resuming thread, after the flag is down.
    void resumed();

protected:
    PausableWorker(QuitDelivery delivery, QObject* parent);

    bool isQuitRequested() const;
    // Sleeps while suspended; false once a quit has been requested.
    bool waitWhileSuspended();
    // Sleeps up to ms, cut short by a quit; false once a quit has been
    // requested.
    bool sleepFor(int ms);
    // Serves the thread's events until a quit has been requested.
    void serveEventsUntilQuit();

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_suspended = false;
    bool m_waiting = false;
    bool m_quitRequested = false;
};

} // namespace Kx::Qiv3::UI
