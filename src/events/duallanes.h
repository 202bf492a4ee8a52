#pragma once

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// What the events model, the dispatch and the rankings ask of a program in
// which two lanes run against each other (dual timer, parallel slalom).
// Both dual-lane programs implement it; the race reaches it through
// TimingProgram::dualLanes(). Every member reads atomic or locked state.
class DualLanes
{
public:
    virtual ~DualLanes() = default;

    // The bibs on the red and the blue track now (0: none).
    virtual uint redBibNumber() const = 0;
    virtual uint blueBibNumber() const = 0;
    // The status of a track (1 to 4): 1 while it shows a result.
    virtual int trackStatus(int track) const = 0;
    // The track (QPISTA_R or QPISTA_B) whose running time the boards follow;
    // 0 before a board chose one.
    virtual uint currentTrack() const = 0;
    // The run the program's events are stored under, above the run shown.
    virtual uint getBaseRun() const = 0;
    // Whether the rankings rank by challenges, and only in the runs of the
    // phase bracket.
    virtual bool isRankingByChallenges() const = 0;
    virtual bool isUsePhaseBracket() const = 0;
    // Whether the runs are duels that rank as challenges (a drag race has
    // none).
    virtual bool runsChallenges() const { return true; }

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
};

} // namespace Kx::Qiv3::UI
