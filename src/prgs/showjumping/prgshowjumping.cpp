#include "prgs/showjumping/prgshowjumping.h"

#include "core/entities/event.h"
#include "core/entities/rundefinition.h"
#include "core/eventflags.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "prgs/logcategories.h"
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

// The run definition's keys of the per-run settings.
constexpr const char* ConcourseKey = "Concourse";
constexpr const char* StartTimeKey = "StartTime";
constexpr const char* StartTime2Key = "StartTime2";
constexpr const char* MaxTimeKey = "TMax";
constexpr const char* MaxTime2Key = "TMax2";
constexpr const char* TimeLimitKey = "TLim";
constexpr const char* TimeLimit2Key = "TLim2";
constexpr const char* CoeffKey = "Coeff";
constexpr const char* Coeff2Key = "Coeff2";
constexpr const char* TableFISEKey = "TableFISE";
constexpr const char* TableFISE2Key = "TableFISE2";
constexpr const char* SecondsForPointKey = "SecondsForPoint";
constexpr const char* SecondsForPoint2Key = "SecondsForPoint2";
constexpr const char* PhaseRankTypeKey = "PhaseRankType";
constexpr const char* AddPenaltyTableCKey = "AddPenaltyTableC";
constexpr const char* SubtractPenaltyKey = "IsSubtractPenaltyIfMaxTime";
constexpr const char* EqualPenaltyKey = "IsEqualPenaltyEqualRank";
constexpr const char* EqualPenaltyFirstPhaseKey = "IsEqualPenaltyEqualRankFirstPhase";
constexpr const char* TimeCorrectionAtEndKey = "IsAddTimeCorrectionAtEnd";
constexpr const char* OptimalTimeKey = "OptimalTime";
constexpr const char* AddPreviousRunsKey = "AddPreviousRuns";

// The race settings of the quick-entry values, by number.
const char* const AvailablePenaltyKeys[] = {"AvailablePenalty1", "AvailablePenalty2", "AvailablePenalty3"};
const char* const AvailableTimeCorrectionKeys[] = {"AvailableTimeCorrection1", "AvailableTimeCorrection2",
                                                   "AvailableTimeCorrection3"};

// The radio blocks whose codes the show jumping channel map covers, in the
// order they are mapped: the code's offset in its block gives its channel.
constexpr int RadioBlockBases[] = {P::QRADIO_CODE,   P::QRADIO2_CODE,  P::QRADIO_SER_A,
                                   P::QRADIO_SER_B,  P::QRADIO_SER_C,  P::QBT_DEVICE_CODE};
constexpr int RadioBlockSize = 16;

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

int toConcourse(const QJsonValue& value)
{
    return RunParameters::toInt(value);
}

bool isNull(const QJsonValue& value)
{
    return value.isNull() || value.isUndefined();
}

} // namespace

const QString PrgShowJumping::BibNumberBeforeForerunnerKey = QStringLiteral("BibNumberBeforeForerunner");

PrgShowJumping::PrgShowJumping(RunningRace* race, QObject* parent) : ProgramFrame(race, parent)
{
    qRegisterMetaType<SJEnum::Status>("SJEnum::Status");
    qRegisterMetaType<SJEnum::UiStatus>("SJEnum::UiStatus");
}

PrgShowJumping::~PrgShowJumping()
{
    qCDebug(lcPrgs) << "********Init ~PrgShowJumping********";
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
    static const SettingKeys keys{
        {"ConcourseType", "concourseType", K::Long32, int(SJEnum::ONE_PHASE)},
        {"PhaseRankType", "phaseRankType", K::Long32, int(SJEnum::BASED_ON_2ND_PHASE)},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, true},
        {"TableFISE", "tableFISE", K::Text, QStringLiteral("A")},
        {"TableFISE2", "tableFISE2", K::Text, QStringLiteral("A")},
        {"StartTime", "startTime", K::LongLong, 45LL},
        {"StartTime2", "startTime2", K::LongLong, 45LL},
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
    return {{SIGNAL(tableViewEventChanged(int)), SLOT(onTableViewEventChanged(int))},
            {SIGNAL(handleBDispKey(bool)), SLOT(onHandleBDispKey(bool))}};
}

void PrgShowJumping::finishInit()
{
    takeDefinitions();
    RunningRace* open = race();
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->redoRanking(true, false);
}

void PrgShowJumping::postReloadRun() const
{
    const RunningRace* open = race();
    Utils::postMailboxCommand(ProgramWorkerMailbox, ShowJumpingThread::ReloadRunCommand,
                              int(open ? open->currentRun() : 0U));
}

void PrgShowJumping::onTableViewEventChanged(int /*row*/)
{
    Utils::postMailboxCommand(ProgramWorkerMailbox, ProgramWorker::WakeCommand);
}

// --- The settings of the race ---

void PrgShowJumping::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
    if (race.isVersionWithRadioDelay())
        race.saveRadioDelay(delayRadioBEvent());
    writeRunSettings(race.currentRun(), false);
}

void PrgShowJumping::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
    if (const boost::optional<qlonglong> delay = race.loadRadioDelay(idRace))
        setDelayRadioBEvent(*delay);
    emit refreshSettings();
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
    BoardOutput* board = open->displayboard();
    if (board)
        board->applyPreset({DefaultBoardFunction}, open->isNewRace() == P::NEW_RACE);
    for (const int base : RadioBlockBases) {
        for (int offset = 0; offset < RadioBlockSize; ++offset)
            open->setPhysic2Logic(base + offset, radioChannelOf(offset));
    }
    open->setHoldoffTicks(P::QLAP_LINE, P::QLAP_LINE, LapLineHoldoffTicks);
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
    m_availablePenalties[0].store(10.0);
    m_availablePenalties[1].store(2.0);
    m_availablePenalties[2].store(8.0);
    m_typeOfStop.store(P::QSTART);
    m_typeOfStop1.store(P::QSTART);
    m_typeOfStart2.store(P::QSTART);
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
    if (m_isSubtractPenaltyIfMaxTime.exchange(value) == value)
        return;
    if (RunningRace* open = race())
        open->setPenaltyOrder(value ? P::PENALTY_DESC : P::PENALTY_ASC);
}

void PrgShowJumping::setMaxNumberInRank(uint value)
{
    if (m_maxNumberInRank.exchange(value) == value)
        return;
    RunningRace* open = race();
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->setRankLimit(value == 0 ? boost::none : boost::optional<int>(int(value)));
}

void PrgShowJumping::setRightMenuMode(SJEnum::RightMenuMode mode)
{
    m_rightMenuMode.store(mode);
    emit rightMenuModeChanged();
}

void PrgShowJumping::setAvailablePenalty(int index, double value)
{
    const double before = m_availablePenalties[size_t(index)].load();
    if (qFuzzyCompare(value, before))
        return;
    m_availablePenalties[size_t(index)].store(value);
    if (RunningRace* open = race())
        open->saveValue(QLatin1String(AvailablePenaltyKeys[index]), QString::number(value, 'g', 6));
    switch (index) {
    case 0: emit availablePenalty1Changed(); break;
    case 1: emit availablePenalty2Changed(); break;
    default: emit availablePenalty3Changed(); break;
    }
}

void PrgShowJumping::setAvailableTimeCorrection(int index, qlonglong value)
{
    if (m_availableTimeCorrections[size_t(index)].exchange(value) == value)
        return;
    if (RunningRace* open = race())
        open->saveValue(QLatin1String(AvailableTimeCorrectionKeys[index]), QString::number(value));
    switch (index) {
    case 0: emit availableTimeCorrection1Changed(); break;
    case 1: emit availableTimeCorrection2Changed(); break;
    default: emit availableTimeCorrection3Changed(); break;
    }
}

QString PrgShowJumping::tableOfPhase(int phase) const
{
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
    m_runDefinitionsModel = model;
    return model;
}

uint PrgShowJumping::currentFoldedRun() const
{
    const RunningRace* open = race();
    return fold(open ? open->currentRun() : 0U);
}

template <typename T>
T PrgShowJumping::storedRunValue(uint run, const char* key, T fallback, T (*convert)(const QJsonValue&)) const
{
    RunDefinitionsListModelEx* model = definitions();
    const Entities::EntityPtr<Entities::RunDefinition> definition = model ? model->getSingleByRun(run) : nullptr;
    if (!definition)
        return fallback;
    const QJsonObject extra = RunParameters::objectOf(definition->Extra());
    const QJsonValue value = extra.value(QLatin1String(key));
    return isNull(value) ? fallback : convert(value);
}

template <typename T>
T PrgShowJumping::runValue(uint run, const char* key, T property, T (*convert)(const QJsonValue&)) const
{
    const uint folded = fold(run);
    if (folded == 0 || folded == currentFoldedRun())
        return property;
    return storedRunValue(folded, key, property, convert);
}

QString PrgShowJumping::runTable(uint run, const char* key, const QString& property) const
{
    return runValue<QString>(run, key, property, &RunParameters::toText);
}

SJEnum::ConcourseType PrgShowJumping::concourseOf(uint run) const
{
    return SJEnum::ConcourseType(runValue<int>(run, ConcourseKey, int(concourseType()), &toConcourse));
}

bool PrgShowJumping::isTwoPhaseType(SJEnum::ConcourseType type)
{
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
        runValue<int>(uint(run), PhaseRankTypeKey, int(phaseRankType()), &RunParameters::toEnum));
}

QString PrgShowJumping::getTableFISE(int run) const
{
    return runTable(uint(run), TableFISEKey, tableFISE());
}

QString PrgShowJumping::getTableFISE2(int run) const
{
    return runTable(uint(run), TableFISE2Key, tableFISE2());
}

SJEnum::WhenAddPenTabC PrgShowJumping::getAddPenaltyTableC(uint run) const
{
    return SJEnum::WhenAddPenTabC(
        runValue<int>(run, AddPenaltyTableCKey, int(addPenaltyTableC()), &RunParameters::toEnum));
}

SJEnum::WhenAddTime PrgShowJumping::getAddPreviousRuns(uint run) const
{
    if (concourseOf(run) != SJEnum::ONE_PHASE)
        return SJEnum::NO_ADD_TIMES;
    return SJEnum::WhenAddTime(runValue<int>(run, AddPreviousRunsKey, int(addPreviousRuns()), &RunParameters::toEnum));
}

bool PrgShowJumping::getIsAddTimeCorrectionAtEnd(uint run) const
{
    return runValue<bool>(run, TimeCorrectionAtEndKey, isAddTimeCorrectionAtEnd(), &RunParameters::toBool);
}

bool PrgShowJumping::getIsEqualPenaltyEqualRank(uint run) const
{
    return runValue<bool>(run, EqualPenaltyKey, isEqualPenaltyEqualRank(), &RunParameters::toBool);
}

bool PrgShowJumping::getIsEqualPenaltyEqualRankFirstPhase(uint run) const
{
    if (!isTwoPhaseType(concourseOf(run)))
        return false;
    return runValue<bool>(run, EqualPenaltyFirstPhaseKey, isEqualPenaltyEqualRankFirstPhase(),
                          &RunParameters::toBool);
}

bool PrgShowJumping::getIsSubtractPenaltyIfMaxTime(uint run) const
{
    return runValue<bool>(run, SubtractPenaltyKey, isSubtractPenaltyIfMaxTime(), &RunParameters::toBool);
}

int PrgShowJumping::getTableType(uint run) const
{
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
    return runValue<qint64>(run, MaxTimeKey, maxTime(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getMaxTime2(uint run) const
{
    return runValue<qint64>(run, MaxTime2Key, maxTime2(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getTimeLimit(uint run) const
{
    return runValue<qint64>(run, TimeLimitKey, timeLimit(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getTimeLimit2(uint run) const
{
    return runValue<qint64>(run, TimeLimit2Key, timeLimit2(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getStartTime(uint run) const
{
    return runValue<qint64>(run, StartTimeKey, startTime(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getStartTime2(uint run) const
{
    return runValue<qint64>(run, StartTime2Key, startTime2(), &RunParameters::toLongLong);
}

qint64 PrgShowJumping::getOptimalTime(uint run) const
{
    return runValue<qint64>(run, OptimalTimeKey, optimalTime(), &RunParameters::toLongLong);
}

double PrgShowJumping::getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const
{
    if (!time)
        return 0.0;
    const bool phase2 = ShowJumpingRuns::isPhase2(run);
    const qint64 limit = (phase2 ? getMaxTime2(run) : getMaxTime(run)) * TicksPerSecond;
    const qint64 step = phase2 ? runValue<qint64>(run, SecondsForPoint2Key, secondsForPoint2(), &RunParameters::toLongLong)
                               : runValue<qint64>(run, SecondsForPointKey, secondsForPoint(), &RunParameters::toLongLong);
    const double coefficient = phase2 ? runValue<double>(run, Coeff2Key, coeffMaxTime2(), &RunParameters::toDouble)
                                      : runValue<double>(run, CoeffKey, coeffMaxTime(), &RunParameters::toDouble);
    const qint64 excess = *time - limit;
    if (limit == 0 || excess <= 0 || step <= 0)
        return 0.0;
    const qint64 steps = excess / step + (excess % step > 0 ? 1 : 0);
    const double penalty = double(steps) * coefficient;
    return getIsSubtractPenaltyIfMaxTime(run) ? -penalty : penalty;
}

void PrgShowJumping::loadRunSettings(int run)
{
    const uint folded = fold(uint(qMax(run, 0)));
    const auto stored = [this, folded](const char* key, auto present, auto convert) {
        return storedRunValue(folded, key, present, convert);
    };
    m_concourseType.store(SJEnum::ConcourseType(stored(ConcourseKey, int(concourseType()), &toConcourse)));
    setStartTime(stored(StartTimeKey, qint64(startTime()), &RunParameters::toLongLong));
    setStartTime2(stored(StartTime2Key, qint64(startTime2()), &RunParameters::toLongLong));
    setMaxTime(stored(MaxTimeKey, qint64(maxTime()), &RunParameters::toLongLong));
    setMaxTime2(stored(MaxTime2Key, qint64(maxTime2()), &RunParameters::toLongLong));
    setTimeLimit(stored(TimeLimitKey, qint64(timeLimit()), &RunParameters::toLongLong));
    setTimeLimit2(stored(TimeLimit2Key, qint64(timeLimit2()), &RunParameters::toLongLong));
    setCoeffMaxTime(stored(CoeffKey, coeffMaxTime(), &RunParameters::toDouble));
    setCoeffMaxTime2(stored(Coeff2Key, coeffMaxTime2(), &RunParameters::toDouble));
    setTableOfPhase(1, stored(TableFISEKey, tableFISE(), &RunParameters::toText));
    setTableOfPhase(2, stored(TableFISE2Key, tableFISE2(), &RunParameters::toText));
    setSecondsForPoint(stored(SecondsForPointKey, qint64(secondsForPoint()), &RunParameters::toLongLong));
    setSecondsForPoint2(stored(SecondsForPoint2Key, qint64(secondsForPoint2()), &RunParameters::toLongLong));
    setPhaseRankType(SJEnum::PhaseRankType(stored(PhaseRankTypeKey, int(phaseRankType()), &RunParameters::toEnum)));
    setAddPenaltyTableC(
        SJEnum::WhenAddPenTabC(stored(AddPenaltyTableCKey, int(addPenaltyTableC()), &RunParameters::toEnum)));
    m_isSubtractPenaltyIfMaxTime.store(stored(SubtractPenaltyKey, isSubtractPenaltyIfMaxTime(), &RunParameters::toBool));
    setIsEqualPenaltyEqualRank(stored(EqualPenaltyKey, isEqualPenaltyEqualRank(), &RunParameters::toBool));
    setIsAddTimeCorrectionAtEnd(stored(TimeCorrectionAtEndKey, isAddTimeCorrectionAtEnd(), &RunParameters::toBool));
    setOptimalTime(stored(OptimalTimeKey, qint64(optimalTime()), &RunParameters::toLongLong));
    // The two settings that are never loaded carry over from the run before.
    writeRunSettings(folded, false);
    emit refreshSettings();
}

void PrgShowJumping::saveRunSettings(int run, bool sendNetData)
{
    writeRunSettings(fold(uint(qMax(run, 0))), sendNetData);
}

void PrgShowJumping::writeRunSettings(uint run, bool sendNetData) const
{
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
    if (sendNetData)
        model->sendEntityNetData(model->getSingleByRun(folded));
}

// --- The form's questions ---

QString PrgShowJumping::getPhase() const
{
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
    open->setIsForerunnerEnabled(enable);
    ShowJumpingThread* running = showJumpingThread();
    if (!running)
        return;
    if (open->isForerunnerEnabled()) {
        open->saveValue(BibNumberBeforeForerunnerKey, QString::number(running->bibNumber()));
        running->setBibNumber(1);
    } else {
        running->setBibNumber(
            open->loadUIntValue(open->idRace(), BibNumberBeforeForerunnerKey, DefaultBibBeforeForerunner));
    }
    Utils::postMailboxCommand(ProgramWorkerMailbox, ShowJumpingThread::NextBibCommand, running->bibNumber());
}

bool PrgShowJumping::existsRunData()
{
    RunningRace* open = race();
    EventsListModelEx* events = open ? open->eventsModel() : nullptr;
    return events && events->existsValidRunData(fold(open->currentRun()));
}

bool PrgShowJumping::isCurrentBeyondTimeLimit() const
{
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

void PrgShowJumping::onHandleBDispKey(bool altPressed)
{
    RunningRace* open = race();
    BoardOutput* board = open ? open->displayboard() : nullptr;
    if (!board)
        return;
    if (altPressed) {
        toggleBoardsCleared();
        return;
    }
    if (board->isCleared())
        return;
    const ShowJumpingThread* running = showJumpingThread();
    const uint bibNumber = running ? running->bibNumber() : 0;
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
    const int state = roundState();
    return ((state == SJEnum::HORSE_RUNNING || state == SJEnum::HORSE_RUNNING_2) && typeOfStop() == 0)
           || (state == SJEnum::HORSE_RUNNING_1 && typeOfStop1() == 0);
}

uint PrgShowJumping::startTimeOfRun(uint run) const
{
    return uint(ShowJumpingRuns::isPhase2(run) ? getStartTime2(run) : getStartTime(run));
}

void PrgShowJumping::showRunningTimeShowJumping(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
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
    if (run != 0 && isTwoPhases(run))
        return decidingTableIsA(*this, run);
    return isTableA(getTableFISE(run));
}

} // namespace Kx::Qiv3::UI
