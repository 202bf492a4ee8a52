#include "dbfixture.h"

#include "db/dbvalidation.h"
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
