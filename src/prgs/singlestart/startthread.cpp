/*
 * Drives the start area of the single-start program: which bib and run start next, which start
 * event is shown, and what is stored when an athlete does not start. Mailbox commands reach the
 * handlers below, which mostly just set a worker state; runState then does the work of that state
 * on a turn of the loop. Slots and key actions change the number directly or post a command to
 * this worker, and the stop and lap workers are told of changes through their own mailboxes. The
 * shown event and the planned start time share one mutex, the current group has another. The base
 * class owns the loop, the pause and the connections, and is given its data by workerProfile.
 */
#include "prgs/singlestart/startthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/devicelink.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using namespace EventFlags;

// The base class keeps only a reference to the profile, so the object must outlive every worker. A
// function-local static does that and is built once, on the first call.
const SingleStartWorker::Profile& StartThread::workerProfile()
{
    // The initialisers are positional and must stay in the order of the fields of Profile. The
    // display signals are SIGNAL() texts with their arguments, while the focus requests take bare
    // signal names.
    static const Profile profile{
        "StartThread",
        StartWorkerMailbox,
        0, // raw-event buffer
        {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory"},
        {SLOT(onStartNumberCheckFocus()), SLOT(onStartTimeCheckFocus()), SLOT(onStartRunCheckFocus())},
        Qt::QueuedConnection,
        SIEnum::START_EDIT_DISABLED,
        SIEnum::STATUS_START_SELECTED,
        27, // entry timer
        {NumberCommand, NumberEntryCommand, SettingsCommand, RefreshCommand, NextNumberCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, EVENT_NUMBER_EDIT, EVENT_NO_NUMBER_EDIT, NEXT_NUMBER, REFRESH, REQUEUE},
        false, // an unknown state refreshes
        false, // entry timer stopped when idle
        true, // entry timer stopped on quit
        {{SIGNAL(startNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(startTimeChanged(QString)), Qt::AutoConnection},
         {SIGNAL(startRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(categoryChanged(QString)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartRun()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartTime()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartCategory()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_START_NUMBER_EDIT, SIEnum::STATUS_START_NUMBER_NO_TIME_EDIT}, "forceFocusTxtStartNumber"},
         {{SIEnum::STATUS_START_TIME_EDIT, SIEnum::STATUS_START_TIME_EDIT_NO_EVENT}, "forceFocusTxtStartTime"},
         {{SIEnum::STATUS_START_RUN_EDIT, SIEnum::STATUS_START_RUN_NO_TIME_EDIT}, "forceFocusTxtStartRun"},
         {{SIEnum::STATUS_START_CATEGORY_EDIT}, "forceFocusTxtStartCategory"}},
        "********~StartThread********"};
    return profile;
}

StartThread::StartThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    // Called here and not by the base constructor, because virtual calls made from there would not
    // reach the overrides of this class.
    construct();
}

StartThread::~StartThread() = default;

// The keys are the names under which a recalled race finds its values, so renaming one loses what
// was saved. Category is signed because -1 stands for forerunner mode; 0 means no category.
QVector<SingleStartWorker::SavedNumber> StartThread::savedNumbers()
{
    return {
        {"StartNumber", false, 0, [this] { return qint64(startNumber()); },
         [this](qint64 v) { setStartNumber(uint(v)); }},
        {"CurrentStartRun", false, 1, [this] { return qint64(startRun()); },
         [this](qint64 v) { setStartRun(uint(v)); }},
        {"Category", true, 0, [this] { return qint64(category()); }, [this](qint64 v) { setCategory(int(v)); }},
    };
}

void StartThread::makeExtraConnection()
{
    if (const QSharedPointer<RunningRace> open = race())
        recordConnection(connect(open.data(), &RunningRace::isForerunnerEnabledChanged, this,
                                 &StartThread::onForerunnerEnabledChanged));
}

void StartThread::finishConstruction()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open || open->isNewRace() != Qiv3Enum::RECALLED_RACE)
        return;
    // The saved category must be loaded before it is tested below. A race that is not recalled
    // returns earlier and keeps the values the members were created with.
    loadSavedNumbers();
    // A race left in forerunner mode goes on in it.
    if (category() == -1)
        open->setIsForerunnerEnabled(true);
}

void StartThread::reinitialise()
{
    emit startRunChanged(QString::number(startRun()));
    emit startNumberChanged(QString::number(startNumber()));
    setCurrentEvent(EventPtr(), false);
    showCategory();
    // Posted rather than run here, so that the next number is chosen on a turn of the worker's
    // loop, after the screen has been given the present values.
    postToOwnMailbox(RefreshCommand);
}

// --- Shown start ---

StartThread::EventPtr StartThread::currentEvent() const
{
    QMutexLocker lock(&m_shownMutex);
    return m_currentEvent;
}

void StartThread::setCurrentEvent(const EventPtr& event, bool forceTime)
{
    {
        // The inner block releases the mutex before showStartTime, which takes it again through
        // currentEvent. Holding it across that call would deadlock on a plain QMutex, and would
        // keep it locked while signals are emitted.
        QMutexLocker lock(&m_shownMutex);
        m_currentEvent = event;
    }
    showStartTime(forceTime);
}

void StartThread::showStartTime(bool forceTime)
{
    const EventPtr event = currentEvent();
    if (!event) {
        emit startTimeChanged(QString());
        return;
    }
    // A start stored by declareDNS carries this flag together with the time of the declaration.
    // The text hides that time unless the caller forces it.
    if (!forceTime && event->hasFlag(NP_FLAG)) {
        emit startTimeChanged(tr("DNS", "DID NOT STARTED"));
        return;
    }
    const QSharedPointer<RunningRace> open = race();
    const uint precision = open ? open->timePrecision() : 0;
    // The display format is the sum of the race's precision and the format base; without a race
    // the precision counts as 0.
    emit startTimeChanged(DateTime::displayTime(event->Ticks(), precision + uint(Qiv3Enum::QFMT_CRONO)));
}

boost::optional<qint64> StartThread::plannedStartTime() const
{
    QMutexLocker lock(&m_shownMutex);
    return m_plannedStartTime;
}

void StartThread::setPlannedStartTime(const boost::optional<qint64>& ticks)
{
    QMutexLocker lock(&m_shownMutex);
    m_plannedStartTime = ticks;
}

// --- Queries on the open race ---

bool StartThread::hasStart(uint bibNumber, uint run, qint64 nandMask) const
{
    // An event with any bit of nandMask does not count as a start, so the same bib can be started
    // under one mask and not under another. Without an event list the answer is false.
    EventsListModelEx* events = raceObjects().events;
    return events
           && events->findPrevious(QVariant(), bibNumber, run, Qiv3Enum::QSTART, EventPtr(), 0, nandMask);
}

uint StartThread::nextStartAfter(uint bibNumber, bool refresh, bool backward)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return 0;
    boost::optional<qint64> planned;
    const uint next = events->nextStart(refresh, bibNumber, backward, true, &planned);
    // The planned time is replaced only together with a number that was found. A result of 0
    // leaves the earlier planned time in place.
    if (next != 0)
        setPlannedStartTime(planned);
    return next;
}

bool StartThread::isProgramInEditOrSkipAll() const
{
    return program() && (program()->isInEdit() || program()->autoSkip() == SIEnum::SKIP_ALL);
}

void StartThread::refreshStopAndLap() const
{
    Utils::postMailboxCommand(StopWorkerMailbox, RefreshCommand);
    Utils::postMailboxCommand(LapWorkerMailbox, RefreshCommand);
}

// --- Start of processing and the commands ---

void StartThread::startProcessing()
{
    qCDebug(lcPrgs) << "********StartThread process********";
    const QSharedPointer<RunningRace> open = race();
    const uint current = raceCurrentRun();
    // The race's run replaces the one loaded from the settings. A race run of 0 means that each
    // athlete has a run of their own, and the area then begins at run 1.
    setStartRun(current != 0 ? current : 1);
    setWorkerState(IDLE);
    setIsRequeued(false);
    // Remembered so that a later settings command for this same run does not clear the number, see
    // handleSettingsChanged.
    m_lastAppliedRun.store(startRun());
    if (open) {
        if (open->isNewRace() == Qiv3Enum::NEW_RACE || startNumber() == 0) {
            setStartNumber(nextStartAfter(startNumber(), true, false));
        } else {
            if (current > 1) {
                setStartRun(current);
                if (StartingListsListModelEx* next = raceObjects().nextStartingList)
                    next->setRun(current);
            }
            // A recalled number is kept if it still has to start. If its start was stored before
            // the race was closed, the search goes on from it.
            if (hasStart(startNumber(), startRun(), VOID_EVENT_FLAGS))
                setStartNumber(nextStartAfter(startNumber(), true, false));
            readPlannedStartTime();
        }
    }
    emit startRunChanged(QString::number(startRun()));
    emit startNumberChanged(QString::number(startNumber()));
    setCurrentEvent(EventPtr(), false);
    showCategory();
    // Overrides the IDLE set above when the number still has a start under this other mask, so the
    // first turn chooses another one.
    if (startNumber() != 0 && hasStart(startNumber(), startRun(), EDIT_EXCLUDED_FLAGS))
        setWorkerState(NEXT_NUMBER);
}

// The row's planned start is a date and time: it is taken in ticks, as the
// next-start query gives it, not as a number (which a date does not make).
void StartThread::readPlannedStartTime()
{
    StartingListsListModelEx* next = raceObjects().nextStartingList;
    if (!next)
        return;
    try {
        for (const auto& row : next->getStartingLists()) {
            if (!row || uint(row->BibNumber().value_or(0)) != startNumber())
                continue;
            // The loop goes on after a match, so with several rows for the bib the last one
            // decides. A row without a valid start clears the planned time, while no matching row
            // leaves it as it was.
            const boost::optional<QDateTime> start = row->StartTime();
            setPlannedStartTime(start && start->isValid()
                                    ? boost::optional<qint64>(DateTime::qDateTimeToTicks(*start))
                                    : boost::none);
        }
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
}

void StartThread::handleNumber(const MailboxCommand& command)
{
    const auto data = command.a.value<QSharedPointer<SetData>>();
    // A number command without a bib is the poster's error.
    if (!data || !data->bibNumber)
        return;
    const uint bib = *data->bibNumber;
    // Bib 0 means no number: it clears the start number without touching the run and needs no
    // check for a stored start.
    if (bib == 0) {
        setStartNumber(0);
        setWorkerState(REFRESH);
        return;
    }
    // A command without a run is checked against the current one: bib 12 sent while run 2 is set
    // is ignored if 12 has already started in run 2, and the number stays as it was.
    const uint run = data->run.value_or(startRun());
    if (hasStart(bib, run, VOID_EVENT_FLAGS))
        return;
    setStartNumber(bib);
    if (data->run)
        setStartRun(*data->run);
    setWorkerState(REFRESH);
}

void StartThread::handleNumberEntry()
{
    // The entry works on its own number, which begins as the present start number. The entry
    // itself runs on a later turn, in NUMBER_ENTRY.
    setEntryNumber(startNumber());
    setCurrentEvent(EventPtr(), false);
    setWorkerState(NUMBER_ENTRY);
}

void StartThread::handleSettingsChanged()
{
    const uint current = raceCurrentRun();
    // A settings command can come for changes other than the run. Only a new race run goes
    // further: with 1 applied and the race now at 2, the run becomes 2 and the number 0, and a
    // second command at 2 does nothing.
    if (current == 0 || current == m_lastAppliedRun.load())
        return;
    setStartRun(current);
    m_lastAppliedRun.store(current);
    setStartNumber(0);
    setWorkerState(NEXT_NUMBER);
    if (StartingListsListModelEx* next = raceObjects().nextStartingList)
        next->setRun(current);
}

void StartThread::handleRefresh()
{
    // The refresh command leads to NEXT_NUMBER, not to the state REFRESH, so it can move the area
    // on to another athlete.
    setWorkerState(NEXT_NUMBER);
}

void StartThread::handleNextNumber()
{
    // Bib 0 never counts as started and therefore goes to REFRESH. A bib whose start is already
    // stored is passed on to the choice of the next number.
    const bool started = startNumber() != 0 && hasStart(startNumber(), startRun(), EDIT_EXCLUDED_FLAGS);
    setWorkerState(started ? NEXT_NUMBER : REFRESH);
}

void StartThread::runState(int state)
{
    switch (state) {
    case NEXT_NUMBER:
        chooseNextNumber();
        break;
    case REFRESH:
        refreshShownStart();
        break;
    case REQUEUE:
        requeueLastImpulse();
        break;
    case NUMBER_ENTRY:
    case EVENT_NUMBER_EDIT:
    case EVENT_NO_NUMBER_EDIT:
        runEntryState(state);
        break;
    default:
        setWorkerState(IDLE);
        break;
    }
}

// Called by runState for the three entry states only, which is why the default branch can stand
// for EVENT_NO_NUMBER_EDIT.
void StartThread::runEntryState(int state)
{
    switch (state) {
    case NUMBER_ENTRY:
        runNumberEntry();
        break;
    case EVENT_NUMBER_EDIT:
        runEventNumberEdit();
        break;
    default:
        runEventNoNumberEdit();
        break;
    }
}

// --- Groups, category and forerunner ---

void StartThread::addToCurrentGroup(uint bibNumber, int run)
{
    {
        // The local list takes every athlete, including those that the checks below keep out of
        // the race's groups.
        QMutexLocker lock(&m_groupMutex);
        m_currentGroup.append(qMakePair(bibNumber, run));
    }
    const QSharedPointer<RunningRace> open = race();
    GroupsListModelEx* groups = raceObjects().groups;
    if (!open || !groups || open->isForerunnerEnabled() || category() <= 0 || bibNumber == 0)
        return;
    // Categories count from 1 on the screen and groups from 0 in the list, so category 3 is stored
    // as group 2. The check above rules out 0 and -1, which would wrap around as unsigned values.
    groups->addToGroup(uint(run), uint(category() - 1), bibNumber);
    if (DeviceLink* net = open->net(); net && net->isActive())
        groups->sendNetData(true);
}

QVector<QPair<uint, int>> StartThread::currentGroup() const
{
    // The caller gets its own copy and can walk through it without the mutex while the worker
    // appends.
    QMutexLocker lock(&m_groupMutex);
    return m_currentGroup;
}

bool StartThread::isForerunnerShown() const
{
    const QSharedPointer<RunningRace> open = race();
    return category() == -1 || (open && open->isForerunnerEnabled());
}

void StartThread::showCategory()
{
    // Tested first because the race's flag wins over a category: with the flag on, category 3 is
    // still shown as forerunner.
    if (isForerunnerShown())
        emit categoryChanged(tr("Forerunner"));
    else if (category() > 0)
        emit categoryChanged(QString::number(category()));
    else
        emit categoryChanged(QString());
}

void StartThread::editCategory()
{
    const bool isForerunner = isForerunnerShown();
    QString text = isForerunner ? tr("Forerunner") : category() > 0 ? QString::number(category()) : QString();
    // The five labels belong to F1 to F5 in order, with F2 and F4 left blank. They must match the
    // keys tested below.
    const QStringList softKeys{isForerunner ? tr("Forerunner OFF") : tr("Forerunner ON"), QString(),
                               tr("Set no category"), QString(), tr("Confirm")};
    // The groups of the run the next start is for.
    const QVariantMap choices = program() ? program()->categoryChoices(startRun()) : QVariantMap();
    const int key = PrgSingleStart::askCategory(tr("Insert category"), text, softKeys, choices);
    int chosen = category();
    // Confirming takes the text only if it is a number above 0. The prefilled forerunner text, an
    // empty text or a typed 0 leaves the category unchanged; clearing it is done with F3.
    if (key == Qt::Key_Enter || key == Qt::Key_Return || key == Qt::Key_F5) {
        bool isNumber = false;
        const int typed = text.trimmed().toInt(&isNumber);
        if (isNumber && typed > 0)
            chosen = typed;
    } else if (key == Qt::Key_F1) {
        chosen = isForerunner ? 0 : -1;
    } else if (key == Qt::Key_F3) {
        chosen = 0;
    }
    if (chosen == category())
        return;
    // Set before the race's flag, because a change of the flag runs onForerunnerEnabledChanged,
    // whose showCategory reads both. With the old -1 still in place, switching off would show
    // forerunner again.
    setCategory(chosen);
    const QSharedPointer<RunningRace> open = race();
    if (open) {
        open->saveValue(QStringLiteral("Category"), QString::number(chosen));
        open->setIsForerunnerEnabled(chosen == -1);
    }
    showCategory();
}

void StartThread::onForerunnerEnabledChanged(bool isEnabled)
{
    showCategory();
    const QSharedPointer<RunningRace> open = race();
    if (isEnabled) {
        // The number is kept in the race's settings, so it can be brought back even after the race
        // was closed and recalled in forerunner mode.
        if (open)
            open->saveValue(QStringLiteral("BibNumberBeforeForerunner"), QString::number(startNumber()));
        // Forerunners run under bib 1, in the start and the stop area alike. With bib 14 waiting,
        // 14 is saved, both areas are sent 1, and switching the mode off sends them 14 again.
        postToOwnMailbox(NumberCommand, setDataOf(1, boost::none));
        Utils::postMailboxCommand(StopWorkerMailbox, NumberCommand, setDataOf(1, boost::none));
    } else {
        // Without a race or a saved number this is 0, which handleNumber takes as no number.
        const uint before =
            open ? open->loadUIntValue(open->idRace(), QStringLiteral("BibNumberBeforeForerunner"), 0) : 0;
        postToOwnMailbox(NumberCommand, setDataOf(before, boost::none));
        Utils::postMailboxCommand(StopWorkerMailbox, NumberCommand, setDataOf(before, boost::none));
    }
    Utils::postMailboxCommand(LapWorkerMailbox, RefreshCommand);
}

// --- Did not start ---

bool StartThread::isDnsAllowed(uint bibNumber, uint run)
{
    if (!program() || !program()->isGundersen() || run < 2)
        return true;
    StartingListsListModelEx* next = raceObjects().nextStartingList;
    // From the second run of a Gundersen race on, the bib is refused when this query finds bibs
    // that refer to it, since their starts depend on it.
    if (!next || next->getAllBibNumberFromReferenceGundersen(int(bibNumber), int(run)).isEmpty())
        return true;
    showWorkerMessage(tr("The first of a group should start in any case"));
    // A refusal also puts the area back on the race's run, unless the race leaves the run to each
    // athlete.
    if (const uint current = raceCurrentRun(); current != 0)
        setStartRun(current);
    return false;
}

void StartThread::declareDNS()
{
    // Accepted only in these two states, so that the number and run cannot be taken from an entry
    // the operator has not finished.
    const SIEnum::EditStatus status = editStatus();
    if (status != SIEnum::START_EDIT_DISABLED && status != SIEnum::START_EDIT_ENABLED)
        return;
    const uint bib = startNumber();
    const uint run = startRun();
    if (!isDnsAllowed(bib, run))
        return;
    EventsListModelEx* events = raceObjects().events;
    if (!events || bib == 0 || hasStart(bib, run, IGNORED_START_FLAGS))
        return;
    addToCurrentGroup(bib, int(run));
    // The declaration is stored as a start event with the present time. NP_FLAG marks it, and
    // showStartTime shows such an event as a text instead of a time.
    const EventPtr stored = events->store(boost::none, bib, run, Qiv3Enum::QSTART, 0, DateTime::getDateTime(),
                                          START_BIT_FLAG | NP_FLAG);
    if (!stored)
        return;
    if (SerialOutput* serial = raceObjects().serial)
        serial->serialOutEvent(true, true, stored, 'P', false);
    if (PrintOutput* printer = raceObjects().printer)
        printer->printEventLine(stored, PrintOutput::NotStartedKind, PrintOutput::PrintAlways);
    // A finish already stored for this run no longer counts once the athlete is declared not
    // started, so it has to leave the ranking and the board.
    if (events->findPrevious(QVariant(), bib, run, Qiv3Enum::QSTOP, EventPtr(), 0, EDIT_EXCLUDED_FLAGS)) {
        if (RankingsListModelEx* ranking = raceObjects().realTimeRanking)
            ranking->rankPurge(bib, run, Qiv3Enum::QSTOP, true, false);
        clearAthleteOnDisplayboard(bib, run, true);
    }
    // Leads through handleRefresh to NEXT_NUMBER, so the area moves on from the athlete just
    // declared.
    postToOwnMailbox(RefreshCommand);
}

// --- Moving the number outside an entry ---

void StartThread::moveStartNumber(bool backward)
{
    EventsListModelEx* events = raceObjects().events;
    if (!events)
        return;
    boost::optional<qint64> planned;
    // The first argument, the refresh flag in nextStartAfter, is set here only when moving
    // backward. At the end of the list the result is 0, and number and planned time stay as they
    // are.
    const uint next = events->nextStart(backward, startNumber(), backward, false, &planned);
    if (next == 0)
        return;
    setPlannedStartTime(planned);
    setStartNumber(next);
    emit startNumberChanged(QString::number(next));
    // This move posts no command to the worker, so the serial lines are told of the new number
    // here.
    if (SerialOutput* serial = raceObjects().serial)
        serial->sendSetBibNumber(next);
}

void StartThread::onArrDown()
{
    moveStartNumber(false);
}

void StartThread::onArrUp()
{
    moveStartNumber(true);
}

void StartThread::onNextItemSelected(int bibNumber, int run, int logicalChannel)
{
    // Bib 0 passes as no number. The run is checked to be positive before the cast, because a
    // negative one would become a huge unsigned value.
    if (logicalChannel != Qiv3Enum::QSTART || bibNumber < 0 || run <= 0 || uint(run) > uint(Qiv3Enum::QMAX_RUN_NUMBER))
        return;
    const bool isEntryOpen = isKeypadEntryOpen();
    if (!hasStart(uint(bibNumber), uint(run), VOID_EVENT_FLAGS)) {
        setStartRun(uint(run));
        setStartNumber(uint(bibNumber));
        emit startNumberChanged(QString::number(bibNumber));
        emit startRunChanged(QString::number(run));
        // The pick counts as activity of the operator, so an open entry gets its full time again.
        if (isEntryOpen)
            keypad()->resetTimeout();
        postToOwnMailbox(NextNumberCommand);
    }
    // Done even when the bib was ignored because it has started: picking from the list can take
    // the focus from the entry, and the next keys must reach it.
    if (isEntryOpen)
        keypad()->setActiveFocus();
}

// --- Focus ---

void StartThread::onStartNumberCheckFocus()
{
    // This slot and the two below are connected by name through the SLOT() texts in workerProfile,
    // so renaming one breaks its connection at run time without a compile error.
    touchNumberField();
}

void StartThread::onStartTimeCheckFocus()
{
    touchTimeField();
}

void StartThread::onStartRunCheckFocus()
{
    touchRunField();
}

} // namespace Kx::Qiv3::UI
