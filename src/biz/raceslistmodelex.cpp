/*
 * Extends the race list with opening: a race is created or picked by key, read again from the
 * store together with its configuration, and handed to the installed opener. Both ways in pass
 * through raceToOpen, because the listed rows carry no related entities.
 */
#include "biz/raceslistmodelex.h"

#include "biz/rolevalues.h"
#include "core/entities/configuration.h"
#include "core/kxexception.h"

namespace Kx::Qiv3::UI {

using Entities::EntityPtr;
using Entities::Race;

RacesListModelEx::RacesListModelEx(QObject* parent) : RacesListModel(parent, {}, false)
{
    // The source needs this object's biz(), so the base starts without a source or refresh; the
    // first refresh has to follow this call.
    setDataSource([this] { return biz().list(false); });
    refresh();
}

bool RacesListModelEx::addQmlObject(const QVariantMap& entityMap, bool isCurrent, const QString& configFile,
                                    bool printData)
{
    const bool added = RacesListModel::addQmlObject(entityMap);
    if (!added || !isCurrent)
        return added;
    // The new race is taken to be the last row: with five rows after the add, row 4. If opening
    // then fails, the result is false but the race stays added.
    const EntityPtr<Race> last = at(rowCount() - 1);
    const EntityPtr<Race> race = last ? raceToOpen(last->idRace()) : nullptr;
    if (!race || !m_raceOpener)
        return false;
    m_raceOpener->openCreatedRace(race, configFile, printData);
    return true;
}

bool RacesListModelEx::load(const QVariantMap& entityMap)
{
    try {
        return loadFromIdRace(Biz::RoleValues::unwrapped(entityMap.value(QStringLiteral("idRace"))));
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool RacesListModelEx::loadFromIdRace(const QVariant& idRace)
{
    try {
        const EntityPtr<Race> race = raceToOpen(idRace);
        if (!race || !m_raceOpener)
            return false;
        m_raceOpener->openRecalledRace(race);
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

EntityPtr<Race> RacesListModelEx::raceToOpen(const QVariant& idRace)
{
    const EntityPtr<Race> race = biz().getSingle(idRace, false);
    if (!race || !race->idConfiguration())
        return {};
    // The race was read without relations, so its configuration is fetched separately with them
    // and replaces the bare one.
    const auto configuration = configurationsBiz.getSingle(race->idConfiguration()->idConfiguration(), true);
    if (!configuration)
        return {};
    race->setidConfiguration(configuration);
    return race;
}

} // namespace Kx::Qiv3::UI
