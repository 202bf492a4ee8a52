// The running race's part of a changed event: its program decides which of
// its workers is told what.
#include "race/runningrace.h"

#include "events/timingprogram.h"

namespace Kx::Qiv3::UI {

void RunningRace::serveEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                    bool notifyWorker)
{
    // Without a program object there is no worker to tell.
    if (TimingProgram* running = program())
        running->notifyEventChanged(*this, event, keepRunningDisplayboard, notifyWorker);
}

} // namespace Kx::Qiv3::UI
