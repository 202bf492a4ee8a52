#include "db/dbpool.h"

#include "core/mutexheld.h"
#include "core/workerthread.h"
#include "db/logcategories.h"
#include "db/sqlerror.h"
#include "db/statementcache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>

namespace Kx::Qiv3::Dal_QxORM {

DbPool& DbPool::instance()
{
    static DbPool pool;
    return pool;
}

DbPool::DbPool()
{
    UI::registerWorkerThreadCleanup([] { instance().removeDatabaseByThread(); });
    // Qt's SQL module frees a prepared statement only while its own globals
    // stand: the connections still open are closed with the application
    // object, before the program's statics (this pool among them) go.
    qAddPostRoutine([] { instance().closeAllDatabases(); });
}

void DbPool::setDriverName(const QString& driverName)
{
    QMutexLocker lock(&m_mutex);
    m_driverName = driverName;
}

void DbPool::setDatabaseName(const QString& databaseName)
{
    QMutexLocker lock(&m_mutex);
    m_databaseName = databaseName;
}

QString DbPool::databaseName() const
{
    QMutexLocker lock(&m_mutex);
    return m_databaseName;
}

void DbPool::setTraceSqlQuery(bool trace)
{
    m_traceSqlQuery = trace;
}

bool DbPool::traceSqlQuery() const
{
    return m_traceSqlQuery;
}

void DbPool::setFctDatabaseOpen(DatabaseOpenFunction function)
{
    QMutexLocker lock(&m_mutex);
    m_databaseOpen = std::move(function);
}

QSqlDatabase DbPool::getDatabase()
{
    QMutexLocker lock(&m_mutex);
    return QSqlDatabase::database(threadConnection().name, false);
}

QSqlQuery& DbPool::preparedQuery(const QString& statement)
{
    QMutexLocker lock(&m_mutex);
    const ThreadConnection& connection = threadConnection();
    if (QSqlQuery* prepared = connection.statements->find(statement))
        return *prepared;
    return connection.statements->add(statement, QSqlDatabase::database(connection.name, false));
}

const DbPool::ThreadConnection& DbPool::threadConnection()
{
    Q_ASSERT(isHeld(m_mutex));
    const Qt::HANDLE threadId = QThread::currentThreadId();
    const auto found = m_connections.constFind(threadId);
    if (found != m_connections.constEnd()) {
        // A thread id can come back after its thread ended without giving
        // its connection back; that connection belongs to the old thread.
        if (found->thread == QThread::currentThread())
            return found.value();
        removeConnection(found.value());
        m_connections.erase(found);
    }
    return openConnection(threadId);
}

const DbPool::ThreadConnection& DbPool::openConnection(Qt::HANDLE threadId)
{
    const QString name = connectionName(threadId);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(m_driverName, name);
        database.setDatabaseName(m_databaseName);
        if (!database.open()) {
            const QSqlError error = database.lastError();
            database = QSqlDatabase();
            removeConnection(name);
            throw SqlError(error);
        }
        try {
            if (m_databaseOpen)
                m_databaseOpen(database);
        } catch (...) {
            database = QSqlDatabase();
            removeConnection(name);
            throw;
        }
    }
    return m_connections
        .insert(threadId, ThreadConnection{QThread::currentThread(), name, std::make_shared<StatementCache>()})
        .value();
}

QString DbPool::connectionName(Qt::HANDLE threadId) const
{
    return QStringLiteral("QivDB %1 thread %2")
        .arg(m_databaseName)
        .arg(reinterpret_cast<quintptr>(threadId), 0, 16);
}

void DbPool::removeConnection(const ThreadConnection& connection)
{
    // The statements prepared on the connection are released before it
    // closes, whichever thread closes it.
    connection.statements->clear();
    removeConnection(connection.name);
}

void DbPool::removeConnection(const QString& name)
{
    // The last copy of a connection closes it; the pool keeps none of its
    // own, so removing the name from Qt's registry closes the file.
    QSqlDatabase::removeDatabase(name);
}

bool DbPool::hasOpenConnections() const
{
    QMutexLocker lock(&m_mutex);
    return !m_connections.isEmpty();
}

int DbPool::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections.size();
}

void DbPool::closeAllDatabases()
{
    QMutexLocker lock(&m_mutex);
    for (const ThreadConnection& connection : qAsConst(m_connections))
        removeConnection(connection);
    m_connections.clear();
}

void DbPool::removeDatabaseByThread()
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_connections.constFind(QThread::currentThreadId());
    if (found == m_connections.constEnd())
        return;
    removeConnection(found.value());
    m_connections.erase(found);
}

void DbPool::callQuery(QSqlQuery& query)
{
    if (instance().traceSqlQuery())
        qCDebug(lcDb).noquote() << "SQL:" << query.lastQuery();
    if (!query.exec())
        throw SqlError(query.lastError());
}

QSqlQuery DbPool::prepareQuery(const QString& statement, const QSqlDatabase& database)
{
    QSqlQuery query(database);
    // Every result is read once, front to back: Qt then keeps no copy of
    // the rows read.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw SqlError(query.lastError());
    return query;
}

void DbPool::callQuery(const QString& statement, const QSqlDatabase& database)
{
    QSqlQuery query = prepareQuery(statement, database);
    callQuery(query);
}

} // namespace Kx::Qiv3::Dal_QxORM
