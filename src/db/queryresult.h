#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace Kx::Qiv3::Dal_QxORM {

// The rows of a free query, read in full before the statement is released,
// so that no statement stays open on the connection.
class QueryResult
{
public:
    QueryResult() = default;
    // Reads every row left in an executed query.
    explicit QueryResult(QSqlQuery& query);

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
