/*
 * Turns each Qt message into a log-file line and, for warnings and errors, also into an entry for
 * the attached receiver. The handler first calls its predecessor, then takes one process-wide
 * mutex under which it checks the settings, writes the file and calls the receiver. Attaching,
 * detaching and switching the file take the same mutex, so they wait for a message in progress.
 * LogView guards its entries with a lock of its own.
 */
#include "app/loghandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>
#include <QTime>
#include <QVariant>

#include <mutex>

namespace Kx::Qiv3::UI {

namespace {

QtMessageHandler s_previousHandler = nullptr;

// Created on first use, so messages logged during static initialisation find it ready. It is not
// recursive: a receiver, which runs while it is held, must not call attachLogView, detachLogView
// or setLogFileEnabled.
QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

// Guarded by the handler mutex.
struct LogViewReceiver
{
    const void* owner = nullptr;
    std::function<void(const QString&)> receive;
};

LogViewReceiver& logViewReceiver()
{
    static LogViewReceiver receiver;
    return receiver;
}

QVariant applicationProperty(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(name) : QVariant();
}

// An unset property, or no application object, counts as disabled.
bool isLogFileEnabled()
{
    const QVariant enabled = applicationProperty("LOGFILE_ENABLED");
    return enabled.isValid() && enabled.toBool();
}

void appendToLogFile(const QString& line)
{
    const QVariant logFile = applicationProperty("LOGFILE");
    if (!logFile.isValid())
        return;
    // Opened and closed for each line, so no line stays buffered between messages; a file that
    // can't be opened drops the line silently.
    QFile file(logFile.toString());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << line << Qt::endl;
}

} // namespace

QString logLevelName(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return QStringLiteral("WARN");
    case QtCriticalMsg:
    case QtFatalMsg:
        return QStringLiteral("ERROR");
    case QtDebugMsg:
    case QtInfoMsg:
        break;
    }
    return QStringLiteral("DEBUG");
}

QString logFunctionField(const char* signature)
{
    if (!signature || !*signature)
        return {};
    // Captures the word before the argument list, skipping template arguments: "void
    // UI::MsgBox::setFixedBox(QObject*)" gives "setFixedBox". A signature without such a list is
    // kept whole.
    static const QRegularExpression functionName(QStringLiteral(R"((\w+)(<.+>)?\([^\(\)]*\))"));
    const QString text = QString::fromUtf8(signature);
    const QRegularExpressionMatch match = functionName.match(text);
    return match.hasMatch() ? match.captured(1) : text;
}

QString logEntityField(const char* signature)
{
    if (!signature || !*signature)
        return {};
    // Picks the class below an Entities namespace: "void Kx::Entities::Race::load()" gives "Race",
    // other signatures an empty field.
    static const QRegularExpression entityName(QStringLiteral(R"(::Entities::(\w+)\W)"));
    const QRegularExpressionMatch match = entityName.match(QString::fromUtf8(signature));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Empty fields keep their bars, as in "WARN|time|setFixedBox||text". The message comes last,
    // so bars inside it don't shift the other fields.
    return QStringList{logLevelName(type),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                       logFunctionField(context.function), logEntityField(context.function), message}
        .join(QLatin1Char('|'));
}

QString formatLogViewEntry(const QMessageLogContext& context, const QString& message)
{
    // One arg call fills all three places in a single pass, so a "%1" inside the message stays as
    // it is.
    return QStringLiteral("%1 %2: %3\n")
        .arg(QTime::currentTime().toString(QStringLiteral("hh.mm.ss.zzz")), logFunctionField(context.function),
             message);
}

bool isLogViewMessage(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_previousHandler)
        s_previousHandler(type, context, message);

    QMutexLocker lock(&handlerMutex());
    if (isLogFileEnabled())
        appendToLogFile(formatLogLine(type, context, message));
    if (isLogViewMessage(type) && logViewReceiver().receive)
        logViewReceiver().receive(formatLogViewEntry(context, message));
}

void attachLogView(const void* owner, std::function<void(const QString&)> receiver)
{
    QMutexLocker lock(&handlerMutex());
    logViewReceiver() = LogViewReceiver{owner, std::move(receiver)};
}

void detachLogView(const void* owner)
{
    QMutexLocker lock(&handlerMutex());
    // If a second view has attached since, the first one's late detach leaves the newer receiver
    // in place.
    if (logViewReceiver().owner == owner)
        logViewReceiver() = LogViewReceiver();
}

void setLogFileEnabled(bool enabled)
{
    QMutexLocker lock(&handlerMutex());
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("LOGFILE_ENABLED", enabled);
}

void LogView::append(const QString& entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.push_back(entry);
    // Trimmed after the append: the 501st entry pushes out the first.
    while (m_entries.size() > static_cast<size_t>(MaxEntries))
        m_entries.pop_front();
}

void LogView::setText(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    if (!text.isEmpty())
        m_entries.push_back(text);
}

QString LogView::text() const
{
    QMutexLocker lock(&m_mutex);
    QString text;
    // Joined without a separator, since formatLogViewEntry ends each entry with a line feed.
    for (const QString& entry : m_entries)
        text += entry;
    return text;
}

int LogView::entryCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_entries.size());
}

void installLogMessageHandler()
{
    static std::once_flag installed;
    // A second installation would return logMessageHandler as its own predecessor, and each
    // message would then recurse without end.
    std::call_once(installed, [] { s_previousHandler = qInstallMessageHandler(&logMessageHandler); });
}

} // namespace Kx::Qiv3::UI
