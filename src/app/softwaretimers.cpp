/*
 * Counts all timers down in one step and then serves the two that belong to displayboards.
 * countDown() returns whether timer 0 was served, and the caller hands that result to
 * refreshBoardAfterCountDown(). Each of the two takes its own OpenRaceTurn, so the second looks up
 * the open race afresh.
 */
#include "app/softwaretimers.h"

#include "app/timersoftware.h"
#include "displayboard/runningdisplayboard.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// Timers 0 and 1 hold the commands of displayboards 0 and 1.
constexpr int BoardTimerCount = 2;

} // namespace

SoftwareTimers::SoftwareTimers() : m_timers(new TimerSoftware[Count]) {}

SoftwareTimers::~SoftwareTimers() = default;

TimerSoftware* SoftwareTimers::timer(int index) const
{
    if (index < 0 || index >= Count)
        return nullptr;
    return m_timers.get() + index;
}

bool SoftwareTimers::countDown()
{
    for (int index = 0; index < Count; ++index)
        timer(index)->countDown();

    const OpenRaceTurn turn;
    const QSharedPointer<RunningRace>& race = turn.race();
    bool timer0Served = false;
    for (int board = 0; board < BoardTimerCount; ++board) {
        TimerSoftware* boardTimer = timer(board);
        // Without an open race an expired board timer is neither stopped nor counted as served, so
        // the result is false.
        if (!race || boardTimer->value->get() != 0)
            continue;
        // Stopped before the wake, so that the worker is woken once per
        // expiry and a hold the woken worker loads at once stays loaded.
        boardTimer->stop();
        if (auto* displayboard = qobject_cast<RunningDisplayboard*>(race->displayboard()))
            displayboard->wakeBoard(board);
        // Timer 0 counts as served even when the race has no RunningDisplayboard to wake.
        timer0Served = timer0Served || board == 0;
    }
    return timer0Served;
}

void SoftwareTimers::refreshBoardAfterCountDown(bool timer0Served)
{
    if (!timer0Served)
        return;
    const OpenRaceTurn turn;
    const QSharedPointer<RunningRace>& race = turn.race();
    if (!race || !race->isSimpleStopwatch())
        return;
    // A command still queued for board 0 goes first; the race asks for its refresh only when none
    // is waiting.
    const auto* displayboard = qobject_cast<const RunningDisplayboard*>(race->displayboard());
    if (displayboard && displayboard->isQueueEmpty(0))
        race->setRaceBoardFlag(true);
}

void SoftwareTimers::stopAll()
{
    for (int index = 0; index < Count; ++index)
        timer(index)->stop();
}

} // namespace Kx::Qiv3::UI
