/*
 * Qt messages are followed from the call that logs them to the places where they can be read. The
 * formatting functions are called directly first; then the installed handler writes to the file
 * named by the LOGFILE property while LOGFILE_ENABLED is true, and the last tests read the text
 * the application object keeps for its view. Both properties sit on the one QCoreApplication that
 * the tests share, so a test sets what it needs before logging and switches the file off again
 * afterwards. Several tests log from worker threads and count the results, to show that no line is
 * lost or torn.
 */
#include "app/loghandler.h"

#include "applicationfixture.h"
#include "core/datetime.h"
#include "core/kxexception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <vector>

using namespace Kx::Qiv3::UI;

// The function field is the bare name before the parameter list, and the entity field the type
// named under Entities, which may stand in the template arguments: BaseDal<T>::add with T =
// Athlete gives add and Athlete. A lambda is reported under the function around it, and text
// without parentheses comes back whole.
TEST(LogLine, FunctionAndEntityFieldsComeFromTheSignature)
{
    struct Case {
        // May be null, since Qt leaves the function out of the message context in builds without
        // context information.
        const char* signature;
        const char* function;
        const char* entity;
    };
    const Case cases[] = {
        {"void Kx::Qiv3::Entities::Race::setPlace(const QString&)", "setPlace", "Race"},
        {"void Kx::Qiv3::UI::Application::closeRace(bool)", "closeRace", ""},
        {"void Kx::Qiv3::Dal::BaseDal<T>::add(T) [with T = Kx::Qiv3::Entities::Athlete]", "add", "Athlete"},
        {"Kx::Qiv3::X::run()::<lambda()>", "run", ""},
        {"no parentheses here", "no parentheses here", ""},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logFunctionField(c.signature), QString::fromLatin1(c.function)) << (c.signature ? c.signature : "null");
        EXPECT_EQ(logEntityField(c.signature), QString::fromLatin1(c.entity)) << (c.signature ? c.signature : "null");
    }
}

// Five Qt levels share three names: info is written as DEBUG and fatal as ERROR.
TEST(LogLine, LevelNames)
{
    const std::pair<QtMsgType, const char*> cases[] = {
        {QtDebugMsg, "DEBUG"}, {QtInfoMsg, "DEBUG"},     {QtWarningMsg, "WARN"},
        {QtCriticalMsg, "ERROR"}, {QtFatalMsg, "ERROR"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(logLevelName(type), QString::fromLatin1(name));
}

TEST(LogLine, HasFiveFieldsSeparatedByBars)
{
    // The context keeps the pointers it is given and copies no text; the literals outlive it.
    const QMessageLogContext context("race.cpp", 10, "void Kx::Qiv3::Entities::Race::setPlace(const QString&)", "default");
    // The order is level, time, function, entity, message. The message comes last and its bars are
    // not escaped, so a reader may split off only the first four fields and must take the rest as
    // one: "a|b" yields six pieces here.
    const QStringList fields = formatLogLine(QtWarningMsg, context, QStringLiteral("a|b")).split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 6); // the message keeps its own bar
    EXPECT_EQ(fields[0], QStringLiteral("WARN"));
    EXPECT_TRUE(QDateTime::fromString(fields[1], QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).isValid()) << fields[1].toStdString();
    EXPECT_EQ(fields[2], QStringLiteral("setPlace"));
    EXPECT_EQ(fields[3], QStringLiteral("Race"));
    EXPECT_EQ(fields[4] + QLatin1Char('|') + fields[5], QStringLiteral("a|b"));
}

// Four threads with 50 lines each must give 200 lines of five fields. Lines run together would
// change the line or field count, and a line written twice in place of another would leave fewer
// than 200 distinct messages.
TEST(LogHandler, WritesWholeLinesFromSeveralThreadsAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("test.log"));
    QCoreApplication* app = QCoreApplication::instance();
    app->setProperty("LOGFILE", logFile);
    app->setProperty("LOGFILE_ENABLED", true);
    installLogMessageHandler();

    constexpr int threadCount = 4;
    constexpr int linesPerThread = 50;
    std::vector<QThread*> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value, because the loop variable moves on while the
        // thread runs.
        threads.push_back(QThread::create([t] {
            for (int i = 0; i < linesPerThread; ++i)
                qWarning().noquote() << QStringLiteral("thread %1 line %2").arg(t).arg(i);
        }));
        threads.back()->start();
    }
    for (QThread* thread : threads) {
        // Waiting comes first: a QThread must not be deleted while it runs, and the file may be
        // read only when every line has been written.
        thread->wait();
        delete thread;
    }
    // Switched off before the temporary directory goes, so later messages are not sent to a path
    // inside it.
    app->setProperty("LOGFILE_ENABLED", false);

    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The last line ends with a newline too; skipping empty parts drops the empty piece after it.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), threadCount * linesPerThread);
    QSet<QString> messages;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        EXPECT_EQ(fields[0], QStringLiteral("WARN"));
        // The test framework puts the body of a test into a method called TestBody, and the lambda
        // in the thread is logged under that name.
        EXPECT_EQ(fields[2], QStringLiteral("TestBody"));
        messages.insert(fields[4]);
    }
    EXPECT_EQ(messages.size(), threadCount * linesPerThread);
}

// The program logs under categories of its own ("qiv.<folder>"): their
// lines keep the function that issued them, their debug messages are written
// as the default category's are, and the exception handler's line keeps its
// text.
TEST(LogHandler, MessagesOfTheProgramsCategoriesKeepLevelFunctionAndText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("categories.log"));
    QCoreApplication* app = QCoreApplication::instance();
    app->setProperty("LOGFILE", logFile);
    app->setProperty("LOGFILE_ENABLED", true);
    installLogMessageHandler();

    struct Case {
        const char* name;
        std::function<void()> log;
        const char* line;
    };
    const Case cases[] = {
        {"core debug",
         [] {
             // Four bytes are fewer than the 15 the formatter asks for, which makes it log its
             // complaint.
             char tooSmall[4];
             DateTime::timeFormatter(0, tooSmall, int(sizeof tooSmall), 0);
         },
         "DEBUG|timeFormatter||timeFormatter size < 15"},
        {"exception handler",
         [] { Kx::Qiv3::Exceptions::inlineExceptionHandler("broken", "Where::function", "file.cpp", 7); },
         // The debug stream puts a blank between its items.
         "ERROR|inlineExceptionHandler||****Exception****  Where::function :  broken , file  file.cpp  line  7"},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so the one line found is its own. This also requires
        // the handler to open the file by its path again after it has been removed.
        QFile::remove(logFile);
        c.log();
        QFile file(logFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << c.name;
        QStringList fields = QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 5) << c.name;
        // The time differs from run to run, so it is taken out before comparing. An empty entity
        // field stays visible as two bars in a row.
        fields.removeAt(1);
        EXPECT_EQ(fields.join(QLatin1Char('|')).toStdString(), c.line) << c.name;
    }
    app->setProperty("LOGFILE_ENABLED", false);
}

// --- The in-application log ---

namespace {

using Kx::Qiv3::UI::Application;

// An application object to receive the in-application log, with file
// logging off so that only the view is written.
class LogViewTest : public Kx::Qiv3::Test::ApplicationFixture
{
protected:
    void SetUp() override
    {
        QCoreApplication::instance()->setProperty("LOGFILE_ENABLED", false);
        installLogMessageHandler();
        // Created after the handler is installed, so messages logged during construction already
        // pass through it.
        create();
    }

    // Blocks the calling thread until all workers are done and runs no event loop meanwhile, so
    // anything queued for that thread waits until the caller processes events. Each warning is
    // paired with a debug message, which the view is expected to leave out.
    static void warnFromThreads(int threadCount, int linesPerThread)
    {
        std::vector<QThread*> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.push_back(QThread::create([t, linesPerThread] {
                for (int i = 0; i < linesPerThread; ++i) {
                    qWarning().noquote() << QStringLiteral("thread %1 line %2").arg(t).arg(i);
                    qDebug().noquote() << QStringLiteral("debug %1 line %2").arg(t).arg(i);
                }
            }));
            threads.back()->start();
        }
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
    }
};

TEST_F(LogViewTest, WarningsFromSeveralThreadsArriveWholeAndAreAnnouncedInTheUserInterfaceThread)
{
    QList<QThread*> announcedIn;
    // With a direct connection the lambda runs in the thread that emits the signal, which is what
    // is being checked. A queued one would run in the user interface thread whoever emitted it,
    // and the check could not fail.
    QObject::connect(&application(), &Application::logStringChanged, &application(),
                     [&] { announcedIn.append(QThread::currentThread()); }, Qt::DirectConnection);
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 25;
    warnFromThreads(threadCount, linesPerThread);
    QCoreApplication::processEvents();

    const QString text = application().logString();
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    const QStringList entries = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 4 times 25 warnings make 100 entries; the 100 debug messages must not be among them.
    ASSERT_EQ(entries.size(), threadCount * linesPerThread);
    const QRegularExpression entryForm(QStringLiteral(R"(^\d\d\.\d\d\.\d\d\.\d{3} warnFromThreads: thread \d line \d+$)"));
    QSet<QString> distinct;
    for (const QString& entry : entries) {
        EXPECT_TRUE(entryForm.match(entry).hasMatch()) << entry.toStdString();
        distinct.insert(entry.section(QLatin1Char(' '), 2));
    }
    EXPECT_EQ(distinct.size(), threadCount * linesPerThread);
    // The number of announcements is left open: one may stand for several entries.
    ASSERT_FALSE(announcedIn.isEmpty());
    for (QThread* thread : announcedIn)
        EXPECT_EQ(thread, QThread::currentThread());
}

// With ten entries too many, numbers 0 to 9 are dropped: the first one kept is "entry 10" and the
// last is MaxEntries + 9. The messages come from the user interface thread, so the text is read
// without processing events.
TEST_F(LogViewTest, KeepsOnlyTheNewestEntries)
{
    constexpr int extra = 10;
    for (int i = 0; i < LogView::MaxEntries + extra; ++i)
        qWarning().noquote() << QStringLiteral("entry %1").arg(i);
    const QStringList entries = application().logString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), LogView::MaxEntries);
    EXPECT_TRUE(entries.first().endsWith(QStringLiteral(": entry %1").arg(extra))) << entries.first().toStdString();
    EXPECT_TRUE(entries.last().endsWith(QStringLiteral(": entry %1").arg(LogView::MaxEntries + extra - 1)));
}

TEST_F(LogViewTest, UserInterfaceCanReplaceTheText)
{
    qWarning("before");
    QSignalSpy spy(&application(), &Application::logStringChanged);
    // Written by property name, which goes through the meta-object as a binding in the user
    // interface does. Each replacement is announced once, the empty text included.
    application().setProperty("logString", QStringLiteral("cleared\n"));
    EXPECT_EQ(application().logString(), QStringLiteral("cleared\n"));
    application().setProperty("logString", QString());
    EXPECT_TRUE(application().logString().isEmpty());
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(LogViewTest, FileLoggingSwitch)
{
    QCoreApplication* app = QCoreApplication::instance();
    // An invalid QVariant removes a dynamic property, and a missing switch counts as off.
    app->setProperty("LOGFILE_ENABLED", QVariant());
    EXPECT_FALSE(application().isLogEnabled());
    QSignalSpy spy(&application(), &Application::isLogEnabledChanged);
    // Going from unset to false is announced although isLogEnabled() gives false both before and
    // after; only the repeated call below stays silent.
    application().setIsLogEnabled(false);
    EXPECT_TRUE(app->property("LOGFILE_ENABLED").isValid());
    EXPECT_FALSE(app->property("LOGFILE_ENABLED").toBool());
    application().setIsLogEnabled(false);
    EXPECT_EQ(spy.count(), 1);
    application().setIsLogEnabled(true);
    EXPECT_TRUE(application().isLogEnabled());
    EXPECT_EQ(spy.count(), 2);
    app->setProperty("LOGFILE_ENABLED", false);
}

// The files named syslog beside the log file are copied into the directory of the target, while
// the result speaks for the log file itself.
TEST_F(LogViewTest, CopyLogFileTakesTheSystemLogsAlong)
{
    QTemporaryDir source;
    QTemporaryDir destination;
    const QString logFile = source.filePath(QStringLiteral("QivPro.log"));
    for (const QString& name : {QStringLiteral("syslog"), QStringLiteral("syslog.1"), QStringLiteral("other")}) {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    QCoreApplication::instance()->setProperty("LOGFILE", logFile);
    const QString copy = destination.filePath(QStringLiteral("copy.log"));

    // The log file does not exist yet, so the result is false, but the system logs have been
    // copied all the same.
    EXPECT_FALSE(application().copyLogFile(copy));
    EXPECT_TRUE(QFile::exists(destination.filePath(QStringLiteral("syslog.1"))));

    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("line\n");
    // Closing flushes the buffered line to disk before the file is copied.
    log.close();
    // The system logs are already in the destination from the first call, and the result is still
    // true.
    EXPECT_TRUE(application().copyLogFile(copy));
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(destination.filePath(QStringLiteral("syslog"))));
    EXPECT_FALSE(QFile::exists(destination.filePath(QStringLiteral("other"))));
    // The directory of the copy is remembered as the export directory and reaches the settings
    // store with saveSettings().
    EXPECT_EQ(application().databaseExportDirectory(), QDir(destination.path()).absolutePath());
    application().saveSettings();
    EXPECT_EQ(settings.read(QStringLiteral("DatabaseExportDirectory")).toString(),
              QDir(destination.path()).absolutePath());

    application().resetLogFile();
    EXPECT_FALSE(QFile::exists(logFile));
    // A second reset finds no file and has to cope with that.
    application().resetLogFile();
    // Removes the property, since its path lies in a temporary directory that is deleted when the
    // test ends.
    QCoreApplication::instance()->setProperty("LOGFILE", QVariant());
}

} // namespace
