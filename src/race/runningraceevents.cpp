// The running race's part of a changed event: its program decides which of
// its workers is told what.
#include "race/runningrace.h"

#include "events/timingprogram.h"
#include "race/openrace.h"

namespace Kx::Qiv3::UI {

void RunningRace::notifyEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                     bool notifyWorker)
{
    const QSharedPointer<RunningRace> race = OpenRace::current();
    if (!race)
        return;
    // Without a program object there is no worker to tell.
    if (TimingProgram* program = race->program())
        program->notifyEventChanged(*race, event, keepRunningDisplayboard, notifyWorker);
}

} // namespace Kx::Qiv3::UI
