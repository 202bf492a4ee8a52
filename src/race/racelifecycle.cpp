#include "race/racelifecycle.h"

#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "dal/sharedracereads.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardlist.h"
#include "events/eventslistmodelex.h"
#include "events/eventsloader.h"
#include "events/modemlink.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/timingprogram.h"
#include "events/timingprogramregistry.h"
#include "events/weathersource.h"
#include "race/logcategories.h"
#include "race/raceoutputmakers.h"
#include "race/runningrace.h"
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

#include <QScopeGuard>
#include <QMutexLocker>
#include <QScopedValueRollback>
#include <QThread>
#include <QUuid>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// What the maker makes of the arguments; nothing without a maker.
template <typename Maker, typename... Arguments>
auto madeBy(const Maker& maker, Arguments... arguments) -> decltype(maker(arguments...))
{
    if (!maker)
        return nullptr;
    return maker(arguments...);
}

constexpr int PrinterColumns = 24;
const QString Stars24 = QStringLiteral("************************\r\n");

// Lets the user interface take what is waiting between the steps of a long
// opening; nothing is gained by pausing as well.
void breathe()
{
    Utils::processEvents(0);
}

// No command queued for the previous race may reach a worker of this one.
// (A search for any command only says whether one is there: the queues
// are emptied as a whole.)
void emptyMailboxes()
{
    WorkerMailboxes* mailboxes = CoreContext::mailboxes();
    if (!mailboxes)
        return;
    for (int index = 0; index < WorkerMailboxes::MailboxCount; ++index) {
        if (Mailbox<MailboxCommand>* mailbox = mailboxes->mailbox(index))
            mailbox->clear();
    }
}

} // namespace

RaceLifecycle::RaceLifecycle(RunningRace& race) : m_race(race) {}

// An opening that ends early stops the reading, before the file may close.
RaceLifecycle::~RaceLifecycle() = default;

QString RaceLifecycle::dateFormatString() const
{
    const RunningRace::ApplicationState state = m_race.applicationState();
    const QString pattern = state.dateFormatString ? state.dateFormatString() : QString();
    return pattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : pattern;
}

// --- Opening ---

void RaceLifecycle::open(const QString& configFile, bool printData)
{
    m_race.setOpening(true);
    const auto opened = qScopeGuard([this] { m_race.setOpening(false); });
    const bool printing = printData && !m_race.isRaceRecovery();
    // The models made below look the race's athletes up one after the
    // other: they are read once for all of them.
    const Dal_QxORM::SharedRaceReads sharedReads;

    beginReadingEvents();
    emptyMailboxes();
    attachOutputs(&m_race);
    createDevices();
    breathe();
    if (printing)
        printRaceHeader();
    breathe();
    initDefaultTables();

    clearProgramNames();
    m_race.createProgramObject();
    if (printing)
        printProgramName();
    breathe();
    createModels();
    emit m_race.modelsReset();

    applyConfiguration();
    breathe();
    if (!configFile.isEmpty()) {
        m_race.loadRaceParameters(configFile);
        breathe();
    }
    // The program's own header is printed whatever the caller asked for the
    // race header; only a recovery prints nothing.
    if (!m_race.isRaceRecovery()) {
        if (TimingProgram* timingProgram = m_race.program())
            timingProgram->printOpeningHeader();
    }
    breathe();

    const bool isNew = m_race.isNewRace() == Qiv3Enum::NEW_RACE;
    if (isNew) {
        addToRaceFiles();
    } else if (m_race.isForerunnerEnabled()) {
        if (BoardOutput* board = m_race.displayboard())
            board->clear(true, false);
        emit m_race.isForerunnerEnabledChanged(true);
        if (printing)
            printForerunnerBanner();
    }
    refreshOutputsAfterOpening(isNew);

    const int type = m_race.programType();
    if (type == RunningRace::SingleStartProgram || type == RunningRace::GroupStartProgram || type == RunningRace::ShowJumpingProgram)
        startTimeToBeatWorker();
    if (type == RunningRace::DualTimerProgram || type == RunningRace::ParallelSlalomProgram)
        m_race.setRankingType(Qiv3Enum::RANK_TYPE_CHALLENGE);
    if (type != RunningRace::SwimmingProgram) {
        if (RankingsListModelEx* ranking = m_race.realTimeRankingModel())
            ranking->redoRanking(true, true);
    }
    if (m_race.isRaceRecovery())
        restoreStartLight();
    m_race.m_threadsClosed = false;
    m_race.setOpen(true);
    qCDebug(lcRace).nospace().noquote() << "Race open: " << m_race.programCode() << " run " << m_race.currentRun() << " precision "
                              << m_race.timePrecision() << " laps " << m_race.lapToBeStop();
}

// The tables every race starts from before its own parameters are read.
void RaceLifecycle::initDefaultTables()
{
    m_race.resetHoldoffTimes();

    QMap<int, int> channels;
    Utils::setDefaultLogicalChannels(channels);
    m_race.setLogicalChannels(channels);

    m_race.resetRunsForTotal(true);
}

// The application's printer and serial lines print and send for &m_race race,
// and its weather station looks up that race's finishes (none: detached).
void RaceLifecycle::attachOutputs(RunningRace* race)
{
    if (PrintOutput* out = m_race.printer())
        out->setRunningRace(race);
    if (SerialOutput* lines = m_race.serial())
        lines->setRunningRace(race);
    if (WeatherSource* station = m_race.clima())
        station->setRunningRace(race);
}

// A race just created joins the list of race files, as the list reads it
// from its file.
void RaceLifecycle::addToRaceFiles()
{
    const RunningRace::ApplicationState state = m_race.applicationState();
    if (!state.addRaceFile || !m_race.race())
        return;
    const auto entry = Entities::EntityPtr<Entities::Race>::create(m_race.race()->idRace());
    const Entities::EntityPtr<Entities::Configuration> configuration = m_race.race()->idConfiguration();
    try {
        if (configuration)
            entry->setidConfiguration(Biz::ConfigurationsBiz().getSingle(configuration->idConfiguration(), true));
    } catch (const std::exception&) {
        // Logged by the business object: the race opens all the same and is
        // listed without its configuration until the list is read again.
    }
    entry->setCategory(m_race.race()->Category());
    entry->setRaceName(m_race.race()->RaceName());
    entry->setSex(m_race.race()->Sex());
    entry->setRaceDate(m_race.race()->RaceDate());
    entry->setPlace(m_race.race()->Place());
    entry->setProperty("Path", Dal_QxORM::DbPool::instance().databaseName());
    state.addRaceFile(entry);
}

// The line-input pods, the results, the next-to lists and the boards follow
// the race's parameters, now loaded.
void RaceLifecycle::refreshOutputsAfterOpening(bool isNew)
{
    breathe();
    const RunningRace::ApplicationState state = m_race.applicationState();
    if (state.activateLineInputs)
        state.activateLineInputs();
    breathe();
    if (m_race.programType() == RunningRace::SwimmingProgram) {
        if (ResultsListModel* results = m_race.resultsModel())
            results->refresh();
        breathe();
    }
    if (NextTosListModelEx* nextTos = m_race.nextToModel())
        nextTos->refresh();
    breathe();
    if (BoardOutput* board = m_race.displayboard()) {
        board->recreateBdispFunctions();
        board->checkSelectedDisplayboards(isNew);
    }
    breathe();
}

// A start sequence that ran when the program ended goes on where it was.
void RaceLifecycle::restoreStartLight()
{
    StartLight* light = m_race.sema();
    if (light && m_race.loadBoolValue(m_race.idRace(), QStringLiteral("SemaIsActive"), false))
        light->restoreSequenceStatus(true, m_race.loadBoolValue(m_race.idRace(), QStringLiteral("SemaIsOff"), true));
}

// The output folders make them (RaceOutputMakers).
void RaceLifecycle::createDevices()
{
    const RaceOutputMakers makers = RaceOutputMakers::installed();
    m_race.setDisplayboard(madeBy(makers.displayboard, &m_race));
    m_race.setNet(madeBy(makers.deviceLink, &m_race));
    m_race.setSema(madeBy(makers.startLight, &m_race));
    m_race.setModem(madeBy(makers.modem));
}

// The race's name centred between two rows of stars, its date and whether
// it is new or recalled.
void RaceLifecycle::printRaceHeader()
{
    PrintOutput* out = m_race.printer();
    if (!out || !m_race.race())
        return;
    const QString name = m_race.race()->RaceName();
    out->printText(1, 2, Stars24);
    if (name.size() < PrinterColumns)
        out->printText(1, 2, QString((PrinterColumns - name.size()) / 2, QLatin1Char(' ')));
    out->printText(1, 2, name + QStringLiteral("\r\n"));
    if (const boost::optional<QDateTime> date = m_race.race()->RaceDate())
        out->printText(1, 2, QString(7, QLatin1Char(' ')) + date->toString(dateFormatString()) + QStringLiteral("\r\n"));
    out->printText(0, 0, Stars24);
    out->printText(0, 0,
                   (m_race.isNewRace() == Qiv3Enum::NEW_RACE ? RunningRace::tr("New Race") : RunningRace::tr("Race Recalled")) + QStringLiteral("\r\n"));
}

void RaceLifecycle::printProgramName()
{
    PrintOutput* out = m_race.printer();
    if (!out || m_race.programType() == RunningRace::NoProgramType)
        return;
    out->printText(0, 0, Utils::getProgramName(m_race.programCode()));
    out->printLineFeed(1);
}

void RaceLifecycle::printForerunnerBanner()
{
    PrintOutput* out = m_race.printer();
    if (!out)
        return;
    const QString stars = QStringLiteral("\r\n**********************\r\n");
    out->printText(0, 0, stars);
    out->printText(0, 0, RunningRace::tr("*** FORERUNNER MODE **"));
    out->printText(0, 0, stars + QStringLiteral("\r\n"));
}

// The events are the longest read of the opening: their file is read on a
// thread of its own while the opening goes on, and the events model takes
// the reading over where it has got to.
void RaceLifecycle::beginReadingEvents()
{
    const QVariant idRace = m_race.idRace();
    if (!idRace.isValid())
        return;
    m_eventsReadAhead = std::make_unique<EventsLoader>(idRace, EventsListModelEx::PageSize);
    m_eventsReadAhead->start();
}

// Each model is published before the next is made: the user interface may
// read it while the opening breathes.
void RaceLifecycle::createModels()
{
    m_race.setStartingListModel(std::make_unique<StartingListsListModelEx>(&m_race, false));
    breathe();
    m_race.assignCurrentRun(m_race.loadUIntValue(m_race.idRace(), RunningRace::CurrentRunKey, 1));
    // PC-online lists the entries of every run still to start.
    if (m_race.isPcOnline())
        m_race.setNextStartingListModel(std::make_unique<StartingListsListModelEx>(&m_race, true));
    else
        m_race.setNextStartingListModel(std::make_unique<StartingListsListModelEx>(&m_race, m_race.currentRun(), true));
    breathe();
    m_race.setAthletesModel(std::make_unique<AthletesListModelEx>(&m_race));
    m_race.setEventsModel(std::make_unique<EventsListModelEx>(&m_race, std::move(m_eventsReadAhead)));
    m_race.setGroupsModel(std::make_unique<GroupsListModelEx>(&m_race));
    m_race.setGroupBibsModel(std::make_unique<GroupBibsListModelEx>(&m_race));
    m_race.setPointsModel(std::make_unique<PointsListModelEx>(&m_race));
    breathe();
    const RaceOutputMakers outputMakers = RaceOutputMakers::installed();
    m_race.setDisplayboardsModel(madeBy(outputMakers.displayboardList, &m_race, m_race.displayboard()));
    m_race.setAvailableDisplayboardsModel(madeBy(outputMakers.availableDisplayboards, &m_race, m_race.displayboard()));
    m_race.setRunDefinitionsModel(std::make_unique<RunDefinitionsListModelEx>(&m_race));
    if (m_race.program() && m_race.program()->hasNextToList())
        m_race.setNextToModel(std::make_unique<NextTosListModelEx>(&m_race));
    m_race.setQivNetListModel(madeBy(outputMakers.linkedDevices, &m_race));
    m_race.setResultsModel(std::make_unique<ResultsListModel>(&m_race));
    if (m_race.isSwimming()) {
        // The edit page lists every impulse of the heat, the lanes' own too.
        auto editResults = std::make_unique<ResultsListModel>(&m_race);
        editResults->setResultMode(ResultsListModel::MODE_SWIMMING_TIME_SEQUENCE_WITH_AUX);
        m_race.setEditResultsModel(std::move(editResults));
    }
    breathe();
    m_race.setRealTimeRankingModel(std::make_unique<RankingsListModelEx>(&m_race, m_race.idRace(), true, false));
    m_race.setRankingModel(std::make_unique<RankingsListModelEx>(&m_race, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                          false, false));
    breathe();
}

// A new race stores the parameters it starts with; a recalled race gets its
// stored ones back.
void RaceLifecycle::applyConfiguration()
{
    if (m_race.programType() == RunningRace::NoProgramType)
        return;
    // A program with a preset for the race's configuration applies it
    // first, then stores or reads the parameters itself.
    if (m_race.program() && m_race.program()->applyConfigurationPreset())
        return;
    if (m_race.isNewRace() == Qiv3Enum::NEW_RACE)
        m_race.saveRaceParameters();
    else
        m_race.loadRaceParameters();
}

void RaceLifecycle::startTimeToBeatWorker()
{
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("Time to beat thread"));
    auto worker = std::make_unique<TimeToBeatThread>(&m_race);
    worker->moveToThread(thread);
    TimeToBeatThread* const raw = worker.get();
    QObject::connect(thread, &QThread::started, raw, &TimeToBeatThread::process);
    // The worker's connection to the race database goes with its thread.
    QObject::connect(
        raw, &TimeToBeatThread::finished, raw,
        [thread] {
            Dal_QxORM::removeDatabaseByThread();
            thread->quit();
        },
        Qt::DirectConnection);
    m_race.setTimeToBeatWorker(std::move(worker));
    thread->start();
}

// --- Closing ---

void RaceLifecycle::stopTimeToBeatWorker()
{
    TimeToBeatThread* worker = m_race.m_timeToBeatWorker.release();
    if (!worker)
        return;
    emit worker->quit();
    qCDebug(lcRace) << "emit timeToBeatThread->quit()";
    if (!Utils::stopThread(&worker, false, boost::none)) {
        // Its loop still runs: the worker is left to it rather than deleted
        // under it.
        qCWarning(lcRace) << "The time-to-beat worker did not end";
    }
}

void RaceLifecycle::stopModelThreads()
{
    qCDebug(lcRace) << "resultsListModel->closeThread()";
    for (ResultsListModel* results : {m_race.resultsModel(), m_race.editResultsModel()}) {
        if (results)
            results->stopSwimmingDataThread();
    }
    qCDebug(lcRace) << "resultsListModel->closeThread() done";
    if (RankingsListModelEx* ranking = m_race.rankingModel()) {
        ranking->closeThread();
        qCDebug(lcRace) << "rankingsListModel->closeThread()";
    }
    if (RankingsListModelEx* ranking = m_race.realTimeRankingModel()) {
        ranking->closeThread();
        qCDebug(lcRace) << "realTimeRankingsListModel->closeThread()";
    }
    if (NextTosListModelEx* nextTos = m_race.nextToModel()) {
        nextTos->stopCalcLists();
        qCDebug(lcRace) << "nextTosListModel->stopCalcLists()";
    }
}

// The start light stops and the boards go blank and take no more commands;
// the board workers are kept out meanwhile, so that none of their commands
// runs between the clearing and the disabling.
void RaceLifecycle::stopStartLightAndBoards()
{
    StartLight* light = m_race.sema();
    if (light)
        light->setSequenceStatus(false);
    BoardOutput* board = m_race.displayboard();
    if (!board)
        return;
    QMutexLocker board0(board->boardSetMutex(0));
    QMutexLocker board1(board->boardSetMutex(1));
    if (board->isLocked())
        board->handleLockKey();
    board->clear(false, false);
    if (light)
        light->setSequenceStatus(false);
    board->setIsClosing(true);
    board1.unlock();
    board0.unlock();
}

void RaceLifecycle::stopProgramThreads()
{
    if (m_race.programType() != RunningRace::NoProgramType)
        qCDebug(lcRace) << "program->closeThread()";
    if (TimingProgram* timingProgram = m_race.program())
        timingProgram->stopWorkers();
}

void RaceLifecycle::closeThreads()
{
    if (m_race.m_threadsClosed)
        return;
    try {
        qCDebug(lcRace) << "********Init RunningRace closeThreads********";
        // A message from a linked device is applied to the lists from the
        // link's thread: the link stops before the lists' workers do.
        if (DeviceLink* link = m_race.net())
            link->stopLink();
        stopStartLightAndBoards();
        emit m_race.stopCyclicEventsRequested();
        stopTimeToBeatWorker();
        stopModelThreads();
        stopProgramThreads();
        // What is still buffered belongs to &m_race race.
        RawEventsListModel::clearAllEvents();
        m_race.m_threadsClosed = true;
        qCDebug(lcRace) << "********RunningRace closeThreads********";
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        throw;
    }
}

void RaceLifecycle::clearProgramNames()
{
    for (const QString& name : TimingProgramRegistry::contextNames())
        m_race.publishAs(name, nullptr);
}

void RaceLifecycle::deleteProgramObject()
{
    m_race.removeProgramObjects();
}

void RaceLifecycle::deleteDevices()
{
    m_race.setDisplayboard(nullptr);
    m_race.setNet(nullptr);
    m_race.setSema(nullptr);
    m_race.setModem(nullptr);
}

// In the order in which the models use one another: the results and
// rankings read the rest.
void RaceLifecycle::deleteModels()
{
    m_race.setEditResultsModel(nullptr);
    m_race.setResultsModel(nullptr);
    m_race.setNextToModel(nullptr);
    m_race.setRankingModel(nullptr);
    m_race.setRealTimeRankingModel(nullptr);
    m_race.setQivNetListModel(nullptr);
    m_race.setStartingListModel(nullptr);
    m_race.setNextStartingListModel(nullptr);
    m_race.setAthletesModel(nullptr);
    m_race.setGroupsModel(nullptr);
    m_race.setGroupBibsModel(nullptr);
    m_race.setEventsModel(nullptr);
    m_race.setPointsModel(nullptr);
    m_race.setDisplayboardsModel(nullptr);
    m_race.setAvailableDisplayboardsModel(nullptr);
    m_race.setRunDefinitionsModel(nullptr);
}

void RaceLifecycle::close()
{
    try {
        qCDebug(lcRace) << "********Init RunningRace closeRace********";
        delete m_race.m_prgForm.data();
        if (m_race.isOpen()) {
            qCDebug(lcRace) << "********RunningRace closeRace saveRaceParameters********";
            const QScopedValueRollback<bool> closing(m_race.m_closingRace, true);
            m_race.saveRaceParameters();
        }
        // The serial lines' tasks on the thread pool read the program (the
        // times of an event), the modem and the models deleted below: they
        // end first. The race's line settings were saved above.
        if (SerialOutput* lines = m_race.serial())
            lines->setRunningRace(nullptr);
        qCDebug(lcRace) << "********RunningRace closeRace delete app********";
        deleteProgramObject();
        qCDebug(lcRace) << "********RunningRace closeRace reset timerSoftware********";
        emit m_race.stopAllTimerSoftwareRequested();
        qCDebug(lcRace) << "********RunningRace closeRace delete classes********";
        deleteDevices();
        qCDebug(lcRace) << "********RunningRace closeRace delete models********";
        deleteModels();
        clearProgramNames();
        emit m_race.modelsReset();
        attachOutputs(nullptr);
        qCDebug(lcRace) << "********RunningRace closeRace********";
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    m_race.setOpen(false);
    // The application waits for &m_race on every way out.
    emit m_race.closeFinished();
}

} // namespace Kx::Qiv3::UI
