/*
 * Runs the race's link to another device by starting and stopping a worker on a thread of its own.
 * A change of activity or role first stops the current worker, then starts a new one if the link
 * is to be active; createThread() ties that worker to the race's data and to the end of its
 * thread. The mutex guards the worker map, which is emptied before the wait for the threads
 * begins, because that wait can lead back into these methods.
 */
#include "devices/qivnet.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "devices/logcategories.h"
#include "devices/qivnetracedata.h"
#include "devices/qivnetthread.h"
#include "race/runningrace.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>
#include <QTime>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace

QivNet::QivNet(RunningRace* race, QObject* parent)
    : DeviceLink(parent), m_race(race), m_resendInterval(QivNetThread::DefaultResendInterval),
      m_reconnectInterval(QivNetThread::DefaultReconnectInterval)
{
}

// Stops the worker while the members that stopping needs, such as the map and the race data, still
// exist.
QivNet::~QivNet()
{
    stopThreads();
}

void QivNet::setIsActive(bool value)
{
    if (m_isActive.load() == value)
        return;
    m_isActive = value;
    try {
        stopThreads();
        if (value)
            startWorker();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNet::setIsActive", __FILE__, __LINE__);
    }
    // Also reached after a caught exception: the property holds the new value by then.
    emit isActiveChanged();
}

void QivNet::setIsMaster(bool value)
{
    if (m_isMaster == value)
        return;
    try {
        m_isMaster = value;
        stopThreads();
        // Read after the stop, which serves the event loop: a link switched off meanwhile gets no
        // new worker.
        if (m_isActive)
            startWorker();
        emit isMasterChanged();
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNet::setIsMaster", __FILE__, __LINE__);
    }
}

void QivNet::setGrandmasterSN(const QString& value)
{
    if (m_grandmasterSN == value)
        return;
    m_grandmasterSN = value;
    emit grandmasterSNChanged();
}

void QivNet::setIsSynchronized(bool value)
{
    if (m_isSynchronized == value)
        return;
    m_isSynchronized = value;
    emit isSynchronizedChanged();
}

bool QivNet::isConnected() const
{
    QMutexLocker lock(&m_workersMutex);
    return !m_workers.isEmpty();
}

QivNetThread* QivNet::worker() const
{
    QMutexLocker lock(&m_workersMutex);
    return m_workers.value(m_name, nullptr);
}

void QivNet::setWorkerIntervals(int resendMs, int reconnectMs)
{
    m_resendInterval = resendMs;
    m_reconnectInterval = reconnectMs;
}

// A worker without a peer gives an empty list, although isConnected() is true as soon as a worker
// is in the map.
QVariantList QivNet::getQivNetList()
{
    QMutexLocker lock(&m_workersMutex);
    const QivNetThread* worker = m_workers.value(m_name, nullptr);
    if (!worker || !worker->isPeerConnected())
        return {};
    return {QVariantMap{{QStringLiteral("Name"), m_name},
                        {QStringLiteral("EndPoint"), m_name},
                        {QStringLiteral("IsConnected"), true},
                        {QStringLiteral("BytesReceived"), 0}}};
}

void QivNet::startWorker()
{
    // Held until the worker is in the map and its thread started, so other threads never find a
    // worker that is only half set up.
    QMutexLocker lock(&m_workersMutex);
    QivNetThread* worker = createThread(m_name);
    m_workers.insert(m_name, worker);
    worker->thread()->start(QThread::InheritPriority);
}

// Returns the worker already moved to its new thread, which the caller still has to start.
QivNetThread* QivNet::createThread(const QString& name)
{
    auto* thread = new QThread;
    thread->setObjectName(QLatin1String(ThreadNamePrefix) + name);
    m_raceData = QivNetRaceData(m_race.data());
    // The callbacks capture this copy and not the link, so a worker left running never reaches
    // into a deleted QivNet.
    const QivNetRaceData raceData = m_raceData;
    auto* worker = new QivNetThread(
        name, m_isMaster, QivNetSettings::current(),
        [raceData](const QString& type, const QString& section, const QJsonArray& data) {
            raceData.apply(type, section, data);
        },
        [raceData] { raceData.sendAll(); });
    worker->setResendInterval(m_resendInterval);
    worker->setReconnectInterval(m_reconnectInterval);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &QivNetThread::process);
    // Direct, so that the removal runs on the thread that emits finished(). It is connected before
    // quit() because direct slots run in the order of their connection.
    connect(worker, &QivNetThread::finished, worker, [] { Dal_QxORM::removeDatabaseByThread(); },
            Qt::DirectConnection);
    connect(worker, &QivNetThread::finished, thread, &QThread::quit, Qt::DirectConnection);
    raceData.connectSenders(worker);
    return worker;
}

void QivNet::stopThreads()
{
    // The wait below serves the event loop, which may switch the link again:
    // the workers being stopped are taken out of the map first.
    QMap<QString, QivNetThread*> stopping;
    {
        // The lock covers the swap only; holding it through the wait would block other threads
        // that ask for the worker.
        QMutexLocker lock(&m_workersMutex);
        stopping.swap(m_workers);
    }
    // A worker that does not end in time is left running: from here on it
    // neither applies nor sends anything of the race.
    m_raceData.detach();
    for (QivNetThread* worker : qAsConst(stopping)) {
        qCDebug(lcDevices).noquote() << now() << ": " << "emit iterThread->quit()";
        emit worker->quit();
    }
    // The quit signals are already out, hence emitQuit is false here.
    for (QivNetThread* worker : qAsConst(stopping))
        stopThread(worker, false);
}

// Catches for each worker on its own, so that a failure with one does not keep the loop in
// stopThreads() from reaching the next.
void QivNet::stopThread(QivNetThread* worker, bool emitQuit)
{
    try {
        qCDebug(lcDevices).noquote() << now() << ": " << " Stop net thread " << worker->thread()->objectName();
        // A thread that does not end in time is left running with its
        // worker rather than deleted under a live loop.
        Utils::stopThread(&worker, emitQuit, boost::none);
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::QivNet::stopThread", __FILE__, __LINE__);
    }
}

} // namespace Kx::Qiv3::UI
