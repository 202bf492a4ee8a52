#pragma once

#include "core/modemenum.h"
#include "events/guardedvalue.h"
#include "events/modemlink.h"
#include "events/raceproperty.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <boost/optional.hpp>

#include <atomic>
#include <vector>

namespace Kx::Qiv3::UI {

// The GSM modem of the open race. So far it counts the service thread's
// turns; the commands, the queue and the replies come with the serial lines.
class Modem : public ModemLink
{
    Q_OBJECT
    // The race's modem settings.
    KX_RACE_PLAIN_PROPERTY(bool, printNetTimeModem, setPrintNetTimeModem, false)
    KX_RACE_PLAIN_PROPERTY(bool, forceDisplayboardOnStopModem, setForceDisplayboardOnStopModem, false)
    KX_RACE_PLAIN_PROPERTY(ModemEnum::ModemSerialType, modemSerialType, setModemSerialType, ModemEnum::SER_NONE)

public:
    explicit Modem(QObject* parent = nullptr);

    // One step of the modem's work (service thread).
    void serviceTurn();
    int serviceTurns() const { return m_serviceTurns.load(); }

    // An event to go out as a text message.
    struct SmsRequest
    {
        char kind = '0';
        uint bibNumber = 0;
        uint run = 0;
        uint physicalChannel = 0;
        uint logicalChannel = 0;
        boost::optional<qint64> ticks;
        qint64 flags = 0;
    };
    // Queues the event for a text message. So far the requests are kept,
    // oldest first.
    void enqueueSms(const SmsRequest& request);
    std::vector<SmsRequest> queuedSms() const;

    // The numbers the modem calls or texts.
    QStringList phoneNumbers() const override { return m_phoneNumbers.get(); }
    void setPhoneNumbers(const QStringList& numbers) override { m_phoneNumbers.set(numbers); }

private:
    GuardedValue<QStringList> m_phoneNumbers;
    std::atomic<int> m_serviceTurns{0};
    mutable QMutex m_smsMutex;
    std::vector<SmsRequest> m_smsQueue;
};

} // namespace Kx::Qiv3::UI
