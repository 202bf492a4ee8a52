// A heat received from a timing computer on a serial line.
#include "prgs/swimming/prgswimming.h"

#include "core/mailboxcommand.h"
#include "core/swenum.h"
#include "core/utils.h"
#include "events/receivedheat.h"
#include "prgs/swimming/swimmingthread.h"
#include "racedata/rundefinitionslistmodelex.h"

namespace Kx::Qiv3::UI {

// False means the heat was refused, because its run number is no heat or there is no worker; a
// heat equal to the stored one returns true without posting a command.
bool PrgSwimming::applyReceivedHeat(const ReceivedHeat& heat, bool applyLanes)
{
    const uint run = heat.raceNumber;
    if (!SwimmingThread::isHeatRun(run) || !swimmingThread())
        return false;
    const bool wasSet = markHeatSet(run);
    bool changed = false;
    // A setter runs just when the values differ, and a single difference is enough to have the
    // commands posted at the end.
    const auto take = [&changed](auto current, auto wanted, auto set) {
        if (current == wanted)
            return;
        set();
        changed = true;
    };
    take(getTotalLaps(run), heat.totalLaps, [&] { setTotalLaps(run, heat.totalLaps); });
    take(getHeat(run), heat.heat, [&] { setHeat(run, int(heat.heat)); });
    take(getEvent(run), heat.event, [&] { setEvent(run, heat.event); });
    take(getSex(run), heat.sex, [&] { setSex(run, heat.sex); });
    take(getStyle(run), heat.style, [&] { setStyle(run, heat.style); });
    const bool setsLanes = applyLanes && isUsingBibNumbers();
    for (uint lane = 1; setsLanes && lane <= uint(ReceivedHeat::Lanes); ++lane) {
        // Lane 1 reads bibs[0]. A bib of 0 becomes an empty text, so the lane's number is emptied
        // instead of reading "0".
        const uint bib = heat.bibs[lane - 1];
        const QString text = bib == 0 ? QString() : QString::number(bib);
        take(getBibNumber(run, lane), text, [&] { setBibNumber(run, lane, text); });
    }
    if (!changed)
        return true;
    // A heat that was not set before takes over the rearm time of run - 1; run 1 has no
    // predecessor, and the current heat keeps its own.
    if (run != currentRun() && run > 1 && !wasSet)
        setRearmTime(run, getRearmTime(run - 1));
    if (run == currentRun())
        Utils::postMailboxCommand(ProgramWorkerMailbox, StateChangedCommand);
    Utils::postMailboxCommand(ProgramWorkerMailbox, RunDefinitionsListModelEx::RunDefinitionChangedCommand, run);
    return true;
}

} // namespace Kx::Qiv3::UI
