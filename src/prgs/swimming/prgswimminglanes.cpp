#include "prgs/swimming/prgswimming.h"

#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/entities/rundefinition.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "ranking/resultslistmodel.h"

#include <QJsonValue>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

// The lane and bib operations of the swimming program: the race memory is
// read and written only through the worker's locked accessors; the stored
// events and run definitions outside that lock.

namespace Kx::Qiv3::UI {

namespace {

using namespace SwimmingLanes;
using Entities::RunDefinition;
using DefinitionPtr = Entities::EntityPtr<RunDefinition>;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// The events a bib change carries along: neither annulled nor skipped.
constexpr qint64 NotCarriedFlags = 0x8020;
// The serial record kinds around a bib change: the cancellation before,
// the new event after; NoRecord sends nothing.
constexpr char CancelRecord = 'a';
constexpr char NewRecord = '0';
constexpr char NoRecord = 0;

bool isValidBib(uint bib)
{
    return bib >= 1 && bib <= uint(SWEnum::QMAX_ATHLETE_NUMBER);
}

// The run definition's column of each lane.
using LaneColumnSetter = void (RunDefinition::*)(const qint64&);
const LaneColumnSetter LaneColumns[LastLane] = {
    &RunDefinition::setLane1, &RunDefinition::setLane2, &RunDefinition::setLane3, &RunDefinition::setLane4,
    &RunDefinition::setLane5, &RunDefinition::setLane6, &RunDefinition::setLane7, &RunDefinition::setLane8,
    &RunDefinition::setLane9, &RunDefinition::setLane10};

QString laneIsPresentKey(uint lane)
{
    return QStringLiteral("LaneIsPresent%1").arg(lane);
}

} // namespace

// --- Lanes ---

bool PrgSwimming::isLaneEnable(uint lane) const
{
    if (!isLane(lane))
        return false;
    return withWorker<SwimmingThread>([lane](const SwimmingThread* worker) {
        return worker
               && worker->readHeat(SessionRun, [lane](const LaneHeats::SwimmingHeat& session) {
                      return (laneOf(session, lane).flags & SWEnum::FLAG_LANE_PRESENTE) != 0;
                  });
    });
}

void PrgSwimming::enableDisableLane(uint lane, bool isPresent)
{
    if (!isLane(lane))
        return;
    bool changed = false;
    withSwimmingThread([&](SwimmingThread& worker) {
        changed = worker.editHeat(SessionRun, [lane, isPresent](LaneHeats::SwimmingHeat& session) {
            LaneHeats::Lane& record = laneOf(session, lane);
            if (((record.flags & SWEnum::FLAG_LANE_PRESENTE) != 0) == isPresent)
                return false;
            setLaneBits(record, SWEnum::FLAG_LANE_PRESENTE, isPresent);
            setLaneBits(record, SWEnum::FLAG_LANE_VARIATA, true);
            return true;
        });
    });
    if (!changed)
        return;
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    if (!definitions)
        return;
    QMutexLocker lock(&m_runDefinitionMutex);
    DefinitionPtr session = ensureRunDefinition(SessionRun);
    if (!session)
        return;
    definitions->setExtraValue(laneIsPresentKey(lane), session, QJsonValue(isPresent));
    definitions->addOrUpdate(session);
    definitions->sendEntityNetData(definitions->getSingleByRun(SessionRun));
}

void PrgSwimming::onLaneSelected(int lane)
{
    // Only a lane of the session can be selected; quitFromRowSelected
    // clears the selection.
    if (lane <= 0 || !isLaneEnable(uint(lane)))
        return;
    const int selected = lane == selectedLane() ? 0 : lane;
    m_selectedLane.store(selected);
    const uint run = currentRun();
    withSwimmingThread([run, selected](SwimmingThread& worker) {
        worker.editHeat(run, [selected](LaneHeats::SwimmingHeat& heat) {
            setOrClear(heat.flags, SWEnum::FLAG_RACE_ROW_SELECTED, selected != 0);
        });
    });
    emit selectedLaneChanged();
}

void PrgSwimming::quitFromRowSelected()
{
    const uint run = currentRun();
    withSwimmingThread([run](SwimmingThread& worker) {
        worker.editHeat(run, [](LaneHeats::SwimmingHeat& heat) {
            setOrClear(heat.flags, SWEnum::FLAG_RACE_ROW_SELECTED, false);
        });
    });
    m_selectedLane.store(0);
    emit selectedLaneChanged();
}

uint PrgSwimming::getLaneFlag(uint lane, int side) const
{
    if (!isLane(lane))
        return 0;
    const LaneHeats::Lane record = laneOf(getCurrentHeat(), lane);
    return side == SWEnum::RIGHT_SIDE ? record.flags2 : record.flags;
}

uint PrgSwimming::getTrialFlag() const
{
    return getCurrentHeat().flags;
}

// --- Bib numbers ---

QString PrgSwimming::getBibNumber(uint run, uint lane) const
{
    if (!isLane(lane))
        return QString();
    const uint bib = withWorker<SwimmingThread>([run, lane](const SwimmingThread* worker) {
        return worker ? worker->readHeat(run, [lane](const LaneHeats::SwimmingHeat& heat) {
            return laneOf(heat, lane).bibNumber;
        })
                      : 0U;
    });
    return isValidBib(bib) ? QString::number(bib) : QString();
}

bool PrgSwimming::checkBibNumber(uint run, uint lane, const QString& bibNumberString) const
{
    if (bibNumberString.isEmpty())
        return true;
    const uint bib = bibNumberString.toUInt();
    constexpr uint Inhabited = SWEnum::FLAG_LANE_PRESENTE | SWEnum::FLAG_LANE_ABITATA;
    return withWorker<SwimmingThread>([=](const SwimmingThread* worker) {
        if (!worker)
            return true;
        return worker->readHeat(run, [=](const LaneHeats::SwimmingHeat& heat) {
            for (uint other = FirstLane; other <= LastLane; ++other) {
                const LaneHeats::Lane& record = laneOf(heat, other);
                if (other != lane && record.bibNumber == bib && (record.flags & Inhabited) == Inhabited)
                    return false;
            }
            return true;
        });
    });
}

uint PrgSwimming::bibOfText(uint lane, const QString& text)
{
    const uint bib = text.isEmpty() ? 0 : text.toUInt();
    return isValidBib(bib) ? bib : PlaceholderBibBase + lane;
}

namespace {

// What one bib change did to the heat: the lane's bib before, the lane that
// held the new bib (0: none) and what it holds now.
struct BibChange
{
    uint oldBib = 0;
    uint swapLane = 0;
    uint swapBib = 0;
    bool started = false;
};

// A lane given a bib that is no athlete's keeps no inhabited mark: the
// heat must not wait for its arrival.
void putBib(LaneHeats::SwimmingHeat& heat, uint lane, uint bib)
{
    LaneHeats::Lane& record = laneOf(heat, lane);
    record.bibNumber = bib;
    setLaneBits(record, SWEnum::FLAG_LANE_ABITATA, isValidBib(bib));
}

// Both lanes of a swap decided and written at once. The lane that held the
// new bib takes the lane's old one; the old one of an empty lane is its own
// placeholder, which the other lane never takes: that lane gets its own.
BibChange changeLaneBib(LaneHeats::SwimmingHeat& heat, uint lane, uint newBib, uint placeholderBase)
{
    BibChange change{laneOf(heat, lane).bibNumber, 0, 0, (heat.flags & SWEnum::FLAG_RACE_STARTED) != 0};
    putBib(heat, lane, newBib);
    if (change.oldBib == newBib || !isValidBib(newBib))
        return change;
    for (uint other = FirstLane; other <= LastLane && change.swapLane == 0; ++other) {
        if (other != lane && laneOf(heat, other).bibNumber == newBib)
            change.swapLane = other;
    }
    if (change.swapLane != 0) {
        change.swapBib = isValidBib(change.oldBib) ? change.oldBib : placeholderBase + change.swapLane;
        putBib(heat, change.swapLane, change.swapBib);
    }
    return change;
}

} // namespace

void PrgSwimming::setBibNumber(uint run, uint lane, const QString& bibNumberString)
{
    if (!isLane(lane))
        return;
    if (run == SessionRun || !SwimmingThread::isHeatRun(run)) {
        qCWarning(lcPrgs) << "A bib for run" << run << "was refused: runs go from 1 to" << Qiv3Enum::QMAX_RUN_NUMBER;
        return;
    }
    // Held from the heat's change to the end of its events' rewrite, so that
    // the events follow the bibs in the order the bibs changed. Held through
    // a copy: the program may go while the page's events are processed.
    const std::shared_ptr<QRecursiveMutex> changing = m_bibChangeMutex;
    QMutexLocker changeLock(changing.get());
    const uint newBib = bibOfText(lane, bibNumberString);
    boost::optional<BibChange> change;
    withSwimmingThread([&](SwimmingThread& worker) {
        change = worker.editHeat(run, [lane, newBib](LaneHeats::SwimmingHeat& heat) {
            return changeLaneBib(heat, lane, newBib, PlaceholderBibBase);
        });
    });
    if (!change || change->oldBib == newBib)
        return;
    const uint swapLane = change->swapLane;
    QMap<uint, uint> columns{{lane, newBib}};
    if (swapLane != 0)
        columns.insert(swapLane, change->swapBib);
    storeLaneColumns(run, columns);
    const QPointer<PrgSwimming> self(this);
    const uint swapBib = swapLane != 0 ? change->swapBib : 0;
    if (change->started && !moveEventsOfChange(run, lane, change->oldBib, newBib, swapBib)) {
        if (!self)
            qCWarning(lcPrgs) << "The race closed while the events of a bib were rewritten";
        return;
    }
    refreshResultsAfterBibChange(run);
    if (swapLane != 0)
        emit notifyBackgroundRaceDataChanged();
}

// A swap goes through a bib that is neither lane's, nor any lane's
// placeholder: the lane's old events wait there while the other lane's
// take the old bib.
bool PrgSwimming::moveEventsOfChange(uint run, uint lane, uint oldBib, uint newBib, uint swapBib)
{
    if (swapBib == 0)
        return moveEventsOfBib(run, oldBib, newBib, CancelRecord, NewRecord);
    const uint passing = PlaceholderBibBase + LastLane + lane;
    return moveEventsOfBib(run, oldBib, passing, CancelRecord, NoRecord)
           && moveEventsOfBib(run, newBib, swapBib, CancelRecord, NewRecord)
           && moveEventsOfBib(run, passing, newBib, NoRecord, NewRecord);
}

// Read, changed and stored as one step: the serial input and the pages
// write lanes of the same run, and a row stored from a copy read before the
// other's store would take that lane back.
void PrgSwimming::storeLaneColumns(uint run, const QMap<uint, uint>& bibsByLane)
{
    QMutexLocker lock(&m_runDefinitionMutex);
    DefinitionPtr definition = ensureRunDefinition(run);
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    if (!definition || !definitions)
        return;
    for (auto lane = bibsByLane.cbegin(); lane != bibsByLane.cend(); ++lane)
        ((*definition).*LaneColumns[lane.key() - 1])(qint64(lane.value()));
    definitions->addOrUpdate(definition);
}

// The events searched are those of the run edited: another heat's events
// never change with this one's bibs.
bool PrgSwimming::moveEventsOfBib(uint run, uint fromBib, uint toBib, char before, char after)
{
    RunningRace* open = race();
    QPointer<EventsListModelEx> events = open ? open->eventsModel() : nullptr;
    // A lane that never had a bib has no events to carry (and 0 would
    // match every bib).
    if (!events || fromBib == 0)
        return true;
    // Only the user-interface thread lets the page run between events: the
    // serial input's thread has no page, and its events are not its own.
    const bool onPageThread = QThread::currentThread() == thread();
    const QPointer<PrgSwimming> self(this);
    SerialOutput* serial = open->serial();
    EventFilter filter;
    events->clearFilter(filter, false);
    filter.bibNumber = fromBib;
    filter.run = run;
    filter.nandMask = NotCarriedFlags;
    for (EventPtr found = events->find(filter, false); found; found = events->find(filter, false)) {
        if (serial && before != NoRecord)
            serial->serialOutEvent(true, true, found, before, false);
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = toBib;
        const EventPtr next = EventSearch(*events, open).move(found, 1);
        events->modifyEvent(found, changes);
        if (serial && after != NoRecord)
            serial->serialOutEvent(true, true, found, after, false);
        if (!next)
            break;
        filter.cursor = next;
        if (!onPageThread)
            continue;
        // A long list must not freeze the page; the page may close the race
        // meanwhile, and this program with it.
        Utils::processEvents(1);
        if (!self || race() != open || !events || !open->isOpen() || open->eventsModel() != events)
            return false;
    }
    return true;
}

void PrgSwimming::refreshResultsAfterBibChange(uint run)
{
    RunningRace* open = race();
    if (!open || run != open->currentRun())
        return;
    if (isInEdit()) {
        if (ResultsListModel* edit = open->editResultsModel())
            edit->refresh();
    } else if (rightMenuMode() == SWEnum::TIME_SEQUENCE) {
        if (ResultsListModel* results = open->resultsModel())
            results->refresh();
    }
}

} // namespace Kx::Qiv3::UI
