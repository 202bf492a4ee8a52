#pragma once

#include <QObject>

// GPS synchronisation of the Bluetooth timing devices. The values differ from
// those of the device's own GPS (GPSEnum); each is used only with its own
// objects.
class BTDevicesEnum : public QObject
{
    Q_OBJECT

public:
    explicit BTDevicesEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum BTDevicesGPSSyncMode {
        GPS_SYNC_NONE = 0,
        GPS_SYNC_CONTINUOUS = 1,
        GPS_SYNC_ONE_TIME = 2,
        GPS_SYNC_OFF = 3
    };
    Q_ENUM(BTDevicesGPSSyncMode)

    enum BTDevicesGPSSyncStatus {
        GPS_SYNC_STATUS_READY = 0,
        GPS_SYNC_STATUS_WAIT_FOR_SYNC = 1,
        GPS_SYNC_STATUS_SYNCHED = 2,
        GPS_SYNC_STATUS_SYNC_OUT_OF_RANGE = 3
    };
    Q_ENUM(BTDevicesGPSSyncStatus)
};
