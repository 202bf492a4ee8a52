/*
 * Checks the points list model against a race file that holds real rows. The tests first write
 * points with SQL and then call openModel(), so the model finds them when it is made. Later
 * changes go through the model and are compared with a fresh SELECT on the Points table or with
 * the sums the model returns, which shows that its memory and the file stay in step.
 */
#include "openracemodelfixture.h"

#include "racedata/pointslistmodelex.h"

#include "roletable.h"

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::PointsListModelEx;

class PointsModel : public OpenRaceModelTest<PointsListModelEx>
{
protected:
    // A point stored as an earlier run of the program left it; its key.
    static QString storePoint(const QVariant& idRace, qint64 rowIndex, qint64 bib, qint64 run, const QVariant& channel,
                              const QVariant& judge, const QVariant& value)
    {
        // The key is made here and handed back, as the tests need it to find the row again, both
        // in the table and in the model's idPoint role.
        const QString key = newKey();
        exec(QStringLiteral("INSERT INTO Points (idPoint, idRace, RowIndex, BibNumber, Run, LogicCh, Judge, Value) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, idRace, rowIndex, bib, run, channel, judge, value});
        return key;
    }

    // This overload hides the four-argument one of the base class, so the call below must name
    // OpenRaceModelTest; unqualified, it would find only this function and not compile.
    static std::string storedColumn(const QString& key, const QString& column)
    {
        return OpenRaceModelTest::storedColumn(QStringLiteral("Points"), QStringLiteral("idPoint"), key, column);
    }

    // The map has no idPoint and no RowIndex: a point added from it gets its key from the model,
    // and its row index is stored as 0.
    QVariantMap pointMap(qint64 bib, qint64 run, qint64 channel, qint64 judge, const QVariant& value) const
    {
        return {{QStringLiteral("BibNumber"), bib},   {QStringLiteral("Run"), run},
                {QStringLiteral("LogicCh"), channel}, {QStringLiteral("Judge"), judge},
                {QStringLiteral("Value"), value},     {QStringLiteral("idRace"), race->Key()}};
    }
};

TEST_F(PointsModel, RolesShowTheOpenRacesPointsInRowOrder)
{
    // A second race in the same file: its point must not be among the two rows counted below.
    const auto other = storeRace();
    storePoint(other->idRace(), 0, 1, 1, 0, 1, 9.0);
    // Stored in the reverse of their row order, 2 before 1, so the expected order cannot come from
    // the order of insertion.
    const QString second = storePoint(race->idRace(), 2, 7, 1, QVariant(), QVariant(), QVariant());
    const QString first = storePoint(race->idRace(), 1, 5, 2, 65535, 3, 1.5);
    // storePoint() leaves Flag and Extra NULL; they are filled here, before the model is opened,
    // to give the first row a value in these roles too.
    exec(QStringLiteral("UPDATE Points SET Flag = 4, Extra = 'e' WHERE idPoint = ?"), {first});
    PointsListModelEx& points = openModel();
    ASSERT_EQ(points.rowCount(), 2);

    // An invalid QVariant is what a role returns for a NULL column, as opposed to 0 or an empty
    // text.
    const QVariant none;
    // The Index role counts from 1 while model rows count from 0: row 0 shows 1 and row 1 shows 2.
    expectRoles(points, 0,
                {{Role(0), "Index", 1},
                 {Role(1), "idPoint", first},
                 {Role(2), "RowIndex", qlonglong(1)},
                 {Role(3), "BibNumber", qlonglong(5)},
                 {Role(4), "Run", qlonglong(2)},
                 {Role(5), "LogicCh", qlonglong(65535)},
                 {Role(6), "Judge", qlonglong(3)},
                 {Role(7), "Flag", qlonglong(4)},
                 {Role(8), "Value", 1.5},
                 {Role(9), "Extra", QStringLiteral("e")},
                 {Role(10), "idRace", race->Key()}});
    expectRoles(points, 1,
                {{Role(0), "Index", 2},
                 {Role(1), "idPoint", second},
                 {Role(5), "LogicCh", none},
                 {Role(8), "Value", none},
                 {Role(9), "Extra", none}});
}

// Role writes are stored at once: a null value unsets an optional field,
// while the row index, which cannot be unset, becomes 0.
TEST_F(PointsModel, SetDataStoresThePoint)
{
    const QString key = storePoint(race->idRace(), 3, 5, 1, 0, 1, 2.0);
    // With Flag and Extra set as well, every column in the cases starts with a value, so a stored
    // NULL can only come from the write.
    exec(QStringLiteral("UPDATE Points SET Flag = 1, Extra = 'e' WHERE idPoint = ?"), {key});
    PointsListModelEx& points = openModel();
    const QModelIndex row = points.index(0);

    // The cases share one row and run in order: Value and BibNumber are unset first and then
    // written as text, which must be converted to a number. The last case leaves bib 8 behind for
    // the check at the end.
    const struct {
        const char* column;
        int role;
        QVariant value;
        std::string stored;
    } cases[] = {
        {"RowIndex", Role(2), QVariant(), "0"},   {"BibNumber", Role(3), QVariant(), "NULL"},
        {"Run", Role(4), QVariant(), "NULL"},     {"LogicCh", Role(5), QVariant(), "NULL"},
        {"Judge", Role(6), QVariant(), "NULL"},   {"Flag", Role(7), QVariant(), "NULL"},
        {"Value", Role(8), QVariant(), "NULL"},   {"Extra", Role(9), QVariant(), "NULL"},
        {"Value", Role(8), QStringLiteral("2.5"), "2.5"}, {"BibNumber", Role(3), QStringLiteral("8"), "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + roleText(c.value));
        EXPECT_TRUE(points.setData(row, c.value, c.role));
        EXPECT_EQ(storedColumn(key, QString::fromLatin1(c.column)), c.stored);
    }
    // Both writes are refused: Index follows from the row's position, and 11 is one past the last
    // role, 10. Bib 8 must still be stored afterwards.
    EXPECT_FALSE(points.setData(row, 4, Role(0))) << "Index";
    EXPECT_FALSE(points.setData(row, 4, Role(11))) << "no field";
    EXPECT_EQ(storedColumn(key, QStringLiteral("BibNumber")), "8");
}

TEST_F(PointsModel, QmlMapsAddAndUpdatePoints)
{
    PointsListModelEx& points = openModel();
    ASSERT_TRUE(points.addQmlObject(pointMap(5, 1, 0, 2, QStringLiteral("not a number"))));
    ASSERT_EQ(points.rowCount(), 1);
    // The model chose this key itself, so the test has to read it back through the idPoint role.
    const QString key = points.data(points.index(0), Role(1)).toString();
    EXPECT_EQ(storedColumn(key, QStringLiteral("Value")), "0") << "a value that is no number stores 0, set";
    EXPECT_EQ(storedColumn(key, QStringLiteral("RowIndex")), "0");

    // An update needs only the key and the fields to change; the key picks the point.
    EXPECT_TRUE(points.updateQmlObject({{QStringLiteral("idPoint"), key}, {QStringLiteral("Value"), 3.5}}));
    EXPECT_EQ(storedColumn(key, QStringLiteral("Value")), "3.5");
    EXPECT_EQ(points.data(points.index(0), Role(8)), QVariant(3.5));
    // A new random key belongs to no point, so there is nothing to update and the call returns
    // false.
    EXPECT_FALSE(points.updateQmlObject({{QStringLiteral("idPoint"), QUuid::createUuid().toString()}}));
}

// The points of a bib in a run add up, on one channel or all, from one
// judge or all; edits through the model count at once.
TEST_F(PointsModel, GetPointsAddsTheMatchingPoints)
{
    constexpr uint Any = PointsListModelEx::AnyChannelOrJudge;
    // The values are chosen so that each sum shows which points went into it: 3.5 is 1.5 + 2.0
    // (both judges on channel 0), 5.5 is 1.5 + 4.0 (judge 1 on both channels), and 7.5 is all
    // three.
    storePoint(race->idRace(), 0, 5, 1, 0, 1, 1.5);
    storePoint(race->idRace(), 1, 5, 1, 0, 2, 2.0);
    storePoint(race->idRace(), 2, 5, 1, 65535, 1, 4.0);
    storePoint(race->idRace(), 3, 5, 2, 0, 1, 8.0);
    storePoint(race->idRace(), 4, 6, 1, 0, 1, 16.0);
    // A point without a value matches bib 5 in run 1 but must add nothing to the sum.
    storePoint(race->idRace(), 5, 5, 1, 0, 3, QVariant());
    // The same bib and run in another race: if it were counted, the first sum would be 33.5
    // instead of 1.5.
    storePoint(storeRace()->idRace(), 0, 5, 1, 0, 1, 32.0);
    PointsListModelEx& points = openModel();

    const struct {
        uint bib, run, channel, judge;
        double points;
    } cases[] = {
        {5, 1, 0, 1, 1.5},     {5, 1, 0, Any, 3.5}, {5, 1, Any, 1, 5.5}, {5, 1, Any, Any, 7.5},
        {5, 2, Any, Any, 8.0}, {6, 1, 0, 1, 16.0},  {7, 1, Any, Any, 0}, {5, 1, 65535, 2, 0},
    };
    // Comparing doubles for equality is sound here, since halves and whole numbers of this size
    // are exact in binary.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bib << "/" << c.run << "/" << c.channel << "/" << c.judge);
        EXPECT_EQ(points.getPoints(c.bib, c.run, c.channel, c.judge), c.points);
    }

    // Row 0 is the 1.5 point of bib 5, so its sum becomes 10.0 without the model being reopened.
    ASSERT_TRUE(points.setData(points.index(0), 10.0, Role(8)));
    EXPECT_EQ(points.getPoints(5, 1, 0, 1), 10.0);
    // Bib 7 had no points in the cases above and summed to 0.
    ASSERT_TRUE(points.addQmlObject(pointMap(7, 1, 2, 1, 0.25)));
    EXPECT_EQ(points.getPoints(7, 1, Any, Any), 0.25);
    // Row 0 must still be the edited point of bib 5 after the addition; with it gone, no point
    // matches and the sum is 0.
    ASSERT_TRUE(points.removeRows(0, 1));
    EXPECT_EQ(points.getPoints(5, 1, 0, 1), 0.0);
}

} // namespace
} // namespace Kx::Qiv3::Test
