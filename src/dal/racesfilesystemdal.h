#pragma once

#include "dal/interfaces/racesfilesystemdal.h"

#include <QFileInfoList>
#include <QSharedPointer>
#include <QSqlDatabase>

class QSqlQuery;

namespace Kx::Qiv3::Dal_QxORM {

using Entities::EntityList;
using Entities::EntityPtr;

// The race files of the directory named by the application's
// DATABASE_DIRECTORY property: files "QivProDB*.qdb", in name order. Each
// file is opened briefly through the store's own connection (never the race
// database pool), read and closed again; no file is ever written. The
// connection belongs to the thread that created the store.
class RacesFileSystemDal : public Dal::RacesFileSystemDal
{
public:
    RacesFileSystemDal();
    ~RacesFileSystemDal() override;
    RacesFileSystemDal(const RacesFileSystemDal&) = delete;
    RacesFileSystemDal& operator=(const RacesFileSystemDal&) = delete;

    EntityPtr<Entities::Race> openRace(const QString& path) override;

    // Not offered: a race file has no key to look it up by.
    EntityPtr<Entities::Race> getSingle(const QVariant& id, bool withRelations) override;
    // The race of every race file that yields one; arguments ignored.
    EntityList<Entities::Race> list(int page, int pageSize, bool withRelations) override;
    EntityList<Entities::Race> list(bool withRelations) override;
    // Checks that the race's file can be opened (KxException when not);
    // returns the race, or null when it has no "Path".
    EntityPtr<Entities::Race> add(EntityPtr<Entities::Race> race) override;
    // Not offered.
    void update(const EntityList<Entities::Race>& races) override;
    // Reads the race's file again into the same race; null when it has no
    // "Path". KxException when the file cannot be opened.
    EntityPtr<Entities::Race> update(EntityPtr<Entities::Race> race) override;
    // Deletes the race's file; always null. KxException, and the file kept,
    // when it is the race database the program has open.
    EntityPtr<Entities::Race> remove(EntityPtr<Entities::Race> race) override;
    // Deletes every race file of the directory but the one the program has
    // open.
    void clear() override;

    // The race files of the directory, in name order; none when the
    // directory is missing.
    static QFileInfoList raceFiles();

private:
    // Opens the file at path on the store's connection; false, with the
    // reason in `error`, when it cannot. A missing file is not created.
    bool openFile(const QString& path, QString* error);
    // The race row of the open file; false when the statement failed.
    bool selectRace(QSqlQuery& query, const QString& path);
    // Writes the current row into the race, with a new configuration and
    // program.
    static void readRace(const QSqlQuery& query, const QString& path, Entities::Race& race);
    // Opens the race's file or throws KxException.
    void openFileOfRace(const QString& path);
    static QString pathOf(const EntityPtr<Entities::Race>& race);
    static bool isInUse(const QString& path);

    QString m_connectionName;
    QSqlDatabase m_database;
};

// A new store, shared by whoever keeps the pointer.
QSharedPointer<Dal::RacesFileSystemDal> createRacesFileSystemDal();

} // namespace Kx::Qiv3::Dal_QxORM
