#include "processeventsuntil.h"
#include "racefilesfixture.h"

#include "printer/printer.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// The start of the program as main runs it, with the main window that
// completes it, over race files of the test's own.
class ProgramStart : public RaceFilesFixture
{
protected:
    // A race file that a previous run left open when it ended uncleanly.
    QString raceLeftOpen()
    {
        init();
        const QString file = createRace();
        endRun();
        leftOpen(file);
        return file;
    }

    void leftOpen(const QString& file)
    {
        settings.write(QStringLiteral("RaceCorrectlyClosed"), false);
        settings.write(QStringLiteral("LastRaceDB"), file);
    }

    // main's steps, then the main window's completion of the start and the
    // time its timers take.
    Application& start()
    {
        Application& app = init();
        log = std::make_unique<LogCapture>();
        app.postInit();
        app.workers().initThreads();
        app.raceFiles().openRaceAtStart();
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.isCompleted(); }, 5000));
        QTest::qWait(500);
        return app;
    }

    int logged(const QString& beginning) const
    {
        int count = 0;
        for (const QString& message : log->messages())
            count += message.startsWith(beginning) ? 1 : 0;
        return count;
    }

    std::unique_ptr<LogCapture> log;
};

TEST_F(ProgramStart, AfterACleanEndTheReleaseIsPrintedOnceAndNoRaceIsRecovered)
{
    Application& app = start();
    EXPECT_FALSE(app.raceRecovery());
    EXPECT_EQ(app.printer()->releaseVersionPrints(), 1);
    EXPECT_FALSE(app.isRaceExist());
    EXPECT_EQ(logged(QStringLiteral("Race recover")), 0);
}

TEST_F(ProgramStart, ARaceLeftOpenIsRecoveredOnceInsteadOfThePrint)
{
    const QString file = raceLeftOpen();
    Application& app = start();
    EXPECT_TRUE(app.isRaceExist());
    EXPECT_EQ(app.databaseFileName(), file);
    EXPECT_EQ(logged(QStringLiteral("Race recovered:")), 1);
    EXPECT_EQ(app.printer()->releaseVersionPrints(), 0);
    // Once the race is open again the recovery is over.
    EXPECT_TRUE(processEventsUntil([&app] { return !app.raceRecovery(); }));
}

// A recovery that fails is reported once, not again when the window is up,
// and ends: the device times again.
TEST_F(ProgramStart, ARecoveryThatFailsIsReportedOnce)
{
    const QString broken = QDir(dataDirectory()).filePath(QStringLiteral("QivProDB_broken.qdb"));
    writeFile(broken, "Bib;Name\n1;Ann\n");
    leftOpen(broken);
    Application& app = start();
    EXPECT_FALSE(app.raceRecovery());
    EXPECT_FALSE(app.isRaceExist());
    EXPECT_EQ(logged(QStringLiteral("Race recovery failed:")), 1);
    EXPECT_EQ(readFile(broken), "Bib;Name\n1;Ann\n");
}

} // namespace
} // namespace Kx::Qiv3::Test
