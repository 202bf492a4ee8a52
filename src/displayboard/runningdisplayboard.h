#pragma once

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
class RunningDisplayboard : public QObject
{
    Q_OBJECT

public:
    // An athlete as the boards know it: no bib means none.
    struct BoardAthlete
    {
        boost::optional<uint> bibNumber;
        uint run = 0;
    };

    // One removeEventCommands request as it was made.
    struct EventCommands
    {
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };

    explicit RunningDisplayboard(QObject* parent = nullptr);

    // The athlete board 0 holds.
    BoardAthlete boardAthlete() const;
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

    // The command workers of boards 0 and 1 each sleep on a wake condition of
    // their own; the scheduler wakes one when its board's software timer
    // runs out. So far the wake-ups are counted. Boards outside 0 and 1 are
    // ignored.
    void wakeCommandWorker(int board);
    int commandWorkerWakeUps(int board) const;
    // Whether no command waits for the board. So far none ever does.
    bool hasNoPendingCommand(int board) const;

    // Drops the queued commands of that athlete's event from both board sets.
    void removeEventCommands(uint bibNumber, uint run, uint logicalChannel);
    QVector<EventCommands> removedEventCommands() const;

    // Blanks all boards; lets them show again. So far the requests are
    // counted.
    void clear(bool setCleared, bool isClearNoName);
    int clearRequests() const { return m_clearRequests.load(); }
    void reenable(bool refresh, bool resendLastCommand);
    int reenableRequests() const { return m_reenableRequests.load(); }

private:
    mutable QMutex m_mutex;
    BoardAthlete m_boardAthlete;
    BoardAthlete m_lockRequest;
    std::atomic<int> m_rankScrollSteps{0};
    std::atomic<int> m_clearRequests{0};
    std::atomic<int> m_reenableRequests{0};
    QVector<EventCommands> m_removedEventCommands;

    struct CommandWorkerWake
    {
        mutable QMutex mutex;
        QWaitCondition condition;
        int wakeUps = 0;
    };
    static constexpr int BoardCount = 2;
    std::array<CommandWorkerWake, BoardCount> m_commandWorkerWakes;
};

} // namespace Kx::Qiv3::UI
