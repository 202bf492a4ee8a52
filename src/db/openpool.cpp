/*
 * Opens a race file as the current database and adds lookup indexes to it on request. openPool
 * installs the connection set-up, points the pool at the file, creates the schema if there are no
 * tables and then applies the schema steps. The index functions work separately on the pool's
 * current database, so they are called after openPool.
 */
#include "db/openpool.h"

#include "core/kxexception.h"
#include "db/bootstrapscript.h"
#include "db/dbpool.h"
#include "db/logcategories.h"
#include "db/schemasteps.h"
#include "db/sqlerror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <mutex>

namespace Kx::Qiv3::Dal_QxORM {

using Exceptions::KxException;

// The names are shared by the list below and the add functions, which find their index by name.
const QString EventsLookupIndexName = QStringLiteral("idxEventsBibRunChannel");
const QString AthletesLookupIndexName = QStringLiteral("idxAthletesRaceBib");
const QString StartingListsLookupIndexName = QStringLiteral("idxStartingListsRaceRunRowIndex");
const QString NextTosLookupIndexName = QStringLiteral("idxNextTosRaceBibRunChannel");
const QString RankingsRankLookupIndexName = QStringLiteral("idxRankingsSetChannelResult");

const QVector<LookupIndex>& lookupIndexes()
{
    // Filled on the first call from the name constants above, so it must not be called before
    // those are initialised.
    static const QVector<LookupIndex> indexes{
        {EventsLookupIndexName, QStringLiteral("Events"),
         QStringLiteral("[idRace] ASC, [BibNumber] ASC, [Run] ASC, [LogicalChannel] ASC")},
        {AthletesLookupIndexName, QStringLiteral("Athletes"), QStringLiteral("[idRace] ASC, [BibNumber] ASC")},
        {StartingListsLookupIndexName, QStringLiteral("StartingLists"),
         QStringLiteral("[idRace] ASC, [Run] ASC, [RowIndex] ASC")},
        {NextTosLookupIndexName, QStringLiteral("NextTos"),
         QStringLiteral("[idRace] ASC, [BibNumber] ASC, [Run] ASC, [LogicalChannel] ASC")},
        // The keys a rank compares, in their order, and the group: the rows
        // ahead of one are counted in the index alone, and a bib's rows of a
        // channel are found without reading the table.
        {RankingsRankLookupIndexName, QStringLiteral("Rankings"),
         QStringLiteral("[idRankingSet] ASC, [LogicalChannel] ASC, [RankingFlag] ASC, [RankingPenalty] ASC, "
                        "[RankingNetTime] ASC, [EventTime] ASC, [BibNumber] ASC, [RankingGroup] ASC")},
    };
    return indexes;
}

namespace {

// The condition goes directly before the bracketed name, so a non-empty one must end in a space.
// With "IF NOT EXISTS " the result starts "CREATE INDEX IF NOT EXISTS [idxAthletesRaceBib] ON
// [Athletes] (".
QString createIndexStatement(const LookupIndex& index, const QString& condition)
{
    return QStringLiteral("CREATE INDEX %1[%2] ON [%3] (%4)").arg(condition, index.name, index.table, index.columns);
}

// The name must be in lookupIndexes(): the search result is dereferenced without a check for the
// end.
const LookupIndex& lookupIndexNamed(const QString& name)
{
    const QVector<LookupIndex>& indexes = lookupIndexes();
    return *std::find_if(indexes.cbegin(), indexes.cend(),
                         [&](const LookupIndex& index) { return index.name == name; });
}

// Only the questions get slower without it: a file that cannot take it (read
// only) is still used.
void addLookupIndex(const QString& name)
{
    const LookupIndex& index = lookupIndexNamed(name);
    try {
        DbPool::callQuery(createIndexStatement(index, QStringLiteral("IF NOT EXISTS ")),
                          DbPool::instance().getDatabase());
    } catch (const SqlError& error) {
        qCWarning(lcDb, "Lookup index %s not added: %s", qUtf8Printable(index.name), qUtf8Printable(error.text()));
    }
}

const QString BuiltInScriptPath = QStringLiteral(":/QivDB.sql");

void setUpConnection(QSqlDatabase& database)
{
    // SQLite keeps foreign_keys and synchronous per connection, so they are set on each one that
    // opens; WAL mode is stored in the file.
    DbPool::callQuery(QStringLiteral("PRAGMA foreign_keys = ON;"), database);
    DbPool::callQuery(QStringLiteral("PRAGMA journal_mode = WAL;"), database);
    DbPool::callQuery(QStringLiteral("PRAGMA synchronous = NORMAL;"), database);
}

// Repeated calls of openPool register the hook just once.
void installConnectionSetUpOnce()
{
    static std::once_flag installed;
    std::call_once(installed, [] { DbPool::instance().setFctDatabaseOpen(&setUpConnection); });
}

// Gives an invalid QVariant when there is no application object or the property is not set;
// callers test isValid() to tell this from a set value.
QVariant applicationProperty(const char* name)
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property(name) : QVariant();
}

// Comes before configurePool so that the pool's settings do not change under open connections.
void refuseWhenPoolOpen()
{
    if (DbPool::instance().hasOpenConnections())
        throw KxException(QCoreApplication::translate("Kx::Qiv3::Dal_QxORM", "DB pool already open"));
}

void configurePool()
{
    DbPool& pool = DbPool::instance();
    pool.setDriverName(QStringLiteral("QSQLITE"));
    pool.setDatabaseName(applicationProperty("DATABASE_NAME").toString());
    // Without the property, the pool keeps its present trace setting.
    const QVariant trace = applicationProperty("DATABASE_TRACE");
    if (trace.isValid())
        pool.setTraceSqlQuery(trace.toBool());
}

QString bootstrapScriptPath()
{
    const QVariant script = applicationProperty("DATABASE_SCRIPT");
    return script.isValid() ? script.toString() : BuiltInScriptPath;
}

bool hasUserTables(const QSqlDatabase& database)
{
    // The escape makes the underscore literal, so SQLite's own tables such as sqlite_sequence are
    // left out, but a table named sqliteX would still count.
    QSqlQuery query = DbPool::prepareQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
        database);
    DbPool::callQuery(query);
    return query.next();
}

void bootstrap(const QSqlDatabase& database)
{
    qCInfo(lcDb, "Bootstrap DB %s", database.databaseName().toUtf8().constData());
    runBootstrapScript(database, bootstrapScriptPath());
    // The script switches foreign keys off for its own inserts; this
    // connection stays the caller's, so deletes on it must cascade too.
    DbPool::callQuery(QStringLiteral("PRAGMA foreign_keys = ON;"), database);
}

void openCurrentDatabase()
{
    refuseWhenPoolOpen();
    configurePool();
    const QSqlDatabase database = DbPool::instance().getDatabase();
    // The version is read after the bootstrap, so for a new file it is the one the script left.
    if (!hasUserTables(database))
        bootstrap(database);
    applySchemaSteps(schemaSteps(), readSchemaVersion(database));
}

} // namespace

// Leaves out IF NOT EXISTS, which SQLite does not keep in the stored statement.
QString lookupIndexDefinition(const LookupIndex& index)
{
    return createIndexStatement(index, QString());
}

void addEventsLookupIndex()
{
    addLookupIndex(EventsLookupIndexName);
}

void addAthletesLookupIndex()
{
    addLookupIndex(AthletesLookupIndexName);
}

void addStartingListsLookupIndex()
{
    addLookupIndex(StartingListsLookupIndexName);
}

void addNextTosLookupIndex()
{
    addLookupIndex(NextTosLookupIndexName);
}

void addRankingsLookupIndex()
{
    addLookupIndex(RankingsRankLookupIndexName);
}

void openPool()
{
    installConnectionSetUpOnce();
    try {
        openCurrentDatabase();
    } catch (const SqlError& error) {
        // Logged and closed before rethrowing; the original exception travels along as the cause.
        KX_LOG_EXCEPTION(error);
        DbPool::instance().closeAllDatabases();
        throw wrapSqlError(error, std::current_exception());
    } catch (const KxException& error) {
        KX_LOG_EXCEPTION(error);
        DbPool::instance().closeAllDatabases();
        throw KxException(error.message, std::current_exception());
    }
}

} // namespace Kx::Qiv3::Dal_QxORM
