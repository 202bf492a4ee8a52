/*
 * Maps a serial line number to its display name, translated anew on each call.
 */
#include "events/seriallinenames.h"

#include "core/serialenum.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

QString serialLineName(int line)
{
    // Qt finds a translation by this context together with the source text; changing either
    // without the catalogue makes the English text appear.
    const char* const context = "Kx::Qiv3::UI::Serial";
    switch (line) {
    case SerialEnum::SER_PCA:
        return QCoreApplication::translate(context, "Computer A");
    case SerialEnum::SER_PCB:
        return QCoreApplication::translate(context, "Computer B");
    case SerialEnum::SER_USB:
        return QCoreApplication::translate(context, "Computer USB");
    case SerialEnum::BLUETOOTH:
        return QCoreApplication::translate(context, "Bluetooth");
    case SerialEnum::SERVER_TCP:
        return QCoreApplication::translate(context, "Server TCP");
    default:
        return QString();
    }
}

} // namespace Kx::Qiv3::UI
