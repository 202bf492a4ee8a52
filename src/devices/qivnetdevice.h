#pragma once

#include <QMetaType>
#include <QString>

namespace Kx::Qiv3::UI {

// One device linked to the race, as the linked devices list shows it; rows
// are matched by name.
struct QivNetDevice
{
    QString name;
    bool isConnected = false;
    // The device's address, possibly as "tcp://" host ":" port.
    QString endPoint;
    int bytesReceived = 0;
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::QivNetDevice)
