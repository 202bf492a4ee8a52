#pragma once

#include "core/swenum.h"
#include "events/guardedtable.h"
#include "events/raceproperty.h"
#include "events/swimmingrules.h"
#include "prgs/programframe/programframe.h"
#include "race/settingkey.h"

#include <QMap>
#include <QObject>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class SwimmingThread;

// The program object of swimming races. So far it holds its worker, its
// settings (kept per race) and the running-time refresh.
class PrgSwimming : public ProgramFrame, public SwimmingRules
{
    Q_OBJECT

    // The variant of the sport (6 and 7 rowing, 8 climbing).
    KX_RACE_PLAIN_PROPERTY(SWEnum::Configuration, configuration, setConfiguration, SWEnum::CONFIGURAZIONE_MANUALE)
    // The meeting's sessions are configured.
    KX_RACE_PLAIN_PROPERTY(bool, isSessionConfigured, setIsSessionConfigured, false)
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeFalseStartAnte, setTimeFalseStartAnte, 1000)
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeFalseStartPost, setTimeFalseStartPost, 125)
    KX_RACE_PLAIN_PROPERTY(uint, poolLength, setPoolLength, 25)
    KX_RACE_PLAIN_PROPERTY(bool, isUsingBibNumbers, setIsUsingBibNumbers, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintHeader, setIsPrintHeader, false)
    // The pool sides in use.
    KX_RACE_PLAIN_PROPERTY(uint, totalSides, setTotalSides, 1)
    KX_RACE_PLAIN_PROPERTY(qlonglong, deltaManual, setDeltaManual, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, autoManual, setAutoManual, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, autoTouchpad, setAutoTouchpad, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintManualTime, setIsPrintManualTime, true)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintTimeDifference, setIsPrintTimeDifference, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintComplete, setIsPrintComplete, false)
    KX_RACE_PLAIN_PROPERTY(bool, isUsingSpecialLength, setIsUsingSpecialLength, false)
    KX_RACE_PLAIN_PROPERTY(bool, isLaneNumberFrom0, setIsLaneNumberFrom0, false)
    KX_RACE_PLAIN_PROPERTY(bool, isDirectionRightToLeft, setIsDirectionRightToLeft, false)
    KX_RACE_PLAIN_PROPERTY(bool, isBottomToTop, setIsBottomToTop, false)
    KX_RACE_PLAIN_PROPERTY(bool, isAssignRowingEventsOnlyToCurrentRun, setIsAssignRowingEventsOnlyToCurrentRun, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintSkippedTimes, setIsPrintSkippedTimes, true)
    KX_RACE_PLAIN_PROPERTY(bool, isArmedStartEnabled, setIsArmedStartEnabled, false)
    KX_RACE_PROPERTY(bool, isStaticRankingOnDisplayboard, setIsStaticRankingOnDisplayboard, false,
                     isStaticRankingOnDisplayboardChanged)
    // The lanes in use in the heats; not kept per race.
    KX_RACE_PROPERTY(uint, totalLanes, setTotalLanes, 10, totalLanesChanged)
    // What the timing screen's right-hand panel lists; not kept per race.
    KX_RACE_PROPERTY(SWEnum::RightMenuMode, rightMenuMode, setRightMenuMode, SWEnum::MISSING_LIST,
                     rightMenuModeChanged)

public:
    explicit PrgSwimming(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event) override;
    // The first rowing configuration holds off per line only.
    bool holdsOffPerDevice() const override { return configuration() != SWEnum::CONFIGURAZIONE_CANOTTAGGIO; }

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgSwimming() override;

    SwimmingThread* swimmingThread() const;
    const SwimmingRules* swimmingRules() const override { return this; }
    boost::optional<QMap<uint, LaneHeats::SwimmingHeat>> heatsSnapshot() const override;
    LaneHeats* laneHeats() const override;

    Q_INVOKABLE bool isRowing() const override
    {
        return configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
               || configuration() == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    }
    int getLaneSide(uint run, uint lane) const override;
    bool hasFirstArrival() const override { return m_firstArrival.load(); }
    // Set by the worker when the first swimmer of the heat arrives, cleared
    // at the heat's start.
    void setFirstArrival(bool arrived) { m_firstArrival.store(arrived); }
    uint getValueFromLaneNumber(uint lane) const override;
    // The heat number swum as a run (0 for a run without one). So far the
    // numbers are kept as given.
    uint getHeat(uint run) const override { return m_heatNumbers.value(int(run), 0); }
    void setHeat(uint run, uint heat) { m_heatNumbers.insert(int(run), heat); }
    // A worker that does not live on a thread of its own.
    void setSwimmingThread(std::unique_ptr<SwimmingThread> worker);

    // The special lengths (by index) of a pool with special lengths.
    QMap<int, uint> specialLengths() const { return m_specialLengths.snapshot(); }
    void setSpecialLengths(const QMap<int, uint>& lengths) { m_specialLengths.replace(lengths); }

    // The running-time refresh, run by the scheduler every 100 ms. So far it
    // only counts its passes.
    void showRunningTimeSwimming(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

public slots:
    // The displayboard key: with Alt it clears or re-enables the boards.
    void onHandleBDispKey(bool altPressed);

signals:
    void isStaticRankingOnDisplayboardChanged();
    void totalLanesChanged();
    void rightMenuModeChanged();

protected:
    QString workerThreadName() const override { return QStringLiteral("SwimmingThread"); }
    QString programClassName() const override { return QStringLiteral("PrgSwimming"); }
    ProgramWorker* createWorker(QObject* form) override;
    QVector<PageSignal> ownPageSignals() const override;
    void finishInit() override;

private:
    GuardedTable<int, uint> m_specialLengths;
    GuardedTable<int, uint> m_heatNumbers;
    std::atomic<uint> m_runningTimeRefreshes{0};
    std::atomic<bool> m_firstArrival{false};
};

} // namespace Kx::Qiv3::UI
