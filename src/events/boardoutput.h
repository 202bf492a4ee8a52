#pragma once

#include "events/displayboardcommand.h"
#include "events/raceproperty.h"

#include <QMutex>
#include <QObject>
#include <QTcpServer>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// The displayboards of the open race as the event handler, the models, the
// rankings, the race and the timing programs drive them: the commands they
// queue, the athletes the boards hold and the locks they take. The
// displayboard subsystem implements it; the race owns it and publishes it as
// "displayboard". The boards are reached over TCP: the object is the server
// they connect to.
class BoardOutput : public QTcpServer
{
    Q_OBJECT
    // How long a finish and a lap stay on the boards, in seconds. Kept as the
    // count of 10 ms scheduler ticks a board set's hold timer is loaded with
    // (stopHold, lapHold), which is what the programs pass with a time.
    Q_PROPERTY(uint stopPause READ stopPause WRITE setStopPause NOTIFY stopPauseChanged)
    Q_PROPERTY(uint lapPause READ lapPause WRITE setLapPause NOTIFY lapPauseChanged)
    KX_RACE_PROPERTY(bool, showLap, setShowLap, false, showLapOnDisplayboardChanged)
    // How far the running time shown lags behind the true one, in
    // milliseconds; kept in ticks.
    Q_PROPERTY(qlonglong tickDelay READ tickDelay WRITE setTickDelay NOTIFY tickDelayChanged)

public:
    // An athlete as the boards know it: no bib means none.
    struct BoardAthlete
    {
        boost::optional<uint> bibNumber;
        uint run = 0;
    };

    // Board sets 0 and 1 each have their own command queue; board lines 0
    // to 15 each show one page.
    static constexpr int BoardSetCount = 2;
    static constexpr int BoardLineCount = 16;
    // The slot that carries the race's athlete on course.
    static constexpr uint RunningAthleteSlot = 16;

    // Hold counts are in scheduler ticks of 10 ms, hundredths of a second.
    static constexpr uint HoldTicksPerSecond = 100;
    static constexpr qlonglong TicksPerMillisecond = 50;

    explicit BoardOutput(QObject* parent = nullptr) : QTcpServer(parent) {}

    // The setters of the converted settings store only a changed value and
    // announce nothing: the settings page that writes them reads them back
    // itself.
    uint stopPause() const { return stopHold() / HoldTicksPerSecond; }
    void setStopPause(uint seconds) { storeSeconds(m_stopHold, seconds); }
    uint stopHold() const { return m_stopHold.load(std::memory_order_relaxed); }
    void setStopHold(uint count) { m_stopHold.store(count, std::memory_order_relaxed); }
    uint lapPause() const { return lapHold() / HoldTicksPerSecond; }
    void setLapPause(uint seconds) { storeSeconds(m_lapHold, seconds); }
    uint lapHold() const { return m_lapHold.load(std::memory_order_relaxed); }
    void setLapHold(uint count) { m_lapHold.store(count, std::memory_order_relaxed); }
    qlonglong tickDelay() const { return tickDelayTicks() / TicksPerMillisecond; }
    void setTickDelay(qlonglong milliseconds)
    {
        if (milliseconds != tickDelay())
            m_tickDelayTicks.store(milliseconds * TicksPerMillisecond, std::memory_order_relaxed);
    }
    qlonglong tickDelayTicks() const { return m_tickDelayTicks.load(std::memory_order_relaxed); }
    void setTickDelayTicks(qlonglong ticks) { m_tickDelayTicks.store(ticks, std::memory_order_relaxed); }
    // How long each page of the rolling ranking stays, in hundredths of a
    // second: what the race keeps of it.
    virtual uint pauseScrollHundredths() const = 0;
    virtual void setPauseScrollHundredths(uint hundredths) = 0;

    // The athlete board 0 holds.
    virtual BoardAthlete boardAthlete() const = 0;
    // The athlete a board slot shows last, and the running time in ticks it
    // shows of it (false, ticks untouched, when it shows none).
    virtual BoardAthlete slotAthlete(uint slot) = 0;
    virtual bool getRunningTime(uint slot, qint64* ticks) = 0;
    // The board pages that draw from the race's time-to-beat state.
    virtual int timeToBeatPageCount() const = 0;

    // Sets the group filter of the board's ranking to the group of the bib
    // it shows, after the groups model rebuilt its groups.
    virtual void refreshRankGroup() = 0;
    // Drops the ranking block the board pages keep from their last ranking
    // read, so that the next page reads the ranking again.
    virtual void resetRankingBlock() = 0;
    // Shows again, on every board, the command it shows now, built afresh.
    virtual void redrawBoards() = 0;

    // Drops the queued commands of that athlete's event from both board sets.
    virtual void removeEventCommands(uint bibNumber, uint run, uint logicalChannel) = 0;
    // Drops the queued commands of the athlete from the queues of both board
    // sets (an absent key matches any); stopHold also ends the hold of a
    // board set that shows a matching command.
    virtual void removeCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                                const boost::optional<uint>& logicalChannel, bool stopHold = false) = 0;
    // Shows again, on each board that shows that athlete, the command it
    // shows (the athlete's event changed).
    virtual void refreshAthlete(uint bibNumber, uint run) = 0;
    // Empties the command queue of board 0 or 1 before a stored result is
    // shown on it.
    virtual void clearCommands(int board) = 0;
    // Drops the queued commands of that code from the queue of board 0 or 1
    // (a newer athlete replaces those still waiting).
    virtual void dropQueuedCommands(int board, uint code) = 0;
    // Whether board 0 shows the running time of that athlete.
    virtual bool isShowingRunningTime(uint bibNumber, uint run) const = 0;

    // The command a board set executed last (code 0 before the first).
    virtual DisplayboardCommand currentCommand(int boardSet) const = 0;
    // Held by every operation on a board set's queue and while its commands
    // run (recursive; null for any other board set). Whoever takes both
    // takes set 0 first.
    virtual QMutex* boardSetMutex(int boardSet) const = 0;
    // The answer of the page active on the board line (0 to 15) to the
    // command; invalid when the line shows no page.
    virtual QVariant executeBdispFunction(int line, DisplayboardCommand command) = 0;
    // Whether the board line (0 to 15) shows a page.
    virtual bool hasActiveFunction(uint line) const = 0;
    // Stops the cyclic refresh of the refresh channel and forgets its
    // refreshers.
    virtual void resetBoard(int channel) = 0;

    // Queues a command for a board set and shows it at once unless a hold
    // runs (nothing while the boards are cleared or closing). The hold of a
    // finish (stopHold) or of any other time (lapHold) is in scheduler
    // ticks; programState and programFlag are the show-jumping worker's.
    virtual void sendCommand(int boardSet, uint code, const boost::optional<uint>& bibNumber, uint run,
                             uint logicalChannel, uint displayMode, const boost::optional<uint>& stopHold,
                             const boost::optional<uint>& lapHold, const boost::optional<qint64>& programState,
                             bool programFlag) = 0;
    // Holds the command lock of board 0 or 1 (2: both, board 0 first) while
    // a worker queues commands that belong together.
    virtual void lockQueues(int index) = 0;
    virtual void unlockQueues(int index) = 0;
    // The count (scheduler ticks of 10 ms) a result stays on the boards.
    virtual uint resultHoldTime() const = 0;

    // Blanks all boards; lets them show again.
    virtual void clear(bool setCleared, bool isClearNoName) = 0;
    virtual void reenable(bool refresh, bool resendLastCommand) = 0;
    virtual bool isReenabled() const = 0;
    virtual bool isCleared() const = 0;
    // Gives the boards the display functions (one id per board) that a
    // program's configuration asks for; isNewRace: the race is being
    // created.
    virtual void applyPreset(const QVector<int>& functions, bool isNewRace) = 0;
    // The boards' mode word: 0x200 while board 0 shows the running time of
    // an athlete, bit 0x20 while it follows one on course.
    virtual uint modeWord() const = 0;
    // Set by the race when it closes: from then on nothing is queued,
    // cleared or re-enabled.
    virtual void setIsClosing(bool value) = 0;

    // The displayboard key: whether it holds the boards on one athlete, its
    // release, its press on a board that holds an athlete, and the athlete
    // at the finish shown on a board that holds none.
    virtual bool isLocked() const = 0;
    virtual void handleLockKey() = 0;
    virtual void handleLockKey(int board, uint bibNumber, uint run, uint logicalChannel) = 0;
    virtual void showCurrentAthlete(int board, uint bibNumber, uint run, uint logicalChannel) = 0;

    // Rebuilds the display functions of the configured boards and checks the
    // selected boards (resetSpeed: back to their configured speed).
    virtual void recreateBdispFunctions() = 0;
    virtual void checkSelectedDisplayboards(bool resetSpeed) = 0;

    // Whether a start clock is among the selected boards (as the last check
    // found), and a frame for it on the board channel, closed with ETX and
    // the check byte. Boards without that check have no start clock.
    virtual bool hasStartClock() const { return false; }
    virtual void sendStartClockFrame(const QByteArray& frame) { Q_UNUSED(frame) }

    // Holds the queues of the index (lockQueues) for its lifetime; nothing
    // without a board.
    class QueuesLocker
    {
    public:
        QueuesLocker(BoardOutput* board, int index) : m_board(board), m_index(index)
        {
            if (m_board)
                m_board->lockQueues(m_index);
        }
        ~QueuesLocker()
        {
            if (m_board)
                m_board->unlockQueues(m_index);
        }
        QueuesLocker(const QueuesLocker&) = delete;
        QueuesLocker& operator=(const QueuesLocker&) = delete;

    private:
        BoardOutput* const m_board;
        const int m_index;
    };

signals:
    void stopPauseChanged();
    void lapPauseChanged();
    void showLapOnDisplayboardChanged();
    void tickDelayChanged();

protected:
    // A value in seconds kept as hold ticks.
    static void storeSeconds(std::atomic<uint>& hold, uint seconds)
    {
        if (seconds != hold.load(std::memory_order_relaxed) / HoldTicksPerSecond)
            hold.store(seconds * HoldTicksPerSecond, std::memory_order_relaxed);
    }

private:
    std::atomic<uint> m_stopHold{9 * HoldTicksPerSecond};
    std::atomic<uint> m_lapHold{9 * HoldTicksPerSecond};
    std::atomic<qlonglong> m_tickDelayTicks{100 * TicksPerMillisecond};

public:
    // Appends a dual-lane program's command (its couple's statuses and bibs
    // included) to the queue of its board set (command.boardIndex). Boards
    // that keep no dual-lane queue take nothing.
    virtual void queueCommand(const DisplayboardCommand& command) { Q_UNUSED(command) }
    // Marks the boards as cleared (a following reenable shows them again)
    // without blanking them.
    virtual void setIsCleared(bool value) { Q_UNUSED(value) }

    // A start shown before its running time reaches zero waits for it: the
    // delay still pending (ticks; 0 when none). The stopwatch's running-time
    // refresh clears it when it shows the start again at zero.
    qint64 pendingStartDelay() const { return m_pendingStartDelay.load(std::memory_order_relaxed); }
    void setPendingStartDelay(qint64 ticks) { m_pendingStartDelay.store(ticks, std::memory_order_relaxed); }
    // Clears the delay; true for the one caller that found it pending.
    bool takePendingStartDelay() { return m_pendingStartDelay.exchange(0, std::memory_order_relaxed) != 0; }

private:
    std::atomic<qint64> m_pendingStartDelay{0};
};

} // namespace Kx::Qiv3::UI
