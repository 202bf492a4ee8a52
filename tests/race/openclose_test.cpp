// Opening, closing and reopening races on a real race database file: what
// the race creates, publishes, prints and starts, what it saves and gets
// back, and that nothing of it outlives its close.
#include "paperrecorder.h"
#include "racefilefixture.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/utils.h"
#include "db/dbpool.h"
#include "devices/qivnet.h"
#include "devices/qivnetlistmodel.h"
#include "devices/sema.h"
#include "displayboard/availabledisplayboardslistmodel.h"
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventslistmodelex.h"
#include "prgs/programof.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "printer/printer.h"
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
#include "serial/modem.h"

#include "core/entities/configuration.h"
#include "core/entities/program.h"
#include "madeoutputs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::RunningRace;

// The names a race publishes while it is open.
const char* const RaceContextNames[] = {
    "displayboard",       "net",           "sema",
    "modem",              "StartingListModel",       "NextStartingListModel",
    "AthletesModel",      "EventsModel",   "GroupsModel",
    "GroupBibsModel",     "PointModel",    "DisplayboardModel",
    "AvailableDisplayboardModel", "QivNetListModel", "ResultsListModel", "EditResultsListModel",
    "RealTimeRankingModel", "RankingModel", "RunDefinitionsListModel",
    "prgPsegStart",       "prgPcOnline",   "prgSimpleStopwatch",
    "prgShowJumping",     "prgSwimming",   "prgParallelSlalom",
    "prgDualTimer",       "prgBaseDual",   "prgTrainingLight",
    "prgVintageCarsTraining"};

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The threads of the process whose system name begins so (at most 15
// characters of it are kept).
int threadsNamed(const QString& prefix)
{
    int named = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).startsWith(prefix.left(15)))
            ++named;
    }
    return named;
}

// The sockets the process holds open: each race listens for its boards.
int socketCount()
{
    int sockets = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget().contains(QLatin1String("socket:")))
            ++sockets;
    }
    return sockets;
}

// A stopped worker's QThread reports finished just before its system thread
// has ended: the count is read again until it settles (a thread left
// running keeps it above for the whole wait). The count taken before may
// still include such an ending thread, so callers only check it is not above.
// The rankings' reload jobs and the next-to computation run on the global
// thread pool, whose idle threads live on for a while after their job: for
// the life of this guard they end at once, so that only threads left
// running are counted.
class IdlePoolThreadsEndAtOnce
{
public:
    IdlePoolThreadsEndAtOnce() : m_expiry(QThreadPool::globalInstance()->expiryTimeout())
    {
        QThreadPool::globalInstance()->setExpiryTimeout(10);
    }
    ~IdlePoolThreadsEndAtOnce() { QThreadPool::globalInstance()->setExpiryTimeout(m_expiry); }
    IdlePoolThreadsEndAtOnce(const IdlePoolThreadsEndAtOnce&) = delete;
    IdlePoolThreadsEndAtOnce& operator=(const IdlePoolThreadsEndAtOnce&) = delete;

private:
    const int m_expiry;
};

int threadCountSettledAt(int expected)
{
    QElapsedTimer clock;
    clock.start();
    int count = threadCount();
    while (count > expected && !clock.hasExpired(3000)) {
        QThread::msleep(10);
        count = threadCount();
    }
    return count;
}

class OpenCloseTest : public RaceFileTest
{
protected:
    // A race of the configuration opened as the application opens it.
    QSharedPointer<RunningRace> open(const Entities::EntityPtr<Entities::Race>& race, bool isNew,
                                     const QString& file = QString(), bool printHeader = true)
    {
        auto running = QSharedPointer<RunningRace>::create(m_engine.rootContext(), race, isNew);
        running->setOutputs(&m_printer, nullptr);
        RunningRace::ApplicationState state{[this] { return m_recovery; }, nullptr, nullptr};
        state.askSure = [this](const QString& question) {
            m_questions << question;
            return m_answers.value(question, false);
        };
        state.hideWaitPlease = [this] { m_waitIndicator << QStringLiteral("hide"); };
        state.showWaitPlease = [this](bool showEsc, bool showGauge) {
            m_waitIndicator << QStringLiteral("show %1 %2").arg(showEsc).arg(showGauge);
        };
        state.addRaceFile = [this](const Entities::EntityPtr<Entities::Race>& entry) { m_raceFiles << entry; };
        state.activateLineInputs = [this] { ++m_lineInputActivations; };
        running->setApplicationState(state);
        running->publish();
        running->openRace(file, printHeader);
        return running;
    }

    QObject* published(const char* name) const
    {
        return m_engine.rootContext()->contextProperty(QLatin1String(name)).value<QObject*>();
    }

    // Every object the race owns now.
    static QVector<QPointer<QObject>> ownedObjects(const RunningRace& race)
    {
        QVector<QPointer<QObject>> objects;
        for (QObject* object : std::initializer_list<QObject*>{
                 race.athletesModel(), race.eventsModel(), race.groupsModel(), race.groupBibsModel(),
                 race.startingListModel(), race.nextStartingListModel(), race.runDefinitionsModel(),
                 race.realTimeRankingModel(), race.rankingModel(), race.pointsModel(), race.displayboardsModel(),
                 race.availableDisplayboardsModel(), race.qivNetListModel(), race.resultsModel(), race.nextToModel(),
                 race.displayboard(), race.net(), race.sema(), race.modem(), race.timeToBeatWorker(),
                 race.program()}) {
            if (object)
                objects.append(object);
        }
        return objects;
    }

    QQmlEngine m_engine;
    UI::Printer m_printer;
    UI::TestPaper::PaperRecorder m_paper{m_printer};
    bool m_recovery = false;
    // What the application was asked while races opened.
    QStringList m_questions;
    QMap<QString, bool> m_answers;
    QStringList m_waitIndicator;
    QVector<Entities::EntityPtr<Entities::Race>> m_raceFiles;
    int m_lineInputActivations = 0;
};

struct ProgramCase
{
    const char* configuration;
    int programType;
    bool groupMode;
    bool timeToBeat;
    bool nextTo;
};

void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.configuration;
}

class OpenCloseByProgram : public OpenCloseTest, public ::testing::WithParamInterface<ProgramCase>
{
};

// Every program code of the seed configurations: opened new, closed, and
// reopened as a recalled race.
TEST_P(OpenCloseByProgram, OpensClosesAndReopens)
{
    const ProgramCase& c = GetParam();
    const auto entity = storeRace(QLatin1String(c.configuration));
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "recalled");
        QSharedPointer<RunningRace> race = open(entity, isNew);
        ASSERT_TRUE(race->isOpen());
        EXPECT_EQ(race->programType(), c.programType);
        EXPECT_EQ(race->isGroupMode(), c.groupMode);
        EXPECT_EQ(race->timeToBeatWorker() != nullptr, c.timeToBeat);
        if (c.timeToBeat) {
            EXPECT_EQ(race->timeToBeatWorker()->thread()->objectName(), QStringLiteral("Time to beat thread"));
        }
        EXPECT_EQ(race->nextToModel() != nullptr, c.nextTo);
        for (QObject* model : std::initializer_list<QObject*>{race->eventsModel(), race->rankingModel(),
                                                              race->realTimeRankingModel(), UI::boardsOf(*race),
                                                              UI::lightOf(*race), race->athletesModel()})
            EXPECT_NE(model, nullptr);
        EXPECT_EQ(published("EventsModel"), race->eventsModel());
        EXPECT_EQ(published("currentRace"), race.data());
        // A swimming race has a second results model for its edit page.
        EXPECT_EQ(published("ResultsListModel"), race->resultsModel());
        EXPECT_EQ(race->editResultsModel() != nullptr, c.programType == RunningRace::SwimmingProgram);
        EXPECT_EQ(published("EditResultsListModel"), race->editResultsModel());
        if (c.programType == RunningRace::DualTimerProgram || c.programType == RunningRace::ParallelSlalomProgram) {
            EXPECT_EQ(published("prgBaseDual"), UI::programOf<UI::PrgBaseDual>(race));
            EXPECT_EQ(race->rankingType(), Qiv3Enum::RANK_TYPE_CHALLENGE);
        }
        // A new race stores its parameters at once.
        EXPECT_NE(storedText(entity, QStringLiteral("TimePrecision")), NoRow);
        const auto requests = race->realTimeRankingModel()->redoRequests();
        EXPECT_EQ(requests.isEmpty(), c.programType == RunningRace::SwimmingProgram);

        const QVector<QPointer<QObject>> owned = ownedObjects(*race);
        race->closeThreads();
        race->closeRace();
        EXPECT_EQ(race->programType(), int(RunningRace::NoProgramType));
        EXPECT_FALSE(race->isOpen());
        for (const char* name : RaceContextNames)
            EXPECT_EQ(published(name), nullptr) << name;
        for (const QPointer<QObject>& object : owned)
            EXPECT_TRUE(object.isNull());
        race.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(SeedPrograms, OpenCloseByProgram,
                         ::testing::Values(ProgramCase{"SI_AS", RunningRace::SingleStartProgram, false, true, true},
                                           ProgramCase{"GS_CY", RunningRace::GroupStartProgram, true, true, true},
                                           ProgramCase{"PC_BI", RunningRace::PcOnlineProgram, false, false, true},
                                           ProgramCase{"AS_AS", RunningRace::PcOnlineProgram, false, false, true},
                                           ProgramCase{"SS_CO", RunningRace::SimpleStopwatchProgram, false, false, false},
                                           ProgramCase{"SJ_SJ", RunningRace::ShowJumpingProgram, false, true, false},
                                           ProgramCase{"SW_MA", RunningRace::SwimmingProgram, false, false, false},
                                           ProgramCase{"PS_SN", RunningRace::ParallelSlalomProgram, false, false, false},
                                           ProgramCase{"DT_CY", RunningRace::DualTimerProgram, false, false, false},
                                           ProgramCase{"TL_TR", RunningRace::TrainingLightProgram, false, false, false},
                                           ProgramCase{"VT_TR", RunningRace::VintageCarsTrainingProgram, false, false,
                                                       false}));

// The values of the race's properties that are parameters (the published
// objects and the state of the open race left out).
QVariantMap parameterValues(const RunningRace& race)
{
    static const QSet<QString> state = {QStringLiteral("isNewRace"), QStringLiteral("objectName"),
                                        QStringLiteral("idRace")};
    QVariantMap values;
    const QMetaObject* meta = race.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || state.contains(QLatin1String(property.name())))
            continue;
        const QVariant value = property.read(&race);
        if (value.canConvert<QObject*>() && value.value<QObject*>())
            continue;
        values.insert(QLatin1String(property.name()), value);
    }
    return values;
}

// The race knows its outputs only by their interfaces: its boards, device
// link, start light, modem and the output folders' list models are the
// objects those folders make (the test program installs their makers as
// main does), published under the names the user interface reads.
// The program pages bind to every program's name: while a race runs one
// program, each name of the others is there and reads null (a name never
// set would fail the page's bindings), before the race is closed and after.
TEST_F(OpenCloseTest, EveryOtherProgramsNameReadsNullWhileTheRaceRunsOne)
{
    struct Case
    {
        const char* configuration;
        std::vector<const char*> ownNames;
    };
    const char* const programNames[] = {"prgPsegStart",      "prgPcOnline",  "prgSimpleStopwatch",
                                        "prgShowJumping",    "prgSwimming",  "prgParallelSlalom",
                                        "prgDualTimer",      "prgBaseDual",  "prgTrainingLight",
                                        "prgVintageCarsTraining"};
    for (const Case& c : {Case{"SI_AS", {"prgPsegStart"}}, Case{"DT_CY", {"prgDualTimer", "prgBaseDual"}}}) {
        SCOPED_TRACE(c.configuration);
        QSharedPointer<RunningRace> race = open(storeRace(QLatin1String(c.configuration)), true);
        for (const char* name : programNames) {
            const QVariant value = m_engine.rootContext()->contextProperty(QLatin1String(name));
            const bool own = std::find_if(c.ownNames.begin(), c.ownNames.end(), [name](const char* ownName) {
                                 return qstrcmp(ownName, name) == 0;
                             }) != c.ownNames.end();
            EXPECT_TRUE(value.isValid()) << name;
            EXPECT_EQ(value.value<QObject*>() != nullptr, own) << name;
        }
        race->closeThreads();
        race->closeRace();
        for (const char* name : programNames) {
            const QVariant value = m_engine.rootContext()->contextProperty(QLatin1String(name));
            EXPECT_TRUE(value.isValid()) << name;
            EXPECT_EQ(value.value<QObject*>(), nullptr) << name;
        }
        race.reset();
    }
}

TEST_F(OpenCloseTest, TheOutputsAreMadeByTheOutputFoldersAndPublishedUnderTheirNames)
{
    const QSharedPointer<RunningRace> race = open(storeRace(QStringLiteral("SI_AS")), true);
    ASSERT_TRUE(race->isOpen());
    const std::pair<const char*, QObject*> outputs[] = {
        {"displayboard", UI::boardsOf(*race)},
        {"net", UI::linkOf(*race)},
        {"sema", UI::lightOf(*race)},
        {"modem", UI::modemOf(*race)},
        {"DisplayboardModel", UI::boardListOf(*race)},
        {"AvailableDisplayboardModel",
         qobject_cast<UI::AvailableDisplayboardsListModel*>(race->availableDisplayboardsModel())},
        {"QivNetListModel", qobject_cast<UI::QivNetListModel*>(race->qivNetListModel())}};
    for (const auto& [name, object] : outputs) {
        EXPECT_NE(object, nullptr) << name;
        EXPECT_EQ(published(name), object) << name;
    }
    race->closeThreads();
    race->closeRace();
}

TEST_F(OpenCloseTest, ARecalledRaceHasEveryParameterBack)
{
    const auto entity = storeRace(QStringLiteral("DT_CY"));
    QSharedPointer<RunningRace> race = open(entity, true);
    race->setTimePrecision(Qiv3Enum::TIME_PRECISION_MIL);
    race->setSpeedUnit(Qiv3Enum::SPEED_UNIT_MPH);
    race->setLapToBeStop(3);
    race->setIsCronoCut(true);
    race->setCurrentRun(2);
    race->setHoldoffTimes(Qiv3Enum::QSTART, 300);
    race->setRunsForTotal(7, false);
    const QVariantMap before = parameterValues(*race);
    const QMap<int, qint64> holdoff = race->holdoffTable();
    close(race);

    race = open(entity, false);
    EXPECT_EQ(parameterValues(*race), before);
    EXPECT_EQ(race->holdoffTable(), holdoff);
    EXPECT_FALSE(race->getRunsForTotal(7));
    EXPECT_EQ(race->lapToBeStop(), 3u);
    EXPECT_EQ(race->currentRun(), 2u);
    EXPECT_EQ(race->startingListFormRun(), 2);
    close(race);
}

struct HeaderCase
{
    const char* name;
    // The name's lines on the paper: centred, or wrapped past column 24.
    QStringList nameLines;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class RaceHeader : public OpenCloseTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(RaceHeader, CentresTheNameBetweenStars)
{
    const HeaderCase& c = GetParam();
    const auto entity = storeRace(QStringLiteral("SS_CO"));
    entity->setRaceName(QLatin1String(c.name));
    entity->setRaceDate(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    QSharedPointer<RunningRace> race = open(entity, true);
    m_paper.save(QStringLiteral("race_header_%1_characters").arg(qstrlen(c.name)));
    // A line end after a full line of stars feeds an empty line.
    const QString stars(24, QLatin1Char('*'));
    const QStringList expected = QStringList{stars, QString()} + c.nameLines
                                 + QStringList{QStringLiteral("       14.03.2026"), stars, QString(),
                                               QStringLiteral("New Race"), UI::Utils::getProgramName(QStringLiteral("SS")),
                                               // The program's own header follows.
                                               UI::Utils::getConfigurationName(QStringLiteral("SS_CO")),
                                               QStringLiteral("Net times accuracy:"), QStringLiteral("1/100s"),
                                               QStringLiteral("Cut off approximation")};
    const QStringList lines = m_paper.lines();
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    // With the configuration printout the program's header goes on with
    // the main lines and ends with the program's own settings.
    const QStringList rest = lines.mid(expected.size());
    EXPECT_TRUE(rest.contains(QStringLiteral("MAIN LINES:"))) << rest.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(rest.indexOf(QStringLiteral("Print net times:")), rest.indexOf(QStringLiteral("MAIN LINES:")));
    close(race);
}

INSTANTIATE_TEST_SUITE_P(
    NameLengths, RaceHeader,
    ::testing::Values(HeaderCase{"Ten chars!", {QStringLiteral("       Ten chars!")}},
                      HeaderCase{"Twenty-three characters", {QStringLiteral("Twenty-three characters")}},
                      HeaderCase{"Twenty-four characters!!", {QStringLiteral("Twenty-four characters!!"), QString()}},
                      HeaderCase{"A name longer than the paper is wide",
                                 {QStringLiteral("A name longer than the p"), QStringLiteral("aper is wide")}}));

// Not asked for, the race header stays away but the program still prints
// its own; in a recovery nothing is printed at all.
TEST_F(OpenCloseTest, PrintsOnlyTheProgramHeaderWhenNotAskedAndNothingInRecovery)
{
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true, QString(), false);
    ASSERT_FALSE(m_paper.lines().isEmpty());
    EXPECT_EQ(m_paper.lines().first(), QStringLiteral("Alpine Ski"));
    EXPECT_FALSE(m_paper.lines().contains(QStringLiteral("New Race")));
    close(race);

    m_recovery = true;
    m_paper.clear();
    race = open(entity, false, QString(), true);
    EXPECT_TRUE(m_paper.pieces().isEmpty());
    close(race);
}

TEST_F(OpenCloseTest, ARecalledRaceHeaderSaysRecalled)
{
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true, QString(), false);
    close(race);
    race = open(entity, false);
    EXPECT_TRUE(m_paper.lines().contains(QStringLiteral("Race Recalled")));
    close(race);
}

TEST_F(OpenCloseTest, FiftyCyclesLeaveNoThreadConnectionOrObjectBehind)
{
    const auto entity = storeRace(QStringLiteral("SJ_SJ"));
    // The pool may start one more thread when a job of the race just closed
    // has not quite handed its thread back.
    const IdlePoolThreadsEndAtOnce idlePoolThreadsEnd;
    // One cycle first, so that what the process keeps for good (the pool's
    // own connection) is there before counting.
    QSharedPointer<RunningRace> race = open(entity, true);
    close(race);
    const int threads = threadCount();
    const int sockets = socketCount();
    const int poolConnections = Dal_QxORM::DbPool::instance().connectionCount();
    const int connections = QSqlDatabase::connectionNames().size();

    QVector<QPointer<QObject>> everything;
    for (int cycle = 0; cycle < 50; ++cycle) {
        race = open(entity, cycle % 2 == 0);
        ASSERT_NE(race->timeToBeatWorker(), nullptr);
        if (cycle == 0) {
            // What is counted below is there while a race is open.
            EXPECT_TRUE(QTest::qWaitFor([] { return threadsNamed(QStringLiteral("ExecuteCommandsByThread")) == 2; }));
            EXPECT_EQ(threadsNamed(QStringLiteral("EmulatorDisplayboard thread")), 1);
        }
        QPointer<QThread> worker = race->timeToBeatWorker()->thread();
        everything += ownedObjects(*race);
        everything.append(QPointer<QObject>(worker.data()));
        everything.append(QPointer<QObject>(race.data()));
        close(race);
    }
    int alive = 0;
    for (const QPointer<QObject>& object : everything)
        alive += object.isNull() ? 0 : 1;
    EXPECT_EQ(alive, 0);
    EXPECT_LE(threadCountSettledAt(threads), threads);
    EXPECT_EQ(socketCount(), sockets);
    // The boards' execution tasks hand their pool threads back under the
    // pool's names, and no board emulator is left running.
    EXPECT_EQ(threadsNamed(QStringLiteral("ExecuteCommandsByThread")), 0);
    EXPECT_EQ(threadsNamed(QStringLiteral("EmulatorDisplayboard thread")), 0);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), poolConnections);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    for (const char* name : RaceContextNames)
        EXPECT_EQ(published(name), nullptr) << name;
}

TEST_F(OpenCloseTest, ARaceDroppedWithoutClosingStopsItsWorker)
{
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    const IdlePoolThreadsEndAtOnce idlePoolThreadsEnd;
    QSharedPointer<RunningRace> race = open(entity, true);
    close(race);
    const int threads = threadCount();
    race = open(entity, false);
    ASSERT_NE(race->timeToBeatWorker(), nullptr);
    race.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LE(threadCountSettledAt(threads), threads);
}

TEST_F(OpenCloseTest, ASecondCloseThreadsDoesNothing)
{
    QSharedPointer<RunningRace> race = open(storeRace(QStringLiteral("SI_AS")), true);
    race->closeThreads();
    EXPECT_TRUE(race->threadsClosed());
    EXPECT_EQ(race->timeToBeatWorker(), nullptr);
    race->closeThreads();
    close(race);
}

// Another race's database, made from the open file before the open race's
// own race exists: it holds one race with the given settings.
class OtherRaceFile : public OpenCloseTest
{
protected:
    QString makeOtherRaceFile(const QString& name, bool withRace)
    {
        const auto other = storeRace(QStringLiteral("SI_AS"));
        exec(QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES "
                            "('s1', ?, 'TimePrecision', '4'), ('s2', ?, 'LapToBeStop', '3'), "
                            "('s3', ?, 'CurrentRun', '5')"),
             {other->idRace(), other->idRace(), other->idRace()});
        Dal_QxORM::closeAllDatabases();
        const QString file = filePath(name);
        EXPECT_TRUE(QFile::copy(path(), file));
        Dal_QxORM::openPool();
        exec(QStringLiteral("DELETE FROM Settings WHERE idRace = ?"), {other->idRace()});
        exec(QStringLiteral("DELETE FROM Races WHERE idRace = ?"), {other->idRace()});
        if (!withRace) {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
            database.setDatabaseName(file);
            EXPECT_TRUE(database.open());
            QSqlQuery(database).exec(QStringLiteral("DELETE FROM Settings"));
            QSqlQuery(database).exec(QStringLiteral("DELETE FROM Races"));
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("edit"));
        }
        return file;
    }

    static int rowsOfRaceIn(const QString& file, const QVariant& idRace)
    {
        int count = -1;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
            database.setDatabaseName(file);
            if (database.open()) {
                QSqlQuery query(database);
                query.prepare(QStringLiteral("SELECT COUNT(*) FROM Settings WHERE idRace = ?"));
                query.addBindValue(idRace);
                if (query.exec() && query.next())
                    count = query.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return count;
    }
};

// The open race's workers go on writing into its own file while the
// parameters are read from the other one.
TEST_F(OtherRaceFile, TakesTheParametersWhileTheWorkersWriteToTheirOwnFile)
{
    const QString other = makeOtherRaceFile(QStringLiteral("other.qdb"), true);
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    const int rowsBefore = rowCount(entity);
    // The open race's own threads take and give back connections of their
    // own meanwhile: only those of the other file are counted.
    const auto otherFileConnections = [] {
        const QStringList names = QSqlDatabase::connectionNames();
        return std::count_if(names.cbegin(), names.cend(),
                             [](const QString& name) { return name.startsWith(QStringLiteral("other-race-")); });
    };

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::atomic<int> failed{0};
    QThread* writer = QThread::create([&] {
        while (!stop.load()) {
            try {
                exec(QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) "
                                    "VALUES (?, ?, ?, 'w')"),
                     {QUuid::createUuid().toString(QUuid::WithoutBraces), entity->idRace(),
                      QStringLiteral("Worker%1").arg(written.load())});
                ++written;
            } catch (const std::exception&) {
                ++failed;
            }
            QThread::msleep(1);
        }
        Dal_QxORM::removeDatabaseByThread();
    });
    writer->start();
    while (written.load() < 5)
        QThread::msleep(1);
    EXPECT_TRUE(race->loadRaceParameters(other));
    const int duringLoad = written.load();
    while (written.load() < duringLoad + 5)
        QThread::msleep(1);
    stop = true;
    writer->wait();
    delete writer;

    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().databaseName(), path());
    EXPECT_EQ(rowsOfRaceIn(other, entity->idRace()), 0);
    EXPECT_GE(rowCount(entity), rowsBefore + written.load());
    EXPECT_EQ(otherFileConnections(), 0);
    // Taken, and saved into the open race's rows at once; the run stays the
    // open race's.
    EXPECT_EQ(race->timePrecision(), 4u);
    EXPECT_EQ(race->lapToBeStop(), 3u);
    EXPECT_EQ(race->currentRun(), 1u);
    EXPECT_EQ(storedText(entity, QStringLiteral("TimePrecision")), "4");
    close(race);
}

TEST_F(OtherRaceFile, AFileWithoutRacesChangesNothing)
{
    const QString other = makeOtherRaceFile(QStringLiteral("empty.qdb"), false);
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    const std::string stored = storedText(entity, QStringLiteral("TimePrecision"));
    EXPECT_FALSE(race->loadRaceParameters(other));
    EXPECT_FALSE(race->loadRaceParameters(filePath(QStringLiteral("missing.qdb"))));
    EXPECT_EQ(race->timePrecision(), uint(Qiv3Enum::TIME_PRECISION_CEN));
    EXPECT_EQ(storedText(entity, QStringLiteral("TimePrecision")), stored);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().databaseName(), path());
    close(race);
}

// Only the suffix "qiv" as written names a settings file.
TEST_F(OtherRaceFile, ASuffixInCapitalsIsARaceDatabase)
{
    const QString other = makeOtherRaceFile(QStringLiteral("other.QIV"), true);
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    EXPECT_TRUE(race->loadRaceParameters(other));
    EXPECT_EQ(race->timePrecision(), 4u);
    close(race);
}

// The configuration import takes another race's database under any name
// that is not the name of a settings file, with or without a suffix.
TEST_F(OtherRaceFile, AConfigurationImportTakesAnotherRacesDatabase)
{
    for (const char* name : {"other.qdb", "other"}) {
        SCOPED_TRACE(name);
        const QString other = makeOtherRaceFile(QLatin1String(name), true);
        const auto entity = storeRace(QStringLiteral("SI_AS"));
        QSharedPointer<RunningRace> race = open(entity, true);
        EXPECT_TRUE(race->importConfiguration(other));
        EXPECT_EQ(race->timePrecision(), 4u);
        EXPECT_EQ(storedText(entity, QStringLiteral("TimePrecision")), "4");
        close(race);
    }
}

// A new race created from another race's database takes its parameters.
TEST_F(OtherRaceFile, ANewRaceOpenedFromAnotherRaceTakesItsParameters)
{
    const QString other = makeOtherRaceFile(QStringLiteral("other.qdb"), true);
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true, other);
    EXPECT_EQ(race->lapToBeStop(), 3u);
    close(race);
    race = open(entity, false);
    EXPECT_EQ(race->timePrecision(), 4u);
    EXPECT_EQ(race->lapToBeStop(), 3u);
    close(race);
}

class ReferenceDataImport : public OpenCloseTest
{
protected:
    // An event of the race's first run, stored through the events model as
    // the workers store them.
    static void storeEvent(RunningRace& race, uint bib, qint64 ticks, uint channel, qint64 flag)
    {
        auto event = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
        event->setBibNumber(bib);
        event->setRun(1);
        event->setLogicalChannel(channel);
        event->setPhysicalChannel(1);
        event->setTicks(ticks);
        event->setFlag(flag);
        event->setidRace(race.race());
        ASSERT_TRUE(race.eventsModel()->add(event));
    }
};

// Seconds are ticks of 50,000.
TEST_F(ReferenceDataImport, TakesEveryLapAndTheFinishOfOneAthletesRun)
{
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    const qint64 start = 50000LL * 3600;
    storeEvent(*race, 7, start, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG);
    storeEvent(*race, 7, start + 50000 * 10, 1, EventFlags::LAP_BIT_FLAG);
    storeEvent(*race, 7, start + 50000 * 20, 2, EventFlags::LAP_BIT_FLAG);
    // An annulled passage never gives a reference.
    storeEvent(*race, 7, start + 50000 * 25, 3, EventFlags::LAP_BIT_FLAG | EventFlags::ANN_FLAG);
    storeEvent(*race, 7, start + 50000 * 30, 3, EventFlags::LAP_BIT_FLAG);
    storeEvent(*race, 7, start + 50000 * 40, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG);
    race->setReferenceData(9, {123, 1, 1});

    ASSERT_TRUE(race->importReferenceData(7, 1, 5));
    const QMap<int, RunningRace::ReferenceData> data = race->referenceDataTable();
    EXPECT_EQ(data.keys(), (QList<int>{1, 2, 3, int(Qiv3Enum::QSTOP)}));
    const qint64 seconds[] = {10, 20, 30, 40};
    int i = 0;
    for (auto it = data.cbegin(); it != data.cend(); ++it, ++i) {
        EXPECT_EQ(it.value().time, 50000 * seconds[i]) << it.key();
        EXPECT_EQ(it.value().lowerGap, 5);
        EXPECT_EQ(it.value().upperGap, 5);
    }

    // An athlete without a timed event leaves the data as they are.
    EXPECT_FALSE(race->importReferenceData(8, 1, 9));
    EXPECT_EQ(race->referenceDataTable().keys(), data.keys());
    close(race);
    // Saved with the import.
    race = open(entity, false);
    EXPECT_EQ(race->referenceDataTable().keys(), data.keys());
    close(race);
}

// --- What opening and closing ask of the other subsystems ---

TEST_F(OpenCloseTest, ANewRaceJoinsTheRaceFileListARecalledOneDoesNot)
{
    const auto entity = storeRace(QStringLiteral("SW_MA"));
    entity->setRaceName(QStringLiteral("Spring meeting"));
    entity->setPlace(QStringLiteral("Lugano"));
    entity->setRaceDate(QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
    QSharedPointer<RunningRace> race = open(entity, true);
    ASSERT_EQ(m_raceFiles.size(), 1);
    const Entities::EntityPtr<Entities::Race> entry = m_raceFiles.first();
    EXPECT_EQ(entry->idRace(), entity->idRace());
    EXPECT_EQ(entry->RaceName(), QStringLiteral("Spring meeting"));
    EXPECT_EQ(entry->Place_(), QStringLiteral("Lugano"));
    EXPECT_EQ(entry->RaceDate_(), entity->RaceDate_());
    EXPECT_FALSE(entry->Sex());
    ASSERT_TRUE(entry->idConfiguration());
    EXPECT_EQ(entry->idConfiguration()->idConfiguration(), QStringLiteral("SW_MA"));
    // The configuration as the store reads it, with its program.
    ASSERT_TRUE(entry->idConfiguration()->idProgram());
    EXPECT_EQ(entry->idConfiguration()->idProgram()->idProgram(), QStringLiteral("SW"));
    EXPECT_EQ(entry->property("Path").toString(), path());
    close(race);

    race = open(entity, false);
    EXPECT_EQ(m_raceFiles.size(), 1);
    close(race);
}

// The test name of a case that names itself.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct RefreshCase
{
    const char* configuration;
    bool isNew;
    int resultsRefreshes;
    int nextToLists; // -1: the race has no next-to model; 0: its lists are not computed; 1: they are
};

// Waits, serving the events, until the race's next-to lists are computed.
bool nextToListsSettle(UI::NextTosListModelEx& nextTos)
{
    QElapsedTimer timer;
    timer.start();
    while (!nextTos.isListsReady() && timer.elapsed() < 10000)
        UI::Utils::processEvents(5, 0);
    return nextTos.isListsReady();
}

void PrintTo(const RefreshCase& c, std::ostream* os)
{
    *os << c.configuration << (c.isNew ? " new" : " recalled");
}

class OpeningRefreshes : public OpenCloseTest, public ::testing::WithParamInterface<RefreshCase>
{
protected:
    // A next-to row left in the race's file by an earlier session, for a
    // bib that no event expects.
    static void storeStaleNextTo(const QVariant& idRace)
    {
        exec(QStringLiteral("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, Flag) "
                            "VALUES (?, ?, 0, 7, 1, 65535, 0)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), idRace});
    }
};

// The pods, the results (swimming only), the next-to lists and the boards
// follow the parameters just loaded; the boards' speeds go back to their
// configured values only for a new race.
TEST_P(OpeningRefreshes, TheOutputsTheRaceUses)
{
    const RefreshCase& c = GetParam();
    const auto entity = storeRace(QLatin1String(c.configuration));
    if (!c.isNew) {
        QSharedPointer<RunningRace> created = open(entity, true);
        close(created);
        m_lineInputActivations = 0;
    }
    storeStaleNextTo(entity->idRace());
    QSharedPointer<RunningRace> race = open(entity, c.isNew);
    EXPECT_EQ(m_lineInputActivations, 1);
    EXPECT_EQ(race->resultsModel()->refreshRequests(), c.resultsRefreshes);
    if (c.nextToLists < 0) {
        EXPECT_EQ(race->nextToModel(), nullptr);
    } else {
        // Computed lists drop the row nobody is expected for.
        ASSERT_TRUE(nextToListsSettle(*race->nextToModel()));
        EXPECT_EQ(race->nextToModel()->rowCount(), c.nextToLists == 1 ? 0 : 1);
    }
    EXPECT_EQ(UI::boardsOf(*race)->bdispFunctionRebuilds(), 1);
    EXPECT_EQ(UI::boardsOf(*race)->selectedDisplayboardChecks(), QVector<bool>{c.isNew});
    EXPECT_EQ(m_printer.runningRace(), race.data());
    close(race);
    EXPECT_EQ(m_printer.runningRace(), nullptr);
}

// The bibs of the finish list that are still expected.
std::vector<qint64> expectedAtTheFinish(const UI::NextTosListModelEx& nextTos)
{
    std::vector<qint64> bibs;
    for (const auto& row : nextTos.getPendingStopEntries())
        bibs.push_back(row->BibNumber());
    return bibs;
}

// Switching the run being timed on an open race lists the bibs of that run,
// without anyone asking for the lists again.
TEST_F(OpenCloseTest, NextToListsFollowTheCurrentRun)
{
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    for (const auto& [bib, run] : {std::pair{5, 1}, std::pair{7, 2}}) {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?, 0)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), entity->idRace(), bib, bib, run, 1000 * bib,
              EventFlags::START_BIT_FLAG});
    }
    race->eventsModel()->refresh();
    UI::NextTosListModelEx& nextTos = *race->nextToModel();
    nextTos.refresh();
    ASSERT_TRUE(nextToListsSettle(nextTos));
    EXPECT_EQ(expectedAtTheFinish(nextTos), std::vector<qint64>{5});

    race->setCurrentRun(2);
    ASSERT_TRUE(nextToListsSettle(nextTos));
    EXPECT_EQ(expectedAtTheFinish(nextTos), std::vector<qint64>{7});
    close(race);
}

INSTANTIATE_TEST_SUITE_P(Programs, OpeningRefreshes,
                         ::testing::Values(RefreshCase{"SI_AS", true, 0, 1}, RefreshCase{"PC_BI", false, 0, 0},
                                           RefreshCase{"SW_MA", true, 1, -1}, RefreshCase{"SW_MA", false, 1, -1},
                                           RefreshCase{"DT_CY", false, 0, -1}));

struct StartLightCase
{
    const char* name;
    bool recovery;
    const char* semaIsActive; // null: not stored
    const char* semaIsOff;    // null: not stored
    bool restored;
    bool restoredOff;
};

void PrintTo(const StartLightCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartLightRecovery : public OpenCloseTest, public ::testing::WithParamInterface<StartLightCase>
{
};

// Only a race recovered after an unclean end brings its start sequence
// back, and only when one was running; the light counts as off unless
// stored otherwise.
TEST_P(StartLightRecovery, RestoresARunningSequenceOnly)
{
    const StartLightCase& c = GetParam();
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    close(race);
    int key = 0;
    for (const auto& [name, value] : {std::make_pair("SemaIsActive", c.semaIsActive),
                                      std::make_pair("SemaIsOff", c.semaIsOff)}) {
        exec(QStringLiteral("DELETE FROM Settings WHERE idRace = ? AND ParameterName = ?"),
             {entity->idRace(), QLatin1String(name)});
        if (value) {
            exec(QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) "
                                "VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("sema%1").arg(++key), entity->idRace(), QLatin1String(name), QLatin1String(value)});
        }
    }
    m_recovery = c.recovery;
    race = open(entity, false);
    const UI::Sema* light = UI::lightOf(*race);
    EXPECT_EQ(light->isSequenceRunning(), c.restored);
    EXPECT_EQ(light->isOff(), c.restored ? c.restoredOff : true);
    close(race);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartLightRecovery,
    ::testing::Values(StartLightCase{"RunningAndOn", true, "true", "false", true, false},
                      StartLightCase{"RunningWithoutOffKey", true, "true", nullptr, true, true},
                      StartLightCase{"NotRunning", true, "false", "false", false, false},
                      StartLightCase{"NoKeys", true, nullptr, nullptr, false, false},
                      StartLightCase{"RunningButNoRecovery", false, "true", "false", false, false}),
    caseName<StartLightCase>);

// Closing stops the start light, releases a board lock, blanks the boards
// and disables them with both board workers kept out, then stops the
// models' own workers.
TEST_F(OpenCloseTest, ClosingStopsTheStartLightTheBoardsAndTheModelWorkers)
{
    QSharedPointer<RunningRace> race = open(storeRace(QStringLiteral("SI_AS")), true);
    UI::RunningDisplayboard* board = UI::boardsOf(*race);
    UI::DisplayboardCommand locked;
    locked.bibNumber = 12;
    locked.run = 1;
    board->setLockedCommand(0, locked);
    UI::DisplayboardCommand running;
    running.code = UI::DisplayboardCommand::START_RUNNING_TIME;
    running.bibNumber = 12;
    running.run = 1;
    board->setCurrentCommand(0, running);
    QSignalSpy lockSpy(board, &UI::RunningDisplayboard::isDisplayboardLockedChanged);
    UI::lightOf(*race)->setSequenceStatus(true);
    ASSERT_TRUE(UI::lightOf(*race)->isSequenceRunning());
    race->closeThreads();

    EXPECT_FALSE(UI::lightOf(*race)->isSequenceRunning());
    EXPECT_EQ(lockSpy.count(), 1);
    EXPECT_FALSE(board->isLocked());
    // Blanked, but not kept blank: the race is gone before a re-enable.
    EXPECT_EQ(board->currentCommand(0).code, uint(UI::DisplayboardCommand::CLEAR));
    EXPECT_FALSE(board->isCleared());
    EXPECT_TRUE(board->isClosing());
    // A closing displayboard keeps no more blanks.
    board->clear(true, false);
    EXPECT_FALSE(board->isCleared());
    for (int index : {0, 1}) {
        ASSERT_TRUE(board->boardSetMutex(index)->tryLock()) << index;
        board->boardSetMutex(index)->unlock();
    }
    EXPECT_EQ(race->resultsModel()->stopSwimmingDataThreadRequests(), 1);
    EXPECT_EQ(race->rankingModel()->closeThreadRequests(), 1);
    EXPECT_EQ(race->realTimeRankingModel()->closeThreadRequests(), 1);
    EXPECT_TRUE(race->nextToModel()->isCalculationStopped());
    // Stopped lists take no more requests, and their lookups no longer wait.
    race->nextToModel()->refresh();
    EXPECT_EQ(race->nextToModel()->getNextTo(boost::none, false, boost::none, boost::none), nullptr);
    // The second call does nothing: a light running again is not asked to
    // stop.
    UI::Sema* light = UI::lightOf(*race);
    light->setSequenceStatus(true);
    QSignalSpy statusSpy(light, &UI::Sema::sequenceStatusChanged);
    race->closeThreads();
    EXPECT_TRUE(light->isSequenceRunning()) << "the second call asked the light to stop";
    EXPECT_EQ(statusSpy.count(), 0);
    EXPECT_EQ(race->rankingModel()->closeThreadRequests(), 1);
    light->setSequenceStatus(false);
    close(race);
}

// A board set without a lock-key lock is not unlocked.
TEST_F(OpenCloseTest, ClosingLeavesAnUnlockedBoardSetAlone)
{
    QSharedPointer<RunningRace> race = open(storeRace(QStringLiteral("SS_CO")), true);
    QSignalSpy lockSpy(UI::boardsOf(*race), &UI::RunningDisplayboard::isDisplayboardLockedChanged);
    race->closeThreads();
    EXPECT_EQ(lockSpy.count(), 0);
    EXPECT_TRUE(UI::boardsOf(*race)->isClosing());
    close(race);
}

// --- Lists taken over from another race ---

// Another race's file with its settings (reference data among them), two
// athletes, a group with two bib ranges and a displayboard.
class ListsFromAnotherRace : public OtherRaceFile
{
protected:
    QString makeFullOtherRaceFile(bool withAthletes = true)
    {
        const QString file = makeOtherRaceFile(QStringLiteral("full.qdb"), true);
        const QString connection = QStringLiteral("fill");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(file);
            EXPECT_TRUE(database.open());
            QSqlQuery race(database);
            EXPECT_TRUE(race.exec(QStringLiteral("SELECT idRace FROM Races")));
            EXPECT_TRUE(race.next());
            const QString id = race.value(0).toString();
            race.finish();
            QStringList statements{
                QStringLiteral("INSERT INTO Settings (idSetting, idRace, ParameterName, DataValue) VALUES ('r1', "
                               "'%1', 'ReferenceData', '[{\"key\":[1],\"time\":500000,\"lowerGap\":5,"
                               "\"upperGap\":5}]')"),
                QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName) VALUES "
                               "('g1', '%1', 1, 0, 'Juniors')"),
                QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES "
                               "('b1', 'g1', 1, 9), ('b2', 'g1', 20, 29)"),
                QStringLiteral("INSERT INTO Displayboards (idDisplayboard, idRace, RowIndex, DisplayboardIndex, "
                               "IPAddress, Data) VALUES ('d1', '%1', 0, 3, '10.0.0.7', 42)")};
            if (withAthletes) {
                statements << QStringLiteral(
                    "INSERT INTO Athletes (idAthlete, idRace, BibNumber, Surname, Nation) VALUES "
                    "('a1', '%1', 1, 'Rossi', 'ITA'), ('a2', '%1', 2, 'Meier', 'SUI')");
            }
            for (const QString& statement : statements)
                EXPECT_TRUE(QSqlQuery(database).exec(QString(statement).replace(QStringLiteral("%1"), id)))
                    << statement.toStdString();
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return file;
    }

    static QStringList column(const QString& statement, const QVariant& idRace)
    {
        QSqlQuery query = exec(statement, {idRace});
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
};

struct ImportCase
{
    const char* name;
    bool athletes;
    bool groups;
    bool referenceTimes;
};

void PrintTo(const ImportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListsByAnswer : public ListsFromAnotherRace, public ::testing::WithParamInterface<ImportCase>
{
};

// The displayboards always come along; the athletes, the groups with their
// bib ranges and the reference times only on yes. What comes is stored in
// the open race's own file under the open race, with keys of its own.
TEST_P(ListsByAnswer, CopyWhatTheOperatorTakes)
{
    const ImportCase& c = GetParam();
    const QString other = makeFullOtherRaceFile();
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    m_answers = {{QStringLiteral("Import athletes"), c.athletes},
                 {QStringLiteral("Import groups"), c.groups},
                 {QStringLiteral("Import reference times"), c.referenceTimes}};
    QSharedPointer<RunningRace> race = open(entity, true, other);

    EXPECT_EQ(m_questions, (QStringList{QStringLiteral("Import athletes"), QStringLiteral("Import groups"),
                                        QStringLiteral("Import reference times")}));
    EXPECT_EQ(m_waitIndicator, (QStringList{QStringLiteral("hide"), QStringLiteral("hide"), QStringLiteral("hide"),
                                            QStringLiteral("show 0 1")}));
    const QVariant id = entity->idRace();
    EXPECT_EQ(column(QStringLiteral("SELECT IPAddress || '/' || DisplayboardIndex || '/' || Data FROM Displayboards "
                                    "WHERE idRace = ?"),
                     id),
              QStringList{QStringLiteral("10.0.0.7/3/42")});
    EXPECT_EQ(column(QStringLiteral("SELECT Surname || ' ' || Nation FROM Athletes WHERE idRace = ? ORDER BY BibNumber"),
                     id),
              c.athletes ? QStringList({QStringLiteral("Rossi ITA"), QStringLiteral("Meier SUI")}) : QStringList());
    EXPECT_EQ(race->athletesModel()->rowCount(), c.athletes ? 2 : 0) << "the athletes model lists what came";
    EXPECT_EQ(column(QStringLiteral("SELECT g.GroupName || ' ' || b.BibFrom || '-' || b.BibTo FROM Groups g "
                                    "JOIN GroupBibs b ON b.idGroup = g.idGroup WHERE g.idRace = ? ORDER BY b.BibFrom"),
                     id),
              c.groups ? QStringList({QStringLiteral("Juniors 1-9"), QStringLiteral("Juniors 20-29")}) : QStringList());
    // New keys: the other race's rows could share the open file.
    EXPECT_TRUE(column(QStringLiteral("SELECT idAthlete FROM Athletes WHERE idRace = ? AND idAthlete IN ('a1', 'a2')"),
                       id)
                    .isEmpty());
    EXPECT_EQ(race->referenceDataTable().keys(), c.referenceTimes ? QList<int>{1} : QList<int>{});
    EXPECT_EQ(storedText(entity, QStringLiteral("ReferenceData")) != "[]", c.referenceTimes);
    // The other file is only read.
    EXPECT_EQ(rowsOfRaceIn(other, id), 0);
    close(race);
}

INSTANTIATE_TEST_SUITE_P(Answers, ListsByAnswer,
                         ::testing::Values(ImportCase{"AllYes", true, true, true},
                                           ImportCase{"AllNo", false, false, false},
                                           ImportCase{"AthletesOnly", true, false, false},
                                           ImportCase{"GroupsAndTimes", false, true, true}),
                         caseName<ImportCase>);

// A file that cannot give a list (here: no groups table) stores nothing of
// the other race, not even the lists already taken.
TEST_F(ListsFromAnotherRace, AnUnreadableListStoresNothing)
{
    const QString other = makeFullOtherRaceFile();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("break"));
        database.setDatabaseName(other);
        ASSERT_TRUE(database.open());
        EXPECT_TRUE(QSqlQuery(database).exec(QStringLiteral("DROP TABLE GroupBibs")));
        EXPECT_TRUE(QSqlQuery(database).exec(QStringLiteral("DROP TABLE Groups")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("break"));
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    m_answers = {{QStringLiteral("Import athletes"), true}};
    QSharedPointer<RunningRace> race = open(entity, true);
    const std::string precision = storedText(entity, QStringLiteral("TimePrecision"));
    EXPECT_FALSE(race->loadRaceParameters(other));
    const QVariant id = entity->idRace();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Athletes WHERE idRace = ?"), {id}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Displayboards WHERE idRace = ?"), {id}).toInt(), 0);
    EXPECT_EQ(storedText(entity, QStringLiteral("TimePrecision")), precision);
    close(race);
}

// No question about a list the other race does not have; taking a list
// again replaces the one taken before instead of doubling it.
TEST_F(ListsFromAnotherRace, AsksOnlyForWhatTheOtherRaceHasAndReplacesOnASecondImport)
{
    const QString other = makeFullOtherRaceFile(false);
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    m_answers = {{QStringLiteral("Import groups"), true}, {QStringLiteral("Import reference times"), true}};
    QSharedPointer<RunningRace> race = open(entity, true, other);
    EXPECT_EQ(m_questions, (QStringList{QStringLiteral("Import groups"), QStringLiteral("Import reference times")}));
    EXPECT_TRUE(race->loadRaceParameters(other));
    const QVariant id = entity->idRace();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE idRace = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GroupBibs b JOIN Groups g ON g.idGroup = b.idGroup "
                                    "WHERE g.idRace = ?"),
                     {id})
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Displayboards WHERE idRace = ?"), {id}).toInt(), 1);
    close(race);
}

} // namespace
} // namespace Kx::Qiv3::Test

namespace Kx::Qiv3::Test {
namespace {

struct StoredNumbering
{
    const char* name;
    int rowIndex[3];
};

void PrintTo(const StoredNumbering& c, std::ostream* os)
{
    *os << c.name;
}

class EventsStoredBeforeOpening : public ReferenceDataImport, public ::testing::WithParamInterface<StoredNumbering>
{
};

// Events in the race file before the race opens (a recovered race, a file
// written elsewhere) time like events stored while it runs: a file whose
// rows are not numbered by their place in the list is numbered anew, in
// memory and in the file, so that the finish finds its start.
TEST_P(EventsStoredBeforeOpening, GiveTheirNetTimes)
{
    const StoredNumbering& c = GetParam();
    const auto entity = storeRace(QStringLiteral("SI_AS"));
    QSharedPointer<RunningRace> race = open(entity, true);
    close(race);
    const qint64 start = 50000LL * 3600;
    const struct
    {
        qint64 ticks;
        uint channel;
        qint64 flag;
    } rows[] = {{start, Qiv3Enum::QSTART, EventFlags::START_BIT_FLAG},
                {start + 50000 * 10, 1, EventFlags::LAP_BIT_FLAG},
                {start + 50000 * 40, Qiv3Enum::QSTOP, EventFlags::STOP_BIT_FLAG}};
    for (int i = 0; i < 3; ++i) {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, DeviceType) VALUES (?, ?, ?, 7, 1, ?, 1, ?, ?, 'TIMER')"),
             {QStringLiteral("e%1").arg(i), entity->idRace(), c.rowIndex[i], rows[i].ticks, rows[i].channel,
              rows[i].flag});
    }
    race = open(entity, false);
    ASSERT_EQ(race->eventsModel()->rowCount(), 3);
    ASSERT_TRUE(race->importReferenceData(7, 1, 5));
    const QMap<int, RunningRace::ReferenceData> data = race->referenceDataTable();
    EXPECT_EQ(data.keys(), (QList<int>{1, int(Qiv3Enum::QSTOP)}));
    EXPECT_EQ(data.value(1).time, 50000 * 10);
    EXPECT_EQ(data.value(int(Qiv3Enum::QSTOP)).time, 50000 * 40);
    close(race);
    QSqlQuery stored = exec(QStringLiteral("SELECT idEvent || ':' || RowIndex FROM Events WHERE idRace = ? "
                                           "ORDER BY RowIndex"),
                            {entity->idRace()});
    QStringList numbers;
    while (stored.next())
        numbers << stored.value(0).toString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("e0:0"), QStringLiteral("e1:1"), QStringLiteral("e2:2")}));
}

INSTANTIATE_TEST_SUITE_P(Numberings, EventsStoredBeforeOpening,
                         ::testing::Values(StoredNumbering{"ByPlace", {0, 1, 2}}, StoredNumbering{"FromOne", {1, 2, 3}},
                                           StoredNumbering{"WithGaps", {4, 9, 20}},
                                           StoredNumbering{"WithTies", {0, 0, 1}}),
                         caseName<StoredNumbering>);

// Each opening gives the ranking page a new set: the sets of earlier openings
// go, the real-time set is the race's own.
TEST_F(OpenCloseTest, OpeningKeepsOnlyTheRankingSetsOfTheOpenRace)
{
    const auto entity = storeRace();
    const auto rowsOf = [](const QVariant& set) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Rankings WHERE idRankingSet = ?"), {set}).toInt();
    };
    const auto storeRow = [](const QVariant& set) {
        exec(QStringLiteral("INSERT INTO Rankings (idRanking, idRankingSet, BibNumber, Run, LogicalChannel, Lap, "
                            "Penalty, NetTime, EventTime, RankingFlag, Flag, RankingPenalty, RankingNetTime) "
                            "VALUES (?, ?, 1, 1, 65535, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), set});
    };
    QSharedPointer<RunningRace> first = open(entity, true);
    const QVariant firstPageSet = first->rankingModel()->idRankingSet();
    EXPECT_EQ(first->realTimeRankingModel()->idRankingSet(), entity->idRace());
    storeRow(firstPageSet);
    close(first);
    storeRow(firstPageSet);
    storeRow(entity->idRace());

    QSharedPointer<RunningRace> second = open(entity, false);
    EXPECT_NE(second->rankingModel()->idRankingSet(), firstPageSet);
    EXPECT_EQ(rowsOf(firstPageSet), 0);
    EXPECT_EQ(rowsOf(entity->idRace()), 0);
    close(second);
}

} // namespace
} // namespace Kx::Qiv3::Test
