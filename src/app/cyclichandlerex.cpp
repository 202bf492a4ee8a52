#include "app/cyclichandlerex.h"

namespace Kx::Qiv3::UI {

CyclicHandlerEx::CyclicHandlerEx(QObject* parent) : CyclicHandler(parent) {}

} // namespace Kx::Qiv3::UI
