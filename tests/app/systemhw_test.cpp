/*
 * These tests check the hardware object over a settings store and a data directory of their own:
 * what it takes from the store, what each property write stores and announces, and how it handles
 * drives, tones, touches and Wi-Fi passwords. hardware() makes the object on first use without
 * loading anything, while restart() replaces it and loads the settings, so a test seeds the store
 * before either load. The store and the directory outlive a restart, which is how the tests show
 * that a value persists. Many properties are written by name through Qt's meta-object. The touch
 * and password fixtures build on the same base.
 */
#include "applicationfixture.h"

#include "app/audiooutput.h"
#include "app/systemhw.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTouchDevice>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::SystemHw;

// A SystemHw as the application object makes it, over a settings store and
// a data directory of the test's own.
class SystemHwTest : public ::testing::Test
{
protected:
    // Made on first use and not loaded, so a test can fill the store and attach its spies before
    // it calls loadSettings().
    SystemHw& hardware()
    {
        if (!m_hardware)
            m_hardware = std::make_unique<SystemHw>(&m_application);
        return *m_hardware;
    }

    // The object a new run of the program makes.
    SystemHw& restart()
    {
        // The old object must go first, because hardware() makes a new one only when the pointer
        // is empty. References taken before a restart dangle afterwards.
        m_hardware.reset();
        SystemHw& restarted = hardware();
        restarted.loadSettings();
        return restarted;
    }

    // Writes straight to the store, past the hardware object, so a value takes effect only at the
    // next loadSettings().
    void seed(const std::initializer_list<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [key, value] : values)
            settings.write(QLatin1String(key), value);
    }

    // The order of the members matters. The application is built from the directory's path, so the
    // directory comes before it, and destruction runs backwards: the hardware object goes before
    // the application it points to, and the store goes last.
    OwnSettingsStore settings;
    QTemporaryDir dataDirectory;

private:
    UI::Application m_application{qGuiApp, nullptr, dataDirectory.path(), nullptr};
    std::unique_ptr<SystemHw> m_hardware;
};

TEST_F(SystemHwTest, LoadSettingsAppliesTheStoredValuesAndReportsAHealthySupply)
{
    // The first four values differ from the defaults of an empty store, so finding them shows that
    // they were loaded. The two radio flags are stored as true and still read false: loading does
    // not switch them on.
    seed({{"VirtualKeyboardEnabled", false},
          {"IsKeyBeepOn", false},
          {"PowerSaveTime", 15},
          {"Brightness", 7},
          {"IsWifiEnabled", true},
          {"IsBluetoothEnabled", true}});
    // restart() would load the settings before the spies exist, and the reports of the load would
    // be missed.
    SystemHw& hw = hardware();
    QSignalSpy battery(&hw, &SystemHw::batteryPercChanged);
    QSignalSpy supply(&hw, &SystemHw::isExtSupplyValidChanged);
    QSignalSpy brightness(&hw, &SystemHw::brightnessChanged);
    hw.loadSettings();

    EXPECT_FALSE(hw.virtualKeyboardEnabled());
    EXPECT_FALSE(hw.isKeyBeepOn());
    EXPECT_EQ(hw.powerSaveTime(), 15);
    EXPECT_EQ(hw.brightness(), 7);
    EXPECT_EQ(brightness.count(), 1);
    EXPECT_FALSE(hw.isWifiEnabled());
    EXPECT_FALSE(hw.isBluetoothEnabled());
    ASSERT_EQ(battery.count(), 1);
    EXPECT_EQ(battery.at(0).at(0).toInt(), 100);
    ASSERT_EQ(supply.count(), 1);
    EXPECT_TRUE(supply.at(0).at(0).toBool());
}

TEST_F(SystemHwTest, EmptyStoreLeavesTheDefaultsAndTheLowestBrightness)
{
    SystemHw& hw = restart();
    EXPECT_TRUE(hw.virtualKeyboardEnabled());
    EXPECT_TRUE(hw.isKeyBeepOn());
    EXPECT_TRUE(hw.touchEnabled());
    EXPECT_EQ(hw.powerSaveTime(), 0);
    // With nothing stored the brightness is 1, not 0, on a scale that ends at 10.
    EXPECT_EQ(hw.brightness(), 1);
    EXPECT_TRUE(hw.isRechargeEnabled());
    EXPECT_EQ(hw.getMaxBrightness(), 10);
}

// A stored 0 is raised to 1 for the manual brightness only; with the
// sensor on, the ambient reading of 0 is what shows.
TEST_F(SystemHwTest, StoredZeroBrightnessRaisesOnlyTheManualValue)
{
    seed({{"Brightness", 0}, {"AmbientLightEnabled", true}});
    SystemHw& hw = restart();
    EXPECT_EQ(hw.brightness(), 0);
    // Switching the sensor off brings back the manual value, which reads 1 although 0 was stored.
    hw.setProperty("ambientLightEnabled", false);
    EXPECT_EQ(hw.brightness(), 1);
}

TEST_F(SystemHwTest, AmbientLightFreezesTheBrightnessWithoutAJump)
{
    SystemHw& hw = restart();
    hw.setProperty("brightness", 6);
    QSignalSpy changed(&hw, &SystemHw::brightnessChanged);
    // The shown value stays at 6, the manual brightness of that moment, yet the switch is
    // announced once.
    hw.setProperty("ambientLightEnabled", true);
    EXPECT_EQ(hw.brightness(), 6);
    EXPECT_EQ(changed.count(), 1);

    // With the sensor on, a write changes nothing: the shown value stays at 6, no signal comes and
    // the store keeps 6.
    hw.setProperty("brightness", 9);
    EXPECT_EQ(hw.brightness(), 6);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.read(QStringLiteral("Brightness")).toInt(), 6);
    EXPECT_TRUE(settings.read(QStringLiteral("AmbientLightEnabled")).toBool());
}

// Settings-backed properties write their key and announce only a change.
TEST_F(SystemHwTest, StoredPropertiesWriteTheirKeyOnlyWhenChanged)
{
    struct Case {
        const char* property;
        const char* key;
        QVariant value;
    };
    // Each value differs from the default after loading an empty store, so the first write is a
    // real change.
    const Case cases[] = {
        {"powerSaveTime", "PowerSaveTime", 30},
        {"virtualKeyboardEnabled", "VirtualKeyboardEnabled", false},
        {"isKeyBeepOn", "IsKeyBeepOn", false},
    };
    SystemHw& hw = restart();
    for (const Case& c : cases) {
        // A misspelt name gives index -1, an invalid property and a spy that counts nothing, so
        // the case fails instead of passing unnoticed.
        const QMetaProperty property = hw.metaObject()->property(hw.metaObject()->indexOfProperty(c.property));
        QSignalSpy changed(&hw, property.notifySignal());
        hw.setProperty(c.property, c.value);
        // The repeated write has to stay silent, which keeps the count at 1.
        hw.setProperty(c.property, c.value);
        EXPECT_EQ(changed.count(), 1) << c.property;
        EXPECT_EQ(settings.read(QLatin1String(c.key)), c.value) << c.key;
    }
    // Neither the load nor these writes leave a standby key in the store.
    EXPECT_FALSE(settings.contains(QStringLiteral("IsInStandby")));
}

// The open race maps every write of a lock onto its lines, so each write is
// announced with its value, and stored; hold-offs are not stored.
TEST_F(SystemHwTest, LineLocksAnnounceEveryWriteAndHoldOffsAreNotStored)
{
    // A null key marks a property that is announced but not stored.
    struct Case {
        const char* property;
        const char* key;
    };
    const Case locks[] = {{"allLineStatusLocked", "AllLineStatusLocked"},
                          {"lineStatusStartLocked", "LineStatusStartLocked"},
                          {"lineStatusLapLocked", "LineStatusLapLocked"},
                          {"lineStatusStopLocked", "LineStatusStopLocked"},
                          {"lineStatusAuxLocked", "LineStatusAuxLocked"},
                          {"lineStatusStartHoldoff", nullptr},
                          {"lineStatusAuxHoldoff", nullptr}};
    SystemHw& hw = restart();
    for (const Case& c : locks) {
        const QMetaProperty property = hw.metaObject()->property(hw.metaObject()->indexOfProperty(c.property));
        QSignalSpy changed(&hw, property.notifySignal());
        hw.setProperty(c.property, true);
        hw.setProperty(c.property, true);
        // Both writes carry the same value and both are announced, unlike the settings-backed
        // properties above. The assertion stops the test here because the next check reads the
        // second signal.
        ASSERT_EQ(changed.count(), 2) << c.property;
        EXPECT_TRUE(changed.at(1).at(0).toBool()) << c.property;
        EXPECT_TRUE(hw.property(c.property).toBool()) << c.property;
        if (c.key) {
            EXPECT_TRUE(settings.read(QLatin1String(c.key)).toBool()) << c.key;
        }
    }
    EXPECT_FALSE(settings.contains(QStringLiteral("LineStatusStartHoldoff")));
}

TEST_F(SystemHwTest, DeviceFlagsOfTheDesktopIgnoreWrites)
{
    SystemHw& hw = restart();
    // These flags start false and stay false after a write of true. The recharge flag below is the
    // reverse: it starts true and a write of false is ignored.
    for (const char* property : {"isWifiEnabled", "isBluetoothEnabled", "isNtpServerEnabled", "isDorvelEnabled"}) {
        hw.setProperty(property, true);
        EXPECT_FALSE(hw.property(property).toBool()) << property;
    }
    hw.setProperty("isRechargeEnabled", false);
    EXPECT_TRUE(hw.isRechargeEnabled());
    EXPECT_TRUE(hw.quellins().isEmpty());
}

TEST(SystemHwNames, DeviceDisplayNamesFollowTheNamePrefix)
{
    // The prefix picks the model, the longer match before the general one, and the last six
    // characters become the serial number. MRV004123456 matches MRV004 and gives SN123456, while
    // MRV9ab222333 falls back to the plain MRV name with SN222333. The eleven characters of
    // TVR..555666 still give SN555666. Prefixes are case-sensitive, and a name without a known
    // prefix is shown unchanged, also when it is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"MRV004123456", "Miravo (Light) SN123456"},
        {"MRV1xx654321", "Miravo 500mW SN654321"},
        {"MRV002000111", "Miravo (No Radio) SN000111"},
        {"MRV9ab222333", "Miravo SN222333"},
        {"QNR-00987654", "Quellin SN987654"},
        {"SRV100111222", "Sarvel 500mW SN111222"},
        {"SRV2zz333444", "Sarvel SN333444"},
        {"TVR..555666", "Tavicor SN555666"},
        {"mrv004123456", "mrv004123456"},
        {"Phone", "Phone"},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(SystemHw::deviceDisplayName(QLatin1String(name)), QLatin1String(shown)) << name;
}

TEST_F(SystemHwTest, VoltageSamplesAreTextsWithTwoDecimals)
{
    // The values are ready for display: trailing zeros stay, so zero reads 0.00 and a tenth reads
    // 0.10.
    const QVariantMap data = hardware().getVoltageData();
    EXPECT_EQ(data.size(), 12);
    EXPECT_EQ(data.value(QStringLiteral("AdcTimingStart")), QVariant(QStringLiteral("0.06")));
    EXPECT_EQ(data.value(QStringLiteral("AdcTimingLapLow")), QVariant(QStringLiteral("0.00")));
    EXPECT_EQ(data.value(QStringLiteral("AdcTimingAuxHigh")), QVariant(QStringLiteral("0.10")));
}

TEST_F(SystemHwTest, DriveChangesAreMeasuredAgainstTheKeptList)
{
    SystemHw& hw = hardware();
    QSignalSpy changed(&hw, &SystemHw::devicesConnectedChanged);
    // A new object has no kept list, so the first check counts as a change and fills drives(). The
    // second finds the same drives and says nothing, provided the host's drives stay as they are
    // in between.
    hw.checkForDriveChanges();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(hw.drives().isEmpty());
    hw.checkForDriveChanges();
    EXPECT_EQ(changed.count(), 1);

    // Which volumes a host has varies, so the test looks only for the root file system.
    bool rootListed = false;
    for (const QVariant& volume : hw.mountedVolumes())
        rootListed = rootListed || volume.toMap().value(QStringLiteral("RootPath")) == QLatin1String("/");
    EXPECT_TRUE(rootListed);
}

// --- Tones ---

TEST_F(SystemHwTest, TwelveToneWorkersSleepOnTheirOwnThreads)
{
    // Outputs are matched to the Tones table by position, frequency in column 0 and duration in
    // column 1, so they must become children in the table's order.
    const QList<UI::AudioOutput*> outputs = hardware().findChildren<UI::AudioOutput*>();
    ASSERT_EQ(outputs.size(), SystemHw::ToneCount);
    for (int i = 0; i < SystemHw::ToneCount; ++i) {
        const UI::AudioOutput* output = outputs.at(i);
        EXPECT_EQ(output->frequency(), SystemHw::Tones[i][0]);
        EXPECT_EQ(output->duration(), SystemHw::Tones[i][1]);
        ASSERT_NE(output->worker(), nullptr);
        QThread* thread = output->worker()->thread();
        // The name carries frequency and duration, which ties each thread to its tone. The threads
        // already run although no tone has been asked for.
        EXPECT_EQ(thread->objectName(),
                  QStringLiteral("AudioOutput thread %1 %2").arg(output->frequency()).arg(output->duration()));
        EXPECT_TRUE(thread->isRunning());
    }
}

TEST_F(SystemHwTest, SetSoundPlaysTheToneOnTheHostWithoutWaiting)
{
    // The list of played tones is static and would still hold the tones of earlier tests.
    UI::AudioOutput::clearPlayedTones();
    SystemHw& hw = hardware();
    hw.setSound(3686, 1000);
    hw.setSound(460, 300, false, false);
    // The tones run in the global thread pool after setSound() has returned, so the list is read
    // only once the pool is idle. Their order there is not fixed, hence the checks by content.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    const QVector<UI::AudioOutput::Tone> played = UI::AudioOutput::playedTones();
    EXPECT_EQ(played.size(), 2);
    EXPECT_TRUE(played.contains(UI::AudioOutput::Tone{3686, 1000}));
    EXPECT_TRUE(played.contains(UI::AudioOutput::Tone{460, 300}));
    EXPECT_FALSE(hw.lastTone().external);
}

// --- Touch ---

class TouchFilterTest : public SystemHwTest
{
protected:
    // Whether the watched object saw the event.
    bool deliver(QEvent::Type type)
    {
        std::unique_ptr<QEvent> event;
        // Qt's handlers cast an event by its type, so mouse types need a real QMouseEvent and the
        // touch types a QTouchEvent.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            event = std::make_unique<QMouseEvent>(type, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                                                  Qt::NoModifier);
        } else {
            event = std::make_unique<QTouchEvent>(type, &m_device);
        }
        // The watched object is reused for each delivery, so the mark of the previous event has to
        // be cleared.
        m_watched.received = false;
        // sendEvent() runs the event filters and then the object itself before it returns, so the
        // mark is final on the next line.
        QCoreApplication::sendEvent(&m_watched, event.get());
        return m_watched.received;
    }

    // Overrides event(), the entry for all event types, so whatever passes the filter is noticed,
    // be it touch or mouse.
    struct Watched : QObject
    {
        bool event(QEvent*) override
        {
            received = true;
            return true;
        }
        bool received = false;
    };

    Watched m_watched;
    QTouchDevice m_device;
};

TEST_F(TouchFilterTest, TouchesAreReportedWhileEnabledAndSwallowedWhileOffOrInStandby)
{
    // Reported means that the listener emitted touchBegin; swallowed means that the watched object
    // never got the event. The two are independent: in standby a TouchBegin is both, a TouchUpdate
    // is swallowed without a report, and a mouse press is reported and still passes.
    struct Case {
        bool touchEnabled;
        bool standby;
        QEvent::Type type;
        bool reported;
        bool swallowed;
    };
    const Case cases[] = {
        {true, false, QEvent::TouchBegin, true, false},
        {true, false, QEvent::MouseButtonPress, true, false},
        {true, true, QEvent::TouchBegin, true, true},
        {true, true, QEvent::TouchUpdate, false, true},
        {true, true, QEvent::MouseButtonPress, true, false},
        {false, false, QEvent::TouchBegin, false, true},
        {false, false, QEvent::MouseButtonPress, false, false},
    };
    SystemHw& hw = restart();
    hw.touchListenerListenTo(&m_watched);
    UI::TouchListener* listener = hw.touchListener();
    for (const Case& c : cases) {
        // One hardware object serves all cases, so both flags are set each time and nothing
        // carries over from the case before.
        hw.setTouchEnabled(c.touchEnabled);
        hw.setIsInStandby(c.standby);
        QSignalSpy began(listener, &UI::TouchListener::touchBegin);
        EXPECT_EQ(deliver(c.type), !c.swallowed) << int(c.type) << c.touchEnabled << c.standby;
        EXPECT_EQ(began.count(), c.reported ? 1 : 0) << int(c.type) << c.touchEnabled << c.standby;
    }
}

TEST_F(TouchFilterTest, ReleasesEndTheTouchOnTheHardwareObjectQueued)
{
    SystemHw& hw = restart();
    hw.touchListenerListenTo(&m_watched);
    QSignalSpy ended(&hw, &SystemHw::touchEnd);
    deliver(QEvent::MouseButtonRelease);
    // The signal is queued, so it cannot have arrived before the event loop runs, which happens in
    // the wait below.
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(ended.wait(1000));
}

// --- Wi-Fi passwords ---

class WifiPasswordTest : public SystemHwTest
{
protected:
    // Gives the permission bits without the file type. A file that cannot be examined gives 0,
    // which differs from the expected 0600, so a missing file fails the test.
    static mode_t fileMode(const QString& path)
    {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return 0;
        return status.st_mode & 0777;
    }
};

TEST_F(WifiPasswordTest, PasswordsStayOutOfTheSettingsTheLogAndTheUserInterface)
{
    const QString secret = QStringLiteral("s3cret-Passphrase");
    // Captures from before the object is made, so messages from its construction and loading are
    // searched as well.
    LogCapture log;
    SystemHw& hw = restart();
    hw.setWifiPassword(QStringLiteral("Track Wi-Fi"), secret);

    EXPECT_TRUE(hw.hasWifiPassword(QStringLiteral("Track Wi-Fi")));
    EXPECT_FALSE(hw.hasWifiPassword(QStringLiteral("Other")));
    EXPECT_FALSE(settings.contains(QStringLiteral("WifiPasswords")));
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();

    // The user interface can ask whether one is set, never for the text.
    const QMetaObject* meta = hw.metaObject();
    // The user interface reaches only methods known to the meta-object. The lookup wants the
    // normalised signature, a plain QString without const or reference, and returns a negative
    // index when there is no such method.
    EXPECT_GE(meta->indexOfMethod("hasWifiPassword(QString)"), 0);
    EXPECT_LT(meta->indexOfMethod("getWifiPassword(QString)"), 0);

    const QString file = hw.wifiPasswordsFileName();
    EXPECT_TRUE(file.startsWith(dataDirectory.path()));
    EXPECT_EQ(fileMode(file), mode_t(0600));
}

TEST_F(WifiPasswordTest, PasswordsComeBackAfterARestart)
{
    // hardware() returns the object that restart() has just made, so the second password joins the
    // first, and both must survive the next restart.
    restart().setWifiPassword(QStringLiteral("Finish"), QStringLiteral("pass 1"));
    hardware().setWifiPassword(QStringLiteral("Start"), QStringLiteral("pass 2"));
    SystemHw& restarted = restart();
    EXPECT_EQ(restarted.getWifiPassword(QStringLiteral("Finish")), QStringLiteral("pass 1"));
    EXPECT_EQ(restarted.getWifiPassword(QStringLiteral("Start")), QStringLiteral("pass 2"));
}

// An unknown network gets an empty entry, which is written with the next
// password that is set.
TEST_F(WifiPasswordTest, UnknownNetworkGetsAnEmptyEntry)
{
    SystemHw& hw = restart();
    EXPECT_EQ(hw.getWifiPassword(QStringLiteral("Unknown")), QString());
    hw.setWifiPassword(QStringLiteral("Known"), QStringLiteral("x"));
    QFile file(hw.wifiPasswordsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    // The fallback text tells an entry with an empty password apart from no entry, which would
    // read as "missing".
    EXPECT_EQ(stored.value(QStringLiteral("Unknown")).toString(QStringLiteral("missing")), QString());
    EXPECT_EQ(stored.value(QStringLiteral("Known")).toString(), QStringLiteral("x"));
}

// An earlier version kept the passwords in clear in the settings store: they
// move to the password file and leave the store.
TEST_F(WifiPasswordTest, PasswordsInTheSettingsStoreMoveToThePasswordFile)
{
    seed({{"WifiPasswords", QStringLiteral("{\"Old net\":\"old pass\"}")}});
    // The move is part of loading the settings, so the key is gone before any password is asked
    // for.
    SystemHw& hw = restart();
    EXPECT_FALSE(settings.contains(QStringLiteral("WifiPasswords")));
    EXPECT_EQ(hw.getWifiPassword(QStringLiteral("Old net")), QStringLiteral("old pass"));
    EXPECT_EQ(fileMode(hw.wifiPasswordsFileName()), mode_t(0600));
}

// A file that was readable by others is made private again when it is
// next written.
TEST_F(WifiPasswordTest, AnExistingLooseFileIsMadePrivateOnTheNextWrite)
{
    // Loading comes first, so the loose file appears behind the back of an object that is already
    // running.
    SystemHw& hw = restart();
    QFile loose(hw.wifiPasswordsFileName());
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    loose.write("{}");
    loose.close();
    ASSERT_TRUE(loose.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
    // Opening an existing file for writing keeps its mode, here 0644, so the write has to set the
    // permissions itself and not rely on those of a new file.
    hw.setWifiPassword(QStringLiteral("Net"), QStringLiteral("p"));
    EXPECT_EQ(fileMode(hw.wifiPasswordsFileName()), mode_t(0600));
}

} // namespace
} // namespace Kx::Qiv3::Test
