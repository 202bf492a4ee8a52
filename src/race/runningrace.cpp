#include "race/runningrace.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/entities/startinglist.h"
#include "core/entities/synchronizatione.h"
#include "core/pausableworker.h"
#include "core/poenum.h"
#include "core/programcodes.h"
#include "core/utils.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardlist.h"
#include "events/eventslistmodelex.h"
#include "events/modemlink.h"
#include "events/printoutput.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/weathersource.h"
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
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "racedata/pointslistmodelex.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "ranking/resultslistmodel.h"
#include "ranking/timetobeatthread.h"

#include <QDebug>
#include <QMutexLocker>
#include <QQmlContext>
#include <QThread>

#include <utility>

namespace Kx::Qiv3::UI {

RunningRace::RunningRace(QObject* parent) : RaceParameters(parent) {}

RunningRace::RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNew,
                         QObject* parent)
    : RaceParameters(parent),
      m_isNewRace(isNew ? Qiv3Enum::NEW_RACE : Qiv3Enum::RECALLED_RACE),
      m_rootContext(rootContext),
      m_race(race)
{
    // A new race maps its inputs as the device does out of the box; a
    // recalled race then reads its own assignment over it. Starting from an
    // empty map would file every input as a start.
    QMap<int, int> channels;
    Utils::setDefaultLogicalChannels(channels);
    setLogicalChannels(channels);
}

RunningRace::~RunningRace()
{
    // A race dropped without being closed does not leave its worker running
    // on a thread nobody owns.
    stopTimeToBeatWorker();
    // The ranking workers read the program object, which goes before the
    // models.
    for (RankingsListModelEx* ranking : {rankingModel(), realTimeRankingModel()}) {
        if (ranking)
            ranking->closeThread();
    }
    waitForPendingSends();
    withdraw();
    delete m_prgForm.data();
}

QVariant RunningRace::idRace() const
{
    return m_race ? m_race->idRace() : QVariant();
}

QString RunningRace::programCode() const
{
    const Entities::EntityPtr<Entities::Configuration> configuration =
        m_race ? m_race->idConfiguration() : Entities::EntityPtr<Entities::Configuration>();
    const Entities::EntityPtr<Entities::Program> program =
        configuration ? configuration->idProgram() : Entities::EntityPtr<Entities::Program>();
    return program ? program->idProgram() : QString();
}

// --- Publication in the root context ---

void RunningRace::publish()
{
    publishAs("currentRace", this);
}

// The context lives in the user-interface thread: a race released on
// another thread has its names withdrawn there.
void RunningRace::withdraw()
{
    if (m_published.isEmpty() || !m_rootContext)
        return;
    const QHash<QString, QObject*> published = std::exchange(m_published, {});
    QQmlContext* context = m_rootContext.data();
    QMetaObject::invokeMethod(context, [context, published] {
        for (auto it = published.cbegin(); it != published.cend(); ++it) {
            if (context->contextProperty(it.key()).value<QObject*>() == it.value())
                context->setContextProperty(it.key(), static_cast<QObject*>(nullptr));
        }
    });
}

// A null object withdraws the name.
void RunningRace::publishAs(const char* name, QObject* object)
{
    if (!m_rootContext)
        return;
    if (m_rootContext->thread() != QThread::currentThread()) {
        qCWarning(lcRace) << "Not published outside the user-interface thread:" << name;
        return;
    }
    const QString key = QLatin1String(name);
    m_rootContext->setContextProperty(key, object);
    if (object)
        m_published.insert(key, object);
    else
        m_published.remove(key);
}

// A name that two slots share (the dual-lane program) is withdrawn only by
// the slot whose object it shows.
template <typename T>
void RunningRace::replaceOwned(std::unique_ptr<T>& slot, std::unique_ptr<T> object,
                               std::initializer_list<const char*> names)
{
    std::unique_ptr<T> previous = std::exchange(slot, std::move(object));
    for (const char* name : names) {
        if (slot || (previous && m_published.value(QLatin1String(name)) == previous.get()))
            publishAs(name, slot.get());
    }
    // previous goes here, after the user interface has let it go.
}

#define KX_RACE_OWNED_SLOT(Type, getter, setter, ...)                                                    \
    void RunningRace::setter(std::unique_ptr<Type> object)                                               \
    {                                                                                                    \
        replaceOwned(m_##getter, std::move(object), {__VA_ARGS__});                                      \
    }

KX_RACE_OWNED_SLOT(AthletesListModelEx, athletesModel, setAthletesModel, "AthletesModel")
KX_RACE_OWNED_SLOT(EventsListModelEx, eventsModel, setEventsModel, "EventsModel")
KX_RACE_OWNED_SLOT(GroupsListModelEx, groupsModel, setGroupsModel, "GroupsModel")
KX_RACE_OWNED_SLOT(GroupBibsListModelEx, groupBibsModel, setGroupBibsModel, "GroupBibsModel")
KX_RACE_OWNED_SLOT(StartingListsListModelEx, startingListModel, setStartingListModel, "StartingListModel")
KX_RACE_OWNED_SLOT(StartingListsListModelEx, nextStartingListModel, setNextStartingListModel,
                   "NextStartingListModel")
KX_RACE_OWNED_SLOT(RunDefinitionsListModelEx, runDefinitionsModel, setRunDefinitionsModel, "RunDefinitionsListModel")
KX_RACE_OWNED_SLOT(RankingsListModelEx, realTimeRankingModel, setRealTimeRankingModel, "RealTimeRankingModel")
KX_RACE_OWNED_SLOT(RankingsListModelEx, rankingModel, setRankingModel, "RankingModel")
KX_RACE_OWNED_SLOT(PointsListModelEx, pointsModel, setPointsModel, "PointModel")
KX_RACE_OWNED_SLOT(DisplayboardList, displayboardsModel, setDisplayboardsModel, "DisplayboardModel")
KX_RACE_OWNED_SLOT(QObject, availableDisplayboardsModel, setAvailableDisplayboardsModel,
                   "AvailableDisplayboardModel")
KX_RACE_OWNED_SLOT(QObject, qivNetListModel, setQivNetListModel, "QivNetListModel")
KX_RACE_OWNED_SLOT(ResultsListModel, resultsModel, setResultsModel, "ResultsListModel")
KX_RACE_OWNED_SLOT(ResultsListModel, editResultsModel, setEditResultsModel, "EditResultsListModel")
KX_RACE_OWNED_SLOT(NextTosListModelEx, nextToModel, setNextToModel, "NextToModel")
KX_RACE_OWNED_SLOT(BoardOutput, displayboard, setDisplayboard, "displayboard")
KX_RACE_OWNED_SLOT(DeviceLink, net, setNet, "net")
KX_RACE_OWNED_SLOT(StartLight, sema, setSema, "sema")
KX_RACE_OWNED_SLOT(ModemLink, modem, setModem, "modem")
KX_RACE_OWNED_SLOT(TimeToBeatThread, timeToBeatWorker, setTimeToBeatWorker)
KX_RACE_OWNED_SLOT(PrgSingleStart, prgSingleStart, setPrgSingleStart, "prgPsegStart")
KX_RACE_OWNED_SLOT(PrgSimpleStopwatch, prgSimpleStopwatch, setPrgSimpleStopwatch, "prgSimpleStopwatch")
KX_RACE_OWNED_SLOT(PrgParallelSlalom, prgParallelSlalom, setPrgParallelSlalom, "prgParallelSlalom", "prgBaseDual")
KX_RACE_OWNED_SLOT(PrgShowJumping, prgShowJumping, setPrgShowJumping, "prgShowJumping")
KX_RACE_OWNED_SLOT(PrgSwimming, prgSwimming, setPrgSwimming, "prgSwimming")
KX_RACE_OWNED_SLOT(PrgDualTimer, prgDualTimer, setPrgDualTimer, "prgDualTimer", "prgBaseDual")
KX_RACE_OWNED_SLOT(PrgPcOnline, prgPcOnline, setPrgPcOnline, "prgPcOnline")
KX_RACE_OWNED_SLOT(PrgTrainingLight, prgTrainingLight, setPrgTrainingLight, "prgTrainingLight")
KX_RACE_OWNED_SLOT(PrgVintageCarsTraining, prgVintageCarsTraining, setPrgVintageCarsTraining,
                   "prgVintageCarsTraining")

#undef KX_RACE_OWNED_SLOT

// --- Opening, closing and the program object ---

void RunningRace::removeProgramObjects()
{
    setProgramType(NoProgramType);
    setPrgSingleStart(nullptr);
    setPrgSimpleStopwatch(nullptr);
    setPrgParallelSlalom(nullptr);
    setPrgShowJumping(nullptr);
    setPrgSwimming(nullptr);
    setPrgDualTimer(nullptr);
    setPrgPcOnline(nullptr);
    setPrgTrainingLight(nullptr);
    setPrgVintageCarsTraining(nullptr);
}

void RunningRace::createProgramObject()
{
    removeProgramObjects();
    const int type = ProgramCodes::typeOf(programCode());
    setIsGroupMode(type == GroupStartProgram);
    // The PC-online program keeps its configuration in the race; it starts
    // without bib assignment until the program applies its preset.
    setPcOnlineConfiguration(type == PcOnlineProgram ? POEnum::NO_ASSEGNAZIONE_PETTORALI : -1);
    switch (type) {
    case SingleStartProgram:
    case GroupStartProgram:
        setPrgSingleStart(std::make_unique<PrgSingleStart>(this));
        break;
    case PcOnlineProgram:
        setPrgPcOnline(std::make_unique<PrgPcOnline>());
        break;
    case SimpleStopwatchProgram:
        setPrgSimpleStopwatch(std::make_unique<PrgSimpleStopwatch>());
        break;
    case ShowJumpingProgram:
        setPrgShowJumping(std::make_unique<PrgShowJumping>());
        break;
    case SwimmingProgram:
        setPrgSwimming(std::make_unique<PrgSwimming>());
        break;
    case ParallelSlalomProgram:
        setPrgParallelSlalom(std::make_unique<PrgParallelSlalom>());
        break;
    case DualTimerProgram:
        setPrgDualTimer(std::make_unique<PrgDualTimer>());
        break;
    case TrainingLightProgram:
        setPrgTrainingLight(std::make_unique<PrgTrainingLight>());
        break;
    case VintageCarsTrainingProgram:
        setPrgVintageCarsTraining(std::make_unique<PrgVintageCarsTraining>());
        break;
    default:
        qCWarning(lcRace) << "No program for the program code" << programCode();
        return;
    }
    setProgramType(type);
}

PrgBaseDual* RunningRace::prgBaseDual() const
{
    if (PrgDualTimer* dualTimer = prgDualTimer())
        return dualTimer;
    return prgParallelSlalom();
}

// --- Parameters ---

PrintOutput* RunningRace::printer() const
{
    return m_printer.data();
}

SerialOutput* RunningRace::serial() const
{
    return m_serial.data();
}

void RunningRace::setOutputs(PrintOutput* printer, SerialOutput* serial)
{
    m_printer = printer;
    m_serial = serial;
}

PausableWorker* RunningRace::serviceThread() const
{
    return m_serviceThread.data();
}

void RunningRace::setServiceThread(PausableWorker* worker)
{
    m_serviceThread = worker;
}

WeatherSource* RunningRace::clima() const
{
    return m_clima.data();
}

void RunningRace::setClima(WeatherSource* clima)
{
    m_clima = clima;
}

void RunningRace::setApplicationState(ApplicationState state)
{
    QMutexLocker lock(&m_applicationStateMutex);
    m_applicationState = std::move(state);
}

RunningRace::ApplicationState RunningRace::applicationState() const
{
    QMutexLocker lock(&m_applicationStateMutex);
    return m_applicationState;
}

QString RunningRace::rankingFormGroup() const
{
    QMutexLocker lock(&m_rankingFormGroupMutex);
    return m_rankingFormGroup;
}

void RunningRace::setRankingFormGroup(const QString& value)
{
    {
        QMutexLocker lock(&m_rankingFormGroupMutex);
        if (!ServiceProperty::assign(m_rankingFormGroup, value))
            return;
    }
    emit rankingFormGroupChanged();
}

// --- Next automatic start and synchronisations ---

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

// --- Time to beat ---

RunningRace::TimeToBeat RunningRace::timeToBeat() const
{
    QMutexLocker lock(&m_timeToBeatMutex);
    return m_timeToBeat;
}

void RunningRace::setTimeToBeat(const TimeToBeat& state)
{
    QMutexLocker lock(&m_timeToBeatMutex);
    m_timeToBeat = state;
}

void RunningRace::requestTimeToBeatReset()
{
    QMutexLocker lock(&m_timeToBeatMutex);
    m_timeToBeatResetRequested = true;
}

bool RunningRace::timeToBeatResetRequested() const
{
    QMutexLocker lock(&m_timeToBeatMutex);
    return m_timeToBeatResetRequested;
}

bool RunningRace::takeTimeToBeatReset()
{
    QMutexLocker lock(&m_timeToBeatMutex);
    if (!m_timeToBeatResetRequested)
        return false;
    m_timeToBeatResetRequested = false;
    m_timeToBeat = TimeToBeat();
    return true;
}

int RunningRace::timeToBeatRedraws() const
{
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    return m_timeToBeatRedraws;
}

void RunningRace::setTimeToBeatRedraws(int count)
{
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    m_timeToBeatRedraws = count;
}

bool RunningRace::takeTimeToBeatRedraw()
{
    QMutexLocker lock(&m_timeToBeatRedrawMutex);
    if (m_timeToBeatRedraws <= 0)
        return false;
    --m_timeToBeatRedraws;
    return true;
}

} // namespace Kx::Qiv3::UI
