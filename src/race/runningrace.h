#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QQmlContext;

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class GroupsListModelEx;
class Modem;
class PrgDualTimer;
class PrgParallelSlalom;
class PrgPcOnline;
class PrgShowJumping;
class PrgSimpleStopwatch;
class PrgSingleStart;
class PrgSwimming;
class PrgTrainingLight;
class PrgVintageCarsTraining;
class RankingsListModelEx;
class RunningDisplayboard;
class Sema;
class StartingListsListModelEx;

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
    // The race the operator opens: a recalled one, or one just created. It
    // publishes its objects to the root context only once it is opened.
    RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNewRace,
                QObject* parent = nullptr);
    ~RunningRace() override;

    Entities::EntityPtr<Entities::Race> race() const { return m_race; }
    bool isNewRace() const { return m_isNewRace; }
    // Opens the race with the settings of a configuration file (none for a
    // recalled race); printData asks for the race header on the printer. So
    // far it records how it was opened.
    void openRace(const QString& configFile, bool printData);
    bool isOpen() const { return m_isOpen; }
    QString configFile() const { return m_configFile; }
    // Stops the race's own workers.
    void closeThreads();
    // Ends the race: stops the software timers and, last, tells the
    // application that the close has finished (its isRaceClosing goes back
    // to false, on the application's thread).
    void closeRace();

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

    // Whether a run counts for the total; a run without entry does not.
    bool getRunsForTotal(int run) const;
    void setRunsForTotal(int run, bool value);

    // Set while the running time of the athlete on course is refreshed on
    // the boards.
    bool runningTimeFlag() const { return m_runningTimeFlag.load(std::memory_order_relaxed); }
    void setRunningTimeFlag(bool value) { m_runningTimeFlag.store(value, std::memory_order_relaxed); }
    // Set while board 0 shows the running time of an athlete and may go on
    // refreshing it.
    bool raceBoardFlag() const { return m_raceBoardFlag.load(std::memory_order_relaxed); }
    void setRaceBoardFlag(bool value) { m_raceBoardFlag.store(value, std::memory_order_relaxed); }

    // The race's objects, owned by the race and null until given; each setter
    // deletes the object held before.
    EventsListModelEx* eventsModel() const { return m_eventsModel.get(); }
    void setEventsModel(std::unique_ptr<EventsListModelEx> model);
    GroupsListModelEx* groupsModel() const { return m_groupsModel.get(); }
    void setGroupsModel(std::unique_ptr<GroupsListModelEx> model);
    RankingsListModelEx* realTimeRankingModel() const { return m_realTimeRankingModel.get(); }
    void setRealTimeRankingModel(std::unique_ptr<RankingsListModelEx> model);
    // The entries still to start.
    StartingListsListModelEx* nextStartingListModel() const { return m_nextStartingListModel.get(); }
    void setNextStartingListModel(std::unique_ptr<StartingListsListModelEx> model);
    RunningDisplayboard* displayboard() const { return m_displayboard.get(); }
    void setDisplayboard(std::unique_ptr<RunningDisplayboard> displayboard);
    // The start light and the GSM modem.
    Sema* sema() const { return m_sema.get(); }
    void setSema(std::unique_ptr<Sema> sema);
    Modem* modem() const { return m_modem.get(); }
    void setModem(std::unique_ptr<Modem> modem);
    // The program object of single and group start races.
    PrgSingleStart* prgSingleStart() const { return m_prgSingleStart.get(); }
    void setPrgSingleStart(std::unique_ptr<PrgSingleStart> program);
    // The program objects of the other programs; exactly one program object
    // is set while a race is open.
    PrgSimpleStopwatch* prgSimpleStopwatch() const { return m_prgSimpleStopwatch.get(); }
    void setPrgSimpleStopwatch(std::unique_ptr<PrgSimpleStopwatch> program);
    PrgParallelSlalom* prgParallelSlalom() const { return m_prgParallelSlalom.get(); }
    void setPrgParallelSlalom(std::unique_ptr<PrgParallelSlalom> program);
    PrgShowJumping* prgShowJumping() const { return m_prgShowJumping.get(); }
    void setPrgShowJumping(std::unique_ptr<PrgShowJumping> program);
    PrgSwimming* prgSwimming() const { return m_prgSwimming.get(); }
    void setPrgSwimming(std::unique_ptr<PrgSwimming> program);
    PrgDualTimer* prgDualTimer() const { return m_prgDualTimer.get(); }
    void setPrgDualTimer(std::unique_ptr<PrgDualTimer> program);
    PrgPcOnline* prgPcOnline() const { return m_prgPcOnline.get(); }
    void setPrgPcOnline(std::unique_ptr<PrgPcOnline> program);
    PrgTrainingLight* prgTrainingLight() const { return m_prgTrainingLight.get(); }
    void setPrgTrainingLight(std::unique_ptr<PrgTrainingLight> program);
    PrgVintageCarsTraining* prgVintageCarsTraining() const { return m_prgVintageCarsTraining.get(); }
    void setPrgVintageCarsTraining(std::unique_ptr<PrgVintageCarsTraining> program);

    // The physical-to-logical channel map (physical codes 0 to 560). Worker
    // threads read it while the user interface changes it, so it is handed
    // out and replaced whole, under its own lock (bodies in
    // runningracechannels.cpp; callers include <QMap>).
    QMap<int, int> logicalChannels() const;
    void setLogicalChannels(const QMap<int, int>& channels);
    // POEnum::Configuration of the PC-online program; -1 in other races.
    int pcOnlineConfiguration() const { return m_pcOnlineConfiguration.load(std::memory_order_relaxed); }
    void setPcOnlineConfiguration(int configuration)
    {
        m_pcOnlineConfiguration.store(configuration, std::memory_order_relaxed);
    }
    // PC-online in the vintage-cars configuration.
    Q_INVOKABLE bool isVintageCarsPcOnline() const;
    // The vintage-cars PC-online race or vintage cars training.
    Q_INVOKABLE bool isVintageCarsRace() const;

    // The next starting-list entry to start automatically, as the service
    // thread last found it; null when none. Any thread.
    Entities::EntityPtr<Entities::StartingList> getNextAutoStart() const;
    void setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry);

    // Stores a synchronisation of the time base with the race. So far the
    // records are kept in memory.
    void addSynchronization(const Entities::EntityPtr<Entities::Synchronizatione>& synchronization);
    Entities::EntityList<Entities::Synchronizatione> synchronizations() const;

private:
    struct ChannelStore;
    struct ChannelStoreDeleter
    {
        static void cleanup(ChannelStore* store);
    };
    static ChannelStore* createChannelStore();
    std::atomic<int> m_pcOnlineConfiguration{-1};
    QScopedPointer<ChannelStore, ChannelStoreDeleter> m_channelStore{createChannelStore()};

signals:
    void setTimePrecisionChanged();
    void setTimeRoundingChanged();
    void pointPrecisionChanged();
    void currentRunChanged();
    void newSynchronization();

private:
    QQmlContext* m_rootContext = nullptr;
    Entities::EntityPtr<Entities::Race> m_race;
    bool m_isNewRace = false;
    bool m_isOpen = false;
    QString m_configFile;
    bool m_printData = false;

    std::atomic<int> m_programType{NoProgramType};
    std::atomic<uint> m_timePrecision{DefaultTimePrecision};
    std::atomic<qint64> m_precisionTicks{500};
    std::atomic<qint64> m_roundingTicks{0};
    std::atomic<bool> m_isIaafRule{false};
    std::atomic<bool> m_isOnlySeconds{false};
    std::atomic<Qiv3Enum::PointPrecision> m_pointPrecision{Qiv3Enum::POINT_PRECISION_UNIT};
    std::atomic<uint> m_currentRun{1};
    std::atomic<Qiv3Enum::DisplayMode> m_displayMode{Qiv3Enum::SHOW_MANCHE};
    std::atomic<bool> m_runningTimeFlag{false};
    std::atomic<bool> m_raceBoardFlag{false};

    mutable QRecursiveMutex m_runsMutex;
    QMap<int, bool> m_runsForTotal;

    std::unique_ptr<EventsListModelEx> m_eventsModel;
    std::unique_ptr<GroupsListModelEx> m_groupsModel;
    std::unique_ptr<RankingsListModelEx> m_realTimeRankingModel;
    std::unique_ptr<StartingListsListModelEx> m_nextStartingListModel;
    std::unique_ptr<RunningDisplayboard> m_displayboard;
    std::unique_ptr<Sema> m_sema;
    std::unique_ptr<Modem> m_modem;
    mutable QMutex m_nextAutoStartMutex;
    Entities::EntityPtr<Entities::StartingList> m_nextAutoStart;
    Entities::EntityList<Entities::Synchronizatione> m_synchronizations;
    // Last, so that they go first: their workers use the models and the
    // boards.
    std::unique_ptr<PrgSingleStart> m_prgSingleStart;
    std::unique_ptr<PrgSimpleStopwatch> m_prgSimpleStopwatch;
    std::unique_ptr<PrgParallelSlalom> m_prgParallelSlalom;
    std::unique_ptr<PrgShowJumping> m_prgShowJumping;
    std::unique_ptr<PrgSwimming> m_prgSwimming;
    std::unique_ptr<PrgDualTimer> m_prgDualTimer;
    std::unique_ptr<PrgPcOnline> m_prgPcOnline;
    std::unique_ptr<PrgTrainingLight> m_prgTrainingLight;
    std::unique_ptr<PrgVintageCarsTraining> m_prgVintageCarsTraining;
};

} // namespace Kx::Qiv3::UI
