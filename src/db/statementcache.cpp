/*
 * Keeps one prepared query per exact statement text: query() asks find() first and falls back on
 * add(), which prepares through DbPool.
 */
#include "db/statementcache.h"

#include "db/dbpool.h"

#include <QHash>
#include <QSqlQuery>

namespace Kx::Qiv3::Dal_QxORM {

// Constructor and destructor are defined here because the header only forward-declares QSqlQuery,
// and destroying the map's unique_ptrs needs the complete type.
StatementCache::StatementCache() = default;
StatementCache::~StatementCache() = default;

size_t StatementCache::Hash::operator()(const QString& text) const
{
    return qHash(text);
}

QSqlQuery* StatementCache::find(const QString& statement) const
{
    const auto found = m_queries.find(statement);
    return found == m_queries.end() ? nullptr : found->second.get();
}

QSqlQuery& StatementCache::query(const QString& statement, const QSqlDatabase& database)
{
    QSqlQuery* found = find(statement);
    return found ? *found : add(statement, database);
}

QSqlQuery& StatementCache::add(const QString& statement, const QSqlDatabase& database)
{
    auto query = std::make_unique<QSqlQuery>(DbPool::prepareQuery(statement, database));
    // Taken before the move; the query stays at its heap address when the map rehashes.
    QSqlQuery& prepared = *query;
    m_queries.emplace(statement, std::move(query));
    return prepared;
}

void StatementCache::clear()
{
    m_queries.clear();
}

} // namespace Kx::Qiv3::Dal_QxORM
