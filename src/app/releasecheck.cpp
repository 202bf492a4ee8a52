#include "app/releasecheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

namespace Kx::Qiv3::UI {

namespace {

// The dotted numbers at the start of a text; what follows them is ignored.
QVersionNumber leadingVersion(const QString& text)
{
    return QVersionNumber::fromString(text.trimmed());
}

// The whole body of the published version file, or nothing when the server
// does not answer in time or answers with an error.
boost::optional<QString> fetchPublishedVersion(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    boost::optional<QString> body;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        body = QString::fromUtf8(reply->readAll());
    // Only a request still under way is aborted: a reply that has ended, or
    // has already reported its error while its end is still on the way,
    // takes no second error.
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    delete reply;
    return body;
}

} // namespace

boost::optional<QString> ReleaseCheck::newerRelease(const QSettings& settings, const QString& current)
{
    const QString server = settings.value(QLatin1String(ServerKey)).toString().trimmed();
    if (server.isEmpty())
        return boost::none;
    QUrl url(server);
    if (!url.isValid() || url.host().isEmpty())
        return boost::none;
    url.setPath(QLatin1String(FilePath));
    const boost::optional<QString> published = fetchPublishedVersion(url, TimeoutMs);
    if (!published || !(leadingVersion(*published) > leadingVersion(current)))
        return boost::none;
    return published;
}

} // namespace Kx::Qiv3::UI
