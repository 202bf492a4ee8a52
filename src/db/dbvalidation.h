#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QThreadPool;

namespace Kx::Qiv3::UI {

// Brings a race database file that leaves the program (export) or comes into
// it (import) into one canonical state: its signature row reset, vacuumed.
// It works on the file through a SQLite connection of its own, apart from the
// race database pool, and runs its slow steps on a private thread pool while
// the calling thread keeps serving its events.
//
// One object serves one operation: create it on the stack, call one of the
// two operations, let it go. Failures are logged at critical level and
// reported by a false result, with lastError() telling the operator why;
// nothing is thrown.
class DBValidation : public QObject
{
    Q_OBJECT

public:
    explicit DBValidation(QObject* parent = nullptr);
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

    // The steps of the two operations.
    bool openDatabase(const QString& path);
    // A damaged or truncated file, or one that is no database, fails here.
    bool checkIntegrity();
    bool readSignature(QByteArray& signature);
    bool deleteSignature();
    bool insertSignature(const QVariant& signature);
    // Consumes the digest: its bytes are overwritten and cleared.
    bool updateSignature(QByteArray& digest);
    bool vacuum();
    bool createDBCopy(const QString& path);
    bool deleteDBCopy();
    void closeDatabase();

    // Removes a database file with the journal files SQLite may have left
    // beside it. True when nothing of it is left.
    static bool removeDatabaseFile(const QString& path);

private:
    template <typename Step>
    bool runOnPool(Step step);
    bool failStep(const QString& logText, const QString& reason);
    void closeConnection();

    QSqlDatabase m_database;
    QString m_connectionName;
    QString m_copyPath;
    QThreadPool* m_pool = nullptr;
    QString m_lastError;
};

} // namespace Kx::Qiv3::UI
