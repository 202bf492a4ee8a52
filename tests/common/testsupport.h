#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace Kx::Qiv3::Test {

// How long a test waits for a signal or a state before it fails.
constexpr int WaitMs = 5000;

// Captures what reaches Qt's message handler while it lives, so that tests
// can compare logged text exactly. The previous handler is restored on
// destruction.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const;
    QList<QtMsgType> types() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static LogCapture* s_current;
    static QMutex s_currentMutex;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
    QList<QtMsgType> m_types;
};

// The whole content of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);
// Replaces a file's content; the test fails when the file cannot be written.
void writeFile(const QString& path, const QByteArray& content);
// A memory figure of this process from /proc/self/status ("VmRSS",
// "VmHWM", ...) in kilobytes; 0 when it cannot be read.
long processStatusKilobytes(const char* field);
// The names the operating system shows for the threads of this process (a
// thread's name is cut to 15 characters).
QStringList threadNames();

// What the sqlite3 command-line tool prints for one statement on a file,
// trimmed; the test fails when the tool fails.
std::string sqlite3(const QString& file, const QString& statement);

} // namespace Kx::Qiv3::Test
