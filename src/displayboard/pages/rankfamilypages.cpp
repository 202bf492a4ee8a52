/*
 * Maps each page to one call of a shared family function, so that a page consists only of its
 * arguments. The ranking pages first run prepareStubCommand on their own copy of the command and
 * return an empty value if it refuses; otherwise pageTwoRankLines or pageThreeRankLines does the
 * work. The start list pages skip that step, fill in a missing board type themselves and call
 * pagePeloraStartList. Nothing is stored here, so pages can be served in any order.
 */
#include "displayboard/availabledisplayboards.h"

// Two or three consecutive ranking positions in one graphic band, fixed or
// chosen per board (insert), and three places of the start list: each page
// is its family with the page's first position and width (1: without the
// name).

namespace Kx::Qiv3::UI {

namespace {

// Passed by all the ranking pages alike; they differ in first position, width and the fixed or
// insert flag.
constexpr uint RankPageAllPositions = 0;
constexpr bool RankPageFixed = false;
constexpr bool RankPageInsert = true;

} // namespace

// The pattern of the ranking pages: prepareStubCommand must come first, because the family
// function receives the command as it stands after that call. The numbers are the first position
// and the width, here places 1 and 2 at width 2.
QVariant AvailableDisplayboards::pageOneTwoRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 1, 2, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageThreeFourRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 3, 2, RankPageAllPositions, RankPageFixed);
}

// First position 5 with two lines gives places 5 and 6, the last pair of the fixed pages.
QVariant AvailableDisplayboards::pageFiveSixRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 5, 2, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageOneToThreeRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 1, 2, RankPageAllPositions, RankPageFixed);
}

// Starts at 4 because the page for places 1 to 3 ends at 3; with three lines it shows 4, 5 and 6.
QVariant AvailableDisplayboards::pageFourToSixRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 4, 2, RankPageAllPositions, RankPageFixed);
}

// Same places as pageOneTwoRankLines; only the width changes, from 2 to 3.
QVariant AvailableDisplayboards::pageOneTwoRankLinesLarge(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 1, 3, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageThreeFourRankLinesLarge(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 3, 3, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageFiveSixRankLinesLarge(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 5, 3, RankPageAllPositions, RankPageFixed);
}

// Width 1 drops the name, so the band holds the same two places in the shortest form.
QVariant AvailableDisplayboards::pageOneTwoRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 1, 1, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageThreeFourRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 3, 1, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageFiveSixRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 5, 1, RankPageAllPositions, RankPageFixed);
}

// The three-line family is used with widths 1 and 2 only; width 3 occurs just with two lines.
QVariant AvailableDisplayboards::pageOneToThreeRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 1, 1, RankPageAllPositions, RankPageFixed);
}

QVariant AvailableDisplayboards::pageFourToSixRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 4, 1, RankPageAllPositions, RankPageFixed);
}

// The one insert page whose first position is not 0: it passes 7, the place following the fixed
// large pages, which end at 6.
QVariant AvailableDisplayboards::pageChosenTwoRankLinesLarge(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 7, 3, RankPageAllPositions, RankPageInsert);
}

QVariant AvailableDisplayboards::pageChosenTwoRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 0, 1, RankPageAllPositions, RankPageInsert);
}

// With the insert flag the places are chosen per board, so the first position is passed as 0,
// which is no place in the ranking.
QVariant AvailableDisplayboards::pageChosenTwoRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageTwoRankLines(command, line, 0, 2, RankPageAllPositions, RankPageInsert);
}

QVariant AvailableDisplayboards::pageChosenThreeRankLines(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 0, 2, RankPageAllPositions, RankPageInsert);
}

// Differs from pageChosenThreeRankLines only in the width, 1 in place of 2.
QVariant AvailableDisplayboards::pageChosenThreeRankLinesShort(DisplayboardCommand command, uint line)
{
    if (!prepareStubCommand(command))
        return {};
    return pageThreeRankLines(command, line, 0, 1, RankPageAllPositions, RankPageInsert);
}

// The start list pages keep their lines in swimming too.
QVariant AvailableDisplayboards::pageStartListOneToThree(DisplayboardCommand command, uint line)
{
    // Only an unset type is replaced; a type given by the caller is kept.
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    return pagePeloraStartList(command, line, 0);
}

// The start list is counted from 0, unlike the ranking positions above, which begin at 1. An
// offset of 3 skips the first three entries and shows the fourth to sixth.
QVariant AvailableDisplayboards::pageStartListFourToSix(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    return pagePeloraStartList(command, line, 3);
}

} // namespace Kx::Qiv3::UI
