/*
 * Checks what leaving a page, arriving home and quitting do to the race, its file and the worker
 * threads. Most tests call the application's methods directly, with the arguments a page would
 * give; the last one goes through the real main window to show that its QML reaches the same
 * rules. Each test starts with an application already initialised by SetUp().
 */
#include "racefilesfixture.h"

#include "app/servicethread.h"
#include "events/handleevents.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

class MainWindowRules : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, so that init() finds whatever it prepares.
        RaceFilesFixture::SetUp();
        init();
    }

    // Gives -1 when the model is not an item model, so that a failed cast cannot pass for an empty
    // list.
    int listedRaceFiles()
    {
        auto* model = qobject_cast<QAbstractItemModel*>(application().racesFileSystemListModel());
        return model ? model->rowCount() : -1;
    }
};

// Only the pages on which a new race is set up give its creation up, and
// only while it is being created.
TEST_F(MainWindowRules, LeavingAPageOfARaceBeingCreatedGivesTheCreationUp)
{
    struct Case
    {
        const char* page;
        bool isNewRace;
        bool givenUp;
    };
    // Both conditions must hold: RaceDataForm gives the creation up with true but not with false,
    // and RaceSelectionMenu does not even with true.
    const Case cases[] = {{"RaceConfigurationForm", true, true},
                          {"RaceDataForm", true, true},
                          {"ImportConfigurationFromRaceConfigurationForm", true, true},
                          {"RaceDataForm", false, false},
                          {"RaceSelectionMenu", true, false},
                          {"SettingsMenu", false, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(application().beginNewRace()) << c.page;
        // Read before the page is left, because giving the creation up also clears the name.
        const QString file = application().databaseFileName();
        application().leavePage(QLatin1String(c.page), c.isNewRace);
        EXPECT_EQ(QFile::exists(file), !c.givenUp) << c.page << " " << c.isNewRace;
        EXPECT_EQ(application().isNewRacePending(), !c.givenUp) << c.page << " " << c.isNewRace;
    }
    // The last three rows leave the creation pending, so it is given up here.
    application().abandonNewRace();
}

TEST_F(MainWindowRules, TheHomePageOffersTheCurrentRaceWhileItsFileIsOnRecord)
{
    EXPECT_FALSE(application().canReturnToCurrentRace()) << "no race yet";
    const QString file = createRaceOnScreen();
    application().closeRace();
    ASSERT_EQ(listedRaceFiles(), 1);
    EXPECT_TRUE(application().canReturnToCurrentRace());

    // The file is still listed, but no last race is named: one half of the condition is not
    // enough.
    application().setLastRaceDB(QString());
    EXPECT_FALSE(application().canReturnToCurrentRace()) << "the last race is not known";
    ASSERT_TRUE(application().deleteRace(file));
    ASSERT_EQ(listedRaceFiles(), 0);
    // The other half alone: the name is put back by hand after the deletion, while the list is
    // empty.
    application().setLastRaceDB(file);
    EXPECT_FALSE(application().canReturnToCurrentRace()) << "no race on record";
}

// Home from a race starts the workers that the race stopped; whether the
// timing menu is open is stored for the next start either way.
TEST_F(MainWindowRules, ArrivingHomeFromARaceStartsTheWorkersAgain)
{
    application().workers().initThreads();
    EXPECT_FALSE(application().isInRace());
    // The timing menu alone counts as being in a race, without any race open; further down an open
    // race counts with the menu closed.
    application().setIsInTimingMenu(true);
    EXPECT_TRUE(application().isInRace());
    application().setIsInTimingMenu(false);

    // Stops the workers as a race does. They must be down here, or the null check after
    // arriveHome() would prove nothing.
    application().closeThreads();
    application().arriveHome(false, false);
    EXPECT_EQ(application().workers().serviceThread(), nullptr) << "not from a race";
    EXPECT_FALSE(settings.read(QStringLiteral("IsInTimingMenu")).toBool());

    createRace();
    EXPECT_TRUE(application().isInRace());
    // The first argument says whether home is reached from a race, the second is the timing menu
    // state to store. Only the first one decides about the workers.
    application().arriveHome(true, true);
    EXPECT_NE(application().workers().serviceThread(), nullptr);
    EXPECT_TRUE(settings.read(QStringLiteral("IsInTimingMenu")).toBool());
    application().closeRace();
}

TEST_F(MainWindowRules, TheQuitOfTheMenusClosesTheWorkersAndTheRace)
{
    // The workers are started first, so that the null threads after the quit are its doing.
    application().workers().initThreads();
    const QString file = createRace();
    application().closeForQuit();
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_EQ(application().workers().serviceThread(), nullptr);
    EXPECT_EQ(application().workers().handleEventsThread(), nullptr);
    EXPECT_TRUE(QFile::exists(file));
}

// The real main window goes home through these rules: the new race's file
// goes and the home page's title tells whether a race waits.
TEST_F(MainWindowRules, GoingHomeInTheMainWindowAppliesTheRules)
{
    QQuickWindow* window = application().mainWindow();
    ASSERT_NE(window, nullptr);
    QObject* stack = window->findChild<QQuickItem*>(QStringLiteral("stack"));
    QObject* home = window->findChild<QQuickItem*>(QStringLiteral("initialPage"));
    ASSERT_TRUE(stack && home);

    // A finished race is made first and its file kept, so that the home page has a race to offer
    // at the end, after the second one is given up.
    createRaceOnScreen();
    application().closeRace();
    ASSERT_TRUE(application().beginNewRace());
    const QString abandoned = application().databaseFileName();
    QVariant page;
    QObject* mainItem = window->findChild<QQuickItem*>(QStringLiteral("mainItem"));
    // Functions written in QML take and return their values as QVariant, so each argument is
    // wrapped in one; a mismatch makes the call fail. The result is the page that was pushed.
    ASSERT_TRUE(QMetaObject::invokeMethod(mainItem, "pushMenu", Q_RETURN_ARG(QVariant, page),
                                          Q_ARG(QVariant, "qrc:/menu/RaceData.qml"), Q_ARG(QVariant, "Race data"),
                                          Q_ARG(QVariant, "")));
    QObject* pushed = page.value<QObject*>();
    ASSERT_NE(pushed, nullptr);
    ASSERT_EQ(pushed->objectName(), QStringLiteral("RaceDataForm"));
    // Marks the page as one of a new race. With false the file would stay, as for RaceDataForm in
    // the table of the first test.
    pushed->setProperty("isNewRace", true);

    ASSERT_TRUE(QMetaObject::invokeMethod(window, "goToHome", Q_ARG(QVariant, false)));
    // Only the initial page is left on the stack.
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_EQ(home->property("formTitle").toString(), QStringLiteral("RETURN TO CURRENT RACE"));
}

} // namespace
} // namespace Kx::Qiv3::Test
