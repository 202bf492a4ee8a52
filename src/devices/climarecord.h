#pragma once

#include "devices/climavalues.h"

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The weather record of a finish event: a compact JSON object in its Extra
// text, one key per known value ("WindDirection", "WindSpeed", "Pressure",
// "Humidity", "Temperature", "Dewpoint", "SnowTemperature"), beside any
// other keys of the text. The text comes from this device or from a peer.
class ClimaRecord
{
public:
    // The values of an Extra text; a key that is not a number in its range
    // is absent. False for an absent or empty text.
    static bool read(const boost::optional<QString>& extra, ClimaValues& values);
    // The text with the known values added; its other keys stay. None when
    // the text is not a JSON object: it is left as it is.
    static boost::optional<QString> write(const boost::optional<QString>& extra, const ClimaValues& values);
};

} // namespace Kx::Qiv3::UI
