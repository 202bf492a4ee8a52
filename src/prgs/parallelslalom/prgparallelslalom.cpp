/*
 * Sets up and serves the two-track race program between the race, its devices, the screen and a
 * worker thread. A configuration code picks a preset; setupRaceType lays common defaults, then the
 * preset, then saves or loads the race's parameters, and that order decides which value wins. init
 * opens the session and starts the worker, which holds the heat's state: bibs, events, results and
 * statuses. The getters read that state through withWorker and fall back to neutral values without
 * a worker. Runs are numbered by bracket phase, tens for the phase and units for the run within
 * it, and setRun moves race and worker together.
 */
#include "prgs/parallelslalom/prgparallelslalom.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/radiochannels.h"
#include "core/semaenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventqueries.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/raceheader.h"
#include "prgs/programframe/startlightlamps.h"
#include "race/runningrace.h"
#include "race/settingtext.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <array>

namespace Kx::Qiv3::UI {

namespace {

constexpr uint NoAthlete = ParallelSlalomThread::NoAthlete;

// The receipt printout of the run and phase lines.
constexpr uint PrintMode = 1;
constexpr uint PrintAttribute = 2;
const QString LineEnd = QStringLiteral("\r\n");

using SlalomConfiguration = CodeConfiguration<PSEnum::Configuration, void (PrgParallelSlalom::*)()>;

// The configuration codes, the configuration each selects and its preset.
const SlalomConfiguration SlalomCodeConfigurations[] = {
    {"PS_SN", PSEnum::CONFIGURAZIONE_SNOWBOARD, &PrgParallelSlalom::configSnowboard},
    {"PS_AS", PSEnum::CONFIGURAZIONE_SCI_ALPINO, &PrgParallelSlalom::configAlpineSki},
    {"PS_RA", PSEnum::CONFIGURAZIONE_RALLY, &PrgParallelSlalom::configRally},
    {"PS_RE", PSEnum::CONFIGURAZIONE_STAFFETTA, &PrgParallelSlalom::configRelay},
    {"PS_RS", PSEnum::CONFIGURAZIONE_ROCKSPEED, &PrgParallelSlalom::configRockSpeed},
    {"PS_DR", PSEnum::CONFIGURAZIONE_DRAGSTER, &PrgParallelSlalom::configDragster},
};

// The parallel slalom with the blue course on the left: the channels of the
// two courses trade places.
qint64 swappedCourseChannel(qint64 channel, PSEnum::StartMode startMode)
{
    // A single start serves both courses, so its channel and lap 1 stay where they are. In the
    // other start modes the two trade places, because lap 1 then carries the second course's
    // start.
    const bool singleStart = startMode == PSEnum::START_UNICO;
    switch (channel) {
    case Qiv3Enum::QSTART: return singleStart ? Qiv3Enum::QSTART : 1;
    case 1: return singleStart ? 1 : Qiv3Enum::QSTART;
    case 2: return Qiv3Enum::QSTOP;
    case Qiv3Enum::QSTOP: return 2;
    default: break;
    }
    // Laps above 2 are paired odd with the following even one: 3 becomes 4 and 4 becomes 3, 5
    // becomes 6 and 6 becomes 5. Channels 1 and 2 never get here, as the switch pairs them with
    // the start and the finish.
    if (channel > 2 && channel <= Qiv3Enum::QMAX_LAP_NUMBER)
        return channel % 2 == 1 ? channel + 1 : channel - 1;
    return channel;
}

// The logical channels of the false starts and of the radios' speed
// inputs the presets assign.
constexpr int FalseStartChannel = 13;
constexpr int BlueFalseStartChannel = 14;
// Input 14 of every radio receiver feeds the blue track's false start.
constexpr int BlueFalseStartRadioInput = 14;
// The stage inputs of the dragster's two lanes, filed under the first two
// false-start channels.
constexpr int StageTrack1Channel = int(Qiv3Enum::FirstFalseStartChannel);
constexpr int StageTrack2Channel = int(Qiv3Enum::FirstFalseStartChannel) + 1;
// The dragster's finish and aux lines report laps 4 and 3.
constexpr int DragsterFinishLineChannel = Qiv3Enum::QLAP4;
constexpr int DragsterAuxLineChannel = Qiv3Enum::QLAP3;
// The displayboards' preset of the program.
constexpr int BoardPreset = 22;
constexpr uint BoardPauseHundredths = 600;
constexpr qlonglong DelayedBoardTicks = 15000;

// The line-input pod's eight lines (physical 16 to 23) -> logical channel.
using PodLines = std::array<int, 8>;
constexpr PodLines RockSpeedPodLines{FalseStartChannel,     Qiv3Enum::QSTOP, BlueFalseStartChannel, Qiv3Enum::QLAP2,
                                     FalseStartChannel,     Qiv3Enum::QSTOP, BlueFalseStartChannel, Qiv3Enum::QLAP2};
constexpr PodLines DragsterPodLines{Qiv3Enum::QNOT_ASSIGNED, Qiv3Enum::QNOT_ASSIGNED, StageTrack2Channel,
                                    Qiv3Enum::QSTART,        Qiv3Enum::QNOT_ASSIGNED, StageTrack1Channel,
                                    Qiv3Enum::QNOT_ASSIGNED, Qiv3Enum::QNOT_ASSIGNED};

void assignPodLines(QMap<int, int>& channels, const PodLines& lines)
{
    for (int line = 0; line < int(lines.size()); ++line)
        channels[Qiv3Enum::QPOD0_CODE + line] = lines[size_t(line)];
    // The copy works on the same map, so it must follow the loop; before it, the copy would see
    // the previous assignments of the pod.
    Utils::copyQuellinChannelsToRadio(channels);
}

// The false-start settings of the start light (window in ticks).
void setFalseStart(StartLight& light, qlonglong setTime, qlonglong legalTime)
{
    // The two channels are fixed for every configuration; a preset varies just the two times.
    // Passing 0 for both, as the common defaults do, replaces the times an earlier preset left in
    // the light.
    light.setFalseStartWindow({setTime, legalTime, uint(FalseStartChannel), uint(BlueFalseStartChannel)});
}

} // namespace

// One configuration's row of the presets.
struct PrgParallelSlalom::Preset
{
    // The rows are filled by position in the config methods, so a field added or moved here must
    // be moved in all of them too.
    PSEnum::Configuration configuration;
    Qiv3Enum::TimePrecision precision;
    PSEnum::StartMode startMode;
    // Replaces the 1 set by applyCommonDefaults, which therefore remains only when the
    // configuration code is unknown and no preset runs.
    uint lapToBeStop;
    // The race shows totals without gaps and prints net times alone; a
    // drag race keeps what it had.
    bool showsTotals;
    // This field and maxGap are applied only when showsTotals is true; in a row without totals
    // they have no effect.
    bool isAutoMaxGap;
    qlonglong maxGap;
    // What the configuration adds to its row.
    void (PrgParallelSlalom::*further)();
};

PrgParallelSlalom::PrgParallelSlalom(RunningRace* race, QObject* parent) : PrgBaseDual(race, parent)
{
    // Qt needs both enums registered by name before it can carry them in queued signals, which is
    // how signals cross from the worker's thread to the screen's.
    qRegisterMetaType<PSEnum::Status>("PSEnum::Status");
    qRegisterMetaType<PSEnum::UiStatus>("PSEnum::UiStatus");
    // A recalled race shows its configuration before its preset runs.
    if (race && race->isNewRace() == Qiv3Enum::RECALLED_RACE && race->race()) {
        // The value is stored directly, without configurationChanged, since nothing can be
        // connected to an object still being built. An unknown code leaves the member at its
        // initial value.
        if (const boost::optional<PSEnum::Configuration> known = configurationOfCode(configurationCodeOf(race)))
            m_configuration.store(*known);
    }
}

PrgParallelSlalom::~PrgParallelSlalom()
{
    // The race normally stopped the worker already.
    if (parallelSlalomThread() || isSemaRefreshRegistered())
        closeThreads();
    // The connections go last, after closeThreads has had the session at its disposal, and they
    // are cut even when there was no worker left to close.
    ProgramServices::disconnectAll(session().connections());
}

QStringList PrgParallelSlalom::publishedNames()
{
    return {QStringLiteral("prgParallelSlalom"), QStringLiteral("prgBaseDual")};
}

// The keys of the base, in the order the race stores the program's keys.
const SettingKeys& PrgParallelSlalom::settingKeys()
{
    using K = SettingKind;
    // The list is built once, at the first call, and C++ guards that initialisation against two
    // threads arriving together. Callers then share the same list by reference.
    static const SettingKeys keys = [] {
        const auto base = [](const char* key) {
            for (const SettingKey& entry : baseSettingKeys()) {
                if (qstrcmp(entry.key, key) == 0)
                    return entry;
            }
            // qFatal ends the program, so a key misspelled in the list below shows at the first
            // use of the settings instead of leaving a setting unsaved.
            qFatal("no base setting %s", key);
        };
        return SettingKeys{
            {"StartMode", "startMode", K::Long32, int(PSEnum::START_SDOPPIATO)},
            base("MaxGap"),
            base("IsAutoMaxGap"),
            base("LeftTrackSide"),
            base("LeftTrackSideDisplayboard"),
            base("IsPrintAllNetTimesAtStop"),
            {"DragsterMode", "dragsterMode", K::Long32, int(PSEnum::DRAGSTER_PARTENZA_SPORT)},
            base("IsUsePhaseBracket"),
            base("IsBreakLineAfterEvent"),
            {"IsStartLikeStop", "isStartLikeStop", K::FlagNumber, false},
            base("IsRankingByChallenges"),
        };
    }();
    return keys;
}

void PrgParallelSlalom::saveSettings(RunningRace& race) const
{
    // The lap count is not among the setting keys, so it is saved on its own here and loaded on
    // its own in loadSettings; the two methods must stay a pair.
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

void PrgParallelSlalom::loadSettings(RunningRace& race, const QVariant& idRace)
{
    race.loadLapToBeStop(idRace, 0);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

void PrgParallelSlalom::setConfiguration(PSEnum::Configuration value)
{
    // The exchange stores and compares in one atomic step, so two threads setting the same new
    // value produce one signal between them. The relaxed order is enough for the value alone; it
    // gives a reader no guarantee about other data written before it.
    if (m_configuration.exchange(value, std::memory_order_relaxed) == value)
        return;
    emit configurationChanged();
}

boost::optional<PSEnum::Configuration> PrgParallelSlalom::configurationOfCode(const QString& code)
{
    // A code missing from the table gives a null entry and so an empty optional, which the
    // constructor takes as a reason to keep its current value.
    const SlalomConfiguration* entry = codeConfigurationOf(SlalomCodeConfigurations, code);
    return entry ? boost::make_optional(entry->configuration) : boost::none;
}

void PrgParallelSlalom::saveCurrentParameters()
{
    session().saveNumbers(race());
}

void PrgParallelSlalom::setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker)
{
    // Ownership passes to the session's worker holder; the caller's pointer is empty afterwards.
    session().worker().set(std::move(worker));
}

// --- The screen and the worker ---

void PrgParallelSlalom::init(QObject* form)
{
    RunningRace* open = race();
    if (!open)
        return;
    // A true result means the screen is entered for the first time and has no worker yet.
    // Otherwise the existing worker is resumed by reenter; starting another here would leave two
    // of them for one race. Both ways end in finishEntry.
    if (session().enter(*open, form, true)) {
        // The worker runs its start-up and then waits, paused, for the next
        // showing of the screen.
        session().worker().start(new ParallelSlalomThread(this, form), QStringLiteral("ParallelSlalomThread"));
        connectForm(form);
    } else {
        reenter();
    }
    session().finishEntry(*open);
}

void PrgParallelSlalom::reenter()
{
    session().resume(*race());
    // The runs that count towards the total are rebuilt before the screen is refreshed, so that
    // the refresh works from the current phase.
    if (isUsePhaseBracket())
        setRunsForTotal();
    postUiStateChanged();
    emit uiStatusRefresh();
    session().status().start(programFrameHooks().get(), [this](uint slot) { showStartLight(slot); });
}

void PrgParallelSlalom::showStartLight(uint /*slot*/)
{
    // The slot number is ignored: each call reads all the lamps of the light and publishes them.
    // Without a race or a start light nothing is published.
    const RunningRace* open = race();
    if (const StartLight* light = open ? open->sema() : nullptr)
        StartLightLamps::publish(*this, session().lamps().read(*light));
}

bool PrgParallelSlalom::checkQuit()
{
    return !session().refuseWhileInEdit(tr("Please confirm the entered data"));
}

void PrgParallelSlalom::onSetQuit()
{
    // The screen is told to close only when the session agrees to leave; on a refusal nothing is
    // emitted and the program stays open.
    if (session().leave(race(), tr("Please confirm the entered data")))
        emit closing();
}

void PrgParallelSlalom::onQuitFromSettings()
{
    // Without the bracket the runs counted for the total are left alone here, whereas the plain
    // setRunsForTotal() would reset them.
    if (isUsePhaseBracket())
        setRunsForTotal();
    postUiStateChanged();
}

void PrgParallelSlalom::onQmlDestroyed(QObject* /*object*/) {}

void PrgParallelSlalom::onTableViewEventChanged(int /*row*/)
{
    postUiStateChanged();
}

void PrgParallelSlalom::onHandleBDispKey(bool altPressed)
{
    RunningRace* open = race();
    if (altPressed)
        ProgramServices::toggleBoardsCleared(open ? open->displayboard() : nullptr);
}

void PrgParallelSlalom::closeThreads()
{
    session().close(race(), QStringLiteral("PrgParallelSlalom"), true);
}

ParallelSlalomThread* PrgParallelSlalom::parallelSlalomThread() const
{
    // The cast is unchecked. It holds because init and setParallelSlalomThread put nothing but a
    // ParallelSlalomThread into the holder; a null worker stays null, so callers have to test for
    // it.
    return static_cast<ParallelSlalomThread*>(session().worker().worker());
}

// --- Configurations ---

void PrgParallelSlalom::setupRaceType()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QString code = configurationCodeOf(open);
    applyCommonDefaults();
    // An unknown code is no error: the race then runs on the common defaults alone.
    if (const SlalomConfiguration* entry = codeConfigurationOf(SlalomCodeConfigurations, code))
        (this->*entry->preset)();
    // A new race stores what the defaults and the preset have just set. Any other race loads its
    // own parameters last, so that stored values replace the preset's; loading earlier would let
    // the preset overwrite them.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
}

void PrgParallelSlalom::applyCommonDefaults()
{
    RunningRace* open = race();
    if (!open)
        return;
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset({BoardPreset}, open->isNewRace() == Qiv3Enum::NEW_RACE);
    // All lines are reset first, then the four the program uses are enabled: start and lap 1 for
    // the starts of the two courses, stop and lap 2 for their finishes. Resetting later would
    // switch these off again.
    open->resetAllLineStatus();
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(Qiv3Enum::QLAP2, true);
    if (SerialOutput* serial = open->serial()) {
        serial->setIsSkippedSent(false, false);
    }
    if (board) {
        // Both holds start at 600 hundredths, that is six seconds. applyDragsterOutputs sets them
        // back to 0 later.
        board->setStopHold(BoardPauseHundredths);
        board->setLapHold(BoardPauseHundredths);
    }
    open->setIsMultibase(false);
    open->setLapToBeStop(1);
    StartLight* light = open->sema();
    if (light)
        setFalseStart(*light, 0, 0);
    setIsAutoMaxGap(false);
    // The assignment is changed in a copy and handed back whole, so inputs not named here keep
    // their channel. The presets that follow take a fresh copy and build on this one.
    QMap<int, int> channels = open->logicalChannels();
    for (const int first : RadioBlockStarts)
        channels[first + BlueFalseStartRadioInput] = BlueFalseStartChannel;
    open->setLogicalChannels(channels);
    // The lamps are set to 0 only while the light is off; a light in use keeps what it shows.
    if (light && light->isOff()) {
        light->setTrack1Lamps(0, 0);
        light->setTrack2Lamps(0, 0);
    }
}

void PrgParallelSlalom::applyPreset(const Preset& preset)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setTimePrecision(preset.precision);
    // Times are cut off, not rounded.
    open->setTimeRounding(0);
    // A row without totals keeps the race's display mode, gap and printing as they were, unless
    // its further step sets them, as the dragster's does for the display mode.
    if (preset.showsTotals) {
        open->setDisplayMode(Qiv3Enum::SHOW_TOTAL);
        if (PrintOutput* printer = open->printer())
            printer->setIsPrintCrono(false);
        setIsPrintAllNetTimesAtStop(false);
        open->setIsGapEnabled(false);
        setIsAutoMaxGap(preset.isAutoMaxGap);
        setMaxGap(preset.maxGap);
    }
    open->setLapToBeStop(preset.lapToBeStop);
    // The further step runs before the start mode and the configuration are set, so it must not
    // rely on either: both still hold the values from before the preset.
    if (preset.further)
        (this->*preset.further)();
    setIsUsePhaseBracket(false);
    setStartMode(preset.startMode);
    setIsStartLikeStop(false);
    // The configuration is set last because it may emit configurationChanged; whoever reacts to it
    // finds the rest of the preset already in place.
    setConfiguration(preset.configuration);
}

// clang-format off
// configuration, precision, start mode, lapToBeStop, totals, auto max gap, max gap, further
void PrgParallelSlalom::configSnowboard()
{
    applyPreset({PSEnum::CONFIGURAZIONE_SNOWBOARD, Qiv3Enum::TIME_PRECISION_CEN, PSEnum::START_SDOPPIATO, 0, true, false, 0, nullptr});
}

void PrgParallelSlalom::configAlpineSki()
{
    // The one row with the automatic maximum gap on, limited to three seconds expressed in ticks,
    // and the one without a start impulse. For this start mode the restored tracks show a stopped
    // run's net time without the base time.
    applyPreset({PSEnum::CONFIGURAZIONE_SCI_ALPINO, Qiv3Enum::TIME_PRECISION_MIL, PSEnum::START_NON_PRESENTE, 0, true, true, 3 * TicksPerSecond, nullptr});
}

void PrgParallelSlalom::configRally()
{
    applyPreset({PSEnum::CONFIGURAZIONE_RALLY, Qiv3Enum::TIME_PRECISION_DEC, PSEnum::START_UNICO, 0, true, false, 0, nullptr});
}

void PrgParallelSlalom::configRelay()
{
    // The only row with a lap count above 0. A nonzero count also matters to checkSkippedStarts,
    // which then keeps the impulses buffered while either track is not reset.
    applyPreset({PSEnum::CONFIGURAZIONE_STAFFETTA, Qiv3Enum::TIME_PRECISION_MIL, PSEnum::START_SDOPPIATO, 4, true, false, 0, nullptr});
}

void PrgParallelSlalom::configRockSpeed()
{
    applyPreset({PSEnum::CONFIGURAZIONE_ROCKSPEED, Qiv3Enum::TIME_PRECISION_CEN, PSEnum::START_UNICO, 0, true, false, 0, &PrgParallelSlalom::applyRockSpeedChannels});
}

void PrgParallelSlalom::configDragster()
{
    // showsTotals is false here, so the two gap values after it are placeholders that applyPreset
    // never reads.
    applyPreset({PSEnum::CONFIGURAZIONE_DRAGSTER, Qiv3Enum::TIME_PRECISION_MIL, PSEnum::START_UNICO, 0, false, false, 0, &PrgParallelSlalom::applyDragsterOutputs});
}
// clang-format on

// Rock speed: the finish and aux lines report the false starts of the two
// tracks and are normally closed; the start light checks the starts and
// gives them.
void PrgParallelSlalom::applyRockSpeedChannels()
{
    // The race is used without a test because applyPreset, which calls this method, has already
    // returned when there is none.
    RunningRace* open = race();
    QMap<int, int> channels = open->logicalChannels();
    // The key is reassigned along with its line, for finish and aux alike, so that pressing a key
    // reports the same as its line. The finishes then come in through the pod's lines: 17 and 21
    // for the stop, 19 and 23 for lap 2.
    channels[Qiv3Enum::QSTOP_LINE] = FalseStartChannel;
    channels[Qiv3Enum::QSTOP_KEY] = FalseStartChannel;
    channels[Qiv3Enum::QAUX_LINE] = BlueFalseStartChannel;
    channels[Qiv3Enum::QAUX_KEY] = BlueFalseStartChannel;
    assignPodLines(channels, RockSpeedPodLines);
    open->setLogicalChannels(channels);
    open->setIsNormallyClosed(Qiv3Enum::QSTOP_LINE, true);
    open->setIsNormallyClosed(Qiv3Enum::QAUX_LINE, true);
    if (BoardOutput* board = open->displayboard())
        board->setTickDelayTicks(DelayedBoardTicks);
    if (StartLight* light = open->sema()) {
        // This replaces the zero times set by applyCommonDefaults, so it has to run after the
        // defaults.
        setFalseStart(*light, 1000, 100);
        light->setStartChecks(true, true);
    }
}

// Dragster: the speed over the last metres, the best run ranks, the start
// light runs the staging tree by hand and the pod's lines are the stage
// inputs.
void PrgParallelSlalom::applyDragsterOutputs()
{
    constexpr int SpeedLengthIndex = 15;
    constexpr uint SpeedLength = 500;
    RunningRace* open = race();
    open->setRadioSpeedLength(SpeedLengthIndex, SpeedLength);
    BoardOutput* board = open->displayboard();
    if (board)
        board->setTickDelayTicks(DelayedBoardTicks);
    if (SerialOutput* serial = open->serial()) {
        serial->setIsSpeedSent(true, true);
    }
    // readTrack works out a base time only for the total display with a best-run setting of 0.
    // With these two lines a restored dragster track therefore starts from a base time of 0, and
    // its run is shown by itself.
    open->setBestTimeOfRuns(1);
    open->setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    // The race's own setter would store the run and rank again: a preset
    // only sets the value.
    static_cast<RaceParameters*>(open)->setCurrentRun(0);
    if (StartLight* light = open->sema()) {
        setFalseStart(*light, 3000, 0);
        light->configurationRally(SemaEnum::SEMA_SEQUENCE_RALLY);
        // The sequence list is emptied before the rally sequence goes in as entry 0, so no entry
        // of an earlier setup stays behind it.
        light->clearSequenceType();
        light->setSequenceType(0, SemaEnum::SEMA_SEQUENCE_RALLY);
        light->setStartChecks(false, false);
        light->setSequenceMode(SemaEnum::SEQUENCE_MODE_MANUAL);
        // The light is marked off before it is reset and its cycle started. While it stays off,
        // resetRun also sets the lamps of both tracks to 0 at each new heat.
        light->setIsOff(true);
        light->resetLights();
        light->startSequenceCyclic();
    }
    QMap<int, int> channels = open->logicalChannels();
    assignPodLines(channels, DragsterPodLines);
    // Only the two lines are changed here; the stop and aux keys keep their channels, unlike in
    // rock speed. This comes after assignPodLines, so the copy made there does not yet contain
    // these two assignments.
    channels[Qiv3Enum::QSTOP_LINE] = DragsterFinishLineChannel;
    channels[Qiv3Enum::QAUX_LINE] = DragsterAuxLineChannel;
    open->setLogicalChannels(channels);
    if (board) {
        board->setStopHold(0);
        board->setLapHold(0);
    }
}

void PrgParallelSlalom::printHeader(bool withConfigurationName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // The configuration name has its own switch and is printed even when the printer's
    // configuration printout is off; that setting governs only the part below.
    if (withConfigurationName)
        printer->printText(0, 0, Utils::getConfigurationName(configurationCodeOf(open)) + LineEnd);
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

void PrgParallelSlalom::printConfigurationSection(PrintOutput& printer) const
{
    printer.printParallelSlalomConfiguration({int(startMode()), isStartLikeStop(), isAutoMaxGap(),
                                              isPrintAllNetTimesAtStop(), isBreakLineAfterEvent(), maxGap()});
}

// --- Runs and bracket phases ---

int PrgParallelSlalom::getPhaseBracketOfRun(int run) const
{
    // The run is tested for being positive before the cast to uint, since a negative one would
    // turn into a huge run number. For a bracket run the units are dropped: 23 gives 20.
    if (!isUsePhaseBracket() || run <= 0 || !isBracketRun(uint(run)))
        return 0;
    return run - run % 10;
}

// The qualifications are runs 0 to 3; every other run must be a run of a
// phase.
boost::optional<uint> PrgParallelSlalom::runInPhase()
{
    const uint run = currentRun();
    if (run == 0)
        return boost::none;
    if (!isUsePhaseBracket())
        return run;
    // The units are the run within the phase, so bracket run 12 gives 2, while a qualification run
    // such as 3 gives itself.
    if (run <= PSEnum::QMAX_RUN_NUMBER_PHASE_PARALLEL || isBracketRun(run))
        return run % 10;
    // This lookup can change the race: a run that belongs to no phase is replaced by the first
    // run. getRun calls this method, so merely asking for the text may move the heat and clear
    // both bibs.
    resetToFirstRun();
    // The run is read again because the reset may not have reached run 1: without a worker setRun
    // gives up early and the run stays at 0, which has no number to show.
    return currentRun() == 0 ? boost::none : boost::make_optional(currentRun() % 10);
}

void PrgParallelSlalom::resetToFirstRun()
{
    // setRun counts from the base of the current run, so the run is first put to 0; otherwise the
    // 1 would mean the first run of the old phase. The cast picks the plain setter, leaving the
    // storing and ranking to setRun.
    if (RunningRace* open = race())
        static_cast<RaceParameters*>(open)->setCurrentRun(0);
    setRun(QStringLiteral("1"));
}

PSEnum::RunPhaseBracket PrgParallelSlalom::getPhaseBracket()
{
    if (!isUsePhaseBracket())
        return PSEnum::MANCHE_QUALIFICAZIONI;
    const uint run = currentRun();
    if (isBracketRun(run))
        return PSEnum::RunPhaseBracket(run - run % 10);
    // Runs of the qualifications pass untouched. A higher run outside every phase is set back to
    // run 1 first, so the answer fits the run the race then has.
    if (run > PSEnum::QMAX_RUN_NUMBER_PHASE_PARALLEL)
        resetToFirstRun();
    return PSEnum::MANCHE_QUALIFICAZIONI;
}

void PrgParallelSlalom::setBaseRun(int value)
{
    if (!isUsePhaseBracket() || value == getBaseRun() || value < 0)
        return;
    // The base is parked as the current run so that setRun finds the new phase: from a base of 20,
    // the text 1 leads to run 21. Negative values and the present base were turned away above, so
    // choosing the same phase again does not restart it.
    if (RunningRace* open = race())
        static_cast<RaceParameters*>(open)->setCurrentRun(uint(value));
    setRun(QStringLiteral("1"));
}

QString PrgParallelSlalom::getRun()
{
    const boost::optional<uint> run = runInPhase();
    return run ? QString::number(*run) : QString();
}

void PrgParallelSlalom::setRunsForTotal(int baseRun)
{
    RunningRace* open = race();
    if (!open || !isUsePhaseBracket())
        return;
    // All runs are taken out before those of one phase are put in, so totals never mix two phases.
    // A base given as 23 is cut to 20, and the runs counted are 21, 22 and so on up to a phase's
    // number of runs.
    open->resetRunsForTotal(false);
    const int base = baseRun - baseRun % 10;
    for (int run = 1; run <= PSEnum::QMAX_RUN_NUMBER_PHASE_PARALLEL; ++run)
        open->setRunsForTotal(base + run, true);
}

void PrgParallelSlalom::setRunsForTotal()
{
    RunningRace* open = race();
    if (!open)
        return;
    if (isUsePhaseBracket())
        setRunsForTotal(getBaseRun());
    else
        open->resetRunsForTotal(true);
}

bool PrgParallelSlalom::setRun(const QVariant& run)
{
    RunningRace* open = race();
    ParallelSlalomThread* worker = parallelSlalomThread();
    if (!worker || !open)
        return false;
    if (isUsePhaseBracket()) {
        // Both steps use the phase of the run that is current before the move, and they are done
        // on each call, even when the run asked for turns out to be the same.
        setRunsForTotal();
        printRunLine(getBasePhaseName());
    }
    // A text that is no number, or a negative one, asks for no run.
    bool isNumber = false;
    const int asked = run.toInt(&isNumber);
    // Everything unusable becomes 0, and 0 is handled below as a request for no run, not as an
    // error: the method still returns true.
    const uint within = isNumber && asked > 0 ? uint(asked) : 0;
    if (within != 0) {
        printRunLine(tr("Run N.%1").arg(within, 3));
        // The number asked for counts within the phase: 2 with a base of 20 means run 22. Without
        // the move below, the same run keeps its bibs and gaps, yet the parameters are saved and
        // the ranking is redone all the same.
        const uint target = uint(getBaseRun()) + within;
        if (target != currentRun())
            moveToRun(target);
    } else if (currentRun() != 0) {
        // Asking for no run goes to run 0 itself, not to the base of the phase, and so leaves the
        // bracket.
        moveToRun(0);
    }
    saveCurrentParameters();
    if (RankingsListModelEx* ranking = open->realTimeRankingModel())
        ranking->redoRanking(false, false);
    return true;
}

void PrgParallelSlalom::moveToRun(uint run)
{
    // Race and worker are used unchecked; setRun, the caller, has already returned when either is
    // missing.
    RunningRace* open = race();
    ParallelSlalomThread* worker = parallelSlalomThread();
    open->setCurrentRun(run);
    // The challenge is looked up from the events of the new run, since the old number belongs to
    // another run. Without an events model the worker keeps the number it had.
    if (EventsListModelEx* events = eventsModel())
        worker->setChallengeNumber(EventQueries(*events).getChallengeNumber(run, 0, 0));
    worker->setRun(1, run);
    worker->setRun(2, run);
    // The bibs belong to the run being left. The last bib is cleared too, because
    // getNextBibNumber1 would otherwise continue the proposals from it.
    worker->setBibNumber(1, NoAthlete);
    worker->setBibNumber(2, NoAthlete);
    worker->setLastBibNumber(NoAthlete);
    // The fields are emptied after the worker has changed, so that a handler reading back gets the
    // new state and not the old bibs.
    emit bibNumber1Changed(QString());
    emit bibNumber2Changed(QString());
    emit gap1Changed(QString());
    emit gap2Changed(QString());
    if (StartingListsListModelEx* list = open->nextStartingListModel())
        list->setRun(run);
}

void PrgParallelSlalom::printRunLine(const QString& text)
{
    RunningRace* open = race();
    if (PrintOutput* printer = open ? open->printer() : nullptr)
        printer->printText(PrintMode, PrintAttribute, text + LineEnd);
}

// --- The bibs of the heat ---

boost::optional<uint> PrgParallelSlalom::workerBib(int track) const
{
    // The empty optional means there is no worker, while NoAthlete means a worker whose track is
    // free. bibText turns both into an empty text.
    return withWorker([track](const ParallelSlalomThread* worker) {
        return worker ? boost::make_optional(worker->bibNumber(track)) : boost::none;
    });
}

QString PrgParallelSlalom::bibText(int track) const
{
    const boost::optional<uint> bib = workerBib(track);
    return bib && *bib != NoAthlete ? QString::number(*bib) : QString();
}

QString PrgParallelSlalom::lastLapText(int track) const
{
    const Entities::EntityPtr<Entities::Event> passage = withWorker(
        [track](const ParallelSlalomThread* worker) { return worker ? worker->passageEvent(track) : nullptr; });
    const qint64 channel = passage ? passage->LogicalChannel() : 0;
    // Only laps have a number to show: no passage counts as channel 0 and, like any channel
    // outside the lap range, gives an empty text.
    return channel >= 1 && channel <= Qiv3Enum::QMAX_LAP_NUMBER ? QString::number(channel) : QString();
}

bool PrgParallelSlalom::setBibNumber1(const QString& bibNumberStr)
{
    ParallelSlalomThread* worker = parallelSlalomThread();
    return worker && worker->setBibNumber1(bibNumberStr);
}

bool PrgParallelSlalom::setBibNumber2(const QString& bibNumberStr)
{
    ParallelSlalomThread* worker = parallelSlalomThread();
    return worker && worker->setBibNumber2(bibNumberStr);
}

QString PrgParallelSlalom::nextStartAfter(std::initializer_list<uint> candidates) const
{
    EventsListModelEx* events = eventsModel();
    if (!events)
        return QString();
    uint after = 0;
    // The first candidate that is a real bib sets the point to search from, so the order of the
    // list is its priority. With NoAthlete and 12 the search goes on after 12; with no real bib it
    // begins from 0.
    for (const uint candidate : candidates) {
        if (candidate != NoAthlete) {
            after = candidate;
            break;
        }
    }
    const uint next = events->nextStart(true, after, false, false);
    return next != 0 ? QString::number(next) : QString();
}

QString PrgParallelSlalom::getNextBibNumber1()
{
    RunningRace* open = race();
    const ParallelSlalomThread* worker = parallelSlalomThread();
    if (!worker || !open || open->isForerunnerEnabled() || currentRun() == 0)
        return QString();
    const uint run = currentRun();
    StartingListsListModelEx* list = open->startingListModel();
    // The starting list has precedence: if it names a bib for this run, challenge and track, that
    // one is proposed. The search through the events model is only the fallback for a missing list
    // or a result that is empty or not positive.
    const boost::optional<int> listed = list ? list->getBibNumberChallenge(int(run), worker->challengeNumber(), 1)
                                             : boost::none;
    if (listed && *listed > 0) {
        if (StartingListsListModelEx* proxy = open->nextStartingListModel()) {
            // A list already on this run is refreshed, any other is moved to it. Only track 1 does
            // this; getNextBibNumber2 leaves the list as it is.
            if (proxy->run() == QVariant(run))
                proxy->refresh();
            else
                proxy->setRun(run);
        }
        return QString::number(*listed);
    }
    return nextStartAfter({worker->lastBibNumber(), worker->bibNumber(1)});
}

QString PrgParallelSlalom::getNextBibNumber2()
{
    RunningRace* open = race();
    const ParallelSlalomThread* worker = parallelSlalomThread();
    if (!worker || !open || open->isForerunnerEnabled() || currentRun() == 0)
        return QString();
    StartingListsListModelEx* list = open->startingListModel();
    const boost::optional<int> listed =
        list ? list->getBibNumberChallenge(int(currentRun()), worker->challengeNumber(), 2) : boost::none;
    if (listed && *listed > 0)
        return QString::number(*listed);
    // The bib on track 1 comes first, so the proposal for track 2 follows the athlete just entered
    // there: with 12 on track 1 the search goes on after 12. The last bib and track 2's own serve
    // only when track 1 is free.
    return nextStartAfter({worker->bibNumber(1), worker->lastBibNumber(), worker->bibNumber(2)});
}

// --- The dual-lane operations ---

QString PrgParallelSlalom::getTrackColorString(int index) const
{
    // Translated when asked, so that a language chosen later is the one
    // shown.
    switch (index) {
    case 0: return tr("RED");
    case 1: return tr("BLUE");
    default: return QString();
    }
}

QString PrgParallelSlalom::trackColorInitial(int index) const
{
    return getTrackColorString(index).left(1);
}

QString PrgParallelSlalom::getTrackColorHeaderString(int index) const
{
    return trackColorInitial(index);
}

char PrgParallelSlalom::getTrackColorChar(int index) const
{
    const QString name = getTrackColorString(index);
    // An index other than 0 and 1 gives a space. The letter comes from the translated name, and Qt
    // returns a zero character when it does not exist in Latin-1.
    return name.isEmpty() ? ' ' : name.at(0).toLatin1();
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getStartEvent1() const
{
    // withWorker may pass a null worker, so this lambda and those of the getters below test for it
    // and return null, 0, false or an empty result.
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->startEvent(1) : nullptr; });
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getStartEvent2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->startEvent(2) : nullptr; });
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getLastTrackEvent1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->passageEvent(1) : nullptr; });
}

Entities::EntityPtr<Entities::Event> PrgParallelSlalom::getLastTrackEvent2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->passageEvent(2) : nullptr; });
}

qint64 PrgParallelSlalom::getDisplayBaseTime1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->baseTime(1) : 0; });
}

qint64 PrgParallelSlalom::getDisplayBaseTime2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->baseTime(2) : 0; });
}

int PrgParallelSlalom::getTrackRun1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? int(worker->run(1)) : 0; });
}

int PrgParallelSlalom::getTrackRun2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? int(worker->run(2)) : 0; });
}

PrgBaseDual::TrackResult PrgParallelSlalom::getTrackResult1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->result(1) : TrackResult(); });
}

PrgBaseDual::TrackResult PrgParallelSlalom::getTrackResult2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? worker->result(2) : TrackResult(); });
}

uint PrgParallelSlalom::getExcludedA() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? uint(worker->invalidTracks()) : 0; });
}

uint PrgParallelSlalom::getIsDeletedA() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? uint(worker->isDeleted()) : 0; });
}

bool PrgParallelSlalom::isRunningTimeShown1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker && worker->isRunning(1); });
}

bool PrgParallelSlalom::isRunningTimeShown2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker && worker->isRunning(2); });
}

int PrgParallelSlalom::getTrackStatus1() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? int(worker->status(1)) : 0; });
}

int PrgParallelSlalom::getTrackStatus2() const
{
    return withWorker([](const ParallelSlalomThread* worker) { return worker ? int(worker->status(2)) : 0; });
}

qint64 PrgParallelSlalom::convertedChannel(qint64 logicalChannel) const
{
    qint64 channel = logicalChannel;
    // The courses are swapped before a start is read as a finish, so the status checks below
    // concern the track the impulse really belongs to. With blue on the left, a split start and
    // start-like-stop on, QSTART becomes 1, and if track 2 is running the result is 2, its finish.
    if (leftTrackSide() == uint(EventFlags::QPISTA_B))
        channel = swappedCourseChannel(channel, startMode());
    if (!isStartLikeStop())
        return channel;
    // A start impulse counts as the finish only while its own track is running; on a track not yet
    // running it remains a start.
    if (channel == Qiv3Enum::QSTART && isRunningState(getTrackStatus1()))
        return Qiv3Enum::QSTOP;
    if (channel == 1 && isRunningState(getTrackStatus2()))
        return 2;
    return channel;
}

// --- Keys and locked lines ---

RaceState::LineFamily PrgParallelSlalom::lockedLinesTable(RaceState::LineFamily family) const
{
    if (leftTrackSide() != uint(EventFlags::QPISTA_B))
        return family;
    // The families trade places in pairs, start with lap and stop with aux, as the channels do for
    // a split start. The exchange is its own inverse, so applying it twice gives the family back.
    switch (family) {
    case RaceState::StartLines: return RaceState::LapLines;
    case RaceState::LapLines: return RaceState::StartLines;
    case RaceState::StopLines: return RaceState::AuxLines;
    case RaceState::AuxLines: return RaceState::StopLines;
    }
    // A value matching none of the four families is returned unchanged, so the function has a
    // result for every input.
    return family;
}

void PrgParallelSlalom::onHandleLampKey(bool altPressed)
{
    RunningRace* open = race();
    ProgramServices::handleLampKey(open ? open->sema() : nullptr, altPressed);
}

} // namespace Kx::Qiv3::UI
