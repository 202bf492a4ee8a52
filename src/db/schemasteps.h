#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>
#include <QVersionNumber>

namespace Kx::Qiv3::Dal_QxORM {

// The schema version a new race database is born with.
const QVersionNumber& currentSchemaVersion();

// One step of the schema from an earlier release to the next version: its
// statements, run in order in one transaction.
struct SchemaStep {
    QVersionNumber version;
    QStringList statements;
};

// Every step up to the current schema version, in ascending order.
const QVector<SchemaStep>& schemaSteps();

// The (major, minor, revision) of the newest "QivDB" row of Softwares, or
// 0.0.0 when there is none. Throws SqlError.
QVersionNumber readSchemaVersion(const QSqlDatabase& database);

// Runs, on the calling thread's pool connection, every step above the given
// version in list order, each in its own session together with the version
// row it leaves. A failing step is rolled back and thrown as SqlError; the
// steps before it stay.
void applySchemaSteps(const QVector<SchemaStep>& steps, QVersionNumber version);

} // namespace Kx::Qiv3::Dal_QxORM
