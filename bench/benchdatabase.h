#pragma once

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

} // namespace BenchDatabase
