/*
 * Gives a timing program its neutral defaults: no settings saved or loaded, no penalty in the
 * ranking. A changed event passes the filter in notifyEventChanged, then the virtual
 * notifyWorkerOfChange, which posts a recomputation to the worker's mailbox unless one is pending.
 */
#include "events/timingprogram.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "events/swimmingrules.h"

namespace Kx::Qiv3::UI {

TimingProgram::TimingProgram(QObject* parent) : QObject(parent) {}

TimingProgram::~TimingProgram() = default;


void TimingProgram::setIdentity(const QString& programCode, int programType)
{
    m_programCode = programCode;
    m_programType = programType;
}

// A program without settings of its own keeps none in the race.
void TimingProgram::saveSettings(RunningRace& /*race*/) const {}

void TimingProgram::loadSettings(RunningRace& /*race*/, const QVariant& /*idRace*/) {}

void TimingProgram::notifyEventChanged(RunningRace& /*race*/, const QSharedPointer<Entities::Event>& event,
                                       bool /*keepRunningDisplayboard*/, bool notifyWorker)
{
    // A null event passes this filter and still reaches the worker, so the null test must come
    // before hasFlag.
    if (notifyWorker && !(event && event->hasFlag(EventFlags::AUX_BIT_FLAG)))
        notifyWorkerOfChange(event);
}

void TimingProgram::notifyWorkerOfChange(const QSharedPointer<Entities::Event>& /*event*/)
{
    // Three edits made before the worker takes the command leave one command waiting, not three.
    if (!isRaceDataChangePending(QVariant()))
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand);
}

bool TimingProgram::isRaceDataChangePending(const QVariant& a)
{
    // Whatever the search writes into these locals is dropped; callers learn only whether a
    // command was found.
    QVariant wanted = a;
    QVariant b;
    return Utils::findMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand, wanted, b, false);
}

bool TimingProgram::isVoidChange(const Entities::Event& event)
{
    // Both tests are needed: an annulled event that was not skipped may have counted in a result.
    return event.hasFlag(EventFlags::ANN_FLAG) && event.hasFlag(EventFlags::SKIPPED_FLAGS);
}

bool TimingProgram::showsPenaltyInRanking(int /*run*/) const
{
    return false;
}

LaneHeats* laneHeatsOf(const RaceState* race)
{
    const SwimmingRules* swimming = swimmingRulesOf(race);
    return swimming ? swimming->laneHeats() : nullptr;
}

} // namespace Kx::Qiv3::UI
