/*
 * Runs a swimming race as seen from the program's side: it stands between the page, the stored
 * race settings and the SwimmingThread that does the timing. Page signals are bound to slots here,
 * and most of these call the worker's slot of the same name directly; changed events and row
 * changes go to the worker through its mailbox instead. The worker may be absent, so code that
 * needs it tests for null or falls back to a neutral value. A session not yet configured gets its
 * menu once the worker exists, and closing stops the worker's cyclic status refresh before the
 * worker itself.
 */
#include "prgs/swimming/prgswimming.h"

#include "core/entities/event.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "prgs/logcategories.h"
#include "prgs/swimming/swimmingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

const QString DefaultRankingRightMenu = QStringLiteral("1B0C932E-3F98-44CE-9FC8-B61A93A33272");

} // namespace

PrgSwimming::PrgSwimming(RunningRace* race, QObject* parent)
    : ProgramFrame(race, parent), m_idRankingRightMenu(DefaultRankingRightMenu)
{
    // Qt needs these types registered under their names to carry them as arguments of queued
    // signals between threads; without that, such a delivery fails at run time with no more than a
    // warning.
    qRegisterMetaType<SWEnum::UiStatus>("SWEnum::UiStatus");
    qRegisterMetaType<SWEnum::StatusLane>("SWEnum::StatusLane");
    // The timing screen hears the lane states by a name of their own: a
    // handler by name could take the overload without the place.
    connect(this, QOverload<uint, int, SWEnum::StatusLane, uint>::of(&PrgSwimming::laneFlagChanged), this,
            &PrgSwimming::laneStateChanged);
    // A recalled race shows its configuration at once; the rest of it comes
    // with the race's code.
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE && race->race()) {
        // A code that names no configuration yields an empty optional, and the configuration then
        // stays as it was.
        if (const boost::optional<SWEnum::Configuration> configuration = configurationOfCode(raceConfigurationCode()))
            setConfiguration(*configuration);
    }
}

QStringList PrgSwimming::publishedNames()
{
    return {QStringLiteral("prgSwimming")};
}

PrgSwimming::~PrgSwimming()
{
    qCDebug(lcPrgs).noquote() << QStringLiteral("********Init ~PrgSwimming********");
    // This has to happen in this destructor's body: once it ends, the swimming part is gone and a
    // virtual call reaches ProgramFrame's version, so stopWorkers() as written here could no
    // longer run.
    closeBeforeDerivedGoes();
    qCDebug(lcPrgs).noquote() << QStringLiteral("********~PrgSwimming********");
}

SwimmingThread* PrgSwimming::swimmingThread() const
{
    // The cast is unchecked and holds because this class hands over nothing but a SwimmingThread,
    // in createWorker() and in setSwimmingThread(). A null worker stays null through it, which is
    // what callers test for.
    return static_cast<SwimmingThread*>(worker());
}


void PrgSwimming::onHandleBDispKey(bool altPressed)
{
    if (altPressed)
        toggleBoardsCleared();
}


// "IsAssignRowingEventsOnlyToCurrentRun" is not among them: its default
// depends on the configuration.
const SettingKeys& PrgSwimming::settingKeys()
{
    using K = SettingKind;
    // Built once, on the first call, and used for both saving and loading, so a row added here
    // takes part in both. The literal of each default fits the kind beside it, such as 25U for
    // UInt or 1000LL for LongLong; keep the two in step.
    static const SettingKeys keys{
        {"IsSessionConfigured", "isSessionConfigured", K::Bool, false},
        {"TimeFalseStartAnte", "timeFalseStartAnte", K::LongLong, 1000LL},
        {"TimeFalseStartPost", "timeFalseStartPost", K::LongLong, 125LL},
        {"PoolLength", "poolLength", K::UInt, 25U},
        {"IsUsingBibNumbers", "isUsingBibNumbers", K::Bool, false},
        {"IsPrintHeader", "isPrintHeader", K::Bool, false},
        {"TotalSides", "totalSides", K::UInt, 1U},
        {"DeltaManual", "deltaManual", K::LongLong, 0LL},
        {"AutoManual", "autoManual", K::LongLong, 0LL},
        {"AutoTouchpad", "autoTouchpad", K::LongLong, 0LL},
        {"IsPrintManualTime", "isPrintManualTime", K::Bool, true},
        {"IsPrintTimeDifference", "isPrintTimeDifference", K::Bool, false},
        {"IsPrintComplete", "isPrintComplete", K::Bool, false},
        {"IsUsingSpecialLength", "isUsingSpecialLength", K::Bool, false},
        {"IsLaneNumberFrom0", "isLaneNumberFrom0", K::Bool, false},
        {"IsDirectionRightToLeft", "isDirectionRightToLeft", K::Bool, false},
        {"IsBottomToTop", "isBottomToTop", K::Bool, false},
        {"IsPrintSkippedTimes", "isPrintSkippedTimes", K::Bool, true},
        {"IsArmedStartEnabled", "isArmedStartEnabled", K::Bool, false},
        {"IsStaticRankingOnDisplayboard", "isStaticRankingOnDisplayboard", K::Bool, false},
    };
    return keys;
}

// The worker learns its program before it is handed over, because the pointer here is empty after
// the move. An empty pointer is accepted and passed on as no worker.
void PrgSwimming::setSwimmingThread(std::unique_ptr<SwimmingThread> worker)
{
    if (worker)
        worker->setProgram(this);
    setWorker(std::move(worker));
}

// Without a worker there is no heat to look at and the side is 0.
int PrgSwimming::getLaneSide(uint run, uint lane) const
{
    const SwimmingThread* running = swimmingThread();
    if (!running)
        return 0;
    return SwimmingThread::laneSide(running->swimmingHeat(run), lane, totalSides());
}



namespace {

const QString SpecialLengthsKey = QStringLiteral("SpecialLengths");
const QString RowingCurrentRunKey = QStringLiteral("IsAssignRowingEventsOnlyToCurrentRun");

} // namespace

// Two values are written apart from the table: the special lengths, which are a map turned into
// text, and the rowing setting, whose default is not fixed. loadSettings() reads the same two
// keys, so both methods must change together.
void PrgSwimming::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
    race.saveValue(SpecialLengthsKey, SettingText::writeTable(specialLengths()));
    race.saveValue(RowingCurrentRunKey, SettingText::fromBool(isAssignRowingEventsOnlyToCurrentRun()));
}

// The configuration must be set before this runs, since the default of the rowing setting is taken
// from it.
void PrgSwimming::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
    // The pool length is read a second time to catch a stored 0. A race without the key gives
    // DefaultPoolLength here and so does not count as a stored 0.
    if (race.loadUIntValue(idRace, QStringLiteral("PoolLength"), DefaultPoolLength) == 0) {
        qCWarning(lcPrgs) << "A pool length of 0 m was stored; the race uses" << DefaultPoolLength << "m";
        m_poolLength.store(DefaultPoolLength);
        emit poolLengthChanged();
    }
    QMap<int, uint> lengths = specialLengths();
    SettingText::readTable(race.loadStringValue(idRace, SpecialLengthsKey, QString()), lengths);
    setSpecialLengths(lengths);
    // Only this one configuration makes the default true; a value stored with the race takes
    // precedence over it.
    const bool rowingWithoutNumbers = configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    setIsAssignRowingEventsOnlyToCurrentRun(race.loadBoolValue(idRace, RowingCurrentRunKey, rowingWithoutNumbers));
    emit isStaticRankingOnDisplayboardChanged();
}

// A lane's event asks for its lane's results again; an event without a lane
// is a heat's start.
void PrgSwimming::notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event)
{
    constexpr int SwimmingStartChangedCommand = 14;
    // A null event or a void change posts nothing, so the worker is not woken for it.
    if (!event || isVoidChange(*event))
        return;
    // The test is whether a lane is present, not whether it differs from zero: lane 0 still counts
    // as a lane. An event of run 2 with Aux 3 posts RaceDataChangedCommand with 3 and 2; the same
    // event without Aux posts command 14 with 2 alone.
    if (const boost::optional<qint64> lane = event->Aux())
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand, QVariant::fromValue(*lane),
                                  event->Run());
    else
        Utils::postMailboxCommand(ProgramWorkerMailbox, SwimmingStartChangedCommand, event->Run());
}

LaneHeats* PrgSwimming::laneHeats() const
{
    // A bare pointer into the worker, null when there is none. It does not keep the worker alive,
    // so a caller that may overlap with closeThreads() should take heatsSnapshot() instead.
    return swimmingThread();
}

// Copied with the worker held, so that closeThreads cannot delete it under
// the copy.
boost::optional<QMap<uint, LaneHeats::SwimmingHeat>> PrgSwimming::heatsSnapshot() const
{
    // An empty optional means there is no worker, while an empty map means a worker without heats;
    // callers can tell the two apart.
    return withWorker<SwimmingThread>([](const SwimmingThread* worker) {
        return worker ? boost::make_optional(worker->heats()) : boost::none;
    });
}

// --- The page and the worker ---

// None is made while the application closes.
ProgramWorker* PrgSwimming::createWorker(QObject* form)
{
    // The local shared pointer keeps the set of hooks alive during the call, even if another one
    // is installed meanwhile.
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    if (hooks && hooks->isClosing && hooks->isClosing())
        return nullptr;
    // Run 1 gets its definition before the worker is set up for the race, so an unconfigured
    // session has a run to start from.
    if (!isSessionConfigured())
        ensureRunDefinition(1);
    // The worker is connected before its set-up, so that signals sent during setUpForRace() can
    // already reach the program.
    auto* worker = new SwimmingThread(form, nullptr);
    worker->connectToProgram(this);
    worker->setUpForRace();
    return worker;
}

// SIGNAL and SLOT produce text that Qt matches at run time. A slot renamed or given other
// parameters still compiles, but its connection fails, so the signatures here must follow the
// declarations exactly.
QVector<PageSignal> PrgSwimming::ownPageSignals() const
{
    return {
        {SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
        {SIGNAL(enterInEdit()), SLOT(onEnterInEdit())},
        {SIGNAL(quitFromEdit()), SLOT(onQuitFromEdit())},
        {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))},
        {SIGNAL(laneSelected(int)), SLOT(onLaneSelected(int))},
        {SIGNAL(keyPressed(int, int)), SLOT(onKeyPressed(int, int))},
        {SIGNAL(deleteLap(int, int, int, bool, bool)), SLOT(onDeleteLap(int, int, int, bool, bool))},
        {SIGNAL(deleteManualLap(int, int, int)), SLOT(onDeleteManualLap(int, int, int))},
        {SIGNAL(assignBackup(int, int, int)), SLOT(onAssignBackup(int, int, int))},
        {SIGNAL(addLap(int, int, int)), SLOT(onAddLap(int, int, int))},
        {SIGNAL(newTrial()), SLOT(onNewTrial())},
        {SIGNAL(deleteTrial(int)), SLOT(onDeleteTrial(int))},
        {SIGNAL(changeRun(int)), SLOT(onChangeRun(int))},
        {SIGNAL(changeMaxLapNumber(int)), SLOT(onChangeMaxLapNumber(int))},
        {SIGNAL(printRanking(int)), SLOT(onPrintRanking(int))},
        {SIGNAL(editStartTime()), SLOT(onEditStartTime())},
        {SIGNAL(printHeader()), SLOT(onPrintHeader())},
    };
}

// The worker's own status refresh takes over the page again; the frame's
// status callback is started after it.
void PrgSwimming::reenterSteps()
{
    // Pending rebuilds are applied before the worker resumes, so that it does not go on with the
    // state from before the edit.
    if (SwimmingThread* worker = swimmingThread()) {
        worker->applyPendingRebuilds();
        worker->resumeAfterEdit();
    }
    stopWorkerStatusEvent();
}

// A race whose sessions are not configured yet shows the session's menu
// first. It comes once the worker holds the race memory, paused until the
// page shows again: the lanes the menu opens are written there, and so are
// the ones the worker times.
void PrgSwimming::finishInit()
{
    // The worker is checked because createWorker() makes none while the application closes; the
    // menu would then have nothing to write its lanes to.
    if (!isSessionConfigured() && swimmingThread() && !isApplicationClosing()) {
        createSessionMenu(true);
        // Asked again because the application may begin to close while the menu is open. The
        // session then stays unconfigured and the menu comes back the next time the race is
        // opened.
        if (!isApplicationClosing()) {
            setIsSessionConfigured(true);
            if (RunningRace* open = race())
                open->saveValue(QStringLiteral("IsSessionConfigured"), SettingText::fromBool(true));
        }
    }
    // Done whether or not the menu was shown.
    if (RunningRace* open = race())
        open->setIsNewRaceEntry(false);
    emit isDirectionRightToLeftChanged();
}

void PrgSwimming::stopWorkerStatusEvent()
{
    const std::shared_ptr<const ProgramWorkerHooks> hooks = programWorkerHooks();
    if (hooks && hooks->stopCyclicEvent)
        hooks->stopCyclicEvent(WorkerStatusCyclicEvent);
}

void PrgSwimming::onSetQuit()
{
    // A refused quit returns before anything is stopped, so the worker and its refresh carry on.
    if (!checkQuit())
        return;
    // The worker's status refresh ends before the page hears of the close.
    stopWorkerStatusEvent();
    ProgramFrame::onSetQuit();
}

void PrgSwimming::stopWorkers()
{
    // The refresh goes first: a cyclic call arriving while closeThreads() deletes the worker would
    // find it half gone.
    stopWorkerStatusEvent();
    closeThreads();
}

void PrgSwimming::onEnterInEdit()
{
    m_isInEdit.store(true);
}

void PrgSwimming::onQuitFromEdit()
{
    // The flag is cleared before the state is posted, so whoever handles that post already sees
    // the edit as over.
    m_isInEdit.store(false);
    postUiStateChanged();
}

void PrgSwimming::onTableViewEventChanged(int /*row*/)
{
    // The row does not matter; the worker is merely woken to look again.
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::WakeCommand);
}

namespace {

// The forwarding slots run the worker's code on this thread; the worker's
// slots pause its loop before they edit the current heat.
template <typename... Params, typename... Args>
void forward(SwimmingThread* worker, void (SwimmingThread::*slot)(Params...), Args... args)
{
    // Params and Args are deduced separately, so an argument may convert to the slot's parameter
    // type; with a single pack, an int passed for a uint would not compile. Without a worker the
    // call is dropped silently.
    if (worker)
        (worker->*slot)(args...);
}

} // namespace

void PrgSwimming::onKeyPressed(int key, int modifiers)
{
    forward(swimmingThread(), &SwimmingThread::onKeyPressed, key, modifiers);
}

void PrgSwimming::onStatusLineEvent(uint physicalChannel, bool isFalling)
{
    forward(swimmingThread(), &SwimmingThread::onStatusLineEvent, physicalChannel, isFalling);
}

void PrgSwimming::onDeleteLap(int run, int lane, int lap, bool forceDeleteManual, bool createExtraEvent)
{
    forward(swimmingThread(), &SwimmingThread::onDeleteLap, run, lane, lap, forceDeleteManual, createExtraEvent);
}

void PrgSwimming::onDeleteManualLap(int run, int lane, int lap)
{
    forward(swimmingThread(), &SwimmingThread::onDeleteManualLap, run, lane, lap);
}

void PrgSwimming::onAssignBackup(int run, int lane, int lap)
{
    forward(swimmingThread(), &SwimmingThread::onAssignBackup, run, lane, lap);
}

void PrgSwimming::onAddLap(int run, int lane, int lap)
{
    forward(swimmingThread(), &SwimmingThread::onAddLap, run, lane, lap);
}

void PrgSwimming::onNewTrial()
{
    forward(swimmingThread(), &SwimmingThread::onNewTrial);
}

void PrgSwimming::onDeleteTrial(int run)
{
    forward(swimmingThread(), &SwimmingThread::onDeleteTrial, run);
}

void PrgSwimming::onChangeRun(int newRun)
{
    forward(swimmingThread(), &SwimmingThread::onChangeRun, newRun);
}

void PrgSwimming::onChangeMaxLapNumber(int maxLapNumber)
{
    forward(swimmingThread(), &SwimmingThread::onChangeMaxLapNumber, maxLapNumber);
}

void PrgSwimming::onPrintRanking(int printoutType)
{
    forward(swimmingThread(), &SwimmingThread::onPrintRanking, printoutType);
}

void PrgSwimming::onRightMenuModeChanged()
{
    forward(swimmingThread(), &SwimmingThread::onRightMenuModeChanged);
}

// The page gets both status changes even when there is no worker, so it does not stay in the start
// time state.
void PrgSwimming::onEditStartTime()
{
    emit uiStatusChanged(SWEnum::STATUS_EDIT_START_TIME);
    if (SwimmingThread* worker = swimmingThread())
        worker->onEditStartTime();
    emit uiStatusChanged(SWEnum::STATUS_DEFAULT);
}

void PrgSwimming::onPrintHeader()
{
    constexpr int HeaderPrintout = 4;
    if (SwimmingThread* worker = swimmingThread())
        worker->printHeader(HeaderPrintout, currentRun());
}

void PrgSwimming::setAbsentPresent(uint lane)
{
    forward(swimmingThread(), &SwimmingThread::setAbsentPresent, lane);
}

void PrgSwimming::setDisqualifQualif(uint lane)
{
    forward(swimmingThread(), &SwimmingThread::setDisqualifQualif, lane);
}

void PrgSwimming::setAbandon(uint lane)
{
    forward(swimmingThread(), &SwimmingThread::setAbandon, lane);
}

void PrgSwimming::setLocked(uint lane)
{
    forward(swimmingThread(), &SwimmingThread::setLocked, lane);
}

// --- The properties with rules of their own ---

// A refusal tells the page too: its field shows the length kept again.
bool PrgSwimming::setPoolLength(uint metres)
{
    // A length of 0 is kept out here as it is in loadSettings(), so the two paths agree on what a
    // valid length is.
    if (metres == 0) {
        qCWarning(lcPrgs) << "A pool length of 0 m was refused; the race keeps" << poolLength() << "m";
        emit poolLengthChanged();
        return false;
    }
    // exchange() stores the new length and returns the old one in a single step. With 25 held,
    // setting 50 returns 25 and signals; setting 50 again returns 50 and stays quiet. Both calls
    // report success.
    if (m_poolLength.exchange(metres) != metres)
        emit poolLengthChanged();
    return true;
}

void PrgSwimming::setIsArmedStart(bool armed)
{
    // An unchanged state ends here, so neither the signal nor the hardware output is repeated.
    if (armed == isArmedStart())
        return;
    // Stored before the signal, so that a listener reading the property back gets the new state.
    m_armedStart.store(armed ? SWEnum::START_ARMED : SWEnum::START_NOT_ARMED);
    emit armedStartChanged();
    tellHardwareArmedStart(armed);
}

// Enabled, the start is armed unless the current heat has started.
void PrgSwimming::setIsArmedStartEnabled(bool enabled)
{
    if (enabled == isArmedStartEnabled())
        return;
    SWEnum::ArmedStart state = SWEnum::ARMED_START_NOT_ENABLED;
    // With a worker, the heat's started flag decides: set gives START_NOT_ARMED, clear gives
    // START_ARMED. Without one there is no heat to ask, and the start is enabled but left unarmed.
    // Disabling keeps ARMED_START_NOT_ENABLED, which reaches the hardware as not armed.
    if (enabled && swimmingThread())
        state = (getTrialFlag() & SWEnum::FLAG_RACE_STARTED) ? SWEnum::START_NOT_ARMED : SWEnum::START_ARMED;
    else if (enabled)
        state = SWEnum::START_NOT_ARMED;
    m_armedStart.store(state);
    emit armedStartChanged();
    tellHardwareArmedStart(state == SWEnum::START_ARMED);
}

void PrgSwimming::tellHardwareArmedStart(bool armed) const
{
    const std::shared_ptr<const ProgramFrameHooks> hooks = programFrameHooks();
    // The output bit travels in one of the last two arguments while the other is 0: arming passes
    // (ArmedStartOutput, 0), disarming (0, ArmedStartOutput). Without the hook, the state changes
    // in the program alone.
    if (hooks && hooks->setOutputs)
        hooks->setOutputs(0, 0, armed ? ArmedStartOutput : 0, armed ? 0 : ArmedStartOutput);
}

QVariant PrgSwimming::idRankingRightMenu() const
{
    // A QVariant cannot be read while another thread writes it. The returned copy is made before
    // the lock is released.
    QMutexLocker lock(&m_rankingIdMutex);
    return m_idRankingRightMenu;
}

void PrgSwimming::setIdRankingRightMenu(const QVariant& id)
{
    QMutexLocker lock(&m_rankingIdMutex);
    m_idRankingRightMenu = id;
}

bool PrgSwimming::isOnlyManual() const
{
    // A configuration added later falls under default and counts as not purely manual until it is
    // listed here.
    switch (configuration()) {
    case SWEnum::CONFIGURAZIONE_MANUALE:
    case SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO:
    case SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI:
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO:
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI:
    case SWEnum::CONFIGURAZIONE_CLIMBING:
        return true;
    default:
        return false;
    }
}

bool PrgSwimming::isCurrentQuellinInverted() const
{
    return swimmingThread() && getCurrentHeat().isQuellinInverted;
}

bool PrgSwimming::isShowDirectionRightToLeft() const
{
    if (!isTwoSides() || !swimmingThread())
        return isDirectionRightToLeft();
    // The two flags cancel each other: right to left with an inverted heat shows left to right,
    // and either one alone shows right to left. With a single side or no worker, the inversion is
    // ignored.
    return isDirectionRightToLeft() != isCurrentQuellinInverted();
}

uint PrgSwimming::currentRun() const
{
    const RunningRace* open = race();
    // 0 stands for no open race.
    return open ? open->currentRun() : 0;
}

LaneHeats::SwimmingHeat PrgSwimming::getCurrentHeat() const
{
    // The run is read before the worker is held, so the race is not consulted under that hold.
    // Without a worker the result is a default heat that looks like a real one; callers that must
    // know the difference check swimmingThread() first, as isCurrentQuellinInverted() does.
    const uint run = currentRun();
    return withWorker<SwimmingThread>([run](const SwimmingThread* worker) {
        return worker ? worker->swimmingHeat(run) : LaneHeats::SwimmingHeat();
    });
}

} // namespace Kx::Qiv3::UI
