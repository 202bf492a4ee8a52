/*
 * Copies lists and settings from one race database into another. OtherRaceFile reads the source on
 * its own connection and hands rows back as detached records, so ImportedLists can outlive the
 * query that filled it. storeImportedLists then writes those records through a DbSession, with
 * RowWriter fitting each one to the columns of the destination table. Rows change identity on the
 * way: they get new keys and the destination race's idRace, and a map from old to new group keys
 * keeps the bib ranges attached to their groups.
 */
#include "race/otherracefile.h"

#include "core/kxexception.h"
#include "db/dbsession.h"
#include "race/logcategories.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

const QString IdRaceColumn = QStringLiteral("idRace");
const QString IdGroupColumn = QStringLiteral("idGroup");

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// The connection name carries a fresh UUID, so several objects can exist at once without sharing a
// connection. Qt allows a connection to be used only in the thread that created it, so the object
// must stay in one thread. After an early return no connection is registered and m_isOpen stays
// false.
OtherRaceFile::OtherRaceFile(const QString& fileName)
    : m_fileName(fileName),
      m_connectionName(QStringLiteral("other-race-") + newKey())
{
    // SQLite would make a missing file: an empty database, not a race.
    if (!QFileInfo(fileName).isFile()) {
        qCWarning(lcRace) << "Parameters not loaded: no race database:" << fileName;
        return;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(fileName);
    // Connect options take effect only if they are set before open().
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_isOpen = database.open();
    if (!m_isOpen)
        qCWarning(lcRace) << "Parameters not loaded: the race database does not open:" << fileName
                          << database.lastError().text();
}

OtherRaceFile::~OtherRaceFile()
{
    // Nothing is registered when the file was missing. Passing false fetches the handle without
    // opening the connection, and that temporary handle is gone by the end of its statement,
    // before removeDatabase needs the connection to be unused.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// Failures give an invalid QVariant here rather than an exception, so the caller must check
// isValid() before passing the id on.
QVariant OtherRaceFile::firstRaceId()
{
    if (!m_isOpen)
        return QVariant();
    QSqlQuery races(QSqlDatabase::database(m_connectionName, false));
    races.setForwardOnly(true);
    if (!races.exec(QStringLiteral("SELECT idRace FROM Races ORDER BY rowid LIMIT 1"))) {
        qCWarning(lcRace) << "Parameters not loaded: no races in" << m_fileName << races.lastError().text();
        return QVariant();
    }
    if (!races.next()) {
        qCWarning(lcRace) << "Parameters not loaded: the race database holds no race:" << m_fileName;
        return QVariant();
    }
    return races.value(0);
}

// Both columns are turned into text: a stored number 5 arrives as "5", and NULL as an empty
// string. If a ParameterName occurs twice, the row read last wins.
QJsonObject OtherRaceFile::settings(const QVariant& idRace)
{
    QJsonObject settings;
    for (const QSqlRecord& row :
         rows(QStringLiteral("SELECT ParameterName, DataValue FROM Settings WHERE idRace = ?"), idRace))
        settings.insert(row.value(0).toString(), row.value(1).toString());
    return settings;
}

// The table is one of the program's own names, never the caller's text.
QVector<QSqlRecord> OtherRaceFile::rowsOfRace(const QString& table, const QVariant& idRace)
{
    // A table name cannot be bound as a parameter, so it is put into the text; only the race id is
    // bound.
    return rows(QStringLiteral("SELECT * FROM [%1] WHERE idRace = ? ORDER BY rowid").arg(table), idRace);
}

// The race is found through Groups, joined on idGroup. Selecting b.* keeps the columns of Groups
// out of the records, which therefore contain just one idGroup.
QVector<QSqlRecord> OtherRaceFile::groupBibsOfRace(const QVariant& idRace)
{
    return rows(QStringLiteral("SELECT b.* FROM GroupBibs b JOIN Groups g ON g.idGroup = b.idGroup "
                               "WHERE g.idRace = ? ORDER BY b.rowid"),
                idRace);
}

// The statement must hold exactly one placeholder, which takes idRace. No matching row gives an
// empty vector, not an error.
QVector<QSqlRecord> OtherRaceFile::rows(const QString& statement, const QVariant& idRace)
{
    if (!m_isOpen)
        throw Exceptions::KxException(QStringLiteral("The race database %1 is not open").arg(m_fileName));
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        throw Exceptions::KxException(QStringLiteral("The race database %1 cannot be read: %2")
                                          .arg(m_fileName, query.lastError().text()));
    }
    query.addBindValue(idRace);
    if (!query.exec()) {
        throw Exceptions::KxException(QStringLiteral("The race database %1 cannot be read: %2")
                                          .arg(m_fileName, query.lastError().text()));
    }
    QVector<QSqlRecord> found;
    while (query.next())
        found.append(query.record());
    return found;
}

namespace {

// Writes the rows into the table of the open race's file. Only the columns
// that the open file's table has are written, by the names of its own
// schema, so a foreign file cannot smuggle a name into the statement; a
// column the row lacks stays empty.
class RowWriter
{
public:
    RowWriter(Dal_QxORM::DbSession& session, const QString& table) : m_session(session), m_table(table)
    {
        const QSqlRecord columns = session.database().record(table);
        for (int i = 0; i < columns.count(); ++i)
            m_columns << columns.fieldName(i);
    }

    void removeRowsOfRace(const QVariant& idRace)
    {
        QSqlQuery query = m_session.prepareQuery(QStringLiteral("DELETE FROM [%1] WHERE idRace = ?").arg(m_table));
        query.addBindValue(idRace);
        m_session.callQuery(query);
    }

    // Each row under a new key; overrides replace the row's values by
    // column.
    void insert(const QSqlRecord& row, const QString& keyColumn, const QVariant& key,
                const QHash<QString, QVariant>& overrides)
    {
        QStringList names;
        QStringList marks;
        for (const QString& column : m_columns) {
            names << QLatin1Char('[') + column + QLatin1Char(']');
            marks << QStringLiteral("?");
        }
        QSqlQuery query = m_session.prepareQuery(
            QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(m_table, names.join(QLatin1Char(',')),
                                                                    marks.join(QLatin1Char(','))));
        // Values are bound by position, so this loop must visit the columns in the same order as
        // the one that built the names. The key wins over an override, and an override over the
        // row's own value. The first two comparisons are case-sensitive: key and override names
        // must be spelled as in the schema.
        for (const QString& column : m_columns) {
            if (column == keyColumn)
                query.addBindValue(key);
            else if (overrides.contains(column))
                query.addBindValue(overrides.value(column));
            else
                query.addBindValue(row.indexOf(column) >= 0 ? row.value(column) : QVariant());
        }
        m_session.callQuery(query);
    }

private:
    Dal_QxORM::DbSession& m_session;
    QString m_table;
    QStringList m_columns;
};

// The deletion comes first and does not depend on the rows, so an empty list leaves the race with
// none. When newKeys is given, it receives each row's old key mapped to its new one.
void replaceRowsOfRace(Dal_QxORM::DbSession& session, const QString& table, const QString& keyColumn,
                       const QVector<QSqlRecord>& rows, const QVariant& idRace,
                       QHash<QString, QString>* newKeys = nullptr)
{
    RowWriter writer(session, table);
    writer.removeRowsOfRace(idRace);
    for (const QSqlRecord& row : rows) {
        const QString key = newKey();
        if (newKeys)
            newKeys->insert(row.value(keyColumn).toString(), key);
        // Without this override the row would keep the idRace it had in the other file.
        writer.insert(row, keyColumn, key, {{IdRaceColumn, idRace}});
    }
}

} // namespace

void storeImportedLists(const ImportedLists& lists, const QVariant& idRace)
{
    Dal_QxORM::DbSession session;
    replaceRowsOfRace(session, QStringLiteral("Displayboards"), QStringLiteral("idDisplayboard"), lists.displayboards,
                      idRace);
    if (lists.takeAthletes)
        replaceRowsOfRace(session, QStringLiteral("Athletes"), QStringLiteral("idAthlete"), lists.athletes, idRace);
    // The old bib ranges must go before Groups is replaced, because the subquery finds them
    // through the race's old group rows.
    if (lists.takeGroups) {
        // The race's old groups take their bib ranges with them.
        QSqlQuery oldBibs = session.prepareQuery(
            QStringLiteral("DELETE FROM GroupBibs WHERE idGroup IN (SELECT idGroup FROM Groups WHERE idRace = ?)"));
        oldBibs.addBindValue(idRace);
        session.callQuery(oldBibs);
        QHash<QString, QString> groupKeys;
        replaceRowsOfRace(session, QStringLiteral("Groups"), IdGroupColumn, lists.groups, idRace, &groupKeys);
        RowWriter bibs(session, QStringLiteral("GroupBibs"));
        for (const QSqlRecord& row : lists.groupBibs) {
            // For example, if group "7" was stored under new key K, a bib row with idGroup 7 is
            // written with idGroup K. A row whose group is not among the imported ones finds no
            // key and is skipped.
            const QString group = groupKeys.value(row.value(IdGroupColumn).toString());
            if (!group.isEmpty())
                bibs.insert(row, QStringLiteral("idGroupBib"), newKey(), {{IdGroupColumn, group}});
        }
    }
    // Reached only when every statement has succeeded; an exception on the way leaves before the
    // commit.
    session.commit();
}

} // namespace Kx::Qiv3::UI
