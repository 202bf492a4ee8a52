#pragma once

#include "core/entities/entityptr.h"
#include "core/eventflags.h"
#include "events/duallanes.h"
#include "events/raceproperty.h"
#include "events/result.h"
#include "events/timingprogram.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class TrackStarts;

// The base of the two dual-lane programs (dual timer, parallel slalom):
// what the scheduler and the other subsystems read of the program's
// per-track state, whatever the program. The defaults answer nothing.
class PrgBaseDual : public TimingProgram, public DualLanes
{
    Q_OBJECT

    // The settings both programs keep per race.
    // The largest gap between the two tracks' starts, in ticks.
    KX_RACE_PLAIN_PROPERTY(qlonglong, maxGap, setMaxGap, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isAutoMaxGap, setIsAutoMaxGap, false)
    // The track flag (QPISTA_R or QPISTA_B) of the left track, on the device
    // and on the boards.
    KX_RACE_PLAIN_PROPERTY(uint, leftTrackSide, setLeftTrackSide, uint(EventFlags::QPISTA_B))
    KX_RACE_PLAIN_PROPERTY(uint, leftTrackSideDisplayboard, setLeftTrackSideDisplayboard, uint(EventFlags::QPISTA_B))
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, true)
    KX_RACE_PLAIN_PROPERTY(bool, isUsePhaseBracket, setIsUsePhaseBracket, false)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, false)
    KX_RACE_PLAIN_PROPERTY(bool, isRankingByChallenges, setIsRankingByChallenges, false)

public:
    explicit PrgBaseDual(QObject* parent = nullptr);
    bool isDualLane() const override { return true; }
    const DualLanes* dualLanes() const override { return this; }

    // The race settings of the properties above; each program adds its own.
    static const SettingKeys& baseSettingKeys();

    // The start events of tracks 1 and 2 (track 1 carries the red flag,
    // track 2 the blue one), and the times their running times start from.
    virtual Entities::EntityPtr<Entities::Event> getStartEvent1() const;
    virtual Entities::EntityPtr<Entities::Event> getStartEvent2() const;
    virtual qint64 getDisplayBaseTime1() const;
    virtual qint64 getDisplayBaseTime2() const;

    // The start of the track that started first: the one earlier in the
    // events list, track 1 on a tie; null when neither started.
    Entities::EntityPtr<Entities::Event> getFirstStartEvent() const;
    // The track flag (QPISTA_R or QPISTA_B) of that start; 0 without one.
    uint getFirstTrack() const;

    // The run the open race's current run counts from: rounded down to a
    // multiple of 10 when phase brackets are used, else 0.
    uint getBaseRun() const;

    // The bibs on the red and the blue track now (0: none).
    uint redBibNumber() const { return m_redBibNumber.load(std::memory_order_relaxed); }
    void setRedBibNumber(uint bib) { m_redBibNumber.store(bib, std::memory_order_relaxed); }
    uint blueBibNumber() const { return m_blueBibNumber.load(std::memory_order_relaxed); }
    void setBlueBibNumber(uint bib) { m_blueBibNumber.store(bib, std::memory_order_relaxed); }

    // The status of a track (1 to 4): 1 while it shows a result. 0 for any
    // other track.
    int trackStatus(int track) const
    {
        return track >= 1 && track <= TrackCount ? m_trackStatus[size_t(track - 1)].load() : 0;
    }
    void setTrackStatus(int track, int status)
    {
        if (track >= 1 && track <= TrackCount)
            m_trackStatus[size_t(track - 1)].store(status);
    }

    uint currentTrack() const override { return m_currentTrack.load(std::memory_order_relaxed); }
    void setCurrentTrack(uint track) override { m_currentTrack.store(track, std::memory_order_relaxed); }

    // What the boards read of the two tracks, as the worker last published
    // it. Track 1 is the red track, track 2 the blue one.
    struct TrackBoardState
    {
        // The program's timing mode: 2 times the two tracks apart (dual
        // timer).
        int mode = 0;
        // The bibs of tracks 1 to 4 (NO_TRACK_ATHLETE: none).
        std::array<uint, 4> bibNumbers{};
        std::array<Entities::EntityPtr<Entities::Event>, 2> startEvents;
        // The time of the earlier runs each track's athlete carries.
        std::array<qint64, 2> baseTimes{};
        std::array<uint, 2> runs{};
        // The last result of each track (time and channel; QSTOP: the
        // finish).
        std::array<boost::optional<Result>, 2> results;
        // Track flags (QPISTA_R, QPISTA_B) of the tracks whose times do not
        // count, and of the tracks deleted from the run.
        uint invalidTracks = 0;
        uint deletedTracks = 0;
        std::array<bool, 2> showsRunningTime{};
        // 0 idle, 1 running, 2 stopped.
        std::array<int, 2> statuses{};
        // Whether an input of the track waits to be taken.
        std::array<bool, 2> pendingInputs{};
        // The run the boards show the challenge under.
        uint boardBaseRun = 0;
    };
    static constexpr int TrackStopped = 2;
    TrackBoardState trackBoardState() const;
    void setTrackBoardState(const TrackBoardState& state);

    // The boards' reads of one track (1 or 2) of the state above.
    uint getTrackBibNumber(int track) const;
    Entities::EntityPtr<Entities::Event> getTrackStartEvent(int track) const;
    qint64 getTrackBaseTime(int track) const;
    uint getTrackRun(int track) const;
    boost::optional<Result> getTrackResult(int track) const;
    int getTrackStatus(int track) const;
    bool getTrackShowsRunningTime(int track) const;
    bool hasPendingInput(int track) const;
    uint getInvalidTracks() const { return trackBoardState().invalidTracks; }
    uint getDeletedTracks() const { return trackBoardState().deletedTracks; }
    uint getBoardBaseRun() const { return trackBoardState().boardBaseRun; }
    int getMode() const { return trackBoardState().mode; }
    // Whether the athletes change lanes every lap, so that the boards show
    // each under the lane of its lap; the dual timer decides it from its
    // settings.
    virtual bool swapsDisplayLanes() const { return false; }

private:
    static constexpr int TrackCount = 4;
    std::array<std::atomic<int>, TrackCount> m_trackStatus{};
    std::atomic<uint> m_redBibNumber{0};
    std::atomic<uint> m_blueBibNumber{0};
    std::atomic<uint> m_currentTrack{0};
    mutable QMutex m_boardStateMutex;
    TrackBoardState m_trackBoardState;

protected:
    // The worker's track state; null while there is no worker.
    virtual const TrackStarts* trackStarts() const { return nullptr; }
};

} // namespace Kx::Qiv3::UI
