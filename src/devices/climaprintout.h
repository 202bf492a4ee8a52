#pragma once

#include "devices/climavalues.h"

#include <QString>

namespace Kx::Qiv3::UI {

class PrintOutput;

// The weather lines on the receipt printer: one line per known value, a
// label fitted to ten characters and the value with its unit. The caller
// holds the printer's lock around a whole block.
class ClimaPrintout
{
public:
    // A label cut to nine characters and "." when longer than ten, filled
    // with blanks to ten when shorter.
    static QString padClimaLabel(const QString& label);

    // The lines of the known values: temperature, snow temperature, dew
    // point, wind speed, wind direction, humidity, pressure.
    static void printClimaLines(PrintOutput& printer, const ClimaValues& values);
    // The block printed at the repetition interval: heading, date and hour
    // of now, the lines and the closing row.
    static void printClimaBlock(PrintOutput& printer, const ClimaValues& values, qint64 now);
};

} // namespace Kx::Qiv3::UI
