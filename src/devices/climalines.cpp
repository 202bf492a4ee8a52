/*
 * Turns raw serial lines into typed weather values. Both parsers take the same path: fieldsOf
 * checks the first byte and splits the rest at the commas, the parser checks the number of fields
 * and the name in the first one, and the field helpers convert the texts. A helper answers none
 * for a text it cannot convert, and one such field makes the parser answer none. Nothing is kept
 * between calls.
 */
#include "devices/climalines.h"

#include "core/utils.h"

#include <QList>

#include <cmath>
#include <limits>

namespace Kx::Qiv3::UI {

namespace {

constexpr int StationFieldCount = 12;
constexpr int ProbeFieldCount = 6;

// Takes whole numbers only: "270" gives 270, while "270.0" fails in toInt and the line is dropped
// with it.
boost::optional<int> intField(const QByteArray& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? boost::make_optional(value) : boost::none;
}

// A decimal that is a number: "nan" and "inf" would poison every average.
boost::optional<double> decimalField(const QByteArray& field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return boost::none;
    return value;
}

boost::optional<float> tenthsField(const QByteArray& field)
{
    const boost::optional<double> value = decimalField(field);
    return value ? boost::make_optional(float(Utils::round(*value, 1))) : boost::none;
}

boost::optional<int> wholeField(const QByteArray& field)
{
    const boost::optional<double> value = decimalField(field);
    if (!value)
        return boost::none;
    const double whole = Utils::round(*value, 0);
    // The range is checked on the rounded value and before the cast, because converting a double
    // outside the range of int is undefined behaviour.
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return boost::none;
    return int(whole);
}

} // namespace

// A wrong first byte gives an empty list, which then fails the callers' check of the field count.
QList<QByteArray> ClimaLines::fieldsOf(const QByteArray& line, char start)
{
    if (line.isEmpty() || line.at(0) != start)
        return {};
    QByteArray body = line.mid(1);
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    return body.split(',');
}

boost::optional<ClimaSample> ClimaLines::parseStationLine(const QByteArray& line)
{
    const QList<QByteArray> fields = fieldsOf(line, StationStart);
    // The count is tested first, so the fixed positions read below exist. Position 3 and those
    // from 8 on are counted but not read.
    if (fields.size() != StationFieldCount || fields.at(0) != "Q")
        return boost::none;
    const boost::optional<int> direction = intField(fields.at(1));
    const boost::optional<float> speed = tenthsField(fields.at(2));
    const boost::optional<int> pressure = wholeField(fields.at(4));
    const boost::optional<int> humidity = intField(fields.at(5));
    const boost::optional<float> temperature = tenthsField(fields.at(6));
    const boost::optional<float> dewPoint = tenthsField(fields.at(7));
    if (!direction || !speed || !pressure || !humidity || !temperature || !dewPoint)
        return boost::none;
    ClimaSample sample;
    sample.windDirection = *direction;
    sample.windSpeed = *speed;
    sample.pressure = *pressure;
    sample.humidity = *humidity;
    sample.temperature = *temperature;
    sample.dewPoint = *dewPoint;
    return sample;
}

boost::optional<float> ClimaLines::parseProbeLine(const QByteArray& line)
{
    const QList<QByteArray> fields = fieldsOf(line, ProbeStart);
    if (fields.size() != ProbeFieldCount || fields.at(0) != "CP-RTD200")
        return boost::none;
    return tenthsField(fields.at(3));
}

} // namespace Kx::Qiv3::UI
