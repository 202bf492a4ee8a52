#pragma once

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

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
