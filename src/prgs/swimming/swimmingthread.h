#pragma once

#include "core/entities/entityptr.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/swenum.h"
#include "events/laneheats.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programworker.h"
#include "prgs/programframe/takenimpulse.h"

#include <QFuture>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QPair>
#include <QString>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

class QTimer;

namespace Kx::Qiv3::UI {

class BoardOutput;
class EventsListModelEx;
class PrgSwimming;
class RankingsListModelEx;
class RunDefinitionsListModelEx;
class RunningRace;
class SerialOutput;
class SwimmingRules;

// The worker of the swimming program, on the thread "SwimmingThread": it
// keeps the race memory of every heat (one record per run, 0 to 999) and
// times the heats in its loop. One memory lock guards every read and write
// of the records and of the events the running time counts from; readers on
// other threads work on copies taken under it, and nobody holds it across a
// box, a blocking model update, a printout or a store.
class SwimmingThread : public ProgramWorker, public LaneHeats
{
    Q_OBJECT

public:
    explicit SwimmingThread(QObject* form = nullptr, QObject* parent = nullptr);
    ~SwimmingThread() override;

    // The commands of the loop beside the frame's: the run display reset
    // (a run was cleared), the rebuild of heats from the stored events
    // (lane and run, each optional) and the rebuild of one run.
    static constexpr int ResetRunDisplayCommand = ClearRunCommand;
    static constexpr int RebuildHeatsCommand = StateChangedCommand;
    static constexpr int RebuildRunCommand = 14;
    // The device output a rowing impulse recorded without a lane pulses for
    // 0.5 s: its bit, and the software timer (in 10 ms steps) that ends it.
    static constexpr uint PulseBit = 16;
    static constexpr int PulseTimer = 9;
    static constexpr uint PulseCount = 50;

    // The kinds of a lane impulse, kept in bits 32 to 36 of the flag word.
    static constexpr qint64 BalanceKind = 1;
    static constexpr qint64 KeyboardKind = 4;
    static constexpr qint64 TouchPadKind = 8;
    static constexpr qint64 ManualKind = 16;
    // The kind of a lane input by its logical channel's code within the
    // hundred; 0 for a channel of no lane input.
    static qint64 impulseKindOf(qint64 logicalChannel);
    // Where an impulse's kind rides in its flag word.
    static constexpr int ImpulseKindShift = 32;
    static constexpr qint64 ImpulseKindMask = qint64(31) << ImpulseKindShift;
    // The runs the memory keeps a heat of: the session (0) and the runs a
    // race may have.
    static bool isHeatRun(uint run) { return run <= uint(Qiv3Enum::QMAX_RUN_NUMBER); }

    // The race's settings the side and lap rules follow (its sides and
    // configuration), set by the program that owns the worker and outlives
    // it. Without them the pool has one timed end.
    void setRules(const SwimmingRules* rules) { m_rules.store(rules); }
    // The program that owns the worker: its race, its settings and its
    // rules. Set before the loop runs.
    void setProgram(PrgSwimming* program);
    // The records of the memory: run 0 holds the lanes in use, runs 1 to
    // 999 the heats.
    static constexpr uint HeatRecords = uint(Qiv3Enum::QMAX_RUN_NUMBER) + 1;

    // --- The pool ends and laps of the heats, under the memory lock ---
    int sideOfLap(uint run, uint lap) const;
    uint maxLaps(uint run, uint lane) const;
    int getLaneSide(uint run, uint lane) const;
    int getManualLaneSide(uint run, uint lane) const;
    // The lap the next touch (manual time) of the lane side counts; store
    // counts it in the heat.
    uint nextLap(uint run, uint lane, int side, bool store);
    uint nextManualLap(uint run, uint lane, int side, bool store);
    // The side the impulse of the lane is expected at; side 0 without a run
    // or a lane.
    int expectedSide(const Entities::EntityPtr<Entities::Event>& event, boost::optional<uint> run,
                     boost::optional<uint> lane) const;

    Entities::EntityPtr<Entities::Event> referenceStart() const override;
    void setReferenceStart(const Entities::EntityPtr<Entities::Event>& event);

    // The heat of a run (empty lanes when it has none).
    Heat heat(uint run) const override;
    // Replaces the lanes of the heat whole (a heat laid out anew); the rest
    // of its record stays. An edit of lanes goes through editLanes, never a
    // copy written back.
    void setHeat(uint run, const Heat& heat);
    void editLanes(uint run, const std::function<void(Heat&)>& edit) override;
    SwimmingHeat swimmingHeat(uint run) const override;
    void setSwimmingHeat(uint run, const SwimmingHeat& heat);
    // Every heat as the memory holds it at one moment: readers on other
    // threads work on this copy, never on the memory the worker changes.
    QMap<uint, SwimmingHeat> heats() const override;
    // Marks or clears the first lane of the heat that holds the bib; false
    // when no lane holds it.
    bool setLaneDisqualified(uint run, uint bibNumber, bool disqualified) override;

    boost::optional<CurrentHeat> currentHeat() const override;
    void setCurrentHeat(const boost::optional<CurrentHeat>& heat);
    bool isMemoryActive() const override { return m_memoryActive.load(); }
    void setMemoryActive(bool active) { m_memoryActive.store(active); }

    // Turns the impulse of a lane input into a lane impulse: its side bit,
    // its kind, its lane (Aux) and the lap it would count (logical channel;
    // QSTOP for the last, the lap before for a start pad); 1 when that lane
    // of the run's heat takes it, else 0. Runs on the event handler's
    // thread: the lane is read, and its arming brought up to the impulse's
    // time, in one step under the memory lock. A finishing touch outside
    // the lane's hold-off stops the running time at once. An impulse of no
    // lane input (the generic lap) is left as it is: 0. In the rowing
    // configurations the result is the boat's lane of the input (0: none),
    // also in Aux.
    uint classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event) override;

    // Prints the lines of one event as the timing prints them (lane 0: the
    // event's Aux). The heats asked for are also kept, the latest ones.
    void printResults(const Entities::EntityPtr<Entities::Event>& event, uint lane) override;
    QVector<uint> printedHeats() const;
    // The lines of one event in a printout of printoutType (SWEnum::
    // PrintoutType), on a copy of its heat taken at once: the rank, lane,
    // lap and time line with its mark, then the difference or backup
    // lines. The short form is the standing's: lastPosition, when given,
    // holds the position printed on the line before (a repeated one is
    // left blank), and withName puts the athlete's name line first.
    void printResults(int printoutType, const Entities::EntityPtr<Entities::Event>& event, uint lane,
                      bool shortForm, uint* lastPosition, bool withName);
    // The same on a heat the caller took: the ranking printout prints what
    // it ranked, never the memory the loop goes on changing.
    void printResultsOf(const SwimmingHeat& heat, int printoutType, const Entities::EntityPtr<Entities::Event>& event,
                        uint lane, bool shortForm, uint* lastPosition, bool withName);
    void printHeaderOf(const SwimmingHeat& heat, int printoutType, uint run);
    // The ranking of a heat as rankHeat gives it, with the heat as the
    // ranking left it, taken in the same step under the memory lock.
    Entities::EntityList<Entities::Ranking> rankHeatTaking(uint run, RankingsListModelEx* model, bool silent,
                                                           SwimmingHeat& taken);
    // The ranking printouts started, the latest ones (type, run).
    QVector<QPair<int, uint>> rankingPrintouts() const;
    // How many ranking printouts have ended.
    int rankingPrintoutsEnded() const { return m_rankingPrintoutsEnded.load(); }
    // The ranking printout job itself, on the thread that runs it: the
    // heat's standing of the type (every started heat's official standing
    // for STAMPA_CLASS_TUTTE), the printer held to the end.
    void runRankingPrintout(uint run, int printoutType);
    // The column legend of the result lines; extended with the bib (or run)
    // column.
    void printResultsLegend(bool extended);
    // The leading fields of a printed time of these ticks (hours and
    // minutes, minutes, none), as the time formatter takes them.
    uint getTimePrintFlags(qint64 ticks) const;

    // Ranks the lanes of a heat (mode not 0: silently, nothing shown): each
    // lane's rank and arrival position, the heat's finish marks and leader's
    // lap and, for the current heat, its first arrival, written in one step
    // under the memory lock; the rows go to the model when one is given.
    // Laps first, then time, with the static ranking of the boards; else
    // only the lanes at the leader's lap. Ties by the race's rank type on
    // the rounded times. The heats ranked are kept, the latest ones.
    void calcRanking(uint heat, RankingsListModelEx* model, int mode) override;
    Entities::EntityList<Entities::Ranking> rankHeat(uint run, RankingsListModelEx* model, bool silent);
    // Ranks, at one lap, the lanes of every started heat of the same race
    // (length, event, sex and style) as the run's heat, by their stored
    // time of that lap: time first, then heat and lane order. The rows go
    // to the model; no lane of the memory changes.
    void calcHeatRanking(uint run, uint lap, RankingsListModelEx*& model);
    QVector<uint> rankedHeats() const;
    // Turns an event of the list into the start of a heat: the current
    // heat, when it has no live start (rowing: the event's own heat). The
    // event becomes the start of the first lane in use, and every further
    // lane in use gets a start of the same time; a lane not inhabited gets
    // its start marked not started. Without bib numbers the lanes take
    // their numbers as bibs. The event given ends as the list holds it.
    // On the user-interface thread, without pausing the loop: the memory is
    // written under its lock, the stores outside it.
    bool recoverStartTime(Entities::EntityPtr<Entities::Event>& event) override;

    // The lane 1 to 10 whose arrival position is the one given, 0 for none,
    // after the heat is ranked again silently; position 11 asks for the last
    // one arrived (the largest position up to 10) among the lanes present,
    // inhabited, not disqualified nor withdrawn, the earliest lane on a tie.
    uint laneAtPosition(uint run, uint position);

    // Changes the record of the run's heat under the memory lock, so that a
    // lane's bib or flag word written from another thread is never torn nor
    // lost against the loop's own writes; returns what edit returns. edit
    // must only change the record: no wait, no box, no database. A run the
    // memory keeps no heat of is refused: edit gets an empty record that is
    // thrown away.
    template <typename Edit>
    auto editHeat(uint run, Edit edit)
    {
        if (!isHeatRun(run)) {
            qCWarning(lcPrgs) << "A heat of run" << run << "was refused: runs go up to" << Qiv3Enum::QMAX_RUN_NUMBER;
            SwimmingHeat refused;
            return edit(refused);
        }
        QMutexLocker lock(&m_memoryMutex);
        return edit(m_heats[size_t(run)]);
    }
    // Reads the record of the run's heat under the memory lock.
    template <typename Read>
    auto readHeat(uint run, Read read) const
    {
        QMutexLocker lock(&m_memoryMutex);
        return read(isHeatRun(run) ? m_heats[size_t(run)] : SwimmingHeat());
    }

    // What the running time counts from, copied at one moment: the start of
    // the current heat, the finish of its first arrival (none until then)
    // and the gap held after a split.
    struct RunningTimeReference
    {
        Entities::EntityPtr<Entities::Event> referenceStart;
        Entities::EntityPtr<Entities::Event> winnerEvent;
        qint64 lastGap = 0;
    };
    RunningTimeReference runningTimeReference() const;
    Entities::EntityPtr<Entities::Event> winnerEvent() const;
    void setWinnerEvent(const Entities::EntityPtr<Entities::Event>& event);
    void setLastGap(qint64 ticks);
    qint64 lastGap() const;
    // Rowing: the last lane start stored, against which a start is a double
    // start.
    Entities::EntityPtr<Entities::Event> lastStartEvent() const;
    // The row of the events list the output catch-up handles next; kept as
    // the race's setting "InfoIndex".
    int infoIndex() const { return m_infoIndex.load(); }
    static inline const QString InfoIndexKey = QStringLiteral("InfoIndex");
    // Asks the loop to pause without waiting for it.
    void requestPause() { pauseWorker(); }
    // Asks the loop to pause and waits until it waits in the pause (at
    // once for a worker whose loop does not run, and on the worker's own
    // thread, which cannot wait for itself). A loop that does not come to
    // rest within the limit is let go on: false, and no pause is held.
    // While the editor holds the pause, heat definitions changed meanwhile
    // wait in the mailbox: the loop loads them once the edit ends, not in
    // the middle of it.
    static constexpr int PauseWaitLimitMs = 2000;
    bool pauseAndWait();
    // The end of an edit of the heats: the loop runs again.
    void resumeAfterEdit();
    // A lap the operator inserts into a lane of a heat: a lap or net time of
    // 0 is asked for; the laps from it on are renumbered, laps skipped are
    // filled, and the lap carries the inserted mark, so that the side is
    // armed again at once.
    void insertLap(uint run, uint lane, uint lap, qint64 netTime);
    // Whether an editor holds the pause now.
    bool isHeldByEditor() const { return m_heldByEditor.load(); }
    // The heats whose rebuild waited for the page to be shown again: every
    // rebuild waiting in the mailbox is taken, and when there was one, every
    // heat is rebuilt from the stored events. On the user-interface thread
    // before the loop is let go on.
    void applyPendingRebuilds();

    // --- The operator's actions, forwarded by the program on its own thread ---
    // Each asks its question first when the lane has laps (absent/present)
    // or always (abandon, disqualify); the last present lane cannot be set
    // absent.
    void setAbsentPresent(uint lane);
    void setDisqualifQualif(uint lane);
    void setAbandon(uint lane);
    void setLocked(uint lane);
    // The heat header printout of the run: 1 a heat laid out, 4 asked by
    // the operator (both with the rearm line), 0 and 3 the ranking
    // printouts (3 without the race and heat lines). The printouts asked
    // for are also kept, the latest ones (type, run).
    void printHeader(int printoutType, uint run);
    QVector<QPair<int, uint>> printedHeaders() const;
    // The heat's lap count: the touches at the new count become the
    // finish and the stored laps and finishes are re-labelled.
    void changeTotalLaps(uint run, uint totalLaps);
    // The heat operations of the heats and trials. So far the requests are
    // kept, in order.
    // A heat's settings the first time it is used, from the heat before it
    // (mode 1, a new heat, steps the heat number by the step rule); a heat
    // with a run definition keeps its own.
    void initHeat(uint newRun, uint oldRun, int mode);
    // Makes the heat current (0: the next free heat), after the operator
    // confirmed leaving a heat whose results were not printed; a full memory
    // asks whether the current heat is to be annulled and timed again.
    void setTrial(uint newRun, bool showRaceConfigMenu, bool forceDisplay);
    // The heat after the highest one in use, else the lowest free one;
    // HeatRecords when none is free.
    uint nextFreeHeat() const;
    // The current heat's lanes shown again and its ranking redone.
    void publishCurrentHeat();
    // The current heat kept as the race's setting.
    void saveCurrentNumbers();
    // The rearm time of a heat whose definition says none.
    static constexpr qint64 RowingRearmSeconds = 90;
    static constexpr qint64 SwimmingRearmSeconds = 10;
    // How many of each kind of request are kept, the latest ones.
    static constexpr int KeptRequests = 64;
    struct HeatRequest
    {
        QString operation;
        uint newRun = 0;
        uint oldRun = 0;
        int mode = 0;
        bool showRaceConfigMenu = false;
        bool forceDisplay = false;
    };
    QVector<HeatRequest> heatRequests() const;
    // Reloads the rowing rearm countdown of the current heat with what is
    // left of its rearm time after the leader's latest post, else stops it;
    // the requests are counted.
    void restartRearmTimer();
    int rearmTimerRestarts() const;
    // --- The worker's side towards the program and its page
    // (swimmingconnections.cpp) ---
    // The second half of the construction, with the program and its page:
    // the page's run and lap-count fields watched, the screen signals
    // forwarded to the program's, the application's status lines and the
    // end of the device-output pulse (software timer 9) connected.
    void connectToProgram(PrgSwimming* program);
    // The race memory and the screen as a race's timing begins: every heat
    // (record 0 too) ready, its lanes 1 to 10 present and inhabited with
    // their own numbers as bibs and the rearm time of the sport; nothing
    // shown; a recalled race's heats loaded from their definitions.
    void setUpForRace();
    // A digit selects the lane it names (when in use), Escape none.
    void onKeyPressed(int key, int modifiers);
    // Adds a lap to the lane (0: every lane in use) with its operation
    // record; the loop waits meanwhile only when the run is the current
    // heat.
    void onAddLap(int run, int lane, int lap);
    // Deletes a lap of the lane (0: of every lane in use, then the current
    // heat ranked, rearmed and shown again).
    void onDeleteLap(int run, int lane, int lap, bool forceDeleteManual, bool createExtraEvent);
    void onAssignBackup(int run, int lane, int lap);
    void onDeleteManualLap(int run, int lane, int lap);
    void onDeleteTrial(int run);
    void onEditStartTime();
    void onChangeRun(int newRun);
    void onChangeMaxLapNumber(int maxLapNumber);
    void onNewTrial();
    // Starts the ranking printout of the current heat on the global thread
    // pool; nobody waits for it.
    void onPrintRanking(int printoutType);
    void startPrintRanking(uint run, int printoutType);
    // The lap edits and printouts the slots hand on to. An edit of the
    // current heat parks the loop first; other heats are edited under the
    // memory lock.
    void addLap(uint run, uint lane, uint lap, qint64 ticks, bool showMessages);
    void deleteLap(uint run, uint lane, uint lap, bool forceDeleteManual, bool report);
    void assignBackup(uint run, uint lane, uint lap);
    void deleteManualLap(uint run, uint lane, uint lap);
    bool deleteTrial(uint run, bool askConfirmation);
    void editStartTime(uint run);
    void printRanking(uint run, int printoutType);
    // The lane's direction arrow: the end its next lap goes to (none with
    // one end or once finished) with the lap's expected and remaining
    // time, in tenths; expected: the lap's expected duration in ticks,
    // estimated from the lane's laps so far when none.
    void refreshLaneDirection(uint lane, const boost::optional<qint64>& expected);
    // The current heat's run, laps and every lane line and arrow again.
    void refreshHeatDisplay();

    void onPrintHeader();

public slots:
    // The code the race gives the physical line lights the indicator of
    // its lane input (manual button, touch pad, start pad) at its end.
    void onStatusLineEvent(uint physicalChannel, bool isFalling);
    void onRightMenuModeChanged();
    void onRunCheckFocus() {}
    void onMaxLapNumberCheckFocus() {}
    // The device-output pulse of a rowing impulse ends.
    void onPulseEnd();

public:
    // The mark of an event's impulse kind in the printouts and the
    // screen's lists (swimmingprintout.cpp).
    QString eventMark(const Entities::Event& event, bool shortForm) const;
    // --- The timing loop's steps (swimmingloop.cpp) ---
    // The lane the operator types for an impulse without one: none when the
    // box is cancelled. Asks again for an empty answer or a lane outside
    // the pool.
    boost::optional<uint> askLaneNumber() const;
    // The time and gap lines of the program screen after a start, a
    // cancelled stop prompt, finishes and edits.
    void refreshTimeAndGap();
    void showTime(const boost::optional<qint64>& ticks, const boost::optional<uint>& format = boost::none);
    void showGap(const boost::optional<qint64>& ticks, const boost::optional<uint>& format = boost::none);
    // The time shown a moment after the page's own clear of the line.
    void showTimeLater(qint64 ticks);

    // A relay's take-over on an idle turn: the lane's start-pad release
    // against the touch coming in (the heat's start before any), printed as
    // a false start inside the window before or after it; the balance is
    // forgotten once printed or once the heat's rearm time passed.
    void checkRelayTakeover(uint lane, qint64 now);
    // Rowing: whether the heat of run claims the lap or finish impulse
    // (handled), with the lap it counts and the boat's lane (0: none, or
    // recorded without a lane); the lane is taken from the input or asked
    // of the operator.
    void acceptRowingImpulse(Entities::EntityPtr<Entities::Event>& event, qint64 now, uint run, uint& lap,
                             uint& lane, bool& handled);

    // --- What the loop hands on to the lane acceptance and the heat
    // rebuilding; so far with their least body ---
    // The official touch of a lane side: stored with the lane's bib and
    // counted on the side (side: the expected side when none).
    void acceptTouch(uint run, Entities::EntityPtr<Entities::Event>& event, uint lane, int source, qint64 kind,
                     const boost::optional<int>& side);
    // A manual (backup) time of a lane side: stored and counted.
    void storeManual(uint run, Entities::EntityPtr<Entities::Event>& event, uint lane,
                     const boost::optional<int>& side);
    void storeAutoManual(uint run, Entities::EntityPtr<Entities::Event>& event, uint lane, int side);
    // A start-pad release: kept as the lane's balance.
    void storeBalance(Entities::EntityPtr<Entities::Event>& event, uint lane);
    // Brings the arming of the lane's sides up to now; a side armed just
    // now shows the lane's athlete on the static ranking board.
    void rearmLane(uint run, uint lane, qint64 now);
    // Whether a touch of the lane side at ticks is to be ignored.
    bool isInRearmTime(uint run, uint lane, int side, qint64 ticks) const;
    // Whether the lane, at the side it is at, has started and waits for its
    // rearm time: what the boards show as a lane under way.
    bool getLaneRunState(uint run, uint lane) const;
    // The lane side's state, time and lap on the program's lane line: sent
    // when forced, when the side changed (its changed mark is taken), and
    // while its manual and official times are apart (blinking).
    void refreshLaneDisplay(uint lane, bool force, int side);
    // The leader's lap and the heat's laps on the program's page.
    void refreshLapNumber();
    void resetRunDisplay();
    // The lanes of the heats rebuilt from the stored events: the run's heat
    // (every heat with allHeats, else the current one), the lane's lanes
    // (else all). Events of a lane or run the memory has no record of are
    // passed over, each with a log line.
    void rebuildRaceMemory(bool allHeats, const boost::optional<uint>& lane, const boost::optional<uint>& run);
    // The heats from their run definitions: the run's one, or every one
    // together with the current heat and the lanes in use. Definitions of
    // runs outside 1 to 999 are passed over.
    void loadRunDefinitions(const boost::optional<uint>& run);
    // What was handed on, as "name run/lane/..." texts, the latest ones.
    QStringList handedOn() const;

signals:
    void runChanged(const QString& text);
    void uiStatusChanged(SWEnum::UiStatus uiStatus);
    void laneManualChanged(uint row, int side);
    void laneTouchpadChanged(uint row, int side);
    void laneBalanceChanged(uint row, int side);
    void laneDirectionChanged(uint row, int side, int expectedTime, int currentTime);
    void uiStatusRefresh();
    void timeChanged(const QString& text);
    void gapChanged(const QString& text);
    void laneTimeChanged(uint row, int side, const QString& time);
    void laneFlagChanged(uint row, int side, SWEnum::StatusLane flag, uint rank);
    void laneLapChanged(uint row, int side, uint lap);
    void lapNumberChanged(const QString& lap, const QString& totalLaps);

protected:
    void startProcessing() override;
    void finishProcessing() override;
    void startTurn() override;
    void handleCommand(const MailboxCommand& command) override;
    void finishTurn() override;
    void beginTurn() override;
    void whilePaused() override;

private:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    // --- Heats and trials (swimmingheats.cpp) ---
    struct HeatRange
    {
        uint firstRun = 0;
        uint lastRun = 0;
        uint firstLane = 1;
        uint lastLane = LaneCount;
        bool contains(uint run) const { return run >= firstRun && run <= lastRun; }
    };
    void keepHeatRequest(const HeatRequest& request);
    bool clearFullMemory();
    void switchToHeat(uint run, uint previousRun, bool showRaceConfigMenu);
    void loadLaneConfiguration();
    boost::optional<qint64> loadHeatDefinition(uint run, const Entities::EntityPtr<Entities::RunDefinition>& definition,
                                               const RunDefinitionsListModelEx& definitions);
    void settleLaneAthlete(uint run, uint lane);
    EventPtr findLaneStart(uint run, uint bibNumber, qint64 andMask) const;
    QVector<EventPtr> eventsToRebuild(const HeatRange& range, const boost::optional<uint>& lane) const;
    QVector<uint> applyRebuild(const HeatRange& range, const QVector<EventPtr>& stored);
    static void resetLaneForRebuild(Lane& lane);
    static void applyRebuildEvent(SwimmingHeat& heat, uint laneNumber, const Entities::Event& event,
                                  const EventPtr& stored, uint sides, bool threeManual, bool recentBalance);
    static void settleHeatStart(SwimmingHeat& heat, uint sides);
    void announceStartChange(uint run, bool started);
    void finishRebuild(const HeatRange& range);
    // --- Lane commands (swimminglanecommands.cpp) ---
    QString laneCommandTitle(const QString& text, uint lane) const;
    bool laneCommandTarget(uint lane, uint& run, Lane& record) const;
    EventPtr storeLaneMark(uint run, uint lane, uint bibNumber, uint logicalChannel, qint64 flags);
    void sendLaneEvent(const EventPtr& event, char kind) const;
    void resendLaneEvents(uint run, uint bibNumber);
    void showLaneCommandResult(uint run, uint lane, bool boardLeaderCleared);
    bool takesRecoveredStart(uint run) const;
    EventPtr storeRecoveredStart(EventPtr& chosen, bool first, uint run, uint lane, uint bibNumber,
                                 bool inhabited);
    RunningRace* race() const;
    EventsListModelEx* events() const;
    uint currentRun() const;
    uint currentHeatFlags() const;
    bool isStarted(uint run) const;
    // One impulse of the raw-event buffers, taken and handled this turn.
    void takeImpulse();
    bool storeRefused(const EventPtr& event);
    void startHeat(EventPtr& event);
    // The start of one present lane: the event stored or reused (reused
    // set), none for a lane not present or when the race file refused the
    // store (refused set).
    // The start of one lane of the heat; refused when the race file would
    // not store it, the impulse put back only when asked (no lane stored
    // yet).
    EventPtr startLane(uint run, uint lane, EventPtr& impulse, bool mayPutBack, bool& reused, bool& refused);
    void doubleStart(EventPtr& event);
    void lapOrStopImpulse(int buffer, EventPtr& event);
    void stopKeyImpulse(uint run, EventPtr& event);
    void genericAuxLap(EventPtr& event);
    void dispatchLaneImpulse(uint run, EventPtr& event);
    void storeThirdManual(uint run, EventPtr& event, uint lane, int side, const Lane& record);
    void addToResultsList(const EventPtr& stored);
    void storeButtonAsManual(uint run, const Entities::Event& touch, uint lane, int side, uint bibNumber,
                             qint64 touchFlags);
    void showAcceptedTouch(uint run, uint lane, int side, qint64 kind, const EventPtr& stored, const Lane& counted,
                           const boost::optional<qint64>& split);
    void showLapOnBoards(BoardOutput& board, uint run, uint bibNumber, uint lap, uint position, qint64 kind);
    void showSplitOrGap(const SwimmingHeat& heat, const EventPtr& touch, bool finishOrUnshown, uint position);
    void refreshResultsList();
    void sendNetTimeLines(SerialOutput& serial, qint64 net, uint run, const Entities::Event& event);
    void raiseRunningTimeFlags(bool raised) const;
    // Both sides of the lane rearmed in the record; the bib when a side
    // was armed just now, for the board.
    boost::optional<uint> rearmSides(SwimmingHeat& heat, uint lane, qint64 now) const;
    void showArmedOnBoard(uint lane, uint bibNumber);
    // The athletes whose lanes classification armed, shown by the loop.
    void showArmedByClassification();
    // One lane's idle work.
    void idleWork(uint lane);
    void catchUpOutput();
    void compareManualAndTouch(uint run, uint lane, int side, qint64 now);
    // The lane box until a started lane of the run is given; none when
    // cancelled, after which the running time goes on.
    boost::optional<uint> promptStartedLane(uint run);
    // --- Rowing (swimmingrowing.cpp) ---
    // The boat's lane of the impulse's input, written into its Aux; 0 for
    // none.
    uint rowingLaneOf(uint run, EventPtr& event) const;
    void rowingDoubleStart(EventPtr& event);
    void startRowingHeat(uint run, EventPtr& event);
    void rowingImpulse(EventPtr& event);
    uint latestStartedHeat() const;
    void pulseOutput() const;
    void recordWithoutLane(uint run, EventPtr& event, const SwimmingHeat& heat);
    static constexpr int StopSourceOf = 2;
    void setLimit(uint run, uint lane, int side, bool limit);
    void clearBalance(uint run, uint lane, const EventPtr& balance);
    void sendOutCaughtUp(const EventPtr& event);
    void showCaughtUpOnBoard(BoardOutput& board, const Entities::Event& event, uint position);
    void saveInfoIndex(int index);
    void handOn(const QString& text);
    void storeLapOperation(uint run, uint lane, uint logicalChannel, qint64 now);
    // The lanes the session uses (record 0).
    QVector<uint> lanesInUse() const;
    QList<QMetaObject::Connection> m_screenConnections;

    QPointer<PrgSwimming> m_program;
    TakenImpulse m_taken;
    // The impulse of this turn, confirmed at the start of the next one.
    EventPtr m_heldEvent;
    bool m_tookImpulse = false;
    uint m_idleLane = 0;
    // Per lane and side: whether the display shows the flags, and which.
    struct ShownFlags
    {
        bool valid = false;
        uint flags = 0;
    };
    std::array<std::array<ShownFlags, 2>, 10> m_shown{};
    EventPtr m_lastStartEvent;
    std::atomic<int> m_infoIndex{0};
    QStringList m_handedOn;

private:
    uint poolSides() const;
    SWEnum::Configuration configuration() const;
    // Whether the lane side's flags let it take an impulse of that kind.
    bool laneTakes(const SwimmingHeat& heat, uint lane, int side, qint64 kind, qint64 physicalChannel) const;

    // --- The operator's lap edits (swimminglapedits.cpp, swimminglapdeletions.cpp) ---
    // The lane's live official (manual) event of that lap (lap = totalLaps:
    // the finish channel), searched over the whole list, the latest first
    // when backward.
    EventPtr findLapEvent(uint run, uint bibNumber, uint lap, bool manual, bool backward) const;
    // The lane side's last touch (manual time) made to point at the event
    // its lap counter now ends on, none when there is none.
    void settleSideTouch(uint run, uint lane, int side, bool manual);
    bool forgetEmptySide(uint run, uint lane, int side, bool manual);
    void renumberLapsAfter(uint lane, uint run, uint lap, const EventPtr& deleted);
    void renumberManualLapsAfter(uint lane, uint run, uint lap, uint count, const EventPtr& deleted);
    // The events of a started heat re-labelled for a new lap count; false
    // when the operator kept the old count.
    bool relabelForTotalLaps(uint run, uint oldTotal, uint newTotal);
    void finishAtTotalLaps(uint run, uint oldTotal, uint newTotal);
    void swapLaneSides(uint run);
    // The current heat's edit shown: ranked, the arrived lanes marked
    // changed, every lane's arrow again.
    void showEditedHeat(uint run, bool allLanesChanged);
    void showLapEditMessage(const QString& text) const;
    void sendEditedEvent(const EventPtr& event, char kind) const;
    // A new lap of the lane stored at the start's time plus net: its flags
    // (kind, disqualified) and the inserted mark.
    EventPtr storeInsertedLap(uint run, uint lane, uint logicalChannel, qint64 kindFlag, int side, qint64 net,
                              qint64 physicalChannel);
    void printInsertedLap(const EventPtr& event, char kind) const;
    bool askInsertedLap(uint run, uint lane, uint& lap, qint64& netTime);
    void clearHeatForNewStart(uint run, bool current);
    void showDeletionResult(uint run, uint lane, int side, bool official);
    void moveHeatStart(uint run, const EventPtr& before);
    void announceClearedHeat(uint run);
    void restartProgramStatus();

    std::atomic<const SwimmingRules*> m_rules{nullptr};
    mutable QRecursiveMutex m_memoryMutex;
    Entities::EntityPtr<Entities::Event> m_referenceStart;
    Entities::EntityPtr<Entities::Event> m_winnerEvent;
    qint64 m_lastGap = 0;
    std::vector<SwimmingHeat> m_heats = std::vector<SwimmingHeat>(HeatRecords);
    // Lanes (and their bibs) armed on the event handler's thread, not
    // shown yet.
    QVector<QPair<uint, uint>> m_armedToShow;
    boost::optional<CurrentHeat> m_currentHeat;
    std::atomic<bool> m_memoryActive{false};
    // Set by an editor once the loop is parked, under the step lock, so that
    // no step of the pause begins after it; the step holds the lock while
    // it runs, so that the editor waits for one already under way.
    std::atomic<bool> m_heldByEditor{false};
    // Lives on the worker's thread as the worker's child, so that a showing
    // still pending when the loop ends goes with the worker.
    QTimer* m_showLaterTimer = nullptr;
    qint64 m_timeShownLater = 0;
    QMutex m_pauseStepMutex;
    QVector<uint> m_printedHeats;
    QVector<uint> m_rankedHeats;
    QVector<QPair<int, uint>> m_printedHeaders;
    QVector<QPair<int, uint>> m_rankingPrintouts;
    std::atomic<int> m_rankingPrintoutsEnded{0};
    // The ranking printout's steps (swimmingrankingprintout.cpp).
    struct RankingPrintout;
    void printRankingHeat(RankingPrintout& job, uint run);
    void printArrivalStanding(RankingPrintout& job, const SwimmingHeat& heat);
    void printStandingLine(RankingPrintout& job, const Entities::EntityPtr<Entities::Ranking>& row, uint lane,
                           uint lap, uint rank, uint& lastRank, bool byHeats);
    void printTouchCopy(RankingPrintout& job, const SwimmingHeat& heat, uint run);
    void printLapStandings(RankingPrintout& job, const SwimmingHeat& heat, uint run);
    void printStandingsByHeats(RankingPrintout& job, const SwimmingHeat& heat, uint run);
    void printPassageTitle(RankingPrintout& job, const SwimmingHeat& heat, uint run, uint lap);
    bool printLaneList(RankingPrintout& job, const SwimmingHeat& heat, uint flag, const QString& title);
    void markHeatPrinted(uint run);
    // The printout's pieces of one event (swimmingprintout.cpp).
    QString printedTime(qint64 ticks, uint leadingFrom, uint kind) const;
    std::pair<EventPtr, EventPtr> touchAndBackup(const Lane& record, int side, const EventPtr& event) const;
    static qint64 backupGap(const SwimmingHeat& heat, const Entities::Event& touch, const Entities::Event& backup);
    QVector<HeatRequest> m_heatRequests;
    // The ranking printouts under way on the thread pool, waited for before
    // the worker goes.
    QMutex m_printJobsMutex;
    QVector<QFuture<void>> m_printJobs;
    int m_rearmTimerRestarts = 0;
};

} // namespace Kx::Qiv3::UI
