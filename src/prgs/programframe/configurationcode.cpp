/*
 * Follows the open race to its record and then to its configuration, and returns an empty string
 * as soon as one link is null.
 */
#include "prgs/programframe/configurationcode.h"

#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

QString configurationCodeOf(const RunningRace* race)
{
    const Entities::EntityPtr<Entities::Race> entity = race ? race->race() : nullptr;
    const Entities::EntityPtr<Entities::Configuration> configuration = entity ? entity->idConfiguration() : nullptr;
    return configuration ? configuration->idConfiguration() : QString();
}

} // namespace Kx::Qiv3::UI
