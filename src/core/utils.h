#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// State-free helpers shared by the whole program and offered to the user
// interface as the type "Utils". The members are grouped by topic; each
// group has its own source file (utils*.cpp).
class Utils : public QObject
{
    Q_OBJECT

public:
    explicit Utils(QObject* parent = nullptr);

    // --- Failures (utils.cpp) ---
    // Logs the current call stack as one debug message.
    Q_INVOKABLE static void getStackTrace();

    // --- Mailboxes and signal semaphores (utilsmailbox.cpp) ---

    // --- Worker threads (utilsthread.cpp) ---

    // --- Link frames (utilsframes.cpp) ---

    // --- Files, numbers, messages and predicates (utils.cpp) ---
};

} // namespace Kx::Qiv3::UI
