/*
 * Tests the application object at two levels. The ApplicationInitTest cases run the whole start-up
 * through init(), with a QML engine and settings store of their own, and look at what it leaves
 * behind: context properties, mailboxes, main window, registered types, time base and tones. The
 * ApplicationObject cases build a bare Application with neither engine nor context and use only
 * what works without init(). Settings that steer the start have to be written before init() is
 * called.
 */
#include "applicationfixture.h"

#include "app/applicationmetatypes.h"
#include "app/systemhw.h"
#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "race/runningrace.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSequentialIterable>
#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// Has no SetUp() on purpose: each test calls init() itself, so it can first write the settings
// that the start will read. Teardown comes from the fixture.
class ApplicationInitTest : public ApplicationFixture
{
};

TEST_F(ApplicationInitTest, PublishesItsObjectsAndLeavesTheRaceSlotsEmpty)
{
    Application& app = init();
    EXPECT_EQ(contextObject("application"), &app);
    // These names have accessors on Application, so the published pointer can be compared with the
    // very object the application hands out.
    const std::pair<const char*, QObject*> published[] = {
        {"keyEmitter", app.keyEmitter()},
        {"infoBarMessage", app.infoBarMessage()},
        {"eventGenerator", app.eventGenerator()},
        {"messageBox", app.messageBox()},
        {"inputBox", app.inputBox()},
        {"inputComboBox", app.inputComboBox()},
        {"RacesFileSystemListModel", app.racesFileSystemListModel()},
    };
    for (const auto& [name, object] : published)
        EXPECT_EQ(contextObject(name), object) << name;
    // These are checked by existence and ownership instead. The ASSERT comes first because the
    // parent is read through the pointer; ImageProvider only has to exist.
    for (const char* name : {"systemHw", "gps", "btDevices", "tavicorDevice", "printer", "serial", "clima",
                             "ImageProvider", "StartRawEventsList", "LockedLapRawEventsList"}) {
        QObject* object = contextObject(name);
        ASSERT_NE(object, nullptr) << name;
        if (QString::fromLatin1(name) != QLatin1String("ImageProvider")) {
            EXPECT_EQ(object->parent(), &app) << name;
        }
    }
    // Both checks are needed: contextObject() gives null for a name that was never set as well as
    // for one set to a null object. Only a valid variant shows that the name is there and QML can
    // read it without a reference error.
    for (const char* name : {"displayboard", "net", "sema", "modem", "currentRace", "prgPsegStart", "prgPcOnline",
                             "prgSimpleStopwatch", "prgShowJumping", "prgSwimming", "prgParallelSlalom",
                             "prgDualTimer", "prgBaseDual", "prgTrainingLight"}) {
        EXPECT_TRUE(engine().rootContext()->contextProperty(QLatin1String(name)).isValid()) << name;
        EXPECT_EQ(contextObject(name), nullptr) << name;
    }
    for (int index = 0; index < UI::WorkerMailboxes::MailboxCount; ++index)
        EXPECT_NE(app.workerMailboxes().mailbox(index), nullptr) << index;
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_EQ(app.mainWindow()->objectName(), QStringLiteral("MainForm"));
    EXPECT_TRUE(app.mainWindow()->title().startsWith(QCoreApplication::applicationName() + QStringLiteral(" - ")));
    EXPECT_FALSE(app.isRaceExist());
    EXPECT_FALSE(app.idRace().isValid());
}

TEST_F(ApplicationInitTest, RegisteredTypesTravelByName)
{
    init();
    // The lookup goes by the name as text at run time, and gives UnknownType for a name that was
    // not registered.
    for (const QString& name : UI::applicationMetaTypeNames())
        EXPECT_NE(QMetaType::type(name.toLatin1().constData()), int(QMetaType::UnknownType)) << name.toStdString();

    // A typed container in a variant can be walked element by element only if its conversion to a
    // sequence is known; 4, 5, 6 must come out in that order.
    const QVariant numbers = QVariant::fromValue(QVector<int>{4, 5, 6});
    ASSERT_TRUE(numbers.canConvert<QVariantList>());
    QList<int> iterated;
    for (const QVariant& value : numbers.value<QSequentialIterable>())
        iterated.append(value.toInt());
    EXPECT_EQ(iterated, (QList<int>{4, 5, 6}));

    Entities::EntityList<Entities::StartingList> startingList;
    startingList.append(QSharedPointer<Entities::StartingList>::create());
    const QVariant list = QVariant::fromValue(startingList);
    ASSERT_TRUE(list.canConvert<QVariantList>());
    EXPECT_EQ(list.value<QSequentialIterable>().size(), 1);
    // The short name has to be an alias of the namespaced type: both lookups must give the same
    // id.
    EXPECT_EQ(QMetaType::type("SetData"), qMetaTypeId<UI::SetData>());
}

// After a clean end the time base starts afresh at the start-up time; after
// an unclean end the stored synchronisation comes back.
TEST_F(ApplicationInitTest, TimeBaseFollowsTheWayThePreviousRunEnded)
{
    // The offset tells the two outcomes apart: 250 comes back from this record, while a fresh
    // start has none.
    const qint64 storedTicks = 123456789;
    const QJsonObject stored{{QStringLiteral("Origin"), 1},
                             {QStringLiteral("Timestamp"), storedTicks},
                             {QStringLiteral("Offset"), 250}};
    settings.write(QStringLiteral("LastSynchronization"),
                   QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));

    settings.write(QStringLiteral("ApplicationCorrectlyClosed"), true);
    // Taken before init(), so it is a lower bound for the time stamp that the start makes.
    const qint64 before = UI::DateTime::qDateTimeToTicks(QDateTime::currentDateTime());
    UI::TimeSynchronization fresh = init().clockSynchronization().lastSynchronization();
    EXPECT_EQ(fresh.origin, int(Qiv3Enum::NO_SYNCH_ORIGIN));
    EXPECT_GE(fresh.timestamp, before);
    EXPECT_FALSE(fresh.offset);
    // Called by hand to end the first run, so that the second init() builds a new application and
    // engine. The settings store is a fixture member and lives on; the values for the second run
    // are written after this call, so the ending run cannot overwrite them.
    TearDown();

    // The clean start stored its own record; an unclean end finds the one
    // the previous run left.
    settings.write(QStringLiteral("LastSynchronization"),
                   QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    settings.write(QStringLiteral("ApplicationCorrectlyClosed"), false);
    const UI::TimeSynchronization restored = init().clockSynchronization().lastSynchronization();
    EXPECT_EQ(restored.origin, 1);
    EXPECT_EQ(restored.timestamp, storedTicks);
    EXPECT_EQ(restored.offset, boost::optional<qint64>(250));
    // The stored record has only three keys, and the source origin is left unset.
    EXPECT_FALSE(restored.sourceOrigin);
}

TEST_F(ApplicationInitTest, IncompleteStoredSynchronizationStartsAfresh)
{
    // An unclean end is the way on which a stored record is used, so here only the missing time
    // stamp can make the start fall back to a fresh one.
    settings.write(QStringLiteral("ApplicationCorrectlyClosed"), false);
    settings.write(QStringLiteral("LastSynchronization"), QStringLiteral("{\"Origin\":3}"));
    const UI::TimeSynchronization record = init().clockSynchronization().lastSynchronization();
    EXPECT_EQ(record.origin, int(Qiv3Enum::NO_SYNCH_ORIGIN));
    EXPECT_GT(record.timestamp, 0);
}

TEST_F(ApplicationInitTest, EventTonesSoundOutsideWithoutRaceAndInSwimming)
{
    Application& app = init();
    struct Case {
        int programType;
        bool external;
    };
    // A program type of -1 stands for no race at all: the loop then passes a null pointer to
    // setRunningRace().
    const Case cases[] = {
        {-1, true},
        {UI::RunningRace::SwimmingProgram, true},
        {UI::RunningRace::SingleStartProgram, false},
        {UI::RunningRace::ShowJumpingProgram, false},
    };
    // Pointers to the member functions, each with its frequency, so that all three tones run
    // against all four cases, twelve checks in total.
    const std::pair<void (Application::*)(), int> tones[] = {
        {&Application::eventBeep, 1000}, {&Application::eventInputBeep, 1250}, {&Application::eventLowBeep, 750}};
    for (const Case& c : cases) {
        QSharedPointer<UI::RunningRace> race;
        if (c.programType >= 0) {
            race = QSharedPointer<UI::RunningRace>::create();
            race->setProgramType(c.programType);
        }
        app.setRunningRace(race);
        for (const auto& [tone, frequency] : tones) {
            (app.*tone)();
            // Read straight after the call, since the next tone replaces it.
            const UI::SystemHw::Tone played = app.systemHw()->lastTone();
            EXPECT_EQ(played.frequency, frequency);
            EXPECT_EQ(played.duration, 300);
            EXPECT_EQ(played.external, c.external) << c.programType << " " << frequency;
            EXPECT_TRUE(played.internal);
        }
    }
    // The last case leaves a race set that was created bare and never opened; it is taken away
    // before the teardown quits the application.
    app.setRunningRace({});
}

TEST_F(ApplicationInitTest, PostInitLeavesTheApplicationRunning)
{
    Application& app = init();
    // The settings store is new and names no last race, so there is nothing to recover.
    app.postInit();
    EXPECT_FALSE(app.raceRecovery());
    EXPECT_NE(app.printer(), nullptr);
}

TEST(ApplicationObject, GeneratedGuidsAreBareAndUnique)
{
    const Application app(qGuiApp, nullptr, QString(), nullptr);
    const QString first = app.generateGUID();
    // 32 hexadecimal digits and 4 hyphens; with braces it would be 38.
    EXPECT_EQ(first.size(), 36);
    EXPECT_FALSE(first.contains(QLatin1Char('{')) || first.contains(QLatin1Char('}')));
    EXPECT_TRUE(QStringLiteral("0123456789abcdef").contains(first.back().toLower()));
    EXPECT_NE(first, app.generateGUID());
}

TEST(ApplicationObject, MemberPropertiesAnnounceOnlyChanges)
{
    Application app(qGuiApp, nullptr, QString(), nullptr);
    QSignalSpy spy(&app, &Application::showCPUTemperatureChanged);
    // The second write sets the value it already has and must stay silent. A count of 1 also shows
    // that the property does not start as true.
    app.setProperty("showCPUTemperature", true);
    app.setProperty("showCPUTemperature", true);
    EXPECT_EQ(spy.count(), 1);

    // indexOfProperty() gives -1 for an unknown name, so the index is checked before it is used.
    const int waitPlease = app.metaObject()->indexOfProperty("waitPleaseVisible");
    ASSERT_GE(waitPlease, 0);
    // Without a notify signal a QML binding is not evaluated again when the value changes. Adding
    // one would change this contract and fail here.
    EXPECT_FALSE(app.metaObject()->property(waitPlease).hasNotifySignal());
    app.setProperty("waitPleaseVisible", true);
    EXPECT_TRUE(app.waitPleaseVisible());
}

TEST(ApplicationObject, ShowWaitPleaseAsksForTheOverlay)
{
    Application app(qGuiApp, nullptr, QString(), nullptr);
    QSignalSpy spy(&app, &Application::waitPleaseChanged);
    app.showWaitPlease();
    app.showWaitPlease(true);
    app.showWaitPlease(false, true);
    ASSERT_EQ(spy.count(), 3);
    // The first argument is true in every request to show; the other two are those of the call in
    // their order, and both default to false.
    const QList<QVariantList> expected = {{true, false, false}, {true, true, false}, {true, false, true}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spy.at(i), expected.at(i)) << i;
}

} // namespace
} // namespace Kx::Qiv3::Test
