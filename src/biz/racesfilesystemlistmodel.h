#pragma once

#include "core/entities/entityptr.h"

#include <QAbstractListModel>
#include <QJSValue>
#include <QVector>

#include <functional>

namespace Kx::Qiv3::Biz {

// The list of race database files, one row per race file of the database
// directory; published as "RacesFileSystemListModel".
class RacesFileSystemListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using DataSource = std::function<Entities::EntityList<Entities::Race>()>;
    enum Roles { PathRole = Qt::UserRole + 1, RaceNameRole, IdRaceRole };

    // Without a data source the model lists the race files itself; with
    // refreshNow it reads its rows at once.
    RacesFileSystemListModel(QObject* parent, DataSource dataSource, bool refreshNow);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the race a race database file holds and adds the file as a row;
    // null, and no row, when the file holds no race or cannot be read. The
    // race carries the file's path as its dynamic property "Path".
    Entities::EntityPtr<Entities::Race> addFromFile(const QString& fileName);
    // Removes the rows of a file that is gone.
    void removeFile(const QString& fileName);
    // The row's roles as properties of value; value unchanged outside the
    // rows.
    Q_INVOKABLE QJSValue get(int idx, QJSValue value) const;

private:
    static Entities::EntityPtr<Entities::Race> readRace(const QString& fileName);

    DataSource m_dataSource;
    Entities::EntityList<Entities::Race> m_races;
};

} // namespace Kx::Qiv3::Biz
