#pragma once

#include "core/qiv3enum.h"
#include "core/sienum.h"
#include "events/raceproperty.h"
#include "prgs/programframe/lockedlinesprogram.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/startlightlamps.h"
#include "prgs/singlestart/lapthread.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/singlestart/stopthread.h"
#include "race/settingkey.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class RunningRace;
class SingleStartWorker;

// The program object of the single-start and group-start timing programs.
// It holds the settings the three workers (start, stop and lap) read, makes
// the workers when the program screen is first shown, decides which of them
// has the keypad, passes their display signals on to the screen and stops
// them when the race closes.
class PrgSingleStart : public LockedLinesProgram
{
    Q_OBJECT

    // The workers; each is null until the program screen is first shown and
    // again once the race has stopped them.
    Q_PROPERTY(Kx::Qiv3::UI::StartThread* startThread READ startThread)
    Q_PROPERTY(Kx::Qiv3::UI::StopThread* stopThread READ stopThread)
    Q_PROPERTY(Kx::Qiv3::UI::LapThread* lapThread READ lapThread)
    KX_RACE_PROPERTY(bool, isFastEditActive, setIsFastEditActive, false, isFastEditActiveChanged)
    // Also kept as the race setting "AutoSkip".
    Q_PROPERTY(SIEnum::SkipMode autoSkip READ autoSkip WRITE setAutoSkip NOTIFY autoSkipChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isDisplayboardActiveInEditMenu, setIsDisplayboardActiveInEditMenu, false)
    KX_RACE_PLAIN_PROPERTY(bool, isLockKeyDeleteEvent, setIsLockKeyDeleteEvent, false)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::LastLapsMode, lastLapsMode, setLastLapsMode, Qiv3Enum::NO_TAKE_LAPS)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, true)
    // Pursuit start: from the second run on, each athlete starts behind the
    // leader by the gap of the earlier runs.
    KX_RACE_PROPERTY(bool, isGundersen, setIsGundersen, false, isGundersenChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isReferenceTimeGundersen, setIsReferenceTimeGundersen, false)
    KX_RACE_PLAIN_PROPERTY(bool, isAutoStartStopChange, setIsAutoStartStopChange, true)
    KX_RACE_PLAIN_PROPERTY(bool, isStartAutoSearch, setIsStartAutoSearch, false)
    // The number-entry windows and the lap display, in 10 ms steps.
    KX_RACE_PLAIN_PROPERTY(uint, startEditTime, setStartEditTime, 600)
    KX_RACE_PLAIN_PROPERTY(uint, lapEditTime, setLapEditTime, 500)
    KX_RACE_PLAIN_PROPERTY(uint, stopEditTime, setStopEditTime, 500)
    // Whether the stop worker picks the next athlete at the finish by itself.
    KX_RACE_PLAIN_PROPERTY(bool, isStopAutoSearch, setIsStopAutoSearch, true)
    KX_RACE_PLAIN_PROPERTY(bool, isStopAutoStore, setIsStopAutoStore, false)
    KX_RACE_PROPERTY(bool, isShowRankLap, setIsShowRankLap, false, isShowRankLapChanged)
    KX_RACE_PLAIN_PROPERTY(uint, lapDisplayTime, setLapDisplayTime, 500)
    KX_RACE_PLAIN_PROPERTY(bool, isLapAutoSearch, setIsLapAutoSearch, false)
    KX_RACE_PLAIN_PROPERTY(bool, isLapAutoStore, setIsLapAutoStore, false)
    // The edit menu is open.
    KX_RACE_PROPERTY(bool, isInEdit, setIsInEdit, false, isInEditChanged)
    // Also kept as the race setting "LapMode".
    Q_PROPERTY(SIEnum::LapMode lapMode READ lapMode WRITE setLapMode NOTIFY lapModeChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, false)
    // The number the edit menu gives the next impulse without a bib (0:
    // none) and the kind bits that impulse may have (0: any).
    KX_RACE_PROPERTY(uint, numberInEditMenu, setNumberInEditMenu, 0, numberInEditMenuChanged)
    KX_RACE_PROPERTY(uint, flagInEditMenu, setFlagInEditMenu, 0, flagInEditMenuChanged)
    // Ticks by which the radio's B impulses are delayed (VARNOK version).
    KX_RACE_PLAIN_PROPERTY(qlonglong, delayRadioBEvent, setDelayRadioBEvent, 0)
    KX_RACE_PROPERTY(SIEnum::RightMenuMode, rightMenuMode, setRightMenuMode, SIEnum::FAST_EDIT, rightMenuModeChanged)
    KX_RACE_PLAIN_PROPERTY(uint, stopToIncreaseRun, setStopToIncreaseRun, 0)

public:
    // What the program needs of the application around it; the application
    // installs it. Without it no software timer runs, no message is shown,
    // the application never closes and the scheduler is not asked.
    struct ApplicationHooks : ProgramFrameHooks
    {
        // The edition that runs.
        std::function<Qiv3Enum::VersionType()> versionType;
        // The typed-key queue: whether ms passed since the last key was
        // queued, and a key queued for the entry that reads it.
        std::function<bool(qint64 ms)> isKeyTimeoutElapsed;
        std::function<void(int key)> addKey;
        // The input box with a list of choices to pick from: each choice's
        // key is the text the field takes, its value what the list shows.
        // The key that closed the box (text then holds the answer), 0 when
        // none did.
        std::function<int(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                          int maxLength, const QVariantMap& choices)>
            askWithChoices;
    };
    // Any thread; null removes them.
    static void setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks);

    // The software timers of the three number entries.
    enum EntryTimer {
        StartEntryTimer = 27,
        LapEntryTimer = 28,
        StopEntryTimer = 29
    };

    // race: the open race that owns the program.
    explicit PrgSingleStart(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void saveRunningState() override;
    // Applies the preset and then stores or reads the race's parameters
    // itself (applyConfiguration).
    bool applyConfigurationPreset() override;
    void printOpeningHeader() override { printHeader(true); }
    bool hasNextToList() const override { return true; }
    bool isPursuitStart() const override { return isGundersen(); }
    bool keepsLockedImpulsesApart() const override { return true; }
    bool takesPursuitReferenceStart() const override { return isGundersen() && isReferenceTimeGundersen(); }
    bool isLapsRace() const override { return lastLapsMode() != Qiv3Enum::NO_TAKE_LAPS; }
    bool showsGroups() const override { return effectiveDisplayMode() == Qiv3Enum::SHOW_GROUP; }
    bool addsPenaltiesAsTime() const override { return true; }
    bool printsAllNetTimesAtStop() const override { return isPrintAllNetTimesAtStop(); }
    void printConfigurationSection(PrintOutput& printer) const override;
    uint realTimeRankingRun() const override { return stopToIncreaseRun(); }
    bool ranksLaps() const override { return isShowRankLap(); }
    void stopWorkers() override { closeThreads(); }
    // Tells the start, lap and stop workers (SingleStartEventNotifier).
    void notifyEventChanged(RunningRace& race, const QSharedPointer<Entities::Event>& event,
                            bool keepRunningDisplayboard, bool notifyWorker) override;
    // The impulses the workers cannot take now, and what they wait for
    // (prgsinglestartthreads.cpp).
    boost::optional<uint> takeNumberInEdit(qint64 kindBit) override;
    bool fileImpulseDirectly(HandleEvents& handler, RaceState& race, QSharedPointer<Entities::Event>& event,
                             qint64 kindBit, QSharedPointer<Entities::Event>& stored) override;
    void markImpulseBuffered(qint64 kindBit) override;
    boost::optional<AwaitedCompetitor> awaitedCompetitor(qint64 kindBit) const override;
    bool awaitsLapNumber() const override;
    ~PrgSingleStart() override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();

    StartThread* startThread() const { return m_startThread.get(); }
    LapThread* lapThread() const { return m_lapThread.get(); }
    StopThread* stopThread() const { return m_stopThread.get(); }
    // Each replaces (and deletes) the worker held before.
    void setStartThread(std::unique_ptr<StartThread> worker);
    void setLapThread(std::unique_ptr<LapThread> worker);
    void setStopThread(std::unique_ptr<StopThread> worker);

    SIEnum::SkipMode autoSkip() const { return m_autoSkip.load(std::memory_order_relaxed); }
    void setAutoSkip(SIEnum::SkipMode mode);
    SIEnum::LapMode lapMode() const { return m_lapMode.load(std::memory_order_relaxed); }
    void setLapMode(SIEnum::LapMode mode);

    // Binds the program screen; makes and starts the workers for a new or
    // recalled race, and takes them up again for a race whose workers run.
    Q_INVOKABLE void init(QObject* form);
    // Stops the workers; the race calls it when it closes.
    void closeThreads();
    // True when nothing waits for the operator; otherwise says what does
    // and answers false.
    Q_INVOKABLE bool checkQuit();
    // The screen asks to be left (Escape or the menu key): when the quit
    // check lets it, the workers pause and closing() closes the screen, as
    // the menu key does. Whether the screen closes.
    Q_INVOKABLE bool requestQuit();
    // Whether an open keypad entry reviews an impulse just stored. Escape
    // only starts such a review again, so the screen answers it with the
    // quit check instead; any other entry takes Escape as its own.
    Q_INVOKABLE bool isReviewOpen() const;
    Q_INVOKABLE void enterInEditMenu();
    // The screen opens the event editor: when the quit check lets it, the
    // edit menu is entered. Whether it may open.
    Q_INVOKABLE bool requestEditMenu();
    // The event editor is left: impulses are the workers' again, the start
    // and stop workers read their numbers anew and the real-time ranking is
    // computed again from the corrected events.
    Q_INVOKABLE void leaveEditMenu();
    // What the soft keys F1 to F5 and the side keys A to F do now, as their
    // labels on the screen (empty: the key does nothing).
    Q_INVOKABLE QStringList softKeyTexts() const;
    Q_INVOKABLE QStringList sideKeyTexts(bool altPressed) const;
    // The groups of a run as the category box offers them: the category
    // number (the group index + 1) as text, with the group's name.
    QVariantMap categoryChoices(uint run) const;
    // The category box: through the application's box with the choices,
    // or the plain input box when the application has none.
    static int askCategory(const QString& title, QString& text, const QStringList& softKeys,
                           const QVariantMap& choices);
    // The uiStatus of that worker; 0 while it does not exist.
    Q_INVOKABLE int startUiStatus() const;
    Q_INVOKABLE int lapUiStatus() const;
    Q_INVOKABLE int stopUiStatus() const;
    // Lets the workers store their current numbers as race settings.
    void saveCurrentNumbers();
    // The display mode the workers show results in.
    Qiv3Enum::DisplayMode effectiveDisplayMode() const;
    // Asks the operator for the category (group) of an athlete in a run;
    // from a worker's thread, whose loop the box blocks.
    void setManualCategory(uint bibNumber, uint run);

    // The presets of the configuration codes, and the one of the open
    // race's code followed by its stored parameters (SingleStartPresets).
    void applyConfiguration();
    Q_INVOKABLE void configAlpineSki();
    Q_INVOKABLE void configNordicSki();
    Q_INVOKABLE void configEndurance();
    Q_INVOKABLE void configTraining();
    Q_INVOKABLE void configRelay();
    Q_INVOKABLE void configGundersen();
    Q_INVOKABLE void configIndividualCyclingTrack();
    Q_INVOKABLE void configGeneric();
    Q_INVOKABLE void configMarathon();
    Q_INVOKABLE void configRegularity();
    Q_INVOKABLE void configCycling();
    // The race's configuration and time accuracy on the receipt printer.
    void printHeader(bool printConfigurationName);

    // The program screen opens or closes a menu; the workers consult it.
    bool isInMenu() const { return m_isInMenu.load(); }

    // The running-time refresh, run by the scheduler every 100 ms: the
    // running time of the athlete the stop worker expects. Every pass is
    // counted.
    void showRunningTime(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }
    // The status display, run by the scheduler every 100 ms: memories,
    // displayboard, entry gauges and start light, each signal emitted only
    // when its value changed.
    void onStatusCycle(uint slot);

    // Whether the status callback is registered with the scheduler now.
    bool isStatusRegistered() const { return m_statusRegistration.isRegistered(); }

public slots:
    void onSiEditStatusChanged(SIEnum::EditStatus status);
    void onTableViewEventChanged(int row);
    void onQuitFromSettings();
    void onIsInMenu(bool value);
    void onQmlDestroyed(QObject* object);
    void onCurrentRunChanged();
    // The keys and the displayboard and lamp keys of the program screen.
    void onKeyPressed(int key, int modifiers);
    void onHandleBDispKey(bool altPressed);
    void onHandleLampKey(bool altPressed);

signals:
    void startNumberChanged(QString text);
    void startTimeChanged(QString text);
    void startMemoryChanged(QString text);
    void startRunChanged(QString text);
    void categoryChanged(QString text);
    void lapNumberChanged(QString text);
    void lapTimeChanged(QString text);
    void numberDisplayboardChanged(QString text);
    void statusDisplayboardChanged(QString text);
    void gaugeDisplayboardChanged(int value);
    void semaGreenChanged(bool isOn);
    void semaYellowChanged(bool isOn);
    void semaRedChanged(bool isOn);
    void semaTimeChanged(QString text);
    void lapRunChanged(QString text);
    void lapChanged(QString text);
    void lapMemoryChanged(QString text);
    void lapRankChanged(QString text);
    void stopRunChanged(QString text);
    void stopMemoryChanged(QString text);
    void stopNumberChanged(QString text);
    void stopTimeChanged(QString textTime, QString textDate);
    void stopRankChanged(QString text);
    void noTotalVisibleChanged(bool value);
    void stopGroupLabelVisibleChanged(bool value);
    void uiStatusChanged(SIEnum::UiStatus status);
    void uiStatusRefresh();
    void timerStartGaugeChanged(int value, int maxValue);
    void timerLapGaugeChanged(int value, int maxValue);
    void timerStopGaugeChanged(int value, int maxValue);
    void isFastEditActiveChanged();
    void autoSkipChanged();
    void isInEditChanged();
    void lapModeChanged();
    void closing();
    void numberInEditMenuChanged();
    void flagInEditMenuChanged();
    void rightMenuModeChanged();
    void runningListChanged(QString text);
    void isShowRankLapChanged();
    void isGundersenChanged();
    void forceFocusTxtStartNumber();
    void forceFocusTxtStartRun();
    void forceFocusTxtStartTime();
    void forceFocusTxtStartCategory();
    void forceFocusTxtStopNumber();
    void forceFocusTxtStopRun();
    void forceFocusTxtStopTime();
    void forceFocusTxtLapNumber();
    void forceFocusTxtLap();
    void forceFocusTxtLapTime();
    // The labels of softKeyTexts() or sideKeyTexts() may have changed.
    void softKeysChanged();

protected:
    const RaceState* lockedLinesRace() const override;

private:
    // The configuration's presets write the values directly.
    friend class SingleStartPresets;

    RunningRace* race() const;
    static std::shared_ptr<const ApplicationHooks> hooks();
    bool isApplicationClosing() const;
    bool isSoftwareTimerRunning(int timer) const;
    void showMessage(const QString& text) const;

    // init
    void selectStopAreaAndResume();
    void createWorkers(QObject* form);
    void connectForm(QObject* form);
    void connectWorkerEditStatus();
    void reinitialiseWorkers();
    void registerStatusCallback();
    bool hasWorkerThreads() const;
    void disconnectAll();

    // The edit status
    void selectStartEdit();
    void selectLapEdit();
    void selectStopEdit();
    void selectEdit(SingleStartWorker* selected, SingleStartWorker* first, SingleStartWorker* second);
    void setEditStatus(SingleStartWorker* worker, SIEnum::EditStatus status, bool focus);
    // Start, lap, stop.
    QVector<SingleStartWorker*> workers() const;
    QVector<SingleStartWorker*> workersInCreationOrder() const;

    // The keys (prgsinglestartkeys.cpp)
    bool isEntryActive() const;
    bool isAltPressed() const;
    bool handleAltArrow();
    void showRanksOnDisplayboard();
    void handleFunctionKey(int key);
    void sendArrowToEnabledWorker(bool up);
    void cycleAutoSkip();
    void handleStartLightKey();
    void resynchroniseStartLight();
    void handleNumberKey(int key);
    void handleAreaKey(int key, int modifiers);
    void selectArea(SingleStartWorker* worker, void (PrgSingleStart::*select)());
    void quitProgram();
    // The status display
    void resetStatusCaches();
    void showMemories();
    void showDisplayboardStatus();
    void showEntryGauges();
    void showStartLight();
    int softwareTimerCount(int timer) const;


    // The race owns the program: it outlives it.
    RunningRace* m_race = nullptr;
    QPointer<QObject> m_form;
    std::unique_ptr<StartThread> m_startThread;
    std::unique_ptr<LapThread> m_lapThread;
    std::unique_ptr<StopThread> m_stopThread;
    std::atomic<SIEnum::SkipMode> m_autoSkip{SIEnum::NO_AUTOSKIP};
    std::atomic<SIEnum::LapMode> m_lapMode{SIEnum::LAP_MODE_AUTO};
    std::atomic<bool> m_isInMenu{false};
    StatusRegistration m_statusRegistration;
    QVector<QMetaObject::Connection> m_connections;
    std::atomic<uint> m_runningTimeRefreshes{0};

    // What the status display showed last; none: nothing since init. Read
    // and written by the status callback and init, under the mutex.
    struct MemoryCache
    {
        bool shownLocked = false;
        int shownCount = -1;
        int shownLockedCount = -1;
    };
    struct StatusCaches
    {
        // Start, lap, stop.
        MemoryCache memories[3];
        uint blinkCounter = 0;
        boost::optional<QString> boardStatus;
        boost::optional<QString> boardNumber;
        boost::optional<int> boardGauge;
        boost::optional<int> entryGauges[3];
    };
    QMutex m_statusMutex;
    StatusCaches m_status;
    StartLightLamps m_startLightLamps;
};

} // namespace Kx::Qiv3::UI
