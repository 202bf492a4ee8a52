/*
 * Turns the configuration code of a swimming race into settings of the race, its boards, its start
 * light and this program. applyProgramCode leads: it sets the shared defaults, looks the code up
 * in the table and calls the config method found there, then stores the race's parameters or reads
 * them back. A config method goes through applyPreset, which sets the configuration property
 * first, because setupConfiguration and assignChannels read it back to choose their values. The
 * config methods can also be called on their own, and then the shared defaults are not set again.
 * Without an open race only the program's own properties change.
 */
#include "prgs/swimming/prgswimming.h"

#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/raceheader.h"
#include "race/runningrace.h"
#include "ranking/resultslistmodel.h"

// The configurations of a swimming race: the defaults every swimming race
// shares, the presets of the nine configuration codes, the lane inputs of
// the line-input pods and the race header.

namespace Kx::Qiv3::UI {

namespace {

using SwimmingConfiguration = CodeConfiguration<SWEnum::Configuration, void (PrgSwimming::*)()>;

// The configuration codes, in the order they are compared.
const SwimmingConfiguration SwimmingCodeConfigurations[] = {
    {"SW_MA", SWEnum::CONFIGURAZIONE_MANUALE, &PrgSwimming::configManual},
    {"SW_A1", SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO, &PrgSwimming::configAuto1Side},
    {"SW_A2", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI, &PrgSwimming::configAuto2Side},
    {"SW_AS", SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI_START, &PrgSwimming::configAuto2SideStart},
    {"SW_M3", SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO, &PrgSwimming::config3Manual1Side},
    {"SW_M6", SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI, &PrgSwimming::config3Manual2Side},
    {"SW_RO", SWEnum::CONFIGURAZIONE_CANOTTAGGIO, &PrgSwimming::configRowing},
    {"SW_RN", SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI, &PrgSwimming::configRowingNoNumber},
    {"SW_CL", SWEnum::CONFIGURAZIONE_CLIMBING, &PrgSwimming::configClimbing},
};

// The boards' display functions: one board of swimming results, or two
// climbing boards.
const QVector<int> SwimmingBoardFunctions{43};
const QVector<int> ClimbingBoardFunctions{22, 22};
constexpr uint SwimmingBoardPauseSeconds = 2;
constexpr qlonglong BoardTickDelayMs = 260;

// The usual race lengths a pool of special lengths starts with, in metres.
const uint StandardSpecialLengths[] = {50, 100, 200, 400, 800, 1500};

// The line-input pods and their radio codes.
constexpr int SwimmingPodCount = 10;
constexpr int PodInputs = 8;
constexpr int RadioPods = 16;
constexpr int RadioInputs = 12;
// Pods and radio blocks both start 16 codes after the one before, though fewer inputs are in use,
// so codes within a block are not contiguous with the next block's.
constexpr int PodStride = 16;
// Added to every lane code of the second pool end. With ten lanes the first end stays within
// 11..100 and the second within 111..200, so the two never meet: the pad of lane 3 is 33 at one
// end and 133 at the other.
constexpr int SecondSideCodeOffset = 100;

// Pod and input both count from 0: input 3 of pod 2 is QPOD0_CODE + 16 * 2 + 3, that is 35 past
// the base.
int swimmingPodInput(int pod, int input)
{
    return Qiv3Enum::QPOD0_CODE + PodStride * pod + input;
}

// The same sum from the radio base: input 9 of block 1 lies 25 past QPOD0_RADIO_CODE.
int swimmingRadioInput(int block, int input)
{
    return Qiv3Enum::QPOD0_RADIO_CODE + PodStride * block + input;
}

// The false-start window of a climbing start light.
constexpr qlonglong ClimbingFalseStartSetTime = 1000;
constexpr qlonglong ClimbingLegalFalseStartTime = 100;

} // namespace

// One configuration's values: absent ones stay as they are.
struct PrgSwimming::Preset
{
    Qiv3Enum::TimePrecision precision;
    // Tenths of the unit from which a time rounds up; 0 cuts off.
    qlonglong roundingTenths;
    // In seconds, as is autoTouchpad; the presets use 5 or 0.
    qlonglong autoManual;
    qlonglong autoTouchpad;
    // In tenths of a second: 3 warns from 0.3 s, 20 from 2 s, and 0 leaves the warning off.
    qlonglong deltaManual;
    // In metres. It must not be 0: setPoolLength refuses that, and the pool length from before
    // would silently stay.
    uint poolLength;
    // With none the operator's choice survives a change of configuration; the manual presets, for
    // example, leave it alone.
    boost::optional<bool> isUsingSpecialLength;
    // Only the two rowing rows give a value, false for the first and true for the one without
    // numbers.
    boost::optional<bool> isAssignRowingEventsOnlyToCurrentRun;
    // The usual lengths, or none at all.
    bool standardSpecialLengths;
    uint totalSides;
};

// The rows are picked by the numeric value of the configuration, so their order must follow the
// enum: 6 and 7 are the rowing rows and 8 is climbing. A new configuration needs its row at the
// matching place.
const PrgSwimming::Preset& PrgSwimming::presetOf(SWEnum::Configuration configuration)
{
    // clang-format off
    // precision, rounding, autoManual, autoTouchpad, deltaManual, pool, specialLength, rowingCurrentRun,
    // standardLengths, sides
    static const Preset presets[] = {
        {Qiv3Enum::TIME_PRECISION_DEC, 5, 0, 0, 0,  25,   boost::none, boost::none, true,  1},
        {Qiv3Enum::TIME_PRECISION_CEN, 0, 5, 5, 3,  25,   false,  boost::none, false, 1},
        {Qiv3Enum::TIME_PRECISION_CEN, 0, 5, 5, 3,  25,   false,  boost::none, false, 2},
        {Qiv3Enum::TIME_PRECISION_CEN, 0, 5, 5, 3,  25,   false,  boost::none, false, 2},
        {Qiv3Enum::TIME_PRECISION_DEC, 5, 0, 0, 20, 25,   boost::none, boost::none, true,  1},
        {Qiv3Enum::TIME_PRECISION_DEC, 5, 0, 0, 20, 25,   boost::none, boost::none, true,  2},
        {Qiv3Enum::TIME_PRECISION_MIL, 0, 0, 0, 0,  500,  boost::none, false,  true,  1},
        {Qiv3Enum::TIME_PRECISION_CEN, 0, 5, 5, 3,  2000, false,  true,   false, 1},
        {Qiv3Enum::TIME_PRECISION_CEN, 0, 5, 5, 3,  25,   false,  boost::none, false, 1},
    };
    // clang-format on
    const int index = int(configuration);
    // A value outside the table gets row 0, the manual preset, instead of reading past the end.
    return presets[index >= 0 && index < int(std::size(presets)) ? index : 0];
}

boost::optional<SWEnum::Configuration> PrgSwimming::configurationOfCode(const QString& code)
{
    // The lookup gives a pointer into the static table, or null for a code that is not in it, so
    // nothing here has to be freed.
    if (const SwimmingConfiguration* entry = codeConfigurationOf(SwimmingCodeConfigurations, code))
        return entry->configuration;
    return boost::none;
}

// The result is true even when no race is open and applyProgramCode has changed nothing.
bool PrgSwimming::applyConfigurationPreset()
{
    applyProgramCode();
    return true;
}

// A new race's sessions are configured again with its first showing.
void PrgSwimming::printOpeningHeader()
{
    // This returns early without a printer, but the session flag below is still cleared for a new
    // race.
    printRaceHeader(true);
    const RunningRace* open = race();
    if (open && open->isNewRace() == Qiv3Enum::NEW_RACE)
        setIsSessionConfigured(false);
}

void PrgSwimming::applyProgramCode()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The defaults come before the preset because the preset overrides some of them:
    // configClimbing replaces the board functions, and setupConfiguration fills the special
    // lengths emptied here.
    setRaceDefaults();
    // The table holds member function pointers, hence the call through this. A code that is not in
    // the table runs no preset, and the race goes on with the shared defaults alone.
    if (const SwimmingConfiguration* entry = codeConfigurationOf(SwimmingCodeConfigurations, raceConfigurationCode()))
        (this->*entry->preset)();
    // Saving has to wait until the preset has run, or a new race would store values that the
    // preset then changes. Loading has to come last too, or the preset would overwrite what the
    // recalled race had stored.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
}

void PrgSwimming::setRaceDefaults()
{
    RunningRace* open = race();
    if (!open)
        return;
    const bool isNew = open->isNewRace() == Qiv3Enum::NEW_RACE;
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset(SwimmingBoardFunctions, isNew);
    open->resetRunForTotal();
    // The reset goes ahead of the four line settings below; after them it would undo them.
    open->resetAllLineStatus();
    open->setPhysic2Logic(Qiv3Enum::QAUX_LINE, Qiv3Enum::QLAP_GENERIC);
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(Qiv3Enum::QLAP2, true);
    if (SerialOutput* serial = open->serial()) {
        // The options are set by name as Qt properties. A misspelt name still compiles and merely
        // adds a dynamic property, so a renamed option has to be changed here by hand.
        for (const char* option :
             {"isTotalTimeOnline", "isSkippedOnline", "isTotalTimeOffline", "isNpNaSqOffline", "isSkippedOffline"})
            serial->setProperty(option, false);
    }
    if (board) {
        board->setStopPause(SwimmingBoardPauseSeconds);
        board->setLapPause(SwimmingBoardPauseSeconds);
    }
    open->setIsMultibase(false);
    open->setDisplayMode(Qiv3Enum::SHOW_MANCHE);
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(true);
    // setupConfiguration clears the lengths again, but it does not run for a code without a
    // preset, which relies on this call.
    clearSpecialLengths();
    if (board) {
        board->setProperty("stopAfterFirstArrival", true);
        board->setTickDelay(BoardTickDelayMs);
    }
    open->setRankType(Qiv3Enum::COMPETITION);
    open->setTieMode(Qiv3Enum::TIE_ARRIVAL_ORDER);
    open->setRankingSubTypeTime(Qiv3Enum::RANK_SUB_TYPE_RUN);
    // Emitted by hand on every call, so that bindings read the ranking type again even if it was
    // the same before.
    emit open->rankingSubTypeTimeChanged();
}

void PrgSwimming::clearSpecialLengths()
{
    // Each slot gets an explicit 0 instead of the table being left empty, so every index from 0 to
    // SpecialLengthSlots - 1 has an entry. The table is then replaced as a whole.
    QMap<int, uint> lengths;
    for (int slot = 0; slot < SwimmingRules::SpecialLengthSlots; ++slot)
        lengths.insert(slot, 0);
    setSpecialLengths(lengths);
}

void PrgSwimming::setupConfiguration()
{
    // The configuration property must already hold the new value, since both the preset here and
    // the channels at the end are chosen from it.
    const Preset& preset = presetOf(configuration());
    if (RunningRace* open = race()) {
        open->setTimePrecision(preset.precision);
        open->setTimeRounding(preset.roundingTenths);
    }
    setAutoManual(preset.autoManual);
    setAutoTouchpad(preset.autoTouchpad);
    setDeltaManual(preset.deltaManual);
    setPoolLength(preset.poolLength);
    if (preset.isUsingSpecialLength)
        setIsUsingSpecialLength(*preset.isUsingSpecialLength);
    if (preset.isAssignRowingEventsOnlyToCurrentRun)
        setIsAssignRowingEventsOnlyToCurrentRun(*preset.isAssignRowingEventsOnlyToCurrentRun);
    // All slots go to 0 first, so that no length of the previous configuration is left in a slot
    // that the standard list does not reach. With the standard lengths, slots 0 to 5 hold 50 to
    // 1500 m and any later slot stays 0.
    clearSpecialLengths();
    if (preset.standardSpecialLengths) {
        QMap<int, uint> lengths = specialLengths();
        int slot = 0;
        for (const uint metres : StandardSpecialLengths)
            lengths.insert(slot++, metres);
        setSpecialLengths(lengths);
    }
    setTotalSides(preset.totalSides);
    // isTwoSides is derived from the side count and announced by this signal; emitting it here
    // refreshes the bindings even when the count stays the same.
    emit isTwoSidesChanged();
    assignChannels();
}

namespace {

// Lane L (1..10) of the automatic pads: a pair of inputs per lane, four
// lanes per pod; the manual button on the even input, the pad on the odd.
void assignPadPairs(QMap<int, int>& map, int podOffset, int codeOffset)
{
    // Lane 6 gives pod 5 / 4 = 1 and pair 2 * (5 % 4) = 2: its button is input 2 with code 16 and
    // its pad input 3 with code 36, before the offsets. Ten lanes take three pods, which is why
    // the second side starts at pod 3.
    for (int lane = 1; lane <= SWEnum::QMAX_CORSIE; ++lane) {
        const int pod = (lane - 1) / 4 + podOffset;
        const int pair = 2 * ((lane - 1) % 4);
        map[swimmingPodInput(pod, pair)] = codeOffset + 10 + lane;
        map[swimmingPodInput(pod, pair + 1)] = codeOffset + 30 + lane;
    }
}

// Two lanes per pod, three inputs each: the odd lane at inputs 0..2, the
// even one at 4..6, with the codes of the three input types given.
void assignTriples(QMap<int, int>& map, int podOffset, int codeOffset, const int (&types)[3])
{
    // Lane 6 gives pod 5 / 2 = 2 and first input 4, so with the types 10, 30 and 50 its inputs 4
    // to 6 carry 16, 36 and 56. Inputs 3 and 7 are never written here. Ten lanes fill five pods,
    // so the second side starts at pod 5 and ends with the last pod.
    for (int lane = 1; lane <= SWEnum::QMAX_CORSIE; ++lane) {
        const int pod = (lane - 1) / 2 + podOffset;
        const int first = (lane % 2 == 1) ? 0 : 4;
        for (int input = 0; input < 3; ++input)
            map[swimmingPodInput(pod, first + input)] = codeOffset + types[input] + lane;
    }
}

// Rowing: each lane's finish (or split) line and the start lines of a pair
// of pods.
void assignRowingPair(QMap<int, int>& map, int firstPod, int finishCode)
{
    // Ten lanes need ten inputs: eight on the first pod and two on the next. All share one code,
    // so the code names the line crossed and not the lane.
    for (int input = 0; input < PodInputs; ++input)
        map[swimmingPodInput(firstPod, input)] = finishCode;
    for (int input : {0, 1})
        map[swimmingPodInput(firstPod + 1, input)] = finishCode;
    // Inputs 4 to 6 of the second pod are not written and keep the unassigned state that
    // assignChannels gave them.
    for (int input : {2, 3, 7})
        map[swimmingPodInput(firstPod + 1, input)] = Qiv3Enum::QSTART;
}

// One radio block holds what a pair of pods does: ten lane inputs with the line's code, then two
// start inputs.
void assignRowingRadio(QMap<int, int>& map, int block, int finishCode)
{
    for (int input = 0; input < 10; ++input)
        map[swimmingRadioInput(block, input)] = finishCode;
    for (int input : {10, 11})
        map[swimmingRadioInput(block, input)] = Qiv3Enum::QSTART;
}

// Four lines of two pods each use pods 0 to 7, and pods 8 and 9 are start inputs throughout. Radio
// blocks 0 to 3 follow the same order of lines, so a change to one list belongs in the other too.
void assignRowing(QMap<int, int>& map)
{
    assignRowingPair(map, 0, Qiv3Enum::QSTOP);
    assignRowingPair(map, 2, Qiv3Enum::QLAP3);
    assignRowingPair(map, 4, Qiv3Enum::QLAP2);
    assignRowingPair(map, 6, Qiv3Enum::QLAP1);
    for (int pod : {8, 9}) {
        for (int input = 0; input < PodInputs; ++input)
            map[swimmingPodInput(pod, input)] = Qiv3Enum::QSTART;
    }
    assignRowingRadio(map, 0, Qiv3Enum::QSTOP);
    assignRowingRadio(map, 1, Qiv3Enum::QLAP3);
    assignRowingRadio(map, 2, Qiv3Enum::QLAP2);
    assignRowingRadio(map, 3, Qiv3Enum::QLAP1);
}

} // namespace

void PrgSwimming::assignChannels()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The work is done on a copy that goes back whole at the end, so the race never gets a
    // half-filled map. Channels outside the pod and radio inputs keep their assignment.
    QMap<int, int> map = open->logicalChannels();
    // Everything is unassigned first because the cases below write only the inputs they use;
    // otherwise inputs of the previous configuration would keep their old codes.
    for (int pod = 0; pod < SwimmingPodCount; ++pod) {
        for (int input = 0; input < PodInputs; ++input)
            map[swimmingPodInput(pod, input)] = Qiv3Enum::QNOT_ASSIGNED;
    }
    for (int block = 0; block < RadioPods; ++block) {
        for (int input = 0; input < RadioInputs; ++input)
            map[swimmingRadioInput(block, input)] = Qiv3Enum::QNOT_ASSIGNED;
    }
    // Each entry is the base of a block of ten codes, one per lane: base 70 gives 71 for lane 1
    // and 80 for lane 10. The bases must stay at least ten apart, or two lanes would share a code.
    static const int ManualTypes[3] = {10, 70, 90};
    static const int AutomaticTypes[3] = {10, 30, 50};
    switch (configuration()) {
    case SWEnum::CONFIGURAZIONE_MANUALE:
        // Lanes 1 to 8 take the eight inputs of pod 0, and lanes 9 and 10 go on to pod 1. Codes 31
        // to 40 are 30 + lane, the same codes assignPadPairs gives the pads.
        for (int input = 0; input < PodInputs; ++input)
            map[swimmingPodInput(0, input)] = 31 + input;
        map[swimmingPodInput(1, 0)] = 39;
        map[swimmingPodInput(1, 1)] = 40;
        break;
    case SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO:
        assignPadPairs(map, 0, 0);
        break;
    case SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI:
        assignPadPairs(map, 0, 0);
        assignPadPairs(map, 3, SecondSideCodeOffset);
        break;
    case SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI_START:
        assignTriples(map, 0, 0, AutomaticTypes);
        assignTriples(map, 5, SecondSideCodeOffset, AutomaticTypes);
        break;
    case SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO:
        assignTriples(map, 0, 0, ManualTypes);
        break;
    case SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI:
        assignTriples(map, 0, 0, ManualTypes);
        assignTriples(map, 5, SecondSideCodeOffset, ManualTypes);
        for (int input = 0; input < 10; ++input)
            map[swimmingRadioInput(0, input)] = Qiv3Enum::QSTOP;
        map[swimmingRadioInput(0, 11)] = Qiv3Enum::QSTART;
        map[swimmingRadioInput(0, 12)] = Qiv3Enum::QSTART;
        break;
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO:
        assignRowing(map);
        break;
    case SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI:
        // Nothing is assigned, so the pod and radio inputs stay as cleared above.
        break;
    case SWEnum::CONFIGURAZIONE_CLIMBING:
        for (int input = 0; input < 4; ++input) {
            // Counts up from QLAP1, so the enum values of the following laps have to be
            // consecutive. The other half of the pod gets 31 to 34, the 30 + lane codes of lanes 1
            // to 4.
            map[swimmingPodInput(0, input)] = Qiv3Enum::QLAP1 + input;
            map[swimmingPodInput(0, input + 4)] = 31 + input;
        }
        break;
    }
    // Rowing is left out because assignRowing writes radio codes of its own, and the rowing
    // without numbers is meant to have none.
    if (!isRowing())
        Utils::copyQuellinChannelsToRadio(map);
    open->setLogicalChannels(map);
}

// --- The presets ---

void PrgSwimming::applyPreset(SWEnum::Configuration value)
{
    setConfiguration(value);
    setupConfiguration();
    // Emitted after the setup, so that whatever reads the configuration again on this signal finds
    // the new values and channels in place.
    emit configurationChanged();
}

void PrgSwimming::configManual()
{
    applyPreset(SWEnum::CONFIGURAZIONE_MANUALE);
}

void PrgSwimming::configAuto1Side()
{
    applyPreset(SWEnum::CONFIGURAZIONE_AUTOMATICO_1_LATO);
}

void PrgSwimming::configAuto2Side()
{
    applyPreset(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI);
}

void PrgSwimming::configAuto2SideStart()
{
    applyPreset(SWEnum::CONFIGURAZIONE_AUTOMATICO_2_LATI_START);
}

void PrgSwimming::config3Manual1Side()
{
    applyPreset(SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO);
}

void PrgSwimming::config3Manual2Side()
{
    applyPreset(SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI);
}

void PrgSwimming::configRowing()
{
    applyPreset(SWEnum::CONFIGURAZIONE_CANOTTAGGIO);
}

// The time sequence lists every impulse, the lanes' auxiliary ones too.
void PrgSwimming::configRowingNoNumber()
{
    applyPreset(SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI);
    if (RunningRace* open = race()) {
        if (ResultsListModel* results = open->resultsModel())
            results->setResultMode(ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX);
    }
    setRightMenuMode(SWEnum::TIME_SEQUENCE);
    emit rightMenuModeChanged();
}

// Climbing runs two boards and the start light's false-start window.
void PrgSwimming::configClimbing()
{
    if (RunningRace* open = race()) {
        // Replaces the single board function set by setRaceDefaults, which is why the defaults
        // must not run after this preset.
        if (BoardOutput* board = open->displayboard())
            board->applyPreset(ClimbingBoardFunctions, open->isNewRace() == Qiv3Enum::NEW_RACE);
        if (StartLight* light = open->sema()) {
            light->setProperty("setTimeFalseStart", ClimbingFalseStartSetTime);
            light->setProperty("legalTimeFalseStart", ClimbingLegalFalseStartTime);
            light->setProperty("logicalChannelFalseStart", uint(Qiv3Enum::QLAP1));
            light->setProperty("logicalChannelBlueFalseStart", uint(Qiv3Enum::QLAP2));
        }
    }
    applyPreset(SWEnum::CONFIGURAZIONE_CLIMBING);
}

// --- The race header ---

void PrgSwimming::printRaceHeader(bool printConfiguration)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    if (printConfiguration)
        printer->printText(0, 0, Utils::getConfigurationName(raceConfigurationCode()) + QStringLiteral("\r\n"));
    if (!printer->isPrintConfiguration())
        return;
    // The texts are translated here, in this class's context. A translation must keep the
    // printf-style placeholder of the second one, which stands for the rounding value.
    RaceHeader::printNetTimesAccuracy(
        *printer, *open, {tr("Net times accuracy"), tr("Round up >=.%1.1u"), tr("Cut off approximation")});
    printer->printMainLines();
    printConfigurationSection(*printer);
}

void PrgSwimming::printConfigurationSection(PrintOutput& printer) const
{
    // A filled table is not enough: the manual presets fill in the standard lengths without
    // switching special lengths on, and then nothing is printed.
    if (isUsingSpecialLength() && isOnlyManual())
        printer.printSpecialLengths(specialLengths());
}

} // namespace Kx::Qiv3::UI
