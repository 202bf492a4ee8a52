#include "app/application.h"

#include "app/bizhw.h"
#include "core/kxexception.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

#include <exception>
#include <mutex>

// The translations are compiled into a resource tree of their own; the
// static library keeps it only when something refers to it.
static void initTranslationResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(languages); });
}

namespace Kx::Qiv3::UI {

namespace {

const char* const TranslationDirectory = ":/resources/languages";

// The first two letters of a program or configuration code, tested in this
// order, and the program's display name.
struct ProgramName
{
    const char* prefix;
    const char* name;
};

const ProgramName ProgramNames[] = {
    {"SI", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Single Starts")},
    {"GS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Group Starts")},
    {"PC", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "PC-Online")},
    {"SS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Simple Stopwatch")},
    {"PS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Parallel Slalom")},
    {"DT", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Dual Timer")},
    {"SJ", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Show Jumping")},
    {"SW", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Swimming")},
    {"TL", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Training Light")},
    {"AS", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Vintage Cars")},
    {"VT", QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Application", "Vintage Cars Training")},
};

// Line 2 of the version resource; empty when it cannot be read.
QString buildDateLine()
{
    QFile file(QStringLiteral(":/VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.readLine();
    return stream.readLine();
}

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
    reply->abort();
    delete reply;
    return body;
}

} // namespace

QString Application::getVersionNumber(bool addVersionInfo) const
{
    QString version = BizHW::readVersionText();
    if (version.isNull() || !addVersionInfo)
        return version;
    if (m_versionType == Qiv3Enum::VARNOK_VERSION)
        version += QStringLiteral(" VARNOK");
    else if (m_versionType == Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION)
        version += QLatin1Char(' ') + tr("Vintage Cars Training");
    return version;
}

QString Application::getAppBuildDate() const
{
    const QDate date = QDate::fromString(buildDateLine(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    return date.toString(m_dateFormat == 0 ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

bool Application::existTranslationFile(const QString& file) const
{
    try {
        initTranslationResources();
        return QFile::exists(file);
    } catch (const std::exception&) {
        return false;
    }
}

// A translation file in the working directory takes precedence over the
// built-in one, except for Italian; French exists only as such a file.
void Application::loadLanguage()
{
    static const QStringList workingDirectoryFirst = {QStringLiteral("zh_CN"), QStringLiteral("es_ES"),
                                                      QStringLiteral("fr_FR"), QStringLiteral("de_DE")};
    initTranslationResources();
    QCoreApplication::removeTranslator(&m_translator);
    const bool italian = m_currentLanguage == QLatin1String("it_IT");
    if (!italian && !workingDirectoryFirst.contains(m_currentLanguage))
        return;
    const QString fileName = QStringLiteral("QivPro_") + m_currentLanguage;
    const bool loaded = (!italian && m_translator.load(fileName))
                        || m_translator.load(fileName, QLatin1String(TranslationDirectory));
    if (loaded) {
        QCoreApplication::installTranslator(&m_translator);
        return;
    }
    qDebug() << "Translation file not found";
    QCoreApplication::removeTranslator(&m_translator);
}

QString Application::getRaceName(const QString& idProgram) const
{
    for (const ProgramName& program : ProgramNames) {
        if (idProgram.startsWith(QLatin1String(program.prefix)))
            return tr(program.name);
    }
    return QString();
}

// Without a server address, or when the server cannot be reached or does
// not answer within the time limit, nothing is shown and nothing is logged.
void Application::checkNewRelease()
{
    const QString server = m_settings.value(QLatin1String(ReleaseServerKey)).toString().trimmed();
    if (server.isEmpty())
        return;
    QUrl url(server);
    if (!url.isValid() || url.host().isEmpty())
        return;
    url.setPath(QLatin1String(ReleaseFilePath));
    const boost::optional<QString> published = fetchPublishedVersion(url, ReleaseCheckTimeoutMs);
    if (!published)
        return;
    const QString current = getVersionNumber(true);
    if (leadingVersion(*published) > leadingVersion(current))
        emit newReleaseAvailable(current, *published);
}

} // namespace Kx::Qiv3::UI
