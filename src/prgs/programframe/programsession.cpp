/*
 * Takes a race's timing page through entry, leaving and close, joining the worker slot, the status
 * registration and the race's flags. An entry begins with enter, which judges the race's status,
 * and ends with finishEntry, which overwrites that status with OLD_RACE. Leaving only pauses the
 * worker, so a later resume continues it; close ends its thread.
 */
#include "prgs/programframe/programsession.h"

#include "core/qiv3enum.h"
#include "events/raweventslistmodel.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

bool ProgramSession::enter(RunningRace& race, QObject* form, bool marksExitUnlessNew)
{
    const Qiv3Enum::RaceStatus status = race.isNewRace();
    // With marksExitUnlessNew, a RECALLED_RACE is marked as exited and not as a new entry, yet
    // still counts as a first entry below.
    race.setIsExitProgram(marksExitUnlessNew && status != Qiv3Enum::NEW_RACE);
    if (marksExitUnlessNew)
        race.setIsNewRaceEntry(status == Qiv3Enum::NEW_RACE);
    m_form = form;
    const bool isFirstEntry = status == Qiv3Enum::NEW_RACE || status == Qiv3Enum::RECALLED_RACE;
    return isFirstEntry && !m_worker.worker();
}

void ProgramSession::resume(RunningRace& race)
{
    if (race.isRaceRecovery())
        RawEventsListModel::resendAllEventsMessages();
    else
        RawEventsListModel::isBufferedEvent(true, true);
    m_worker.resume();
}

void ProgramSession::finishEntry(RunningRace& race)
{
    m_lamps.forget();
    race.setIsNewRace(Qiv3Enum::OLD_RACE);
}

bool ProgramSession::refuseWhileInEdit(const QString& message) const
{
    // The check itself marks the open entry as wrong, so asking is not free of effects.
    if (!m_worker.markEntryInEdit())
        return false;
    ProgramServices::showMessage(programFrameHooks().get(), message);
    return true;
}

bool ProgramSession::leave(RunningRace* race, const QString& refusal)
{
    // Comes first so that a refused leave changes neither worker, race nor status callback.
    if (refuseWhileInEdit(refusal))
        return false;
    m_worker.pause();
    if (race)
        race->setIsExitProgram(true);
    saveNumbers(race);
    m_status.stop(programFrameHooks().get());
    return true;
}

void ProgramSession::saveNumbers(RunningRace* race) const
{
    const ProgramWorker::SavedNumbers numbers = m_worker.currentNumbers();
    if (!race)
        return;
    for (const auto& number : qAsConst(numbers))
        race->saveValue(number.first, number.second);
}

void ProgramSession::close(RunningRace* race, const QString& programName, bool stopsRunningTime)
{
    qCDebug(lcPrgs).noquote() << QStringLiteral("********Init stopThread %1********").arg(programName);
    ProgramServices::disconnectAll(m_connections);
    // Must precede the worker's stop: an empty slot yields no numbers, and nothing would be
    // stored.
    saveNumbers(race);
    const auto hooks = programFrameHooks();
    // The running time flag is read before the hook stops it; a null race counts as not running.
    m_status.stopForClose(hooks.get(), m_worker.worker() != nullptr, stopsRunningTime,
                          race && race->runningTimeFlag());
    m_worker.stopUntilEnded(hooks.get());
    qCDebug(lcPrgs).noquote() << QStringLiteral("********stopThread %1********").arg(programName);
}

} // namespace Kx::Qiv3::UI
