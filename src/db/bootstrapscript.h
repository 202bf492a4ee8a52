#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Kx::Qiv3::Dal_QxORM {

// The statements of a bootstrap script, in order. The script ends each
// statement with a semicolon at the end of a line; a piece that begins with a
// comment line is skipped whole (with the statement that follows the comment
// in the same piece), and a piece that begins with END closes the trigger
// body before it and is joined to it.
QStringList bootstrapStatements(const QString& scriptText);

// Reads the script at scriptPath (an unreadable file is an empty script) and
// runs its statements one by one on the connection. The first failing
// statement stops the run with a KxException "SQL: <statement> <error>".
void runBootstrapScript(const QSqlDatabase& database, const QString& scriptPath);

} // namespace Kx::Qiv3::Dal_QxORM
