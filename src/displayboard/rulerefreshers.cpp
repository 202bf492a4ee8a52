/*
 * Draws the running times that depend on swimming rankings, lanes or the two tracks of a dual
 * race. The swimming refreshers first find the one ranking line that should run, or test each
 * lane's flags, and then write the address's time there. The dual refreshers read both tracks into
 * one snapshot and draw running times and gaps from it, while the hold timers decide whether a
 * side shows its running time or keeps its result. When a gate fails nothing is written, so what
 * the board already shows is left alone.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/raceparameters.h"
#include "core/swenum.h"
#include "displayboard/boardgeometry.h"
#include "events/laneheats.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"


namespace Kx::Qiv3::UI {

namespace {

constexpr uint SwimTextLength = 9 * 256;
constexpr int SwimTextLeftColumn = 0;
constexpr int SwimTextRightColumn = 9;
constexpr int SwimGraphicTimeX = 42;
constexpr int SwimGraphicTimeWidth = 48;

// A lane's running time stops once the lane is armed for its arrival.
constexpr uint LaneTimeStops = SWEnum::FLAG_LANE_ARMATA;

constexpr int RedIndex = 0;
constexpr int BlueIndex = 1;

constexpr uint DualTextGapLength = 9 * 256;
constexpr int DualGraphicX = 10;
constexpr int DualGraphicLineHeight = 8;
constexpr uint DualGraphicFont = 1;
constexpr int DualLinesX = 35;
constexpr int DualLinesBlueOffset = 12;
constexpr uint DualLinesFont = 2;
constexpr int DualLinesWidth = 55;
constexpr int GraphicRow = BoardGeometry::GridRowHeight;

// The flag word of a lane (1 to 10) of the heat on the side its last lap
// ended; 0 for any other lane.
uint laneWord(const LaneHeats::SwimmingHeat& heat, uint lane, uint sides)
{
    // Lanes count from 1 but the array from 0, so this test guards the index below. It also lets
    // callers pass lane 0, when the ranking has no first lane, and get an empty flag word.
    if (lane < 1 || lane > uint(LaneHeats::LaneCount))
        return 0;
    return heat.lanes[lane - 1].sideFlags(LaneHeats::laneSide(heat, lane, sides));
}

} // namespace

// --- Swimming ---

boost::optional<uint> CyclicDisplayboard::swimRankLineDrawn()
{
    RunningRace* open = race();
    const SwimmingRules* swimming = swimmingRulesOf(open);
    RankingsListModelEx* rankings = rankingsModel();
    if (!swimming || !rankings)
        return boost::none;
    // The heat is copied apart from the ranking's lock: the worker holds
    // its own lock while it ranks.
    const LaneHeats* heats = swimming->laneHeats();
    const LaneHeats::SwimmingHeat heat = heats ? heats->swimmingHeat(open->currentRun()) : LaneHeats::SwimmingHeat();

    // Rows and first lane are taken together as one state, so the choice below does not mix two
    // separate reads of the ranking.
    const RankingsListModelEx::HeatRankingState ranking = rankings->heatRankingState();
    const uint rows = uint(ranking.rows);
    const uint lane = ranking.laneOfFirst;
    const uint word = laneWord(heat, lane, swimming->totalSides());
    const bool firstLineRuns = rows == 0 || (lane != 0 && (word & LaneTimeStops));
    if (firstLineRuns)
        return 1u;
    if (swimming->isStaticRankingOnDisplayboard() || (word & LaneTimeStops) || swimming->totalLanes() < rows + 1)
        return boost::none;
    return rows + 1;
}

bool CyclicDisplayboard::isSwimRankLineDrawn(uint line)
{
    return swimRankLineDrawn() == line;
}

void CyclicDisplayboard::refreshSwimLaneTime9(uint address)
{
    // The address itself serves as the ranking line here, so address 0 draws nothing.
    if (isFirstTrackRunningShown() && isSwimRankLineDrawn(address))
        writeTextTime(address, 9, SwimTextLength, addressTime(address));
}

void CyclicDisplayboard::refreshSwimLaneTime3(uint address)
{
    if (isFirstTrackRunningShown() && isSwimRankLineDrawn(address))
        writeTextTime(address, 3, SwimTextLength, addressTime(address));
}

void CyclicDisplayboard::refreshGraphicSwimRanking(uint address)
{
    if (isFirstTrackRunningShown() && isSwimRankLineDrawn(address))
        writeGraphicTime(address, 10, 12, 0, 2, 0, addressTime(address), 0);
}

// Sub-line i of an address is ranking line subLines * address + i -
// (subLines - 1), lineHeight pixels below the one before.
void CyclicDisplayboard::drawSwimSubLines(uint address, uint subLines, int lineHeight, uint font)
{
    if (!isFirstTrackRunningShown())
        return;
    for (uint i = 0; i < subLines; ++i) {
        const int line = int(subLines * address + i) - int(subLines - 1);
        if (line < 1 || !isSwimRankLineDrawn(uint(line)))
            continue;
        writeGraphicTime(address, SwimGraphicTimeX, lineHeight * int(i), 0, font, SwimGraphicTimeWidth,
                         addressTime(address), 0);
    }
}

void CyclicDisplayboard::refreshGraphicSwimLane(uint address)
{
    drawSwimSubLines(address, 3, 8, 1);
}

void CyclicDisplayboard::refreshGraphicSwimLanes(uint address)
{
    drawSwimSubLines(address, 2, 12, 2);
}

void CyclicDisplayboard::refreshSwimTwoLanes(uint address)
{
    RunningRace* open = race();
    // A dual-lane race leaves before the swimming rules are asked for, because its two columns
    // belong to tracks rather than swimming lanes.
    if (isDualLaneRace()) {
        showDualRunningTime(address, DisplayboardCommand::PANNERO_TEXT_BOARD, 2, 0);
        return;
    }
    const SwimmingRules* swimming = swimmingRulesOf(open);
    if (!swimming || !isFirstTrackRunningShown())
        return;
    RankingsListModelEx* rankings = rankingsModel();
    const LaneHeats* heats = swimming->laneHeats();
    const LaneHeats::SwimmingHeat heat = heats ? heats->swimmingHeat(open->currentRun()) : LaneHeats::SwimmingHeat();
    // Taking part is enough while the ranking is empty. Once it has an entry, the lane's word must
    // also carry LaneTimeStops.
    const uint required = SWEnum::LANE_TAKES_PART | (rankings && rankings->getRankCount() > 0 ? LaneTimeStops : 0);
    // Read once for both lanes, so the two columns show the same instant.
    const AddressTime time = addressTime(address);
    // Address 0 covers lanes 1 and 2, address 4 lanes 9 and 10. Beyond that laneWord answers 0 and
    // the lane is skipped.
    const uint lanes[] = {2 * address + 1, 2 * address + 2};
    const int columns[] = {SwimTextLeftColumn, SwimTextRightColumn};
    for (int i = 0; i < 2; ++i) {
        // Compared with the whole mask: a plain non-zero test would accept a lane that has only
        // one of the two flags.
        if ((laneWord(heat, lanes[i], swimming->totalSides()) & required) == required)
            writeTextTime(address, uint(columns[i]), SwimTextLength, time);
    }
}

// --- Dual lanes ---

namespace {

// The gap between a running time and the other track's result, as DateTime::compareTime gives it.
// The sign is kept apart in comparison, so each refresher can choose how to show it.
struct DualTrackGap
{
    qint64 value = 0;
    // Of the running time against the result it is taken from.
    int comparison = 0;
    // The track (0 red, 1 blue) whose running time is compared.
    int runningTrack = 0;
};

} // namespace

// One reading of both tracks for a single refresh. Gaps stay empty and fields false for a side
// that is not shown, so the drawing code needs no gates of its own.
struct CyclicDisplayboard::DualGaps
{
    using Gap = DualTrackGap;
    DualTimes times;
    bool blank = false;
    // The sides whose hold timer is idle show their running time.
    bool redField = false;
    bool blueField = false;
    boost::optional<Gap> redGap;
    boost::optional<Gap> blueGap;
};

namespace {

boost::optional<qint64> finishTime(const boost::optional<Result>& result)
{
    // A missing result and a result without a net time both come out as none, so callers need only
    // one test.
    return result ? result->netTime : boost::none;
}

// One side of the gap rule: while its hold is idle its running time shows,
// with the gap to the other track's result once that one stopped; while
// its result is held, the other track's running time past it shows as the
// gap.
void readSideGap(const DualLanes::TrackBoardState& state, int own, uint holdTimer, qint64 ownTime,
                 qint64 otherTime, bool& field, boost::optional<DualTrackGap>& gap)
{
    const int other = 1 - own;
    DualTrackGap found;
    if (CyclicDisplayboard::isSoftwareTimerIdle(holdTimer)) {
        field = true;
        const boost::optional<qint64> otherResult = finishTime(state.results[other]);
        // The gap is kept whatever its sign, so it exists from the moment the other track stops,
        // even while the own time is still below that result. The held case further down keeps
        // only a positive comparison.
        if (state.statuses[other] == DualLanes::TrackStopped && otherResult) {
            found.comparison = DateTime::compareTime(ownTime, *otherResult, &found.value);
            found.runningTrack = own;
            gap = found;
        }
        return;
    }
    const boost::optional<qint64> ownResult = finishTime(state.results[own]);
    // The first comparison only tests whether the other track has passed the held result; the
    // second also fills in the value. For own 0 the gap's runningTrack is then 1, the track still
    // running.
    if (ownResult && state.showsRunningTime[other] && DateTime::compareTime(otherTime, *ownResult) > 0) {
        found.comparison = DateTime::compareTime(otherTime, *ownResult, &found.value);
        found.runningTrack = other;
        gap = found;
    }
}

} // namespace

bool CyclicDisplayboard::readDualGaps(DualGaps& gaps)
{
    if (!readDualTimes(gaps.times))
        return false;
    const DualLanes::TrackBoardState& state = gaps.times.state;
    // A gap needs both tracks: if either has no start event the refresher draws nothing, not even
    // a clear.
    if (!state.startEvents[RedIndex] || !state.startEvents[BlueIndex])
        return false;
    const bool eitherStopped =
        state.statuses[RedIndex] == DualLanes::TrackStopped || state.statuses[BlueIndex] == DualLanes::TrackStopped;
    // With neither track stopped and all three holds idle there is no result to measure against,
    // so the refreshers wipe the gap left on the board.
    gaps.blank = !eitherStopped && isSoftwareTimerIdle(SecondTrackHoldTimer) && isSoftwareTimerIdle(FirstTrackHoldTimer) &&
                 isSoftwareTimerIdle(FirstTrackSecondHoldTimer);
    const qint64 red = gaps.times.redShown;
    const qint64 blue = gaps.times.blueShown;
    // Red and blue go through the same rule with own and other times swapped; the index, timer and
    // times passed must belong to the same side.
    if (isFirstTrackRunningShown())
        readSideGap(state, RedIndex, FirstTrackHoldTimer, red, blue, gaps.redField, gaps.redGap);
    if (isSecondTrackRunningShown())
        readSideGap(state, BlueIndex, SecondTrackHoldTimer, blue, red, gaps.blueField, gaps.blueGap);
    return true;
}

void CyclicDisplayboard::refreshDualGapRunningGap(uint address)
{
    DualGaps gaps;
    if (!readDualGaps(gaps))
        return;
    if (gaps.blank)
        clearShortLine(address);
    // Both gaps go to the same position. While red's result is held and blue runs on, both sides
    // can yield blue's time against red's result, so the second write repeats the first.
    for (const boost::optional<DualTrackGap>& gap : {gaps.redGap, gaps.blueGap}) {
        if (gap)
            writeTextRunningField(int(address) * 256, gap->value, DualTextGapLength, raceTimePrecision(),
                                  signChar(gap->comparison), boost::none);
    }
}

void CyclicDisplayboard::refreshAlgeGapRunningGap(uint address)
{
    DualGaps gaps;
    if (!readDualGaps(gaps))
        return;
    if (gaps.blank)
        algeClearLine(address);
    for (const boost::optional<DualTrackGap>& gap : {gaps.redGap, gaps.blueGap}) {
        // The bib shown is that of the track still running, not of the one whose result is
        // compared.
        if (gap)
            algeTimeLine(address, gaps.times.state.bibNumbers[size_t(gap->runningTrack)], gap->value, AlgeNoRank,
                         algeRunningFormat());
    }
}

void CyclicDisplayboard::refreshGraphicDualGap(uint address)
{
    DualGaps gaps;
    if (!readDualGaps(gaps))
        return;
    const uint type = pageStateOf(address).boardType;
    const uint precision = raceTimePrecision();
    const int y = int(address) * GraphicRow;
    const int gapY = y + 2 * DualGraphicLineHeight;
    // The graphic board has no clear here: the gap line is overwritten with a stopped zero time
    // instead.
    if (gaps.blank)
        writeField(type, DualGraphicX, gapY, 0, precision, DualGraphicFont, 0, qint64(0), 0, boost::none);
    if (gaps.redField)
        writeRunningField(type, DualGraphicX, y, 0, precision, DualGraphicFont, 0, gaps.times.redShown, 0,
                          boost::none);
    if (gaps.blueField)
        writeRunningField(type, DualGraphicX, y + DualGraphicLineHeight, 0, precision, DualGraphicFont, 0,
                          gaps.times.blueShown, 0, boost::none);
    for (const boost::optional<DualTrackGap>& gap : {gaps.redGap, gaps.blueGap}) {
        // Only a running time already past the other result is drawn, with a fixed plus sign. The
        // text refresher above instead passes on the sign of either comparison.
        if (gap && gap->comparison > 0)
            writeRunningField(type, DualGraphicX, gapY, 0, precision, DualGraphicFont, 0, gap->value, '+',
                              boost::none);
    }
}

void CyclicDisplayboard::refreshDualTwoFields(uint address)
{
    showDualRunningTime(address, pageStateOf(address).boardType, 2, 0);
}

void CyclicDisplayboard::refreshTwoTrackNameTime(uint address)
{
    refreshDualTwoFields(address);
}

void CyclicDisplayboard::refreshDualTwoFieldsWide(uint address)
{
    showDualRunningTime(address, pageStateOf(address).boardType, 4, 0);
}

void CyclicDisplayboard::refreshDualRedField(uint address)
{
    showDualRunningTime(address, pageStateOf(address).boardType, 1, EventFlags::QPISTA_R);
}

void CyclicDisplayboard::refreshDualBlueField(uint address)
{
    showDualRunningTime(address, pageStateOf(address).boardType, 1, EventFlags::QPISTA_B);
}

void CyclicDisplayboard::refreshDualTwoLines(uint address)
{
    DualTimes times;
    if (!readDualTimes(times))
        return;
    // The parallel slalom's compared-total mode shows each run's own time;
    // otherwise a total carries the earlier runs.
    const bool slalom = raceProgramType() == RaceParameters::ParallelSlalomProgram;
    // In a slalom a run is shown alone; elsewhere, if earlier runs took 40 s and this one stands
    // at 10 s, the compared total to show is 50 s.
    const qint64 red = slalom ? times.redShown : times.redCompared;
    const qint64 blue = slalom ? times.blueShown : times.blueCompared;
    const uint type = pageStateOf(address).boardType;
    const uint precision = raceTimePrecision();
    const int y = int(address) * GraphicRow;
    // Each track is tested by itself, so one can run while the other has no start or is held. This
    // differs from readDualGaps, which needs both starts. A held track is not written, so its line
    // is not overwritten by a running time.
    if (times.state.startEvents[RedIndex] && isFirstTrackRunningShown() && isSoftwareTimerIdle(FirstTrackHoldTimer))
        writeRunningField(type, DualLinesX, y, 0, precision, DualLinesFont, DualLinesWidth, red, 0, boost::none);
    if (times.state.startEvents[BlueIndex] && isSecondTrackRunningShown() && isSoftwareTimerIdle(SecondTrackHoldTimer))
        writeRunningField(type, DualLinesX, y + DualLinesBlueOffset, 0, precision, DualLinesFont, DualLinesWidth,
                          blue, 0, boost::none);
}

void CyclicDisplayboard::refreshNothing(uint address)
{
    Q_UNUSED(address)
}

} // namespace Kx::Qiv3::UI
