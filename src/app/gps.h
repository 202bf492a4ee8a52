#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The device's GPS receiver. The desktop edition has none: it keeps the
// receiver's settings and reports no fix.
class GPS : public QObject
{
    Q_OBJECT

public:
    explicit GPS(QObject* parent = nullptr);

    void loadSettings();
};

} // namespace Kx::Qiv3::UI
