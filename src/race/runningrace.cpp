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
#include "events/timingprogram.h"
#include "events/timingprogramregistry.h"
#include "events/weathersource.h"
#include "race/logcategories.h"
#include "race/racelifecycle.h"
#include "race/raceparametersexchange.h"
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

RunningRace::RunningRace(QObject* parent)
    : RaceState(parent), m_exchange(std::make_unique<RaceParametersExchange>(*this))
{
}

RunningRace::RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNew,
                         QObject* parent)
    : RaceState(race, isNew, parent), m_rootContext(rootContext),
      m_exchange(std::make_unique<RaceParametersExchange>(*this))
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
    RaceLifecycle(*this).stopTimeToBeatWorker();
    // The ranking workers read the program object, which goes before the
    // models.
    for (RankingsListModelEx* ranking : {rankingModel(), realTimeRankingModel()}) {
        if (ranking)
            ranking->closeThread();
    }
    // So does the next-to computation.
    if (NextTosListModelEx* nextTos = nextToModel())
        nextTos->stopCalcLists();
    // A send to the linked devices reads the program: none may run or
    // start from here on.
    m_exchange->closePendingSends();
    // The program's workers keep their numbers in the race's settings when
    // they close: the program goes while the settings are still there.
    m_program.reset();
    withdraw();
    delete m_prgForm.data();
}

QString RunningRace::programCode() const
{
    const Entities::EntityPtr<Entities::Race> race = this->race();
    const Entities::EntityPtr<Entities::Configuration> configuration =
        race ? race->idConfiguration() : Entities::EntityPtr<Entities::Configuration>();
    const Entities::EntityPtr<Entities::Program> program =
        configuration ? configuration->idProgram() : Entities::EntityPtr<Entities::Program>();
    return program ? program->idProgram() : QString();
}

// --- Publication in the root context ---

void RunningRace::publish()
{
    publishAs(QLatin1String(PublishedName), this);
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
void RunningRace::publishAs(const QString& key, QObject* object)
{
    if (!m_rootContext)
        return;
    if (m_rootContext->thread() != QThread::currentThread()) {
        qCWarning(lcRace) << "Not published outside the user-interface thread:" << key;
        return;
    }
    m_rootContext->setContextProperty(key, object);
    if (object)
        m_published.insert(key, object);
    else
        m_published.remove(key);
}

// A name is withdrawn only while it still shows the slot's previous object.
template <typename T>
void RunningRace::replaceOwned(std::unique_ptr<T>& slot, std::unique_ptr<T> object,
                               std::initializer_list<const char*> names)
{
    std::unique_ptr<T> previous = std::exchange(slot, std::move(object));
    for (const char* name : names) {
        if (slot || (previous && m_published.value(QLatin1String(name)) == previous.get()))
            publishAs(QLatin1String(name), slot.get());
    }
    // previous goes here, after the user interface has let it go.
}

// The owned objects the race publishes, each under its name: the one list
// from which both their setters and the table of names are made.
#define KX_RACE_PUBLISHED_SLOTS(SLOT)                                                                    \
    SLOT(AthletesListModelEx, athletesModel, setAthletesModel, "AthletesModel")                          \
    SLOT(EventsListModelEx, eventsModel, setEventsModel, "EventsModel")                                  \
    SLOT(GroupsListModelEx, groupsModel, setGroupsModel, "GroupsModel")                                  \
    SLOT(GroupBibsListModelEx, groupBibsModel, setGroupBibsModel, "GroupBibsModel")                      \
    SLOT(StartingListsListModelEx, startingListModel, setStartingListModel, "StartingListModel")         \
    SLOT(StartingListsListModelEx, nextStartingListModel, setNextStartingListModel, "NextStartingListModel") \
    SLOT(RunDefinitionsListModelEx, runDefinitionsModel, setRunDefinitionsModel, "RunDefinitionsListModel") \
    SLOT(RankingsListModelEx, realTimeRankingModel, setRealTimeRankingModel, "RealTimeRankingModel")     \
    SLOT(RankingsListModelEx, rankingModel, setRankingModel, "RankingModel")                             \
    SLOT(PointsListModelEx, pointsModel, setPointsModel, "PointModel")                                   \
    SLOT(DisplayboardList, displayboardsModel, setDisplayboardsModel, "DisplayboardModel")               \
    SLOT(QObject, availableDisplayboardsModel, setAvailableDisplayboardsModel, "AvailableDisplayboardModel") \
    SLOT(QObject, qivNetListModel, setQivNetListModel, "QivNetListModel")                                \
    SLOT(ResultsListModel, resultsModel, setResultsModel, "ResultsListModel")                            \
    SLOT(ResultsListModel, editResultsModel, setEditResultsModel, "EditResultsListModel")                \
    SLOT(NextTosListModelEx, nextToModel, setNextToModel, "NextToModel")                                 \
    SLOT(BoardOutput, displayboard, setDisplayboard, "displayboard")                                     \
    SLOT(DeviceLink, net, setNet, "net")                                                                 \
    SLOT(StartLight, sema, setSema, "sema")                                                              \
    SLOT(ModemLink, modem, setModem, "modem")

#define KX_RACE_OWNED_SLOT(Type, getter, setter, ...)                                                    \
    void RunningRace::setter(std::unique_ptr<Type> object)                                               \
    {                                                                                                    \
        replaceOwned(m_##getter, std::move(object), {__VA_ARGS__});                                      \
    }
#define KX_RACE_SLOT_NAME(Type, getter, setter, name) name,

KX_RACE_PUBLISHED_SLOTS(KX_RACE_OWNED_SLOT)
KX_RACE_OWNED_SLOT(TimeToBeatThread, timeToBeatWorker, setTimeToBeatWorker)

const char* const RunningRace::ownedObjectNames[] = {KX_RACE_PUBLISHED_SLOTS(KX_RACE_SLOT_NAME) nullptr};

#undef KX_RACE_SLOT_NAME
#undef KX_RACE_OWNED_SLOT
#undef KX_RACE_PUBLISHED_SLOTS

// --- Opening, closing and the program object ---

void RunningRace::openRace(const QString& configFile, bool printData)
{
    m_configFile = configFile;
    m_printData = printData;
    RaceLifecycle(*this).open(configFile, printData);
}

void RunningRace::closeThreads()
{
    RaceLifecycle(*this).closeThreads();
}

void RunningRace::closeRace()
{
    RaceLifecycle(*this).close();
}

void RunningRace::setProgram(std::unique_ptr<TimingProgram> program)
{
    std::unique_ptr<TimingProgram> previous = std::exchange(m_program, std::move(program));
    if (previous) {
        for (const QString& name : previous->contextNames()) {
            if (m_published.value(name) == previous.get())
                publishAs(name, nullptr);
        }
        const QHash<QString, QObject*> objects = previous->contextObjects();
        for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
            if (m_published.value(it.key()) == it.value())
                publishAs(it.key(), nullptr);
        }
    }
    if (m_program) {
        for (const QString& name : m_program->contextNames())
            publishAs(name, m_program.get());
        const QHash<QString, QObject*> objects = m_program->contextObjects();
        for (auto it = objects.cbegin(); it != objects.cend(); ++it)
            publishAs(it.key(), it.value());
    }
    // previous goes here, after the user interface has let it go.
}

// The program decides which of its workers is told what; without a program
// object there is no worker to tell.
void RunningRace::serveEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                    bool notifyWorker)
{
    if (TimingProgram* running = program())
        running->notifyEventChanged(*this, event, keepRunningDisplayboard, notifyWorker);
}

void RunningRace::removeProgramObjects()
{
    setProgramType(NoProgramType);
    setProgram(nullptr);
}

void RunningRace::createProgramObject()
{
    removeProgramObjects();
    const QString code = programCode();
    const int type = ProgramCodes::typeOf(code);
    setIsGroupMode(type == GroupStartProgram);
    // The PC-online program keeps its configuration in the race; it starts
    // without bib assignment until the program applies its preset.
    setPcOnlineConfiguration(type == PcOnlineProgram ? POEnum::NO_ASSEGNAZIONE_PETTORALI : -1);
    std::unique_ptr<TimingProgram> program = TimingProgramRegistry::create(type, *this);
    if (!program) {
        qCWarning(lcRace) << "No program for the program code" << code;
        return;
    }
    program->setIdentity(code, type);
    setProgram(std::move(program));
    setProgramType(type);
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

GroupLookup* RunningRace::groupLookup() const
{
    return groupsModel();
}

StartingListLookup* RunningRace::startingListLookup() const
{
    return startingListModel();
}

StartingListLookup* RunningRace::nextStartingListLookup() const
{
    return nextStartingListModel();
}

PointsLookup* RunningRace::pointsLookup() const
{
    return pointsModel();
}

RankingRefresh* RunningRace::realTimeRankingRefresh() const
{
    return realTimeRankingModel();
}

ResultsFeed* RunningRace::resultsFeed() const
{
    return resultsModel();
}

} // namespace Kx::Qiv3::UI
