#pragma once

#include "core/gpsenum.h"

#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QVariant>
#include <QVariantList>

namespace Kx::Qiv3::UI {

// The device's GPS receiver. The desktop edition has none: it keeps the
// receiver's settings (enabled, synchronisation mode, time-zone shift),
// reports no fix and simulates a sky view on request. Property writes follow
// the rule of core/serviceproperty.h.
class GPS : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSynchedByCountinuos READ isSynchedByCountinuos WRITE setIsSynchedByCountinuos
                   NOTIFY isSynchedByCountinuosChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(bool isValidSignal READ isValidSignal NOTIFY isValidChanged)
    Q_PROPERTY(GPSEnum::GPSSyncMode syncMode READ syncMode WRITE setSyncMode NOTIFY syncModeChanged)
    Q_PROPERTY(int timeZoneShift READ timeZoneShift WRITE setTimeZoneShift NOTIFY timeZoneShiftChanged)
    Q_PROPERTY(bool tuIsSynced READ tuIsSynced NOTIFY tuIsSyncedChanged)
    Q_PROPERTY(QString tuStatusStr READ tuStatusStr NOTIFY tuStatusStrChanged)
    Q_PROPERTY(bool deviceGPSIsEnabled READ deviceGPSIsEnabled NOTIFY deviceGPSIsEnabledChanged)
    Q_PROPERTY(QVariant numSatellites READ numSatellites NOTIFY numSatellitesChanged)
    Q_PROPERTY(QVariant locLat READ locLat NOTIFY locLatChanged)
    Q_PROPERTY(QVariant locLong READ locLong NOTIFY locLongChanged)
    Q_PROPERTY(QVariant altitude READ altitude NOTIFY altitudeChanged)
    Q_PROPERTY(bool isExtAntenna READ isExtAntenna NOTIFY isExtAntennaChanged)

public:
    static constexpr int SimulatedSatellites = 10;

    explicit GPS(QObject* parent = nullptr);

    // Reads the enabled flag and the time-zone shift back. The
    // synchronisation mode is not read: every run starts without one.
    Q_INVOKABLE void loadSettings();

    bool isSynchedByCountinuos() const { return m_isSynchedByCountinuos; }
    void setIsSynchedByCountinuos(bool value);
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool value);
    bool isValid() const { return false; }
    bool isValidSignal() const { return false; }
    GPSEnum::GPSSyncMode syncMode() const { return m_syncMode; }
    void setSyncMode(GPSEnum::GPSSyncMode mode);
    // Minutes of local time ahead of UTC; the time texts follow it.
    int timeZoneShift() const { return m_timeZoneShift; }
    void setTimeZoneShift(int minutes);
    bool tuIsSynced() const;
    QString tuStatusStr() const { return m_tuStatusStr; }
    bool deviceGPSIsEnabled() const { return false; }
    QVariant numSatellites() const { return QVariant(); }
    QVariant locLat() const { return QVariant(); }
    QVariant locLong() const { return QVariant(); }
    QVariant altitude() const { return QVariant(); }
    bool isExtAntenna() const { return false; }

    Q_INVOKABLE void checkCalibration() {}
    Q_INVOKABLE void execCalibration() {}
    Q_INVOKABLE void stopCalibration() {}

    // A simulated sky of ten satellites; with onlyInUse only the used ones
    // are listed, but all of them count for the figures announced.
    Q_INVOKABLE QVariantList refreshSatellitesStatus(bool onlyInUse = false);

signals:
    void isSynchedByCountinuosChanged();
    void isEnabledChanged();
    void isValidChanged();
    void tuIsSyncedChanged();
    void tuStatusStrChanged();
    void deviceGPSIsEnabledChanged();
    void numSatellitesChanged();
    void locLatChanged();
    void locLongChanged();
    void altitudeChanged();
    void isExtAntennaChanged();
    void syncModeChanged();
    void timeZoneShiftChanged();
    void calibMessage(QString message);
    void calibDuration(int duration);
    void satCountChanged(QString text);
    void usedChanged(QString text);
    void avgCNOChanged(QString text);
    void lastUpdateChanged(QString text);

private:
    void shareTimeZoneShift();

    QSettings m_settings;
    // The receiver updates it from its own thread on the device.
    mutable QMutex m_tuMutex;
    bool m_isEnabled = false;
    GPSEnum::GPSSyncMode m_syncMode = GPSEnum::GPS_SYNC_NONE;
    int m_timeZoneShift = 0;
    bool m_isSynchedByCountinuos = false;
    bool m_tuIsSynced = false;
    QString m_tuStatusStr;
};

} // namespace Kx::Qiv3::UI
