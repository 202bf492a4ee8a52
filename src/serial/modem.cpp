#include "serial/modem.h"

namespace Kx::Qiv3::UI {

Modem::Modem(QObject* parent) : ModemLink(parent) {}

void Modem::serviceTurn()
{
    ++m_serviceTurns;
}

} // namespace Kx::Qiv3::UI
