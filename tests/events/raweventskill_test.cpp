// The raw-event path killed at random moments: the test program runs itself
// again as the child that generates, handles, keeps and consumes impulses,
// and kills it; after each kill the race is recovered in this process.
#include "eventhandlerfixture.h"

#include "core/coreresources.h"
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

// The child's folder (race file and raw-event database) and race key.
const char* const ChildFolderVariable = "QIV_RAW_EVENTS_CHILD_FOLDER";
const char* const ChildRaceVariable = "QIV_RAW_EVENTS_CHILD_RACE";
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
// its record, as a program worker does. It runs until it is killed.
[[noreturn]] void runChild(const QString& folder, const QString& raceKey)
{
    setFilesOf(folder);
    Dal_QxORM::openPool();
    const QSharedPointer<UI::RunningRace> race = openRaceOf(raceKey);
    TestBufferOwner buffers;
    HandlerApplication application;
    HandleEvents::setApplicationHooks(application.hooks());
    HandleEvents* worker = UI::createWorkerThread<HandleEvents>(QStringLiteral("HandleEvents thread"));
    QObject::connect(
        worker, &HandleEvents::rawRecordKept, worker, [](const QString& key) { tellParent("K " + key.toUtf8()); },
        Qt::DirectConnection);
    worker->thread()->start();
    QMetaObject::invokeMethod(worker, "onRaceIsOpen", Qt::BlockingQueuedConnection);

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
    QTimer feeder;
    int next = 0;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        for (int i = 0; i < 3; ++i)
            application.generator.generateEvent(1 + next++ % 3, true);
    });
    feeder.start(1);
    tellParent("R");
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
            runChild(qEnvironmentVariable(ChildFolderVariable), qEnvironmentVariable(ChildRaceVariable));
    }
};
[[maybe_unused]] ::testing::Environment* const s_childEnvironment =
    ::testing::AddGlobalTestEnvironment(new ChildEnvironment);

// What the child said before it died.
struct ChildReport
{
    QStringList kept;
};

ChildReport runAndKill(const QString& folder, const QString& raceKey, int killAfterMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildFolderVariable), folder);
    environment.insert(QString::fromLatin1(ChildRaceVariable), raceKey);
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
    EXPECT_TRUE(output.contains("R\n")) << "the child did not start";
    QThread::msleep(ulong(killAfterMs));
    const qint64 pid = child.processId();
    if (pid > 0 && child.state() == QProcess::Running)
        ::kill(pid_t(pid), SIGKILL);
    child.waitForFinished(10000);
    output += child.readAllStandardOutput();
    ChildReport report;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("K "))
            report.kept.append(QString::fromUtf8(line.mid(2)));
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

// Every impulse whose raw record the child had kept is in the raw-event
// database; after the recovery it is in the race file or, replayed, in a
// buffer: never in both, never twice, never missing.
TEST_F(RawEventsKillTest, EveryKeptImpulseSurvivesAKillOnceAndOnlyOnce)
{
    QSet<QString> kept;
    int replayedInAll = 0;
    for (int round = 0; round < Kills; ++round) {
        const ChildReport report = runAndKill(m_dir.path(), m_raceKey, QRandomGenerator::global()->bounded(5, 60));
        for (const QString& key : report.kept)
            kept.insert(key);

        Dal_QxORM::openPool();
        const QSharedPointer<UI::RunningRace> race = openRaceOf(m_raceKey);
        TestBufferOwner buffers;
        HandlerApplication application;
        application.raceRecovery = true;
        HandleEvents::setApplicationHooks(application.hooks());
        HandleEvents handler;
        handler.startHandling();

        QSet<QString> recorded;
        for (const auto& record : UI::RawEventStore().list())
            recorded.insert(record->idEvent().toString());
        QHash<QString, int> inRaceFile;
        for (const EventPtr& event : race->eventsModel()->events())
            ++inRaceFile[event->idEvent().toString()];

        handler.onRaceIsOpen();
        QVector<EventPtr> replayed;
        for (int index = 0; index < UI::EventBufferCount; ++index)
            replayed += buffers.buffer(index).events();
        QSet<QString> replayedKeys;
        for (const EventPtr& event : replayed) {
            const QString key = event->idEvent().toString();
            EXPECT_FALSE(replayedKeys.contains(key)) << "replayed twice: " << key.toStdString();
            EXPECT_FALSE(inRaceFile.contains(key)) << "stored and replayed: " << key.toStdString();
            replayedKeys.insert(key);
        }
        for (const QString& key : qAsConst(kept)) {
            EXPECT_TRUE(recorded.contains(key)) << "round " << round << ": no raw record " << key.toStdString();
            EXPECT_TRUE(inRaceFile.value(key) == 1 || replayedKeys.contains(key))
                << "round " << round << ": lost " << key.toStdString();
        }
        for (auto it = inRaceFile.cbegin(); it != inRaceFile.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "stored twice: " << it.key().toStdString();
        replayedInAll += replayed.size();

        // The replayed events are taken over as a worker would, so that the
        // next round starts from a consumed store.
        for (EventPtr event : replayed) {
            event->setBibNumber(100000 + replayedInAll);
            race->eventsModel()->add(event);
            race->eventsModel()->setConfirmed(event);
        }
        QCoreApplication::processEvents();
        handler.stopHandling();
        HandleEvents::setApplicationHooks(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
        Dal_QxORM::closeAllDatabases();
        if (HasFailure())
            break;
    }
    EXPECT_GT(kept.size(), Kills) << "the children kept impulses";
    std::cout << kept.size() << " impulses kept over " << Kills << " kills, " << replayedInAll << " replayed\n";
}

} // namespace
} // namespace Kx::Qiv3::Test
