#include "app/inputcombobox.h"

namespace Kx::Qiv3::UI {

InputComboBox::InputComboBox(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
