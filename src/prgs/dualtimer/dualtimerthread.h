#pragma once

#include "core/dtenum.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/entityptr.h"
#include "events/displayboardcommand.h"
#include "events/eventtimes.h"
#include "events/raweventslistmodel.h"
#include "prgs/duallane/bibentry.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/duallane/trackstarts.h"
#include "prgs/programframe/programworker.h"
#include "prgs/programframe/takenimpulse.h"

#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class DualTimerItemsListModelEx;
class EventsListModelEx;
class PrgDualTimer;
class RunningRace;

// The worker of the dual timer program: it times up to four tracks (couple A
// on tracks 1 and 2, couple B on tracks 3 and 4) on its own thread
// "DualTimerThread", one command of the programs' mailbox per turn. The
// frame (mailbox turn, pause, resume, quit, keypad) is the one every program
// worker shares; this class adds the tracks.
//
// Threads: the loop and the slots run on the worker's thread. The program
// object reads the tracks from the user-interface thread, the running-time
// display and the boards from the scheduler's threads: every per-track
// accessor below may be called from any thread. The tracks' events and base
// times are guarded by eventsMutex(), the bibs, statuses and couple values
// by a state lock of their own; neither is held across a box, a database
// write or a call into another thread.
class DualTimerThread : public ProgramWorker
{
    Q_OBJECT

public:
    static constexpr int TrackCount = 4;
    // The bib of a track without athlete.
    static constexpr uint NoBib = DisplayboardCommand::NO_TRACK_ATHLETE;
    // The command of a cleared run: every track is reset.
    static constexpr int ClearRunCommand = 12;

    // The program object and its timing screen (either may be null); the
    // worker is made on the user-interface thread and then moved to its own.
    explicit DualTimerThread(PrgDualTimer* prg = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~DualTimerThread() override;
    // The bib fields of the screen shown now (found by their names), on the
    // screen's thread: each showing of the screen hands its own.
    void setBibFields(QObject* form);

    // --- The tracks (1 to 4), any thread; a track outside gives the empty
    // value and takes nothing ---

    // The start event and display base time of each track.
    TrackStarts& trackStarts() { return m_trackStarts; }
    const TrackStarts& trackStarts() const { return m_trackStarts; }
    // Guards the tracks' starts, display base times, last events and base
    // times: the worker changes them under it, readers on other threads read
    // them under it, so that a reset or a start is seen whole.
    QRecursiveMutex& eventsMutex() const { return m_eventsMutex; }
    Entities::EntityPtr<Entities::Event> lastLapEvent(int track) const;
    void setLastLapEvent(int track, const Entities::EntityPtr<Entities::Event>& event);
    qint64 baseTime(int track) const;
    void setBaseTime(int track, qint64 ticks);

    uint currentBibNumber(int track) const;
    void setCurrentBibNumber(int track, uint bibNumber);
    uint lastBibNumber() const;
    void setLastBibNumber(uint bibNumber);
    DTEnum::Status status(int track) const;
    void setStatus(int track, DTEnum::Status status);
    bool isRunningTimeShown(int track) const;
    void setRunningTimeShown(int track, bool shown);
    PrgBaseDual::TrackResult trackResult(int track) const;
    void setTrackResult(int track, const PrgBaseDual::TrackResult& result);
    // The gap the track's lap left pending is cleared, in one step, only
    // while the track's last lap is still lapChannel: a lap stored since
    // keeps its own.
    void clearPendingGap(int track, int lapChannel);

    // --- The couples (A: tracks 1 and 2, B: tracks 3 and 4), any thread ---
    enum Couple { CoupleA = 0, CoupleB = 1 };
    struct CoupleState
    {
        int challenge = 0;
        // Track flags (QPISTA_R, QPISTA_B, both or 0).
        uint winner = 0;
        uint excluded = 0;
        uint isDeleted = 0;
        uint maxGapPending = 0;
    };
    CoupleState coupleState(Couple couple) const;
    void setCoupleState(Couple couple, const CoupleState& state);
    // The challenge alone: a reset under way keeps it.
    void setChallenge(Couple couple, int challenge);
    // The couple's pending maximum gap cleared in one step unless it is
    // kept (a track flag), and only while it is still the value seen: one
    // the worker set since stays.
    void clearMaxGapPendingUnless(Couple couple, uint kept, uint seen);
    uint excludedA() const { return coupleState(CoupleA).excluded; }
    uint excludedB() const { return coupleState(CoupleB).excluded; }
    uint isDeletedA() const { return coupleState(CoupleA).isDeleted; }
    uint isDeletedB() const { return coupleState(CoupleB).isDeleted; }

    bool isDragging() const { return m_isDragging.load(); }

    // --- The tracks as the program object reads them, any thread ---

    // The bib as text; empty for no bib.
    QString getBibNumberText(int track) const;
    // The bib of the track index 0 to 3 (64999: none); none for another.
    boost::optional<uint> getBibNumber(uint index) const;
    // The last stored passage of the track index 0 to 3; null for another.
    Entities::EntityPtr<Entities::Event> getLastTrackEvent(uint index) const;

    // --- What the program object calls ---

    // The four bibs, the last bib and the race's current run as the race
    // keeps them ("CurrentBibNumber1" .. "CurrentBibNumber4",
    // "lastBibNumber", "CurrentRun"); a track without bib as 64999.
    SavedNumbers currentNumbers() const override;
    // Stores them as settings of the race; nothing without a race.
    void saveCurrentNumbers();
    // Reads them back (64999 and run 0 for what the race lacks); the run
    // goes to the race without the ranking that a run change brings.
    void loadCurrentNumbers();

    // --- What the worker's own parts call ---

    // Every track back to its state before a start: statuses, boards,
    // markers (deleted from the race file), texts, running times, lap
    // display timers, results and events. isNewRun: the boards are told a
    // new run begins; isShowZeroTimes: a track with a bib shows the time 0.
    // The bibs, the challenges and the run stay.
    void resetTracks(bool isNewRun, bool isShowZeroTimes);
    // Rebuilds every track from the race's stored events for its bib:
    // start, furthest passage, base times, status, the couple's winner and
    // gaps, the texts, the running time and boards, the challenges; then
    // the markers of the tracks that changed (isFull: every marker) are put
    // in place. With two tracks of the same bib (isFull: also two without)
    // only the bib entry is asked for. Any thread: the markers are moved on
    // the program object's thread, a caller on another thread waits for
    // that once eventsMutex() is released; the running time and the boards
    // are asked after that release too. A caller must not hold
    // eventsMutex(): on the worker's own thread the markers are then only
    // queued, not waited for.
    void checkIconsOnTrack(bool isFull);
    // The display mode of the couples' board commands: the race's, or
    // SHOW_MANCHE while an athlete of a couple is out of the totals.
    int coupleDisplayMode() const { return m_coupleDisplayMode.load(); }

    // --- The texts of the screen, any thread; track 1 to 4 ---

    // A running or final time; none shows nothing.
    void updateTime(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = {});
    // A gap, only while the run shows gaps; a gap shown clears the
    // partner's.
    void updateGap(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = {});
    // The lap reached; the finish shows the laps to the finish.
    void updateLap(int track, const boost::optional<qint64>& logicalChannel);
    // The run, less the phase's base run, with the phase's name.
    void updateRun(const boost::optional<uint>& run);
    // The lap of the track's last passage; none for a disqualified one.
    void updateLastLap(int track, const Entities::EntityPtr<Entities::Event>& event);
    // The bib; none, 0 and 64999 show nothing.
    void updateBibNumber(int track, const boost::optional<uint>& bibNumber);
    // At the start of a run after the first, the gap each couple carries
    // from the earlier runs, on its slower track.
    void updateBaseGaps();
    QString timeText(int track) const;
    QString gapText(int track) const;

    // --- The impulses, on the worker's thread ---

    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using ItemPtr = Entities::EntityPtr<Entities::DualTimerItem>;
    // What a taken impulse is to the loop: a start, a passage on the down
    // lane's line (stop buffer) or on the up lane's (lap buffer, channel 2),
    // and those passages turned into laps.
    enum ImpulseKind : int {
        StartKind = 0,
        DownPassageKind = 1,
        DownLapKind = 2,
        UpPassageKind = 4,
        UpLapKind = 5
    };
    // The buffers the intake looks at, one bit per buffer index.
    static constexpr int AllIntakeBuffers = (1 << START_EVENTS_BUFFER) | (1 << STOP_EVENTS_BUFFER) |
                                            (1 << LAP_EVENTS_BUFFER);
    // The earliest of the heads of the open ones among the start, stop and
    // lap buffers into event (an impulse without ticks first; on equal ticks
    // the later buffer), the others back at the front of theirs without a
    // new announcement, and its kind. No kind for empty buffers, and for a
    // lap impulse on another channel than the up lane's, which stays in
    // event to be confirmed; then, while impulses wait in the open buffers,
    // the loop is told to come back for them.
    boost::optional<int> takeEarliestRawEvent(EventPtr& event, int openBuffers = AllIntakeBuffers);
    // A passage of the track index made on the screen, as if its marker had
    // crossed the line it goes to next, at the front of that line's buffer.
    // moved: the operator already dragged the marker where it belongs.
    void pushItemEvent(int itemIndex, bool moved, const boost::optional<qint64>& ticks);
    // The marker a passage of the kind (1 or 4) belongs to: the one the
    // screen made it for (Aux), else the first expected at the line; null
    // when there is none. A moved marker's mark is cleared, and moved set.
    ItemPtr findPassageMarker(int kind, Entities::Event& event, bool& moved) const;
    // The passage given the marker's track (Aux) and that track's bib;
    // false when it belongs to no track and is dropped.
    bool matchPassage(int kind, Entities::Event& event, bool& moved);
    // The kind of a passage once the race's laps to the finish are counted:
    // a passage before the last becomes a lap with its lap number n coded
    // as channel 2n + 1; none when the impulse is dropped.
    boost::optional<int> applyLapToBeStop(int kind, Entities::Event& event);
    // What the answer of the next lap (nextLogicalChannel) makes of a
    // passage when the race counts lapToBeStop laps (not 0): a lap, the
    // finish, or nothing (an answer the events model never gives).
    enum class PassageCount { Lap, Finish, Dropped };
    static PassageCount countPassage(uint nextLap, uint lapToBeStop);

    // --- The printouts ---

    // The result of couple A (tracks 1 and 2) or B (3 and 4) when its run
    // closes.
    void printCoupleResultA();
    void printCoupleResultB();
    // The next challenge announced and numbered, couple A's boards made
    // ready, the previous run's result printed; on the bib entry's thread.
    void prepareChallenge();
    // The speeds of a lap's or finish's time record.
    void printSpeeds(const EventTimes& record);

    // --- The finishes ---

    // Closes the track's run with the stop just stored and timed in
    // record (its total time written): the maximum gap to a stopped
    // partner, else the net time, the gap, the couple's winner (winner:
    // the couple's field) and what the screen, the boards and the paper
    // show of it. Nothing without a net time.
    void handleStopTrack1(EventTimes& record, uint& winner);
    void handleStopTrack2(EventTimes& record, uint& winner);
    void handleStopTrack3(EventTimes& record, uint& winner);
    void handleStopTrack4(EventTimes& record, uint& winner);

    // --- Leaving the run without a finish, on the worker's thread ---

    // The track index (0 to 3) disqualified from the run, or set not
    // arrived, once the operator confirms: the track stops, its marker
    // leaves the lists and a generated stop records why; the partner wins
    // while it is still out there, the couple's printout follows once both
    // have left, and the run closes for new bibs when both couples are
    // decided. Nothing for a track that has not started or left already.
    void deleteTrack(int itemIndex);
    void setTrackNotArrived(int itemIndex);
    // The start impulses stored as skipped for the tracks (QPISTA_R,
    // QPISTA_B or both): asked once, then annulled, and unless deleted
    // queued again as fresh start impulses with their own times. Without
    // any, the impulses waiting in the buffers are asked about.
    void checkAcquiredStartEvents(uint tracks);

    // --- The operator's bib entry, on the user-interface thread ---

    // The number typed in the track's field. On a track that has not
    // started, the athlete who starts next there: asked about when the
    // number already finished in the run, printed, given its earlier runs
    // and its marker; the last track of the race prepares the challenge.
    // On a track under way, the athlete corrected: the couple's two
    // athletes exchanged, or the track's athlete replaced, once the
    // operator confirms; the worker applies it between two impulses and
    // rebuilds the tracks. The typed number becomes the track's only once
    // every box is answered. False when refused, cancelled or sent on to
    // another track's field.
    bool setBibNumber1(const QString& bibNumberStr);
    bool setBibNumber2(const QString& bibNumberStr);
    bool setBibNumber3(const QString& bibNumberStr);
    bool setBibNumber4(const QString& bibNumberStr);

    // --- Taking back a passage, on the worker's thread ---

    // The last passage of the track index (0 to 3) taken back: the finish
    // of a stopped track, else the last lap of a running one, else its
    // start (the finish and the start once the operator confirms). The
    // event stays in the race file, annulled; the track, its texts, the
    // rankings and couple A's boards go back to the passage before. False
    // when nothing was annulled: a track not under way, a declined box, or
    // a race file that refused the annulment (then nothing changed).
    bool annulLastPassage(int itemIndex);

    // --- What the boards read ---

    // Tracks 1 and 2 as the boards read them now: bibs of all four
    // tracks, starts, display base times, run, results, statuses,
    // running-time flags, the couple's excluded and deleted tracks and
    // the bracket's base run. Any thread.
    DualLanes::TrackBoardState boardState() const;

public slots:
    void onKeyPressed(int key, int modifiers);
    void onIsDraggingChanged(bool isDragging);
    // The operations of the screen's markers and run. A marker dropped
    // in its own arrived list re-orders the passages' times, one dropped
    // from a before list into the arrived list of its lane adds a passage,
    // one dropped back takes the last passage back; each once the operator
    // confirms, any other drop means nothing.
    void onDualTimerItemMoved(int itemIndex, QVariant origList, QVariant destList);
    void onChangeForerunnerMode();
    void onAddLap(int itemIndex);
    void onRemoveLap(int itemIndex);
    void onDeleteItem(int itemIndex);
    void onDnfItem(int itemIndex);
    void onClearRun();
    void onConfirmRun();

signals:
    void bibNumber1Changed(QString text);
    void bibNumber2Changed(QString text);
    void bibNumber3Changed(QString text);
    void bibNumber4Changed(QString text);
    void runChanged(QString run, QString phase);
    void time1Changed(QString text);
    void time2Changed(QString text);
    void time3Changed(QString text);
    void time4Changed(QString text);
    void lap1Changed(QString text);
    void lap2Changed(QString text);
    void lap3Changed(QString text);
    void lap4Changed(QString text);
    void gap1Changed(QString text);
    void gap2Changed(QString text);
    void gap3Changed(QString text);
    void gap4Changed(QString text);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void statusChanged(DTEnum::Status status);
    void status1Changed(DTEnum::Status status);
    void status2Changed(DTEnum::Status status);
    void status3Changed(DTEnum::Status status);
    void status4Changed(DTEnum::Status status);
    void setFocusOnRun();
    void resetFocusOnRun();
    void setFocusOnBibNumber1();
    void resetFocusOnBibNumber1();
    void setFocusOnBibNumber2();
    void resetFocusOnBibNumber2();
    void setFocusOnBibNumber3();
    void resetFocusOnBibNumber3();
    void setFocusOnBibNumber4();
    void resetFocusOnBibNumber4();
    void uiStatusChanged(DTEnum::UiStatus uiStatus);
    void uiStatusRefresh();
    void isDeletedAChanged();
    void isDeletedBChanged();
    void runCleared();

protected:
    // The start-up section of the loop: the texts emptied, the tracks reset
    // for a new race, the markers rebuilt for a recalled one.
    void startProcessing() override;
    // A correction of a track under way that is still in the mailbox when
    // the race closes is applied to the stored events and the saved bibs.
    void finishProcessing() override;
    void handleCommand(const MailboxCommand& command) override;
    // The impulse the previous turn took is confirmed, unless it went back
    // to its buffer.
    void startTurn() override;

private:
    struct Track
    {
        uint bibNumber = NoBib;
        DTEnum::Status status = DTEnum::RESET_STATE;
        bool runningTimeShown = false;
        PrgBaseDual::TrackResult result;
    };
    static bool isTrack(int track) { return track >= 1 && track <= TrackCount; }
    static size_t indexOf(int track) { return size_t(track - 1); }
    static int partnerOf(int track) { return track % 2 == 1 ? track + 1 : track - 1; }
    static Couple coupleOf(int track) { return Couple(PrgBaseDual::coupleIndexOf(track)); }

    // eventsMutex() as the worker's own code holds it: the holding thread is
    // known, so that no wait for another thread starts while it is held.
    class EventsLock
    {
    public:
        explicit EventsLock(const DualTimerThread& worker);
        ~EventsLock();
        EventsLock(const EventsLock&) = delete;
        EventsLock& operator=(const EventsLock&) = delete;

    private:
        const DualTimerThread& m_worker;
    };
    bool holdsEventsMutex() const;

    void connectSignals(PrgDualTimer* prg, QObject* form);

    // --- The rebuild ---
    // What the rebuild found of a track: its last passage is another event
    // (changed), and one before the former (back).
    struct PassageChange
    {
        bool changed = false;
        bool back = false;
    };
    // Marker changes of the rebuild, made on the program object's thread
    // after it.
    using MarkerRequests = std::vector<std::function<void()>>;
    // What the rebuild asks of other parts (the running time, the boards):
    // collected under eventsMutex, run by the caller once it is released,
    // since those parts take their own locks and then eventsMutex.
    using OutsideCalls = std::vector<std::function<void()>>;
    struct RebuildCalls
    {
        OutsideCalls outside;
        MarkerRequests markers;
    };
    void prepareRebuild(bool isFull);
    // 0 when no two tracks share a bib, else the bib entry to focus (1 to 3).
    int duplicateBibEntry(bool isFull) const;
    PassageChange rebuildTrack(int track);
    void clearTrack(int track);
    void settleCouple(Couple couple, RebuildCalls& calls);
    void settleTrack(int track, RebuildCalls& calls);
    void settleStoppedTrack(int track);
    void showWaitingGaps(Couple couple);
    void takeChallenges();
    void runMarkerRequests(const MarkerRequests& requests);
    int challengeNumberOfRun() const;
    void emitStatus(int track, DTEnum::Status status);
    void emitFocusOnBibNumber(int entry);
    RunningRace* race() const;
    void emitTime(int track, const QString& text);
    void emitGap(int track, const QString& text);
    void emitLap(int track, const QString& text);
    void emitBibNumber(int track, const QString& text);
    void resetStatuses();
    void queueResetCommands(bool isNewRun);
    void clearMarkerLists();
    void clearTrackTexts(bool isShowZeroTimes);
    void stopLapDisplayTimers();
    // Each clears its fields of both couples under one hold of the state
    // lock, so that a challenge written meanwhile stays.
    void clearCoupleOutcomes();
    void clearMaxGapsPending();
    void clearTrackEvents();

    // --- The loop's impulses ---
    // What became of an impulse handed to its handler.
    enum class Outcome {
        // Stored, or dropped on purpose: confirmed on the next turn.
        Consumed,
        // Not handled yet: it waits unconfirmed at the head of its buffer,
        // as it arrived, for the next announcement or the replay.
        Waiting,
        // The race file refused it: the same, announced after the retry
        // delay.
        Refused
    };
    EventsListModelEx* events() const;
    void takeNewEvent();
    // Whether impulses wait in the buffers (one bit per index) the turn may
    // still take from.
    static bool hasOpenImpulses(int openBuffers);
    Outcome handleImpulse(int kind, EventPtr& event);
    Outcome dispatch(int kind, EventPtr& event, bool moved);
    void settleTaken(Outcome outcome, const EventPtr& event);
    // The finish and lap handling of a matched passage (Aux: its track
    // index).
    Outcome handleFinish(int kind, EventPtr& event, bool moved);
    Outcome handleLap(int kind, EventPtr& event, bool moved);
    // Whether a passage of the kind (the finish kinds 1 and 4, or their
    // laps 2 and 5) is the track's half turn; its marker then only moves
    // on, with a new countdown.
    bool isHalfTurn(int track, int kind) const;
    void moveMarkerOn(int track, int kind);
    EventTimes timesOf(const EventPtr& stored, uint bestOf) const;
    void setDisplayFlags(int track, bool first, bool second);

    // --- The finish routine ---
    // True when the track's own stop was annulled and sent out as such.
    bool finishTrack(int track, EventTimes& record, uint& winner);
    bool isMaxGapOverflow(Couple couple, qint64 gap) const;
    bool replaceLateStop(int track, const EventTimes& record);
    bool replaceLatePartnerStop(int track, const EventTimes& record);
    void finishNormally(int track, EventTimes& record, uint& winner, bool isShowGap);
    void rankStop(int track, EventTimes& record);
    void queueFinishCommands(int track, bool isShowGap, qint64 gap);
    void printStop(int track, const EventTimes& record);
    void settleGap(int track, qint64 gap, uint& winner, const QString& label);
    void printRunAndRaceResult(int track, uint& winner);
    EventPtr findTrackStop(uint bibNumber, uint run) const;
    // The stop annulled in the race file, sent to the lines and printed as
    // annulled; false when it could not be annulled.
    bool annulAndAnnounce(EventPtr stop);
    // A stop of the track at ticks, made for it by the maximum gap: the
    // track's own line's buffer, marked as a passage of that track alone.
    void pushReplacementStop(int track, qint64 ticks);
    void setWinner(Couple couple, uint winner);
    void setMaxGapPending(Couple couple, uint tracks);
    qint64 displayBaseTime(int track) const;
    EventPtr startEventOf(int track) const;
    void queueTrackCommand(int track, uint code, const boost::optional<uint>& bibNumber, uint run,
                           uint logicalChannel, uint displayMode, const boost::optional<uint>& hold = boost::none,
                           const boost::optional<uint>& lapHold = boost::none);
    void printLine(uint mode, uint attribute, const QString& text);
    // --- Leaving the run ---
    void leaveRun(int track, bool isDeleted);
    void stopLeavingTrack(int track);
    void firstLeaver(int track, const EventPtr& stop, char serialCode, const QString& printed);
    void secondLeaver(int track, const EventPtr& stop, char serialCode, const QString& printed);
    EventPtr storeLeavingStop(int track, qint64 flags);
    void announceLeavingStop(int track, const EventPtr& stop, char serialCode, const QString& printed);
    void closeRunWhenDecided(Couple couple);
    void closeRun();
    void emitDeletedChanged(Couple couple);
    void withdrawReplacementStop(int track);
    // The deleted track of each couple, set or read under the state lock.
    void setDeletedTrack(Couple couple, uint track);
    // The couple's values changed in one hold of the state lock, so that a
    // change the worker makes meanwhile is not lost; a changed deleted
    // track is announced.
    void changeCoupleState(Couple couple, const std::function<void(CoupleState&)>& change);
    std::array<uint, 2> deletedTracks() const;
    void announceDeletedChanges(const std::array<uint, 2>& before);

    // The boards' copy of the tracks renewed, on the worker's own thread
    // only, so that no older copy overtakes a newer one; elsewhere
    // nothing. A change made on another thread reaches the boards with the
    // command that tells the worker of it.
    void publishTrackBoardState();

    // --- The laps ---
    struct LapGap
    {
        qint64 diff = 0;
        bool isPartnerAtLap = false;
        bool wasPartnerPending = false;
    };
    LapGap markLap(int track, uint lap, qint64 net);
    void queueLapCommands(int track, uint lap);
    void showAndPrintLap(int track, uint lap, qint64 net, const LapGap& gap);
    void enableLapRefresh(int track);

    // --- The start ---
    Outcome handleStartImpulse(EventPtr& event);
    // One lane's part of a start impulse; stored: something of the impulse
    // is in the race file.
    Outcome startLane(bool isUpLane, const ItemPtr& marker, EventPtr& event, bool& stored);
    bool isPartnerBibPending(Couple couple) const;
    bool isStartRefused(int track) const;
    Outcome storeSkippedStart(bool isUpLane, EventPtr& event, bool& stored);
    Outcome startTrack(int track, EventPtr& event, bool& stored);
    void moveMarkerAfterStart(int track);
    void announceStart(int track, const EventPtr& start);
    // Whether the track's bib field has the focus, asked on the screen's
    // thread.
    bool hasActiveFocus(int track) const;

    // --- The bib entry ---
    bool enterBibNumber(int track, const QString& text);
    bool enterBeforeStart(int track, uint bib);
    bool correctAfterStart(int track, uint bib);
    // The number given to a track that has still not started; false when
    // it started meanwhile.
    bool claimResetTrack(int track, uint bib);
    bool confirmUsedNumber(uint bib);
    void printNewAthlete(int track, uint bib);
    void takeEarlierRuns(int track, uint bib);
    void markOutOfRun(int track, uint bib);
    void placeNewMarker(int track);
    // The first other track, in the order the entry compares them, that
    // holds the bib; 0 when none.
    int trackHoldingBib(int track, uint bib) const;
    void dropFieldFocus(int track);
    // The correction applied to the stored events and then the tracks; the
    // operator is told when the race file refused it.
    void applyCorrection(const BibEntry::Correction& correction);
    bool isCorrectionCurrent(const BibEntry::Correction& correction) const;
    bool moveCorrectedEvents(const BibEntry::Correction& correction);

    // --- Taking back a passage ---
    bool annulStop(int track);
    bool annulLap(int track);
    bool annulStart(int track);
    // The event annulled in the race file; false (the operator told, the
    // event as it was) when the file refused it.
    bool annulTrackEvent(int track, EventPtr& event);
    void announceAnnulled(const EventPtr& event);
    void readNewLastPassage(int track);
    void rankWithoutFinish(int track);
    void moveMarkerBack(int itemIndex);

    // --- The screen's list operations ---
    void substituteEvents(const DualTimerItemsListModelEx& list);
    // The cleared run's finishes leave the ranking of the tracks in use.
    void rankClearedRun(int tracks);

    // --- The printouts ---
    void printCoupleResult(Couple couple);
    void printExclusion(uint excluded, int first, int second, qint64 baseDifference, uint mode, uint attribute);
    void printPreviousRunResult(Couple couple);
    void queueChallengeCommands();
    QByteArray trackColor(int track) const;

    PrgDualTimer* m_prg = nullptr;
    // The bib fields of the screen the worker serves now; they belong to
    // the screen's thread and are read and written there only.
    std::array<QPointer<QObject>, TrackCount> m_txtBibNumbers{};
    // Set when the worker was made for a recalled race: its markers are
    // rebuilt at the start.
    std::atomic<bool> m_isRecalled{false};

    // The texts shown: the worker and a rebuild on the user-interface
    // thread write them, any thread reads them; textsMutex is taken last
    // and never held across a signal.
    mutable QMutex m_textsMutex;
    std::array<QString, TrackCount> m_timeTexts;
    std::array<QString, TrackCount> m_gapTexts;

    mutable QRecursiveMutex m_eventsMutex;
    // The thread holding eventsMutex through EventsLock and how often.
    mutable std::atomic<Qt::HANDLE> m_eventsHolder{nullptr};
    mutable int m_eventsHolds = 0;
    TrackStarts m_trackStarts;
    std::array<Entities::EntityPtr<Entities::Event>, TrackCount> m_lastLapEvents;
    std::array<qint64, TrackCount> m_baseTimes{};

    mutable QMutex m_stateMutex;
    std::array<Track, TrackCount> m_tracks;
    uint m_lastBibNumber = NoBib;
    std::array<CoupleState, 2> m_couples;
    std::atomic<bool> m_isDragging{false};
    std::atomic<int> m_coupleDisplayMode{0};

    // The impulse the current turn took, as handled and as it arrived.
    EventPtr m_takenEvent;
    TakenImpulse m_taken;
    // A start impulse whose up lane was stored and whose down lane the race
    // file refused: set by the start for the turn's settling, and the copy
    // that went back to wait, so that only the down lane is tried again.
    bool m_isUpLaneDone = false;
    EventPtr m_upLaneDoneImpulse;
};

} // namespace Kx::Qiv3::UI
