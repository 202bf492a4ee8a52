#include "db/schemasteps.h"

#include "db/dbpool.h"
#include "db/dbsession.h"

#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

const QString SchemaVersionName = QStringLiteral("QivDB");

void writeVersionRow(DbSession& session, const QVersionNumber& version)
{
    QSqlQuery query = session.prepareQuery(QStringLiteral(
        "INSERT INTO Softwares (idSoftware, SoftwareName, MajorVersion, MinorVersion, RevisionVersion, "
        "BuildVersion) VALUES (:idSoftware, :SoftwareName, :MajorVersion, :MinorVersion, :RevisionVersion, "
        ":BuildVersion)"));
    query.bindValue(QStringLiteral(":idSoftware"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.bindValue(QStringLiteral(":SoftwareName"), SchemaVersionName);
    query.bindValue(QStringLiteral(":MajorVersion"), version.majorVersion());
    query.bindValue(QStringLiteral(":MinorVersion"), version.minorVersion());
    query.bindValue(QStringLiteral(":RevisionVersion"), version.microVersion());
    query.bindValue(QStringLiteral(":BuildVersion"), 0);
    session.callQuery(query);
}

void applySchemaStep(const SchemaStep& step)
{
    DbSession session;
    for (const QString& statement : step.statements)
        session.callQuery(statement);
    writeVersionRow(session, step.version);
    session.commit();
}

} // namespace

const QVersionNumber& currentSchemaVersion()
{
    static const QVersionNumber version(1, 24, 0);
    return version;
}

const QVector<SchemaStep>& schemaSteps()
{
    // Files of earlier releases are brought up to date here; a file made by
    // the bootstrap script is born at the current version.
    static const QVector<SchemaStep> steps;
    return steps;
}

QVersionNumber readSchemaVersion(const QSqlDatabase& database)
{
    QSqlQuery query = DbPool::prepareQuery(QStringLiteral(
        "SELECT MajorVersion, MinorVersion, RevisionVersion, BuildVersion FROM Softwares "
        "WHERE SoftwareName = :SoftwareName "
        "ORDER BY MajorVersion DESC, MinorVersion DESC, RevisionVersion DESC, BuildVersion DESC LIMIT 1"),
        database);
    query.bindValue(QStringLiteral(":SoftwareName"), SchemaVersionName);
    DbPool::callQuery(query);
    if (!query.next())
        return QVersionNumber(0, 0, 0);
    return QVersionNumber(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt());
}

void applySchemaSteps(const QVector<SchemaStep>& steps, QVersionNumber version)
{
    for (const SchemaStep& step : steps) {
        if (step.version <= version)
            continue;
        applySchemaStep(step);
        version = step.version;
    }
}

} // namespace Kx::Qiv3::Dal_QxORM
