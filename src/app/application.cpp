#include "app/application.h"

#include "app/loghandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

namespace Kx::Qiv3::UI {

QSharedPointer<Application> applicationInstance;

Application::Application(QGuiApplication* qtApplication, QQmlApplicationEngine* engine, const QString& dataDirectory,
                         QQmlContext* rootContext, QObject* parent)
    : QObject(parent),
      m_qtApplication(qtApplication),
      m_engine(engine),
      m_rootContext(rootContext),
      m_databaseDirectory(dataDirectory)
{
}

Application::~Application()
{
    delete m_mainDocument.data();
}

void Application::init()
{
    installLogMessageHandler();
    qDebug() << "********Init Application::init********";
    m_rootContext->setContextProperty(QStringLiteral("application"), this);
    if (!loadMainWindow())
        qFatal("The main window \"MainForm\" could not be created from qrc:/main.qml");
    qDebug() << "********Application::init********";
}

bool Application::loadMainWindow()
{
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/main.qml")));
    QObject* document = component.create(m_rootContext);
    if (component.isError())
        qWarning() << component.errors();
    if (!document)
        return false;
    QQmlEngine::setObjectOwnership(document, QQmlEngine::CppOwnership);
    document->setParent(m_engine);
    m_mainDocument = document;

    m_mainWindow = qobject_cast<QQuickWindow*>(document);
    if (!m_mainWindow || m_mainWindow->objectName() != QLatin1String("MainForm"))
        m_mainWindow = document->findChild<QQuickWindow*>(QStringLiteral("MainForm"));
    if (!m_mainWindow)
        return false;
    m_mainWindow->setTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
                           + QCoreApplication::applicationVersion());
    return true;
}

void Application::postInit() {}

void Application::initThreads() {}

void Application::showStartSynchro() {}

void Application::aboutToQuit()
{
    if (!m_isClosing) {
        m_isClosing = true;
        emit isClosingChanged();
    }
    qDebug() << "********Init Application::aboutToQuit********";
    qDebug() << "********delete componentObject********";
    delete m_mainDocument.data();
    m_mainWindow = nullptr;
    qDebug() << "********Application::aboutToQuit********";
}

// --- Mailboxes and signal semaphores ---

void Application::createMailboxes()
{
    for (auto& mailbox : m_mailboxes) {
        if (!mailbox)
            mailbox = std::make_unique<Mailbox<MailboxCommand>>();
    }
}

void Application::deleteMailboxes()
{
    for (auto& mailbox : m_mailboxes)
        mailbox.reset();
}

Mailbox<MailboxCommand>* Application::mailbox(int index) const
{
    if (index < 0 || index >= MailboxCount)
        return nullptr;
    return m_mailboxes[static_cast<size_t>(index)].get();
}

Mailbox<SemaToken>* Application::semaphore(int index)
{
    if (index < 0 || index >= SIGNAL_SEMA_COUNT)
        return nullptr;
    return &m_semaphores[static_cast<size_t>(index)];
}

// --- Information bar and open race ---

QSharedPointer<RunningRace> Application::runningRace() const
{
    QMutexLocker locker(&m_runningRaceMutex);
    return m_runningRace;
}

void Application::setRunningRace(const QSharedPointer<RunningRace>& race)
{
    QSharedPointer<RunningRace> previous;
    {
        QMutexLocker locker(&m_runningRaceMutex);
        previous = m_runningRace;
        m_runningRace = race;
    }
    // previous is released here, outside the lock: the race's destructor may
    // take time and must not block readers.
}

QSharedPointer<RunningRace> Application::currentRunningRace()
{
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->runningRace() : QSharedPointer<RunningRace>();
}

void Application::setLastSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset,
                                         const boost::optional<int>& sourceOrigin)
{
    QMutexLocker locker(&m_synchronizationMutex);
    m_lastSynchronization = TimeSynchronization{origin, timestamp, offset, sourceOrigin};
}

TimeSynchronization Application::lastSynchronization() const
{
    QMutexLocker locker(&m_synchronizationMutex);
    return m_lastSynchronization;
}

} // namespace Kx::Qiv3::UI
