#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The modal choice box: asks for one entry of a list. Published as "inputComboBox".
class InputComboBox : public QObject
{
    Q_OBJECT

public:
    explicit InputComboBox(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
