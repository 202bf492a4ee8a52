#pragma once

#include "core/qiv3enum.h"
#include "core/timingconstants.h"

#include <QMap>
#include <QMutex>
#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The parameters of a race that the time texts, the rounding rule, the
// penalty helpers and the channel names read: precision and rounding, the
// rounding-up rule, seconds-only display, penalty precision, program type and
// PC-online configuration, current run, display mode and the
// physical-to-logical channel map. The running race is made of them; the core
// library reaches the open race's parameters through CoreContext.
//
// Worker threads read them without a lock while the user interface may change
// them, so each value is a single atomic word; the channel map is handed out
// and replaced whole under its own lock.
class RaceParameters : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint timePrecision READ timePrecision WRITE setTimePrecision NOTIFY setTimePrecisionChanged)
    Q_PROPERTY(qlonglong timeRounding READ timeRounding WRITE setTimeRounding NOTIFY setTimeRoundingChanged)
    Q_PROPERTY(bool isIaafRule READ isIaafRule WRITE setIsIaafRule)
    Q_PROPERTY(bool isOnlySeconds READ isOnlySeconds WRITE setIsOnlySeconds)
    Q_PROPERTY(Qiv3Enum::PointPrecision pointPrecision READ pointPrecision WRITE setPointPrecision
                   NOTIFY pointPrecisionChanged)
    Q_PROPERTY(uint currentRun READ currentRun WRITE setCurrentRun NOTIFY currentRunChanged)
    Q_PROPERTY(Qiv3Enum::DisplayMode displayMode READ displayMode WRITE setDisplayMode)

public:
    // Program types; NoProgramType while no program object exists. The
    // program codes map onto them in ProgramCodes.
    enum ProgramType {
        SingleStartProgram = 0,
        GroupStartProgram = 1,
        SimpleStopwatchProgram = 2,
        ParallelSlalomProgram = 3,
        ShowJumpingProgram = 4,
        SwimmingProgram = 5,
        DualTimerProgram = 6,
        PcOnlineProgram = 7,
        TrainingLightProgram = 8,
        VintageCarsTrainingProgram = 9,
        NoProgramType = 255
    };

    static constexpr uint DefaultTimePrecision = Qiv3Enum::TIME_PRECISION_CEN;

    explicit RaceParameters(QObject* parent = nullptr);
    ~RaceParameters() override;

    int programType() const { return m_programType.load(std::memory_order_relaxed); }
    void setProgramType(int type) { m_programType.store(type, std::memory_order_relaxed); }

    uint timePrecision() const { return m_timePrecision.load(std::memory_order_relaxed); }
    // Also moves the rounding unit to the precision and keeps the rounding
    // threshold at the same number of tenths of the unit.
    void setTimePrecision(uint precision);

    // Rounding unit and threshold in ticks.
    qint64 precisionTicks() const { return m_precisionTicks.load(std::memory_order_relaxed); }
    qint64 roundingTicks() const { return m_roundingTicks.load(std::memory_order_relaxed); }
    // The threshold in tenths of the unit.
    qlonglong timeRounding() const;
    void setTimeRounding(qlonglong tenths);

    bool isIaafRule() const { return m_isIaafRule.load(std::memory_order_relaxed); }
    void setIsIaafRule(bool value) { m_isIaafRule.store(value, std::memory_order_relaxed); }

    bool isOnlySeconds() const { return m_isOnlySeconds.load(std::memory_order_relaxed); }
    void setIsOnlySeconds(bool value) { m_isOnlySeconds.store(value, std::memory_order_relaxed); }

    // The penalty precision in ticks (50, 500, 5000 or 50000).
    Qiv3Enum::PointPrecision pointPrecision() const { return m_pointPrecision.load(std::memory_order_relaxed); }
    void setPointPrecision(Qiv3Enum::PointPrecision precision);

    uint currentRun() const { return m_currentRun.load(std::memory_order_relaxed); }
    void setCurrentRun(uint run);
    // Stores the run without announcing it: a program reading back its own
    // numbers, before any screen follows the run.
    void restoreCurrentRun(uint run) { m_currentRun.store(run, std::memory_order_relaxed); }

    Qiv3Enum::DisplayMode displayMode() const { return m_displayMode.load(std::memory_order_relaxed); }
    void setDisplayMode(Qiv3Enum::DisplayMode mode) { m_displayMode.store(mode, std::memory_order_relaxed); }

    // Rounding unit in ticks of a precision code; 0 for a code that is not a
    // precision.
    static qint64 unitOfPrecision(uint precision);

    // The physical-to-logical channel map (physical codes 0 to 560).
    QMap<int, int> logicalChannels() const;
    void setLogicalChannels(const QMap<int, int>& channels);
    // POEnum::Configuration of the PC-online program; -1 in other races.
    int pcOnlineConfiguration() const { return m_pcOnlineConfiguration.load(std::memory_order_relaxed); }
    void setPcOnlineConfiguration(int configuration)
    {
        m_pcOnlineConfiguration.store(configuration, std::memory_order_relaxed);
    }
    // The program-type queries; a race without a program object answers
    // false to each. isProgram: the race runs the program of the code
    // (ProgramCodes), where "PC" and "AS" share their program.
    Q_INVOKABLE bool isProgram(const QString& idProgram) const;
    Q_INVOKABLE bool isSingleStart() const { return programType() == SingleStartProgram; }
    Q_INVOKABLE bool isGroupStart() const { return programType() == GroupStartProgram; }
    Q_INVOKABLE bool isSingleGroupStart() const { return isSingleStart() || isGroupStart(); }
    Q_INVOKABLE bool isParallelOrDualTimer() const { return isDualTimer() || isParallelSlalom(); }
    Q_INVOKABLE bool isDualTimer() const { return programType() == DualTimerProgram; }
    Q_INVOKABLE bool isShowJumping() const { return programType() == ShowJumpingProgram; }
    Q_INVOKABLE bool isParallelSlalom() const { return programType() == ParallelSlalomProgram; }
    // PC-online and vintage cars alike.
    Q_INVOKABLE bool isPcOnline() const { return programType() == PcOnlineProgram; }
    Q_INVOKABLE bool isSimpleStopwatch() const { return programType() == SimpleStopwatchProgram; }
    Q_INVOKABLE bool isSwimming() const { return programType() == SwimmingProgram; }
    Q_INVOKABLE bool isTrainingLight() const { return programType() == TrainingLightProgram; }
    Q_INVOKABLE bool isVintageCarsTraining() const { return programType() == VintageCarsTrainingProgram; }
    // PC-online in the vintage-cars configuration.
    Q_INVOKABLE bool isVintageCarsPcOnline() const;
    // The vintage-cars PC-online race or vintage cars training.
    Q_INVOKABLE bool isVintageCarsRace() const;

signals:
    void setTimePrecisionChanged();
    void setTimeRoundingChanged();
    void pointPrecisionChanged();
    void currentRunChanged();

private:
    std::atomic<int> m_programType{NoProgramType};
    std::atomic<uint> m_timePrecision{DefaultTimePrecision};
    // The unit of DefaultTimePrecision.
    std::atomic<qint64> m_precisionTicks{TicksPerHundredth};
    std::atomic<qint64> m_roundingTicks{0};
    std::atomic<bool> m_isIaafRule{false};
    std::atomic<bool> m_isOnlySeconds{false};
    std::atomic<Qiv3Enum::PointPrecision> m_pointPrecision{Qiv3Enum::POINT_PRECISION_UNIT};
    std::atomic<uint> m_currentRun{1};
    std::atomic<Qiv3Enum::DisplayMode> m_displayMode{Qiv3Enum::SHOW_MANCHE};
    std::atomic<int> m_pcOnlineConfiguration{-1};

    mutable QMutex m_channelsMutex;
    QMap<int, int> m_logicalChannels;
};

} // namespace Kx::Qiv3::UI
