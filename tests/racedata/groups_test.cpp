/*
 * Checks the groups of a race: which group a bib belongs to, how many laps it has to do, and how
 * groups travel as JSON between devices. A test writes rows straight into the Groups and GroupBibs
 * tables, calls groups() to have the model read them, and then asks the model. Rows stored after
 * that first reading stay unknown until refresh(), while settings of the running race, such as
 * groups per run or forerunner mode, act on the next lookup. The second half exports, imports and
 * sends groups, and compares the tables with what the models answer, also when the import runs on
 * another thread.
 */
#include "groupsracefixture.h"

#include "devices/qivnet.h"
#include "displayboard/runningdisplayboard.h"
#include "madeoutputs.h"
#include "prgs/programof.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "ranking/rankingslistmodelex.h"
#include "roletable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

// Lookup tests on the race fixture. A test that wants the shared set of ranges calls storeRunOne()
// before its first groups(), because the model reads the tables at that point.
class GroupsModel : public GroupsRaceTest
{
protected:
    // Run 1's groups as an earlier session left them: overlapping ranges
    // (0 and 1), a reversed range and ranges with one bound unset (2, 3),
    // a group without ranges (4) and a range from bib 0 (5).
    void storeRunOne()
    {
        // Zero has no laps of its own and two separate ranges. Bibs 12 to 14 also lie in One's
        // range 12-20, which gives the lookups a real overlap.
        const QString zero = storeGroup(1, 0, QStringLiteral("Zero"));
        storeRange(zero, 10, 14);
        storeRange(zero, 30, 30);
        storeRange(storeGroup(1, 1, QStringLiteral("One"), 3), 12, 20);
        // Two has 0 laps stored, which lookups treat like no laps. Its range 25 to 22 contains no
        // bib, so 23 is in no group, and the range with only an upper bound holds just bib 7.
        const QString two = storeGroup(1, 2, QStringLiteral("Two"), 0);
        storeRange(two, 25, 22);
        storeRange(two, -1, 7);
        // Written by hand because the row must have no GroupName. The fixed key is repeated below
        // so that the range finds its group; that range has only a lower bound and holds just bib
        // 40.
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, 1, 3)"),
             {QStringLiteral("00000000-0000-0000-0000-000000000003"), race->idRace()});
        storeRange(QStringLiteral("00000000-0000-0000-0000-000000000003"), 40, -1);
        storeGroup(1, 4, QStringLiteral("Four"));
        // Bib 0 is a member here like any other number, so a lookup must not take 0 to mean "no
        // bib".
        storeRange(storeGroup(1, 5, QStringLiteral("Five")), 0, 2);
    }
};

// Row 0 has a value in each role and row 1 leaves the optional ones unset, so one list shows both
// what a set role gives and that an unset one gives an invalid QVariant.
TEST_F(GroupsModel, RolesHaveTheirNumberNameAndValue)
{
    const QString key = storeGroup(1, 0, QStringLiteral("Zero"), 4);
    // These three columns are set by SQL after the insert and before groups(), so the first
    // reading already sees them.
    exec(QStringLiteral("UPDATE Groups SET StartTime = '2024-05-01T10:00:00.000', IsStartGroup = 1, Header = 2 "
                        "WHERE idGroup = ?"),
         {key});
    storeGroup(2, 0, QStringLiteral("Other run"));
    GroupsListModelEx& list = groups();
    ASSERT_EQ(list.rowCount(), 2);

    // Index is the row counted from 1, while GroupIndex is the stored position counted from 0; the
    // first row therefore shows 1 and 0.
    const std::vector<RoleCase> cases = {
        {Role(0), "Index", 1},
        {Role(1), "idGroup", key},
        {Role(2), "Run", qlonglong(1)},
        {Role(3), "GroupIndex", qlonglong(0)},
        {Role(4), "GroupName", QStringLiteral("Zero")},
        {Role(5), "StartTime", QDateTime(QDate(2024, 5, 1), QTime(10, 0))},
        {Role(6), "IsStartGroup", true},
        {Role(7), "TotalLaps", qlonglong(4)},
        {Role(8), "Header", qlonglong(2)},
        {Role(9), "idRace", race->Key()},
    };
    const QHash<int, QByteArray> names = list.roleNames();
    expectRoles(list, 0, cases);
    EXPECT_FALSE(names.contains(Role(10))) << "the ranges are no role";
    // The second group was stored with a name only. Its start time, start-group flag, laps and
    // header must come back invalid and not as 0 or false.
    for (const int unset : {Role(5), Role(6), Role(7), Role(8)})
        EXPECT_FALSE(list.data(list.index(1), unset).isValid()) << "unset: " << unset;
    EXPECT_FALSE(list.data(list.index(2), Role(1)).isValid()) << "a row outside the list";
    // Without groups per run, lookups for run 2 use run 1's groups, but the list still holds the
    // rows of both runs, and getGroupAt() goes by row.
    EXPECT_EQ(list.getGroupAt(1)->GroupName_(), QStringLiteral("Other run"));
    EXPECT_FALSE(list.getGroupAt(2));
    EXPECT_FALSE(list.getGroupAt(-1));
}

// One bib and what the different lookups must say about it: the first group that contains it, the
// positions of all groups that do, the first group's name, and the laps when the caller's default
// is 5.
struct LookupCase
{
    uint bib;
    boost::optional<uint> group;
    std::vector<uint> groups;
    const char* name;
    // The first group's laps, or the default 5 if that group has none or 0, or if the bib is in no
    // group.
    uint laps;
};

// Asks the same bib through each lookup, so that they cannot drift apart on where a range begins
// and ends.
TEST_F(GroupsModel, BibLookupsAcrossOverlappingAndReversedRanges)
{
    storeRunOne();
    // Any number but 0 would do: with 0 getTotalLaps() answers 0 and the groups' laps would not
    // show.
    running->setLapToBeStop(9);
    GroupsListModelEx& list = groups();
    ASSERT_EQ(list.count(1), 6);

    // Bib 12 lies in 10-14 and in 12-20, so its groups are 0 and 1, the first gives the name Zero,
    // and the laps are the default 5 since Zero has none. Bib 15 is only in 12-20 and gets One's
    // 3. The last bib equals the number getBibFrom() gives for an unset bound and must still match
    // no range.
    const LookupCase cases[] = {
        {12, 0u, {0, 1}, "Zero", 5},
        {15, 1u, {1}, "One", 3},
        {30, 0u, {0}, "Zero", 5},
        {23, boost::none, {}, "", 5},
        {7, 2u, {2}, "Two", 5},
        {6, boost::none, {}, "", 5},
        {40, 3u, {3}, "", 5},
        {41, boost::none, {}, "", 5},
        {0, 5u, {5}, "Five", 5},
        {2, 5u, {5}, "Five", 5},
        {21, boost::none, {}, "", 5},
        {4294967295u, boost::none, {}, "", 5},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.bib);
        EXPECT_EQ(list.getGroup(c.bib, 1), c.group) << "the first group wins";
        // The 99 stands for an earlier result: getGroupsOfBib() must keep it in front and neither
        // clear nor replace the vector.
        QVector<uint> found{99};
        list.getGroupsOfBib(c.bib, 1, found);
        std::vector<uint> appended{99};
        appended.insert(appended.end(), c.groups.begin(), c.groups.end());
        EXPECT_EQ(std::vector<uint>(found.begin(), found.end()), appended) << "appended to what the caller had";
        // Position 6 is one past the run's six groups and must give none, just like a group that
        // does not contain the bib.
        for (uint position = 0; position < 7; ++position) {
            const bool member = std::find(c.groups.begin(), c.groups.end(), position) != c.groups.end();
            EXPECT_EQ(list.isOfGroup(c.bib, 1, position), member ? boost::make_optional(position) : boost::none)
                << "group " << position;
        }
        EXPECT_EQ(list.isOfGroup(c.bib, 1, boost::none), boost::none);
        EXPECT_EQ(list.getGroupNameByBibNumber(c.bib, 1).toStdString(), c.name);
        EXPECT_EQ(list.getTotalLaps(c.bib, 1, boost::none, 5u), c.laps);
    }
}

// Covers the questions asked by run, group and range position, which go by the stored ranges and
// not by a bib.
TEST_F(GroupsModel, ExistCountAndBoundsReadTheGroupsAndTheirRanges)
{
    storeRunOne();
    GroupsListModelEx& list = groups();
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // model as their argument.
        bool (*query)(GroupsListModelEx&);
        bool expected;
    };
    // The arguments narrow down from run to group to range. A group exists even without ranges,
    // but a range position without a group is answered with false.
    const Case cases[] = {
        {"a run with ranges", [](GroupsListModelEx& m) { return m.exist(1); }, true},
        {"a group without ranges", [](GroupsListModelEx& m) { return m.exist(1, 4u); }, true},
        {"a group beyond the run's", [](GroupsListModelEx& m) { return m.exist(1, 6u); }, false},
        {"a range of a group", [](GroupsListModelEx& m) { return m.exist(1, 0u, 1u); }, true},
        {"a range beyond the group's", [](GroupsListModelEx& m) { return m.exist(1, 0u, 2u); }, false},
        {"a group without ranges has no range", [](GroupsListModelEx& m) { return m.exist(1, 4u, 0u); }, false},
        {"a range without group", [](GroupsListModelEx& m) { return m.exist(1, boost::none, 0u); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.query(list), c.expected) << c.name;

    EXPECT_EQ(list.getBibFrom(1, 0, 0), 10u);
    EXPECT_EQ(list.getBibTo(1, 0, 1), 30u);
    // An unset bound reads as the largest uint, whereas a range or group that does not exist reads
    // as 0. A caller has to tell the two apart, and 0 may also be a real lower bound, as in Five's
    // range.
    EXPECT_EQ(list.getBibFrom(1, 2, 1), 4294967295u) << "an unset bound";
    EXPECT_EQ(list.getBibTo(1, 2, 1), 7u);
    EXPECT_EQ(list.getBibFrom(1, 0, 5), 0u) << "no such range";
    EXPECT_EQ(list.getBibTo(1, 9, 0), 0u) << "no such group";
    EXPECT_EQ(list.getGroupName(1, 3), QString()) << "a group without name";
    EXPECT_EQ(list.getGroupName(1, 6), QString()) << "no such group";
    EXPECT_EQ(list.maxGroupIndex(1), 5);
    EXPECT_EQ(list.maxGroupIndex(2), 5) << "without groups per run every run is run 1";

    // From here run 2 stands on its own. The model has already read the tables, so the two new
    // groups need the refresh() below before they count.
    running->setIsGroupRunEnabled(true);
    storeGroup(2, 0, QStringLiteral("no range"));
    storeGroup(2, 1, QStringLiteral("no range either"));
    list.refresh();
    EXPECT_EQ(list.count(2), 2);
    // Asked for a run alone, exist() wants at least one range in it: run 2 has a count of 2 and
    // still does not exist in this sense.
    EXPECT_FALSE(list.exist(2)) << "groups without ranges";
    EXPECT_EQ(list.getGroup(12, 2), boost::none);
    EXPECT_EQ(list.isOfGroup(12, 2, 0u), boost::none);
    // -1 keeps an empty run apart from a run whose single group has index 0.
    EXPECT_EQ(list.maxGroupIndex(3), -1);
    EXPECT_EQ(list.count(3), 0);
}

// Shows which run's groups a lookup uses as the settings change. The list is read once; no
// refresh() follows the setters, so the run is worked out at each call.
TEST_F(GroupsModel, RunsFollowTheGroupsPerRunSettingAndShowJumpingPhases)
{
    // Bib 15 is in run 1's group only and bib 12 in both, so the answer for 15 tells which run was
    // used.
    storeRange(storeGroup(1, 0, QStringLiteral("Run 1")), 10, 20);
    storeRange(storeGroup(2, 0, QStringLiteral("Run 2")), 12, 12);
    GroupsListModelEx& list = groups();

    EXPECT_EQ(list.count(5), 1) << "every run uses run 1's groups";
    EXPECT_EQ(list.getGroup(15, 3), boost::make_optional(0u));
    EXPECT_EQ(list.getGroupName(7, 0), QStringLiteral("Run 1"));

    // Run 3 has no groups of its own, and bib 15 is outside run 2's range 12-12. Neither lookup
    // may fall back to run 1 any more.
    running->setIsGroupRunEnabled(true);
    EXPECT_EQ(list.count(5), 0);
    EXPECT_EQ(list.getGroup(15, 3), boost::none);
    EXPECT_EQ(list.getGroup(15, 2), boost::none);
    EXPECT_EQ(list.getGroup(12, 2), boost::make_optional(0u));

    // In show jumping a second phase has the number of its run plus 99, so 101 leads to run 2 and
    // 100 to run 1. The folding starts at 100: taking 99 off run 99 would give run 0.
    running->setProgramType(UI::RunningRace::ShowJumpingProgram);
    EXPECT_EQ(list.isOfGroup(12, 101, 0u), boost::make_optional(0u)) << "run 2's second phase";
    EXPECT_EQ(list.isOfGroup(15, 101, 0u), boost::none);
    EXPECT_EQ(list.isOfGroup(15, 100, 0u), boost::make_optional(0u)) << "run 1's second phase";
    EXPECT_EQ(list.isOfGroup(15, 99, 0u), boost::none) << "run 99 is a run of its own";
    EXPECT_EQ(list.getGroup(12, 101), boost::none) << "only the group test folds the phases";
    // With another program 101 is an ordinary run number again, and with groups per run it has no
    // groups.
    running->setProgramType(UI::RunningRace::SingleStartProgram);
    EXPECT_EQ(list.isOfGroup(12, 101, 0u), boost::none);
}

// In forerunner mode a bib belongs to no group, but questions by run or group number are answered
// as before.
TEST_F(GroupsModel, ForerunnerModeHidesTheGroupsOfBibs)
{
    storeRunOne();
    running->setLapToBeStop(9);
    GroupsListModelEx& list = groups();
    running->setIsForerunnerEnabled(true);

    EXPECT_EQ(list.getGroup(12, 1), boost::none);
    EXPECT_EQ(list.isOfGroup(12, 1, 0u), boost::none);
    QVector<uint> found;
    list.getGroupsOfBib(12, 1, found);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(list.getGroupNameByBibNumber(15, 1), QString());
    // Bib 15 is in One with 3 laps; since its group is hidden, the caller's 5 comes back. The next
    // line reaches the same group by number and gets the 3.
    EXPECT_EQ(list.getTotalLaps(15u, 1, boost::none, 5u), 5u) << "by bib: the default";
    EXPECT_EQ(list.getTotalLaps(boost::none, 1, 2u, 5u), 3u) << "by group number: the group's";
    EXPECT_EQ(list.count(1), 6);
    EXPECT_TRUE(list.exist(1));

    // Switching the mode off is enough to bring the groups back, so the model must keep them while
    // the mode is on.
    running->setIsForerunnerEnabled(false);
    EXPECT_EQ(list.getGroup(12, 1), boost::make_optional(0u));
}

// Pins the order of decisions in getTotalLaps(): a race that stops after no lap gives 0, then a
// group number goes before the bib, then a group without laps, or a bib in no group, falls back to
// the default.
TEST_F(GroupsModel, LapsToDoComeFromTheGroupOrTheDefault)
{
    storeRunOne();
    GroupsListModelEx& list = groups();
    struct Case
    {
        const char* name;
        uint lapToBeStop;
        boost::optional<uint> bib;
        // Counted from 1, unlike a group's index: number 2 is the group with index 1.
        boost::optional<uint> groupNumber;
        boost::optional<uint> defaultLaps;
        uint laps;
    };
    // Bib 15 alone gives One's 3 laps; with group number 1 the answer comes from Zero, which has
    // none, so it is the default 5. A group number that does not exist, 0 or 7, gives 0 and not
    // the default, and so does a call with neither bib nor group.
    const Case cases[] = {
        {"the bib's group", 9, 15u, boost::none, 5u, 3},
        {"the group by number", 9, boost::none, 2u, 5u, 3},
        {"a group number wins over the bib", 9, 15u, 1u, 5u, 5},
        {"the race stops after no lap", 0, 15u, boost::none, 5u, 0},
        {"neither bib nor group", 9, boost::none, boost::none, 5u, 0},
        {"a bib in no group", 9, 21u, boost::none, 5u, 5},
        {"a bib in no group, no default", 9, 21u, boost::none, boost::none, 0},
        {"a group without laps", 9, 12u, boost::none, 5u, 5},
        {"a group with 0 laps", 9, 7u, boost::none, 5u, 5},
        {"a group without laps, no default", 9, boost::none, 1u, boost::none, 0},
        {"a group number beyond the run's", 9, boost::none, 7u, 5u, 0},
        {"group number 0", 9, boost::none, 0u, 5u, 0},
    };
    for (const Case& c : cases) {
        // Set anew for each case, as the running race keeps it from one case to the next and the
        // case with 0 would silence the following ones.
        running->setLapToBeStop(c.lapToBeStop);
        EXPECT_EQ(list.getTotalLaps(c.bib, 1, c.groupNumber, c.defaultLaps), c.laps) << c.name;
    }
}

// Group numbers count from 1 here, with 0 as the state before a group is chosen.
TEST_F(GroupsModel, GroupNumbersStepWithinTheRun)
{
    for (int index = 0; index < 3; ++index)
        storeGroup(1, index, QStringLiteral("G%1").arg(index));
    GroupsListModelEx& list = groups();
    // Needed for the run without groups at the end: otherwise run 2 would use run 1's three
    // groups.
    running->setIsGroupRunEnabled(true);
    // Stepping forward stops at the last group, so 3 stays 3 and a number that is too high, 7,
    // comes back to 3.
    const uint next[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {7, 3}};
    for (const auto& step : next)
        EXPECT_EQ(list.nextGroupNumber(step[0], 1), step[1]) << "after " << step[0];
    // Stepping back from 0 goes to the last group and from 1 stays at 1. A number that is too high
    // is only lowered by one, so 7 gives 6 although the run has three groups.
    const uint previous[][2] = {{0, 3}, {1, 1}, {2, 1}, {7, 6}};
    for (const auto& step : previous)
        EXPECT_EQ(list.previousGroupNumber(step[0], 1), step[1]) << "before " << step[0];
    EXPECT_EQ(list.nextGroupNumber(0, 2), 0u) << "a run without groups";
    EXPECT_EQ(list.previousGroupNumber(0, 2), 0u);
}

// In a pursuit run a bib is the start position; the groups hold the
// athletes' own bibs, which the starting-list entry keeps.
TEST_F(GroupsModel, PursuitRunsLookUpTheAthletesOwnBib)
{
    // Bib 1 is in Leaders and bib 11 in Others, so the group found tells which of the two numbers
    // was looked up.
    storeRange(storeGroup(1, 0, QStringLiteral("Leaders")), 1, 1);
    storeRange(storeGroup(1, 1, QStringLiteral("Others")), 11, 11);
    // The entry of run 2 has start position 11 in BibNumber and the athlete's own bib 1 in Aux.
    exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, Aux) VALUES (?, ?, 11, 2, 1)"),
         {newKey(), race->idRace()});
    running->setStartingListModel(std::make_unique<UI::StartingListsListModelEx>(running.get(), false));
    GroupsListModelEx& list = groups();

    // Now 11 in run 2 is translated through the entry to bib 1 and lands in group 0. Run 1 is not
    // translated, and after switching the setting off 11 is looked up as it is and lands in group
    // 1.
    UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(true);
    EXPECT_EQ(list.getGroup(11, 2), boost::make_optional(0u)) << "start position 11 is the athlete of bib 1";
    EXPECT_EQ(list.isOfGroup(11, 2, 0u), boost::make_optional(0u));
    EXPECT_EQ(list.getGroupNameByBibNumber(11, 2), QStringLiteral("Leaders"));
    EXPECT_EQ(list.getGroup(11, 1), boost::make_optional(1u)) << "the first run has no start positions";
    UI::programOf<UI::PrgSingleStart>(running)->setIsGundersen(false);
    EXPECT_EQ(list.getGroup(11, 2), boost::make_optional(1u));
}

// A range reaches up to whatever a peer or a slip of the keys gives: it stays
// one range, and lookups answer at once.
TEST_F(GroupsModel, AHugeRangeStaysOneRange)
{
    GroupsListModelEx& list = groups();
    // The upper bound is the largest signed 32-bit number. A model that kept a list of single bibs
    // would need some two thousand million items for it.
    ASSERT_TRUE(list.convertJSonArray({QJsonObject{
        {QStringLiteral("Run"), 1},
        {QStringLiteral("GroupIndex"), 0},
        {QStringLiteral("Bibs"),
         QJsonArray{QJsonObject{{QStringLiteral("BibFrom"), 1}, {QStringLiteral("BibTo"), 2147483647}}}}}}));
    ASSERT_EQ(storedRanges(), "1-2147483647");
    EXPECT_EQ(list.getGroup(2000000000u, 1), boost::make_optional(0u));
    EXPECT_EQ(list.isOfGroup(2147483647u, 1, 0u), boost::make_optional(0u));
    // One past the bound, and also the first number that a signed int cannot hold, so the
    // comparison has to be made unsigned.
    EXPECT_EQ(list.getGroup(2147483648u, 1), boost::none);
    EXPECT_EQ(list.getGroup(0, 1), boost::none);

    // A second group typed up to two thousand million.
    list.addGroup(1, 1, 0, QStringLiteral("Typed"), 5, 1);
    // The new group's range starts out as 5 to 1. The loop finds its row by the upper bound 1, so
    // that the test does not depend on the order of the rows.
    GroupBibsListModelEx& bibs = ranges();
    static const int toRole = GroupBibsListModelEx::roleOf("BibTo");
    int typed = -1;
    for (int row = 0; row < bibs.rowCount(); ++row) {
        if (bibs.data(bibs.index(row), toRole) == QVariant(qlonglong(1)))
            typed = row;
    }
    ASSERT_GE(typed, 0);
    ASSERT_TRUE(bibs.setData(bibs.index(typed), 2000000000, toRole));
    // The edit went in through the ranges model; the groups are read again so that the lookups
    // below use the new bound.
    ASSERT_TRUE(list.refresh());
    QVector<uint> found;
    // Bib 1999999999 lies in both ranges, and the positions come in the order of the groups.
    list.getGroupsOfBib(1999999999u, 1, found);
    EXPECT_EQ(found, (QVector<uint>{0, 1}));
    EXPECT_EQ(list.getGroup(4, 1), boost::make_optional(0u));
}

// The board that shows a running bib follows that bib's group after each
// rebuild.
TEST_F(GroupsModel, EveryRebuildRefreshesTheBoardsGroup)
{
    // The board has to be in place before groups() is called, because the first reading already
    // counts as a refresh.
    running->setDisplayboard(std::make_unique<UI::RunningDisplayboard>());
    const UI::RunningDisplayboard& board = *UI::boardsOf(*running);
    GroupsListModelEx& list = groups();
    EXPECT_EQ(board.rankGroupRefreshes(), 1) << "the first reading";
    list.refresh();
    EXPECT_EQ(board.rankGroupRefreshes(), 2);
    list.clearGroups();
    EXPECT_EQ(board.rankGroupRefreshes(), 3);
    // Adding a group is no rebuild, so the count stays at 3, whereas clearing the groups counted
    // as one.
    list.addGroup(1, 0, QStringLiteral("no rebuild"));
    EXPECT_EQ(board.rankGroupRefreshes(), 3);
}

// Export, import and sending use the same race fixture; each test stores the few groups it needs.
class GroupsExchange : public GroupsRaceTest
{
};

// Compares the tables before the export with those after the import into a fresh race, and then
// the models and a second export with the first.
TEST_F(GroupsExchange, ExportThenImportIntoAnEmptyRaceReproducesGroupsWithTheirRanges)
{
    // The rows take in what could get lost on the way: milliseconds, a range without upper bound,
    // a group without ranges, and a start-group flag of 0, which must not turn into an unset one.
    const QString first = storeGroup(1, 0, QStringLiteral("Elite"), 5);
    exec(QStringLiteral("UPDATE Groups SET StartTime = '2024-05-01T10:00:00.250', IsStartGroup = 1, Header = 2 "
                        "WHERE idGroup = ?"),
         {first});
    storeRange(first, 1, 20);
    storeRange(first, 30, -1);
    storeRange(storeGroup(1, 1, QStringLiteral("Juniors")), 21, 29);
    storeGroup(2, 0, QStringLiteral("No ranges"));
    exec(QStringLiteral("UPDATE Groups SET IsStartGroup = 0 WHERE GroupName = 'No ranges'"));
    // idRace is left out, since the groups end up in another race and that column may differ.
    const QString columns = QStringLiteral("idGroup, Run, GroupIndex, GroupName, StartTime, IsStartGroup, TotalLaps, "
                                           "Header");
    const auto storedRows = [&columns](const QVariant& idRace) {
        QSqlQuery query = exec(QStringLiteral("SELECT %1 FROM Groups WHERE idRace = ? ORDER BY Run, GroupIndex")
                                   .arg(columns),
                               {idRace});
        QStringList rows;
        while (query.next())
            rows << joinedRow(query);
        QSqlQuery bibs = exec(QStringLiteral("SELECT b.idGroupBib, b.idGroup, b.BibFrom, b.BibTo FROM GroupBibs b "
                                             "JOIN Groups g ON g.idGroup = b.idGroup WHERE g.idRace = ? "
                                             "ORDER BY b.idGroupBib"),
                              {idRace});
        while (bibs.next())
            rows << joinedRow(bibs);
        return rows;
    };
    const QStringList original = storedRows(race->idRace());
    // Three groups and three ranges; a wrong number here would make the comparison below say
    // little.
    ASSERT_EQ(original.size(), 6);
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    ASSERT_TRUE(UI::Utils::parseJsonData(groups().convertToJSonString(false), type, section, id, data));
    // The open race goes before its row is deleted, and with it the models that have read the old
    // groups.
    running.reset();
    // The exported race goes, so that its keys are free.
    exec(QStringLiteral("DELETE FROM Races WHERE idRace = ?"), {race->idRace()});

    race = storeRace();
    running = openRace(race);
    ASSERT_EQ(groups().rowCount(), 0);
    ASSERT_TRUE(groups().convertJSonArray(data));

    EXPECT_EQ(storedRows(race->idRace()), original) << "the same groups and ranges, keys included";
    EXPECT_EQ(groups().rowCount(), 3);
    EXPECT_EQ(ranges().rowCount(), 3);
    EXPECT_EQ(groups().convertToJSonArray(), data);
    // Bib 25 is in Juniors' 21-29. Bib 30 is found through the range with only a lower bound, so
    // that bound came across as well.
    EXPECT_EQ(groups().getGroup(25, 1), boost::make_optional(1u));
    EXPECT_EQ(groups().getGroup(30, 1), boost::make_optional(0u));
}

TEST_F(GroupsExchange, RecordsCarryTheSetFieldsAndTheirRanges)
{
    const QString key = storeGroup(1, 0, QStringLiteral("Elite"));
    const QString range = storeRange(key, 1, 20);
    storeGroup(1, 1, QStringLiteral("No ranges"));
    const QJsonArray records = groups().convertToJSonArray();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject record = records.at(0).toObject();
    // QJsonObject gives its keys sorted, capitals before small letters, hence idGroup at the end.
    EXPECT_EQ(record.keys(), (QStringList{"Bibs", "GroupIndex", "GroupName", "Run", "idGroup"}))
        << "unset fields are left out, the race is not sent";
    EXPECT_EQ(record.value(QStringLiteral("Bibs")),
              QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("BibFrom"), 1},
                                                {QStringLiteral("BibTo"), 20},
                                                {QStringLiteral("idGroup"), key},
                                                {QStringLiteral("idGroupBib"), range}}}));
    // A group without ranges sends an empty array and not a missing field.
    EXPECT_EQ(records.at(1).toObject().value(QStringLiteral("Bibs")), QJsonValue(QJsonArray()));

    QString type;
    QString section;
    QString id;
    QJsonArray data;
    // With true the message is framed by a tab in front and the character 0x02 at the end; both
    // are cut off before parsing. With false, as in the test above, the text can be parsed as it
    // is.
    const QString message = groups().convertToJSonString(true);
    ASSERT_TRUE(message.startsWith(QLatin1Char('\t')) && message.endsWith(QChar(0x02)));
    ASSERT_TRUE(UI::Utils::parseJsonData(message.mid(1).chopped(1), type, section, id, data));
    EXPECT_EQ(type, QStringLiteral("Groups"));
    EXPECT_EQ(data, records);
}

// One record as a peer might send it and the group that must be in the table afterwards.
struct ImportCase
{
    const char* name;
    QJsonObject record;
    // The stored group ("run/index name start laps [ranges]"); empty: none.
    const char* stored;
};

// Each import replaces the groups of the one before, so the cases need no cleaning up in between
// and the whole table can be compared.
TEST_F(GroupsExchange, ImportedRecordsAreTakenAsTheyCome)
{
    const QString elsewhere = newKey();
    // Stored in run 5, which no record names: an import replaces the groups of the whole race and
    // not just those of the runs it brings.
    const QString before = storeGroup(5, 0, QStringLiteral("replaced by the import"));
    const QJsonObject bib{{QStringLiteral("BibFrom"), 1}, {QStringLiteral("BibTo"), 2}};
    // Without Run or GroupIndex, or with null there, no group is stored. A Run sent as text is not
    // converted: "2" becomes run 0. A "-" stands for an unset column, so a flag of 0 shows as 0
    // and stays distinct from a missing one.
    const ImportCase cases[] = {
        {"no Run", {{"GroupIndex", 0}}, ""},
        {"null GroupIndex", {{"Run", 1}, {"GroupIndex", QJsonValue::Null}}, ""},
        {"Run as text", {{"Run", "2"}, {"GroupIndex", 0}}, "0/0 - - -"},
        {"start group as number", {{"Run", 1}, {"GroupIndex", 0}, {"IsStartGroup", 1}}, "1/0 - 1 -"},
        {"not a start group as number", {{"Run", 1}, {"GroupIndex", 0}, {"IsStartGroup", 0}}, "1/0 - 0 -"},
        {"start group as bool", {{"Run", 1}, {"GroupIndex", 0}, {"IsStartGroup", true}}, "1/0 - 1 -"},
        {"laps", {{"Run", 1}, {"GroupIndex", 0}, {"TotalLaps", 4}, {"GroupName", "L"}}, "1/0 L - 4"},
        {"Bibs", {{"Run", 1}, {"GroupIndex", 0}, {"Bibs", QJsonArray{bib}}}, "1/0 - - - [1-2]"},
        {"Bibs as object", {{"Run", 1}, {"GroupIndex", 0}, {"Bibs", bib}}, "1/0 - - -"},
        {"Bibs null", {{"Run", 1}, {"GroupIndex", 0}, {"Bibs", QJsonValue::Null}}, "1/0 - - -"},
        {"a range of a group that is not stored is dropped",
         {{"Run", 1},
          {"GroupIndex", 0},
          {"Bibs", QJsonArray{QJsonObject{{"BibFrom", 1}, {"BibTo", 2}, {"idGroup", elsewhere}}}}},
         "1/0 - - -"},
        {"a range without bounds is dropped",
         {{"Run", 1}, {"GroupIndex", 0}, {"Bibs", QJsonArray{QJsonObject{{"BibFrom", 3}}, bib}}},
         "1/0 - - - [1-2]"},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The import reports success even if the record gave no group, so the outcome has to be
        // read from the table.
        ASSERT_TRUE(groups().convertJSonArray({c.record}));
        QStringList stored;
        QSqlQuery query = exec(QStringLiteral("SELECT idGroup, Run, GroupIndex, IFNULL(GroupName, '-'), "
                                              "IFNULL(IsStartGroup, '-'), IFNULL(TotalLaps, '-') FROM Groups"));
        while (query.next()) {
            QString row = QStringLiteral("%1/%2 %3 %4 %5")
                              .arg(query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                                   query.value(4).toString(), query.value(5).toString());
            QSqlQuery bibs = exec(QStringLiteral("SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroup = ?"),
                                  {query.value(0)});
            while (bibs.next())
                row += QStringLiteral(" [%1-%2]").arg(bibs.value(0).toString(), bibs.value(1).toString());
            stored << row;
        }
        EXPECT_EQ(stored.join(QLatin1Char('|')).toStdString(), c.stored);
        // Counts the ranges of the whole table, so one left over from an earlier case or dropped
        // from just one side would show.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GroupBibs")).toInt(), ranges().rowCount());
    }
    EXPECT_FALSE(scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE idGroup = ?"), {before}).toBool());
}

// The same record is imported twice. Having no key, it must be given a fresh one each time and not
// the key of the group it replaces.
TEST_F(GroupsExchange, RecordsWithoutKeyGetNewKeysAndTheRankingIsRedone)
{
    // The ranking model must be there before the import, as the test counts the redo requests that
    // reach it: one per import.
    running->setRealTimeRankingModel(std::make_unique<UI::RankingsListModelEx>());
    const QJsonObject record{{QStringLiteral("Run"), 1}, {QStringLiteral("GroupIndex"), 0}};
    ASSERT_TRUE(groups().convertJSonArray({record}));
    const QString firstKey = scalar(QStringLiteral("SELECT idGroup FROM Groups")).toString();
    ASSERT_TRUE(groups().convertJSonArray({record}));
    const QString secondKey = scalar(QStringLiteral("SELECT idGroup FROM Groups")).toString();
    // 36 characters are a UUID as text with hyphens and without braces.
    EXPECT_EQ(firstKey.size(), 36);
    EXPECT_NE(firstKey, secondKey);
    EXPECT_EQ(running->realTimeRankingModel()->redoRequests().size(), 2);

    ASSERT_TRUE(groups().convertJSonArray({}));
    EXPECT_EQ(groups().rowCount(), 0) << "an empty array deletes every group";
}

// The link's thread imports while the views watch both models.
TEST_F(GroupsExchange, ImportFromTheLinksThreadChangesTheModelsOnTheirThread)
{
    storeRange(storeGroup(1, 0, QStringLiteral("old")), 1, 9);
    GroupsListModelEx& list = groups();
    // Must exist before the testers: in Warning mode they report a broken model signal to the log
    // and do not stop the test, and the loop at the end searches that log.
    LogCapture log;
    QAbstractItemModelTester groupsTester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester rangesTester(&ranges(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Range r of group i goes from 100i + 10r to five above it. Group 19 thus has 1900-1905,
    // 1910-1915 and 1920-1925, and the gaps between ranges belong to no group.
    QJsonArray records;
    for (int index = 0; index < 20; ++index) {
        QJsonArray bibs;
        for (int range = 0; range < 3; ++range)
            bibs.append(QJsonObject{{QStringLiteral("BibFrom"), 100 * index + 10 * range},
                                    {QStringLiteral("BibTo"), 100 * index + 10 * range + 5}});
        records.append(QJsonObject{{QStringLiteral("Run"), 1}, {QStringLiteral("GroupIndex"), index},
                                   {QStringLiteral("Bibs"), bibs}});
    }

    bool imported = false;
    TestThread link([&] { imported = list.convertJSonArray(records); });
    // This thread has to keep serving events while the link's thread imports, since the models
    // change here; simply waiting for the thread could leave both waiting for each other.
    ASSERT_TRUE(serveUntil([&] { return link.done(); }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(imported);
    EXPECT_EQ(list.rowCount(), 20);
    EXPECT_EQ(ranges().rowCount(), 60);
    // 1915 is the upper end of the last group's second range and 5 that of the first group's
    // first. Bib 9 falls into the gap before 10 and was a member of the old range 1-9.
    EXPECT_EQ(list.getGroup(1915, 1), boost::make_optional(19u));
    EXPECT_EQ(list.getGroup(5, 1), boost::make_optional(0u));
    EXPECT_EQ(list.getGroup(9, 1), boost::none) << "the old range is gone";
    EXPECT_EQ(answeredGroups({1}), storedGroups());
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
}

// With true, sendNetData() returns after the message was handed over; without it, the message may
// follow later.
TEST_F(GroupsExchange, SendingWaitsForTheMessageOnlyWhenAsked)
{
    storeRange(storeGroup(1, 0, QStringLiteral("G")), 1, 9);
    GroupsListModelEx& list = groups();
    // Atomic because the direct connection runs the lambda on whichever thread emits the signal,
    // which need not be the test's.
    std::atomic<int> sent{0};
    QObject::connect(&list, &GroupsListModelEx::netDataReady, &list, [&sent](const QString&) { ++sent; },
                     Qt::DirectConnection);

    list.sendNetData(true);
    EXPECT_EQ(sent.load(), 0) << "no link";
    running->setNet(std::make_unique<UI::QivNet>(running.get()));
    list.sendNetData(true);
    EXPECT_EQ(sent.load(), 0) << "the link is not active";

    // Nothing was sent before this, and the messages refused above are not made up for: the first
    // round counts exactly 1.
    UI::linkOf(*running)->setIsActive(true);
    // Repeated so that a call that returns too early is likely to be caught in one of the rounds.
    for (int round = 1; round <= 20; ++round) {
        list.sendNetData(true);
        ASSERT_EQ(sent.load(), round) << "handed over before the call returns";
    }
    list.sendNetData();
    // The call above does not wait, so the count may be read only after the pending sends are
    // done.
    list.waitForPendingSends();
    EXPECT_EQ(sent.load(), 21);
}

} // namespace
} // namespace Kx::Qiv3::Test
