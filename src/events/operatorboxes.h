#pragma once

#include <QString>
#include <QStringList>

namespace Kx::Qiv3::UI {

// The operator's boxes and the running-time timer the application
// installs; each outlives every call made through it, null removes it.
struct OperatorBoxes
{
    bool (*askSure)(const QString& title);
    // The soft-key box F1 to F5; the key answered.
    int (*askQuestion)(const QString& title, const QStringList& softKeys, int escKey, int confirmKey);
};

// Title, offered and typed text, soft keys, input method, longest text,
// mask; the key that closed it (0 when none).
using OperatorInputBox = int (*)(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                                 int maxLength, const QString& mask);

using RunningTimeTimerStop = void (*)();

} // namespace Kx::Qiv3::UI
