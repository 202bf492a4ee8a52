/*
 * Checks how the schema version is read from the Softwares table and how upgrade steps move it
 * forward. The version is the highest row named QivDB, and applySchemaSteps runs the steps above
 * the version it is given, adding one such row per step. The tests therefore look at two things
 * together: the version rows, and the tables and data that the steps left behind.
 */
#include "dbfixture.h"

#include "db/schemasteps.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

using namespace Kx::Qiv3;
using Kx::Qiv3::Dal_QxORM::SchemaStep;
using Kx::Qiv3::Test::RaceDatabaseTest;

// Schema versions on a new file, whose own version row (1.24.0) is removed
// or joined by others as each case needs.
class SchemaVersion : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
    }

    // The key is 16 random bytes in hex, so rows with the same name and version never clash. The
    // bound values follow the table's column order.
    static void addVersionRow(const QString& name, int major, int minor, int revision, int build)
    {
        exec("INSERT INTO Softwares VALUES (lower(hex(randomblob(16))), ?, ?, ?, ?, ?)",
             {name, major, minor, revision, build});
    }

    // Ordering by rowid lists the rows as they were inserted, which shows the order in which the
    // steps ran.
    static QStringList versionRows()
    {
        QSqlQuery query = exec("SELECT MajorVersion || '.' || MinorVersion || '.' || RevisionVersion || '.' || "
                               "BuildVersion FROM Softwares WHERE SoftwareName = 'QivDB' ORDER BY rowid");
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }

    static QVersionNumber version()
    {
        return Dal_QxORM::readSchemaVersion(Dal_QxORM::DbPool::instance().getDatabase());
    }
};

TEST_F(SchemaVersion, IsTheNewestQivDBRowOrderedByNumbers)
{
    struct Row {
        const char* name;
        int major, minor, revision, build;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        QVersionNumber expected;
    };
    // As text, 1.8 would sort after 1.10; as numbers 1.10 wins. Firmware 3.0 and Signature 9.0 are
    // higher than 1.9.5 but carry other names. The build takes part in the table but not in the
    // three-part result.
    const Case cases[] = {
        {"no row", {}, QVersionNumber(0, 0, 0)},
        {"numbers, not texts", {{"QivDB", 1, 8, 0, 0}, {"QivDB", 1, 10, 0, 0}}, QVersionNumber(1, 10, 0)},
        {"other names never count", {{"QivDB", 1, 9, 5, 0}, {"Firmware", 3, 0, 0, 0}, {"Signature", 9, 0, 0, 0}},
         QVersionNumber(1, 9, 5)},
        {"builds only order", {{"QivDB", 1, 24, 0, 7}, {"QivDB", 1, 24, 0, 0}}, QVersionNumber(1, 24, 0)},
    };
    for (const Case& c : cases) {
        // The new file's own 1.24.0 row must go first, or it would outrank the lower versions in
        // the cases.
        exec("DELETE FROM Softwares");
        for (const Row& row : c.rows)
            addVersionRow(row.name, row.major, row.minor, row.revision, row.build);
        EXPECT_EQ(version(), c.expected) << c.name;
    }
}

TEST_F(SchemaVersion, NewFileIsBornAtTheCurrentVersion)
{
    EXPECT_EQ(version(), Dal_QxORM::currentSchemaVersion());
    EXPECT_EQ(versionRows(), QStringList{"1.24.0.0"});
}

TEST_F(SchemaVersion, StepsAboveTheVersionRunInOrderEachWithItsVersionRow)
{
    // The file is at 1.24.0, so the steps for 1.23.0 and 1.24.0 itself are skipped. The 1.26.0
    // step fills a table that the 1.25.0 step creates, so it works only in this order.
    const QVector<SchemaStep> steps = {
        {QVersionNumber(1, 23, 0), {"CREATE TABLE [Old] ([x] int)"}},
        {QVersionNumber(1, 24, 0), {"CREATE TABLE [Same] ([x] int)"}},
        {QVersionNumber(1, 25, 0), {"CREATE TABLE [T1] ([x] int)", "INSERT INTO [T1] VALUES (1)"}},
        {QVersionNumber(1, 26, 0), {"INSERT INTO [T1] VALUES (2)"}},
    };
    Dal_QxORM::applySchemaSteps(steps, version());

    EXPECT_EQ(versionRows(), (QStringList{"1.24.0.0", "1.25.0.0", "1.26.0.0"}));
    EXPECT_EQ(version(), QVersionNumber(1, 26, 0));
    EXPECT_EQ(scalar("SELECT group_concat(x) FROM T1").toString(), "1,2");
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('Old', 'Same')").toInt(), 0);
    // The newest row is one that a step wrote; its key is a lower-case UUID without braces.
    const QString key = scalar("SELECT idSoftware FROM Softwares ORDER BY rowid DESC LIMIT 1").toString();
    EXPECT_TRUE(key.contains(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")))
        << key.toStdString();
}

TEST_F(SchemaVersion, AFailingStepIsUndoneWholeAndTheStepsBeforeItStay)
{
    // The middle step creates T2 before it fails, so T2 must disappear again together with its
    // version row. T1 stays, and T3 is never reached.
    const QVector<SchemaStep> steps = {
        {QVersionNumber(1, 25, 0), {"CREATE TABLE [T1] ([x] int)"}},
        {QVersionNumber(1, 26, 0), {"CREATE TABLE [T2] ([x] int)", "INSERT INTO [Missing] VALUES (1)"}},
        {QVersionNumber(1, 27, 0), {"CREATE TABLE [T3] ([x] int)"}},
    };
    try {
        Dal_QxORM::applySchemaSteps(steps, version());
        // Reached only if nothing was thrown; FAIL also leaves the test at once.
        FAIL() << "the failing step passed";
    } catch (const Dal_QxORM::SqlError& error) {
        EXPECT_TRUE(error.text().startsWith("no such table: Missing")) << error.text().toStdString();
    }
    EXPECT_EQ(versionRows(), (QStringList{"1.24.0.0", "1.25.0.0"}));
    EXPECT_EQ(scalar("SELECT group_concat(name) FROM sqlite_master WHERE name IN ('T1', 'T2', 'T3')").toString(),
              "T1");
}
