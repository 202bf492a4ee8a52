/*
 * Turns the configuration code of a stopwatch race into settings, answers the frame's questions
 * about impulses, and serves the page, while the timing itself is left to a worker. The code
 * selects a table entry whose member function hands one preset row to applyPreset; the setup
 * shared by every code runs before it, and the race's stored parameters are saved or read after
 * it. Questions about the running state go through withWorker and have an answer for a missing
 * worker. Trials are not stored here: each request rebuilds them from the start and stop events of
 * the race.
 */
#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include "core/datetime.h"
#include "core/entities/configuration.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/printoutput.h"
#include "events/result.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/raceheader.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/simplestopwatch/stopwatchnames.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QPointer>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;
using S = SSEnum;

using StopwatchConfiguration = CodeConfiguration<SSEnum::Configuration, void (PrgSimpleStopwatch::*)()>;

// The configuration codes of the program, their configuration and preset.
const StopwatchConfiguration CodeConfigurations[] = {
    {"SS_AT", S::NORMAL_MODE_CRONO_BASE, &PrgSimpleStopwatch::configAthletic},
    {"SS_AB", S::NORMAL_MODE_CRONO_BASE, &PrgSimpleStopwatch::configAthleticWithBibs},
    {"SS_CA", S::NORMAL_MODE_CRONO_BASE, &PrgSimpleStopwatch::configCarving},
    {"SS_CO", S::COUNTDOWN, &PrgSimpleStopwatch::configCountdown},
    {"SS_CY", S::NORMAL_MODE_CRONO_BASE, &PrgSimpleStopwatch::configCycling},
    {"SS_MO", S::AUTOMOBILISMO, &PrgSimpleStopwatch::configCars},
    {"SS_PL", S::CRONO_BASE_PARTITA, &PrgSimpleStopwatch::configPlayTime},
    {"SS_RE", S::NORMAL_MODE_CRONO_BASE, &PrgSimpleStopwatch::configRelay},
    {"SS_IP", S::CRONO_IPPODROMI, &PrgSimpleStopwatch::configHippodromes},
};


// The display functions of the boards: the simple stopwatch shows function
// 0 on its one board.
const QVector<int> StopwatchBoardFunctions{0};
// What configBase gives the boards' pauses, in seconds.
constexpr uint BoardPauseSeconds = 6;
// The physical channels the cars' hold-off covers, and that hold-off.
constexpr int CarsLastHoldoffChannel = 543;
constexpr qint64 CarsHoldoffTicks = 2500;

// The text fields of a trial.
const QString BibKey = QStringLiteral("BibNumber");
const QString RunKey = QStringLiteral("Run");
const QString StartKey = QStringLiteral("StartTime");
const QString RunTimeKey = QStringLiteral("RunTime");
const QString LapTimeKey = QStringLiteral("LapTime");
constexpr uint TrialTimeFormat = Qiv3Enum::QFMT_RUNNING | Qiv3Enum::QLEFT_OVERWRITE | Qiv3Enum::QRIGHT_OVERWRITE;
// A start that counts as a trial: neither a speed nor an annulled one.
constexpr qint64 NoTrialFlags = EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG;

} // namespace

// One row of the presets.
struct PrgSimpleStopwatch::Preset
{
    Qiv3Enum::TimePrecision precision;
    bool cronoCut;
    SSEnum::Configuration configuration;
    // In ticks. A negative value is the length of a countdown: -60 * TicksPerSecond begins one
    // minute before zero.
    qlonglong baseTime;
    // In the unit of LapBlockTimer's count, since showGauge reports the two side by side. The
    // athletic, relay and cycling rows use 4000, the others 0.
    int timeLapBlocked;
    // Absent: left as it is.
    boost::optional<int> stopTimeAfterArrival;
    // Written to the board as a dynamic property, so it has no effect when the race has no board.
    boost::optional<bool> stopAfterFirstArrival;
    bool isPrintOnlySplit;
    // The cars' hold-off table instead of the default one.
    bool carsHoldoff;
    // The smallest spacing between impulses, which the frame reads back through
    // minimumImpulseSpacing. It is separate from the hold-off table of the channels.
    qlonglong holdoffTime;
    bool isHandleBibNumber;
    bool isAlwaysInEdit;
    // The boards get their display function again before the hold-off
    // table (carving).
    bool boardPresetAgain;
    // Several bases, kilometres, the reduced printout and the start time
    // printed (hippodromes).
    bool hippodrome;
};

PrgSimpleStopwatch::PrgSimpleStopwatch(RunningRace* race, QObject* parent) : ProgramFrame(race, parent)
{
    // Both types are arguments of statusChanged and uiStatusChanged. Qt must know them by these
    // names before a queued connection can carry them from one thread to another.
    qRegisterMetaType<SSEnum::Status>("SSEnum::Status");
    qRegisterMetaType<SSEnum::UiStatus>("SSEnum::UiStatus");
    // A recalled race shows its configuration before its preset runs.
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE && race->race()) {
        // A code that is not in the table leaves the member at its initial NORMAL_MODE_CRONO_BASE.
        // The value is stored directly, so the one signal below covers both cases.
        if (const boost::optional<SSEnum::Configuration> configuration = configurationOfCode(configurationCode()))
            m_configuration.store(*configuration);
    }
    emit configurationChanged();
}

PrgSimpleStopwatch::~PrgSimpleStopwatch()
{
    qCDebug(lcPrgs) << "********Init ~PrgSimpleStopwatch********";
    // Must run in this destructor and not in the base one: after this body the members of this
    // class are destroyed, and virtual calls no longer reach its overrides.
    closeBeforeDerivedGoes();
    qCDebug(lcPrgs) << "********~PrgSimpleStopwatch********";
}

QStringList PrgSimpleStopwatch::publishedNames()
{
    return {QStringLiteral("prgSimpleStopwatch")};
}

const SettingKeys& PrgSimpleStopwatch::settingKeys()
{
    using K = SettingKind;
    // Each row holds the name in the race's settings, the property it fills, the kind of value and
    // the default. The hippodrome row names storedHippodromeSequence because that property takes
    // the index in any configuration, while currentHippodromeSequence acts only in the hippodrome
    // one.
    static const SettingKeys keys{
        {"TimeLapBlocked", "timeLapBlocked", K::Int, 0},
        {"StopTimeAfterArrival", "stopTimeAfterArrival", K::Int, 0},
        {"IsPrintOnlySplit", "isPrintOnlySplit", K::Bool, false},
        {"IsStartLikeStop", "isStartLikeStop", K::FlagNumber, false},
        {"IsNewRaceAfterStop", "isNewRaceAfterStop", K::FlagNumber, false},
        {"IsPrintStartTime", "isPrintStartTime", K::FlagNumber, false},
        {"HoldoffTime", "holdoffTime", K::LongLong, 0LL},
        {"IsPrintAllNetTimesAtStop", "isPrintAllNetTimesAtStop", K::FlagNumber, false},
        {StopwatchNames::IsSingleCountdownName, "isSingleCountdown", K::Bool, true},
        {StopwatchNames::BaseTimeName, "baseTime", K::LongLong, 0LL},
        {StopwatchNames::IsFollowTimeOfDayName, "isFollowTimeOfDay", K::Bool, false},
        {StopwatchNames::CurrentLapToBeStopName, "currentLapToBeStop", K::Int, 1},
        {"IsAlwaysInEdit", "isAlwaysInEdit", K::Bool, true},
        {"CurrentHippodromeSequence", "storedHippodromeSequence", K::Int, -1},
    };
    return keys;
}

void PrgSimpleStopwatch::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

void PrgSimpleStopwatch::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

// --- The worker ---

SimpleStopwatchThread* PrgSimpleStopwatch::simpleStopwatchThread() const
{
    // The cast is unchecked. It holds because createWorker and setSimpleStopwatchThread both
    // supply a SimpleStopwatchThread; a worker of another type must not be installed in this
    // program.
    return static_cast<SimpleStopwatchThread*>(worker());
}

void PrgSimpleStopwatch::setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgSimpleStopwatch::createWorker(QObject* form)
{
    return new SimpleStopwatchThread(this, form, nullptr);
}

QVector<PageSignal> PrgSimpleStopwatch::ownPageSignals() const
{
    // SIGNAL and SLOT turn the signatures into text that Qt matches at run time. If
    // onHandleBDispKey or its parameter changes, this line must follow, as the compiler does not
    // report a mismatch.
    return {{SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))}};
}

Entities::EntityPtr<Entities::Event> PrgSimpleStopwatch::getLastStartEvent() const
{
    // The event pointer is returned by value, so the caller keeps its own reference after the
    // worker has been let go.
    return withWorker<SimpleStopwatchThread>([](const SimpleStopwatchThread* running) {
        return running ? running->startEvent() : Entities::EntityPtr<Entities::Event>();
    });
}

Entities::EntityPtr<Entities::Event> PrgSimpleStopwatch::getLastAcquiredEvent() const
{
    return withWorker<SimpleStopwatchThread>([](const SimpleStopwatchThread* running) {
        return running ? running->lastAcquiredEvent() : Entities::EntityPtr<Entities::Event>();
    });
}

boost::optional<StopwatchRules::WorkerClock> PrgSimpleStopwatch::workerClock() const
{
    return withWorker<SimpleStopwatchThread>(
        [](const SimpleStopwatchThread* running) -> boost::optional<WorkerClock> {
            if (!running)
                return boost::none;
            // One copy under the worker's data lock: the start and the last
            // event belong together.
            QMutexLocker lock(&running->dataMutex());
            return WorkerClock{running->startEvent(), running->lastAcquiredEvent(), running->pauseTicks(),
                               running->timeOffset(), running->currentTime()};
        });
}

boost::optional<StopwatchRules::CurrentAthlete> PrgSimpleStopwatch::currentAthlete() const
{
    return withWorker<SimpleStopwatchThread>(
        [](const SimpleStopwatchThread* running) -> boost::optional<CurrentAthlete> {
            if (!running)
                return boost::none;
            // The status and the last event change together under the lock.
            QMutexLocker lock(&running->dataMutex());
            return CurrentAthlete{running->bibNumber(), running->state(), running->lastAcquiredEvent()};
        });
}

// An annulled event travels with the command, so that the worker can take it
// out of its results; any other change is a plain recomputation.
void PrgSimpleStopwatch::notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event)
{
    if (!event)
        return;
    const QVariant annulled = QVariant::fromValue(event);
    // An annulment is posted each time, because its event has to reach the worker. A plain change
    // carries no event and is left out when isRaceDataChangePending already reports one, since a
    // single recomputation serves several edits.
    if (event->hasFlag(EventFlags::ANN_FLAG))
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand, annulled);
    else if (!isRaceDataChangePending(annulled))
        Utils::postMailboxCommand(ProgramWorkerMailbox, RaceDataChangedCommand);
}

qint64 PrgSimpleStopwatch::convertedChannel(qint64 logicalChannel) const
{
    const bool isRunning = withWorker<SimpleStopwatchThread>(
        [](const SimpleStopwatchThread* running) { return running && isRunningState(running->state()); });
    // Example with isStartLikeStop on: the first start finds the worker not running and stays
    // QSTART; the next one, while it runs, is returned as QSTOP. Without a worker the channel is
    // returned unchanged.
    if (isStartLikeStop() && logicalChannel == Qiv3Enum::QSTART && isRunning)
        return Qiv3Enum::QSTOP;
    return logicalChannel;
}

bool PrgSimpleStopwatch::acceptsPassage(QSharedPointer<Entities::Event>& event) const
{
    // Starts pass in every configuration, as does any impulse outside the hippodrome one or with
    // no sequence chosen. Only what remains is checked by the worker against the sequence, and
    // without a worker it passes too.
    if (event->LogicalChannel() == Qiv3Enum::QSTART || configuration() != SSEnum::CRONO_IPPODROMI
        || !currentSequence())
        return true;
    return withWorker<SimpleStopwatchThread>([&](const SimpleStopwatchThread* running) {
        return !running || running->checkHippodromeEvent(event, *this);
    });
}

bool PrgSimpleStopwatch::clearsBoardAfterStart() const
{
    const bool isCountdown = configuration() == SSEnum::COUNTDOWN || configuration() == SSEnum::STOPCOUNTDOWN;
    // The configuration is tested first, so the worker is consulted for the two countdown
    // configurations only. A start in any other state of the worker leaves the board as it is.
    return isCountdown && withWorker<SimpleStopwatchThread>([](const SimpleStopwatchThread* running) {
               return running && running->state() == SSEnum::RUNNING_STATE;
           });
}

bool PrgSimpleStopwatch::keepsRunningTimeAfterStop() const
{
    return withWorker<SimpleStopwatchThread>(
        [](const SimpleStopwatchThread* running) { return running && running->state() == SSEnum::STOPPED_STATE; });
}

// --- The configuration ---

void PrgSimpleStopwatch::setConfiguration(SSEnum::Configuration value)
{
    // The exchange stores the new value and returns the old one in a single atomic step, so a
    // change is announced once even if two threads write the same value together.
    if (m_configuration.exchange(value) != value)
        emit configurationChanged();
}

boost::optional<SSEnum::Configuration> PrgSimpleStopwatch::configurationOfCode(const QString& code)
{
    if (const StopwatchConfiguration* entry = codeConfigurationOf(CodeConfigurations, code))
        return entry->configuration;
    return boost::none;
}

QString PrgSimpleStopwatch::configurationCode() const
{
    return configurationCodeOf(race());
}

bool PrgSimpleStopwatch::applyConfigurationPreset()
{
    applyRaceCode();
    return true;
}

void PrgSimpleStopwatch::applyRaceCode()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The order matters: the shared setup first, then the code's preset, which may override it,
    // then the stored parameters, which override both. For example, configBase turns multibase off
    // and the hippodrome preset turns it on again.
    configBase();
    if (const StopwatchConfiguration* entry = codeConfigurationOf(CodeConfigurations, configurationCode()))
        (this->*entry->preset)();
    // A new race has nothing stored yet, so the preset becomes its first set of parameters. For
    // any other race the stored values replace those just set.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
    // Comes after the parameters are read, because the stored sequence index can be applied only
    // once the sequences themselves are known.
    if (configuration() == SSEnum::CRONO_IPPODROMI)
        loadHippodromeSequence();
    // Sent without comparing: applyPreset writes the configuration straight to the member, so no
    // earlier step has announced it.
    emit configurationChanged();
}

void PrgSimpleStopwatch::configBase()
{
    RunningRace* open = race();
    if (!open)
        return;
    const bool isNew = open->isNewRace() == Qiv3Enum::NEW_RACE;
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset(StopwatchBoardFunctions, isNew);
    // Clears every line before the four below are enabled, so no line opened by an earlier setup
    // stays active. Done after them, it would close them as well.
    open->resetAllLineStatus();
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(2, true);
    if (SerialOutput* serial = open->serial()) {
        for (const char* option :
             {"isNpNaSqOffline", "isSkippedOffline", "isTotalTimeOffline", "isSkippedOnline", "isTotalTimeOnline"})
            serial->setProperty(option, false);
    }
    if (board) {
        board->setStopPause(BoardPauseSeconds);
        board->setLapPause(BoardPauseSeconds);
    }
    // Starting values only: the preset and then the race's stored parameters may replace them.
    open->setIsMultibase(false);
    open->setLapToBeStop(1);
}

void PrgSimpleStopwatch::applyPreset(const Preset& preset)
{
    RunningRace* open = race();
    if (!open)
        return;
    // The race's time base.
    open->setTimePrecision(preset.precision);
    open->setTimeRounding(0);
    open->setIsCronoCut(preset.cronoCut);
    open->setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    open->setIsGapEnabled(false);
    PrintOutput* printer = open->printer();
    if (printer)
        printer->setIsPrintCrono(false);
    setIsPrintAllNetTimesAtStop(false);
    // The program's values.
    m_configuration.store(preset.configuration);
    setBaseTime(preset.baseTime);
    setTimeLapBlocked(preset.timeLapBlocked);
    // An absent value leaves the property untouched. Only the countdown row uses this, for both
    // this field and stopAfterFirstArrival.
    if (preset.stopTimeAfterArrival)
        setStopTimeAfterArrival(*preset.stopTimeAfterArrival);
    BoardOutput* board = open->displayboard();
    if (preset.stopAfterFirstArrival && board)
        board->setProperty("stopAfterFirstArrival", *preset.stopAfterFirstArrival);
    setIsPrintOnlySplit(preset.isPrintOnlySplit);
    if (preset.hippodrome) {
        open->setIsMultibase(true);
        open->setSpeedMaxRange(Qiv3Enum::KM_M);
        if (printer)
            printer->setIsReducedPrintout(true);
        // No other preset writes this value; they leave the printing of the start time as it
        // stands. It is stored without its change signal.
        m_isPrintStartTime.store(true);
    }
    if (preset.boardPresetAgain && board)
        board->applyPreset(StopwatchBoardFunctions, open->isNewRace() == Qiv3Enum::NEW_RACE);
    // The hold-off table, the gap between groups and the bibs.
    if (preset.carsHoldoff) {
        // The table is filled for channels 0 to 543 first; the radio minimum is set afterwards so
        // that this fill cannot overwrite it.
        open->setHoldoffTicks(0, CarsLastHoldoffChannel, CarsHoldoffTicks);
        open->setMinimumRadioHoldoffTimes();
    } else {
        open->resetHoldoffTimes();
    }
    setHoldoffTime(preset.holdoffTime);
    // The two bib settings are stored directly and then announced even when the value is the same,
    // so the page refreshes them after every preset.
    m_isHandleBibNumber.store(preset.isHandleBibNumber);
    emit isHandleBibNumberChanged();
    m_isAlwaysInEdit.store(preset.isAlwaysInEdit);
    emit isAlwaysInEditChanged();
}

namespace {

constexpr bool On = true;
constexpr bool Off = false;
// Fills an optional field with no value, so applyPreset skips it.
const auto Keep = boost::none;

} // namespace

// clang-format off
// precision, cronoCut, configuration, baseTime, timeLapBlocked, stopTimeAfterArrival, stopAfterFirstArrival,
// printOnlySplit, carsHoldoff, holdoffTime, handleBib, alwaysInEdit, boardPresetAgain, hippodrome
void PrgSimpleStopwatch::configAthletic()
{
    // The rows are positional, so a new or moved field of Preset means changing all nine. Here the
    // base time is 0, laps are blocked for 4000, stopTimeAfterArrival is 0 and
    // stopAfterFirstArrival is on; the remaining switches are off.
    applyPreset({P::TIME_PRECISION_CEN, Off, S::NORMAL_MODE_CRONO_BASE, 0, 4000, 0, On, Off, Off, 0, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configAthleticWithBibs()
{
    // The athletic row with the bib handled and the fields always in edit.
    applyPreset({P::TIME_PRECISION_CEN, Off, S::NORMAL_MODE_CRONO_BASE, 0, 4000, 0, On, Off, Off, 0, On, On, Off, Off});
}

void PrgSimpleStopwatch::configRelay()
{
    // Differs from the athletic row in two places: cronoCut is on and stopAfterFirstArrival is
    // off.
    applyPreset({P::TIME_PRECISION_CEN, On, S::NORMAL_MODE_CRONO_BASE, 0, 4000, 0, Off, Off, Off, 0, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configCycling()
{
    // The athletic row plus a minimum spacing of one second between impulses.
    applyPreset({P::TIME_PRECISION_CEN, Off, S::NORMAL_MODE_CRONO_BASE, 0, 4000, 0, On, Off, Off, TicksPerSecond, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configCarving()
{
    // The base time puts the start one minute before zero although the configuration is not
    // COUNTDOWN, so the stopwatch refresh handles it, not the countdown one.
    applyPreset({P::TIME_PRECISION_CEN, Off, S::NORMAL_MODE_CRONO_BASE, -60 * TicksPerSecond, 0, 1, On, Off, Off, 0, Off, Off, On, Off});
}

void PrgSimpleStopwatch::configCountdown()
{
    applyPreset({P::TIME_PRECISION_CEN, Off, S::COUNTDOWN, -60 * TicksPerSecond, 0, Keep, Keep, Off, Off, 0, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configCars()
{
    applyPreset({P::TIME_PRECISION_MIL, Off, S::AUTOMOBILISMO, 0, 0, 0, Off, On, On, 0, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configPlayTime()
{
    // The base time is positive: 30 * 60 gives 1800 seconds, so the running time starts from 30
    // minutes.
    applyPreset({P::TIME_PRECISION_SEC, Off, S::CRONO_BASE_PARTITA, 30 * 60 * TicksPerSecond, 0, 0, On, On, Off, 0, Off, Off, Off, Off});
}

void PrgSimpleStopwatch::configHippodromes()
{
    applyPreset({P::TIME_PRECISION_CEN, Off, S::CRONO_IPPODROMI, 0, 0, 1, On, Off, Off, 0, Off, Off, Off, On});
}
// clang-format on

// --- The race header ---

void PrgSimpleStopwatch::printRaceHeader(bool printTitle)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The title depends on the caller alone. It is printed even when the printer leaves out the
    // configuration, which the next test decides.
    if (printTitle)
        printer->printText(0, 0, Utils::getConfigurationName(configurationCode()) + QStringLiteral("\r\n"));
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

void PrgSimpleStopwatch::printConfigurationSection(PrintOutput& printer) const
{
    // The values are matched by position, so their order must stay that of the structure the
    // printer takes.
    printer.printSimpleStopwatchConfiguration({int(configuration()), baseTime(), timeLapBlocked(),
                                               stopTimeAfterArrival(), isPrintOnlySplit(), isStartLikeStop(),
                                               isNewRaceAfterStop(), isPrintAllNetTimesAtStop()});
}

// --- The status callback and the lap block ---

void PrgSimpleStopwatch::showGauge()
{
    // The shared pointers keep both sets of hooks alive for the whole pass, even if they are
    // replaced meanwhile.
    const std::shared_ptr<const ProgramFrameHooks> frame = programFrameHooks();
    const std::shared_ptr<const ProgramWorkerHooks> timers = programWorkerHooks();
    if (!frame || !frame->softwareTimerCount)
        return;
    const int remaining = frame->softwareTimerCount(LapBlockTimer);
    // The page is told of changes only. If the count goes 2, 2, 0, it gets a signal for the first
    // 2 and for the 0, and the timer is stopped at the 0.
    if (lastGaugeValue() == remaining)
        return;
    setLastGaugeValue(remaining);
    const bool isRunning = timers && timers->isSoftwareTimerRunning && timers->isSoftwareTimerRunning(LapBlockTimer);
    emit timerGaugeChanged(isRunning ? remaining : 0, timeLapBlocked());
    if (remaining == 0 && timers && timers->stopSoftwareTimer)
        timers->stopSoftwareTimer(LapBlockTimer);
}

void PrgSimpleStopwatch::shortenLapBlock()
{
    const std::shared_ptr<const ProgramWorkerHooks> timers = programWorkerHooks();
    // The clamp comes before the conversion: -1 turned into a uint would be a huge time instead of
    // none.
    if (timers && timers->shortenSoftwareTimer)
        timers->shortenSoftwareTimer(LapBlockTimer, uint(qMax(timeLapBlocked(), 0)));
}

// --- The displayboard key ---

void PrgSimpleStopwatch::onHandleBDispKey(bool altPressed)
{
    BoardOutput* board = boardsForAthleteKey(altPressed);
    if (!board)
        return;
    const RunningRace* open = race();
    const SimpleStopwatchThread* running = simpleStopwatchThread();
    const uint bibNumber = running ? running->bibNumber() : 0;
    const Entities::EntityPtr<Entities::Event> last = getLastAcquiredEvent();
    // A locked board is given the key even before the first impulse, with NoEventChannel in place
    // of a channel. An unlocked board needs an event to show and otherwise does nothing.
    if (board->isLocked())
        board->handleLockKey(0, bibNumber, open->currentRun(), last ? uint(last->LogicalChannel()) : NoEventChannel);
    else if (last)
        board->showCurrentAthlete(0, bibNumber, open->currentRun(), uint(last->LogicalChannel()));
}

// --- What the page may edit ---

bool PrgSimpleStopwatch::canEditBibNumber()
{
    const SimpleStopwatchThread* running = simpleStopwatchThread();
    if (!running || running->uiStatus() != SSEnum::STATUS_DEFAULT)
        return false;
    // With bibs handled the number may change in any state of the trial; otherwise only before the
    // start, while the worker is reset.
    return isHandleBibNumber() || running->status() == SSEnum::RESET_STATE;
}

bool PrgSimpleStopwatch::canEditMaxLapNumber()
{
    const SimpleStopwatchThread* running = simpleStopwatchThread();
    if (configuration() == SSEnum::CRONO_IPPODROMI || !running || running->uiStatus() != SSEnum::STATUS_DEFAULT)
        return false;
    const RunningRace* open = race();
    // During a run the lap number is open only if a lap target is set. With lapToBeStop and
    // currentLapToBeStop both 0, it can be edited again once the worker leaves the running state.
    const bool endsByLaps = open && (open->lapToBeStop() != 0 || currentLapToBeStop() != 0);
    return running->status() != SSEnum::RUNNING_STATE || endsByLaps;
}

bool PrgSimpleStopwatch::canEditRun()
{
    const SimpleStopwatchThread* running = simpleStopwatchThread();
    if (configuration() == SSEnum::CRONO_IPPODROMI || !running)
        return false;
    return running->uiStatus() == SSEnum::STATUS_DEFAULT && running->status() == SSEnum::RESET_STATE;
}

// --- Trials ---

bool PrgSimpleStopwatch::isDisqualified(const Result& result, const Entities::Event& stop) const
{
    // Either mark is enough: the one in the calculated ranking or the one on the stop event
    // itself.
    return (result.rankFlags & Qiv3Enum::QRANK_SQ) != 0 || stop.hasFlag(EventFlags::SQ_FLAG);
}

// A trial of a start: its time of day, and the net and lap times of its
// stop when it has one (no lap time for a disqualified result).
QVariantMap PrgSimpleStopwatch::trialOf(const Entities::EntityPtr<Entities::Event>& start) const
{
    QVariantMap trial{{BibKey, qlonglong(start->BibNumber())},
                      {RunKey, qlonglong(start->Run())},
                      {StartKey, DateTime::displayCronoTime(start->Ticks().value_or(0))},
                      {RunTimeKey, QString()},
                      {LapTimeKey, QString()}};
    const RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    if (!events)
        return trial;
    const EventSearch search(*events, open);
    const Entities::EntityPtr<Entities::Event> stop =
        search.findStop(QVariant(), uint(start->BibNumber()), uint(start->Run()), start, boost::none);
    // A start without a stop keeps its bib, run and start time, with the run and lap times left
    // empty.
    if (!stop)
        return trial;
    Result result;
    events->calcTimes(QVariant(), 0, 0, 0, stop, 0, &result);
    const uint format = open->timePrecision() | TrialTimeFormat;
    const bool disqualified = isDisqualified(result, *stop);
    // The results leave a disqualified stop out; its trial still shows the
    // time it ran.
    boost::optional<qint64> netTime = result.netTime;
    if (!netTime && disqualified)
        netTime = NetTimes::timeBetween(*stop, *start);
    trial.insert(RunTimeKey, DateTime::displayTime(netTime, format));
    if (!disqualified)
        trial.insert(LapTimeKey, DateTime::displayTime(result.lapTime, format));
    return trial;
}

QVariantList PrgSimpleStopwatch::getAllTrialsList(int run)
{
    QVariantList trials;
    const RunningRace* open = race();
    // The page's events are served between trials; a race closed (or this
    // program deleted) meanwhile ends the list where it stands.
    const QPointer<PrgSimpleStopwatch> self(this);
    const QPointer<EventsListModelEx> events(open ? open->eventsModel() : nullptr);
    if (!events)
        return trials;
    EventFilter filter;
    events->clearFilter(filter, false);
    filter.logicalChannel = Qiv3Enum::QSTART;
    // Run 0 selects every run, and a negative number is treated as 0.
    filter.run = uint(qMax(run, 0));
    filter.nandMask = NoTrialFlags;
    for (Entities::EntityPtr<Entities::Event> start = events->find(filter, false); start;
         start = events->find(filter, false)) {
        trials.append(trialOf(start));
        // Moves the cursor one event past this start. Without it the next find would return the
        // same start again and the loop would not end.
        filter.cursor = EventSearch(*events, open).move(start, 1);
        if (!filter.cursor)
            break;
        // A long list must not freeze the page.
        Utils::processEvents(1, 0);
        // The order of the tests matters. The race owns this program, so self must be known to be
        // alive before open is touched, and the last test catches a race that has changed its
        // events model.
        if (!self || !events || !open->isOpen() || open->eventsModel() != events)
            break;
    }
    return trials;
}

QVariantMap PrgSimpleStopwatch::getTrial(int bibNumber, int run)
{
    const QVariantMap none{{BibKey, bibNumber},
                           {RunKey, run},
                           {StartKey, QString()},
                           {RunTimeKey, QString()},
                           {LapTimeKey, QString()}};
    const RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    if (!events)
        return none;
    EventFilter filter;
    events->clearFilter(filter, false);
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.bibNumber = uint(qMax(bibNumber, 0));
    filter.run = uint(qMax(run, 0));
    filter.nandMask = NoTrialFlags;
    const Entities::EntityPtr<Entities::Event> start = events->find(filter, false);
    if (!start)
        return none;
    QVariantMap trial = trialOf(start);
    // The answer repeats the numbers asked for, not those of the event found. getTrial(12, 0)
    // searches every run and returns Run as 0, even if the trial belongs to run 3.
    trial.insert(BibKey, bibNumber);
    trial.insert(RunKey, run);
    return trial;
}

void PrgSimpleStopwatch::printAllData(int bibNumber, int run, bool isOffline)
{
    // Without a worker nothing is printed. Negative numbers are passed on as 0.
    if (SimpleStopwatchThread* running = simpleStopwatchThread())
        running->printAllData(uint(qMax(bibNumber, 0)), uint(qMax(run, 0)), Entities::EntityPtr<Entities::Event>(), true,
                              isOffline);
}

} // namespace Kx::Qiv3::UI
