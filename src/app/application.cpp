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

} // namespace Kx::Qiv3::UI
