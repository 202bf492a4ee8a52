// The groups of each run and their bib ranges.

#include "racedatafixture.h"

#include "core/entities/group.h"
#include "core/entities/groupbib.h"
#include "dal/groupbibsdal.h"
#include "dal/groupsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// layout() turns the groups of a race into text, so one comparison covers runs, indexes and
// ranges. Keys are not part of that text, so tests that must know whether rows were kept or
// replaced look at the keys as well.
class Groups : public RaceDataTest
{
protected:
    // "run/index:from-to,from-to" of every group of the race, by run and index.
    QStringList layout(const QVariant& idRace)
    {
        QStringList groups;
        for (const auto& group : m_groups.listFilter(idRace, boost::none)) {
            QStringList ranges;
            for (const auto& range : group->GroupBibs())
                ranges.append(QStringLiteral("%1-%2").arg(range->BibFrom()).arg(range->BibTo()));
            // A text sort, so 10-19 comes before 5-6. It makes the result independent of the order
            // in which the ranges were loaded, and expected strings must follow it.
            ranges.sort();
            groups.append(QStringLiteral("%1/%2:%3").arg(group->Run()).arg(group->GroupIndex()).arg(ranges.join(',')));
        }
        return groups;
    }
    QStringList layout() { return layout(race()); }

    static QStringList keysOf(const QString& table)
    {
        QStringList keys;
        // Table and column names cannot be bound as values, so they are put into the text. A name
        // other than Groups gets the key column of GroupBibs.
        QSqlQuery query = exec(QStringLiteral("SELECT %1 FROM %2").arg(table == "Groups" ? "idGroup" : "idGroupBib",
                                                                      table));
        while (query.next())
            keys.append(query.value(0).toString());
        return keys;
    }

    Dal_QxORM::GroupsDal m_groups;
    Dal_QxORM::GroupBibsDal m_ranges;
};

} // namespace

TEST_F(Groups, ListedByRunAndIndexWithTheirRangesAndRace)
{
    addGroup(2, 1, {{20, 29}});
    addGroup(1, 2, {{12, 13}, {10, 11}});
    // A group without ranges must still be listed, with nothing after the colon.
    addGroup(1, 0);
    addGroup(1, 5, {}, newRace());

    EXPECT_EQ(layout(), (QStringList{"1/0:", "1/2:10-11,12-13", "2/1:20-29"}));
    const auto runOne = m_groups.listFilter(race(), 1);
    ASSERT_EQ(runOne.size(), 2);
    EXPECT_EQ(runOne.at(1)->GroupName_(), QStringLiteral("G1-2"));
    EXPECT_EQ(runOne.at(1)->idRace()->RaceName(), QStringLiteral("Race"));
    EXPECT_EQ(runOne.at(1)->GroupBibs().at(0)->idGroup()->idGroup(), runOne.at(1)->idGroup());
    EXPECT_TRUE(m_groups.listFilter(race(), 3).isEmpty());
}

TEST_F(Groups, HighestIndexOfARun)
{
    const QVariant other = newRace();
    addGroup(1, 0);
    addGroup(2, 4);
    addGroup(2, 9);
    addGroup(3, 50, {}, other);
    // Run 3 has a group in the other race alone, so it gives -1 like run 7, which has none. Index
    // 0 is a real place, as run 1 shows, so 0 could not stand for an empty run.
    struct Case {
        int run;
        int expected;
    } cases[] = {{1, 0}, {2, 9}, {3, -1}, {7, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(m_groups.getMaxGroupIndexByRun(race(), c.run), c.expected) << "run " << c.run;
}

TEST_F(Groups, EmptyAsLongAsNoRunHasAGroup)
{
    EXPECT_TRUE(m_groups.isEmpty(race()));
    addGroup(4, 0, {}, newRace());
    EXPECT_TRUE(m_groups.isEmpty(race()));
    addGroup(4, 0);
    EXPECT_FALSE(m_groups.isEmpty(race()));
}

TEST_F(Groups, CopyFromRunReplacesTheTargetRunWithNewKeys)
{
    const QVariant source = addGroup(1, 0, {{1, 5}, {8, 8}});
    addGroup(1, 1, {{6, 7}});
    addGroup(2, 0, {{90, 99}});
    addGroup(2, 3);
    // Taken before the copy and with the old rows of the target run in it, so reusing the key of a
    // replaced group would be noticed too.
    const QStringList keysBefore = keysOf("Groups") + keysOf("GroupBibs");

    // Run 2 holds indexes 0 and 3. Both go, with their ranges, and indexes 0 and 1 of run 1 take
    // their place; nothing is merged.
    m_groups.copyFromRun(race(), 1, 2);

    EXPECT_EQ(layout(), (QStringList{"1/0:1-5,8-8", "1/1:6-7", "2/0:1-5,8-8", "2/1:6-7"}));
    for (const auto& group : m_groups.listFilter(race(), 2)) {
        EXPECT_EQ(group->Key().size(), 36);
        EXPECT_FALSE(keysBefore.contains(group->Key()));
        for (const auto& range : group->GroupBibs())
            EXPECT_FALSE(keysBefore.contains(range->Key()));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GroupBibs WHERE idGroup = ?", {source}).toInt(), 2)
        << "the source keeps its ranges and gains none";
}

TEST_F(Groups, CopyFromRunOfAnEmptyRunEmptiesTheTarget)
{
    addGroup(2, 0, {{1, 2}});
    m_groups.copyFromRun(race(), 1, 2);
    EXPECT_TRUE(layout().isEmpty());
    EXPECT_EQ(rowCount("GroupBibs"), 0) << "ranges go with their groups";
}

TEST_F(Groups, CopyFromRunOntoItselfLeavesTheRunAsItWas)
{
    addGroup(1, 0, {{1, 5}});
    addGroup(1, 1, {{6, 7}});
    const QStringList before = layout();
    const QStringList keys = keysOf("Groups");

    // Source and target are the same rows here, so emptying the target first would lose them. The
    // unchanged keys show that they were not deleted and written again.
    m_groups.copyFromRun(race(), 1, 1);

    EXPECT_EQ(layout(), before);
    EXPECT_EQ(keysOf("Groups"), keys);
}

TEST_F(Groups, AFailedCopyFromRunKeepsTheTargetRun)
{
    addGroup(1, 0, {{1, 5}});
    addGroup(2, 7, {{70, 79}});
    const QStringList before = layout();
    // Created after the ranges above are stored, since it refuses later inserts into GroupBibs. A
    // temporary trigger belongs to one connection, so the copy has to run on this same connection
    // to meet it.
    exec("CREATE TEMP TRIGGER RefuseRanges BEFORE INSERT ON GroupBibs BEGIN SELECT RAISE(ABORT, 'ranges refused'); END");

    const auto failure = dataFailureOf<Entities::Group>([&] { m_groups.copyFromRun(race(), 1, 2); });

    expectDatabaseFailure(failure);
    EXPECT_TRUE(failure.message.contains("ranges refused")) << failure.message.toStdString();
    EXPECT_FALSE(failure.entity);
    exec("DROP TRIGGER RefuseRanges");
    // Group 7 with its range 70-79 must still be there, so removing the old groups and writing the
    // new ones has to succeed or fail as one.
    EXPECT_EQ(layout(), before);
}

TEST_F(Groups, CopyFromRaceCopiesTheGroupsWithoutRanges)
{
    addGroup(1, 0, {{1, 5}});
    addGroup(2, 1);
    const QVariant target = newRace();
    addGroup(3, 0, {}, target);

    m_groups.copyFromRace(race(), target);

    // Unlike copyFromRun, this copy adds to what the target has: 3/0 stays. The range 1-5 is not
    // taken along.
    EXPECT_EQ(layout(target), (QStringList{"1/0:", "2/1:", "3/0:"}));
    EXPECT_EQ(layout(), (QStringList{"1/0:1-5", "2/1:"}));

    // A group of the same run and index in the target: nothing is copied.
    const QVariant clashing = newRace();
    addGroup(2, 1, {}, clashing);
    const auto failure = dataFailureOf<Entities::Group>([&] { m_groups.copyFromRace(race(), clashing); });
    expectDatabaseFailure(failure);
    // Group 1/0 would have fitted in, but it is not left behind when 2/1 clashes.
    EXPECT_EQ(layout(clashing), QStringList{"2/1:"});
}

TEST_F(Groups, SwapExchangesTheIndexesOfTwoGroupsOfARun)
{
    const QVariant first = addGroup(1, 0);
    const QVariant second = addGroup(1, 1);
    addGroup(1, 2);

    // Each group is given by its present index and its key. A run cannot hold an index twice, so
    // one group has to step aside to -1 before the two indexes are exchanged.
    m_groups.swapGroupIndex(0, first, 1, second);

    EXPECT_EQ(m_groups.getSingle(first, false)->GroupIndex(), 1);
    EXPECT_EQ(m_groups.getSingle(second, false)->GroupIndex(), 0);

    // Onto an index that a third group holds: undone as a whole.
    const auto failure = dataFailureOf<Entities::Group>([&] { m_groups.swapGroupIndex(1, first, 2, second); });
    // With these arguments the first group would take index 2 from the second, but the third group
    // holds it.
    expectDatabaseFailure(failure);
    EXPECT_EQ(m_groups.getSingle(first, false)->GroupIndex(), 1);
    EXPECT_EQ(m_groups.getSingle(second, false)->GroupIndex(), 0) << "not left at the temporary -1";
}

TEST_F(Groups, DeletedByRunOrRaceWithTheirRanges)
{
    const QVariant other = newRace();
    addGroup(1, 0, {{1, 2}});
    addGroup(2, 0, {{3, 4}});
    addGroup(1, 0, {{5, 6}}, other);

    m_groups.deleteByRun(race(), 1);
    EXPECT_EQ(layout(), QStringList{"2/0:3-4"});
    EXPECT_EQ(layout(other), QStringList{"1/0:5-6"});

    m_groups.deleteByRace(race());
    EXPECT_TRUE(layout().isEmpty());
    EXPECT_EQ(rowCount("GroupBibs"), 1);
}

TEST_F(Groups, RangesOfARaceAcrossItsGroupsByFirstAndLastBib)
{
    const QVariant late = addGroup(2, 0, {{30, 39}, {5, 9}});
    const QVariant early = addGroup(1, 0, {{5, 6}, {10, 19}});
    addGroup(1, 0, {{1, 2}}, newRace());

    QStringList ranges;
    for (const auto& range : m_ranges.listFilter(race()))
        ranges.append(QStringLiteral("%1-%2@%3")
                          .arg(range->BibFrom())
                          .arg(range->BibTo())
                          .arg(range->idGroup()->idGroup() == early ? "early" : "late"));
    // 5-6 and 5-9 start at the same bib, so the last bib decides, whichever group or run they
    // belong to.
    EXPECT_EQ(ranges, (QStringList{"5-6@early", "5-9@late", "10-19@early", "30-39@late"}));
    EXPECT_EQ(m_ranges.listFilter(race()).at(0)->idGroup()->GroupName_(), QStringLiteral("G1-0"))
        << "each range comes with its group";
    EXPECT_TRUE(m_ranges.listFilter(newRace()).isEmpty());
    Q_UNUSED(late)
}

TEST_F(Groups, UnfinishedRangesAreDroppedOrClosedInEveryRace)
{
    const QVariant group = addGroup(1, 0);
    const QVariant elsewhere = addGroup(1, 0, {}, newRace());
    // A first bib of -1 deletes the range whatever its last bib is. A last bib of -1 is set to the
    // first, so 5 and -1 become 5-5. The call takes no race, so the ranges elsewhere change too.
    struct Case {
        QVariant group;
        qlonglong from;
        qlonglong to;
        const char* after; // "" when deleted
    } cases[] = {{group, -1, -1, ""},   {group, -1, 7, ""},        {group, 5, -1, "5-5"},
                 {group, 3, 4, "3-4"},   {elsewhere, 8, -1, "8-8"}, {elsewhere, -1, 2, ""}};
    QVector<QVariant> keys;
    for (const Case& c : cases)
        keys.append(addRange(c.group, {c.from, c.to}));

    m_ranges.removeEmptyValues();

    for (int i = 0; i < keys.size(); ++i) {
        QSqlQuery query = exec("SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroupBib = ?", {keys.at(i)});
        const QString after = query.next() ? QStringLiteral("%1-%2").arg(query.value(0).toLongLong())
                                                 .arg(query.value(1).toLongLong())
                                           : QString();
        EXPECT_EQ(after, QString::fromLatin1(cases[i].after)) << "range " << i;
    }
}
