#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <array>
#include <memory>

#include "core/mailbox.h"
#include "core/mailboxcommand.h"
#include "core/signalsema.h"

#include "app/infobarmessage.h"
#include "core/timesynchronization.h"

#include <QMutex>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlContext;
class QQuickWindow;

namespace Kx::Qiv3::UI {

class RunningRace;

// The one application object of the process: it owns the shared facilities
// and the user interface reaches it as "application".
class Application : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY isClosingChanged)
    Q_PROPERTY(QString databaseDirectory READ databaseDirectory CONSTANT)

public:
    Application(QGuiApplication* qtApplication, QQmlApplicationEngine* engine, const QString& dataDirectory,
                QQmlContext* rootContext, QObject* parent = nullptr);
    ~Application() override;

    void init();
    void postInit();
    void initThreads();
    void showStartSynchro();
    void aboutToQuit();

    bool isClosing() const { return m_isClosing; }
    QString databaseDirectory() const { return m_databaseDirectory; }
    QQuickWindow* mainWindow() const { return m_mainWindow; }

    // --- Mailboxes and signal semaphores ---
    // The workers' mailboxes exist from createMailboxes (init) to
    // deleteMailboxes (shut-down, once every worker has ended); the signal
    // semaphores live as long as this object.
    static constexpr int MailboxCount = 6;
    void createMailboxes();
    void deleteMailboxes();
    // Null for an index outside 0 to 5 and while the mailboxes do not exist.
    Mailbox<MailboxCommand>* mailbox(int index) const;
    // Null for an index outside the SignalSema range.
    Mailbox<SemaToken>* semaphore(int index);

    // --- Channel names and raw-event buffers ---

    // --- Information bar and open race ---
    InfoBarMessage* infoBarMessage() { return &m_infoBarMessage; }
    // The open race, null while none is open. The copy keeps the race alive
    // while the caller reads it, even when another thread closes it meanwhile.
    QSharedPointer<RunningRace> runningRace() const;
    void setRunningRace(const QSharedPointer<RunningRace>& race);
    // The open race of the application instance; null without either.
    static QSharedPointer<RunningRace> currentRunningRace();
    // Qiv3Enum::DateFormat and Qiv3Enum::TimeFormat codes.
    int dateFormat() const { return m_dateFormat; }
    void setDateFormat(int format) { m_dateFormat = format; }
    int timeFormat() const { return m_timeFormat; }
    void setTimeFormat(int format) { m_timeFormat = format; }
    // The GPS page's shift of local time from UTC, in minutes.
    int timeZoneShift() const { return m_timeZoneShift; }
    void setTimeZoneShift(int minutes) { m_timeZoneShift = minutes; }
    // Records a clock synchronisation (origin: Qiv3Enum::SynchronizationOrigin).
    void setLastSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset,
                                const boost::optional<int>& sourceOrigin);
    TimeSynchronization lastSynchronization() const;

signals:
    void isClosingChanged();

private:
    bool loadMainWindow();

    QGuiApplication* m_qtApplication = nullptr;
    QQmlApplicationEngine* m_engine = nullptr;
    QQmlContext* m_rootContext = nullptr;
    QString m_databaseDirectory;
    QPointer<QObject> m_mainDocument;
    QQuickWindow* m_mainWindow = nullptr;
    bool m_isClosing = false;

    // --- Mailboxes and signal semaphores (members) ---
    std::array<std::unique_ptr<Mailbox<MailboxCommand>>, MailboxCount> m_mailboxes;
    std::array<Mailbox<SemaToken>, SIGNAL_SEMA_COUNT> m_semaphores;

    // --- Channel names and raw-event buffers (members) ---

    // --- Information bar and open race (members) ---
    InfoBarMessage m_infoBarMessage;
    mutable QMutex m_runningRaceMutex;
    QSharedPointer<RunningRace> m_runningRace;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
    int m_timeZoneShift = 0;
    mutable QMutex m_synchronizationMutex;
    TimeSynchronization m_lastSynchronization;
};

// The process-wide pointer through which every component reaches the
// application object; empty before start-up and after shut-down.
extern QSharedPointer<Application> applicationInstance;

} // namespace Kx::Qiv3::UI
