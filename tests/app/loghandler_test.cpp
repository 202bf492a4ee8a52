#include "app/loghandler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

using namespace Kx::Qiv3::UI;

TEST(LogLine, FunctionAndEntityFieldsComeFromTheSignature)
{
    struct Case {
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
    const QMessageLogContext context("race.cpp", 10, "void Kx::Qiv3::Entities::Race::setPlace(const QString&)", "default");
    const QStringList fields = formatLogLine(QtWarningMsg, context, QStringLiteral("a|b")).split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 6); // the message keeps its own bar
    EXPECT_EQ(fields[0], QStringLiteral("WARN"));
    EXPECT_TRUE(QDateTime::fromString(fields[1], QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).isValid()) << fields[1].toStdString();
    EXPECT_EQ(fields[2], QStringLiteral("setPlace"));
    EXPECT_EQ(fields[3], QStringLiteral("Race"));
    EXPECT_EQ(fields[4] + QLatin1Char('|') + fields[5], QStringLiteral("a|b"));
}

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
        threads.push_back(QThread::create([t] {
            for (int i = 0; i < linesPerThread; ++i)
                qWarning().noquote() << QStringLiteral("thread %1 line %2").arg(t).arg(i);
        }));
        threads.back()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    app->setProperty("LOGFILE_ENABLED", false);

    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), threadCount * linesPerThread);
    QSet<QString> messages;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        EXPECT_EQ(fields[0], QStringLiteral("WARN"));
        EXPECT_EQ(fields[2], QStringLiteral("TestBody"));
        messages.insert(fields[4]);
    }
    EXPECT_EQ(messages.size(), threadCount * linesPerThread);
}
