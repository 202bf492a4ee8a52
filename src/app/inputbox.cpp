#include "app/inputbox.h"

namespace Kx::Qiv3::UI {

InputBox::InputBox(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
