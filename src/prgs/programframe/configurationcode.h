#pragma once

#include <QString>

namespace Kx::Qiv3::UI {

class RunningRace;

// The configuration code ("SI_AS", "PS_SN", ...) the race was created with;
// empty without a race, its record or a configuration.
QString configurationCodeOf(const RunningRace* race);

} // namespace Kx::Qiv3::UI
