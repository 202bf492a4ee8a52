#pragma once

#include "core/modemenum.h"

#include <QObject>
#include <QStringList>

#include <atomic>

namespace Kx::Qiv3::UI {

// The GSM modem as the race loads and saves its settings. The serial
// subsystem implements it; the race owns it and publishes it as "modem".
class ModemLink : public QObject
{
    Q_OBJECT
    // Views follow the type; its writer announces it (the loader once the
    // phone list is in place too).
    Q_PROPERTY(ModemEnum::ModemType modemType READ modemType WRITE setModemType NOTIFY modemTypeChanged)

public:
    explicit ModemLink(QObject* parent = nullptr) : QObject(parent) {}

    ModemEnum::ModemType modemType() const { return m_modemType.load(std::memory_order_relaxed); }
    void setModemType(ModemEnum::ModemType value) { m_modemType.store(value, std::memory_order_relaxed); }

    // The numbers the modem calls or texts.
    virtual QStringList phoneNumbers() const = 0;
    virtual void setPhoneNumbers(const QStringList& numbers) = 0;

signals:
    void modemTypeChanged();

private:
    std::atomic<ModemEnum::ModemType> m_modemType{ModemEnum::MODEM_TYPE_DISABLED};
};

} // namespace Kx::Qiv3::UI
