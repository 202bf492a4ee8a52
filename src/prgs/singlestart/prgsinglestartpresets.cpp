// The presets of the single-start and group-start configuration codes: the
// values that suit each sport, written before a new race stores its
// parameters or a recalled race reads its own back.
#include "prgs/singlestart/prgsinglestart.h"

#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "events/boardoutput.h"
#include "events/printoutput.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// One row of the presets table; an empty value leaves what the race or the
// program holds.
struct PrgSingleStart::PresetValues
{
    Qiv3Enum::TimePrecision precision;
    // Raw threshold that setPrecision converts into tenths of the precision's unit before the race
    // gets it; 0 gives a rounding of 0.
    qint64 thresholdTicks;
    // With SHOW_TOTAL, a withdrawn start purges the athlete's finish ranking for each run that
    // counts for the total, not just for the ranked run.
    Qiv3Enum::DisplayMode displayMode;
    bool printCrono;
    bool printAllNetTimesAtStop;
    // While on, SingleStartEventNotifier has the stop worker recompute its numbers for a new
    // starter even when that bib isn't the one the start worker expects.
    bool stopAutoSearch;
    bool stopAutoStore;
    bool startAutoSearch;
    bool gap;
    // In LAP_MODE_MANUAL a lap waits for a number and belongs to the competitor at the stop
    // worker; see awaitsLapNumber and awaitedCompetitor.
    SIEnum::LapMode lapMode;
    // isGundersen and isReferenceTimeGundersen take the same value.
    boost::optional<bool> gundersen;
    Qiv3Enum::TieMode tieMode;
    bool displayboardInEditMenu;
    boost::optional<Qiv3Enum::SpeedMaxRange> speedMaxRange;
    boost::optional<Qiv3Enum::LastLapsMode> lastLapsMode;
    // 0 is a real value and is written to the race; only Keep leaves the race's own number alone.
    boost::optional<uint> lapToBeStop;
    bool clearGroupLaps;
    // Keep ends up as false when called from applyConfiguration, because applyCommonPreset has
    // just cleared the flag.
    boost::optional<bool> showRankLap;
};

namespace {

using P = Qiv3Enum;
using S = SIEnum;
constexpr bool On = true;
constexpr bool Off = false;
// Converts to an empty optional of whichever type the field has, so one word serves all the
// optional columns.
const auto Keep = boost::none;

struct NamedPreset
{
    const char* code;
    void (PrgSingleStart::*preset)();
};

// The codes are compared in this order; the first equal one counts.
const NamedPreset PresetsOfCodes[] = {
    {"SI_AS", &PrgSingleStart::configAlpineSki},
    {"SI_CY", &PrgSingleStart::configIndividualCyclingTrack},
    {"SI_EN", &PrgSingleStart::configEndurance},
    {"SI_NS", &PrgSingleStart::configNordicSki},
    {"SI_PU", &PrgSingleStart::configGundersen},
    {"SI_RE", &PrgSingleStart::configRelay},
    {"SI_TR", &PrgSingleStart::configTraining},
    {"GS_CY", &PrgSingleStart::configIndividualCyclingTrack},
    {"GS_EN", &PrgSingleStart::configEndurance},
    {"GS_GE", &PrgSingleStart::configGeneric},
    {"GS_MA", &PrgSingleStart::configMarathon},
    {"GS_NS", &PrgSingleStart::configNordicSki},
    {"GS_RE", &PrgSingleStart::configRelay},
};

} // namespace

// Follows race, entity and configuration in turn; a missing link gives a null string, which equals
// no code in the table, so only the common preset is applied.
QString PrgSingleStart::configurationCode() const
{
    const RunningRace* open = race();
    const Entities::EntityPtr<Entities::Race> entity = open ? open->race() : nullptr;
    const Entities::EntityPtr<Entities::Configuration> configuration = entity ? entity->idConfiguration() : nullptr;
    return configuration ? configuration->idConfiguration() : QString();
}

void PrgSingleStart::applyConfiguration()
{
    RunningRace* open = race();
    if (!open)
        return;
    const QString code = configurationCode();
    // Has to run before the sport's preset: its line reset would undo the generic lap channel that
    // configRelay enables, and it would clear a rank-lap flag already set.
    applyCommonPreset();
    for (const NamedPreset& preset : PresetsOfCodes) {
        if (code == QLatin1String(preset.code)) {
            (this->*preset.preset)();
            break;
        }
    }
    // Comes after the presets so that loaded parameters replace them; loading first would let the
    // presets overwrite a recalled race. As init() marks the race OLD_RACE, a later call takes the
    // loading branch.
    if (open->isNewRace() == Qiv3Enum::NEW_RACE)
        open->saveRaceParameters();
    else
        open->loadRaceParameters();
    emit isShowRankLapChanged();
}

void PrgSingleStart::applyCommonPreset()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The reset clears the way for the four lines enabled next, so it must stay ahead of them.
    open->resetAllLineStatus();
    open->setLineStatusStart(Qiv3Enum::QSTART, true);
    open->setLineStatusLap(Qiv3Enum::QLAP1, true);
    open->setLineStatusStop(Qiv3Enum::QSTOP, true);
    open->setLineStatusAux(2, true);
    // Announced once applyConfiguration is done.
    m_isShowRankLap.store(false);
    open->setIsDisplayEventLockedWithPopup(true);
}

void PrgSingleStart::setPrecision(Qiv3Enum::TimePrecision precision, qint64 thresholdTicks)
{
    RunningRace* open = race();
    if (!open)
        return;
    open->setTimePrecision(precision);
    const qint64 unit = RaceParameters::unitOfPrecision(precision);
    // Multiplying before the integer division keeps the tenths: with a unit of 10000, a threshold
    // of 5000 gives 5, whereas dividing first would give 0. A zero unit is caught to avoid
    // dividing by it.
    open->setTimeRounding(unit == 0 ? 0 : thresholdTicks * 10 / unit);
}

// The presets write the values directly: no change signal, no race setting.
void PrgSingleStart::applyPreset(const PresetValues& values)
{
    RunningRace* open = race();
    if (!open)
        return;
    setPrecision(values.precision, values.thresholdTicks);
    open->setDisplayMode(values.displayMode);
    if (PrintOutput* printer = open->printer())
        printer->setIsPrintCrono(values.printCrono);
    setIsPrintAllNetTimesAtStop(values.printAllNetTimesAtStop);
    setIsStopAutoSearch(values.stopAutoSearch);
    setIsStopAutoStore(values.stopAutoStore);
    setIsStartAutoSearch(values.startAutoSearch);
    open->setIsGapEnabled(values.gap);
    m_lapMode.store(values.lapMode);
    // Tests whether a value is present, not whether it is true: a row with Off enters here and
    // writes false to both settings.
    if (values.gundersen) {
        m_isGundersen.store(*values.gundersen);
        setIsReferenceTimeGundersen(*values.gundersen);
    }
    open->setTieMode(values.tieMode);
    setIsDisplayboardActiveInEditMenu(values.displayboardInEditMenu);
    if (values.speedMaxRange)
        open->setSpeedMaxRange(*values.speedMaxRange);
    if (values.lastLapsMode)
        setLastLapsMode(*values.lastLapsMode);
    if (values.lapToBeStop)
        open->setLapToBeStop(*values.lapToBeStop);
    if (values.clearGroupLaps) {
        if (GroupsListModelEx* groups = open->groupsModel())
            groups->clearTotalLaps();
    }
    if (values.showRankLap)
        m_isShowRankLap.store(*values.showRankLap);
}

// clang-format off
// precision, threshold, display, crono, netAll, stopSearch, stopStore, startSearch, gap, lapMode, gundersen,
// tie, dispEdit, speed, lastLaps, toStop, clearLaps, rankLap

void PrgSingleStart::configAlpineSki()
{
    // The values are matched to PresetValues by position alone. Neighbouring flags are all bool,
    // so swapping two still compiles; a new field needs its place in every row.
    applyPreset({P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, On, On, Off, On, Off, S::LAP_MODE_AUTO, Off,
                 P::TIE_FIRST_HIGHER, On, Keep, Keep, Keep, false, Keep});
    RunningRace* open = race();
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    // The hook itself may be unset, so it is tested before it is called.
    const bool isVarnok = application && application->versionType
                          && application->versionType() == Qiv3Enum::VARNOK_VERSION;
    if (!open || !isVarnok)
        return;
    constexpr qint64 BoardTickDelay = 20000;
    // Replaces the hundredths just written by the row, as the gap setting below replaces its Off;
    // both must therefore follow applyPreset.
    setPrecision(P::TIME_PRECISION_MIL);
    setIsBreakLineAfterEvent(true);
    open->setIsGapEnabled(true);
    if (BoardOutput* board = open->displayboard())
        board->setTickDelay(BoardTickDelay);
}

void PrgSingleStart::configCycling()
{
    applyPreset({P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
                 P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, On});
}

void PrgSingleStart::configEndurance()
{
    // Along with the row, the current run becomes 0, which makes SingleStartEventNotifier's
    // isRunOf accept an event of any run.
    applyPreset({P::TIME_PRECISION_CEN, 0, P::SHOW_MANCHE, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Off,
                 P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 0U, true, Keep});
    // The race's own setter would store the run and rank again: a preset
    // only sets the value.
    if (RunningRace* open = race())
        static_cast<RaceParameters*>(open)->setCurrentRun(0);
}

void PrgSingleStart::configGeneric()
{
    applyPreset({P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, On, Off, Off, Off, Off, S::LAP_MODE_MANUAL, Keep,
                 P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, Keep});
}

void PrgSingleStart::configGundersen()
{
    // The only row that turns on the gap and the Gundersen flags.
    applyPreset({P::TIME_PRECISION_DEC, 0, P::SHOW_MANCHE, On, Off, On, Off, On, On, S::LAP_MODE_AUTO, On,
                 P::TIE_FIRST_LOWER, On, Keep, P::NO_TAKE_LAPS, 0U, true, On});
}

void PrgSingleStart::configIndividualCyclingTrack()
{
    applyPreset({P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, On, On, Off, On, Off, S::LAP_MODE_AUTO, Off,
                 P::TIE_FIRST_HIGHER, Off, Keep, Keep, Keep, false, Keep});
    setIsLockKeyDeleteEvent(true);
}

void PrgSingleStart::configMarathon()
{
    // The only row with a threshold other than 0, so the only one whose rounding depends on the
    // unit of its precision.
    applyPreset({P::TIME_PRECISION_SEC, 5000, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
                 P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, On});
}

void PrgSingleStart::configNordicSki()
{
    applyPreset({P::TIME_PRECISION_DEC, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_AUTO, Off,
                 P::TIE_FIRST_LOWER, On, Keep, P::NO_TAKE_LAPS, 0U, false, On});
}

void PrgSingleStart::configRegularity()
{
    applyPreset({P::TIME_PRECISION_CEN, 0, P::SHOW_TOTAL, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Keep,
                 P::TIE_FIRST_HIGHER, On, P::KM_M, P::NO_TAKE_LAPS, 0U, true, Keep});
}

void PrgSingleStart::configRelay()
{
    applyPreset({P::TIME_PRECISION_DEC, 0, P::SHOW_MANCHE, On, Off, Off, Off, On, Off, S::LAP_MODE_MANUAL, Off,
                 P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 4U, false, On});
    RunningRace* open = race();
    if (!open)
        return;
    open->setIsCronoCut(true);
    // Works on a copy of the map and hands it back whole; the two inserts replace those keys and
    // leave the other channels as they were.
    QMap<int, int> channels = open->logicalChannels();
    channels.insert(Qiv3Enum::QLAP_LINE, Qiv3Enum::QLAP_GENERIC);
    channels.insert(Qiv3Enum::QLAP_KEY, Qiv3Enum::QLAP_GENERIC);
    open->setLogicalChannels(channels);
    // The common preset enabled QLAP1 as its lap channel, so the generic one that both lap inputs
    // now lead to is enabled here.
    open->setLineStatusLap(Qiv3Enum::QLAP_GENERIC, true);
}

void PrgSingleStart::configTraining()
{
    // The only row that stores stops automatically and the only one that turns the crono printing
    // off.
    applyPreset({P::TIME_PRECISION_CEN, 0, P::SHOW_MANCHE, Off, On, On, On, On, Off, S::LAP_MODE_AUTO, Off,
                 P::TIE_FIRST_HIGHER, On, Keep, P::NO_TAKE_LAPS, 0U, true, Keep});
}
// clang-format on

} // namespace Kx::Qiv3::UI
