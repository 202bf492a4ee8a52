#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The Bluetooth timing devices; published as "btDevices".
class BTDevices : public QObject
{
    Q_OBJECT

public:
    explicit BTDevices(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
