// The running race's models as the folders below the race see them: the
// interfaces of the events folder, which the models implement.
#include "race/runningrace.h"

#include "racedata/groupslistmodelex.h"
#include "racedata/pointslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"

namespace Kx::Qiv3::UI {

GroupLookup* RunningRace::groupLookup() const
{
    return groupsModel();
}

StartingListLookup* RunningRace::startingListLookup() const
{
    return startingListModel();
}

StartingListLookup* RunningRace::nextStartingListLookup() const
{
    return nextStartingListModel();
}

PointsLookup* RunningRace::pointsLookup() const
{
    return pointsModel();
}

RankingRefresh* RunningRace::realTimeRankingRefresh() const
{
    return realTimeRankingModel();
}

ResultsFeed* RunningRace::resultsFeed() const
{
    return resultsModel();
}

} // namespace Kx::Qiv3::UI
