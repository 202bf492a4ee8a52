#pragma once

#include "core/entities/entityptr.h"
#include "core/signalsema.h"
#include "core/sjenum.h"
#include "events/eventsstore.h"
#include "events/result.h"
#include "events/showjumpingrounds.h"
#include "prgs/programframe/programworker.h"

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class PrgShowJumping;
class PrintOutput;
class RunningRace;

// The worker of the show jumping program, on its thread "ShowJumpingThread":
// the program frame's loop (one mailbox command a turn, the pause and the
// quit), the worker's status and the current bib, the position kept across
// restarts, and the texts of the timing screen, which it publishes through
// the program object. It also keeps the trial on course that the running
// display reads from another thread: the start events of the two phases,
// the countdown and the first phase's time.
//
// Threads: construction on the user-interface thread; the loop and the
// slots on the worker's thread; the publications also on the running
// display's cyclic thread; the accessors on any thread.
class ShowJumpingThread : public ProgramWorker
{
    Q_OBJECT

public:
    // The worker's mailbox commands besides the frame's own.
    enum ShowJumpingCommand : int {
        NextBibCommand = 2,
        ResetCompetitorCommand = 12,
        RestoreRunCommand = 13,
        ReloadRunCommand = 15,
        RadioPenaltyCommand = 16,
        RenumberLapsCommand = 17,
        // The running display's limit bits for the current start: a is the
        // start's key, b the bits to set and the bits to clear.
        LimitFlagsCommand = 18
    };
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    // The application's software timers the worker loads and the running
    // display reads: the penalty shown on the boards, and the hold of an
    // intermediate time on the screen.
    static constexpr int PenaltyBoardTimer = 8;
    static constexpr int IntermediateTimer = 16;
    // The 10 ms steps a penalty is held on the boards.
    static constexpr uint PenaltyBoardCount = 300;
    // The 10 ms steps the time of phase 1 blinks on the screen after it.
    static constexpr uint Phase1TimeHold = 400;
    // The race settings of the position kept across restarts.
    static const QString CurrentBibNumberKey;
    static const QString CurrentRunKey;
    static const QString CurrentStatusKey;
    // The semaphore of the worker's key refresh.
    static constexpr SignalSema KeyRefreshSema = SignalSema(16);

    // prg and form may be null (a worker bound to no page).
    explicit ShowJumpingThread(PrgShowJumping* prg = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~ShowJumpingThread() override;

    // The start of phase 1 (runs up to 99) and of phase 2 (runs above 99).
    Entities::EntityPtr<Entities::Event> startEvent() const;
    void setStartEvent(const Entities::EntityPtr<Entities::Event>& event);
    Entities::EntityPtr<Entities::Event> phase2StartEvent() const;
    void setPhase2StartEvent(const Entities::EntityPtr<Entities::Event>& event);
    // The start event of the phase a run belongs to.
    Entities::EntityPtr<Entities::Event> startEventOfRun(uint run) const;
    // The start event of the horse on course: phase 1's while it runs
    // phase 1 (or its only phase), phase 2's while it runs phase 2, none
    // otherwise. A copy taken under the events lock.
    Entities::EntityPtr<Entities::Event> runningStartEvent() const;
    // The start event of the current trial's phase (phase 2's once the race
    // is in phase 2).
    Entities::EntityPtr<Entities::Event> getCurrentStartEvent() const;

    // The countdown before the start, in ticks; 0 while none is set.
    qint64 countdownTicks() const { return m_countdownTicks.load(std::memory_order_relaxed); }
    void setCountdownTicks(qint64 ticks) { m_countdownTicks.store(ticks, std::memory_order_relaxed); }

    // The status machine's state, and the status last announced.
    SJEnum::Status status() const { return m_status.load(std::memory_order_relaxed); }
    SJEnum::Status lastNotifiedStatus() const { return m_lastNotifiedStatus.load(std::memory_order_relaxed); }
    // Changes the status when it differs or when forced; with notify the
    // change is announced, the loop woken and the status stored.
    void setStatus(SJEnum::Status status, bool notify, bool force);
    // The status as a number (the running display's view of the round).
    int state() const { return int(status()); }
    void setState(int state) { setStatus(SJEnum::Status(state), false, false); }
    SJEnum::UiStatus uiStatus() const { return m_uiStatus.load(std::memory_order_relaxed); }

    // The current bib.
    uint bibNumber() const { return m_bibNumber.load(std::memory_order_relaxed); }
    void setBibNumber(uint bibNumber) { m_bibNumber.store(bibNumber, std::memory_order_relaxed); }

    // The bib on course; none between rounds.
    boost::optional<uint> currentBibNumber() const;
    void setCurrentBibNumber(const boost::optional<uint>& bibNumber);

    // The time of the first phase, once it has one.
    boost::optional<qint64> phaseTime() const;
    void setPhaseTime(const boost::optional<qint64>& ticks);

    // What the running-time display and the boards read of the round on
    // course, as the worker last published it.
    using TimingDisplay = ShowJumpingRounds::TimingDisplay;
    TimingDisplay timingDisplay() const;
    void setTimingDisplay(const TimingDisplay& display);
    // The time elapsed on course in the run (from the start of its phase;
    // the displayed time without one) into time; answers the faults so far.
    double elapsedTime(uint run, qint64& time) const;
    // The penalty of the run's events: phase 1, with phase 2 added when
    // asked.
    double runPenalty(bool withPhase2) const;

    // The position kept across restarts: bib, the race's current run and
    // status, stored as race settings, and read back (a recalled race).
    void storeCurrentParameters();
    void restoreCurrentParameters();
    SavedNumbers currentNumbers() const override;

    // The texts of the timing screen. Those with a last text go out only
    // when they changed (or when forced); rank and maximum-time text go out
    // on every call.
    void publishBibNumber(const boost::optional<uint>& bibNumber, bool force);
    void publishRun(const boost::optional<uint>& run, bool force);
    void publishPhase(const boost::optional<uint>& run);
    void publishPhaseText(const QString& text);
    void publishTime(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision);
    void publishPenalty(const boost::optional<double>& seconds);
    void publishSetPenalty(const boost::optional<double>& seconds);
    void publishTimeCorrection(const boost::optional<qint64>& ticks);
    void publishRank(const boost::optional<uint>& rank);
    void publishMaxTime(const QString& text);

    // The texts themselves, at the open race's settings.
    static QString runningTimeText(const boost::optional<qint64>& ticks, uint format, bool onlySeconds);
    static QString penaltyText(const boost::optional<double>& seconds);
    static QString timeCorrectionText(const boost::optional<qint64>& ticks, uint precision);

    // --- The scoring of the trial on course ---
    // The operator-set penalty: phase 1's, or phase 2's (with phase 1's
    // when the points of phase 1 count and not only phase 2 is asked).
    double getSetPenalty(bool isPhase2, bool isOnlyPhase2) const;
    // ticks: in the present instant, out the trial's current time; tenths
    // (when given) that time in tenths, before the additions that only the
    // boards see. The trial's current total penalty.
    double calcCurrentResult(qint64& ticks, bool isForBoard, qint64* tenths) const;
    // The penalty, time correction, set penalty and limit text of the trial.
    void showLimits(const boost::optional<double>& penalty);
    // A finished trial on the timing screen; without a stop event the bib's
    // first live event of the run and channel.
    void showTrialResult(uint bibNumber, uint run, uint logicalChannel, EventPtr& stopEvent, const Result& result,
                         const boost::optional<double>& penalty, const boost::optional<qint64>& time);
    // The trial into the real-time ranking (out of it beyond the time
    // limit) and its rank on the screen.
    void updateRank(const Result& result, EventPtr& event, bool isShowRank);

    // --- The trial's state (any thread reads it) ---
    struct TrialState
    {
        // Time the clock or the countdown stood still.
        qint64 pauseTotal = 0;
        // Penalty entered before the start.
        double pendingPenalty = 0.0;
        // The last total penalty computed for the display.
        double currentPenalty = 0.0;
        // Time shown after an interruption, an intermediate or phase 1.
        boost::optional<qint64> shownTime = qint64(0);
        // Time and penalty of the runs before (or of phase 1).
        boost::optional<qint64> previousTime;
        double previousPenalty = 0.0;
        // Phase 1's points carried into phase 2.
        double carriedPhase1Penalty = 0.0;
        double carriedPhase1MaxTimePenalty = 0.0;
    };
    TrialState trialState() const;
    void setTrialState(const TrialState& state);
    // The event the status machine stored last.
    EventPtr stopEvent() const;
    // The lock of the start events and the trial's state; the running
    // display holds it for a whole pass.
    QRecursiveMutex& eventsMutex() const { return m_eventsMutex; }
    void setCurrentPenalty(double penalty);
    // The worker's start and stop events follow the race file's copies of
    // the events it changed.
    void followStoredEvents(const QList<EventPtr>& stored);

    // --- The main loop ---
    // The loop itself: the frame's turns (process) with this worker's steps
    // before the first turn, at the start of each and per command.
    void crnShowJumping() { process(); }
    // The kinds of impulse the intake takes.
    enum ImpulseKind : int { StartImpulse = 0, StopImpulse = 1, Lap1Impulse = 2, Lap2Impulse = 3 };
    struct ImpulseClasses
    {
        bool isCountdown = false;
        bool isPhase1Stop = false;
        bool isPhase2Start = false;
        bool isStart2 = false;
        bool operator==(const ImpulseClasses& o) const
        {
            return isCountdown == o.isCountdown && isPhase1Stop == o.isPhase1Stop && isPhase2Start == o.isPhase2Start
                   && isStart2 == o.isStart2;
        }
    };
    // The phase settings the classification reads.
    struct PhaseSettings
    {
        bool isTwoPhases = false;
        SJEnum::ConcourseType concourse = SJEnum::ONE_PHASE;
        uint typeOfStop1 = 65535;
        uint typeOfStart2 = 0;
        bool isNoWaitCountdown = false;
        SJEnum::Status status = SJEnum::IDLE;
    };
    static ImpulseClasses classifyImpulse(int kind, uint physicalChannel, uint currentRun,
                                          const PhaseSettings& settings);
    // Takes at most one impulse, the earliest of the three buffers that the
    // status reads; its kind, none when nothing was taken.
    boost::optional<int> acquireEvent(EventPtr& event);
    // The table-C bits of the events stored in this turn.
    qint64 tableCFlags() const;

    // --- Steps that the competitor handling fills ---
    // The current competitor made ready for its start.
    void prepareCurrentCompetitor();
    // The competitor's run ended: the next one may come.
    void resetForNextCompetitor();
    // The current competitor rebuilt from its events; with recomputeStatus
    // the status and the phase come from the events in memory.
    void restoreCurrentRun(bool recomputeStatus);
    // How long a reset or restore waits for a running display's pass after
    // stopping it; tests that drive many resets shorten it.
    static constexpr ulong DefaultRunningDisplayStopMs = 100;
    static void setRunningDisplayStopMs(ulong milliseconds);
    // After a reset: a start that came in meanwhile on the lap inputs is
    // offered; true when the operator kept it.
    bool checkAcquiredStart();
    // A key of the device (0: the status refresh).
    void processKey(int key, bool confirmed, bool alt);
    // Phase 1 ended and the horse goes on.
    void endOfPhase1(EventPtr& stop, EventPtr& impulse);
    // A start earlier than the phase's start replaces it; true when it did.
    bool replaceStartIfEarlier(EventPtr& start, EventPtr& impulse);
    // The status worked out again from the bib's events of both phases of
    // the current run, and announced.
    void restoreStatusFromEvents();

    // --- The operations menu (showjumpingoperations.cpp) ---
    // Both phases of the bib's run annulled, as if it had never been
    // ridden; the worker goes on with the next competitor.
    void clearRun(uint bib, uint run);
    // The operator's choice between deleting and abandoning the run: false
    // when the box was left; abandon tells which was chosen.
    bool selectOperation(bool* abandon);
    // The run closed without a result: its events marked not arrived
    // (abandon, the run given only) or disqualified (both phases), with a
    // start and a stop written when the run has no final stop.
    void abandonOrDeleteRun(uint bib, uint run, bool abandon);

    // The final result block of the bib in the run (or of the stop event
    // given), under the printer's lock from its first line to its last; with
    // the count of the horses started in the current run when asked.
    void printResult(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event, bool isPrintStartedCount);
    // The block on demand: a row of stars, the bib's number line, the block.
    void printAllData(uint bibNumber, uint run);

    // A trial of the memo screen: its bib and its run (run + 99 for the
    // second phase), as the page resolved them from the list it shows.
    struct MemoTrial
    {
        uint bibNumber = 0;
        uint run = 0;
    };
    // The memo screen's corrections replace the trial's penalty (0 clears
    // it) or its time correction (whole seconds), then the trial is scored,
    // ranked, sent and printed again.
    void memoSetPenalty(const MemoTrial& trial, double penalty);
    void memoSetTimeCorrection(const MemoTrial& trial, int timeCorrection);

    // A bib and run entered (a run above the first phases is folded): a
    // taken pair asks the operator, a free one becomes the current pair and
    // takes a started horse's events along.
    void setBibNumberAndRun(uint bib, uint run, bool altPressed);
    // A start or stop typed by the operator, pushed to a raw-event buffer as
    // if it had come from a line; reference, when given, is the stop the
    // typed time replaces (annulled first, its day kept).
    void insertManualTime(uint logicalChannel, SJEnum::Status newStatus, const EventPtr& reference);
    // Where a typed time goes in the status: its buffer and channel; none
    // when the status takes no typed time of that channel.
    struct ManualTimeTarget
    {
        int buffer = 0;
        uint logicalChannel = 0;
        bool takesNewStatus = false;
    };
    static boost::optional<ManualTimeTarget> manualTimeTarget(SJEnum::Status status, uint logicalChannel,
                                                              const PrgShowJumping& program);

    // The run entered (ranking recomputed and the command posted when the
    // current run changed).
    void enterRun(uint run, int commandAfterChange = RestoreRunCommand);

public slots:
    // The time field's focus check does nothing.
    void onTimeCheckFocus() {}
    // The bib field asks for the keypad entry, the run field runs its own.
    void onBibNumberCheckFocus();
    void onRunCheckFocus();
    // A bib chosen in the lists of the timing screen.
    void onNextItemSelected(int bibNumber, int run, int logicalChannel);
    // A key of the timing screen with its modifiers.
    void onKeyPressed(int key, int modifiers);
    // The quick entries of the timing screen, in points (seconds under
    // table C) or whole seconds, with the sign chosen; a refusal is printed
    // before its penalty.
    void onAddPenalty(double penalty, bool refused);
    void onAddTimeCorrection(int timeCorrection, bool refused);
    // The locked start event of that key goes back to the timing.
    void onHandleLockedEvent(const QString& idEvent);

signals:
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void phaseChanged(QString text);
    void timeChanged(QString text);
    void timeVisibleChanged(bool visible);
    void penaltyChanged(QString text);
    void timeCorrectionChanged(QString text);
    void setPenaltyChanged(QString text);
    void runnerStatusChanged(QString text);
    void maxTimeChanged(QString text);
    void rankChanged(QString text);
    void statusChanged(SJEnum::Status status);
    void uiStatusChanged(SJEnum::UiStatus uiStatus);
    void uiStatusRefresh();

protected:
    // Changes the UI status and announces it.
    void setUiStatus(SJEnum::UiStatus uiStatus);
    void setStopEvent(const EventPtr& event);
    void startProcessing() override;
    void startTurn() override;
    void beginTurn() override;
    void handleCommand(const MailboxCommand& command) override;

private:
    // Binds the worker to its program and page.
    void connectForm(PrgShowJumping* prg, QObject* form);
    void relayToProgram(PrgShowJumping* prg);
    void publishEmptyScreen();
    // No penalty, correction, runner status, limit text or rank.
    void publishNoTrialTexts();
    RunningRace* race() const;
    uint currentRun() const;
    // Emits the text through signal when it differs from last (or last was
    // never published, or force), and keeps it.
    void publishChanged(QString& last, const QString& text, bool force, void (ShowJumpingThread::*signal)(QString));
    // Under the publication lock: keeps text as last and answers true when
    // it is to go out. The caller emits after the lock is released.
    bool storeIfChanged(QString& last, const QString& text, bool force);

    PrgShowJumping* m_prg = nullptr;
    QPointer<QObject> m_txtBibNumber;
    QPointer<QObject> m_txtRun;
    QPointer<QObject> m_txtTime;
    QList<QMetaObject::Connection> m_connections;

    // The last texts published; null: never.
    QMutex m_publishMutex;
    QString lastBibText;
    QString lastRunText;
    QString lastPhaseText;
    QString lastTimeText;
    QString lastTimeCorrectionText;
    QString lastPenaltyText;
    QString lastSetPenaltyText;

    std::atomic<SJEnum::Status> m_status{SJEnum::RESET_STATE};
    std::atomic<SJEnum::Status> m_lastNotifiedStatus{SJEnum::IDLE};
    std::atomic<SJEnum::UiStatus> m_uiStatus{SJEnum::STATUS_DEFAULT};
    std::atomic<uint> m_bibNumber{1};

    mutable QRecursiveMutex m_eventsMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    Entities::EntityPtr<Entities::Event> m_phase2StartEvent;
    boost::optional<qint64> m_phaseTime;
    boost::optional<uint> m_currentBibNumber;
    std::atomic<qint64> m_countdownTicks{0};
    TimingDisplay m_timingDisplay;

    // --- The loop's steps ---
    void confirmTakenImpulse();
    void takeImpulse();
    void chooseNextBib(const QVariant& hint);
    void reloadRun(const QVariant& run);
    void addRadioPenalty(const QVariant& value);
    // The operator's warning box of the worker (3 s, orange).
    // A warning on the information bar, in the warning colour.
    static constexpr int WarningMs = 3000;
    static void showWarning(const QString& text, int ms = WarningMs);
    void applyLimitFlags(const QVariant& idEvent, const QVariant& masks);
    void showRadioPenalty(double penalty);
    void printRadioPenalty(double penalty);
    void renumberLaterLaps(const QVariant& row);
    PhaseSettings phaseSettings() const;
    void dispatchImpulse(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    // The intake's buffers read in the status.
    bool readsStartBuffer() const;
    bool isHeldBackRadioB(const EventPtr& impulse) const;

    // --- The status machine (showjumpingstatus.cpp) ---
    void onIdle(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    void onWaiting(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    void onWaitingNoCountdown(EventPtr& impulse, int kind);
    void onBarragePause(EventPtr& impulse, const ImpulseClasses& classes);
    void onCountdown(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    void onCountdown2(EventPtr& impulse, const ImpulseClasses& classes);
    void onHorseRunning(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    void onHorseRunning1(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    void onRunningStopped(EventPtr& impulse, const ImpulseClasses& classes);
    void onCountdownStopped(EventPtr& impulse, int kind, const ImpulseClasses& classes);
    // Sequences the handlers share.
    void beepSequence();
    // The start box: true for Manage; a box that could not be shown keeps
    // the impulse as a skipped event.
    enum class BoxAnswer { Manage, Delete, NotShown };
    BoxAnswer startBox(const QString& title);
    // Delete (or no box): the impulse goes as skipped and the competitor is
    // rebuilt.
    void refuseStart(EventPtr& impulse, BoxAnswer answer);
    void dropAsSkipped(EventPtr& impulse);
    bool keepAsSkipped(EventPtr& impulse);
    void lockLines();
    void startRunningTime();
    void setDisplayFlags(bool on);
    EventPtr storeImpulse(EventPtr& impulse, qint64 flags);
    void retryImpulse(const EventPtr& impulse);
    // The buffer an impulse of the kind is taken from.
    static int bufferOfImpulseKind(int kind);
    EventPtr storedCopy(const EventPtr& event) const;
    EventPtr storeCountdownMarker(EventPtr& impulse);
    EventPtr storeCountdownStart(EventPtr& impulse, double penalty);
    void interrupt(EventPtr& impulse, SJEnum::Status next, bool boardsFirst, bool withPenalty, bool withBoards);
    bool resume(EventPtr& impulse);
    bool startFromCountdown(EventPtr& impulse, EventPtr start);
    void checkDelay(EventPtr& impulse);
    void arrive(EventPtr& impulse);
    void intermediate(EventPtr& impulse);
    void endPhase1(EventPtr& impulse);
    void carryPhase1Points();
    // Phase 1's points (none unless carries) into the trial.
    void carryPhase1Points(bool carries);
    void startHorse(EventPtr& start, SJEnum::Status running, bool twoPhaseStop, EventPtr& impulse);
    // The run result of the stored stop event.
    EventPtr runResult(boost::optional<qint64>* time, double* penalty);
    uint arrivalPauseDivisor() const;
    // Outputs.
    void sendRecord(const EventPtr& event, char kind) const;
    void printEvent(const EventPtr& event, uint kind) const;
    void printLine(const QString& text) const;
    void printTimeLine(const QString& label, qint64 ticks) const;
    void printNumberLine() const;
    enum class Pauses { None, Zero, Full, Half };
    // Given: the worker's status goes with the command, and whether a bib is
    // set; Withheld: no status, and the bib taken as set.
    enum class BoardStatus { Given, Withheld };
    void sendBoard(uint code, uint logicalChannel, Pauses pauses, uint divisor = 1,
                   const boost::optional<uint>& run = boost::none, BoardStatus withStatus = BoardStatus::Given) const;
    void sendBoardHeld() const;
    EventsListModelEx* events() const;
    void updateTrial(const std::function<void(TrialState&)>& change);

    // --- The competitor's reset and restore (showjumpingcompetitor.cpp) ---
    struct PhaseEvents;
    bool hasStartInRun(uint bib, uint run) const;
    bool isLinkActive() const;
    void stopRunningTimeAndWait();
    static bool isAltPressed();
    void takePreviousRuns();
    bool keepsBibAlreadyStarted();
    bool chooseBibAfterReset();
    void clearTrialEvents(bool withStop);
    PhaseEvents readPhase(uint run);
    SJEnum::Status derivedStatus(const PhaseEvents& phase1, const PhaseEvents& phase2) const;
    boost::optional<qint64> restoredResult(uint run, const EventPtr& stop, double* penalty);
    void showRestoredStatus();

    // --- Penalties and time corrections (showjumpingpenalties.cpp) ---
    using StartChange = std::function<void(const EventPtr& listed, EventsStore::EventChanges& changes)>;
    // Changes a start event of the trial on the race file's own copy; the
    // worker's start and stop events follow the copy stored. The copy
    // stored, null when refused.
    EventPtr changeTrialStart(const EventPtr& start, const StartChange& change);
    // The start event a quick entry goes to; null when none.
    EventPtr entryTarget() const;
    void afterPenalty(SJEnum::Status current);
    void afterTimeCorrection(SJEnum::Status current);
    void loadPenaltyBoardTimer() const;
    // The trial of the current start event scored again with its limit
    // marks, its total penalty kept as the current one.
    void recomputeCurrentTrial(SJEnum::Status current);
    // The finished trial scored again from its stop, shown; the penalty.
    double recomputeFromStop(bool rank);
    void refreshAfterEntry();
    void showPhase1Again(bool carryPenalty);
    void endTrialAfterPhase1();
    void printRunEndedAfterPhase1() const;
    bool isTableCEntry() const;
    // The memo screen's trial: its start event; null when none.
    EventPtr memoStart(const MemoTrial& trial) const;
    void rescoreMemoTrial(const MemoTrial& trial);

    // --- Bib and run entry (showjumpingentry.cpp) ---
    static QString takenPairText(uint bib, uint run);
    WorkerKeypad::NumberResult typeNumber(QObject* field, uint initial, uint max);
    void runEntry(int commandAfterChange);
    void bibEntry(int firstDigit);
    void stepBib(bool backward, bool skipStarted);
    void selectPair(uint bib, uint run);
    void republish();
    uint nextFreeRun(uint bib) const;
    void takeNewRun(uint bib);
    void deleteOldRun(uint bib, uint run);
    void displayStoredResult(uint bib, uint run);
    void substitute(uint bib, uint run);
    uint moveStartedEvents(uint oldBib, uint bib, uint run);
    void moveToFreePair(uint oldBib, uint bib, uint run, bool started);

    void annulAllEvents(uint bib, uint run);

    // --- The device keys and the status refresh (showjumpingkeys.cpp) ---
    // What the key handler saw at its last full run, and the waiting and
    // running statuses it last ran in (a declined box goes back to them).
    struct KeyRefresh
    {
        bool ranOnce = false;
        SJEnum::Status status = SJEnum::RESET_STATE;
        bool alt = false;
        qint64 stopFlag = 0;
        bool hasStopFlag = false;
        SJEnum::Status waitingStatus = SJEnum::WAITING;
        SJEnum::Status runningStatus = SJEnum::HORSE_RUNNING;
    };
    // The next call of the key handler runs in full.
    void forgetKeyRefresh();
    bool isUnchangedRefresh(int key, bool alt) const;
    void recordKeyRefresh(bool alt);
    void displayboardKey(bool alt);
    static bool askSure(const QString& title);
    bool askParked(SJEnum::Status parked, const QString& title, SJEnum::Status back);
    bool operationsParked(SJEnum::Status parked, SJEnum::Status back);
    void clearRunParked(SJEnum::Status parked, SJEnum::Status back);
    bool runKeyAction(SJEnum::Status current, int key, bool confirmed, bool alt, EventPtr& arrivalStop);
    void idleKey(int key);
    void waitingKey(int key);
    void barragePauseKey(int key);
    void countdownKey(int key);
    bool runningKey(SJEnum::Status current, int key, bool confirmed, bool alt);
    void arrivedKey(int key, bool alt, EventPtr& arrivalStop);
    bool stoppedKey(SJEnum::Status current, int key);
    EventPtr refreshArrived();
    boost::optional<qint64> stoppedResult(SJEnum::Status current, double* penalty);
    void refreshStatus(SJEnum::Status current);
    // The operations the keys open.
    void clearWaitingRun();
    void deleteWaitingRun();
    void deletePhase1Stop();
    void deleteCountdown();
    void annulLastEventOrStart(bool confirmed);
    void annulStart(bool confirmed);
    void annulPhase2Start();
    void annulPhase1Start(bool confirmed);
    void correctPhase1();
    void deleteFinalStop();
    void confirmResult(const EventPtr& stop);
    void continueAfterPhase1();
    // True when the status refresh is to follow.
    bool deletePauseStop();
    void deleteCountdownPauseStop();
    KeyRefresh m_keyRefresh;

    // --- What the operations and corrections share (showjumpingoperations.cpp) ---
    void stopRunningDisplay();
    void stopSoftwareTimer(int index) const;
    // The bib's rows of the run out of the real-time ranking, and the board
    // told; true when rows were removed.
    bool purgeRanking(uint bib, uint run, bool clearAthleteWhenNone);
    void sendClearCommand(uint code) const;
    // The events of the bib in the run (not annulled) marked, each sent
    // with the record code.
    void markRun(uint bib, uint run, qint64 mark, char code);
    EventPtr findLiveEvent(uint bib, uint run, uint logicalChannel, qint64 andMask, qint64 nandMask) const;
    // The event annulled in the race file; with report, sent and printed as
    // annulled. The annulled copy, null when the file refused it.
    EventPtr annulEvent(EventPtr event, bool report);
    // The end of the countdown the run's marker began; none without a
    // marker. The marker becomes the stop event.
    boost::optional<qint64> countdownEndOfMarker();
    // A phase's start made a countdown start again at the end of the
    // countdown; false when the race file refused it.
    bool backToCountdownStart(EventPtr start, qint64 ticks);
    void restartRunningTime();
    // A result command for the bib and run of the start event given.
    void sendResultBoard(uint code, const EventPtr& start, uint divisor) const;
    void printEmphasised(const QString& text) const;
    void printStartedRun(PrintOutput& printer, const EventsListModelEx& model) const;
    // The final stop abandonOrDeleteRun found or wrote.
    EventPtr m_abandonStop;

    // --- The result printouts (showjumpingprintout.cpp) ---
    class ResultPrinter;
    void printResultBlock(PrintOutput& printer, RunningRace& open, EventsListModelEx& model, uint bibNumber, uint run,
                          uint logicalChannel, const EventPtr& event, bool isPrintStartedCount);
    void printStartLine(qint64 delay) const;
    void printPhase1Lines(ResultPrinter& out, EventsListModelEx& model, uint bib, uint run1, uint stopRun,
                          const EventPtr& phase1Start);
    void printFinalLines(ResultPrinter& out, EventsListModelEx& model, const EventPtr& stop,
                         const EventPtr& phaseStart, bool inPhase2);
    static uint startedCount(const EventsListModelEx& model, uint run);
    void printPhase1End(const EventPtr& last, const EventPtr& phase1Stop, char suffix, bool withStopLine);
    // An entry on the paper under one hold of the printer: the refusal's
    // line when refused, then the label and the value with its suffix.
    void printEntry(bool refused, const QString& label, qint64 ticks, char suffix, uint precision,
                    bool onlySeconds) const;

    EventPtr m_takenImpulse;
    // The taken impulse as it arrived, for a retry after a refused write.
    EventPtr m_arrivedImpulse;
    boost::optional<int> m_takenKind;
    bool m_isImpulseRefused = false;
    qint64 m_tableCFlags = 0;
    Result m_result;
    EventPtr m_stopEvent;
    TrialState m_trial;
};

} // namespace Kx::Qiv3::UI
