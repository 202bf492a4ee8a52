#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlContext;
class QQuickWindow;

namespace Kx::Qiv3::UI {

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

    // --- Information bar and open race ---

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

    // --- Information bar and open race (members) ---
};

// The process-wide pointer through which every component reaches the
// application object; empty before start-up and after shut-down.
extern QSharedPointer<Application> applicationInstance;

} // namespace Kx::Qiv3::UI
