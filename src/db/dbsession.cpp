#include "db/dbsession.h"

#include "db/dbpool.h"
#include "db/logcategories.h"
#include "db/sqlerror.h"

#include <QDebug>

#include <exception>

namespace Kx::Qiv3::Dal_QxORM {

DbSession::DbSession()
    : m_database(DbPool::instance().getDatabase()), m_uncaughtExceptions(std::uncaught_exceptions())
{
    // IMMEDIATE takes the write lock now, waiting for other writers, so two
    // threads writing at once never find their snapshots in conflict at
    // their first write.
    DbPool::callQuery(QStringLiteral("BEGIN IMMEDIATE"), m_database);
    m_open = true;
}

DbSession::~DbSession()
{
    if (!m_open)
        return;
    if (!isValid() || endsByException()) {
        rollback();
        return;
    }
    try {
        commit();
    } catch (const SqlError& error) {
        qCCritical(lcDb).noquote() << "SQL error commit:" << error.text();
    }
}

template <typename Operation>
auto DbSession::keepingError(Operation operation)
{
    try {
        return operation();
    } catch (const SqlError& error) {
        m_error = error.get();
        throw;
    }
}

QSqlQuery DbSession::prepareQuery(const QString& statement)
{
    return keepingError([&] { return DbPool::prepareQuery(statement, m_database); });
}

void DbSession::callQuery(QSqlQuery& query)
{
    keepingError([&] { DbPool::callQuery(query); });
}

void DbSession::callQuery(const QString& statement)
{
    keepingError([&] { DbPool::callQuery(statement, m_database); });
}

void DbSession::commit()
{
    if (!m_open)
        return;
    if (!isValid()) {
        rollback();
        return;
    }
    try {
        DbPool::callQuery(QStringLiteral("COMMIT"), m_database);
        m_open = false;
    } catch (const SqlError& error) {
        m_error = error.get();
        rollback();
        throw;
    }
}

void DbSession::rollback()
{
    m_open = false;
    // A trigger's RAISE(ROLLBACK) may have ended the transaction already;
    // then there is nothing left to undo and the error says only that.
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("ROLLBACK"));
}

bool DbSession::endsByException() const
{
    return std::uncaught_exceptions() > m_uncaughtExceptions;
}

} // namespace Kx::Qiv3::Dal_QxORM
