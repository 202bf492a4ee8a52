/*
 * Starts, pauses and ends the worker threads and runs the start synchronisation dialog. For the
 * five service workers a null pointer means the worker may be created; otherwise the existing one
 * is kept. The cyclic handler stands apart: it is started once, is left out of suspending and
 * resuming, and is stopped by its own call. Stops that fail are remembered in
 * m_workersLeftRunning, which makes aboutToQuit keep the mailboxes.
 */
#include "app/application.h"

#include "app/cyclichandlerex.h"
#include "app/layerhooks.h"
#include "app/logcategories.h"
#include "app/servicethread.h"
#include "app/systemhw.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "dal/raweventsdal.h"
#include "devices/handleprotobufbtthread.h"
#include "events/handleevents.h"
#include "race/runningrace.h"
#include "serial/serialpathfinder.h"
#include "serial/serialscheduler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

#include <memory>

namespace Kx::Qiv3::UI {

namespace {

const char* const HandleEventsThreadName = "HandleEvents thread";
const char* const InitialProtobufThreadName = "Handle Protobuf BT Thread";
const char* const RestartedProtobufThreadName = "Handle Bt Protobuf Thread";

template <typename T>
void suspendWorker(T* worker)
{
    if (worker)
        worker->suspend();
}

template <typename T>
void resumeWorker(T* worker)
{
    if (worker)
        worker->resume();
}

} // namespace

// The thread starts only after createWorkerThread has returned the complete worker, and it
// inherits the priority of the calling thread.
template <typename T>
T* Application::startWorker(const QString& name)
{
    T* worker = createWorkerThread<T>(name);
    worker->thread()->start(QThread::InheritPriority);
    return worker;
}

// A worker that does not end in time keeps running, so whatever it may
// still use has to stay.
template <typename T>
bool Application::stopWorker(T** worker, bool emitQuit, const boost::optional<SignalSema>& sema)
{
    if (Utils::stopThread(worker, emitQuit, sema))
        return true;
    // Nothing here sets the flag back, so a single late worker counts until the program ends, even
    // if later stops succeed.
    m_workersLeftRunning = true;
    return false;
}

// Call this once, or again only after stopCyclicHandler succeeded: unlike the service workers, the
// cyclic handler is started without a look at its pointer.
void Application::initThreads()
{
    // The event handler keeps every impulse there from its first one on.
    Dal_QxORM::prepareRawEventsDatabase();
    m_cyclicHandler = startWorker<CyclicHandlerEx>(QStringLiteral("CyclicHandler thread"));
    startServiceWorkers(QLatin1String(InitialProtobufThreadName));
}

// Refills the gaps after service workers were stopped. If only the serial scheduler is missing,
// only that one is created.
void Application::startThreads()
{
    startServiceWorkers(QLatin1String(RestartedProtobufThreadName));
}

// Each worker's thread runs before the next worker is created; a worker that
// still exists is left as it is.
void Application::startServiceWorkers(const QString& protobufThreadName)
{
    if (!m_handleEventsThread) {
        m_handleEventsThread = startWorker<HandleEvents>(QLatin1String(HandleEventsThreadName));
        // The relay is tied to this one HandleEvents object, so it is set up again wherever a new
        // one is created, as in restartHandleEventsThread.
        relayRadioSignals(*m_handleEventsThread, *this);
    }
    if (!m_serialPathFinder) {
        m_serialPathFinder = startWorker<SerialPathFinder>(QStringLiteral("SerialPathFinder thread"));
        setContextProperty("serialPathFinder", m_serialPathFinder);
    }
    if (!m_serialScheduler)
        m_serialScheduler = startWorker<SerialScheduler>(QStringLiteral("SerialScheduler thread"));
    if (!m_serviceThread)
        m_serviceThread = startWorker<ServiceThread>(QStringLiteral("Service thread"));
    if (!m_handleProtobufBTThread)
        m_handleProtobufBTThread = startWorker<HandleProtobufBTThread>(protobufThreadName);
}

void Application::suspendThreads()
{
    suspendWorker(m_handleEventsThread);
    suspendWorker(m_serialPathFinder);
    suspendWorker(m_serialScheduler);
    suspendWorker(m_serviceThread);
    suspendWorker(m_handleProtobufBTThread);
}

void Application::resumeThreads()
{
    resumeWorker(m_handleEventsThread);
    resumeWorker(m_serialPathFinder);
    resumeWorker(m_serialScheduler);
    resumeWorker(m_serviceThread);
    resumeWorker(m_handleProtobufBTThread);
}

// All five are asked first, so that they wind down side by side while the
// stops wait for one after the other.
void Application::closeThreads()
{
    const auto askToQuit = [](auto* worker, const char* logLine) {
        if (!worker)
            return;
        emit worker->quit();
        qCDebug(lcApp) << logLine;
    };
    askToQuit(m_handleEventsThread, "emit handleEventsThread->quit()");
    askToQuit(m_serialPathFinder, "emit serialPathFinder->quit()");
    askToQuit(m_serialScheduler, "emit serialSchedulerFinder->quit()");
    askToQuit(m_handleProtobufBTThread, "emit handleProtobufBTThread->quit()");
    askToQuit(m_serviceThread, "emit serviceThread->quit()");
    stopServiceWorkers();
}

// Relies on closeThreads having emitted quit already, hence false in each stop. Events are
// processed between the stops, so that calls queued to this thread are delivered before it waits
// for the next worker.
void Application::stopServiceWorkers()
{
    stopWorker(&m_handleEventsThread, false, boost::none);
    QCoreApplication::processEvents();
    stopWorker(&m_serialPathFinder, false, boost::none);
    QCoreApplication::processEvents();
    stopWorker(&m_serialScheduler, false, SIGNAL_SEMA_SERIAL_SCHEDULER);
    setContextProperty("serialPathFinder", nullptr);
    QCoreApplication::processEvents();
    stopWorker(&m_serviceThread, false, boost::none);
    QCoreApplication::processEvents();
    stopWorker(&m_handleProtobufBTThread, false, boost::none);
    QCoreApplication::processEvents();
}

// Passes true because closeThreads does not ask this worker to quit. A false result means it is
// still running.
bool Application::stopCyclicHandler()
{
    return stopWorker(&m_cyclicHandler, true, boost::none);
}

// Stops this worker alone, so the stop has to emit quit itself. restartHandleEventsThread starts a
// new one only if the pointer is null by then.
void Application::closeHandleEventsThread()
{
    stopWorker(&m_handleEventsThread, true, boost::none);
}

// Starting a second event handler beside a running one would leave the
// first without an owner, so a running one is kept.
void Application::restartHandleEventsThread()
{
    if (m_handleEventsThread) {
        qCWarning(lcApp) << "The event handler still runs; it is not started again";
        return;
    }
    m_handleEventsThread = startWorker<HandleEvents>(QLatin1String(HandleEventsThreadName));
    relayRadioSignals(*m_handleEventsThread, *this);
}

void Application::closeRaceThreads()
{
    const QSharedPointer<RunningRace> race = runningRace();
    if (!race)
        return;
    // The open race has no workers of its own yet.
}

// Runs modally: it returns only after the dialog is done. Without a request, without an engine or
// during a calibration it returns at once and leaves the synchro flags untouched; a missing
// m_systemHw counts as not calibrating.
void Application::showStartSynchro()
{
    if (!m_startSynchroRequested || !m_engine || (m_systemHw && m_systemHw->isInCalibration()))
        return;
    // Both this emitter and the message box live on the stack while QML refers to them, so the
    // document must be gone before this function returns.
    KeyEmitter keyEmitter;
    setContextProperty("startSynchroKeyEmitter", &keyEmitter);
    MsgBox messageBox;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/customcontrols/StartSynchro.qml")));
    std::unique_ptr<QObject> document(component.create(m_rootContext));
    if (component.isError() || !document)
        qCWarning(lcApp) << component.errors();
    else
        askForStartSynchro(document.get(), messageBox);
    // Destroyed here rather than at the end of scope, so that no binding of the document is left
    // to see the emitter's property turn null. The flags are cleared even when the document could
    // not be created.
    document.reset();
    m_isInSynchroMenu = false;
    m_isCheckSynchro = false;
    setContextProperty("startSynchroKeyEmitter", nullptr);
}

// While the dialog is open, the QML name "messageBox" stands for the local box; the last line
// gives it back to m_messageBox. There must be no return in between.
void Application::askForStartSynchro(QObject* document, MsgBox& messageBox)
{
    // Keeps the QML garbage collector from deleting a document that the caller's unique_ptr owns.
    QQmlEngine::setObjectOwnership(document, QQmlEngine::CppOwnership);
    setContextProperty("messageBox", &messageBox);
    auto* window = qobject_cast<QQuickWindow*>(document);
    // The window may be the root of the document or lie somewhere below it; both layouts are
    // accepted.
    if (!window || window->objectName() != QLatin1String("StartSynchro"))
        window = document->findChild<QQuickWindow*>(QStringLiteral("StartSynchro"));
    document->setParent(m_engine);
    if (window)
        window->setTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
                         + QCoreApplication::applicationVersion());
    messageBox.setFixedBox(document->findChild<QObject*>(QStringLiteral("messageBox")));

    const int answer = messageBox.show(tr("The system has not been synchronized\nDo you want synchronize now?"),
                                       QString(), tr("Yes"), QString(), tr("No"), QString());
    if (window && answer == Qiv3Enum::QKEY_F2) {
        // The local loop holds this call until the window reports closing, while events are still
        // handled. The connection is made by name because QQuickCloseEvent is a private Qt type.
        QEventLoop loop;
        connect(window, SIGNAL(closing(QQuickCloseEvent*)), &loop, SLOT(quit()));
        QMetaObject::invokeMethod(window, "showSynchro");
        loop.exec();
    } else if (window) {
        window->close();
    }
    setContextProperty("messageBox", &m_messageBox);
}

} // namespace Kx::Qiv3::UI
