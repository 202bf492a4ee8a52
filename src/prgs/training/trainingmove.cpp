// The operator's drag of a training row onto another: two athletes on
// course exchange their rows whole; otherwise the arrival goes to the other
// athlete, stored in the race file under that athlete's bib and run before
// any row changes.
#include "prgs/training/trainingworker.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "prgs/logcategories.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace Bits = TrainingRowBits;

namespace {

// The row shows an athlete with times: running, lap or arrival shown.
constexpr int ShowsTimesMask = 0x78;

bool isStop(const TrainingWorker::EventPtr& passage)
{
    return passage && uint(passage->LogicalChannel()) == Qiv3Enum::QSTOP;
}

// Whether the stop may not go to the athlete of that start: the athlete
// started after it, or either time is missing.
bool startsAfter(const TrainingWorker::EventPtr& start, const TrainingWorker::EventPtr& stop)
{
    if (!start || !start->Ticks() || !stop->Ticks())
        return true;
    return *start->Ticks() > *stop->Ticks();
}

} // namespace

bool TrainingWorker::canMoveRow(int index) const
{
    if (!isRow(index) || !m_prg)
        return false;
    QMutexLocker lock(&m_prg->rowMutex());
    return (m_rows[size_t(index)].status & ShowsTimesMask) != 0;
}

void TrainingWorker::moveRow(int from, int to)
{
    if (!isRow(from) || !isRow(to) || from == to || !m_prg)
        return;
    QMutexLocker lock(&m_prg->rowMutex());
    if (!(m_rows[size_t(from)].status & ShowsTimesMask))
        return;
    // A row without an athlete's times would end running without a start.
    if (!(m_rows[size_t(to)].status & ShowsTimesMask)) {
        qCInfo(lcPrgs) << "A row dragged onto row" << to << "which shows no athlete stays where it was";
        return;
    }
    if (m_rows[size_t(from)].isOnCourse() && m_rows[size_t(to)].isOnCourse()) {
        swapRows(from, to, true);
        saveAllRowSettings();
        return;
    }
    for (const int index : {from, to}) {
        if (m_rows[size_t(index)].status & Bits::ShowLap)
            setRowStatus(index, Bits::Running);
    }
    if (!mayExchangeStops(from, to))
        return;
    EventPtr toFromAthlete;
    EventPtr toToAthlete;
    if (!storeExchangedStops(from, to, toFromAthlete, toToAthlete))
        return;
    swapRows(from, to, false);
    // Row from now holds the athlete of row to, and the reverse.
    m_rows[size_t(from)].lastPassage = toToAthlete ? toToAthlete : latestPassageOf(m_rows[size_t(from)]);
    m_rows[size_t(to)].lastPassage = toFromAthlete ? toFromAthlete : latestPassageOf(m_rows[size_t(to)]);
    const bool fromHasStop = isStop(m_rows[size_t(from)].lastPassage);
    const bool toHasStop = isStop(m_rows[size_t(to)].lastPassage);
    // The statuses follow the arrival: shown on the row that holds it, the
    // other athlete running again.
    if (fromHasStop != toHasStop) {
        setRowStatus(from, fromHasStop ? Bits::ShowStop : Bits::Running);
        setRowStatus(to, toHasStop ? Bits::ShowStop : Bits::Running);
    }
    refreshRow(from);
    refreshRow(to);
    saveAllRowSettings();
}

bool TrainingWorker::mayExchangeStops(int from, int to) const
{
    const DisplayRow& a = m_rows[size_t(from)];
    const DisplayRow& b = m_rows[size_t(to)];
    // Each athlete keeps a start to run from.
    if (!a.startEvent || !b.startEvent || !a.bibNumber || !a.run || !b.bibNumber || !b.run)
        return false;
    if (isStop(a.lastPassage) && startsAfter(b.startEvent, a.lastPassage))
        return false;
    if (isStop(b.lastPassage) && startsAfter(a.startEvent, b.lastPassage))
        return false;
    return true;
}

// The stop of each row is stored with the other row's athlete; a refusal
// puts back what was stored and changes nothing.
bool TrainingWorker::storeExchangedStops(int from, int to, EventPtr& toFromAthlete, EventPtr& toToAthlete)
{
    EventsListModelEx* model = events();
    if (!model)
        return false;
    const DisplayRow& a = m_rows[size_t(from)];
    const DisplayRow& b = m_rows[size_t(to)];
    const auto renamed = [model](const EventPtr& stop, const DisplayRow& athlete, EventPtr& stored) {
        if (!isStop(stop))
            return true;
        stored = stop;
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = *athlete.bibNumber;
        changes.run = *athlete.run;
        return model->modifyEvent(stored, changes);
    };
    if (!renamed(a.lastPassage, b, toToAthlete)) {
        showWarning(tr("The arrival could not be moved"));
        return false;
    }
    if (renamed(b.lastPassage, a, toFromAthlete))
        return true;
    if (toToAthlete) {
        EventPtr back = toToAthlete;
        EventsListModelEx::EventChanges changes;
        changes.bibNumber = *a.bibNumber;
        changes.run = *a.run;
        if (!model->modifyEvent(back, changes))
            qCWarning(lcPrgs) << "The arrival moved to bib" << *b.bibNumber << "could not go back to bib"
                              << *a.bibNumber;
    }
    showWarning(tr("The arrival could not be moved"));
    return false;
}

// The athlete's latest passage that counts, once the arrival went to
// another athlete; the start when none is found.
TrainingWorker::EventPtr TrainingWorker::latestPassageOf(const DisplayRow& athlete) const
{
    EventsListModelEx* model = events();
    if (!model || !athlete.bibNumber || !athlete.run)
        return athlete.startEvent;
    const EventSearch search(*model, m_race);
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.bibNumber = *athlete.bibNumber;
    filter.run = *athlete.run;
    filter.nandMask = DroppedPassageFlags | EventFlags::SPEED_BIT_FLAG;
    const EventPtr found = search.find(filter, false);
    return found && !isStop(found) ? found : athlete.startEvent;
}

} // namespace Kx::Qiv3::UI
