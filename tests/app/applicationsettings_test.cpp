/*
 * Checks how the application's settings travel between the key/value store and its properties:
 * defaults for an empty store, loading, saving, change signals, and the markers that survive from
 * one run to the next. A typical test fills the store, starts an application, and compares
 * properties, signal counts or stored values. Order matters: keys have to be in the store before
 * the application loads, and a spy or log capture has to exist before the call it observes. Ending
 * one application and starting another on the same store plays the part of a program restart.
 * Server and link addresses live outside the application object, so their fixtures save and
 * restore them around the test.
 */
#include "applicationfixture.h"

#include "core/qiv3enum.h"
#include "devices/qivnetsettings.h"
#include "displayboard/devicedisplayboard.h"
#include "serial/serial.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// Turns both sides of a comparison into text, so a bool true equals a stored "true". An invalid
// QVariant becomes an empty string, which lets QVariant() in a table stand for a key that was not
// written.
QString text(const QVariant& value)
{
    return value.toString();
}

// Base for the two address fixtures below as well, which extend its TearDown() and reuse start()
// and seed().
class ApplicationSettingsTest : public ApplicationFixture
{
protected:
    // The application as a new run of the program finds it.
    Application& start()
    {
        // Creating and loading are two steps; tests that watch signals emitted during loading call
        // them separately to attach a spy in between. EXPECT is used because ASSERT macros need a
        // function returning void.
        Application& app = create();
        EXPECT_TRUE(app.loadSettings());
        return app;
    }

    // Writes the pairs straight into the store, past the application. Call it before start(),
    // since the values are picked up by loadSettings().
    void seed(const std::initializer_list<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [key, value] : values)
            settings.write(QLatin1String(key), value);
    }
};

TEST_F(ApplicationSettingsTest, EmptyStoreLeavesEveryPropertyAtItsDefault)
{
    const Application& app = start();
    // Values are compared as text further down, so the integer type does not matter: 47u matches
    // any property that prints as "47", and QString() matches an empty text.
    const std::pair<const char*, QVariant> defaults[] = {
        {"currentLanguage", QString()},
        {"raceCorrectlyClosed", true},
        {"isInTimingMenu", false},
        {"raceRecovery", false},
        {"lastRaceDB", QString()},
        {"dateFormat", 0},
        {"timeFormat", 0},
        {"settingsExportDirectory", QString()},
        {"displayboardTypeName", QStringLiteral("Zintel")},
        {"databaseExportDirectory", QString()},
        {"radioChannel", 0u},
        {"radioFrequency", 47u},
        {"isQSATriggerEnabled", false},
        {"pin", 0},
        {"isHighContrastTimingMenu", false},
        {"isTapHandlerEnabled", false},
        {"useHDReadyResolution", false},
        {"useGPU", false},
        {"secondsReferenceData", 5},
        {"isInStatusLine", false},
        {"currentNetworkInterface", QStringLiteral("br0")},
    };
    for (const auto& [property, expected] : defaults)
        EXPECT_EQ(app.property(property).toString(), expected.toString()) << property;
    EXPECT_EQ(app.versionType(), Qiv3Enum::STANDARD_VERSION);
    EXPECT_TRUE(app.applicationCorrectlyClosed());
}

TEST_F(ApplicationSettingsTest, StoredValuesAreLoaded)
{
    // The race file has to exist, because loading drops a last race whose file is gone. An empty
    // file is enough. QTemporaryDir deletes its folder when destroyed, so it must stay in scope
    // until start() has run.
    QTemporaryDir raceDir;
    const QString raceFile = raceDir.filePath(QStringLiteral("QivProDB_race.qdb"));
    QFile file(raceFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        const char* key;
        QVariant stored;
        const char* property;
    };
    // Every stored value differs from the default checked in the previous test, for example 12
    // against 47 for the radio frequency. A key that is not loaded therefore shows up as a
    // failure; keep this in mind when adding rows.
    const Case cases[] = {
        {"CurrentLanguage", QStringLiteral("de_DE"), "currentLanguage"},
        {"LastRaceDB", raceFile, "lastRaceDB"},
        {"DateFormat", 2, "dateFormat"},
        {"TimeFormat", 1, "timeFormat"},
        {"SettingsExportDirectory", QStringLiteral("/exports"), "settingsExportDirectory"},
        {"DisplayboardTypeName", QStringLiteral("Other"), "displayboardTypeName"},
        {"DatabaseExportDirectory", QStringLiteral("/db"), "databaseExportDirectory"},
        {"RadioChannel", 5, "radioChannel"},
        {"RadioFrequency", 12, "radioFrequency"},
        {"IsQSATriggerEnabled", true, "isQSATriggerEnabled"},
        {"PIN", 1234, "pin"},
        {"IsHighContrastTimingMenu", true, "isHighContrastTimingMenu"},
        {"IsTapHandlerEnabled", true, "isTapHandlerEnabled"},
        {"UseHDReadyResolution", true, "useHDReadyResolution"},
        {"UseGPU", true, "useGPU"},
        {"SecondsReferenceData", 9, "secondsReferenceData"},
    };
    for (const Case& c : cases)
        settings.write(QLatin1String(c.key), c.stored);
    // The version type is stored as the enum's number and compared as an enum value below, which
    // is why it stays outside the table.
    settings.write(QStringLiteral("VersionType"), int(Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION));

    const Application& app = start();
    for (const Case& c : cases)
        EXPECT_EQ(app.property(c.property).toString(), c.stored.toString()) << c.key;
    EXPECT_EQ(app.versionType(), Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION);
}

// The servers' addresses are the program's own: each case puts back what it
// found.
class ServerAddressSettingsTest : public ApplicationSettingsTest
{
protected:
    // start() may change both addresses for the whole process, so they are put back here, even
    // when an expectation failed. Without this the following tests would begin with the ports set
    // by this one.
    void TearDown() override
    {
        UI::Serial::setServerAddress(serialBefore);
        UI::DeviceDisplayboard::setServerAddress(boardBefore);
        ApplicationSettingsTest::TearDown();
    }

    // Initialised when the fixture object is constructed, which googletest does anew for each test
    // and before the test body, so both members hold the values from before start().
    const UI::Serial::ServerAddress serialBefore = UI::Serial::serverAddress();
    const UI::DeviceDisplayboard::ServerAddress boardBefore = UI::DeviceDisplayboard::serverAddress();
};

TEST_F(ServerAddressSettingsTest, EachServerListensWhereItsSettingsSay)
{
    // Blanks around an address are ignored, and a port may be stored as a number or as numeric
    // text: "4322" gives 4322.
    seed({{"SerialServerAddress", QStringLiteral(" 192.0.2.7 ")},
          {"SerialServerPort", 4321},
          {"DisplayboardServerAddress", QStringLiteral("::1")},
          {"DisplayboardServerPort", QStringLiteral("4322")}});
    start();
    EXPECT_EQ(UI::Serial::serverAddress().address, QHostAddress(QStringLiteral("192.0.2.7")));
    EXPECT_EQ(UI::Serial::serverAddress().port, 4321);
    EXPECT_EQ(UI::DeviceDisplayboard::serverAddress().address, QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(UI::DeviceDisplayboard::serverAddress().port, 4322);
}

TEST_F(ServerAddressSettingsTest, ValuesThatAreNoAddressOrPortKeepWhatWasSet)
{
    // Four ways to be unusable: a host name instead of a numeric address, a port one above the
    // 16-bit maximum of 65535, an empty address, and text that is no number.
    seed({{"SerialServerAddress", QStringLiteral("serial.example")},
          {"SerialServerPort", 65536},
          {"DisplayboardServerAddress", QString()},
          {"DisplayboardServerPort", QStringLiteral("port")}});
    LogCapture log;
    start();
    EXPECT_EQ(UI::Serial::serverAddress().address, serialBefore.address);
    EXPECT_EQ(UI::Serial::serverAddress().port, serialBefore.port);
    EXPECT_EQ(UI::DeviceDisplayboard::serverAddress().address, boardBefore.address);
    EXPECT_EQ(UI::DeviceDisplayboard::serverAddress().port, boardBefore.port);
    // The filter matches substrings, and "ServerAddress" is part of both address keys, so two
    // messages are expected for the two rejected addresses. The ports are counted the same way.
    EXPECT_EQ(log.messages().filter(QStringLiteral("ServerAddress")).size(), 2);
    EXPECT_EQ(log.messages().filter(QStringLiteral("ServerPort")).size(), 2);
}

// The link to a second instance: where it listens and connects, whom it
// serves and the largest frame; a value that cannot be read keeps what was
// set, with a log line naming its key.
class NetSettingsTest : public ApplicationSettingsTest
{
protected:
    // One call restores address, port, peers and frame limit together, because they are held in a
    // single settings value.
    void TearDown() override
    {
        UI::QivNetSettings::setCurrent(before);
        ApplicationSettingsTest::TearDown();
    }

    const UI::QivNetSettings before = UI::QivNetSettings::current();
};

TEST_F(NetSettingsTest, TheLinkTakesItsAddressPortPeersAndBoundFromTheSettings)
{
    seed({{"NetServerAddress", QStringLiteral("0.0.0.0")},
          {"NetServerPort", 4400},
          {"NetAllowedPeers", QStringLiteral("127.0.0.1, 192.168.7.0/24")},
          {"NetMaxFrameBytes", 1000000}});
    start();
    const UI::QivNetSettings net = UI::QivNetSettings::current();
    EXPECT_EQ(net.address, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(net.clientAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(net.port, 4400);
    EXPECT_TRUE(net.isAllowedPeer(QHostAddress(QStringLiteral("192.168.7.9"))));
    EXPECT_FALSE(net.isAllowedPeer(QHostAddress(QStringLiteral("::1"))));
    EXPECT_EQ(net.maxFrameBytes, 1000000);
}

TEST_F(NetSettingsTest, ValuesThatCannotBeReadKeepWhatWasSet)
{
    // The peer list holds one readable and one unreadable entry. The whole list is then rejected
    // and the previous one kept, rather than reduced to 127.0.0.1.
    seed({{"NetServerAddress", QStringLiteral("elsewhere")},
          {"NetServerPort", -1},
          {"NetAllowedPeers", QStringLiteral("127.0.0.1 nowhere")},
          {"NetMaxFrameBytes", QStringLiteral("large")}});
    LogCapture log;
    start();
    const UI::QivNetSettings net = UI::QivNetSettings::current();
    EXPECT_EQ(net.address, before.address);
    EXPECT_EQ(net.port, before.port);
    EXPECT_EQ(net.allowedPeers, before.allowedPeers);
    EXPECT_EQ(net.maxFrameBytes, before.maxFrameBytes);
    // Exactly one message per key: a rejected value is reported, and not repeated.
    for (const char* key : {"NetServerAddress", "NetServerPort", "NetAllowedPeers", "NetMaxFrameBytes"})
        EXPECT_EQ(log.messages().filter(QLatin1String(key)).size(), 1) << key;
}

TEST_F(ApplicationSettingsTest, WritingAPropertyWritesItsKeyOnlyWhenItChanges)
{
    struct Case {
        const char* property;
        const char* key;
        QVariant value;
        const char* notify;
    };
    // Each value must differ from what start() leaves on an empty store, otherwise no signal is
    // emitted and the count of 1 fails. SIGNAL() produces a string that is looked up at run time,
    // so a misspelt signal is not a compile error but a spy that stays at 0.
    const Case cases[] = {
        {"dateFormat", "DateFormat", 3, SIGNAL(dateFormatChanged())},
        {"timeFormat", "TimeFormat", 1, SIGNAL(timeFormatChanged())},
        {"radioChannel", "RadioChannel", 6u, SIGNAL(radioChannelChanged())},
        {"radioFrequency", "RadioFrequency", 50u, SIGNAL(radioFrequencyChanged())},
        {"isQSATriggerEnabled", "IsQSATriggerEnabled", true, SIGNAL(isQSATriggerEnabledChanged())},
        {"pin", "PIN", 4321, SIGNAL(pinChanged())},
        {"isHighContrastTimingMenu", "IsHighContrastTimingMenu", true, SIGNAL(isHighContrastTimingMenuChanged())},
        {"isTapHandlerEnabled", "IsTapHandlerEnabled", true, SIGNAL(isTapHandlerEnabledChanged())},
        {"useHDReadyResolution", "UseHDReadyResolution", true, SIGNAL(useHDReadyResolutionChanged())},
        {"secondsReferenceData", "SecondsReferenceData", 7, SIGNAL(secondsReferenceDataChanged())},
        {"displayboardTypeName", "DisplayboardTypeName", QStringLiteral("Board"),
         SIGNAL(displayboardTypeNameChanged())},
        {"currentLanguage", "CurrentLanguage", QStringLiteral("xx_XX"), SIGNAL(currentLanguageChanged())},
        {"raceCorrectlyClosed", "RaceCorrectlyClosed", false, SIGNAL(raceCorrectlyClosedChanged())},
        {"isInTimingMenu", "IsInTimingMenu", true, SIGNAL(isInTimingMenuChanged())},
        {"versionType", "VersionType", int(Qiv3Enum::VARNOK_VERSION), SIGNAL(versionTypeChanged())},
    };
    // One application serves all rows, so changes from earlier rows are still in effect in later
    // ones.
    Application& app = start();
    for (const Case& c : cases) {
        QSignalSpy spy(&app, c.notify);
        // The first write changes the property and emits; the second repeats the same value and
        // has to stay silent, giving one signal in total. setProperty() returns false if the name
        // is no declared property or the value cannot be converted.
        ASSERT_TRUE(app.setProperty(c.property, c.value)) << c.property;
        ASSERT_TRUE(app.setProperty(c.property, c.value)) << c.property;
        // Changed values are certain to be in the store only after saveSettings(), so it comes
        // before the read.
        app.saveSettings();
        EXPECT_EQ(spy.count(), 1) << c.property;
        EXPECT_EQ(settings.read(QLatin1String(c.key)).toString(), c.value.toString()) << c.key;
    }
}

TEST_F(ApplicationSettingsTest, DateAndTimeFormatsChangeTheirFormatStrings)
{
    Application& app = start();
    QSignalSpy dateSpy(&app, &Application::dateFormatStringChanged);
    QSignalSpy timeSpy(&app, &Application::timeFormatStringChanged);
    QSignalSpy bothSpy(&app, &Application::dateTimeFormatStringChanged);
    // Both formats start at 0, so each setter makes a real change. The combined date and time
    // string depends on both, hence its signal fires once per setter, twice in total.
    app.setDateFormatSetting(1);
    app.setTimeFormatSetting(1);
    EXPECT_EQ(dateSpy.count(), 1);
    EXPECT_EQ(timeSpy.count(), 1);
    EXPECT_EQ(bothSpy.count(), 2);
    // The combined pattern is the date pattern, a space and the time pattern. In Qt the trailing
    // "ap" also switches "hh" to the 12-hour clock.
    EXPECT_EQ(app.dateTimeFormatString(), QStringLiteral("MM/dd/yyyy hh:mm:ssap"));
}

// Day-first formats show the day first; each has its own separator.
TEST(ApplicationFormatStrings, EachFormatShowsItsOwnOrderAndSeparator)
{
    // Chosen so that mistakes are visible: day 7 and month 3 cannot be swapped unnoticed, 15
    // o'clock separates the 24-hour from the 12-hour form, and single digits show the leading
    // zeros. The format number 9 in the table gives the same result as DD_MM_YYYY.
    const QDateTime moment(QDate(2024, 3, 7), QTime(15, 4, 5));
    const std::pair<int, const char*> dates[] = {
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "07/03/2024"},
        {Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, "03/07/2024"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT, "07.03.2024"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE, "07-03-2024"},
        {9, "07/03/2024"},
    };
    for (const auto& [format, expected] : dates)
        EXPECT_EQ(moment.toString(Application::dateFormatPattern(format)), QLatin1String(expected)) << format;

    const std::pair<int, const char*> times[] = {
        {Qiv3Enum::TIME_FORMAT_24_H, "15:04:05"},
        {Qiv3Enum::TIME_FORMAT_12_H, "03:04:05pm"},
    };
    for (const auto& [format, expected] : times)
        EXPECT_EQ(moment.toString(Application::timeFormatPattern(format)), QLatin1String(expected)) << format;
}

TEST_F(ApplicationSettingsTest, RaceRecoveryRule)
{
    // The first three QVariants are what the previous run left, where an invalid one means the key
    // is not written. The other fields are the expected properties and the expected store contents
    // after loading and saving.
    struct Case {
        const char* name;
        QVariant raceCorrectlyClosed;
        QVariant isInTimingMenu;
        QVariant raceOnceRecovered;
        bool recovery;
        bool inTimingMenu;
        QVariant storedInTimingMenu;
        QVariant storedOnceRecovered;
    };
    // Recovery requires RaceCorrectlyClosed to be stored as false; true or a missing key rules it
    // out and leaves the other markers alone. A run that ended in the timing menu is offered
    // recovery even if RaceOnceRecovered is true, and its menu marker is cleared. Outside the menu
    // the offer is made once: the first time sets RaceOnceRecovered, and the next start finds it
    // and declines.
    const Case cases[] = {
        {"closed cleanly", true, true, QVariant(), false, false, true, QVariant()},
        {"no marker at all", QVariant(), true, QVariant(), false, false, true, QVariant()},
        {"in the timing menu", false, true, true, true, true, false, true},
        {"outside, first time", false, false, QVariant(), true, false, false, true},
        {"outside, offered before", false, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Called by hand to end the previous case's application before the next store is set up.
        // It also runs before the first create() and again after the test, so TearDown() has to
        // cope with repeated calls.
        TearDown();
        OwnSettingsStore store;
        const std::pair<const char*, QVariant> values[] = {{"RaceCorrectlyClosed", c.raceCorrectlyClosed},
                                                           {"IsInTimingMenu", c.isInTimingMenu},
                                                           {"RaceOnceRecovered", c.raceOnceRecovered}};
        for (const auto& [key, value] : values) {
            // Skipping invalid values keeps the key absent, which is a different case from storing
            // false.
            if (value.isValid())
                store.write(QLatin1String(key), value);
        }
        Application& app = create();
        // The recovery signal is emitted while loading, so the spy is attached between create()
        // and loadSettings(); start() would be too late.
        QSignalSpy recoverySpy(&app, &Application::raceRecoveryChanged);
        ASSERT_TRUE(app.loadSettings());
        app.saveSettings();
        EXPECT_EQ(app.raceRecovery(), c.recovery) << c.name;
        EXPECT_EQ(recoverySpy.count(), c.recovery ? 1 : 0) << c.name;
        EXPECT_EQ(app.isInTimingMenu(), c.inTimingMenu) << c.name;
        EXPECT_EQ(text(store.read(QStringLiteral("IsInTimingMenu"))), text(c.storedInTimingMenu)) << c.name;
        EXPECT_EQ(text(store.read(QStringLiteral("RaceOnceRecovered"))), text(c.storedOnceRecovered)) << c.name;
    }
}

TEST_F(ApplicationSettingsTest, RecoveryFromTheTimingMenuIsFollowedByTheOneTimeOffer)
{
    // Three runs on one store. The first ends in recovery from the timing menu, which clears
    // IsInTimingMenu but does not use up the one-time offer. The second finds the race still not
    // closed and the marker cleared, so it makes that offer and sets RaceOnceRecovered. The third
    // finds this marker and offers nothing.
    seed({{"RaceCorrectlyClosed", false}, {"IsInTimingMenu", true}});
    start();
    TearDown();
    EXPECT_TRUE(start().raceRecovery());
    EXPECT_FALSE(application().isInTimingMenu());
    EXPECT_EQ(text(settings.read(QStringLiteral("RaceOnceRecovered"))), QStringLiteral("true"));
    TearDown();
    EXPECT_FALSE(start().raceRecovery());
}

TEST_F(ApplicationSettingsTest, ClosingAndEnteringMarkersReopenTheOneTimeOffer)
{
    Application& app = start();
    // The property starts as true and a repeated value has no effect, so it has to become false
    // first for the later change to true to count. The marker is then written directly to the
    // store, as if an offer had been made.
    app.setRaceCorrectlyClosed(false);
    settings.write(QStringLiteral("RaceOnceRecovered"), true);
    app.setRaceCorrectlyClosed(true);
    app.saveSettings();
    EXPECT_EQ(text(settings.read(QStringLiteral("RaceOnceRecovered"))), QStringLiteral("false"));

    // The marker is set again to show that entering the timing menu resets it independently of
    // closing the race. saveIsInTimingMenu() leaves the isInTimingMenu property itself at false.
    settings.write(QStringLiteral("RaceOnceRecovered"), true);
    app.saveIsInTimingMenu(true);
    app.saveSettings();
    EXPECT_EQ(text(settings.read(QStringLiteral("RaceOnceRecovered"))), QStringLiteral("false"));
    EXPECT_FALSE(app.isInTimingMenu());
}

TEST_F(ApplicationSettingsTest, MissingLastRaceFileIsForgotten)
{
    // The path lies in the data directory, but no such file is created. Loading empties the
    // property and signals it once, while the stored path remains, as no save has taken place.
    seed({{"LastRaceDB", dataDirectory() + QStringLiteral("/gone.qdb")}});
    Application& app = create();
    QSignalSpy spy(&app, &Application::lastRaceDBChanged);
    ASSERT_TRUE(app.loadSettings());
    EXPECT_TRUE(app.lastRaceDB().isEmpty());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(text(settings.read(QStringLiteral("LastRaceDB"))), dataDirectory() + QStringLiteral("/gone.qdb"));
}

TEST_F(ApplicationSettingsTest, SettingsExportDirectoryKeepsTheFolderOfTheChosenFile)
{
    Application& app = start();
    QSignalSpy spy(&app, &Application::settingsExportDirectoryChanged);
    // Both files lie in /media/usb, so the first write changes the folder and the second changes
    // nothing: one signal for two writes.
    app.setProperty("settingsExportDirectory", QStringLiteral("/media/usb/settings.qiv"));
    app.setProperty("settingsExportDirectory", QStringLiteral("/media/usb/other.qiv"));
    app.saveSettings();
    EXPECT_EQ(app.settingsExportDirectory(), QStringLiteral("/media/usb"));
    EXPECT_EQ(text(settings.read(QStringLiteral("SettingsExportDirectory"))), QStringLiteral("/media/usb"));
    EXPECT_EQ(spy.count(), 1);

    // An empty path has to stay empty and not turn into some folder. It counts as a change, which
    // brings the signal count to 2.
    app.setProperty("settingsExportDirectory", QString());
    app.saveSettings();
    EXPECT_TRUE(app.settingsExportDirectory().isEmpty());
    EXPECT_TRUE(text(settings.read(QStringLiteral("SettingsExportDirectory"))).isEmpty());
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ApplicationSettingsTest, StatusFlagsAnnounceEveryWrite)
{
    Application& app = start();
    const std::pair<const char*, const char*> flags[] = {
        {"isInStatusLine", SIGNAL(isInStatusLineChanged())},   {"isInTestRadio", SIGNAL(isInTestRadioChanged())},
        {"isInSynchroMenu", SIGNAL(isInSynchroMenuChanged())}, {"isCheckSynchro", SIGNAL(isCheckSynchroChanged())},
        {"isTestSynchro", SIGNAL(isTestSynchroChanged())},
    };
    // Unlike the saved properties, these flags signal on every write without comparing: writing
    // false twice gives two signals.
    for (const auto& [property, notify] : flags) {
        QSignalSpy spy(&app, notify);
        app.setProperty(property, false);
        app.setProperty(property, false);
        EXPECT_EQ(spy.count(), 2) << property;
    }
}

// Without a confirmation from the operator the renderer stays as it is.
TEST_F(ApplicationSettingsTest, UseGPUNeedsConfirmation)
{
    Application& app = start();
    QSignalSpy spy(&app, &Application::useGPUChanged);
    // No confirmation is given here, so the request is dropped: the value stays, no signal is
    // sent, and even an explicit save does not create the key. Loading a stored true needs no
    // confirmation, as StoredValuesAreLoaded shows.
    app.setUseGPU(true);
    app.saveSettings();
    EXPECT_FALSE(app.useGPU());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(settings.contains(QStringLiteral("UseGPU")));
    EXPECT_FALSE(app.isClosingBySigterm());
}

TEST_F(ApplicationSettingsTest, PdfResultTypeDefaultsToZero)
{
    Application& app = start();
    EXPECT_EQ(app.getPDFResultType(), 0);
    // Takes effect in the running application directly, without a save.
    app.setPDFResultType(2);
    EXPECT_EQ(app.getPDFResultType(), 2);
}

TEST_F(ApplicationSettingsTest, VersionTypeNamesTheVersionAndIsFlushedAtOnce)
{
    Application& app = start();
    // Taken while the standard version is active, as a reference for the name without a suffix.
    const QString plain = app.getVersionNumber(false);
    app.setVersionType(Qiv3Enum::VARNOK_VERSION);
    // Read without a preceding saveSettings(): the version type has to reach the store within the
    // setter itself.
    EXPECT_EQ(settings.read(QStringLiteral("VersionType")).toInt(), int(Qiv3Enum::VARNOK_VERSION));
    EXPECT_EQ(app.versionNumber(), plain + QStringLiteral(" VARNOK"));
    EXPECT_EQ(app.getVersionNumber(false), plain);
}

// The markers of a run: written false at the start, so that an end without
// aboutToQuit leaves false; a changed version starts a new log file.
TEST_F(ApplicationSettingsTest, StartupMarkers)
{
    QTemporaryDir logDir;
    const QString logFile = logDir.filePath(QStringLiteral("QivPro.log"));
    struct Case {
        const char* name;
        QVariant correctlyClosed;
        QVariant storedVersion;
        bool previousRunClean;
        bool logKept;
    };
    // The form with argument true is the one written under "Version", so it is needed both as the
    // stored value of the matching cases and as the expected result.
    const QString version = create().getVersionNumber(true);
    // Without any keys the previous run counts as clean, but the missing version differs from the
    // current one, so the log is dropped. An unclean end with the same version keeps the log; a
    // stored 0.0.1 removes it even after a clean end.
    const Case cases[] = {
        {"first start", QVariant(), QVariant(), true, false},
        {"clean end, same version", true, version, true, true},
        {"unclean end, same version", false, version, false, true},
        {"new version", true, QStringLiteral("0.0.1"), true, false},
    };
    for (const Case& c : cases) {
        TearDown();
        OwnSettingsStore store;
        if (c.correctlyClosed.isValid())
            store.write(QStringLiteral("ApplicationCorrectlyClosed"), c.correctlyClosed);
        if (c.storedVersion.isValid())
            store.write(QStringLiteral("Version"), c.storedVersion);
        // Recreated for each case, because a case that starts a new log removes the file.
        QFile log(logFile);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.close();
        // Has to be set before create(), since the markers and the log are handled there, without
        // loadSettings(). Setting an invalid QVariant afterwards removes the dynamic property
        // again, so qApp does not carry the path into other tests.
        qApp->setProperty("LOGFILE", logFile);
        const Application& app = create();
        qApp->setProperty("LOGFILE", QVariant());
        // The getter reports how the previous run ended, although the store already says false for
        // the current one. The old value must therefore be read before the marker is overwritten.
        EXPECT_EQ(app.applicationCorrectlyClosed(), c.previousRunClean) << c.name;
        EXPECT_EQ(text(store.read(QStringLiteral("ApplicationCorrectlyClosed"))), QStringLiteral("false")) << c.name;
        EXPECT_EQ(text(store.read(QStringLiteral("Version"))), version) << c.name;
        EXPECT_EQ(QFile::exists(logFile), c.logKept) << c.name;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
