#pragma once

#include "core/signalsema.h"

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class Application;
class CyclicHandlerEx;
class HandleEvents;
class HandleProtobufBTThread;
class SerialPathFinder;
class SerialScheduler;
class ServiceThread;

// The application's workers, each on a thread of its own: the cyclic
// scheduler, which runs from start-up to shut-down, and the five service
// workers (event handler, serial path finder and scheduler, service worker
// and Bluetooth protobuf handler), which a race suspends and the menus stop
// and start again. The event handler's radio signals reach the application;
// the serial path finder is published to the user interface while it runs.
class ServiceWorkers
{
public:
    explicit ServiceWorkers(Application& application);

    void initThreads();
    void startThreads();
    void suspendThreads();
    void resumeThreads();
    void closeThreads();
    void closeHandleEventsThread();
    void restartHandleEventsThread();
    bool stopCyclicHandler();
    // Whether a worker did not end when it was stopped; its thread still
    // runs and may still use the mailboxes and semaphores.
    bool hasWorkersLeftRunning() const { return m_workersLeftRunning; }

    CyclicHandlerEx* cyclicHandler() const { return m_cyclicHandler; }
    HandleEvents* handleEventsThread() const { return m_handleEventsThread; }
    SerialPathFinder* serialPathFinder() const { return m_serialPathFinder; }
    SerialScheduler* serialScheduler() const { return m_serialScheduler; }
    ServiceThread* serviceThread() const { return m_serviceThread; }
    HandleProtobufBTThread* handleProtobufBTThread() const { return m_handleProtobufBTThread; }

private:
    template <typename T>
    bool stopWorker(T** worker, bool emitQuit, const boost::optional<SignalSema>& sema);
    template <typename T>
    T* startWorker(const QString& name);
    void startServiceWorkers(const QString& protobufThreadName);
    void stopServiceWorkers();

    Application& m_application;
    CyclicHandlerEx* m_cyclicHandler = nullptr;
    HandleEvents* m_handleEventsThread = nullptr;
    SerialPathFinder* m_serialPathFinder = nullptr;
    SerialScheduler* m_serialScheduler = nullptr;
    ServiceThread* m_serviceThread = nullptr;
    HandleProtobufBTThread* m_handleProtobufBTThread = nullptr;
    bool m_workersLeftRunning = false;
};

} // namespace Kx::Qiv3::UI
