#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Kx::Qiv3::Dal_QxORM {

// One write transaction on the calling thread's race-database connection. It
// begins when the session is made; it is committed when the session ends
// after every query succeeded, and rolled back when a query failed or an
// exception is unwinding through the session's scope. A session lives on the
// stack of one thread; a thread holds at most one at a time.
class DbSession
{
public:
    // Throws SqlError when no transaction can be begun.
    DbSession();
    virtual ~DbSession();

    DbSession(const DbSession&) = delete;
    DbSession& operator=(const DbSession&) = delete;

    QSqlDatabase database() const { return m_database; }
    // A failure of any of these is kept (the session then rolls back) and
    // thrown as SqlError.
    // A query on the session's connection with the statement prepared,
    // ready for its values to be bound.
    QSqlQuery prepareQuery(const QString& statement);
    // Runs a prepared query inside the transaction.
    void callQuery(QSqlQuery& query);
    // Prepares and runs a statement without parameters.
    void callQuery(const QString& statement);

    bool isValid() const { return !m_error.isValid(); }
    QSqlError lastError() const { return m_error; }

    // Ends the session at once: commits, or rolls back after a failure. A
    // commit that fails is rolled back and thrown as SqlError, which the
    // destructor cannot do; callers that must know use this.
    void commit();
    // Ends the session at once, undoing everything it wrote (work that was
    // abandoned, not failed).
    void rollback();

private:
    template <typename Operation>
    auto keepingError(Operation operation);
    bool endsByException() const;

    QSqlDatabase m_database;
    QSqlError m_error;
    bool m_open = false;
    int m_uncaughtExceptions = 0;
};

} // namespace Kx::Qiv3::Dal_QxORM
