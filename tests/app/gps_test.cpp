/*
 * Exercises the GPS receiver object: its synchronisation mode, the settings it keeps over a
 * restart, the time zone shift it passes on to the application, and its simulated satellites. The
 * fixture keeps one settings store and one application for a whole case, while restart() replaces
 * the receiver, so whatever a new receiver knows has come through the store. Signal spies then
 * show that repeated writes announce nothing.
 */
#include "applicationfixture.h"

#include "app/gps.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace Kx::Qiv3::Test {
namespace {

using UI::GPS;

class GpsTest : public ::testing::Test
{
protected:
    // The receiver a new run of the program makes, as the application object
    // makes it.
    GPS& restart()
    {
        // The new receiver is built before the assignment destroys the old one. A reference from
        // an earlier restart() dangles from here on.
        m_gps = std::make_unique<GPS>(&application);
        m_gps->loadSettings();
        return *m_gps;
    }

    // The order of the members matters: the store exists before the application, and the receiver,
    // declared last, is destroyed before the application it points to.
    OwnSettingsStore settings;
    UI::Application application{qGuiApp, nullptr, QString(), nullptr};

private:
    std::unique_ptr<GPS> m_gps;
};

TEST_F(GpsTest, SyncModeDecidesTheContinuousFlagAndWritesOnlyChanges)
{
    GPS& gps = restart();
    QSignalSpy modeChanged(&gps, &GPS::syncModeChanged);
    QSignalSpy continuousChanged(&gps, &GPS::isSynchedByCountinuosChanged);

    gps.setSyncMode(GPSEnum::GPS_SYNC_CONTINUOUS);
    EXPECT_TRUE(gps.isSynchedByCountinuos());
    EXPECT_EQ(settings.read(QStringLiteral("GPSSyncMode")).toInt(), 2);

    gps.setSyncMode(GPSEnum::GPS_SYNC_ONE_TIME);
    EXPECT_FALSE(gps.isSynchedByCountinuos());
    EXPECT_EQ(modeChanged.count(), 2);
    EXPECT_EQ(continuousChanged.count(), 2);

    // Writing the mode already set must leave both counters at 2.
    gps.setSyncMode(GPSEnum::GPS_SYNC_ONE_TIME);
    EXPECT_EQ(modeChanged.count(), 2);
    EXPECT_EQ(continuousChanged.count(), 2);
    EXPECT_FALSE(gps.isValid());
}

// The synchronisation mode is only written: every run starts without one.
TEST_F(GpsTest, ARestartKeepsEnabledAndShiftButNotTheSyncMode)
{
    GPS& first = restart();
    EXPECT_EQ(first.tuStatusStr(), QStringLiteral("Disabled"));
    first.setIsEnabled(true);
    first.setTimeZoneShift(-90);
    first.setSyncMode(GPSEnum::GPS_SYNC_CONTINUOUS);
    // Clears the shift in the application, so the -90 expected at the end can only come from the
    // settings the second receiver loads.
    application.setTimeZoneShift(0);

    const GPS& restarted = restart();
    EXPECT_TRUE(restarted.isEnabled());
    EXPECT_EQ(restarted.timeZoneShift(), -90);
    EXPECT_EQ(restarted.syncMode(), GPSEnum::GPS_SYNC_NONE);
    EXPECT_FALSE(restarted.isSynchedByCountinuos());
    EXPECT_EQ(application.timeZoneShift(), -90);
    EXPECT_FALSE(restarted.isValid());
    EXPECT_FALSE(restarted.numSatellites().isValid());
}

TEST_F(GpsTest, TimeZoneShiftReachesTheTimeTexts)
{
    GPS& gps = restart();
    QSignalSpy changed(&gps, &GPS::timeZoneShiftChanged);
    // The write goes through the property by name, and the second one, with an equal value, must
    // not signal.
    gps.setProperty("timeZoneShift", 120);
    gps.setProperty("timeZoneShift", 120);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(application.timeZoneShift(), 120);
    EXPECT_EQ(settings.read(QStringLiteral("GPSTimeZoneShift")).toInt(), 120);
}

TEST_F(GpsTest, SimulatedSkyListsTenSatellitesOrOnlyTheUsedOnes)
{
    GPS& gps = restart();
    QSignalSpy count(&gps, &GPS::satCountChanged);
    QSignalSpy used(&gps, &GPS::usedChanged);
    QSignalSpy average(&gps, &GPS::avgCNOChanged);
    QSignalSpy updated(&gps, &GPS::lastUpdateChanged);

    const QVariantList all = gps.refreshSatellitesStatus();
    ASSERT_EQ(all.size(), GPS::SimulatedSatellites);
    int usedCount = 0;
    for (int k = 0; k < all.size(); ++k) {
        const QVariantMap satellite = all.at(k).toMap();
        EXPECT_EQ(satellite.value(QStringLiteral("Name")).toString(), QString::number(k));
        const int cno = satellite.value(QStringLiteral("CNO")).toInt();
        EXPECT_TRUE(cno >= 0 && cno < 70) << cno;
        // Only the bits 0x40, 0x20 and 0x04 may be set: 0x24 passes, 0x01 fails.
        EXPECT_EQ(satellite.value(QStringLiteral("QualitInd")).toInt() & ~0x64, 0);
        usedCount += satellite.value(QStringLiteral("Used")).toBool() ? 1 : 0;
    }
    // The first signal belongs to the unfiltered refresh, whose used satellites were just counted.
    EXPECT_EQ(used.takeFirst().at(0).toString(), QString::number(usedCount));

    for (int turn = 0; turn < 5; ++turn) {
        for (const QVariant& satellite : gps.refreshSatellitesStatus(true))
            EXPECT_TRUE(satellite.toMap().value(QStringLiteral("Used")).toBool());
    }
    // The count stays at ten for the filtered refreshes too, though their lists may be shorter.
    for (const QList<QVariant>& signal : count)
        EXPECT_EQ(signal.at(0).toString(), QStringLiteral("10"));
    // Accepts 34.5 but neither 34 nor 34.56.
    const QRegularExpression oneDecimal(QStringLiteral("^\\d+\\.\\d$"));
    const QString averageText = average.at(0).at(0).toString();
    EXPECT_TRUE(oneDecimal.match(averageText).hasMatch()) << averageText.toStdString();
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(clock.match(updated.at(0).at(0).toString()).hasMatch());
}

} // namespace
} // namespace Kx::Qiv3::Test
