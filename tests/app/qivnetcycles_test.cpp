#include "processeventsuntil.h"
#include "racefilesfixture.h"

#include "devices/qivnetsettings.h"
#include "events/devicelink.h"
#include "race/runningrace.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace netcycles {

constexpr int Cycles = 20;
// How long a cycle waits for the link to come up or to go.
constexpr int SettleMs = 5000;
// The operating system keeps the first 15 characters of a thread's name.
const QString LinkThreadPrefix = QStringLiteral("NetThread-127.0.0.1").left(15);

int linkThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task) + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && QString::fromUtf8(name.readAll()).startsWith(LinkThreadPrefix))
            ++count;
    }
    return count;
}

// A port nobody listens on now.
quint16 unusedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

bool connects(QTcpSocket& socket, quint16 port)
{
    socket.abort();
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

bool acceptsConnections(quint16 port)
{
    QTcpSocket probe;
    return connects(probe, port);
}

bool canListenOn(quint16 port)
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, port);
}

class LinkCycles : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        m_port = unusedPort();
        settings.write(QLatin1String(UI::QivNetSettings::PortKey), m_port);
        init();
    }

    // Switches the open race's link on in the master role, as the link's
    // page does.
    void activateAsMaster()
    {
        QObject* link = application().runningRace()->net();
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->setProperty("isMaster", true));
        ASSERT_TRUE(link->setProperty("isActive", true));
        EXPECT_TRUE(link->property("isActive").toBool());
    }

    quint16 m_port = 0;
};

// Each open race makes a link of its own and each close must take it down
// whole: a worker thread or a listening socket left over from one race
// would outlive every later one, and the port would stay taken.
TEST_F(LinkCycles, OpeningActivatingAndClosingARaceTwentyTimesLeavesNoLinkBehind)
{
    const QString file = createRace();
    ASSERT_TRUE(application().closeRace());
    ASSERT_EQ(linkThreadCount(), 0);

    for (int cycle = 1; cycle <= Cycles && !HasFailure(); ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        ASSERT_TRUE(application().recallRace(file));
        activateAsMaster();

        // The link is up: its thread runs and a device can connect, and one
        // stays connected while the race closes.
        EXPECT_TRUE(processEventsUntil([] { return linkThreadCount() == 1; }, SettleMs))
            << linkThreadCount() << " link threads";
        QTcpSocket device;
        EXPECT_TRUE(processEventsUntil([this, &device] { return connects(device, m_port); }, SettleMs))
            << "the master does not listen on port " << m_port;

        ASSERT_TRUE(application().closeRace());

        EXPECT_TRUE(processEventsUntil([] { return linkThreadCount() == 0; }, SettleMs))
            << linkThreadCount() << " link threads after the close";
        EXPECT_TRUE(processEventsUntil([&device] { return device.state() == QAbstractSocket::UnconnectedState; },
                                       SettleMs))
            << "the device connected to the closed race's link is not let go";
        EXPECT_FALSE(acceptsConnections(m_port)) << "something still listens on port " << m_port;
        EXPECT_TRUE(canListenOn(m_port)) << "port " << m_port << " stays taken";
    }
}

} // namespace netcycles
} // namespace Kx::Qiv3::Test
