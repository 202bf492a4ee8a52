#pragma once

#include <QString>

#include <memory>
#include <unordered_map>

class QSqlDatabase;
class QSqlQuery;

namespace Kx::Qiv3::Dal_QxORM {

// The statements of one connection, each prepared once and reused for every
// later run of the same text. Only the thread that owns the connection uses
// its cache; the statements must be released before the connection closes.
class StatementCache
{
public:
    StatementCache();
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The query prepared with the statement, or null when there is none yet.
    QSqlQuery* find(const QString& statement) const;
    // Prepares the statement on the database and keeps it; may throw
    // SqlError, and then nothing is kept. The reference stays valid until
    // clear().
    QSqlQuery& add(const QString& statement, const QSqlDatabase& database);
    // The kept query, prepared the first time.
    QSqlQuery& query(const QString& statement, const QSqlDatabase& database);
    void clear();
    int size() const { return static_cast<int>(m_queries.size()); }

private:
    struct Hash {
        size_t operator()(const QString& text) const;
    };
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>, Hash> m_queries;
};

} // namespace Kx::Qiv3::Dal_QxORM
