#include "applicationfixture.h"
#include "app/releasecheck.h"

#include "core/qiv3enum.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVersionNumber>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;

// A web server on 127.0.0.1 that answers one GET with the published version
// file, or keeps the connection open without answering, or breaks the
// connection off in the middle of its answer.
class VersionServer : public QObject
{
public:
    enum Answer { Answers, Silent, BreaksOff };

    explicit VersionServer(int status, const QByteArray& body, bool answers = true)
        : VersionServer(status, body, answers ? Answers : Silent)
    {
    }

    VersionServer(int status, const QByteArray& body, Answer answer)
    {
        m_response = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
                     + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nConnection: close\r\n\r\n" + body;
        m_answers = answer != Silent;
        if (answer == BreaksOff)
            m_response.replace("Content-Length: " + QByteArray::number(body.size()), "Content-Length: 1000");
        m_breaksOff = answer == BreaksOff;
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
                socket->flush();
                if (m_breaksOff)
                    socket->abort();
                else
                    socket->disconnectFromHost();
            }
        });
    }

    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
    bool m_answers = true;
    bool m_breaksOff = false;
};

class ReleaseCheckTest : public ApplicationFixture
{
protected:
    // Runs the check against the address and returns how long it took.
    qint64 check(const QString& address)
    {
        application().settings()->setValue(QLatin1String(UI::ReleaseCheck::ServerKey), address);
        QElapsedTimer clock;
        clock.start();
        application().checkNewRelease();
        return clock.elapsed();
    }
};

// Published versions around the running one, whatever release is built:
// numbers compare segment by segment, never as text (a patch ten higher
// has more digits), and text after the numbers does not count.
TEST_F(ReleaseCheckTest, OnlyANewerPublishedVersionIsAnnounced)
{
    Application& app = create();
    const QString running = app.getVersionNumber(true);
    const QVersionNumber version = QVersionNumber::fromString(running);
    ASSERT_EQ(version.segmentCount(), 3) << running.toStdString();
    const int major = version.majorVersion(), minor = version.minorVersion(), patch = version.microVersion();
    const auto text = [](int a, int b, int c) { return QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(c); };
    struct Case {
        QString published;
        bool newer;
    };
    const Case cases[] = {
        {text(major, minor, patch + 1), true},
        {text(major, minor, patch + 10) + QStringLiteral("\r\n"), true},
        {text(major, minor + 1, 0), true},
        {QString::number(major + 1), true},
        {text(major, minor, patch) + QStringLiteral(".1"), true},
        {text(major, minor, patch), false},
        {text(major, minor, patch) + QStringLiteral("\r\n"), false},
        {text(major - 1, minor + 10, patch + 10), false},
        {QStringLiteral("not a version"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        const std::string published = c.published.toStdString();
        VersionServer server(200, c.published.toLatin1());
        QSignalSpy announced(&app, &Application::newReleaseAvailable);
        LogCapture log;
        check(server.address());
        EXPECT_TRUE(server.request().startsWith("GET /Versions/QivProSimulator.txt HTTP/1.1\r\n")) << published;
        ASSERT_EQ(announced.count(), c.newer ? 1 : 0) << published;
        if (c.newer) {
            EXPECT_EQ(announced.at(0).at(0).toString(), running);
            EXPECT_EQ(announced.at(0).at(1).toString(), c.published);
        }
        EXPECT_TRUE(log.messages().isEmpty()) << published;
    }
}

TEST_F(ReleaseCheckTest, TheVersionTypeNameDoesNotCountInTheComparison)
{
    Application& app = create();
    const QString running = app.getVersionNumber(false);
    const QVersionNumber version = QVersionNumber::fromString(running);
    app.setVersionType(Qiv3Enum::VARNOK_VERSION);
    QSignalSpy announced(&app, &Application::newReleaseAvailable);
    VersionServer same(200, running.toLatin1());
    check(same.address());
    EXPECT_EQ(announced.count(), 0);
    VersionServer newer(200, QVersionNumber(version.majorVersion(), version.minorVersion() + 1).toString().toLatin1());
    check(newer.address());
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), running + QStringLiteral(" VARNOK"));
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

// The reply has then reported its error, and now and then has not ended
// yet when the check looks at it: it is given up without an abort, which
// would report a second error (Qt's "this method must only be called
// once"). The race between the two is Qt's; hundreds of checks meet it.
TEST_F(ReleaseCheckTest, AnAnswerBrokenOffIsGivenUpQuietly)
{
    Application& app = create();
    QSignalSpy announced(&app, &Application::newReleaseAvailable);
    VersionServer server(200, "9.9.9", VersionServer::BreaksOff);
    LogCapture log;
    for (int attempt = 0; attempt < 300; ++attempt)
        check(server.address());
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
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
    EXPECT_LT(check(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), UI::ReleaseCheck::TimeoutMs);

    VersionServer silent(200, "9.9.9", false);
    const qint64 elapsed = check(silent.address());
    EXPECT_FALSE(silent.request().isEmpty());
    EXPECT_GE(elapsed, UI::ReleaseCheck::TimeoutMs - 50);
    EXPECT_LT(elapsed, UI::ReleaseCheck::TimeoutMs + 1000);

    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace Kx::Qiv3::Test
