#pragma once

#include "core/entities/entityptr.h"
#include "core/ssenum.h"
#include "events/eventsstore.h"
#include "events/result.h"
#include "prgs/programframe/programworker.h"
#include "prgs/programframe/takenimpulse.h"
#include "prgs/simplestopwatch/stopwatchprintout.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class BoardOutput;
class EventsListModelEx;
class PrgSimpleStopwatch;
class PrintOutput;
class ResultsListModel;
class RunningRace;
class SerialOutput;
class StartLight;

// The worker of the simple stopwatch program, on the thread
// "SimpleStopwatchThread". It times one athlete (one bib in one run) at a
// time: it takes its commands from the programs' mailbox and the impulses
// of the start, stop and lap buffers, turns them into stored starts, laps,
// stops and box events, and reports each step to the page (through the
// program's signals), the boards, the serial lines, the printer and the
// results list.
//
// Threads: the loop and every step of the timing run on the worker's own
// thread. The program, the running-time display, the serial output and the
// boards read the start event and the last event taken from other threads,
// copying them under dataMutex(); the states and numbers are atomic reads.
class SimpleStopwatchThread : public ProgramWorker
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The mailbox commands of the stopwatch besides the frame's.
    enum StopwatchCommand : int {
        NextBibCommand = 2,
        ReloadRunCommand = UiStateChangedCommand,
        // A lap-count change on another thread hands its walk to the
        // worker: the kind (TakenAgain) and the lap count it was asked
        // for (the walk itself bounds by the count of when it runs).
        TakeAgainCommand = 18
    };
    // What a confirmed lap-count change annuls and takes again: the stored
    // stops, or the laps and stops from the new lap count on.
    enum TakenAgain : int { StopsTakenAgain = 0, LapsTakenAgain = 1 };
    // The raw-event buffers the worker takes from.
    enum Buffer : int { StartBuffer = 0, StopBuffer = 1, LapBuffer = 2 };
    // The code of a split's record in the previous device generation's
    // formats, and the channel letter of its online line.
    static constexpr uint SplitRecordChannel = 65515;
    static constexpr char SplitLineKind = 'Z';
    // The application's software timer that is running while a board shows
    // a result.
    static constexpr int BoardHoldTimer = 0;

    // program and form may be null (a worker made without its program).
    explicit SimpleStopwatchThread(PrgSimpleStopwatch* program = nullptr, QObject* form = nullptr,
                                   QObject* parent = nullptr);
    ~SimpleStopwatchThread() override;

    // Guards the start event and the last event taken: readers on other
    // threads copy them under it.
    QRecursiveMutex& dataMutex() const { return m_dataMutex; }
    EventPtr startEvent() const;
    void setStartEvent(const EventPtr& event);
    // The event the latest step stored (null: none yet).
    EventPtr currentEvent() const;
    void setCurrentEvent(const EventPtr& event);
    // The last event of the stop line of the timing (a lap or a stop); right
    // after a start, the start.
    EventPtr lastAcquiredEvent() const;
    void setLastAcquiredEvent(const EventPtr& event);
    // The last lap and box event of the timing, which the next ones are
    // numbered after; the worker's thread only.
    EventPtr lastLapEvent() const { return m_lastLapEvent; }
    void setLastLapEvent(const EventPtr& event) { m_lastLapEvent = event; }
    EventPtr lastBoxEvent() const { return m_lastBoxEvent; }
    void setLastBoxEvent(const EventPtr& event) { m_lastBoxEvent = event; }

    // Whether the worker still counts down from start, running. Any thread.
    bool isCountingFrom(const EventPtr& start) const;
    // The countdown's start moved to its next period in the race file: the
    // worker counts from the moved one. Any thread.
    void followCountdownStart(const EventPtr& start, const EventPtr& moved);

    // Ticks the timing has been paused; they do not count as running time.
    qint64 pauseTicks() const { return m_pauseTicks.load(std::memory_order_relaxed); }
    void setPauseTicks(qint64 ticks) { m_pauseTicks.store(ticks, std::memory_order_relaxed); }
    // The countdown value in ticks (the time a countdown counts down from).
    qint64 timeOffset() const { return m_timeOffset.load(std::memory_order_relaxed); }
    void setTimeOffset(qint64 ticks) { m_timeOffset.store(ticks, std::memory_order_relaxed); }
    // The time the stopwatch shows now, in ticks.
    qint64 currentTime() const { return m_currentTime.load(std::memory_order_relaxed); }
    void setCurrentTime(qint64 ticks) { m_currentTime.store(ticks, std::memory_order_relaxed); }

    // In the hippodrome configuration with a sequence chosen: whether the
    // impulse is the next passage of the sequence (it then gets the
    // position's lap, or the finish for the last point); every impulse is
    // taken as it is otherwise. Called on the event handler's thread.
    bool checkHippodromeEvent(EventPtr& event, const PrgSimpleStopwatch& program) const;

    // The bib the stopwatch times; the worker starts with 1. 0 holds every
    // impulse back until the operator enters a bib.
    uint bibNumber() const { return m_bibNumber.load(std::memory_order_relaxed); }
    void setBibNumber(uint bibNumber) { m_bibNumber.store(bibNumber, std::memory_order_relaxed); }

    // The stopwatch's state (SSEnum::Status) and what the page edits
    // (SSEnum::UiStatus). setState stores without announcing; setStatus
    // announces every change (also to the same status).
    int state() const { return m_state.load(std::memory_order_relaxed); }
    void setState(int state) { m_state.store(state, std::memory_order_relaxed); }
    SSEnum::Status status() const { return SSEnum::Status(state()); }
    void setStatus(SSEnum::Status status);
    SSEnum::UiStatus uiStatus() const { return m_uiStatus.load(std::memory_order_relaxed); }
    void setUiStatus(SSEnum::UiStatus status);

    // --- What the timing steps share (the keys and the run maintenance use
    // them too) ---
    // The running time stops: the refresh ends and the times shown empty.
    void clearRunningTime();
    // The lap of the last event taken (the lap count for a stop) next to
    // the lap count.
    void refreshLapNumber();
    // A result shown on the page (and kept in the results list).
    void showResult(const Result& result);
    // The worker's bib, the race's run and the lap count as race settings.
    void saveCurrentNumbers();
    SavedNumbers currentNumbers() const override;

    // --- The run maintenance (simplestopwatchrun.cpp) ---
    // A new timing: nothing taken yet, the status reset, the bib's free run
    // chosen (no free run: bib 0, which holds every impulse back).
    void clearRun();
    // The state as the stored events of the bib and run give it; an event
    // of another bib or run that was changed only reaches its outputs.
    void reloadRunState(bool printAll, const EventPtr& changedEvent, bool printChanged);
    // The laps, box events or stops after a deleted one (its row index) are
    // numbered again; an index that no longer exists changes nothing.
    void renumberAfterDeletion(int eventIndex);
    // A recalled race goes on with the numbers it was left with.
    void loadCurrentNumbers();
    // The lap that is the finish (0: none). When the stored run conflicts
    // with it the operator is asked on the calling thread; on yes the
    // conflicting events are annulled and their impulses taken again on the
    // worker's thread. Any thread.
    void setLapToBeStop(int lapToBeStop);

    // --- The countdown configuration (simplestopwatchcountdown.cpp) ---
    // A new repetition: nothing taken, the status reset, the length shown,
    // the repetition's free run chosen (none: repetition 0, which holds
    // every impulse back until the operator enters one).
    void newCountdownTrial();
    // The state of the repetition as its stored events give it.
    void restoreCountdown();
    // A result's time on the page (the start shows the length).
    void showCountdownTime(const Result& result);
    // The split block of a result with a time.
    void printCountdownSplit(const Result& result);

    // --- Printouts (stopwatchprintout.cpp) ---
    // The header of a run and the block of one result (offline: a reprint,
    // without the race's distances, reductions and speeds).
    void printRunHeader(uint bibNumber, uint run, bool isOffline);
    void printResult(const Result& result, bool isOffline);
    // Every result of the bib in the run, printed by a job on the global
    // pool that holds the printer until it ends; returns at once. fromEvent
    // is not read: the whole run is printed.
    void printAllData(uint bibNumber, uint run, const EventPtr& fromEvent, bool printHeader, bool isOffline);
    // The printout with the program's settings as they are now.
    StopwatchPrintout printout() const;

public slots:
    // No impulse is announced while the operator reviews the trials: they
    // wait in their buffers until the review ends, which announces each one
    // waiting again (setUiStatus).
    void eventReceived() override;
    void timeOutTimer();
    // A touch on a field sends the page the key that edits it
    // (simplestopwatchkeys.cpp).
    void onBibNumberCheckFocus();
    void onRunCheckFocus();
    void onMaxLapNumberCheckFocus();
    void onTimeCheckFocus();
    // The operator's keys (simplestopwatchkeys.cpp); an entry or box opened
    // here blocks the loop until it closes.
    void onKeyPressed(int key, int modifiers);
    void onKeyPressedCountdown(int key, int modifiers);

signals:
    // Re-emitted by the program under the same names.
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void startTimeChanged(QString text);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void lapTimeChanged(QString text);
    void statusChanged(SSEnum::Status status, SSEnum::Status oldStatus);
    void uiStatusChanged(SSEnum::UiStatus uiStatus);
    void uiStatusRefresh();
    void goToFirstStop();
    void timeChanged(QString text);
    void allTimesChanged(QString runTime, QString lapTime);

protected:
    void startProcessing() override;
    void handleCommand(const MailboxCommand& command) override;
    void finishProcessing() override;

private:
    // --- Construction ---
    void connectForm(PrgSimpleStopwatch* program, QObject* form);
    void connectToProgram(PrgSimpleStopwatch* program);
    void connectFieldFocus(QObject* field, const char* slot);

    // --- The commands ---
    void selectNextBib();
    void takeEvent();
    // The earliest impulse of the start, stop and lap buffers, kept as it
    // arrived (its own paused time in arrivedTicksAux) and given the
    // timing's; none when nothing waits, and none (the impulse consumed)
    // without a bib or a time stamp.
    boost::optional<int> takeTimedImpulse(EventPtr& event, boost::optional<qint64>& arrivedTicksAux);
    // Nothing taken any more: the events and the pause emptied.
    void forgetTiming();
    // The next bib after the current one (refresh: the lists read again).
    uint nextBib(bool refresh);
    // The run of the bib that is free; 0 and the message when none is.
    uint freeRunOf(uint bib, const QString& message);
    void announceBibAndRun();

    // --- The impulses (simplestopwatchimpulses.cpp) ---
    void treatStartImpulse(EventPtr& event);
    void startTiming(EventPtr& event);
    void answerStartDuringTiming(EventPtr& event);
    void storeStartAside(EventPtr& event);
    void resumeFromPause(EventPtr& event);
    void treatStopImpulse(EventPtr& event, const boost::optional<qint64>& arrivedTicksAux);
    bool refusesStopInLapBlock(const Entities::Event& event) const;
    bool isFinalStop(const Entities::Event& event) const;
    void takeFinalStop(EventPtr& event);
    void takeStopLap(EventPtr& event);
    void endLapOrStop(bool isStop);
    void takeFurtherStop(EventPtr& event, const boost::optional<qint64>& arrivedTicksAux);
    void treatLapImpulse(EventPtr& event);
    void takeBoxEvent(EventPtr& event);
    void moveFutureStart(EventPtr& event, bool isPaused);
    void sendSplit(EventPtr& event);
    // The start of the timing as the race file has it after the changes;
    // null when the file refused them. The worker's own pointers are left
    // alone: followStart puts them on it.
    EventPtr writeStartChange(const EventsStore::EventChanges& changes) const;
    // Every pointer still on the old start follows the changed one; the
    // caller holds dataMutex().
    void followStart(const EventPtr& old, const EventPtr& changed);
    // Stores the status under dataMutex() (so that a reader's copy of the
    // events and the pause goes with it) without announcing it; the status
    // before.
    SSEnum::Status storeStatus(SSEnum::Status status);

    // --- The countdown configuration (simplestopwatchcountdown.cpp) ---
    // The worker's start in the countdown configuration, and one turn of
    // its loop (a failure is logged and the next turn comes).
    void startCountdown();
    void crnCountdown(const MailboxCommand& command);
    void selectNextRepetition();
    void takeCountdownImpulse();
    void startCountdownTrial(EventPtr& event);
    void answerStartWhileCounting(EventPtr& event);
    void resumeCountdown(EventPtr& event);
    void stopCountdown(EventPtr& event);
    void resetCountdownZero(EventPtr& event);
    void printCountdownStart(const EventPtr& start) const;
    // A label and a time, ended by a line end (the pause, the reset).
    void printCountdownTime(const QString& label, qint64 ticks) const;
    void sendCountdownBoard(uint code, uint logicalChannel) const;
    // 513 on board 0 for the athlete the board shows, without pauses.
    void sendBoardAthleteEnd() const;
    void editRepetition(int key);
    void initCountdownTime();
    void askNewCountdownTrial();
    void deleteCountdownStop();

    // --- The run maintenance (simplestopwatchrun.cpp) ---
    struct RunScan;
    enum WalkStep { TakeAgain, PassOver, EndWalk };
    // The stored events of the bib in the run, neither annulled nor speed
    // events, in list order.
    QVector<EventPtr> usableEventsOfRun(uint bib, uint run) const;
    RunScan scanRun(uint bib, uint run, const EventPtr& changed, bool printChanged);
    SSEnum::Status statusOf(const RunScan& scan) const;
    void showReloadedState(const RunScan& scan, bool printAll);
    void showChangedElsewhere(const EventPtr& changed);
    // On the worker's thread at once, from any other through the mailbox.
    void takeAgain(TakenAgain what, uint laps);
    // The worker's thread only: nothing is taken while the walk annuls.
    // Returns how many impulses went back into the stop buffer.
    int takeAgainAsImpulses(TakenAgain what);
    void printDeletedStop(uint stopNumber) const;
    void removeResultsRow(const EventPtr& event);
    bool annulAndWithdraw(EventPtr& event);
    void giveWay(EventPtr& replaced);
    void sendWithdrawn(const EventPtr& event) const;
    void clearBoard(int board) const;
    QString baseTimeText() const;
    uint displayFormat() const;

    // --- The operator's keys (simplestopwatchkeys.cpp) ---
    // A number entry on the field; a cancelled one gives initial back.
    WorkerKeypad::NumberResult enterNumber(QObject* field, uint initial, uint min, uint max);
    qint64 enterTime(qint64 initial, int& key);
    void editBibNumber(int key);
    void onSoftKeyF1(bool alt);
    void onSoftKeyF2(bool alt);
    void onSoftKeyF3();
    void onSoftKeyF4(bool alt);
    bool hasValidStart(uint bib, uint run) const;
    bool skipsStartedBibs() const;
    void startNewTimingOfNextFreeRun();
    void setNextAthlete();
    void chooseTimeMode();
    void stopFollowingTimeOfDay();
    void presetBaseTime();
    void enterStartTime();
    void pauseTiming();
    void resumeTiming();
    bool parseTypedTime(const QString& text, qint64& ticks) const;
    void correctStopTime();
    void editRun();
    void askAboutStoredRun(uint run);
    void annulStoredRun(uint bib, uint run);
    void correctStartTime();
    void sendKeyToForm(int key);

    // --- What the steps share ---
    RunningRace* race() const;
    EventsListModelEx* events() const;
    // The program's settings the steps read.
    SSEnum::Configuration configuration() const;
    uint currentRun() const;
    uint displayMode() const;
    // A stored event of the impulse for the worker's bib in the race's run
    // (or for bib in run); null when the race file refused it (the impulse
    // then waits in its buffer, as it arrived, to be taken again).
    EventPtr storeImpulse(EventPtr& event, qint64 flag);
    EventPtr storeImpulseFor(uint bib, uint run, EventPtr& event, qint64 flag);
    // The step of the impulse failed in the race file: the impulse goes
    // back untouched to the front of the buffer it came from.
    void retryImpulse(const EventPtr& event);
    // The worker's bib as the race setting the next start goes on from.
    void storeCurrentBib() const;
    // An impulse the worker used without storing it: consumed.
    void confirmImpulse(EventPtr& event);
    // The start's ticks of an impulse: midnight of its day when following
    // the time of day, else less the base time.
    qint64 startTicksOf(qint64 impulseTicks) const;
    Result resultOf(const EventPtr& event);
    // The row reaches the results list without the worker waiting for the
    // list's thread: that thread may itself be waiting for the worker (a
    // close of the race), and the timing must go on meanwhile.
    void updateResultsRow(const Result& result);
    void onResultsList(const std::function<void(ResultsListModel&)>& change);
    void sendEvent(const EventPtr& event, char kind) const;
    void printEvent(const EventPtr& event, bool option) const;
    // A label, then a time ended in the configuration's line end.
    void printLabelledTime(const QString& label, qint64 ticks, bool plainLineEnd) const;
    // A board command of the worker's athlete (or of bib); the boards' pauses
    // go with it unless withPauses is false (then 0).
    void sendBoard(int board, uint code, uint logicalChannel, const boost::optional<qint64>& number = boost::none,
                   const boost::optional<uint>& bib = boost::none, bool withPauses = true) const;
    // 513: the athlete the board holds itself.
    void sendBoardAthlete(int board) const;
    bool stopsBoardAfterFirstArrival() const;
    void setRaceFlags(bool runningTime, bool board) const;
    void setRunningTimeFlag(bool raised) const;
    void setBoardFlag(bool raised) const;
    void enableRunningTime() const;
    // The lap block runs until the impulse (ticks) is timeLapBlocked old.
    void loadLapBlock(qint64 impulseTicks) const;
    void stopLapBlock() const;
    qint64 lapBlockTicks() const;
    void storeSetting(const QString& key, const QString& value) const;
    QString zeroTimeText() const;
    QString startTimeText(const EventPtr& start) const;
    void showMessage(const QString& text) const;

    PrgSimpleStopwatch* m_program = nullptr;
    QPointer<QObject> m_txtBibNumber;
    QPointer<QObject> m_txtRun;
    QPointer<QObject> m_txtMaxLapNumber;
    QPointer<QObject> m_txtTime;
    QList<QMetaObject::Connection> m_connections;

    std::atomic<int> m_state{SSEnum::RESET_STATE};
    std::atomic<SSEnum::UiStatus> m_uiStatus{SSEnum::STATUS_DEFAULT};
    std::atomic<uint> m_bibNumber{1};
    mutable QRecursiveMutex m_dataMutex;
    EventPtr m_startEvent;
    EventPtr m_currentEvent;
    EventPtr m_lastAcquiredEvent;
    // The worker's thread only.
    EventPtr m_lastLapEvent;
    EventPtr m_lastBoxEvent;
    std::atomic<qint64> m_pauseTicks{0};
    std::atomic<qint64> m_timeOffset{0};
    std::atomic<qint64> m_currentTime{0};
    // The impulse of the current step as it came out of its buffer, and
    // that buffer (the worker's thread only).
    TakenImpulse m_taken;
    // A key is being handled: its entries and boxes serve the thread's
    // events, which may bring further keys (the worker's thread only).
    bool m_isHandlingKey = false;
};

} // namespace Kx::Qiv3::UI
