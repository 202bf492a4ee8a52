#pragma once

#include "core/entities/entityptr.h"
#include "core/sjenum.h"
#include "core/timingconstants.h"
#include "events/raceproperty.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class ShowJumpingThread;

// The program object of show jumping races. So far it holds its worker, its
// settings (kept per race) and the running-time refresh.
class PrgShowJumping : public TimingProgram, public ShowJumpingRounds
{
    Q_OBJECT

    KX_RACE_PLAIN_PROPERTY(SJEnum::ConcourseType, concourseType, setConcourseType, SJEnum::ONE_PHASE)
    KX_RACE_PLAIN_PROPERTY(SJEnum::PhaseRankType, phaseRankType, setPhaseRankType, SJEnum::BASED_ON_2ND_PHASE)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, true)
    // The penalty tables of phase 1 and phase 2 ("A", "C", ...).
    Q_PROPERTY(QString tableFISE READ tableFISE WRITE setTableFISE)
    Q_PROPERTY(QString tableFISE2 READ tableFISE2 WRITE setTableFISE2)
    // Countdown lengths in whole seconds before phase 1 (runs up to 99) and
    // before phase 2 (runs above 99).
    KX_RACE_PLAIN_PROPERTY(uint, startTime, setStartTime, 0)
    KX_RACE_PLAIN_PROPERTY(uint, startTime2, setStartTime2, 0)
    // Maximum times and time limits of the phases, in whole seconds.
    KX_RACE_PLAIN_PROPERTY(uint, maxTime, setMaxTime, 60)
    KX_RACE_PLAIN_PROPERTY(uint, maxTime2, setMaxTime2, 60)
    KX_RACE_PLAIN_PROPERTY(uint, timeLimit, setTimeLimit, 120)
    KX_RACE_PLAIN_PROPERTY(uint, timeLimit2, setTimeLimit2, 120)
    KX_RACE_PLAIN_PROPERTY(double, coeffMaxTime, setCoeffMaxTime, 1.0)
    KX_RACE_PLAIN_PROPERTY(double, coeffMaxTime2, setCoeffMaxTime2, 1.0)
    // 0 is a stop that ends the round.
    KX_RACE_PLAIN_PROPERTY(uint, typeOfStop, setTypeOfStop, 65535)
    KX_RACE_PLAIN_PROPERTY(uint, typeOfStop1, setTypeOfStop1, 65535)
    KX_RACE_PLAIN_PROPERTY(uint, typeOfStart2, setTypeOfStart2, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isTakeDelayAfterCountdown, setIsTakeDelayAfterCountdown, true)
    KX_RACE_PLAIN_PROPERTY(bool, isDeletedAfterPhase1, setIsDeletedAfterPhase1, true)
    KX_RACE_PLAIN_PROPERTY(bool, isNoWaitCountdown, setIsNoWaitCountdown, false)
    KX_RACE_PLAIN_PROPERTY(SJEnum::WhenAddTime, addPreviousRuns, setAddPreviousRuns, SJEnum::NO_ADD_TIMES)
    KX_RACE_PLAIN_PROPERTY(bool, isTakeDisqualified, setIsTakeDisqualified, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSubtractPenaltyIfMaxTime, setIsSubtractPenaltyIfMaxTime, false)
    KX_RACE_PLAIN_PROPERTY(bool, isTakePointForPhase2, setIsTakePointForPhase2, false)
    KX_RACE_PLAIN_PROPERTY(bool, isEqualPenaltyEqualRank, setIsEqualPenaltyEqualRank, false)
    KX_RACE_PLAIN_PROPERTY(bool, isEqualPenaltyEqualRankFirstPhase, setIsEqualPenaltyEqualRankFirstPhase, false)
    KX_RACE_PLAIN_PROPERTY(bool, isClockAdvise, setIsClockAdvise, true)
    KX_RACE_PLAIN_PROPERTY(uint, maxNumberInRank, setMaxNumberInRank, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isShowPenaltyOnDisplayboard, setIsShowPenaltyOnDisplayboard, true)
    KX_RACE_PLAIN_PROPERTY(qlonglong, secondsForPoint, setSecondsForPoint, TicksPerSecond)
    KX_RACE_PLAIN_PROPERTY(qlonglong, secondsForPoint2, setSecondsForPoint2, TicksPerSecond)
    KX_RACE_PLAIN_PROPERTY(bool, isAddTimeCorrectionAtEnd, setIsAddTimeCorrectionAtEnd, false)
    KX_RACE_PLAIN_PROPERTY(bool, isShowCountdownOnDisplayboard, setIsShowCountdownOnDisplayboard, true)
    KX_RACE_PLAIN_PROPERTY(SJEnum::WhenAddPenTabC, addPenaltyTableC, setAddPenaltyTableC,
                           SJEnum::ADD_TABLE_C_IMMEDIATLY)
    // Judge calls arrive as radio impulses with a bib number.
    KX_RACE_PLAIN_PROPERTY(bool, isPenaltyFromTolmar, setIsPenaltyFromTolmar, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNewRaceAfterStop, setIsNewRaceAfterStop, false)
    KX_RACE_PLAIN_PROPERTY(double, availablePenalty1, setAvailablePenalty1, 0.0)
    KX_RACE_PLAIN_PROPERTY(double, availablePenalty2, setAvailablePenalty2, 4.0)
    KX_RACE_PLAIN_PROPERTY(double, availablePenalty3, setAvailablePenalty3, 0.0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableTimeCorrection1, setAvailableTimeCorrection1, 3)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableTimeCorrection2, setAvailableTimeCorrection2, 6)
    KX_RACE_PLAIN_PROPERTY(qlonglong, availableTimeCorrection3, setAvailableTimeCorrection3, 4)
    KX_RACE_PLAIN_PROPERTY(qlonglong, optimalTime, setOptimalTime, 0)
    // Ticks by which the radio's B impulses are delayed (VARNOK version).
    KX_RACE_PLAIN_PROPERTY(qlonglong, delayRadioBEvent, setDelayRadioBEvent, 0)

public:
    // Runs above this one are the second phase (or the second set of runs).
    static constexpr uint LastPhase1Run = SecondPhaseRunOffset;

    explicit PrgShowJumping(QObject* parent = nullptr);

    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    bool showsPenaltyInRanking(int run) const override;
    bool keepsSecondPhaseRuns() const override { return true; }
    bool ranksEqualPenaltiesEqually() const override { return isEqualPenaltyEqualRank(); }
    bool ranksEqualPenaltiesEquallyInFirstPhase() const override { return isEqualPenaltyEqualRankFirstPhase(); }
    // Table C adds the penalty of a first-phase run to its time.
    bool addsRunPenaltyToTime(uint run) const override
    {
        return run <= LastPhase1Run && getTableFISE(int(run)) == QLatin1String("C");
    }
    const ShowJumpingRounds* showJumpingRounds() const override { return this; }
    bool takesJudgeCalls() const override { return isPenaltyFromTolmar(); }
    // The rider the worker times now.
    boost::optional<uint> competitorBeingTimed() const override;
    // A start after the round's stop ends what the board shows.
    bool clearsBoardAfterStart() const override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgShowJumping() override;

    ShowJumpingThread* showJumpingThread() const { return m_showJumpingThread.get(); }
    void setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker);

    QString tableFISE() const { return tableOfPhase(1); }
    void setTableFISE(const QString& table) { setTableOfPhase(1, table); }
    QString tableFISE2() const { return tableOfPhase(2); }
    void setTableFISE2(const QString& table) { setTableOfPhase(2, table); }

    // The settings of a run. They come from the run's definition, which
    // comes with the race data; until then every run has the program's.
    SJEnum::ConcourseType getConcourseType(int run) const;
    bool isTwoPhases(int run) const;
    SJEnum::PhaseRankType getPhaseRankType(int run) const;
    QString getTableFISE(int run) const;
    QString getTableFISE2(int run) const;
    SJEnum::WhenAddPenTabC getAddPenaltyTableC(uint run) const;
    SJEnum::WhenAddTime getAddPreviousRuns(uint run) const override;
    bool getIsAddTimeCorrectionAtEnd(uint run) const override;
    int getTableType(uint run) const override;
    // Whole seconds; 0 is none.
    qint64 getMaxTime(uint run) const;
    qint64 getMaxTime2(uint run) const;
    qint64 getTimeLimit(uint run) const;
    qint64 getTimeLimit2(uint run) const;
    // The penalty for the part of time (ticks) above the run's maximum time:
    // one coefficient per started step; negated when the penalty is
    // subtracted.
    double getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const;

    // The countdown length of the phase a run belongs to.
    uint startTimeOfRun(uint run) const override;
    bool timesRounds() const override { return showJumpingThread() != nullptr; }
    // The worker's round; an idle one without a worker.
    boost::optional<TimingDisplay> timingDisplay() const override;
    int roundState() const override;
    double elapsedTime(uint run, qint64& time) const override;
    double runPenalty(bool withPhase2) const override;

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeShowJumping(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

signals:
    // The settings were loaded.
    void refreshSettings();

private:
    // The penalty table of phase 1 or 2.
    QString tableOfPhase(int phase) const;
    void setTableOfPhase(int phase, const QString& table);

    std::unique_ptr<ShowJumpingThread> m_showJumpingThread;
    mutable QMutex m_tablesMutex;
    std::array<QString, 2> m_tables{QStringLiteral("A"), QStringLiteral("A")};
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI
