#include "dal/sqlstatement.h"

#include "db/dao.h"

#include <QHash>
#include <QRegularExpression>

namespace Kx::Qiv3::Dal_QxORM {

SqlStatement& SqlStatement::add(const QString& piece)
{
    m_text += piece;
    return *this;
}

SqlStatement& SqlStatement::bind(const QString& placeholder, const QVariant& value)
{
    m_values.insert(placeholder, value);
    return *this;
}

QueryResult SqlStatement::run() const
{
    // The driver takes each name once: a placeholder written more than once
    // gets a name of its own at each further place, bound to the same value.
    static const QRegularExpression placeholder(QStringLiteral(":[A-Za-z_][A-Za-z0-9_]*"));
    QString text;
    QVariantMap values;
    QHash<QString, int> uses;
    int copied = 0;
    QRegularExpressionMatchIterator found = placeholder.globalMatch(m_text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        const QString name = match.captured();
        const int use = uses[name]++;
        const QString unique = use == 0 ? name : QStringLiteral("%1_%2").arg(name).arg(use);
        text += m_text.midRef(copied, match.capturedStart() - copied) + unique;
        values.insert(unique, m_values.value(name));
        copied = match.capturedEnd();
    }
    text += m_text.midRef(copied);
    return Dao::callQuery(text, values);
}

} // namespace Kx::Qiv3::Dal_QxORM
