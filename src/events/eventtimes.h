#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "events/result.h"

#include <QObject>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The times of one event, or of one bib in a run: the one time-result
// record (events/result.h), under the name the time calculation gives it.
using EventTimes = Result;

// One line of a bib's lap list.
struct LapEntry
{
    // Logical channel: 1, 2, ... for laps, the end event's for the last line.
    quint32 lap = 0;
    boost::optional<quint32> rowIndex;
    boost::optional<qint64> ticks;
    boost::optional<qint64> splitTime;
    boost::optional<qint64> lapTime;
    boost::optional<double> averageSpeed;
    boost::optional<double> lapAverageSpeed;
    boost::optional<double> radioSpeed;
    // Vintage cars: the signed deviation penalty of the passage.
    boost::optional<double> penalty;
};

// The furthest passage of one group of a run, for the ranking by groups.
class LapGroup : public QObject
{
public:
    Entities::EntityPtr<Entities::Event> furthestPassage;
    Entities::EntityPtr<Entities::Event> start;
    // The time of day the group is ranked by.
    boost::optional<qint64> time;
    // Group start: the group index + 1.
    boost::optional<quint32> startBib;
    quint32 lapCount = 0;
    quint32 logicalChannel = 0;
};

} // namespace Kx::Qiv3::UI
