#pragma once

#include "core/modemenum.h"
#include "events/guardedvalue.h"
#include "events/raceproperty.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>

namespace Kx::Qiv3::UI {

// The GSM modem of the open race. So far it counts the service thread's
// turns; the commands, the queue and the replies come with the serial lines.
class Modem : public QObject
{
    Q_OBJECT
    // The race's modem settings. The loader announces the type once the
    // phone list is in place too (modemTypeChanged).
    KX_RACE_PLAIN_PROPERTY(bool, printNetTimeModem, setPrintNetTimeModem, false)
    KX_RACE_PLAIN_PROPERTY(bool, forceDisplayboardOnStopModem, setForceDisplayboardOnStopModem, false)
    // Views follow the type; its writer announces it.
    Q_PROPERTY(ModemEnum::ModemType modemType READ modemType WRITE setModemType NOTIFY modemTypeChanged)
    KX_RACE_PLAIN_PROPERTY(ModemEnum::ModemSerialType, modemSerialType, setModemSerialType, ModemEnum::SER_NONE)

public:
    explicit Modem(QObject* parent = nullptr);

    // One step of the modem's work (service thread).
    void serviceTurn();
    int serviceTurns() const { return m_serviceTurns.load(); }

    ModemEnum::ModemType modemType() const { return m_modemType.load(std::memory_order_relaxed); }
    void setModemType(ModemEnum::ModemType value) { m_modemType.store(value, std::memory_order_relaxed); }

    // The numbers the modem calls or texts.
    QStringList phoneNumbers() const { return m_phoneNumbers.get(); }
    void setPhoneNumbers(const QStringList& numbers) { m_phoneNumbers.set(numbers); }

signals:
    void modemTypeChanged();

private:
    std::atomic<ModemEnum::ModemType> m_modemType{ModemEnum::MODEM_TYPE_DISABLED};
    GuardedValue<QStringList> m_phoneNumbers;
    std::atomic<int> m_serviceTurns{0};
};

} // namespace Kx::Qiv3::UI
