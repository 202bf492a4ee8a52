// The race files of the database directory seen as a list of races: real
// race database files made by the program's own pool.

#include "../db/dbfixture.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "dal/racesfilesystemdal.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QUuid>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Race;

namespace {

// The database directory is the fixture's temporary folder.
class RaceFiles : public RaceDatabaseTest
{
protected:
    // The base has to run first, because path() lies in the folder it makes. The store under test
    // learns its directory from the property set here.
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        m_directory = QFileInfo(path()).absolutePath();
        setProperty("DATABASE_DIRECTORY", m_directory);
    }

    // Takes the directory property back, so that a later test does not look into a folder that
    // belonged to this one.
    void TearDown() override
    {
        RaceDatabaseTest::TearDown();
        setProperty("DATABASE_DIRECTORY", QVariant());
    }

    QString pathOf(const QString& name) const { return filePath(name); }

    // A race database file as the program makes one; `raceName` empty
    // leaves its Races table empty. Returns the race's key.
    QString makeRaceFile(const QString& name, const QString& raceName)
    {
        // The pool opens the file this property names, so it has to be set before openPool. It
        // still names the last file made when the function returns.
        setProperty("DATABASE_NAME", pathOf(name));
        Dal_QxORM::openPool();
        const QString idRace = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!raceName.isEmpty()) {
            QSqlQuery query(Dal_QxORM::DbPool::instance().getDatabase());
            // Place is written as NULL and Category is left out. The list test relies on both to
            // check how missing texts are read.
            query.prepare(QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName, Sex, RaceDate, Place) "
                                         "VALUES (?, 'SI_AS', ?, 'M', '2024-05-01T10:30:00.000', NULL)"));
            query.addBindValue(idRace);
            query.addBindValue(raceName);
            EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        // The query has ended with its block, so no statement is open when the connections close.
        // The file must not stay open in the pool, because the store refuses to delete a race file
        // that is in use.
        Dal_QxORM::closeAllDatabases();
        return idRace;
    }

    // Returns nothing because ASSERT_TRUE leaves the function by a plain return when it fails.
    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QStringList namesOf(const EntityList<Race>& races)
    {
        QStringList names;
        for (const EntityPtr<Race>& race : races)
            names.append(race->RaceName());
        return names;
    }

    // The store finds the file by the Path property and not by the key, so any key will do here.
    static EntityPtr<Race> raceAt(const QString& path)
    {
        const auto race = QSharedPointer<Race>::create(QVariant(QStringLiteral("k")));
        race->setProperty("Path", path);
        return race;
    }

    // Lists files alone, without directories, and sorted, so the tests can compare the whole
    // content of the folder.
    QStringList filesLeft() const { return QDir(m_directory).entryList(QDir::Files, QDir::Name); }

    QString m_directory;
};

// Each of the last three entries misses one condition: the stem, the extension, or being a file at
// all. The two real race files are made in reverse order, so the order of the list cannot come
// from the order of their making.
TEST_F(RaceFiles, OnlyRaceFilesAreListedInNameOrder)
{
    makeRaceFile(QStringLiteral("QivProDB_b.qdb"), QStringLiteral("Race B"));
    const QString idRaceA = makeRaceFile(QStringLiteral("QivProDB_a.qdb"), QStringLiteral("Race A"));
    makeRaceFile(QStringLiteral("Other.qdb"), QStringLiteral("Other stem"));
    makeRaceFile(QStringLiteral("QivProDB_c.db"), QStringLiteral("Other extension"));
    ASSERT_TRUE(QDir(m_directory).mkdir(QStringLiteral("QivProDB_dir.qdb")));

    Dal_QxORM::RacesFileSystemDal store;
    const EntityList<Race> races = store.list(false);
    EXPECT_EQ(namesOf(races), (QStringList{QStringLiteral("Race A"), QStringLiteral("Race B")}));
    // The form with three arguments gives the same races; its numbers do not cut the list.
    EXPECT_EQ(namesOf(store.list(3, 1, true)), namesOf(races));

    // value() gives a null pointer for an empty list, so the assertion below ends the test cleanly
    // where at() would stop the program.
    const EntityPtr<Race> race = races.value(0);
    ASSERT_TRUE(race);
    EXPECT_EQ(race->idRace(), QVariant(idRaceA));
    // The full path goes with the race, since add, update and remove find the file by it.
    EXPECT_EQ(race->property("Path").toString(), pathOf(QStringLiteral("QivProDB_a.qdb")));
    ASSERT_TRUE(race->idConfiguration());
    EXPECT_EQ(race->idConfiguration()->idConfiguration(), QStringLiteral("SI_AS"));
    // Configuration and program are filled in although the list was asked for without relations.
    // The children of the race are not, as the last check shows.
    EXPECT_EQ(race->idConfiguration()->ConfigurationName(), QStringLiteral("Alpine Ski"));
    ASSERT_TRUE(race->idConfiguration()->idProgram());
    EXPECT_EQ(race->idConfiguration()->idProgram()->idProgram(), QStringLiteral("SI"));
    EXPECT_FALSE(race->idConfiguration()->idProgram()->ProgramName().isEmpty());
    EXPECT_EQ(race->Sex_(), QStringLiteral("M"));
    // A NULL text is an empty text, not a missing one.
    ASSERT_TRUE(race->Place() && race->Category());
    EXPECT_TRUE(race->Place()->isEmpty());
    EXPECT_TRUE(race->Category()->isEmpty());
    ASSERT_TRUE(race->RaceDate());
    // The stored text names no time zone, so it is read as local time.
    EXPECT_EQ(*race->RaceDate(), QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
    EXPECT_TRUE(race->Athletes().isEmpty());
}

// A database with an empty Races table is an ordinary case and is skipped in silence. A file that
// is no database is skipped too, but leaves a message. Neither keeps the good file from being
// listed.
TEST_F(RaceFiles, FilesWithoutARaceAreLeftOutAndOnlyUnreadableOnesLogged)
{
    makeRaceFile(QStringLiteral("QivProDB_1.qdb"), QStringLiteral("Race"));
    makeRaceFile(QStringLiteral("QivProDB_2empty.qdb"), QString());
    writeFile(QStringLiteral("QivProDB_3junk.qdb"), "this is no database, just text long enough to be read");
    const QString junk = pathOf(QStringLiteral("QivProDB_3junk.qdb"));

    // Starts after the files are made, so the messages counted below come from the store.
    LogCapture log;
    Dal_QxORM::RacesFileSystemDal store;
    EXPECT_EQ(namesOf(store.list(false)), (QStringList{QStringLiteral("Race")}));
    const QStringList messages = log.messages();
    // Both messages belong to the junk file: the first names it, the second gives the database
    // error. One more would mean that the empty database was reported as well.
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("racefilesystem: ") + junk);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("SQL error: "))) << messages[1].toStdString();
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
}

// SQLite by default creates a file that it is told to open and does not find. The store must not
// leave such an empty file behind. For the same missing file openRace logs and returns a null
// pointer, while add and update throw.
TEST_F(RaceFiles, AMissingFileGivesNoRaceAndIsNotCreated)
{
    const QString missing = pathOf(QStringLiteral("QivProDB_missing.qdb"));
    Dal_QxORM::RacesFileSystemDal store;
    LogCapture log;
    EXPECT_FALSE(store.openRace(missing));
    ASSERT_EQ(log.messages().size(), 1);
    // Just the beginning is compared, because the rest is the text of the database driver.
    EXPECT_TRUE(log.messages()[0].startsWith(QStringLiteral("Error to open database ") + missing + QStringLiteral(": ")));
    EXPECT_FALSE(QFile::exists(missing));

    try {
        store.add(raceAt(missing));
        // Reached if add returns normally, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const Exceptions::KxException& error) {
        EXPECT_TRUE(error.message.startsWith(QStringLiteral("Error to open database ") + missing + QStringLiteral(": ")));
    }
    EXPECT_THROW(store.update(raceAt(missing)), Exceptions::KxException);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(RaceFiles, AddChecksTheFileAndUpdateReadsItAgainIntoTheSameRace)
{
    const QString idRace = makeRaceFile(QStringLiteral("QivProDB_x.qdb"), QStringLiteral("Before"));
    const QString path = pathOf(QStringLiteral("QivProDB_x.qdb"));
    Dal_QxORM::RacesFileSystemDal store;
    const EntityPtr<Race> race = store.openRace(path);
    ASSERT_TRUE(race);
    // For a file that can be read, add hands back the same object and leaves its fields alone.
    EXPECT_EQ(store.add(race), race);
    EXPECT_EQ(race->RaceName(), QStringLiteral("Before"));

    EXPECT_EQ(sqlite3(path, QStringLiteral("UPDATE Races SET RaceName = 'After', Place = 'Hill'")), "");
    // Has to be gone after the update. In this store update reads from the file into the object
    // and does not write to it, so changes made in memory are lost.
    race->setRaceName(QStringLiteral("Edited in memory"));
    EXPECT_EQ(store.update(race), race);
    EXPECT_EQ(race->RaceName(), QStringLiteral("After"));
    EXPECT_EQ(race->Place_(), QStringLiteral("Hill"));
    EXPECT_EQ(race->idRace(), QVariant(idRace));
    EXPECT_EQ(race->property("Path").toString(), path);

    // Without a path there is nothing to check or read.
    const auto pathless = QSharedPointer<Race>::create(QVariant(idRace));
    EXPECT_FALSE(store.add(pathless));
    EXPECT_FALSE(store.update(pathless));
    EXPECT_FALSE(store.add(nullptr));
}

TEST_F(RaceFiles, RemoveDeletesTheRaceFileAndClearEveryRaceFile)
{
    makeRaceFile(QStringLiteral("QivProDB_1.qdb"), QStringLiteral("One"));
    makeRaceFile(QStringLiteral("QivProDB_2.qdb"), QStringLiteral("Two"));
    makeRaceFile(QStringLiteral("Other.qdb"), QStringLiteral("Kept"));
    // A side file that SQLite keeps next to a database in WAL mode. It has to go together with its
    // database.
    writeFile(QStringLiteral("QivProDB_1.qdb-wal"), QByteArray());
    writeFile(QStringLiteral("notes.txt"), "kept");
    Dal_QxORM::RacesFileSystemDal store;

    // Without a path no file can be meant, so nothing is deleted and the five files stay.
    EXPECT_FALSE(store.remove(QSharedPointer<Race>::create(QVariant(QStringLiteral("no path")))));
    EXPECT_EQ(filesLeft().size(), 5);

    // The null result is no sign of failure: remove gives it after a successful deletion too, so
    // the folder itself has to be checked.
    EXPECT_FALSE(store.remove(raceAt(pathOf(QStringLiteral("QivProDB_1.qdb")))));
    EXPECT_EQ(filesLeft(), (QStringList{QStringLiteral("Other.qdb"), QStringLiteral("QivProDB_2.qdb"),
                                        QStringLiteral("notes.txt")}));
    store.clear();
    EXPECT_EQ(filesLeft(), (QStringList{QStringLiteral("Other.qdb"), QStringLiteral("notes.txt")}));
    // A second call finds no race file and must get through without an exception.
    store.clear();
    EXPECT_TRUE(store.list(false).isEmpty());
}

// The race database the program has open is not deleted beneath it: its
// connections would go on writing into a file that is gone.
TEST_F(RaceFiles, TheRaceFileInUseIsNotDeleted)
{
    makeRaceFile(QStringLiteral("QivProDB_1.qdb"), QStringLiteral("Open"));
    makeRaceFile(QStringLiteral("QivProDB_2.qdb"), QStringLiteral("Closed"));
    const QString open = pathOf(QStringLiteral("QivProDB_1.qdb"));
    setProperty("DATABASE_NAME", open);
    // From here the pool holds the first file open, until closeAllDatabases below.
    Dal_QxORM::openPool();
    Dal_QxORM::RacesFileSystemDal store;

    // Named the way the list names it, or another way to the same file.
    for (const QString& path : {open, m_directory + QStringLiteral("/./QivProDB_1.qdb")}) {
        // Adds the path to a failure message, so it shows which of the two spellings failed.
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(store.remove(raceAt(path)), Exceptions::KxException);
        EXPECT_TRUE(QFile::exists(open));
    }
    // Unlike remove, clear does not throw for the open file: it passes over it and still deletes
    // the others.
    store.clear();
    EXPECT_TRUE(QFile::exists(open));
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("QivProDB_2.qdb"))));

    Dal_QxORM::closeAllDatabases();
    // The same call that threw before now deletes the file, since no connection holds it any more.
    EXPECT_FALSE(store.remove(raceAt(open)));
    EXPECT_TRUE(filesLeft().isEmpty());
}

// A directory that does not exist counts as an empty one: the list is empty, and clear returns
// without an exception.
TEST_F(RaceFiles, AMissingDirectoryHasNoRaceFiles)
{
    setProperty("DATABASE_DIRECTORY", pathOf(QStringLiteral("gone")));
    Dal_QxORM::RacesFileSystemDal store;
    EXPECT_TRUE(store.list(false).isEmpty());
    store.clear();
}

// Neither a lookup by key nor an update of a whole list has a use here. Each leaves one critical
// message, and the list call inside the second adds none.
TEST_F(RaceFiles, OperationsWithoutMeaningAreLoggedAndDoNothing)
{
    makeRaceFile(QStringLiteral("QivProDB_1.qdb"), QStringLiteral("One"));
    Dal_QxORM::RacesFileSystemDal store;
    LogCapture log;
    EXPECT_FALSE(store.getSingle(QVariant(QStringLiteral("x")), false));
    store.update(store.list(false));
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
    EXPECT_EQ(filesLeft(), (QStringList{QStringLiteral("QivProDB_1.qdb")}));
}

// Each store has its own connection: a second one (another list, another
// thread) neither breaks the first nor goes with it.
TEST_F(RaceFiles, StoresSideBySideKeepTheirOwnConnection)
{
    makeRaceFile(QStringLiteral("QivProDB_1.qdb"), QStringLiteral("One"));
    Dal_QxORM::RacesFileSystemDal first;
    {
        // Destroyed at the end of this block, while the first store lives on. If both used one
        // connection, the last list call would find it closed.
        Dal_QxORM::RacesFileSystemDal second;
        EXPECT_EQ(namesOf(first.list(false)), QStringList{QStringLiteral("One")});
        EXPECT_EQ(namesOf(second.list(false)), QStringList{QStringLiteral("One")});
    }
    EXPECT_EQ(namesOf(first.list(false)), QStringList{QStringLiteral("One")});
}

} // namespace
