#pragma once

#include "core/entities/entityptr.h"
#include "events/result.h"

#include <QString>
#include <QtGlobal>

#include <array>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The application's software timers holding each track's result (tracks 1
// to 4), which are also the dual timer's lap display timers.
constexpr std::array<int, 4> TrackResultTimers{11, 10, 13, 12};

// What the events model, the dispatch, the rankings and the boards ask of a
// program in which two lanes run against each other (dual timer, parallel
// slalom).
// Both dual-lane programs implement it; the race reaches it through
// TimingProgram::dualLanes(). Every member reads atomic or locked state.
class DualLanes
{
public:
    virtual ~DualLanes() = default;

    // The bib on each of tracks 1 to 4 now (NO_TRACK_ATHLETE included);
    // none while the track has no athlete or the program no worker.
    virtual boost::optional<uint> getTrackBibNumber1() const = 0;
    virtual boost::optional<uint> getTrackBibNumber2() const = 0;
    virtual boost::optional<uint> getTrackBibNumber3() const = 0;
    virtual boost::optional<uint> getTrackBibNumber4() const = 0;
    // The status of each of tracks 1 to 4 (DTEnum::Status; 0 without a
    // worker).
    virtual int getTrackStatus1() const = 0;
    virtual int getTrackStatus2() const = 0;
    virtual int getTrackStatus3() const = 0;
    virtual int getTrackStatus4() const = 0;
    // The track (QPISTA_R or QPISTA_B) whose running time the boards follow;
    // 0 before a board chose one.
    virtual uint currentTrack() const = 0;
    // The track flag (QPISTA_R or QPISTA_B) of the track that started
    // first, the one that leads; 0 when neither started.
    virtual uint getFirstTrack() const = 0;
    // The run the program's events are stored under, above the run shown:
    // the base run of the current bracket phase, 0 without brackets.
    virtual int getBaseRun() const = 0;
    // Whether the rankings rank by challenges, and only in the runs of the
    // phase bracket.
    virtual bool isRankingByChallenges() const = 0;
    virtual bool isUsePhaseBracket() const = 0;
    // Whether the runs are duels that rank as challenges (a drag race has
    // none).
    virtual bool runsChallenges() const { return true; }
    // Whether the run is raced head to head, so that the boards and the
    // printouts show the gap between the two tracks. No run is by default.
    virtual bool isShowGap(int /*run*/) const { return false; }
    // What the printouts name the tracks by (index 0 is the red track, 1
    // the blue one): the translated colour name, empty without a colour,
    // and the track's name in the starting list.
    virtual QString getTrackColorString(int /*index*/) const { return QString(); }
    virtual QString getTrackName(int index) const { return getTrackColorString(index); }
    // The bracket phase a run belongs to, from its tens; empty without
    // phase brackets and for tens that start no phase.
    virtual QString getPhaseName(int /*run*/) const { return QString(); }

    // The runs of the phase bracket: 1 to 3 past a phase's base run (10,
    // 20, 40, 80, 160).
    static bool isBracketRun(uint run);

    // The first competitor waiting in the program's queue of finishes (or
    // of laps): the track (1 to 4) whose result its impulse shows, and
    // whether the half-turn hands that impulse to the other track. None
    // when the program keeps no queue or no one waits.
    struct QueuedTrack
    {
        int track = 0;
        bool handedOver = false;
    };
    virtual boost::optional<QueuedTrack> firstQueuedTrack(bool finishes) const { return boost::none; }

    // --- What the boards read ---

    // What the boards read of the two tracks, as the worker last published
    // it. Track 1 is the red track, track 2 the blue one.
    static constexpr int TwoTrackTimingMode = 2;
    struct TrackBoardState
    {
        // The program's timing mode: TwoTrackTimingMode times the two
        // tracks apart (dual timer).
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
    static constexpr int TrackRunning = 1;
    static constexpr int TrackStopped = 2;
    virtual TrackBoardState trackBoardState() const = 0;

    // The boards' reads of one track (1 or 2; the bib of 1 to 4) of the
    // state above; nothing for any other track.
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

    // The track flag (QPISTA_R or QPISTA_B) of the left track on the boards.
    virtual uint leftTrackSideDisplayboard() const = 0;
    // Whether the athletes change lanes every lap, so that the boards show
    // each under the lane of its lap; the dual timer decides it from its
    // settings.
    virtual bool swapsDisplayLanes() const { return false; }
    // Whether the race is a rally (parallel slalom): the boards show each
    // run's own time rather than a total.
    virtual bool isRallyConfiguration() const { return false; }
    // Whether two athletes share each track colour, on tracks 1 to 4 (the
    // dual timer's skating).
    virtual bool isFourTrackConfiguration() const { return false; }
    // How a running time takes the earlier runs of a later run shown as a
    // total: the tracks are always compared with them; the parallel slalom
    // also shows them, or (its compared-total mode) shows the run's own time
    // and compares the running time with the other track's total result.
    virtual bool showsRunningTotal() const { return false; }
    virtual bool comparesTotalResults() const { return false; }
};

} // namespace Kx::Qiv3::UI
