#include "dbfixture.h"
#include "historicalschema.h"

#include "core/kxexception.h"
#include "db/schemasteps.h"

#include <QStringList>
#include <QVersionNumber>

#include <string>

using namespace Kx::Qiv3;
using Kx::Qiv3::Exceptions::KxException;
using Kx::Qiv3::Test::HistoricalSchema;
using Kx::Qiv3::Test::RaceDatabaseTest;

namespace {

// A race with two events and a starting list, as an operator left it.
const QStringList RaceOfTheDay = {
    "INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES ('r1', 'SI_AS', 'Giant slalom')",
    "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, Flag) "
    "VALUES ('e1', 'r1', 1, 7, 1, 50000, 1, 0, 1), ('e0', 'r1', 2, 7, 1, 150000, 2, 65535, 4)",
    "INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES ('s7', 'r1', 7, 1)",
};

// Lines of sqlite3 output as a list.
QStringList lines(const std::string& output)
{
    return QString::fromStdString(output).split('\n', Qt::SkipEmptyParts);
}

// Tables with their columns (in name order), the triggers that are not
// foreign-key checks, and the indexes: what makes two files the same schema
// version, whatever their column order and NULL rules.
const char* const SchemaShape =
    "SELECT 'table ' || m.name || ': ' || (SELECT group_concat(name) FROM (SELECT name FROM "
    "pragma_table_info(m.name) ORDER BY name)) FROM sqlite_master m WHERE m.type = 'table' AND m.name NOT LIKE "
    "'sqlite%' UNION ALL SELECT type || ' ' || name FROM sqlite_master WHERE (type = 'trigger' AND name NOT LIKE "
    "'fk%') OR (type = 'index' AND sql IS NOT NULL) OR type = 'view' ORDER BY 1";

const char* const Catalogue = "SELECT * FROM Programs ORDER BY idProgram; "
                              "SELECT * FROM Configurations ORDER BY idConfiguration";

// An event written after the migration, then changed: the change log and
// the history must come out as a new file writes them.
const char* const EventHistory =
    "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, Flag, "
    "Extra, TimeCorrection) VALUES ('e2', 'r1', 3, 8, 1, 100, 1, 0, 1, 'x', 5); "
    "UPDATE Events SET Ticks = 123, X = 1.5, DeviceType = 'pod' WHERE idEvent = 'e2'; "
    "SELECT ColumnName || '=' || ifnull(OldValue, 'NULL') || '>' || ifnull(NewValue, 'NULL') FROM ChangeLogs "
    "WHERE idEntity = 'e2' ORDER BY 1; "
    "SELECT idEvent, idRace, LastModifiedDate, RowIndex, BibNumber, Run, Ticks, TicksAux, PhysicalChannel, "
    "LogicalChannel, Penalty, RadioSpeed, Aux, Flag, TimeCorrection, Extra, Aux2, DeviceId, X, Y, Z, idSync, "
    "SyncOrigin, DeviceType, DeviceSerialNumber, DeviceVersionNumber FROM HistoricalEvents WHERE idEvent = 'e2' "
    "ORDER BY id";

QStringList versionRows(const std::string& output)
{
    return lines(output);
}

const char* const VersionRows = "SELECT MajorVersion || '.' || MinorVersion || '.' || RevisionVersion || '.' || "
                                "BuildVersion FROM Softwares WHERE SoftwareName = 'QivDB' ORDER BY rowid";

// The version rows the steps above a version leave, in order.
QStringList stepRowsAbove(const QVersionNumber& version)
{
    QStringList rows;
    for (const Dal_QxORM::SchemaStep& step : Dal_QxORM::schemaSteps()) {
        if (step.version > version)
            rows << step.version.toString() + ".0";
    }
    return rows;
}

} // namespace

class Migration : public RaceDatabaseTest
{
protected:
    // A file made by today's bootstrap script, with the same race.
    QString newFile()
    {
        const QString fresh = filePath(QStringLiteral("QivProDB_new.qdb"));
        setProperty("DATABASE_NAME", fresh);
        Dal_QxORM::openPool();
        for (const QString& statement : RaceOfTheDay)
            exec(statement);
        Dal_QxORM::closeAllDatabases();
        setProperty("DATABASE_NAME", path());
        return fresh;
    }

    std::string dump() const { return sqlite3(QStringLiteral(".dump")); }
};

TEST_F(Migration, FilesOfEarlierReleasesReachTheCurrentSchemaWithOneVersionRowPerStep)
{
    struct Case {
        QVersionNumber version;
        int steps;
    };
    const Case cases[] = {
        {QVersionNumber(0, 9, 0), 24},  // before the next-to lists
        {QVersionNumber(1, 0, 0), 23},  // the earliest release with every table
        {QVersionNumber(1, 8, 0), 15},  // full bib-number index
        {QVersionNumber(1, 16, 0), 8},  // no step of its own: goes on with 1.17
        {QVersionNumber(1, 22, 0), 2},  // history of updates still of old values
    };
    const QString fresh = newFile();
    const std::string newShape = sqlite3(fresh, SchemaShape);
    const std::string newCatalogue = sqlite3(fresh, Catalogue);
    const std::string newHistory = sqlite3(fresh, EventHistory);
    ASSERT_FALSE(newHistory.empty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toString().toStdString());
        QFile::remove(path());
        HistoricalSchema(c.version).build(path(), RaceOfTheDay);
        const QString before = c.version.toString() + ".0";
        ASSERT_EQ(versionRows(sqlite3(VersionRows)), QStringList{before});

        Dal_QxORM::openPool();
        EXPECT_EQ(Dal_QxORM::readSchemaVersion(Dal_QxORM::DbPool::instance().getDatabase()),
                  QVersionNumber(1, 24, 0));
        Dal_QxORM::closeAllDatabases();

        const QStringList rows = versionRows(sqlite3(VersionRows));
        EXPECT_EQ(rows.size(), c.steps + 1);
        EXPECT_EQ(rows, QStringList{before} + stepRowsAbove(c.version));
        EXPECT_EQ(sqlite3(SchemaShape), newShape);
        EXPECT_EQ(sqlite3(Catalogue), newCatalogue);
        // The race of the day is kept whole.
        EXPECT_EQ(sqlite3("SELECT RaceName || ':' || idConfiguration FROM Races"), "Giant slalom:SI_AS");
        EXPECT_EQ(sqlite3("SELECT group_concat(idEvent || '@' || Ticks) FROM (SELECT * FROM Events ORDER BY "
                          "RowIndex)"),
                  "e1@50000,e0@150000");
        EXPECT_EQ(sqlite3("SELECT BibNumber FROM StartingLists"), "7");
        EXPECT_EQ(sqlite3(EventHistory), newHistory);
    }
}

TEST_F(Migration, AMigratedFileAllowsStartingListRowsWithoutBibNumberInOneRun)
{
    HistoricalSchema(QVersionNumber(1, 0, 0)).build(path(), RaceOfTheDay);
    Dal_QxORM::openPool();
    EXPECT_TRUE(failure("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES "
                        "('s0', 'r1', 0, 1), ('s00', 'r1', 0, 1)")
                    .isEmpty());
    EXPECT_FALSE(failure("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run) VALUES "
                         "('s8', 'r1', 7, 1)")
                     .isEmpty());
}

TEST_F(Migration, AFailingStepIsRolledBackAndLeavesTheFileAsItWas)
{
    // A file at 1.23.0 that somehow already holds the synchronisation table:
    // the last step fails after altering both event tables.
    HistoricalSchema(QVersionNumber(1, 23, 0))
        .build(path(), RaceOfTheDay + QStringList{"CREATE TABLE [Synchronizationes] ([idSynchronization] INTEGER)"});
    const std::string before = dump();

    try {
        Dal_QxORM::openPool();
        FAIL() << "the failing step passed";
    } catch (const KxException& error) {
        EXPECT_TRUE(error.message.contains("Synchronizationes")) << error.message.toStdString();
        EXPECT_TRUE(error.message.contains("already exists")) << error.message.toStdString();
    }
    EXPECT_FALSE(Dal_QxORM::DbPool::instance().hasOpenConnections());
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(versionRows(sqlite3(VersionRows)), QStringList{"1.23.0.0"});
}

TEST_F(Migration, StepsBeforeAFailingOneStayAndTheNextOpeningGoesOnFromIt)
{
    // A show-jumping configuration under the program's old code stops the
    // renaming of the program.
    HistoricalSchema(QVersionNumber(1, 0, 0))
        .build(path(), RaceOfTheDay + QStringList{"INSERT INTO Configurations VALUES ('SJ_SJ', 'SH', 1, 'Jumping')"});

    EXPECT_THROW(Dal_QxORM::openPool(), KxException);
    EXPECT_EQ(versionRows(sqlite3(VersionRows)), (QStringList{"1.0.0.0", "1.1.0.0"}));
    EXPECT_EQ(sqlite3("SELECT idProgram FROM Programs WHERE ProgramName = 'Show Jumping'"), "SH");
    EXPECT_EQ(sqlite3("SELECT count(*) FROM pragma_table_info('Events') WHERE name = 'TimeCorrection'"), "1");

    sqlite3(path(), "DELETE FROM Configurations WHERE idConfiguration = 'SJ_SJ'");
    Dal_QxORM::openPool();
    EXPECT_EQ(versionRows(sqlite3(VersionRows)), QStringList{"1.0.0.0"} + stepRowsAbove(QVersionNumber(1, 0, 0)));
    EXPECT_EQ(scalar("SELECT ConfigurationName FROM Configurations WHERE idConfiguration = 'SJ_SJ'").toString(),
              "Show Jumping");
}
