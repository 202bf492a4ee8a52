#include "dbfixture.h"

#include "core/workerthread.h"

#include <QObject>
#include <QThread>

#include <atomic>

using namespace Kx::Qiv3;
using Kx::Qiv3::Test::RaceDatabaseTest;

namespace {

// A worker that reads the race database once on its own thread and ends.
class ReadingWorker : public QObject
{
    Q_OBJECT

public:
    explicit ReadingWorker(QObject* parent) : QObject(parent) {}

    std::atomic<int> connectionsWhileWorking{0};

public slots:
    void process()
    {
        Dal_QxORM::DbPool::instance().getDatabase();
        connectionsWhileWorking = Dal_QxORM::DbPool::instance().connectionCount();
        emit finished();
    }

signals:
    void finished();
};

} // namespace

using WorkerConnection = RaceDatabaseTest;

// Nobody but the pool itself arranges it: a worker started the usual way
// gives back its thread's connection as it ends.
TEST_F(WorkerConnection, AWorkerGivesBackItsThreadsConnectionWhenItEnds)
{
    Dal_QxORM::openPool();
    ASSERT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1);

    auto* worker = UI::createWorkerThread<ReadingWorker>(QStringLiteral("Reading worker"));
    QThread* thread = worker->thread();
    thread->start();
    ASSERT_TRUE(thread->wait(10000));

    EXPECT_EQ(worker->connectionsWhileWorking.load(), 2);
    EXPECT_EQ(Dal_QxORM::DbPool::instance().connectionCount(), 1);
    delete worker;
    delete thread;
}

#include "workerconnection_test.moc"
