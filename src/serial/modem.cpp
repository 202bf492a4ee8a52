#include "serial/modem.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

Modem::Modem(QObject* parent) : ModemLink(parent) {}

void Modem::serviceTurn()
{
    ++m_serviceTurns;
}

void Modem::enqueueSms(const SmsRequest& request)
{
    QMutexLocker lock(&m_smsMutex);
    m_smsQueue.push_back(request);
}

std::vector<Modem::SmsRequest> Modem::queuedSms() const
{
    QMutexLocker lock(&m_smsMutex);
    return m_smsQueue;
}

} // namespace Kx::Qiv3::UI
