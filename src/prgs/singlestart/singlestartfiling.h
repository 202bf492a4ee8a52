#pragma once

#include "core/entities/entityptr.h"

#include <QSharedPointer>

namespace Kx::Qiv3::UI {

class HandleEvents;
class PrgSingleStart;
class RaceState;

// Files a single-start impulse that the program's workers cannot take now
// (an edit menu open, a skip mode, the program's screen left): it is stored
// for its bib or skipped. True when it was; stored is the event stored for
// a bib, null after a skip. False without the race's events model or the
// stop worker.
bool fileSingleStartImpulse(HandleEvents& handler, RaceState& race, PrgSingleStart& program,
                            QSharedPointer<Entities::Event>& event, qint64 kindBit,
                            QSharedPointer<Entities::Event>& stored);

} // namespace Kx::Qiv3::UI
