#pragma once

#include "displayboard/availabledisplayboards.h"
#include "displayboard/commandqueue.h"
#include "events/duallanes.h"
#include "events/laneheats.h"
#include "events/raceproperty.h"
#include "events/stopwatchrules.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QVector>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

// The displayboard object of the open race: the boards' settings for the
// race, the two board sets with their command queues and execution tasks,
// and the pages active on the board lines. Producers hand it commands from
// their own threads; each command is shown at once in the producer's thread
// unless a hold runs, and then by the board set's execution task when the
// scheduler ends the hold.
class RunningDisplayboard : public AvailableDisplayboards
{
    Q_OBJECT
    // How long each page of the rolling ranking stays, in seconds; kept in
    // hundredths.
    Q_PROPERTY(uint pauseScroll READ pauseScroll WRITE setPauseScroll NOTIFY pauseScrollChanged)
    KX_RACE_PROPERTY(bool, isRotatingRankByPage, setIsRotatingRankByPage, false, isRotatingRankByPageChanged)
    // The boards' spot light; not kept with the race.
    Q_PROPERTY(bool spotOnOff READ spotOnOff WRITE setSpotOnOff NOTIFY spotOnOffChanged)
    Q_PROPERTY(bool isCleared READ isCleared WRITE setIsCleared NOTIFY isClearedChanged)
    // Board set 0 holds one athlete (the displayboard key).
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isDisplayboardLockedChanged)

public:
    // The application's software timers that hold board sets 0 and 1,
    // counted down by the 10 ms scheduler tick. Without them nothing can end
    // a hold, so nothing is held.
    struct HoldTimers
    {
        std::function<void(uint boardSet, uint count)> load;
        std::function<uint(uint boardSet)> remaining;
        // Counting and not yet run out.
        std::function<bool(uint boardSet)> isRunning;
        std::function<void(uint boardSet)> stop;
    };
    static void setHoldTimers(std::shared_ptr<const HoldTimers> timers);

    explicit RunningDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~RunningDisplayboard() override;

    uint pauseScroll() const { return m_pauseScrollHundredths.load(std::memory_order_relaxed) / HoldTicksPerSecond; }
    void setPauseScroll(uint seconds);
    uint pauseScrollHundredths() const override { return m_pauseScrollHundredths.load(std::memory_order_relaxed); }
    void setPauseScrollHundredths(uint hundredths) override;
    bool spotOnOff() const { return m_spotOnOff.load(std::memory_order_relaxed); }
    void setSpotOnOff(bool on);
    bool isCleared() const override { return m_isCleared.load(std::memory_order_relaxed); }
    void setIsCleared(bool value) override;
    Q_INVOKABLE bool isDisplayboardCleared() const { return isCleared(); }
    bool isLocked() const override;
    Q_INVOKABLE bool isDisplayboardLocked() const { return isLocked(); }
    bool isClosing() const { return m_isClosing.load(); }
    void setIsClosing(bool value) override { m_isClosing.store(value); }

    // --- Commands and queues ---

    // Builds a command, merges it with the board set's queue, appends it and
    // executes the queue at once in the caller's thread.
    void queueCommand(uint boardIndex, uint code, const boost::optional<uint>& bibNumber, uint run,
                      uint logicalChannel, uint displayMode, const boost::optional<uint>& stopHold,
                      const boost::optional<uint>& lapHold, const boost::optional<uint>& status1,
                      const boost::optional<uint>& status2, const boost::optional<uint>& bibNumber1,
                      const boost::optional<uint>& bibNumber2, const boost::optional<qint64>& programState,
                      bool programFlag);
    void sendCommand(int boardSet, uint code, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                     uint displayMode, const boost::optional<uint>& stopHold, const boost::optional<uint>& lapHold,
                     const boost::optional<qint64>& programState, bool programFlag) override;
    // Runs the waiting commands of the board set in order until a hold
    // starts or the queue is empty.
    void executeCommands(uint boardIndex);
    void clearCommands(int boardSet) override;
    void dropQueuedCommands(int boardSet, uint code) override;
    bool isQueueEmpty(int boardSet) const;
    // Wakes the board set's execution task (the scheduler, when a hold ran
    // out).
    void wakeBoard(int boardSet);
    void removeCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                        const boost::optional<uint>& logicalChannel, bool stopHold = false) override;
    void removeEventCommands(uint bibNumber, uint run, uint logicalChannel) override;

    DisplayboardCommand currentCommand(int boardSet) const override;
    // The commands waiting on the board set, oldest first.
    QVector<DisplayboardCommandPtr> queuedCommands(int boardSet) const;
    void setCurrentCommand(int boardSet, const DisplayboardCommand& command);
    QMutex* boardSetMutex(int boardSet) const override;
    void lockQueues(int index) override;
    void unlockQueues(int index) override;
    // The command board set 0 or 1 is locked on (no bib: not locked).
    DisplayboardCommand lockedCommand(int boardSet) const;
    void setLockedCommand(int boardSet, const DisplayboardCommand& command);

    // The producers' requests, oldest first; the most recent ones are kept.
    struct BoardCommand
    {
        int board = 0;
        uint code = 0;
        boost::optional<uint> bibNumber;
        uint run = 0;
        uint logicalChannel = 0;
        uint displayMode = 0;
        boost::optional<uint> stopPause;
        boost::optional<uint> lapPause;
        boost::optional<qint64> value;
        bool flag = false;
    };
    QVector<BoardCommand> sentCommands() const;
    QVector<int> clearedQueues() const;
    // The queues whose commands of a code were dropped: board set and code.
    QVector<QPair<int, uint>> droppedCommands() const;
    struct AthleteCommands
    {
        boost::optional<uint> bibNumber;
        boost::optional<uint> run;
        boost::optional<uint> logicalChannel;
        bool stopHold = false;
    };
    QVector<AthleteCommands> removedCommands() const;
    struct EventCommands
    {
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };
    QVector<EventCommands> removedEventCommands() const;

    // --- Pages of the board lines ---

    QVariant executeBdispFunction(int line, DisplayboardCommand command) override;
    bool hasActiveFunction(uint line) const override;
    // The board lines that show a page, ascending.
    QList<uint> activeLines() const;
    // Puts the pages on their board lines at once, in place of those shown
    // before; no command runs half on the old and half on the new pages.
    void replaceActiveBdispFunctions(const DisplayFunctionMap& pages);
    // The pages of the race's board list.
    Q_INVOKABLE void recreateBdispFunctions() override;
    int bdispFunctionRebuilds() const { return m_bdispFunctionRebuilds.load(); }
    Q_INVOKABLE void checkSelectedDisplayboards(bool resetSpeed) override;
    QVector<bool> selectedDisplayboardChecks() const;
    Q_INVOKABLE bool hasAlge() const;
    Q_INVOKABLE bool hasOSM6() const;
    Q_INVOKABLE void autoConfig();
    // The speed the boards of that type need: 2400 for "ALGE", 9600 for
    // "OSM6"; any other type leaves the speed.
    void resetSerialSpeedForType(const QString& boardType);
    bool isTavicor() const { return m_isTavicor.load(); }
    bool hasStartClock() const override { return isTavicor(); }
    // Sent only while the check finds a start clock among the boards.
    void sendStartClockFrame(const QByteArray& frame) override;
    // Set by the pages that show a time twice: a finish time then comes back
    // once more with half the hold.
    bool isSecondShowing() const { return m_isSecondShowing.load(); }
    void setIsSecondShowing(bool value) { m_isSecondShowing.store(value); }
    // The pages of one kind count themselves in the board check.
    int pageCount() const { return m_pageCount.load(); }
    void addToPageCount() override { ++m_pageCount; }

    // --- Athletes the boards hold (the displayboard key, the service thread) ---

    // The athlete board set 0 is locked on (no bib: none).
    BoardAthlete boardAthlete() const override;
    void setBoardAthlete(const boost::optional<uint>& bibNumber, uint run);
    // The athlete the service thread is asked to lock board set 0 on.
    BoardAthlete lockRequest() const;
    void setLockRequest(const boost::optional<uint>& bibNumber, uint run);
    // What the dual-lane programs pass through with an athlete's commands.
    struct TrackValues
    {
        boost::optional<uint> status1;
        boost::optional<uint> status2;
        boost::optional<uint> bibNumber1;
        boost::optional<uint> bibNumber2;
    };
    // Shows the athlete on the board set and locks the set on him.
    void showCurrentAthlete(int boardSet, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                            const TrackValues& tracks);
    void showCurrentAthlete(int board, uint bibNumber, uint run, uint logicalChannel) override;
    // Releases the board set's lock and shows the athlete as he stands now.
    void handleLockKey(int boardSet, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                       const TrackValues& tracks);
    void handleLockKey(int board, uint bibNumber, uint run, uint logicalChannel) override;
    // Releases the lock of board set 0.
    void handleLockKey() override;
    // The lock request's form of showCurrentAthlete (service thread): the
    // command follows what the events model holds of the athlete.
    void showCurrentAthleteQueued(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                                  uint logicalChannel = 0, const TrackValues& tracks = {});
    // Shows the athlete's event anew on each board set that shows it. The
    // requests are kept too, oldest first.
    void refreshAthlete(uint bibNumber, uint run) override;
    QVector<BoardAthlete> refreshedAthletes() const;
    // Every time of the event on board set 0 (serial input).
    void showEvent(const Entities::EntityPtr<Entities::Event>& event);
    // One step of the rolling ranking on board set 1 (service thread).
    void rankScrollStep();
    // The rolling ranking: its top position (0: not rolling) and the start
    // of its next page; the ranking pages set them and ask for a restart.
    uint rankScrollTop() const override;
    uint rankScrollNextStart() const;
    // Whether the next step starts again at the first position.
    bool rankScrollRestarts() const;
    void setRankScroll(uint top, uint nextStart) override;
    void advanceRankScrollNextStart() override;
    void restartRankScroll() override;
    // Shows the current commands again after the rankings changed.
    void refreshRankingCommands();
    // The hooks of the groups and rankings models, each call also counted.
    void refreshRankGroup() override { ++m_rankGroupRefreshes; syncCurrentGroup(); }
    int rankGroupRefreshes() const { return m_rankGroupRefreshes.load(); }
    void resetRankingBlock() override { ++m_rankingBlockResets; }
    int rankingBlockResets() const { return m_rankingBlockResets.load(); }
    void redrawBoards() override { ++m_boardRedraws; refreshRankingCommands(); }
    int boardRedraws() const { return m_boardRedraws.load(); }
    // Drops the athlete commands (37) waiting on board set 0.
    void removeShowAthleteCommands();
    // The rankings show the group of the athlete whose running time board
    // set 0 shows.
    void syncCurrentGroup();
    // Whether board set 0 shows the running time of that athlete: its last
    // command is 512 for the bib and run.
    bool isRunningTimeShownFor(uint bibNumber, uint run) const;
    bool isShowingRunningTime(uint bibNumber, uint run) const override { return isRunningTimeShownFor(bibNumber, run); }
    // The count (scheduler ticks of 10 ms) a result stays on the boards.
    uint resultHoldTime() const override { return m_resultHoldTime.load(); }
    void setResultHoldTime(uint count) { m_resultHoldTime.store(count); }
    uint modeWord() const override { return m_modeWord.load(); }
    void setModeWord(uint word) { m_modeWord.store(word); }
    // The board address's page state tells the athlete of a slot.
    BoardAthlete slotAthlete(uint slot) override;
    using CyclicDisplayboard::getRunningTime;
    bool getRunningTime(uint slot, qint64* ticks) override;
    // The pages that draw from the time-to-beat state are those that count
    // themselves in the board check.
    int timeToBeatPageCount() const override { return pageCount(); }
    void setTimeToBeatPageCount(int count) { m_pageCount.store(count); }

    // --- Clear and re-enable ---

    // Blanks every board; setCleared keeps them blank until reenable.
    Q_INVOKABLE void clear(bool setCleared, bool isClearNoName) override;
    Q_INVOKABLE void clear(bool setCleared) { clear(setCleared, false); }
    // Lets cleared boards show again (refresh: boards that are shown) and
    // rebuilds what they show from the program's state.
    Q_INVOKABLE void reenable(bool refresh, bool resendLastCommand) override;
    Q_INVOKABLE void reenable(bool refresh) { reenable(refresh, true); }
    bool isReenabled() const override { return m_isReenabled.load(); }

    // --- Presets of the programs ---
    // A program's preset: the board list is replaced when the race is
    // new. Each preset applied is kept in order (appliedPresets).
    void applyPreset(const QVector<int>& functions, bool isNewRace) override;
    struct AppliedPreset
    {
        QVector<int> functions;
        bool isNewRace = false;
    };
    // The presets applied, in order.
    QVector<AppliedPreset> appliedPresets() const;

signals:
    void isRotatingRankByPageChanged();
    void pauseScrollChanged();
    void spotOnOffChanged();
    void isClearedChanged();
    void isDisplayboardLockedChanged();

private:
    struct BoardSet;

    BoardSet& boardSet(uint index) const;
    static bool isBoardSet(int index) { return index >= 0 && index < BoardSetCount; }
    bool enqueue(BoardSet& set, uint boardIndex, const DisplayboardCommandPtr& command);
    // The lock, clear, re-enable and refresh operations (boardcontrol.cpp).
    void resetBoardSet(uint boardIndex);
    void stopTickEvent() const;
    Entities::EntityPtr<Entities::Event> findAthleteEvent(uint bibNumber, uint run, uint logicalChannel) const;
    void queueRunningTime(uint boardIndex, uint bibNumber, uint run, const TrackValues& tracks);
    bool isSingleStartRace() const;
    void queueAthleteStanding(uint boardIndex, uint bibNumber, uint run, uint logicalChannel);
    void queueAthleteTime(uint boardIndex, uint bibNumber, uint run, uint logicalChannel);
    void queueAthleteAlone(uint boardIndex, uint bibNumber, uint run, const TrackValues& tracks);
    void lockOn(uint boardIndex, const boost::optional<uint>& bibNumber, uint run);
    void announceLock();
    bool resetForLock(uint boardIndex, const boost::optional<uint>& bibNumber, uint run);
    // Locks the board set on the athlete; queueShowing puts him on the
    // boards when the lock is new.
    void lockShowing(int boardSet, const boost::optional<uint>& bibNumber, uint run,
                     const std::function<void(uint boardIndex, uint bibNumber)>& queueShowing);
    uint queuedLockCode(uint bibNumber, uint run, uint logicalChannel) const;
    void clearBoardSet(uint boardIndex, uint code);
    // Rebuilding the boards per program (boardrebuild.cpp).
    void rebuildBoards();
    void rebuildSingleStart();
    void rebuildSimpleStopwatch();
    void queueStopwatchAthlete(uint boardIndex, const StopwatchRules::CurrentAthlete& athlete, uint run);
    void rebuildShowJumping();
    void rebuildSwimming();
    void queueHeat(uint boardIndex, uint heatFlags, const LaneHeats::SwimmingHeat& heat, uint run);
    void sendHeatNotStarted(uint run);
    void rebuildDualLanes();
    void rebuildTrack(uint boardIndex, const DualLanes::TrackBoardState& state, const TrackValues& tracks);
    void refreshBoardSet(uint boardIndex, uint bibNumber, uint run);
    bool isRankScrollDue() const;
    uint nextRankScrollTop(uint rows);
    void passRankingChange(uint boardIndex);
    bool passesLock(const BoardSet& set, const boost::optional<uint>& bibNumber, uint run) const;
    void mergeFinishTime(BoardSet& set, uint boardIndex);
    bool isRepeatedRunningTime(const BoardSet& set, const DisplayboardCommand& command) const;
    boost::optional<uint> groupOf(const DisplayboardCommand& command) const;
    int firstCommandToRun(const BoardSet& set, int size) const;
    int countTimes(const BoardSet& set, int first) const;
    void runPages(const DisplayboardCommand& command);
    void runTickPage(const DisplayboardCommand& command);
    void runPage(const DisplayFunction& page, const DisplayboardCommand& command, uint line);
    void runActivePages(const DisplayboardCommand& command);
    DisplayFunctionMap activeBdispFunctions() const;
    QVariant askActivePage(const DisplayFunction& page, uint code, uint argument) const;
    bool hasBoardType(const QString& type) const;
    void startExecuteCommandsThread();
    void executeCommandsByThread(uint boardIndex);
    void stopExecuteCommandsThreads();
    // The latest requests of one kind, for whoever looks into what the
    // producers asked of the boards.
    template <typename Entry>
    struct Journal
    {
        static constexpr size_t MaxEntries = 4096;
        std::deque<Entry> entries;
        void add(const Entry& entry)
        {
            if (entries.size() >= MaxEntries)
                entries.pop_front();
            entries.push_back(entry);
        }
        QVector<Entry> toVector() const { return QVector<Entry>(entries.begin(), entries.end()); }
    };

    // Hold timers of the board sets, through the application's timers.
    void loadHoldTimer(uint boardIndex, uint count) const;
    void halveHoldTimer(uint boardIndex, uint loaded) const;
    bool isHoldTimerRunning(uint boardIndex) const;
    void stopHoldTimer(uint boardIndex) const;
    void endHold(uint boardIndex);
    void endChannelHold() override;
    void endBoardSetHold(uint boardSet) override;
    void askSecondShowing() override { setIsSecondShowing(true); }

    std::atomic<uint> m_pauseScrollHundredths{3 * HoldTicksPerSecond};
    std::atomic<bool> m_spotOnOff{false};
    std::atomic<bool> m_isCleared{false};
    std::atomic<bool> m_isClosing{false};
    std::atomic<bool> m_isTavicor{false};
    std::atomic<bool> m_isSecondShowing{false};
    std::atomic<int> m_pageCount{0};
    std::atomic<bool> m_stopExecution{false};

    std::unique_ptr<std::array<BoardSet, BoardSetCount>> m_boardSets;
    // The pages of the board lines; replaced whole while both board sets'
    // locks are held, read under either.
    DisplayFunctionMap m_activeBdispFunctions;
    mutable QMutex m_activePagesMutex;

    mutable QMutex m_mutex;
    std::atomic<int> m_rankGroupRefreshes{0};
    std::atomic<int> m_rankingBlockResets{0};
    std::atomic<bool> m_isReenabled{false};
    mutable QMutex m_presetsMutex;
    QVector<AppliedPreset> m_appliedPresets;
    std::atomic<int> m_boardRedraws{0};
    // The rolling ranking, under m_mutex.
    struct RankScroll
    {
        uint top = 0;
        uint nextStart = 0;
        bool restart = false;
    };
    RankScroll m_rankScroll;
    Journal<BoardCommand> m_sentCommands;
    Journal<int> m_clearedQueues;
    Journal<QPair<int, uint>> m_droppedCommands;
    Journal<AthleteCommands> m_removedCommands;
    Journal<EventCommands> m_removedEventCommands;
    Journal<bool> m_selectedDisplayboardChecks;
    Journal<BoardAthlete> m_refreshedAthletes;
    std::atomic<int> m_bdispFunctionRebuilds{0};
    std::atomic<uint> m_resultHoldTime{0};
    std::atomic<uint> m_modeWord{0};

public:
    // A dual-lane program's command, its couple's statuses and bibs included.
    void queueCommand(const DisplayboardCommand& command) override;
    // The dual-lane programs' requests with the statuses and bibs of both
    // tracks they carry, oldest first.
    struct DualLaneCommand
    {
        BoardCommand command;
        boost::optional<uint> status1;
        boost::optional<uint> status2;
        boost::optional<uint> bibNumber1;
        boost::optional<uint> bibNumber2;
    };
    QVector<DualLaneCommand> dualLaneCommands() const;

private:
    Journal<DualLaneCommand> m_dualLaneCommands;

// One swimming preset of the preset menu, by its position in the table
// (displayboardpresets.cpp).
#define KX_SWIMMING_PRESET(method, position)                                                          \
    Q_INVOKABLE void method() { applySwimmingPreset(position); }

public:
    // Replaces the race's board list by one board per id, on the line of
    // its position (an id of -1 leaves its line without a board), when
    // replace is set; Data grows by step from board to board when a first
    // value is given. Without replace the pages are bound to the list
    // again. Then the boards' layout is checked.
    void applyPreset(const QVector<int>& functions, bool replace, boost::optional<qint32> firstData,
                     boost::optional<qint32> step);
    // The swimming presets in the order of their menu.
    static int swimmingPresetCount();
    void applySwimmingPreset(int position);
    KX_SWIMMING_PRESET(presetSwimming4PanneroForLane, 0)
    KX_SWIMMING_PRESET(presetSwimming4PanneroForRank, 1)
    KX_SWIMMING_PRESET(presetSwimming2PanneroForLane, 2)
    KX_SWIMMING_PRESET(presetSwimming2PanneroForRank, 3)
    KX_SWIMMING_PRESET(presetSwimming1PanneroForLane, 4)
    KX_SWIMMING_PRESET(presetSwimming1PanneroForRank, 5)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDSmallForLane, 6)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDSmallForRank, 7)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDMediumForLane, 8)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDMediumForRank, 9)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDForLane1Lane, 10)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDForRank1Lane, 11)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDSmallForLane, 12)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDSmallForRank, 13)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDMediumForLane, 14)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDMediumForRank, 15)
    KX_SWIMMING_PRESET(presetSwimming2PeloraSmallForLane, 16)
    KX_SWIMMING_PRESET(presetSwimming2PeloraSmallForRank, 17)
    KX_SWIMMING_PRESET(presetSwimming2PeloraMediumForLane, 18)
    KX_SWIMMING_PRESET(presetSwimming2PeloraMediumForRank, 19)
    KX_SWIMMING_PRESET(presetSwimming1PeloraForLane1Lane, 20)
    KX_SWIMMING_PRESET(presetSwimming1PeloraForRank1Lane, 21)
    KX_SWIMMING_PRESET(presetSwimming1PeloraSmallForLane, 22)
    KX_SWIMMING_PRESET(presetSwimming1PeloraSmallForRank, 23)
    KX_SWIMMING_PRESET(presetSwimming1PeloraMediumForLane, 24)
    KX_SWIMMING_PRESET(presetSwimming1PeloraMediumForRank, 25)
    KX_SWIMMING_PRESET(presetSwimmingAlgeForRank, 26)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDMediumForRankFixed, 27)
    KX_SWIMMING_PRESET(presetSwimming2PeloraLEDSmallForRankFixed, 28)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDMediumForRankFixed, 29)
    KX_SWIMMING_PRESET(presetSwimming1PeloraLEDSmallForRankFixed, 30)
#undef KX_SWIMMING_PRESET
};

} // namespace Kx::Qiv3::UI
