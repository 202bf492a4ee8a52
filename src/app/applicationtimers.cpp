/*
 * Creates the application's array of software timers, counts them down together and, while a race
 * runs, turns an expired board timer into a wake-up of that board's command worker.
 * countDownTimerSoftware returns whether timer 0 was served, and refreshBoardAfterTimerSoftware
 * takes that answer to decide whether a simple stopwatch race gets its board flag set.
 */
#include "app/application.h"

#include "app/timersoftware.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// Timers 0 and 1 hold the commands of displayboards 0 and 1.
constexpr int BoardTimerCount = 2;

} // namespace

TimerSoftware* Application::createTimerSoftware()
{
    return new TimerSoftware[TimerSoftwareCount];
}

void Application::TimerSoftwareDeleter::operator()(TimerSoftware* timers) const
{
    // The array comes from new[], so a plain delete would be undefined behaviour.
    delete[] timers;
}

TimerSoftware* Application::timerSoftware(int index) const
{
    if (index < 0 || index >= TimerSoftwareCount)
        return nullptr;
    return m_timerSoftware.get() + index;
}

bool Application::countDownTimerSoftware()
{
    for (int index = 0; index < TimerSoftwareCount; ++index)
        timerSoftware(index)->countDown();

    const QSharedPointer<RunningRace> race = runningRace();
    bool timer0Served = false;
    for (int board = 0; board < BoardTimerCount; ++board) {
        TimerSoftware* timer = timerSoftware(board);
        // Without a race an expired board timer is neither served nor stopped here.
        if (!race || timer->value->get() != 0)
            continue;
        if (auto* displayboard = qobject_cast<RunningDisplayboard*>(race->displayboard()))
            displayboard->wakeCommandWorker(board);
        // Stopped, so that the worker is woken once per expiry.
        timer->stop();
        // Timer 0 counts as served even when the cast above failed and no worker was woken.
        timer0Served = timer0Served || board == 0;
    }
    return timer0Served;
}

void Application::refreshBoardAfterTimerSoftware(bool timer0Served)
{
    if (!timer0Served)
        return;
    const QSharedPointer<RunningRace> race = runningRace();
    if (!race || !race->isSimpleStopwatch())
        return;
    const auto* displayboard = qobject_cast<const RunningDisplayboard*>(race->displayboard());
    // The flag waits until board 0 has no command pending.
    if (displayboard && displayboard->hasNoPendingCommand(0))
        race->setRaceBoardFlag(true);
}

void Application::stopAllTimerSoftware()
{
    for (int index = 0; index < TimerSoftwareCount; ++index)
        timerSoftware(index)->stop();
}

} // namespace Kx::Qiv3::UI
