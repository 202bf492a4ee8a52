#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The modal input box: asks for a text or a number. Published as "inputBox".
class InputBox : public QObject
{
    Q_OBJECT

public:
    explicit InputBox(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
