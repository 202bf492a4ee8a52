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
        if (!database.open())
            std::abort();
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

} // namespace BenchDatabase
