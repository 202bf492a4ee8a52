/*
 * Builds the tail of an SQL statement piece by piece: condition() writes the connector and column,
 * compare() the operator and placeholder, order() the sort terms. Text and bound values grow side
 * by side, so the values stand in the order of their placeholders. Nothing rearranges the clauses,
 * so callers must name a column before comparing it, and put conditions before the order and the
 * order before the limit.
 */
#include "db/querybuilder.h"

#include <QRegularExpression>

#include <stdexcept>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

// "Column" or "Table.Column".
void requireColumnName(const QString& column)
{
    // At most one dot is accepted: "Events.idRace" passes, while "a.b.c" or an empty name throws.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!name.match(column).hasMatch())
        throw std::invalid_argument("not a column name: " + column.toStdString());
}

// Accepts one or two symbol characters, or one of the listed words in any case; the operator goes
// into the text itself and cannot be bound.
void requireOperator(const QString& sqlOperator)
{
    static const QRegularExpression symbols(QStringLiteral("^[=<>!&|+\\-*/%]{1,2}$"));
    static const QRegularExpression words(QStringLiteral("^(LIKE|GLOB|IS|IS NOT|NOT LIKE)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!symbols.match(sqlOperator).hasMatch() && !words.match(sqlOperator).hasMatch())
        throw std::invalid_argument("not an SQL operator: " + sqlOperator.toStdString());
}

} // namespace

QueryBuilder& QueryBuilder::where(const QString& column)
{
    return condition(QStringLiteral("AND"), column, false);
}

QueryBuilder& QueryBuilder::and_(const QString& column)
{
    return condition(QStringLiteral("AND"), column, false);
}

QueryBuilder& QueryBuilder::or_(const QString& column)
{
    return condition(QStringLiteral("OR"), column, false);
}

QueryBuilder& QueryBuilder::and_OpenParenthesis(const QString& column)
{
    return condition(QStringLiteral("AND"), column, true);
}

QueryBuilder& QueryBuilder::or_OpenParenthesis(const QString& column)
{
    return condition(QStringLiteral("OR"), column, true);
}

// Open parentheses are not counted, so the caller must balance them.
QueryBuilder& QueryBuilder::closeParenthesis()
{
    m_text += QLatin1Char(')');
    return *this;
}

QueryBuilder& QueryBuilder::condition(const QString& connector, const QString& column, bool parenthesis)
{
    // Checked before any member changes, so a refused name leaves the query as it was.
    requireColumnName(column);
    // The first condition drops its connector: or_("Run") on a new query gives " WHERE Run", and a
    // following and_OpenParenthesis("Judge") adds " AND (Judge".
    QString text = m_hasWhere ? connector : QStringLiteral("WHERE");
    m_hasWhere = true;
    text += parenthesis ? QStringLiteral(" (") : QStringLiteral(" ");
    append(text + column);
    return *this;
}

QueryBuilder& QueryBuilder::isEqualTo(const QVariant& value)
{
    return compare(QStringLiteral("="), value);
}

QueryBuilder& QueryBuilder::isNotEqualTo(const QVariant& value)
{
    return compare(QStringLiteral("<>"), value);
}

QueryBuilder& QueryBuilder::isLessThan(const QVariant& value)
{
    return compare(QStringLiteral("<"), value);
}

QueryBuilder& QueryBuilder::isLessThanOrEqualTo(const QVariant& value)
{
    return compare(QStringLiteral("<="), value);
}

QueryBuilder& QueryBuilder::isGreaterThan(const QVariant& value)
{
    return compare(QStringLiteral(">"), value);
}

QueryBuilder& QueryBuilder::isGreaterThanOrEqualTo(const QVariant& value)
{
    return compare(QStringLiteral(">="), value);
}

QueryBuilder& QueryBuilder::like(const QVariant& pattern)
{
    return compare(QStringLiteral("LIKE"), pattern);
}

// Writes one placeholder per value, so two values give "IN (?, ?)". An empty list gives "IN ()",
// which SQLite takes as matching no row.
QueryBuilder& QueryBuilder::isIn(const QVariantList& values)
{
    QStringList placeholders;
    for (const QVariant& value : values) {
        placeholders.append(QStringLiteral("?"));
        m_values.append(value);
    }
    append(QStringLiteral("IN (%1)").arg(placeholders.join(QStringLiteral(", "))));
    return *this;
}

QueryBuilder& QueryBuilder::isNull()
{
    append(QStringLiteral("IS NULL"));
    return *this;
}

QueryBuilder& QueryBuilder::isNotNull()
{
    append(QStringLiteral("IS NOT NULL"));
    return *this;
}

QueryBuilder& QueryBuilder::customOperator(const QString& sqlOperator, const QVariant& value)
{
    requireOperator(sqlOperator);
    return compare(sqlOperator, value);
}

// Adds placeholder and value together to keep them paired. A null value is bound as NULL, which
// "=" and "<>" never match; isNull() and isNotNull() test for that.
QueryBuilder& QueryBuilder::compare(const QString& sqlOperator, const QVariant& value)
{
    append(sqlOperator + QStringLiteral(" ?"));
    m_values.append(value);
    return *this;
}

QueryBuilder& QueryBuilder::freeText(const QString& text)
{
    append(text.trimmed());
    return *this;
}

QueryBuilder& QueryBuilder::orderAsc(const QStringList& columns)
{
    return order(columns, QStringLiteral("ASC"));
}

QueryBuilder& QueryBuilder::orderDesc(const QStringList& columns)
{
    return order(columns, QStringLiteral("DESC"));
}

// Repeated calls extend one ORDER BY: orderAsc({"A", "B"}) then orderDesc({"C"}) gives " ORDER BY
// A ASC, B ASC, C DESC". They must follow each other directly, since the later terms are simply
// appended after a comma.
QueryBuilder& QueryBuilder::order(const QStringList& columns, const QString& direction)
{
    QStringList terms;
    for (const QString& column : columns) {
        requireColumnName(column);
        terms.append(column + QLatin1Char(' ') + direction);
    }
    if (terms.isEmpty())
        return *this;
    // Remembers where the first ORDER BY begins, before its leading blank; conditionText() cuts
    // the text there.
    if (!m_hasOrder)
        m_orderStart = m_text.size();
    append((m_hasOrder ? QStringLiteral(", ") : QStringLiteral("ORDER BY ")) + terms.join(QStringLiteral(", ")));
    m_hasOrder = true;
    return *this;
}

QueryBuilder& QueryBuilder::limit(int rows, int start)
{
    append(QStringLiteral("LIMIT ? OFFSET ?"));
    // Rows before start, as in the placeholders above.
    m_values.append(rows);
    m_values.append(start);
    return *this;
}

bool QueryBuilder::selectsTheSameRowsAgain() const
{
    // Searches the whole text, freeText included, so a column name containing "limit" also makes
    // this false.
    return !m_text.contains(QLatin1String("LIMIT"), Qt::CaseInsensitive);
}

void QueryBuilder::append(const QString& text)
{
    if (text.isEmpty())
        return;
    // A continuing list such as ", C DESC" needs no blank before its comma.
    if (!text.startsWith(QLatin1Char(',')))
        m_text += QLatin1Char(' ');
    m_text += text;
}

} // namespace Kx::Qiv3::Dal_QxORM
