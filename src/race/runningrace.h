#pragma once

#include "core/qiv3enum.h"

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The open race. The application object holds it in a shared pointer, null
// while no race is open. So far it carries the parameters that the time
// texts, the rounding rule and the penalty helpers read; the program object,
// the list models, the devices and the settings store join it with the
// opening and closing of races.
//
// The parameters are read by worker threads without a lock while the user
// interface may change them, so each one is a single atomic word.
class RunningRace : public QObject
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
    // Program types; NoProgramType while no program object exists.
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

    explicit RunningRace(QObject* parent = nullptr);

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

    Qiv3Enum::DisplayMode displayMode() const { return m_displayMode.load(std::memory_order_relaxed); }
    void setDisplayMode(Qiv3Enum::DisplayMode mode) { m_displayMode.store(mode, std::memory_order_relaxed); }

    // Rounding unit in ticks of a precision code; 0 for a code that is not a
    // precision.
    static qint64 unitOfPrecision(uint precision);

signals:
    void setTimePrecisionChanged();
    void setTimeRoundingChanged();
    void pointPrecisionChanged();
    void currentRunChanged();

private:
    std::atomic<int> m_programType{NoProgramType};
    std::atomic<uint> m_timePrecision{DefaultTimePrecision};
    std::atomic<qint64> m_precisionTicks{500};
    std::atomic<qint64> m_roundingTicks{0};
    std::atomic<bool> m_isIaafRule{false};
    std::atomic<bool> m_isOnlySeconds{false};
    std::atomic<Qiv3Enum::PointPrecision> m_pointPrecision{Qiv3Enum::POINT_PRECISION_UNIT};
    std::atomic<uint> m_currentRun{1};
    std::atomic<Qiv3Enum::DisplayMode> m_displayMode{Qiv3Enum::SHOW_MANCHE};
};

} // namespace Kx::Qiv3::UI
