/*
 * Drives the application object and reads the result through the static functions of CoreContext,
 * Utils and DateTime, which is the way the core library sees it. Mailboxes, messages, clock
 * synchronisation, date settings, the open race and the main window are each changed on one side
 * and checked on the other. The context is shared by the whole process, so the last test follows
 * two application objects whose lives overlap and checks which of them may clear it.
 */
#include "applicationfixture.h"

#include "app/infobarmessage.h"
#include "biz/raceslistmodelex.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/raceparameters.h"
#include "core/utils.h"
#include "db/dbmaintenance.h"
#include "race/runningrace.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;
using UI::CoreContext;
using UI::Utils;

// What the core library reads of the program comes from the application
// object: it fills the core context as it is made, as its settings change
// and as races open and close, and clears it when it goes.
class ApplicationCoreContext : public ApplicationFixture
{
protected:
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        Dal_QxORM::closeAllDatabases();
        // qApp outlives the single test, so its properties would carry over into the next one.
        // Setting an invalid QVariant removes a dynamic property again.
        for (const char* name : {"DB_DIR", "DATABASE_DIRECTORY"})
            qApp->setProperty(name, QVariant());
    }

    // init with the race database files in the test's own folder.
    Application& initWithRaceFolder()
    {
        // Both folders are set before init(), so they are in place by the time the application
        // starts up.
        qApp->setProperty("DB_DIR", dataDirectory());
        qApp->setProperty("DATABASE_DIRECTORY", dataDirectory());
        return init();
    }
};

TEST_F(ApplicationCoreContext, WorkersReachTheApplicationsMailboxesAndSemaphores)
{
    Application& app = create();
    // The mailboxes do not come with the application object; they have to be created before a
    // command can be posted to one.
    app.workerMailboxes().createMailboxes();
    Utils::postMailboxCommand(3, 11);
    ASSERT_NE(app.workerMailboxes().mailbox(3), nullptr);
    EXPECT_EQ(app.workerMailboxes().mailbox(3)->count(), 1);
    Utils::signalSema(UI::SIGNAL_SEMA_RANKING);
    EXPECT_EQ(app.workerMailboxes().semaphore(UI::SIGNAL_SEMA_RANKING)->count(), 1);
    // SIGNAL_SEMA_COUNT is not a semaphore of its own, and asking for it gives null instead of an
    // element.
    EXPECT_EQ(app.workerMailboxes().semaphore(UI::SIGNAL_SEMA_COUNT), nullptr);

    app.workerMailboxes().deleteMailboxes();
    EXPECT_EQ(app.workerMailboxes().mailbox(3), nullptr);
    // With the mailboxes deleted, reading a command reports failure; the core looks the mailbox up
    // through the application and does not keep an old pointer.
    EXPECT_FALSE(Utils::getMailboxCommand(3, 0));
}

TEST_F(ApplicationCoreContext, InfoMessagesReachTheInformationBarFromAnyThread)
{
    Application& app = create();
    QSignalSpy shown(app.infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    Utils::showInfoMessage(QStringLiteral("DONE!"));
    Utils::showInfoMessage(QStringLiteral("Event deleted!"), 1500);
    Utils::showInfoMessage(QStringLiteral("UPLOAD GROUP ERROR"), 6000, QStringLiteral("#d12f2f"));
    Utils::bibNumberNotFound(12);
    std::unique_ptr<QThread> worker(
        QThread::create([] { Utils::showInfoMessage(QStringLiteral("from a worker")); }));
    // No event loop runs between the worker's call and the count below, so the fifth message is
    // only there if the signal is emitted directly in the worker. Waiting for the thread first
    // means that nothing is added to the spy while it is read.
    worker->start();
    ASSERT_TRUE(worker->wait(5000));

    ASSERT_EQ(shown.count(), 5);
    EXPECT_EQ(shown[0], (QVariantList{QStringLiteral("DONE!"), 3000, QStringLiteral("#007743")}));
    // Duration and colour have separate defaults, 3000 and #007743: giving only the duration,
    // 1500, leaves the colour at its default.
    EXPECT_EQ(shown[1], (QVariantList{QStringLiteral("Event deleted!"), 1500, QStringLiteral("#007743")}));
    EXPECT_EQ(shown[2], (QVariantList{QStringLiteral("UPLOAD GROUP ERROR"), 6000, QStringLiteral("#d12f2f")}));
    EXPECT_EQ(shown[3], (QVariantList{QStringLiteral("Number 12 not assigned  !"), 3000, QStringLiteral("#d29730")}));
    EXPECT_EQ(shown[4][0].toString(), QStringLiteral("from a worker"));
}

TEST_F(ApplicationCoreContext, TheTimeBaseRecordsItsSynchronisationsOnTheApplication)
{
    Application& app = create();
    EXPECT_TRUE(UI::DateTime::setSynchronization(Qiv3Enum::SYNC_LINE_ORIGIN, 123450));
    EXPECT_EQ(app.clockSynchronization().lastSynchronization(),
              (UI::TimeSynchronization{Qiv3Enum::SYNC_LINE_ORIGIN, 123450, boost::none, boost::none}));
}

TEST_F(ApplicationCoreContext, DateSettingsReachTheTimeTexts)
{
    settings.write(QStringLiteral("DateFormat"), int(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY));
    Application& app = create();
    // The stored format is not read when the object is made; the context holds the default until
    // loadSettings() runs.
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY));
    ASSERT_TRUE(app.loadSettings());
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY));
    // Day 5 and month 4 are both valid as either part, so the text shows the order: month first
    // gives 04/05/2024.
    EXPECT_EQ(UI::DateTime::displayDate(qlonglong(UI::DateTime::dateToTicks(5, 4, 2024))),
              QStringLiteral("04/05/2024"));

    // A change through the setter has to reach the context at once, without loading the settings
    // again.
    app.setDateFormatSetting(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT);
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT));
    app.setTimeZoneShift(120);
    EXPECT_EQ(CoreContext::timeZoneShift(), 120);
}

TEST_F(ApplicationCoreContext, AnOpenRaceIsTheCoresOpenRaceUntilItCloses)
{
    Application& app = initWithRaceFolder();
    EXPECT_TRUE(CoreContext::openRace().isNull());

    app.newDatabase();
    const QVariantMap race = {{"idConfiguration", "SI_AS"}, {"RaceName", "Downhill"}};
    ASSERT_TRUE(app.raceFiles().racesModel()->addQmlObject(race, true, QString(), false));
    // This reference keeps the race alive beyond closeRace(), so the null pointers found
    // afterwards come from being cleared and not from the end of the race object.
    const QSharedPointer<UI::RunningRace> running = app.runningRace();
    ASSERT_FALSE(running.isNull());
    EXPECT_EQ(CoreContext::openRace(), running);

    EXPECT_TRUE(app.closeRace());
    EXPECT_TRUE(app.runningRace().isNull());
    EXPECT_TRUE(CoreContext::openRace().isNull());
}

TEST_F(ApplicationCoreContext, InitHandsOverTheChannelNamesAndTheMainWindow)
{
    Application& app = init();
    // Checked first because two empty names would also compare equal; the main window below is
    // tested for null for the same reason.
    ASSERT_FALSE(app.eventChannels().physicalChannelName(Qiv3Enum::QSTART_LINE).isEmpty());
    EXPECT_EQ(Utils::getPhysicalChannelString(Qiv3Enum::QSTART_LINE), app.eventChannels().physicalChannelName(Qiv3Enum::QSTART_LINE));
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_EQ(CoreContext::mainWindow(), app.mainWindow());
}

// A new application object is made before the one it replaces goes: the old
// one's end must not clear what the new one filled; the last one's end does.
TEST_F(ApplicationCoreContext, TheLastApplicationObjectClearsTheContextWhenItGoes)
{
    // The second reference keeps this application alive when create() puts a new one in its place,
    // so that the test decides when it ends.
    QSharedPointer<Application> replaced = UI::applicationInstance = QSharedPointer<Application>::create(
        qGuiApp, nullptr, dataDirectory(), nullptr);
    replaced->setDateFormat(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
    replaced->setRunningRace(QSharedPointer<UI::RunningRace>::create());

    Application& app = create();
    // The old application still exists here, yet its date format and race are gone, because the
    // new object filled the context with its own values as it was made.
    EXPECT_EQ(CoreContext::dateFormat(), int(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY));
    EXPECT_TRUE(CoreContext::openRace().isNull());
    // A value other than the default of 0, so that a wrong clearing by the old object's end would
    // show.
    app.setTimeZoneShift(30);
    replaced.reset();
    EXPECT_EQ(CoreContext::timeZoneShift(), 30);
    ASSERT_NE(CoreContext::mailboxes(), nullptr);
    // Created before the comparison, as without them both sides could be null and still be equal.
    app.workerMailboxes().createMailboxes();
    EXPECT_EQ(CoreContext::mailboxes()->mailbox(0), app.workerMailboxes().mailbox(0));

    app.setRunningRace(QSharedPointer<UI::RunningRace>::create());
    // Ends the object that app refers to, so the checks after it read only the static functions of
    // CoreContext.
    UI::applicationInstance.reset();
    EXPECT_TRUE(CoreContext::openRace().isNull());
    EXPECT_EQ(CoreContext::mailboxes(), nullptr);
    EXPECT_EQ(CoreContext::timeZoneShift(), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
