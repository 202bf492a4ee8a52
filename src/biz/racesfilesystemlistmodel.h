#pragma once

#include "biz/baselistmodel.h"
#include "biz/raceroles.h"
#include "biz/racesfilesystembiz.h"
#include "core/entities/race.h"

#include <QJSValue>
#include <QVariantMap>

namespace Kx::Qiv3::Biz {

using RacesFileSystemListModelBase =
    BaseListModel<Entities::Race, EntityList<Entities::Race>, QVariant, Dal::RacesFileSystemDal, RacesFileSystemBiz>;

// The race files of the database directory, one row per file: the race it
// holds with its configuration and program, and its path. Removing a row
// deletes its file; nothing is ever written into a race file. Its roles are
// those shared by the race list models, then its own.
class RacesFileSystemListModel : public RacesFileSystemListModelBase, public RaceRoles
{
    Q_OBJECT

public:
    enum Roles {
        IdConfigurationRole = FirstOwnRole,
        IdProgramRole,
        PathRole,
        ConfigurationNameRole,
        ProgramNameRole,
    };
    Q_ENUM(Roles)

    explicit RacesFileSystemListModel(QObject* parent = nullptr, DataSource dataSource = {}, bool refreshNow = true);

    QVariant data(const QModelIndex& index, int role) const override;
    // The same by row number.
    QVariant data(int row, int role) const;
    // Writes a field of the row's race when the value differs and has the
    // store read the race from its file again; false when nothing was
    // written or the store failed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    using RacesFileSystemListModelBase::remove;

    // Adds the race the file holds as the last row and returns it; null,
    // and no row, when the file holds none.
    Q_INVOKABLE Entities::EntityPtr<Entities::Race> addFromFile(const QString& fileName);
    // Deletes the row with the key and the row's own file. `path` is what
    // the caller believes the file to be: the row's own path is the one
    // deleted. True also when no row has the key.
    Q_INVOKABLE bool remove(const QVariant& key, const QVariant& path);
    // Adds the race of the file at the map's "Path", with the map's fields;
    // false when the map names no file that can be opened.
    Q_INVOKABLE virtual bool addQmlObject(const QVariantMap& entityMap);
    // Replaces the row with the map's "idRace" by the race read again from
    // the map's "Path"; false when no row has that key or no file is named.
    Q_INVOKABLE virtual bool updateQmlObject(const QVariantMap& entityMap);
    // Sets on `value` one property per role name: the row's value as text.
    Q_INVOKABLE QJSValue get(int idx, QJSValue value);
    // A name for a new race of the program: `name`, " #" and the first
    // number above the count of the program's races that no race of any
    // program bears yet.
    Q_INVOKABLE QString getNewRaceName(const QString& name, const QString& idProgram = QString());
    // Renames the race with the key; the store then reads the race from its
    // file again.
    Q_INVOKABLE void updateRaceName(const QVariant& idRace, const QString& raceName);

private:
    static QVariant valueOf(const Entities::Race& race, int row, int role);
    // Writes the role's field when the value differs; false when it did not.
    static bool writeIfChanged(Entities::Race& race, int role, const QVariant& value);
    // Whether the race's configuration belongs to the program.
    static bool belongsTo(const Entities::Race& race, const QString& idProgram);
};

} // namespace Kx::Qiv3::Biz
