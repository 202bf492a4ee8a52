// In a group-start race an entry of a starting list stands for a start
// group: its bib is the group's number in its run, and the list shows the
// group's name instead of an athlete.
#include "groupsfixture.h"
#include "startinglistsfixture.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

// A group-start race with groups in run 1 ("Men", "Women", a group without
// name) and, for races with groups per run, one in run 2 ("Heat A"), and an
// athlete with bib 3.
class GroupModeStartingLists : public StartingListsRaceTest
{
protected:
    void SetUp() override
    {
        StartingListsRaceTest::SetUp();
        running.reset();
        race = storeRace(QStringLiteral("GS_MA"));
        running = openRace(race);
        athleteKey = storeAthlete(race->idRace(), 3, QStringLiteral("Rossi"), QStringLiteral("Anna"),
                                  QStringLiteral("ITA"));
    }

    void TearDown() override
    {
        all.reset();
        StartingListsRaceTest::TearDown();
    }

    void storeGroups(bool groupsPerRun)
    {
        running->setIsGroupRunEnabled(groupsPerRun);
        UI::GroupsListModelEx& groups = storeGroupRanges(*running, {{1, 0, 1, 20}, {1, 1, 21, 40}, {1, 2, 41, 60}});
        groups.addGroup(1, 0, QStringLiteral("Men"));
        groups.addGroup(1, 1, QStringLiteral("Women"));
        groups.addGroup(1, 2, QString());
        if (groupsPerRun)
            groups.addGroup(2, 0, QStringLiteral("Heat A"));
    }

    // A role's value as a test compares it: "(none)" for an invalid value.
    static std::string shown(const QVariant& value)
    {
        return value.isValid() ? value.toString().toStdString() : "(none)";
    }

    QString athleteKey;
};

TEST_F(GroupModeStartingLists, AnEntryShowsTheNameOfTheGroupItsBibNumbers)
{
    struct Case
    {
        const char* name;
        bool groupsPerRun;
        Entry entry;
        std::string shownName;
    };
    const Case cases[] = {
        {"bib 1: the first group", false, {1, 1, 1}, "Men"},
        {"bib 2: the second group", false, {2, 1, 1}, "Women"},
        {"a group without name", false, {3, 1, 1}, ""},
        {"a bib beyond the groups", false, {9, 1, 1}, ""},
        {"bib 0 numbers no group", false, {0, 1, 1}, "(none)"},
        {"no bib", false, {boost::none, 1, 1}, "(none)"},
        {"no run", false, {1, boost::none, 1}, "(none)"},
        {"without groups per run, run 2 has the groups of run 1", false, {2, 2, 1}, "Women"},
        {"with groups per run, run 2 has its own", true, {1, 2, 1}, "Heat A"},
        {"with groups per run, a run without groups", true, {1, 3, 1}, ""},
    };
    const int nameRole = StartingListsListModelEx::NameRole;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running->setGroupsModel(nullptr);
        running->setGroupBibsModel(nullptr);
        exec(QStringLiteral("DELETE FROM Groups"));
        exec(QStringLiteral("DELETE FROM StartingLists"));
        storeGroups(c.groupsPerRun);
        storeEntry(c.entry);
        StartingListsListModelEx& list = openAll();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(shown(list.data(list.index(0), nameRole)), c.shownName);
    }
}

// The athlete of bib 3 is no entry's in group mode: entry 3 is the third
// group.
TEST_F(GroupModeStartingLists, TheAthleteColumnsAreEmptyAndTheEntrysOwnColumnsStay)
{
    storeGroups(false);
    const EntryPtr entry = newEntry({3, 1, 7});
    entry->setidAthlete(Entities::EntityPtr<Entities::Athlete>::create(QVariant(athleteKey)));
    entry->setNotes(QStringLiteral("first wave"));
    Biz::StartingListsBiz().add(entry);
    StartingListsListModelEx& list = openAll();
    const QModelIndex row = list.index(0);

    for (int role = StartingListsListModelEx::SurnameRole; role <= StartingListsListModelEx::AthleteNotesRole;
         ++role) {
        if (role != StartingListsListModelEx::NameRole) {
            EXPECT_EQ(shown(list.data(row, role)), "(none)") << list.roleNames().value(role).toStdString();
        }
    }
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::roleOf("idAthlete"))), "(none)")
        << "not even the athlete the entry names";
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::roleOf("BibNumber"))), "3");
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::roleOf("RowIndex"))), "7");
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::roleOf("Notes"))), "first wave");
    EXPECT_EQ(shown(list.data(row, 256)), "1");
    EXPECT_EQ(shown(list.data(list.index(1), StartingListsListModelEx::NameRole)), "(none)") << "a row outside";

    // Outside group mode the same entry is the athlete's.
    running->setIsGroupMode(false);
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::NameRole)), "Anna");
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::SurnameRole)), "Rossi");
    EXPECT_EQ(shown(list.data(row, StartingListsListModelEx::roleOf("idAthlete"))), athleteKey.toStdString());
}

// A renamed group shows its new name at once: the name is asked when the
// view reads it.
TEST_F(GroupModeStartingLists, ARenamedGroupShowsItsNewName)
{
    storeGroups(false);
    storeEntry({2, 1, 1});
    StartingListsListModelEx& list = openAll();
    running->groupsModel()->addGroup(1, 1, QStringLiteral("Ladies"));
    EXPECT_EQ(shown(list.data(list.index(0), StartingListsListModelEx::NameRole)), "Ladies");
}

} // namespace
} // namespace Kx::Qiv3::Test
