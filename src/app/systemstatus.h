#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The device's power and temperature readings, offered to the user interface
// as the type "SystemStatusItem".
class SystemStatus : public QObject
{
    Q_OBJECT

public:
    explicit SystemStatus(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
