/*
 * Gives tests a view of what lies outside the code they call: text logged through Qt, file
 * contents, the sqlite3 tool's answer, and the /proc entries of this process. The log capture
 * works through one static pointer, which the handler looks up for each message. The pointer and
 * the collected messages have separate mutexes; the handler takes the pointer's first and then the
 * capture's.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QProcess>

namespace Kx::Qiv3::Test {

LogCapture* LogCapture::s_current = nullptr;
QMutex LogCapture::s_currentMutex;

// Worker threads of an earlier race may still be logging: the capture
// comes and goes under the lock their messages take.
LogCapture::LogCapture()
{
    QMutexLocker lock(&s_currentMutex);
    s_current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&s_currentMutex);
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QList<QtMsgType> LogCapture::types() const
{
    QMutexLocker lock(&m_mutex);
    return m_types;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Held until the return, so the destructor cannot finish while a message is being appended to
    // its capture.
    QMutexLocker current(&s_currentMutex);
    LogCapture* capture = s_current;
    if (!capture)
        return;
    QMutexLocker lock(&capture->m_mutex);
    capture->m_messages.append(message);
    capture->m_types.append(type);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size()) << path.toStdString();
}

std::string sqlite3(const QString& file, const QString& statement)
{
    QProcess process;
    // The program may hold the file's write lock for a moment: the tool
    // waits for it as the program's own connections do.
    process.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), file, statement});
    // The 30 s exceed the tool's own 10 s wait for a lock, so a locked file ends with the tool's
    // error.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
}

long processStatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps a field from matching a longer name that begins alike.
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this open; it is then left out.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace Kx::Qiv3::Test
