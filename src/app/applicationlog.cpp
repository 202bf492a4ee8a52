#include "app/application.h"

#include "core/kxexception.h"
#include "core/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

QVariant applicationProperty(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(name) : QVariant();
}

} // namespace

// Runs in the thread that issued the message, under the log handler's lock.
void Application::appendLogEntry(const QString& entry)
{
    m_logView.append(entry);
    notifyLogStringChanged();
}

// The user interface reads logString in its own thread, so the change is
// announced there; a burst of messages gives one announcement.
void Application::notifyLogStringChanged()
{
    if (m_logStringChangePending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_logStringChangePending = false;
            emit logStringChanged();
        },
        Qt::QueuedConnection);
}

void Application::setLogString(const QString& text)
{
    if (m_logView.text() == text)
        return;
    m_logView.setText(text);
    emit logStringChanged();
}

bool Application::isLogEnabled() const
{
    const QVariant enabled = applicationProperty("LOGFILE_ENABLED");
    return enabled.isValid() && enabled.toBool();
}

void Application::setIsLogEnabled(bool enabled)
{
    const QVariant current = applicationProperty("LOGFILE_ENABLED");
    if (current.isValid() && current.toBool() == enabled)
        return;
    setLogFileEnabled(enabled);
    emit isLogEnabledChanged();
}

void Application::resetLogFile()
{
    try {
        const QString logFile = applicationProperty("LOGFILE").toString();
        if (!logFile.isEmpty() && QFile::exists(logFile))
            QFile::remove(logFile);
    } catch (...) {
    }
}

// Copies the log file and the system logs beside it ("syslog*") into the
// folder of destFileName; every copy is tried even after one failed.
bool Application::copyLogFile(const QString& destFileName)
{
    try {
        const QString logFile = applicationProperty("LOGFILE").toString();
        bool copied = Utils::copyFile(logFile, destFileName);
        const QDir logDirectory = QFileInfo(logFile).absoluteDir();
        const QDir destDirectory = QFileInfo(destFileName).absoluteDir();
        const QStringList systemLogs =
            logDirectory.entryList({QStringLiteral("syslog*")}, QDir::Files, QDir::Unsorted);
        for (const QString& name : systemLogs)
            copied = Utils::copyFile(logDirectory.filePath(name), destDirectory.filePath(name)) && copied;
        m_databaseExportDirectory = destDirectory.absolutePath();
        m_settings.setValue(QStringLiteral("DatabaseExportDirectory"), m_databaseExportDirectory);
        return copied;
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Application::copyLogFile", __FILE__, __LINE__);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
