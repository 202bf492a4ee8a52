#pragma once

#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "db/openpool.h"
#include "db/sqlerror.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <string>

namespace Kx::Qiv3::Test {

// A race database file in a temporary folder, named by the application's
// DATABASE_NAME property as the program names the current one. The pool is
// closed and the properties removed after each test.
class RaceDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("QivProDB_test.qdb"));
        setProperty("DATABASE_NAME", m_path);
        setProperty("DATABASE_TRACE", false);
    }

    void TearDown() override
    {
        Dal_QxORM::closeAllDatabases();
        for (const char* name : {"DATABASE_NAME", "DATABASE_TRACE", "DATABASE_SCRIPT"})
            setProperty(name, QVariant());
    }

    static void setProperty(const char* name, const QVariant& value)
    {
        QCoreApplication::instance()->setProperty(name, value);
    }

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Runs a statement with positional values on the calling thread's pool
    // connection; an SQL failure leaves as SqlError.
    static QSqlQuery exec(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        QSqlQuery query = Dal_QxORM::DbPool::prepareQuery(statement, Dal_QxORM::DbPool::instance().getDatabase());
        for (const QVariant& value : values)
            query.addBindValue(value);
        Dal_QxORM::DbPool::callQuery(query);
        return query;
    }

    // The error text of a statement expected to fail; empty when it passed.
    static QString failure(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        try {
            exec(statement, values);
        } catch (const Dal_QxORM::SqlError& error) {
            return error.text();
        }
        return QString();
    }

    // The first column of the first row.
    static QVariant scalar(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        QSqlQuery query = exec(statement, values);
        return query.next() ? query.value(0) : QVariant();
    }

    // The sqlite3 command-line tool's output for one statement on a file,
    // one row per line, columns joined by "|" (as std::string, which the
    // test framework prints readably).
    static std::string sqlite3(const QString& file, const QString& statement)
    {
        return Kx::Qiv3::Test::sqlite3(file, statement);
    }
    std::string sqlite3(const QString& statement) const { return sqlite3(m_path, statement); }

    // A race of the seeded configuration "SI_AS".
    static void insertRace(const QString& idRace)
    {
        exec(QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Race')"),
             {idRace});
    }

    static void insertEvent(const QString& idEvent, const QString& idRace, qlonglong bibNumber = 7)
    {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag) VALUES (?, ?, 1, ?, 1, 50000, 0, 0, 0)"),
             {idEvent, idRace, bibNumber});
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace Kx::Qiv3::Test
