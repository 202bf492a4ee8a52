#include "db/dbvalidation.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "db/logcategories.h"
#include "db/racefileschema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <limits>
#include <optional>

namespace Kx::Qiv3::UI {

namespace {

constexpr int JobWaitStepMs = 100;
constexpr ulong StepPauseMs = 10;
// A step asked to stop ends at SQLite's next check or with the next piece of
// a copy; one that has not ended after this long is left to itself.
constexpr int StopGraceMs = 5000;
// SQLite looks whether to stop after this many instructions.
constexpr int InstructionsPerStopCheck = 1000;
constexpr qint64 SqliteHeaderSize = 100;
constexpr qint64 CopyPieceSize = 1 << 20;
constexpr int PerMille = 1000;
const QByteArray SqliteMagic("SQLite format 3\0", 16);
// SQLite's result code for a file that is not a database.
const QString NotADatabaseCode = QStringLiteral("26");

using Clock = std::chrono::steady_clock;

// The key of the signature row: the null UUID without braces.
QString signatureKey()
{
    return QUuid().toString(QUuid::WithoutBraces);
}

// Lets the caller's events run between two steps.
void pause()
{
    Utils::processEvents(StepPauseMs);
}

// Overwrites a text or byte string before it is let go, so that a signature
// does not linger in freed memory.
void wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

void wipe(QByteArray& bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

QString connectionName()
{
    // Each object has its own connection: an operation started while another
    // one waits (events are served meanwhile) must not take over its file.
    static QAtomicInt counter;
    return QStringLiteral("DBValidationConnection-%1").arg(counter.fetchAndAddRelaxed(1));
}

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

struct DBValidation::Shared {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> timedOut{false};
    std::atomic<Clock::rep> deadline{std::numeric_limits<Clock::rep>::max()};
    // How far the step at work is, in thousandths.
    std::atomic<int> progress{0};

    bool stopRequested()
    {
        if (cancelled.load())
            return true;
        if (Clock::now().time_since_epoch().count() < deadline.load())
            return false;
        timedOut.store(true);
        return true;
    }

    QString stopReason() const
    {
        return cancelled.load() ? DBValidation::tr("Cancelled")
                                : DBValidation::tr("The race database file took too long to check");
    }
};

namespace {

// SQLite's progress handler: a non-zero answer ends the statement at work.
int stopWhenAsked(void* shared)
{
    return static_cast<DBValidation::Shared*>(shared)->stopRequested() ? 1 : 0;
}

} // namespace

DBValidation::DBValidation(QObject* parent)
    : QObject(parent),
      m_connectionName(connectionName()),
      m_copyPath(QCoreApplication::instance()->property("DB_DIR").toString() + QStringLiteral("//TempDB")),
      m_pool(new QThreadPool(this)),
      m_shared(std::make_shared<Shared>())
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

DBValidation::~DBValidation()
{
    m_shared->cancelled.store(true);
    if (m_pool->waitForDone(StopGraceMs)) {
        // A step given up earlier has ended since: its connection may go.
        m_abandoned = false;
    } else {
        qCCritical(lcDb) << "A step of the race database check did not stop; it is left to end on its own";
        // Deleting the pool would wait for the step.
        m_pool->setParent(nullptr);
        m_abandoned = true;
    }
    closeDatabase();
}

void DBValidation::cancel()
{
    m_shared->cancelled.store(true);
}

void DBValidation::startOperation()
{
    m_lastError.clear();
    m_shared->timedOut.store(false);
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeLimitMs);
    m_shared->deadline.store(deadline.time_since_epoch().count());
}

void DBValidation::report(const QString& step, int percent)
{
    m_step = step;
    m_stepPercent = percent;
    if (m_reporter)
        m_reporter(step, percent);
}

bool DBValidation::failStep(const QString& logText, const QString& reason)
{
    qCCritical(lcDb).noquote() << logText;
    if (m_lastError.isEmpty())
        m_lastError = m_shared->cancelled.load() || m_shared->timedOut.load() ? m_shared->stopReason() : reason;
    return false;
}

// The job gets the shared state only, never this object: a job that does not
// stop may outlive it.
template <typename Job>
bool DBValidation::runOnPool(Job job)
{
    if (m_abandoned || m_shared->stopRequested())
        return failStep(QStringLiteral("Race database step not started: ") + m_shared->stopReason(),
                        m_shared->stopReason());
    struct Outcome {
        QSemaphore finished;
        StepResult result;
    };
    const auto outcome = std::make_shared<Outcome>();
    const std::shared_ptr<Shared> shared = m_shared;
    shared->progress.store(0);
    QtConcurrent::run(m_pool, [held = std::optional<Job>(std::move(job)), shared, outcome]() mutable {
        try {
            outcome->result = (*held)(*shared);
        } catch (const std::exception& exception) {
            KX_LOG_EXCEPTION(exception);
            outcome->result = {false, QStringLiteral("Exception: ") + QString::fromLocal8Bit(exception.what()),
                               tr("The race database file cannot be prepared")};
        }
        // The job's copy of the connection goes before the caller may close
        // and remove the connection.
        held.reset();
        outcome->finished.release();
    });
    const int startPercent = m_stepPercent;
    QDeadlineTimer stopGrace(QDeadlineTimer::Forever);
    while (!outcome->finished.tryAcquire(1, JobWaitStepMs)) {
        if (m_reporter && m_stepSpan > 0)
            m_reporter(m_step, startPercent + m_stepSpan * shared->progress.load() / PerMille);
        QCoreApplication::processEvents();
        if (stopGrace.isForever() && shared->stopRequested()) {
            if (sqlite3* handle = sqliteHandle(m_database))
                sqlite3_interrupt(handle);
            stopGrace.setRemainingTime(StopGraceMs);
        } else if (stopGrace.hasExpired()) {
            m_abandoned = true;
            return failStep(QStringLiteral("A race database step did not stop; it is left to end on its own"),
                            shared->stopReason());
        }
    }
    if (!outcome->result.succeeded)
        return failStep(outcome->result.logText, outcome->result.reason);
    return true;
}

bool DBValidation::openDatabase(const QString& path)
{
    // Opening creates a missing file; a file that is not there is an error.
    m_database.setDatabaseName(path);
    if (QFile::exists(path) && m_database.open()) {
        if (hardenConnection())
            return true;
        closeConnection();
    }
    return failStep(QStringLiteral("Error to open database %1: %2").arg(path, m_database.lastError().text()),
                    tr("The file cannot be opened"));
}

// Nothing the file's schema holds runs on this connection, and every
// statement stops when the operation must.
bool DBValidation::hardenConnection()
{
    sqlite3* handle = sqliteHandle(m_database);
    if (!handle)
        return false;
    sqlite3_progress_handler(handle, InstructionsPerStopCheck, &stopWhenAsked, m_shared.get());
    int applied = 0;
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &applied) != SQLITE_OK || applied != 1)
        return false;
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &applied) != SQLITE_OK || applied != 0)
        return false;
    QSqlQuery query(m_database);
    return query.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

bool DBValidation::checkSchema()
{
    const QSqlDatabase database = m_database;
    return runOnPool([database](Shared&) {
        const Dal_QxORM::RaceFileSchemaCheck check = Dal_QxORM::checkRaceFileSchema(database);
        using Result = Dal_QxORM::RaceFileSchemaCheck::Result;
        QString reason;
        switch (check.result) {
        case Result::Accepted: return StepResult{};
        case Result::NotARaceDatabase: reason = tr("The file is not a race database"); break;
        case Result::UnknownVersion: reason = tr("The race database has no known schema version"); break;
        case Result::NewerVersion:
            reason = tr("The race database is of schema version %1, newer than this program knows")
                         .arg(check.version.toString());
            break;
        case Result::ForeignSchema:
            reason = tr("The race database holds tables, indexes, triggers or views this program does not make");
            break;
        case Result::ChangedColumns:
            // The detail names the program's own tables and columns only.
            reason = tr("The race database declares columns other than this program does: %1").arg(check.detail);
            break;
        case Result::Unreadable: reason = tr("The race database file is damaged"); break;
        }
        return StepResult{false,
                          QStringLiteral("Schema of DB file %1 refused: %2").arg(database.databaseName(), check.detail),
                          reason};
    });
}

namespace {

// At most this many of SQLite's findings are kept for the log.
constexpr int LoggedFindings = 20;
// A finding shown to the operator is cut after this many characters.
constexpr int ShownFindingLength = 120;

} // namespace

DBValidation::StepResult DBValidation::runFindingsCheck(const QSqlDatabase& database, const QString& statement,
                                                        const std::function<QString(const QStringList&)>& reasonOf)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    QStringList findings;
    QStringList first;
    bool ran = query.exec(statement);
    while (ran && query.next() && findings.size() < LoggedFindings) {
        QStringList columns;
        for (int column = 0; column < query.record().count(); ++column)
            columns << query.value(column).toString();
        if (first.isEmpty())
            first = columns;
        findings << columns.join(QLatin1Char(' '));
    }
    const QSqlError error = query.lastError();
    if (!ran || error.isValid())
        return StepResult{false, QStringLiteral("SQL error %1: %2").arg(statement, error.text()),
                          error.nativeErrorCode() == NotADatabaseCode ? tr("The file is not a race database")
                                                                      : tr("The race database file is damaged")};
    if (findings.isEmpty() || findings == QStringList{QStringLiteral("ok")})
        return StepResult{};
    return StepResult{false,
                      QStringLiteral("%1 on DB file %2 found: %3")
                          .arg(statement, database.databaseName(), findings.join(QStringLiteral("; "))),
                      reasonOf(first)};
}

// The full check, not the quick one: only it compares every index with its
// table and finds duplicates in unique indexes, which the program trusts
// when it looks rows up or keys them.
bool DBValidation::checkIntegrity()
{
    const QSqlDatabase database = m_database;
    return runOnPool([database](Shared&) {
        // SQLite's finding names the file's indexes and tables, which the
        // schema check has found to be the program's.
        return runFindingsCheck(database, QStringLiteral("PRAGMA integrity_check"), [](const QStringList& finding) {
            return tr("The race database file is damaged: %1")
                .arg(finding.value(0).left(ShownFindingLength).simplified());
        });
    });
}

// Rows whose parent row is missing would be kept by the program for ever
// (a cascade never reaches them) or break the screens that join them.
bool DBValidation::checkForeignKeys()
{
    const QSqlDatabase database = m_database;
    return runOnPool([database](Shared&) {
        // A finding: table, row, parent table, key number.
        return runFindingsCheck(database, QStringLiteral("PRAGMA foreign_key_check"), [](const QStringList& finding) {
            return tr("The race database file is damaged: rows of %1 refer to rows of %2 that do not exist")
                .arg(finding.value(0), finding.value(2));
        });
    });
}

// Runs a statement on the signature row; false when it is refused or fails,
// with the reason in the query's last error.
static bool execSignatureQuery(QSqlQuery& query, const QString& statement)
{
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":idSoftware"), signatureKey());
    return query.exec();
}

bool DBValidation::readSignature(QByteArray& signature)
{
    QSqlQuery query(m_database);
    if (!execSignatureQuery(query, QStringLiteral("SELECT SoftwareName FROM Softwares WHERE idSoftware = :idSoftware")))
        return failStep(QStringLiteral("SQL error readSignature: ") + query.lastError().text(),
                        tr("The file is not a race database"));
    if (query.next()) {
        QString text = query.value(0).toString();
        QByteArray bytes = text.toUtf8();
        wipe(text);
        signature = QByteArray::fromBase64(bytes);
        wipe(bytes);
    }
    return true;
}

bool DBValidation::deleteSignature()
{
    const QSqlDatabase database = m_database;
    return runOnPool([database](Shared&) {
        const QString failure = QStringLiteral("SQL error deleteSignature: ");
        QSqlQuery query(database);
        if (!execSignatureQuery(query, QStringLiteral("SELECT SoftwareName FROM Softwares WHERE idSoftware = :idSoftware")))
            return StepResult{false, failure + query.lastError().text(), tr("The file is not a race database")};
        if (!query.next())
            return StepResult{};
        query.finish();
        if (!execSignatureQuery(query, QStringLiteral("DELETE FROM Softwares WHERE idSoftware = :idSoftware")))
            return StepResult{false, failure + query.lastError().text(),
                              tr("The race database file cannot be prepared")};
        return StepResult{};
    });
}

bool DBValidation::insertSignature(const QVariant& signature)
{
    const QSqlDatabase database = m_database;
    return runOnPool([database, signature](Shared&) {
        const QString reason = tr("The race database file cannot be prepared");
        QSqlQuery query(database);
        // A statement refused at preparation reports why there, not at run.
        if (!query.prepare(QStringLiteral("INSERT INTO Softwares (idSoftware, SoftwareName, MajorVersion, MinorVersion, "
                                          "RevisionVersion, BuildVersion) VALUES (:idSoftware, :SoftwareName, 0, 0, 0, "
                                          "0)")))
            return StepResult{false, QStringLiteral("SQL error insertSignature: ") + query.lastError().text(), reason};
        query.bindValue(QStringLiteral(":idSoftware"), signatureKey());
        // The empty signature is an empty text, never NULL.
        const QString text = signature.toString();
        query.bindValue(QStringLiteral(":SoftwareName"), text.isNull() ? QStringLiteral("") : text);
        if (!query.exec())
            return StepResult{false, QStringLiteral("SQL error insertSignature: ") + query.lastError().text(), reason};
        return StepResult{};
    });
}

bool DBValidation::updateSignature(QByteArray& digest)
{
    QByteArray base64 = digest.toBase64();
    wipe(digest);
    QString signature = QString::fromLatin1(base64.constData());
    wipe(base64);
    const bool updated = deleteSignature() && insertSignature(signature);
    wipe(signature);
    return updated;
}

bool DBValidation::vacuum()
{
    const QSqlDatabase database = m_database;
    return runOnPool([database](Shared&) {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("VACUUM")))
            return StepResult{false, QStringLiteral("SQL error Vacuum: ") + query.lastError().text(),
                              tr("The race database file cannot be prepared")};
        return StepResult{};
    });
}

namespace {

// Copies from the current position of source to the end, piece by piece,
// stopping when asked; the thousandths done go to progress.
bool copyPieces(QFile& source, QFile& destination, DBValidation::Shared& shared)
{
    const qint64 total = qMax<qint64>(1, source.size() - source.pos());
    qint64 copied = 0;
    while (!source.atEnd()) {
        if (shared.stopRequested())
            return false;
        const QByteArray piece = source.read(CopyPieceSize);
        if (piece.isEmpty() || destination.write(piece) != piece.size())
            return false;
        copied += piece.size();
        shared.progress.store(int(qMin<qint64>(PerMille, copied * PerMille / total)));
    }
    return source.error() == QFileDevice::NoError && destination.flush();
}

} // namespace

bool DBValidation::copyFile(const QString& source, const QString& destination)
{
    return runOnPool([source, destination](Shared& shared) {
        const StepResult failed{false, QStringLiteral("Can't copy file ") + source, tr("The file cannot be copied")};
        if (source == destination || !QFile::exists(source)
            || (QFile::exists(destination) && !QFile::remove(destination)))
            return failed;
        QFile from(source);
        QFile to(destination);
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
            return failed;
        if (copyPieces(from, to, shared))
            return StepResult{};
        to.close();
        QFile::remove(destination);
        return failed;
    });
}

// The file without its 100-byte header, as the digest would read it.
bool DBValidation::createDBCopy(const QString& path)
{
    const QString copyPath = m_copyPath;
    return runOnPool([path, copyPath](Shared& shared) {
        const QString reason = tr("The race database file cannot be prepared");
        if (QFile::exists(copyPath) && !QFile::remove(copyPath))
            return StepResult{false, QStringLiteral("Can't remove copy ") + copyPath, reason};
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            return StepResult{false, QStringLiteral("Cannot open DB file"), reason};
        QFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly))
            return StepResult{false, QStringLiteral("Cannot open DB file"), reason};
        if (!source.seek(SqliteHeaderSize))
            return StepResult{false, QStringLiteral("Cannot read DB file"), reason};
        if (!copyPieces(source, copy, shared))
            return StepResult{false, QStringLiteral("Cannot read/write DB file"), reason};
        return StepResult{};
    });
}

bool DBValidation::deleteDBCopy()
{
    const QString copyPath = m_copyPath;
    return runOnPool([copyPath](Shared&) {
        if (!QFile::exists(copyPath) || QFile::remove(copyPath))
            return StepResult{};
        return StepResult{false, QStringLiteral("Can't remove copy ") + copyPath,
                          tr("The race database file cannot be prepared")};
    });
}

void DBValidation::closeConnection()
{
    // A step left at work still uses the connection.
    if (!m_abandoned)
        m_database.close();
}

void DBValidation::closeDatabase()
{
    if (m_connectionName.isEmpty())
        return;
    closeConnection();
    m_database = QSqlDatabase();
    // Removing the name of a connection in use would take its driver from
    // the step still at work: the name is left registered then.
    if (!m_abandoned)
        QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

bool DBValidation::removeDatabaseFile(const QString& path)
{
    bool removed = true;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (QFile::exists(path + suffix))
            removed = QFile::remove(path + suffix) && removed;
    }
    return removed;
}

// A file that does not begin as every SQLite database does is refused
// before anything of it is copied.
bool DBValidation::isSourceADatabase(const QString& source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return failStep(QStringLiteral("Can't copy file ") + source, tr("The file cannot be copied"));
    if (file.read(SqliteMagic.size()) == SqliteMagic)
        return true;
    return failStep(QStringLiteral("Not a SQLite database: ") + source, tr("The file is not a race database"));
}

bool DBValidation::signDatabase(const QString& path)
{
    startOperation();
    try {
        report(tr("Preparing the race database file"), 0);
        if (!openDatabase(path))
            return false;
        pause();
        if (!deleteSignature() || (pause(), !insertSignature(QString()))) {
            closeDatabase();
            removeDatabaseFile(path);
            return false;
        }
        pause();
        if (!vacuum()) {
            closeDatabase();
            return false;
        }
        pause();
        closeConnection();
        pause();
        if (!createDBCopy(path)) {
            closeDatabase();
            return false;
        }
        deleteDBCopy();
        if (!openDatabase(path)) {
            qCCritical(lcDb).noquote() << QStringLiteral("Can't reopen database ") + path;
            closeDatabase();
            return false;
        }
        pause();
        // No digest of the copy is taken: the signature written is empty.
        QByteArray digest;
        const bool signedFile = updateSignature(digest);
        pause();
        closeDatabase();
        report(tr("Preparing the race database file"), 100);
        return signedFile;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        closeDatabase();
        return false;
    }
}

bool DBValidation::checkSignatureDatabase(const QString& source, const QString& destination)
{
    startOperation();
    const auto refuse = [this, &destination] {
        closeDatabase();
        removeDatabaseFile(destination);
        return false;
    };
    try {
        if (!isSourceADatabase(source))
            return refuse();
        report(tr("Copying the race database file"), 0);
        m_stepSpan = 40;
        const bool copied = copyFile(source, destination);
        m_stepSpan = 0;
        if (!copied)
            return refuse();
        report(tr("Checking the race database file"), 40);
        if (!openDatabase(destination)) {
            qCCritical(lcDb).noquote() << QStringLiteral("Can't open file ") + destination;
            return refuse();
        }
        // Nothing is written to the file before its schema has passed; the
        // integrity checks trust the schema's indexes and keys.
        if (!(pause(), checkSchema()))
            return refuse();
        report(tr("Checking the race database file"), 45);
        if (!(pause(), checkIntegrity()))
            return refuse();
        report(tr("Checking the race database file"), 55);
        if (!(pause(), checkForeignKeys()))
            return refuse();
        report(tr("Preparing the race database file"), 60);
        // The signature is read and reset; no digest is compared with it.
        QByteArray signature;
        const bool prepared = (pause(), readSignature(signature)) && (pause(), deleteSignature())
                              && (pause(), insertSignature(QString())) && (pause(), vacuum());
        wipe(signature);
        if (!prepared)
            return refuse();
        pause();
        closeConnection();
        pause();
        report(tr("Preparing the race database file"), 90);
        if (!createDBCopy(destination))
            return refuse();
        deleteDBCopy();
        pause();
        closeDatabase();
        report(tr("Preparing the race database file"), 100);
        return true;
    } catch (const std::exception& exception) {
        closeConnection();
        KX_LOG_EXCEPTION(exception);
        pause();
        return refuse();
    }
}

} // namespace Kx::Qiv3::UI
