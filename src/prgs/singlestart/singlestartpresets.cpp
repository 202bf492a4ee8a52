/*
 * Sets up a single-start race from its configuration code and prints the resulting settings as the
 * race header. The code selects a configuration, whose row of values goes to the open race, the
 * program and the printer; a few configurations then get an extra step that may override the row.
 * Common settings are applied before the row, because a row may leave a value as it finds it. A
 * new race saves the outcome, any other loads its own parameters over it. Without an open race
 * nothing is applied or printed.
 */
#include "prgs/singlestart/singlestartpresets.h"

#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "prgs/programframe/configurationcode.h"
#include "prgs/programframe/raceheader.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// One row of the presets table; an empty value leaves what the race or the
// program holds.
struct SingleStartPresets::PresetValues
{
    // The fields are filled by position from the table in presetValuesOf, so a change of their
    // order here must be made in each row there. Neighbouring bools would swap without a compile
    // error.
    Qiv3Enum::TimePrecision precision;
    // In the same ticks as the unit of the precision; setPrecision turns it into tenths of that
    // unit.
    qint64 thresholdTicks;
    Qiv3Enum::DisplayMode displayMode;
    bool printCrono;
    bool printAllNetTimesAtStop;
    bool stopAutoSearch;
    bool stopAutoStore;
    bool startAutoSearch;
    bool gap;
    SIEnum::LapMode lapMode;
    // isGundersen and isReferenceTimeGundersen take the same value.
    boost::optional<bool> gundersen;
    // Not optional, like the other plain fields: each configuration with a row overwrites it.
    Qiv3Enum::TieMode tieMode;
    bool displayboardInEditMenu;
    boost::optional<Qiv3Enum::SpeedMaxRange> speedMaxRange;
    boost::optional<Qiv3Enum::LastLapsMode> lastLapsMode;
    // Zero and empty differ: 0U writes a zero to the race, empty leaves the number it has. The
    // direct filing of laps falls back on this number when there is no groups model.
    boost::optional<uint> lapToBeStop;
    // False leaves the groups' total laps alone; true clears them if the race has a groups model.
    bool clearGroupLaps;
    // When empty, the false that applyCommonPreset stored stays in force.
    boost::optional<bool> showRankLap;
};

namespace {

using P = Qiv3Enum;
using S = SIEnum;
constexpr bool On = true;
constexpr bool Off = false;
// Stands for an empty optional. In an optional bool column Off writes false, whereas Keep writes
// nothing; columns of plain type cannot take it.
const auto Keep = boost::none;

using Configuration = SingleStartPresets::Configuration;

// Several codes may lead to one configuration, as SI_NS and GS_NS both do to NordicSki.
struct CodePreset
{
    const char* code;
    Configuration configuration;
};

// The codes are compared in this order; the first equal one counts.
const CodePreset PresetsOfCodes[] = {
    {"SI_AS", Configuration::AlpineSki},
    {"SI_CY", Configuration::IndividualCyclingTrack},
    {"SI_EN", Configuration::Endurance},
    {"SI_NS", Configuration::NordicSki},
    {"SI_PU", Configuration::Gundersen},
    {"SI_RE", Configuration::Relay},
    {"SI_TR", Configuration::Training},
    {"GS_CY", Configuration::IndividualCyclingTrack},
    {"GS_EN", Configuration::Endurance},
    {"GS_GE", Configuration::Generic},
    {"GS_MA", Configuration::Marathon},
    {"GS_NS", Configuration::NordicSki},
    {"GS_RE", Configuration::Relay},
};

// The race header on the receipt printer.

constexpr uint Mode = 1;
constexpr uint Attribute = 2;
const QString LineEnd = QStringLiteral("\r\n");

} // namespace

QString SingleStartPresets::configurationCode() const
{
    return configurationCodeOf(m_program.race());
}

// Builds the settings in layers, each able to replace the one before: common values, the row of
// the code, the extra step of the configuration, and for a race that is not new the parameters it
// loads. A code that is not in the table gets the common values without a row.
void SingleStartPresets::applyConfiguration()
{
    RunningRace* open = m_program.race();
    if (!open)
        return;
    const QString code = configurationCode();
    applyCommonPreset();
    for (const CodePreset& preset : PresetsOfCodes) {
        if (code == QLatin1String(preset.code)) {
            applyPreset(preset.configuration);
            break;
        }
    }
    // Must follow the presets: a new race saves them as its first parameters, and for another race
    // the load has to come last or the presets would overwrite what it loaded.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
    // The presets write the flag straight to its store without a signal, so listeners are told
    // once here, when the final value stands, and not of the false in between.
    emit m_program.isShowRankLapChanged();
}

// Has to run before applyPreset. It sets the rank lap flag to false, which AlpineSki keeps and
// NordicSki then turns to true; run afterwards, it would undo the row.
void SingleStartPresets::applyCommonPreset()
{
    RunningRace* open = m_program.race();
    if (!open)
        return;
    // Clears the status of the lines first, so that none enabled for an earlier configuration
    // stays on beside the four enabled below.
    open->resetAllLineStatus();
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(2, true);
    // Announced once applyConfiguration is done.
    m_program.m_isShowRankLap.store(false);
    open->setIsDisplayEventLockedWithPopup(true);
}

void SingleStartPresets::setPrecision(Qiv3Enum::TimePrecision precision, qint64 thresholdTicks)
{
    RunningRace* open = m_program.race();
    if (!open)
        return;
    open->setTimePrecision(precision);
    // The rounding is the threshold in tenths of the precision's unit: a threshold of half a unit
    // gives 5, a quarter gives 2 because the division truncates, and 0 gives 0. Multiplying first
    // matters, since a threshold below one unit would otherwise always divide to 0. A unit of 0 is
    // caught before the division.
    const qint64 unit = RaceParameters::unitOfPrecision(precision);
    open->setTimeRounding(unit == 0 ? 0 : thresholdTicks * 10 / unit);
}

// The presets write the values directly: no change signal, no race setting.
void SingleStartPresets::applyPresetValues(const PresetValues& values)
{
    RunningRace* open = m_program.race();
    if (!open)
        return;
    setPrecision(values.precision, values.thresholdTicks);
    open->setDisplayMode(values.displayMode);
    // The printer belongs to the race and may be absent; its setting is then passed over while the
    // remaining values are still applied.
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(values.printCrono);
    m_program.setIsPrintAllNetTimesAtStop(values.printAllNetTimesAtStop);
    m_program.setIsStopAutoSearch(values.stopAutoSearch);
    m_program.setIsStopAutoStore(values.stopAutoStore);
    m_program.setIsStartAutoSearch(values.startAutoSearch);
    open->setIsGapEnabled(values.gap);
    m_program.m_lapMode.store(values.lapMode);
    // One column drives two settings so that they cannot drift apart through a preset; an empty
    // value leaves both.
    if (values.gundersen) {
        m_program.m_isGundersen.store(*values.gundersen);
        m_program.setIsReferenceTimeGundersen(*values.gundersen);
    }
    open->setTieMode(values.tieMode);
    m_program.setIsDisplayboardActiveInEditMenu(values.displayboardInEditMenu);
    if (values.speedMaxRange)
        open->setSpeedMaxRange(*values.speedMaxRange);
    if (values.lastLapsMode)
        m_program.setLastLapsMode(*values.lastLapsMode);
    if (values.lapToBeStop)
        open->setLapToBeStop(*values.lapToBeStop);
    if (values.clearGroupLaps) {
        if (GroupsListModelEx* groups = open->groupsModel())
            groups->clearTotalLaps();
    }
    if (values.showRankLap)
        m_program.m_isShowRankLap.store(*values.showRankLap);
}

// The row goes first because an extra step may replace its values: the alpine ski step can turn
// the hundredths of the row into thousandths and its gap from off to on. A configuration without a
// row still reaches the switch.
void SingleStartPresets::applyPreset(Configuration configuration)
{
    if (const PresetValues* values = presetValuesOf(configuration))
        applyPresetValues(*values);
    switch (configuration) {
    case Configuration::AlpineSki: delayAlpineSkiBoard(); break;
    case Configuration::Endurance: resetEnduranceRun(); break;
    case Configuration::IndividualCyclingTrack: lockDeleteKeyOnCyclingTrack(); break;
    case Configuration::Relay: sendRelayLapsToTheGenericLap(); break;
    default: break;
    }
}

// Returns a pointer into a static table, which stays valid after the call and is not the caller's
// to delete; null when the configuration has no row.
const SingleStartPresets::PresetValues* SingleStartPresets::presetValuesOf(Configuration configuration)
{
    struct Preset
    {
        Configuration configuration;
        PresetValues values;
    };
    // clang-format off
    // precision, threshold, display, crono, netAll, stopSearch, stopStore, startSearch, gap, lapMode, gundersen,
    // tie, dispEdit, speed, lastLaps, toStop, clearLaps, rankLap
    static const Preset Presets[] = {
        {Configuration::AlpineSki,
         {P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, On, On, Off, On, Off, S::LAP_MODE_AUTO, Off,
          P::TIE_FIRST_HIGHER, On, Keep, Keep, Keep, false, Keep}},
        {Configuration::Cycling,
         {P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
          P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, On}},
        {Configuration::Endurance,
         {P::TIME_PRECISION_CEN, 0, P::SHOW_MANCHE, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Off,
          P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 0U, true, Keep}},
        {Configuration::Generic,
         {P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, On, Off, Off, Off, Off, S::LAP_MODE_MANUAL, Keep,
          P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, Keep}},
        {Configuration::Gundersen,
         {P::TIME_PRECISION_DEC, 0, P::SHOW_MANCHE, On, Off, On, Off, On, On, S::LAP_MODE_AUTO, On,
          P::TIE_FIRST_LOWER, On, Keep, P::NO_TAKE_LAPS, 0U, true, On}},
        {Configuration::IndividualCyclingTrack,
         {P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, On, On, Off, On, Off, S::LAP_MODE_AUTO, Off,
          P::TIE_FIRST_HIGHER, Off, Keep, Keep, Keep, false, Keep}},
        {Configuration::Marathon,
         {P::TIME_PRECISION_SEC, 5000, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
          P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, On}},
        {Configuration::NordicSki,
         {P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_AUTO, Off,
          P::TIE_FIRST_LOWER, On, Keep, P::NO_TAKE_LAPS, 0U, false, On}},
        {Configuration::Regularity,
         {P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
          P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, Keep}},
        {Configuration::Relay,
         {P::TIME_PRECISION_DEC, 0, P::SHOW_MANCHE, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Off,
          P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 4U, false, On}},
        {Configuration::Training,
         {P::TIME_PRECISION_CEN, 0, P::SHOW_MANCHE, Off, On, On, On, On, Off, S::LAP_MODE_AUTO, Off,
          P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 0U, true, Keep}},
    };
    // clang-format on
    for (const Preset& preset : Presets) {
        // The first row of a configuration wins, so a second row for the same one would have no
        // effect.
        if (preset.configuration == configuration)
            return &preset.values;
    }
    return nullptr;
}

// The edition that asks for it (VARNOK_VERSION) times alpine ski to the
// millisecond, with the gap, a line break after each event and a board
// delay.
void SingleStartPresets::delayAlpineSkiBoard()
{
    RunningRace* open = m_program.race();
    // The shared pointer is held in a local so that the hooks stay alive while their function is
    // tested and called. Missing hooks or a missing version function count as another edition,
    // which leaves the row's values in place.
    const std::shared_ptr<const PrgSingleStart::ApplicationHooks> application = m_program.hooks();
    const bool isVarnok = application && application->versionType
                          && application->versionType() == Qiv3Enum::VARNOK_VERSION;
    if (!open || !isVarnok)
        return;
    constexpr qint64 BoardTickDelay = 20000;
    // Replaces the precision from the row, and with it the rounding, which setPrecision computes
    // anew for the finer unit.
    setPrecision(P::TIME_PRECISION_MIL);
    m_program.setIsBreakLineAfterEvent(true);
    open->setIsGapEnabled(true);
    if (BoardOutput* board = open->displayboard())
        board->setTickDelayTicks(BoardTickDelay);
}

// The race's own setter would store the run and rank again: a preset only
// sets the value.
void SingleStartPresets::resetEnduranceRun()
{
    // The cast selects the base class setter instead of the race's own, which works as long as
    // that function is not virtual. With run 0 the direct filing of a start searches the run for
    // the bib itself.
    if (RunningRace* open = m_program.race())
        static_cast<RaceParameters*>(open)->setCurrentRun(0);
}

void SingleStartPresets::lockDeleteKeyOnCyclingTrack()
{
    m_program.setIsLockKeyDeleteEvent(true);
}

// A relay rounds its running times off, and its laps, from the line and
// from the key, go to the generic lap.
void SingleStartPresets::sendRelayLapsToTheGenericLap()
{
    RunningRace* open = m_program.race();
    if (!open)
        return;
    open->setIsCronoCut(true);
    // Works on a copy of the map and writes it back, so the channels of other inputs survive;
    // insert replaces an entry that already exists for the line or the key.
    QMap<int, int> channels = open->logicalChannels();
    channels.insert(Qiv3Enum::QLAP_LINE, Qiv3Enum::QLAP_GENERIC);
    channels.insert(Qiv3Enum::QLAP_KEY, Qiv3Enum::QLAP_GENERIC);
    open->setLogicalChannels(channels);
    // The common preset enables just the first lap, so the generic lap that both inputs now lead
    // to needs its own line status.
    open->setLineStatusLap(Qiv3Enum::QLAP_GENERIC, true);
}

// --- The race header ---

void SingleStartPresets::printHeader(bool printConfigurationName)
{
    RunningRace* open = m_program.race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    // Comes before the test of the printer's configuration setting: the name can be printed even
    // where the rest of the header is switched off.
    if (printConfigurationName)
        printer->printText(0, 0, Utils::getConfigurationName(configurationCode()) + LineEnd);
    if (!printer->isPrintConfiguration())
        return;
    RaceHeader::printNetTimesAccuracy(*printer, *open,
                                      {PrgSingleStart::tr("Net times accuracy"), PrgSingleStart::tr("Round up >=.%1.1u"),
                                       PrgSingleStart::tr("Cut off approximation")});
    // The line appears just when the running times are cut, as the relay preset sets it; nothing
    // is printed for the opposite case.
    if (open->isCronoCut())
        printer->printText(Mode, Attribute, PrgSingleStart::tr("Round off chrono.=Yes") + LineEnd);
    printer->printMainLines();
    m_program.printConfigurationSection(*printer);
}

// The values are passed by position, five of them bools in a row before the last laps mode, so
// their order must match the structure that the printer expects.
void PrgSingleStart::printConfigurationSection(PrintOutput& printer) const
{
    printer.printSingleStartConfiguration({isStartAutoSearch(), isStopAutoSearch(), isStopAutoStore(),
                                           isLockKeyDeleteEvent(), isPrintAllNetTimesAtStop(),
                                           isBreakLineAfterEvent(), int(lastLapsMode())});
}

} // namespace Kx::Qiv3::UI
