#include "displayboard/availabledisplayboards.h"

// Pages whose drawing is still to come: each answers nothing to every request
// until its family is written.

namespace Kx::Qiv3::UI {

// Pages of the outside ALGE boards: running time, rank, best time, gap,
// speed, points and penalties.
QVariant AvailableDisplayboards::pageAlgeRunningTime1(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeRunningTime2(const DisplayboardCommand&, uint)
{
    return {};
}

// The ALGE gap pages draw through the gap renderer; their answers are
// still to come.
QVariant AvailableDisplayboards::pageAlgeGap1(const DisplayboardCommand& command, uint line)
{
    renderGap(command, line, DisplayboardCommand::ALGE_BOARD, 1);
    return {};
}

QVariant AvailableDisplayboards::pageAlgeGap2(const DisplayboardCommand& command, uint line)
{
    renderGap(command, line, DisplayboardCommand::ALGE_BOARD, 1);
    return {};
}

QVariant AvailableDisplayboards::pageAlgeBestTime1(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeBestTime2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeNumRankPenTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeNumTimePoint(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeGapRunningGap(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeRunningTime1Track2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeRunningTime2Track2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeSpeedTrack(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeAverageSpeed(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAlgeRankingLane(const DisplayboardCommand&, uint)
{
    return {};
}

// Pages of the outside OSM6 and Ares consoles.
QVariant AvailableDisplayboards::pageAres(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageAres2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageOsm6(const DisplayboardCommand&, uint)
{
    return {};
}

// Running time on the other outside vendors' boards and on the start clock.
QVariant AvailableDisplayboards::pageTavicorRunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageHl975RunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLonginesRunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageOmegaRunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageGeminiRunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageTelecronRunningTime(const DisplayboardCommand&, uint)
{
    return {};
}

// Rolling ranking: a window on the ranking that scrolls by itself, alone or
// beside the athlete's time.
QVariant AvailableDisplayboards::pageRollingRankFrom5th(DisplayboardCommand, uint)
{
    return {};
}

// Gap pages: the athlete's gap to the leader. They draw through the gap
// renderer; their answers are still to come.
QVariant AvailableDisplayboards::pageGraphicGap2(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    renderGap(command, line, command.boardType, 2);
    return {};
}

QVariant AvailableDisplayboards::pageGraphicGap(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    renderGap(command, line, command.boardType, 1);
    return {};
}

QVariant AvailableDisplayboards::pageGapText(const DisplayboardCommand& command, uint line)
{
    renderGap(command, line, DisplayboardCommand::PANNERO_TEXT_BOARD, 1);
    return {};
}

// A ranking position chosen per board, and the last arrived.
QVariant AvailableDisplayboards::pageNRankNumTimeName(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFromN(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageNRankNumTime(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFromNShort(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLastNArrived(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLastNArrivedShort(DisplayboardCommand, uint)
{
    return {};
}

// Ids that answer nothing to any request and are offered in no program.
QVariant AvailableDisplayboards::pageNone(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pagePlaceholder(DisplayboardCommand, uint)
{
    return {};
}

} // namespace Kx::Qiv3::UI
