/*
 * Holds one process-wide set of application callbacks and answers the reports' requests through
 * it, or with a built-in default where a callback is empty. install() and installed() guard the
 * set with one mutex. The other methods work on the copy that installed() returns and call into it
 * after the mutex is released, so a callback may block on a box, or use ReportHost itself, without
 * a deadlock.
 */
#include "reports/reporthost.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// Built on first use, so install() also works while other files' statics are still being
// initialised.
QMutex& hostMutex()
{
    static QMutex mutex;
    return mutex;
}

ReportHost& hostStore()
{
    static ReportHost host;
    return host;
}

} // namespace

void ReportHost::install(ReportHost host)
{
    QMutexLocker lock(&hostMutex());
    // Replaces the set as a whole: a function left empty in host returns to its default even if an
    // earlier install() gave one.
    hostStore() = std::move(host);
}

ReportHost ReportHost::installed()
{
    QMutexLocker lock(&hostMutex());
    // The copy is made before lock is released, so a later install() does not alter the set a
    // caller is working with.
    return hostStore();
}

QString ReportHost::dateFormat()
{
    const ReportHost host = installed();
    return host.dateFormatString ? host.dateFormatString() : QStringLiteral("dd/MM/yyyy");
}

QString ReportHost::dateTimeFormat()
{
    const ReportHost host = installed();
    return host.dateTimeFormatString ? host.dateTimeFormatString() : QStringLiteral("dd/MM/yyyy HH:mm:ss");
}

QString ReportHost::serial()
{
    const ReportHost host = installed();
    return host.serialNumber ? host.serialNumber() : QString();
}

QString ReportHost::version()
{
    const ReportHost host = installed();
    return host.versionNumber ? host.versionNumber() : QCoreApplication::applicationVersion();
}

void ReportHost::showWait(bool showEsc, bool showGauge)
{
    const ReportHost host = installed();
    if (host.showWaitPlease)
        host.showWaitPlease(showEsc, showGauge);
}

void ReportHost::hideWait()
{
    const ReportHost host = installed();
    if (host.hideWaitPlease)
        host.hideWaitPlease();
}

boost::optional<int> ReportHost::choose(int index, const QString& title, const QStringList& list,
                                        const QString& confirmText, const QString& cancelText)
{
    const ReportHost host = installed();
    // Without a box, index comes back unchecked, even for an empty list; none can come only from
    // the installed function.
    return host.chooseItem ? host.chooseItem(index, title, list, confirmText, cancelText) : index;
}

void ReportHost::message(const QString& text, int timeoutMs)
{
    const ReportHost host = installed();
    if (host.showMessage)
        host.showMessage(text, timeoutMs);
}

int ReportHost::resultType()
{
    const ReportHost host = installed();
    return host.pdfResultType ? host.pdfResultType() : 0;
}

void ReportHost::storeResultType(int type)
{
    const ReportHost host = installed();
    if (host.setPdfResultType)
        host.setPdfResultType(type);
}

int ReportHost::ask(const QString& title, const QStringList& softKeys, int escKey, int confirmKey)
{
    const ReportHost host = installed();
    return host.askQuestion ? host.askQuestion(title, softKeys, escKey, confirmKey) : 0;
}

} // namespace Kx::Qiv3::UI
