/*
 * Ties together an open race, the program screen and three workers for start, lap and stop. The
 * object owns the workers, moves its settings to and from the race through one key table, and
 * tells the screen whether it may be left. Services of the surrounding application come from a
 * shared set of hooks, copied under a mutex before use, and a missing hook counts as "no". Presets
 * and changed events are handed to short-lived helpers built on this object. A worker can be null,
 * so it is tested before use, and worker threads have to be closed before the object is destroyed.
 */
#include "prgs/singlestart/prgsinglestart.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/ownedworker.h"
#include "prgs/programframe/programservices.h"
#include "prgs/singlestart/singlestarteventnotifier.h"
#include "prgs/singlestart/singlestartpresets.h"
#include "prgs/programframe/workerkeypad.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "race/settingtext.h"

#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// Guards the pointer below and is held just while it is copied or replaced. The hooks themselves
// are called without the lock, so a slow hook does not hold up other threads that ask for the set.
QMutex hooksMutex;
std::shared_ptr<const PrgSingleStart::ApplicationHooks> installedHooks;

const QString DoneColor = QStringLiteral("#007743");
const QString ErrorColor = QStringLiteral("#d12f2f");
constexpr int InfoTimeMs = 3000;

// The software timers are the workers' as well: they reach them through
// the workers' hooks.
std::shared_ptr<const SingleStartWorker::ApplicationHooks> timerHooks()
{
    // The result can be null and the functions in it can be empty, so callers test both before
    // calling.
    return SingleStartWorker::applicationHooks();
}

} // namespace

void PrgSingleStart::setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks)
{
    QMutexLocker lock(&hooksMutex);
    installedHooks = std::move(hooks);
}

// Returns a counted copy: a caller keeps its set alive through a call even if another thread
// installs a new one or null meanwhile.
std::shared_ptr<const PrgSingleStart::ApplicationHooks> PrgSingleStart::hooks()
{
    QMutexLocker lock(&hooksMutex);
    return installedHooks;
}

PrgSingleStart::PrgSingleStart(RunningRace* race, QObject* parent) : LockedLinesProgram(parent), m_race(race)
{
    // The workers' signals reach the screen through queued connections.
    qRegisterMetaType<SIEnum::EditStatus>("SIEnum::EditStatus");
    // A queued call carries copies of its arguments, for which Qt needs the registered type. The
    // text must match the spelling used in the signal signatures.
    qRegisterMetaType<SIEnum::UiStatus>("SIEnum::UiStatus");
}

QStringList PrgSingleStart::publishedNames()
{
    return {QStringLiteral("prgPsegStart")};
}

// The worker members are destroyed after this body has run. Closing the threads and giving up
// workers that did not end must therefore both happen here, in this order; afterwards the members
// delete just what is still held.
PrgSingleStart::~PrgSingleStart()
{
    qCDebug(lcPrgs) << "********Init ~PrgSingleStart********";
    // A worker still running on its thread must not be deleted under its
    // loop: the race normally stopped them already.
    if (hasWorkerThreads())
        closeThreads();
    // One whose thread did not end is left to it, not deleted under its loop.
    leaveToItsThread(m_startThread);
    leaveToItsThread(m_lapThread);
    leaveToItsThread(m_stopThread);
    qCDebug(lcPrgs) << "********~PrgSingleStart********";
}

// Each row gives the name in the race's settings, the property of this class, the stored kind and
// a value equal to the property's initial one in the class. saveSettings and loadSettings share
// the table, so a row added here is both written and read. The edit times count 10 ms steps: 600
// is 6 seconds. "AutoSkip" and "LapMode" are also written at once by setAutoSkip and setLapMode,
// so their names must stay the same there.
const SettingKeys& PrgSingleStart::settingKeys()
{
    using K = SettingKind;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const SettingKeys keys{
        {"IsLockKeyDeleteEvent", "isLockKeyDeleteEvent", K::Bool, false},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, false},
        {"IsDisplayboardActiveInEditMenu", "isDisplayboardActiveInEditMenu", K::Bool, false},
        {"LastLapsMode", "lastLapsMode", K::Long32, int(Qiv3Enum::NO_TAKE_LAPS)},
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::Bool, true},
        {"IsReferenceTimeGundersen", "isReferenceTimeGundersen", K::Bool, false},
        {"IsAutoStartStopChange", "isAutoStartStopChange", K::Bool, true},
        {"StopToIncreaseRun", "stopToIncreaseRun", K::UInt, 0U},
        {"IsShowRankLap", "isShowRankLap", K::Bool, false},
        {"IsStartAutoSearch", "isStartAutoSearch", K::Bool, false},
        {"IsLapAutoSearch", "isLapAutoSearch", K::Bool, false},
        {"IsStopAutoSearch", "isStopAutoSearch", K::Bool, true},
        {"IsStopAutoStore", "isStopAutoStore", K::Bool, false},
        {"StopEditTime", "stopEditTime", K::UInt, 500U},
        {"LapEditTime", "lapEditTime", K::UInt, 500U},
        {"LapDisplayTime", "lapDisplayTime", K::UInt, 500U},
        {"IsLapAutoStore", "isLapAutoStore", K::FlagNumber, false},
        {"LapMode", "lapMode", K::Long32, int(SIEnum::LAP_MODE_AUTO)},
        {"AutoSkip", "autoSkip", K::Long32, int(SIEnum::NO_AUTOSKIP)},
        {"StartEditTime", "startEditTime", K::UInt, 600U},
    };
    return keys;
}

RunningRace* PrgSingleStart::race() const
{
    return m_race;
}

void PrgSingleStart::setStartThread(std::unique_ptr<StartThread> worker)
{
    // The assignment deletes the former worker at once, without the precautions of the destructor,
    // so its thread must have ended before this is called. The same holds for the two setters
    // below.
    m_startThread = std::move(worker);
}

void PrgSingleStart::setLapThread(std::unique_ptr<LapThread> worker)
{
    m_lapThread = std::move(worker);
}

void PrgSingleStart::setStopThread(std::unique_ptr<StopThread> worker)
{
    m_stopThread = std::move(worker);
}

// --- Settings kept as race settings ---

namespace {

// Stores a setting that is kept as a race setting as well; true when it
// changed.
template <typename Enum>
bool storeRaceSetting(RunningRace* race, std::atomic<Enum>& stored, Enum value, const char* key)
{
    // The exchange sets the new value and fetches the old one in one atomic step. If two threads
    // set the same new value together, one of them sees the change and the other gets false, so it
    // is saved and signalled once.
    if (stored.exchange(value) == value)
        return false;
    // Without a race the value still changes and true is returned; it is just not saved. The enum
    // is stored as its decimal number.
    if (race)
        race->saveValue(QLatin1String(key), QString::number(int(value)));
    return true;
}

} // namespace

void PrgSingleStart::setAutoSkip(SIEnum::SkipMode mode)
{
    // The signals follow the store, so a slot that reads autoSkip() gets the new mode. Setting the
    // current mode again emits nothing, which also ends a loop between the property and a control
    // bound to it.
    if (storeRaceSetting(race(), m_autoSkip, mode, "AutoSkip")) {
        emit autoSkipChanged();
        emit softKeysChanged();
    }
}

void PrgSingleStart::setLapMode(SIEnum::LapMode mode)
{
    if (storeRaceSetting(race(), m_lapMode, mode, "LapMode")) {
        emit lapModeChanged();
        emit softKeysChanged();
    }
}

// --- Application ---

bool PrgSingleStart::isApplicationClosing() const
{
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    // Calling an empty std::function throws, hence the test of the member as well as of the set.
    // The local pointer keeps the set alive during the call.
    return application && application->isClosing && application->isClosing();
}

bool PrgSingleStart::isSoftwareTimerRunning(int timer) const
{
    const std::shared_ptr<const SingleStartWorker::ApplicationHooks> timers = timerHooks();
    return timers && timers->isSoftwareTimerRunning && timers->isSoftwareTimerRunning(timer);
}

void PrgSingleStart::showMessage(const QString& text) const
{
    // The temporary shared pointer lives until the end of this statement, so the raw pointer stays
    // valid for the whole call. It is null when no hooks are installed.
    ProgramServices::showMessage(hooks().get(), text);
}

// --- Questions of the screen ---

bool PrgSingleStart::checkQuit()
{
    // What can hold up leaving the screen in one area. The message is kept as source text:
    // QT_TR_NOOP marks it for translation and tr() translates it when it is shown.
    struct Pending
    {
        SingleStartWorker* worker;
        int entryTimer;
        SIEnum::EditStatus suspended;
        const char* message;
    };
    // The order decides which message appears when several areas wait, as the first match ends the
    // check: with start and stop both pending, the operator is asked about the start.
    const Pending areas[] = {
        {startThread(), StartEntryTimer, SIEnum::START_EDIT_SUSPENDED,
         QT_TR_NOOP("Confirm bib number at start")},
        {lapThread(), LapEntryTimer, SIEnum::LAP_EDIT_SUSPENDED, QT_TR_NOOP("Confirm bib number at intermediate")},
        {stopThread(), StopEntryTimer, SIEnum::STOP_EDIT_SUSPENDED, QT_TR_NOOP("Confirm bib number at arrival")},
    };
    for (const Pending& area : areas) {
        const bool waits =
            area.worker && (area.worker->editStatus() == area.suspended || area.worker->isInWaitWindow());
        // A running entry timer blocks leaving even when the area has no worker; the suspended
        // status and the wait window count just for an existing one.
        if (isSoftwareTimerRunning(area.entryTimer) || waits) {
            showMessage(tr(area.message));
            return false;
        }
    }
    // An open entry is marked on its field, start first, then stop, then lap.
    for (SingleStartWorker* worker : workersInCreationOrder()) {
        if (worker && worker->isKeypadEntryOpen()) {
            // The message appears and leaving is refused even if the worker has no keypad to mark.
            if (WorkerKeypad* keypad = worker->keypad())
                keypad->setError();
            showMessage(tr("Please confirm the entered data"));
            return false;
        }
    }
    return true;
}

void PrgSingleStart::enterInEditMenu()
{
    // The flag is set and signalled before the timers are looked up, so edit mode is entered even
    // when there is no hook to stop them. The signal goes out on each call, also when the flag was
    // already set.
    m_isInEdit.store(true);
    emit isInEditChanged();
    const std::shared_ptr<const SingleStartWorker::ApplicationHooks> timers = timerHooks();
    if (!timers || !timers->stopSoftwareTimer)
        return;
    for (int timer : {StartEntryTimer, LapEntryTimer, StopEntryTimer})
        timers->stopSoftwareTimer(timer);
}

int PrgSingleStart::startUiStatus() const
{
    return m_startThread ? int(m_startThread->uiStatus()) : 0;
}

int PrgSingleStart::lapUiStatus() const
{
    return m_lapThread ? int(m_lapThread->uiStatus()) : 0;
}

int PrgSingleStart::stopUiStatus() const
{
    return m_stopThread ? int(m_stopThread->uiStatus()) : 0;
}

void PrgSingleStart::saveCurrentNumbers()
{
    if (m_startThread)
        m_startThread->saveCurrentNumbers();
    if (m_lapThread)
        m_lapThread->saveCurrentNumbers();
    if (m_stopThread)
        m_stopThread->saveCurrentNumbers();
}

Qiv3Enum::DisplayMode PrgSingleStart::effectiveDisplayMode() const
{
    const RunningRace* open = race();
    if (!open)
        return Qiv3Enum::NO_DISPLAY_MODE;
    const Qiv3Enum::DisplayMode mode = open->displayMode();
    // Group display takes precedence over the forerunner: SHOW_GROUP stays as it is with
    // forerunners enabled, while another mode then becomes SHOW_FORERUNNER. showsGroups() relies
    // on this result.
    if (mode == Qiv3Enum::SHOW_GROUP || !open->isForerunnerEnabled())
        return mode;
    return Qiv3Enum::SHOW_FORERUNNER;
}

void PrgSingleStart::setManualCategory(uint bibNumber, uint run)
{
    // Zero stands for no bib or no run here, and the operator is not asked.
    if (bibNumber == 0 || run == 0)
        return;
    RunningRace* open = race();
    GroupsListModelEx* groups = open ? open->groupsModel() : nullptr;
    if (!groups)
        return;
    try {
        QString text;
        // One label for each key from F1 to F5, with empty texts holding the places of F2 and F4.
        // The key tests below depend on these positions.
        const QStringList softKeys{tr("No category"), QString(), tr("Cancel"), QString(), tr("Confirm")};
        const int key = askCategory(tr("Insert category"), text, softKeys, categoryChoices(run));
        // Stays empty for F1, which is how moveBibToGroup is told to leave the athlete without a
        // group.
        boost::optional<uint> groupIndex;
        if (key == Qt::Key_Enter || key == Qt::Key_Return || key == Qt::Key_F5) {
            bool isNumber = false;
            const int category = text.trimmed().toInt(&isNumber);
            // Text that is not a number, zero and negative numbers end the entry without a change
            // or a message.
            if (!isNumber || category < 1)
                return;
            // The operator types the category number, which is the group index plus 1: entering 3
            // gives index 2.
            groupIndex = uint(category - 1);
        } else if (key != Qt::Key_F1) {
            // F3, any other key and 0, when no key closed the box, leave the category as it was.
            return;
        }
        // F1 takes the athlete out of its group.
        groups->moveBibToGroup(run, groupIndex, bibNumber);
        groups->sendNetData(false);
        // Reached only when neither the move nor the sending threw; otherwise the handler below
        // logs the failure and shows the error text for the same 3 seconds.
        Utils::showInfoMessage(tr("DONE!"), InfoTimeMs, DoneColor);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        Utils::showInfoMessage(tr("Error to set category!"), InfoTimeMs, ErrorColor);
    }
}

// --- Slots of the screen ---

void PrgSingleStart::onQuitFromSettings()
{
    // The start and stop workers take over the changed settings.
    Utils::postMailboxCommand(StartWorkerMailbox, SingleStartWorker::SettingsCommand);
    Utils::postMailboxCommand(StopWorkerMailbox, SingleStartWorker::SettingsCommand);
}

void PrgSingleStart::onIsInMenu(bool value)
{
    m_isInMenu.store(value);
}

void PrgSingleStart::onQmlDestroyed(QObject* /*object*/) {}

void PrgSingleStart::onCurrentRunChanged() {}

// The keys, the line locks and the status and running-time displays are
// in prgsinglestartkeys.cpp.

void PrgSingleStart::saveSettings(RunningRace& race) const
{
    // The laps to be stopped and the radio delay are not in the key table, so they need calls of
    // their own. loadSettings reads the three parts back in the same order.
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
    race.saveRadioDelay(delayRadioBEvent());
}

void PrgSingleStart::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
    // A race without a stored delay leaves the present one untouched instead of setting it to 0.
    if (const boost::optional<qlonglong> delay = race.loadRadioDelay(idRace))
        setDelayRadioBEvent(*delay);
}

void PrgSingleStart::saveRunningState()
{
    saveCurrentNumbers();
}

bool PrgSingleStart::applyConfigurationPreset()
{
    applyConfiguration();
    return true;
}

// --- The configuration (SingleStartPresets) ---

void PrgSingleStart::applyConfiguration()
{
    // The helper exists for this one call and works directly on this object, so nothing is kept in
    // it between calls.
    SingleStartPresets(*this).applyConfiguration();
}

void PrgSingleStart::printHeader(bool printConfigurationName)
{
    SingleStartPresets(*this).printHeader(printConfigurationName);
}

// Each writes its sport's preset.
#define KX_SINGLE_START_PRESET(name, configuration)                                                     \
    void PrgSingleStart::name()                                                                         \
    {                                                                                                   \
        SingleStartPresets(*this).applyPreset(SingleStartPresets::Configuration::configuration);        \
    }
// Each line defines one member function. A further preset needs its declaration in the class, an
// enumerator in SingleStartPresets::Configuration and a line here.
KX_SINGLE_START_PRESET(configAlpineSki, AlpineSki)
KX_SINGLE_START_PRESET(configNordicSki, NordicSki)
KX_SINGLE_START_PRESET(configEndurance, Endurance)
KX_SINGLE_START_PRESET(configTraining, Training)
KX_SINGLE_START_PRESET(configRelay, Relay)
KX_SINGLE_START_PRESET(configGundersen, Gundersen)
KX_SINGLE_START_PRESET(configIndividualCyclingTrack, IndividualCyclingTrack)
KX_SINGLE_START_PRESET(configGeneric, Generic)
KX_SINGLE_START_PRESET(configMarathon, Marathon)
KX_SINGLE_START_PRESET(configRegularity, Regularity)
KX_SINGLE_START_PRESET(configCycling, Cycling)
#undef KX_SINGLE_START_PRESET

// --- Changed events (SingleStartEventNotifier) ---

// Single and group start tell their workers whatever notifyWorker says.
void PrgSingleStart::notifyEventChanged(RunningRace& race, const QSharedPointer<Entities::Event>& event,
                                        bool keepRunningDisplayboard, bool /*notifyWorker*/)
{
    // The event is tested first because isVoidChange takes a reference. A null event is not
    // dropped here but passed on to the notifier.
    if (event && isVoidChange(*event))
        return;
    SingleStartEventNotifier(*this).notify(race, event, keepRunningDisplayboard);
}

} // namespace Kx::Qiv3::UI
