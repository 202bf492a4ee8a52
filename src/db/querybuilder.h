#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {

// The conditions, order and limit of a fetch, count or delete of the
// mapping layer: SQL text with "?" placeholders plus the values to bind, in
// the order of the calls. Column names ("Events.idRace") and operators are
// checked to be identifiers and operators; values only ever reach the
// statement as bound values. freeText is for fixed SQL written in the
// program, never for input.
//
//   QueryBuilder query;
//   query.where("Events.idRace").isEqualTo(idRace).and_("Events.Ticks").isNull();
//   query.orderAsc({"Events.RowIndex"}).limit(10, 20);
class QueryBuilder
{
public:
    // The first condition opens the WHERE clause, whichever of these
    // begins it; later ones join with AND or OR.
    QueryBuilder& where(const QString& column);
    QueryBuilder& and_(const QString& column);
    QueryBuilder& or_(const QString& column);
    // As and_ and or_, opening a parenthesis before the column.
    QueryBuilder& and_OpenParenthesis(const QString& column);
    QueryBuilder& or_OpenParenthesis(const QString& column);
    QueryBuilder& closeParenthesis();

    // Comparisons of the column just named.
    QueryBuilder& isEqualTo(const QVariant& value);
    QueryBuilder& isNotEqualTo(const QVariant& value);
    QueryBuilder& isLessThan(const QVariant& value);
    QueryBuilder& isLessThanOrEqualTo(const QVariant& value);
    QueryBuilder& isGreaterThan(const QVariant& value);
    QueryBuilder& isGreaterThanOrEqualTo(const QVariant& value);
    QueryBuilder& like(const QVariant& pattern);
    QueryBuilder& isIn(const QVariantList& values);
    QueryBuilder& isNull();
    QueryBuilder& isNotNull();
    // "column <operator> ?", e.g. "&" with a bit mask, usually followed by
    // freeText("= 0").
    QueryBuilder& customOperator(const QString& sqlOperator, const QVariant& value);

    // Fixed SQL of the program appended as it is, after a blank.
    QueryBuilder& freeText(const QString& text);

    QueryBuilder& orderAsc(const QStringList& columns);
    QueryBuilder& orderDesc(const QStringList& columns);
    // At most `rows` rows, skipping `start` rows first; both are bound as
    // they are (SQLite reads a negative limit as none and a negative start
    // as 0).
    QueryBuilder& limit(int rows, int start = 0);

    // Appended to "SELECT ... FROM Table", "SELECT COUNT(*) FROM Table" or
    // "DELETE FROM Table"; empty, or beginning with a blank.
    const QString& text() const { return m_text; }
    const QVector<QVariant>& values() const { return m_values; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Whether the query, run again on the same data, selects the same rows:
    // it holds no LIMIT, whose pick among rows equal in the order is the
    // database's.
    bool selectsTheSameRowsAgain() const;
    // The text without its order, for a subquery that selects the same rows
    // with the same values.
    QString conditionText() const { return m_orderStart < 0 ? m_text : m_text.left(m_orderStart); }

private:
    QueryBuilder& condition(const QString& connector, const QString& column, bool parenthesis);
    QueryBuilder& compare(const QString& sqlOperator, const QVariant& value);
    QueryBuilder& order(const QStringList& columns, const QString& direction);
    void append(const QString& text);

    QString m_text;
    QVector<QVariant> m_values;
    bool m_hasWhere = false;
    bool m_hasOrder = false;
    int m_orderStart = -1;
};

} // namespace Kx::Qiv3::Dal_QxORM
