/*
 * Runs flush and vacuum against a real race database file and checks both outcomes: committed rows
 * reach the file itself, and a blocked operation returns false, logs one critical message and
 * keeps the caller's events running. The fixture fills the pool's database with one race and
 * twenty events. The tests then call the operations and judge them from outside, by a copy of the
 * file read with the sqlite3 tool, by the pool's connection count or by the captured log.
 */
#include "dbfixture.h"

#include "db/dbsession.h"
#include "testsupport.h"

#include <QFile>
#include <QTimer>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::Test::RaceDatabaseTest;

class Maintenance : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
        insertRace(QStringLiteral("race"));
        for (int i = 0; i < 20; ++i)
            insertEvent(QStringLiteral("event-%1").arg(i), QStringLiteral("race"), i);
    }
};

TEST_F(Maintenance, FlushPutsEveryCommittedChangeIntoTheFileItself)
{
    EXPECT_TRUE(Dal_QxORM::flush());
    EXPECT_TRUE(Dal_QxORM::vacuum());
    // VACUUM in write-ahead mode puts the rebuilt pages into the log first, so without this second
    // flush the copied file would lack them.
    EXPECT_TRUE(Dal_QxORM::flush());

    // A copy of the file alone, without its write-ahead log, as an export
    // makes it.
    const QString copy = filePath("copy.qdb");
    ASSERT_TRUE(QFile::copy(path(), copy));
    EXPECT_EQ(sqlite3(copy, "SELECT count(*) FROM Events;"), "20");
    EXPECT_EQ(sqlite3(copy, "PRAGMA integrity_check;"), "ok");

    // The pool threads that ran the statements keep their connections until
    // the pool is closed.
    EXPECT_GT(Dal_QxORM::DbPool::instance().connectionCount(), 1);
    Dal_QxORM::closeAllDatabases();
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 0);
}

TEST_F(Maintenance, AFailedCheckpointOrVacuumIsReportedAndTheCallerKeepsServingEvents)
{
    struct Case {
        bool (*operation)();
        const char* logText;
    };
    const Case cases[] = {
        {&Dal_QxORM::flush, "SQL error flush: checkpoint incomplete"},
        {&Dal_QxORM::vacuum, "SQL error Vacuum: database is locked"},
    };
    // A writer that does not finish keeps both from completing.
    Dal_QxORM::DbSession writer;
    // The transaction stays open until writer leaves scope after the loop, so both cases meet the
    // same lock.
    writer.callQuery("UPDATE Events SET Extra = 'pending'");
    for (const Case& c : cases) {
        bool served = false;
        // A zero timer fires only when events are processed on this thread, so served turns true
        // only if the operation does so before it returns.
        QTimer::singleShot(0, [&served] { served = true; });
        LogCapture capture;
        EXPECT_FALSE(c.operation()) << c.logText;
        EXPECT_TRUE(served);
        ASSERT_EQ(capture.types().count(QtCriticalMsg), 1) << c.logText;
        const int critical = capture.types().indexOf(QtCriticalMsg);
        EXPECT_TRUE(capture.messages()[critical].startsWith(c.logText)) << capture.messages()[critical].toStdString();
    }
}
