#include "applicationfixture.h"

#include "core/qiv3enum.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// A web server on 127.0.0.1 that answers one GET with the published version
// file, or keeps the connection open without answering.
class VersionServer : public QObject
{
public:
    explicit VersionServer(int status, const QByteArray& body, bool answers = true)
    {
        m_response = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
                     + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nConnection: close\r\n\r\n" + body;
        m_answers = answers;
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { serve(); });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray request() const { return m_request; }

private:
    void serve()
    {
        QTcpSocket* socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_request += socket->readAll();
            if (m_answers && m_request.contains("\r\n\r\n")) {
                socket->write(m_response);
                socket->disconnectFromHost();
            }
        });
    }

    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
    bool m_answers = true;
};

class ReleaseCheckTest : public ApplicationFixture
{
protected:
    // Runs the check against the address and returns how long it took.
    qint64 check(const QString& address)
    {
        application().settings()->setValue(QLatin1String(Application::ReleaseServerKey), address);
        QElapsedTimer clock;
        clock.start();
        application().checkNewRelease();
        return clock.elapsed();
    }
};

TEST_F(ReleaseCheckTest, OnlyANewerPublishedVersionIsAnnounced)
{
    struct Case {
        const char* published;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.1", true},       {"1.0.10\r\n", true}, {"2", true},     {"1.0.0.1", true},
        {"1.0.0", false},      {"1.0.0\r\n", false}, {"0.9.99", false}, {"0.10.0", false},
        {"not a version", false}, {"", false},
    };
    Application& app = create();
    ASSERT_EQ(app.getVersionNumber(true), QStringLiteral("1.0.0"));
    for (const Case& c : cases) {
        VersionServer server(200, c.published);
        QSignalSpy announced(&app, &Application::newReleaseAvailable);
        LogCapture log;
        check(server.address());
        EXPECT_TRUE(server.request().startsWith("GET /Versions/QivProSimulator.txt HTTP/1.1\r\n")) << c.published;
        ASSERT_EQ(announced.count(), c.newer ? 1 : 0) << c.published;
        if (c.newer) {
            EXPECT_EQ(announced.at(0).at(0).toString(), QStringLiteral("1.0.0"));
            EXPECT_EQ(announced.at(0).at(1).toString(), QString::fromLatin1(c.published));
        }
        EXPECT_TRUE(log.messages().isEmpty()) << c.published;
    }
}

TEST_F(ReleaseCheckTest, TheVersionTypeNameDoesNotCountInTheComparison)
{
    Application& app = create();
    app.setVersionType(Qiv3Enum::VARNOK_VERSION);
    QSignalSpy announced(&app, &Application::newReleaseAvailable);
    VersionServer same(200, "1.0.0");
    check(same.address());
    EXPECT_EQ(announced.count(), 0);
    VersionServer newer(200, "1.1.0");
    check(newer.address());
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), QStringLiteral("1.0.0 VARNOK"));
}

TEST_F(ReleaseCheckTest, AnErrorAnswerAnnouncesNothing)
{
    Application& app = create();
    QSignalSpy announced(&app, &Application::newReleaseAvailable);
    VersionServer server(404, "9.9.9");
    check(server.address());
    EXPECT_FALSE(server.request().isEmpty());
    EXPECT_EQ(announced.count(), 0);
}

// Without an address nothing is sent; an unreachable server fails fast; a
// server that never answers is given up after the time limit. None of it
// is shown or logged.
TEST_F(ReleaseCheckTest, FailuresAreQuietAndBoundedByTheTimeLimit)
{
    Application& app = create();
    QSignalSpy announced(&app, &Application::newReleaseAvailable);
    LogCapture log;

    EXPECT_LT(check(QString()), 100);

    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    EXPECT_LT(check(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), Application::ReleaseCheckTimeoutMs);

    VersionServer silent(200, "9.9.9", false);
    const qint64 elapsed = check(silent.address());
    EXPECT_FALSE(silent.request().isEmpty());
    EXPECT_GE(elapsed, Application::ReleaseCheckTimeoutMs - 50);
    EXPECT_LT(elapsed, Application::ReleaseCheckTimeoutMs + 1000);

    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace Kx::Qiv3::Test
