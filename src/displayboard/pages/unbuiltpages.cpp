#include "displayboard/availabledisplayboards.h"

// Pages whose drawing is still to come: each answers nothing to every request
// until its family is written.

namespace Kx::Qiv3::UI {

// Swimming on text boards: the athlete with his lane, one lane per line, or
// one place per line.
QVariant AvailableDisplayboards::pageLaneRankTime2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankingLane2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneTime2(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRankTime4(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankingLane4(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneTime4(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRankTime1(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankingLane1(const DisplayboardCommand&, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneTime1(const DisplayboardCommand&, uint)
{
    return {};
}

// Swimming on graphic boards: one lane per band, or groups of two or three
// lanes or places per band.
QVariant AvailableDisplayboards::pageLaneRankTimeGraphic2(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime2x3(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneAndRanking(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankingAndLane(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime2x3(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRankTimeGraphic1(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime1x3(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x3(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime2x2(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime2x2(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime1x2(DisplayboardCommand, uint)
{
    return {};
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x2(DisplayboardCommand, uint)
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
