/*
 * Answers questions about a single track by taking the state trackBoardState() returns and picking
 * that track's slot out of it. Each getter takes its own copy of the state, so two calls in a row
 * may straddle a change by the worker; a reader whose values must agree takes one state and reads
 * them all from it. An unknown track gives 0, false or an empty value.
 */
#include "events/duallanes.h"

#include "core/duenum.h"

namespace Kx::Qiv3::UI {

namespace {

// Track 1 or 2 as an index of the two-track arrays of the board state; none
// for any other.
boost::optional<size_t> boardTrackIndex(int track)
{
    if (track == 1 || track == 2)
        return size_t(track - 1);
    return boost::none;
}

} // namespace

bool DualLanes::isBracketRun(uint run)
{
    constexpr uint RunsPerPhase = 3;
    for (const uint phase : {DUEnum::MANCHE_FINALI, DUEnum::MANCHE_SEMIFINALI, DUEnum::MANCHE_QUARTI,
                             DUEnum::MANCHE_OTTAVI, DUEnum::MANCHE_SEDICESIMI}) {
        // The base run itself is outside its phase: from base run 10, runs 11 to 13 pass, while 10
        // and 14 do not.
        if (run > phase && run <= phase + RunsPerPhase)
            return true;
    }
    return false;
}

uint DualLanes::getTrackBibNumber(int track) const
{
    const TrackBoardState state = trackBoardState();
    // Bibs are kept for four tracks, so boardTrackIndex(), which stops at 2, does not serve here.
    if (track < 1 || size_t(track) > state.bibNumbers.size())
        return 0;
    return state.bibNumbers[size_t(track - 1)];
}

Entities::EntityPtr<Entities::Event> DualLanes::getTrackStartEvent(int track) const
{
    const auto index = boardTrackIndex(track);
    return index ? trackBoardState().startEvents[*index] : Entities::EntityPtr<Entities::Event>();
}

qint64 DualLanes::getTrackBaseTime(int track) const
{
    const auto index = boardTrackIndex(track);
    return index ? trackBoardState().baseTimes[*index] : 0;
}

uint DualLanes::getTrackRun(int track) const
{
    const auto index = boardTrackIndex(track);
    return index ? trackBoardState().runs[*index] : 0;
}

boost::optional<Result> DualLanes::getTrackResult(int track) const
{
    const auto index = boardTrackIndex(track);
    return index ? trackBoardState().results[*index] : boost::none;
}

int DualLanes::getTrackStatus(int track) const
{
    const auto index = boardTrackIndex(track);
    return index ? trackBoardState().statuses[*index] : 0;
}

bool DualLanes::getTrackShowsRunningTime(int track) const
{
    const auto index = boardTrackIndex(track);
    return index && trackBoardState().showsRunningTime[*index];
}

bool DualLanes::hasPendingInput(int track) const
{
    const auto index = boardTrackIndex(track);
    return index && trackBoardState().pendingInputs[*index];
}

} // namespace Kx::Qiv3::UI
