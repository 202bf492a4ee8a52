#pragma once

#include "race/runningrace.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kx::Qiv3::Test {

// One bib range of a group of a run (the group by its position), as a test
// stores it.
struct GroupRange
{
    uint run = 1;
    uint group = 0;
    uint from = 0;
    uint to = 0;
};

// The race's groups model over its group bibs model; made, as opening the
// race makes them, when the race has none yet.
inline UI::GroupsListModelEx& groupsModelOf(UI::RunningRace& race)
{
    if (!race.groupsModel())
        race.setGroupsModel(std::make_unique<UI::GroupsListModelEx>(&race));
    if (!race.groupBibsModel())
        race.setGroupBibsModel(std::make_unique<UI::GroupBibsListModelEx>(&race));
    return *race.groupsModel();
}

// Stores each range in the race file through the race's groups model, as
// the next range of its group; the groups missing before it in its run are
// made first ("Group n").
inline UI::GroupsListModelEx& storeGroupRanges(UI::RunningRace& race, const std::vector<GroupRange>& ranges)
{
    UI::GroupsListModelEx& groups = groupsModelOf(race);
    for (const GroupRange& range : ranges) {
        while (uint(groups.count(range.run)) <= range.group) {
            const int before = groups.count(range.run);
            groups.addGroup(range.run, uint(before), QStringLiteral("Group %1").arg(before + 1));
            if (groups.count(range.run) == before) {
                ADD_FAILURE() << "group " << before << " of run " << range.run << " not stored";
                return groups;
            }
        }
        uint subGroup = 0;
        while (groups.exist(range.run, range.group, subGroup))
            ++subGroup;
        groups.addGroup(range.run, range.group, subGroup, groups.getGroupName(range.run, range.group), range.from,
                        range.to);
    }
    return groups;
}

// The race a race-data model works on is its race state; the tests' races
// are running races.
inline UI::GroupsListModelEx& storeGroupRanges(UI::RaceState& race, const std::vector<GroupRange>& ranges)
{
    return storeGroupRanges(dynamic_cast<UI::RunningRace&>(race), ranges);
}

} // namespace Kx::Qiv3::Test
