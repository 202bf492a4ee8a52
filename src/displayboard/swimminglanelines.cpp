#include "displayboard/functiondisplayboard.h"

#include "displayboard/boardgeometry.h"
#include "events/laneheats.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

namespace Kx::Qiv3::UI {

namespace {

// Texts are drawn over the line without publishing the picture.
constexpr uint LaneTextOperation = 0x80;
constexpr int LaneRowHeight = BoardGeometry::GridRowHeight;
constexpr int LaneModuleWidth = BoardGeometry::GridModuleWidth;
constexpr int LaneTimeX = 42;
constexpr int LaneTimeWidth = 48;
constexpr int LaneNameX = 95;
constexpr int LaneSecondNameX = 165;
// The name kind of an athlete named by bib.
constexpr uint LaneNameKind = 8;

// The lanes of the heat that hold a place: a lane the ranking passed over
// keeps a place above 20.
uint placedLanes(const LaneHeats::Heat& heat)
{
    uint placed = 0;
    for (const LaneHeats::Lane& lane : heat)
        placed += lane.arrival != 0 && lane.arrival <= LaneHeats::HighestRankedPlace ? 1 : 0;
    return placed;
}

// The first lane (1 to 10) of the heat at the place; none when no lane has
// it.
boost::optional<uint> laneAtPlace(const LaneHeats::Heat& heat, uint place)
{
    for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
        const uint arrival = heat[lane - 1].arrival;
        if (arrival != 0 && LaneHeats::shownPlace(arrival) == place)
            return lane;
    }
    return boost::none;
}

} // namespace

struct FunctionDisplayboard::LaneLineSize
{
    uint font;
    int height;
    // Three lines of 8 pixels or two of 12 in a row of 24.
    uint linesPerRow;
    // Characters for the 8-pixel font, pixels for the 12-pixel one.
    int nameWidth;
    int nameWidthWithSecond;

    // The sub-line's y within the row: any sub-line but 0 is the second
    // of two lines.
    int subLineY(uint subLine) const
    {
        if (linesPerRow == 2)
            return subLine != 0 ? height : 0;
        return subLine < linesPerRow ? int(subLine) * height : 0;
    }
    // The key of the line's name in the line cache.
    int cacheKey(uint row, uint subLine) const
    {
        return int(row) * 3 + int(linesPerRow == 2 ? (subLine != 0 ? 1 : 0) : subLine);
    }
};

bool FunctionDisplayboard::showSwimmingLaneLines(DisplayboardCommand command, uint place, uint row, uint subLine,
                                                 bool wide, uint operation, uint highest)
{
    static const LaneLineSize Small{1, 8, 3, 14, 10};
    return showSwimmingLaneLine(Small, command, place, row, subLine, wide, operation, highest);
}

bool FunctionDisplayboard::showSwimmingLaneLinesLarge(DisplayboardCommand command, uint place, uint row,
                                                      uint subLine, bool wide, uint operation, uint highest)
{
    static const LaneLineSize Large{2, 12, 2, 85, 58};
    return showSwimmingLaneLine(Large, command, place, row, subLine, wide, operation, highest);
}

bool FunctionDisplayboard::showSwimmingLaneLine(const LaneLineSize& size, DisplayboardCommand& command, uint place,
                                                uint row, uint subLine, bool wide, uint operation, uint highest)
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    if (!swimming)
        return true;
    const int type = int(command.boardType);
    const int subY = size.subLineY(subLine);
    const int y = LaneRowHeight * int(row) + subY;
    const int key = size.cacheKey(row, subLine);
    const int lineWidth = wide ? 2 * LaneModuleWidth : LaneModuleWidth;
    const auto clearLine = [&] {
        tab_g_resetrect(type, 0, y, lineWidth, size.height, operation);
        lineCacheRemove(key);
    };

    // The lanes placed, not the ranking rows, tell how many places there
    // are: a heat shows its places as soon as its lanes are placed, before
    // the ranking rows of the heat exist.
    const LaneHeats* heats = swimming->laneHeats();
    const LaneHeats::Heat heat = heats ? heats->heat(command.run) : LaneHeats::Heat{};
    if (placedLanes(heat) < place) {
        clearLine();
        return true;
    }
    boost::optional<qint64> winnerTime;
    if (isRankingTimeInGap()) {
        DisplayboardCommand winner = command;
        showHeatWinner(winner, row, &winnerTime);
    }
    const boost::optional<uint> lane = laneAtPlace(heat, place);
    if (!lane)
        return true;
    if (highest != 0 && highest < place) {
        clearLine();
        return false;
    }

    const LaneHeats::Lane& entry = heat[*lane - 1];
    command.bibNumber = entry.bibNumber;
    boost::optional<qint64> time;
    const auto& sideEvent = entry.touchEvent[size_t(swimming->getLaneSide(command.run, *lane))];
    if (sideEvent) {
        command.event = sideEvent;
        showAthleteTime(command, &time, command.boardType, row, 0, boost::none, nullptr, nullptr, nullptr,
                        nullptr);
    }
    if (!time) {
        tab_g_resetrect(type, 0, y, LaneModuleWidth, size.height, operation);
    } else {
        RankingsListModelEx* rankings = rankingsModel();
        if (rankings && rankings->isEnabled())
            tab_g_printf(type, 0, y, LaneTextOperation, size.font, "%-2.1uÿ%s%-2.1u", place,
                         tr("L", "Lane").toUtf8().constData(), swimming->getValueFromLaneNumber(*lane));
        const bool ownTime = place == 1 || !winnerTime;
        writeField(command.boardType, LaneTimeX, y, operation, raceTimePrecision(), size.font, LaneTimeWidth,
                   ownTime ? *time : *time - *winnerTime, ownTime ? '\0' : '+', boost::none);
    }
    if (wide)
        getAthleteName(LaneNameKind, entry.bibNumber, command.run, key, size.font, command.boardType, LaneNameX,
                       subY, LaneSecondNameX, size.nameWidth, size.nameWidthWithSecond, true, LaneModuleWidth,
                       operation, nullptr, false);
    return true;
}

} // namespace Kx::Qiv3::UI
