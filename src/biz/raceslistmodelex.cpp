#include "biz/raceslistmodelex.h"

#include "app/application.h"
#include "biz/racesbiz.h"
#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/kxexception.h"

#include <QUuid>

namespace Kx::Qiv3::Biz {

using Entities::EntityPtr;
using Entities::Race;

RacesListModelEx::RacesListModelEx(QObject* parent) : QAbstractListModel(parent) {}

int RacesListModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_races.size();
}

QVariant RacesListModelEx::data(const QModelIndex& index, int role) const
{
    const EntityPtr<Race> race = m_races.value(index.row());
    if (!race)
        return QVariant();
    const auto configuration = race->idConfiguration();
    switch (role) {
    case IdRaceRole:
        return race->idRace();
    case Qt::DisplayRole:
    case RaceNameRole:
        return race->RaceName();
    case IdConfigurationRole:
        return configuration ? configuration->idConfiguration() : QVariant();
    case IdProgramRole:
        return configuration && configuration->idProgram() ? configuration->idProgram()->idProgram() : QVariant();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RacesListModelEx::roleNames() const
{
    return {{IdRaceRole, "idRace"},
            {RaceNameRole, "raceName"},
            {IdConfigurationRole, "idConfiguration"},
            {IdProgramRole, "idProgram"}};
}

bool RacesListModelEx::load()
{
    try {
        const Entities::EntityList<Race> races = RacesBiz().getAll();
        beginResetModel();
        m_races = races;
        endResetModel();
        return true;
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        return false;
    }
}

bool RacesListModelEx::addQmlObject(const QVariantMap& entityMap, bool isCurrent, const QString& configFile,
                                    bool printData)
{
    Q_UNUSED(isCurrent);
    auto race = EntityPtr<Race>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    race->setRaceName(entityMap.value(QStringLiteral("RaceName")).toString());
    race->setidConfiguration(
        EntityPtr<Entities::Configuration>::create(entityMap.value(QStringLiteral("idConfiguration")).toString()));
    try {
        RacesBiz().add(race);
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
        return false;
    }
    load();
    if (UI::applicationInstance)
        UI::applicationInstance->openCreatedRace(race, configFile, printData);
    return true;
}

bool RacesListModelEx::loadFromIdRace(const QVariant& idRace)
{
    EntityPtr<Race> race;
    try {
        race = RacesBiz().get(idRace);
    } catch (const std::exception& exception) {
        KX_LOG_EXCEPTION(exception);
    }
    if (!race)
        return false;
    if (UI::applicationInstance)
        UI::applicationInstance->openRecalledRace(race);
    return true;
}

} // namespace Kx::Qiv3::Biz
