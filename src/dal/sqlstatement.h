#pragma once

#include "db/queryresult.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Kx::Qiv3::Dal_QxORM {

// A statement of the program joined from fixed pieces of SQL, with the
// values of its named placeholders (":idRace"); values never become text.
class SqlStatement
{
public:
    SqlStatement() = default;
    explicit SqlStatement(const QString& head) : m_text(head) {}

    // Appends the piece as it is, without a separator.
    SqlStatement& add(const QString& piece);
    SqlStatement& bind(const QString& placeholder, const QVariant& value);

    const QString& text() const { return m_text; }
    const QVariantMap& values() const { return m_values; }

    // Runs the statement on the calling thread's connection; a failure
    // leaves as SqlError.
    QueryResult run() const;

private:
    QString m_text;
    QVariantMap m_values;
};

} // namespace Kx::Qiv3::Dal_QxORM
