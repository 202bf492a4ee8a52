#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"
#include "core/psenum.h"
#include "events/displayboardcommand.h"
#include "events/eventtimes.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/parallelslalom/stageinputs.h"
#include "prgs/programframe/programworker.h"

#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <atomic>
#include <memory>

#include <boost/optional.hpp>

class QQuickItem;

namespace Kx::Qiv3::UI {

class EventsListModelEx;
struct EventFilter;
class PrgParallelSlalom;
class RunningRace;
class StartLight;
class TakenImpulses;

// The worker of the parallel slalom program, on its own thread
// "ParallelSlalomThread": it keeps the state of the two tracks of the heat,
// rebuilds it from the stored events, starts a new heat, offers the skipped
// starts back to the operator and sends the tracks' texts to the screen.
// The frame (mailbox turn, pause, resume, quit, keypad) is the one every
// program worker shares; its program holds it in a worker slot, through
// which readers on other threads reach it.
//
// Threads: the loop, the slots and the operations below that change the
// tracks run on the worker's thread. The user interface and the cyclic
// callbacks read the state from their own threads: bibs, runs, statuses and
// the track sets are atomic words; the events, the base times and the
// result records are kept under the events mutex, which is never held
// across a box, a database query or a wait for another thread.
class ParallelSlalomThread : public ProgramWorker
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using TrackResult = PrgBaseDual::TrackResult;

    // The bib of a track without an athlete, as the boards know it.
    static constexpr uint NoAthlete = DisplayboardCommand::NO_TRACK_ATHLETE;
    // The commands of the programs' mailbox the worker takes besides an
    // impulse: a new heat, and the rebuild of the tracks from the stored
    // events (a changed user-interface state, or a changed event).
    enum TrackCommand : int { NewHeatCommand = 12, RebuildCommand = UiStateChangedCommand, RebuildAgainCommand = 17 };
    // The flags of a result that is no valid time: not started, not
    // arrived, disqualified, eliminated.
    static constexpr qint64 InvalidResultFlags = 0x2380;
    // The software timers of the lap holds and the lamps of the two tracks.
    static constexpr std::array<int, 4> TrackTimers{11, 10, 6, 5};
    // How long a track's lamps stay lit after a start or a relay exchange.
    static constexpr uint LampTicks = 500;
    // The serial record of an event annulled.
    static constexpr char AnnulledSerialKind = 'a';
    // The marks of a skipped start that settle it: it is no longer offered
    // again nor looked at by the relay's false-start check.
    static constexpr qint64 SettledStartFlags = PrgBaseDual::SettledStartFlags;

    explicit ParallelSlalomThread(PrgParallelSlalom* prg = nullptr, QObject* form = nullptr);
    ~ParallelSlalomThread() override;

    PrgParallelSlalom* prg() const { return m_prg; }

    // --- The tracks (1 and 2; any other track answers nothing) ---
    EventPtr startEvent(int track) const;
    void setStartEvent(int track, const EventPtr& event);
    // The track's latest finish or lap.
    EventPtr passageEvent(int track) const;
    void setPassageEvent(int track, const EventPtr& event);
    // What the track's earlier runs add to its shown time, in ticks (0 while
    // a total of the heat is invalid), and the same total kept for the
    // ranking row.
    qint64 baseTime(int track) const;
    void setBaseTime(int track, qint64 ticks);
    qint64 rankingBaseTime(int track) const;
    void setRankingBaseTime(int track, qint64 ticks);
    TrackResult result(int track) const;
    void setResult(int track, const TrackResult& result);
    // NoAthlete: none.
    uint bibNumber(int track) const;
    void setBibNumber(int track, uint bibNumber);
    uint run(int track) const;
    void setRun(int track, uint run);
    PSEnum::Status status(int track) const;
    void setStatus(int track, PSEnum::Status status);
    // Both tracks take the status, and the screen hears of it.
    void setStatus(PSEnum::Status status);
    // Whether the track shows its running time.
    bool isRunning(int track) const;
    void setIsRunning(int track, bool running);

    // --- The heat ---
    uint lastBibNumber() const { return m_lastBibNumber.load(); }
    void setLastBibNumber(uint bibNumber) { m_lastBibNumber.store(bibNumber); }
    int challengeNumber() const { return m_challengeNumber.load(); }
    void setChallengeNumber(int number) { m_challengeNumber.store(number); }
    // Track sets: the tracks whose earlier runs hold no valid result, those
    // taken out of the heat, the winner (both: the same time) and the track
    // whose finish the maximum gap gave.
    int invalidTracks() const { return m_invalidTracks.load(); }
    void setInvalidTracks(int tracks) { m_invalidTracks.store(tracks); }
    int isDeleted() const { return m_isDeleted.load(); }
    void setIsDeleted(int tracks);
    int winnerTracks() const { return m_winnerTracks.load(); }
    int maxGapTrack() const { return m_maxGapTrack.load(); }
    void setMaxGapTrack(int tracks) { m_maxGapTrack.store(tracks); }
    // The display mode the boards are given: the race's, or 0 while a
    // total of the heat is invalid.
    int boardDisplayMode() const { return m_boardDisplayMode.load(); }

    // --- The current values, kept as settings of the race ---
    // The bibs, the last bib, the race's run and the tracks' runs.
    SavedNumbers currentNumbers() const override;
    void saveCurrentValues() const;
    // Reads them back; the race's run goes to the race without the ranking
    // a run change brings, and is the tracks' run where the race keeps none.
    void loadCurrentValues();

    // --- Pause and resume (the frame's handshake) ---
    void pause() { pauseWorker(); }
    void resume() { resumeWorker(); }

    // --- The tracks' state ---
    // Rebuilds both tracks from the stored events: statuses, results,
    // totals of the earlier runs, the winner, the texts, the boards'
    // running times and the challenge. reenableBoard: the boards are
    // re-enabled and shown again first.
    void restoreTracks(bool reenableBoard);
    // Starts a new heat: boards, lamps, texts, timers, results and events of
    // both tracks back to their start. boardCommand64: the boards are
    // cleared whole (else only the athletes); showTimes: a track with a bib
    // shows the time 0 and the gaps are cleared.
    void resetRun(bool boardCommand64, bool showTimes);
    // Offers the starts stored as skipped on the tracks (a track set) back
    // to the operator: deleted, or handed again to the loop. Each offered
    // start is annulled in the race file either way.
    void checkSkippedStarts(int tracks);
    // The confirmed heat's outcome on the paper for the winner track set
    // (both: the same time); the impulses still waiting are dropped first.
    void printRaceResult(int tracks);

    // --- The tracks' texts on the screen (worker's thread) ---
    void showBibNumber1(const boost::optional<uint>& bibNumber);
    void showBibNumber2(const boost::optional<uint>& bibNumber);
    // A track's own run, shown only while the race runs free runs.
    void showRun1(const boost::optional<uint>& run);
    void showRun2(const boost::optional<uint>& run);
    // The run within its phase, with the phase's name in forerunner mode.
    void showRun(const boost::optional<uint>& run);
    void showTime1(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = boost::none);
    void showTime2(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = boost::none);
    // Only in a run that shows gaps; a gap shown clears the other track's.
    void showGap1(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = boost::none);
    void showGap2(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = boost::none);
    // The gap the totals of the earlier runs of the challenge make.
    void showEarlierRunsGap();
    QString bibNumber1Text() const { return bibText(1); }
    QString bibNumber2Text() const { return bibText(2); }
    QString timeText(int track) const;
    QString gapText(int track) const;

    // The operator's bib entry of track 1 or 2 (user-interface thread):
    // true when the bib was taken or nothing needed to change; false when
    // the operator refused, the old bib is back, or both tracks would hold
    // the same athlete.
    bool setBibNumber1(const QString& bibNumberStr);
    bool setBibNumber2(const QString& bibNumberStr);
    // How long the stop of the running time lets a pass under way end
    // (100 ms); a test that stops it thousands of times shortens it.
    void setRunningTimeSettleMs(unsigned long ms) { m_runningTimeSettleMs.store(ms); }

    // --- The main loop's event selection ---
    // The kind of an impulse the loop takes.
    enum EventKind : int {
        StartKind = 0,
        Finish1Kind = 1,
        Lap1Kind = 2,
        SecondStartKind = 3,
        Finish2Kind = 4,
        Lap2Kind = 5,
        StageKind = 6
    };
    // A finish made for track 1 or 2 (the maximum gap's, or a finish taken
    // again): it waits at the front of that track's finish buffer, on that
    // track's finish channel, and is taken as the track's finish. Answers
    // its key. Any thread.
    static QString pushSyntheticStop(int track, qint64 ticks);
    // The logical channels of the dragster stage inputs of tracks 1 and 2.
    static constexpr uint Stage1Channel = 65527;
    static constexpr uint Stage2Channel = 65528;
    // The highest logical channel of a lap (track 2's sixth lap).
    static constexpr uint LastLapChannel = 14;
    // The next impulse by the start mode, the earlier first, and its kind;
    // the impulses not taken go back to the front of their buffers, without
    // a new announcement. None: nothing to apply now (code 11 is posted
    // again while impulses wait, when the selection dropped or stored one).
    boost::optional<int> takeNextEvent(EventPtr& event);
    // In a relay, a finish impulse before the athlete's last leg becomes a
    // lap of the track: the kind the impulse has then, none when it is
    // dropped.
    boost::optional<int> convertRelayFinish(int kind, EventPtr& event);
    // The dragster staging of one turn: the stage sensors read, the start
    // light told, the automatic sequence started, the indicators shown.
    void stageDragster();
    // When both lanes became staged; none while they are not.
    boost::optional<qint64> stagedAt() const { return m_stagedAt; }

    // What the boards read of the two tracks, as the worker holds them now
    // (bibs, starts, base times, runs, results, track sets, statuses,
    // running times, waiting finishes), handed to the program; the cyclic
    // board callbacks read that copy on their own threads.
    DualLanes::TrackBoardState trackBoardState() const;
    void publishTrackBoardState() const;
    // A finish or a lap of the track waits in the raw buffers.
    static bool hasWaitingInput(int track);

    // Guards the events, base times, result records and texts of the
    // tracks; the running-time display holds it for a whole pass.
    QRecursiveMutex& eventsMutex() const { return m_eventsMutex; }

public slots:
    // The screen's keys; they come with the key operations.
    void onKeyPressed(int key, int modifiers);

signals:
    void isDeletedChanged();
    void bibNumber1Changed(QString text);
    void bibNumber2Changed(QString text);
    void runChanged(QString run, QString phase);
    void time1Changed(QString text);
    void time2Changed(QString text);
    void run1Changed(QString text);
    void run2Changed(QString text);
    void gap1Changed(QString text);
    void gap2Changed(QString text);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void statusChanged(PSEnum::Status status);
    void status1Changed(PSEnum::Status status);
    void status2Changed(PSEnum::Status status);
    void setFocusOnRun();
    void resetFocusOnRun();
    void setFocusOnBibNumber1();
    void resetFocusOnBibNumber1();
    void setFocusOnBibNumber2();
    void resetFocusOnBibNumber2();
    void uiStatusChanged(PSEnum::UiStatus status);
    void uiStatusRefresh();
    void semaRadioButtonChanged(int index, bool on);

protected:
    // The start of the loop: the texts emptied, a new race's heat reset, a
    // race whose screen was left rebuilt.
    void startProcessing() override;
    void handleCommand(const MailboxCommand& command) override;
    void finishProcessing() override;
    // The impulses the previous turn handed on or dropped are confirmed,
    // once all their outputs are out; an impulse no handler stored is not.
    void startTurn() override;
    // The dragster staging, while neither track runs.
    void beginTurn() override;
    // The tracks as the boards read them, published after every turn.
    void finishTurn() override;
    // What became of an impulse handed to its handler.
    enum class Outcome {
        // Stored, or used up on purpose: confirmed on the next turn.
        Consumed,
        // Not stored: the impulse as it arrived waits unconfirmed at the
        // head of its buffer until the next announcement, or the replay when
        // the race opens again, brings it back.
        Waiting,
        // The race file refused it: the same, announced again after the
        // retry delay.
        Refused,
        // Moved to the locked stop or lap buffer, where the operator deals
        // with it: neither confirmed nor put back.
        Parked
    };
    // Applies the impulse by its kind.
    virtual Outcome applyEvent(int kind, EventPtr& event);

    // The handlers of the kinds. The start, finish and stage handlers come
    // with the tracks' starts and finishes, the lap handler with the laps;
    // a lap gives its time result when it was accepted and timed.
    Outcome handleStartImpulse(EventPtr& event);
    Outcome handleSecondStart(EventPtr& event);
    Outcome handleFinish(int track, EventPtr& event);
    Outcome handleStageInput(int track, EventPtr& event);
    Outcome handleLap(int track, EventPtr& event, boost::optional<EventTimes>& timed);
    // The speed lines of a timed passage on the paper.
    void printSpeeds(const EventTimes& times);

    // The finish of track 1 or 2 settled, its STOP stored and its time in
    // result: the maximum gap, the ranking row, the closed track, the
    // boards, the time, the printout, and for the second finisher of a
    // head-to-head run the gap and the winner. result's total is written.
    void handleStop1(EventTimes& result) { handleStop(1, result); }
    void handleStop2(EventTimes& result) { handleStop(2, result); }

private:
    // What the stored events say of one track.
    struct RestoredTrack
    {
        uint bibNumber = NoAthlete;
        EventPtr start;
        EventPtr passage;
        qint64 baseTime = 0;
        bool isInvalid = false;
        TrackResult result;
        PSEnum::Status status = PSEnum::RESET_STATE;
    };

    static bool isTrack(int track) { return track == 1 || track == 2; }
    static size_t indexOf(int track) { return size_t(track - 1); }
    static int otherOf(int track) { return 3 - track; }
    static int flagOf(int track);
    static void registerStatusType();

    void connectSignals(PrgParallelSlalom* prg, QObject* form);
    RunningRace* race() const;
    EventsListModelEx* events() const;
    QString bibText(int track) const;
    int challengeOfRun(uint run) const;

    // restoreTracks' steps.
    void stopRunningTimeDisplay();
    RestoredTrack readTrack(int track, uint bibNumber) const;
    void takeTrack(int track, const RestoredTrack& restored);
    void showRestoredTrack(int track, const RestoredTrack& restored);
    void showRunningTrack(int track);
    void showStoppedTrack(int track);
    void showResetTrack(int track);
    void showResetGaps();

    // resetRun's and checkSkippedStarts' steps.
    void queueBoardCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                           uint logicalChannel, uint displayMode);
    void stopTrackTimers();
    // Both tracks idle, without running time, results, events and totals.
    void resetTracks();
    EventPtr startCopyFor(const Entities::Event& stored, int* buffer) const;

    void showTime(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision);
    void showGap(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision);
    void showTrackRun(int track, const boost::optional<uint>& run);
    void showTrackBib(int track, const boost::optional<uint>& bibNumber);
    void emitStatus(int track, PSEnum::Status status);
    void emitTime(int track, const QString& text);
    void emitGap(int track, const QString& text);

    PrgParallelSlalom* const m_prg;
    QPointer<QQuickItem> m_txtBibNumber1;
    QPointer<QQuickItem> m_txtBibNumber2;
    // Whether the bib field of track 2 has the input focus.
    std::shared_ptr<std::atomic<bool>> m_bibNumber2Focus = std::make_shared<std::atomic<bool>>(false);
    QPointer<QObject> m_txtRun;
    QPointer<QObject> m_txtRun1;
    QPointer<QObject> m_txtRun2;

    // The texts last sent; under the events mutex, since the running-time
    // display sends them too.
    std::array<QString, 2> m_timeTexts;
    std::array<QString, 2> m_gapTexts;

    mutable QRecursiveMutex m_eventsMutex;
    std::array<EventPtr, 2> m_startEvents;
    std::array<EventPtr, 2> m_passageEvents;
    std::array<qint64, 2> m_baseTimes{};
    std::array<qint64, 2> m_rankingBaseTimes{};
    std::array<TrackResult, 2> m_results;

    std::atomic<uint> m_bibNumbers[2] = {{NoAthlete}, {NoAthlete}};
    std::atomic<unsigned long> m_runningTimeSettleMs{100};
    std::atomic<uint> m_runs[2] = {{1}, {1}};
    std::atomic<PSEnum::Status> m_statuses[2] = {{PSEnum::RESET_STATE}, {PSEnum::RESET_STATE}};
    std::atomic<bool> m_isRunning[2] = {{false}, {false}};
    std::atomic<uint> m_lastBibNumber{NoAthlete};
    std::atomic<int> m_challengeNumber{0};
    std::atomic<int> m_invalidTracks{0};
    std::atomic<int> m_isDeleted{0};
    std::atomic<int> m_winnerTracks{0};
    std::atomic<int> m_maxGapTrack{0};
    std::atomic<int> m_boardDisplayMode{0};

    // The main loop's selection and staging (worker's thread).
    void takeNewEvent();
    // The impulses the selection takes stay in taken until they are
    // settled; the one chosen is left open there for the caller.
    boost::optional<int> selectEvent(TakenImpulses& taken, EventPtr& event);
    boost::optional<int> takeWithStart(TakenImpulses& taken, EventPtr& event);
    boost::optional<int> takeWithoutStart(TakenImpulses& taken, EventPtr& event);
    boost::optional<int> classifyLapBufferEvent(TakenImpulses& taken, const EventPtr& event);
    bool hasAthleteOnTrack(int track) const;
    void storeSkippedFinish(TakenImpulses& taken, int track, const EventPtr& impulse);
    void dropImpulse(TakenImpulses& taken, const EventPtr& event);
    void putBackAsArrived(const EventPtr& event, EventPtr arrived, int buffer, Outcome outcome);
    static void withdrawRefusedCopy(const EventPtr& copy);
    bool isLapHoldRunning(int track) const;
    bool isDragster() const;
    void informStartLight(StartLight& light, const StageInputs::Inputs& inputs);
    void putStageEvents(const StageInputs::Inputs& inputs);
    bool areLanesStaged(const StageInputs::Inputs& inputs) const;
    void startSequenceWhenDue(StartLight& light);
    void showStageIndicators(const StageInputs::Inputs& inputs);

    // The starts and finishes (parallelslalomstarts.cpp).
    EventPtr storeForTrack(int track, EventPtr& impulse, qint64 kindFlag);
    EventPtr startTrack(int track, EventPtr& impulse);
    // The track runs from its stored start: its state, the boards, the
    // running time, the outputs (sendOut) and the lamp timer.
    void runTrackFrom(int track, const EventPtr& start, bool sendOut);
    // The start light took a start impulse over: the track runs from the
    // start it stored for the track's athlete and run (Started), moves to
    // an early one it kept in place of the track's start (Moved), or treats
    // the impulse as its own (TrackOwn).
    enum class LightStart { TrackOwn, Started, Moved };
    LightStart takeLightStart(int track, const EventPtr& impulse);
    bool keepLightStartSkipped(int track, const EventPtr& impulse);
    EventPtr storedOfImpulse(uint bib, uint trackRun, const EventPtr& impulse) const;
    bool isStartReplaced(int track) const;
    EventPtr skipForTrack(int track, EventPtr& impulse);
    bool checkDualStart(int track, const EventPtr& impulse, boost::optional<qint64>* reaction1,
                        boost::optional<qint64>* reaction2);
    bool isSecondBibBeingTyped() const;
    bool isPartStored(const EventPtr& impulse, int track) const;
    void notePartStored(const EventPtr& impulse, int track);
    static Outcome refusedAfterParts(int track, const char* what);
    Outcome finishWithoutStart(int track, EventPtr& impulse);
    Outcome finishRunning(int track, EventPtr& impulse);
    void sendAndPrint(const EventPtr& stored);
    static EventPtr finishAfter(const EventTimes& settled, const EventPtr& stored);
    void lockLineAfter(int kind, const EventPtr& impulse);
    void loadTimer(int index, uint count);
    void enableRunningTime();
    void setTrackRaceFlags(int track, bool on);
    bool holdsOtherRunningTime(int track) const;
    EventTimes timesOf(const EventPtr& stored, uint bestOf);
    static int lapHoldTimerOf(int track);
    static int lampTimerOf(int track);

    QStringList raceResultLines(int invalid, int tracks) const;

    // The bib entries (parallelslalombibentry.cpp, user-interface thread).
    bool enterBibNumber(int track, const QString& text);
    bool enterNewAthlete(int track, uint bib);
    void refuseSameAthlete(uint old, uint oldRun);
    EventFilter athleteFilter(uint bib, uint trackRun) const;
    bool hasMatch(const EventFilter& filter) const;
    bool isNumberUsed(uint bib, uint trackRun) const;
    bool confirmUsedNumber(uint bib, uint trackRun);
    void printNewAthlete(int track);
    void takeEarlierRuns(int track);
    bool isOutOfHeat(uint bib, uint trackRun) const;
    bool hasValidStart(uint bib, uint trackRun) const;
    void rebuildWhenStarted(int track, uint bib);
    bool correctAthlete(int track, uint bib);
    // A correction of a challenge under way, as the entry hands it to the
    // worker with the rebuild command: the track, its number before and
    // after, the new number's run, and whether it is the other track's
    // athlete (an exchange) rather than a substitution.
    struct BibCorrection
    {
        int track = 0;
        uint oldBib = NoAthlete;
        uint newBib = NoAthlete;
        uint newRun = 0;
        bool isExchange = false;

        QVariant toVariant() const;
        static boost::optional<BibCorrection> fromVariant(const QVariant& value);
    };
    // Worker's thread: the stored events and the tracks' athletes changed;
    // false (the operator told, nothing changed) when the race file refused
    // or the tracks no longer hold the numbers the entry saw.
    bool applyCorrection(const BibCorrection& correction);
    // Both athletes known: the challenge armed.
    void chronometerReady();
    void printPreviousRunResult();
    // Set by the arming of a challenge: the worker's dragster staging
    // starts afresh at its next turn.
    std::atomic<bool> m_stagingRestart{false};

    // The laps (parallelslalomlaps.cpp).
    // The gap of a lap to the other track's latest passage, whether that
    // was at the same lap, and whether the other track's lap time held its
    // display then.
    struct LapGap
    {
        qint64 ticks = 0;
        bool sameLap = false;
        bool otherWasShown = false;
    };
    void parkLap(int track, const EventPtr& event);
    void enableRunningTimeForFirstTrack(int track);
    LapGap takeLapTime(int track, int lap, qint64 lapTime);
    void queueLapPages(int track, int lap);
    void handleRelayExchange(int track, const EventPtr& passage);
    void checkRelayFalseStart(int track, const EventPtr& passage);
    void showAndPrintLap(int track, int lap, qint64 lapTime, const LapGap& gap);

    // The stop results (parallelslalomstops.cpp).
    void handleStop(int track, EventTimes& result);
    bool applyMaxGap(int track, EventTimes& result, qint64 runGap);
    void takeSlowerStop(int track, EventTimes& result);
    void retimeSlowerOther(int track, const EventTimes& result);
    EventPtr findTrackStop(uint bibNumber, uint run) const;
    EventPtr annulStop(const EventPtr& stop);
    void sendAnnulled(const EventPtr& stop);
    void putTrackBackOnCourse(int track);
    void annulReplacedStop(int track, const EventPtr& impulse);
    void rankResult(int track, EventTimes& result);
    void closeTrack(int track, const EventTimes& result);
    void queueStopPages(int track, bool headToHead, qint64 gap);
    void resetBothBoards();
    void showAndPrintStop(int track, const EventTimes& result);
    void showHeadToHeadGap(int track, qint64 gap);
    void printRunAndRaceResult(int track);
    void showWinnerGap(int track, qint64 gap, const QString& label, bool shown);
    void printLine(uint mode, uint attribute, const QString& text);
    QString colourOf(int track) const;
    bool isGapShownOnScreen() const;
    void queueTrackCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                           uint logicalChannel, uint displayMode, const boost::optional<uint>& hold,
                           const boost::optional<uint>& lapHold = boost::none);

    // The keys (parallelslalomtrackkeys.cpp): the corrections of one track.
    // A track taken out of the challenge is disqualified or did not arrive.
    enum class TakeOut { Deleted, NotArrived };
    void dispatchKey(int key, bool alt);
    void runTrackCascade(int track, bool alt);
    bool isTrackOut(int track) const { return (isDeleted() & flagOf(track)) != 0; }
    bool askTrackSure(const QString& title, int track) const;
    void takeTrackOut(int track, TakeOut kind, bool afterStop);
    void disqualifyTrackEvents(int track, bool afterStop);
    // sendStop: the stop was stored for the take-out (a track taken out
    // after its finish keeps the stop it had, sent already).
    void closeTakenOutChallenge(int track, TakeOut kind, const EventPtr& stop, bool sendStop);
    void takeFirstTrackOut(int track, TakeOut kind, const EventPtr& stop, bool sendStop);
    void rankTakenOut(int track, const EventPtr& stop);
    void updateRankingOf(int track);
    void applyStartPenalty(int track, qint64 penalty);
    void queueRunningTimeAfterPenalty(int track);
    void annulTrackStop(int track);
    void takePreviousLap(int track);
    void rebaseTracksWithoutStart(int track);
    void resetTracksWithoutStart(int track);
    void annulLastLapOrStart(int track);
    void annulLastLap(int track);
    void annulTrackStart(int track);
    void askFalseStartPenalty(int track);
    EventPtr storeKeyEvent(int track, qint64 ticks, uint logicalChannel, qint64 flags);
    EventPtr moveStart(int track, qint64 ticks);
    void annulAndDropStart(int track);
    void sendCoded(const EventPtr& event, char code, bool print);
    void printTrackStop(int colourTrack, qint64 ticks);
    void printTakenOutLine(int track, TakeOut kind);
    // The keys (parallelslalomchallengekeys.cpp): the whole challenge.
    void confirmResult();
    // The pair is done: the next challenge, the bibs cleared, a new heat.
    void closeChallenge();
    void applyMaxGapToChallenge();
    int maxGapReceiver() const;
    void resetBoardsForMaxGap();
    void annulRunTimes();
    void switchForerunnerMode();

    // The impulses the previous turn handed on or dropped, confirmed on the
    // next one.
    QVector<EventPtr> m_heldEvents;
    // A track's stored finish that a copy waiting in its buffer replaces:
    // it stays valid until the copy is stored, so that the race file never
    // holds the track without a valid finish (worker's thread).
    struct ReplacedStop
    {
        QString copyKey;
        EventPtr stop;
    };
    std::array<ReplacedStop, 2> m_replacedStops;
    // The tracks (flags) whose part of the impulse with the key an earlier
    // try stored before the race file refused a later store (worker's
    // thread).
    struct StoredParts
    {
        QString key;
        int tracks = 0;
    };
    StoredParts m_storedParts;
    int m_stageInputs = 0;
    int m_lastStageInputs = 0;
    StageInputs::Inputs m_lastInputs{};
    boost::optional<qint64> m_stagedAt;
};

} // namespace Kx::Qiv3::UI
