#pragma once

#include "displayboard/functiondisplayboard.h"
#include "displayboard/refreshstart.h"

#include <QMutex>

#include <array>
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
    // What arming a refresh gives: nothing to refresh (the athlete is not
    // running; the page takes it as a failure), the refresh armed, or the
    // refresher kept without a running athlete.
    enum ArmResult : uint { NothingToRefresh = 0, RefreshArmed = 1, RefresherKept = 2 };

    // The scheduler's entry of the running-time record on the serial lines;
    // its pages arm it for this address.
    static constexpr uint SerialEvent = RefreshStart::SerialCyclicEvent;
    static constexpr uint SerialAddress = 16;
    // The board addresses of a channel.
    static constexpr uint AddressCount = 16;

    explicit CyclicDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Keeps the refresher as the line's in the refresh channel and, while
    // the command's athlete is running, arms the channel's cyclic event (or
    // the serial lines' for SerialEvent); showsRunningTime marks the race's
    // running time as shown.
    uint runCyclicFunction(DisplayboardCommand command, uint boardType, uint line, const LineRefresher& refresher,
                           uint column, uint channel, uint cyclicEvent, bool showsRunningTime);

    // The running time of the line's athlete, nine characters at column 0
    // of its text board (pages 0 and 21).
    void refreshRunningTimeText(uint line);

    // A pass of a channel's cyclic event: the refreshers of the channel
    // whose event fired, by increasing address.
    void onChannelTick(uint slot);
    // A pass of the serial lines' running-time event.
    void sendSerialRunningTime(uint slot);

signals:
    void blockAfterFirstArrivalChanged();

protected:
    // Stops every refresh of the boards: the events call the pages, so the
    // most derived board stops them before its pages go.
    void stopRefreshes();

private:
    void recordPageState(uint line, const DisplayboardCommand& command, const RefreshStart::Answer& start,
                         uint boardType, uint channel);
    uint armSerialRefresh(const DisplayboardCommand& command, const RefreshStart::Answer& start, qint64 now,
                          bool showsRunningTime);
    uint armChannelRefresh(const DisplayboardCommand& command, uint boardType, uint line,
                           const LineRefresher& refresher, uint channel, const RefreshStart::Answer& start, qint64 now,
                           bool showsRunningTime);
    // The race shows a running time on the first board set; a stopped
    // track of a dual-lane race shows none.
    void markBoardRunning(const DisplayboardCommand& command);
    // A dual-lane program's running time follows the track the command
    // shows.
    void followShownTrack(const DisplayboardCommand& command);
    bool holdsSameRefresher(uint channel, uint line, const LineRefresher& refresher);
    uint channelIntervalMs(uint boardType) const;
    qint64 shownBaseTicks(const DisplayboardCommand& command, uint address);

    // Held from the look at an event to its arming; never by a pass.
    std::array<QMutex, ChannelCount> m_channelArmMutexes;
    QMutex m_serialArmMutex;
};

} // namespace Kx::Qiv3::UI
