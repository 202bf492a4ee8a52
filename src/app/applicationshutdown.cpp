#include "app/application.h"

#include "race/runningrace.h"

#include <QDebug>
#include <QQuickWindow>

namespace Kx::Qiv3::UI {

void Application::aboutToQuit()
{
    if (!m_isClosing) {
        m_isClosing = true;
        emit isClosingChanged();
    }
    qDebug() << "********Init Application::aboutToQuit********";
    closeThreads();

    qDebug() << "********delete componentObject********";
    delete m_mainDocument.data();
    m_mainWindow = nullptr;

    qDebug() << "********closeRace********";
    closeRace(false);

    qDebug() << "********stopThread cyclicHandler********";
    stopCyclicHandler();

    m_settings.setValue(QStringLiteral("ApplicationCorrectlyClosed"), true);
    qDebug() << "********saveSettings********";
    saveSettings();

    qDebug() << "********Application::deleteVars********";
    // A worker that did not end may still be waiting on a mailbox.
    if (m_workersLeftRunning)
        qWarning() << "A worker is still running: the mailboxes are kept";
    else
        deleteMailboxes();
    qDebug() << "********Application::aboutToQuit********";
}

} // namespace Kx::Qiv3::UI
