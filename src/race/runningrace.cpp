#include "race/runningrace.h"

#include "core/entities/startinglist.h"
#include "core/entities/synchronizatione.h"
#include "devices/sema.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "race/logcategories.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/modem.h"

#include <QDebug>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RunningRace::RunningRace(QObject* parent) : RaceParameters(parent) {}

RunningRace::RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNewRace,
                         QObject* parent)
    : RaceParameters(parent), m_rootContext(rootContext), m_race(race), m_isNewRace(isNewRace)
{
}

void RunningRace::openRace(const QString& configFile, bool printData)
{
    m_configFile = configFile;
    m_printData = printData;
    m_isOpen = true;
}

void RunningRace::closeThreads() {}

void RunningRace::closeRace()
{
    m_isOpen = false;
    qCDebug(lcRace) << "********RunningRace closeRace reset timerSoftware********";
    emit stopAllTimerSoftwareRequested();
    emit closeFinished();
}

RunningRace::~RunningRace() = default;

bool RunningRace::getRunsForTotal(int run) const
{
    QMutexLocker lock(&m_runsMutex);
    return m_runsForTotal.value(run, false);
}

void RunningRace::setRunsForTotal(int run, bool value)
{
    QMutexLocker lock(&m_runsMutex);
    m_runsForTotal.insert(run, value);
}

void RunningRace::setEventsModel(std::unique_ptr<EventsListModelEx> model)
{
    m_eventsModel = std::move(model);
}

void RunningRace::setGroupsModel(std::unique_ptr<GroupsListModelEx> model)
{
    m_groupsModel = std::move(model);
}

void RunningRace::setRealTimeRankingModel(std::unique_ptr<RankingsListModelEx> model)
{
    m_realTimeRankingModel = std::move(model);
}

void RunningRace::setNextStartingListModel(std::unique_ptr<StartingListsListModelEx> model)
{
    m_nextStartingListModel = std::move(model);
}

void RunningRace::setDisplayboard(std::unique_ptr<RunningDisplayboard> displayboard)
{
    m_displayboard = std::move(displayboard);
}

void RunningRace::setPrgSingleStart(std::unique_ptr<PrgSingleStart> program)
{
    m_prgSingleStart = std::move(program);
}

void RunningRace::setPrgSimpleStopwatch(std::unique_ptr<PrgSimpleStopwatch> program)
{
    m_prgSimpleStopwatch = std::move(program);
}

void RunningRace::setPrgParallelSlalom(std::unique_ptr<PrgParallelSlalom> program)
{
    m_prgParallelSlalom = std::move(program);
}

void RunningRace::setPrgShowJumping(std::unique_ptr<PrgShowJumping> program)
{
    m_prgShowJumping = std::move(program);
}

void RunningRace::setPrgSwimming(std::unique_ptr<PrgSwimming> program)
{
    m_prgSwimming = std::move(program);
}

void RunningRace::setPrgDualTimer(std::unique_ptr<PrgDualTimer> program)
{
    m_prgDualTimer = std::move(program);
}

void RunningRace::setPrgPcOnline(std::unique_ptr<PrgPcOnline> program)
{
    m_prgPcOnline = std::move(program);
}

void RunningRace::setPrgTrainingLight(std::unique_ptr<PrgTrainingLight> program)
{
    m_prgTrainingLight = std::move(program);
}

void RunningRace::setPrgVintageCarsTraining(std::unique_ptr<PrgVintageCarsTraining> program)
{
    m_prgVintageCarsTraining = std::move(program);
}

void RunningRace::setSema(std::unique_ptr<Sema> sema)
{
    m_sema = std::move(sema);
}

void RunningRace::setModem(std::unique_ptr<Modem> modem)
{
    m_modem = std::move(modem);
}

Entities::EntityPtr<Entities::StartingList> RunningRace::getNextAutoStart() const
{
    QMutexLocker lock(&m_nextAutoStartMutex);
    return m_nextAutoStart;
}

void RunningRace::setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry)
{
    QMutexLocker lock(&m_nextAutoStartMutex);
    m_nextAutoStart = entry;
}

void RunningRace::addSynchronization(const Entities::EntityPtr<Entities::Synchronizatione>& synchronization)
{
    m_synchronizations.append(synchronization);
    emit newSynchronization();
}

Entities::EntityList<Entities::Synchronizatione> RunningRace::synchronizations() const
{
    return m_synchronizations;
}

} // namespace Kx::Qiv3::UI
