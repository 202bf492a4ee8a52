#include "prgs/showjumping/prgshowjumping.h"

#include "core/entities/event.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgShowJumping::PrgShowJumping(QObject* parent) : TimingProgram(parent) {}

QStringList PrgShowJumping::publishedNames()
{
    return {QStringLiteral("prgShowJumping")};
}

PrgShowJumping::~PrgShowJumping() = default;

const SettingKeys& PrgShowJumping::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys{
        {"ConcourseType", "concourseType", K::Long32, int(SJEnum::ONE_PHASE)},
        {"PhaseRankType", "phaseRankType", K::Long32, int(SJEnum::BASED_ON_2ND_PHASE)},
        {"IsBreakLineAfterEvent", "isBreakLineAfterEvent", K::Bool, true},
        {"TableFISE", "tableFISE", K::Text, QStringLiteral("A")},
        {"TableFISE2", "tableFISE2", K::Text, QStringLiteral("A")},
        {"StartTime", "startTime", K::UInt, 45U},
        {"StartTime2", "startTime2", K::UInt, 45U},
        {"MaxTime", "maxTime", K::UInt, 60U},
        {"MaxTime2", "maxTime2", K::UInt, 60U},
        {"TimeLimit", "timeLimit", K::UInt, 120U},
        {"TimeLimit2", "timeLimit2", K::UInt, 120U},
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

void PrgShowJumping::setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker)
{
    m_showJumpingThread = std::move(worker);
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

SJEnum::ConcourseType PrgShowJumping::getConcourseType(int /*run*/) const
{
    return concourseType();
}

bool PrgShowJumping::isTwoPhases(int run) const
{
    const SJEnum::ConcourseType type = getConcourseType(run);
    return type == SJEnum::TWO_PHASES_CONS || type == SJEnum::TWO_PHASES_SEP;
}

SJEnum::PhaseRankType PrgShowJumping::getPhaseRankType(int /*run*/) const
{
    return phaseRankType();
}

QString PrgShowJumping::getTableFISE(int /*run*/) const
{
    return tableFISE();
}

QString PrgShowJumping::getTableFISE2(int /*run*/) const
{
    return tableFISE2();
}

SJEnum::WhenAddTime PrgShowJumping::getAddPreviousRuns(uint run) const
{
    if (getConcourseType(int(run)) != SJEnum::ONE_PHASE)
        return SJEnum::NO_ADD_TIMES;
    return addPreviousRuns();
}

bool PrgShowJumping::getIsAddTimeCorrectionAtEnd(uint /*run*/) const
{
    return isAddTimeCorrectionAtEnd();
}

int PrgShowJumping::getTableType(uint run) const
{
    const SJEnum::ConcourseType type = getConcourseType(int(run));
    const QString tableC = QStringLiteral("C");
    if ((type == SJEnum::ONE_PHASE || phaseRankType() == SJEnum::BASED_ON_1ST_PHASE)
        && getTableFISE(int(run)) == tableC)
        return TableTypeSeconds;
    if (type == SJEnum::ONE_PHASE || type == SJEnum::POINTS_RACE || type == SJEnum::POINTS_RACE_WITH_CON_ELIMINATED)
        return TableTypePoints;
    return getTableFISE2(int(run)) == tableC ? TableTypeSeconds : TableTypePoints;
}

SJEnum::WhenAddPenTabC PrgShowJumping::getAddPenaltyTableC(uint /*run*/) const
{
    return addPenaltyTableC();
}

qint64 PrgShowJumping::getMaxTime(uint /*run*/) const
{
    return maxTime();
}

qint64 PrgShowJumping::getMaxTime2(uint /*run*/) const
{
    return maxTime2();
}

qint64 PrgShowJumping::getTimeLimit(uint /*run*/) const
{
    return timeLimit();
}

qint64 PrgShowJumping::getTimeLimit2(uint /*run*/) const
{
    return timeLimit2();
}

double PrgShowJumping::getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const
{
    if (!time)
        return 0.0;
    const bool phase2 = run > LastPhase1Run;
    const qint64 limit = (phase2 ? getMaxTime2(run - LastPhase1Run) : getMaxTime(run)) * TicksPerSecond;
    const qint64 step = phase2 ? secondsForPoint2() : secondsForPoint();
    const double coefficient = phase2 ? coeffMaxTime2() : coeffMaxTime();
    const qint64 excess = *time - limit;
    if (limit == 0 || excess <= 0 || step <= 0)
        return 0.0;
    const qint64 steps = excess / step + (excess % step > 0 ? 1 : 0);
    const double penalty = double(steps) * coefficient;
    return isSubtractPenaltyIfMaxTime() ? -penalty : penalty;
}

boost::optional<uint> PrgShowJumping::competitorBeingTimed() const
{
    const ShowJumpingThread* worker = showJumpingThread();
    return worker ? worker->currentBibNumber() : boost::none;
}

boost::optional<ShowJumpingRounds::TimingDisplay> PrgShowJumping::timingDisplay() const
{
    const ShowJumpingThread* worker = showJumpingThread();
    return worker ? boost::make_optional(worker->timingDisplay()) : boost::none;
}

int PrgShowJumping::roundState() const
{
    const ShowJumpingThread* worker = showJumpingThread();
    return worker ? worker->state() : 0;
}

double PrgShowJumping::elapsedTime(uint run, qint64& time) const
{
    const ShowJumpingThread* worker = showJumpingThread();
    return worker ? worker->elapsedTime(run, time) : 0.0;
}

double PrgShowJumping::runPenalty(bool withPhase2) const
{
    const ShowJumpingThread* worker = showJumpingThread();
    return worker ? worker->runPenalty(withPhase2) : 0.0;
}

bool PrgShowJumping::clearsBoardAfterStart() const
{
    const ShowJumpingThread* worker = showJumpingThread();
    if (!worker)
        return false;
    const int state = worker->state();
    return ((state == 10 || state == 12) && typeOfStop() == 0) || (state == 11 && typeOfStop1() == 0);
}

uint PrgShowJumping::startTimeOfRun(uint run) const
{
    return run <= LastPhase1Run ? startTime() : startTime2();
}

void PrgShowJumping::showRunningTimeShowJumping(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

void PrgShowJumping::saveSettings(RunningRace& race) const
{
    saveSettingKeys(race, *this, settingKeys());
    race.saveRadioDelay(delayRadioBEvent());
}

void PrgShowJumping::loadSettings(RunningRace& race, const QVariant& idRace)
{
    loadSettingKeys(race, idRace, *this, settingKeys());
    if (const boost::optional<qlonglong> delay = race.loadRadioDelay(idRace))
        setDelayRadioBEvent(*delay);
    emit refreshSettings();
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
