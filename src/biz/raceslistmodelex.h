#pragma once

#include "biz/configurationsbiz.h"
#include "biz/raceopener.h"
#include "biz/raceslistmodel.h"

namespace Kx::Qiv3::UI {

// The races as the screens use them, published as "RacesModel": besides
// listing them it creates a race and opens it, or opens one that exists,
// through the race opener installed on it. Its rows are the races without
// their related entities.
class RacesListModelEx : public Biz::RacesListModel
{
    Q_OBJECT

public:
    explicit RacesListModelEx(QObject* parent = nullptr);

    // The opener outlives the model; null (the start) opens no race.
    void setRaceOpener(RaceOpener* opener) { m_raceOpener = opener; }

    using RacesListModel::addQmlObject;
    // Adds the race and, when `isCurrent`, has the opener open it as a new
    // race with the configuration file and the print flag. False when the
    // race was not added, or has no configuration or no opener to be opened
    // with.
    Q_INVOKABLE bool addQmlObject(const QVariantMap& entityMap, bool isCurrent, const QString& configFile = QString(),
                                  bool printData = true);
    // Has the opener open the race with the map's "idRace"; false when it
    // cannot (after a log line when the race could not be read).
    Q_INVOKABLE bool load(const QVariantMap& entityMap);
    Q_INVOKABLE bool loadFromIdRace(const QVariant& idRace);

private:
    // The stored race with its configuration and program; null when the
    // race has no configuration.
    Entities::EntityPtr<Entities::Race> raceToOpen(const QVariant& idRace);

    Biz::ConfigurationsBiz configurationsBiz;
    RaceOpener* m_raceOpener = nullptr;
};

} // namespace Kx::Qiv3::UI
