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
    uint getFirstTrack() const override;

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
    // it.
    TrackBoardState trackBoardState() const override;
    void setTrackBoardState(const TrackBoardState& state);

    // The track names of the printouts; the letter is the colour name's
    // first, a blank without a colour.
    Q_INVOKABLE QString getTrackColorString(int index) const override;
    char getTrackColorLetter(uint track) const override;
    // Both programs use the same phases.
    Q_INVOKABLE QString getPhaseName(int run) const override;

    // Whether the run is a duel ranked as a challenge while the race ranks
    // each run on its own; with the bracket rule, only the bracket's runs
    // are while phase brackets are used. No run is without an open race.
    bool isHeadToHeadRun(int run, bool bracketRule) const;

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
