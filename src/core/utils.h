#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// State-free helpers shared by the whole program and offered to the user
// interface as the type "Utils".
class Utils : public QObject
{
    Q_OBJECT

public:
    explicit Utils(QObject* parent = nullptr);

    // Logs the current call stack as one debug message.
    Q_INVOKABLE static void getStackTrace();
};

} // namespace Kx::Qiv3::UI
