#include "app/application.h"

#include "app/applicationmetatypes.h"
#include "app/cyclichandlerex.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/loghandler.h"
#include "app/qmltypes.h"
#include "app/systemhw.h"
#include "app/systemstatus.h"
#include "app/windowgrabber.h"
#include "biz/racesfilesystemlistmodel.h"
#include "core/datetime.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "devices/btdevices.h"
#include "devices/clima.h"
#include "devices/tavicordevice.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "printer/printer.h"
#include "race/runningrace.h"
#include "serial/serial.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QThread>
#include <QUuid>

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
    return !race || race->programType() == RunningRace::SwimmingProgram;
}

// The input tone also sounds outside in parallel slalom races timed in the
// rock-speed configuration.
bool inputToneSoundsOutside(const RunningRace* race)
{
    if (eventToneSoundsOutside(race))
        return true;
    if (race->programType() != RunningRace::ParallelSlalomProgram)
        return false;
    const PrgParallelSlalom* program = race->prgParallelSlalom();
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
}

Application::~Application()
{
    detachLogView(this);
    delete m_mainDocument.data();
}

void Application::init()
{
    installLogMessageHandler();
    qDebug() << "********Init Application::init********";
    qDebug() << "Version: " << getVersionNumber(false);
    qDebug() << "ApplicationCorrectlyClosed:" << m_applicationCorrectlyClosed;
    startTimeBase();
    saveSettings();
    createDevices();
    connectDeviceSignals();
    pause();
    publishContextObjects();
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
    setContextProperty("application", this);
    if (!loadMainWindow())
        qFatal("The main window \"MainForm\" could not be created from qrc:/main.qml");
    pause();
    checkNewRelease();
    qDebug() << "********Application::init********";
}

// After a clean end the time base starts afresh; after an unclean end the
// last synchronisation is restored, unless the clock has moved meanwhile.
void Application::startTimeBase()
{
    constexpr qint64 MaxClockDriftTicks = 3000000;
    const qint64 now = DateTime::qDateTimeToTicks(QDateTime::currentDateTime());
    const qint64 drift = DateTime::getDateTime() - now;
    if (m_applicationCorrectlyClosed || drift > MaxClockDriftTicks || drift < -MaxClockDriftTicks)
        DateTime::setSynchronization(Qiv3Enum::NO_SYNCH_ORIGIN, now);
    else
        loadLastSynchronization(now);
}

void Application::createDevices()
{
    m_systemHw = new SystemHw(this);
    m_gps = new GPS(this);
    m_btDevices = new BTDevices(this);
    m_tavicorDevice = new TavicorDevice(this);
}

void Application::connectDeviceSignals()
{
    connect(this, &Application::showMessageBox, this, &Application::onShowMessageBox);
    connect(m_tavicorDevice, &TavicorDevice::someError, this,
            [](const QString& error) { Utils::showInfoMessage(error, 1500, QLatin1String(ErrorColor)); });
    connect(m_tavicorDevice, &TavicorDevice::someMessage, this, [](const QString&) {});
}

void Application::publishContextObjects()
{
    for (const char* name : {"displayboard", "net", "sema", "modem", "currentRace"})
        setContextProperty(name, nullptr);
    setContextProperty("keyEmitter", &m_keyEmitter);
    setContextProperty("infoBarMessage", &m_infoBarMessage);
    setContextProperty("eventGenerator", &m_eventGenerator);
    setContextProperty("messageBox", &m_messageBox);
    setContextProperty("inputBox", &m_inputBox);
    setContextProperty("inputComboBox", &m_inputComboBox);
    setContextProperty("systemHw", m_systemHw);
    setContextProperty("gps", m_gps);
    setContextProperty("btDevices", m_btDevices);
    setContextProperty("tavicorDevice", m_tavicorDevice);
}

void Application::createImageProvider()
{
    if (!m_engine)
        return;
    m_imageProvider = new ImageProvider();
    setContextProperty("ImageProvider", m_imageProvider);
    m_engine->addImageProvider(QStringLiteral("images"), m_imageProvider);
}

void Application::registerTypes()
{
    qmlRegisterType<EventGenerator>(kQmlModuleUri, 1, 0, "EventGenerator");
    qmlRegisterType<SystemStatus>(kQmlModuleUri, 1, 0, "SystemStatusItem");
    registerApplicationMetaTypes();
}

void Application::createOutputDevices()
{
    m_printer = new Printer(this);
    m_serial = new Serial(this);
    m_clima = new Clima(this);
    setContextProperty("printer", m_printer);
    setContextProperty("serial", m_serial);
    setContextProperty("clima", m_clima);
    for (const char* name : {"prgPsegStart", "prgPcOnline", "prgSimpleStopwatch", "prgShowJumping", "prgSwimming",
                             "prgParallelSlalom", "prgDualTimer", "prgBaseDual", "prgTrainingLight"})
        setContextProperty(name, nullptr);
}

void Application::createRaceFileModel()
{
    m_racesFileSystemListModel = new Biz::RacesFileSystemListModel(this, {}, true);
    setContextProperty("RacesFileSystemListModel", m_racesFileSystemListModel);
}

bool Application::loadMainWindow()
{
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/main.qml")));
    QObject* document = component.create(m_rootContext);
    if (component.isError())
        qWarning() << component.errors();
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
    m_serial->loadSettings();
    m_printer->loadSettings();
    m_clima->loadSettings();
    pause();
    if (!m_raceRecovery) {
        m_printer->printReleaseVersion();
        pause();
    }
}

void Application::showWaitPlease()
{
    showWaitPlease(false, false);
}

void Application::showWaitPlease(bool showEsc)
{
    showWaitPlease(showEsc, false);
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
    Utils::showInfoMessage(text.arg(physicalChannelName(int(physicalChannel))), 3000,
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

void Application::setIsCompleted(bool value)
{
    if (m_isCompleted == value)
        return;
    m_isCompleted = value;
    emit isCompletedChanged();
}

void Application::setCurrentNetworkInterface(const QString& name)
{
    if (m_currentNetworkInterface == name)
        return;
    m_currentNetworkInterface = name;
    emit currentNetworkInterfaceChanged();
}

void Application::setIsRaceClosing(bool value)
{
    if (m_isRaceClosing == value)
        return;
    m_isRaceClosing = value;
    emit isRaceClosingChanged();
}

void Application::setIsClosing(bool value)
{
    if (m_isClosing == value)
        return;
    m_isClosing = value;
    emit isClosingChanged();
}

void Application::setIsClosingBySigterm(bool value)
{
    if (m_isClosingBySigterm == value)
        return;
    m_isClosingBySigterm = value;
    emit isClosingBySigtermChanged();
}

void Application::setShowCPUTemperature(bool value)
{
    if (m_showCPUTemperature == value)
        return;
    m_showCPUTemperature = value;
    emit showCPUTemperatureChanged();
}

// --- Mailboxes and signal semaphores ---

void Application::createMailboxes()
{
    for (auto& mailbox : m_mailboxes) {
        if (!mailbox)
            mailbox = std::make_unique<Mailbox<MailboxCommand>>();
    }
}

void Application::deleteMailboxes()
{
    for (auto& mailbox : m_mailboxes)
        mailbox.reset();
}

Mailbox<MailboxCommand>* Application::mailbox(int index) const
{
    if (index < 0 || index >= MailboxCount)
        return nullptr;
    return m_mailboxes[static_cast<size_t>(index)].get();
}

Mailbox<SemaToken>* Application::semaphore(int index)
{
    if (index < 0 || index >= SIGNAL_SEMA_COUNT)
        return nullptr;
    return &m_semaphores[static_cast<size_t>(index)];
}

// --- Information bar and open race ---

QSharedPointer<RunningRace> Application::runningRace() const
{
    QMutexLocker locker(&m_runningRaceMutex);
    return m_runningRace;
}

void Application::setRunningRace(const QSharedPointer<RunningRace>& race)
{
    QSharedPointer<RunningRace> previous;
    {
        QMutexLocker locker(&m_runningRaceMutex);
        previous = m_runningRace;
        m_runningRace = race;
    }
    // previous is released here, outside the lock: the race's destructor may
    // take time and must not block readers.
}

QSharedPointer<RunningRace> Application::currentRunningRace()
{
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->runningRace() : QSharedPointer<RunningRace>();
}

} // namespace Kx::Qiv3::UI
