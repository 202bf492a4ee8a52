#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "prgs/singlestart/singlestartworker.h"
#include "prgs/programframe/workerkeypad.h"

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

private slots:
    // ---- Lap impulses, commands, states and the lap line ----
    // The lap display timer ran out: ends the held lap time unless the
    // worker ended it meanwhile.
    void onLapDisplayTimerRanOut();

private:
    // The keys that end the lap entry (Enter and Return always do): it has
    // no arrows.
    static constexpr quint64 LapEntryKeys = WorkerKeys::NumberEntry;

    void runNextNumber();
    void runRefresh();
    void onArrow(bool backward);
    // Whether every impulse is stored as skipped: a skip mode, or the edit
    // menu for an impulse without bib.
    bool skipsImpulse(const EventPtr& rawEvent) const;
    // The bib an impulse without its own goes to in automatic lap mode;
    // a generic lap takes the lap line's lap.
    uint autoLapBibNumber(const EventPtr& rawEvent) const;
    // The run an impulse is stored in: lapRun, or for a carried bib
    // without a race run the run the athlete is on.
    uint impulseRun(uint carriedBib) const;
    bool isImpulseDue() const;
    void announceRefreshedStatus();
    void queueLapEventOnBoard(const EventPtr& furthest);
    void showRankOf(const EventPtr& event);
    // Loads the lap display timer holding the result's bib and lap.
    void holdLapTime(const EventTimes& result, uint count);
    // Stops a held lap time and forgets its bib and lap; false when none
    // was held. The timer's hooks are called without the display lock:
    // the timer emits its end holding its own lock.
    bool stopHeldLapTime();
    void forgetShownLap();
    // The lap area takes no touch while the edit menu is open or a lap time
    // is held.
    bool isLapAreaLocked() const;
    // A field touched during a confirmation opens its own entry (key).
    void touchConfirmationField(int key);
    bool m_isLapTimeHeld = false;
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
    // The key a confirmation acts on, with the number typed (the lap's own
    // bib for a key the operator did not type), Alt typed with it, and the
    // mark of a confirmation without number after a copy.
    struct LapKey
    {
        uint number = 0;
        int key = 0;
        bool alt = false;
        bool isNoNumber = false;
    };
    // What the lap count made of a lap.
    enum class LapCount { StaysLap, BecameStop, Undone, KeptStop };
    bool hasLapToConfirm(const EventPtr& event);
    void endLapTimeNow();
    void takeExpectedAthlete(EventPtr& event, bool isManual);
    void numberGenericLap(EventPtr& event);
    void makeGenericAgain(EventPtr& event, uint assignedLap);
    bool handleDuplicateLap(EventPtr& event, const EventPtr& other);
    void queueLapOnBoard(const Entities::Event& event, const EventTimes& result);
    bool isOfStopWorkerAthlete(const Entities::Event& event) const;
    void queueLapResults(const Entities::Event& event);
    bool askLapNumber(EventPtr& event, const boost::optional<uint>& autoStoreTime, LapKey& key);
    static bool endsLapNumberEntry(const LapKey& key);
    void announceLapNumberEdit();
    EventPtr actOnLapKey(EventPtr& event, EventTimes& result, const LapKey& key, int state, int nextState);
    EventPtr confirmAgain(int state, const EventPtr& event);
    EventPtr endConfirmation(int state, int nextState, const EventPtr& event);
    bool renumberLap(EventPtr& event, uint number, const boost::optional<uint>& run);
    EventPtr renumberThenActOn(EventPtr& event, uint number, int key, int state);
    EventPtr confirmLapNumber(EventPtr& event, EventTimes& result, uint number, int state, int nextState);
    bool isGenericLapWithoutStart(const Entities::Event& event);
    EventPtr makeStartOfGenericLap(EventPtr& event, int state);
    LapCount applyLapCount(EventPtr& event, EventTimes& result, uint total, bool newRunIfUndone);
    void printLapTimes(const EventPtr& event, const EventTimes& result) const;
    EventPtr moveLapAlongList(EventPtr& event, bool upwards, int state);
    void showRankAfterLapWentAway(uint bibNumber, uint run);
    EventPtr annulLap(EventPtr& event, int state);
    EventPtr skipLap(EventPtr& event, bool withWaiting, int state);
    EventPtr requeueLap(EventPtr& event, int state);
    EventPtr storeLapAndCopy(EventPtr& event, EventTimes& result, int state);
    EventPtr correctLapTime(EventPtr& event, EventTimes& result, int state, int nextState);
    EventPtr enterLap(EventPtr& event, uint number, int state);
    mutable QMutex m_lapEventMutex;
    EventPtr m_currentLapEvent;
    EventTimes m_currentResult;
    // The last event put on the first board, to send none twice.
    ShownEventCopy m_lastShownLap;

    // ---- Lap line editing ----
    // One pass of NUMBER_ENTRY: the number typed, the lap it works on, the
    // key that ended the entry, and the line's number and run before it.
    struct LapEdit
    {
        uint number = 0;
        uint lap = 0;
        EntryAnswer answer;
        uint numberBefore = 0;
        uint runBefore = 0;
    };
    EntryAnswer askLapNumber(uint initial);
    void takeRunOfTypedNumber(uint number, uint lap);
    // The bib's next run without that lap; 0 past the last run.
    uint nextLapRunOf(uint number, uint lap) const;
    // The arrows step the number and enter it again until another key ends
    // the entry.
    void followArrows(LapEdit& edit);
    // The stored lap of the bib on the lap as the line shows it: its time
    // and rank, or blanks.
    void showStoredLap(uint bibNumber, uint lap);
    void showExistingLap(const EventPtr& event);
    EventPtr lapEventOf(uint bibNumber, uint lap) const;
    void endEntryPass(int state);
    void actOnEntryKey(LapEdit& edit);
    void confirmLapNumber(const LapEdit& edit, EventPtr& event);
    void annulTypedLap(uint number, EventPtr& event);
    void substituteLapNumber(uint number, uint lap, EventPtr& event);
    void showLapAfterSubstitute(uint substitute, uint lap);
    // The bib's times up to his stored lap, on the printer.
    void printLapTimes(uint bibNumber, uint lap) const;
    void correctLapTime(uint number, uint lap, EventPtr& event);
    void resendLap(uint number, uint lap);
    // The lap entry; false when it ended with a key the pass acts on.
    bool enterLap(LapEdit& edit);
    // In a race that shows totals and counts the run for them, the lap's
    // ranking rows go and the athlete's furthest event is ranked instead.
    void forgetLapInTotal(uint bibNumber, uint run, uint logicalChannel);
    // Board 0 shows the athlete's running time again when it showed that
    // lap; any other board showing him is refreshed.
    void showRunningTimeOrRefresh(uint bibNumber, uint run, uint logicalChannel);
    bool boardShowsLap(uint bibNumber, uint run, uint logicalChannel) const;

    std::atomic<uint> m_lapNumber{0};
    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_lapChannel{1};
    std::atomic<uint> m_lapRun{1};
};

} // namespace Kx::Qiv3::UI
