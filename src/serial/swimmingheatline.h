#pragma once

#include "events/receivedheat.h"

#include <QByteArray>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The heat line of a lane race as a timing computer sends it, without its
// carriage return: race number, heat, laps, event, sex, style and the bibs
// of lanes 1 to 10, separated by commas.
class SwimmingHeatLine
{
public:
    // The heat, or none when a field is missing, out of range or not a
    // number, or when no lane has a bib.
    static boost::optional<ReceivedHeat> parse(const QByteArray& line);
};

} // namespace Kx::Qiv3::UI
