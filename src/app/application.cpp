#include "app/application.h"

#include "app/applicationmetatypes.h"
#include "app/contextobjects.h"
#include "app/cyclichandlerex.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/layerhooks.h"
#include "app/logcategories.h"
#include "app/loghandler.h"
#include "app/servicethread.h"
#include "app/systemhw.h"
#include "app/windowgrabber.h"
#include "biz/racesfilesystemlistmodel.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/serviceproperty.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "devices/btdevices.h"
#include "devices/clima.h"
#include "devices/tavicorboardroute.h"
#include "devices/tavicordevice.h"
#include "events/eventslistmodelex.h"
#include "events/modemlink.h"
#include "events/raweventslistmodel.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "prgs/programof.h"
#include "printer/printer.h"
#include "printer/printoutpaper.h"
#include "race/openrace.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QThread>
#include <QUuid>

#include <memory>
namespace Kx::Qiv3::UI {

QSharedPointer<Application> applicationInstance;

namespace {

constexpr int InitPauseMs = 10;
constexpr int WaitPleasePaintMs = 50;
constexpr int ToneDurationMs = 300;
constexpr int EventBeepHz = 1000;
constexpr int EventInputBeepHz = 1250;
constexpr int EventLowBeepHz = 750;
const char* const ErrorColor = "#d12f2f";
const char* const WarningColor = "#d29730";

// Lets the objects created so far run their queued work before init goes on.
void pause()
{
    Utils::processEvents(InitPauseMs);
}

// Without a race, and in swimming, the event tones also sound outside.
bool eventToneSoundsOutside(const RunningRace* race)
{
    return !race || race->isSwimming();
}

// The input tone also sounds outside in parallel slalom races timed in the
// rock-speed configuration.
bool inputToneSoundsOutside(const RunningRace* race)
{
    if (eventToneSoundsOutside(race))
        return true;
    if (!race->isParallelSlalom())
        return false;
    const PrgParallelSlalom* program = programOf<PrgParallelSlalom>(race);
    return program && program->configuration() == PSEnum::CONFIGURAZIONE_ROCKSPEED;
}

} // namespace

Application::Application(QGuiApplication* qtApplication, QQmlApplicationEngine* engine, const QString& dataDirectory,
                         QQmlContext* rootContext, QObject* parent)
    : QObject(parent),
      m_qtApplication(qtApplication),
      m_settings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
    // Only the Qt name of the main thread: on Linux the operating system's
    // name of the main thread is the process name, which must stay.
    QThread::currentThread()->setObjectName(QStringLiteral("Main thread"));
    readStartupMarkers();
    saveSettings();
    m_rootContext = rootContext;
    m_engine = engine;
    m_databaseDirectory = dataDirectory;
    attachLogView(this, [this](const QString& entry) { appendLogEntry(entry); });
    attachTimingSubsystems();
    fillCoreContext();
}

Application::~Application()
{
    CoreContext::unbind(this);
    detachLogView(this);
    delete m_mainDocument.data();
}

namespace {

// The sinks reach the application object anew on each call: a message from a
// worker keeps the object alive while it is handed over, and one that comes
// after the object is gone is dropped.
void showOnInformationBar(const QString& text, int timeMs, const QString& color)
{
    if (const QSharedPointer<Application> application = applicationInstance)
        emit application->infoBarMessage()->showInfoMessage(text, timeMs, color);
}

void recordOnApplication(const TimeSynchronization& synchronization)
{
    if (const QSharedPointer<Application> application = applicationInstance)
        application->clockSynchronization().setLastSynchronization(synchronization.origin, synchronization.timestamp,
                                            synchronization.offset, synchronization.sourceOrigin);
}

} // namespace

// What the core library reads of the application: this object's settings,
// mailboxes and semaphores, and where messages and synchronisations go. A new
// application object has no race open; the open race, the channel names and
// the main window follow as they come.
void Application::fillCoreContext()
{
    CoreContext::bind(this);
    CoreContext::setDateFormat(m_dateFormat);
    CoreContext::setTimeZoneShift(m_timeZoneShift);
    CoreContext::setMailboxes(&m_workerMailboxes);
    CoreContext::setInfoMessageSink(&showOnInformationBar);
    CoreContext::setSynchronizationSink(&recordOnApplication);
    CoreContext::setOpenRace(nullptr);
}

void Application::init()
{
    installLogMessageHandler();
    qCDebug(lcApp) << "********Init Application::init********";
    qCDebug(lcApp) << "Version: " << getVersionNumber(false);
    qCDebug(lcApp) << "ApplicationCorrectlyClosed:" << m_applicationCorrectlyClosed;
    startTimeBase();
    saveSettings();
    createDevices();
    connectDeviceSignals();
    pause();
    createImageProvider();
    registerTypes();
    connect(this, &Application::radioLowBatteryEvent, this,
            [this](uint channel) { showRadioAlarm(tr("Radio %1 in low battery"), channel); });
    connect(this, &Application::radioInterruptedEvent, this,
            [this](uint channel) { showRadioAlarm(tr("!!!ATTENTION Radio %1 INTERRUPTED!!"), channel); });
    pause();
    createOutputDevices();
    initEventBuffers();
    loadSettings();
    loadLanguage();
    pause();
    createRaceFileModel();
    publishContextObjects();
    if (!loadMainWindow())
        qFatal("The main window \"MainForm\" could not be created from qrc:/main.qml");
    pause();
    checkNewRelease();
    qCDebug(lcApp) << "********Application::init********";
}

// After a clean end the time base starts afresh; after an unclean end the
// last synchronisation is restored, unless the clock has moved meanwhile.
void Application::startTimeBase()
{
    constexpr qint64 MaxClockDriftTicks = TicksPerMinute;
    const qint64 now = DateTime::qDateTimeToTicks(QDateTime::currentDateTime());
    const qint64 drift = DateTime::getDateTime() - now;
    if (m_applicationCorrectlyClosed || drift > MaxClockDriftTicks || drift < -MaxClockDriftTicks)
        DateTime::setSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, now);
    else
        m_clockSynchronization.loadLastSynchronization(now);
}

namespace {

// The serial lines have no Bluetooth send in this edition: the clock is
// reached over the race's board channel only.
TavicorRoutes startClockRoutes(SystemHw* hardware)
{
    TavicorRoutes routes;
    TavicorBoardRoute::fill(routes);
    routes.bluetoothRoute = [hardware = QPointer<SystemHw>(hardware)]() -> boost::optional<bool> {
        if (!hardware)
            return boost::none;
        return hardware->isStartClockOnBluetooth();
    };
    return routes;
}

} // namespace

void Application::createDevices()
{
    m_systemHw = new SystemHw(this);
    m_gps = new GPS(this);
    m_btDevices = new BTDevices(this);
    m_tavicorDevice = new TavicorDevice(this);
    m_tavicorDevice->setRoutes(startClockRoutes(m_systemHw));
}

void Application::connectDeviceSignals()
{
    connect(this, &Application::showMessageBox, this, &Application::onShowMessageBox);
    connect(m_tavicorDevice, &TavicorDevice::someError, this,
            [](const QString& error) { Utils::showInfoMessage(error, 1500, QLatin1String(ErrorColor)); });
    connect(m_tavicorDevice, &TavicorDevice::someMessage, this, [](const QString&) {});
}

// Everything the documents reach by name, once every object exists and
// before the first document is loaded.
void Application::publishContextObjects()
{
    ContextObjects objects;
    objects.application = this;
    objects.keyEmitter = &m_keyEmitter;
    objects.infoBarMessage = &m_infoBarMessage;
    objects.eventGenerator = &m_eventGenerator;
    objects.messageBox = &m_messageBox;
    objects.inputBox = &m_inputBox;
    objects.inputComboBox = &m_inputComboBox;
    objects.systemHw = m_systemHw;
    objects.gps = m_gps;
    objects.btDevices = m_btDevices;
    objects.tavicorDevice = m_tavicorDevice;
    objects.imageProvider = m_imageProvider;
    objects.printer = m_printer;
    objects.printoutPaper = m_printoutPaper;
    objects.serial = m_serial;
    objects.clima = m_clima;
    objects.racesFileSystemListModel = m_racesFileSystemListModel;
    objects.publish(m_rootContext);
}

void Application::createImageProvider()
{
    if (!m_engine)
        return;
    m_imageProvider = new ImageProvider();
    m_engine->addImageProvider(QStringLiteral("images"), m_imageProvider);
}

void Application::registerTypes()
{
    registerShellTypes();
    registerApplicationMetaTypes();
}

void Application::createOutputDevices()
{
    m_printer = new Printer(this);
    m_printer->setReleaseInfoSource(
        [this] { return Printer::ReleaseInfo{getVersionNumber(true), getAppBuildDate(), radioChannel()}; });
    m_printoutPaper = new PrintoutPaper(this);
    // Pieces printed on any thread reach the paper in this one, in order.
    connect(m_printer, &Printer::newText, m_printoutPaper, &PrintoutPaper::appendPiece);
    m_serial = new Serial(this);
    // Direct: a command's frame leaves in the thread that sent the command.
    connect(m_btDevices, &BTDevices::bluetoothDataReady, m_serial, &Serial::sendBluetoothData, Qt::DirectConnection);
    connect(m_serial, &Serial::bluetoothBibNumber, m_btDevices, &BTDevices::sendSetBibNumber);
    m_clima = new Clima(this);
    m_clima->setOutputs(m_printer, m_serial);
    connect(this, &Application::resetModels, this, &Application::refreshPrinterModels);
}

// The race emits resetModels while it is attached to the printer: after
// making its models on opening, after deleting them on closing.
void Application::refreshPrinterModels()
{
    const RunningRace* race = m_printer->runningRace();
    if (!race) {
        m_printer->setModels(nullptr, nullptr, nullptr, nullptr, m_clima);
        return;
    }
    m_printer->setModels(race->eventsModel(), race->groupsModel(), race->rankingModel(), race->modem(), m_clima);
}

void Application::createRaceFileModel()
{
    m_racesFileSystemListModel = new Biz::RacesFileSystemListModel(this, {}, true);
}

bool Application::loadMainWindow()
{
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/main.qml")));
    QObject* document = component.create(m_rootContext);
    if (component.isError())
        qCWarning(lcApp) << component.errors();
    if (!document)
        return false;
    QQmlEngine::setObjectOwnership(document, QQmlEngine::CppOwnership);
    document->setParent(m_engine);
    m_mainDocument = document;

    m_mainWindow = qobject_cast<QQuickWindow*>(document);
    if (!m_mainWindow || m_mainWindow->objectName() != QLatin1String("MainForm"))
        m_mainWindow = document->findChild<QQuickWindow*>(QStringLiteral("MainForm"));
    if (!m_mainWindow)
        return false;
    CoreContext::setMainWindow(m_mainWindow);
    m_mainWindow->setTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
                           + QCoreApplication::applicationVersion());
    WindowGrabber::startIfRequested(m_mainWindow, document);
    return true;
}

void Application::setContextProperty(const char* name, QObject* object)
{
    if (m_rootContext)
        m_rootContext->setContextProperty(QLatin1String(name), object);
}

void Application::postInit()
{
    pause();
    m_gps->loadSettings();
    m_systemHw->loadSettings();
    m_serial->init();
    m_printer->loadSettings();
    m_clima->loadSettings();
    pause();
    if (!m_raceRecovery) {
        m_printer->printReleaseVersion();
        pause();
    }
}

void Application::showWaitPlease(bool showEsc, bool showGauge)
{
    emit waitPleaseChanged(true, showEsc, showGauge);
    Utils::processEvents(WaitPleasePaintMs);
}

QString Application::generateGUID() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void Application::onShowMessageBox(const QString& text, int timeout)
{
    m_messageBox.show(text, timeout);
}

void Application::showRadioAlarm(const QString& text, uint physicalChannel)
{
    Utils::showInfoMessage(text.arg(m_eventChannels.physicalChannelName(int(physicalChannel))), 3000,
                           QLatin1String(WarningColor));
}

void Application::eventBeep()
{
    sound(EventBeepHz, eventToneSoundsOutside(runningRace().get()));
}

void Application::eventInputBeep()
{
    sound(EventInputBeepHz, inputToneSoundsOutside(runningRace().get()));
}

void Application::eventLowBeep()
{
    sound(EventLowBeepHz, eventToneSoundsOutside(runningRace().get()));
}

void Application::sound(int frequency, bool external)
{
    if (m_systemHw)
        m_systemHw->setSound(frequency, ToneDurationMs, external, true);
}

QVariant Application::idRace() const
{
    const QSharedPointer<RunningRace> race = runningRace();
    if (!race || !race->race())
        return QVariant();
    return race->race()->idRace();
}

bool Application::isRaceExist() const
{
    return !runningRace().isNull();
}

// Stored atomically, since worker threads read it; announced as the rule of
// service properties says.
void Application::setIsClosing(bool value)
{
    if (m_isClosing.exchange(value) != value)
        emit isClosingChanged();
}

// --- Information bar and open race ---

namespace {

// The lock keys keep the locks of the line families on the device.
RunningRace::LineLockSource lineLocksOf(SystemHw* systemHw)
{
    return [systemHw = QPointer<SystemHw>(systemHw)](RunningRace::LineFamily family) {
        if (!systemHw)
            return false;
        switch (family) {
        case RunningRace::StartLines:
            return systemHw->lineStatusStartLocked();
        case RunningRace::LapLines:
            return systemHw->lineStatusLapLocked();
        case RunningRace::StopLines:
            return systemHw->lineStatusStopLocked();
        case RunningRace::AuxLines:
            return systemHw->lineStatusAuxLocked();
        }
        return false;
    };
}

// The program workers lock the line families from their own threads; the
// lock state lives with the device, on the application's thread.
RunningRace::LineLockSwitch lineLockSwitchOf(SystemHw* systemHw)
{
    return [systemHw = QPointer<SystemHw>(systemHw)](RunningRace::LineFamily family, bool locked) {
        if (!systemHw)
            return;
        QMetaObject::invokeMethod(systemHw, [systemHw, family, locked] {
            if (!systemHw)
                return;
            switch (family) {
            case RunningRace::StartLines:
                systemHw->setLineStatusStartLocked(locked);
                break;
            case RunningRace::LapLines:
                systemHw->setLineStatusLapLocked(locked);
                break;
            case RunningRace::StopLines:
                systemHw->setLineStatusStopLocked(locked);
                break;
            case RunningRace::AuxLines:
                systemHw->setLineStatusAuxLocked(locked);
                break;
            }
        });
    };
}

// What the race asks of the application: whether it is being recovered and
// which version runs.
RunningRace::ApplicationState applicationStateOf(Application& application)
{
    const QPointer<Application> app(&application);
    RunningRace::ApplicationState state{[app] { return app && app->raceRecovery(); },
                                        [app] { return app ? app->versionType() : Qiv3Enum::STANDARD_VERSION; },
                                        [app] { return app ? app->dateFormatString() : QString(); }};
    // The questions of an opening, its wait indicator, the race-file list and
    // the line-input pods.
    state.askSure = [app](const QString& title) { return app && app->messageBox()->sure(title); };
    state.hideWaitPlease = [app] {
        if (app)
            app->hideWaitPlease();
    };
    state.showWaitPlease = [app](bool showEsc, bool showGauge) {
        if (app)
            app->showWaitPlease(showEsc, showGauge);
    };
    state.addRaceFile = [app](const Entities::EntityPtr<Entities::Race>& race) {
        if (auto* files = qobject_cast<Biz::RacesFileSystemListModel*>(app ? app->racesFileSystemListModel() : nullptr))
            files->add(race);
    };
    state.activateLineInputs = [app] {
        if (SystemHw* systemHw = app ? app->systemHw() : nullptr)
            systemHw->checkToActivateQuellin();
    };
    return state;
}

// The open race gets the application's outputs and line locks and is shown
// to the user interface. Its close stops the application's software timers
// on the race's thread and, at its end, clears isRaceClosing on the
// application's thread.
void connectRunningRace(RunningRace& race, Application& application)
{
    race.setOutputs(application.printer(), application.serial());
    race.setClima(application.clima());
    race.setServiceThread(application.workers().serviceThread());
    race.setLineLockSource(lineLocksOf(application.systemHw()));
    race.setLineLockSwitch(lineLockSwitchOf(application.systemHw()));
    race.setApplicationState(applicationStateOf(application));
    QObject::connect(
        &race, &RunningRace::stopAllTimerSoftwareRequested, &application,
        [&application] { application.softwareTimers().stopAll(); }, Qt::DirectConnection);
    QObject::connect(&race, &RunningRace::closeFinished, &application,
                     [&application] { application.setIsRaceClosing(false); });
    QObject::connect(&race, &RunningRace::modelsReset, &application, &Application::resetModels);
    QObject::connect(&race, &RunningRace::stopCyclicEventsRequested, &application, [&application] {
        if (CyclicHandlerEx* cyclic = application.workers().cyclicHandler())
            cyclic->stopAllCyclicEvents();
    });
    race.publish();
}

// The race leaves the user interface before it can be deleted.
void disconnectRunningRace(RunningRace& race, Application& application)
{
    race.withdraw();
    QObject::disconnect(&race, &RunningRace::stopAllTimerSoftwareRequested, &application, nullptr);
    QObject::disconnect(&race, &RunningRace::closeFinished, &application, nullptr);
    QObject::disconnect(&race, &RunningRace::modelsReset, &application, nullptr);
    QObject::disconnect(&race, &RunningRace::stopCyclicEventsRequested, &application, nullptr);
}

} // namespace

// The open race has one store, the core context: this object sets and
// clears it there, and every layer reads it from there.
QSharedPointer<RunningRace> Application::runningRace() const
{
    return OpenRace::current();
}

void Application::setRunningRace(const QSharedPointer<RunningRace>& race)
{
    const QSharedPointer<RunningRace> previous = runningRace();
    // The race has its inputs before any worker finds it open.
    if (race != previous) {
        if (previous)
            disconnectRunningRace(*previous, *this);
        if (race)
            connectRunningRace(*race, *this);
    }
    CoreContext::setOpenRace(race);
    // previous is released here, after the store: the race's destructor may
    // take time and must not block readers.
}

void Application::setDateFormat(int format)
{
    m_dateFormat = format;
    CoreContext::setDateFormat(format);
}

void Application::setTimeZoneShift(int minutes)
{
    m_timeZoneShift = minutes;
    CoreContext::setTimeZoneShift(minutes);
}

// --- Event channels and mailboxes ---

void Application::initEventBuffers()
{
    m_eventChannels.init(this, m_rootContext);
    m_workerMailboxes.createMailboxes();
}

bool Application::isBufferedEvent(bool resendAllMessage, bool askToDelete)
{
    return RawEventsListModel::isBufferedEvent(resendAllMessage, askToDelete);
}

// --- Forwarded to the concerns ---

bool Application::exportDB(const QString& sourceFileName, const QString& destFileName)
{
    return m_raceFiles.exportDB(sourceFileName, destFileName);
}

QVariantList Application::getProgramConfigurations(const QString& idProgram)
{
    return m_raceFiles.getProgramConfigurations(idProgram);
}

void Application::arriveHome(bool leftRace, bool enterInTimingMenu)
{
    m_raceFiles.arriveHome(leftRace, enterInTimingMenu);
}

Qiv3Enum::SynchronizationOrigin Application::synchronizationOrigin() const
{
    return m_clockSynchronization.synchronizationOrigin();
}

void Application::setRepetitionSynchroAtTime(const QString& duration)
{
    m_clockSynchronization.setRepetitionSynchroAtTime(duration);
}

QString Application::getNewDatabaseFilePath(const QString& fileName) const
{
    return m_raceFiles.getNewDatabaseFilePath(fileName);
}

bool Application::createNewRace(const QString& raceName, const QString& raceDate, const QString& idConfiguration,
                                const QString& configFile)
{
    return m_raceFiles.createNewRace(raceName, raceDate, idConfiguration, configFile);
}

namespace {

constexpr uint RadioChannelBits = 32;
constexpr int WaitPleaseHideMs = 50;

} // namespace

int Application::getRadioChannelBit(uint index) const
{
    return int((m_radioChannel >> (index % RadioChannelBits)) & 1u);
}

int Application::getMaxScreenWidth() const
{
    int width = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        width = qMax(width, geometry.x() + geometry.width());
    }
    return qMax(width, 0);
}

// Events made on the screen go to the front of their buffer, so that the
// program takes them before anything that waits there.
void Application::generateEvent(uint logicalChannel, uint physicalChannel)
{
    RawEventsListModel::generateEvent(logicalChannel, physicalChannel);
}

void Application::hideWaitPlease()
{
    emit waitPleaseChanged(false, false, false);
    Utils::processEvents(WaitPleaseHideMs);
}

void Application::showInfo1WaitPlease(const QString& message)
{
    emit info1WaitPleaseChanged(message);
}

void Application::showInfo2WaitPlease(const QString& message)
{
    emit info2WaitPleaseChanged(message);
}

void Application::aboutToQuit()
{
    if (!m_isClosing.exchange(true))
        emit isClosingChanged();
    qCDebug(lcApp) << "********Init Application::aboutToQuit********";
    closeThreads();

    qCDebug(lcApp) << "********delete componentObject********";
    delete m_mainDocument.data();
    m_mainWindow = nullptr;

    qCDebug(lcApp) << "********closeRace********";
    closeRace(false);

    qCDebug(lcApp) << "********stopThread cyclicHandler********";
    m_workers.stopCyclicHandler();

    m_settings.setValue(QStringLiteral("ApplicationCorrectlyClosed"), true);
    qCDebug(lcApp) << "********saveSettings********";
    saveSettings();

    qCDebug(lcApp) << "********Application::deleteVars********";
    // A worker that did not end may still be waiting on a mailbox.
    if (m_workers.hasWorkersLeftRunning())
        qCWarning(lcApp) << "A worker is still running: the mailboxes are kept";
    else
        m_workerMailboxes.deleteMailboxes();
    qCDebug(lcApp) << "********Application::aboutToQuit********";
}

// --- The question for a synchronisation at start ---

void Application::showStartSynchro()
{
    if (!m_startSynchroRequested || !m_engine || (m_systemHw && m_systemHw->isInCalibration()))
        return;
    KeyEmitter keyEmitter;
    setContextProperty("startSynchroKeyEmitter", &keyEmitter);
    MsgBox messageBox;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/customcontrols/StartSynchro.qml")));
    std::unique_ptr<QObject> document(component.create(m_rootContext));
    if (component.isError() || !document)
        qCWarning(lcApp) << component.errors();
    else
        askForStartSynchro(document.get(), messageBox);
    document.reset();
    m_isInSynchroMenu = false;
    m_isCheckSynchro = false;
    setContextProperty("startSynchroKeyEmitter", nullptr);
}

void Application::askForStartSynchro(QObject* document, MsgBox& messageBox)
{
    QQmlEngine::setObjectOwnership(document, QQmlEngine::CppOwnership);
    setContextProperty("messageBox", &messageBox);
    auto* window = qobject_cast<QQuickWindow*>(document);
    if (!window || window->objectName() != QLatin1String("StartSynchro"))
        window = document->findChild<QQuickWindow*>(QStringLiteral("StartSynchro"));
    document->setParent(m_engine);
    if (window)
        window->setTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
                         + QCoreApplication::applicationVersion());
    messageBox.setFixedBox(document->findChild<QObject*>(QStringLiteral("messageBox")));

    const int answer = messageBox.show(tr("The system has not been synchronized\nDo you want synchronize now?"),
                                       QString(), tr("Yes"), QString(), tr("No"), QString());
    if (window && answer == Qiv3Enum::QKEY_F2) {
        QEventLoop loop;
        connect(window, SIGNAL(closing(QQuickCloseEvent*)), &loop, SLOT(quit()));
        QMetaObject::invokeMethod(window, "showSynchro");
        loop.exec();
    } else if (window) {
        window->close();
    }
    setContextProperty("messageBox", &m_messageBox);
}

QString Application::importIdConfiguration(const QString& fileName)
{
    return m_raceFiles.importIdConfiguration(fileName);
}

} // namespace Kx::Qiv3::UI
