/*
 * Tests the life of the connection pool against real files: bootstrapping, the settings of each
 * connection, use from several threads, and what is left after a failure. Each test sets
 * application properties first, since openPool takes its script and trace setting from them, then
 * opens the pool and looks at the log, the pool's count and the file. A failed opening has to
 * leave the pool closed, so that a later one can succeed in the same process.
 */
#include "dbfixture.h"

#include "db/dbsession.h"
#include "testsupport.h"

#include <QFile>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <memory>

using namespace Kx::Qiv3;
using Kx::Qiv3::Exceptions::KxException;
using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::Test::readFile;
using Kx::Qiv3::Test::writeFile;
using Kx::Qiv3::Test::RaceDatabaseTest;

namespace {


// What one thread saw of its own pool connection.
struct ThreadConnection {
    QString name;
    // The values of foreign_keys, journal_mode and synchronous joined without separators, so
    // "1wal1" when all three are as wanted.
    QString pragmas;
    // Stays empty when the thread met no SQL error. The main thread reads it only after waiting
    // for the thread.
    QString error;
};

} // namespace

using OpenPool = RaceDatabaseTest;

TEST_F(OpenPool, BootstrapsANewFileOnceAndLeavesTheCallerConnected)
{
    {
        LogCapture capture;
        Dal_QxORM::openPool();
        EXPECT_TRUE(capture.messages().contains(QStringLiteral("Bootstrap DB ") + path()));
    }
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Softwares").toInt(), 1);

    Dal_QxORM::closeAllDatabases();
    LogCapture capture;
    // The file now has its tables, so this opening must not run the script again; a second run
    // would show in the log or as a second Softwares row.
    Dal_QxORM::openPool();
    EXPECT_TRUE(capture.messages().filter(QStringLiteral("Bootstrap DB")).isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM Softwares").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Configurations").toInt(), 56);
}

TEST_F(OpenPool, EveryConnectionEnforcesForeignKeysTheBootstrappingOneIncluded)
{
    Dal_QxORM::openPool();
    // SQLite keeps foreign_keys and synchronous per connection, not in the file, so each new
    // connection has to set them; a synchronous value of 1 means NORMAL.
    EXPECT_EQ(scalar("PRAGMA foreign_keys").toInt(), 1);
    EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(scalar("PRAGMA synchronous").toInt(), 1);
}

TEST_F(OpenPool, RefusesASecondOpeningAndLeavesThePoolClosed)
{
    Dal_QxORM::openPool();
    LogCapture capture;
    try {
        Dal_QxORM::openPool();
        FAIL() << "a second opening passed";
    } catch (const KxException& error) {
        EXPECT_EQ(error.message, QStringLiteral("DB pool already open"));
        // Has to stop the test when there is no cause, because rethrowing a null exception pointer
        // is undefined.
        ASSERT_TRUE(error.nested);
        try {
            std::rethrow_exception(error.nested);
        } catch (const KxException& cause) {
            EXPECT_EQ(cause.message, QStringLiteral("DB pool already open"));
        }
    }
    EXPECT_FALSE(Dal_QxORM::DbPool::instance().hasOpenConnections());
    // The error is nested in another with the same text, yet it may be logged only once.
    ASSERT_EQ(capture.types().count(QtCriticalMsg), 1);
    EXPECT_TRUE(capture.messages()
                    .filter(QStringLiteral("****Exception****  Kx::Qiv3::Dal_QxORM::openPool :  DB pool already open"))
                    .size() == 1);

    Dal_QxORM::openPool();
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1);
}

TEST_F(OpenPool, GivesEachThreadItsOwnSetUpConnectionAndServesThemAtOnce)
{
    Dal_QxORM::openPool();
    // The events written by the threads refer to this race, and with foreign keys enforced they
    // would be refused without it.
    insertRace(QStringLiteral("race"));
    const QString mainConnection = Dal_QxORM::DbPool::instance().getDatabase().connectionName();

    constexpr int Threads = 2;
    constexpr int EventsPerThread = 40;
    // Each thread signals ready once it has its connection and then waits for go. This holds all
    // connections open while the main thread counts them; otherwise a quick thread could already
    // have removed its own.
    QSemaphore ready;
    QSemaphore go;
    ThreadConnection seen[Threads];
    std::unique_ptr<QThread> threads[Threads];
    for (int t = 0; t < Threads; ++t) {
        // Everything is captured by reference except t, which the loop goes on changing. Each
        // thread writes only to its own element of seen, so no lock is needed.
        threads[t].reset(QThread::create([&, t] {
            try {
                const QSqlDatabase database = Dal_QxORM::DbPool::instance().getDatabase();
                seen[t].name = database.connectionName();
                seen[t].pragmas = scalar("PRAGMA foreign_keys").toString() + scalar("PRAGMA journal_mode").toString()
                                  + scalar("PRAGMA synchronous").toString();
                ready.release();
                go.acquire();
                for (int i = 0; i < EventsPerThread; ++i) {
                    Dal_QxORM::DbSession session;
                    QSqlQuery query = session.prepareQuery(
                        "INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, PhysicalChannel, "
                        "LogicalChannel, Flag) VALUES (:idEvent, 'race', :RowIndex, :BibNumber, 1, 0, 0, 0)");
                    // The thread number keeps the keys apart: event-0-0 to event-0-39 and
                    // event-1-0 to event-1-39.
                    query.bindValue(":idEvent", QStringLiteral("event-%1-%2").arg(t).arg(i));
                    query.bindValue(":RowIndex", i);
                    query.bindValue(":BibNumber", t);
                    session.callQuery(query);
                    // Reading after each insert mixes reads with the writes of the other thread.
                    scalar("SELECT count(*) FROM Events");
                }
            } catch (const Dal_QxORM::SqlError& error) {
                seen[t].error = error.text();
                // Without this, a thread that fails before its first signal would leave the main
                // thread waiting for ready without end.
                ready.release();
            }
            // Runs after success and after a caught error, on the thread that owns the connection;
            // the count of 1 at the end depends on it.
            Dal_QxORM::removeDatabaseByThread();
        }));
        threads[t]->start();
    }
    ready.acquire(Threads);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1 + Threads);
    go.release(Threads);
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(60000));

    QSet<QString> names{mainConnection};
    for (const ThreadConnection& connection : seen) {
        EXPECT_EQ(connection.error, QString());
        EXPECT_EQ(connection.pragmas, "1wal1");
        EXPECT_TRUE(connection.name.contains(path())) << connection.name.toStdString();
        names.insert(connection.name);
    }
    // Three different names, the main one and two more, show that no connection was shared.
    EXPECT_EQ(names.size(), 1 + Threads);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Events").toInt(), Threads * EventsPerThread);
    // The 2 * 40 = 80 inserts must leave 80 history rows too, one for each event.
    EXPECT_EQ(scalar("SELECT count(*) FROM HistoricalEvents").toInt(), Threads * EventsPerThread);
}

TEST_F(OpenPool, FailuresCloseThePoolAndLeaveTheFileAsItWas)
{
    struct Case {
        const char* name;
        QByteArray fileContent; // empty: no file
        QByteArray script;      // empty: the built-in script
        bool scriptMissing;
        const char* message; // the start of the error text
    };
    // The three cases fail at different points: the file itself cannot be read, the script is
    // absent so no table appears, and a script breaks at its second CREATE, before its COMMIT.
    const Case cases[] = {
        {"not a database", QByteArray(4096, 'x'), {}, false, "file is not a database"},
        {"unreadable script", {}, {}, true, "no such table: Softwares"},
        {"failing statement", {}, "BEGIN TRANSACTION;\r\nCREATE TABLE [A] ([x] int);\r\nCREATE TABLE [A] ([y] int);\r\n"
                                  "COMMIT;\r\n", false,
         "SQL: CREATE TABLE [A] ([y] int) table [A] already exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -wal and -shm files belong to a database in WAL mode; left over from the previous
        // case they would be taken together with the new file.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path() + suffix);
        if (!c.fileContent.isEmpty())
            writeFile(path(), c.fileContent);
        if (!c.script.isEmpty()) {
            writeFile(filePath("script.sql"), c.script);
            setProperty("DATABASE_SCRIPT", filePath("script.sql"));
        } else if (c.scriptMissing) {
            setProperty("DATABASE_SCRIPT", filePath("missing.sql"));
        }

        LogCapture capture;
        try {
            Dal_QxORM::openPool();
            ADD_FAILURE() << "opened";
        } catch (const KxException& error) {
            EXPECT_TRUE(error.message.startsWith(c.message)) << error.message.toStdString();
            EXPECT_TRUE(error.nested);
        }
        EXPECT_FALSE(Dal_QxORM::DbPool::instance().hasOpenConnections());
        EXPECT_EQ(capture.types().count(QtCriticalMsg), 1);
        // Foreign content must survive byte for byte. In the other cases the schema must be empty,
        // which shows that the first CREATE TABLE was undone with the rest.
        if (!c.fileContent.isEmpty())
            EXPECT_EQ(readFile(path()), c.fileContent);
        else
            EXPECT_EQ(sqlite3("SELECT count(*) FROM sqlite_master;"), "0");
        // Clears the property, so the next case uses the built-in script unless it sets its own.
        setProperty("DATABASE_SCRIPT", QVariant());
    }
}

TEST_F(OpenPool, AFileLeftWithoutTablesByAFailedBootstrapIsBootstrappedNextTime)
{
    // The script fails inside its open transaction, so table A is not kept, but the file remains.
    // The next opening must therefore judge by the tables and not by whether a file exists.
    writeFile(filePath("script.sql"), "BEGIN TRANSACTION;\r\nCREATE TABLE [A] ([x] int);\r\nbroken;\r\n");
    setProperty("DATABASE_SCRIPT", filePath("script.sql"));
    EXPECT_THROW(Dal_QxORM::openPool(), KxException);

    setProperty("DATABASE_SCRIPT", QVariant());
    Dal_QxORM::openPool();
    EXPECT_EQ(scalar("SELECT count(*) FROM Programs").toInt(), 11);
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name = 'A'").toInt(), 0);
}

TEST_F(OpenPool, TracesStatementsOnlyWhileTheTraceIsOn)
{
    for (const bool trace : {true, false}) {
        setProperty("DATABASE_TRACE", trace);
        LogCapture capture;
        Dal_QxORM::openPool();
        Dal_QxORM::closeAllDatabases();
        EXPECT_EQ(capture.messages().contains(QStringLiteral("SQL: PRAGMA foreign_keys = ON;")), trace);
    }
}
