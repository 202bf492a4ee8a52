// Fuzz entry for the schema check of race database files from outside: the
// bytes are written to a file, opened as the import opens it (nothing of the
// file's schema trusted, no trigger run) and checked. Any file is accepted
// or refused, never crashes the check nor holds it; an accepted file's
// schema is read the same way a second time.
#include "db/racefileschema.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kx::Qiv3::Dal_QxORM;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "racefile_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = [] {
        qInstallMessageHandler(&discardMessages);
        return new QCoreApplication(argc, argv);
    }();
    return *instance;
}

void distrust(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    QSqlQuery(database).exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("race.qdb"));
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString connection = QStringLiteral("racefile");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open()) {
            distrust(database);
            const RaceFileSchemaCheck first = checkRaceFileSchema(database);
            check(first.accepted() || !first.detail.isEmpty());
            if (first.accepted())
                check(checkRaceFileSchema(database).accepted());
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return 0;
}
