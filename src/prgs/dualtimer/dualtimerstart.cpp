// The dual timer's start: one impulse starts the couple whose markers lead
// the before lists of the two lanes, up lane first. A lane that may not
// start keeps the impulse as a skipped start of its own, so that nothing
// the start line gave is lost.
#include "prgs/dualtimer/dualtimerthread.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "race/runningrace.h"

#include <QThread>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

// The flags of a refused start: the lane's track mark.
qint64 skippedStartFlagsOf(bool isUpLane)
{
    return (isUpLane ? QPISTA_R : QPISTA_B) | START_BIT_FLAG;
}

} // namespace

DualTimerThread::Outcome DualTimerThread::handleStartImpulse(EventPtr& event)
{
    if (!race() || !events() || !m_prg)
        return Outcome::Waiting;
    // The impulse comes back after the race file refused the down lane's
    // store: the up lane already made what it had to of it.
    const bool isUpLaneDone = m_upLaneDoneImpulse && m_upLaneDoneImpulse == event;
    m_upLaneDoneImpulse.reset();
    m_isUpLaneDone = false;
    bool stored = false;
    Outcome outcome = Outcome::Consumed;
    if (!isUpLaneDone) {
        const ItemPtr up = m_prg->listBeforeUp()->get(0);
        if (!up) {
            if (!m_prg->listBeforeDown()->get(0))
                outcome = storeSkippedStart(true, event, stored);
        } else if (up->ItemIndex() == 0 || up->ItemIndex() == 2) {
            outcome = startLane(true, up, event, stored);
            // The line is locked once per impulse, whatever the up lane
            // made of it, as soon as something of it is stored.
            if (outcome == Outcome::Consumed && stored && m_prg->isBreakLineAfterEvent())
                race()->setLineLocked(true, m_prg->leftTrackSide() == uint(QPISTA_B) ? 1 : 0);
        }
        if (outcome != Outcome::Consumed)
            return outcome;
    }
    const ItemPtr down = m_prg->listBeforeDown()->get(0);
    if (down && (down->ItemIndex() == 1 || down->ItemIndex() == 3))
        outcome = startLane(false, down, event, stored);
    // The up lane's store cannot be taken back, and a second pass over it
    // would start the next marker of its lane or store another skipped
    // start: the impulse waits to be taken again for the down lane alone.
    if (outcome == Outcome::Refused && (stored || isUpLaneDone)) {
        qCWarning(lcPrgs) << "The race file refused the down lane's start of a dual timer impulse; it is tried again "
                             "for that lane alone";
        m_isUpLaneDone = true;
    }
    return outcome;
}

DualTimerThread::Outcome DualTimerThread::startLane(bool isUpLane, const ItemPtr& marker, EventPtr& event,
                                                    bool& stored)
{
    const int track = int(marker->ItemIndex()) + 1;
    if (isPartnerBibPending(coupleOf(track)))
        return isUpLane ? storeSkippedStart(true, event, stored) : Outcome::Consumed;
    if (isStartRefused(track))
        return storeSkippedStart(isUpLane, event, stored);
    return startTrack(track, event, stored);
}

// The first track of the couple is ready and the operator is still typing
// the second athlete's bib.
bool DualTimerThread::isPartnerBibPending(Couple couple) const
{
    const int first = couple == CoupleA ? 1 : 3;
    const int second = first + 1;
    const uint deleted = coupleState(couple).isDeleted;
    return deleted != uint(QPISTA_R) && status(first) == DTEnum::RESET_STATE && currentBibNumber(first) != NoBib &&
           deleted != uint(QPISTA_B) && status(second) == DTEnum::RESET_STATE && currentBibNumber(second) == NoBib &&
           hasActiveFocus(second);
}

// A deleted flag holding both tracks refuses neither. Couple B starts only
// while couple A runs.
bool DualTimerThread::isStartRefused(int track) const
{
    const uint deleted = coupleState(coupleOf(track)).isDeleted;
    if (deleted == PrgBaseDual::trackFlagOf(track))
        return true;
    if (track > 2 && status(1) != DTEnum::RUNNING_STATE && status(2) != DTEnum::RUNNING_STATE)
        return true;
    if (status(track) != DTEnum::RESET_STATE || currentBibNumber(track) == NoBib)
        return true;
    // One athlete never starts on two tracks: while the operator corrects a
    // number typed on two tracks, the start is kept as a skipped start.
    for (int other = 1; other <= TrackCount; ++other) {
        if (other != track && currentBibNumber(other) == currentBibNumber(track))
            return true;
    }
    return false;
}

DualTimerThread::Outcome DualTimerThread::storeSkippedStart(bool isUpLane, EventPtr& event, bool& stored)
{
    // The confirmed bit of a store before is not part of the new event.
    event->removeFlags(CONFIRMED_FLAG);
    if (!events()->skipRawEvent(event, race()->currentRun(), skippedStartFlagsOf(isUpLane)))
        return Outcome::Refused;
    stored = true;
    return Outcome::Consumed;
}

DualTimerThread::Outcome DualTimerThread::startTrack(int track, EventPtr& event, bool& stored)
{
    RunningRace* open = race();
    const Couple couple = coupleOf(track);
    event->setAux(qint64(coupleState(couple).challenge));
    event->removeFlags(CONFIRMED_FLAG);
    const EventPtr start = events()->storeRawEvent(currentBibNumber(track), event, open->currentRun(), DualTimerCodes::passageFlagsOf(track, START_BIT_FLAG));
    if (!start)
        return Outcome::Refused;
    stored = true;
    setLastLapEvent(track, start);
    moveMarkerAfterStart(track);
    {
        EventsLock lock(*this);
        m_trackStarts.setStartEvent(track, start);
    }
    open->setDisplayFlag(track, 1, true);
    open->setDisplayFlag(track, 2, true);
    setRunningTimeShown(track, true);
    emitStatus(track, DTEnum::RUNNING_STATE);
    announceStart(track, start);
    return Outcome::Consumed;
}

void DualTimerThread::moveMarkerAfterStart(int track)
{
    const bool isUpLane = track % 2 == 1;
    const bool isChanged = m_prg->isChangeTrackAfterStart();
    DualTimerItemsListModelEx* before = isUpLane ? m_prg->listBeforeUp() : m_prg->listBeforeDown();
    DualTimerItemsListModelEx* after = (isUpLane != isChanged) ? m_prg->listAfterUp() : m_prg->listAfterDown();
    const qint64 countdown = qint64(m_prg->timeLapBlocked()) * 10;
    if (!before->moveItem(track - 1, *after, countdown))
        qCWarning(lcPrgs) << "The marker of track" << track << "did not move after its start";
}

// Couple A's boards show the running time, which starts with the couple's
// first track; couple B has no board.
void DualTimerThread::announceStart(int track, const EventPtr& start)
{
    RunningRace* open = race();
    if (track <= 2) {
        queueTrackCommand(track, DisplayboardCommand::START_RUNNING_TIME, currentBibNumber(track), open->currentRun(),
                          Qiv3Enum::QSTART, uint(coupleDisplayMode()));
        if (status(partnerOf(track)) != DTEnum::RUNNING_STATE) {
            if (const auto hooks = programWorkerHooks(); hooks && hooks->enableRunningTime)
                hooks->enableRunningTime(int(open->displayMode()));
        }
    }
    if (SerialOutput* serial = open->serial())
        serial->serialOutEvent(true, true, start, DualTimerCodes::PassageSerialCode, false);
    if (PrintOutput* printer = open->printer())
        printer->printEventLine(start, uint(PrintOutput::TimeOfDayKind), 0);
}

// The bib fields belong to the screen's thread, where a new screen replaces
// them and a closed one deletes them: they are looked up and asked there.
bool DualTimerThread::hasActiveFocus(int track) const
{
    const auto ask = [this, track] {
        const QObject* field = m_txtBibNumbers[indexOf(track)].data();
        return field && field->property("activeFocus").toBool();
    };
    QObject* screenSide = m_prg;
    if (!screenSide || QThread::currentThread() == screenSide->thread())
        return ask();
    bool focused = false;
    QMetaObject::invokeMethod(
        screenSide, [&ask, &focused] { focused = ask(); }, Qt::BlockingQueuedConnection);
    return focused;
}

} // namespace Kx::Qiv3::UI
