#pragma once

#include "devices/qivnetracedata.h"
#include "devices/qivnetsettings.h"
#include "events/devicelink.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>

#include <atomic>

class QThread;

namespace Kx::Qiv3::UI {

class QivNetThread;
class RunningRace;

// The link of the open race to another device of the same kind ("net"):
// while active it runs one worker (QivNetThread) on its own thread, as the
// master that listens or as the client that connects, and exchanges the
// race's lists with the other side. Any change of isActive or isMaster
// stops the worker and, while active, starts a new one in the current
// role. Lives in the user-interface thread.
class QivNet : public DeviceLink
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isMaster READ isMaster WRITE setIsMaster NOTIFY isMasterChanged)
    Q_PROPERTY(bool isSendEvents READ isSendEvents WRITE setIsSendEvents)
    Q_PROPERTY(bool isSendGroups READ isSendGroups WRITE setIsSendGroups)
    Q_PROPERTY(bool isSendAthletes READ isSendAthletes WRITE setIsSendAthletes)
    Q_PROPERTY(bool isSendStartingLists READ isSendStartingLists WRITE setIsSendStartingLists)
    Q_PROPERTY(bool isSendDisplayboards READ isSendDisplayboards WRITE setIsSendDisplayboards)
    Q_PROPERTY(bool isSendConfiguration READ isSendConfiguration WRITE setIsSendConfiguration)
    Q_PROPERTY(QString grandmasterSN READ grandmasterSN WRITE setGrandmasterSN NOTIFY grandmasterSNChanged)
    Q_PROPERTY(bool isSynchronized READ isSynchronized WRITE setIsSynchronized NOTIFY isSynchronizedChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    // The link's name: the key of its worker and the end of the worker
    // thread's name.
    static constexpr const char* LinkName = "127.0.0.1";
    static constexpr const char* ThreadNamePrefix = "NetThread-";

    explicit QivNet(RunningRace* race, QObject* parent = nullptr);
    ~QivNet() override;

    bool isActive() const override { return m_isActive.load(); }
    void setIsActive(bool value);
    bool isMaster() const { return m_isMaster; }
    void setIsMaster(bool value);

    // Switches kept for the user interface; every list is exchanged
    // whatever they say.
    bool isSendEvents() const { return m_isSendEvents; }
    void setIsSendEvents(bool value) { m_isSendEvents = value; }
    bool isSendGroups() const { return m_isSendGroups; }
    void setIsSendGroups(bool value) { m_isSendGroups = value; }
    bool isSendAthletes() const { return m_isSendAthletes; }
    void setIsSendAthletes(bool value) { m_isSendAthletes = value; }
    bool isSendStartingLists() const { return m_isSendStartingLists; }
    void setIsSendStartingLists(bool value) { m_isSendStartingLists = value; }
    bool isSendDisplayboards() const { return m_isSendDisplayboards; }
    void setIsSendDisplayboards(bool value) { m_isSendDisplayboards = value; }
    bool isSendConfiguration() const { return m_isSendConfiguration; }
    void setIsSendConfiguration(bool value) { m_isSendConfiguration = value; }

    QString grandmasterSN() const { return m_grandmasterSN; }
    void setGrandmasterSN(const QString& value);
    bool isSynchronized() const { return m_isSynchronized; }
    void setIsSynchronized(bool value);

    // Whether a worker runs, with or without a peer.
    bool isConnected() const;

    // One entry {"Name", "EndPoint", "IsConnected", "BytesReceived"} while
    // the worker has a connected peer; none otherwise.
    Q_INVOKABLE QVariantList getQivNetList();

    QSharedPointer<QMutex> sendMutex() const override { return m_sendMutex; }
    void stopLink() override { stopThreads(); }

    // The worker now running; null while inactive. For the race's own
    // tools and tests: it lives in its own thread.
    QivNetThread* worker() const;
    // The resend and reconnect intervals of the workers started from now on.
    void setWorkerIntervals(int resendMs, int reconnectMs);

signals:
    void addressChanged();
    void isActiveChanged();
    void isMasterChanged();
    void grandmasterSNChanged();
    void isSynchronizedChanged();
    void isConnectedChanged();
    void refreshSettings();

private:
    QivNetThread* createThread(const QString& name);
    void startWorker();
    void stopThread(QivNetThread* worker, bool emitQuit);
    void stopThreads();

    QPointer<RunningRace> m_race;
    const QString m_name = QString::fromLatin1(LinkName);
    std::atomic<bool> m_isActive{false};
    bool m_isMaster = false;
    bool m_isSendEvents = true;
    bool m_isSendGroups = true;
    bool m_isSendAthletes = true;
    bool m_isSendStartingLists = true;
    bool m_isSendDisplayboards = true;
    bool m_isSendConfiguration = true;
    bool m_isSynchronized = false;
    QString m_grandmasterSN;
    int m_resendInterval;
    int m_reconnectInterval;

    // Shared, so that a send under way outlives the link.
    QSharedPointer<QMutex> m_sendMutex = QSharedPointer<QMutex>::create();
    mutable QRecursiveMutex m_workersMutex;
    // The race as the current worker sees it; detached when it stops.
    QivNetRaceData m_raceData;
    QMap<QString, QivNetThread*> m_workers;
};

} // namespace Kx::Qiv3::UI
