#pragma once

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// What the device knows where and when it is, for the stamp of events
// made on it; the application installs the source. A value that is not
// valid leaves its field of the event alone.
struct DeviceStamp
{
    // Latitude and longitude in units of 1e-7 degree, altitude.
    QVariant latitude;
    QVariant longitude;
    QVariant altitude;
    // The time synchronisation in force.
    boost::optional<qint64> synchronizationId;
};

using DeviceStampSource = DeviceStamp (*)();

} // namespace Kx::Qiv3::UI
