#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "prgs/singlestart/singlestartworker.h"

#include <QMutex>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// The lap worker of the single-start and group-start program: it takes the
// intermediate impulses, stores them for the athlete of the lap line (or
// the one the impulse carries), has them confirmed, turns the lap that
// completes an athlete's lap count into his finish and lets the operator
// edit the lap line.
//
// Other threads read the lap line's numbers without a lock, so each one is
// a single atomic word. The held lap time (the lap display timer and the
// shown bib and lap) changes only under the display lock.
class LapThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit LapThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~LapThread() override;

    static const Profile& workerProfile();
    // The states of its own beside the shared ones.
    enum LapState : int {
        AUTO_LAP = 10,
        MANUAL_LAP = 11
    };
    // The application's software timer that holds a shown lap time.
    static constexpr int LapDisplayTimer = 19;

    // The athlete of the lap line (0: none), and the mark the event handler
    // sets when it hands the worker an impulse.
    uint lapNumber() const { return m_lapNumber.load(std::memory_order_relaxed); }
    void setLapNumber(uint number) { m_lapNumber.store(number, std::memory_order_relaxed); }
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }
    // The lap (logical channel) and the run of the lap line.
    uint lapChannel() const { return m_lapChannel.load(std::memory_order_relaxed); }
    void setLapChannel(uint channel) { m_lapChannel.store(channel, std::memory_order_relaxed); }
    uint lapRun() const { return m_lapRun.load(std::memory_order_relaxed); }
    void setLapRun(uint run) { m_lapRun.store(run, std::memory_order_relaxed); }
    // Whether the program numbers the laps by hand.
    bool isLapModeManual() const;

    void reinitialise() override;

    using SingleStartWorker::previousState;
    using SingleStartWorker::setPreviousState;
    using SingleStartWorker::setWorkerState;

    // ---- Lap impulses, commands, states and the lap line (lapthread.cpp) ----
    // A transition: the state is remembered as the previous one.
    void goToState(int state);
    // A key the confirmation decided on, which its next turn acts on without
    // asking (0: none); cleared on every idle turn.
    int pendingKey() const { return m_pendingKey.load(); }
    void setPendingKey(int key) { m_pendingKey.store(key); }
    // Set when a confirmation stored a copy of the impulse; cleared on every
    // idle turn.
    bool isCopyPending() const { return m_isCopyPending.load(); }
    void setIsCopyPending(bool value) { m_isCopyPending.store(value); }
    // The lap line: bib (none shows "0"), lap ("G" for the generic lap,
    // nothing for a lap turned into the finish; none is lap 1), time and
    // rank.
    void showLapBibNumber(const boost::optional<uint>& bibNumber);
    void showLapChannel(const boost::optional<uint>& logicalChannel);
    void clearLapLine(const boost::optional<uint>& bibNumber, const boost::optional<uint>& logicalChannel);
    // The event's time of day in the time field; none blanks it.
    void showEventTime(const EventPtr& event);
    // The result's time in the display mode's choice; with arm the time is
    // held on the line by the lap display timer. False when there was none.
    bool showLapTime(const EventTimes& result, bool arm);
    void showLapRank(const EventTimes& result);
    // The rank of the athlete's furthest lap or finish of the run, shown
    // again after one of his events changed or went away.
    void showFurthestLapRank(uint bibNumber, uint run);
    void setLapLine(uint bibNumber, uint run, uint logicalChannel, bool send);
    // The held lap time: whether the lap display timer runs, and the bib
    // and lap it holds.
    bool isLapTimeHeld() const;
    boost::optional<uint> shownBibNumber() const;
    boost::optional<uint> shownLapChannel() const;
    // Ends a held lap time at once when one is held; true when it did.
    bool endHeldLapTime();
    // Stores the impulse as skipped in the run the lap line or its bib
    // gives.
    void skipImpulse(const EventPtr& rawEvent);
    bool isLapBufferEmpty() const;
    // The event that the time field shows.
    EventPtr shownTimeEvent() const;

    // ---- Lap confirmation and lap count (lapthreadconfirm.cpp) ----
    // One turn of AUTO_LAP and of MANUAL_LAP on the current lap event.
    void runAutoLap();
    void runManualLap();
    // The lap event the two states confirm, set by the impulse intake.
    EventPtr currentLapEvent() const;
    void setCurrentLapEvent(const EventPtr& event);
    // Puts a lap event on the lap line and on the first board.
    void showLap(EventPtr& event, EventTimes& result, int state);
    // Confirms the event's number (automatically or through the operator's
    // entry); the event after it, null when it was annulled or skipped.
    EventPtr confirmLap(EventPtr& event, EventTimes& result, const boost::optional<uint>& autoStoreTime, int state,
                        int nextState);
    // Waits while the start area's entry holds the keys; a skip asked
    // meanwhile skips the event and ends in REFRESH.
    void waitStartWorker(EventPtr& event);
    // The athlete's lap count of the run: 0 while the race turns no lap
    // into a finish.
    uint totalLaps(uint bibNumber, uint run) const;

    // ---- Lap line editing (lapthreadentry.cpp) ----
    // One turn of NUMBER_ENTRY.
    void runNumberEntry();
    // The "%s exists!" box; true when the operator annulled the event.
    bool askEventExists(EventPtr& event);
    void declareDNF(uint bibNumber);
    void declareSkippedLap(uint bibNumber, uint run, uint logicalChannel, EventPtr event = EventPtr());

public slots:
    // No announcement while the program screen is being left.
    void eventReceived() override;
    void onLapNumberCheckFocus();
    void onLapTimeCheckFocus();
    void onLapCheckFocus();
    void onArrUp();
    void onArrDown();
    // Ends an open entry as the skip key; in the waiting window, skips the
    // event held.
    void skipEvent();
    void lapTimeDisplayTimerEnd();
    void onNextItemSelected(int bibNumber, int run, int logicalChannel) override;
    void onDeclareDNF();
    void onDeclareSkippedLap();

signals:
    void lapChanged(const QString& text);
    void lapNumberChanged(const QString& text);
    void lapRankChanged(const QString& text);
    void lapRunChanged(const QString& text);
    void lapTimeChanged(const QString& text);
    void forceFocusTxtLapNumber();
    void forceFocusTxtLap();
    void forceFocusTxtLapTime();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

    // ---- Lap impulses, commands and states ----
    void handleCommand(const MailboxCommand& command) override;
    void startProcessing() override;
    void handleNumberEntry() override;
    void handleRefresh() override;
    void handleEventChanged(const MailboxCommand& command) override;
    void handleLapEventChanged() override;
    void handleNewEvent() override;
    void runState(int state) override;

private:
    // ---- Lap impulses, commands, states and the lap line ----
    void runNextNumber();
    void runRefresh();
    void onArrow(bool backward);
    // The number the next pass of NUMBER_ENTRY starts from (code 1).
    std::atomic<uint> m_entryNumber{0};
    std::atomic<int> m_pendingKey{0};
    std::atomic<bool> m_isCopyPending{false};
    // The held lap time and the event of the time field.
    mutable QMutex m_displayMutex;
    boost::optional<uint> m_shownBibNumber;
    boost::optional<uint> m_shownLapChannel;
    EventPtr m_shownTimeEvent;

    // ---- Lap confirmation and lap count ----
    mutable QMutex m_lapEventMutex;
    EventPtr m_currentLapEvent;
    EventTimes m_currentResult;
    // QLAP_GENERIC while a manual confirmation numbered a generic lap.
    uint m_rememberedChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    // A copy of the last event put on the first board, to send none twice.
    EventPtr m_lastShownEvent;

    // ---- Lap line editing ----

    std::atomic<uint> m_lapNumber{0};
    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_lapChannel{1};
    std::atomic<uint> m_lapRun{1};
};

} // namespace Kx::Qiv3::UI
