// Opening and closing the running race: what it creates, publishes and
// starts when it opens, and how it stops, saves, deletes and withdraws all of
// it again when it closes.
#include "race/runningrace.h"

#include "biz/configurationsbiz.h"
#include "core/corecontext.h"
#include "core/entities/configuration.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "core/workermailboxes.h"
#include "db/dbmaintenance.h"
#include "db/dbpool.h"
#include "events/boardoutput.h"
#include "events/devicelink.h"
#include "events/displayboardlist.h"
#include "events/eventslistmodelex.h"
#include "events/modemlink.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "events/serialoutput.h"
#include "events/startlight.h"
#include "events/timingprogram.h"
#include "race/logcategories.h"
#include "race/raceoutputmakers.h"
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

// Every name a program object is published under; each reads null while no
// program of its kind is open.
const char* const ProgramContextNames[] = {"prgPsegStart",  "prgPcOnline",       "prgSimpleStopwatch",
                                           "prgShowJumping", "prgSwimming",       "prgParallelSlalom",
                                           "prgDualTimer",   "prgBaseDual",       "prgTrainingLight",
                                           "prgVintageCarsTraining"};

void breathe()
{
    Utils::processEvents(10);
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

QString RunningRace::dateFormatString() const
{
    const ApplicationState state = applicationState();
    const QString pattern = state.dateFormatString ? state.dateFormatString() : QString();
    return pattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : pattern;
}

// --- Opening ---

void RunningRace::openRace(const QString& configFile, bool printData)
{
    m_configFile = configFile;
    m_printData = printData;
    const bool printing = printData && !isRaceRecovery();

    emptyMailboxes();
    attachOutputs(this);
    createDevices();
    breathe();
    if (printing)
        printRaceHeader();
    breathe();
    initDefaultTables();

    clearProgramNames();
    createProgramObject();
    if (printing)
        printProgramName();
    breathe();
    createModels();
    emit modelsReset();

    applyConfiguration();
    breathe();
    if (!configFile.isEmpty()) {
        loadRaceParameters(configFile);
        breathe();
    }
    // The program's own header is printed whatever the caller asked for the
    // race header; only a recovery prints nothing.
    if (!isRaceRecovery()) {
        if (TimingProgram* timingProgram = program())
            timingProgram->printOpeningHeader();
    }
    breathe();

    const bool isNew = isNewRace() == Qiv3Enum::NEW_RACE;
    if (isNew) {
        addToRaceFiles();
    } else if (isForerunnerEnabled()) {
        if (BoardOutput* board = displayboard())
            board->clear(true, false);
        emit isForerunnerEnabledChanged(true);
        if (printing)
            printForerunnerBanner();
    }
    refreshOutputsAfterOpening(isNew);

    const int type = programType();
    if (type == SingleStartProgram || type == GroupStartProgram || type == ShowJumpingProgram)
        startTimeToBeatWorker();
    if (type == DualTimerProgram || type == ParallelSlalomProgram)
        setRankingType(Qiv3Enum::RANK_TYPE_CHALLENGE);
    if (type != SwimmingProgram) {
        if (RankingsListModelEx* ranking = realTimeRankingModel())
            ranking->redoRanking(true, true);
    }
    if (isRaceRecovery())
        restoreStartLight();
    m_threadsClosed = false;
    setOpen(true);
    qCDebug(lcRace).nospace().noquote() << "Race open: " << programCode() << " run " << currentRun() << " precision "
                              << timePrecision() << " laps " << lapToBeStop();
}

// The tables every race starts from before its own parameters are read.
void RunningRace::initDefaultTables()
{
    resetHoldoffTimes();

    QMap<int, int> channels;
    Utils::setDefaultLogicalChannels(channels);
    setLogicalChannels(channels);

    resetRunsForTotal(true);
}

// The application's printer and serial lines print and send for this race
// (none: detached).
void RunningRace::attachOutputs(RunningRace* race)
{
    if (PrintOutput* out = printer())
        out->setRunningRace(race);
    if (SerialOutput* lines = serial())
        lines->setRunningRace(race);
}

// A race just created joins the list of race files, as the list reads it
// from its file.
void RunningRace::addToRaceFiles()
{
    const ApplicationState state = applicationState();
    if (!state.addRaceFile || !race())
        return;
    const auto entry = Entities::EntityPtr<Entities::Race>::create(race()->idRace());
    const Entities::EntityPtr<Entities::Configuration> configuration = race()->idConfiguration();
    try {
        if (configuration)
            entry->setidConfiguration(Biz::ConfigurationsBiz().getSingle(configuration->idConfiguration(), true));
    } catch (const std::exception&) {
        // Logged by the business object: the race opens all the same and is
        // listed without its configuration until the list is read again.
    }
    entry->setCategory(race()->Category());
    entry->setRaceName(race()->RaceName());
    entry->setSex(race()->Sex());
    entry->setRaceDate(race()->RaceDate());
    entry->setPlace(race()->Place());
    entry->setProperty("Path", Dal_QxORM::DbPool::instance().databaseName());
    state.addRaceFile(entry);
}

// The line-input pods, the results, the next-to lists and the boards follow
// the race's parameters, now loaded.
void RunningRace::refreshOutputsAfterOpening(bool isNew)
{
    breathe();
    const ApplicationState state = applicationState();
    if (state.activateLineInputs)
        state.activateLineInputs();
    breathe();
    if (programType() == SwimmingProgram) {
        if (ResultsListModel* results = resultsModel())
            results->refresh();
        breathe();
    }
    if (NextTosListModelEx* nextTos = nextToModel())
        nextTos->refresh();
    breathe();
    if (BoardOutput* board = displayboard()) {
        board->recreateBdispFunctions();
        board->checkSelectedDisplayboards(isNew);
    }
    breathe();
}

// A start sequence that ran when the program ended goes on where it was.
void RunningRace::restoreStartLight()
{
    StartLight* light = sema();
    if (light && loadBoolValue(idRace(), QStringLiteral("SemaIsActive"), false))
        light->restoreSequenceStatus(true, loadBoolValue(idRace(), QStringLiteral("SemaIsOff"), true));
}

// The output folders make them (RaceOutputMakers).
void RunningRace::createDevices()
{
    const RaceOutputMakers makers = RaceOutputMakers::installed();
    setDisplayboard(madeBy(makers.displayboard));
    setNet(madeBy(makers.deviceLink, this));
    setSema(madeBy(makers.startLight));
    setModem(madeBy(makers.modem));
}

// The race's name centred between two rows of stars, its date and whether
// it is new or recalled.
void RunningRace::printRaceHeader()
{
    PrintOutput* out = printer();
    if (!out || !race())
        return;
    const QString name = race()->RaceName();
    out->printText(1, 2, Stars24);
    if (name.size() < PrinterColumns)
        out->printText(1, 2, QString((PrinterColumns - name.size()) / 2, QLatin1Char(' ')));
    out->printText(1, 2, name + QStringLiteral("\r\n"));
    if (const boost::optional<QDateTime> date = race()->RaceDate())
        out->printText(1, 2, QString(7, QLatin1Char(' ')) + date->toString(dateFormatString()) + QStringLiteral("\r\n"));
    out->printText(0, 0, Stars24);
    out->printText(0, 0,
                   (isNewRace() == Qiv3Enum::NEW_RACE ? tr("New Race") : tr("Race Recalled")) + QStringLiteral("\r\n"));
}

void RunningRace::printProgramName()
{
    PrintOutput* out = printer();
    if (!out || programType() == NoProgramType)
        return;
    out->printText(0, 0, Utils::getProgramName(programCode()));
    out->printLineFeed(1);
}

void RunningRace::printForerunnerBanner()
{
    PrintOutput* out = printer();
    if (!out)
        return;
    const QString stars = QStringLiteral("\r\n**********************\r\n");
    out->printText(0, 0, stars);
    out->printText(0, 0, tr("*** FORERUNNER MODE **"));
    out->printText(0, 0, stars + QStringLiteral("\r\n"));
}

// Each model is published before the next is made: the user interface may
// read it while the opening breathes.
void RunningRace::createModels()
{
    setStartingListModel(std::make_unique<StartingListsListModelEx>(this, false));
    breathe();
    assignCurrentRun(loadUIntValue(idRace(), QStringLiteral("CurrentRun"), 1));
    // PC-online lists the entries of every run still to start.
    if (isPcOnline())
        setNextStartingListModel(std::make_unique<StartingListsListModelEx>(this, true));
    else
        setNextStartingListModel(std::make_unique<StartingListsListModelEx>(this, currentRun(), true));
    breathe();
    setAthletesModel(std::make_unique<AthletesListModelEx>(this));
    setEventsModel(std::make_unique<EventsListModelEx>(this));
    setGroupsModel(std::make_unique<GroupsListModelEx>(this));
    setGroupBibsModel(std::make_unique<GroupBibsListModelEx>(this));
    setPointsModel(std::make_unique<PointsListModelEx>(this));
    breathe();
    const RaceOutputMakers outputMakers = RaceOutputMakers::installed();
    setDisplayboardsModel(madeBy(outputMakers.displayboardList, this, displayboard()));
    setAvailableDisplayboardsModel(madeBy(outputMakers.availableDisplayboards, this, displayboard()));
    setRunDefinitionsModel(std::make_unique<RunDefinitionsListModelEx>(this));
    if (program() && program()->hasNextToList())
        setNextToModel(std::make_unique<NextTosListModelEx>(this));
    setQivNetListModel(madeBy(outputMakers.linkedDevices, this));
    setResultsModel(std::make_unique<ResultsListModel>(this));
    if (isSwimming())
        setEditResultsModel(std::make_unique<ResultsListModel>(this));
    breathe();
    setRealTimeRankingModel(std::make_unique<RankingsListModelEx>(this, idRace(), true, false));
    setRankingModel(std::make_unique<RankingsListModelEx>(this, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                          false, false));
    breathe();
}

// A new race stores the parameters it starts with; a recalled race gets its
// stored ones back.
void RunningRace::applyConfiguration()
{
    if (programType() == NoProgramType)
        return;
    // A program with a preset for the race's configuration applies it
    // first, then stores or reads the parameters itself.
    if (program() && program()->applyConfigurationPreset())
        return;
    if (isNewRace() == Qiv3Enum::NEW_RACE)
        saveRaceParameters();
    else
        loadRaceParameters();
}

void RunningRace::startTimeToBeatWorker()
{
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("Time to beat thread"));
    auto worker = std::make_unique<TimeToBeatThread>(this);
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
    setTimeToBeatWorker(std::move(worker));
    thread->start();
}

// --- Closing ---

void RunningRace::stopTimeToBeatWorker()
{
    TimeToBeatThread* worker = m_timeToBeatWorker.release();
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

void RunningRace::stopModelThreads()
{
    qCDebug(lcRace) << "resultsListModel->closeThread()";
    for (ResultsListModel* results : {resultsModel(), editResultsModel()}) {
        if (results)
            results->stopSwimmingDataThread();
    }
    qCDebug(lcRace) << "resultsListModel->closeThread() done";
    if (RankingsListModelEx* ranking = rankingModel()) {
        ranking->closeThread();
        qCDebug(lcRace) << "rankingsListModel->closeThread()";
    }
    if (RankingsListModelEx* ranking = realTimeRankingModel()) {
        ranking->closeThread();
        qCDebug(lcRace) << "realTimeRankingsListModel->closeThread()";
    }
    if (NextTosListModelEx* nextTos = nextToModel()) {
        nextTos->stopCalcLists();
        qCDebug(lcRace) << "nextTosListModel->stopCalcLists()";
    }
}

// The start light stops and the boards go blank and take no more commands;
// the board workers are kept out meanwhile, so that none of their commands
// runs between the clearing and the disabling.
void RunningRace::stopStartLightAndBoards()
{
    StartLight* light = sema();
    if (light)
        light->setSequenceStatus(false);
    BoardOutput* board = displayboard();
    if (!board)
        return;
    QMutexLocker board0(board->commandMutex(0));
    QMutexLocker board1(board->commandMutex(1));
    if (board->isLocked())
        board->handleLockKey();
    board->clear(false, false);
    if (light)
        light->setSequenceStatus(false);
    board->setIsDisabled(true);
    board1.unlock();
    board0.unlock();
}

void RunningRace::stopProgramThreads()
{
    if (programType() != NoProgramType)
        qCDebug(lcRace) << "program->closeThread()";
    if (TimingProgram* timingProgram = program())
        timingProgram->stopWorkers();
}

void RunningRace::closeThreads()
{
    if (m_threadsClosed)
        return;
    try {
        qCDebug(lcRace) << "********Init RunningRace closeThreads********";
        stopStartLightAndBoards();
        emit stopCyclicEventsRequested();
        stopTimeToBeatWorker();
        stopModelThreads();
        stopProgramThreads();
        // What is still buffered belongs to this race.
        RawEventsListModel::clearAllEvents();
        m_threadsClosed = true;
        qCDebug(lcRace) << "********RunningRace closeThreads********";
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        throw;
    }
}

void RunningRace::clearProgramNames()
{
    for (const char* name : ProgramContextNames)
        publishAs(QLatin1String(name), nullptr);
}

void RunningRace::deleteProgramObject()
{
    removeProgramObjects();
}

void RunningRace::deleteDevices()
{
    setDisplayboard(nullptr);
    setNet(nullptr);
    setSema(nullptr);
    setModem(nullptr);
}

// In the order in which the models use one another: the results and
// rankings read the rest.
void RunningRace::deleteModels()
{
    setEditResultsModel(nullptr);
    setResultsModel(nullptr);
    setNextToModel(nullptr);
    setRankingModel(nullptr);
    setRealTimeRankingModel(nullptr);
    setQivNetListModel(nullptr);
    setStartingListModel(nullptr);
    setNextStartingListModel(nullptr);
    setAthletesModel(nullptr);
    setGroupsModel(nullptr);
    setGroupBibsModel(nullptr);
    setEventsModel(nullptr);
    setPointsModel(nullptr);
    setDisplayboardsModel(nullptr);
    setAvailableDisplayboardsModel(nullptr);
    setRunDefinitionsModel(nullptr);
}

void RunningRace::closeRace()
{
    try {
        qCDebug(lcRace) << "********Init RunningRace closeRace********";
        delete m_prgForm.data();
        if (isOpen()) {
            qCDebug(lcRace) << "********RunningRace closeRace saveRaceParameters********";
            const QScopedValueRollback<bool> closing(m_closingRace, true);
            saveRaceParameters();
        }
        qCDebug(lcRace) << "********RunningRace closeRace delete app********";
        deleteProgramObject();
        qCDebug(lcRace) << "********RunningRace closeRace reset timerSoftware********";
        emit stopAllTimerSoftwareRequested();
        qCDebug(lcRace) << "********RunningRace closeRace delete classes********";
        deleteDevices();
        qCDebug(lcRace) << "********RunningRace closeRace delete models********";
        deleteModels();
        clearProgramNames();
        emit modelsReset();
        attachOutputs(nullptr);
        qCDebug(lcRace) << "********RunningRace closeRace********";
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    setOpen(false);
    // The application waits for this on every way out.
    emit closeFinished();
}

} // namespace Kx::Qiv3::UI
