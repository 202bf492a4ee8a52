/*
 * Formats printf-style arguments into one QString and hands it to the subclass's printText.
 */
#include "events/printoutput.h"

#include <cstdarg>

namespace Kx::Qiv3::UI {

void PrintOutput::printf(int mode, int attribute, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // A "%s" argument is read as UTF-8.
    const QString text = QString::vasprintf(format, arguments);
    va_end(arguments);
    printText(uint(mode), uint(attribute), text);
}

} // namespace Kx::Qiv3::UI
