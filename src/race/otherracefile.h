#pragma once

#include <QJsonObject>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Kx::Qiv3::UI {

// Another race's database, read on a read-only connection of its own: the
// pool's connections, through which the open race's workers write, stay on
// the open race's file while a new race takes over the other race's
// parameters and lists.
class OtherRaceFile
{
public:
    // Opens the file; isOpen says whether it did (a failure is logged).
    explicit OtherRaceFile(const QString& fileName);
    ~OtherRaceFile();
    OtherRaceFile(const OtherRaceFile&) = delete;
    OtherRaceFile& operator=(const OtherRaceFile&) = delete;

    bool isOpen() const { return m_isOpen; }
    // The first race of the file; invalid (logged) when it holds none or
    // cannot be read.
    QVariant firstRaceId();

    // The rest throw KxException when the file cannot be read.
    // The race's settings: key -> text.
    QJsonObject settings(const QVariant& idRace);
    // The race's rows of a table that has an idRace column, in file order.
    QVector<QSqlRecord> rowsOfRace(const QString& table, const QVariant& idRace);
    // The bib ranges of the race's groups.
    QVector<QSqlRecord> groupBibsOfRace(const QVariant& idRace);

private:
    QVector<QSqlRecord> rows(const QString& statement, const QVariant& idRace);

    QString m_fileName;
    QString m_connectionName;
    bool m_isOpen = false;
};

// The lists a race takes over from another race, as read from its file.
struct ImportedLists
{
    QVector<QSqlRecord> displayboards;
    // Empty unless the operator takes them.
    QVector<QSqlRecord> athletes;
    QVector<QSqlRecord> groups;
    QVector<QSqlRecord> groupBibs;
    bool takeAthletes = false;
    bool takeGroups = false;
};

// Stores the lists in the open race's file (the pool's) as the open race's
// own, in one transaction: each list taken replaces the race's list of that
// kind; every row gets a new key, and the group bibs follow their groups.
// Throws KxException when the file refuses a row; nothing is stored then.
void storeImportedLists(const ImportedLists& lists, const QVariant& idRace);

} // namespace Kx::Qiv3::UI
