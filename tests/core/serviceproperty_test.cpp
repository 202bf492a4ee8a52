/*
 * Checks the ServiceProperty helpers through a small QObject whose setters hand over their member,
 * the new value and the change signal. The tests count the signals with QSignalSpy and look for
 * the stored values in QSettings and in the ini file itself. Each test starts with an empty
 * temporary directory, so no setting carries over from another.
 */
#include "core/serviceproperty.h"

#include <QFile>
#include <QObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {

// A service with a property of each kind the rule covers.
class SampleService : public QObject
{
    Q_OBJECT

public:
    // Continuous is 2 although it comes second, so "Mode=2" in the file proves that the value is
    // stored, not the position.
    enum Mode { Off = 0, Continuous = 2 };
    Q_ENUM(Mode)

    explicit SampleService(const QString& settingsFile) : m_settings(settingsFile, QSettings::IniFormat) {}

    // These two setters touch no settings. Their signals differ in having an argument or not, and
    // write must accept both forms.
    void setText(const QString& value) { UI::ServiceProperty::write(this, m_text, value, &SampleService::textChanged); }
    void setLocked(bool value) { UI::ServiceProperty::write(this, m_locked, value, &SampleService::lockedChanged); }
    bool setBrightness(ushort value)
    {
        return UI::ServiceProperty::writeSetting(this, m_settings, "Brightness", m_brightness, value,
                                                 &SampleService::brightnessChanged);
    }
    void setMode(Mode value)
    {
        UI::ServiceProperty::writeSetting(this, m_settings, "Mode", m_mode, value, &SampleService::modeChanged);
    }
    void setEnabled(bool value)
    {
        UI::ServiceProperty::writeSetting(this, m_settings, "Enabled", m_enabled, value,
                                          &SampleService::enabledChanged);
    }

    // Lets a test inspect or remove a key without the property's member noticing.
    QSettings& settings() { return m_settings; }

signals:
    void textChanged();
    void lockedChanged(bool value);
    void brightnessChanged();
    void modeChanged();
    void enabledChanged();

private:
    QSettings m_settings;
    QString m_text;
    bool m_locked = false;
    // The initial values count as current ones: a first call with 0 is no change.
    ushort m_brightness = 0;
    Mode m_mode = Off;
    bool m_enabled = false;
};

namespace {

class ServicePropertyTest : public ::testing::Test
{
protected:
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("service.ini")); }

    QString settingsText(SampleService& service) const
    {
        // QSettings delays its writing, so without the sync the file could still lack the latest
        // values.
        service.settings().sync();
        QFile file(settingsFile());
        // A file that can't be opened gives an empty text, which fails the caller's checks.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Outlives the service, a local of the test body, so the directory still exists when its
    // QSettings closes.
    QTemporaryDir m_dir;
};

// Only a different value is announced; a signal with an argument gets the
// new value.
TEST_F(ServicePropertyTest, OnlyAChangeIsAnnounced)
{
    SampleService service(settingsFile());
    QSignalSpy text(&service, &SampleService::textChanged);
    QSignalSpy locked(&service, &SampleService::lockedChanged);

    service.setText(QStringLiteral("ready"));
    service.setText(QStringLiteral("ready"));
    // The text goes from empty to "ready" and back to empty, which makes two signals; the repeats
    // add none. The flag starts as false, so only the first true counts.
    service.setText(QString());
    service.setText(QString());
    service.setLocked(false);
    service.setLocked(true);
    service.setLocked(true);

    EXPECT_EQ(text.count(), 2);
    // Must stop the test on failure, since the next line indexes the first signal.
    ASSERT_EQ(locked.count(), 1);
    EXPECT_EQ(locked[0][0], true);
}

// A setting is written with the change and not without one; enumerations
// and short numbers are kept as plain numbers, flags as words.
TEST_F(ServicePropertyTest, ASettingIsWrittenWithTheChange)
{
    SampleService service(settingsFile());
    QSignalSpy brightness(&service, &SampleService::brightnessChanged);

    // The key isn't in the file yet, but 0 equals the member, so nothing is written or announced.
    EXPECT_FALSE(service.setBrightness(0));
    EXPECT_FALSE(service.settings().contains(QStringLiteral("Brightness")));
    EXPECT_EQ(brightness.count(), 0);

    EXPECT_TRUE(service.setBrightness(7));
    service.setMode(SampleService::Continuous);
    service.setEnabled(true);
    EXPECT_EQ(brightness.count(), 1);
    const QString text = settingsText(service);
    EXPECT_TRUE(text.contains(QStringLiteral("Brightness=7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mode=2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Enabled=true"))) << text.toStdString();

    // The member still holds 7 after the key is gone. Setting 7 again must not restore the key,
    // because the comparison is with the member and not with the stored setting.
    service.settings().remove(QStringLiteral("Brightness"));
    EXPECT_FALSE(service.setBrightness(7));
    EXPECT_FALSE(service.settings().contains(QStringLiteral("Brightness")));
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "serviceproperty_test.moc"
