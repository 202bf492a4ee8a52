#include "serial/serial.h"

#include "serial/logcategories.h"

#include <cstdarg>
#include <exception>

namespace Kx::Qiv3::UI {

namespace {

QString formatted(const char* format, va_list arguments)
{
    return format ? QString::vasprintf(format, arguments) : QString();
}

} // namespace

void Serial::serial_out(const SerialChannel& target, const char* format, ...)
{
    try {
        va_list arguments;
        va_start(arguments, format);
        const QString text = formatted(format, arguments);
        va_end(arguments);
        serialOutText(channelMaskOf(target.type), target.id, text);
    } catch (const std::exception& failure) {
        qCWarning(lcSerial) << "Serial record not sent:" << failure.what();
    }
}

void Serial::serial_out(uint mask, int dataType, const char* format, ...)
{
    try {
        va_list arguments;
        va_start(arguments, format);
        const QString text = formatted(format, arguments);
        va_end(arguments);
        serialOutText(mask, dataType, text);
    } catch (const std::exception& failure) {
        qCWarning(lcSerial) << "Serial record not sent:" << failure.what();
    }
}

void Serial::serialOutText(uint mask, int /*dataType*/, const QString& text)
{
    serialOutBytes(mask, text.toUtf8());
}

// Lines B, USB, the TCP server line, Bluetooth, the network link, the TAB
// board and the modem line have no physical output here: only line A
// reaches the clients.
void Serial::serialOutBytes(uint mask, const QByteArray& bytes)
{
    if (!(mask & SerialEnum::SERIAL_CHANNEL_PCA) || isPhoneAppActive() || bytes.isEmpty())
        return;
    emit sendSocketData(bytes);
}

} // namespace Kx::Qiv3::UI
