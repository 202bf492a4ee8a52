#pragma once

#include "core/entities/ranking.h"

#include <QString>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kx::Qiv3::Dal_QxORM {

// The insert of Rankings that a single add runs, on the calling thread's
// connection, with a row's values bound straight from the entity: no
// persistent copy and no QVariant per column, which for the thousands of
// rows of a computation cost more than the insert itself. The values bound
// are those the single add binds; a row for which that is not certain (a
// key that is not a text, a sex or a category given) is not taken, and the
// caller writes it the plain way.
class RankingInsert
{
public:
    enum class Outcome { Written, NotTaken, Failed };

    RankingInsert();

    // False when the driver gives no statement of its own to run.
    bool isUsable() const { return m_statement != nullptr; }
    // Whether the connection is inside a transaction (false when unusable).
    bool isInTransaction() const;
    // Failed leaves the statement reset and what SQLite said in the
    // connection's error.
    Outcome write(const Entities::Ranking& row);
    // What SQLite said about the last failure, as the driver reports a
    // failed run.
    QString lastErrorText() const;

private:
    using Binder = bool (*)(sqlite3_stmt*, int, const Entities::Ranking&);

    bool bind(const Entities::Ranking& row);

    QString m_statementText;
    sqlite3_stmt* m_statement = nullptr;
    sqlite3* m_connection = nullptr;
    // One per placeholder, in the statement's order.
    QVector<Binder> m_binders;
};

} // namespace Kx::Qiv3::Dal_QxORM
