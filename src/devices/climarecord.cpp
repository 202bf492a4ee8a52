/*
 * Converts weather values to and from the JSON object kept in an event's Extra text. write parses
 * the existing text, puts the known values into that object and serializes it again, so foreign
 * keys survive; read picks the same keys out and checks type and range. Both directions share the
 * key constants, and renaming one would make records already stored unreadable for that value.
 */
#include "devices/climarecord.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <type_traits>

namespace Kx::Qiv3::UI {

namespace {

const char* const WindDirectionKey = "WindDirection";
const char* const WindSpeedKey = "WindSpeed";
const char* const PressureKey = "Pressure";
const char* const HumidityKey = "Humidity";
const char* const TemperatureKey = "Temperature";
const char* const DewpointKey = "Dewpoint";
const char* const SnowTemperatureKey = "SnowTemperature";

// A float such as 3.4f widens to about 3.4000000954 as a double; times ten, rounded and divided by
// ten it is stored as 3.4. An absent value inserts nothing, so a key already in the record keeps
// its old value.
template <typename Value>
void insertValue(QJsonObject& record, const char* key, const boost::optional<Value>& value)
{
    if (!value)
        return;
    // Tenths as written, without the single-precision digits behind them.
    if constexpr (std::is_same_v<Value, float>)
        record.insert(QLatin1String(key), std::round(double(*value) * 10) / 10);
    else
        record.insert(QLatin1String(key), *value);
}

// A missing key arrives as an undefined QJsonValue and a quoted number as a string; neither is a
// double, so both give none.
boost::optional<float> floatOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return boost::none;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
        return boost::none;
    return float(number);
}

boost::optional<int> intOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return boost::none;
    // Rounding comes before the range check, so the value tested is the one cast: 179.6 gives 180.
    const double number = std::round(value.toDouble());
    if (!std::isfinite(number) || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return boost::none;
    return int(number);
}

} // namespace

bool ClimaRecord::read(const boost::optional<QString>& extra, ClimaValues& values)
{
    if (!extra || extra->isEmpty())
        return false;
    // Text that does not parse gives an empty object: every value becomes none and the answer is
    // still true. With a false answer above, values is left untouched.
    const QJsonObject record = QJsonDocument::fromJson(extra->toUtf8()).object();
    values.windDirection = intOf(record.value(QLatin1String(WindDirectionKey)));
    values.windSpeed = floatOf(record.value(QLatin1String(WindSpeedKey)));
    values.pressure = intOf(record.value(QLatin1String(PressureKey)));
    values.humidity = intOf(record.value(QLatin1String(HumidityKey)));
    values.temperature = floatOf(record.value(QLatin1String(TemperatureKey)));
    values.dewpoint = floatOf(record.value(QLatin1String(DewpointKey)));
    values.snowTemperature = floatOf(record.value(QLatin1String(SnowTemperatureKey)));
    return true;
}

boost::optional<QString> ClimaRecord::write(const boost::optional<QString>& extra, const ClimaValues& values)
{
    QJsonObject record;
    if (extra && !extra->isEmpty()) {
        const QJsonDocument text = QJsonDocument::fromJson(extra->toUtf8());
        // This covers malformed text as well as valid JSON of another kind, such as an array.
        if (!text.isObject())
            return boost::none;
        record = text.object();
    }
    insertValue(record, WindDirectionKey, values.windDirection);
    insertValue(record, WindSpeedKey, values.windSpeed);
    insertValue(record, PressureKey, values.pressure);
    insertValue(record, HumidityKey, values.humidity);
    insertValue(record, TemperatureKey, values.temperature);
    insertValue(record, DewpointKey, values.dewpoint);
    insertValue(record, SnowTemperatureKey, values.snowTemperature);
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

} // namespace Kx::Qiv3::UI
