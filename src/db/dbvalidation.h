#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QThreadPool;

namespace Kx::Qiv3::UI {

// Brings a race database file that leaves the program (export) or comes into
// it (import) into one canonical state: its signature row reset, vacuumed.
// It works on the file through a SQLite connection of its own, apart from the
// race database pool, and runs its slow steps on a private thread pool while
// the calling thread keeps serving its events.
//
// A file to import is outside input: before any statement changes it, its
// schema must be exactly that of its schema version as this program makes
// it, down to how each column is declared, and the copy must pass SQLite's
// full integrity check and its foreign key check. The connection trusts
// nothing in the file's schema (trusted_schema off, no triggers run,
// defensive mode), and every step stops when the operation's time limit
// passes or the operator cancels: no file can hold the program.
//
// One object serves one operation: create it on the stack, call one of the
// two operations, let it go. Failures are logged at critical level and
// reported by a false result, with lastError() telling the operator why;
// nothing is thrown.
class DBValidation : public QObject
{
    Q_OBJECT

public:
    // How long one operation may take in all.
    static constexpr int DefaultTimeLimitMs = 60000;
    // Told, on the calling thread, what the operation does and how far it
    // is (0 to 100).
    using ProgressReporter = std::function<void(const QString& step, int percent)>;

    explicit DBValidation(QObject* parent = nullptr);
    // Stops a step still at work; one that does not stop within a few
    // seconds is left to end on its own.
    ~DBValidation() override;

    // Signs the file in place. A file whose signature row cannot be replaced
    // is removed; after other failures it is left as it is.
    bool signDatabase(const QString& path);
    // Copies source to destination and prepares the copy for use. The source
    // is never changed; on failure nothing is left at the destination.
    bool checkSignatureDatabase(const QString& source, const QString& destination);

    // Why the last failing step failed, in the operator's words; empty while
    // nothing failed.
    QString lastError() const { return m_lastError; }

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    void setProgressReporter(ProgressReporter reporter) { m_reporter = std::move(reporter); }
    // Stops the operation at work at its next check; the operation then
    // fails with the reason "Cancelled". Meant for the events the calling
    // thread serves while it waits.
    void cancel();

    // The steps of the two operations.
    bool openDatabase(const QString& path);
    // Refuses a file whose tables, columns, indexes, triggers or views are
    // not those of its schema version, whose columns are declared otherwise
    // than there, or whose version is unknown.
    bool checkSchema();
    // A damaged or truncated file, one that is no database, or one whose
    // indexes do not hold what their tables hold, fails here.
    bool checkIntegrity();
    // A file with rows that refer to rows it does not have fails here.
    bool checkForeignKeys();
    bool readSignature(QByteArray& signature);
    bool deleteSignature();
    bool insertSignature(const QVariant& signature);
    // Consumes the digest: its bytes are overwritten and cleared.
    bool updateSignature(QByteArray& digest);
    bool vacuum();
    // Copies a file piece by piece, so that a large one can be stopped.
    bool copyFile(const QString& source, const QString& destination);
    bool createDBCopy(const QString& path);
    bool deleteDBCopy();
    void closeDatabase();

    // Removes a database file with the journal files SQLite may have left
    // beside it. True when nothing of it is left.
    static bool removeDatabaseFile(const QString& path);

    // What the pool's jobs share with this object; it outlives a job left
    // running.
    struct Shared;

private:
    struct StepResult {
        bool succeeded = true;
        QString logText;
        QString reason;
    };
    template <typename Job>
    bool runOnPool(Job job);
    // Runs a check whose rows are its findings ("ok" alone is none); the
    // first finding, told by reasonOf, refuses the file.
    static StepResult runFindingsCheck(const QSqlDatabase& database, const QString& statement,
                                       const std::function<QString(const QStringList& finding)>& reasonOf);
    bool failStep(const QString& logText, const QString& reason);
    void startOperation();
    void report(const QString& step, int percent);
    bool hardenConnection();
    bool isSourceADatabase(const QString& source);
    void closeConnection();

    QSqlDatabase m_database;
    QString m_connectionName;
    QString m_copyPath;
    QThreadPool* m_pool = nullptr;
    QString m_lastError;
    std::shared_ptr<Shared> m_shared;
    int m_timeLimitMs = DefaultTimeLimitMs;
    ProgressReporter m_reporter;
    QString m_step;
    int m_stepPercent = 0;
    int m_stepSpan = 0;
    // A step did not stop when asked: its connection and pool are left to it.
    bool m_abandoned = false;
};

} // namespace Kx::Qiv3::UI
