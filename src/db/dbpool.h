#pragma once

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QSqlQuery;
class QThread;

namespace Kx::Qiv3::Dal_QxORM {

class StatementCache;

// The process-wide pool of race-database connections: one connection per
// thread, opened on the thread's first request and named from the database
// file and the thread, so that no connection is ever shared between threads.
// Every new connection runs the installed set-up function before it is
// handed out. Failures to open or to set up a connection leave as SqlError.
class DbPool
{
public:
    using DatabaseOpenFunction = std::function<void(QSqlDatabase&)>;

    static DbPool& instance();

    // Settings for the connections opened from now on.
    void setDriverName(const QString& driverName);
    void setDatabaseName(const QString& databaseName);
    QString databaseName() const;
    void setTraceSqlQuery(bool trace);
    bool traceSqlQuery() const;
    void setFctDatabaseOpen(DatabaseOpenFunction function);

    // The calling thread's connection, opened and set up on first use.
    QSqlDatabase getDatabase();
    // A statement prepared on the calling thread's connection the first
    // time it is asked for and kept for reuse until the connection is
    // closed; its values are bound afresh for each run. Throws SqlError when
    // the connection cannot be opened or the statement is refused.
    QSqlQuery& preparedQuery(const QString& statement);

    bool hasOpenConnections() const;
    int connectionCount() const;

    // Closes and forgets every connection, in every thread. Nothing may use
    // the database meanwhile.
    void closeAllDatabases();
    // Closes and forgets the calling thread's connection, if it has one.
    void removeDatabaseByThread();

    // A forward-only query on the connection with the statement prepared,
    // ready for its values to be bound; throws SqlError when the statement
    // is refused.
    static QSqlQuery prepareQuery(const QString& statement, const QSqlDatabase& database);
    // Runs a prepared query (its values bound) and throws SqlError when it
    // fails. Statements are written to the debug log while tracing is on.
    static void callQuery(QSqlQuery& query);
    // Prepares and runs a statement without parameters on a connection.
    static void callQuery(const QString& statement, const QSqlDatabase& database);

private:
    // Registers the release of the calling thread's connection as a clean-up
    // of every worker thread, so that no connection outlives its worker.
    DbPool();

    struct ThreadConnection {
        QThread* thread = nullptr;
        QString name;
        std::shared_ptr<StatementCache> statements;
    };

    // Under the lock: the calling thread's connection, opened on first use.
    const ThreadConnection& threadConnection();
    const ThreadConnection& openConnection(Qt::HANDLE threadId);
    QString connectionName(Qt::HANDLE threadId) const;
    static void removeConnection(const QString& name);
    static void removeConnection(const ThreadConnection& connection);

    mutable QMutex m_mutex;
    QString m_driverName = QStringLiteral("QSQLITE");
    QString m_databaseName;
    std::atomic<bool> m_traceSqlQuery{true};
    DatabaseOpenFunction m_databaseOpen;
    QHash<Qt::HANDLE, ThreadConnection> m_connections;
};

} // namespace Kx::Qiv3::Dal_QxORM
