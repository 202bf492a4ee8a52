#pragma once

#include "displayboard/functiondisplayboard.h"
#include "displayboard/refreshstart.h"
#include "events/duallanes.h"
#include "events/stopwatchrules.h"

#include <QMutex>

#include <boost/optional.hpp>

#include <array>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class ShowJumpingRounds;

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

    // A pass of a channel's cyclic event: the refreshers of the channel
    // whose event fired, by increasing address.
    void onChannelTick(uint slot);
    // --- Running times (runningtime.cpp) ---

    // Whether one of the application's software timers counts: 0 and 10
    // hold the red and the blue result of the dual-lane programs, 8 shows
    // the show-jumping penalty. Without it none counts.
    using SoftwareTimerCheck = std::function<bool(uint timer)>;
    static void setSoftwareTimerCheck(std::shared_ptr<const SoftwareTimerCheck> check);

    // The time to show on a board address (SerialAddress: the serial lines)
    // with what its writers need: the penalty of show jumping (its value,
    // in ticks, its letter, the run's and the maximum time's), the
    // precision, whether the time still runs and whether it shows whole
    // seconds. Every output may be null; asking for the penalty ticks
    // changes what a countdown shows.
    void getRunningTime(uint address, qint64* time, double* penalty, qint64* penaltyTicks, uint* precision,
                        char* penaltyLetter, bool* running, bool subtractTickDelay, bool* onlySeconds,
                        double* runPenalty, double* timePenalty);
    // A pass of the serial lines' running-time event: the running time's
    // record on the assigned outputs.
    void sendSerialRunningTime(uint slot);
    // The running times of the two tracks of a dual-lane race, with the gap
    // to the other track's result while that one holds; a track filter
    // (QPISTA_R or QPISTA_B) keeps the page to one track, 0 shows both.
    void showDualRunningTime(uint address, uint boardType, uint layout, uint trackFilter);
    // One track's field (track 0: the line's middle field); otherTime, when
    // given, is the running time behind a gap, and comparison its sign.
    void drawDualTrack(uint address, uint track, uint boardType, uint layout, qint64 time,
                       const boost::optional<qint64>& otherTime, int comparison);

    // --- What the refreshers share (refreshgates.cpp) ---

    // The running time of a board address as a refresher draws it: the
    // time with its precision and penalty letter, whether it still runs and
    // whether it shows whole seconds; the penalty ticks when asked for.
    struct AddressTime
    {
        qint64 time = 0;
        qint64 penaltyTicks = 0;
        double penalty = 0.0;
        uint precision = 0;
        char penaltyLetter = 0;
        bool running = false;
        bool onlySeconds = false;
    };
    AddressTime addressTime(uint address, bool withPenaltyTicks = false);

    // The gates of the refreshers. The race shows the running time of the
    // first track (board set 0) / of the second track (board set 1).
    bool isFirstTrackRunningShown() const;
    bool isSecondTrackRunningShown() const;
    // Whether one of the application's software timers is idle: 0 holds
    // the first track's result (or board set 0), 10 the second's, 11 the
    // red speed track's.
    static bool isSoftwareTimerIdle(uint timer);
    static constexpr uint FirstTrackHoldTimer = 0;
    static constexpr uint FirstTrackSecondHoldTimer = 1;
    static constexpr uint SecondTrackHoldTimer = 10;
    static constexpr uint RedSpeedHoldTimer = 11;
    // Timer 0 idle, tested only in the dual-lane races.
    bool isFirstHoldIdleInDualRace() const;
    // In swimming with stopAfterFirstArrival, nothing is refreshed once
    // the first swimmer has arrived.
    bool isStoppedAtFirstArrival() const;
    // A time-to-beat line is drawn on as many ticks as the race's counter
    // allows; each call takes one.
    bool takeTimeToBeatLine();

    // The common end of a refresher: the running field while the time runs,
    // the final field once it stands. Text boards take the address's line
    // and a column, graphic boards a layout-grid position of the address's
    // row (y offset from 24 * address).
    void writeTextTime(uint address, uint column, uint runningLength, const AddressTime& time);
    void writeGraphicTime(uint address, int x, int yOffset, uint operation, uint font, int width,
                          const AddressTime& time, char sign);
    // The page state of the address, copied under the board mutex.
    BoardPageState pageStateOf(uint address);
    // Whether the page active on the address names itself by the tag: the
    // variants of a page share its refresher and tell themselves apart so.
    bool isPageVariant(uint address, const char* tag);

    // --- end of what the refreshers share ---

    // --- Text-board refreshers (textrefreshers.cpp) ---
    // Each redraws the changing field of its page on the line of the board
    // address, on every tick of the page's channel.

    // The running time of the first / second track at column 0.
    void refreshTextRunningTime(uint address);
    void refreshTextRunningTime2(uint address);
    // The time beside a number: column 4, or 3 when hundredths widen it.
    void refreshTextNumTime2(uint address);
    void refreshTextNumTime(uint address);
    // The time after a nine-character field (column 9) / a number (column 3).
    void refreshTextNameTime(uint address);
    void refreshTextNumTime3(uint address);
    // The page's number before the time of refreshTextNameTime.
    void refreshTextRankNumTime(uint address);
    void refreshTextRankNumber(uint address);
    // The show-jumping time with the penalty beside it, or the penalty alone
    // on the penalty variant of the page.
    void refreshTextTimePoint(uint address);
    void refreshTextPointTime(uint address);
    // The rows around the time to beat, while the race's counter allows.
    void refreshTextPreviousInRank(uint address);
    void refreshTextNextInRank(uint address);
    // The simple stopwatch's time since its last passage.
    void refreshStopwatchLapTime(uint address);
    // The number-and-time line of the Quarn boards.
    void refreshQuarnPixNumTime(uint address);
    void refreshQuarnLedNumTime(uint address);
    // The running lap time: the stopwatch's, or the time since the lap the
    // refresh started from.
    void refreshLapTime(uint address);

private:
    void writeNumberTime(uint address);
    void writeLapTimeSince(uint address, const boost::optional<qint64>& from);
    void writeQuarnLine(uint boardType, uint address);

public:
    // --- end of the text-board refreshers ---

    // --- Swimming, dual-lane and time-to-beat refreshers (rulerefreshers.cpp) ---
    // The swimming ranking's running time on the line below the ranked
    // swimmers (text column 9 / 3).
    void refreshSwimLaneTime9(uint address);
    void refreshSwimLaneTime3(uint address);
    // Two lanes (swimming) or the two tracks (dual-lane programs) per line.
    void refreshSwimTwoLanes(uint address);
    void refreshGraphicSwimRanking(uint address);
    // Three 8-pixel / two 12-pixel ranking lines per address.
    void refreshGraphicSwimLane(uint address);
    void refreshGraphicSwimLanes(uint address);
    // The gap between the tracks of a dual-lane race.
    void refreshDualGapRunningGap(uint address);
    void refreshGraphicDualGap(uint address);
    // The dual running time in the page's layout.
    void refreshDualTwoFields(uint address);
    void refreshDualTwoFieldsWide(uint address);
    // The same two half fields, each track's time (with its gap to the other
    // track's result) below its number and name.
    void refreshTwoTrackNameTime(uint address);
    void refreshDualRedField(uint address);
    void refreshDualBlueField(uint address);
    // The red track's time over the blue track's.
    void refreshDualTwoLines(uint address);
    // A line that only keeps its running state: nothing is drawn.
    void refreshNothing(uint address);

private:
    // The ranking line (from 1) that the swimming ranking's running time
    // goes on now; none without the swimming program or the ranking.
    boost::optional<uint> swimRankLineDrawn();
    bool isSwimRankLineDrawn(uint line);
    void drawSwimSubLines(uint address, uint subLines, int lineHeight, uint font);
    struct DualGaps;
    // The gap rule of the dual-lane pages; false when nothing is drawn.
    bool readDualGaps(DualGaps& gaps);

public:
    // --- end of the swimming, dual-lane and time-to-beat refreshers ---

    // --- Graphic-board refreshers (graphicrefreshers.cpp) ---
    // The running time of a graphic page line and what goes with it: the
    // penalty, the time to beat, the rows around the running athlete.
    void refreshGraphicTimeG(uint address);
    void refreshGraphicTimeG2(uint address);
    void refreshGraphicLaneRankTime(uint address);
    void refreshGraphicTimeToBeat(uint address);
    void refreshGraphicNextToBeat(uint address);
    void refreshGraphicSplitLap(uint address);
    void refreshZintelNumberPenalty(uint address);
    void refreshGraphicPoints(uint address);
    void refreshGraphicTime(uint address);
    void refreshGraphicTimeRel(uint address);
    void refreshGraphicTimeRel2(uint address);
    void refreshGraphicPenalties(uint address);
    void refreshGraphicTimePenalty(uint address);
    // Two pages install the same refresher under their own names.
    void refreshGraphicTimeGPenalty(uint address);
    void refreshGraphicTimeGPenalty2(uint address);
    // The large time of one track's page, in the larger or the wide font:
    // the time only, on the channel's track.
    void refreshTimeTrack(uint address);
    void refreshTimeTrackFont4(uint address);
    void refreshGraphicRankNumTimeBig(uint address);
    void refreshGraphicNextToBeatBig(uint address);
    void refreshGraphicPenaltyTime(uint address);
    void refreshGraphicGapTime(uint address);
    void refreshGraphicTime90(uint address);
    void refreshZintelTimeSplit(uint address);
    void refreshGraphicPrevNext(uint address);
    void refreshGraphicLastArrived(uint address);
    // The first track's running time (with its gap to the other track's
    // result) across the whole band of a two-track race: the dual-lane
    // pages' red field under the graphic time page's name.
    void refreshGraphicTrackTime(uint address);

    // Where a refresher puts the running time on the address's row.
    struct GraphicSpot
    {
        int x = 0;
        int yOffset = 0;
        uint operation = 0;
        uint font = 0;
        int width = 0;
        // The penalty letter goes before the time.
        bool lettered = false;
    };

private:
    // The first track's running time at the spot while the race shows it.
    void drawFirstTrackTime(uint address, const GraphicSpot& spot);
    void drawAddressTime(uint address, const GraphicSpot& spot, const AddressTime& time);
    // The penalty as a standing field of its own.
    void drawPenaltyField(uint address, const GraphicSpot& spot, uint precision, qint64 penaltyTicks,
                          bool wholeSeconds);
    void drawRelativeTime(uint address, uint fontKind);
    bool isChannelRunningShown(uint address);
    // The running time at the spot while the race shows the track of the
    // address's channel.
    void drawChannelTime(uint address, const GraphicSpot& spot);

public:
    // --- end of the graphic-board refreshers ---

    // --- Outside-vendor refreshers (vendorrefreshers.cpp) ---
    // The running time on other makers' boards, each in its own line
    // format: the ALGE lines (first / second track, with points, with the
    // penalty, below the swimming ranking, the speed tracks and the gap
    // between two tracks, which lives beside the other gap pages in
    // rulerefreshers.cpp), the swimming boards' lines and the running-time
    // displays.
    void refreshAlgeLine(uint address);
    void refreshAlgeLine2(uint address);
    void refreshAlgeNumTimePoint(uint address);
    void refreshAlgeNumRankPenTime(uint address);
    void refreshAlgeSwimRanking(uint address);
    void refreshAlgeSpeedTrack(uint address);
    void refreshAlgeGapRunningGap(uint address);
    void refreshOsm6AresLine(uint address);
    void refreshGeminiRunningTime(uint address);
    void refreshTavicorRunningTime(uint address);
    void refreshHl975RunningTime(uint address);
    void refreshLonginesRunningTime(uint address);
    void refreshOmegaRunningTime(uint address);
    void refreshTelecronRunningTime(uint address);

private:
    // The ALGE lines' format character of a running time: '2' shows its
    // decimal.
    char algeRunningFormat() const;
    // The first track's running time shown and its result not held.
    bool isFirstTrackTimeFree() const;
    void drawOsm6SwimmingLine(uint address);
    // A running-time display's line of the first track's time: ticks,
    // precision, running, seconds only.
    using TimeDisplayLine = void (FunctionDisplayboard::*)(qint64, uint, bool, bool);
    void drawTimeDisplayLine(uint address, TimeDisplayLine line);

public:
    // --- end of the outside-vendor refreshers ---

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

    struct RunningTimeFacts;
    // The steps of getRunningTime by program; false when the time is final
    // (no tick delay comes off).
    bool stopwatchRunningTime(uint address, const StopwatchRules& stopwatch, const StopwatchRules::WorkerClock& clock,
                              RunningTimeFacts& facts);
    bool showJumpingRunningTime(uint address, const ShowJumpingRounds& rounds, RunningTimeFacts& facts);
    bool pageRunningTime(uint address, RunningTimeFacts& facts);
    // What the dual running time reads of the two tracks in one pass.
    struct DualTimes
    {
        DualLanes::TrackBoardState state;
        bool redRuns = false;
        bool blueRuns = false;
        qint64 redShown = 0;
        qint64 blueShown = 0;
        qint64 redCompared = 0;
        qint64 blueCompared = 0;
        // Added to the other track's result when a track is compared with it.
        qint64 redResultBase = 0;
        qint64 blueResultBase = 0;
        bool redHeld = false;
        bool blueHeld = false;
        uint currentTrack = 0;
        uint filter = 0;
    };
    // The tracks' running times now, as shown and as compared; false in a
    // race without a dual-lane program or without either start.
    bool readDualTimes(DualTimes& times);
    void drawDualHeldOrRunning(uint address, uint boardType, uint layout, const DualTimes& times, bool redSide);
    void drawDualGap(uint address, uint track, uint boardType, uint layout, const DualTimes& times);
    void sendDualTrackRecord(uint track, qint64 time, const boost::optional<qint64>& otherTime);

    // Held from the look at an event to its arming; never by a pass.
    std::array<QMutex, ChannelCount> m_channelArmMutexes;
    QMutex m_serialArmMutex;
};

} // namespace Kx::Qiv3::UI
