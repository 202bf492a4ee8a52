/*
 * Tests how DBValidation signs a race database file in place and how it checks a foreign file
 * while importing it to a destination. The fixture leaves a small, closed database, which the
 * tests copy, alter with the sqlite3 tool or replace by a file of an older schema version. One
 * operation then runs, and the test compares its result, lastError(), the log and the files left
 * on disk. Refused, cancelled and timed-out imports must leave the source unchanged or the
 * destination absent, while accepted ones must yield a file that the pool can open.
 */
#include "dbfixture.h"

#include "db/dbvalidation.h"
#include "db/schemasteps.h"
#include "historicalschema.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::Test::readFile;
using Kx::Qiv3::Test::writeFile;
using Kx::Qiv3::Test::RaceDatabaseTest;
using Kx::Qiv3::UI::DBValidation;

namespace {


// Prints the signature row as a single text, so that one comparison covers its name and version
// columns. quote() keeps an empty name apart from NULL, which it would write as the word NULL. The
// four version numbers are joined without separators, so four zeros read 0000, and a row that does
// not exist prints nothing.
const char* const SignatureRow = "SELECT quote(SoftwareName) || ',' || MajorVersion || MinorVersion || RevisionVersion "
                                 "|| BuildVersion FROM Softwares WHERE idSoftware = "
                                 "'00000000-0000-0000-0000-000000000000'";

} // namespace

// A race database with a race, closed and checkpointed as an export leaves
// it; the temporary copy goes to a data directory of the test's own.
class DatabaseSigning : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        ASSERT_TRUE(m_dataDir.isValid());
        // The temporary copy is made in the folder this property names, so it must be set before a
        // DBValidation runs. The tests look for leftovers in the same folder.
        setProperty("DB_DIR", m_dataDir.path());
        Dal_QxORM::openPool();
        insertRace(QStringLiteral("r1"));
        insertEvent(QStringLiteral("e1"), QStringLiteral("r1"));
        // Closing comes last because the tests copy the file at path() alone and change it with
        // another program. Rows still in a write-ahead log or behind an open connection would be
        // missing from those copies.
        Dal_QxORM::closeAllDatabases();
    }

    // The base class clears only the properties it knows. DB_DIR would otherwise outlive this test
    // and name a folder that is deleted together with m_dataDir.
    void TearDown() override
    {
        setProperty("DB_DIR", QVariant());
        RaceDatabaseTest::TearDown();
    }

    // The double slash belongs to the expected text: one test looks for a log message that ends in
    // exactly this string, and a single slash would not match.
    QString tempCopy() const { return m_dataDir.path() + "//TempDB"; }
    QStringList dataFiles() const { return QDir(m_dataDir.path()).entryList(QDir::Files); }

    QTemporaryDir m_dataDir;
};

TEST_F(DatabaseSigning, SigningWritesOneEmptySignatureRowAndLeavesNoCopy)
{
    struct Case {
        const char* name;
        const char* before;
    };
    const Case cases[] = {
        {"no signature yet", nullptr},
        {"an old signature", "INSERT INTO Softwares VALUES ('00000000-0000-0000-0000-000000000000', 'c2lnbmVk', 0, 0, "
                             "0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = filePath(QStringLiteral("%1.qdb").arg(c.name));
        // QFile::copy does not overwrite, so the name must be free before the copy is made. Each
        // case needs its own copy because signing changes the file in place.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path(), file));
        if (c.before)
            sqlite3(file, c.before);

        DBValidation validation;
        EXPECT_TRUE(validation.signDatabase(file));
        EXPECT_TRUE(validation.lastError().isEmpty());
        EXPECT_EQ(sqlite3(file, SignatureRow), "'',0000");
        // One row holds the schema version and the other the signature. The count is the same in
        // both cases, so an old signature is replaced and not joined by a second one.
        EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Softwares"), "2");
        EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Events"), "1");
        // No unused pages remain, as after a vacuum, although a row may have been deleted on the
        // way.
        EXPECT_EQ(sqlite3(file, "PRAGMA freelist_count"), "0");
        EXPECT_FALSE(QFile::exists(tempCopy()));
    }
}

TEST_F(DatabaseSigning, CheckingCopiesTheFileAndResetsTheCopysSignatureOnly)
{
    // The source gets a filled signature first. The reset row in the destination must then come
    // from the check, and the equal bytes before and after show that the source kept its own.
    sqlite3(path(), "INSERT INTO Softwares VALUES ('00000000-0000-0000-0000-000000000000', 'c2lnbmVk', 0, 0, 0, 0)");
    const QByteArray source = readFile(path());
    const QString destination = filePath(QStringLiteral("imported.qdb"));

    DBValidation validation;
    ASSERT_TRUE(validation.checkSignatureDatabase(path(), destination));
    EXPECT_EQ(readFile(path()), source);
    EXPECT_EQ(sqlite3(destination, SignatureRow), "'',0000");
    EXPECT_EQ(sqlite3(destination, "SELECT idRace FROM Races"), "r1");
    EXPECT_EQ(sqlite3(destination, "SELECT count(*) FROM Events"), "1");
    EXPECT_FALSE(QFile::exists(tempCopy()));
}

TEST_F(DatabaseSigning, ALeftOverCopyIsReplacedAndOneThatCannotGoFailsTheOperation)
{
    writeFile(tempCopy(), "left over");
    {
        DBValidation validation;
        EXPECT_TRUE(validation.signDatabase(path()));
        EXPECT_FALSE(QFile::exists(tempCopy()));
    }
    // A folder in the copy's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(tempCopy()));
    // Created after the successful signing, so that it holds messages of the failing check only.
    LogCapture log;
    DBValidation validation;
    const QString destination = filePath(QStringLiteral("imported.qdb"));
    EXPECT_FALSE(validation.checkSignatureDatabase(path(), destination));
    EXPECT_TRUE(log.messages().contains("Can't remove copy " + tempCopy())) << log.messages().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(destination));
}

namespace {

// Writes rows while the stored definition of idxSettings is another, then
// puts the definition back: the index then holds other rows than its table,
// as after a write that reached the table and not the index.
QString writtenBeneathSettingsIndex(const QString& otherDefinition, const QString& writes)
{
    // With writable_schema on, the stored text of an index can be updated like any other row.
    // RESET ends that and makes the connection read the schema again, so the writes run under the
    // other definition. The first argument is an SQL expression over the old text: "sql || ' WHERE
    // 0'" turns the index into a partial one that takes no row. The old text, kept in a temporary
    // table, is put back last and so applies to whoever opens the file next.
    return QStringLiteral("CREATE TEMP TABLE kept AS SELECT sql FROM sqlite_master WHERE name = 'idxSettings'; "
                          "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = %1 WHERE name = 'idxSettings'; "
                          "PRAGMA writable_schema = RESET; %2; PRAGMA writable_schema = ON; "
                          "UPDATE sqlite_master SET sql = (SELECT sql FROM kept) WHERE name = 'idxSettings'")
        .arg(otherDefinition, writes);
}

} // namespace

TEST_F(DatabaseSigning, FilesThatAreDamagedOrNoRaceDatabaseAreRefusedAndLeaveNothingBehind)
{
    const QByteArray race = readFile(path());
    // The "truncated" case keeps half of the file. Above 8192 bytes that is at least 4096, enough
    // to retain the SQLite header, so the half is still recognised as a database and reported as
    // damaged.
    ASSERT_GT(race.size(), 8192);
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"text", [](const QString& file) { writeFile(file, QByteArray(4096, 'x')); }, "not a race database"},
        {"empty", [](const QString& file) { writeFile(file, QByteArray()); }, "not a race database"},
        {"truncated", [&](const QString& file) { writeFile(file, race.left(race.size() / 2)); }, "damaged"},
        {"other application",
         [](const QString& file) { sqlite3(file, "CREATE TABLE Notes (id integer, text text); INSERT INTO Notes "
                                                 "VALUES (1, 'hello')"); },
         "not a race database"},
        {"missing", [](const QString&) {}, "cannot be copied"},
        // Damage the quick check does not see: only the full check compares
        // indexes with their tables.
        {"rows missing from an index",
         [&](const QString& file) {
             writeFile(file, race);
             // The setting goes into the table while the index accepts no rows. Once the old
             // definition is back, the index should have an entry for row 1 and has none.
             sqlite3(file, writtenBeneathSettingsIndex("sql || ' WHERE 0'",
                                                       "INSERT INTO Settings VALUES ('s1', 'r1', 'Precision', '3')"));
         },
         "damaged: row 1 missing from index idxSettings"},
        {"duplicate in a unique index",
         [&](const QString& file) {
             writeFile(file, race);
             // Without UNIQUE both settings are accepted, though they share race and parameter
             // name. The restored definition then claims uniqueness for an index that holds the
             // pair twice.
             sqlite3(file, writtenBeneathSettingsIndex("replace(sql, 'UNIQUE ', '')",
                                                       "INSERT INTO Settings VALUES ('s1', 'r1', 'Precision', '3'), "
                                                       "('s2', 'r1', 'Precision', '4')"));
         },
         "damaged: non-unique entry in index idxSettings"},
        // Written with foreign keys off: no cascade took the configurations.
        {"rows whose parent is missing",
         [&](const QString& file) {
             writeFile(file, race);
             // SQLite's integrity check does not look at foreign keys, so this file is sound by
             // that measure. Only a comparison of the two tables finds the configurations that
             // still name the deleted program.
             sqlite3(file, "DELETE FROM Programs WHERE idProgram = 'AS'");
         },
         "rows of Configurations refer to rows of Programs that do not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that none finds a source left by the one before. The
        // "missing" case depends on this, as it creates no file.
        QTemporaryDir sourceDir;
        const QString source = sourceDir.filePath("source.qdb");
        c.make(source);
        const QByteArray before = readFile(source);
        const QString destination = filePath(QStringLiteral("QivProDB_%1.qdb").arg(c.name));

        DBValidation validation;
        EXPECT_FALSE(validation.checkSignatureDatabase(source, destination));
        EXPECT_TRUE(validation.lastError().contains(c.reason)) << validation.lastError().toStdString();
        EXPECT_EQ(readFile(source), before);
        EXPECT_FALSE(QFile::exists(destination));
        // SQLite can place these two files beside a database in write-ahead mode. They have to go
        // together with the refused destination.
        EXPECT_FALSE(QFile::exists(destination + "-wal"));
        EXPECT_FALSE(QFile::exists(destination + "-shm"));
        EXPECT_TRUE(dataFiles().isEmpty()) << dataFiles().join(',').toStdString();
    }
}

// --- A race file from outside is input, not trusted code ---

namespace {

// A trigger that never ends: removing the signature row would wait for it
// for ever.
const char* const EndlessTrigger =
    "CREATE TRIGGER Endless BEFORE DELETE ON Softwares BEGIN SELECT count(*) FROM (WITH RECURSIVE c(x) AS "
    "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END";

// Stores a table's definition with one part of it written otherwise, as if
// the table had been declared so; its rows stay as they are.
QString redeclared(const char* table, const char* part, const char* otherwise)
{
    // replace() changes each occurrence within the table's definition, so " NOT NULL" for Athletes
    // drops the constraint from both idAthlete and idRace. The parts are set between SQL quotes,
    // so a quote inside them must be doubled: ''0'' is stored as '0'. A part that does not occur
    // leaves the definition as it was, without an error.
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%2', '%3') "
                          "WHERE name = '%1'")
        .arg(QLatin1String(table), QLatin1String(part), QLatin1String(otherwise));
}

} // namespace

TEST_F(DatabaseSigning, FilesWhoseSchemaIsNotTheProgramsAreRefusedBeforeAnythingRunsOnThem)
{
    // The two texts are sought in different places: reason in lastError(), which the operator
    // reads, and logged in the log. For objects that are extra, missing or changed the operator
    // gets a general sentence, while the log names the object.
    struct Case {
        const char* name;
        QString change;
        const char* reason;
        const char* logged;
    };
    // Expected texts follow what the check prints, which may differ in case from the declaration:
    // column Note is reported as [note] and idxSettings as idxsettings. The newer version reads
    // 1.25.0 because only MinorVersion is set, to 25, and the other parts keep their values. In
    // the last case an extra table and a changed column occur together: the operator gets the
    // general sentence and the log lists both differences.
    const Case cases[] = {
        {"endless trigger", EndlessTrigger, "does not make", "extra trigger Endless"},
        {"changed trigger",
         "DROP TRIGGER EventsHistoricalInsert; CREATE TRIGGER EventsHistoricalInsert BEFORE INSERT ON Events BEGIN "
         "DELETE FROM Races; END",
         "does not make", "changed trigger EventsHistoricalInsert"},
        {"extra view", "CREATE VIEW Everything AS SELECT * FROM Events, Races", "does not make", "extra view Everything"},
        {"extra index", "CREATE INDEX idxEverything ON Events (Ticks * Ticks)", "does not make",
         "extra index idxEverything"},
        {"extra table", "CREATE TABLE Notes (text)", "does not make", "extra table Notes"},
        {"extra column", "ALTER TABLE Events ADD COLUMN Note text", "does not make",
         "table Events columns: extra [note]"},
        {"generated column", "ALTER TABLE Races ADD COLUMN Shout AS (upper(RaceName))", "does not make",
         "generated column Races.Shout"},
        {"missing index", "DROP INDEX idxSettings", "does not make", "missing index idxsettings"},
        {"newer schema version", "UPDATE Softwares SET MinorVersion = 25 WHERE SoftwareName = 'QivDB'",
         "schema version 1.25.0, newer", "schema version 1.25.0"},
        {"no schema version", "DELETE FROM Softwares WHERE SoftwareName = 'QivDB'", "no known schema version",
         "no schema version"},
        {"version table replaced by a view",
         "ALTER TABLE Softwares RENAME TO Kept; CREATE VIEW Softwares AS SELECT * FROM Kept", "not a race database",
         "no table of schema versions"},
        // The same columns, declared otherwise: the operator is told which
        // and how.
        {"lost NOT NULLs", redeclared("Athletes", " NOT NULL", ""),
         "Athletes.idAthlete: NOT NULL dropped; Athletes.idRace: NOT NULL dropped",
         "Athletes.idRace: NOT NULL dropped"},
        {"added NOT NULL", redeclared("Races", "[Place] text NULL", "[Place] text NOT NULL"),
         "Races.Place: NOT NULL added", "Races.Place: NOT NULL added"},
        {"changed column type", redeclared("Events", "[Ticks] bigint", "[Ticks] text"),
         "Events.Ticks: type changed from bigint", "Events.Ticks: type changed from bigint"},
        {"changed default", redeclared("Rankings", "[Lap] bigint DEFAULT (0)", "[Lap] bigint DEFAULT (5)"),
         "Rankings.Lap: default changed from 0", "Rankings.Lap: default changed from 0"},
        {"dropped default", redeclared("Rankings", "[Lap] bigint DEFAULT (0)", "[Lap] bigint"),
         "Rankings.Lap: default 0 dropped", "Rankings.Lap: default 0 dropped"},
        {"dropped primary key", redeclared("ChangeLogs", "PRIMARY KEY AUTOINCREMENT ", ""),
         "ChangeLogs.id: primary key dropped", "ChangeLogs.id: primary key dropped"},
        {"changed column and extra table",
         redeclared("Events", "[Ticks] bigint", "[Ticks] text") + "; CREATE TABLE Notes (text)", "does not make",
         "extra table Notes; Events.Ticks: type changed from bigint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir sourceDir;
        const QString source = sourceDir.filePath("source.qdb");
        ASSERT_TRUE(QFile::copy(path(), source));
        sqlite3(source, c.change);
        // Read after the change, since it is the altered file that the check must leave as it
        // found it.
        const QByteArray before = readFile(source);
        const QString destination = filePath(QStringLiteral("QivProDB_%1.qdb").arg(c.name));

        LogCapture log;
        DBValidation validation;
        EXPECT_FALSE(validation.checkSignatureDatabase(source, destination));
        EXPECT_TRUE(validation.lastError().contains(c.reason)) << validation.lastError().toStdString();
        // The messages are joined first, so the text may stand anywhere in the log and need not be
        // a whole message.
        EXPECT_TRUE(log.messages().join('\n').contains(c.logged)) << log.messages().join('\n').toStdString();
        EXPECT_EQ(readFile(source), before);
        EXPECT_FALSE(QFile::exists(destination));
        EXPECT_TRUE(dataFiles().isEmpty()) << dataFiles().join(',').toStdString();
    }
}

// Whatever the schema check may miss, the connection runs no trigger of the
// file: removing the signature row beneath an endless trigger ends.
TEST_F(DatabaseSigning, TheFilesTriggersDoNotRunOnTheCheckingConnection)
{
    // The schema comparison of checkSignatureDatabase refuses a file with this trigger, so the
    // test calls openDatabase() and deleteSignature() itself to get past it.
    sqlite3(path(), EndlessTrigger);
    // A delete trigger fires once for each deleted row. Without a signature row there would be
    // nothing to delete, and the test would pass even with triggers switched on.
    sqlite3(path(), "INSERT INTO Softwares VALUES ('00000000-0000-0000-0000-000000000000', 'c2lnbmVk', 0, 0, 0, 0)");
    DBValidation validation;
    validation.setTimeLimit(10000);
    ASSERT_TRUE(validation.openDatabase(path()));
    EXPECT_TRUE(validation.deleteSignature()) << validation.lastError().toStdString();
    validation.closeDatabase();
    // The row is gone altogether, unlike after signDatabase(), which leaves an empty signature in
    // its place.
    EXPECT_EQ(sqlite3(path(), SignatureRow), "");
}

// Releases and SQLite versions wrote the same declarations in other words;
// what they mean is compared, not how they are written.
TEST_F(DatabaseSigning, DeclarationsWrittenOtherwiseWithTheSameMeaningPass)
{
    struct Case {
        const char* name;
        QString change;
    };
    // Each pair has the same effect in SQLite even where the stored text differs in kind. The
    // quoted default '0' is a text, but a bigint column converts it to the number 0, and 0.0 in a
    // double column equals 0. In the first case the doubled quotes are needed because redeclared()
    // sets the text inside an SQL string.
    const Case cases[] = {
        {"default quoted", redeclared("Rankings", "[Lap] bigint DEFAULT (0)", "[Lap] bigint DEFAULT ''0''")},
        {"default bare", redeclared("Rankings", "[Lap] bigint DEFAULT (0)", "[Lap] bigint DEFAULT 0")},
        {"default in double parentheses",
         redeclared("Rankings", "[Lap] bigint DEFAULT (0)", "[Lap] bigint DEFAULT ((0))")},
        {"default as a decimal",
         redeclared("Rankings", "[Penalty] double DEFAULT (0)", "[Penalty] double DEFAULT 0.0")},
        {"default keyword in lower case",
         redeclared("ChangeLogs", "DEFAULT (CURRENT_TIMESTAMP)", "default current_timestamp")},
        {"type in upper case", redeclared("Events", "[Ticks] bigint", "[Ticks] BIGINT")},
        {"NULL left out", redeclared("Races", "[Place] text NULL", "[Place] text")},
        {"no default written as DEFAULT NULL", redeclared("Races", "[Place] text NULL", "[Place] text DEFAULT NULL")},
        {"constraints in another order",
         redeclared("Rankings", "[Lap] bigint DEFAULT (0) NOT NULL", "[Lap] bigint NOT NULL DEFAULT 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = filePath(QStringLiteral("%1.qdb").arg(c.name));
        ASSERT_TRUE(QFile::copy(path(), source));
        const char* const schema = "SELECT group_concat(sql) FROM sqlite_master";
        const std::string before = sqlite3(source, schema);
        sqlite3(source, c.change);
        // A replacement that finds nothing leaves the schema untouched, and the check would then
        // pass without having tested anything. This stops such a case, for example after a
        // column's declaration has changed in the bootstrap script.
        ASSERT_NE(sqlite3(source, schema), before);
        DBValidation validation;
        EXPECT_TRUE(validation.checkSignatureDatabase(source, filePath(QStringLiteral("imported-%1.qdb").arg(c.name))))
            << validation.lastError().toStdString();
    }
}

namespace {

// Every schema version a file may have: that of files older than the first
// schema step, and each minor version since, up to the current one.
QVector<QVersionNumber> everySchemaVersion()
{
    // Starts with 0.9.0 for the files older than the first step and then counts minor versions
    // from 0. A current version of 1.3.0 would give 0.9.0, 1.0.0, 1.1.0, 1.2.0 and 1.3.0. Minor
    // versions are counted for the current major version only.
    QVector<QVersionNumber> versions{QVersionNumber(0, 9, 0)};
    const QVersionNumber& current = Dal_QxORM::currentSchemaVersion();
    for (int minor = 0; minor <= current.minorVersion(); ++minor)
        versions << QVersionNumber(current.majorVersion(), minor, 0);
    return versions;
}

// A race with an athlete on its start list, a setting and an event, in
// columns every release had: the checks of rows and keys see rows.
const QStringList RaceRows = {
    "INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES ('r1', 'SI_AS', 'Downhill')",
    "INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname) VALUES ('a1', 'r1', 7, 'Ann')",
    "INSERT INTO StartingLists (idStartingList, idRace, idAthlete, BibNumber, Run) VALUES ('s1', 'r1', 'a1', 7, 1)",
    "INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES ('p1', 'r1', 'Precision', '3')",
    "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, LogicalChannel, Flag) "
    "VALUES ('e1', 'r1', 1, 7, 1, 50000, 0, 0, 0)",
};

} // namespace

// A file of any release, exported as the program exports (signed), comes
// in; opened, it is brought to the current version, and exported again it
// comes in again.
TEST_F(DatabaseSigning, ExportedFilesOfEverySchemaVersionAndFilesMigratedFromThemPass)
{
    // Each version makes a full round: build or copy the file, sign it, import it, open the import
    // through the pool, sign that and import it once more. All names contain the version, so the
    // rounds do not meet each other's files.
    for (const QVersionNumber& version : everySchemaVersion()) {
        SCOPED_TRACE(version.toString().toStdString());
        const QString old = filePath(QStringLiteral("old-%1.qdb").arg(version.toString()));
        // A file of the current version is born from the bootstrap script,
        // as the fixture's, with its race and event.
        if (version == Dal_QxORM::currentSchemaVersion())
            ASSERT_TRUE(QFile::copy(path(), old));
        else
            Kx::Qiv3::Test::HistoricalSchema(version).build(old, RaceRows);
        const QString imported = filePath(QStringLiteral("imported-%1.qdb").arg(version.toString()));
        ASSERT_TRUE(DBValidation().signDatabase(old));
        {
            // The block ends this validation before the pool opens the imported file.
            DBValidation validation;
            EXPECT_TRUE(validation.checkSignatureDatabase(old, imported)) << validation.lastError().toStdString();
        }
        // openPool() opens the file that DATABASE_NAME names, so the property must point to the
        // import beforehand.
        setProperty("DATABASE_NAME", imported);
        Dal_QxORM::openPool();
        // The one event comes from RaceRows or, for the current version, from the fixture, so it
        // must have survived both the import and the schema steps.
        EXPECT_EQ(scalar("SELECT count(*) FROM Events").toInt(), 1);
        // The pool has to let go of the file before it is signed and copied again; closing also
        // brings the migrated rows into the file itself.
        Dal_QxORM::closeAllDatabases();
        setProperty("DATABASE_NAME", path());
        ASSERT_TRUE(DBValidation().signDatabase(imported));
        DBValidation validation;
        const QString again = filePath(QStringLiteral("again-%1.qdb").arg(version.toString()));
        EXPECT_TRUE(validation.checkSignatureDatabase(imported, again)) << validation.lastError().toStdString();
    }
}

// A file of a release before 1.1 holds event triggers as that release wrote
// them. The schema steps replace them before anything writes an event, so
// whatever they hold never runs; on another table they would.
TEST_F(DatabaseSigning, OldTriggersThatTheStepsReplaceBeforeUseMayHoldAnything)
{
    const QString drop = "DROP TRIGGER EventsHistoricalInsert";
    // The placeholder takes the operation and the table. The trigger keeps its name in both halves
    // of the test, so the different outcomes come from what it is attached to and not from what it
    // is called.
    const QString endless = "CREATE TRIGGER EventsHistoricalInsert BEFORE %1 BEGIN SELECT count(*) FROM (WITH "
                            "RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END";
    const QString onEvents = filePath("on-events.qdb");
    // The statements given to build() change the finished schema here instead of adding rows: the
    // release's own trigger is dropped and the endless one takes its name.
    Kx::Qiv3::Test::HistoricalSchema(QVersionNumber(1, 0, 0)).build(onEvents, {drop, endless.arg("INSERT ON Events")});
    const QString imported = filePath("imported.qdb");
    {
        DBValidation validation;
        ASSERT_TRUE(validation.checkSignatureDatabase(onEvents, imported)) << validation.lastError().toStdString();
    }
    setProperty("DATABASE_NAME", imported);
    Dal_QxORM::openPool();
    insertRace(QStringLiteral("r1"));
    insertEvent(QStringLiteral("e1"), QStringLiteral("r1"));
    // Had the endless trigger still been there, the insert above would not have returned. The
    // single historical row shows that a working trigger has taken its place.
    EXPECT_EQ(scalar("SELECT count(*) FROM HistoricalEvents").toInt(), 1);
    Dal_QxORM::closeAllDatabases();

    const QString onPrograms = filePath("on-programs.qdb");
    // The same trigger body on Programs is not replaced before use, so this file has to be refused
    // while the one above is accepted.
    Kx::Qiv3::Test::HistoricalSchema(QVersionNumber(1, 0, 0)).build(onPrograms, {drop, endless.arg("UPDATE ON Programs")});
    DBValidation validation;
    EXPECT_FALSE(validation.checkSignatureDatabase(onPrograms, filePath("refused.qdb")));
    EXPECT_TRUE(validation.lastError().contains("does not make")) << validation.lastError().toStdString();
}

TEST_F(DatabaseSigning, TheOperatorSeesEachStepAndCanCancel)
{
    QStringList steps;
    int lastPercent = -1;
    bool percentsRise = true;
    {
        DBValidation validation;
        validation.setProgressReporter([&](const QString& step, int percent) {
            // Reports that repeat the current step are folded into one entry. A return to an
            // earlier step would add a further entry and so fail the comparison below.
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
            // Once false, this stays false. Equal values are allowed, so 0, 40, 40, 100 passes and
            // 0, 40, 30 does not; the start at -1 lets a first report of 0 through.
            percentsRise = percentsRise && percent >= lastPercent;
            lastPercent = percent;
        });
        ASSERT_TRUE(validation.checkSignatureDatabase(path(), filePath(QStringLiteral("imported.qdb"))));
    }
    EXPECT_EQ(steps, (QStringList{"Copying the race database file", "Checking the race database file",
                                  "Preparing the race database file"}));
    EXPECT_TRUE(percentsRise);
    EXPECT_EQ(lastPercent, 100);

    // Cancelled while the file is checked: nothing of it is kept.
    const QString destination = filePath(QStringLiteral("cancelled.qdb"));
    DBValidation validation;
    validation.setProgressReporter([&](const QString& step, int) {
        // The cancellation comes from within the running operation, through the reporter it calls.
        // Checking is the second of the three steps, so the copy already exists and has to be
        // removed again.
        if (step == QLatin1String("Checking the race database file"))
            validation.cancel();
    });
    EXPECT_FALSE(validation.checkSignatureDatabase(path(), destination));
    EXPECT_EQ(validation.lastError(), "Cancelled");
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(DatabaseSigning, AnOperationThatOutlastsItsTimeLimitIsStoppedAndLeavesNothing)
{
    // A race file of some tens of megabytes, which takes longer to copy,
    // check and compact than the limit allows.
    sqlite3(path(), "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 200000) INSERT INTO Logs "
                    "(idLog, Username, Operation, LogDate, Message) SELECT x, 'u', 'o', 0, hex(randomblob(100)) "
                    "FROM c");
    const QByteArray before = readFile(path());
    // 20 << 20 is 20971520 bytes. The inserted messages alone take about 40 million: 200000 rows
    // of 100 random bytes, each byte written as two hex digits. Random content keeps the rows from
    // being alike.
    ASSERT_GT(before.size(), 20 << 20);
    const QString destination = filePath(QStringLiteral("imported.qdb"));

    DBValidation validation;
    validation.setTimeLimit(200);
    EXPECT_FALSE(validation.checkSignatureDatabase(path(), destination));
    // Running out of time has its own text, distinct from "Cancelled", although both end the
    // operation early.
    EXPECT_EQ(validation.lastError(), "The race database file took too long to check");
    EXPECT_FALSE(QFile::exists(destination));
    // SQLite keeps this rollback file beside a database while a transaction writes to it outside
    // write-ahead mode. An operation stopped halfway must not leave it behind.
    EXPECT_FALSE(QFile::exists(destination + "-journal"));
    EXPECT_EQ(readFile(path()), before);
}
