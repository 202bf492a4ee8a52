// The finish impulse: taken from the stop buffer, skipped, left to the start
// light, held back while a radio impulse is too young, or stored for the
// athlete at the finish (or the bib the impulse carries) and then reviewed.
#include "prgs/singlestart/stopthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The physical channels of the second radio family: 272 to 287.
constexpr qlonglong RadioFamilyMask = 0xFF0;
constexpr qlonglong SecondRadioFamily = 0x110;

bool isOfSecondRadioFamily(const StopThread::EventPtr& event)
{
    return (event->PhysicalChannel() & RadioFamilyMask) == SecondRadioFamily;
}

} // namespace

void StopThread::handleNewEvent()
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    EventPtr raw;
    if (!takeRawEvent(raw))
        return;
    if (skipsEveryImpulse()) {
        events->skipRawEvent(raw, stopRun(), STOP_BIT_FLAG);
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    if (open && open->sema() && open->sema()->checkEvent(raw) == 1) {
        // Taken by the start light: the loop confirms it on its next turn.
        goToState(REFRESH);
        return;
    }
    if (holdsBackRadioImpulse(raw)) {
        // Not confirmed: it waits at the end of the buffer for a later turn.
        holdRawEvent(EventPtr());
        RawEventsListModel::putEvent(profile().rawEventBuffer, raw);
        return;
    }
    if (open && program() && program()->isBreakLineAfterEvent() && !raw->hasFlag(QWAS_LOCKED))
        open->setLineLocked(true, Qiv3Enum::QSTOP);
    takeCarriedBib(raw);
    if (!storesImpulses()) {
        events->skipRawEvent(raw, stopRun(), STOP_BIT_FLAG);
        selectAthlete(0, stopRun(), false, false);
        return;
    }
    clearCurrentEvent();
    showStopNumber(stopNumber());
    const EventPtr stored = events->storeRawEvent(stopNumber(), raw, stopRun(), STOP_BIT_FLAG);
    if (!stored) {
        // The raw event went back to its buffer unconfirmed; the next
        // announcement brings it again.
        holdRawEvent(EventPtr());
        return;
    }
    setFinishUnderReview(stored);
    goToState(EVENT_NUMBER_EDIT);
}

bool StopThread::holdsBackRadioImpulse(const EventPtr& rawEvent) const
{
    const QSharedPointer<RunningRace> open = race();
    if (!open || !program() || !open->isVersionWithRadioDelay() || !isOfSecondRadioFamily(rawEvent))
        return false;
    const qint64 delay = program()->delayRadioBEvent();
    const boost::optional<qint64> ticks = rawEvent->Ticks();
    if (delay > 0 && ticks && *ticks > DateTime::getDateTime() - delay)
        return true;
    open->setRunningTimeFlag(false);
    open->setRaceBoardFlag(false);
    return false;
}

// A bib sent with the impulse (keypad or radio device) is the athlete at the
// finish; without a race run his run is his entry's in the finish list.
void StopThread::takeCarriedBib(const EventPtr& rawEvent)
{
    const uint carried = uint(rawEvent->BibNumber());
    if (carried == 0)
        return;
    // The finish list may be computed anew: its run is read before the
    // athlete changes, not under the athlete lock.
    const uint current = raceCurrentRun();
    const uint run = current != 0 ? stopRun() : finishRunOf(carried);
    {
        QMutexLocker lock(athleteMutex());
        if (carried != stopNumber()) {
            setStopGroupNumber(0);
            emit stopGroupLabelVisibleChanged(false);
        }
        setStopNumber(carried);
        setStopRun(run);
    }
    if (current == 0)
        showStopRun(run);
}

} // namespace Kx::Qiv3::UI
