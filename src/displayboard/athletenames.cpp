#include "displayboard/functiondisplayboard.h"

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

using RankRow = FunctionDisplayboard::RankingPtr;

// Show-jumping runs above this are the barrage runs of the run this much
// below.
constexpr uint BarrageRunOffset = 99;
// The table type under which the ranking is not shown.
constexpr int TableWithoutRanking = 15;

bool isRankLapChannel(uint logicalChannel)
{
    return logicalChannel >= 1 && logicalChannel <= Qiv3Enum::QMAX_LAP_NUMBER;
}

void emptyRankRows(RankRow* row1, RankRow* row2, RankRow* row3)
{
    for (RankRow* row : {row1, row2, row3}) {
        if (row)
            row->reset();
    }
}

// The simple stopwatch shows the lap counted or the finishing position it
// was given; it keeps no ranking of its own on the boards.
uint stopwatchRankPosition(uint logicalChannel, const boost::optional<uint>& position,
                           boost::optional<bool>* lapFlag)
{
    if (logicalChannel == Qiv3Enum::QSTOP) {
        if (lapFlag)
            *lapFlag = false;
        return position.value_or(1);
    }
    if (isRankLapChannel(logicalChannel)) {
        if (lapFlag)
            *lapFlag = true;
        return logicalChannel;
    }
    return 0;
}

// The display mode of a single-start race shows groups.
bool isSingleStartGroupMode(const RunningRace* race)
{
    const PrgSingleStart* program = programOf<PrgSingleStart>(race);
    return program && program->effectiveDisplayMode() == Qiv3Enum::SHOW_GROUP;
}

bool isBarrageTwin(uint rankRun, uint run)
{
    return run > BarrageRunOffset ? rankRun + BarrageRunOffset == run : rankRun == run + BarrageRunOffset;
}

bool isShowJumpingTableWithoutRanking(const RunningRace* race)
{
    const PrgShowJumping* program = programOf<PrgShowJumping>(race);
    // No table of today's show jumping has this type; the check stays for a
    // table that would.
    return program && program->getTableType(race->currentRun()) == TableWithoutRanking;
}

// Whether the ranking model ranks what the board asks for: computed, with
// rows, of the run (or its barrage twin) and of the channel.
bool rankingMatches(RankingsListModelEx* rankings, const RunningRace* race, uint logicalChannel, uint run)
{
    if (!rankings || rankings->isEmpty())
        return false;
    const bool showJumping = race && race->isShowJumping();
    if (showJumping && isShowJumpingTableWithoutRanking(race))
        return false;
    const uint rankRun = rankings->rankRun();
    if (rankRun != 0 && rankRun != run && !(showJumping && isBarrageTwin(rankRun, run)))
        return false;
    const uint rankChannel = rankings->rankLogicalChannel();
    return rankChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL || rankChannel == logicalChannel
           || isSingleStartGroupMode(race);
}

bool isRankRowOfGroup(const RankRow& row, const boost::optional<uint>& group)
{
    return !group || row->RankingGroup() == boost::optional<qint64>(qint64(*group));
}

// The first ranking row of the group; in a single or group start showing
// groups only the rows of the furthest channel count. Null when none.
RankRow firstRankRow(RankingsListModelEx& rankings, const RunningRace* race, const boost::optional<uint>& group,
                     RankRow& rowBuffer)
{
    const int type = race ? race->programType() : RaceParameters::NoProgramType;
    const bool furthestChannelOnly =
        (type == RaceParameters::SingleStartProgram || type == RaceParameters::GroupStartProgram)
        && isSingleStartGroupMode(race);
    const qlonglong furthestChannel = rankings.maxLogicalChannel();
    for (int index = 0; rankings.getRankData(index, rowBuffer); ++index) {
        if (!rowBuffer)
            continue;
        if (furthestChannelOnly && rowBuffer->LogicalChannel() != furthestChannel)
            continue;
        if (isRankRowOfGroup(rowBuffer, group))
            return rowBuffer;
    }
    return {};
}

} // namespace

uint FunctionDisplayboard::getRankPosition(const boost::optional<uint>& bibNumber, uint logicalChannel, uint run,
                                           const boost::optional<uint>& group,
                                           const boost::optional<uint>& position, boost::optional<bool>* lapFlag,
                                           RankingPtr& rowBuffer, RankingPtr* row1, RankingPtr* row2,
                                           RankingPtr* row3)
{
    if (lapFlag)
        *lapFlag = boost::none;
    const RunningRace* running = race();
    const int type = raceProgramType();
    if (type == RaceParameters::SimpleStopwatchProgram) {
        emptyRankRows(row1, row2, row3);
        return stopwatchRankPosition(logicalChannel, position, lapFlag);
    }
    RankingsListModelEx* rankings = rankingsModel();
    const bool swimming = type == RaceParameters::SwimmingProgram;
    const auto ranked = [&] {
        return rankings && (swimming || rankingMatches(rankings, running, logicalChannel, run));
    };
    if (isRankLapChannel(logicalChannel) || logicalChannel == Qiv3Enum::QSTOP) {
        if (ranked()) {
            if (lapFlag)
                *lapFlag = false;
            const int rank = rankings->rankingPosition(bibNumber.value_or(0), run, logicalChannel, group, &rowBuffer,
                                                       row1, row2, row3);
            return uint(std::max(rank, 0));
        }
        emptyRankRows(row1, row2, row3);
        if (logicalChannel == Qiv3Enum::QSTOP)
            return 0;
        if (lapFlag)
            *lapFlag = true;
        return logicalChannel;
    }
    // A channel that is no passage asks for the first row of the ranking.
    if (row1 || row3) {
        if (ranked()) {
            const RankingPtr found = firstRankRow(*rankings, running, group, rowBuffer);
            if (found && row1)
                *row1 = found;
        }
        if (row3)
            *row3 = row1 ? *row1 : RankingPtr();
    }
    if (row2)
        row2->reset();
    return 0;
}

} // namespace Kx::Qiv3::UI
