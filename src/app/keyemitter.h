#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// Turns the device's keys into key events for the user interface; published
// as "keyEmitter".
class KeyEmitter : public QObject
{
    Q_OBJECT

public:
    explicit KeyEmitter(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
