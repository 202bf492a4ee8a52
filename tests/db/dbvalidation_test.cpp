#include "dbfixture.h"

#include "db/dbvalidation.h"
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
        setProperty("DB_DIR", m_dataDir.path());
        Dal_QxORM::openPool();
        insertRace(QStringLiteral("r1"));
        insertEvent(QStringLiteral("e1"), QStringLiteral("r1"));
        Dal_QxORM::closeAllDatabases();
    }

    void TearDown() override
    {
        setProperty("DB_DIR", QVariant());
        RaceDatabaseTest::TearDown();
    }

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
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path(), file));
        if (c.before)
            sqlite3(file, c.before);

        DBValidation validation;
        EXPECT_TRUE(validation.signDatabase(file));
        EXPECT_TRUE(validation.lastError().isEmpty());
        EXPECT_EQ(sqlite3(file, SignatureRow), "'',0000");
        EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Softwares"), "2");
        EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Events"), "1");
        EXPECT_EQ(sqlite3(file, "PRAGMA freelist_count"), "0");
        EXPECT_FALSE(QFile::exists(tempCopy()));
    }
}

TEST_F(DatabaseSigning, CheckingCopiesTheFileAndResetsTheCopysSignatureOnly)
{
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
    LogCapture log;
    DBValidation validation;
    const QString destination = filePath(QStringLiteral("imported.qdb"));
    EXPECT_FALSE(validation.checkSignatureDatabase(path(), destination));
    EXPECT_TRUE(log.messages().contains("Can't remove copy " + tempCopy())) << log.messages().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(DatabaseSigning, FilesThatAreNoRaceDatabaseAreRefusedAndLeaveNothingBehind)
{
    const QByteArray race = readFile(path());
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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

} // namespace

TEST_F(DatabaseSigning, FilesWhoseSchemaIsNotTheProgramsAreRefusedBeforeAnythingRunsOnThem)
{
    struct Case {
        const char* name;
        const char* change;
        const char* reason;
        const char* logged;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir sourceDir;
        const QString source = sourceDir.filePath("source.qdb");
        ASSERT_TRUE(QFile::copy(path(), source));
        sqlite3(source, c.change);
        const QByteArray before = readFile(source);
        const QString destination = filePath(QStringLiteral("QivProDB_%1.qdb").arg(c.name));

        LogCapture log;
        DBValidation validation;
        EXPECT_FALSE(validation.checkSignatureDatabase(source, destination));
        EXPECT_TRUE(validation.lastError().contains(c.reason)) << validation.lastError().toStdString();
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
    sqlite3(path(), EndlessTrigger);
    sqlite3(path(), "INSERT INTO Softwares VALUES ('00000000-0000-0000-0000-000000000000', 'c2lnbmVk', 0, 0, 0, 0)");
    DBValidation validation;
    validation.setTimeLimit(10000);
    ASSERT_TRUE(validation.openDatabase(path()));
    EXPECT_TRUE(validation.deleteSignature()) << validation.lastError().toStdString();
    validation.closeDatabase();
    EXPECT_EQ(sqlite3(path(), SignatureRow), "");
}

TEST_F(DatabaseSigning, FilesOfEarlierReleasesAndFilesMigratedFromThemPass)
{
    for (const QVersionNumber& version : {QVersionNumber(0, 9, 0), QVersionNumber(1, 0, 0), QVersionNumber(1, 8, 0),
                                          QVersionNumber(1, 16, 0), QVersionNumber(1, 22, 0),
                                          QVersionNumber(1, 23, 0)}) {
        SCOPED_TRACE(version.toString().toStdString());
        const QString old = filePath(QStringLiteral("old-%1.qdb").arg(version.toString()));
        Kx::Qiv3::Test::HistoricalSchema(version).build(old);
        const QString imported = filePath(QStringLiteral("imported-%1.qdb").arg(version.toString()));
        {
            DBValidation validation;
            EXPECT_TRUE(validation.checkSignatureDatabase(old, imported)) << validation.lastError().toStdString();
        }
        // Opened, the file is brought to the current version; exported
        // again, it comes in again.
        setProperty("DATABASE_NAME", imported);
        Dal_QxORM::openPool();
        Dal_QxORM::closeAllDatabases();
        setProperty("DATABASE_NAME", path());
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
    const QString endless = "CREATE TRIGGER EventsHistoricalInsert BEFORE %1 BEGIN SELECT count(*) FROM (WITH "
                            "RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END";
    const QString onEvents = filePath("on-events.qdb");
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
    EXPECT_EQ(scalar("SELECT count(*) FROM HistoricalEvents").toInt(), 1);
    Dal_QxORM::closeAllDatabases();

    const QString onPrograms = filePath("on-programs.qdb");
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
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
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
    ASSERT_GT(before.size(), 20 << 20);
    const QString destination = filePath(QStringLiteral("imported.qdb"));

    DBValidation validation;
    validation.setTimeLimit(200);
    EXPECT_FALSE(validation.checkSignatureDatabase(path(), destination));
    EXPECT_EQ(validation.lastError(), "The race database file took too long to check");
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_FALSE(QFile::exists(destination + "-journal"));
    EXPECT_EQ(readFile(path()), before);
}
