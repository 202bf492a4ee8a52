/*
 * Keeps the values of each swimming heat in two places, the worker's record and the race's run
 * definition row, and runs the two menus that change them. The plain setters edit the record
 * through editHeatValue first and, once that is accepted, the row through storeRunDefinition,
 * which builds a missing row from the record. Rows are changed under m_runDefinitionMutex, and
 * only after the heat edit has returned, not from inside it. Both menus wait for their page to
 * end, then check that the application is not closing and that the worker still exists. The
 * session menu then copies lane flags into the heats, while the race menu can announce the
 * configured heat to the serial lines, the boards and the printer.
 */
#include "prgs/swimming/prgswimming.h"

#include "core/datetime.h"
#include "core/entities/rundefinition.h"
#include "core/qiv3enum.h"
#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimmingmenupage.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"
#include "racedata/rundefinitionslistmodelex.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

// The values of each heat (the worker's race memory and the race's run
// definitions) and the two race menus on the main window.

namespace Kx::Qiv3::UI {

namespace {

using namespace SwimmingLanes;
using Entities::RunDefinition;
using DefinitionPtr = Entities::EntityPtr<RunDefinition>;
using HeatRecord = LaneHeats::SwimmingHeat;


// The extra keys of a heat's run definition.
const QString RearmTimeKey = QStringLiteral("RearmTime");
const QString StepHeatKey = QStringLiteral("StepHeat");
const QString QuellinInvertedKey = QStringLiteral("IsQuellinInverted");
// A new row takes this from the heat's FLAG_RACE_PRINTED; an existing row gets it from
// storeRunPrinted.
const QString RunPrintedKey = QStringLiteral("IsRunPrinted");
// A new row takes this from the heat's FLAG_RACE_FINISH_ALL; an existing row gets it from
// storeRaceFinishAll.
const QString RaceFinishAllKey = QStringLiteral("IsRaceFinishAll");

const QString SessionMenuForm = QStringLiteral("prgs/PrgSwimming/SessionConfigSwimming.qml");
const QString RaceConfigMenuForm = QStringLiteral("prgs/PrgSwimming/RaceConfigSwimming.qml");
const QString MainItemName = QStringLiteral("mainItem");

// The lanes not in use go to the printer in the small font.
constexpr uint LanesPrintMode = 1;
constexpr uint LanesPrintAttribute = 2;

// What the boards are told of a newly configured heat.
constexpr uint BoardClearCommand = 513;
// This command carries the run number, while the clear command is sent with 0 in that place.
constexpr uint BoardHeatCommand = 68;
// The start marks of a heat without a start.
constexpr uint BoardStartMarksCommand = 37;
constexpr uint BoardCommandDisplayMode = 8;
// The serial lines whose output sends the record of a configured heat.
const SerialEnum::SerialType HeatRecordLines[] = {SerialEnum::SER_PCA, SerialEnum::SER_PCB, SerialEnum::SER_USB,
                                                  SerialEnum::BLUETOOTH, SerialEnum::SERVER_TCP};
// The header printout of a heat that starts.
constexpr int HeatHeaderPrintout = 1;

} // namespace

// --- The heat record ---

template <typename Edit>
bool PrgSwimming::editHeatValue(uint run, Edit edit)
{
    // Runs outside the heat range are refused here, before the worker is asked, so callers can
    // pass a run unchecked and rely on the result.
    if (!SwimmingThread::isHeatRun(run)) {
        qCWarning(lcPrgs) << "A value of run" << run << "was refused: runs go up to" << Qiv3Enum::QMAX_RUN_NUMBER;
        return false;
    }
    // Stays false when there is no worker to run the callback, which tells the setters to leave
    // the run definition alone. The lambda holds references to these locals, so it has to run
    // before withSwimmingThread returns.
    bool edited = false;
    withSwimmingThread([&](SwimmingThread& worker) {
        worker.editHeat(run, [&](HeatRecord& heat) { edit(heat); });
        edited = true;
    });
    return edited;
}

// Sets FLAG_RACE_SET and returns whether it was already there. Reading and setting share one edit,
// so no other step of this class comes between them. A refused edit also returns false, so false
// alone does not prove that the flag is now set.
bool PrgSwimming::markHeatSet(uint run)
{
    bool wasSet = false;
    editHeatValue(run, [&wasSet](HeatRecord& record) {
        wasSet = (record.flags & SWEnum::FLAG_RACE_SET) != 0;
        record.flags |= SWEnum::FLAG_RACE_SET;
    });
    return wasSet;
}

uint PrgSwimming::getHeat(uint run) const
{
    // A negative heat number is shown as 0; converted straight to uint, -1 would become
    // 4294967295.
    return readHeatValue<uint>(run, 0U, [](const HeatRecord& heat) { return uint(qMax(heat.heat, 0)); });
}

// The 0 handed to readHeatValue is the fallback when the heat can't be read, so a caller can't
// tell that case from a heat without laps. The getters below work the same way.
uint PrgSwimming::getTotalLaps(uint run) const
{
    return readHeatValue<uint>(run, 0U, [](const HeatRecord& heat) { return heat.totalLaps; });
}

qlonglong PrgSwimming::getRearmTime(uint run) const
{
    return readHeatValue<qlonglong>(run, 0, [](const HeatRecord& heat) { return heat.rearmTime; });
}

int PrgSwimming::getEvent(uint run) const
{
    return readHeatValue<int>(run, 0, [](const HeatRecord& heat) { return heat.event; });
}

int PrgSwimming::getSex(uint run) const
{
    return readHeatValue<int>(run, 0, [](const HeatRecord& heat) { return heat.sex; });
}

int PrgSwimming::getStyle(uint run) const
{
    return readHeatValue<int>(run, 0, [](const HeatRecord& heat) { return heat.style; });
}

int PrgSwimming::getStepHeat(uint run) const
{
    return readHeatValue<int>(run, 0, [](const HeatRecord& heat) { return heat.stepHeat; });
}

bool PrgSwimming::getIsQuellinInverted(uint run) const
{
    return readHeatValue<bool>(run, false, [](const HeatRecord& heat) { return heat.isQuellinInverted; });
}

// --- The run definitions ---

// Two threads making the row of one run at once would leave the run two
// rows. A row made here takes what the heat already holds.
DefinitionPtr PrgSwimming::ensureRunDefinition(uint run)
{
    // Held from the lookup to addOrUpdate, so a second thread finds the row made by the first.
    // storeRunDefinition already holds this mutex when it calls here, so it has to be a recursive
    // one.
    QMutexLocker lock(&m_runDefinitionMutex);
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    if (!definitions)
        return {};
    // An existing row is returned as it stands and is not refreshed from the heat.
    if (DefinitionPtr stored = definitions->getSingleByRun(run))
        return stored;
    // Copies the whole record in one read, so all the values of the new row belong to the same
    // moment. If the heat can't be read, the row is filled from a default record.
    const HeatRecord heat = readHeatValue<HeatRecord>(run, HeatRecord(), [](const HeatRecord& record) { return record; });
    auto made = DefinitionPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Event, sex and style are kept in the row as decimal text, so style 3 becomes "3", while
    // length and heat stay numbers. The lap total is not put into the row.
    made->setidRace(open->race());
    made->setRun(qlonglong(run));
    made->setRaceLength(qint64(heat.length));
    made->setEventName(QString::number(heat.event));
    made->setHeat(qint64(heat.heat));
    made->setSex(QString::number(heat.sex));
    made->setStyle(QString::number(heat.style));
    definitions->setExtraValue(RearmTimeKey, made, QJsonValue(heat.rearmTime));
    definitions->setExtraValue(StepHeatKey, made, QJsonValue(heat.stepHeat));
    definitions->setExtraValue(QuellinInvertedKey, made, QJsonValue(heat.isQuellinInverted));
    definitions->setExtraValue(RunPrintedKey, made, QJsonValue((heat.flags & SWEnum::FLAG_RACE_PRINTED) != 0));
    definitions->setExtraValue(RaceFinishAllKey, made,
                               QJsonValue((heat.flags & SWEnum::FLAG_RACE_FINISH_ALL) != 0));
    // Added last, once the extra values are set, so the model receives a complete row.
    definitions->addOrUpdate(made);
    return made;
}

// Finds or makes the row of the run, lets the caller change it and stores it, all under one lock,
// so two changes to the same row can't overwrite each other halfway. Without an open race or its
// model, change is not called and nothing is stored.
void PrgSwimming::storeRunDefinition(uint run,
                                     const std::function<void(DefinitionPtr&, RunDefinitionsListModelEx&)>& change)
{
    QMutexLocker lock(&m_runDefinitionMutex);
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    DefinitionPtr definition = ensureRunDefinition(run);
    if (!definitions || !definition)
        return;
    change(definition, *definitions);
    definitions->addOrUpdate(definition);
}

// Changes the row only. The heat's own FLAG_RACE_FINISH_ALL is not touched here, so a caller that
// wants both to agree has to set the flag as well.
void PrgSwimming::storeRaceFinishAll(uint run, bool finishAll)
{
    storeRunDefinition(run, [finishAll](DefinitionPtr& definition, RunDefinitionsListModelEx& definitions) {
        definitions.setExtraValue(RaceFinishAllKey, definition, QJsonValue(finishAll));
    });
}

// Only ever writes true, and only to the row; the heat's FLAG_RACE_PRINTED is left as it is.
void PrgSwimming::storeRunPrinted(uint run)
{
    storeRunDefinition(run, [](DefinitionPtr& definition, RunDefinitionsListModelEx& definitions) {
        definitions.setExtraValue(RunPrintedKey, definition, QJsonValue(true));
    });
}

void PrgSwimming::storeRaceLength(uint run, uint length)
{
    storeRunDefinition(run, [length](DefinitionPtr& definition, RunDefinitionsListModelEx&) {
        definition->setRaceLength(qint64(length));
    });
}

// --- The setters ---

void PrgSwimming::setEvent(uint run, int event)
{
    // The record comes first: if the edit is refused the row stays untouched, and if the row does
    // not exist yet, ensureRunDefinition builds it from a record that already holds the new event.
    // The setters below follow the same order.
    if (!editHeatValue(run, [event](HeatRecord& heat) { heat.event = event; }))
        return;
    storeRunDefinition(run, [event](DefinitionPtr& definition, RunDefinitionsListModelEx&) {
        definition->setEventName(QString::number(event));
    });
}

void PrgSwimming::setSex(uint run, int sex)
{
    if (!editHeatValue(run, [sex](HeatRecord& heat) { heat.sex = sex; }))
        return;
    storeRunDefinition(run, [sex](DefinitionPtr& definition, RunDefinitionsListModelEx&) {
        definition->setSex(QString::number(sex));
    });
}

void PrgSwimming::setStyle(uint run, int style)
{
    if (!editHeatValue(run, [style](HeatRecord& heat) { heat.style = style; }))
        return;
    storeRunDefinition(run, [style](DefinitionPtr& definition, RunDefinitionsListModelEx&) {
        definition->setStyle(QString::number(style));
    });
}

void PrgSwimming::setHeat(uint run, int heat)
{
    // A negative number is stored unchanged in both the record and the row; only getHeat turns it
    // into 0.
    if (!editHeatValue(run, [heat](HeatRecord& record) { record.heat = heat; }))
        return;
    storeRunDefinition(run, [heat](DefinitionPtr& definition, RunDefinitionsListModelEx&) {
        definition->setHeat(qint64(heat));
    });
}

void PrgSwimming::setStepHeat(uint run, int stepHeat)
{
    if (!editHeatValue(run, [stepHeat](HeatRecord& heat) { heat.stepHeat = stepHeat; }))
        return;
    storeRunDefinition(run, [stepHeat](DefinitionPtr& definition, RunDefinitionsListModelEx& definitions) {
        definitions.setExtraValue(StepHeatKey, definition, QJsonValue(stepHeat));
    });
}

// The direction shown depends on it.
void PrgSwimming::setIsQuellinInverted(uint run, bool isQuellinInverted)
{
    if (!editHeatValue(run, [isQuellinInverted](HeatRecord& heat) { heat.isQuellinInverted = isQuellinInverted; }))
        return;
    storeRunDefinition(run, [isQuellinInverted](DefinitionPtr& definition, RunDefinitionsListModelEx& definitions) {
        definitions.setExtraValue(QuellinInvertedKey, definition, QJsonValue(isQuellinInverted));
    });
    // Sent only after both the record and the row hold the new value, so a listener that reads it
    // back gets the current one.
    emit isDirectionRightToLeftChanged();
}

void PrgSwimming::setLength(uint run, uint length)
{
    // The length is kept exactly as given and the lap total is derived from it; setTotalLaps goes
    // the other way.
    if (!editHeatValue(run, [length](HeatRecord& heat) { heat.length = length; }))
        return;
    changeLapNumber(run, lapsForLength(length));
    storeRaceLength(run, length);
    emit totalLengthChanged();
}

void PrgSwimming::setTotalLaps(uint run, uint totalLaps)
{
    // Checked up front because the lap change below comes before the edit that would otherwise
    // refuse the run, and changeLapNumber itself checks no range.
    if (!SwimmingThread::isHeatRun(run) || !swimmingThread())
        return;
    changeLapNumber(run, totalLaps);
    // With a lapDistance() of 50, for example, 8 laps give a length of 400.
    const uint length = totalLaps * lapDistance();
    editHeatValue(run, [length](HeatRecord& heat) { heat.length = length; });
    storeRaceLength(run, length);
    emit totalLengthChanged();
}

// Returns the stored length, or works it out from the laps when it is still 0. The second case
// writes the result to the record and the row and emits totalLengthChanged, so this getter can
// change state and trigger listeners.
uint PrgSwimming::getLength(uint run)
{
    // boost::none as the fallback keeps a heat that can't be read apart from one whose length is
    // 0; only the latter goes on to the calculation.
    const boost::optional<HeatRecord> heat =
        readHeatValue<boost::optional<HeatRecord>>(run, boost::none, [](const HeatRecord& record) { return record; });
    if (!heat || !SwimmingThread::isHeatRun(run))
        return 0;
    if (heat->length != 0)
        return heat->length;
    const uint length = heat->totalLaps * lapDistance();
    editHeatValue(run, [length](HeatRecord& record) { record.length = length; });
    storeRaceLength(run, length);
    changeLapNumber(run, lapsForLength(length));
    emit totalLengthChanged();
    return length;
}

// Rows are stored (and sent to the linked devices) only for the heats that
// already have one: a later heat takes the time when its row is made.
void PrgSwimming::setRearmTime(uint run, qlonglong rearmTime)
{
    if (!SwimmingThread::isHeatRun(run) || !swimmingThread())
        return;
    // Negative times are taken as 0.
    const qint64 seconds = qMax<qint64>(0, rearmTime);
    RunningRace* open = race();
    RunDefinitionsListModelEx* definitions = open ? open->runDefinitionsModel() : nullptr;
    // The time applies to this run and to each one after it: set on run 5, it overwrites the times
    // of runs 5, 6, 7 and so on to the last heat, while runs 1 to 4 keep theirs.
    for (uint later = run; SwimmingThread::isHeatRun(later); ++later) {
        editHeatValue(later, [seconds](HeatRecord& heat) { heat.rearmTime = seconds; });
        if (!definitions)
            continue;
        // Locked for each row rather than around the whole loop, and only after the heat edit, so
        // other threads can reach the rows in between.
        QMutexLocker lock(&m_runDefinitionMutex);
        DefinitionPtr stored = definitions->getSingleByRun(later);
        if (!stored)
            continue;
        definitions->setExtraValue(RearmTimeKey, stored, QJsonValue(seconds));
        definitions->addOrUpdate(stored);
        definitions->sendEntityNetData(definitions->getSingleByRun(later));
    }
    // Runs after the loop, so the restarted timer finds the new time in all the records.
    withSwimmingThread([](SwimmingThread& worker) { worker.restartRearmTimer(); });
}

// --- The worker's heat operations ---

void PrgSwimming::changeLapNumber(uint run, uint lapNumber)
{
    withSwimmingThread([run, lapNumber](SwimmingThread& worker) { worker.changeTotalLaps(run, lapNumber); });
}

// Does nothing without a worker. The run numbers are handed on unchecked.
void PrgSwimming::initializeRaceConfig(uint newRun, uint oldRun)
{
    constexpr int FromRaceConfiguration = 2;
    if (SwimmingThread* worker = swimmingThread())
        worker->initHeat(newRun, oldRun, FromRaceConfiguration);
}

// The worker may open the race menu from here; it is not held meanwhile.
void PrgSwimming::setTrial(uint newRun, bool showRaceConfigMenu, bool forceDisplay)
{
    if (SwimmingThread* worker = swimmingThread())
        worker->setTrial(newRun, showRaceConfigMenu, forceDisplay);
}

// --- The heat list ---

QVariantList PrgSwimming::getRacesList() const
{
    QVariantList races;
    // Works on a snapshot, so the worker's heats can change while the list is built. The map is
    // ordered by key, so the races come out by rising run number.
    const boost::optional<QMap<uint, HeatRecord>> heats = heatsSnapshot();
    if (!heats)
        return races;
    races.reserve(Qiv3Enum::QMAX_RUN_NUMBER);
    for (auto found = heats->cbegin(); found != heats->cend(); ++found) {
        const HeatRecord& heat = found.value();
        // The session's own record is no race, and heats without FLAG_RACE_SET have not been
        // configured yet, so neither is listed.
        if (found.key() == SessionRun || !(heat.flags & SWEnum::FLAG_RACE_SET))
            continue;
        races.append(QVariantMap{{QStringLiteral("Trial"), found.key()},
                                 {QStringLiteral("Length"), heat.length},
                                 {QStringLiteral("Flag"), heat.flags},
                                 {QStringLiteral("Heat"), heat.heat},
                                 {QStringLiteral("Event"), getEventString(heat.event)},
                                 {QStringLiteral("Sex"), getShortSexString(heat.sex)},
                                 {QStringLiteral("Style"), getStyleString(heat.style)}});
    }
    return races;
}

// --- The race menus ---

bool PrgSwimming::isApplicationClosing() const
{
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    return hooks && hooks->isClosing && hooks->isClosing();
}

SwimmingMenuPage::Hooks PrgSwimming::menuPageHooks() const
{
    SwimmingMenuPage::Hooks menu;
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    // The lambda holds its own shared pointer, so the page can call it after this function has
    // returned.
    menu.isClosing = [hooks] { return hooks && hooks->isClosing && hooks->isClosing(); };
    if (hooks)
        menu.closingNotifier = hooks->closingNotifier;
    if (hooks)
        menu.pageShown = hooks->hideWaitPlease;
    return menu;
}

void PrgSwimming::createSessionMenu(bool initialize)
{
    SwimmingMenuPage page(MainItemName, menuPageHooks());
    if (!page.open(SessionMenuForm, tr("Session configuration")))
        return;
    // The application may begin to close or the worker may go away during this wait, so both are
    // checked before the session is read. Reading it afterwards also picks up what was changed
    // while the page was open.
    page.waitForEnd();
    const auto deletePage = [&page] { page.deletePageLater(); };
    if (isApplicationClosing() || !swimmingThread()) {
        deletePage();
        return;
    }
    const HeatRecord session = readHeatValue<HeatRecord>(SessionRun, HeatRecord(), [](const HeatRecord& record) { return record; });
    // FLAG_LANE_VARIATA on any session lane marks a change. With none set, nothing is printed and
    // no heat is touched.
    bool changed = false;
    for (uint lane = FirstLane; lane <= LastLane; ++lane)
        changed = changed || (laneOf(session, lane).flags & SWEnum::FLAG_LANE_VARIATA) != 0;
    if (!changed) {
        deletePage();
        return;
    }
    printLanesNotInUse(session);
    // The highest lane in use becomes the total, not the number of lanes in use: with only lanes 3
    // to 6 in use the total is 6. If no lane is in use, the former total stays.
    uint highestInUse = 0;
    for (uint lane = FirstLane; lane <= LastLane; ++lane) {
        if (isLaneInUse(session, lane))
            highestInUse = lane;
    }
    if (highestInUse != 0) {
        // Announced even when it stays: the page redraws its lanes.
        m_totalLanes.store(highestInUse);
        emit totalLanesChanged();
    }
    // Initializing starts at the session's own run and copies both flag words whole. Otherwise the
    // copy starts at the next run and carries over just FLAG_LANE_PRESENTE, so the other lane
    // flags of the heats survive.
    const uint firstCopied = initialize ? SessionRun : SessionRun + 1;
    for (uint run = firstCopied; SwimmingThread::isHeatRun(run); ++run) {
        editHeatValue(run, [&session, initialize, run](HeatRecord& heat) {
            for (uint lane = FirstLane; lane <= LastLane; ++lane) {
                auto& record = laneOf(heat, lane);
                const auto& sessionLane = laneOf(session, lane);
                if (initialize) {
                    record.flags = sessionLane.flags;
                    record.flags2 = sessionLane.flags2;
                } else {
                    // Read from flags alone and written to both words, so flags and flags2 agree
                    // on whether the lane is in use.
                    const bool inUse = (sessionLane.flags & SWEnum::FLAG_LANE_PRESENTE) != 0;
                    setOrClear(record.flags, SWEnum::FLAG_LANE_PRESENTE, inUse);
                    setOrClear(record.flags2, SWEnum::FLAG_LANE_PRESENTE, inUse);
                }
                // The worker redraws every lane of the heats.
                if (run != SessionRun) {
                    record.flags |= SWEnum::FLAG_LANE_VARIATA;
                    record.flags2 |= SWEnum::FLAG_LANE_VARIATA;
                }
            }
        });
    }
    deletePage();
}

void PrgSwimming::printLanesNotInUse(const HeatRecord& session)
{
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    QRecursiveMutex& printing = printer->mutex();
    // Held for the whole list, since the line is sent in several pieces and another printout
    // taking this mutex could otherwise land between them.
    QMutexLocker lock(&printing);
    bool printed = false;
    for (uint lane = FirstLane; lane <= LastLane; ++lane) {
        if (isLaneInUse(session, lane))
            continue;
        // The heading goes before the first unused lane and a dash before each later one, so
        // values 7 and 8 print as the heading, a new line and "7-8". If every lane is in use,
        // nothing is printed, not even the line feed.
        const QString before = printed ? QStringLiteral("-") : tr("Lanes not in use:") + QStringLiteral("\r\n");
        printer->printText(LanesPrintMode, LanesPrintAttribute, before);
        printer->printText(LanesPrintMode, LanesPrintAttribute, QString::number(getValueFromLaneNumber(lane)));
        printed = true;
    }
    if (printed)
        printer->printCrLf(1);
}

// The worker paused here (if it came to rest in time) is released on every
// way out but a closing application's, whose close stops it.
void PrgSwimming::createRaceConfigMenu(bool initialize, bool firstTime)
{
    // The worker is paused only when the call comes from the UI thread. setTrial can bring the
    // worker itself here, and it could not wait for its own rest.
    const bool onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // Taken once, before the page opens, so the heat announced at the end is the one the menu was
    // opened for, even if the current run changes meanwhile.
    const uint run = currentRun();
    bool paused = false;
    if (onUiThread) {
        if (SwimmingThread* worker = swimmingThread())
            paused = worker->pauseAndWait();
    }
    const auto resumeWorker = [paused, this] {
        // The worker is looked up again because it may have gone while the page was open. If the
        // pause was not reached, nothing is resumed.
        SwimmingThread* worker = paused ? swimmingThread() : nullptr;
        if (worker)
            worker->resumeAfterEdit();
    };
    // Done before the page opens, so it starts with cleaned-up bibs.
    if (initialize)
        editHeatValue(run, [](HeatRecord& heat) { normalizeBibs(heat); });
    SwimmingMenuPage page(MainItemName, menuPageHooks());
    if (!page.open(RaceConfigMenuForm, tr("Session configuration"))) {
        resumeWorker();
        return;
    }
    page.waitForEnd();
    page.deletePageLater();
    if (isApplicationClosing() || !swimmingThread())
        return;
    if (firstTime)
        announceConfiguredHeat(run);
    else
        emit uiStatusRefresh();
    // Comes last, so a paused worker goes on only after the heat has been marked and announced.
    resumeWorker();
}

// A lane not in use, or without a bib of an athlete, gets its placeholder
// and is not inhabited.
void PrgSwimming::normalizeBibs(LaneHeats::SwimmingHeat& heat)
{
    for (uint lane = FirstLane; lane <= LastLane; ++lane) {
        LaneHeats::Lane& record = laneOf(heat, lane);
        const bool inUse = (record.flags & SWEnum::FLAG_LANE_PRESENTE) != 0;
        // Only a bib from 1 up to just below PlaceholderBibBase on a lane in use is kept. A
        // placeholder left from before is replaced by that of its own lane, so lane 3 gets
        // PlaceholderBibBase + 3 and no two lanes share one.
        if (inUse && record.bibNumber != 0 && record.bibNumber < PlaceholderBibBase)
            continue;
        record.bibNumber = PlaceholderBibBase + lane;
        setOrClear(record.flags, SWEnum::FLAG_LANE_ABITATA, false);
        setOrClear(record.flags2, SWEnum::FLAG_LANE_ABITATA, false);
    }
}

void PrgSwimming::announceConfiguredHeat(uint run)
{
    // Set before the refresh, so getRacesList already includes this heat when the UI reads it
    // again. Both steps happen even without an open race.
    editHeatValue(run, [](HeatRecord& heat) { heat.flags |= SWEnum::FLAG_RACE_SET; });
    emit uiStatusRefresh();
    RunningRace* open = race();
    if (!open)
        return;
    // The run is reset before the outputs, header and zero time that present it as a new heat.
    open->resetRunForTotal(int(run));
    sendFreeHeatOutputs(run, false);
    if (SwimmingThread* worker = swimmingThread())
        worker->printHeader(HeatHeaderPrintout, run);
    // Shows a zero time in the race's own precision, replacing whatever time was displayed before.
    emit timeChanged(DateTime::displayTime(0, open->timePrecision() | Qiv3Enum::QFMT_RUNNING
                                                  | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_SPACES));
}

void PrgSwimming::sendFreeHeatOutputs(uint run, bool withStartMarks)
{
    RunningRace* open = race();
    if (!open)
        return;
    if (SerialOutput* serial = open->serial()) {
        const SerialOutput::PortTables ports = serial->portTables();
        bool anyLine = false;
        // A line missing from the table counts as off. One active line is enough, and the record
        // is then sent once, not once for each line.
        for (const SerialEnum::SerialType line : HeatRecordLines)
            anyLine = anyLine || ports.pcOnlineOn.value(int(line), false);
        if (anyLine) {
            // Everything but the run is zero: the record tells the receiver which heat is
            // configured, not a time or a competitor.
            SerialOutput::OutputRecord record;
            record.time = 0;
            record.bibNumber = 0;
            record.run = run;
            record.logicalChannel = 0;
            record.lap = 0;
            record.rank = 0;
            serial->serialOutRecord(record, QStringLiteral("a"), QStringLiteral("0"), 0, 1, false);
        }
    }
    if (BoardOutput* board = open->displayboard()) {
        const uint noChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
        // The clear goes out for both values of the first argument before either heat command, so
        // it can't wipe the heat just sent.
        board->sendCommand(1, BoardClearCommand, 0U, 0, noChannel, BoardCommandDisplayMode, boost::none, boost::none,
                           boost::none, false);
        board->sendCommand(0, BoardClearCommand, 0U, 0, noChannel, BoardCommandDisplayMode, boost::none, boost::none,
                           boost::none, false);
        board->sendCommand(0, BoardHeatCommand, 0U, run, noChannel, BoardCommandDisplayMode, boost::none, boost::none,
                           boost::none, false);
        board->sendCommand(1, BoardHeatCommand, 0U, run, noChannel, BoardCommandDisplayMode, boost::none, boost::none,
                           boost::none, false);
        // Sent after the heat command, and only when the caller asks for it;
        // announceConfiguredHeat does not.
        if (withStartMarks) {
            board->sendCommand(0, BoardStartMarksCommand, boost::none, run, noChannel, BoardCommandDisplayMode,
                               boost::none, boost::none, boost::none, false);
            board->sendCommand(1, BoardStartMarksCommand, boost::none, run, noChannel, BoardCommandDisplayMode,
                               boost::none, boost::none, boost::none, false);
        }
    }
}

} // namespace Kx::Qiv3::UI
