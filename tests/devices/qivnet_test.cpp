/*
 * Drives a network link over real local sockets and threads: switching it on and off, changing its
 * role, and showing its peer in a device list. The setters take effect at once for the caller,
 * while the worker, living on its own thread, starts listening and notices peers later, so the
 * tests poll for a port or a peer before going on. The worker pointer is null while the link is
 * inactive, so a port needed afterwards is saved first.
 */
#include "devices/qivnet.h"
#include "devices/qivnetlistmodel.h"
#include "qivnetpeers.h"
#include "race/runningrace.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace QivNetTest {

using namespace QivNetTestPeers;
using Kx::Qiv3::UI::QivNet;
using Kx::Qiv3::UI::QivNetListModel;
using Kx::Qiv3::UI::RunningRace;

// The threads of this process whose system name starts with the link's
// (the system keeps the first 15 characters).
int linkThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray name = Kx::Qiv3::Test::readFile(tasks.filePath(task + QStringLiteral("/comm")));
        count += name.startsWith("NetThread-127") ? 1 : 0;
    }
    return count;
}

bool canConnect(quint16 port)
{
    // The socket is local, so a probe that does connect is closed again on return.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

TEST(QivNetTest, ActivationRunsOneNamedWorkerAndStoppingLeavesNothing)
{
    QivNet net(nullptr);
    QSignalSpy activeChanges(&net, &QivNet::isActiveChanged);
    QSignalSpy masterChanges(&net, &QivNet::isMasterChanged);
    net.setIsMaster(true);
    EXPECT_EQ(masterChanges.count(), 1);
    EXPECT_EQ(net.worker(), nullptr) << "changing the role of an inactive link starts nothing";
    EXPECT_FALSE(net.isConnected());

    for (int cycle = 1; cycle <= 20; ++cycle) {
        SCOPED_TRACE(cycle);
        net.setIsActive(true);
        ASSERT_NE(net.worker(), nullptr);
        EXPECT_TRUE(net.isConnected());
        EXPECT_EQ(net.worker()->thread()->objectName(), QStringLiteral("NetThread-127.0.0.1"));
        ASSERT_TRUE(waitUntil([&] { return net.worker()->listeningPort() != 0; }));
        const quint16 port = net.worker()->listeningPort();
        EXPECT_EQ(linkThreads(), 1);
        net.setIsActive(true);
        // Each finished cycle adds two changes and the current activation one: 1 in cycle 1, 3 in
        // cycle 2, 39 in cycle 20. A signal from the repeated call above would make it one more.
        EXPECT_EQ(activeChanges.count(), 2 * cycle - 1) << "setting the same value does nothing";

        net.setIsActive(false);
        EXPECT_EQ(net.worker(), nullptr);
        EXPECT_FALSE(net.isConnected());
        EXPECT_TRUE(waitUntil([] { return linkThreads() == 0; })) << linkThreads();
        EXPECT_FALSE(canConnect(port)) << "nobody listens any more";
    }
}

TEST(QivNetTest, RoleChangeRestartsTheWorkerInTheNewRole)
{
    QivNet net(nullptr);
    net.setIsActive(true);
    ASSERT_NE(net.worker(), nullptr);
    EXPECT_FALSE(net.worker()->isMaster());
    // The restart replaces the worker, so it is fetched again below instead of being kept in a
    // variable across this call.
    net.setIsMaster(true);
    ASSERT_NE(net.worker(), nullptr);
    EXPECT_TRUE(net.worker()->isMaster());
    EXPECT_TRUE(waitUntil([&] { return net.worker()->listeningPort() != 0; }));
    EXPECT_EQ(linkThreads(), 1);
}

// The linked devices list follows the link: one row while a peer is
// connected, none once it has gone, and none while the link is inactive.
TEST(QivNetTest, LinkedDevicesShowTheConnectedPeerOnly)
{
    RunningRace race;
    race.setNet(std::make_unique<QivNet>(&race));
    auto* net = qobject_cast<QivNet*>(race.net());
    QivNetListModel devices(&race);
    devices.refresh();
    EXPECT_EQ(devices.rowCount(), 0);

    net->setIsMaster(true);
    net->setIsActive(true);
    ASSERT_TRUE(waitUntil([&] { return net->worker()->listeningPort() != 0; }));
    devices.refresh();
    EXPECT_EQ(devices.rowCount(), 0) << "active, but no peer";

    auto peer = RawPeer::connectTo(net->worker()->listeningPort());
    ASSERT_TRUE(waitUntil([&] { return net->worker()->isPeerConnected(); }));
    // Repeated refreshes must leave one row, not append another for the same peer.
    for (int refresh = 0; refresh < 3; ++refresh) {
        devices.refresh();
        ASSERT_EQ(devices.rowCount(), 1);
    }
    const QModelIndex row = devices.index(0);
    EXPECT_EQ(devices.data(row, QivNetListModel::NameRole).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(devices.data(row, QivNetListModel::EndPointRole).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(devices.data(row, QivNetListModel::IsConnectedRole).toBool());
    EXPECT_EQ(devices.data(row, QivNetListModel::BytesReceivedRole).toInt(), 0);

    peer.reset();
    // The worker learns of the closed connection on its own thread; refreshing before that could
    // still show the row.
    ASSERT_TRUE(waitUntil([&] { return !net->worker()->isPeerConnected(); }));
    devices.refresh();
    EXPECT_EQ(devices.rowCount(), 0);

    peer = RawPeer::connectTo(net->worker()->listeningPort());
    ASSERT_TRUE(waitUntil([&] { return net->worker()->isPeerConnected(); }));
    devices.refresh();
    EXPECT_EQ(devices.rowCount(), 1);
    // The peer is still connected here, so the row has to go because the link stops, and refresh
    // has to cope with a null worker.
    net->setIsActive(false);
    devices.refresh();
    EXPECT_EQ(devices.rowCount(), 0);
}

} // namespace QivNetTest
