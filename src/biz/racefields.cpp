/*
 * Copies the named entries of a map into a race through its setters. An entry the map lacks leaves
 * its field untouched, while one that is present but null is still written, giving an empty text.
 */
#include "biz/racefields.h"

#include "biz/rolevalues.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"

namespace Kx::Qiv3::Biz::RaceFields {

using Entities::Race;

void setFromMap(Race& race, const QVariantMap& map, bool withKey)
{
    const auto text = [&map](const char* key) { return map.value(QLatin1String(key)).toString(); };
    const auto has = [&map](const char* key) { return map.contains(QLatin1String(key)); };
    // RacesFileSystemListModel::updateQmlObject() passes false, having already created the race
    // with its key.
    if (withKey && has("idRace"))
        race.setidRace(RoleValues::unwrapped(map.value(QStringLiteral("idRace"))));
    if (has("Category"))
        race.setCategory(text("Category"));
    if (has("RaceName"))
        race.setRaceName(text("RaceName"));
    if (has("Sex"))
        race.setSex(text("Sex"));
    if (has("RaceDate"))
        race.setRaceDate(map.value(QStringLiteral("RaceDate")).toDateTime());
    if (has("Place"))
        race.setPlace(text("Place"));
    if (has("SessionId"))
        race.setSessionId(text("SessionId"));
    if (has("Operator"))
        race.setOperator(text("Operator"));
    // The race is linked to a new configuration object made from the key alone, not to a loaded
    // one.
    if (has("idConfiguration"))
        race.setidConfiguration(
            Entities::EntityPtr<Entities::Configuration>::create(map.value(QStringLiteral("idConfiguration"))));
    if (has("Path"))
        race.setProperty("Path", text("Path"));
}

} // namespace Kx::Qiv3::Biz::RaceFields
