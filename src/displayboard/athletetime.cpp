#include "displayboard/functiondisplayboard.h"

#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "prgs/dualtimer/prgbasedual.h"
#include "prgs/programof.h"
#include "race/runningrace.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

void FunctionDisplayboard::showAthleteTime(const DisplayboardCommand& /*command*/, boost::optional<qint64>* time,
                                           uint /*computeOnly*/, const boost::optional<uint>& /*address*/,
                                           uint /*position*/, boost::optional<uint> /*format*/, Result* result,
                                           qint64* penalty, uint* precision, qint64* extraTime)
{
    if (time)
        *time = boost::none;
    if (result)
        result->reset();
    if (penalty)
        *penalty = 0;
    if (precision)
        *precision = raceTimePrecision();
    if (extraTime)
        *extraTime = 0;
}

void FunctionDisplayboard::getCurrentAthleteTime(DisplayboardCommand /*command*/,
                                                 const boost::optional<uint>& /*address*/,
                                                 boost::optional<qint64>* time, qint64* /*penalty*/,
                                                 uint* /*penaltyPrecision*/, double* /*points*/)
{
    if (time)
        *time = qint64(0);
}

namespace {

// The laps the two tracks of a lane-swapping run have both done (QSTOP when
// neither counts): a track counts the lap of its last result, one less while
// an input of it waits; a finished track counts every lap but the last.
uint lapsDoneOnBothTracks(const PrgBaseDual& program, uint lapToBeStop)
{
    const uint deleted = program.getDeletedTracks();
    uint laps = Qiv3Enum::QSTOP;
    bool firstTrackDone = (deleted & EventFlags::QPISTA_R) != 0;
    for (int track = 1; track <= 2; ++track) {
        const uint flag = uint(track == 1 ? EventFlags::QPISTA_R : EventFlags::QPISTA_B);
        if ((deleted & flag) != 0)
            continue;
        const boost::optional<Result> result = program.getTrackResult(track);
        const uint channel = result ? result->logicalChannel : 0;
        uint trackLaps = 0;
        if (channel != Qiv3Enum::QSTOP) {
            trackLaps = channel;
            if (program.hasPendingInput(track) && trackLaps > 0)
                --trackLaps;
        } else {
            if (track == 1)
                firstTrackDone = true;
            else if (!firstTrackDone)
                continue;
            trackLaps = lapToBeStop > 0 ? lapToBeStop - 1 : 0;
        }
        laps = std::min(laps, trackLaps);
    }
    return laps;
}

uint otherTrack(uint track)
{
    return track == EventFlags::QPISTA_R ? uint(EventFlags::QPISTA_B) : uint(EventFlags::QPISTA_R);
}

} // namespace

uint FunctionDisplayboard::getDisplayTrack(const boost::optional<uint>& status1,
                                           const boost::optional<uint>& status2) const
{
    const RunningRace* running = race();
    const PrgBaseDual* program = programOf<PrgBaseDual>(running);
    if (!program)
        return 0;
    const uint left = program->leftTrackSideDisplayboard();
    const bool swapsLanes = running->programType() == RaceParameters::DualTimerProgram && program->swapsDisplayLanes();
    if (!swapsLanes || !status1 || !status2 || (*status1 == 0 && *status2 == 0))
        return left;
    const uint laps = lapsDoneOnBothTracks(*program, running->lapToBeStop());
    return laps % 2 == 0 ? otherTrack(left) : left;
}

} // namespace Kx::Qiv3::UI
