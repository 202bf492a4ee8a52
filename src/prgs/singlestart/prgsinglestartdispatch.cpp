// The single-start program's part of the dispatch of an impulse: the
// number typed in the edit menu, the impulses filed past the workers, and
// the competitor each worker waits for.
#include "prgs/singlestart/prgsinglestart.h"

#include "core/eventflags.h"
#include "prgs/singlestart/singlestartfiling.h"

namespace Kx::Qiv3::UI {

using namespace EventFlags;

boost::optional<uint> PrgSingleStart::takeNumberInEdit(qint64 kindBit)
{
    if (!isInEdit() || numberInEditMenu() == 0)
        return boost::none;
    const qint64 allowed = flagInEditMenu();
    if (allowed != 0 && (allowed & ~kindBit) != 0)
        return boost::none;
    const uint number = numberInEditMenu();
    setNumberInEditMenu(0);
    return number;
}

bool PrgSingleStart::fileImpulseDirectly(HandleEvents& handler, RaceState& race,
                                         QSharedPointer<Entities::Event>& event, qint64 kindBit,
                                         QSharedPointer<Entities::Event>& stored)
{
    return fileSingleStartImpulse(handler, race, *this, event, kindBit, stored);
}

void PrgSingleStart::markImpulseBuffered(qint64 kindBit)
{
    if (kindBit == START_BIT_FLAG) {
        if (StartThread* start = startThread())
            start->setIsEventPending(true);
    } else if (kindBit == STOP_BIT_FLAG) {
        if (StopThread* stop = stopThread())
            stop->setIsEventPending(true);
    } else if (LapThread* lap = lapThread()) {
        lap->setIsEventPending(true);
    }
}

// A start waits at the start worker; a stop, and a lap numbered by hand, at
// the stop worker.
boost::optional<TimingProgram::AwaitedCompetitor> PrgSingleStart::awaitedCompetitor(qint64 kindBit) const
{
    const StartThread* start = startThread();
    const StopThread* stop = stopThread();
    const bool byStopWorker =
        kindBit == STOP_BIT_FLAG || (kindBit == LAP_BIT_FLAG && lapMode() == SIEnum::LAP_MODE_MANUAL);
    if (kindBit == START_BIT_FLAG && start)
        return AwaitedCompetitor{start->startNumber(), start->startRun()};
    if (byStopWorker && stop)
        return AwaitedCompetitor{stop->stopNumber(), stop->stopRun()};
    return boost::none;
}

bool PrgSingleStart::awaitsLapNumber() const
{
    const LapThread* lap = lapThread();
    return lapMode() == SIEnum::LAP_MODE_MANUAL && (!lap || lap->lapNumber() == 0);
}

} // namespace Kx::Qiv3::UI
