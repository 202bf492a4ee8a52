#include "app/application.h"

#include "app/bizhw.h"
#include "app/logcategories.h"
#include "core/kxexception.h"
#include "core/programcodes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlApplicationEngine>
#include <QQuickView>
#include <QSet>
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
    // Only a request still under way is aborted: a reply that has ended, or
    // has already reported its error while its end is still on the way,
    // takes no second error.
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    delete reply;
    return body;
}

// A document evaluates its qsTr bindings once; after the translator changed,
// every engine that shows a window, and the program's own, evaluates them
// again so that the pages on screen change language at once.
void retranslateShownDocuments(QQmlEngine* programEngine)
{
    QSet<QQmlEngine*> engines;
    if (programEngine)
        engines.insert(programEngine);
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        if (auto* view = qobject_cast<QQuickView*>(window))
            engines.insert(view->engine());
        else if (QQmlEngine* engine = qmlEngine(window))
            engines.insert(engine);
    }
    for (QQmlEngine* engine : qAsConst(engines))
        engine->retranslate();
}

// QTranslator has no clear(); a load that finds no file empties it. No
// built-in translation has this name.
void forgetTranslation(QTranslator& translator)
{
    translator.load(QStringLiteral("none"), QLatin1String(TranslationDirectory));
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

// A bare file name is looked for where loadLanguage looks: the working
// directory and the built-in translations, so that the language page offers
// every language that can be loaded.
bool Application::existTranslationFile(const QString& file) const
{
    try {
        initTranslationResources();
        if (QFile::exists(file))
            return true;
        return !file.isEmpty() && !file.contains(QLatin1Char('/'))
               && QFileInfo(QLatin1String(TranslationDirectory) + QLatin1Char('/') + file).isFile();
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
    // The translator holds texts exactly while it is installed.
    const bool wasTranslated = !m_translator.isEmpty();
    QCoreApplication::removeTranslator(&m_translator);
    const bool italian = m_currentLanguage == QLatin1String("it_IT");
    bool loaded = false;
    if (italian || workingDirectoryFirst.contains(m_currentLanguage)) {
        const QString fileName = QStringLiteral("QivPro_") + m_currentLanguage;
        loaded = (!italian && m_translator.load(fileName))
                 || m_translator.load(fileName, QLatin1String(TranslationDirectory));
        if (loaded)
            QCoreApplication::installTranslator(&m_translator);
        else
            qCDebug(lcApp) << "Translation file not found";
    }
    if (!loaded)
        forgetTranslation(m_translator);
    if (wasTranslated || loaded)
        retranslateShownDocuments(m_engine);
}

// The program names are those of the one program table, translated where
// the table's names are (the context of Utils).
QString Application::getRaceName(const QString& idProgram) const
{
    return ProgramCodes::displayName(ProgramCodes::findRaceProgram(idProgram));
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
