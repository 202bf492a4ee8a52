/*
 * Keeps GPS preferences in QSettings, announces their changes through signals and makes up random
 * satellite figures on request. The setters for mode and time-zone shift update the member and the
 * setting before they emit, so a slot that reads back sees the new value. The shift is also pushed
 * to the parent Application, both on loading and on change. Stored values take effect only once
 * loadSettings has been called.
 */
#include "app/gps.h"

#include "app/application.h"
#include "core/serviceproperty.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTime>
#include <QVariantMap>

#include <cstdlib>

namespace Kx::Qiv3::UI {

namespace {

constexpr int MaxCno = 70;
// The mask leaves bits 2, 5 and 6, so the result is a sum of some of 4, 32 and 64, from 0 to 100.
constexpr int QualityMask = 0x64;

} // namespace

// QSettings picks its storage from these two names, so both must be set on QCoreApplication before
// a GPS is built.
GPS::GPS(QObject* parent)
    : QObject(parent), m_settings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
}

void GPS::loadSettings()
{
    m_tuStatusStr = tr("Disabled");
    // Without a stored key the member keeps its present value.
    if (m_settings.contains(QStringLiteral("GPSEnabled")))
        m_isEnabled = m_settings.value(QStringLiteral("GPSEnabled")).toBool();
    if (m_settings.contains(QStringLiteral("GPSTimeZoneShift"))) {
        m_timeZoneShift = m_settings.value(QStringLiteral("GPSTimeZoneShift")).toInt();
        shareTimeZoneShift();
    }
    emit isEnabledChanged();
}

void GPS::setIsSynchedByCountinuos(bool value)
{
    ServiceProperty::write(this, m_isSynchedByCountinuos, value, &GPS::isSynchedByCountinuosChanged);
}

void GPS::setIsEnabled(bool value)
{
    ServiceProperty::writeSetting(this, m_settings, "GPSEnabled", m_isEnabled, value, &GPS::isEnabledChanged);
}

// A new mode also decides the continuous synchronisation, which is announced
// with every change of mode.
void GPS::setSyncMode(GPSEnum::GPSSyncMode mode)
{
    if (!ServiceProperty::assign(m_syncMode, mode))
        return;
    m_settings.setValue(QStringLiteral("GPSSyncMode"), int(mode));
    emit isValidChanged();
    // Set before syncModeChanged goes out, so that signal's slots see the flag and the mode agree.
    m_isSynchedByCountinuos = mode == GPSEnum::GPS_SYNC_CONTINUOUS;
    emit isSynchedByCountinuosChanged();
    emit syncModeChanged();
}

// The time texts take the new shift before the change is announced.
void GPS::setTimeZoneShift(int minutes)
{
    if (!ServiceProperty::assign(m_timeZoneShift, minutes))
        return;
    m_settings.setValue(QStringLiteral("GPSTimeZoneShift"), minutes);
    shareTimeZoneShift();
    emit timeZoneShiftChanged();
}

// The time texts read the shift from the application object.
void GPS::shareTimeZoneShift()
{
    // The cast gives null for a missing parent or one of another type; the shift then stays in
    // this object.
    if (auto* application = qobject_cast<Application*>(parent()))
        application->setTimeZoneShift(m_timeZoneShift);
}

bool GPS::tuIsSynced() const
{
    QMutexLocker lock(&m_tuMutex);
    return m_tuIsSynced;
}

QVariantList GPS::refreshSatellitesStatus(bool onlyInUse)
{
    QVariantList satellites;
    int withSignal = 0;
    int cnoSum = 0;
    int usedCount = 0;
    for (int k = 0; k < SimulatedSatellites; ++k) {
        const bool used = std::rand() % 2 == 1;
        const int cno = std::rand() % MaxCno;
        if (!onlyInUse || used) {
            satellites.append(QVariantMap{{QStringLiteral("Name"), QString::number(k)},
                                          {QStringLiteral("CNO"), cno},
                                          {QStringLiteral("QualitInd"), std::rand() & QualityMask},
                                          {QStringLiteral("Used"), used}});
            if (used)
                ++usedCount;
        }
        // A value of 0 stays out of the average: 0, 30 and 45 give 75 / 2 = 37.5.
        if (cno != 0) {
            ++withSignal;
            cnoSum += cno;
        }
    }
    const double average = withSignal == 0 ? 0.0 : double(cnoSum) / withSignal;
    emit satCountChanged(QString::number(SimulatedSatellites));
    emit usedChanged(QString::number(usedCount));
    emit avgCNOChanged(QStringLiteral("%1").arg(average, 0, 'f', 1, QLatin1Char('0')));
    emit lastUpdateChanged(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return satellites;
}

} // namespace Kx::Qiv3::UI
