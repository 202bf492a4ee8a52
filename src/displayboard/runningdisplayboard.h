#pragma once

#include "displayboard/availabledisplayboards.h"
#include "events/raceproperty.h"

#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <QObject>
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>

namespace Kx::Qiv3::UI {

// The displayboard object of the open race. So far it keeps the athlete that
// board 0 holds and the event commands it was asked to remove; the boards,
// queues and pages come with the displayboard subsystem.
class RunningDisplayboard : public AvailableDisplayboards
{
    Q_OBJECT
    // The boards' settings for the open race.
    KX_RACE_PLAIN_PROPERTY(bool, isNationVisible, setIsNationVisible, false)
    KX_RACE_PLAIN_PROPERTY(bool, stopAfterFirstArrival, setStopAfterFirstArrival, false)
    KX_RACE_PLAIN_PROPERTY(bool, isShowLapRank, setIsShowLapRank, false)
    KX_RACE_PLAIN_PROPERTY(uint, maxScrollIndex, setMaxScrollIndex, 0)
    KX_RACE_PLAIN_PROPERTY(uint, pauseScroll, setPauseScroll, 0)
    KX_RACE_PLAIN_PROPERTY(uint, visualizationMode, setVisualizationMode, 8192)
    KX_RACE_PLAIN_PROPERTY(bool, isRankingTimeInGap, setIsRankingTimeInGap, false)
    KX_RACE_PLAIN_PROPERTY(bool, isRotatingRankByPage, setIsRotatingRankByPage, false)
    KX_RACE_PLAIN_PROPERTY(bool, isShowUnicodeText, setIsShowUnicodeText, false)
    KX_RACE_PLAIN_PROPERTY(bool, isShowUnicodeTextAccent, setIsShowUnicodeTextAccent, false)
    KX_RACE_PLAIN_PROPERTY(bool, isUnicodeTextDefaultDisplayboardFont, setIsUnicodeTextDefaultDisplayboardFont, false)
    KX_RACE_PLAIN_PROPERTY(bool, isRunningTimeWithDecimal, setIsRunningTimeWithDecimal, false)
    KX_RACE_PLAIN_PROPERTY(int, netPort, setNetPort, 21967)

public:
    // One removeEventCommands request as it was made.
    struct EventCommands
    {
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };

    explicit RunningDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);

    // The athlete board 0 holds.
    BoardAthlete boardAthlete() const override;
    void setBoardAthlete(const boost::optional<uint>& bibNumber, uint run);

    // The athlete that board 0 is asked to show (the displayboard key's lock
    // request); the service thread shows it when it differs from the held
    // one.
    BoardAthlete lockRequest() const;
    void setLockRequest(const boost::optional<uint>& bibNumber, uint run);
    // Shows the athlete on the board set and holds it there. So far only the
    // held athlete of board 0 changes.
    void showCurrentAthleteQueued(int boardSet, const boost::optional<uint>& bibNumber, uint run);

    // One step of the rolling ranking (service thread). So far counted.
    void rankScrollStep();
    int rankScrollSteps() const { return m_rankScrollSteps.load(); }

    // Sets the group filter of the board's ranking to the group of the bib
    // it shows, after the groups model rebuilt its groups. So far counted.
    void refreshRankGroup() override { ++m_rankGroupRefreshes; }
    int rankGroupRefreshes() const { return m_rankGroupRefreshes.load(); }

    // Drops the ranking block the board pages keep from their last ranking
    // read, so that the next page reads the ranking again (a rankings model
    // changed an athlete's row). So far the resets are counted.
    void resetRankingBlock() override { ++m_rankingBlockResets; }
    int rankingBlockResets() const { return m_rankingBlockResets.load(); }

    // The command workers of boards 0 and 1 each sleep on a wake condition of
    // their own; the scheduler wakes one when its board's software timer
    // runs out. So far the wake-ups are counted. Boards outside 0 and 1 are
    // ignored.
    void wakeCommandWorker(int board);
    int commandWorkerWakeUps(int board) const;
    // Whether no command waits for the board. So far none ever does.
    bool hasNoPendingCommand(int board) const;

    // Drops the queued commands of that athlete's event from both board sets.
    void removeEventCommands(uint bibNumber, uint run, uint logicalChannel) override;
    QVector<EventCommands> removedEventCommands() const;
    // Drops the queued commands of the athlete from the queues of boards 0
    // and 1 (an absent key matches any); resetShown also forgets the athlete
    // a board shows. So far the requests are kept, oldest first.
    struct AthleteCommands
    {
        boost::optional<uint> bibNumber;
        boost::optional<uint> run;
        boost::optional<uint> logicalChannel;
        bool resetShown = false;
    };
    void dropAthleteCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                             const boost::optional<uint>& logicalChannel, bool resetShown = false) override;
    QVector<AthleteCommands> droppedAthleteCommands() const;
    // Shows again, on each board that shows that athlete, the command it
    // shows (the athlete's event changed). So far the requests are kept.
    void refreshAthlete(uint bibNumber, uint run) override;
    QVector<BoardAthlete> refreshedAthletes() const;
    // (C) Empties the command queue of board 0 or 1 before a stored result
    // is shown on it. So far the requests are kept, oldest first; the
    // commands already sent stay in sentCommands.
    void clearCommands(int board) override;
    QVector<int> clearedQueues() const;
    // (C) Whether board 0 shows the running time of that athlete: its last
    // command is 512 for the bib and run.
    bool isShowingRunningTime(uint bibNumber, uint run) const override;

    // The command each line shows now (line 0 is board 0: what the workers
    // call the board's last command; code 0 before the first), and the lock
    // a line is used under.
    DisplayboardCommand lineCommand(int line) const override;
    void setLineCommand(int line, const DisplayboardCommand& command);
    QMutex* lineMutex(int line) const override;
    // Runs the display function of that index (0 to 15) with a copy of the
    // command. So far the requests are kept.
    struct FunctionRun
    {
        int function = 0;
        DisplayboardCommand command;
    };
    void executeBdispFunction(int function, DisplayboardCommand command) override;
    QVector<FunctionRun> functionRuns() const;

    // Queues a command for the boards (nothing while the displayboard is
    // disabled): 512 shows the running time of a competitor. So far the
    // commands are kept, oldest first, and a command of board 0 or 1 counts
    // as shown at once: it becomes the command of that line.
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
        boost::optional<uint> value;
        bool flag = false;
    };
    void sendCommand(int board, uint code, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                     uint displayMode, const boost::optional<uint>& stopPause, const boost::optional<uint>& lapPause,
                     const boost::optional<uint>& value, bool flag) override;
    QVector<BoardCommand> sentCommands() const;
    // Holds the command lock of board 0 or 1 (2: both, board 0 first) while
    // a worker queues commands that belong together, so that no other
    // worker's command comes between them.
    void lockQueues(int index) override;
    void unlockQueues(int index) override;

    // The count (scheduler ticks of 10 ms) a result stays on the boards: it
    // is loaded into the result timers.
    uint resultHoldTime() const override { return m_resultHoldTime.load(); }
    void setResultHoldTime(uint count) { m_resultHoldTime.store(count); }

    // Blanks all boards (nothing while the displayboard is disabled); lets
    // them show again and clears the disabled flag. So far the requests are
    // counted.
    void clear(bool setCleared, bool isClearNoName) override;
    int clearRequests() const { return m_clearRequests.load(); }
    void reenable(bool refresh, bool resendLastCommand) override;
    int reenableRequests() const { return m_reenableRequests.load(); }
    // Set by reenable, cleared when the selected boards are gone through.
    bool isReenabled() const override { return m_isReenabled.load(); }
    // (keys) Whether the boards are blanked: set by a clear that asks for
    // it, cleared by reenable.
    bool isCleared() const override { return m_isCleared.load(); }

    // The boards' mode word: 0x200 while board 0 shows the running time of
    // an athlete, bit 0x20 while it follows one on course.
    uint modeWord() const override { return m_modeWord.load(); }
    void setModeWord(uint word) { m_modeWord.store(word); }

    // A disabled displayboard queues no command until it is re-enabled.
    bool isDisabled() const { return m_isDisabled.load(); }
    void setIsDisabled(bool value) override { m_isDisabled.store(value); }

    // Held while a command of board 0 or 1 runs; whoever holds both keeps
    // the board workers out (null for any other board).
    QMutex* commandMutex(int board) override;
    // Whether the displayboard key holds the boards on one athlete; the key
    // pressed again releases them. So far the releases are counted.
    bool isLocked() const override { return m_isLocked.load(); }
    void setIsLocked(bool value) { m_isLocked.store(value); }
    void handleLockKey() override;
    int lockKeyReleases() const { return m_lockKeyReleases.load(); }
    // (keys) The displayboard key on a board that holds an athlete, with
    // the athlete at the finish; and the athlete at the finish shown on a
    // board that holds none. So far the requests are kept, oldest first.
    struct AthleteRequest
    {
        int board = 0;
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };
    void handleLockKey(int board, uint bibNumber, uint run, uint logicalChannel) override;
    QVector<AthleteRequest> lockKeyRequests() const;
    void showCurrentAthlete(int board, uint bibNumber, uint run, uint logicalChannel) override;
    QVector<AthleteRequest> currentAthleteRequests() const;

    // Shows again, on every board, the command it shows now, built afresh
    // (the real-time ranking calls it after each reload of its rows). So
    // far the requests are counted.
    void redrawBoards() override { ++m_boardRedraws; }
    int boardRedraws() const { return m_boardRedraws.load(); }

    // The athlete each board slot shows last, and the running time it shows
    // of that athlete; slot 16 carries the race's athlete on course. So far
    // kept as given. A slot never given shows no athlete.
    BoardAthlete slotAthlete(uint slot) const override;
    void setSlotAthlete(uint slot, const boost::optional<uint>& bibNumber, uint run, qint64 runningTicks);
    // The running time in ticks of the athlete the slot shows; false (and
    // ticks untouched) when it shows none.
    bool getRunningTime(uint slot, qint64* ticks) const override;
    // The board pages that draw from the race's time-to-beat state.
    int timeToBeatPageCount() const override { return m_timeToBeatPageCount.load(); }
    void setTimeToBeatPageCount(int count) { m_timeToBeatPageCount.store(count); }

    // Rebuilds the display functions of the configured boards and checks the
    // selected boards (resetSpeed: back to their configured speed). So far
    // the requests are kept, oldest first.
    void recreateBdispFunctions() override;
    int bdispFunctionRebuilds() const { return m_bdispFunctionRebuilds.load(); }
    void checkSelectedDisplayboards(bool resetSpeed) override;
    QVector<bool> selectedDisplayboardChecks() const;

private:
    mutable QMutex m_mutex;
    BoardAthlete m_boardAthlete;
    BoardAthlete m_lockRequest;
    std::atomic<int> m_rankScrollSteps{0};
    std::atomic<int> m_rankGroupRefreshes{0};
    std::atomic<int> m_rankingBlockResets{0};
    std::atomic<int> m_clearRequests{0};
    std::atomic<int> m_reenableRequests{0};
    std::atomic<bool> m_isReenabled{false};
    std::atomic<bool> m_isCleared{false};
    QVector<AthleteRequest> m_lockKeyRequests;
    QVector<AthleteRequest> m_currentAthleteRequests;
    std::atomic<bool> m_isDisabled{false};
    std::atomic<bool> m_isLocked{false};
    std::atomic<int> m_lockKeyReleases{0};
    std::atomic<int> m_bdispFunctionRebuilds{0};
    std::atomic<int> m_boardRedraws{0};
    struct SlotState
    {
        BoardAthlete athlete;
        qint64 runningTicks = 0;
    };
    QHash<uint, SlotState> m_slots;
    std::atomic<int> m_timeToBeatPageCount{0};
    QVector<bool> m_selectedDisplayboardChecks;
    QVector<EventCommands> m_removedEventCommands;
    QVector<AthleteCommands> m_droppedAthleteCommands;
    QVector<BoardAthlete> m_refreshedAthletes;
    QVector<int> m_clearedQueues;
    std::array<DisplayboardCommand, LineCount> m_lineCommands;
    mutable std::array<QMutex, LineCount> m_lineMutexes;
    QVector<FunctionRun> m_functionRuns;
    QVector<BoardCommand> m_sentCommands;
    std::atomic<uint> m_resultHoldTime{0};
    std::atomic<uint> m_modeWord{0};

    struct CommandWorkerWake
    {
        mutable QMutex mutex;
        QWaitCondition condition;
        int wakeUps = 0;
    };
    static constexpr int BoardCount = 2;
    std::array<CommandWorkerWake, BoardCount> m_commandWorkerWakes;
    std::array<QMutex, BoardCount> m_commandMutexes;
};

} // namespace Kx::Qiv3::UI
