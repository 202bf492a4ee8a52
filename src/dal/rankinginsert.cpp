/*
 * Runs the Rankings insert through SQLite's C interface, on a statement borrowed from the pool's
 * prepared query. The constructor pairs each placeholder with a function that binds one property
 * of the entity; if a column has no such function, the driver hands out no SQLite statement or the
 * counts differ, the object stays unusable. For each row, write binds all values, steps the
 * statement once and clears it for the next row. Callers must check isUsable before write. The
 * statement and connection belong to others and are not finalised or closed here.
 */
#include "dal/rankinginsert.h"

#include "db/dbpool.h"
#include "db/logcategories.h"
#include "db/rankings.h"
#include "db/tabledescription.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Ranking;

namespace {

bool bindWhole(sqlite3_stmt* statement, int position, qint64 value)
{
    return sqlite3_bind_int64(statement, position, value) == SQLITE_OK;
}

bool bindReal(sqlite3_stmt* statement, int position, double value)
{
    return sqlite3_bind_double(statement, position, value) == SQLITE_OK;
}

bool bindOptionalWhole(sqlite3_stmt* statement, int position, const boost::optional<qint64>& value)
{
    // An empty value is stored as NULL, not 0, so a heat of 0 and no heat stay distinct.
    if (!value)
        return sqlite3_bind_null(statement, position) == SQLITE_OK;
    return bindWhole(statement, position, *value);
}

// A key goes in as the text it holds, in UTF-16 as the driver hands texts
// over; any other kind of key is left to the plain insert.
bool bindKeyText(sqlite3_stmt* statement, int position, const QVariant& key)
{
    if (key.userType() != QMetaType::QString || key.isNull())
        return false;
    const QString& text = *static_cast<const QString*>(key.constData());
    // The length counts bytes, not characters: a key of 36 characters is passed as 72.
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may vanish after the call.
    return sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT)
           == SQLITE_OK;
}

// The computations leave sex and category empty; a given text is left to
// the plain insert.
bool bindNoText(sqlite3_stmt* statement, int position, const boost::optional<QString>& text)
{
    return !text && sqlite3_bind_null(statement, position) == SQLITE_OK;
}

using Binder = bool (*)(sqlite3_stmt*, int, const Ranking&);

const QHash<QString, Binder>& bindersByColumn()
{
    // Built once, on first use. An insertable column of Rankings without an entry here turns the
    // direct insert off altogether, because bindersOf then returns nothing.
    static const QHash<QString, Binder> binders{
        {QStringLiteral("idRanking"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindKeyText(s, p, r.idRanking()); }},
        {QStringLiteral("idRankingSet"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindKeyText(s, p, r.idRankingSet()); }},
        {QStringLiteral("BibNumber"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.BibNumber()); }},
        {QStringLiteral("Run"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.Run()); }},
        {QStringLiteral("LogicalChannel"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.LogicalChannel()); }},
        {QStringLiteral("Heat"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindOptionalWhole(s, p, r.Heat()); }},
        {QStringLiteral("Sex"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindNoText(s, p, r.Sex()); }},
        {QStringLiteral("Category"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindNoText(s, p, r.Category()); }},
        {QStringLiteral("Challenge"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindOptionalWhole(s, p, r.Challenge()); }},
        {QStringLiteral("RankingGroup"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindOptionalWhole(s, p, r.RankingGroup()); }},
        {QStringLiteral("Lap"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.Lap()); }},
        {QStringLiteral("Penalty"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindReal(s, p, r.Penalty()); }},
        {QStringLiteral("NetTime"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.NetTime()); }},
        {QStringLiteral("EventTime"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.EventTime()); }},
        {QStringLiteral("EventIndex"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindOptionalWhole(s, p, r.EventIndex()); }},
        {QStringLiteral("RankingFlag"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.RankingFlag()); }},
        {QStringLiteral("Flag"), [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.Flag()); }},
        {QStringLiteral("RankingPenalty"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindReal(s, p, r.RankingPenalty()); }},
        {QStringLiteral("RankingNetTime"),
         [](sqlite3_stmt* s, int p, const Ranking& r) { return bindWhole(s, p, r.RankingNetTime()); }},
    };
    return binders;
}

// The binders in the order of the statement's placeholders; none when a
// column has no binder.
QVector<Binder> bindersOf(const TableDescription& table)
{
    QVector<Binder> binders;
    for (int i = 0; i < table.storedColumnCount(); ++i) {
        // Such a column has no placeholder, so skipping it keeps positions in step: of three
        // columns with the second not insertable, the third gets index 1 and is bound as parameter
        // 2.
        if (!table.isInsertable(i))
            continue;
        const Binder binder = bindersByColumn().value(table.storedColumnName(i));
        if (!binder)
            return {};
        binders.append(binder);
    }
    return binders;
}

sqlite3_stmt* statementOf(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // The cast below is only valid for a variant that holds a sqlite3_stmt*, so the type name is
    // compared first. constData points at the stored pointer, hence the extra dereference.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

} // namespace

// The statement is the one the connection keeps for the single add, so
// both runs share one preparation.
RankingInsert::RankingInsert() : m_statementText(Rankings::description().insertStatement())
{
    m_binders = bindersOf(Rankings::description());
    if (m_binders.isEmpty())
        return;
    m_statement = statementOf(DbPool::instance().preparedQuery(m_statementText));
    // With unequal counts, values would land in the wrong placeholders or leave some unbound, so
    // the statement is given up.
    if (m_statement && sqlite3_bind_parameter_count(m_statement) != m_binders.size())
        m_statement = nullptr;
    // Taken from the statement itself, so transaction state and error text come from the very
    // connection the insert runs on.
    if (m_statement)
        m_connection = sqlite3_db_handle(m_statement);
}

bool RankingInsert::isInTransaction() const
{
    // SQLite reports autocommit as 0 while a transaction is open, also one that a SAVEPOINT has
    // started.
    return m_connection && sqlite3_get_autocommit(m_connection) == 0;
}

RankingInsert::Outcome RankingInsert::write(const Ranking& row)
{
    // A binder can refuse after earlier ones have bound their values. Clearing drops the
    // half-bound row, and nothing has been written at this point.
    if (!bind(row)) {
        sqlite3_clear_bindings(m_statement);
        return Outcome::NotTaken;
    }
    if (DbPool::instance().traceSqlQuery())
        qCDebug(lcDb).noquote() << "SQL:" << m_statementText;
    // An insert returns no rows, so a single step runs it to the end and success is SQLITE_DONE;
    // any other result counts as Failed.
    const int result = sqlite3_step(m_statement);
    // The error stays readable until the connection's next statement.
    sqlite3_reset(m_statement);
    // Resetting keeps bound values, so they are cleared separately, which also frees the copied
    // key texts.
    sqlite3_clear_bindings(m_statement);
    return result == SQLITE_DONE ? Outcome::Written : Outcome::Failed;
}

bool RankingInsert::bind(const Ranking& row)
{
    for (int i = 0; i < m_binders.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        if (!m_binders.at(i)(m_statement, i + 1, row))
            return false;
    }
    return true;
}

QString RankingInsert::lastErrorText() const
{
    if (!m_connection)
        return QString();
    // The text is zero-terminated UTF-16 in memory SQLite may overwrite on a later call, so it is
    // copied into the QString at once.
    return QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(m_connection)));
}

} // namespace Kx::Qiv3::Dal_QxORM
