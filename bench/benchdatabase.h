#pragma once

#include "db/dbsession.h"
#include "db/openpool.h"

#include <QCoreApplication>
#include <QVariant>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

// What the benchmarks that fill race files share: keys, statements that
// must not fail, and a bare connection for the floors.
namespace BenchDatabase {

inline QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A benchmark whose set-up failed measures nothing: it stops with the error.
inline void execOrAbort(QSqlQuery& query)
{
    if (!query.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        std::abort();
    }
}

// A connection of its own to the file, with the pragmas the program's pool
// sets, for the floors.
template <typename Work>
void withFloorConnection(const QString& path, Work work)
{
    const QString name = QStringLiteral("floor-") + newKey();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(database.lastError().text()));
            std::abort();
        }
        for (const char* pragma :
             {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
            QSqlQuery query(database);
            query.prepare(QString::fromLatin1(pragma));
            execOrAbort(query);
        }
        work(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The program's pool on a new race file at the path, holding one race of the
// single-start configuration under that key.
inline void openRaceFile(const QString& path, const QString& raceKey)
{
    QCoreApplication::instance()->setProperty("DATABASE_NAME", path);
    QCoreApplication::instance()->setProperty("DATABASE_TRACE", false);
    Kx::Qiv3::Dal_QxORM::openPool();
    Kx::Qiv3::Dal_QxORM::DbSession session;
    QSqlQuery race = session.prepareQuery(
        QStringLiteral("INSERT INTO Races (idRace, idConfiguration, RaceName) VALUES (?, 'SI_AS', 'Bench')"));
    race.addBindValue(raceKey);
    session.callQuery(race);
    session.commit();
}

// Events of one race written straight into its file, one prepared insert,
// row indexes counted from 0.
class EventInsert
{
public:
    EventInsert(QSqlDatabase& database, const QString& raceKey) : m_insert(database), m_raceKey(raceKey)
    {
        m_insert.prepare(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, "
                                        "PhysicalChannel, LogicalChannel, Flag, LastModifiedDate) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0)"));
    }

    void add(int bib, int run, qint64 channel, qint64 ticks, qint64 flag)
    {
        m_insert.bindValue(0, newKey());
        m_insert.bindValue(1, m_raceKey);
        m_insert.bindValue(2, m_row++);
        m_insert.bindValue(3, bib);
        m_insert.bindValue(4, run);
        m_insert.bindValue(5, ticks);
        m_insert.bindValue(6, channel);
        m_insert.bindValue(7, flag);
        execOrAbort(m_insert);
    }

private:
    QSqlQuery m_insert;
    const QString m_raceKey;
    qint64 m_row = 0;
};

} // namespace BenchDatabase
