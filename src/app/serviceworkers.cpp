#include "app/serviceworkers.h"

#include "app/application.h"

#include "app/cyclichandlerex.h"
#include "app/layerhooks.h"
#include "app/logcategories.h"
#include "app/servicethread.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "dal/raweventsdal.h"
#include "devices/btdevices.h"
#include "devices/handleprotobufbtthread.h"
#include "events/handleevents.h"
#include "printer/printer.h"
#include "printer/requestedranking.h"
#include "serial/serial.h"
#include "serial/serialpathfinder.h"
#include "serial/serialscheduler.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QDebug>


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

ServiceWorkers::ServiceWorkers(Application& application) : m_application(application) {}

template <typename T>
T* ServiceWorkers::startWorker(const QString& name)
{
    T* worker = createWorkerThread<T>(name);
    worker->thread()->start(QThread::InheritPriority);
    return worker;
}

// A worker that does not end in time keeps running, so whatever it may
// still use has to stay.
template <typename T>
bool ServiceWorkers::stopWorker(T** worker, bool emitQuit, const boost::optional<SignalSema>& sema)
{
    if (Utils::stopThread(worker, emitQuit, sema))
        return true;
    m_workersLeftRunning = true;
    return false;
}

void ServiceWorkers::initThreads()
{
    // The event handler keeps every impulse there from its first one on.
    Dal_QxORM::prepareRawEventsDatabase();
    m_cyclicHandler = startWorker<CyclicHandlerEx>(QStringLiteral("CyclicHandler thread"));
    startServiceWorkers(QLatin1String(InitialProtobufThreadName));
}

void ServiceWorkers::startThreads()
{
    startServiceWorkers(QLatin1String(RestartedProtobufThreadName));
}

// Each worker's thread runs before the next worker is created; a worker that
// still exists is left as it is.
void ServiceWorkers::startServiceWorkers(const QString& protobufThreadName)
{
    if (!m_handleEventsThread) {
        m_handleEventsThread = startWorker<HandleEvents>(QLatin1String(HandleEventsThreadName));
        relayRadioSignals(*m_handleEventsThread, m_application);
    }
    if (!m_serialPathFinder) {
        m_serialPathFinder = startWorker<SerialPathFinder>(QStringLiteral("SerialPathFinder thread"));
        m_serialPathFinder->setSerial(m_application.serial());
        m_serialPathFinder->setPrinter(m_application.printer());
        if (BTDevices* devices = m_application.btDevices())
            m_serialPathFinder->setBluetoothLineHandler(
                [devices](const QByteArray& line) { return devices->parseData(line); });
        m_application.setContextProperty("serialPathFinder", m_serialPathFinder);
        QObject::connect(m_serialPathFinder, &SerialPathFinder::formMessage, &m_application,
                         &Application::showFormMessage);
    }
    if (!m_serialScheduler) {
        m_serialScheduler = startWorker<SerialScheduler>(QStringLiteral("SerialScheduler thread"));
        m_serialScheduler->setSerial(m_application.serial());
        m_serialScheduler->setRequests(&m_serialPathFinder->requestQueue());
        // The same printout as the ranking page's print key.
        Printer* printer = m_application.printer();
        m_serialScheduler->setRankingPrinter(printer, [printer](const QWeakPointer<RunningRace>& requestedFor) {
            if (printer)
                RequestedRanking::print(*printer, requestedFor);
        });
    }
    if (!m_serviceThread)
        m_serviceThread = startWorker<ServiceThread>(QStringLiteral("Service thread"));
    if (!m_handleProtobufBTThread)
        m_handleProtobufBTThread = startWorker<HandleProtobufBTThread>(protobufThreadName);
}

void ServiceWorkers::suspendThreads()
{
    suspendWorker(m_handleEventsThread);
    suspendWorker(m_serialPathFinder);
    suspendWorker(m_serialScheduler);
    suspendWorker(m_serviceThread);
    suspendWorker(m_handleProtobufBTThread);
}

void ServiceWorkers::resumeThreads()
{
    resumeWorker(m_handleEventsThread);
    resumeWorker(m_serialPathFinder);
    resumeWorker(m_serialScheduler);
    resumeWorker(m_serviceThread);
    resumeWorker(m_handleProtobufBTThread);
}

// All five are asked first, so that they wind down side by side while the
// stops wait for one after the other.
void ServiceWorkers::closeThreads()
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

void ServiceWorkers::stopServiceWorkers()
{
    stopWorker(&m_handleEventsThread, false, boost::none);
    QCoreApplication::processEvents();
    // The scheduler reads the input worker's request queue: it stops first.
    stopWorker(&m_serialScheduler, false, SIGNAL_SEMA_SERIAL_SCHEDULER);
    QCoreApplication::processEvents();
    stopWorker(&m_serialPathFinder, false, boost::none);
    m_application.setContextProperty("serialPathFinder", nullptr);
    QCoreApplication::processEvents();
    stopWorker(&m_serviceThread, false, boost::none);
    QCoreApplication::processEvents();
    stopWorker(&m_handleProtobufBTThread, false, boost::none);
    QCoreApplication::processEvents();
}

bool ServiceWorkers::stopCyclicHandler()
{
    return stopWorker(&m_cyclicHandler, true, boost::none);
}

void ServiceWorkers::closeHandleEventsThread()
{
    stopWorker(&m_handleEventsThread, true, boost::none);
}

// Starting a second event handler beside a running one would leave the
// first without an owner, so a running one is kept.
void ServiceWorkers::restartHandleEventsThread()
{
    if (m_handleEventsThread) {
        qCWarning(lcApp) << "The event handler still runs; it is not started again";
        return;
    }
    m_handleEventsThread = startWorker<HandleEvents>(QLatin1String(HandleEventsThreadName));
    relayRadioSignals(*m_handleEventsThread, m_application);
}

} // namespace Kx::Qiv3::UI
