#pragma once

#include "devices/climavalues.h"

#include <QByteArray>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The lines the weather station and the snow probe send on a serial line:
// the first byte tells them apart (0x02 the station, "V" the probe), the
// comma-separated fields follow and CR LF ends the line. A line with a field
// missing, in excess or that does not convert is dropped whole.
class ClimaLines
{
public:
    static constexpr char StationStart = 0x02;
    static constexpr char ProbeStart = 'V';

    // The sample of a station line; its time is left 0 for the receiver.
    static boost::optional<ClimaSample> parseStationLine(const QByteArray& line);
    // The snow temperature of a probe line, rounded to one decimal.
    static boost::optional<float> parseProbeLine(const QByteArray& line);

private:
    // The fields after the first byte, without the line end.
    static QList<QByteArray> fieldsOf(const QByteArray& line, char start);
};

} // namespace Kx::Qiv3::UI
