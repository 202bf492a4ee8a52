/*
 * Tests edits of a race's groups through the groups list model. An edit has to show in three
 * places: the race file, the model's answers about groups and bibs, and the list of bib ranges
 * kept by the second model. Most checks write the groups out as one text and compare the stored
 * text with the answered one, before and after a refresh. Further tests cover laps cleared in
 * memory, edits by way of the list and the proxy, an edit the database refuses, and two threads
 * working on both models at once.
 */
#include "groupsracefixture.h"

#include "racedata/groupsproxymodel.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::Test {
namespace {

class GroupEditing : public GroupsRaceTest
{
};

// The texts list groups as run, name, an asterisk for a start group, then the ranges in brackets,
// with a bar between groups. "1 Group 1 [10-11,13-14] | 1 Group 2* [12-12]" is run 1 with two
// groups, the second one a start group.
struct EditCase
{
    const char* name;
    // Runs on an emptied store with groups per run switched off, so a case that needs them must
    // switch them on itself.
    std::function<void(GroupsRaceTest&, GroupsListModelEx&)> setUp;
    // The stored groups before and after (storedGroups).
    std::string before;
    // The single step under test. It gets the model alone, so whatever it changes goes through the
    // model's own methods.
    std::function<void(GroupsListModelEx&)> edit;
    std::string after;
};

TEST_F(GroupEditing, EveryEditLeavesTheStoreTheListsAndTheAnswersInStep)
{
    using Model = GroupsListModelEx;
    const auto none = [](GroupsRaceTest&, Model&) {};
    // Switches on separate groups for each run. While this is off, edits that name run 3 or 4 land
    // on run 1, with copyGroups as the exception: it writes to the run it is given.
    const auto perRun = [](GroupsRaceTest&, Model& m) { m.race()->setIsGroupRunEnabled(true); };
    // The cases share some arithmetic. Bib 16 touches 15-15 and grows it to 15-16, while 20 is
    // apart from 15-16 and gets a range of its own, 20-20. Bib 12 fits between 10-11 and 13-14:
    // the first grows to 10-12 and the two are not joined. Taking 12 out of 10-14 leaves 10-11 and
    // 13-14, and a range of one bib disappears when that bib leaves, though its group stays.
    const EditCase cases[] = {
        {"a new group", none, "", [](Model& m) { m.addGroup(1, 0, QStringLiteral("A")); }, "1 A"},
        {"a new start group", none, "", [](Model& m) { m.addGroup(1, 0, QStringLiteral("S"), true); }, "1 S*"},
        {"a group renamed keeps its start mark",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 5, 5}}); }, "1 Group 1 [5-5]",
         [](Model& m) { m.addGroup(1, 0, QStringLiteral("B"), true); }, "1 B [5-5]"},
        {"a new group with a range, whatever its subgroup", none, "",
         [](Model& m) { m.addGroup(1, 0, 3, QStringLiteral("A"), 10, 20); }, "1 A [10-20]"},
        {"the next subgroup is a new range",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 20}}); }, "1 Group 1 [10-20]",
         [](Model& m) { m.addGroup(1, 0, 1, QStringLiteral("A"), 30, 40); }, "1 A [10-20,30-40]"},
        {"an existing subgroup gets the bounds",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 20}, {1, 0, 30, 40}}); },
         "1 Group 1 [10-20,30-40]", [](Model& m) { m.addGroup(1, 0, 1, QStringLiteral("A"), 1, 5); },
         "1 A [1-5,10-20]"},
        {"run 4 is run 1 without groups per run", none, "",
         [](Model& m) { m.addGroup(4, 0, QStringLiteral("A")); }, "1 A"},
        {"run 4 with groups per run", perRun, "", [](Model& m) { m.addGroup(4, 0, QStringLiteral("A")); }, "4 A"},
        {"a position whose index is taken is refused",
         [](GroupsRaceTest& t, Model& m) {
             // Indexes 0 and 2 leave a gap. The edit asks for position 2, one past the two groups
             // at positions 0 and 1, and a group made there would need index 2, which "two"
             // already has. Nothing may be stored in that case.
             t.storeGroup(1, 0, QStringLiteral("zero"));
             t.storeGroup(1, 2, QStringLiteral("two"));
             // The groups were stored around the model, so it has to read them before the edit.
             m.refresh();
         },
         "1 zero | 1 two", [](Model& m) { m.addGroup(1, 2, 0, QStringLiteral("X"), 1, 9); }, "1 zero | 1 two"},
        {"a started bib makes the missing start groups", none, "",
         [](Model& m) { m.addToGroup(1, 2, 15); }, "1 Group 1* | 1 Group 2* | 1 Group 3* [15-15]"},
        {"the bib after a range grows it",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 15, 15}}); }, "1 Group 1 [15-15]",
         [](Model& m) { m.addToGroup(1, 0, 16); }, "1 Group 1 [15-16]"},
        {"the bib before a range grows it",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 15, 16}}); }, "1 Group 1 [15-16]",
         [](Model& m) { m.addToGroup(1, 0, 14); }, "1 Group 1 [14-16]"},
        {"a bib inside a range changes nothing",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 14, 16}}); }, "1 Group 1 [14-16]",
         [](Model& m) { m.addToGroup(1, 0, 15); }, "1 Group 1 [14-16]"},
        {"a bib apart makes a range",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 15, 16}}); }, "1 Group 1 [15-16]",
         [](Model& m) { m.addToGroup(1, 0, 20); }, "1 Group 1 [15-16,20-20]"},
        {"a bib between two ranges grows the first",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 11}, {1, 0, 13, 14}}); },
         "1 Group 1 [10-11,13-14]", [](Model& m) { m.addToGroup(1, 0, 12); }, "1 Group 1 [10-12,13-14]"},
        {"a bib moved out of the middle splits its range",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 14}}); }, "1 Group 1 [10-14]",
         [](Model& m) { m.moveBibToGroup(1, 1u, 12); }, "1 Group 1 [10-11,13-14] | 1 Group 2* [12-12]"},
        {"a bib moved off a range's ends",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 14}, {1, 1, 20, 24}}); },
         "1 Group 1 [10-14] | 1 Group 2 [20-24]",
         [](Model& m) {
             // No target group means the bib is just taken out. Bib 10 is the first of 10-14 and
             // moves that bound up to 11; bib 24 is the last of 20-24 and moves that bound down to
             // 23.
             m.moveBibToGroup(1, boost::none, 10);
             m.moveBibToGroup(1, boost::none, 24);
         },
         "1 Group 1 [11-14] | 1 Group 2 [20-23]"},
        {"a bib taken out of every group",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 10}, {1, 1, 1, 1}, {1, 2, 8, 10}}); },
         "1 Group 1 [10-10] | 1 Group 2 [1-1] | 1 Group 3 [8-10]",
         [](Model& m) { m.moveBibToGroup(1, boost::none, 10); }, "1 Group 1 | 1 Group 2 [1-1] | 1 Group 3 [8-9]"},
        {"a bib moved into a group next to its range",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 10, 12}, {1, 1, 13, 15}}); },
         "1 Group 1 [10-12] | 1 Group 2 [13-15]", [](Model& m) { m.moveBibToGroup(1, 1u, 12); },
         "1 Group 1 [10-11] | 1 Group 2 [12-15]"},
        {"one group deleted with its ranges",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 1, 1}, {1, 1, 2, 2}, {1, 2, 3, 3}}); },
         "1 Group 1 [1-1] | 1 Group 2 [2-2] | 1 Group 3 [3-3]", [](Model& m) { m.clearGroup(1, 1); },
         "1 Group 1 [1-1] | 1 Group 3 [3-3]"},
        {"a group beyond the run's is not deleted",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 1, 1}}); }, "1 Group 1 [1-1]",
         [](Model& m) { m.clearGroup(1, 1); }, "1 Group 1 [1-1]"},
        {"the groups of run 3 are run 1's without groups per run",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 1, 1}, {1, 1, 2, 2}}); },
         "1 Group 1 [1-1] | 1 Group 2 [2-2]", [](Model& m) { m.clearGroups(3); }, ""},
        {"the groups of one run",
         [perRun](GroupsRaceTest& t, Model& m) {
             // Must be on before the edit: otherwise clearGroups(2) would mean run 1, as the case
             // for run 3 above shows.
             perRun(t, m);
             storeGroupRanges(*m.race(), {{1, 0, 1, 1}, {2, 0, 2, 2}});
         },
         "1 Group 1 [1-1] | 2 Group 1 [2-2]", [](Model& m) { m.clearGroups(2); }, "1 Group 1 [1-1]"},
        {"every group",
         [perRun](GroupsRaceTest& t, Model& m) {
             perRun(t, m);
             // One group in each of two runs, to show that clearGroups() without a run does not
             // stop at the first.
             storeGroupRanges(*m.race(), {{1, 0, 1, 1}, {2, 0, 2, 2}});
         },
         "1 Group 1 [1-1] | 2 Group 1 [2-2]", [](Model& m) { m.clearGroups(); }, ""},
        {"a run's groups copied with their ranges",
         [perRun](GroupsRaceTest& t, Model& m) {
             perRun(t, m);
             // Run 2 starts with a range of its own, 9-9. It is gone afterwards, which shows that
             // copying replaces the target's groups instead of adding to them.
             storeGroupRanges(*m.race(), {{1, 0, 1, 3}, {1, 1, 4, 4}, {2, 0, 9, 9}});
         },
         "1 Group 1 [1-3] | 1 Group 2 [4-4] | 2 Group 1 [9-9]", [](Model& m) { m.copyGroups(1, 2); },
         "1 Group 1 [1-3] | 1 Group 2 [4-4] | 2 Group 1 [1-3] | 2 Group 2 [4-4]"},
        {"copies go to the run named, also without groups per run",
         [](GroupsRaceTest&, Model& m) { storeGroupRanges(*m.race(), {{1, 0, 1, 3}}); }, "1 Group 1 [1-3]",
         [](Model& m) { m.copyGroups(1, 2); }, "1 Group 1 [1-3] | 2 Group 1 [1-3]"},
        {"two groups swap their indexes",
         [](GroupsRaceTest&, Model& m) {
             storeGroupRanges(*m.race(), {{1, 0, 1, 1}, {1, 1, 2, 2}});
             // Giving the second group its own name makes the swap visible, since the text then
             // tells which group comes first.
             m.addGroup(1, 1, QStringLiteral("B"));
         },
         "1 Group 1 [1-1] | 1 B [2-2]",
         [](Model& m) {
             // Each index is passed together with the key of the group that has it now.
             m.swapGroupIndex(0, m.getGroupAt(0)->idGroup(), 1, m.getGroupAt(1)->idGroup());
         },
         "1 B [2-2] | 1 Group 1 [1-1]"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Groups"));
        // A case before may have switched groups per run on, and the race object outlives the
        // round.
        running->setIsGroupRunEnabled(false);
        // Both models still hold the previous case's rows, which were deleted directly in the race
        // file. Dropping just one would leave the two lists out of step.
        running->setGroupsModel(nullptr);
        running->setGroupBibsModel(nullptr);
        GroupsListModelEx& list = groups();
        c.setUp(*this, list);
        // Stops here if the setup went wrong, as the result of the edit would then say nothing.
        ASSERT_EQ(storedGroups(), c.before);

        c.edit(list);

        const std::string stored = storedGroups();
        EXPECT_EQ(stored, c.after);
        // Without groups per run only run 1's groups are asked for.
        const bool perRunGroups = running->isGroupRunEnabled();
        // The runs asked for are those that the cases with groups per run use: 1, 2 and 4.
        const std::vector<uint> runs = perRunGroups ? std::vector<uint>{1, 2, 4} : std::vector<uint>{1};
        // Cuts the stored text before run 2, so "1 Group 1 [1-3] | 2 Group 1 [1-3]" becomes "1
        // Group 1 [1-3]". When there is no run 2, find() gives npos and substr() keeps the whole
        // text.
        const std::string asked = perRunGroups ? stored : stored.substr(0, stored.find(" | 2 "));
        // Asked before any refresh, so this tests what the edit did to the model's memory.
        EXPECT_EQ(answeredGroups(runs), asked) << "the answers follow at once";
        EXPECT_EQ(listedRanges(), storedRanges()) << "the group bibs list follows";
        list.refresh();
        EXPECT_EQ(answeredGroups(runs), asked) << "and the race file read again gives the same";
    }
}

TEST_F(GroupEditing, ClearedLapsComeBackFromTheRaceFile)
{
    storeGroup(1, 0, QStringLiteral("laps"), 4);
    storeGroup(1, 1, QStringLiteral("none"));
    // A lap count unlike the others here: the answer after clearing is the 2 passed in the call,
    // not this 9.
    running->setLapToBeStop(9);
    GroupsListModelEx& list = groups();
    static const int lapsRole = GroupsListModelEx::roleOf("TotalLaps");
    ASSERT_EQ(list.getTotalLaps(boost::none, 1, 1u, 2u), 4u);
    // Keeps the group object from before the clearing. The model has to put a changed copy in its
    // list, because another reader may still hold this one.
    const auto previous = list.getGroupAt(0);

    // Clears the laps in memory alone. The race file keeps its 4, and for that reason the refresh
    // at the end brings them back.
    list.clearTotalLaps();

    EXPECT_EQ(list.getTotalLaps(boost::none, 1, 1u, 2u), 2u);
    EXPECT_FALSE(list.data(list.index(0), lapsRole).isValid());
    EXPECT_EQ(previous->TotalLaps(), boost::make_optional(qint64(4))) << "a reader's group stays as it was";
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalLaps FROM Groups WHERE GroupName = 'laps'")).toInt(), 4);
    list.refresh();
    EXPECT_EQ(list.getTotalLaps(boost::none, 1, 1u, 2u), 4u);
}

// The groups page and a preset change groups through the list: the answers
// follow at once.
TEST_F(GroupEditing, ListEditsReachTheAnswers)
{
    // Bibs 1-5 belong to the first group and 6-9 to the second, so bib 7 follows the renamed group
    // and bib 3 the one removed below.
    storeGroupRanges(*running, {{1, 0, 1, 5}, {1, 1, 6, 9}});
    GroupsListModelEx& list = groups();
    static const int nameRole = GroupsListModelEx::roleOf("GroupName");
    ASSERT_TRUE(list.setData(list.index(1), QStringLiteral("Renamed"), nameRole));
    EXPECT_EQ(list.getGroupNameByBibNumber(7, 1), QStringLiteral("Renamed"));

    ASSERT_TRUE(list.removeRows(0, 1));
    // With the first group gone, bib 7's group moves up to position 0, and bib 3 is left without a
    // group.
    EXPECT_EQ(list.getGroup(7, 1), boost::make_optional(0u));
    EXPECT_EQ(list.getGroup(3, 1), boost::none);

    // The new group takes index 5 although the run has just one group left. It is then found at
    // position 1, while maxGroupIndex() gives 5: positions count the groups in order and may
    // differ from the stored indexes.
    ASSERT_TRUE(list.addQmlObject({{QStringLiteral("Run"), 1},
                                   {QStringLiteral("GroupIndex"), 5},
                                   {QStringLiteral("GroupName"), QStringLiteral("Page")},
                                   {QStringLiteral("idRace"), race->Key()}}));
    EXPECT_EQ(list.count(1), 2);
    EXPECT_EQ(list.getGroupName(1, 1), QStringLiteral("Page"));
    EXPECT_EQ(list.maxGroupIndex(1), 5);
}

TEST_F(GroupEditing, TheProxySwapsTheGroupsItShows)
{
    running->setIsGroupRunEnabled(true);
    storeGroupRanges(*running, {{1, 0, 1, 1}, {1, 1, 2, 2}, {2, 0, 3, 3}});
    GroupsListModelEx& list = groups();
    UI::GroupsProxyModel proxy;
    // The source and the run are set before componentComplete(), the order in which QML completes
    // an item.
    proxy.setSource(&list);
    proxy.setRun(1);
    proxy.componentComplete();
    ASSERT_EQ(proxy.rowCount(), 2);

    // The arguments are rows of the proxy, which shows run 1's two groups out of three. Bibs 1 and
    // 2 trade places, and bib 3 in run 2 must stay where it was.
    proxy.swapGroupIndex(0, 1);

    EXPECT_EQ(list.getGroup(2, 1), boost::make_optional(0u));
    EXPECT_EQ(list.getGroup(1, 1), boost::make_optional(1u));
    EXPECT_EQ(list.getGroup(3, 2), boost::make_optional(0u));
}

// A failed edit is logged and leaves what was stored before it; the model
// reads the race file again.
TEST_F(GroupEditing, AnEditTheRaceFileRefusesChangesNothing)
{
    storeGroupRanges(*running, {{1, 0, 1, 5}});
    GroupsListModelEx& list = groups();
    const std::string before = storedGroups();
    // Inserting a range now fails, while updating one still works. SQLite's ABORT undoes just the
    // failing statement, so earlier steps of an edit in the same transaction would remain unless
    // the edit rolled them back.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON GroupBibs BEGIN SELECT RAISE(ABORT, 'full'); END"));
    LogCapture log;

    // Bib 9 is chosen because it does not touch 1-5 and so needs a new range. Bib 6 would only
    // grow the old one and never reach the trigger.
    list.addToGroup(1, 0, 9);
    // Subgroup 1 is likewise the next range of a group that has one, so this edit has to insert as
    // well.
    list.addGroup(1, 0, 1, QStringLiteral("Group 1"), 20, 30);

    EXPECT_EQ(storedGroups(), before);
    EXPECT_EQ(answeredGroups({1}), before);
    const QString logged = log.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(logged.contains(QLatin1String("GroupsListModelEx::addToGroup")));
    EXPECT_TRUE(logged.contains(QLatin1String("GroupsListModelEx::addGroup")));
    // The refused bib must not linger in the model's memory either.
    EXPECT_EQ(list.getGroup(9, 1), boost::none);
}

// Edits store ranges through the group bibs model while they hold the
// groups model's lock; refreshes lock the models on their own. Both at once
// on two threads, many rounds, while the views watch: both finish.
TEST_F(GroupEditing, EditsAndRefreshesOnTwoThreadsBothFinish)
{
    constexpr int Rounds = 150;
    storeGroupRanges(*running, {{1, 0, 1, 10}, {1, 1, 11, 20}});
    GroupsListModelEx& list = groups();
    GroupBibsListModelEx& bibs = ranges();
    LogCapture log;
    QAbstractItemModelTester groupsTester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester rangesTester(&bibs, QAbstractItemModelTester::FailureReportingMode::Warning);
    std::atomic<int> failures{0};

    TestThread editor([&] {
        for (int round = 0; round < Rounds; ++round) {
            try {
                // Moves bibs 1 to 20 in turn between the first two groups, so their ranges keep
                // splitting and growing.
                list.moveBibToGroup(1, uint(round % 2), uint(1 + round % 20));
                // Bibs 100 to 249 go to the third group one after another, each next to the one
                // before.
                list.addToGroup(1, 2, uint(100 + round));
                list.copyGroups(1, 2);
                const auto first = list.getGroupAt(0);
                const auto second = list.getGroupAt(1);
                // The other thread can refresh between the two calls, so either group may be
                // missing or belong to run 2, which copyGroups() fills. The swap is tried only
                // with two groups of run 1.
                if (first && second && first->Run() == 1 && second->Run() == 1)
                    list.swapGroupIndex(int(first->GroupIndex()), first->idGroup(), int(second->GroupIndex()),
                                        second->idGroup());
            } catch (const std::exception&) {
                // Counted here and checked on the test's thread at the end, so that an exception
                // does not leave the thread's function.
                ++failures;
            }
        }
    });
    TestThread refresher([&] {
        static const int fromRole = GroupBibsListModelEx::roleOf("BibFrom");
        for (int round = 0; round < Rounds; ++round) {
            if (!list.refresh() || !bibs.refresh())
                ++failures;
            list.getGroup(uint(round % 30), 1);
            list.getTotalLaps(uint(round % 30), 1, boost::none, 3u);
            // Writes the first bib back as it was just read. It brings in the edit path of the
            // ranges model; the result is ignored because the row may change between the reading
            // and the writing.
            if (bibs.rowCount() > 0)
                bibs.setData(bibs.index(0), bibs.data(bibs.index(0), fromRole), fromRole);
        }
    });
    // Serves events while both threads work instead of blocking on them. If they lock each other
    // out, neither gets done and the assertion fails.
    ASSERT_TRUE(serveUntil([&] { return editor.done() && refresher.done(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(failures.load(), 0);
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    // Both models are read again first, so that the comparison does not depend on which thread
    // finished last.
    list.refresh();
    bibs.refresh();
    // Groups per run are off here, so the copies in run 2 are cut from the stored text before
    // comparing.
    EXPECT_EQ(answeredGroups({1}), storedGroups().substr(0, storedGroups().find(" | 2 ")));
    EXPECT_EQ(listedRanges(), storedRanges());
    // The last bib added is 100 + 150 - 1 = 249. The swaps take the first two rows of the list, so
    // its group is expected at position 2 still.
    EXPECT_EQ(list.getGroup(uint(100 + Rounds - 1), 1), boost::make_optional(2u));
}

} // namespace
} // namespace Kx::Qiv3::Test
