/*
 * Copies an executed query into memory, so that its values can be read by position or name after
 * the statement is gone.
 */
#include "db/queryresult.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Kx::Qiv3::Dal_QxORM {

QVariant QueryRow::value(int column) const
{
    return m_query.value(column);
}

QStringList QueryResult::columnNamesOf(const QSqlQuery& query)
{
    QStringList names;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

QueryResult::QueryResult(QSqlQuery& query)
{
    // A statement that returns no rows leaves only its count of changed rows.
    if (!query.isSelect()) {
        m_rowsAffected = query.numRowsAffected();
        return;
    }
    m_columns = columnNamesOf(query);
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row.append(query.value(i));
        m_rows.append(row);
    }
}

QVariant QueryResult::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    // QVector::value gives an invalid QVariant for a column out of range.
    return m_rows.at(row).value(column);
}

QVariant QueryResult::value(int row, const QString& column) const
{
    // An unknown name gives index -1 and so an invalid QVariant; names are compared with regard to
    // case.
    return value(row, m_columns.indexOf(column));
}

} // namespace Kx::Qiv3::Dal_QxORM
