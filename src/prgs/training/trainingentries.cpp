// The operator's keypad entries on a training row (bib, run and, in the
// twins' own files, time and info), the move of a row's events to another
// athlete and the row settings.
#include "prgs/training/trainingworker.h"

#include "core/entities/baseentity.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "prgs/logcategories.h"
#include "prgs/training/prgtraining.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;
namespace Bits = TrainingRowBits;

namespace {

constexpr quint32 HighestBibNumber = 59999;
constexpr quint32 HighestRun = 999;

QString optionalText(const boost::optional<quint32>& number)
{
    return number ? QString::number(*number) : QString();
}

} // namespace

QObject* TrainingWorker::fieldOf(const QVariant& value)
{
    return value.value<QObject*>();
}

// The scope gives the program the entry's status for as long as the keypad is open. applyTimeouts
// and the F6 key act only at status 0, so rows do not move or vanish by time-out under the
// operator's hand. The destructor puts 0 back on every way out of the entry.
TrainingWorker::EntryScope::EntryScope(TrainingWorker& worker, RowEntry entry) : m_worker(worker)
{
    if (worker.m_prg)
        worker.m_prg->setCurrentUiStatusValue(worker.entryStatus(entry));
}

TrainingWorker::EntryScope::~EntryScope()
{
    if (m_worker.m_prg)
        m_worker.m_prg->setCurrentUiStatusValue(0);
}

// Returns none for three cases the callers treat alike: no keypad, Escape, and a number outside 1
// to highest. A field without a number starts at 0, below the smallest number accepted, so leaving
// it unchanged enters nothing.
boost::optional<quint32> TrainingWorker::enterNumber(QObject* field, const boost::optional<quint32>& initial,
                                                     quint32 highest)
{
    WorkerKeypad* pad = keypad();
    if (!pad)
        return boost::none;
    WorkerKeypad::NumberEntry entry;
    entry.field = field;
    entry.initial = initial.value_or(0);
    entry.min = 1;
    entry.max = highest;
    entry.exitKeys = WorkerKeys::NumberEntry;
    const WorkerKeypad::NumberResult result = pad->getNumber(entry);
    if (result.key == Qt::Key_Escape || result.number < 1 || result.number > highest)
        return boost::none;
    return result.number;
}

void TrainingWorker::onBibNumberCheckFocus(int index, QVariant value)
{
    EventsListModelEx* model = events();
    if (!isRow(index) || !model || !m_race)
        return;
    EntryScope scope(*this, RowEntry::BibNumber);
    const DisplayRow before = row(index);
    const boost::optional<quint32> number = enterNumber(fieldOf(value), before.bibNumber, HighestBibNumber);
    if (!number || (before.bibNumber && *number == *before.bibNumber))
        return;
    // 0 means that no run is available for this bib. The entry is then refused before any row or
    // event has changed, so only the display needs putting right.
    const uint nextRun = model->searchNextRun(*number, 0, EventPtr(), Qiv3Enum::QSTART);
    if (nextRun == 0) {
        showWarning(tr("No race available!"));
        showRowsAfterRefusal(index);
        return;
    }
    // Row 0 also stands for the race's current athlete, so its run and bib are kept with the race.
    if (index == 0) {
        m_race->setCurrentRun(nextRun);
        m_race->saveValue(QStringLiteral("CurrentBibNumber"), QString::number(*number));
    }
    // Must come before moveTopIfRunsElsewhere, which compares the run the row now holds with the
    // new one.
    reassignRowEvents(index, *number, nextRun);
    moveTopIfRunsElsewhere(index, *number, nextRun);
}

void TrainingWorker::onRunCheckFocus(int index, QVariant value)
{
    EventsListModelEx* model = events();
    if (!isRow(index) || !model)
        return;
    const DisplayRow before = row(index);
    if (!before.bibNumber)
        return;
    EntryScope scope(*this, RowEntry::Run);
    const quint32 previousRun = before.run.value_or(1);
    const boost::optional<quint32> run = enterNumber(fieldOf(value), previousRun, HighestRun);
    if (!run || *run == previousRun)
        return;
    const uint bibNumber = *before.bibNumber;
    // A start carrying one of the DroppedPassageFlags does not block the run.
    if (model->findPrevious(QVariant(), bibNumber, *run, Qiv3Enum::QSTART, EventPtr(), 0, DroppedPassageFlags)) {
        showWarning(QString::asprintf(tr("ATTENTION: competitor n.%u run %u already started").toUtf8().constData(),
                                      bibNumber, *run));
        showRowsAfterRefusal(index);
        return;
    }
    reassignRowEvents(index, bibNumber, *run);
    moveTopIfRunsElsewhere(index, bibNumber, *run);
}

// A refused entry leaves the field with the typed number: row 0 and the
// edited row show again what they hold.
void TrainingWorker::showRowsAfterRefusal(int index)
{
    const DisplayRow top = row(0);
    emit bibNumberChanged(0, optionalText(top.bibNumber));
    emit runChanged(0, optionalText(top.run));
    showTrialOf(0);
    if (index != 0)
        showEditedRow(index);
}

// One bib never waits in row 0 while it already runs in another row.
void TrainingWorker::moveTopIfRunsElsewhere(int index, uint bibNumber, uint run)
{
    if (index == 0)
        return;
    // Row 0 is compared by bib alone. The run is tested on the edited row, as proof that it took
    // the new athlete. If row 3 now holds bib 7 and row 0 waits with bib 7 in whatever run, row 0
    // goes on to the next athlete.
    const DisplayRow top = row(0);
    if (top.bibNumber && *top.bibNumber == bibNumber && row(index).run == boost::make_optional(quint32(run)))
        loadNextAthlete();
}

void TrainingWorker::reassignRowEvents(int index, uint bibNumber, uint run)
{
    EventsListModelEx* model = events();
    if (!isRow(index) || !model || !m_prg)
        return;
    {
        QMutexLocker lock(&m_prg->rowMutex());
        // A copy, because the old bib and run are needed for moving the events while the row
        // itself is overwritten below.
        const DisplayRow current = m_rows[size_t(index)];
        // A row without an athlete has no events to move: it only takes
        // the athlete entered.
        if (current.bibNumber && current.run)
            moveEvents(*model, *current.bibNumber, *current.run, bibNumber, run);
        DisplayRow& changed = m_rows[size_t(index)];
        changed.bibNumber = bibNumber;
        changed.run = run;
        // The base time belonged to the previous bib and run.
        changed.baseTime.reset();
        // The moved passages are the row's under their new athlete.
        if (changed.startEvent)
            changed.startEvent = model->getEventByRowIndex(changed.startEvent->RowIndex());
        if (changed.lastPassage)
            changed.lastPassage = model->getEventByRowIndex(changed.lastPassage->RowIndex());
        // A cleared row 0 that took an athlete is no longer empty, so its status becomes ToClear
        // and the page is told.
        if (index == 0 && (changed.status & Bits::ClearedMask)) {
            changed.status = Bits::ToClear;
            emit statusChanged(0, Bits::ToClear);
        }
    }
    // Display and saving follow outside the lock, once the row is complete.
    showEditedRow(index);
    saveRowSetting(index);
}

// A free row below row 0 that took an athlete by hand stays free for the
// passages, yet shows the athlete it holds.
void TrainingWorker::showEditedRow(int index)
{
    const DisplayRow edited = row(index);
    if (index != 0 && (edited.status & Bits::ClearedMask) && edited.bibNumber && !edited.startEvent)
        showPassage(index, false);
    else
        showRow(index);
}

void TrainingWorker::moveEvents(EventsListModelEx& model, uint fromBib, uint fromRun, uint bibNumber, uint run)
{
    const EventSearch search(model, m_race);
    EventFilter filter;
    search.clearFilter(filter, false);
    filter.bibNumber = fromBib;
    filter.run = fromRun;
    filter.nandMask = DroppedPassageFlags;
    // Read before the first change, so the end of the search stays fixed while events are altered.
    // With events A, B and C, A is found and B remembered, A changes its bib, and the search
    // resumes at B; after C there is no next event and the loop ends.
    const EventPtr last = search.last();
    while (EventPtr found = search.find(filter, false)) {
        // The filter moves past the event before the event moves away.
        const EventPtr next = search.move(found, 1);
        // A refused event is logged, and the loop goes on with the rest.
        if (!model.changeEvent(found, bibNumber, run, uint(found->LogicalChannel()), true, true))
            qCWarning(lcPrgs) << "An event of bib" << fromBib << "could not move to bib" << bibNumber;
        if (!next)
            break;
        filter.cursor = next;
        filter.bound = last;
    }
}

void TrainingWorker::saveAllRowSettings()
{
    for (int index = 0; index < m_rowCount; ++index)
        saveRowSetting(index);
}

} // namespace Kx::Qiv3::UI
