#include "app/application.h"
#include "app/qivproapplication.h"
#include "app/qmltypes.h"
#include "app/raceoutputs.h"
#include "app/resources.h"
#include "app/signalhandlers.h"
#include "core/kxexception.h"
#include "reports/reportfonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QStandardPaths>
#include <QTextStream>
#include <QThreadPool>

using namespace Kx::Qiv3::UI;

namespace {

// Without a display the program runs headless: Qt's window system plugin
// would otherwise abort the start.
void chooseHeadlessPlatformWithoutDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void chooseSoftwareRenderingWhenHeadless()
{
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

QString readVersion()
{
    QFile file(QStringLiteral(":/VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QTextStream(&file).readLine().trimmed();
}

void setApplicationNames()
{
    QCoreApplication::setApplicationVersion(readVersion());
    QCoreApplication::setApplicationName(QStringLiteral("QivPro").replace(QLatin1Char(' '), QLatin1Char('_')));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvantis").replace(QLatin1Char(' '), QLatin1Char('_')));
    QCoreApplication::setOrganizationDomain(QStringLiteral("corvantis.com"));
}

QString loadFonts()
{
    const int mainFontId = QFontDatabase::addApplicationFont(QStringLiteral(":/resources/DroidSans.ttf"));
    const QString family = QFontDatabase::applicationFontFamilies(mainFontId).value(0);
    QGuiApplication::setFont(QFont(family, -1, -1, false));

    static const char* const otherFonts[] = {
        ":/resources/DroidSansFallback.ttf",
        ":/resources/DroidSansNumbers.ttf",
        ":/resources/fonts/Display-ExtraBold.otf",
        ":/resources/fonts/Display-Bold.otf",
        ":/resources/fonts/Display-ExtraBoldItalic.otf",
        ":/resources/fonts/Display-Medium.otf",
        ":/resources/fonts/Display-Regular.otf",
        ":/resources/fonts/Display-DemiBoldItalic.otf",
        "c:/windows/fonts/arialuni.ttf",
    };
    for (const char* font : otherFonts)
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    ReportFonts::registerFonts();
    return family;
}

void setRootContextDefaults(QQmlContext* context)
{
    context->setContextProperty(QStringLiteral("application"), static_cast<QObject*>(nullptr));
    context->setContextProperty(QStringLiteral("isDebug"), false);
    context->setContextProperty(QStringLiteral("appEmulator"), true);
    context->setContextProperty(QStringLiteral("comQivPro"), false);
}

QString prepareDataDirectory()
{
    const QString dataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication* app = QCoreApplication::instance();
    app->setProperty("DB_DIR", dataDirectory);
    QDir(dataDirectory).mkpath(QStringLiteral("."));
    app->setProperty("DATABASE_TRACE", false);
    app->setProperty("LOGFILE", QStringLiteral("%1/%2.log").arg(dataDirectory, QCoreApplication::applicationName()));
    app->setProperty("LOGFILE_ENABLED", true);
    app->setProperty("DATABASE_DIRECTORY", dataDirectory);
    app->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
    app->setProperty("DATABASE_NAME_RAW_EVENTS", dataDirectory + QStringLiteral("/RawEventsDB.db"));
    return dataDirectory;
}

// The program's own categories ("qiv.<folder>") follow the default
// category: their debug messages go out while the program runs and stop
// with it.
void enableLogging(bool enabled)
{
    QLoggingCategory::setFilterRules(enabled ? QStringLiteral("qt.qpa.input=true")
                                             : QStringLiteral("qiv.*.debug=false"));
    QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, enabled);
}

// A worker that did not end at shut-down may still wait on the application's
// mailboxes and semaphores; the application object then stays until the
// process ends instead of being destroyed under it.
// Workers that did not stop still reach the application through the global
// pointer, without a lock: it stays as it is for them until the process
// ends, and a reference of its own keeps the object from being destroyed
// beneath them when the globals go.
void releaseApplication()
{
    if (applicationInstance->workers().hasWorkersLeftRunning()) {
        new QSharedPointer<Application>(applicationInstance);
        return;
    }
    applicationInstance.reset();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_LOGGING_DEBUG", "qt.qpa.input=true");
    chooseHeadlessPlatformWithoutDisplay();
    chooseSoftwareRenderingWhenHeadless();
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    QivProApplication qtApplication(argc, argv);
    initResources();
    QThreadPool::globalInstance()->setMaxThreadCount(32);
    QQmlApplicationEngine engine;
    QQmlContext* rootContext = engine.rootContext();

    setApplicationNames();
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    engine.addImportPath(QStringLiteral("qrc:/"));

    const QString dataDirectory = prepareDataDirectory();
    SignalHandlers signalHandlers;
    signalHandlers.install(qtApplication.property("LOGFILE").toString());
    // Start-up serves events before the event loop runs, and a quit asked for
    // then would be lost; it is kept until the loop runs.
    bool eventLoopRunning = false;
    bool quitPending = false;
    QObject::connect(
        &signalHandlers, &SignalHandlers::quitRequested, &qtApplication,
        [&] {
            if (eventLoopRunning)
                QCoreApplication::quit();
            else
                quitPending = true;
        },
        Qt::QueuedConnection);

    loadFonts();
    registerQmlTypes();
    RaceOutputs::install();
    setRootContextDefaults(rootContext);
    enableLogging(true);
    rootContext->setContextProperty(QStringLiteral("rootPath"), QDir::rootPath());

    applicationInstance = QSharedPointer<Application>::create(&qtApplication, &engine, dataDirectory, rootContext);
    applicationInstance->init();
    applicationInstance->postInit();
    applicationInstance->workers().initThreads();
    applicationInstance->raceFiles().openRaceAtStart();

    QObject::connect(&engine, &QQmlApplicationEngine::quit, &qtApplication, &QCoreApplication::quit);
    QObject::connect(
        &qtApplication, &QCoreApplication::aboutToQuit, &qtApplication,
        [] {
            applicationInstance->aboutToQuit();
            releaseApplication();
            qInstallMessageHandler(nullptr);
            enableLogging(false);
        },
        Qt::DirectConnection);

    applicationInstance->showStartSynchro();

    int exitCode = 0;
    try {
        eventLoopRunning = true;
        if (quitPending)
            QMetaObject::invokeMethod(&qtApplication, &QCoreApplication::quit, Qt::QueuedConnection);
        exitCode = qtApplication.exec();
    } catch (const std::exception& exception) {
        Kx::Qiv3::Exceptions::inlineExceptionHandler(exception.what(), "main", __FILE__, __LINE__);
    }
    return exitCode;
}
