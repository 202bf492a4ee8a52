#pragma once

#include "core/entities/entityptr.h"

#include <QAbstractListModel>
#include <QVariantMap>

namespace Kx::Qiv3::Biz {

// The races of the current race database, published as "RacesModel". Rows
// are read through the races' business object.
class RacesListModelEx : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { IdRaceRole = Qt::UserRole + 1, RaceNameRole, IdConfigurationRole, IdProgramRole };

    explicit RacesListModelEx(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the rows again; false, after a log entry, when they cannot be read.
    Q_INVOKABLE bool load();
    // Stores a race made with the new-race form (its column values by name)
    // and has the application open it. False when the race cannot be stored.
    Q_INVOKABLE bool addQmlObject(const QVariantMap& entityMap, bool isCurrent, const QString& configFile,
                                  bool printData);
    // Has the application open the race with the key. False when there is
    // no such race.
    Q_INVOKABLE bool loadFromIdRace(const QVariant& idRace);

    Entities::EntityPtr<Entities::Race> race(int row) const { return m_races.value(row); }

private:
    Entities::EntityList<Entities::Race> m_races;
};

} // namespace Kx::Qiv3::Biz
