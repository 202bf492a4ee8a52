#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace Kx::Qiv3::Dal_QxORM {

// One row of a free query as it is read: its values by column position,
// NULL as a null QVariant.
class QueryRow
{
public:
    explicit QueryRow(const QSqlQuery& query, const QStringList& columnNames)
        : m_query(query), m_columnNames(columnNames)
    {
    }

    // The same names for every row of the query.
    const QStringList& columnNames() const { return m_columnNames; }
    QVariant value(int column) const;

private:
    const QSqlQuery& m_query;
    const QStringList& m_columnNames;
};

// The rows of a free query, read in full before the statement is released,
// so that no statement stays open on the connection.
class QueryResult
{
public:
    QueryResult() = default;
    // Reads every row left in an executed query.
    explicit QueryResult(QSqlQuery& query);
    // The names of the columns of an executed query.
    static QStringList columnNamesOf(const QSqlQuery& query);

    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_columns.size(); }
    const QStringList& columnNames() const { return m_columns; }
    // An invalid QVariant outside the result; NULL is a null QVariant.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // Rows changed by an INSERT, UPDATE or DELETE; -1 for a SELECT.
    int rowsAffected() const { return m_rowsAffected; }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_rowsAffected = -1;
};

} // namespace Kx::Qiv3::Dal_QxORM
