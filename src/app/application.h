#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <array>
#include <memory>

#include "core/mailbox.h"
#include "core/mailboxcommand.h"
#include "core/signalsema.h"
#include "core/workermailboxes.h"

#include "app/infobarmessage.h"
#include "core/timesynchronization.h"

#include <QMutex>

#include "app/inputbox.h"
#include "app/inputcombobox.h"
#include "app/keyemitter.h"
#include "app/loghandler.h"
#include "app/msgbox.h"
#include "core/qiv3enum.h"
#include "events/eventgenerator.h"

#include <QJSValue>
#include <QMap>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QVariant>

#include "biz/raceopener.h"
#include "core/entities/entityptr.h"

#include <atomic>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlContext;
class QQuickWindow;

namespace Kx::Qiv3::UI {
class ConfigurationsListModelEx;
class RacesListModelEx;
} // namespace Kx::Qiv3::UI

namespace Kx::Qiv3::UI {

class RunningRace;
class SystemHw;
class GPS;
class BTDevices;
class TavicorDevice;
class ImageProvider;
class Printer;
class Serial;
class Clima;
class CyclicHandlerEx;
class HandleEvents;
class SerialPathFinder;
class SerialScheduler;
class ServiceThread;
class HandleProtobufBTThread;

// The one application object of the process: it owns the shared facilities
// and the user interface reaches it as "application". It opens the races
// chosen on the races model. Property writes follow the rule of
// core/serviceproperty.h; the setters that depart from it say so.
class Application : public QObject, public RaceOpener
{
    Q_OBJECT
    Q_PROPERTY(QString currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY currentLanguageChanged)
    Q_PROPERTY(QString languageChanged READ languageChanged WRITE setLanguageChanged NOTIFY currentLanguageChanged)
    Q_PROPERTY(bool raceCorrectlyClosed READ raceCorrectlyClosed WRITE setRaceCorrectlyClosed
                   NOTIFY raceCorrectlyClosedChanged)
    Q_PROPERTY(bool isInTimingMenu READ isInTimingMenu WRITE setIsInTimingMenu NOTIFY isInTimingMenuChanged)
    Q_PROPERTY(bool raceRecovery READ raceRecovery WRITE setRaceRecovery NOTIFY raceRecoveryChanged)
    Q_PROPERTY(QString lastRaceDB READ lastRaceDB WRITE setLastRaceDB NOTIFY lastRaceDBChanged)
    Q_PROPERTY(QString logString READ logString WRITE setLogString NOTIFY logStringChanged)
    Q_PROPERTY(QString dateTimeFormatString READ dateTimeFormatString NOTIFY dateTimeFormatStringChanged)
    Q_PROPERTY(QString dateFormatString READ dateFormatString NOTIFY dateFormatStringChanged)
    Q_PROPERTY(QString timeFormatString READ timeFormatString NOTIFY timeFormatStringChanged)
    Q_PROPERTY(int dateFormat READ dateFormat WRITE setDateFormatSetting NOTIFY dateFormatChanged)
    Q_PROPERTY(int timeFormat READ timeFormat WRITE setTimeFormatSetting NOTIFY timeFormatChanged)
    Q_PROPERTY(bool isInStatusLine READ isInStatusLine WRITE setIsInStatusLine NOTIFY isInStatusLineChanged)
    Q_PROPERTY(bool isInTestRadio READ isInTestRadio WRITE setIsInTestRadio NOTIFY isInTestRadioChanged)
    Q_PROPERTY(bool isInSynchroMenu READ isInSynchroMenu WRITE setIsInSynchroMenu NOTIFY isInSynchroMenuChanged)
    Q_PROPERTY(bool isCheckSynchro READ isCheckSynchro WRITE setIsCheckSynchro NOTIFY isCheckSynchroChanged)
    Q_PROPERTY(bool isTestSynchro READ isTestSynchro WRITE setIsTestSynchro NOTIFY isTestSynchroChanged)
    Q_PROPERTY(uint radioChannel READ radioChannel WRITE setRadioChannel NOTIFY radioChannelChanged)
    Q_PROPERTY(uint radioFrequency READ radioFrequency WRITE setRadioFrequency NOTIFY radioFrequencyChanged)
    Q_PROPERTY(bool isQSATriggerEnabled READ isQSATriggerEnabled WRITE setIsQSATriggerEnabled
                   NOTIFY isQSATriggerEnabledChanged)
    Q_PROPERTY(int pin READ pin WRITE setPin NOTIFY pinChanged)
    Q_PROPERTY(QVariant idRace READ idRace NOTIFY idRaceChanged)
    Q_PROPERTY(bool waitPleaseVisible READ waitPleaseVisible WRITE setWaitPleaseVisible)
    Q_PROPERTY(QString databaseDirectory READ databaseDirectory WRITE setDatabaseDirectory)
    Q_PROPERTY(QString databaseName READ databaseName WRITE setDatabaseName)
    Q_PROPERTY(QString databaseFileName READ databaseFileName WRITE setDatabaseFileName)
    Q_PROPERTY(QString databaseExportDirectory READ databaseExportDirectory WRITE setDatabaseExportDirectory)
    Q_PROPERTY(QString settingsExportDirectory READ settingsExportDirectory WRITE setSettingsExportDirectory
                   NOTIFY settingsExportDirectoryChanged)
    Q_PROPERTY(bool isRaceExist READ isRaceExist NOTIFY isRaceExistChanged)
    Q_PROPERTY(bool isLogEnabled READ isLogEnabled WRITE setIsLogEnabled NOTIFY isLogEnabledChanged)
    Q_PROPERTY(bool isHighContrastTimingMenu READ isHighContrastTimingMenu WRITE setIsHighContrastTimingMenu
                   NOTIFY isHighContrastTimingMenuChanged)
    Q_PROPERTY(QString displayboardTypeName READ displayboardTypeName WRITE setDisplayboardTypeName
                   NOTIFY displayboardTypeNameChanged)
    Q_PROPERTY(Qiv3Enum::VersionType versionType READ versionType WRITE setVersionType NOTIFY versionTypeChanged)
    Q_PROPERTY(QString versionNumber READ versionNumber NOTIFY versionTypeChanged)
    Q_PROPERTY(bool isTapHandlerEnabled READ isTapHandlerEnabled WRITE setIsTapHandlerEnabled
                   NOTIFY isTapHandlerEnabledChanged)
    Q_PROPERTY(bool useHDReadyResolution READ useHDReadyResolution WRITE setUseHDReadyResolution
                   NOTIFY useHDReadyResolutionChanged)
    Q_PROPERTY(bool useGPU READ useGPU WRITE setUseGPU NOTIFY useGPUChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted WRITE setIsCompleted NOTIFY isCompletedChanged)
    Q_PROPERTY(QString currentNetworkInterface READ currentNetworkInterface WRITE setCurrentNetworkInterface
                   NOTIFY currentNetworkInterfaceChanged)
    Q_PROPERTY(bool isRaceClosing READ isRaceClosing WRITE setIsRaceClosing NOTIFY isRaceClosingChanged)
    Q_PROPERTY(bool isClosing READ isClosing WRITE setIsClosing NOTIFY isClosingChanged)
    Q_PROPERTY(bool isClosingBySigterm READ isClosingBySigterm WRITE setIsClosingBySigterm
                   NOTIFY isClosingBySigtermChanged)
    Q_PROPERTY(int secondsReferenceData READ secondsReferenceData WRITE setSecondsReferenceData
                   NOTIFY secondsReferenceDataChanged)
    Q_PROPERTY(bool showCPUTemperature READ showCPUTemperature WRITE setShowCPUTemperature
                   NOTIFY showCPUTemperatureChanged)
    Q_PROPERTY(Qiv3Enum::SynchronizationOrigin synchronizationOrigin READ synchronizationOrigin
                   NOTIFY synchronizationOriginChanged)
    Q_PROPERTY(QString synchroAtTime READ synchroAtTime WRITE setSynchroAtTime NOTIFY synchroAtTimeChanged)
    Q_PROPERTY(QString repetitionSynchroAtTime READ repetitionSynchroAtTime WRITE setRepetitionSynchroAtTime
                   NOTIFY repetitionSynchroAtTimeChanged)

public:
    Application(QGuiApplication* qtApplication, QQmlApplicationEngine* engine, const QString& dataDirectory,
                QQmlContext* rootContext, QObject* parent = nullptr);
    ~Application() override;

    // --- Initialisation (application.cpp) ---
    void init();
    void postInit();
    QQuickWindow* mainWindow() const { return m_mainWindow; }
    QObject* mainDocument() const { return m_mainDocument; }
    // Held while the open race is closed; other components lock it through
    // this object.
    QMutex* applicationMutex() { return &m_applicationMutex; }

    KeyEmitter* keyEmitter() { return &m_keyEmitter; }
    EventGenerator* eventGenerator() { return &m_eventGenerator; }
    MsgBox* messageBox() { return &m_messageBox; }
    InputBox* inputBox() { return &m_inputBox; }
    InputComboBox* inputComboBox() { return &m_inputComboBox; }
    SystemHw* systemHw() const { return m_systemHw; }
    GPS* gps() const { return m_gps; }
    // Where the user interface finds the objects published to it.
    QQmlContext* rootContext() const { return m_rootContext; }
    BTDevices* btDevices() const { return m_btDevices; }
    TavicorDevice* tavicorDevice() const { return m_tavicorDevice; }
    Printer* printer() const { return m_printer; }
    Serial* serial() const { return m_serial; }
    Clima* clima() const { return m_clima; }
    QObject* racesFileSystemListModel() const { return m_racesFileSystemListModel; }

    // Shows the wait overlay and lets it be painted before the caller goes on.
    Q_INVOKABLE void showWaitPlease();
    Q_INVOKABLE void showWaitPlease(bool showEsc);
    Q_INVOKABLE void showWaitPlease(bool showEsc, bool showGauge);
    // A new random UUID without braces.
    Q_INVOKABLE QString generateGUID() const;
    // What a device reports about itself; the desktop edition has none of it.
    Q_INVOKABLE QString getSerialNumber() const { return QString(); }
    Q_INVOKABLE QString getHostname() const { return QString(); }
    Q_INVOKABLE QString getOsBuildDate() const { return QString(); }
    Q_INVOKABLE QString getTuFPGAVersionNumber() const { return QString(); }
    Q_INVOKABLE bool checkRestartChangeHDMISettings() const { return false; }

    // Tones of the event handler; the external output sounds too where the
    // open race (or none) asks for it.
    void eventBeep();
    void eventInputBeep();
    void eventLowBeep();

    // --- Version and language (applicationversion.cpp) ---
    // The first line of the version resource; with addVersionInfo, the
    // version type's name follows.
    Q_INVOKABLE QString getVersionNumber() const { return getVersionNumber(true); }
    Q_INVOKABLE QString getVersionNumber(bool addVersionInfo) const;
    QString versionNumber() const { return getVersionNumber(true); }
    // Installs the translation of currentLanguage, or none.
    void loadLanguage();
    // Asks the maker's server whether a newer release exists.
    void checkNewRelease();

    // --- Application settings (applicationsettings.cpp) ---
    Q_INVOKABLE bool loadSettings();
    Q_INVOKABLE void saveSettings();
    Q_INVOKABLE void saveIsInTimingMenu(bool value);
    int getPDFResultType();
    void setPDFResultType(int type);
    // Whether the previous run of the program ended through aboutToQuit.
    bool applicationCorrectlyClosed() const { return m_applicationCorrectlyClosed; }
    QSettings* settings() { return &m_settings; }

    QString currentLanguage() const { return m_currentLanguage; }
    void setCurrentLanguage(const QString& language);
    QString languageChanged() const { return m_languageChanged; }
    void setLanguageChanged(const QString& language);
    bool raceCorrectlyClosed() const { return m_raceCorrectlyClosed; }
    void setRaceCorrectlyClosed(bool value);
    bool isInTimingMenu() const { return m_isInTimingMenu; }
    void setIsInTimingMenu(bool value);
    bool raceRecovery() const { return m_raceRecovery; }
    void setRaceRecovery(bool value);
    QString lastRaceDB() const { return m_lastRaceDB; }
    void setLastRaceDB(const QString& fileName);
    // Settings-backed writes of dateFormat and timeFormat, as the user
    // interface makes them.
    void setDateFormatSetting(int format);
    void setTimeFormatSetting(int format);
    QString dateFormatString() const;
    QString timeFormatString() const;
    QString dateTimeFormatString() const;
    static QString dateFormatPattern(int dateFormat);
    static QString timeFormatPattern(int timeFormat);
    bool isInStatusLine() const { return m_isInStatusLine; }
    void setIsInStatusLine(bool value);
    bool isInTestRadio() const { return m_isInTestRadio; }
    void setIsInTestRadio(bool value);
    bool isInSynchroMenu() const { return m_isInSynchroMenu; }
    void setIsInSynchroMenu(bool value);
    bool isCheckSynchro() const { return m_isCheckSynchro; }
    void setIsCheckSynchro(bool value);
    bool isTestSynchro() const { return m_isTestSynchro; }
    void setIsTestSynchro(bool value);
    uint radioChannel() const { return m_radioChannel; }
    void setRadioChannel(uint value);
    uint radioFrequency() const { return m_radioFrequency; }
    void setRadioFrequency(uint value);
    bool isQSATriggerEnabled() const { return m_isQSATriggerEnabled; }
    void setIsQSATriggerEnabled(bool value);
    int pin() const { return m_pin; }
    void setPin(int value);
    QString settingsExportDirectory() const { return m_settingsExportDirectory; }
    void setSettingsExportDirectory(const QString& path);
    QString databaseExportDirectory() const { return m_databaseExportDirectory; }
    void setDatabaseExportDirectory(const QString& directory) { m_databaseExportDirectory = directory; }
    bool isHighContrastTimingMenu() const { return m_isHighContrastTimingMenu; }
    void setIsHighContrastTimingMenu(bool value);
    QString displayboardTypeName() const { return m_displayboardTypeName; }
    void setDisplayboardTypeName(const QString& name);
    Qiv3Enum::VersionType versionType() const { return m_versionType; }
    void setVersionType(Qiv3Enum::VersionType type);
    bool isTapHandlerEnabled() const { return m_isTapHandlerEnabled; }
    void setIsTapHandlerEnabled(bool value);
    bool useHDReadyResolution() const { return m_useHDReadyResolution; }
    void setUseHDReadyResolution(bool value);
    bool useGPU() const { return m_useGPU; }
    void setUseGPU(bool value);
    int secondsReferenceData() const { return m_secondsReferenceData; }
    void setSecondsReferenceData(int seconds);

    // --- Plain state of the application object (application.cpp) ---
    QVariant idRace() const;
    bool isRaceExist() const;
    // Properties without a change signal: a write is kept and never announced.
    bool waitPleaseVisible() const { return m_waitPleaseVisible; }
    void setWaitPleaseVisible(bool value) { m_waitPleaseVisible = value; }
    QString databaseDirectory() const { return m_databaseDirectory; }
    void setDatabaseDirectory(const QString& directory) { m_databaseDirectory = directory; }
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    QString databaseFileName() const { return m_databaseFileName; }
    void setDatabaseFileName(const QString& fileName) { m_databaseFileName = fileName; }
    bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool value);
    QString currentNetworkInterface() const { return m_currentNetworkInterface; }
    void setCurrentNetworkInterface(const QString& name);
    bool isRaceClosing() const { return m_isRaceClosing; }
    void setIsRaceClosing(bool value);
    bool isClosing() const { return m_isClosing.load(); }
    void setIsClosing(bool value);
    bool isClosingBySigterm() const { return m_isClosingBySigterm; }
    void setIsClosingBySigterm(bool value);
    bool showCPUTemperature() const { return m_showCPUTemperature; }
    void setShowCPUTemperature(bool value);

    // --- Log (applicationlog.cpp) ---
    // The in-application log: the newest warnings and errors.
    QString logString() const { return m_logView.text(); }
    void setLogString(const QString& text);
    bool isLogEnabled() const;
    void setIsLogEnabled(bool enabled);
    Q_INVOKABLE void resetLogFile();
    Q_INVOKABLE bool copyLogFile(const QString& destFileName);

    // --- Worker threads (applicationthreads.cpp) ---
    void initThreads();
    Q_INVOKABLE void startThreads();
    Q_INVOKABLE void suspendThreads();
    Q_INVOKABLE void resumeThreads();
    Q_INVOKABLE void closeThreads();
    Q_INVOKABLE void closeHandleEventsThread();
    Q_INVOKABLE void restartHandleEventsThread();
    Q_INVOKABLE void closeRaceThreads();
    void showStartSynchro();
    // Set when the operator is to be asked for a synchronisation at start.
    bool startSynchroRequested() const { return m_startSynchroRequested; }
    void setStartSynchroRequested(bool value) { m_startSynchroRequested = value; }
    // Whether a worker did not end when it was stopped; its thread still
    // runs and may still use the mailboxes and semaphores.
    bool hasWorkersLeftRunning() const { return m_workersLeftRunning; }

    CyclicHandlerEx* cyclicHandler() const { return m_cyclicHandler; }
    HandleEvents* handleEventsThread() const { return m_handleEventsThread; }
    SerialPathFinder* serialPathFinder() const { return m_serialPathFinder; }
    SerialScheduler* serialScheduler() const { return m_serialScheduler; }
    ServiceThread* serviceThread() const { return m_serviceThread; }
    HandleProtobufBTThread* handleProtobufBTThread() const { return m_handleProtobufBTThread; }

    // --- Shut-down (applicationshutdown.cpp) ---
    void aboutToQuit();

    // --- Race database lifecycle (applicationracedb.cpp) ---
    // A race lives in its own database file in databaseDirectory, named
    // "QivProDB_" + creation time ("yyyy-MM-dd_hh.mm.ss.zzz") + ".qdb".
    Q_INVOKABLE QString getNewDatabaseFileName() const;
    // fileName (a new name when empty) in databaseDirectory.
    Q_INVOKABLE QString getNewDatabaseFilePath(const QString& fileName = QString()) const;
    // Creates a new race database file and makes it the current one; throws
    // KxException when it cannot be created.
    Q_INVOKABLE void newDatabase();
    Q_INVOKABLE bool loadDatabase(const QString& path);
    Q_INVOKABLE void closeDatabase();
    // Closes the current race database and removes its file.
    Q_INVOKABLE void deleteDatabase();
    // Closes the open race and its database; the race file stays unless
    // deleteFile. False when the race did not finish closing within
    // RaceCloseTimeoutMs: the application goes on without it, and keeps its
    // file.
    Q_INVOKABLE bool closeRace() { return closeRace(false); }
    Q_INVOKABLE bool closeRace(bool deleteFile);
    static constexpr int RaceCloseTimeoutMs = 10000;
    // A signed copy of the open race database at destFileName.
    Q_INVOKABLE bool exportDB(const QString& destFileName);
    Q_INVOKABLE bool exportDB(const QString& sourceFileName, const QString& destFileName);
    // Takes a checked copy of a race file into databaseDirectory and opens
    // its race. A refused file leaves nothing behind; the reason is shown.
    Q_INVOKABLE bool importDB(const QString& fileName);
    Q_INVOKABLE QString importIdConfiguration(const QString& fileName);
    Q_INVOKABLE QString importIdProgram(const QString& fileName);
    Q_INVOKABLE bool checkLastRaceDB();
    Q_INVOKABLE QJSValue getLastRace();
    Q_INVOKABLE QString getSpecialConfigFileName() const;
    // Reopens the race of lastRaceDB after an unclean end; true when it is
    // open (also when it already was).
    Q_INVOKABLE bool recoverLastRace();
    // At start-up, after init: recovers the last race when the settings ask
    // for it. For end-to-end tests only, the environment variable
    // QIVPRO_TEST_CREATE_RACE (a configuration code) makes it create and open
    // a new race instead, as the new-race form would.
    void openRaceAtStart();
    // The race of an unclean end is open again and its waiting impulses are
    // filed again (replayed counts them): the recovery is over, the event
    // handler files what waited for it, and the operator is told.
    void endRaceRecovery(int replayed);
    void openRecalledRace(const Entities::EntityPtr<Entities::Race>& race) override;
    void openCreatedRace(const Entities::EntityPtr<Entities::Race>& race, const QString& configFile,
                         bool printData) override;

    // Races created, recalled and deleted from the screens. A race being
    // created has a database of its own from the choice of its type on: its
    // configurations are read from it, and it is deleted when the creation
    // is given up.
    // Opens a fresh race database for a race being created, or keeps the one
    // already begun. False, with a message, when it cannot be made.
    Q_INVOKABLE bool beginNewRace();
    // Whether the open race database is that of a race still being created.
    Q_INVOKABLE bool isNewRacePending() const;
    // The configurations of the program in this edition, as maps of
    // "idConfiguration" and "ConfigurationName"; empty without a race
    // database.
    Q_INVOKABLE QVariantList getProgramConfigurations(const QString& idProgram);
    // Adds the race to the database begun for it and opens it as a created
    // race. The name must not be blank and the date, typed as the date format
    // orders it, must be a date. False, with the reason shown and nothing
    // stored, when the race is refused.
    Q_INVOKABLE bool createNewRace(const QString& raceName, const QString& raceDate, const QString& idConfiguration,
                                   const QString& configFile = QString());
    // Deletes the database of a race whose creation was given up; nothing
    // when no race is being created.
    Q_INVOKABLE void abandonNewRace();
    // --- The main window's rules (applicationhome.cpp) ---
    // Whether the operator is in a race: its timing menu or a race is open.
    Q_INVOKABLE bool isInRace() const;
    // A page leaves the stack on the way home: the pages of a race being
    // created give its creation up.
    Q_INVOKABLE void leavePage(const QString& pageName, bool isNewRace);
    // Home is reached. Leaving a race starts the workers that the race
    // suspended again; whether the timing menu is open is stored.
    Q_INVOKABLE void arriveHome(bool leftRace, bool enterInTimingMenu);
    // Whether the home page offers to return to the current race: races are
    // on record and the last one is known.
    Q_INVOKABLE bool canReturnToCurrentRace() const;
    // The quit of the menus: the workers, the race's workers and the race
    // close before the program ends.
    Q_INVOKABLE void closeForQuit();

    // Loads the race file and opens its race as a recalled race. False, with
    // a message, when it cannot.
    Q_INVOKABLE bool recallRace(const QString& path);
    // Deletes a race file of the race-file list, closing its race first when
    // it is the open one. False, with the reason shown, when the file stays.
    Q_INVOKABLE bool deleteRace(const QString& path);
    // Forgets the raw records of the impulses programs have taken; those
    // still waiting stay for the next opening of their race.
    void clearRawEventsStore();
    // Builds the races and configurations models of the current race database.
    void createRaceModels();
    RacesListModelEx* racesModel() const { return m_racesModel.data(); }
    ConfigurationsListModelEx* configurationsModel() const { return m_configurationsModel.data(); }

    // --- Cyclic scheduler and software timers ---
    // The software timers live as long as this object, at fixed indices
    // (applicationtimers.cpp).
    static constexpr int TimerSoftwareCount = 33;
    // Null for an index outside 0 to 32.
    class TimerSoftware* timerSoftware(int index) const;
    // One countdown step of every timer, then the wake-up of the open race's
    // displayboard worker 0 or 1 whose timer has run out; the scheduler's tick
    // runs it under its lock. True when timer 0 ran out in this step.
    bool countDownTimerSoftware();
    // The rest of a tick, after the scheduler's lock: a simple stopwatch
    // race whose board 0 is free again may refresh it.
    void refreshBoardAfterTimerSoftware(bool timer0Served);
    // Stops all timers (when a race closes).
    void stopAllTimerSoftware();

    // --- Device services, release check and synchronisation ---
    // The settings key of the address of the server that publishes the
    // newest release ("http://host:port"); no address, no check.
    static constexpr const char* ReleaseServerKey = "ReleaseCheckServer";
    static constexpr const char* ReleaseFilePath = "/Versions/QivProSimulator.txt";
    static constexpr int ReleaseCheckTimeoutMs = 2000;
    // Line 2 of the version resource, ordered by the date format; empty when
    // it cannot be read (applicationversion.cpp).
    Q_INVOKABLE QString getAppBuildDate() const;
    Q_INVOKABLE bool existTranslationFile(const QString& file) const;
    // The translated name of the program a program or configuration code
    // belongs to; empty for an unknown code.
    Q_INVOKABLE QString getRaceName(const QString& idProgram) const;

    // Device information, events from the screen and the wait overlay's
    // texts (applicationdevices.cpp).
    // Bit index (modulo 32) of radioChannel.
    Q_INVOKABLE int getRadioChannelBit(uint index) const;
    // The right edge of the rightmost screen; 0 without screens.
    Q_INVOKABLE int getMaxScreenWidth() const;
    // A timing event at the current time, at the front of the start, stop or
    // lap buffer by its logical channel.
    Q_INVOKABLE void generateEvent(uint logicalChannel, uint physicalChannel = 0);
    Q_INVOKABLE void hideWaitPlease();
    Q_INVOKABLE void showInfo1WaitPlease(const QString& message);
    Q_INVOKABLE void showInfo2WaitPlease(const QString& message);

    // The synchronisation record and the planned synchro output
    // (applicationsynchro.cpp). The record is kept under
    // "LastSynchronization" and handed to the open race.
    Q_INVOKABLE void resetSynchronization();
    // The record's key; empty while there is no record.
    boost::optional<qint64> getSynchronizationId() const;
    Qiv3Enum::SynchronizationOrigin synchronizationOrigin() const;
    // Texts of the planned pulse (a time of day) and of its repetition (a
    // duration); empty when not set.
    QString synchroAtTime() const;
    void setSynchroAtTime(const QString& timeOfDay);
    QString repetitionSynchroAtTime() const;
    void setRepetitionSynchroAtTime(const QString& duration);

Q_SIGNALS:
    void synchronizationOriginChanged();
    void synchroAtTimeChanged();
    void repetitionSynchroAtTimeChanged();
    // The planned synchro pulse has been given.
    void synchSent();
    void reloadMenuModel(QString name);

public:

    // --- Mailboxes and signal semaphores ---
    // The workers' mailboxes exist from createMailboxes (init) to
    // deleteMailboxes (shut-down, once every worker has ended); the signal
    // semaphores live as long as this object. The core context hands them to
    // the workers.
    static constexpr int MailboxCount = WorkerMailboxes::MailboxCount;
    void createMailboxes();
    void deleteMailboxes();
    // Null for an index outside the WorkerMailbox range and while the
    // mailboxes do not exist.
    Mailbox<MailboxCommand>* mailbox(int index) const;
    // Null for an index outside the SignalSema range.
    Mailbox<SemaToken>* semaphore(int index);

    // --- Channel names and raw-event buffers ---
    // Creates the six raw-event buffers (published to the user interface)
    // and the workers' mailboxes, fills the default logical-channel map and
    // the physical-channel names. Called once by init, before any worker
    // exists; the maps do not change afterwards.
    void initEventBuffers();
    static constexpr int RawEventBufferCount = 6;
    // The buffer of an EventBufferType index; null outside 0 to 5 and before
    // initEventBuffers.
    class RawEventsListModel* getRawEventsListModel(int index) const;
    // Physical channel code to its 11-character display name. Read by any
    // thread without a lock, so nothing may insert into it after init.
    const QMap<int, QString>& physicalChannelNames() const { return m_physicalChannelNames; }
    // Empty for a code without a name; never inserts.
    QString physicalChannelName(int code) const { return m_physicalChannelNames.value(code); }
    // The factory physical-to-logical assignment; an opened race starts from
    // a copy of it.
    const QMap<int, int>& defaultLogicalChannels() const { return m_defaultLogicalChannels; }
    // The channels offered for selection, as {"Key": code, "Value": name}.
    Q_INVOKABLE QVariantList getPhysicalChannelStrings() const;
    // Whether timing events wait in the start, stop and lap buffers.
    Q_INVOKABLE bool isBufferedEvent(bool resendAllMessage = false, bool askToDelete = false);

Q_SIGNALS:
    // An event was put into a raw-event buffer (emitted on the putting thread).
    void eventReceived();

public:

    // --- Information bar and open race ---
    InfoBarMessage* infoBarMessage() { return &m_infoBarMessage; }
    // The open race, null while none is open: the core context's open race
    // (OpenRace::current), set and cleared here. The copy keeps the race
    // alive while the caller reads it, even when another thread closes it
    // meanwhile.
    QSharedPointer<RunningRace> runningRace() const;
    void setRunningRace(const QSharedPointer<RunningRace>& race);
    // Qiv3Enum::DateFormat and Qiv3Enum::TimeFormat codes.
    int dateFormat() const { return m_dateFormat; }
    // Also the core context's, for the date texts.
    void setDateFormat(int format);
    int timeFormat() const { return m_timeFormat; }
    void setTimeFormat(int format) { m_timeFormat = format; }
    // The GPS page's shift of local time from UTC, in minutes.
    int timeZoneShift() const { return m_timeZoneShift; }
    // Also the core context's, for the date-and-time texts.
    void setTimeZoneShift(int minutes);
    // Records a clock synchronisation (origin: Qiv3Enum::SynchronizationOrigin).
    void setLastSynchronization(int origin, qint64 timestamp, const boost::optional<qint64>& offset,
                                const boost::optional<int>& sourceOrigin);
    TimeSynchronization lastSynchronization() const;

public slots:
    void onShowMessageBox(const QString& text, int timeout);

signals:
    void currentLanguageChanged();
    void raceCorrectlyClosedChanged();
    void isInTimingMenuChanged();
    void raceRecoveryChanged();
    void lastRaceDBChanged();
    void logStringChanged();
    void dateTimeFormatStringChanged();
    void dateFormatStringChanged();
    void timeFormatStringChanged();
    void dateFormatChanged();
    void timeFormatChanged();
    void isInStatusLineChanged();
    void isInTestRadioChanged();
    void isInSynchroMenuChanged();
    void isCheckSynchroChanged();
    void isTestSynchroChanged();
    void radioChannelChanged();
    void radioFrequencyChanged();
    void isQSATriggerEnabledChanged();
    void pinChanged();
    void idRaceChanged();
    void settingsExportDirectoryChanged();
    void isRaceExistChanged();
    void isLogEnabledChanged();
    void isHighContrastTimingMenuChanged();
    void displayboardTypeNameChanged();
    void versionTypeChanged();
    void isTapHandlerEnabledChanged();
    void useHDReadyResolutionChanged();
    void useGPUChanged();
    void isCompletedChanged();
    void currentNetworkInterfaceChanged();
    void isRaceClosingChanged();
    void isClosingChanged();
    void isClosingBySigtermChanged();
    void secondsReferenceDataChanged();
    void showCPUTemperatureChanged();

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
    void showMessageBox(QString text, int timeout);
    void resetModels();

private:
    // --- Initialisation (members) ---
    void readStartupMarkers();
    void startTimeBase();
    void loadLastSynchronization(qint64 timestamp);
    void createDevices();
    void connectDeviceSignals();
    void publishContextObjects();
    void createImageProvider();
    void registerTypes();
    void createOutputDevices();
    void createRaceFileModel();
    bool loadMainWindow();
    void setContextProperty(const char* name, QObject* object);
    void showRadioAlarm(const QString& text, uint physicalChannel);
    void sound(int frequency, bool external);

    QGuiApplication* m_qtApplication = nullptr;
    QQmlApplicationEngine* m_engine = nullptr;
    QQmlContext* m_rootContext = nullptr;
    QMutex m_applicationMutex;
    KeyEmitter m_keyEmitter;
    EventGenerator m_eventGenerator;
    MsgBox m_messageBox;
    InputBox m_inputBox;
    InputComboBox m_inputComboBox;
    SystemHw* m_systemHw = nullptr;
    GPS* m_gps = nullptr;
    BTDevices* m_btDevices = nullptr;
    TavicorDevice* m_tavicorDevice = nullptr;
    ImageProvider* m_imageProvider = nullptr;
    Printer* m_printer = nullptr;
    Serial* m_serial = nullptr;
    Clima* m_clima = nullptr;
    QObject* m_racesFileSystemListModel = nullptr;
    QPointer<QObject> m_mainDocument;
    QQuickWindow* m_mainWindow = nullptr;

    // --- Plain state (members) ---
    QString m_databaseDirectory;
    QString m_databaseName;
    QString m_databaseFileName;
    bool m_waitPleaseVisible = false;
    bool m_isCompleted = false;
    QString m_currentNetworkInterface = QStringLiteral("br0");
    bool m_isRaceClosing = false;
    // Read by the boxes of worker threads (BoxQuestion) while the user
    // interface thread sets it.
    std::atomic<bool> m_isClosing{false};
    bool m_isClosingBySigterm = false;
    bool m_showCPUTemperature = false;

    // --- Application settings (members) ---
    void loadRaceRecovery();
    void loadStoredOptions();
    void forgetMissingLastRaceDB();

    QSettings m_settings;
    QTranslator m_translator;
    bool m_applicationCorrectlyClosed = true;
    QString m_currentLanguage;
    QString m_languageChanged;
    bool m_raceCorrectlyClosed = true;
    bool m_isInTimingMenu = false;
    // Read by the event handler's thread.
    std::atomic<bool> m_raceRecovery{false};
    QString m_lastRaceDB;
    bool m_isInStatusLine = false;
    bool m_isInTestRadio = false;
    bool m_isInSynchroMenu = false;
    bool m_isCheckSynchro = false;
    bool m_isTestSynchro = false;
    uint m_radioChannel = 0;
    uint m_radioFrequency = 47;
    bool m_isQSATriggerEnabled = false;
    int m_pin = 0;
    QString m_settingsExportDirectory;
    QString m_databaseExportDirectory;
    bool m_isHighContrastTimingMenu = false;
    QString m_displayboardTypeName = QStringLiteral("Zintel");
    Qiv3Enum::VersionType m_versionType = Qiv3Enum::STANDARD_VERSION;
    bool m_isTapHandlerEnabled = false;
    bool m_useHDReadyResolution = false;
    bool m_useGPU = false;
    int m_secondsReferenceData = 5;

    // --- Log (members) ---
    void appendLogEntry(const QString& entry);
    void notifyLogStringChanged();

    LogView m_logView;
    std::atomic<bool> m_logStringChangePending{false};

    // --- Worker threads (members) ---
    template <typename T>
    bool stopWorker(T** worker, bool emitQuit, const boost::optional<SignalSema>& sema);
    template <typename T>
    T* startWorker(const QString& name);
    void startServiceWorkers(const QString& protobufThreadName);
    void stopServiceWorkers();
    bool stopCyclicHandler();
    void askForStartSynchro(QObject* document, MsgBox& messageBox);

    CyclicHandlerEx* m_cyclicHandler = nullptr;
    HandleEvents* m_handleEventsThread = nullptr;
    SerialPathFinder* m_serialPathFinder = nullptr;
    SerialScheduler* m_serialScheduler = nullptr;
    ServiceThread* m_serviceThread = nullptr;
    HandleProtobufBTThread* m_handleProtobufBTThread = nullptr;
    bool m_startSynchroRequested = false;
    bool m_workersLeftRunning = false;

    // --- Cyclic scheduler and software timers (members) ---
    struct TimerSoftwareDeleter
    {
        void operator()(TimerSoftware* timers) const;
    };
    static TimerSoftware* createTimerSoftware();
    std::unique_ptr<TimerSoftware, TimerSoftwareDeleter> m_timerSoftware{createTimerSoftware()};

    // --- Device services, release check and synchronisation (members) ---
    QSharedPointer<Entities::Synchronizatione> ensureSynchronizationRecord();
    void storeSynchronizationRecord();
    void setSynchroAtTimeTicks(const boost::optional<qint64>& ticks, bool asTimeOfDay);
    void checkSynchroOutput();

    QSharedPointer<Entities::Synchronizatione> m_synchronization;
    boost::optional<qint64> m_synchroAtTime;
    boost::optional<qint64> m_repetitionSynchroAtTime;
    QTimer m_synchroOutputTimer;
    bool m_synchSent = false;

    // --- Mailboxes and signal semaphores (members) ---
    WorkerMailboxes m_workerMailboxes;

    // --- Channel names and raw-event buffers (members) ---
    void initPhysicalChannelNames();
    std::array<RawEventsListModel*, RawEventBufferCount> m_rawEventBuffers{};
    QMap<int, QString> m_physicalChannelNames;
    QMap<int, int> m_defaultLogicalChannels;

    // --- Information bar and open race (members) ---
    void fillCoreContext();
    InfoBarMessage m_infoBarMessage;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
    int m_timeZoneShift = 0;
    // Guards the synchronisation record; recursive because its fields
    // announce their changes while it is held.
    mutable QRecursiveMutex m_synchronizationMutex;

    // --- Race database lifecycle (members) ---
    void releaseRaceModels();
    void rememberLastRaceDB(const QString& path);
    bool waitForRaceClosed();
    void refuseImport(const QString& reason);
    bool createTestRace(const QString& idConfiguration);
    // Adds the race of the map to the new race database and opens it.
    bool addNewRace(const QVariantMap& race, const QString& configFile, bool printData);
    // Loads the file and opens its first race; a file loaded without a race
    // opening is closed again.
    bool openRaceOfFile(const QString& path);
    // Closes whatever is open on the race database; false when a race did not
    // finish closing.
    bool closeOpenDatabase();
    void announceOpenRace();
    void showRaceError(const QString& text);
    void openRunningRace(const Entities::EntityPtr<Entities::Race>& race, bool isNewRace, const QString& configFile,
                         bool printData);

    QSharedPointer<RacesListModelEx> m_racesModel;
    QSharedPointer<ConfigurationsListModelEx> m_configurationsModel;
    // Set while closeRace runs: the events it serves while waiting must not
    // start a second close.
    bool m_closingRace = false;
    // The database begun for a race being created; empty when none.
    QString m_newRaceFile;
};

// The process-wide pointer through which every component reaches the
// application object; empty before start-up and after shut-down.
extern QSharedPointer<Application> applicationInstance;

} // namespace Kx::Qiv3::UI
