#pragma once

#include "core/datetime.h"

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// A time text ("hh:mm:ss.ffff") on a date text ("/" between its parts) as
// one moment, as the user types the ends of a time window; none when the
// time text is empty or either text does not read.
inline boost::optional<qint64> typedMoment(const QString& timeText, const QString& dateText)
{
    if (timeText.isEmpty())
        return boost::none;
    qint64 time = 0;
    qint64 date = 0;
    if (!DateTime::stringToTimeWithPoint(timeText, time, false, ':', '.')
        || !DateTime::stringToDateWithPoint(dateText, date, '/'))
        return boost::none;
    return date + time;
}

} // namespace Kx::Qiv3::UI
