/*
 * Splits a SQL script file into statements and runs them in order on one connection. The whole
 * text is split before the first statement runs. No transaction is opened here, so what ran before
 * a failure stays unless the caller rolls it back.
 */
#include "db/bootstrapscript.h"

#include "core/kxexception.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

bool isSkipped(const QString& piece)
{
    // The comment test sees the untrimmed piece, so a comment after a blank line causes no skip.
    return piece.startsWith(QLatin1String("--")) || piece.trimmed().isEmpty();
}

bool closesTriggerBody(const QString& piece)
{
    return piece.startsWith(QLatin1String("END"));
}

QString readScript(const QString& scriptPath)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void runStatement(const QSqlDatabase& database, const QString& statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement))
        throw Exceptions::KxException(QStringLiteral("SQL: ") + statement + QLatin1Char(' ')
                                      + query.lastError().text());
}

} // namespace

QStringList bootstrapStatements(const QString& scriptText)
{
    static const QRegularExpression statementEnd(QStringLiteral(";\r?\n"));
    const QStringList pieces = scriptText.split(statementEnd, Qt::KeepEmptyParts);
    QStringList statements;
    for (int index = 0; index < pieces.size(); ++index) {
        if (isSkipped(pieces[index]))
            continue;
        QString statement = pieces[index];
        // The split also cuts inside a trigger: "BEGIN DELETE FROM t;", "END;" on two lines
        // becomes "BEGIN DELETE FROM t" and "END". Both are rejoined with the semicolon the split
        // removed, and the index moves past END.
        if (index + 1 < pieces.size() && closesTriggerBody(pieces[index + 1])) {
            statement += QStringLiteral(";\r\n") + pieces[index + 1];
            ++index;
        }
        statements.append(statement);
    }
    return statements;
}

void runBootstrapScript(const QSqlDatabase& database, const QString& scriptPath)
{
    const QStringList statements = bootstrapStatements(readScript(scriptPath));
    for (const QString& statement : statements)
        runStatement(database, statement);
}

} // namespace Kx::Qiv3::Dal_QxORM
