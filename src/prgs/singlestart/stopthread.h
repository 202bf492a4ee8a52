#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "prgs/singlestart/singlestartworker.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

// The stop worker of the single-start and group-start program: it takes the
// finish impulses and keeps the athlete (or, in group start, the group)
// expected at the finish together with the finish it shows.
//
// Other threads read the numbers without a lock, so each one is a single
// atomic word. The shown finish changes only under the athlete lock, which
// those who decide on it hold as well; it is recursive so that the worker's
// own thread may take it again on the way.
class StopThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit StopThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~StopThread() override;

    static const Profile& workerProfile();
    // How many bibs the running list shows.
    static constexpr int RunningListLength = 6;

    uint stopNumber() const { return m_stopNumber.load(std::memory_order_relaxed); }
    void setStopNumber(uint number) { m_stopNumber.store(number, std::memory_order_relaxed); }

    uint stopGroupNumber() const { return m_stopGroupNumber.load(std::memory_order_relaxed); }
    void setStopGroupNumber(uint group) { m_stopGroupNumber.store(group, std::memory_order_relaxed); }

    uint stopRun() const { return m_stopRun.load(std::memory_order_relaxed); }
    void setStopRun(uint run) { m_stopRun.store(run, std::memory_order_relaxed); }

    QRecursiveMutex* athleteMutex() const { return &m_athleteMutex; }

    // The finish the time field shows; null when the field is blank.
    // setCurrentEvent stores it and shows it (forceTime: the time of day even
    // of a finish marked DNF, DNS or DSQ).
    Entities::EntityPtr<Entities::Event> currentEvent() const;
    void setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event, bool forceTime = false);

    // The start of the athlete on course, and the total of the athlete's
    // earlier runs when the race shows totals; read by the running-time
    // display.
    Entities::EntityPtr<Entities::Event> startEvent() const;
    boost::optional<qint64> startBaseTime() const;
    void setStart(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<qint64>& baseTime);
    // (keys) The last lap of the athlete on course, from which the running
    // time counts in the lap display mode; null when none is held.
    Entities::EntityPtr<Entities::Event> lastLapEvent() const
    {
        QMutexLocker lock(&m_startMutex);
        return m_lastLapEvent;
    }
    void setLastLapEvent(const Entities::EntityPtr<Entities::Event>& event)
    {
        QMutexLocker lock(&m_startMutex);
        m_lastLapEvent = event;
    }
    // Any thread: holds the athlete's furthest lap of the run (none when he
    // has none) when his is the start held; a new athlete's start lets go
    // of the lap held before.
    void holdLastLapOf(uint bibNumber, uint run);

    // Set by the event handler when it hands the worker an impulse.
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

    // The bib's result of the run after an impulse stored for it; false when
    // there is none. So far the requests are kept and none has a result.
    struct ResultRequest
    {
        uint bibNumber = 0;
        uint run = 0;
    };
    bool computeResult(uint bibNumber, uint run, EventTimes* result);
    QVector<ResultRequest> resultRequests() const;

    void reinitialise() override;

    using SingleStartWorker::previousState;
    using SingleStartWorker::setPreviousState;
    using SingleStartWorker::setWorkerState;

    // ---- Finish impulses, commands and states (stopthread.cpp; the
    // impulse itself: StopImpulse) ----
    // The bib whose finish was confirmed last: the next search for the
    // athlete expected starts after it. 0 = none.
    uint lastFinishedNumber() const { return m_lastFinishedNumber.load(); }
    void setLastFinishedNumber(uint bib) { m_lastFinishedNumber.store(bib); }
    // A key the review decided on, which the next review acts on without
    // asking; both cleared on every idle turn.
    int pendingKey() const { return m_pendingKey.load(); }
    bool isKeyPending() const { return m_isKeyPending.load(); }
    void setPendingKey(int key)
    {
        m_pendingKey.store(key);
        m_isKeyPending.store(true);
    }
    void clearPendingKey() { m_isKeyPending.store(false); }
    // Set when F3 stored the same impulse again for a second athlete;
    // cleared on every idle turn.
    bool isSameNumberConfirmed() const { return m_isSameNumberConfirmed.load(); }
    void setIsSameNumberConfirmed(bool value) { m_isSameNumberConfirmed.store(value); }
    // The finish a review runs on (EVENT_NUMBER_EDIT), set by the impulse.
    EventPtr finishUnderReview() const;
    void setFinishUnderReview(const EventPtr& event);
    // A transition: the state is remembered as the previous one.
    void goToState(int state);
    // The bib's stop event in the run whose flags have none of the mask's
    // bits (default: void and speed events left out); null when none.
    EventPtr stopOf(uint bibNumber, uint run, qint64 nandMask) const;
    // Whether an impulse would be stored for an athlete now: no automatic
    // skip, or semi-automatic skip with a number at the finish.
    bool storesImpulses() const;
    bool isStopBufferEmpty() const;

    // ---- Athlete at the finish and finish display (stopthreaddisplay.cpp)
    // ----
    // Shows a stored finish: number, time, rank, board result pages; false
    // when there is nothing to show. The result is filled.
    bool showStopEvent(EventPtr& event, EventTimes& result, bool useLastShown = true);
    void selectAthlete(uint bibNumber, uint run, bool send, bool onBoard);
    void selectGroup(uint group, uint run, bool onBoard);
    void resetAthlete();
    void clearResult(uint bibNumber);
    bool showStopTime(const EventTimes& result);
    void showTime(const boost::optional<qint64>& ticks);
    void showRank(const EventTimes& result);
    void clearCurrentEvent();
    void showCurrentEventStatus(bool forceTime);
    void showStopRun(uint run);
    void showStopNumber(uint bibNumber);
    // The rank of the athlete's furthest remaining event of the run, shown
    // again after one of his finishes went away.
    void showRankOfRemainingEvent(uint bibNumber, uint run);
    // The first entry of the finish list; bib 0 when it is empty.
    struct FinishEntry
    {
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
    };
    FinishEntry firstFinishEntry() const;
    // The entry of the finish list after (or before) the bib; bib 0 when none.
    FinishEntry finishEntryNextTo(uint bibNumber, uint run, bool backward) const;
    FinishEntry unfinishedFrom(FinishEntry entry, bool backward) const;
    FinishEntry settledFinishEntry(const std::function<FinishEntry()>& ask) const;
    // The run of the bib's entry in the finish list, else the bib's next
    // run at the finish.
    uint finishRunOf(uint bibNumber) const;
    // The last finish sent to the boards, to send none twice.
    EventPtr lastShownEvent() const;
    void resetLastShownEvent();

    // ---- Number entry and finish review (stopthreadentry.cpp) ----
    // One turn of NUMBER_ENTRY.
    void runNumberEntry();
    // The review of a stored finish; the finish in its state after the
    // review, null when it was annulled, skipped or had no channel.
    EventPtr reviewStopEvent(EventPtr& event, EventTimes& result, int nextState);
    // The "%s exists!" box; true when the operator annulled the finish.
    bool askEventExists(EventPtr& event);
    // The waiting window before a duplicate finish is handled.
    void waitStartWorker(EventPtr& event);
    // The result pages of a finish that an "exists" box shows on the first
    // board (the lap worker's too, for a lap turned into the finish).
    void queueStopResults(const Entities::Event& finish);

public slots:
    void onStopNumberCheckFocus();
    void onStopTimeCheckFocus();
    void onStopRunCheckFocus();
    // The finish list changed: shows it again.
    void onRunningListChanged();
    // The same, and with nobody expected at the finish, a look for the
    // athlete the list now holds.
    void onFinishListChanged();
    // Declares the athlete at the finish as not arrived.
    void declareDNF();
    // Ends an open entry as the Skip STOP key; in the waiting window, skips
    // the finish held.
    void skipEvent();
    void onArrUp();
    void onArrDown();
    void onNextItemSelected(int bibNumber, int run, int logicalChannel) override;

signals:
    void stopRunChanged(const QString& text);
    void stopNumberChanged(const QString& text);
    void stopTimeChanged(const QString& textTime, const QString& textDate);
    void stopRankChanged(const QString& text);
    void stopGroupLabelVisibleChanged(bool value);
    void noTotalVisibleChanged(bool value);
    void runningListChanged(const QString& text);
    void forceFocusTxtStopNumber();
    void forceFocusTxtStopRun();
    void forceFocusTxtStopTime();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

    // ---- Finish impulses, commands and states ----
    // The idle turn clears what the last review left before the command is
    // handled.
    void handleCommand(const MailboxCommand& command) override;
    void startProcessing() override;
    void handleNumber(const MailboxCommand& command) override;
    void handleNumberEntry() override;
    void handleSettingsChanged() override;
    void handleRefresh() override;
    void handleEventChanged(const MailboxCommand& command) override;
    void handleNewEvent() override;
    void runState(int state) override;

private:
    // Takes the impulses on the worker's thread.
    friend class StopImpulse;

    // ---- Finish impulses, commands and states ----
    // Whether the next athlete at the finish is taken from the finish list.
    bool searchesNextAthlete() const;
    // Codes 0 and 5: the athlete at the finish shown again with his running
    // time; isNumberCommand for code 0.
    void refreshAthleteAtFinish(bool isNumberCommand);
    void followStartWorkerAthlete();
    void renewRunningTime();
    // The athlete at the finish just finished elsewhere (code 7).
    void takeFinishedAthlete(EventPtr& stop);
    void chooseNextAthlete();
    void runEventNumberEdit();
    void refreshFinishArea();
    // Automatic skip of every impulse: "skip all", automatic skip or the
    // edit menu.
    bool skipsEveryImpulse() const;
    // The running-time refresh of the athlete on course (cyclic entry 0).
    static bool isRunningTimeRefreshActive();
    void stopRunningTimeRefresh() const;
    void startRunningTimeRefresh() const;
    std::atomic<uint> m_lastFinishedNumber{0};
    std::atomic<int> m_pendingKey{0};
    std::atomic<bool> m_isKeyPending{false};
    std::atomic<bool> m_isSameNumberConfirmed{false};
    // Set by a review that moved the athlete on into his next run; the
    // worker's own thread only.
    bool m_isMovedIntoNextRun = false;
    mutable QMutex m_reviewMutex;
    EventPtr m_finishUnderReview;

    // ---- Athlete at the finish and finish display ----
    // The run of the first board's last command; 0 before the first.
    uint lastBoardRun() const;
    // False when the waiting window skipped the finish.
    bool handleDuplicateFinish(EventPtr& event, const EventPtr& other);
    void takeNumberOff(EventPtr& event);
    bool isLastShown(const Entities::Event& event) const;
    void rememberShown(const Entities::Event& event);
    void showAthleteWithStart(uint bibNumber, uint run);
    void showAthleteWithoutStart(uint bibNumber, uint run, bool onBoard);
    void showGroupWithStart(uint group, uint run);
    void showGroupWithoutStart(uint group, bool onBoard);
    void startGroupRunningTime() const;
    // The group the arrow keys reach from the group at the finish.
    uint groupReachedBy(bool backward);
    void onArrow(bool backward);
    ShownEventCopy m_lastShown;

    // ---- Number entry and finish review ----
    void dropGroupAtFinish();
    EntryAnswer askStopNumber(uint initial, quint64 exitKeys, const boost::optional<uint>& timeout);
    EntryAnswer askStopRun(uint initial);
    // The bib's next run at the finish; the run given past the last one.
    uint nextRunAtFinish(uint bibNumber, uint fallback) const;
    // NUMBER_ENTRY
    void endNumberEntryPass(int state);
    void actOnNumberEntryKey(uint number, const EntryAnswer& answer, uint runBefore);
    void confirmTypedNumber(uint number, const EventPtr& finish, uint runBefore);
    void annulTypedFinish(uint number, EventPtr& finish);
    void declareTypedNotArrived(uint number, EventPtr finish);
    void correctTypedFinish(uint number, EventPtr finish);
    void substituteNumber(uint number, EventPtr finish);
    void moveFinishToNumber(EventPtr& finish, uint substitute, uint run);
    void showFinishAfterSubstitute(uint substitute, uint run);
    // The review
    bool reviewEntry(EventPtr& event, EntryAnswer& answer);
    EventPtr actOnReviewKey(EventPtr& event, EventTimes& result, const EntryAnswer& answer, int nextState);
    EventPtr reviewAgain(const EventPtr& event);
    EventPtr endReview(int state, const EventPtr& event);
    bool reassignFinish(EventPtr& event, uint number, const boost::optional<uint>& run);
    EventPtr reassignThenActOn(EventPtr& event, uint number, int key);
    EventPtr confirmFinish(EventPtr& event, EventTimes& result, uint number, int nextState);
    EventPtr replaceForerunnerFinish(EventPtr& event);
    EventPtr increaseRun(EventPtr& event, EventTimes& result);
    EventPtr moveFinishAlongList(EventPtr& event, bool upwards);
    EventPtr annulFinish(EventPtr& event);
    EventPtr skipFinish(EventPtr& event, bool withWaiting);
    EventPtr storeSecondFinish(EventPtr& event);
    EventPtr requeueFinish(EventPtr& event);
    EventPtr correctFinishTime(EventPtr& event);
    EventPtr enterFinishRun(EventPtr& event, uint number);

    // The number the next pass of NUMBER_ENTRY starts from.
    std::atomic<uint> m_entryNumber{0};

    std::atomic<bool> m_isEventPending{false};
    mutable QMutex m_resultMutex;
    QVector<ResultRequest> m_resultRequests;
    std::atomic<uint> m_stopNumber{0};
    std::atomic<uint> m_stopGroupNumber{0};
    std::atomic<uint> m_stopRun{1};
    mutable QRecursiveMutex m_athleteMutex;
    Entities::EntityPtr<Entities::Event> m_currentEvent;
    mutable QMutex m_startMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    boost::optional<qint64> m_startBaseTime;
    // (keys)
    Entities::EntityPtr<Entities::Event> m_lastLapEvent;
};

} // namespace Kx::Qiv3::UI
