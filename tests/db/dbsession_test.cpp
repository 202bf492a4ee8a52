/*
 * Tests how a DbSession holds its statements in one transaction, which commits at the end of a
 * clean scope and rolls back after a failed statement or when an exception passes through. Each
 * test writes races through a session and ends it by scope, exception or commit(). The result is
 * then read with the sqlite3 tool, a separate client that sees committed rows only, and in places
 * also on the calling thread's pool connection.
 */
#include "dbfixture.h"

#include "db/dbsession.h"

#include <functional>
#include <stdexcept>

using namespace Kx::Qiv3;
using Kx::Qiv3::Dal_QxORM::DbSession;
using Kx::Qiv3::Test::RaceDatabaseTest;

class Session : public RaceDatabaseTest
{
protected:
    void SetUp() override
    {
        RaceDatabaseTest::SetUp();
        Dal_QxORM::openPool();
    }

    // What another client of the file sees.
    std::string racesOnDisk() const
    {
        // The inner query sorts the rows, since group_concat alone promises no order. With no
        // races the result is NULL, which the tool prints as an empty line, hence the comparisons
        // with "".
        return sqlite3("SELECT group_concat(idRace) FROM (SELECT idRace FROM Races ORDER BY idRace);");
    }

    // Hides the fixture's insertRace, which runs without a session. An idConfiguration that does
    // not exist makes the insert fail on its foreign key.
    static void insertRace(DbSession& session, const QString& idRace, const QString& idConfiguration = "SI_AS")
    {
        QSqlQuery query = session.prepareQuery(
            "INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (:idRace, :idConfiguration, :RaceName)");
        query.bindValue(":idRace", idRace);
        query.bindValue(":idConfiguration", idConfiguration);
        // A value that would break pasted SQL is stored as it is.
        query.bindValue(":RaceName", "O'Brien'); DROP TABLE Races; --");
        session.callQuery(query);
    }
};

TEST_F(Session, CommitsWhenItEndsWithoutError)
{
    {
        DbSession session;
        insertRace(session, "a");
        insertRace(session, "b");
        EXPECT_EQ(racesOnDisk(), "");
    }
    EXPECT_EQ(racesOnDisk(), "a,b");
    EXPECT_EQ(scalar("SELECT RaceName FROM Races WHERE idRace = 'a'").toString(), "O'Brien'); DROP TABLE Races; --");
}

TEST_F(Session, AFailingStatementLeavesTheDatabaseAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(DbSession&)> failingStatement;
    };
    const Case cases[] = {
        {"constraint", [](DbSession& s) { insertRace(s, "a"); }},
        {"statement refused when prepared", [](DbSession& s) { s.callQuery("INSERT INTO Nowhere VALUES (1)"); }},
        // The foreign-key triggers roll the transaction back themselves.
        {"trigger", [](DbSession& s) { insertRace(s, "c", "XX_XX"); }},
    };
    for (const Case& c : cases) {
        bool thrown = false;
        try {
            // Declared inside the try block, so that its destructor runs while the exception
            // unwinds and the rollback is over before the checks below.
            DbSession session;
            // A good insert comes first to give the rollback something to undo. In the
            // "constraint" case it is also the row whose key the second insert repeats.
            insertRace(session, "a");
            c.failingStatement(session);
        } catch (const Dal_QxORM::SqlError&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << c.name;
        EXPECT_EQ(racesOnDisk(), "") << c.name;
        EXPECT_EQ(scalar("SELECT count(*) FROM Races").toInt(), 0) << c.name;
    }
}

TEST_F(Session, AnErrorCaughtInsideTheSessionStillRollsItBack)
{
    {
        DbSession session;
        insertRace(session, "a");
        EXPECT_THROW(insertRace(session, "a"), Dal_QxORM::SqlError);
        // The session stays invalid although the test caught the error, so the first insert, which
        // had succeeded, is lost with it at the end of the scope.
        EXPECT_FALSE(session.isValid());
    }
    EXPECT_EQ(racesOnDisk(), "");
}

TEST_F(Session, AnyExceptionLeavingItsScopeRollsItBack)
{
    try {
        DbSession session;
        insertRace(session, "a");
        throw std::runtime_error("caller failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(racesOnDisk(), "");
}

TEST_F(Session, ExplicitCommitEndsTheSession)
{
    DbSession session;
    insertRace(session, "a");
    // The session object lives until the end of the test, so the row read next can only come from
    // this call and not from the destructor.
    session.commit();
    EXPECT_EQ(racesOnDisk(), "a");
    // The connection is free for the next session.
    DbSession next;
    insertRace(next, "b");
    next.commit();
    EXPECT_EQ(racesOnDisk(), "a,b");
}
