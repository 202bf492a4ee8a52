#pragma once

#include "events/displayboardcommand.h"
#include "events/raceproperty.h"

#include <QMutex>
#include <QObject>
#include <QTcpServer>

#include <boost/optional.hpp>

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
    // How long a finish and a lap stay on the boards, in hundredths of a
    // second; race settings.
    KX_RACE_PLAIN_PROPERTY(uint, stopPause, setStopPause, 0)
    KX_RACE_PLAIN_PROPERTY(uint, lapPause, setLapPause, 0)
    KX_RACE_PLAIN_PROPERTY(bool, showLap, setShowLap, false)
    // How far the running time shown lags behind the true one, in ticks.
    KX_RACE_PLAIN_PROPERTY(qlonglong, tickDelay, setTickDelay, 5000)

public:
    // An athlete as the boards know it: no bib means none.
    struct BoardAthlete
    {
        boost::optional<uint> bibNumber;
        uint run = 0;
    };

    static constexpr int LineCount = 2;
    static constexpr int DisplayFunctionCount = 16;
    // The slot that carries the race's athlete on course.
    static constexpr uint RunningAthleteSlot = 16;

    explicit BoardOutput(QObject* parent = nullptr) : QTcpServer(parent) {}

    // The athlete board 0 holds.
    virtual BoardAthlete boardAthlete() const = 0;
    // The athlete a board slot shows last, and the running time in ticks it
    // shows of it (false, ticks untouched, when it shows none).
    virtual BoardAthlete slotAthlete(uint slot) const = 0;
    virtual bool getRunningTime(uint slot, qint64* ticks) const = 0;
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
    // Drops the queued commands of the athlete from the queues of boards 0
    // and 1 (an absent key matches any); resetShown also forgets the athlete
    // a board shows.
    virtual void dropAthleteCommands(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
                                     const boost::optional<uint>& logicalChannel, bool resetShown = false) = 0;
    // Shows again, on each board that shows that athlete, the command it
    // shows (the athlete's event changed).
    virtual void refreshAthlete(uint bibNumber, uint run) = 0;
    // Empties the command queue of board 0 or 1 before a stored result is
    // shown on it.
    virtual void clearCommands(int board) = 0;
    // Whether board 0 shows the running time of that athlete.
    virtual bool isShowingRunningTime(uint bibNumber, uint run) const = 0;

    // The command each line shows now (line 0 is board 0), and the lock a
    // line is used under.
    virtual DisplayboardCommand lineCommand(int line) const = 0;
    virtual QMutex* lineMutex(int line) const = 0;
    // Runs the display function of that index (0 to 15) with the command.
    virtual void executeBdispFunction(int function, DisplayboardCommand command) = 0;
    // Stops the cyclic refresh of the refresh channel and forgets its
    // refreshers.
    virtual void resetBoard(int channel) = 0;

    // Queues a command for the boards (nothing while they are disabled).
    virtual void sendCommand(int board, uint code, const boost::optional<uint>& bibNumber, uint run,
                             uint logicalChannel, uint displayMode, const boost::optional<uint>& stopPause,
                             const boost::optional<uint>& lapPause, const boost::optional<uint>& value,
                             bool flag) = 0;
    // Holds the command lock of board 0 or 1 (2: both, board 0 first) while
    // a worker queues commands that belong together.
    virtual void lockQueues(int index) = 0;
    virtual void unlockQueues(int index) = 0;
    // The count (scheduler ticks of 10 ms) a result stays on the boards.
    virtual uint resultHoldTime() const = 0;

    // Blanks all boards; lets them show again and clears the disabled flag.
    virtual void clear(bool setCleared, bool isClearNoName) = 0;
    virtual void reenable(bool refresh, bool resendLastCommand) = 0;
    virtual bool isReenabled() const = 0;
    virtual bool isCleared() const = 0;
    // The boards' mode word: 0x200 while board 0 shows the running time of
    // an athlete, bit 0x20 while it follows one on course.
    virtual uint modeWord() const = 0;
    // A disabled displayboard queues no command until it is re-enabled.
    virtual void setIsDisabled(bool value) = 0;
    // Held while a command of board 0 or 1 runs (null for any other board).
    virtual QMutex* commandMutex(int board) = 0;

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
};

} // namespace Kx::Qiv3::UI
