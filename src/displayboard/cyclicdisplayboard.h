#pragma once

#include "displayboard/functiondisplayboard.h"

#include <functional>

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that keeps the boards' running times
// refreshed: a dynamic page hands it the refresher of its line, and the
// cyclic event of the page's refresh channel calls it on every tick.
class CyclicDisplayboard : public FunctionDisplayboard
{
    Q_OBJECT
    // In swimming, no running time is refreshed once the first swimmer has
    // arrived; kept with the race.
    KX_RACE_PROPERTY(bool, stopAfterFirstArrival, setStopAfterFirstArrival, false, blockAfterFirstArrivalChanged)

public:
    // Rewrites the running time shown on a line; called with the line.
    using LineRefresher = std::function<void(uint)>;

    // What arming a refresh gives: nothing to refresh (the athlete is not
    // running; the page takes it as a failure), the refresh armed, or the
    // refresher kept without a running athlete.
    enum ArmResult : uint { NothingToRefresh = 0, RefreshArmed = 1, RefresherKept = 2 };

    explicit CyclicDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Keeps the refresher as the line's in the refresh channel and, while
    // the command's athlete is running, arms the channel's cyclic event;
    // showsRunningTime marks the race's running time as shown.
    uint runCyclicFunction(DisplayboardCommand command, uint boardType, uint line, const LineRefresher& refresher,
                           uint column, uint channel, uint cyclicEvent, bool showsRunningTime);

    // The running time of the line's athlete, nine characters at column 0
    // of its text board (pages 0 and 21).
    void refreshRunningTimeText(uint line);

signals:
    void blockAfterFirstArrivalChanged();
};

} // namespace Kx::Qiv3::UI
