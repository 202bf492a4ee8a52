#include "displayboard/availabledisplayboards.h"

// Pages whose drawing is still to come: each answers nothing to every request
// until its family is written.

namespace Kx::Qiv3::UI {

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
