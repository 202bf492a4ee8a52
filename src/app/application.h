/*
 * Holds the process's application object, which builds the devices, documents and workers, and
 * joins them to the open race. Construction binds the settings, log view and core context; init()
 * then creates the devices, fills the QML context and loads the main window, and postInit() loads
 * the device settings once those objects exist. While a race is open it is kept in the core
 * context, and this object wires it to the printer, serial line and line locks. aboutToQuit()
 * takes things down in a fixed order: worker threads, documents, race, cyclic handler, settings,
 * mailboxes.
 */
#pragma once

#include "app/applicationproperty.h"
#include "app/clocksynchronization.h"
#include "app/eventchannels.h"
#include "app/infobarmessage.h"
#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/keyemitter.h"
#include "app/loghandler.h"
#include "app/msgbox.h"
#include "app/notifier.h"
#include "app/racefiles.h"
#include "app/serviceworkers.h"
#include "app/softwaretimers.h"
#include "core/qiv3enum.h"
#include "core/workermailboxes.h"
#include "events/eventgenerator.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <atomic>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlContext;
class QQuickWindow;

namespace Kx::Qiv3::UI {

// Pointers and a QSharedPointer to these types are enough here, so declarations do; code that
// calls into one of them must include its header.
class RunningRace;
class SystemHw;
class GPS;
class BTDevices;
class TavicorDevice;
class ImageProvider;
class Printer;
class PrintoutPaper;
class Serial;
class Clima;

// The one application object of the process: it owns the shared facilities
// and the user interface reaches it as "application". Its concerns live in
// objects of their own that work on it (race files, service workers, clock
// synchronisation, event channels, software timers); its invokables forward
// to them. Property writes follow the rule of core/serviceproperty.h; the
// setters that depart from it say so.
class Application : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString languageChanged READ languageChanged WRITE setLanguageChanged NOTIFY currentLanguageChanged)
    Q_PROPERTY(bool raceRecovery READ raceRecovery WRITE setRaceRecovery NOTIFY raceRecoveryChanged)
    Q_PROPERTY(QString logString READ logString WRITE setLogString NOTIFY logStringChanged)
    Q_PROPERTY(QString dateTimeFormatString READ dateTimeFormatString NOTIFY dateTimeFormatStringChanged)
    Q_PROPERTY(QString dateFormatString READ dateFormatString NOTIFY dateFormatStringChanged)
    Q_PROPERTY(QString timeFormatString READ timeFormatString NOTIFY timeFormatStringChanged)
    Q_PROPERTY(QVariant idRace READ idRace NOTIFY idRaceChanged)
    Q_PROPERTY(bool isRaceExist READ isRaceExist NOTIFY isRaceExistChanged)
    Q_PROPERTY(bool isLogEnabled READ isLogEnabled WRITE setIsLogEnabled NOTIFY isLogEnabledChanged)
    Q_PROPERTY(QString versionNumber READ versionNumber NOTIFY versionTypeChanged)
    Q_PROPERTY(bool isClosing READ isClosing WRITE setIsClosing NOTIFY isClosingChanged)
    Q_PROPERTY(Qiv3Enum::SynchronizationOrigin synchronizationOrigin READ synchronizationOrigin
                   NOTIFY synchronizationOriginChanged)
    Q_PROPERTY(QString synchroAtTime READ synchroAtTime WRITE setSynchroAtTime NOTIFY synchroAtTimeChanged)
    Q_PROPERTY(QString repetitionSynchroAtTime READ repetitionSynchroAtTime WRITE setRepetitionSynchroAtTime
                   NOTIFY repetitionSynchroAtTimeChanged)

public:
    // QSettings is opened in the initialiser list with the organisation and application names, so
    // both must be set on QCoreApplication before this runs. The startup markers are read before
    // the first saveSettings(). The device pointers are still null afterwards; init() fills them.
    Application(QGuiApplication* qtApplication, QQmlApplicationEngine* engine, const QString& dataDirectory,
                QQmlContext* rootContext, QObject* parent = nullptr);
    // The core context is unbound and the log view detached first, since both reach into this
    // object. The document is deleted through its QPointer, which is already null after
    // aboutToQuit(), so the second delete does nothing. The devices are QObject children and go
    // last, in the base destructor, when this class's own members no longer exist.
    ~Application() override;
    // The order matters: devices come before the output devices that connect to them, and the
    // types, event buffers and context objects come before the main window whose document uses
    // them. The short pauses let queued work run in between. A main window that cannot be created
    // ends the process through qFatal.
    void init();
    // Call it after init(): it uses the device pointers without checking them. The release version
    // is printed last, once the printer has its settings, and is skipped while a race is being
    // recovered.
    void postInit();
    // The closing flag is raised first so that its readers see it while the threads end. The
    // document goes before the race, so that no QML item is left bound to a race being closed. The
    // clean-end marker is stored only after those steps, so a run that breaks off earlier does not
    // set it here. The mailboxes are kept if a worker is still running, as it may be waiting on
    // one.
    void aboutToQuit();
    // Does nothing unless the question was requested, an engine exists and the hardware is not in
    // calibration. Otherwise it blocks until the user is done. Its key emitter and message box are
    // locals, so the document is destroyed and the emitter's context property cleared before they
    // go out of scope.
    void showStartSynchro();
    bool startSynchroRequested() const { return m_startSynchroRequested; }
    void setStartSynchroRequested(bool value) { m_startSynchroRequested = value; }
    // Creates the channels and the worker mailboxes, so it must run before a worker waits on a
    // mailbox. aboutToQuit() is the counterpart that deletes the mailboxes.
    void initEventBuffers();
    // Null until the main window is loaded and again once aboutToQuit() has deleted the document.
    QQuickWindow* mainWindow() const { return m_mainWindow; }
    QObject* mainDocument() const { return m_mainDocument; }
    KeyEmitter* keyEmitter() { return &m_keyEmitter; }
    EventGenerator* eventGenerator() { return &m_eventGenerator; }
    MsgBox* messageBox() { return &m_messageBox; }
    InputBox* inputBox() { return &m_inputBox; }
    InputComboBox* inputComboBox() { return &m_inputComboBox; }
    InfoBarMessage* infoBarMessage() { return &m_infoBarMessage; }
    Notifier* notifier() { return &m_notifier; }
    // This and the other device accessors return null until init() has created the devices; the
    // objects stay owned by this one.
    SystemHw* systemHw() const { return m_systemHw; }
    GPS* gps() const { return m_gps; }
    // The board emulator's picture for the documents; null without an engine.
    ImageProvider* imageProvider() const { return m_imageProvider; }
    QQmlContext* rootContext() const { return m_rootContext; }
    // The context keeps a plain pointer and takes no ownership, so a caller passing a short-lived
    // object must clear or replace the property before that object dies. Without a root context
    // the call has no effect.
    void setContextProperty(const char* name, QObject* object);
    BTDevices* btDevices() const { return m_btDevices; }
    TavicorDevice* tavicorDevice() const { return m_tavicorDevice; }
    Printer* printer() const { return m_printer; }
    // The paper window's receipt, fed by the printer.
    PrintoutPaper* printoutPaper() const { return m_printoutPaper; }
    Serial* serial() const { return m_serial; }
    Clima* clima() const { return m_clima; }
    QObject* racesFileSystemListModel() const { return m_racesFileSystemListModel; }
    QSettings* settings() { return &m_settings; }
    RaceFiles& raceFiles() { return m_raceFiles; }
    ServiceWorkers& workers() { return m_workers; }
    ClockSynchronization& clockSynchronization() { return m_clockSynchronization; }
    EventChannels& eventChannels() { return m_eventChannels; }
    SoftwareTimers& softwareTimers() { return m_softwareTimers; }
    WorkerMailboxes& workerMailboxes() { return m_workerMailboxes; }
    // Null when no race is open. The shared pointer keeps the race alive for as long as the caller
    // holds it, even if it is closed meanwhile, so take it once and use that copy rather than
    // asking twice.
    QSharedPointer<RunningRace> runningRace() const;
    // Null closes the race. A change first withdraws the previous race and disconnects its
    // signals, then connects and publishes the new one, and only then stores it. Passing the race
    // that is already open skips the wiring, so its connections are not made twice.
    void setRunningRace(const QSharedPointer<RunningRace>& race);
    // Emits the signal and then processes events for a short time so that the indicator is painted
    // before the caller starts blocking work. Other queued events can run inside this call, so
    // callers must be ready for re-entry.
    Q_INVOKABLE void showWaitPlease(bool showEsc = false, bool showGauge = false);
    Q_INVOKABLE void hideWaitPlease();
    Q_INVOKABLE void showInfo1WaitPlease(const QString& message);
    Q_INVOKABLE void showInfo2WaitPlease(const QString& message);
    Q_INVOKABLE QString generateGUID() const;
    Q_INVOKABLE QString getSerialNumber() const { return QString(); }
    Q_INVOKABLE QString getHostname() const { return QString(); }
    Q_INVOKABLE QString getOsBuildDate() const { return QString(); }
    Q_INVOKABLE QString getTuFPGAVersionNumber() const { return QString(); }
    Q_INVOKABLE bool checkRestartChangeHDMISettings() const { return false; }
    // The index wraps at 32, which keeps the shift within the width of the value. With radio
    // channel 5, binary 101, indexes 0, 1 and 2 give 1, 0 and 1, and index 33 reads bit 1 again
    // and gives 0.
    Q_INVOKABLE int getRadioChannelBit(uint index) const;
    // Takes the rightmost edge of the screens, not the widest screen: two 1920-pixel screens side
    // by side give 1920 + 1920 = 3840. A screen placed wholly left of the origin adds nothing, and
    // the result is at least 0.
    Q_INVOKABLE int getMaxScreenWidth() const;
    Q_INVOKABLE void generateEvent(uint logicalChannel, uint physicalChannel = 0);
    // Sounds at 1000 Hz for 300 ms, and outside as well when no race is open or the race is
    // swimming. The low tone follows the same rule at 750 Hz.
    void eventBeep();
    // Sounds at 1250 Hz. It follows the rule of eventBeep() and adds one case: a parallel slalom
    // race whose program is in the rock-speed configuration also sounds outside.
    void eventInputBeep();
    void eventLowBeep();
    static constexpr const char* ReleaseServerKey = "ReleaseCheckServer";
    static constexpr const char* ReleaseFilePath = "/Versions/QivProSimulator.txt";
    static constexpr int ReleaseCheckTimeoutMs = 2000;
    Q_INVOKABLE QString getVersionNumber(bool addVersionInfo = true) const;
    QString versionNumber() const { return getVersionNumber(true); }
    Q_INVOKABLE QString getAppBuildDate() const;
    Q_INVOKABLE bool existTranslationFile(const QString& file) const;
    Q_INVOKABLE QString getRaceName(const QString& idProgram) const;
    void loadLanguage();
    void checkNewRelease();
    Q_INVOKABLE bool loadSettings();
    Q_INVOKABLE void saveSettings();
    Q_INVOKABLE void saveIsInTimingMenu(bool value);
    int getPDFResultType();
    void setPDFResultType(int type);
    bool applicationCorrectlyClosed() const { return m_applicationCorrectlyClosed; }
    Q_INVOKABLE void resetLogFile();
    Q_INVOKABLE bool copyLogFile(const QString& destFileName);
    QString languageChanged() const { return m_languageChanged; }
    void setLanguageChanged(const QString& language);
    bool raceRecovery() const { return m_raceRecovery; }
    void setRaceRecovery(bool value);
    QString dateFormatString() const;
    QString timeFormatString() const;
    QString dateTimeFormatString() const;
    static QString dateFormatPattern(int dateFormat);
    static QString timeFormatPattern(int timeFormat);
    QString logString() const { return m_logView.text(); }
    void setLogString(const QString& text);
    bool isLogEnabled() const;
    void setIsLogEnabled(bool enabled);
    QVariant idRace() const;
    bool isRaceExist() const;
    bool isClosing() const { return m_isClosing.load(); }
    // The flag is exchanged in one step, so of several threads setting the same value just the one
    // that changed it emits the signal. Setting true twice notifies once.
    void setIsClosing(bool value);
    // The core context holds its own copy of the format, so both are written here; changing the
    // member alone would leave the core library on the old one. setTimeZoneShift() works the same
    // way.
    void setDateFormat(int format);
    void setTimeFormat(int format) { m_timeFormat = format; }
    int timeZoneShift() const { return m_timeZoneShift; }
    void setTimeZoneShift(int minutes);
    Q_INVOKABLE void startThreads() { m_workers.startThreads(); }
    Q_INVOKABLE void suspendThreads() { m_workers.suspendThreads(); }
    Q_INVOKABLE void resumeThreads() { m_workers.resumeThreads(); }
    Q_INVOKABLE void closeThreads() { m_workers.closeThreads(); }
    Q_INVOKABLE void closeHandleEventsThread() { m_workers.closeHandleEventsThread(); }
    Q_INVOKABLE void restartHandleEventsThread() { m_workers.restartHandleEventsThread(); }
    Q_INVOKABLE void closeRaceThreads() {}
    Q_INVOKABLE QString getNewDatabaseFileName() const { return m_raceFiles.getNewDatabaseFileName(); }
    Q_INVOKABLE QString getNewDatabaseFilePath(const QString& fileName = QString()) const;
    Q_INVOKABLE void newDatabase() { m_raceFiles.newDatabase(); }
    Q_INVOKABLE bool loadDatabase(const QString& path) { return m_raceFiles.loadDatabase(path); }
    Q_INVOKABLE void closeDatabase() { m_raceFiles.closeDatabase(); }
    Q_INVOKABLE void deleteDatabase() { m_raceFiles.deleteDatabase(); }
    Q_INVOKABLE bool closeRace(bool deleteFile = false) { return m_raceFiles.closeRace(deleteFile); }
    // A single argument is the destination. With two, as in the overload below, the first is the
    // source: exportDB("a") writes to a, exportDB("a", "b") reads a and writes to b.
    Q_INVOKABLE bool exportDB(const QString& destFileName) { return m_raceFiles.exportDB(destFileName); }
    Q_INVOKABLE bool exportDB(const QString& sourceFileName, const QString& destFileName);
    Q_INVOKABLE bool importDB(const QString& fileName) { return m_raceFiles.importDB(fileName); }
    Q_INVOKABLE QString importIdConfiguration(const QString& fileName);
    Q_INVOKABLE QString importIdProgram(const QString& fileName) { return m_raceFiles.importIdProgram(fileName); }
    Q_INVOKABLE bool checkLastRaceDB() { return m_raceFiles.checkLastRaceDB(); }
    Q_INVOKABLE QJSValue getLastRace() { return m_raceFiles.getLastRace(); }
    Q_INVOKABLE QString getSpecialConfigFileName() const { return m_raceFiles.getSpecialConfigFileName(); }
    Q_INVOKABLE bool recoverLastRace() { return m_raceFiles.recoverLastRace(); }
    Q_INVOKABLE bool beginNewRace() { return m_raceFiles.beginNewRace(); }
    Q_INVOKABLE bool isNewRacePending() const { return m_raceFiles.isNewRacePending(); }
    Q_INVOKABLE QVariantList getProgramConfigurations(const QString& idProgram);
    Q_INVOKABLE bool createNewRace(const QString& raceName, const QString& raceDate, const QString& idConfiguration,
                                   const QString& configFile = QString());
    Q_INVOKABLE void abandonNewRace() { m_raceFiles.abandonNewRace(); }
    Q_INVOKABLE bool recallRace(const QString& path) { return m_raceFiles.recallRace(path); }
    Q_INVOKABLE bool deleteRace(const QString& path) { return m_raceFiles.deleteRace(path); }
    Q_INVOKABLE bool isInRace() const { return m_raceFiles.isInRace(); }
    Q_INVOKABLE void leavePage(const QString& pageName, bool isNewRace) { m_raceFiles.leavePage(pageName, isNewRace); }
    Q_INVOKABLE void arriveHome(bool leftRace, bool enterInTimingMenu);
    Q_INVOKABLE bool canReturnToCurrentRace() const { return m_raceFiles.canReturnToCurrentRace(); }
    Q_INVOKABLE void closeForQuit() { m_raceFiles.closeForQuit(); }
    Q_INVOKABLE void resetSynchronization() { m_clockSynchronization.resetSynchronization(); }
    Qiv3Enum::SynchronizationOrigin synchronizationOrigin() const;
    QString synchroAtTime() const { return m_clockSynchronization.synchroAtTime(); }
    void setSynchroAtTime(const QString& timeOfDay) { m_clockSynchronization.setSynchroAtTime(timeOfDay); }
    QString repetitionSynchroAtTime() const { return m_clockSynchronization.repetitionSynchroAtTime(); }
    void setRepetitionSynchroAtTime(const QString& duration);
    Q_INVOKABLE QVariantList getPhysicalChannelStrings() const { return m_eventChannels.physicalChannelStrings(); }
    Q_INVOKABLE bool isBufferedEvent(bool resendAllMessage = false, bool askToDelete = false);

public slots:
    void onShowMessageBox(const QString& text, int timeout);

signals:
    void raceRecoveryChanged();
    void logStringChanged();
    void dateTimeFormatStringChanged();
    void dateFormatStringChanged();
    void timeFormatStringChanged();
    void idRaceChanged();
    void isRaceExistChanged();
    void isLogEnabledChanged();
    void isClosingChanged();
    void radioLowBatteryEvent(uint physicalChannel);
    void radioInterruptedEvent(uint physicalChannel);
    void testRadioEvent1(uint radioChannel, uint logicalChannel, uint physicalChannel, qlonglong ticks,
                         uint actualFrameNumber, uint totalFrameCount, uint deviceId);
    void testRadioEvent2(bool isLongDuration, bool isDurationTypeReduced, QVariant bibNumber, QVariant penalty,
                         uint eventLine, int deviceRadioType);
    void testRadioStatusEvent(uint radioChannel, uint physicalChannel, bool lowBattery, bool greenStatus,
                              bool redStatus, bool interrupted, bool ardelon, uint percBattery);
    void testRadioQuality(int quality);
    void synchroEvent(uint physicalChannel, qlonglong ticks);
    void statusLineEvent(uint physicalChannel, bool isFalling);
    void waitPleaseChanged(bool show, bool showEsc, bool showGauge);
    void info1WaitPleaseChanged(QString message);
    void info2WaitPleaseChanged(QString message);
    void showFormMessage(QString message);
    void raceIsOpen();
    void raceIsClosing();
    void raceIsClosed();
    void newReleaseAvailable(QString currentVersion, QString webVersion);
    // Connected to this object's own slot. Emitted from another thread, it is queued, so the box
    // opens in the application's thread and the emitter does not wait for an answer.
    void showMessageBox(QString text, int timeout);
    // Passed on from the open race when its models are made or deleted; refreshPrinterModels()
    // answers by handing the printer the current ones. With no race on the printer, all are
    // cleared except the clima device.
    void resetModels();
    void synchronizationOriginChanged();
    void synchroAtTimeChanged();
    void repetitionSynchroAtTimeChanged();
    void synchSent();
    void reloadMenuModel(QString name);
    void eventReceived();

private:
    // The race files open and close races on this object's database state.
    friend class RaceFiles;
    void readStartupMarkers();
    // A difference of exactly one minute between the time base and the system clock still restores
    // the last synchronisation; one tick more, in either direction, starts afresh.
    void startTimeBase();
    void createDevices();
    void connectDeviceSignals();
    void publishContextObjects();
    void createImageProvider();
    void registerTypes();
    void createOutputDevices();
    // The printer prints from the open race's models and devices.
    void refreshPrinterModels();
    void createRaceFileModel();
    // The document gets C++ ownership so that the QML engine's garbage collector leaves it alone,
    // and the engine becomes its parent. The window may be the root object or a child, but must be
    // named MainForm. False means that no document or no such window was found.
    bool loadMainWindow();
    // The "messageBox" context property points to the caller's box while the question is open and
    // is set back before returning. Yes comes back as QKEY_F2: the window then starts its
    // synchronisation and a nested event loop runs until it closes. Any other answer closes the
    // window at once.
    void askForStartSynchro(QObject* document, MsgBox& messageBox);
    // The text must contain %1, which is replaced by the channel's name. The message stays for
    // 3000 ms in the warning colour.
    void showRadioAlarm(const QString& text, uint physicalChannel);
    void sound(int frequency, bool external);
    // Runs in the constructor body, when the mailboxes whose address it hands over are already
    // built. The message and synchronisation sinks go through applicationInstance instead of this
    // pointer, so they stay callable after this object is gone.
    void fillCoreContext();
    QGuiApplication* m_qtApplication = nullptr;
    QQmlApplicationEngine* m_engine = nullptr;
    QQmlContext* m_rootContext = nullptr;
    QMutex m_applicationMutex;
    KeyEmitter m_keyEmitter;
    EventGenerator m_eventGenerator;
    MsgBox m_messageBox;
    InputBox m_inputBox;
    InputComboBox m_inputComboBox;
    InfoBarMessage m_infoBarMessage;
    Notifier m_notifier;
    SystemHw* m_systemHw = nullptr;
    GPS* m_gps = nullptr;
    BTDevices* m_btDevices = nullptr;
    TavicorDevice* m_tavicorDevice = nullptr;
    // Owned by the engine once added to it, unlike the devices around it, so it must not be
    // deleted here.
    ImageProvider* m_imageProvider = nullptr;
    Printer* m_printer = nullptr;
    PrintoutPaper* m_printoutPaper = nullptr;
    Serial* m_serial = nullptr;
    Clima* m_clima = nullptr;
    QObject* m_racesFileSystemListModel = nullptr;
    // A QPointer because the engine, as parent, may delete the document first; it then turns null
    // and a later delete is harmless.
    QPointer<QObject> m_mainDocument;
    QQuickWindow* m_mainWindow = nullptr;
    bool m_startSynchroRequested = false;
    // Atomic: the boxes of worker threads and the event handler read them.
    std::atomic<bool> m_isClosing{false};
    int m_timeZoneShift = 0;
    void loadRaceRecovery();
    void loadStoredOptions();
    void loadBoardServerAddress();
    void loadSerialServerAddress();
    void loadNetSettings();
    void forgetMissingLastRaceDB();
    QSettings m_settings;
    QTranslator m_translator;
    // Decides in startTimeBase() whether the last synchronisation is dropped or may be restored.
    bool m_applicationCorrectlyClosed = true;
    QString m_languageChanged;
    // Atomic, since the open race asks for it through a callback. It also suppresses the version
    // printout in postInit().
    std::atomic<bool> m_raceRecovery{false};
    void appendLogEntry(const QString& entry);
    void notifyLogStringChanged();
    LogView m_logView;
    std::atomic<bool> m_logStringChangePending{false};
    // Each of these macros takes a type, a name, a setter and a default, except the status ones,
    // which take just the names. The code here reaches the values as m_ plus the name, such as
    // m_radioChannel. Functions outside the class call accessors like versionType(), so these are
    // public although they stand below private.
    KX_APP_STATE(QString, lastRaceDB, setLastRaceDB, QString())
    KX_APP_CUSTOM(QString, currentLanguage, setCurrentLanguage, QString())
    KX_APP_CUSTOM(QString, settingsExportDirectory, setSettingsExportDirectory, QString())
    KX_APP_CUSTOM(bool, raceCorrectlyClosed, setRaceCorrectlyClosed, true)
    KX_APP_CUSTOM(bool, isInTimingMenu, setIsInTimingMenu, false)
    KX_APP_CUSTOM(Qiv3Enum::VersionType, versionType, setVersionType, Qiv3Enum::STANDARD_VERSION)
    KX_APP_CUSTOM(bool, useGPU, setUseGPU, false)
    KX_APP_CUSTOM(int, dateFormat, setDateFormatSetting, 0)
    KX_APP_CUSTOM(int, timeFormat, setTimeFormatSetting, 0)
    KX_APP_SETTING(uint, radioChannel, setRadioChannel, "RadioChannel", 0)
    KX_APP_SETTING(uint, radioFrequency, setRadioFrequency, "RadioFrequency", 47)
    KX_APP_SETTING(bool, isQSATriggerEnabled, setIsQSATriggerEnabled, "IsQSATriggerEnabled", false)
    KX_APP_SETTING(int, pin, setPin, "PIN", 0)
    KX_APP_SETTING(bool, isHighContrastTimingMenu, setIsHighContrastTimingMenu, "IsHighContrastTimingMenu", false)
    KX_APP_SETTING(bool, isTapHandlerEnabled, setIsTapHandlerEnabled, "IsTapHandlerEnabled", false)
    KX_APP_SETTING(bool, useHDReadyResolution, setUseHDReadyResolution, "UseHDReadyResolution", false)
    KX_APP_SETTING(int, secondsReferenceData, setSecondsReferenceData, "SecondsReferenceData", 5)
    KX_APP_SETTING(QString, displayboardTypeName, setDisplayboardTypeName, "DisplayboardTypeName", "Zintel")
    // Whether the boards' emulator window comes with the program screen.
    KX_APP_SETTING(bool, isShowDisplayboardEmulator, setIsShowDisplayboardEmulator, "IsShowDisplayboardEmulator",
                   false)
    // Whether the printer's paper window comes with the program screen.
    KX_APP_SETTING(bool, isShowPrintoutWindow, setIsShowPrintoutWindow, "IsShowPrintoutWindow", false)
    KX_APP_STATUS(isInStatusLine, setIsInStatusLine)
    KX_APP_STATUS(isInTestRadio, setIsInTestRadio)
    KX_APP_STATUS(isInSynchroMenu, setIsInSynchroMenu)
    KX_APP_STATUS(isCheckSynchro, setIsCheckSynchro)
    KX_APP_STATUS(isTestSynchro, setIsTestSynchro)
    KX_APP_STATE(bool, isCompleted, setIsCompleted, false)
    KX_APP_STATE(QString, currentNetworkInterface, setCurrentNetworkInterface, QStringLiteral("br0"))
    KX_APP_STATE(bool, isRaceClosing, setIsRaceClosing, false)
    KX_APP_STATE(bool, isClosingBySigterm, setIsClosingBySigterm, false)
    KX_APP_STATE(bool, showCPUTemperature, setShowCPUTemperature, false)
    KX_APP_UNANNOUNCED(bool, waitPleaseVisible, setWaitPleaseVisible, false)
    KX_APP_UNANNOUNCED(QString, databaseDirectory, setDatabaseDirectory, QString())
    KX_APP_UNANNOUNCED(QString, databaseName, setDatabaseName, QString())
    KX_APP_UNANNOUNCED(QString, databaseFileName, setDatabaseFileName, QString())
    KX_APP_UNANNOUNCED(QString, databaseExportDirectory, setDatabaseExportDirectory, QString())
    // The concerns, built last: they work on everything above.
    WorkerMailboxes m_workerMailboxes;
    SoftwareTimers m_softwareTimers;
    EventChannels m_eventChannels;
    // Gets a reference to an object still under construction, so its constructor may use only the
    // members declared above it.
    ClockSynchronization m_clockSynchronization{*this};
    // Declared after the mailboxes and so destroyed before them; moving it above them would let
    // the workers' object outlive what they wait on.
    ServiceWorkers m_workers{*this};
    RaceFiles m_raceFiles{*this};
};

// The process-wide pointer through which every component reaches the
// application object; empty before start-up and after shut-down.
extern QSharedPointer<Application> applicationInstance;

} // namespace Kx::Qiv3::UI
