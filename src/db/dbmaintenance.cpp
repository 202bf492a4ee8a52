#include "db/dbmaintenance.h"

#include "core/utils.h"
#include "db/dbpool.h"
#include "db/logcategories.h"
#include "db/sqlerror.h"

#include <QDebug>
#include <QFuture>
#include <QSqlQuery>
#include <QVariant>
#include <QtConcurrent>

#include <functional>

namespace Kx::Qiv3::Dal_QxORM {

namespace {

constexpr ulong WaitStepMs = 100;

// A statement may report a failure in its result row instead of an error:
// the check reads the row and gives what went wrong, empty when all is well.
using ResultCheck = std::function<QString(QSqlQuery&)>;

// Runs the statement on the calling thread's connection; on failure, false
// and the text of what went wrong.
bool runStatement(const QString& statement, const ResultCheck& checkResult, QString& failure)
{
    try {
        QSqlQuery query = DbPool::prepareQuery(statement, DbPool::instance().getDatabase());
        DbPool::callQuery(query);
        failure = checkResult ? checkResult(query) : QString();
        return failure.isEmpty();
    } catch (const SqlError& error) {
        failure = error.text();
        return false;
    }
}

bool runOnPoolThread(const QString& statement, const char* failureText, const ResultCheck& checkResult)
{
    QFuture<bool> job = QtConcurrent::run([statement, failureText, checkResult] {
        QString failure;
        if (runStatement(statement, checkResult, failure))
            return true;
        qCCritical(lcDb).noquote() << failureText + failure;
        return false;
    });
    while (!job.isFinished())
        UI::Utils::processEvents(WaitStepMs, 0);
    return job.result();
}

// The checkpoint answers (busy, frames in the log, frames checkpointed).
// Busy means it could not finish; a log of -1 frames means the file has
// no write-ahead log, so there is nothing to fold.
QString checkpointFailure(QSqlQuery& query)
{
    if (!query.next())
        return QStringLiteral("no checkpoint result");
    const int busy = query.value(0).toInt();
    const int logFrames = query.value(1).toInt();
    const int checkpointedFrames = query.value(2).toInt();
    if (busy == 0 && checkpointedFrames == logFrames)
        return QString();
    return QStringLiteral("checkpoint incomplete, %1 of %2 frames written").arg(checkpointedFrames).arg(logFrames);
}

} // namespace

bool flush()
{
    return runOnPoolThread(QStringLiteral("PRAGMA wal_checkpoint(FULL)"), "SQL error flush: ", &checkpointFailure);
}

bool vacuum()
{
    return runOnPoolThread(QStringLiteral("VACUUM"), "SQL error Vacuum: ", nullptr);
}

void closeAllDatabases()
{
    DbPool::instance().closeAllDatabases();
}

void removeDatabaseByThread()
{
    DbPool::instance().removeDatabaseByThread();
}

} // namespace Kx::Qiv3::Dal_QxORM
