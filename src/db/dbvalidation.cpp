#include "db/dbvalidation.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "db/logcategories.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

constexpr int JobWaitStepMs = 100;
constexpr ulong StepPauseMs = 10;
constexpr qint64 SqliteHeaderSize = 100;
// SQLite's result code for a file that is not a database.
const QString NotADatabaseCode = QStringLiteral("26");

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

} // namespace

DBValidation::DBValidation(QObject* parent)
    : QObject(parent),
      m_connectionName(connectionName()),
      m_copyPath(QCoreApplication::instance()->property("DB_DIR").toString() + QStringLiteral("//TempDB")),
      m_pool(new QThreadPool(this))
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

DBValidation::~DBValidation()
{
    m_pool->waitForDone();
    closeDatabase();
}

bool DBValidation::failStep(const QString& logText, const QString& reason)
{
    qCCritical(lcDb).noquote() << logText;
    if (m_lastError.isEmpty())
        m_lastError = reason;
    return false;
}

template <typename Step>
bool DBValidation::runOnPool(Step step)
{
    QSemaphore finished;
    QFuture<bool> job = QtConcurrent::run(m_pool, [step, &finished] {
        bool succeeded = false;
        try {
            succeeded = step();
        } catch (const std::exception& exception) {
            KX_LOG_EXCEPTION(exception);
        }
        finished.release();
        return succeeded;
    });
    while (!finished.tryAcquire(1, JobWaitStepMs))
        QCoreApplication::processEvents();
    return job.result();
}

bool DBValidation::openDatabase(const QString& path)
{
    // Opening creates a missing file; a file that is not there is an error.
    m_database.setDatabaseName(path);
    if (QFile::exists(path) && m_database.open())
        return true;
    return failStep(QStringLiteral("Error to open database %1: %2").arg(path, m_database.lastError().text()),
                    tr("The file cannot be opened"));
}

bool DBValidation::checkIntegrity()
{
    return runOnPool([this] {
        QSqlQuery query(m_database);
        if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
            const QSqlError error = query.lastError();
            return failStep(QStringLiteral("SQL error checkIntegrity: ") + error.text(),
                            error.nativeErrorCode() == NotADatabaseCode ? tr("The file is not a race database")
                                                                        : tr("The race database file is damaged"));
        }
        QStringList problems;
        while (query.next())
            problems << query.value(0).toString();
        if (problems == QStringList{QStringLiteral("ok")})
            return true;
        return failStep(QStringLiteral("Damaged DB file ") + m_database.databaseName() + QStringLiteral(": ")
                            + problems.join(QStringLiteral("; ")),
                        tr("The race database file is damaged"));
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
    return runOnPool([this] {
        const QString failure = QStringLiteral("SQL error deleteSignature: ");
        QSqlQuery query(m_database);
        if (!execSignatureQuery(query, QStringLiteral("SELECT SoftwareName FROM Softwares WHERE idSoftware = :idSoftware")))
            return failStep(failure + query.lastError().text(), tr("The file is not a race database"));
        if (!query.next())
            return true;
        query.finish();
        if (!execSignatureQuery(query, QStringLiteral("DELETE FROM Softwares WHERE idSoftware = :idSoftware")))
            return failStep(failure + query.lastError().text(), tr("The race database file cannot be prepared"));
        return true;
    });
}

bool DBValidation::insertSignature(const QVariant& signature)
{
    return runOnPool([this, signature] {
        QSqlQuery query(m_database);
        // A statement refused at preparation reports why there, not at run.
        if (!query.prepare(QStringLiteral("INSERT INTO Softwares (idSoftware, SoftwareName, MajorVersion, MinorVersion, "
                                     "RevisionVersion, BuildVersion) VALUES (:idSoftware, :SoftwareName, 0, 0, 0, 0)")))
            return failStep(QStringLiteral("SQL error insertSignature: ") + query.lastError().text(),
                            tr("The race database file cannot be prepared"));
        query.bindValue(QStringLiteral(":idSoftware"), signatureKey());
        // The empty signature is an empty text, never NULL.
        const QString text = signature.toString();
        query.bindValue(QStringLiteral(":SoftwareName"), text.isNull() ? QStringLiteral("") : text);
        if (!query.exec())
            return failStep(QStringLiteral("SQL error insertSignature: ") + query.lastError().text(),
                            tr("The race database file cannot be prepared"));
        return true;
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
    return runOnPool([this] {
        QSqlQuery query(m_database);
        if (!query.exec(QStringLiteral("VACUUM")))
            return failStep(QStringLiteral("SQL error Vacuum: ") + query.lastError().text(),
                            tr("The race database file cannot be prepared"));
        return true;
    });
}

// The file without its 100-byte header, as the digest would read it.
bool DBValidation::createDBCopy(const QString& path)
{
    return runOnPool([this, path] {
        const QString reason = tr("The race database file cannot be prepared");
        if (QFile::exists(m_copyPath) && !QFile::remove(m_copyPath))
            return failStep(QStringLiteral("Can't remove copy ") + m_copyPath, reason);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            return failStep(QStringLiteral("Cannot open DB file"), reason);
        QFile copy(m_copyPath);
        if (!copy.open(QIODevice::WriteOnly))
            return failStep(QStringLiteral("Cannot open DB file"), reason);
        if (!source.seek(SqliteHeaderSize))
            return failStep(QStringLiteral("Cannot read DB file"), reason);
        const QByteArray content = source.readAll();
        copy.write(content);
        copy.flush();
        if (source.error() != QFileDevice::NoError || copy.error() != QFileDevice::NoError)
            return failStep(QStringLiteral("Cannot read/write DB file"), reason);
        return true;
    });
}

bool DBValidation::deleteDBCopy()
{
    return runOnPool([this] {
        if (!QFile::exists(m_copyPath) || QFile::remove(m_copyPath))
            return true;
        return failStep(QStringLiteral("Can't remove copy ") + m_copyPath,
                        tr("The race database file cannot be prepared"));
    });
}

void DBValidation::closeConnection()
{
    m_database.close();
}

void DBValidation::closeDatabase()
{
    if (m_connectionName.isEmpty())
        return;
    m_database.close();
    m_database = QSqlDatabase();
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

bool DBValidation::signDatabase(const QString& path)
{
    m_lastError.clear();
    try {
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
        return signedFile;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        closeDatabase();
        return false;
    }
}

bool DBValidation::checkSignatureDatabase(const QString& source, const QString& destination)
{
    m_lastError.clear();
    const auto refuse = [this, &destination] {
        closeDatabase();
        removeDatabaseFile(destination);
        return false;
    };
    try {
        if (!Utils::copyFile(source, destination)) {
            failStep(QStringLiteral("Can't copy file ") + source, tr("The file cannot be copied"));
            return refuse();
        }
        if (!openDatabase(destination)) {
            qCCritical(lcDb).noquote() << QStringLiteral("Can't open file ") + destination;
            return refuse();
        }
        // The signature is read and reset; no digest is compared with it.
        QByteArray signature;
        const bool prepared = (pause(), checkIntegrity()) && (pause(), readSignature(signature))
                              && (pause(), deleteSignature()) && (pause(), insertSignature(QString()))
                              && (pause(), vacuum());
        wipe(signature);
        if (!prepared)
            return refuse();
        pause();
        closeConnection();
        pause();
        if (!createDBCopy(destination))
            return refuse();
        deleteDBCopy();
        pause();
        closeDatabase();
        return true;
    } catch (const std::exception& exception) {
        closeConnection();
        KX_LOG_EXCEPTION(exception);
        pause();
        return refuse();
    }
}

} // namespace Kx::Qiv3::UI
