#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"

#include <QMutex>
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
// while no race is open, and hands its parameters (the base class: precision,
// rounding, program type, channel map, ...) to the core context. The program
// object, the list models, the devices and the settings store join it with
// the opening and closing of races.
class RunningRace : public RaceParameters
{
    Q_OBJECT

public:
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
    // Ends the race: asks for the software timers to be stopped and, last,
    // announces that its close has finished (the application then sets its
    // isRaceClosing back to false, on its own thread).
    void closeRace();

    // Tells the workers of the open race's program that an event was stored,
    // edited or annulled outside them, through their mailboxes; in single
    // and group start it also withdraws the rankings and board commands of an
    // annulled or disqualified finish (unless keepRunningDisplayboard, the
    // board commands stay). Programs other than single and group start are
    // told only with notifyWorker. Does nothing while no race is open (body
    // in runningraceevents.cpp).
    static void notifyEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                   bool notifyWorker);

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

    // The next starting-list entry to start automatically, as the service
    // thread last found it; null when none. Any thread.
    Entities::EntityPtr<Entities::StartingList> getNextAutoStart() const;
    void setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry);

    // Stores a synchronisation of the time base with the race. So far the
    // records are kept in memory.
    void addSynchronization(const Entities::EntityPtr<Entities::Synchronizatione>& synchronization);
    Entities::EntityList<Entities::Synchronizatione> synchronizations() const;

signals:
    void newSynchronization();
    // Emitted by closeRace, in this order; the owner of the software timers
    // stops them on the first before closeRace goes on.
    void stopAllTimerSoftwareRequested();
    void closeFinished();

private:
    QQmlContext* m_rootContext = nullptr;
    Entities::EntityPtr<Entities::Race> m_race;
    bool m_isNewRace = false;
    bool m_isOpen = false;
    QString m_configFile;
    bool m_printData = false;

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
