#include "applicationfixture.h"

#include "biz/raceslistmodelex.h"
#include "biz/racesfilesystemlistmodel.h"
#include "core/clock.h"
#include "core/entities/race.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "events/eventslistmodelex.h"
#include "events/timingprogramregistry.h"
#include "race/runningrace.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// The application object after init, with a data directory of its own that
// is also where its race database files go.
class RaceDatabaseLifecycle : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        qApp->setProperty("DB_DIR", dataDirectory());
        qApp->setProperty("DATABASE_DIRECTORY", dataDirectory());
        init();
    }

    void TearDown() override
    {
        ApplicationFixture::TearDown();
        Dal_QxORM::closeAllDatabases();
        UI::Clock::reset();
        for (const char* name : {"DB_DIR", "DATABASE_DIRECTORY", "DATABASE_NAME"})
            qApp->setProperty(name, QVariant());
    }

    // A new race database with an open race, as the new-race form leaves it.
    QString createRace(const QString& name = QStringLiteral("Downhill"))
    {
        application().newDatabase();
        const QVariantMap race = {{"idConfiguration", "SI_AS"}, {"RaceName", name}};
        EXPECT_TRUE(application().raceFiles().racesModel()->addQmlObject(race, true, QString(), false));
        EXPECT_TRUE(application().isRaceExist());
        return application().databaseFileName();
    }

    QStringList databaseFiles() const
    {
        return QDir(dataDirectory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString openRaceName() const
    {
        const auto race = UI::applicationInstance->runningRace();
        return race && race->race() ? race->race()->RaceName() : QString();
    }

    QAbstractItemModel& raceFiles()
    {
        return *qobject_cast<QAbstractItemModel*>(application().racesFileSystemListModel());
    }

    QStringList listedPaths()
    {
        QStringList paths;
        for (int row = 0; row < raceFiles().rowCount(); ++row)
            paths << raceFiles().index(row, 0).data(Biz::RacesFileSystemListModel::PathRole).toString();
        return paths;
    }

    // A race made on the screens: type, configuration, data, confirmed.
    QString createRaceOnScreen(const QString& name, const QString& date = QStringLiteral("15/03/2026"),
                               const QString& idConfiguration = QStringLiteral("SI_NS"))
    {
        EXPECT_TRUE(application().beginNewRace());
        const QString file = application().databaseFileName();
        EXPECT_TRUE(application().createNewRace(name, date, idConfiguration));
        return file;
    }

    QTemporaryDir elsewhere;
};

TEST_F(RaceDatabaseLifecycle, ANewRaceFileIsNamedFromItsCreationTimeAndRemembered)
{
    UI::Clock::setFixed(QDateTime(QDate(2026, 2, 2), QTime(14, 5, 9, 123)));
    EXPECT_EQ(application().getNewDatabaseFileName(), "QivProDB_2026-02-02_14.05.09.123.qdb");

    const QString file = createRace();
    EXPECT_EQ(file, QDir(dataDirectory()).filePath("QivProDB_2026-02-02_14.05.09.123.qdb"));
    EXPECT_EQ(application().databaseName(), "QivProDB_2026-02-02_14.05.09.123.qdb");
    EXPECT_EQ(application().lastRaceDB(), file);
    EXPECT_EQ(settings.read("LastRaceDB").toString(), file);
    EXPECT_EQ(sqlite3(file, "SELECT SoftwareName FROM Softwares WHERE SoftwareName <> 'QivDB'"), "Firmware");
    EXPECT_EQ(openRaceName(), "Downhill");

    // A second file in the same millisecond takes the next one, not the
    // first file's place.
    application().closeRace();
    EXPECT_EQ(QFileInfo(createRace()).fileName(), "QivProDB_2026-02-02_14.05.09.124.qdb");
}

TEST_F(RaceDatabaseLifecycle, ClosingARaceKeepsItsFileUnlessAskedToDeleteIt)
{
    const QString kept = createRace();
    QSignalSpy closed(&application(), &Application::raceIsClosed);
    EXPECT_TRUE(application().closeRace());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_TRUE(application().databaseFileName().isEmpty());
    EXPECT_TRUE(application().raceCorrectlyClosed());

    // Without a race nothing happens but the first marker.
    LogCapture log;
    EXPECT_TRUE(application().closeRace(true));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(log.messages().filter("********"), QStringList{"********Init closeRace********"});

    const QString deleted = createRace();
    EXPECT_TRUE(application().closeRace(true));
    EXPECT_FALSE(QFile::exists(deleted));
    EXPECT_TRUE(QFile::exists(kept));
}

// The documents read the open race's names without asking whether they
// exist: each is in the root context from the start, null while no race is
// open, the race's object while one is, and null again once it closes.
TEST_F(RaceDatabaseLifecycle, TheRacesNamesReadNullBeforeAndAfterTheRaceAndItsObjectsWhileItRuns)
{
    QStringList names = UI::TimingProgramRegistry::contextNames();
    for (const char* const* name = UI::RunningRace::ownedObjectNames; *name; ++name)
        names << QLatin1String(*name);
    names << QStringLiteral("currentRace");
    ASSERT_TRUE(names.contains(QStringLiteral("prgPsegStart")));
    ASSERT_TRUE(names.contains(QStringLiteral("EventsModel")));
    const auto expectAllNull = [this, &names] {
        for (const QString& name : qAsConst(names)) {
            const QVariant value = engine().rootContext()->contextProperty(name);
            EXPECT_TRUE(value.isValid()) << name.toStdString();
            EXPECT_EQ(value.value<QObject*>(), nullptr) << name.toStdString();
        }
    };
    {
        SCOPED_TRACE("before the race");
        expectAllNull();
    }

    createRace();
    const QSharedPointer<UI::RunningRace> race = UI::applicationInstance->runningRace();
    ASSERT_TRUE(race);
    EXPECT_EQ(contextObject("currentRace"), race.data());
    EXPECT_NE(contextObject("prgPsegStart"), nullptr);
    // A single-start race has every model but the swimming edit page's.
    for (const char* const* name = UI::RunningRace::ownedObjectNames; *name; ++name) {
        if (QLatin1String(*name) != QLatin1String("EditResultsListModel")) {
            EXPECT_NE(contextObject(*name), nullptr) << *name;
        }
    }
    EXPECT_EQ(contextObject("EventsModel"), race->eventsModel());

    ASSERT_TRUE(application().closeRace());
    SCOPED_TRACE("after the race");
    expectAllNull();
}

TEST_F(RaceDatabaseLifecycle, DeletingRemovesTheFileThatWasOpenWhereverItLies)
{
    // A race file loaded from elsewhere, with a namesake in the database
    // directory that must survive.
    const QString own = createRace();
    application().closeRace();
    const QString loaded = elsewhere.filePath(QFileInfo(own).fileName());
    ASSERT_TRUE(QFile::copy(own, loaded));

    ASSERT_TRUE(application().loadDatabase(loaded));
    EXPECT_EQ(application().lastRaceDB(), loaded);
    application().deleteDatabase();
    EXPECT_FALSE(QFile::exists(loaded));
    EXPECT_TRUE(QFile::exists(own));

    ASSERT_TRUE(application().loadDatabase(own));
    ASSERT_TRUE(application().raceFiles().racesModel()->refresh());
    ASSERT_TRUE(application().raceFiles().racesModel()->loadFromIdRace(application().raceFiles().racesModel()->at(0)->idRace()));
    ASSERT_TRUE(QFile::copy(own, loaded));
    EXPECT_TRUE(application().closeRace(true));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(loaded));
}

// A new race abandoned on its forms is deleted while it runs: the race is
// closed before its file goes, so nothing is left running on a removed file
// and nothing makes the file anew.
TEST_F(RaceDatabaseLifecycle, DeletingTheFileOfARunningRaceClosesTheRaceFirst)
{
    const QString kept = createRace(QStringLiteral("Kept"));
    application().closeRace();
    const QString abandoned = createRace(QStringLiteral("Abandoned"));
    QSignalSpy closed(&application(), &Application::raceIsClosed);

    application().deleteDatabase();
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(application().databaseFileName().isEmpty());
    EXPECT_FALSE(Dal_QxORM::DbPool::instance().hasOpenConnections());
    // Whatever asks for the race database now finds none.
    EXPECT_TRUE(application().closeRace());
    EXPECT_EQ(databaseFiles(), QStringList{QFileInfo(kept).fileName()});
    EXPECT_FALSE(QFile::exists(abandoned));
}

// Another file is never opened beneath a running race: the race is closed
// first and its file kept, whichever way the other file comes.
TEST_F(RaceDatabaseLifecycle, OpeningAnotherFileClosesTheRunningRaceAndKeepsItsFile)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> open;
    };
    const Case cases[] = {
        {"new file", [this](const QString&) { application().newDatabase(); }},
        {"loaded file", [this](const QString& other) { EXPECT_TRUE(application().loadDatabase(other)); }},
    };
    const QString other = createRace(QStringLiteral("Other"));
    application().closeRace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString running = createRace(QStringLiteral("Running"));
        QSignalSpy closed(&application(), &Application::raceIsClosed);
        c.open(other);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(application().isRaceExist());
        EXPECT_NE(application().databaseFileName(), running);
        EXPECT_TRUE(QFile::exists(running));
        EXPECT_TRUE(application().raceCorrectlyClosed());
        application().closeDatabase();
    }
}

// Loading what cannot be loaded reports it and makes no file. A missing
// file changes nothing; a file that fails to open leaves nothing open behind
// the names of the application, and is not offered for recovery.
TEST_F(RaceDatabaseLifecycle, AFileThatCannotBeLoadedIsReportedAndLeavesNothingHalfOpen)
{
    const QString race = createRace();
    application().closeRace();
    const QString notADatabase = elsewhere.filePath("notes.qdb");
    writeFile(notADatabase, "Bib;Name\n1;Ann\n");
    const QString missing = elsewhere.filePath("missing.qdb");
    struct Case {
        QString path;
        bool previousStaysOpen;
    };
    for (const Case& c : {Case{missing, true}, Case{notADatabase, false}}) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_TRUE(application().loadDatabase(race));
        EXPECT_FALSE(application().loadDatabase(c.path));
        EXPECT_EQ(application().databaseFileName(), c.previousStaysOpen ? race : QString());
        EXPECT_EQ(application().raceFiles().racesModel() != nullptr, c.previousStaysOpen);
        EXPECT_EQ(Dal_QxORM::DbPool::instance().hasOpenConnections(), c.previousStaysOpen);
        EXPECT_EQ(application().lastRaceDB(), race);
        application().closeDatabase();
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(readFile(notADatabase), "Bib;Name\n1;Ann\n");
    EXPECT_EQ(databaseFiles(), QStringList{QFileInfo(race).fileName()});
    EXPECT_TRUE(application().recoverLastRace());
}

// The start and the main window both ask for the recovery: the second call
// must leave the reopened race and its database as they are.
TEST_F(RaceDatabaseLifecycle, RecoveryReopensTheLastRaceOnceHoweverOftenItIsAsked)
{
    const QString file = createRace(QStringLiteral("Slalom"));
    application().closeRace();
    ASSERT_FALSE(application().isRaceExist());
    ASSERT_EQ(application().lastRaceDB(), file);

    ASSERT_TRUE(application().recoverLastRace());
    EXPECT_EQ(openRaceName(), "Slalom");
    EXPECT_EQ(application().databaseFileName(), file);
    const auto recovered = UI::applicationInstance->runningRace();
    const auto* models = application().raceFiles().racesModel();

    EXPECT_TRUE(application().recoverLastRace());
    EXPECT_EQ(UI::applicationInstance->runningRace(), recovered);
    EXPECT_EQ(application().raceFiles().racesModel(), models);

    // With the file gone there is nothing to reopen, and the operator is told.
    application().closeRace();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(application().recoverLastRace());
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_TRUE(application().lastRaceDB().isEmpty());
}

TEST_F(RaceDatabaseLifecycle, ARaceCloseThatDoesNotFinishIsWaitedForBoundedlyWhileEventsAreServed)
{
    UI::Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    struct Case {
        const char* name;
        std::function<void()> duringTheWait;
        bool finished;
    };
    const Case cases[] = {
        {"finished late by a queued call", [this] { application().setIsRaceClosing(false); }, true},
        {"never finished", [] { UI::Clock::advance(UI::RaceFiles::RaceCloseTimeoutMs); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = createRace();
        // The race's close leaves the flag set, as a race whose workers are
        // still ending would.
        bool held = false;
        const QMetaObject::Connection hold = QObject::connect(&application(), &Application::isRaceClosingChanged, [&] {
            if (!application().isRaceClosing() && !held) {
                held = true;
                application().setIsRaceClosing(true);
            }
        });
        // Again at every turn of the event loop: closing the race may serve
        // events before the wait begins.
        QTimer during;
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, c.duringTheWait);
        during.start();
        LogCapture log;
        EXPECT_EQ(application().closeRace(true), c.finished);
        during.stop();
        QObject::disconnect(hold);
        EXPECT_FALSE(application().isRaceExist());
        EXPECT_EQ(log.messages().filter("did not finish closing").isEmpty(), c.finished);
        // A race that may still write keeps its file.
        EXPECT_EQ(QFile::exists(file), !c.finished);
        application().setIsRaceClosing(false);
    }
}

TEST_F(RaceDatabaseLifecycle, AnExportedRaceComesBackThroughImport)
{
    const QString original = createRace(QStringLiteral("Giant slalom"));
    const QVariant idRace = UI::applicationInstance->runningRace()->race()->idRace();
    const QString exported = elsewhere.filePath("exported.qdb");
    ASSERT_TRUE(application().exportDB(exported));
    EXPECT_EQ(sqlite3(exported, "SELECT quote(SoftwareName) FROM Softwares WHERE idSoftware = "
                                "'00000000-0000-0000-0000-000000000000'"),
              "''");
    EXPECT_EQ(application().databaseExportDirectory(), elsewhere.path());
    EXPECT_TRUE(application().closeRace(true));
    EXPECT_FALSE(QFile::exists(original));

    const QByteArray exportedBytes = readFile(exported);
    ASSERT_TRUE(application().importDB(exported));
    EXPECT_EQ(readFile(exported), exportedBytes);
    const QString imported = application().databaseFileName();
    EXPECT_EQ(QFileInfo(imported).path(), dataDirectory());
    EXPECT_TRUE(QFileInfo(imported).fileName().startsWith("QivProDB_"));
    EXPECT_EQ(openRaceName(), "Giant slalom");
    EXPECT_EQ(UI::applicationInstance->runningRace()->race()->idRace(), idRace);
    EXPECT_EQ(application().lastRaceDB(), imported);
    auto* files = qobject_cast<QAbstractItemModel*>(application().racesFileSystemListModel());
    ASSERT_EQ(files->rowCount(), 1);
    EXPECT_EQ(files->index(0, 0).data(Biz::RacesFileSystemListModel::PathRole).toString(), imported);
    EXPECT_EQ(application().getLastRace().property("Path").toString(), imported);

    // The exported file is the open race's own file: refused, nothing lost.
    // Nor does another file go onto it, whatever its name there.
    const QByteArray importedBytes = readFile(imported);
    for (const QString& destination : {imported, QFileInfo(imported).path() + "/./" + QFileInfo(imported).fileName()}) {
        EXPECT_FALSE(application().exportDB(imported, destination));
        EXPECT_FALSE(application().exportDB(exported, destination));
        EXPECT_EQ(readFile(imported), importedBytes);
    }
}

TEST_F(RaceDatabaseLifecycle, ForeignAndHostileFilesAreRefusedWithTheirReasonAndLeaveNothing)
{
    const QString raceFile = createRace();
    application().exportDB(elsewhere.filePath("race.qdb"));
    application().closeRace(true);
    const QByteArray race = readFile(elsewhere.filePath("race.qdb"));
    ASSERT_GT(race.size(), 8192);
    const QString lastRace = application().lastRaceDB();

    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", [](const QString& file) { writeFile(file, "Bib;Name\n1;Ann\n"); },
         "not a race database"},
        {"truncated", [&](const QString& file) { writeFile(file, race.left(race.size() / 2)); }, "damaged"},
        {"another application's database",
         [](const QString& file) { sqlite3(file, "CREATE TABLE Notes (id integer, text text)"); },
         "not a race database"},
        // The race deleted as the program deletes it, with its rows: rows
        // left without their race would be refused earlier, as damage.
        {"a database without a race",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "PRAGMA foreign_keys = ON; DELETE FROM Races");
         },
         "holds no race"},
        // Before the check knew the schema, this trigger held the import for
        // ever when the signature row was removed.
        {"a trigger that never ends",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "CREATE TRIGGER Endless BEFORE DELETE ON Softwares BEGIN SELECT count(*) FROM (WITH "
                           "RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END");
         },
         "does not make"},
        {"an extra view",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "CREATE VIEW AllEvents AS SELECT * FROM Events");
         },
         "does not make"},
        {"an extra index",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "CREATE INDEX idxTicks ON Events (Ticks)");
         },
         "does not make"},
        {"a future schema version",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "UPDATE Softwares SET MajorVersion = 2 WHERE SoftwareName = 'QivDB'");
         },
         "newer than this program knows"},
        // Rows written while the index was stored as one that takes none:
        // only the full integrity check sees the index lack them.
        {"an index that lacks rows of its table",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || ' WHERE 0' WHERE name = "
                           "'idxRankings'; PRAGMA writable_schema = RESET; INSERT INTO Rankings (idRanking, "
                           "idRankingSet, BibNumber, Run, LogicalChannel) VALUES ('k1', 'k', 1, 1, 1); PRAGMA "
                           "writable_schema = ON; UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 8) "
                           "WHERE name = 'idxRankings'");
         },
         "damaged: row 1 missing from index idxRankings"},
        {"a table that lost its NOT NULLs",
         [&](const QString& file) {
             writeFile(file, race);
             sqlite3(file, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, ' NOT NULL', '') "
                           "WHERE name = 'Athletes'");
         },
         "Athletes.idAthlete: NOT NULL dropped; Athletes.idRace: NOT NULL dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = elsewhere.filePath(QStringLiteral("%1.qdb").arg(c.name));
        c.make(source);
        const QStringList before = databaseFiles();
        QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);

        EXPECT_FALSE(application().importDB(source));
        EXPECT_EQ(databaseFiles(), before);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.at(0).at(0).toString().contains(c.reason)) << messages.at(0).at(0).toString().toStdString();
        EXPECT_FALSE(application().isRaceExist());
        EXPECT_EQ(application().lastRaceDB(), lastRace);
        EXPECT_EQ(settings.read("LastRaceDB").toString(), lastRace);
        EXPECT_EQ(qobject_cast<QAbstractItemModel*>(application().racesFileSystemListModel())->rowCount(), 0);
    }
    EXPECT_FALSE(QFile::exists(raceFile));
}

TEST_F(RaceDatabaseLifecycle, TheImportShowsHowFarItIsAndEscapeCancelsIt)
{
    createRace();
    const QString exported = elsewhere.filePath("race.qdb");
    ASSERT_TRUE(application().exportDB(exported));
    application().closeRace(true);

    QSignalSpy overlay(&application(), &Application::waitPleaseChanged);
    QSignalSpy steps(&application(), &Application::info1WaitPleaseChanged);
    ASSERT_TRUE(application().importDB(exported));
    ASSERT_GE(overlay.count(), 2);
    EXPECT_EQ(overlay.first(), (QVariantList{true, true, true}));
    EXPECT_EQ(overlay.last(), (QVariantList{false, false, false}));
    QStringList shown;
    for (const QVariantList& step : qAsConst(steps))
        shown << step.at(0).toString();
    EXPECT_TRUE(shown.contains("Checking the race database file")) << shown.join(',').toStdString();
    application().closeRace(true);

    // Escape pressed while the file is checked.
    const QStringList before = databaseFiles();
    const QString lastRace = application().lastRaceDB();
    QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    QCoreApplication::postEvent(qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(application().importDB(exported));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Import refused: Cancelled");
    EXPECT_EQ(databaseFiles(), before);
    EXPECT_EQ(application().lastRaceDB(), lastRace);
    EXPECT_FALSE(application().isRaceExist());
}

// The new-race pages: the race type makes the race's database, its
// configurations are read from it, and the confirmed data make the race,
// which opens, is remembered and joins the race list.
TEST_F(RaceDatabaseLifecycle, ARaceMadeOnTheScreensIsStoredWithItsDataAndOpened)
{
    ASSERT_TRUE(application().beginNewRace());
    const QString file = application().databaseFileName();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(application().isNewRacePending());
    // A second start of the same creation keeps its database.
    EXPECT_TRUE(application().beginNewRace());
    EXPECT_EQ(application().databaseFileName(), file);
    EXPECT_EQ(QDir(dataDirectory()).entryList({"*.qdb"}, QDir::Files), QStringList{QFileInfo(file).fileName()});

    QStringList offered;
    for (const QVariant& configuration : application().getProgramConfigurations("SI"))
        offered << configuration.toMap().value("idConfiguration").toString();
    // This edition's configurations of the program, in their order; not the
    // other edition's "SI_TW".
    EXPECT_EQ(offered, (QStringList{"SI_AS", "SI_NS", "SI_EN", "SI_TR", "SI_RE", "SI_PU", "SI_CY"}));

    QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    ASSERT_TRUE(application().createNewRace("  Nordic sprint ", "15/03/2026", "SI_NS"));
    EXPECT_EQ(sqlite3(file, "SELECT count(*) || ' ' || RaceName || ' ' || idConfiguration || ' ' || date(RaceDate) "
                            "FROM Races"),
              "1 Nordic sprint SI_NS 2026-03-15");
    EXPECT_EQ(openRaceName(), "Nordic sprint");
    EXPECT_FALSE(application().isNewRacePending());
    EXPECT_EQ(application().lastRaceDB(), file);
    EXPECT_EQ(settings.read("LastRaceDB").toString(), file);
    EXPECT_FALSE(application().raceCorrectlyClosed());
    EXPECT_EQ(listedPaths(), QStringList{file});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Race open: Nordic sprint");
    EXPECT_EQ(messages.at(0).at(2).toString(), "#007743");

    // Going home from the pages of a race that exists gives nothing up.
    application().abandonNewRace();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(application().isRaceExist());
}

// Data that would make no usable race are refused with their reason; the
// creation stays open for the operator to correct, and nothing is stored.
TEST_F(RaceDatabaseLifecycle, RaceDataThatMakeNoRaceAreRefusedAndStoreNothing)
{
    // Without a creation begun, nothing is added to whatever file is open.
    QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    EXPECT_FALSE(application().createNewRace("Downhill", "15/03/2026", "SI_AS"));
    EXPECT_EQ(databaseFiles(), QStringList());

    ASSERT_TRUE(application().beginNewRace());
    const QString file = application().databaseFileName();
    struct Case {
        const char* name;
        const char* date;
        const char* idConfiguration;
        const char* reason;
    };
    const Case cases[] = {
        {"", "15/03/2026", "SI_AS", "Insert the race name"},
        {"   ", "15/03/2026", "SI_AS", "Insert the race name"},
        {"Downhill", "", "SI_AS", "Error in inserting date"},
        {"Downhill", "//", "SI_AS", "Error in inserting date"},
        {"Downhill", "31/02/2026", "SI_AS", "Error in inserting date"},
        {"Downhill", "15/13/2026", "SI_AS", "Error in inserting date"},
        {"Downhill", "15/03/2026", "XX_XX", "The race could not be created"},
        {"Downhill", "15/03/2026", "", "The race could not be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.date + "|" + c.idConfiguration);
        messages.clear();
        EXPECT_FALSE(application().createNewRace(c.name, c.date, c.idConfiguration));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.at(0).at(0).toString(), c.reason);
        EXPECT_EQ(messages.at(0).at(2).toString(), "#d12f2f");
        EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Races"), "0");
        EXPECT_FALSE(application().isRaceExist());
        EXPECT_TRUE(application().isNewRacePending());
    }
    EXPECT_TRUE(listedPaths().isEmpty());

    ASSERT_TRUE(application().createNewRace("Downhill", "15/03/2026", "SI_AS"));
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM Races"), "1");
}

// The date is read as the date field of the configured format shows it.
TEST_F(RaceDatabaseLifecycle, TheRaceDateIsReadInTheConfiguredDateFormat)
{
    struct Case {
        Qiv3Enum::DateFormat format;
        const char* typed;
    };
    const Case cases[] = {
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY, "15/03/2026"},
        {Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, "03/15/2026"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT, "15.03.2026"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE, "15-03-2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        application().setDateFormatSetting(c.format);
        const QString file = createRaceOnScreen("Slalom", c.typed);
        EXPECT_EQ(sqlite3(file, "SELECT date(RaceDate) FROM Races"), "2026-03-15");
        application().closeRace();
    }
    application().setDateFormatSetting(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY);
}

// Going home from the configuration or race-data page gives the creation
// up: its file goes, and nothing else.
TEST_F(RaceDatabaseLifecycle, GivingUpANewRaceDeletesItsFileOnly)
{
    const QString kept = createRaceOnScreen("Kept");
    application().closeRace();
    ASSERT_TRUE(application().beginNewRace());
    const QString abandoned = application().databaseFileName();
    ASSERT_TRUE(QFile::exists(abandoned));

    application().abandonNewRace();
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_EQ(databaseFiles(), QStringList{QFileInfo(kept).fileName()});
    EXPECT_TRUE(application().databaseFileName().isEmpty());
    EXPECT_FALSE(Dal_QxORM::DbPool::instance().hasOpenConnections());
    EXPECT_FALSE(application().isNewRacePending());
    EXPECT_EQ(application().lastRaceDB(), kept);
    EXPECT_EQ(listedPaths(), QStringList{kept});

    // Again, or with no creation at all, it touches nothing: not the race
    // loaded meanwhile either.
    application().abandonNewRace();
    ASSERT_TRUE(application().loadDatabase(kept));
    application().abandonNewRace();
    EXPECT_EQ(application().databaseFileName(), kept);
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(RaceDatabaseLifecycle, ARecalledRaceOpensAndIsRememberedAndAFileWithoutRaceIsNot)
{
    const QString first = createRaceOnScreen("First");
    const QString second = createRaceOnScreen("Second");
    ASSERT_EQ(openRaceName(), "Second");

    QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    ASSERT_TRUE(application().recallRace(first));
    EXPECT_EQ(openRaceName(), "First");
    EXPECT_EQ(application().databaseFileName(), first);
    EXPECT_EQ(settings.read("LastRaceDB").toString(), first);
    EXPECT_FALSE(application().raceCorrectlyClosed());
    EXPECT_TRUE(QFile::exists(second));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Race open: First");

    // The open race again: it stays as it is.
    const auto open = UI::applicationInstance->runningRace();
    EXPECT_TRUE(application().recallRace(first));
    EXPECT_EQ(UI::applicationInstance->runningRace(), open);

    // A file that went away changes nothing; a file without a race is not
    // left open nor remembered as the last race.
    const QString missing = QDir(dataDirectory()).filePath("QivProDB_missing.qdb");
    messages.clear();
    EXPECT_FALSE(application().recallRace(missing));
    EXPECT_EQ(openRaceName(), "First");
    const QString raceless = QDir(dataDirectory()).filePath("QivProDB_raceless.qdb");
    ASSERT_TRUE(QFile::copy(second, raceless));
    sqlite3(raceless, "DELETE FROM Races");
    EXPECT_FALSE(application().recallRace(raceless));
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_TRUE(application().databaseFileName().isEmpty());
    EXPECT_EQ(application().lastRaceDB(), first);
    EXPECT_EQ(settings.read("LastRaceDB").toString(), first);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.at(1).at(0).toString(), "Error to load database");
}

// A race deleted from the list is the file of that row, also when another
// file holds the same race; the open race is closed before its file goes.
TEST_F(RaceDatabaseLifecycle, DeletingARaceOfTheListRemovesThatFileOnly)
{
    const QString first = createRaceOnScreen("First");
    application().closeRace();
    const QString copy = QDir(dataDirectory()).filePath("QivProDB_zcopy.qdb");
    ASSERT_TRUE(QFile::copy(first, copy));
    const QString open = createRaceOnScreen("Open");
    const QString outside = elsewhere.filePath("QivProDB_outside.qdb");
    ASSERT_TRUE(QFile::copy(first, outside));
    ASSERT_TRUE(qobject_cast<Biz::RacesFileSystemListModel*>(&raceFiles())->refresh());
    ASSERT_EQ(raceFiles().rowCount(), 3);

    EXPECT_TRUE(application().deleteRace(copy));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(openRaceName(), "Open");

    // Only what the list shows.
    QSignalSpy messages(application().infoBarMessage(), &UI::InfoBarMessage::showInfoMessage);
    EXPECT_FALSE(application().deleteRace(outside));
    EXPECT_TRUE(QFile::exists(outside));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "The race is not in the list");

    EXPECT_TRUE(application().deleteRace(open));
    EXPECT_FALSE(QFile::exists(open));
    EXPECT_FALSE(application().isRaceExist());
    EXPECT_TRUE(application().lastRaceDB().isEmpty());
    EXPECT_EQ(settings.read("LastRaceDB").toString(), "");
    EXPECT_EQ(listedPaths(), QStringList{first});
    EXPECT_EQ(databaseFiles(), QStringList{QFileInfo(first).fileName()});
}

// A configuration file names the configuration it was saved from, and the
// program is the part of that name before "_". Reading it changes nothing.
TEST_F(RaceDatabaseLifecycle, AConfigurationFileNamesItsConfigurationAndProgram)
{
    const QString preset = QDir(elsewhere.path()).filePath("Preset.qiv");
    const QByteArray content = "<SettingsMap>\n    <IdConfiguration>SS_SK</IdConfiguration>\n</SettingsMap>\n";
    writeFile(preset, content);
    EXPECT_EQ(application().importIdConfiguration(preset), "SS_SK");
    EXPECT_EQ(application().importIdProgram(preset), "SS");
    EXPECT_EQ(readFile(preset), content);

    const QString broken = QDir(elsewhere.path()).filePath("Broken.qiv");
    writeFile(broken, "<SettingsMap><IdConfiguration>SS");
    EXPECT_EQ(application().importIdConfiguration(broken), "");
    EXPECT_EQ(readFile(broken), "<SettingsMap><IdConfiguration>SS");

    const QString missing = QDir(elsewhere.path()).filePath("Missing.qiv");
    EXPECT_EQ(application().importIdConfiguration(missing), "");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
} // namespace Kx::Qiv3::Test
