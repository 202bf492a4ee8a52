#pragma once

#include "events/climavalues.h"

#include <QtGlobal>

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

} // namespace Kx::Qiv3::UI
