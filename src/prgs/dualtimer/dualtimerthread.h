#pragma once

#include "core/dtenum.h"
#include "core/entities/entityptr.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/duallane/trackstarts.h"
#include "prgs/programframe/programworker.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QString>

#include <array>
#include <atomic>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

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
    static constexpr uint NoBib = 64999;
    // The application's software timers of the lap display of tracks 1 to
    // 4.
    static constexpr std::array<int, TrackCount> LapDisplayTimers{11, 10, 13, 12};

    // The program object and its timing screen (either may be null); the
    // worker is made on the user-interface thread and then moved to its own.
    explicit DualTimerThread(PrgDualTimer* prg = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~DualTimerThread() override;

    // --- The tracks (1 to 4), any thread; a track outside gives the empty
    // value and takes nothing ---

    // The start event and display base time of each track.
    TrackStarts& trackStarts() { return m_trackStarts; }
    const TrackStarts& trackStarts() const { return m_trackStarts; }
    // Held by whoever reads a track's start and last event together.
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
    uint excludedA() const { return coupleState(CoupleA).excluded; }
    uint isDeletedA() const { return coupleState(CoupleA).isDeleted; }
    uint isDeletedB() const { return coupleState(CoupleB).isDeleted; }

    bool isDragging() const { return m_isDragging.load(); }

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
    // Rebuilds the markers and base times of the tracks from the stored
    // events (isFull: after a race was recalled). The rebuild comes with
    // the markers' handling; so far it changes nothing.
    void checkIconsOnTrack(bool isFull);

    // --- The texts of the screen, on the worker's thread; track 1 to 4 ---

    // A running or final time; none shows nothing.
    void updateTime(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = {});
    // A gap, only while the run shows gaps; a gap shown clears the
    // partner's.
    void updateGap(int track, const boost::optional<qint64>& ticks, const boost::optional<uint>& precision = {});
    // The lap reached; the finish shows the laps to the finish.
    void updateLap(int track, const boost::optional<qint64>& logicalChannel);
    // The run, less the phase's base run, with the phase's name.
    void updateRun(const boost::optional<uint>& run);
    QString timeText(int track) const;
    QString gapText(int track) const;

public slots:
    void onKeyPressed(int key, int modifiers);
    void onIsDraggingChanged(bool isDragging);
    // The operations of the screen's markers and run; they come with the
    // list operations.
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
    void handleCommand(const MailboxCommand& command) override;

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

    void connectSignals(PrgDualTimer* prg, QObject* form);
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
    void clearTrackEvents();

    PrgDualTimer* m_prg = nullptr;
    std::array<QObject*, TrackCount> m_txtBibNumbers{};
    // Set when the worker was made for a recalled race: its markers are
    // rebuilt at the start.
    bool m_isRecalled = false;

    // Worker's thread only.
    std::array<QString, TrackCount> m_timeTexts;
    std::array<QString, TrackCount> m_gapTexts;

    mutable QRecursiveMutex m_eventsMutex;
    TrackStarts m_trackStarts;
    std::array<Entities::EntityPtr<Entities::Event>, TrackCount> m_lastLapEvents;
    std::array<qint64, TrackCount> m_baseTimes{};

    mutable QMutex m_stateMutex;
    std::array<Track, TrackCount> m_tracks;
    uint m_lastBibNumber = NoBib;
    std::array<CoupleState, 2> m_couples;
    std::atomic<bool> m_isDragging{false};
};

} // namespace Kx::Qiv3::UI
