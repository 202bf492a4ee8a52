#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// One line of the weather station, as it arrived.
struct ClimaSample
{
    int windDirection = 0; // degrees
    float windSpeed = 0;   // m/s, one decimal
    int pressure = 0;      // hPa
    int humidity = 0;      // percent
    float temperature = 0; // °C, one decimal
    float dewPoint = 0;    // °C, one decimal
    qint64 time = 0;       // ticks of arrival
};

// One line of the snow probe.
struct SnowSample
{
    float temperature = 0; // °C, one decimal
    qint64 time = 0;       // ticks of arrival
};

// The weather values of a moment, each absent when unknown: the averages of
// the recent samples, or the record a finish event carries.
struct ClimaValues
{
    boost::optional<int> windDirection;
    boost::optional<float> windSpeed;
    boost::optional<int> pressure;
    boost::optional<int> humidity;
    boost::optional<float> temperature;
    boost::optional<float> dewpoint;
    boost::optional<float> snowTemperature;

    bool isEmpty() const
    {
        return !windDirection && !windSpeed && !pressure && !humidity && !temperature && !dewpoint
               && !snowTemperature;
    }
};

} // namespace Kx::Qiv3::UI
