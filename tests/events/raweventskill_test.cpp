// The raw-event path killed at random moments: the test program runs itself
// again as the child that generates, handles, keeps and consumes impulses,
// and kills it. Each child after the first starts as the program does after
// an unclean end: a recovery is pending, the handler is suspended while the
// race opens, the race's waiting impulses are replayed, and the child keeps
// giving impulses all along.
#include "eventhandlerfixture.h"

#include "core/coreresources.h"
#include "core/eventflags.h"
#include "db/openpool.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace Kx::Qiv3::Test {
namespace {

// The child's folder (race file and raw-event database), race key, and
// whether it starts recovering.
const char* const ChildFolderVariable = "QIV_RAW_EVENTS_CHILD_FOLDER";
const char* const ChildRaceVariable = "QIV_RAW_EVENTS_CHILD_RACE";
const char* const ChildRecoveringVariable = "QIV_RAW_EVENTS_CHILD_RECOVERING";
constexpr int Kills = 24;

void setFilesOf(const QString& folder)
{
    QCoreApplication* application = QCoreApplication::instance();
    application->setProperty("DATABASE_NAME", folder + QStringLiteral("/race.qdb"));
    application->setProperty("DATABASE_TRACE", false);
    application->setProperty("DATABASE_NAME_RAW_EVENTS", folder + QStringLiteral("/RawEvents.db"));
    application->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
}

QSharedPointer<UI::RunningRace> openRaceOf(const QString& raceKey)
{
    auto race = QSharedPointer<UI::RunningRace>::create(
        nullptr, Entities::EntityPtr<Entities::Race>::create(QVariant(raceKey)), false);
    race->setProgramType(UI::RunningRace::SingleStartProgram);
    QMap<int, int> channels;
    UI::Utils::setDefaultLogicalChannels(channels);
    race->setLogicalChannels(channels);
    UI::CoreContext::setOpenRace(race);
    race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
    return race;
}

// One line to the parent, written at once: what stands in the pipe when the
// child dies has been said.
void tellParent(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    ssize_t written = 0;
    while (written < text.size()) {
        const ssize_t now = ::write(STDOUT_FILENO, text.constData() + written, size_t(text.size() - written));
        if (now <= 0)
            return;
        written += now;
    }
}

// The child: screen keys on the three timing lines, the handler on its
// thread keeping the raw records, the buffers on this thread, and a worker
// that stores each event in the race file under its own key and confirms
// its record, as a program worker does. The race opens as the application
// opens it: the handler suspended meanwhile, then told the race is open.
// Recovering, the keys are pressed from the start, before the race is open;
// otherwise from the opening on. It runs until it is killed; "R" says the
// race was served (replayed) and the handler files again.
[[noreturn]] void runChild(const QString& folder, const QString& raceKey, bool recovering)
{
    setFilesOf(folder);
    Dal_QxORM::openPool();
    TestBufferOwner buffers;
    HandlerApplication application;
    application.raceRecovery = recovering;
    HandleEvents::setApplicationHooks(application.hooks());
    HandleEvents* worker = UI::createWorkerThread<HandleEvents>(QStringLiteral("HandleEvents thread"));
    QObject::connect(
        worker, &HandleEvents::rawRecordKept, worker, [](const QString& key) { tellParent("K " + key.toUtf8()); },
        Qt::DirectConnection);
    worker->thread()->start();

    QTimer feeder;
    int next = 0;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        for (int i = 0; i < 3; ++i)
            application.generator.generateEvent(1 + next++ % 3, true);
    });
    if (recovering)
        feeder.start(1);
    worker->suspend();
    // Keys pressed while the race opens wait in the handler's queue.
    QCoreApplication::processEvents();
    const QSharedPointer<UI::RunningRace> race = openRaceOf(raceKey);
    QCoreApplication::processEvents();
    QMetaObject::invokeMethod(worker, "onRaceIsOpen", Qt::QueuedConnection);
    worker->resume();
    if (!recovering)
        feeder.start(1);
    QMetaObject::invokeMethod(
        worker,
        [&application] {
            tellParent("R");
            if (application.raceRecovery)
                tellParent("STILL RECOVERING");
        },
        Qt::QueuedConnection);

    UI::EventsListModelEx* model = race->eventsModel();
    std::thread consumer([model] {
        qlonglong bib = 0;
        for (;;) {
            EventPtr event;
            if (!UI::RawEventsListModel::acquireEarliestEvent(event)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            event->setBibNumber(++bib);
            event->setRun(1);
            model->add(event);
            model->setConfirmed(event);
        }
    });
    consumer.detach();
    QCoreApplication::exec();
    std::_Exit(0);
}

// Turns the test program into the child when it is started as one, before
// any test runs.
class ChildEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(ChildFolderVariable))
            runChild(qEnvironmentVariable(ChildFolderVariable), qEnvironmentVariable(ChildRaceVariable),
                     qEnvironmentVariableIsSet(ChildRecoveringVariable));
    }
};
[[maybe_unused]] ::testing::Environment* const s_childEnvironment =
    ::testing::AddGlobalTestEnvironment(new ChildEnvironment);

// What the child said before it died: the raw records it kept, those kept
// once its race was served, and whether its recovery was still pending then.
struct ChildReport
{
    QStringList kept;
    QStringList keptAfterServing;
    bool served = false;
    bool stillRecovering = false;
};

ChildReport runAndKill(const QString& folder, const QString& raceKey, bool recovering, int killAfterMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildFolderVariable), folder);
    environment.insert(QString::fromLatin1(ChildRaceVariable), raceKey);
    if (recovering)
        environment.insert(QString::fromLatin1(ChildRecoveringVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    // One quick test, so that the test environment is set up (and turns
    // the program into the child).
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HoldoffFilterTest.WithoutRaceEveryLineHasFiftyMilliseconds")});
    EXPECT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("R\n") && child.waitForReadyRead(10000))
        output += child.readAllStandardOutput();
    EXPECT_TRUE(output.contains("R\n")) << "the child did not serve its race";
    QThread::msleep(ulong(killAfterMs));
    const qint64 pid = child.processId();
    if (pid > 0 && child.state() == QProcess::Running)
        ::kill(pid_t(pid), SIGKILL);
    child.waitForFinished(10000);
    output += child.readAllStandardOutput();
    ChildReport report;
    for (const QByteArray& line : output.split('\n')) {
        if (line == "R")
            report.served = true;
        else if (line == "STILL RECOVERING")
            report.stillRecovering = true;
        else if (line.startsWith("K ")) {
            const QString key = QString::fromUtf8(line.mid(2));
            report.kept.append(key);
            if (report.served)
                report.keptAfterServing.append(key);
        }
    }
    return report;
}

class RawEventsKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setFilesOf(m_dir.path());
        Dal_QxORM::openPool();
        RaceDatabaseTestAccess::insertRace(m_raceKey);
        Dal_QxORM::closeAllDatabases();
    }

    void TearDown() override
    {
        UI::CoreContext::setOpenRace(nullptr);
        Dal_QxORM::closeAllDatabases();
        for (const char* name :
             {"DATABASE_NAME", "DATABASE_TRACE", "DATABASE_NAME_RAW_EVENTS", "DATABASE_SCRIPT_RAW_EVENTS"})
            QCoreApplication::instance()->setProperty(name, QVariant());
    }

    struct RaceDatabaseTestAccess : RaceDatabaseTest
    {
        using RaceDatabaseTest::insertRace;
    };

    QTemporaryDir m_dir;
    const QString m_raceKey = newEventKey();
};

// After every kill, every impulse whose raw record a child had kept is in
// the race file exactly once or still waits as an unconfirmed record for the
// next opening; each recovering child ends its recovery and keeps taking
// impulses; a last recovery in this process files every one of them.
TEST_F(RawEventsKillTest, EveryKeptImpulseSurvivesKillsAndRecoveriesOnceAndOnlyOnce)
{
    QSet<QString> kept;
    for (int round = 0; round < Kills; ++round) {
        const bool recovering = round > 0;
        const ChildReport report =
            runAndKill(m_dir.path(), m_raceKey, recovering, QRandomGenerator::global()->bounded(20, 120));
        for (const QString& key : report.kept)
            kept.insert(key);
        EXPECT_FALSE(report.stillRecovering) << "round " << round << ": the recovery did not end";
        EXPECT_FALSE(report.keptAfterServing.isEmpty()) << "round " << round << ": no impulse taken after the opening";

        Dal_QxORM::openPool();
        {
            const QSharedPointer<UI::RunningRace> race = openRaceOf(m_raceKey);
            QHash<QString, int> inRaceFile;
            for (const EventPtr& event : race->eventsModel()->events())
                ++inRaceFile[event->idEvent().toString()];
            QHash<QString, bool> confirmed;
            for (const auto& record : UI::RawEventStore().list())
                confirmed.insert(record->idEvent().toString(), record->hasFlag(EventFlags::CONFIRMED_FLAG));
            for (const QString& key : qAsConst(kept)) {
                const bool waiting = confirmed.contains(key) && !confirmed.value(key);
                EXPECT_TRUE(inRaceFile.value(key) == 1 || waiting)
                    << "round " << round << ": lost " << key.toStdString();
            }
            for (auto it = inRaceFile.cbegin(); it != inRaceFile.cend(); ++it)
                EXPECT_EQ(it.value(), 1) << "round " << round << ": stored twice " << it.key().toStdString();
        }
        UI::CoreContext::setOpenRace(nullptr);
        Dal_QxORM::closeAllDatabases();
        if (HasFailure())
            break;
    }

    // The last recovery, here: what still waits is replayed and taken over
    // as a worker would, and the recovery ends.
    Dal_QxORM::openPool();
    const QSharedPointer<UI::RunningRace> race = openRaceOf(m_raceKey);
    TestBufferOwner buffers;
    HandlerApplication application;
    application.raceRecovery = true;
    HandleEvents::setApplicationHooks(application.hooks());
    HandleEvents handler;
    handler.startHandling();
    handler.onRaceIsOpen();
    EXPECT_FALSE(application.raceRecovery);
    QVector<EventPtr> replayed;
    for (int index = 0; index < UI::EventBufferCount; ++index)
        replayed += buffers.buffer(index).events();
    EXPECT_EQ(application.recoveryReplayed.load(), replayed.size());
    for (EventPtr event : replayed) {
        event->setBibNumber(1000000);
        race->eventsModel()->add(event);
        race->eventsModel()->setConfirmed(event);
    }
    QHash<QString, int> inRaceFile;
    for (const EventPtr& event : race->eventsModel()->events())
        ++inRaceFile[event->idEvent().toString()];
    for (const QString& key : qAsConst(kept))
        EXPECT_EQ(inRaceFile.value(key), 1) << "not filed exactly once: " << key.toStdString();
    QCoreApplication::processEvents();
    handler.stopHandling();
    HandleEvents::setApplicationHooks(nullptr);
    EXPECT_GT(kept.size(), Kills) << "the children kept impulses";
    std::cout << kept.size() << " impulses kept over " << Kills << " kills, " << replayed.size()
              << " replayed at the end\n";
}

} // namespace
} // namespace Kx::Qiv3::Test
