/*
 * Supplies what the modem page shows and offers: the status text, the call keys, the choices of
 * mode and line, and the removal of a phone number. The answers come from the settings and the
 * current status at the moment of the call, and no result is stored here.
 */
#include "serial/modem.h"
#include "core/serialenum.h"
#include "events/seriallinenames.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

namespace {

// The context is written out because a free function has no tr() of its own; translations are
// found only while it equals the class's full name.
QString modemPageText(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::UI::Modem", text);
}

QVariantMap modemPageChoice(const QString& text, int value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

} // namespace

QString Modem::statusText() const
{
    // Tested before the status, so a modem without a mode or a line reads as disconnected whatever
    // status is stored.
    if (modemType() == ModemEnum::MODEM_TYPE_DISABLED || modemSerialType() == ModemEnum::SER_NONE)
        return modemPageText("Disconnected");
    switch (modemStatus()) {
    case ModemEnum::MODEM_STATUS_IN_CALLING:
        return modemPageText("In call...");
    case ModemEnum::MODEM_STATUS_CONNECTED_CALL:
    case ModemEnum::MODEM_STATUS_CONNECTED_ANSWER:
        return modemPageText("Connected");
    case ModemEnum::MODEM_STATUS_INCOMING_CALL:
        return modemPageText("External call...");
    case ModemEnum::MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL:
        return modemPageText("In answer...");
    default:
        break;
    }
    // Relies on the order of the enum: a value below ready counts as start-up, and the rest not
    // named in the switch mean that no call is on.
    return modemStatus() < ModemEnum::MODEM_STATUS_READY ? modemPageText("initializing") : modemPageText("No call");
}

bool Modem::canCall() const
{
    return modemType() == ModemEnum::MODEM_TYPE_CALLING && modemSerialType() != ModemEnum::SER_NONE
           && modemStatus() == ModemEnum::MODEM_STATUS_READY;
}

bool Modem::canAnswer() const
{
    return modemType() == ModemEnum::MODEM_TYPE_CALLING && modemStatus() == ModemEnum::MODEM_STATUS_INCOMING_CALL;
}

bool Modem::canClose() const
{
    return modemInCalling();
}

QVariantList Modem::modeChoices()
{
    return {modemPageChoice(modemPageText("Disabled"), ModemEnum::MODEM_TYPE_DISABLED),
            modemPageChoice(modemPageText("SMS"), ModemEnum::MODEM_TYPE_SMS),
            modemPageChoice(modemPageText("Call"), ModemEnum::MODEM_TYPE_CALLING)};
}

QVariantList Modem::lineChoices()
{
    return {modemPageChoice(modemPageText("Disabled"), ModemEnum::SER_NONE),
            modemPageChoice(serialLineName(SerialEnum::SER_PCA), ModemEnum::SER_PCA),
            modemPageChoice(serialLineName(SerialEnum::SER_PCB), ModemEnum::SER_PCB)};
}

void Modem::removePhoneNumber(int index)
{
    QMutexLocker lock(&m_mutex);
    // The range test and the removal share one lock, so no other holder of it can shorten the list
    // in between. An index outside the list changes nothing.
    if (index >= 0 && index < m_phoneNumbers.size())
        m_phoneNumbers.removeAt(index);
}

} // namespace Kx::Qiv3::UI
