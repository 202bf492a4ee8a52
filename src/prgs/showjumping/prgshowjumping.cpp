/*
 * Holds the settings of a show jumping race, answers questions about its runs and passes operator
 * actions on to the worker thread. The live properties describe the current run, while the run
 * definitions model keeps a copy for each folded run. loadRunSettings() brings a run's copy into
 * the properties, writeRunSettings() writes the properties back, and the getters that take a run
 * choose between the two through runValue(). Questions about the round on course go to the worker
 * and get a neutral answer when there is none. The table texts and the model pointer each have a
 * mutex of their own.
 */
#include "prgs/showjumping/prgshowjumping.h"

#include "core/entities/event.h"
#include "core/entities/rundefinition.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "core/showjumpingruns.h"
#include "events/boardoutput.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "racedata/runparameters.h"
#include "ranking/rankingslistmodelex.h"

#include <QJsonObject>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using P = Qiv3Enum;
using ShowJumpingRuns::fold;

// The race setting that stores the property of the numbered quick-entry
// value (index 0 is number 1).
QString quickEntryKey(const char* propertyStem, int index)
{
    // The setting is found through its property name: stem "availablePenalty" with index 1 gives
    // "availablePenalty2", whose row holds the key "AvailablePenalty2". A name without a row gives
    // a null string, so the numbered rows in settingKeys() must keep these names.
    const QByteArray property = QByteArray(propertyStem) + QByteArray::number(index + 1);
    for (const SettingKey& key : PrgShowJumping::settingKeys()) {
        if (property == key.property)
            return QLatin1String(key.key);
    }
    return QString();
}

// The radio blocks whose codes the show jumping channel map covers, in the
// order they are mapped: the code's offset in its block gives its channel.
constexpr int RadioBlockBases[] = {P::QRADIO_CODE,   P::QRADIO2_CODE,  P::QRADIO_SER_A,
                                   P::QRADIO_SER_B,  P::QRADIO_SER_C,  P::QBT_DEVICE_CODE};
// Codes in each block; setDefaultSettings() maps offsets 0 to 15 of every base listed above.
constexpr int RadioBlockSize = 16;

// Offsets 3 to 13 keep their own number as the channel, so offset 5 gives channel 5. Only the two
// ends of a block have fixed roles: 0 starts, 1 and 2 share one lap channel, 14 is the other lap
// channel and 15 stops.
uint radioChannelOf(int offset)
{
    switch (offset) {
    case 0: return P::QSTART;
    case 1:
    case 2: return P::QLAP2;
    case 14: return P::QLAP1;
    case 15: return P::QSTOP;
    default: return uint(offset);
    }
}

// The hold-off of the lap line, in ticks.
constexpr qint64 LapLineHoldoffTicks = TicksPerSecond;
constexpr uint BoardStopPauseSeconds = 8;
constexpr uint BoardLapPauseSeconds = 4;
constexpr qint64 BoardTickDelayTicks = 20000;

} // namespace

// The race value under which setForerunner() keeps the bib that was current before the forerunner,
// to restore it when the forerunner is switched off.
const QString PrgShowJumping::BibNumberBeforeForerunnerKey = QStringLiteral("BibNumberBeforeForerunner");

PrgShowJumping::PrgShowJumping(RunningRace* race, QObject* parent) : ProgramFrame(race, parent)
{
    // Qt can carry these enumerations through queued connections between threads only once they
    // are registered by name.
    qRegisterMetaType<SJEnum::Status>("SJEnum::Status");
    qRegisterMetaType<SJEnum::UiStatus>("SJEnum::UiStatus");
}

PrgShowJumping::~PrgShowJumping()
{
    qCDebug(lcPrgs) << "********Init ~PrgShowJumping********";
    // Called here and not left to the base destructor: by then this class's members would be
    // destroyed and virtual calls would no longer reach its overrides.
    closeBeforeDerivedGoes();
    qCDebug(lcPrgs) << "********~PrgShowJumping********";
}

QStringList PrgShowJumping::publishedNames()
{
    return {QStringLiteral("prgShowJumping")};
}

const SettingKeys& PrgShowJumping::settingKeys()
{
    using K = SettingKind;
    // Each row gives the stored key, the property name, the kind and the default, whose literal
    // suffix follows the kind (60LL for LongLong, 0U for UInt). The units differ: MaxTime counts
    // whole seconds, while SecondsForPoint counts ticks, as getPenaltyMaxTime() uses them. The
    // table is built once, on the first call.
    static const SettingKeys keys{
        {"ConcourseType", "concourseType", K::Long32, int(SJEnum::ONE_PHASE)},
        {"PhaseRankType", "phaseRankType", K::Long32, int(SJEnum::BASED_ON_2ND_PHASE)},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, true},
        {"TableFISE", "tableFISE", K::Text, QStringLiteral("A")},
        {"TableFISE2", "tableFISE2", K::Text, QStringLiteral("A")},
        {"StartTime", "startTime", K::LongLong, DefaultStartTime},
        {"StartTime2", "startTime2", K::LongLong, DefaultStartTime},
        {"MaxTime", "maxTime", K::LongLong, 60LL},
        {"MaxTime2", "maxTime2", K::LongLong, 60LL},
        {"TimeLimit", "timeLimit", K::LongLong, 120LL},
        {"TimeLimit2", "timeLimit2", K::LongLong, 120LL},
        {"CoeffMaxTime", "coeffMaxTime", K::Double, 1.0},
        {"CoeffMaxTime2", "coeffMaxTime2", K::Double, 1.0},
        {"TypeOfStop", "typeOfStop", K::UInt, 65535U},
        {"TypeOfStop1", "typeOfStop1", K::UInt, 65535U},
        {"TypeOfStart2", "typeOfStart2", K::UInt, 0U},
        {"IsTakeDelayAfterCountdown", "isTakeDelayAfterCountdown", K::Bool, true},
        {"IsDeletedAfterPhase1", "isDeletedAfterPhase1", K::Bool, true},
        {"IsNoWaitCountdown", "isNoWaitCountdown", K::Bool, false},
        {"AddPreviousRuns", "addPreviousRuns", K::Long32, int(SJEnum::NO_ADD_TIMES)},
        {"IsTakeDisqualified", "isTakeDisqualified", K::Bool, false},
        {"IsSubtractPenaltyIfMaxTime", "isSubtractPenaltyIfMaxTime", K::Bool, false},
        {"IsTakePointForPhase2", "isTakePointForPhase2", K::Bool, false},
        {"IsEqualPenaltyEqualRank", "isEqualPenaltyEqualRank", K::Bool, false},
        {"IsEqualPenaltyEqualRankFirstPhase", "isEqualPenaltyEqualRankFirstPhase", K::Bool, false},
        {"IsClockAdvise", "isClockAdvise", K::Bool, true},
        {"MaxNumberInRank", "maxNumberInRank", K::UInt, 0U},
        {"IsShowPenaltyOnDisplayboard", "isShowPenaltyOnDisplayboard", K::Bool, true},
        {"SecondsForPoint", "secondsForPoint", K::LongLong, TicksPerSecond},
        {"SecondsForPoint2", "secondsForPoint2", K::LongLong, TicksPerSecond},
        {"IsAddTimeCorrectionAtEnd", "isAddTimeCorrectionAtEnd", K::Bool, false},
        {"IsShowCountdownOnDisplayboard", "isShowCountdownOnDisplayboard", K::Bool, true},
        {"AddPenaltyTableC", "addPenaltyTableC", K::Long32, int(SJEnum::ADD_TABLE_C_IMMEDIATLY)},
        {"IsPenaltyFromTolmar", "isPenaltyFromTolmar", K::Bool, false},
        {"IsNewRaceAfterStop", "isNewRaceAfterStop", K::Bool, false},
        {"AvailablePenalty1", "availablePenalty1", K::Double, 0.0},
        {"AvailablePenalty2", "availablePenalty2", K::Double, 4.0},
        {"AvailablePenalty3", "availablePenalty3", K::Double, 0.0},
        {"AvailableTimeCorrection1", "availableTimeCorrection1", K::LongLong, 3LL},
        {"AvailableTimeCorrection2", "availableTimeCorrection2", K::LongLong, 6LL},
        {"AvailableTimeCorrection3", "availableTimeCorrection3", K::LongLong, 4LL},
        {"OptimalTime", "optimalTime", K::LongLong, 0LL},
    };
    return keys;
}

// --- The worker ---

ShowJumpingThread* PrgShowJumping::showJumpingThread() const
{
    // The unchecked cast relies on the worker being a ShowJumpingThread, which is what
    // createWorker() and setShowJumpingThread() supply. Without a worker the result is null, so
    // callers test it.
    return static_cast<ShowJumpingThread*>(worker());
}

void PrgShowJumping::setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker)
{
    setWorker(std::move(worker));
}

ProgramWorker* PrgShowJumping::createWorker(QObject* form)
{
    return new ShowJumpingThread(this, form, nullptr);
}

QVector<PageSignal> PrgShowJumping::ownPageSignals() const
{
    // These connections are matched by their text at run time: a page signal or a slot that is
    // renamed or changes its parameters still compiles, but no longer connects. Change both sides
    // together with this list.
    return {{SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
            {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))},
            {SIGNAL(memoSetPenalty(int, double)), SLOT(onMemoSetPenalty(int, double))},
            {SIGNAL(memoSetTimeCorrection(int, int)), SLOT(onMemoSetTimeCorrection(int, int))}};
}

void PrgShowJumping::finishInit()
{
    // The model comes first: until one is taken, storedRunValue() has nothing to read and answers
    // for other runs with the live properties. The ranking is redone after that.
    takeDefinitions();
    RunningRace* open = race();
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->redoRanking(true, false);
}

void PrgShowJumping::postReloadRun() const
{
    // Without an open race the command carries run 0.
    const RunningRace* open = race();
    Utils::postMailboxCommand(ProgramWorkerMailbox, ShowJumpingThread::ReloadRunCommand,
                              int(open ? open->currentRun() : 0U));
}

void PrgShowJumping::onTableViewEventChanged(int /*row*/)
{
    // The row is not passed on; the command only wakes the worker.
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::WakeCommand);
}

// --- The settings of the race ---

void PrgShowJumping::saveSettings(RunningRace& race) const
{
    // The race's own keys are saved first, then the same live values are written into the
    // definition of the current run, without sending them over the net.
    saveSettingKeys(race, *this, settingKeys());
    if (race.isVersionWithRadioDelay())
        race.saveRadioDelay(delayRadioBEvent());
    writeRunSettings(race.currentRun(), false);
}

void PrgShowJumping::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
    // A race without a stored delay leaves the property as it is.
    if (const boost::optional<qlonglong> delay = race.loadRadioDelay(idRace))
        setDelayRadioBEvent(*delay);
    emit refreshSettings();
}

void PrgShowJumping::printConfigurationSection(PrintOutput& printer) const
{
    // The printer gets a copy of the live properties, thus those of the current run, with the
    // enumerations passed as plain integers.
    PrintOutput::ShowJumpingConfiguration settings;
    settings.concourseType = int(concourseType());
    settings.phaseRankType = int(phaseRankType());
    settings.addPreviousRuns = int(addPreviousRuns());
    settings.isTwoPhases = isTwoPhases();
    settings.tableFISE = tableFISE();
    settings.tableFISE2 = tableFISE2();
    settings.startTime = startTime();
    settings.maxTime = maxTime();
    settings.timeLimit = timeLimit();
    settings.startTime2 = startTime2();
    settings.maxTime2 = maxTime2();
    settings.timeLimit2 = timeLimit2();
    settings.coeffMaxTime = coeffMaxTime();
    settings.coeffMaxTime2 = coeffMaxTime2();
    settings.secondsForPoint = secondsForPoint();
    settings.secondsForPoint2 = secondsForPoint2();
    settings.typeOfStop = typeOfStop();
    settings.typeOfStop1 = typeOfStop1();
    settings.typeOfStart2 = typeOfStart2();
    settings.isTakeDisqualified = isTakeDisqualified();
    settings.isSubtractPenaltyIfMaxTime = isSubtractPenaltyIfMaxTime();
    settings.isShowPenaltyOnDisplayboard = isShowPenaltyOnDisplayboard();
    settings.isDeletedAfterPhase1 = isDeletedAfterPhase1();
    settings.isBreakLineAfterEvent = isBreakLineAfterEvent();
    settings.isTakePointForPhase2 = isTakePointForPhase2();
    settings.isEqualPenaltyEqualRank = isEqualPenaltyEqualRank();
    settings.isEqualPenaltyEqualRankFirstPhase = isEqualPenaltyEqualRankFirstPhase();
    settings.isNoWaitCountdown = isNoWaitCountdown();
    settings.isTakeDelayAfterCountdown = isTakeDelayAfterCountdown();
    printer.printShowJumpingConfiguration(settings);
}

bool PrgShowJumping::applyConfigurationPreset()
{
    initRaceSettings();
    return true;
}

void PrgShowJumping::initRaceSettings()
{
    RunningRace* open = race();
    if (!open)
        return;
    // The defaults must come before the load. For a race that is not new the stored parameters
    // then replace them; in the reverse order the defaults would overwrite what was just loaded. A
    // new race has nothing to load, so the defaults are saved as its first parameters.
    setDefaultSettings();
    if (open->isNewRace() == P::NEW_RACE)
        open->saveRaceParameters(QString());
    else
        open->loadRaceParameters(QString());
}

void PrgShowJumping::setDefaultSettings()
{
    RunningRace* open = race();
    if (!open)
        return;
    // Board, serial output and printer may each be missing; their defaults are then skipped and
    // the rest still applies.
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset({DefaultBoardFunction}, open->isNewRace() == P::NEW_RACE);
    // Every code of the six blocks gets a channel, 6 x 16 = 96 in all. The code at base + 15
    // becomes the stop channel, whichever block it belongs to.
    for (const int base : RadioBlockBases) {
        for (int offset = 0; offset < RadioBlockSize; ++offset)
            open->setPhysic2Logic(base + offset, radioChannelOf(offset));
    }
    open->setHoldoffTicks(P::QLAP_LINE, P::QLAP_LINE, LapLineHoldoffTicks);
    // All line states are reset before three of them are set, so no other line keeps a role from
    // earlier settings.
    open->resetAllLineStatus();
    open->setLineStatusStart(P::QSTART, true);
    open->setLineStatusStop(P::QSTOP, true);
    open->setLineStatusAux(P::QLAP2, true);
    if (SerialOutput* serial = open->serial()) {
        serial->setProperty("isSkippedOnline", false);
        serial->setProperty("isSkippedOffline", false);
    }
    if (board) {
        board->setStopPause(BoardStopPauseSeconds);
        board->setLapPause(BoardLapPauseSeconds);
    }
    open->setIsMultibase(false);
    open->setIsOnlySeconds(true);
    if (PrintOutput* printer = open->printer())
        printer->setProperty("isPrintGap", false);
    if (board)
        board->setTickDelayTicks(BoardTickDelayTicks);
    open->setTimePrecision(P::TIME_PRECISION_CEN);
    open->setTimeRounding(0);
    open->setDisplayMode(P::SHOW_TOTAL);
    open->setPenaltyOrder(P::PENALTY_ASC);
    // This comes last because it replaces some of the values set above: the precision goes from
    // TIME_PRECISION_CEN to TIME_PRECISION_MIL, and the seconds-only mode is switched off again.
    if (open->isVersionWithRadioDelay())
        setEditionDefaults(*open);
}

void PrgShowJumping::setEditionDefaults(RunningRace& open)
{
    open.setTimePrecision(P::TIME_PRECISION_MIL);
    open.setTimeRounding(0);
    open.setIsOnlySeconds(false);
    setIsBreakLineAfterEvent(false);
    setTableOfPhase(1, QStringLiteral("C"));
    setTableOfPhase(2, QStringLiteral("C"));
    // Stored directly, so nothing is saved to the race and no change signal goes out here, unlike
    // in setAvailablePenalty().
    m_availablePenalties[0].store(10.0);
    m_availablePenalties[1].store(2.0);
    m_availablePenalties[2].store(8.0);
    m_typeOfStop.store(P::QSTART);
    m_typeOfStop1.store(P::QSTART);
    m_typeOfStart2.store(P::QSTART);
    // A maximum time of 0 means there is none: getPenaltyMaxTime() then gives no time penalty at
    // all.
    for (std::atomic<qlonglong>* seconds :
         {&m_startTime, &m_startTime2, &m_maxTime, &m_maxTime2, &m_timeLimit, &m_timeLimit2})
        seconds->store(0);
    setIsNoWaitCountdown(true);
    setSecondsForPoint(TicksPerSecond);
    setSecondsForPoint2(TicksPerSecond);
    setIsPenaltyFromTolmar(true);
}

// --- Properties with effects ---

void PrgShowJumping::setIsSubtractPenaltyIfMaxTime(bool value)
{
    // The exchange stores the new value and returns the old one in a single step, so the penalty
    // order is touched only on a real change.
    if (m_isSubtractPenaltyIfMaxTime.exchange(value) == value)
        return;
    // With the setting on, getPenaltyMaxTime() returns negative values, and the race's penalty
    // order is turned to descending along with it.
    if (RunningRace* open = race())
        open->setPenaltyOrder(value ? P::PENALTY_DESC : P::PENALTY_ASC);
}

void PrgShowJumping::setMaxNumberInRank(uint value)
{
    if (m_maxNumberInRank.exchange(value) == value)
        return;
    RunningRace* open = race();
    // A value of 0 stands for no limit and is handed over as none, not as a limit of zero places.
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->setRankLimit(value == 0 ? boost::none : boost::optional<int>(int(value)));
}

void PrgShowJumping::setRightMenuMode(SJEnum::RightMenuMode mode)
{
    if (m_rightMenuMode.exchange(mode) != mode)
        emit rightMenuModeChanged();
}

void PrgShowJumping::setAvailablePenalty(int index, double value)
{
    // The index must be 0, 1 or 2, as it goes unchecked into the array. Values that differ only by
    // floating-point noise count as equal, so they cause neither a write to the race nor a signal.
    const double before = m_availablePenalties[size_t(index)].load();
    if (qFuzzyCompare(value, before))
        return;
    m_availablePenalties[size_t(index)].store(value);
    // The value is saved at once, as text with six significant digits, without waiting for
    // saveSettings().
    if (RunningRace* open = race())
        open->saveValue(quickEntryKey("availablePenalty", index), QString::number(value, 'g', 6));
    switch (index) {
    case 0: emit availablePenalty1Changed(); break;
    case 1: emit availablePenalty2Changed(); break;
    default: emit availablePenalty3Changed(); break;
    }
}

void PrgShowJumping::setAvailableTimeCorrection(int index, qlonglong value)
{
    // The index must be 0 to 2 here too. Integers need no tolerance, so one exchange both stores
    // and compares.
    if (m_availableTimeCorrections[size_t(index)].exchange(value) == value)
        return;
    if (RunningRace* open = race())
        open->saveValue(quickEntryKey("availableTimeCorrection", index), QString::number(value));
    switch (index) {
    case 0: emit availableTimeCorrection1Changed(); break;
    case 1: emit availableTimeCorrection2Changed(); break;
    default: emit availableTimeCorrection3Changed(); break;
    }
}

QString PrgShowJumping::tableOfPhase(int phase) const
{
    // The phase must be 1 or 2 and selects array element 0 or 1. A QString cannot be read while
    // another thread assigns it, hence the lock; the caller gets a copy of its own.
    QMutexLocker lock(&m_tablesMutex);
    return m_tables[size_t(phase - 1)];
}

void PrgShowJumping::setTableOfPhase(int phase, const QString& table)
{
    QMutexLocker lock(&m_tablesMutex);
    m_tables[size_t(phase - 1)] = table;
}

// --- The settings of a run ---

RunDefinitionsListModelEx* PrgShowJumping::definitions() const
{
    QMutexLocker lock(&m_definitionsMutex);
    return m_runDefinitionsModel.data();
}

RunDefinitionsListModelEx* PrgShowJumping::takeDefinitions() const
{
    const RunningRace* open = race();
    RunDefinitionsListModelEx* model = open ? open->runDefinitionsModel() : nullptr;
    QMutexLocker lock(&m_definitionsMutex);
    // Replaces the remembered pointer even when there is no race or no model. It is then null, and
    // storedRunValue() answers with its fallback and does not use the model of an earlier race.
    m_runDefinitionsModel = model;
    return model;
}

uint PrgShowJumping::currentFoldedRun() const
{
    const RunningRace* open = race();
    return fold(open ? open->currentRun() : 0U);
}

template <typename T, typename Read>
T PrgShowJumping::storedRunValue(uint run, T fallback, Read read) const
{
    // The getter is chosen by the caller as a pointer to member and receives the fallback together
    // with the null policy GivesDefault. Without a model the fallback itself is the answer. The
    // result is converted to T, so the type of the fallback decides the type returned.
    RunDefinitionsListModelEx* model = definitions();
    return model ? T((model->*read)(run, fallback, RunParameters::NullValue::GivesDefault)) : fallback;
}

template <typename T, typename Read>
T PrgShowJumping::runValue(uint run, T property, Read read) const
{
    // The live property is the truth for the current run, since it may hold edits not yet written
    // to the model. If the current folded run is 3, then folded runs 3 and 0 give the property,
    // and folded run 5 reads the model, with the property as fallback.
    const uint folded = fold(run);
    if (folded == 0 || folded == currentFoldedRun())
        return property;
    return storedRunValue(folded, property, read);
}

SJEnum::ConcourseType PrgShowJumping::concourseOf(uint run) const
{
    return SJEnum::ConcourseType(runValue(run, int(concourseType()), &RunDefinitionsListModelEx::getConcourse));
}

bool PrgShowJumping::isTwoPhaseType(SJEnum::ConcourseType type)
{
    // A barrage counts as two phases as well. The getters, the phase text and the ranking display
    // rely on this one test, so a new two-phase type has to be added here.
    return type == SJEnum::TWO_PHASES_CONS || type == SJEnum::TWO_PHASES_SEP || type == SJEnum::BARRAGE;
}

SJEnum::ConcourseType PrgShowJumping::getConcourseType(int run) const
{
    return concourseOf(uint(run));
}

bool PrgShowJumping::isTwoPhases(uint run) const
{
    return isTwoPhaseType(concourseOf(run));
}

SJEnum::PhaseRankType PrgShowJumping::getPhaseRankType(int run) const
{
    return SJEnum::PhaseRankType(
        runValue(uint(run), int(phaseRankType()), &RunDefinitionsListModelEx::getPhaseRankType));
}

QString PrgShowJumping::getTableFISE(int run) const
{
    return runValue(uint(run), tableFISE(), &RunDefinitionsListModelEx::getTableFISE);
}

QString PrgShowJumping::getTableFISE2(int run) const
{
    return runValue(uint(run), tableFISE2(), &RunDefinitionsListModelEx::getTableFISE2);
}

SJEnum::WhenAddPenTabC PrgShowJumping::getAddPenaltyTableC(uint run) const
{
    return SJEnum::WhenAddPenTabC(
        runValue(run, int(addPenaltyTableC()), &RunDefinitionsListModelEx::getAddPenaltyTableC));
}

SJEnum::WhenAddTime PrgShowJumping::getAddPreviousRuns(uint run) const
{
    // Times of earlier runs can only be added in a one-phase run; for the other types a stored
    // value is ignored.
    if (concourseOf(run) != SJEnum::ONE_PHASE)
        return SJEnum::NO_ADD_TIMES;
    return SJEnum::WhenAddTime(runValue(run, int(addPreviousRuns()), &RunDefinitionsListModelEx::getAddPreviousRuns));
}

bool PrgShowJumping::getIsAddTimeCorrectionAtEnd(uint run) const
{
    return runValue(run, isAddTimeCorrectionAtEnd(), &RunDefinitionsListModelEx::getIsAddTimeCorrectionAtEnd);
}

bool PrgShowJumping::getIsEqualPenaltyEqualRank(uint run) const
{
    return runValue(run, isEqualPenaltyEqualRank(), &RunDefinitionsListModelEx::getIsEqualPenaltyEqualRank);
}

bool PrgShowJumping::getIsEqualPenaltyEqualRankFirstPhase(uint run) const
{
    // A run without two phases has no first-phase ranking, so the stored value is not consulted.
    if (!isTwoPhaseType(concourseOf(run)))
        return false;
    return runValue(run, isEqualPenaltyEqualRankFirstPhase(),
                    &RunDefinitionsListModelEx::getIsEqualPenaltyEqualRankFirstPhase);
}

bool PrgShowJumping::getIsSubtractPenaltyIfMaxTime(uint run) const
{
    return runValue(run, isSubtractPenaltyIfMaxTime(), &RunDefinitionsListModelEx::getIsSubtractPenaltyIfMaxTime);
}

int PrgShowJumping::getTableType(uint run) const
{
    // A one-phase run with table C is counted in seconds, with table A in points. When two phases
    // are ranked on the second and their tables are A and C, the first test fails, the type is not
    // one of the points types, and the second table gives seconds.
    const SJEnum::ConcourseType type = concourseOf(run);
    const QString tableC = QStringLiteral("C");
    if ((type == SJEnum::ONE_PHASE || phaseRankType() == SJEnum::BASED_ON_1ST_PHASE)
        && getTableFISE(int(run)) == tableC)
        return TableTypeSeconds;
    if (type == SJEnum::ONE_PHASE || type == SJEnum::POINTS_RACE || type == SJEnum::POINTS_RACE_WITH_CON_ELIMINATED)
        return TableTypePoints;
    return getTableFISE2(int(run)) == tableC ? TableTypeSeconds : TableTypePoints;
}

qint64 PrgShowJumping::getMaxTime(uint run) const
{
    // In whole seconds, like the value for the second phase; getPenaltyMaxTime() converts both to
    // ticks.
    return runValue(run, qint64(maxTime()), &RunDefinitionsListModelEx::getTMax);
}

qint64 PrgShowJumping::getMaxTime2(uint run) const
{
    return runValue(run, qint64(maxTime2()), &RunDefinitionsListModelEx::getTMax2);
}

qint64 PrgShowJumping::getTimeLimit(uint run) const
{
    return runValue(run, qint64(timeLimit()), &RunDefinitionsListModelEx::getTLim);
}

qint64 PrgShowJumping::getTimeLimit2(uint run) const
{
    return runValue(run, qint64(timeLimit2()), &RunDefinitionsListModelEx::getTLim2);
}

qint64 PrgShowJumping::getStartTime(uint run) const
{
    return runValue(run, qint64(startTime()), &RunDefinitionsListModelEx::getStartTime);
}

qint64 PrgShowJumping::getStartTime2(uint run) const
{
    return runValue(run, qint64(startTime2()), &RunDefinitionsListModelEx::getStartTime2);
}

qint64 PrgShowJumping::getOptimalTime(uint run) const
{
    return runValue(run, qint64(optimalTime()), &RunDefinitionsListModelEx::getOptimalTime);
}

// The penalty for exceeding the maximum time: each started step beyond it costs the coefficient.
// With a maximum of 60 s, a step of 1 s and a coefficient of 1.0, a time of 62.3 s is 2.3 s over,
// which makes 3 steps and a penalty of 3.0. A missing time costs nothing.
double PrgShowJumping::getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const
{
    if (!time)
        return 0.0;
    // The phase comes from the run number as passed in, before runValue() folds it; a folded
    // number would not do here, as it is the key shared by the stored settings.
    const bool phase2 = ShowJumpingRuns::isPhase2(run);
    const qint64 limit = (phase2 ? getMaxTime2(run) : getMaxTime(run)) * TicksPerSecond;
    const qint64 step = phase2 ? runValue(run, qint64(secondsForPoint2()), &RunDefinitionsListModelEx::getSecondsForPoint2)
                               : runValue(run, qint64(secondsForPoint()), &RunDefinitionsListModelEx::getSecondsForPoint);
    const double coefficient = phase2 ? runValue(run, coeffMaxTime2(), &RunDefinitionsListModelEx::getCoeff2)
                                      : runValue(run, coeffMaxTime(), &RunDefinitionsListModelEx::getCoeff);
    const qint64 excess = *time - limit;
    // No maximum, a time within it, or a step of zero or less gives no penalty. The step test also
    // protects the division below.
    if (limit == 0 || excess <= 0 || step <= 0)
        return 0.0;
    // Integer division rounds down, so a remainder adds one step: an excess of exactly 2 steps
    // stays 2, one tick more makes 3.
    const qint64 steps = excess / step + (excess % step > 0 ? 1 : 0);
    const double penalty = double(steps) * coefficient;
    // The size is the same either way; only the sign follows the run's setting.
    return getIsSubtractPenaltyIfMaxTime(run) ? -penalty : penalty;
}

void PrgShowJumping::loadRunSettings(int run)
{
    // Negative runs are taken as 0, since the conversion to unsigned would turn them into huge
    // numbers.
    const uint folded = fold(uint(qMax(run, 0)));
    // Reads through storedRunValue() and not runValue(), which would hand back the live property
    // for the current run and so load nothing. The present value is the fallback: if the live
    // maximum is 60 and the model supplies none for this run, 60 stays and is written to the run
    // below.
    const auto stored = [this, folded](auto present, auto read) { return storedRunValue(folded, present, read); };
    using M = RunDefinitionsListModelEx;
    m_concourseType.store(SJEnum::ConcourseType(stored(int(concourseType()), &M::getConcourse)));
    setStartTime(stored(qint64(startTime()), &M::getStartTime));
    setStartTime2(stored(qint64(startTime2()), &M::getStartTime2));
    setMaxTime(stored(qint64(maxTime()), &M::getTMax));
    setMaxTime2(stored(qint64(maxTime2()), &M::getTMax2));
    setTimeLimit(stored(qint64(timeLimit()), &M::getTLim));
    setTimeLimit2(stored(qint64(timeLimit2()), &M::getTLim2));
    setCoeffMaxTime(stored(coeffMaxTime(), &M::getCoeff));
    setCoeffMaxTime2(stored(coeffMaxTime2(), &M::getCoeff2));
    setTableOfPhase(1, stored(tableFISE(), &M::getTableFISE));
    setTableOfPhase(2, stored(tableFISE2(), &M::getTableFISE2));
    setSecondsForPoint(stored(qint64(secondsForPoint()), &M::getSecondsForPoint));
    setSecondsForPoint2(stored(qint64(secondsForPoint2()), &M::getSecondsForPoint2));
    setPhaseRankType(SJEnum::PhaseRankType(stored(int(phaseRankType()), &M::getPhaseRankType)));
    setAddPenaltyTableC(SJEnum::WhenAddPenTabC(stored(int(addPenaltyTableC()), &M::getAddPenaltyTableC)));
    // Stored past the setter, which would also change the race's penalty order.
    m_isSubtractPenaltyIfMaxTime.store(stored(isSubtractPenaltyIfMaxTime(), &M::getIsSubtractPenaltyIfMaxTime));
    setIsEqualPenaltyEqualRank(stored(isEqualPenaltyEqualRank(), &M::getIsEqualPenaltyEqualRank));
    setIsAddTimeCorrectionAtEnd(stored(isAddTimeCorrectionAtEnd(), &M::getIsAddTimeCorrectionAtEnd));
    setOptimalTime(stored(qint64(optimalTime()), &M::getOptimalTime));
    // The two settings that are never loaded carry over from the run before.
    writeRunSettings(folded, false);
    emit refreshSettings();
}

void PrgShowJumping::saveRunSettings(int run, bool sendNetData)
{
    // The run is folded here and once more in writeRunSettings(), so folding a folded run must
    // leave it unchanged.
    writeRunSettings(fold(uint(qMax(run, 0))), sendNetData);
}

void PrgShowJumping::writeRunSettings(uint run, bool sendNetData) const
{
    // The model is taken afresh, so the values go into that of the race open now. Without a model,
    // or for folded run 0, nothing is written.
    RunDefinitionsListModelEx* model = takeDefinitions();
    const uint folded = fold(run);
    if (!model || folded == 0)
        return;
    model->setConcourse(folded, int(concourseType()));
    model->setStartTime(folded, startTime());
    model->setStartTime2(folded, startTime2());
    model->setTMax(folded, maxTime());
    model->setTMax2(folded, maxTime2());
    model->setTLim(folded, timeLimit());
    model->setTLim2(folded, timeLimit2());
    model->setCoeff(folded, coeffMaxTime());
    model->setCoeff2(folded, coeffMaxTime2());
    model->setTableFISE(folded, tableFISE());
    model->setTableFISE2(folded, tableFISE2());
    model->setSecondsForPoint(folded, secondsForPoint());
    model->setSecondsForPoint2(folded, secondsForPoint2());
    model->setPhaseRankType(folded, int(phaseRankType()));
    model->setAddPenaltyTableC(folded, int(addPenaltyTableC()));
    model->setIsSubtractPenaltyIfMaxTime(folded, isSubtractPenaltyIfMaxTime());
    model->setIsEqualPenaltyEqualRank(folded, isEqualPenaltyEqualRank());
    model->setIsEqualPenaltyEqualRankFirstPhase(folded, isEqualPenaltyEqualRankFirstPhase());
    model->setIsAddTimeCorrectionAtEnd(folded, isAddTimeCorrectionAtEnd());
    model->setOptimalTime(folded, optimalTime());
    model->setAddPreviousRuns(folded, int(addPreviousRuns()));
    // Sent only after all the setters, so that the entity fetched here is asked for once the whole
    // set is written.
    if (sendNetData)
        model->sendEntityNetData(model->getSingleByRun(folded));
}

// --- The form's questions ---

QString PrgShowJumping::getPhase() const
{
    // A one-phase or points race has no phase number and shows the translated word; otherwise the
    // unfolded current run tells which phase it is.
    if (!isTwoPhaseType(concourseType()))
        return tr("One");
    const RunningRace* open = race();
    return ShowJumpingRuns::isPhase2(open ? open->currentRun() : 0U) ? QStringLiteral("2") : QStringLiteral("1");
}

void PrgShowJumping::setForerunner(bool enable)
{
    RunningRace* open = race();
    if (!open)
        return;
    // The flag is set on the race even when no worker runs; only the change of bib needs one.
    open->setIsForerunnerEnabled(enable);
    ShowJumpingThread* running = showJumpingThread();
    if (!running)
        return;
    // The race is asked again for the state that decides the branch. Switching on must save the
    // bib before replacing it with 1, or the number to return to would be lost. Switching off
    // restores the saved bib, with DefaultBibBeforeForerunner as the default.
    if (open->isForerunnerEnabled()) {
        open->saveValue(BibNumberBeforeForerunnerKey, QString::number(running->bibNumber()));
        running->setBibNumber(1);
    } else {
        running->setBibNumber(
            open->loadUIntValue(open->idRace(), BibNumberBeforeForerunnerKey, DefaultBibBeforeForerunner));
    }
    // Posted after the bib has changed, so the command carries the new number in both cases.
    Utils::postMailboxCommand(ProgramWorkerMailbox, ShowJumpingThread::NextBibCommand, running->bibNumber());
}

bool PrgShowJumping::existsRunData()
{
    RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    // Run data is looked up under the folded run; without a race or an events model the answer is
    // false.
    return events && events->existsValidRunData(fold(open->currentRun()));
}

bool PrgShowJumping::isCurrentBeyondTimeLimit() const
{
    // The worker may be absent, or may have no current start; both give a null event, which reads
    // as false.
    const Entities::EntityPtr<Entities::Event> start = withWorker<ShowJumpingThread>(
        [](const ShowJumpingThread* running) { return running ? running->getCurrentStartEvent() : nullptr; });
    return start && start->hasFlag(EventFlags::SJ_OVER_TIME_LIMIT_FLAG);
}

bool PrgShowJumping::isCurrentOutOfPhase1() const
{
    const Entities::EntityPtr<Entities::Event> start = withWorker<ShowJumpingThread>(
        [](const ShowJumpingThread* running) { return running ? running->getCurrentStartEvent() : nullptr; });
    return start && start->hasFlag(EventFlags::SJ_OUT_AFTER_PHASE1_FLAG);
}

Entities::EntityPtr<Entities::Event> PrgShowJumping::getRunningStartEvent() const
{
    return withWorker<ShowJumpingThread>(
        [](const ShowJumpingThread* running) { return running ? running->runningStartEvent() : nullptr; });
}

void PrgShowJumping::printAllData(int bibNumber, int run)
{
    // Zero and negative numbers are dropped before the conversion to unsigned, which would turn -1
    // into a huge bib or run.
    if (ShowJumpingThread* running = showJumpingThread(); running && bibNumber > 0 && run > 0)
        running->printAllData(uint(bibNumber), uint(run));
}

// Only the phase-1 stops are walked: a horse that reached phase 2 shows it
// in its one block.
void PrgShowJumping::reprintRunData()
{
    RunningRace* open = race();
    ShowJumpingThread* running = showJumpingThread();
    EventsListModelEx* model = open ? open->eventsModel() : nullptr;
    if (!running || !model)
        return;
    // The hooks and each function in them are optional. The notice goes up only after the early
    // return above, so it cannot be left showing when there is nothing to print.
    const auto hooks = programFrameHooks();
    if (hooks && hooks->showWaitPlease)
        hooks->showWaitPlease(false, true);
    EventFilter filter;
    filter.run = ShowJumpingRuns::fold(open->currentRun());
    filter.logicalChannel = Qiv3Enum::QSTOP;
    filter.nandMask = EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::AUX_BIT_FLAG;
    // The walk only finds the stops; the worker then prints the whole block for the bib and run of
    // each one found.
    walkEvents(*model, *open, filter, WalkedPhases::FirstOnly, [running](const Entities::EntityPtr<Entities::Event>& found) {
        running->printAllData(uint(found->BibNumber()), uint(found->Run()));
    });
    if (hooks && hooks->hideWaitPlease)
        hooks->hideWaitPlease();
}

void PrgShowJumping::onHandleBDispKey(bool altPressed)
{
    // No board for this key means there is nothing to do.
    BoardOutput* board = boardsForAthleteKey(altPressed);
    if (!board)
        return;
    const RunningRace* open = race();
    const ShowJumpingThread* running = showJumpingThread();
    // Bib 0 is passed on when no worker runs.
    const uint bibNumber = running ? running->bibNumber() : 0;
    // A locked board gets the key as a lock key; otherwise it shows the athlete. Both calls name
    // the same bib, run and stop channel.
    if (board->isLocked())
        board->handleLockKey(0, bibNumber, open->currentRun(), P::QSTOP);
    else
        board->showCurrentAthlete(0, bibNumber, open->currentRun(), P::QSTOP);
}

// --- The round on course, for the running display ---

boost::optional<uint> PrgShowJumping::competitorBeingTimed() const
{
    return withWorker<ShowJumpingThread>([](const ShowJumpingThread* running) {
        return running ? running->currentBibNumber() : boost::none;
    });
}

boost::optional<ShowJumpingRounds::TimingDisplay> PrgShowJumping::timingDisplay() const
{
    // None tells the display that no worker runs, as distinct from a worker whose display values
    // are empty.
    return withWorker<ShowJumpingThread>([](const ShowJumpingThread* running) {
        return running ? boost::make_optional(running->timingDisplay()) : boost::none;
    });
}

int PrgShowJumping::roundState() const
{
    return withWorker<ShowJumpingThread>(
        [](const ShowJumpingThread* running) { return running ? running->state() : 0; });
}

double PrgShowJumping::elapsedTime(uint run, qint64& time) const
{
    // The time is an output written by the worker. Without one, the caller's value stays untouched
    // and 0.0 is returned, so callers should give it a start value.
    return withWorker<ShowJumpingThread>(
        [run, &time](const ShowJumpingThread* running) { return running ? running->elapsedTime(run, time) : 0.0; });
}

double PrgShowJumping::runPenalty(bool withPhase2) const
{
    return withWorker<ShowJumpingThread>(
        [withPhase2](const ShowJumpingThread* running) { return running ? running->runPenalty(withPhase2) : 0.0; });
}

bool PrgShowJumping::clearsBoardAfterStart() const
{
    // The state is read once, so both tests judge the same moment even if the worker moves on
    // meanwhile.
    const int state = roundState();
    // Each running state has its own stop setting: HORSE_RUNNING_1 looks at typeOfStop1, the other
    // two at typeOfStop. Only 0 clears the board; the default 65535 does not.
    return ((state == SJEnum::HORSE_RUNNING || state == SJEnum::HORSE_RUNNING_2) && typeOfStop() == 0)
           || (state == SJEnum::HORSE_RUNNING_1 && typeOfStop1() == 0);
}

uint PrgShowJumping::startTimeOfRun(uint run) const
{
    // The phase comes from the run as passed in and selects which of the two start times is read
    // for it.
    return uint(ShowJumpingRuns::isPhase2(run) ? getStartTime2(run) : getStartTime(run));
}

namespace {

bool isTableA(const QString& table)
{
    return table == QLatin1String("A");
}

// Whether the table of the phase that decides the run's ranking is "A".
bool decidingTableIsA(const PrgShowJumping& program, int run)
{
    const bool first = isTableA(program.getTableFISE(run));
    const bool second = isTableA(program.getTableFISE2(run));
    // The rank type is cast from a stored integer, so it may match none of the cases; false is
    // then returned below. For a ranking on the total, one table "A" is enough: tables C and A
    // give true.
    switch (program.getPhaseRankType(run)) {
    case SJEnum::BASED_ON_2ND_PHASE:
    case SJEnum::BASED_ON_OPTIMAL_TIME_ONE_SIDE:
    case SJEnum::BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE:
    case SJEnum::BASED_ON_POINT_SECOND_AND_TIME_FIRST:
        return second;
    case SJEnum::BASED_ON_1ST_PHASE:
        return first;
    case SJEnum::BASED_ON_TOTAL:
        return first || second;
    }
    return false;
}

} // namespace

bool PrgShowJumping::showsPenaltyInRanking(int run) const
{
    // Run 0 skips the two-phase test and is judged by the first table alone, as a one-phase run
    // is. In a two-phase run with tables A and C, a ranking on the first phase shows the penalty
    // and one on the second does not.
    if (run != 0 && isTwoPhases(run))
        return decidingTableIsA(*this, run);
    return isTableA(getTableFISE(run));
}

} // namespace Kx::Qiv3::UI
