/*
 * Hands parent and tick source unchanged to CyclicHandler, which does all scheduling.
 */
#include "app/cyclichandlerex.h"

namespace Kx::Qiv3::UI {

CyclicHandlerEx::CyclicHandlerEx(QObject* parent, TickSource tickSource) : CyclicHandler(parent, tickSource) {}

} // namespace Kx::Qiv3::UI
