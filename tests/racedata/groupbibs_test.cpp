/*
 * Tests the list model of bib ranges against the race file. The tests store groups, and ranges
 * where they need them, through the fixture, take the model from ranges(), then edit, export or
 * import through it and compare its rows and answers with the GroupBibs table. A bound of -1 in
 * the table means unset, and the model shows it as an empty value. The model hands out shared
 * objects, so a test that changes a range works on a copy and passes that to update(). The last
 * test does this from a worker thread while the test's own thread edits bounds.
 */
#include "groupsracefixture.h"

#include "roletable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

namespace Kx::Qiv3::Test {
namespace {

using RangePtr = GroupBibsListModelEx::RangePtr;

// Role numbers count the fields from 0: Index, idGroupBib, BibFrom, BibTo, idGroup.
// RolesShowAnUnsetBoundEmpty checks these numbers against the role names, so a field inserted in
// the middle shows up there first.
const int FromRole = Role(2);
const int ToRole = Role(3);

class GroupBibsModel : public GroupsRaceTest
{
protected:
    // The bounds of a stored range, "from-to"; empty when it is not stored.
    static std::string storedRange(const QString& key)
    {
        // Unset bounds keep their sign in the text: 10 with no last bib reads "10--1", and no
        // first bib with 9 reads "-1-9". An empty text therefore means that the row is gone, not
        // that its bounds are unset.
        QSqlQuery query = exec(QStringLiteral("SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroupBib = ?"), {key});
        return query.next() ? (query.value(0).toString() + QLatin1Char('-') + query.value(1).toString()).toStdString()
                            : std::string();
    }

    // The row of a range in the model; -1 when it has none.
    int rowOf(const QString& key)
    {
        // Searches by key because the tests make no assumption about the order in which the model
        // lists ranges.
        for (int row = 0; row < ranges().rowCount(); ++row) {
            if (ranges().data(ranges().index(row), Role(1)).toString() == key)
                return row;
        }
        return -1;
    }
};

TEST_F(GroupBibsModel, RolesShowAnUnsetBoundEmpty)
{
    const QString group = storeGroup(1, 0, QStringLiteral("G"));
    const QString full = storeRange(group, 0, 7);
    const QString open = storeRange(group, 9, -1);
    // A range with both bounds unset still counts as a row: it is the third of the three expected
    // below.
    storeRange(storeGroup(1, 1, QStringLiteral("other")), -1, -1);
    const Entities::EntityPtr<Entities::Race> other = storeRace();
    // A second race gets a group under a fixed key, inserted directly because the storeGroup calls
    // here name no race. Its range 1-2 must stay out of the list.
    exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex) VALUES (?, ?, 1, 0)"),
         {QStringLiteral("00000000-0000-0000-0000-00000000000a"), other->idRace()});
    storeRange(QStringLiteral("00000000-0000-0000-0000-00000000000a"), 1, 2);
    GroupBibsListModelEx& list = ranges();
    ASSERT_EQ(list.rowCount(), 3) << "only the open race's ranges";

    struct Case
    {
        // The key finds the row, and the name is compared with roleNames(). The value is not used
        // for Index, whose expected number depends on where the row turns out to be.
        QString key;
        int role;
        QByteArray name;
        QVariant value;
    };
    const Case cases[] = {
        {full, Role(0), "Index", QVariant()},
        {full, Role(1), "idGroupBib", full},
        {full, FromRole, "BibFrom", qlonglong(0)},
        {full, ToRole, "BibTo", qlonglong(7)},
        {full, Role(4), "idGroup", group},
        {open, FromRole, "BibFrom", qlonglong(9)},
        {open, ToRole, "BibTo", QVariant()},
    };
    const QHash<int, QByteArray> names = list.roleNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(names.value(c.role), c.name);
        const int row = rowOf(c.key);
        ASSERT_GE(row, 0);
        const QVariant value = list.data(list.index(row), c.role);
        // Index is the row counted from 1, so the range in row 0 shows 1. It is worked out here
        // since the row is known only after the search.
        if (c.role == Role(0))
            EXPECT_EQ(value, QVariant(row + 1));
        else
            EXPECT_EQ(value, c.value);
    }
    EXPECT_FALSE(names.contains(Role(5)));
    // Three ranges fill rows 0 to 2, so row 3 is the first one outside.
    EXPECT_FALSE(list.data(list.index(3), Role(1)).isValid()) << "a row outside the list";
}

// One edit of a range that starts as storedFrom to 9. The result and written differ on purpose:
// setting the stored value again succeeds, yet announces nothing.
struct BoundCase
{
    const char* name;
    qint64 storedFrom;
    int role;
    QVariant value;
    bool result;
    // The range after the edit, in the form storedRange() gives: clearing the first bib of 5-9
    // leaves "-1-9".
    std::string stored;
    // dataChanged announced: a write happened.
    bool written;
};

TEST_F(GroupBibsModel, EditingABoundWritesOnlyAChange)
{
    const BoundCase cases[] = {
        {"a number", 5, FromRole, 3, true, "3-9", true},
        {"an empty field stores -1", 5, FromRole, QVariant(), true, "-1-9", true},
        {"the stored value again", 5, FromRole, 5, true, "5-9", false},
        {"the stored value as text", 5, FromRole, QStringLiteral("5"), true, "5-9", false},
        {"a stored 0 is always written", 0, FromRole, 0, true, "0-9", true},
        {"the last bib", 5, ToRole, 12, true, "5-12", true},
        {"the last bib emptied", 5, ToRole, QVariant(), true, "5--1", true},
        {"Index", 5, Role(0), 1, false, "5-9", false},
        {"a role that is no field", 5, Role(5), 1, false, "5-9", false},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the round before must not reach the new list: the edit below goes to index(0)
        // and the reader expects exactly one row.
        exec(QStringLiteral("DELETE FROM Groups"));
        const QString key = storeRange(storeGroup(1, 0, QStringLiteral("G")), c.storedFrom, 9);
        // The rows were changed behind the model's back, so the old model is dropped before
        // ranges() is asked for one again.
        running->setGroupBibsModel(nullptr);
        GroupBibsListModelEx& list = ranges();
        // The spy starts after the model is in place, so that it counts what the edit announces
        // and not the loading.
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        EXPECT_EQ(list.setData(list.index(0), c.value, c.role), c.result);

        EXPECT_EQ(storedRange(key), c.stored);
        EXPECT_EQ(changed.count(), c.written ? 1 : 0);
        if (c.written && c.value.isNull()) {
            EXPECT_FALSE(list.data(list.index(0), c.role).isValid()) << "shown empty";
        }
        // Reading from a second thread would hang if setData kept a lock on one of its ways out,
        // refused edits included. On this thread a recursive lock would let the read pass and hide
        // that.
        TestThread reader([&list] { EXPECT_EQ(list.rowCount(), 1); });
    }
    EXPECT_FALSE(ranges().setData(ranges().index(1), 4, FromRole)) << "a row outside the list";
}

// The group is a field like the bounds, but its value must be the key of a stored group. A refused
// key has to leave the range in H, the group it was moved to before.
TEST_F(GroupBibsModel, EditingTheGroupMovesTheRange)
{
    const QString key = storeRange(storeGroup(1, 0, QStringLiteral("G")), 1, 2);
    const QString other = storeGroup(1, 1, QStringLiteral("H"));
    GroupBibsListModelEx& list = ranges();
    ASSERT_TRUE(list.setData(list.index(0), other, Role(4)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT idGroup FROM GroupBibs WHERE idGroupBib = ?"), {key}).toString(), other);
    EXPECT_FALSE(list.setData(list.index(0), newKey(), Role(4))) << "no such group";
    EXPECT_EQ(scalar(QStringLiteral("SELECT idGroup FROM GroupBibs WHERE idGroupBib = ?"), {key}).toString(), other);
}

TEST_F(GroupBibsModel, CleaningUpDropsRangesWithoutFirstBib)
{
    const QString group = storeGroup(1, 0, QStringLiteral("G"));
    const QString noFirst = storeRange(group, -1, 20);
    const QString noLast = storeRange(group, 10, -1);
    const QString neither = storeRange(group, -1, -1);
    const QString whole = storeRange(group, 3, 4);
    GroupBibsListModelEx& list = ranges();

    // The first bib decides. Without one the range is deleted, even when a last bib such as 20 is
    // set. With a first bib but no last one the range becomes a single bib, so 10 and unset turn
    // into 10-10. A whole range stays as it is.
    list.removeEmptyValues();

    EXPECT_EQ(storedRange(noFirst), "");
    EXPECT_EQ(storedRange(noLast), "10-10");
    EXPECT_EQ(storedRange(neither), "");
    EXPECT_EQ(storedRange(whole), "3-4");
    EXPECT_EQ(list.rowCount(), 4) << "the list follows on its next reading";
    list.refresh();
    // Of the four rows, 10-10 and 3-4 are left.
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_F(GroupBibsModel, AddAndUpdateListTheRangeAsReadBack)
{
    const QString group = storeGroup(1, 0, QStringLiteral("G"));
    GroupBibsListModelEx& list = ranges();
    const auto range = RangePtr::create(QVariant(newKey()));
    // The group object carries just its key. The name G found on the stored range further down can
    // therefore come only from reading the race file back.
    range->setidGroup(Entities::EntityPtr<Entities::Group>::create(QVariant(group)));
    range->setBibFrom(1);
    range->setBibTo(5);

    const RangePtr stored = list.add(range);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, range) << "the copy read back";
    ASSERT_TRUE(stored->idGroup());
    EXPECT_EQ(stored->idGroup()->GroupName_(), QStringLiteral("G")) << "with its group";
    EXPECT_EQ(list.at(0), stored);

    // The listed object is shared with whoever holds it, so the change is made on a copy. update()
    // then puts another object, the one it read back, in row 0.
    const RangePtr changed = Entities::copyOf(*stored);
    changed->setBibTo(8);
    const RangePtr updated = list.update(changed);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->BibTo(), 8);
    EXPECT_EQ(list.at(0), updated);

    // Starts capturing here because the failed add below is expected to log under its own name.
    // Both calls answer with a null pointer and leave the single row alone.
    LogCapture log;
    const auto orphan = RangePtr::create(QVariant(newKey()));
    orphan->setidGroup(Entities::EntityPtr<Entities::Group>::create(QVariant(newKey())));
    EXPECT_FALSE(list.add(orphan)) << "its group is not stored";
    EXPECT_FALSE(list.update(orphan)) << "not listed";
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_TRUE(log.messages().join(QLatin1Char('\n')).contains(QLatin1String("GroupBibsListModelEx::add")));
}

TEST_F(GroupBibsModel, ExportTakesOneGroupOrAll)
{
    const QString first = storeGroup(1, 0, QStringLiteral("G"));
    const QString second = storeGroup(1, 1, QStringLiteral("H"));
    const QString a = storeRange(first, 1, 5);
    const QString b = storeRange(second, 6, -1);
    GroupBibsListModelEx& list = ranges();

    const QJsonArray ofFirst = list.convertToJSonArray(first);
    // Unlike data(), which shows an unset bound as empty, the export writes the raw numbers. Key
    // order in the expected objects does not matter, as QJsonObject compares by content.
    EXPECT_EQ(ofFirst, (QJsonArray{QJsonObject{{"BibFrom", 1}, {"BibTo", 5}, {"idGroup", first}, {"idGroupBib", a}}}));
    EXPECT_EQ(list.convertToJSonArray(second),
              (QJsonArray{QJsonObject{{"BibFrom", 6}, {"BibTo", -1}, {"idGroup", second}, {"idGroupBib", b}}}))
        << "an unset bound as -1";
    EXPECT_EQ(list.convertToJSonArray().size(), 2);
    EXPECT_TRUE(list.convertToJSonArray(newKey()).isEmpty());
    EXPECT_EQ(list.convertToJSonString(newKey(), true), QStringLiteral("[]")) << "a group: the bare array";

    QString type;
    QString section;
    QString id;
    QJsonArray data;
    const QString message = list.convertToJSonString(true);
    // Without a group the text is a framed message: a tab in front and the character 0x02 at the
    // end. Both are checked before they are cut off, since parseJsonData gets just the part
    // between them.
    ASSERT_TRUE(message.startsWith(QLatin1Char('\t')) && message.endsWith(QChar(0x02)));
    ASSERT_TRUE(UI::Utils::parseJsonData(message.mid(1).chopped(1), type, section, id, data));
    EXPECT_EQ(type, QStringLiteral("GroupBibs"));
    EXPECT_EQ(data, list.convertToJSonArray());
}

TEST_F(GroupBibsModel, ImportedRangesBelongToTheGroupTheyNameOrFollow)
{
    const QString first = storeGroup(1, 0, QStringLiteral("G"));
    const QString second = storeGroup(1, 1, QStringLiteral("H"));
    // This range is not among the records, so it must be gone after an import without a group
    // argument.
    storeRange(first, 90, 99);
    GroupBibsListModelEx& list = ranges();
    // The same key as H's in another spelling, upper case and in braces. The import has to match
    // it to the stored group, or the record 7-8 would be lost.
    const QString braced = QLatin1Char('{') + second.toUpper() + QLatin1Char('}');
    // Traced through: 1-2 has no group and is dropped, 3-4 names G, 5-6 follows it, and 7-8 names
    // H. The next record follows H and becomes 0-0, because 12.5 is not whole and 5e9 is beyond
    // 2147483647. The record with 9 lacks BibTo and leaves no row. The last two go with the
    // unknown group.
    const QJsonArray records{
        QJsonObject{{"BibFrom", 1}, {"BibTo", 2}},
        QJsonObject{{"BibFrom", 3}, {"BibTo", 4}, {"idGroup", first}},
        QJsonObject{{"BibFrom", 5}, {"BibTo", 6}},
        QJsonObject{{"BibFrom", 7}, {"BibTo", 8}, {"idGroup", braced}},
        QJsonObject{{"BibFrom", 12.5}, {"BibTo", 5e9}},
        QJsonObject{{"BibFrom", 9}},
        QJsonObject{{"BibFrom", 10}, {"BibTo", 11}, {"idGroup", newKey()}},
        QJsonObject{{"BibFrom", 13}, {"BibTo", 14}},
    };
    ASSERT_TRUE(list.convertJSonArray(records));

    // Sorting by bounds puts H's 0-0 first, although its record came fifth.
    QSqlQuery query = exec(QStringLiteral("SELECT g.GroupName, b.BibFrom, b.BibTo FROM GroupBibs b JOIN Groups g ON "
                                          "g.idGroup = b.idGroup ORDER BY b.BibFrom, b.BibTo"));
    QStringList stored;
    while (query.next())
        stored << joinedRow(query);
    // The first record has no group yet; a record without group follows the
    // one before; bounds that are no 32-bit whole numbers read 0; a group
    // that is not stored drops its ranges and those that follow it.
    EXPECT_EQ(stored, (QStringList{"H|0|0", "G|3|4", "G|5|6", "H|7|8"})) << "the old range is replaced";
    EXPECT_EQ(list.rowCount(), 4);

    // With a group given the list is kept and the group is the first one's.
    const auto group = Biz::GroupsBiz().getSingle(first, true);
    // The record names no group and still gets stored, since the group passed in stands in for the
    // one it would follow: four rows become five.
    ASSERT_TRUE(list.convertJSonArray({QJsonObject{{"BibFrom", 20}, {"BibTo", 21}}}, group));
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT idGroup FROM GroupBibs WHERE BibFrom = 20")).toString(), first);

    // The import still reports success here, so a true result does not mean that ranges were
    // stored.
    ASSERT_TRUE(list.convertJSonArray({QJsonObject{{"BibFrom", 1}, {"BibTo", 2}}}));
    EXPECT_EQ(list.rowCount(), 0) << "no group for any record: cleared, nothing stored";
    EXPECT_EQ(storedRanges(), "");
}

// The views see a consistent model while a worker adds, changes and removes
// ranges through it and the views edit bounds meanwhile.
TEST_F(GroupBibsModel, StaysAConsistentModelWhileAWorkerChangesTheRace)
{
    constexpr int Count = 200;
    const auto group = Entities::EntityPtr<Entities::Group>::create(QVariant(storeGroup(1, 0, QStringLiteral("G"))));
    GroupBibsListModelEx& list = ranges();
    LogCapture log;
    // In Warning mode the tester logs a broken model rule as a message containing FAIL instead of
    // aborting. The log capture is created before it so that those messages are caught.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
    std::atomic<int> failures{0};

    TestThread worker([&] {
        for (int i = 0; i < Count; ++i) {
            const auto range = RangePtr::create(QVariant(newKey()));
            range->setidGroup(group);
            range->setBibFrom(10 * i);
            // Each round has its own ten bibs, such as 20-25 for round 2, widened to 20-29 when
            // the round also updates.
            range->setBibTo(10 * i + 5);
            const RangePtr stored = list.add(range);
            if (!stored) {
                ++failures;
                continue;
            }
            if (i % 3 == 2) {
                const RangePtr changed = Entities::copyOf(*stored);
                changed->setBibTo(10 * i + 9);
                if (!list.update(changed))
                    ++failures;
            }
            // Every fifth round removes the first row. The list cannot be empty then, because this
            // round's add has just succeeded.
            if (i % 5 == 4 && !list.remove(list.at(0)))
                ++failures;
        }
    });
    // This thread plays the view: while it waits it sets the first bib of the last row to 1. The
    // result is ignored, as the worker may remove or replace that row at the same moment.
    ASSERT_TRUE(serveUntil([&] {
        if (list.rowCount() > 0)
            list.setData(list.index(list.rowCount() - 1), 1, FromRole);
        return worker.done();
    }));
    // Delivers what the worker left queued before it finished, so the checks below see the final
    // rows.
    QCoreApplication::processEvents();

    EXPECT_EQ(failures.load(), 0);
    for (const QString& message : log.messages())
        EXPECT_FALSE(message.contains(QLatin1String("FAIL"))) << message.toStdString();
    // 200 ranges were added and every fifth round removed one: 200 - 40 = 160.
    EXPECT_EQ(list.rowCount(), Count - Count / 5);
    // The bounds depend on how the two threads interleaved, so the list is compared with the table
    // and not with fixed numbers.
    EXPECT_EQ(listedRanges(), storedRanges());
}

} // namespace
} // namespace Kx::Qiv3::Test
