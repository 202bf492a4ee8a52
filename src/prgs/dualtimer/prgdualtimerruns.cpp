// The race's current run and its laps to the finish, changed from the timing
// and settings screens: the worker's bibs and challenges, the runs counted in
// the total, the paper and the ranking follow a new run; a new number of laps
// turns the tracks' stored laps into finishes, or their finishes back into
// laps, once the operator confirms.
#include "prgs/dualtimer/prgdualtimer.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "events/duallanes.h"
#include "events/eventfilter.h"
#include "events/eventqueries.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/dualtimer/dualtimercodes.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QVector>

namespace Kx::Qiv3::UI {

namespace {

// The events of the bib in the run that meet the masks, newest first.
QVector<DualTimerThread::EventPtr> bibEventsNewestFirst(const EventsListModelEx& model, const RunningRace& open,
                                                       uint bibNumber, qint64 andMask, qint64 nandMask)
{
    const EventSearch search(model, &open);
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.bibNumber = bibNumber;
    filter.run = open.currentRun();
    filter.andMask = andMask;
    filter.nandMask = nandMask;
    QVector<DualTimerThread::EventPtr> found;
    while (DualTimerThread::EventPtr next =
               filter.cursor ? search.find(filter, false) : DualTimerThread::EventPtr()) {
        found << next;
        filter.cursor = search.move(next, -1);
    }
    return found;
}

} // namespace

// --- The run ---

bool PrgDualTimer::setRun(const QVariant& run)
{
    RunningRace* open = race();
    DualTimerThread* worker = dualTimerThread();
    if (!worker || !open)
        return false;
    if (isUsePhaseBracket()) {
        setRunsForTotal();
        printRunText(1, 2, getBasePhaseName());
    }
    // A run below the phase's first is no run of it: read as none.
    const int within = std::max(run.toInt(), 0);
    if (within != 0) {
        printRunText(0, 0, QString::asprintf(qPrintable(tr("Run N.%3d")), within));
        const uint target = uint(getBaseRun() + within);
        if (target != currentRun())
            moveToRun(*worker, target);
    } else if (currentRun() != 0) {
        moveToRun(*worker, 0);
    }
    worker->saveCurrentNumbers();
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->redoRanking(false, false);
    return true;
}

// The couples of the new run are still to be entered: their challenges
// follow the run's, their bibs and gaps go.
void PrgDualTimer::moveToRun(DualTimerThread& worker, uint run)
{
    RunningRace* open = race();
    open->setCurrentRun(run);
    EventsListModelEx* events = eventsModel();
    const int challenge = events ? EventQueries(*events).getChallengeNumber(run, 0, 0) : 0;
    worker.setChallenge(DualTimerThread::CoupleA, challenge);
    worker.setChallenge(DualTimerThread::CoupleB, challenge + 1);
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track)
        worker.setCurrentBibNumber(track, DualTimerThread::NoBib);
    worker.setLastBibNumber(DualTimerThread::NoBib);
    emit bibNumber1Changed(QString());
    emit bibNumber2Changed(QString());
    emit bibNumber3Changed(QString());
    emit bibNumber4Changed(QString());
    emit gap1Changed(QString());
    emit gap2Changed(QString());
    emit gap3Changed(QString());
    emit gap4Changed(QString());
    if (StartingListsListModelEx* next = open->nextStartingListModel())
        next->setRun(run);
}

void PrgDualTimer::printRunText(uint mode, uint attribute, const QString& text)
{
    const RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(mode, attribute, text + DualTimerCodes::LineEnd);
}

void PrgDualTimer::setBaseRun(int value)
{
    RunningRace* open = race();
    if (!open || !isUsePhaseBracket() || value < 0 || value == getBaseRun())
        return;
    open->restoreCurrentRun(uint(value));
    setRun(QStringLiteral("1"));
}

void PrgDualTimer::setRunsForTotal(int baseRun)
{
    RunningRace* open = race();
    if (!open || !isUsePhaseBracket())
        return;
    open->resetRunsForTotal(false);
    const int base = baseRun - baseRun % 10;
    for (int run = base + 1; run <= base + DTEnum::QMAX_RUN_NUMBER_PHASE_PARALLEL; ++run)
        open->setRunsForTotal(run, true);
}

// With phase brackets every run is one of the qualifications (0 to 3) or of
// a phase; any other starts the qualifications over at run 1.
int PrgDualTimer::repairedPhaseBase()
{
    if (!isUsePhaseBracket())
        return 0;
    const uint run = currentRun();
    if (run <= DTEnum::QMAX_RUN_NUMBER_PHASE_PARALLEL)
        return 0;
    if (DualLanes::isBracketRun(run))
        return int(run - run % 10);
    qCWarning(lcPrgs) << "Run" << run << "is in no phase: the qualifications start over at run 1";
    if (RunningRace* open = race())
        open->restoreCurrentRun(0);
    setRun(QStringLiteral("1"));
    return 0;
}

DTEnum::RunPhaseBracket PrgDualTimer::getPhaseBracket()
{
    return DTEnum::RunPhaseBracket(repairedPhaseBase());
}

QString PrgDualTimer::getRun()
{
    const int base = repairedPhaseBase();
    const uint run = currentRun();
    return run == 0 ? QString() : QString::number(qint64(run) - base);
}

// --- The laps to the finish ---

void PrgDualTimer::setLapToBeStop(const QVariant& laps)
{
    RunningRace* open = race();
    DualTimerThread* worker = dualTimerThread();
    const uint value = laps.toUInt();
    if (!open || !worker || value == 0 || value == open->lapToBeStop())
        return;
    const uint previous = open->lapToBeStop();
    open->setLapToBeStop(value);
    open->saveLapToBeStop();
    open->sendNetData(false, true);
    // The track furthest on decides: the lower track on equal passages.
    DualTimerThread::EventPtr furthest;
    for (uint index = 0; index < uint(DualTimerThread::TrackCount); ++index) {
        const DualTimerThread::EventPtr last = worker->getLastTrackEvent(index);
        if (last && (!furthest || last->LogicalChannel() > furthest->LogicalChannel()))
            furthest = last;
    }
    if (!furthest)
        return;
    if (furthest->LogicalChannel() == Qiv3Enum::QSTOP) {
        if (!EventsListModelEx::askSure(tr("ATTENTION: STOP already present in memory. Delete STOP")))
            return;
        clearWorkerGaps(*worker);
        for (int index = 0; index < DualTimerThread::TrackCount; ++index)
            changeStopToLap(index, int(previous), false);
        postUiStateChanged();
    } else if (uint(furthest->LogicalChannel()) >= value) {
        if (!EventsListModelEx::askSure(tr("ATTENTION: change LAP to STOP")))
            return;
        for (int index = 0; index < DualTimerThread::TrackCount; ++index)
            changeLapToStop(index, false);
        postUiStateChanged();
    }
}

void PrgDualTimer::clearWorkerGaps(DualTimerThread& worker)
{
    for (int track = 1; track <= DualTimerThread::TrackCount; ++track)
        worker.updateGap(track, boost::none);
}

// The lap of the new number becomes the track's finish, the later ones are
// annulled. A track none of whose passages reached that lap keeps its
// events and its marker: its next passage is its finish.
void PrgDualTimer::changeLapToStop(int itemIndex, bool notifyWorker)
{
    RunningRace* open = race();
    DualTimerThread* worker = dualTimerThread();
    EventsListModelEx* model = eventsModel();
    if (!open || !worker || !model)
        return;
    const DualTimerThread::EventPtr last = worker->getLastTrackEvent(uint(itemIndex));
    if (!last)
        return;
    const uint laps = open->lapToBeStop();
    SerialOutput* serial = open->serial();
    const auto send = [serial](const DualTimerThread::EventPtr& event, char code) {
        if (serial)
            serial->serialOutEvent(true, true, event, code, false);
    };
    bool isStopMade = false;
    const qint64 skipped = EventFlags::START_BIT_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG;
    const auto passages = bibEventsNewestFirst(*model, *open, uint(last->BibNumber()), 0, skipped);
    for (DualTimerThread::EventPtr event : passages) {
        const uint channel = uint(event->LogicalChannel());
        if (channel < laps)
            break;
        EventsListModelEx::EventChanges changes;
        if (channel == laps) {
            changes.logicalChannel = uint(Qiv3Enum::QSTOP);
            changes.flag = (event->Flag() | EventFlags::STOP_BIT_FLAG) & ~EventFlags::LAP_BIT_FLAG;
        } else {
            changes.orMask = EventFlags::ANN_FLAG;
        }
        send(event, DualTimerCodes::AnnulledSerialCode);
        if (!model->modifyEvent(event, changes)) {
            qCWarning(lcPrgs) << "The race file refused the change of lap" << channel << "of track" << itemIndex + 1;
            break;
        }
        if (channel == laps) {
            send(event, DualTimerCodes::PassageSerialCode);
            isStopMade = true;
        }
    }
    if (isStopMade) {
        removeTrackFromLists(itemIndex);
        stopListOf(itemIndex, laps)->addItem(itemIndex, true);
    }
    clearWorkerGaps(*worker);
    if (notifyWorker)
        postUiStateChanged();
}

// The list a track's marker waits in once it finished after that many laps:
// each lap puts it on the other lane.
DualTimerItemsListModelEx* PrgDualTimer::stopListOf(int itemIndex, uint laps) const
{
    const bool firstOfCouple = itemIndex % 2 == 0;
    const bool evenLaps = laps % 2 == 0;
    return evenLaps == firstOfCouple ? m_listAfterUp : m_listAfterDown;
}

void PrgDualTimer::changeStopToLap(int itemIndex, int lap, bool notifyWorker)
{
    RunningRace* open = race();
    DualTimerThread* worker = dualTimerThread();
    EventsListModelEx* model = eventsModel();
    if (!open || !worker || !model)
        return;
    const DualTimerThread::EventPtr last = worker->getLastTrackEvent(uint(itemIndex));
    if (!last)
        return;
    const uint bib = uint(last->BibNumber());
    SerialOutput* serial = open->serial();
    RankingsListModelEx* ranking = open->realTimeRankingModel();
    const qint64 skipped = EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG;
    const auto stops = bibEventsNewestFirst(*model, *open, bib, EventFlags::STOP_BIT_FLAG, skipped);
    for (DualTimerThread::EventPtr stop : stops) {
        if (serial)
            serial->serialOutEvent(true, true, stop, DualTimerCodes::AnnulledSerialCode, false);
        EventsListModelEx::EventChanges changes;
        changes.logicalChannel = uint(lap);
        changes.flag = (stop->Flag() | EventFlags::LAP_BIT_FLAG) & ~EventFlags::STOP_BIT_FLAG;
        if (!model->modifyEvent(stop, changes)) {
            qCWarning(lcPrgs) << "The race file refused the change of the finish of track" << itemIndex + 1;
            break;
        }
        if (serial)
            serial->serialOutEvent(true, true, stop, DualTimerCodes::PassageSerialCode, false);
        if (ranking)
            ranking->rankPurge(bib, open->currentRun(), Qiv3Enum::QSTOP, true, false);
    }
    if (m_listAfterUp->indexOfItem(itemIndex) >= 0) {
        m_listAfterUp->removeItem(itemIndex);
        m_listBeforeDown->addItem(itemIndex, false);
    } else if (m_listAfterDown->indexOfItem(itemIndex) >= 0) {
        m_listAfterDown->removeItem(itemIndex);
        m_listBeforeUp->addItem(itemIndex, false);
    }
    if (notifyWorker)
        postUiStateChanged();
}

} // namespace Kx::Qiv3::UI
