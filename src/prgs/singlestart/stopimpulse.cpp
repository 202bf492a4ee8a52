#include "prgs/singlestart/stopimpulse.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/raweventslistmodel.h"
#include "events/startlight.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/stopthread.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

namespace {

// The physical channels of the second radio family: 272 to 287.
constexpr qlonglong RadioFamilyMask = 0xFF0;
constexpr qlonglong SecondRadioFamily = 0x110;

bool isOfSecondRadioFamily(const StopImpulse::EventPtr& event)
{
    return (event->PhysicalChannel() & RadioFamilyMask) == SecondRadioFamily;
}

} // namespace

void StopImpulse::handleNewEvent()
{
    EventsListModelEx* events = m_worker.raceObjects().events;
    if (!events)
        return;
    EventPtr raw;
    if (!m_worker.takeRawEvent(raw))
        return;
    if (m_worker.skipsEveryImpulse()) {
        events->skipRawEvent(raw, m_worker.stopRun(), STOP_BIT_FLAG);
        return;
    }
    const QSharedPointer<RunningRace> open = m_worker.race();
    if (open && open->sema() && open->sema()->checkEvent(raw) == 1) {
        // Taken by the start light: the loop confirms it on its next turn.
        m_worker.goToState(StopThread::REFRESH);
        return;
    }
    if (holdsBackRadioImpulse(raw)) {
        // Not confirmed: it waits at the end of the buffer for a later turn.
        m_worker.holdRawEvent(EventPtr());
        RawEventsListModel::putEvent(m_worker.profile().rawEventBuffer, raw);
        return;
    }
    if (open && m_worker.program() && m_worker.program()->isBreakLineAfterEvent() && !raw->hasFlag(QWAS_LOCKED))
        open->setLineLocked(true, Qiv3Enum::QSTOP);
    takeCarriedBib(raw);
    if (!m_worker.storesImpulses()) {
        events->skipRawEvent(raw, m_worker.stopRun(), STOP_BIT_FLAG);
        m_worker.selectAthlete(0, m_worker.stopRun(), false, false);
        return;
    }
    m_worker.clearCurrentEvent();
    m_worker.showStopNumber(m_worker.stopNumber());
    const EventPtr stored = events->storeRawEvent(m_worker.stopNumber(), raw, m_worker.stopRun(), STOP_BIT_FLAG);
    if (!stored) {
        // The raw event went back to its buffer unconfirmed; the next
        // announcement brings it again.
        m_worker.holdRawEvent(EventPtr());
        return;
    }
    m_worker.setFinishUnderReview(stored);
    m_worker.goToState(StopThread::EVENT_NUMBER_EDIT);
}

bool StopImpulse::holdsBackRadioImpulse(const EventPtr& rawEvent) const
{
    const QSharedPointer<RunningRace> open = m_worker.race();
    if (!open || !m_worker.program() || !open->isVersionWithRadioDelay() || !isOfSecondRadioFamily(rawEvent))
        return false;
    const qint64 delay = m_worker.program()->delayRadioBEvent();
    const boost::optional<qint64> ticks = rawEvent->Ticks();
    if (delay > 0 && ticks && *ticks > DateTime::getDateTime() - delay)
        return true;
    open->setRunningTimeFlag(false);
    open->setRaceBoardFlag(false);
    return false;
}

// A bib sent with the impulse (keypad or radio device) is the athlete at the
// finish; without a race run his run is his entry's in the finish list.
void StopImpulse::takeCarriedBib(const EventPtr& rawEvent)
{
    const uint carried = uint(rawEvent->BibNumber());
    if (carried == 0)
        return;
    // The finish list may be computed anew: its run is read before the
    // athlete changes, not under the athlete lock.
    const uint current = m_worker.raceCurrentRun();
    const uint run = current != 0 ? m_worker.stopRun() : m_worker.finishRunOf(carried);
    {
        QMutexLocker lock(m_worker.athleteMutex());
        if (carried != m_worker.stopNumber()) {
            m_worker.setStopGroupNumber(0);
            emit m_worker.stopGroupLabelVisibleChanged(false);
        }
        m_worker.setStopNumber(carried);
        m_worker.setStopRun(run);
    }
    if (current == 0)
        m_worker.showStopRun(run);
}

} // namespace Kx::Qiv3::UI
