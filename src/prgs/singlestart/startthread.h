#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"
#include "prgs/singlestart/singlestartworker.h"

#include <QMutex>
#include <QPair>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// The start worker of the single-start and group-start program: it takes the
// start impulses and keeps the number and run expected at the start. In group
// start the number is the 1-based group number.
//
// Other threads read the current numbers without a lock, so each one is a
// single atomic word.
class StartThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit StartThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~StartThread() override;

    static const Profile& workerProfile();
    // The states of its own beside the shared ones.
    enum StartState : int {
        EVENT_NO_NUMBER_EDIT = 3,
        REQUEUE = 9
    };

    uint startNumber() const { return m_startNumber.load(std::memory_order_relaxed); }
    void setStartNumber(uint number) { m_startNumber.store(number, std::memory_order_relaxed); }

    uint startRun() const { return m_startRun.load(std::memory_order_relaxed); }
    void setStartRun(uint run) { m_startRun.store(run, std::memory_order_relaxed); }

    // The athlete's category (its group); -1 in forerunner mode.
    int category() const { return m_category.load(std::memory_order_relaxed); }
    void setCategory(int category) { m_category.store(category, std::memory_order_relaxed); }

    // Puts a started bib into the group of the worker's category (none in
    // forerunner mode, without a category or without a bib) and sends the
    // groups over an active link. currentGroup() lists every bib offered,
    // in the order given.
    void addToCurrentGroup(uint bibNumber, int run);
    QVector<QPair<uint, int>> currentGroup() const;

    // Set by the event handler when it hands the worker an impulse.
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

    void reinitialise() override;

    // ---- Impulses, states and the next athlete (startthread.cpp,
    // startthreadimpulse.cpp) ----

    // The start event shown or edited; null when none.
    EventPtr currentEvent() const;
    // Makes the event the current one and shows its time (forceTime: the
    // time even of a start marked as not started).
    void setCurrentEvent(const EventPtr& event, bool forceTime);
    void showStartTime(bool forceTime);

    // The planned start of startNumber, in ticks.
    boost::optional<qint64> plannedStartTime() const;
    void setPlannedStartTime(const boost::optional<qint64>& ticks);

    // Set when an impulse was put back into the start buffer for another
    // number; cleared by the refresh.
    bool isRequeued() const { return m_isRequeued.load(); }
    void setIsRequeued(bool value) { m_isRequeued.store(value); }

    using SingleStartWorker::setPreviousState;
    using SingleStartWorker::previousState;
    using SingleStartWorker::setWorkerState;

    // Whether a bib has a start in the run, the start flags under that mask
    // not counting.
    bool hasStart(uint bibNumber, uint run, qint64 nandMask) const;
    // The Gundersen rule of a did-not-start: false (and the operator told)
    // for the reference athlete of a group from the second run on.
    bool isDnsAllowed(uint bibNumber, uint run);
    void showCategory();
    // Serial output and printed line of a start event that stands.
    void outputStartEvent(const EventPtr& event);
    void clearAthleteOnDisplayboard(uint bibNumber, uint run, bool onlyClear);
    // Posts a refresh to the stop and then the lap worker.
    void refreshStopAndLap() const;

    // ---- Number entry: states 1, 2 and 3 and the substitute dialog
    // (startthreadentry.cpp) ----
    // The number the next entry starts from; kept from turn to turn. Code 1
    // and a stored impulse set it to the number they start from.
    uint entryNumber() const { return m_entryNumber.load(); }
    void setEntryNumber(uint number) { m_entryNumber.store(number); }
    // previousState of a number changed inside the event entry and not
    // assigned yet: the next confirmation checks it for a conflict.
    static constexpr int NUMBER_CHANGED_IN_ENTRY = 6;

public slots:
    void onStartNumberCheckFocus();
    void onStartTimeCheckFocus();
    void onStartRunCheckFocus();
    void onForerunnerEnabledChanged(bool isEnabled);
    void declareDNS();
    void skipEvent();
    void onArrDown();
    void onArrUp();
    void onNextItemSelected(int bibNumber, int run, int logicalChannel) override;
    // The category box: a group number, forerunner on or off, or none.
    void editCategory();

signals:
    void startNumberChanged(const QString& text);
    void startTimeChanged(const QString& text);
    void startRunChanged(const QString& text);
    void categoryChanged(const QString& text);
    void forceFocusTxtStartNumber();
    void forceFocusTxtStartRun();
    void forceFocusTxtStartTime();
    void forceFocusTxtStartCategory();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

    // ---- Impulses, states and the next athlete ----
    void startProcessing() override;
    void handleNumber(const MailboxCommand& command) override;
    void handleNumberEntry() override;
    void handleSettingsChanged() override;
    void handleRefresh() override;
    void handleNextNumber() override;
    void handleNewEvent() override;
    void runState(int state) override;

    // ---- Number entry (startthreadentry.cpp): one turn of state 1, 2 or
    // 3 each. runEntryState (startthread.cpp) is to call the one of its
    // state; code 1 sets entryNumber to startNumber first (and clears the
    // current event), a start stored for state 2 sets it to the stored
    // number ----
    void runNumberEntry();
    void runEventNumberEdit();
    void runEventNoNumberEdit();

private:
    // ---- Impulses, states and the next athlete ----
    uint nextStartAfter(uint bibNumber, bool refresh, bool backward);
    void readPlannedStartTime();
    void decideBib(const EventPtr& rawEvent);
    void continueAfterStore(EventPtr& event, uint storedNumber);
    void runWaitWindowWithoutNumber(EventPtr& event);
    void runWaitWindowWithNumber(EventPtr& event);
    void skipStoredEvent(EventPtr& event);
    bool isAnnulled(const EventPtr& event) const;
    void showStartedAthlete();
    void chooseNextNumber();
    void refreshShownStart();
    void requeueLastImpulse();
    void announceSelected(bool withSignals);
    void moveStartNumber(bool backward);
    bool isForerunnerShown() const;
    bool isProgramInEditOrSkipAll() const;
    void runEntryState(int state);

    mutable QMutex m_shownMutex;
    EventPtr m_currentEvent;
    boost::optional<qint64> m_plannedStartTime;
    std::atomic<bool> m_isRequeued{false};
    // The run last applied, against which a settings change is compared.
    std::atomic<uint> m_lastAppliedRun{1};
    EventPtr m_lastRawEvent;

    // ---- Number entry ----
    EntryAnswer askNumber(int state);
    EntryAnswer askRun(int state, uint runAtEntry);
    EventPtr startOf(uint bibNumber, uint run) const;
    bool hasStop(uint bibNumber, uint run, qint64 nandMask = EventFlags::EDIT_EXCLUDED_FLAGS) const;
    uint nextRunOf(uint bibNumber) const;
    uint startLineType() const;
    void purgeRanking(uint bibNumber, uint run, uint runTested) const;
    void purgeAnnulledStart(const EventPtr& start, uint runTested);
    void keepRunOfRace();
    void refreshNextStartingList() const;
    void chooseAfterEntry(uint number);
    void goToRefresh(int previous);
    void disarmEntryTimeout();
    // NUMBER_ENTRY
    void handleNumberEntryKey(uint number, int key, bool alt, uint runAtEntry);
    void offerNumber(uint number);
    void confirmNumber(uint number, uint runAtEntry);
    void annulChosenStart(uint number, bool alt);
    void substituteOrDuplicate(uint number, bool alt);
    void declareNumberNotStarted(uint number);
    void editStartTime(uint number, bool alt);
    void correctStartTime(const EventPtr& start, uint number, uint run);
    void resendStart(uint number);
    void runSubstituteDialog(uint number, const EventPtr& start);
    void moveStartToNumber(const EventPtr& start, uint substitute);
    void followStopWorkerToSubstitute(uint replaced, uint substitute);
    void reprintAfterSubstitute(uint bibNumber);
    void showResultAgain(uint bibNumber, uint run);
    // EVENT_NUMBER_EDIT and EVENT_NO_NUMBER_EDIT
    void assignNumber(EventPtr& event, uint number, int target, uint runAtEntry);
    void resolveTakenNumber(EventPtr& event, uint number, EventPtr& start, int target);
    void acceptAssignment(int target);
    void retryEntry(int marker);
    bool giveEventNumber(EventPtr& event, uint number);
    void followStopWorker(uint number, uint runAtEntry);
    void moveEntryNumber(bool upwards);
    void annulCurrentEvent(EventPtr& event, uint number);
    void skipCurrentEvent(EventPtr& event, bool alt);
    void confirmNumberless(EventPtr& event, uint number, int key);

    std::atomic<uint> m_entryNumber{0};

    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_startNumber{0};
    std::atomic<uint> m_startRun{1};
    std::atomic<int> m_category{0};
    mutable QMutex m_groupMutex;
    QVector<QPair<uint, int>> m_currentGroup;
};

} // namespace Kx::Qiv3::UI
