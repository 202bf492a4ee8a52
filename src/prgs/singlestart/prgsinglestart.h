#pragma once

#include "core/qiv3enum.h"
#include "core/sienum.h"
#include "race/raceproperty.h"
#include "race/settingkey.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class LapThread;
class StartThread;
class StopThread;

// The program object of the single-start and group-start timing programs. It
// owns the three workers (start, lap and stop), each null until created, and
// the settings they read.
class PrgSingleStart : public QObject
{
    Q_OBJECT

    // The program's settings, kept per race (the race's program savers and
    // loaders write and read them); the workers read them while the user
    // interface changes them.
    KX_RACE_PLAIN_PROPERTY(bool, isLockKeyDeleteEvent, setIsLockKeyDeleteEvent, false)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, false)
    KX_RACE_PLAIN_PROPERTY(bool, isDisplayboardActiveInEditMenu, setIsDisplayboardActiveInEditMenu, false)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::LastLapsMode, lastLapsMode, setLastLapsMode, Qiv3Enum::NO_TAKE_LAPS)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, true)
    KX_RACE_PLAIN_PROPERTY(bool, isReferenceTimeGundersen, setIsReferenceTimeGundersen, false)
    // Pursuit start: from the second run on, each athlete starts behind the
    // leader by the gap of the earlier runs.
    KX_RACE_PLAIN_PROPERTY(bool, isGundersen, setIsGundersen, false)
    KX_RACE_PLAIN_PROPERTY(bool, isAutoStartStopChange, setIsAutoStartStopChange, true)
    KX_RACE_PLAIN_PROPERTY(uint, stopToIncreaseRun, setStopToIncreaseRun, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isShowRankLap, setIsShowRankLap, false)
    KX_RACE_PLAIN_PROPERTY(bool, isStartAutoSearch, setIsStartAutoSearch, false)
    KX_RACE_PLAIN_PROPERTY(bool, isLapAutoSearch, setIsLapAutoSearch, false)
    // Whether the stop worker picks the next athlete at the finish by itself.
    KX_RACE_PLAIN_PROPERTY(bool, isStopAutoSearch, setIsStopAutoSearch, true)
    KX_RACE_PLAIN_PROPERTY(bool, isStopAutoStore, setIsStopAutoStore, false)
    KX_RACE_PLAIN_PROPERTY(uint, stopEditTime, setStopEditTime, 500)
    KX_RACE_PLAIN_PROPERTY(uint, lapEditTime, setLapEditTime, 500)
    KX_RACE_PLAIN_PROPERTY(uint, lapDisplayTime, setLapDisplayTime, 500)
    KX_RACE_PLAIN_PROPERTY(bool, isLapAutoStore, setIsLapAutoStore, false)
    KX_RACE_PLAIN_PROPERTY(SIEnum::LapMode, lapMode, setLapMode, SIEnum::LAP_MODE_AUTO)
    KX_RACE_PLAIN_PROPERTY(SIEnum::SkipMode, autoSkip, setAutoSkip, SIEnum::NO_AUTOSKIP)
    KX_RACE_PLAIN_PROPERTY(uint, startEditTime, setStartEditTime, 600)
    // Ticks by which the radio's B impulses are delayed (VARNOK version).
    KX_RACE_PLAIN_PROPERTY(qlonglong, delayRadioBEvent, setDelayRadioBEvent, 0)
    // The edit menu is open; the number it gives the next impulse without a
    // bib (0: none) and the kind bits that impulse may have (0: any).
    KX_RACE_PLAIN_PROPERTY(bool, isInEdit, setIsInEdit, false)
    KX_RACE_PLAIN_PROPERTY(uint, numberInEditMenu, setNumberInEditMenu, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, flagInEditMenu, setFlagInEditMenu, 0)

public:
    explicit PrgSingleStart(QObject* parent = nullptr);

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgSingleStart() override;

    StartThread* startThread() const { return m_startThread.get(); }
    LapThread* lapThread() const { return m_lapThread.get(); }
    StopThread* stopThread() const { return m_stopThread.get(); }
    // Each replaces (and deletes) the worker held before.
    void setStartThread(std::unique_ptr<StartThread> worker);
    void setLapThread(std::unique_ptr<LapThread> worker);
    void setStopThread(std::unique_ptr<StopThread> worker);

    // Lets the workers store their current numbers as race settings before
    // the race's parameters are saved. The workers keep none yet.
    void saveCurrentNumbers() {}

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTime(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

private:
    std::unique_ptr<StartThread> m_startThread;
    std::unique_ptr<LapThread> m_lapThread;
    std::unique_ptr<StopThread> m_stopThread;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI
