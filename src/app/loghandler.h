#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>

namespace Kx::Qiv3::UI {

// The in-application log: the newest MaxEntries warnings and errors. Any
// thread appends while the user interface reads, so every access takes the
// view's own lock; the oldest entries give way, so that a long run does not
// grow it without limit.
class LogView
{
public:
    static constexpr int MaxEntries = 500;

    void append(const QString& entry);
    // Replaces the whole log by one entry (an empty text empties it).
    void setText(const QString& text);
    QString text() const;
    int entryCount() const;

private:
    mutable QMutex m_mutex;
    std::deque<QString> m_entries;
};

// Installs the program's message handler once per process; the handler that
// was installed before keeps receiving every message.
void installLogMessageHandler();

// Writes one message as a log-file line and passes it on; warnings and
// errors also go to the log view's receiver.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Where warnings and errors go as in-application log entries, on behalf of
// owner. The receiver runs in the thread that issued the message, under the
// handler's lock; once either call returns, the previous receiver is no
// longer called. Detaching only takes away owner's own receiver.
void attachLogView(const void* owner, std::function<void(const QString&)> receiver);
void detachLogView(const void* owner);

// Switches writing to the log file (the LOGFILE_ENABLED property of the Qt
// application instance) without racing a message being written.
void setLogFileEnabled(bool enabled);

// The pieces of one log-file line, exposed for the line format's tests.
QString logLevelName(QtMsgType type);
QString logFunctionField(const char* signature);
QString logEntityField(const char* signature);
QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message);
// The in-application entry: "time function: message" and a line feed.
QString formatLogViewEntry(const QMessageLogContext& context, const QString& message);
bool isLogViewMessage(QtMsgType type);

} // namespace Kx::Qiv3::UI
