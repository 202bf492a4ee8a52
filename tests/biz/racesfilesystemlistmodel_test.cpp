// The race files of a database directory as a list model: real race
// database files made by the program's own pool.

#include "bizfixture.h"

#include "biz/racesfilesystemlistmodel.h"
#include "core/entities/program.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Biz::RacesFileSystemListModel;

namespace {

// Fixture whose race files lie in one directory, which DATABASE_DIRECTORY names to the program. A
// test first writes its files and then builds the model, which lists what it finds there.
class RaceFileModelTest : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        setProperty("DATABASE_DIRECTORY", directory());
    }

    void TearDown() override
    {
        RaceDatabaseTest::TearDown();
        // Takes the directory back, so that a later test does not list the files of this one.
        setProperty("DATABASE_DIRECTORY", QVariant());
    }

    // "x" is only a placeholder and no such file is needed: absolutePath drops the last part, so
    // "/t/x" gives "/t".
    QString directory() const { return QFileInfo(filePath(QStringLiteral("x"))).absolutePath(); }

    // A race database file as the program makes one, holding one race of
    // the configuration; returns its path.
    QString makeRaceFile(const QString& fileName, const QString& raceName,
                         const QString& idConfiguration = QStringLiteral("SI_AS"))
    {
        const QString path = filePath(fileName);
        // The name is set before the pool opens, because the pool then works on this file and the
        // insert below lands in it. The connections are closed again before the path is returned,
        // so the model meets a finished file.
        setProperty("DATABASE_NAME", path);
        Dal_QxORM::openPool();
        exec(QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, ?, ?)"),
             {newKey(), idConfiguration, raceName});
        Dal_QxORM::closeAllDatabases();
        return path;
    }

    // Reads one role from top to bottom. A null value becomes an empty string, so null and empty
    // look the same here.
    static QStringList column(const QAbstractItemModel& model, int role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(model.index(row, 0).data(role).toString());
        return values;
    }

    // Gives bare file names, sorted; a caller has to pass them through filePath before touching
    // the files.
    QStringList raceFiles() const
    {
        return QDir(directory()).entryList({QStringLiteral("QivProDB*.qdb")}, QDir::Files, QDir::Name);
    }
};

TEST_F(RaceFileModelTest, ListsTheRacesOfTheRaceFilesOfTheDirectory)
{
    const QString first = makeRaceFile("QivProDB_2026-01-01_10.00.00.000.qdb", "Downhill");
    const QString second = makeRaceFile("QivProDB_2026-01-02_10.00.00.000.qdb", "Relay", "SW_MA");
    // Matches the file name pattern but holds no database. It must be passed over without costing
    // the other two files their rows.
    writeFile(filePath("QivProDB_2026-01-03_10.00.00.000.qdb"), "not a database");

    RacesFileSystemListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    EXPECT_EQ(column(model, RacesFileSystemListModel::RaceNameRole), QStringList({"Downhill", "Relay"}));
    EXPECT_EQ(column(model, RacesFileSystemListModel::PathRole), QStringList({first, second}));
    EXPECT_EQ(column(model, RacesFileSystemListModel::IdProgramRole), QStringList({"SI", "SW"}));
    // The index shown counts from 1, while rows count from 0.
    EXPECT_EQ(column(model, RacesFileSystemListModel::IndexRole), QStringList({"1", "2"}));
    EXPECT_EQ(model.data(1, RacesFileSystemListModel::IdConfigurationRole), "SW_MA");
    // Rows 0 and 1 exist, so row 2 is the first one past the end and gives an invalid value.
    EXPECT_FALSE(model.data(2, RacesFileSystemListModel::RaceNameRole).isValid());

    QJSEngine engine;
    const QJSValue entry = model.get(1, engine.newObject());
    EXPECT_EQ(entry.property("RaceName").toString(), "Relay");
    EXPECT_EQ(entry.property("Path").toString(), second);
    // The category was never stored and arrives as an empty string, not as "null" or "undefined".
    // A row past the end, checked next, leaves the property undefined.
    EXPECT_EQ(entry.property("Category").toString(), "");
    EXPECT_TRUE(model.get(5, engine.newObject()).property("RaceName").isUndefined());
}

TEST_F(RaceFileModelTest, ANewRaceGetsTheNextFreeNameOfItsProgram)
{
    struct Case {
        const char* name;
        QStringList siRaces;
        QStringList otherRaces;
        const char* expected;
    };
    // The expected names fit a count that starts at the program's own races plus one and goes up
    // while the name is taken. One race "Race #2" makes the start 2, which is taken, so 3 is next.
    // With no "SI" race the start is 1, but the "SW" race holds that name, so the result is 2.
    const Case cases[] = {
        {"no race at all", {}, {}, "Race #1"},
        {"two races of the program", {"Race #1", "Race #2"}, {}, "Race #3"},
        {"the first candidate is taken", {"Race #2"}, {}, "Race #3"},
        {"taken by another program", {}, {"Race #1"}, "Race #2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would add to the count and take names.
        for (const QString& file : raceFiles())
            QFile::remove(filePath(file));
        // One counter serves both loops, so the files of the two programs never share a name
        // within a case.
        int n = 0;
        for (const QString& race : c.siRaces)
            makeRaceFile(QStringLiteral("QivProDB_%1.qdb").arg(++n), race);
        for (const QString& race : c.otherRaces)
            makeRaceFile(QStringLiteral("QivProDB_%1.qdb").arg(++n), race, "SW_MA");
        RacesFileSystemListModel model(nullptr, {}, true);
        EXPECT_EQ(model.getNewRaceName("Race", "SI"), c.expected);
    }
}

TEST_F(RaceFileModelTest, CreatesANewRaceFileWithTheNextFreeNameAndDeletesAnother)
{
    makeRaceFile("QivProDB_2026-01-01_10.00.00.000.qdb", "Slalom #1");
    const QString kept = makeRaceFile("QivProDB_2026-01-02_10.00.00.000.qdb", "Slalom #2");
    RacesFileSystemListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    ModelSignals announced(model);

    const QString name = model.getNewRaceName("Slalom", "SI");
    ASSERT_EQ(name, "Slalom #3");
    // The file is made after the model was built, so its row can only come from the addFromFile
    // call below.
    const QString created = makeRaceFile("QivProDB_2026-01-03_10.00.00.000.qdb", name);
    const EntityPtr<Race> race = model.addFromFile(created);
    ASSERT_TRUE(race);
    EXPECT_EQ(race->property("Path").toString(), created);
    EXPECT_EQ(column(model, RacesFileSystemListModel::RaceNameRole),
              QStringList({"Slalom #1", "Slalom #2", "Slalom #3"}));
    // The added row counts at once: three races are listed, so the next number is 4.
    EXPECT_EQ(model.getNewRaceName("Slalom", "SI"), "Slalom #4");

    // The row's own file goes, whatever path the caller names.
    const QVariant idRace = model.data(0, RacesFileSystemListModel::IdRaceRole);
    const QString first = model.data(0, RacesFileSystemListModel::PathRole).toString();
    // Drops what adding the row announced, leaving only the signals of the removal.
    announced.seen.clear();
    EXPECT_TRUE(model.remove(idRace, kept));
    EXPECT_EQ(announced.seen, QStringList({"remove 0-0"}));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(column(model, RacesFileSystemListModel::RaceNameRole), QStringList({"Slalom #2", "Slalom #3"}));

    // A key in no row deletes nothing.
    EXPECT_TRUE(model.remove(QVariant(newKey()), kept));
    // The answer is true although nothing was deleted, so the count of files is what proves it:
    // the second and the third are still there.
    EXPECT_EQ(raceFiles().size(), 2);
}

TEST_F(RaceFileModelTest, AFileWithoutARaceNeverBecomesARow)
{
    makeRaceFile("QivProDB_2026-01-01_10.00.00.000.qdb", "Downhill");
    RacesFileSystemListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    const QString noRaces = filePath("QivProDB_2026-01-02_10.00.00.000.qdb");
    // This is a valid database without a Races table, a different case from a file that is no
    // database at all.
    sqlite3(noRaces, "CREATE TABLE Notes (id integer)");

    EXPECT_FALSE(model.addFromFile(noRaces));
    EXPECT_FALSE(model.addFromFile(filePath("missing.qdb")));
    EXPECT_FALSE(model.addQmlObject({{"RaceName", "No file"}}));
    EXPECT_FALSE(model.addQmlObject({{"RaceName", "Gone"}, {"Path", filePath("missing.qdb")}}));
    EXPECT_FALSE(model.updateQmlObject({{"idRace", newKey()}, {"Path", noRaces}}));
    EXPECT_EQ(model.rowCount(), 1);
    // SQLite creates a missing file when it opens one for writing, so a failed attempt could leave
    // an empty database behind.
    EXPECT_FALSE(QFile::exists(filePath("missing.qdb")));
}

TEST_F(RaceFileModelTest, ARaceFieldIsWrittenOnlyWhenItChanges)
{
    const QString path = makeRaceFile("QivProDB_2026-01-01_10.00.00.000.qdb", "Downhill");
    RacesFileSystemListModel model(nullptr, {}, true);
    CheckedModel checked(&model);
    const QByteArray file = readFile(path);
    ModelSignals announced(model);

    // Three refusals: the name is the one already there, and neither the index nor the path is
    // taken from a caller. None of them may announce a change.
    EXPECT_FALSE(model.setData(model.index(0), "Downhill", RacesFileSystemListModel::RaceNameRole));
    EXPECT_FALSE(model.setData(model.index(0), 1, RacesFileSystemListModel::IndexRole));
    EXPECT_FALSE(model.setData(model.index(0), "X", RacesFileSystemListModel::PathRole));
    EXPECT_TRUE(announced.seen.isEmpty());

    // The store reads the race from its file again: the file's values win,
    // and the file is never written.
    EXPECT_TRUE(model.setData(model.index(0), "Juniors", RacesFileSystemListModel::CategoryRole));
    // The change is announced although the row ends up with the old value, because the race is
    // read again from its file after the call.
    EXPECT_EQ(announced.seen, QStringList({"changed 0-0"}));
    EXPECT_EQ(model.index(0).data(RacesFileSystemListModel::CategoryRole).toString(), "");
    model.updateRaceName(model.data(0, RacesFileSystemListModel::IdRaceRole), "Super G");
    EXPECT_EQ(model.data(0, RacesFileSystemListModel::RaceNameRole), "Downhill");
    // Compares the whole file byte by byte, so even a write that left the same values could show
    // up.
    EXPECT_EQ(readFile(path), file);
}

} // namespace
