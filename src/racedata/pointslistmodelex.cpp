/*
 * Keeps the points rows of one race, selected by its key, and answers sums over them by a linear
 * scan under the model's mutex.
 */
#include "racedata/pointslistmodelex.h"

#include "racedata/racedatamodel.h"

namespace Kx::Qiv3::UI {

using Entities::Point;

PointsListModelEx::PointsListModelEx(RaceState* race, QObject* parent)
    : Biz::PointsListModel(parent, DataSource(), false), m_race(race)
{
    // The base was given an empty source, so the real one must be set before the refresh. The
    // lambda reads the race's key when it runs, not when it is built.
    setDataSource([this] { return biz().listFilter(RaceDataExchange::raceKeyOf(m_race)); });
    refresh();
}

double PointsListModelEx::getPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const
{
    QMutexLocker locker(mutex());
    double sum = 0.0;
    for (int row = 0; row < rowCount(); ++row) {
        const Entities::EntityPtr<Point> point = at(row);
        if (point && isGivenTo(*point, bibNumber, run, logicalChannel, judge))
            sum += point->Value_();
    }
    return sum;
}

bool PointsListModelEx::isGivenTo(const Point& point, uint bibNumber, uint run, uint logicalChannel, uint judge)
{
    // A field without a value matches nothing, not even a wanted 0. Comparing as qint64 keeps a
    // stored -1 from equalling 4294967295.
    const auto matches = [](const boost::optional<qint64>& field, uint wanted) {
        return field && *field == qint64(wanted);
    };
    return matches(point.BibNumber(), bibNumber) && matches(point.Run(), run)
           && (logicalChannel == AnyChannelOrJudge || matches(point.LogicCh(), logicalChannel))
           && (judge == AnyChannelOrJudge || matches(point.Judge(), judge));
}

} // namespace Kx::Qiv3::UI
