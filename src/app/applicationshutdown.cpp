/*
 * Shuts the program down in a fixed order: service workers, QML document, race, cyclic handler,
 * settings, then mailboxes.
 */
#include "app/application.h"

#include "app/logcategories.h"
#include "race/runningrace.h"

#include <QDebug>
#include <QQuickWindow>

namespace Kx::Qiv3::UI {

void Application::aboutToQuit()
{
    // The exchange returns the old value, so the change is announced only if closing had not been
    // flagged before.
    if (!m_isClosing.exchange(true))
        emit isClosingChanged();
    qCDebug(lcApp) << "********Init Application::aboutToQuit********";
    closeThreads();

    qCDebug(lcApp) << "********delete componentObject********";
    delete m_mainDocument.data();
    m_mainWindow = nullptr;

    qCDebug(lcApp) << "********closeRace********";
    closeRace(false);

    qCDebug(lcApp) << "********stopThread cyclicHandler********";
    stopCyclicHandler();

    // Set this late, so a run that breaks off in an earlier step still counts as uncleanly ended.
    m_settings.setValue(QStringLiteral("ApplicationCorrectlyClosed"), true);
    qCDebug(lcApp) << "********saveSettings********";
    saveSettings();

    qCDebug(lcApp) << "********Application::deleteVars********";
    // A worker that did not end may still be waiting on a mailbox.
    if (m_workersLeftRunning)
        qCWarning(lcApp) << "A worker is still running: the mailboxes are kept";
    else
        deleteMailboxes();
    qCDebug(lcApp) << "********Application::aboutToQuit********";
}

} // namespace Kx::Qiv3::UI
