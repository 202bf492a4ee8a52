#pragma once

#include <QObject>

// GPS synchronisation of the device's own time base. The values differ from
// those of the Bluetooth devices (BTDevicesEnum).
class GPSEnum : public QObject
{
    Q_OBJECT

public:
    explicit GPSEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum GPSSyncMode {
        GPS_SYNC_NONE = 0,
        GPS_SYNC_ONE_TIME = 1,
        GPS_SYNC_CONTINUOUS = 2
    };
    Q_ENUM(GPSSyncMode)
};
