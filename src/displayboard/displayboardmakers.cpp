/*
 * Fills the race's set of factories with lambdas that build the running displayboard, the list
 * model of its boards and the list of available ones. Nothing is built here: each call of a
 * factory makes a new object that the caller owns.
 */
#include "displayboard/displayboardmakers.h"

#include "displayboard/availabledisplayboardslistmodel.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"
#include "race/raceoutputmakers.h"

namespace Kx::Qiv3::UI {

void DisplayboardMakers::fill(RaceOutputMakers& makers)
{
    makers.displayboard = [](RunningRace* race) { return std::make_unique<RunningDisplayboard>(race); };
    makers.displayboardList = [](RunningRace* race, BoardOutput* displayboard) {
        return std::make_unique<DisplayboardsListModelEx>(race, displayboard);
    };
    makers.availableDisplayboards = [](RunningRace* race, BoardOutput* displayboard) {
        return std::make_unique<AvailableDisplayboardsListModel>(race, displayboard);
    };
}

} // namespace Kx::Qiv3::UI
