#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/guardedtable.h"
#include "events/raceproperty.h"
#include "race/racesettings.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>

class QQmlContext;

namespace Kx::Qiv3::UI {

class AthletesListModelEx;
class WeatherSource;
class PausableWorker;
class DisplayboardList;
class EventsListModelEx;
class GroupBibsListModelEx;
class GroupsListModelEx;
class ModemLink;
class NextTosListModelEx;
class PointsListModelEx;
class PrgBaseDual;
class PrgDualTimer;
class PrgParallelSlalom;
class PrgPcOnline;
class PrgShowJumping;
class PrgSimpleStopwatch;
class PrgSingleStart;
class PrgSwimming;
class PrgTrainingLight;
class PrgVintageCarsTraining;
class PrintOutput;
class DeviceLink;
class RankingsListModelEx;
class ResultsListModel;
class RunDefinitionsListModelEx;
class BoardOutput;
class StartLight;
class SerialOutput;
class StartingListsListModelEx;
class TimeToBeatThread;
class OtherRaceFile;
struct ImportedLists;

// An object the race owns: its getter, and its setter, which publishes the
// new object under the slot's context property names (a null object
// withdraws them) before it deletes the object held before. The setters are
// defined with KX_RACE_OWNED_SLOT in runningrace.cpp, where the types are
// complete.
#define KX_RACE_OWNED(Type, getter, setter)                                                              \
public:                                                                                                  \
    Type* getter() const { return m_##getter.get(); }                                                    \
    void setter(std::unique_ptr<Type> object);                                                           \
                                                                                                         \
private:                                                                                                 \
    std::unique_ptr<Type> m_##getter;

// The open race. The application object holds it in a shared pointer, null
// while no race is open, publishes it to the user interface as
// "currentRace" and hands its parameters (the base class: precision,
// rounding, program type, channel map, ...) to the core context. It owns
// the race's program object, list models and devices and publishes each of
// them in its root context; what it published it withdraws before the
// object goes. Opening and closing a race create and delete them.
class RunningRace : public RaceParameters
{
    Q_OBJECT

    // The race's parameters beside those of its base (timePrecision,
    // timeRounding, isIaafRule, isOnlySeconds, pointPrecision, currentRun and
    // displayMode), with the values a race starts with.
    KX_RACE_PLAIN_PROPERTY(bool, isExitProgram, setIsExitProgram, false)
    // The run being timed; its setter has effects (racesetters.cpp).
    Q_PROPERTY(uint currentRun READ currentRun WRITE setCurrentRun NOTIFY currentRunChanged)
    Q_PROPERTY(bool isForerunnerEnabled READ isForerunnerEnabled WRITE setIsForerunnerEnabled
                   NOTIFY isForerunnerEnabledChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isCronoCut, setIsCronoCut, false)
    KX_RACE_PLAIN_PROPERTY(bool, isGapEnabled, setIsGapEnabled, true)
    KX_RACE_PROPERTY(bool, isMultibase, setIsMultibase, true, isMultibaseChanged)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::SpeedUnit, speedUnit, setSpeedUnit, Qiv3Enum::SPEED_UNIT_KMH)
    KX_RACE_PROPERTY(Qiv3Enum::SpeedMaxRange, speedMaxRange, setSpeedMaxRange, Qiv3Enum::M_CM,
                     speedMaxRangeChanged)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::RankType, rankType, setRankType, Qiv3Enum::ORDINAL)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::TieMode, tieMode, setTieMode, Qiv3Enum::TIE_FIRST_HIGHER)
    KX_RACE_PLAIN_PROPERTY(uint, bestTimeOfRuns, setBestTimeOfRuns, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isHandlePenaltiesWithoutTimes, setIsHandlePenaltiesWithoutTimes, false)
    KX_RACE_PLAIN_PROPERTY(bool, isQuessaFilterEnabled, setIsQuessaFilterEnabled, false)
    KX_RACE_PLAIN_PROPERTY(bool, useAveragePenalty, setUseAveragePenalty, false)
    KX_RACE_PLAIN_PROPERTY(bool, isUseAthleteReferenceTime, setIsUseAthleteReferenceTime, false)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::PenaltyMode, penaltyMode, setPenaltyMode, Qiv3Enum::PENALTY_MODE_POINT)
    KX_RACE_PROPERTY(Qiv3Enum::ReferenceTimeType, referenceTimeType, setReferenceTimeType,
                     Qiv3Enum::TEMPO_DI_RIFERIMENTO_LAP, referenceTimeTypeChanged)
    KX_RACE_PLAIN_PROPERTY(qlonglong, penaltyFactorInTime, setPenaltyFactorInTime, 0)
    KX_RACE_PROPERTY(qlonglong, maxReferenceTime, setMaxReferenceTime, 0, maxReferenceTimeChanged)
    KX_RACE_PLAIN_PROPERTY(Qiv3Enum::PointPrecision, precisionReferenceTime, setPrecisionReferenceTime,
                           Qiv3Enum::POINT_PRECISION_UNIT)
    KX_RACE_PLAIN_PROPERTY(bool, isNoiseFilterStartOn, setIsNoiseFilterStartOn, true)
    KX_RACE_PLAIN_PROPERTY(bool, isNoiseFilterLapOn, setIsNoiseFilterLapOn, true)
    KX_RACE_PLAIN_PROPERTY(bool, isNoiseFilterStopOn, setIsNoiseFilterStopOn, true)
    KX_RACE_PLAIN_PROPERTY(bool, isNoiseFilterAuxOn, setIsNoiseFilterAuxOn, true)
    KX_RACE_PROPERTY(Qiv3Enum::PenaltyPointVisualizationMode, penaltyPointVisualizationMode,
                     setPenaltyPointVisualizationMode, Qiv3Enum::PEN, penaltyPointVisualizationModeChanged)
    Q_PROPERTY(QVariant idRace READ idRace NOTIFY idRaceChanged)
    KX_RACE_PROPERTY(uint, lapToBeStop, setLapToBeStop, 0, lapToBeStopChanged)
    // Set for a group-start race only.
    KX_RACE_PROPERTY(bool, isGroupMode, setIsGroupMode, false, isGroupModeChanged)
    KX_RACE_PLAIN_PROPERTY(bool, lockKeyDeleteEvents, setLockKeyDeleteEvents, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintDataFromNet, setIsPrintDataFromNet, true)
    KX_RACE_PLAIN_PROPERTY(bool, isSendConfigurationFromNet, setIsSendConfigurationFromNet, true)
    KX_RACE_PLAIN_PROPERTY(bool, isSendDisplayboardConfigFromNet, setIsSendDisplayboardConfigFromNet, true)
    KX_RACE_PLAIN_PROPERTY(bool, isSendStartGroupForAll, setIsSendStartGroupForAll, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSettingChanged, setIsSettingChanged, false)
    KX_RACE_PROPERTY(int, rankingFormRun, setRankingFormRun, 1, rankingFormRunChanged)
    KX_RACE_PROPERTY(int, rankingFormLapNumber, setRankingFormLapNumber, 1, rankingFormLapNumberChanged)
    KX_RACE_PROPERTY(int, rankingFormSpeedBase, setRankingFormSpeedBase, 1, rankingFormSpeedBaseChanged)
    KX_RACE_PROPERTY(int, rankingFormBibNumber, setRankingFormBibNumber, 1, rankingFormBibNumberChanged)
    Q_PROPERTY(QString rankingFormGroup READ rankingFormGroup WRITE setRankingFormGroup NOTIFY rankingFormGroupChanged)
    KX_RACE_PROPERTY(int, startingListFormRun, setStartingListFormRun, 1, startingListFormRunChanged)
    KX_RACE_PROPERTY(int, disqualifiedFormType, setDisqualifiedFormType, 512, disqualifiedFormTypeChanged)
    KX_RACE_PROPERTY(Qiv3Enum::RankingType, rankingType, setRankingType, Qiv3Enum::RANK_TYPE_ARRIVAL_TIME,
                     rankingTypeChanged)
    KX_RACE_PROPERTY(Qiv3Enum::RankingSubTypeTime, rankingSubTypeTime, setRankingSubTypeTime,
                     Qiv3Enum::RANK_SUB_TYPE_TOTAL, rankingSubTypeTimeChanged)
    KX_RACE_PROPERTY(Qiv3Enum::RankingSubTypeIntermediate, rankingSubTypeIntermediate,
                     setRankingSubTypeIntermediate, Qiv3Enum::RANK_SUB_TYPE_LAP, rankingSubTypeIntermediateChanged)
    KX_RACE_PROPERTY(Qiv3Enum::RankingSubTypeSpeed, rankingSubTypeSpeed, setRankingSubTypeSpeed,
                     Qiv3Enum::RANK_SUB_TYPE_AVERAGE_SPEED, rankingSubTypeSpeedChanged)
    KX_RACE_PROPERTY(Qiv3Enum::RankingColor, rankingColor, setRankingColor, Qiv3Enum::RANK_NO_COLOR,
                     rankingColorChanged)
    KX_RACE_PROPERTY(bool, isGroupRunEnabled, setIsGroupRunEnabled, false, isGroupRunEnabledChanged)
    KX_RACE_PROPERTY(int, timeToRefreshListView, setTimeToRefreshListView, 0, timeToRefreshListViewChanged)
    // NEW_RACE for a race being created, RECALLED_RACE for one reopened.
    KX_RACE_PROPERTY(Qiv3Enum::RaceStatus, isNewRace, setIsNewRace, Qiv3Enum::RECALLED_RACE, isNewRaceChanged)
    Q_PROPERTY(int displayboardNumber READ displayboardNumber WRITE setDisplayboardNumber
                   NOTIFY displayboardNumberChanged)
    KX_RACE_PROPERTY(bool, isCreateNewEventAfterChanges, setIsCreateNewEventAfterChanges, false,
                     isCreateNewEventAfterChangesChanged)
    KX_RACE_PROPERTY(bool, isDisplayEventLockedWithPopup, setIsDisplayEventLockedWithPopup, false,
                     isDisplayEventLockedWithPopupChanged)
    Q_PROPERTY(Qiv3Enum::EmulatorDisplayboardType emulatorDisplayboardType READ emulatorDisplayboardType
                   WRITE setEmulatorDisplayboardType NOTIFY emulatorDisplayboardTypeChanged)
    Q_PROPERTY(int emulatorDisplayboardRows READ emulatorDisplayboardRows WRITE setEmulatorDisplayboardRows
                   NOTIFY emulatorDisplayboardRowsChanged)
    Q_PROPERTY(int emulatorDisplayboardColumns READ emulatorDisplayboardColumns WRITE setEmulatorDisplayboardColumns
                   NOTIFY emulatorDisplayboardColumnsChanged)
    Q_PROPERTY(float emulatorDisplayboardZoom READ emulatorDisplayboardZoom WRITE setEmulatorDisplayboardZoom
                   NOTIFY emulatorDisplayboardZoomChanged)

    // The race's list models, devices, program object and time-to-beat
    // worker; null until given (runningrace.cpp has their context property
    // names). The program objects come last, so that they go first: their
    // workers use the models and the devices.
    KX_RACE_OWNED(AthletesListModelEx, athletesModel, setAthletesModel)
    KX_RACE_OWNED(EventsListModelEx, eventsModel, setEventsModel)
    KX_RACE_OWNED(GroupsListModelEx, groupsModel, setGroupsModel)
    KX_RACE_OWNED(GroupBibsListModelEx, groupBibsModel, setGroupBibsModel)
    KX_RACE_OWNED(StartingListsListModelEx, startingListModel, setStartingListModel)
    // The entries still to start.
    KX_RACE_OWNED(StartingListsListModelEx, nextStartingListModel, setNextStartingListModel)
    KX_RACE_OWNED(RunDefinitionsListModelEx, runDefinitionsModel, setRunDefinitionsModel)
    KX_RACE_OWNED(RankingsListModelEx, realTimeRankingModel, setRealTimeRankingModel)
    KX_RACE_OWNED(RankingsListModelEx, rankingModel, setRankingModel)
    KX_RACE_OWNED(PointsListModelEx, pointsModel, setPointsModel)
    KX_RACE_OWNED(ResultsListModel, resultsModel, setResultsModel)
    // Only in a swimming race: the results of the swimming edit page.
    KX_RACE_OWNED(ResultsListModel, editResultsModel, setEditResultsModel)
    // Only with a single-start or PC-online program.
    KX_RACE_OWNED(NextTosListModelEx, nextToModel, setNextToModel)

    // ---- The race's outputs, as the folders below the output folders see
    // them: interfaces of events/ that the output folders implement ----
    // The displayboards, the link to the other devices, the start light, the
    // GSM modem and the output folders' list models: the race owns them.
    KX_RACE_OWNED(BoardOutput, displayboard, setDisplayboard)
    KX_RACE_OWNED(DeviceLink, net, setNet)
    KX_RACE_OWNED(StartLight, sema, setSema)
    KX_RACE_OWNED(ModemLink, modem, setModem)
    KX_RACE_OWNED(DisplayboardList, displayboardsModel, setDisplayboardsModel)
    KX_RACE_OWNED(QObject, availableDisplayboardsModel, setAvailableDisplayboardsModel)
    KX_RACE_OWNED(QObject, qivNetListModel, setQivNetListModel)

public:
    // The application's printer and serial lines; the race does not own
    // them.
    PrintOutput* printer() const;
    SerialOutput* serial() const;
    void setOutputs(PrintOutput* printer, SerialOutput* serial);
    // The application's weather station; null when there is none.
    WeatherSource* clima() const;
    void setClima(WeatherSource* clima);
    // ---- end of the race's outputs ----

    KX_RACE_OWNED(TimeToBeatThread, timeToBeatWorker, setTimeToBeatWorker)
    // At most one program object exists: the single-start one serves single
    // and group start.
    KX_RACE_OWNED(PrgSingleStart, prgSingleStart, setPrgSingleStart)
    KX_RACE_OWNED(PrgSimpleStopwatch, prgSimpleStopwatch, setPrgSimpleStopwatch)
    KX_RACE_OWNED(PrgParallelSlalom, prgParallelSlalom, setPrgParallelSlalom)
    KX_RACE_OWNED(PrgShowJumping, prgShowJumping, setPrgShowJumping)
    KX_RACE_OWNED(PrgSwimming, prgSwimming, setPrgSwimming)
    KX_RACE_OWNED(PrgDualTimer, prgDualTimer, setPrgDualTimer)
    KX_RACE_OWNED(PrgPcOnline, prgPcOnline, setPrgPcOnline)
    KX_RACE_OWNED(PrgTrainingLight, prgTrainingLight, setPrgTrainingLight)
    KX_RACE_OWNED(PrgVintageCarsTraining, prgVintageCarsTraining, setPrgVintageCarsTraining)

public:
    // The families a line can belong to for locking, in the order the lock
    // queries walk them.
    enum LineFamily {
        StartLines,
        LapLines,
        StopLines,
        AuxLines
    };
    // Whether the lines of a family are locked now. The lock keys keep that
    // on the device (the system hardware object), which the application
    // hands in; without a source no family is locked.
    using LineLockSource = std::function<bool(LineFamily)>;

    // The reference time of a logical channel and the window around it, in
    // whole seconds before and after; 0 is no bound.
    struct ReferenceData
    {
        qint64 time = 0;
        qint64 lowerGap = 0;
        qint64 upperGap = 0;
    };

    explicit RunningRace(QObject* parent = nullptr);
    // The race the operator opens: a recalled one, or one just created. Its
    // objects are published in rootContext.
    RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNew,
                QObject* parent = nullptr);
    ~RunningRace() override;

    Entities::EntityPtr<Entities::Race> race() const { return m_race; }
    QVariant idRace() const;
    // The two-letter code of the race's program (its configuration's
    // program); empty when the race has none.
    QString programCode() const;

    // Publishes the race to the user interface as "currentRace" of its root
    // context; the application does so when it makes the race the open one.
    void publish();
    // Takes the race and every object it published back from the user
    // interface, each name only while it still shows the race's object. The
    // destructor withdraws what is still published.
    void withdraw();

    // Opens the race (runningraceopen.cpp): its devices, program object,
    // models and time-to-beat worker; a recalled race reads its parameters
    // back, a new one stores its program's. configFile names a settings file
    // or another race database whose parameters the race takes over (none:
    // empty); printData allows the race header on the printer.
    void openRace(const QString& configFile, bool printData);
    bool isOpen() const { return m_isOpen; }
    QString configFile() const { return m_configFile; }
    // Stops the race's own workers; a second call does nothing.
    void closeThreads();
    bool threadsClosed() const { return m_threadsClosed; }
    // Ends the race: saves its parameters, deletes its program object,
    // devices and models (each withdrawn from the user interface first), asks
    // for the software timers to be stopped and, last, announces that its
    // close has finished (the application then sets its isRaceClosing back
    // to false, on its own thread), whatever failed before.
    void closeRace();

    // Creates the program object of the race's program code and publishes
    // it, after the program object held before has been withdrawn and
    // deleted; the race takes the code's program type, and group mode for
    // group start. A code of no program leaves the race without a program
    // object and with NoProgramType.
    void createProgramObject();
    // The dual-lane program: the dual timer or the parallel slalom one.
    PrgBaseDual* prgBaseDual() const;

    // The race's settings store, and the lock held while the race's
    // parameters are loaded or saved as a whole.
    RaceSettings& settings() { return m_settings; }
    QRecursiveMutex& parametersMutex() { return m_settings.parametersMutex(); }

    // What the race asks of the application around it. Without an answer
    // the race is not being recovered and runs the standard version.
    struct ApplicationState
    {
        // Whether the race is being reopened after an unclean shut-down.
        std::function<bool()> isRaceRecovery;
        std::function<Qiv3Enum::VersionType()> versionType;
        // The Qt pattern of the application's dates ("dd.MM.yyyy" without
        // an answer).
        std::function<QString()> dateFormatString = nullptr;
        // The operator's yes/no box; without it every question is answered
        // no.
        std::function<bool(const QString& title)> askSure = nullptr;
        // The wait indicator over a long opening: hidden while a question is
        // asked, shown again after.
        std::function<void()> hideWaitPlease = nullptr;
        std::function<void(bool showEsc, bool showGauge)> showWaitPlease = nullptr;
        // Lists a race just created among the race files; the race carries
        // its file as its "Path" property.
        std::function<void(const Entities::EntityPtr<Entities::Race>& race)> addRaceFile = nullptr;
        // Switches on the line-input pods whose inputs the race's channel map
        // uses.
        std::function<void()> activateLineInputs = nullptr;
    };
    void setApplicationState(ApplicationState state);
    // Whether the edition that runs delays the radio's B impulses.
    bool isVersionWithRadioDelay() const;
    // Whether the race is being reopened after an unclean shut-down.
    bool isRaceRecovery() const
    {
        const ApplicationState state = applicationState();
        return state.isRaceRecovery && state.isRaceRecovery();
    }

    // The application's service thread, which some changes pause; null
    // when there is none.
    PausableWorker* serviceThread() const;
    void setServiceThread(PausableWorker* worker);

    // Which penalties lead when an athlete's best runs are chosen for the
    // total (Entities::sortRunEntries).
    Qiv3Enum::PenaltyOrder penaltyOrder() const { return m_penaltyOrder.load(std::memory_order_relaxed); }
    void setPenaltyOrder(Qiv3Enum::PenaltyOrder order) { m_penaltyOrder.store(order, std::memory_order_relaxed); }

    QString rankingFormGroup() const;
    void setRankingFormGroup(const QString& value);

    // Tells the workers of the open race's program that an event was stored,
    // edited or annulled outside them, through their mailboxes; in single
    // and group start it also withdraws the rankings and board commands of an
    // annulled or disqualified finish (unless keepRunningDisplayboard, the
    // board commands stay). Programs other than single and group start are
    // told only with notifyWorker. Does nothing while no race is open (body
    // in runningraceevents.cpp).
    static void notifyEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                   bool notifyWorker);

    // --- The properties whose setters do more than store (racesetters.cpp) ---

    // Saves the run, follows it in the ranking and starting-list forms,
    // redoes the real-time ranking and moves the next-starting list.
    void setCurrentRun(uint run);
    bool isForerunnerEnabled() const { return m_isForerunnerEnabled.load(std::memory_order_relaxed); }
    // Saves the mode and announces it on the boards and the printer (not
    // while the race is being recovered).
    void setIsForerunnerEnabled(bool value);
    int displayboardNumber() const { return m_displayboardNumber.load(std::memory_order_relaxed); }
    void setDisplayboardNumber(int value);
    Qiv3Enum::EmulatorDisplayboardType emulatorDisplayboardType() const
    {
        return m_emulatorDisplayboardType.load(std::memory_order_relaxed);
    }
    void setEmulatorDisplayboardType(Qiv3Enum::EmulatorDisplayboardType value);
    int emulatorDisplayboardRows() const { return m_emulatorDisplayboardRows.load(std::memory_order_relaxed); }
    void setEmulatorDisplayboardRows(int value);
    int emulatorDisplayboardColumns() const { return m_emulatorDisplayboardColumns.load(std::memory_order_relaxed); }
    void setEmulatorDisplayboardColumns(int value);
    float emulatorDisplayboardZoom() const { return m_emulatorDisplayboardZoom.load(std::memory_order_relaxed); }
    void setEmulatorDisplayboardZoom(float value);

    // The form of the open program's page; the race owns it (the user
    // interface never deletes it) and deletes the one it held before.
    Q_INVOKABLE void setPrgForm(QObject* form);
    QObject* prgForm() const { return m_prgForm.data(); }
    // Whether the rankings of the run show penalties.
    Q_INVOKABLE bool showPenaltyInRanking(int run) const;

    // --- The settings store (runningracesettings.cpp) ---

    // The value of a race's setting in the calling thread's store (the
    // race's rows, or the settings file or object that the thread has
    // switched to); invalid when there is none or the store fails (logged).
    QVariant loadValue(const QVariant& idRace, const QString& key);
    bool existsValue(const QVariant& idRace, const QString& key);
    // Each returns defaultValue when the key has no value (settingtext.h
    // says how the texts read).
    bool loadBoolValue(const QVariant& idRace, const QString& key, bool defaultValue);
    int loadIntValue(const QVariant& idRace, const QString& key, int defaultValue);
    uint loadUIntValue(const QVariant& idRace, const QString& key, uint defaultValue);
    // A 64-bit number kept in 32 bits (enumerations, 32-bit codes).
    int loadLongValue(const QVariant& idRace, const QString& key, int defaultValue);
    qlonglong loadLongLongValue(const QVariant& idRace, const QString& key, qlonglong defaultValue);
    double loadDoubleValue(const QVariant& idRace, const QString& key, double defaultValue);
    QString loadStringValue(const QVariant& idRace, const QString& key, const QString& defaultValue);
    // The default also for a blank text.
    boost::optional<uint> loadOptionalUIntValue(const QVariant& idRace, const QString& key,
                                                const boost::optional<uint>& defaultValue);
    boost::optional<qlonglong> loadOptionalLongLongValue(const QVariant& idRace, const QString& key,
                                                         const boost::optional<qlonglong>& defaultValue);
    // Writes one setting of this race (a null value as the empty text) into
    // the calling thread's store: the race's rows unless the thread has
    // switched to a file or an object. Never fails towards the caller: a
    // failure is logged and the stored value stays.
    void saveValue(const QString& key, const QString& value);

    // Every parameter of the race: into its rows (no file name) or into a
    // new settings file; false when a step failed (logged).
    Q_INVOKABLE bool saveRaceParameters(const QString& fileName = QString());
    // Writes the parameters into a settings file, replacing one of that
    // name; false when the old file cannot be removed. A name without the
    // settings suffix gets it (configurationFileName), so that what is
    // exported is always read back as a settings file.
    Q_INVOKABLE bool exportConfiguration(const QString& fileName);
    // The settings file that a configuration exported, checked or imported
    // under a name is: the name itself when it ends in ".qiv" (as written),
    // else the name with ".qiv" added; empty for an empty name.
    Q_INVOKABLE static QString configurationFileName(const QString& fileName);

    // --- Exchange with linked devices (raceparametersexchange.cpp) ---
    // The link message of the parameters: "Settings" (complete) or
    // "RaceSettings" (the program's own group); the empty text on failure.
    // The saves go into the message's object only: every other thread keeps
    // saving into the race's rows meanwhile.
    QString getJsonRaceParameters(bool completeParameters, bool framed);
    // The "Commands" message of the section holding the one parameters
    // object; the empty text on failure.
    static QString convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed);
    // Sends the parameters to the linked devices from a pooled thread (the
    // signal netDataReady): only after a change unless forced or complete,
    // and only while the link is active.
    Q_INVOKABLE void sendNetData(bool completeParameters = false, bool force = false);
    // Applies the parameters a linked device sent, object by object; another
    // section changes nothing.
    void convertJSonArray(const QString& section, const QJsonArray& array);
    // Applies one parameters object to the race in memory (a key it lacks
    // takes its default); false when a step failed (logged).
    bool setJsonRaceParameters(const QJsonObject& parameters, bool complete);
    // The race's own keys and tables; the current run, the forerunner mode
    // and the displayboard number belong to the race, not to a file.
    Q_INVOKABLE void saveRunningRaceParameters(bool isXmlOrJsonFile = false);
    Q_INVOKABLE void saveRealTimeRankingParameters();
    // The keys of each program, read from its program object.
    void saveSingleStartParameters();
    void savePcOnlineParameters();
    void saveSimpleStopwatchParameters();
    void saveShowJumpingParameters();
    void saveSwimmingParameters();
    void saveParallelSlalomParameters();
    void saveDualTimerParameters();
    void saveTrainingLightParameters();
    void saveVintageCarsTrainingParameters();

    // Loads the parameters from the race's rows (no file name) or from a
    // settings file (suffix "qiv"); false when the source cannot be read.
    Q_INVOKABLE bool loadRaceParameters(const QString& fileName = QString());
    // loadRaceParameters from the settings file of the name
    // (configurationFileName) when there is one; otherwise the name is
    // another race's database.
    Q_INVOKABLE bool importConfiguration(const QString& fileName);
    // Whether the settings file of the name (configurationFileName) was
    // written by a race of this race's program.
    Q_INVOKABLE bool checkToImportConfiguration(const QString& fileName);
    // The reference data of every lap channel and of the finish from one
    // athlete's run, with seconds as both gaps; true when at least one entry
    // was taken (the previous data are then replaced and saved).
    Q_INVOKABLE bool importReferenceData(int bibNumber, int run, int seconds);
    // The race's own keys and tables. From a settings file or another race,
    // the current run, the forerunner mode and the displayboard number stay
    // (a current run of 0 excepted).
    void loadRunningRaceParameters(const QVariant& idRace, bool fromSettingsFile);
    void loadSingleStartParameters(const QVariant& idRace);
    void loadPcOnlineParameters(const QVariant& idRace);
    void loadSimpleStopwatchParameters(const QVariant& idRace);
    void loadShowJumpingParameters(const QVariant& idRace);
    void loadSwimmingParameters(const QVariant& idRace);
    void loadParallelSlalomParameters(const QVariant& idRace);
    void loadDualTimerParameters(const QVariant& idRace);
    void loadTrainingLightParameters(const QVariant& idRace);
    void loadVintageCarsTrainingParameters(const QVariant& idRace);

    // The keys of the race's devices (devicesettings.cpp). Each does nothing
    // while its device is missing; a loader leaves a value whose key is
    // absent or whose table text cannot be read (logged) as it is or at its
    // default.
    void savePrinterParameters();
    void loadPrinterParameters(const QVariant& idRace);
    void saveSerialParameters();
    void loadSerialParameters(const QVariant& idRace);
    void saveDisplayboardParameters();
    void loadDisplayboardParameters(const QVariant& idRace);
    void saveClimaParameters();
    void loadClimaParameters(const QVariant& idRace);
    void saveSemaParameters();
    void loadSemaParameters(const QVariant& idRace);
    void saveModemParameters();
    void loadModemParameters(const QVariant& idRace);
    // The displayboard list as text ("Displayboards"): written into settings
    // files, whose list an import takes over.
    void saveDisplayboards();
    void loadDisplayboardsList(const QVariant& idRace);

    // --- The per-channel tables (linetables.cpp) ---
    // The user interface edits them, the event handler and the program
    // workers read them: each table is read whole, as it was between two
    // edits (guardedtable.h). Setters change memory only; each table has its
    // save operation.

    // Physical channel -> logical channel.
    Q_INVOKABLE uint getPhysic2Logic(int index) const;
    Q_INVOKABLE void setPhysic2Logic(int index, uint value);
    // [QSTART, QSTOP, the other logical channels in use, ascending]; no
    // QSTOP in vintage-cars races.
    Q_INVOKABLE QVariantList getListPhysic2Logic() const;
    Q_INVOKABLE void saveLinesAssignment();

    // Hold-off per physical channel, kept in ticks, set and read in ms by
    // logical channel.
    QMap<int, qint64> holdoffTable() const { return m_holdoffTimes.snapshot(); }
    qint64 holdoffTicks(int physicalChannel) const { return m_holdoffTimes.value(physicalChannel, 0); }
    void resetHoldoffTimes();
    Q_INVOKABLE void setHoldoffTimes(uint logicalChannel, qlonglong holdoffMillis);
    Q_INVOKABLE void setHoldoffTimesManuals(qlonglong holdoffMillis);
    Q_INVOKABLE void setHoldoffTimesTubes(qlonglong holdoffMillis);
    void setMinimumRadioHoldoffTimes();
    Q_INVOKABLE qlonglong getHoldoffTimes(uint logicalChannel) const;
    Q_INVOKABLE void saveHoldoffTimes();

    // The line families: which lines (by logical channel) belong to each.
    QMap<int, bool> lineStatusTable(LineFamily family) const { return m_lineStatus[family].snapshot(); }
    Q_INVOKABLE bool getLineStatusStart(int index) const { return lineStatus(StartLines, index); }
    Q_INVOKABLE bool getLineStatusLap(int index) const { return lineStatus(LapLines, index); }
    Q_INVOKABLE bool getLineStatusStop(int index) const { return lineStatus(StopLines, index); }
    Q_INVOKABLE bool getLineStatusAux(int index) const { return lineStatus(AuxLines, index); }
    Q_INVOKABLE void setLineStatusStart(int index, bool value) { setLineStatus(StartLines, index, value); }
    Q_INVOKABLE void setLineStatusLap(int index, bool value) { setLineStatus(LapLines, index, value); }
    Q_INVOKABLE void setLineStatusStop(int index, bool value) { setLineStatus(StopLines, index, value); }
    Q_INVOKABLE void setLineStatusAux(int index, bool value) { setLineStatus(AuxLines, index, value); }
    // The lines of the family, ascending.
    Q_INVOKABLE QVariantList getListLineStatusStart() const { return linesOf(StartLines); }
    Q_INVOKABLE QVariantList getListLineStatusLap() const { return linesOf(LapLines); }
    Q_INVOKABLE QVariantList getListLineStatusStop() const { return linesOf(StopLines); }
    Q_INVOKABLE QVariantList getListLineStatusAux() const { return linesOf(AuxLines); }
    Q_INVOKABLE void resetLineStatusStart() { m_lineStatus[StartLines].replace({}); }
    Q_INVOKABLE void resetLineStatusLap() { m_lineStatus[LapLines].replace({}); }
    Q_INVOKABLE void resetLineStatusStop() { m_lineStatus[StopLines].replace({}); }
    Q_INVOKABLE void resetLineStatusAux() { m_lineStatus[AuxLines].replace({}); }
    Q_INVOKABLE void resetAllLineStatus();
    Q_INVOKABLE void saveLinesStatus();
    void setLineLockSource(LineLockSource source);
    // Locks or releases the families on the device (the lock keys' state);
    // without a switch nothing is locked.
    using LineLockSwitch = std::function<void(LineFamily, bool locked)>;
    void setLineLockSwitch(LineLockSwitch lockSwitch);
    // Every family that holds a lap or start-to-stop line (1 to 61440).
    void setAllLinesLocked(bool locked);
    // Every family that holds the line.
    void setLineLocked(bool locked, int line);
    // Whether a locked family holds a lap or start-to-stop line (1 to 61440).
    bool isAnyLineLocked() const;
    // Whether a locked family holds the line (its logical channel).
    bool isLineLocked(int line) const;

    // Normally closed physical lines.
    Q_INVOKABLE bool getIsNormallyClosed(int index) const { return m_normallyClosed.value(index, false); }
    Q_INVOKABLE void setIsNormallyClosed(int index, bool value);
    Q_INVOKABLE void saveIsNormallyClosed();

    // The base lengths of the speed computations per logical channel; a
    // length of 0 removes the channel.
    Q_INVOKABLE uint getAverageSpeedLength(int index) const { return m_averageSpeedLengths.value(index, 0); }
    Q_INVOKABLE void setAverageSpeedLength(int index, uint value);
    Q_INVOKABLE uint getRadioSpeedLength(int index) const { return m_radioSpeedLengths.value(index, 0); }
    Q_INVOKABLE void setRadioSpeedLength(int index, uint value);
    // The lengths by ascending channel (the average-speed list leaves out
    // the length 65526), and the channels that have one.
    Q_INVOKABLE QVariantList getListAverageSpeedLength() const;
    Q_INVOKABLE QVariantList getListRadioSpeedLength() const;
    Q_INVOKABLE QVariantList getListAverageSpeedLogicalChannel() const;
    Q_INVOKABLE QVariantList getListRadioSpeedLogicalChannel() const;
    Q_INVOKABLE void resetAverageSpeedLength() { m_averageSpeedLengths.replace({}); }
    Q_INVOKABLE void resetRadioSpeedLength() { m_radioSpeedLengths.replace({}); }
    Q_INVOKABLE bool isExistAverageSpeedLength() const;
    Q_INVOKABLE bool isExistRadioSpeedLength() const;
    Q_INVOKABLE void saveAverageSpeedLeng();
    Q_INVOKABLE void saveRadioSpeedLeng();

    // Reference times by index (ticks, with their date where they have one).
    Q_INVOKABLE qlonglong getReferenceTimes(int index) const { return m_referenceTimes.value(index, 0); }
    Q_INVOKABLE void setReferenceTimes(int index, qlonglong value) { m_referenceTimes.insert(index, value); }
    // The whole table, as it was between two edits.
    QMap<int, qint64> referenceTimesTable() const { return m_referenceTimes.snapshot(); }
    // The text of the race's speed unit; empty for a unit without one.
    Q_INVOKABLE QString getSpeedString() const
    {
        static const char* const texts[] = {"m/s", "kmh", "mph", "knt"};
        const int unit = int(speedUnit());
        return unit >= 0 && unit < 4 ? QString::fromLatin1(texts[unit]) : QString();
    }
    // The times by ascending index.
    Q_INVOKABLE QVariantList getListReferenceTimes() const;
    // Element i becomes the time of index i + 1.
    Q_INVOKABLE void setListReferenceTimes(const QVariantList& list);
    Q_INVOKABLE void saveReferenceTimes();

    // The reference data per logical channel.
    QMap<int, ReferenceData> referenceDataTable() const { return m_referenceData.snapshot(); }
    void setReferenceData(int logicalChannel, const ReferenceData& data);
    bool hasReferenceData(int logicalChannel) const;
    // One map per channel: "LogicalChannel", "Time", "LowerGap", "UpperGap".
    Q_INVOKABLE QVariantList getListReferenceData() const;
    // Each element a list [channel, time, lowerGap, upperGap]; an element
    // of another form is passed over.
    Q_INVOKABLE void setListReferenceData(const QVariantList& list);
    Q_INVOKABLE void saveReferenceData();
    // Whether the impulse at ticks lies in the channel's reference window
    // (inclusive); true when the channel has no reference time.
    bool isInReferenceWindow(uint logicalChannel, qint64 ticks) const;

    // Whether a run counts for the total; a run without entry does not.
    Q_INVOKABLE bool getRunsForTotal(int run) const { return m_runsForTotal.value(run, false); }
    Q_INVOKABLE void setRunsForTotal(int run, bool value) { m_runsForTotal.insert(run, value); }
    // Runs 0 to 999 all get value.
    Q_INVOKABLE void resetRunsForTotal(bool value);
    // Only run counts.
    Q_INVOKABLE void resetRunForTotal(int run);
    // No run counts.
    Q_INVOKABLE void resetRunForTotal() { m_runsForTotal.replace({}); }
    Q_INVOKABLE QVariantList getListRunsForTotal() const;
    Q_INVOKABLE void saveRunsForTotal();

    // The four noise filters, saved together.
    Q_INVOKABLE void saveNoiseFilter();

    // Whether an input of the line-input pods feeds a logical channel; an
    // input the channel map does not list counts as feeding one.
    Q_INVOKABLE bool isQuellinDefined() const;

    // A starting switch of a stopwatch: no race is one.
    Q_INVOKABLE bool isAStopwatch() const { return false; }

    // Set while the running time of the athlete on course is refreshed on
    // the boards.
    bool runningTimeFlag() const { return m_runningTimeFlag.load(std::memory_order_relaxed); }
    void setRunningTimeFlag(bool value) { m_runningTimeFlag.store(value, std::memory_order_relaxed); }
    // Set while board 0 shows the running time of an athlete and may go on
    // refreshing it.
    bool raceBoardFlag() const { return m_raceBoardFlag.load(std::memory_order_relaxed); }
    void setRaceBoardFlag(bool value) { m_raceBoardFlag.store(value, std::memory_order_relaxed); }
    // Set by a rankings model each time it changed the ranking set by itself
    // (a single athlete's row written or removed after a result); the
    // readers of the ranking clear it when they have taken the change.
    bool rankingChangedFlag() const { return m_rankingChangedFlag.load(std::memory_order_relaxed); }
    void setRankingChangedFlag(bool value) { m_rankingChangedFlag.store(value, std::memory_order_relaxed); }

    // The two display flags of each track (1 to 4) that the board code
    // reads: set while a track's running time or result is on the boards.
    // Any thread; a track or flag out of range reads false and is not set.
    static constexpr int DisplayTracks = 4;
    bool displayFlag(int track, int flag) const
    {
        const int index = displayFlagIndex(track, flag);
        return index >= 0 && m_displayFlags[size_t(index)].load();
    }
    void setDisplayFlag(int track, int flag, bool value)
    {
        const int index = displayFlagIndex(track, flag);
        if (index >= 0)
            m_displayFlags[size_t(index)].store(value);
    }
    void clearDisplayFlags(int track)
    {
        setDisplayFlag(track, 1, false);
        setDisplayFlag(track, 2, false);
    }
    static int displayFlagIndex(int track, int flag)
    {
        const bool valid = track >= 1 && track <= DisplayTracks && (flag == 1 || flag == 2);
        return valid ? 2 * (track - 1) + flag - 1 : -1;
    }

    // The next starting-list entry to start automatically, as the service
    // thread last found it; null when none. Any thread.
    Entities::EntityPtr<Entities::StartingList> getNextAutoStart() const;
    void setNextAutoStart(const Entities::EntityPtr<Entities::StartingList>& entry);

    // Stores a synchronisation of the time base with the race. So far the
    // records are kept in memory.
    void addSynchronization(const Entities::EntityPtr<Entities::Synchronizatione>& synchronization);
    Entities::EntityList<Entities::Synchronizatione> synchronizations() const;

    // The time-to-beat state, written by the time-to-beat worker only and
    // drawn by the boards' time-to-beat pages. Where the last scan of the
    // real-time ranking stopped (1-based, normally the first row slower than
    // the running time; none: no state), the last row of the athlete's group
    // the running time has reached, the next one it can still beat and the
    // group's best.
    struct TimeToBeat
    {
        boost::optional<uint> timeToBeatPosition;
        Entities::EntityPtr<Entities::Ranking> lastBeatenRow;
        Entities::EntityPtr<Entities::Ranking> nextToBeatRow;
        Entities::EntityPtr<Entities::Ranking> bestRow;
    };
    // A copy taken under the state's lock, so that a page never sees a
    // state half written.
    TimeToBeat timeToBeat() const;
    void setTimeToBeat(const TimeToBeat& state);
    // A time-to-beat page starting asks for a fresh scan.
    void requestTimeToBeatReset();
    bool timeToBeatResetRequested() const;
    // The worker's end of a turn: when a reset was asked for, clears the
    // request and the state (without a redraw) and answers true.
    bool takeTimeToBeatReset();
    // The pages still to redraw after a change of the state; each page's
    // cyclic refresh takes one.
    int timeToBeatRedraws() const;
    void setTimeToBeatRedraws(int count);
    bool takeTimeToBeatRedraw();

signals:
    void idRaceChanged();
    void isGroupRunEnabledChanged();
    void lapToBeStopChanged();
    void isGroupModeChanged();
    void isForerunnerEnabledChanged(bool value);
    void rankingFormRunChanged();
    void rankingFormGroupChanged();
    void rankingFormLapNumberChanged();
    void rankingFormSpeedBaseChanged();
    void rankingFormBibNumberChanged();
    void rankingTypeChanged();
    void rankingSubTypeTimeChanged();
    void rankingSubTypeIntermediateChanged();
    void rankingSubTypeBibNumberChanged();
    void rankingSubTypeSpeedChanged();
    void rankingColorChanged();
    void startingListFormRunChanged();
    void disqualifiedFormTypeChanged();
    void speedMaxRangeChanged();
    void isMultibaseChanged();
    void isNormallyClosedChanged(int index, bool value);
    void penaltyPointVisualizationModeChanged();
    void timeToRefreshListViewChanged();
    void isNewRaceChanged();
    void displayboardNumberChanged();
    void isCreateNewEventAfterChangesChanged();
    void isDisplayEventLockedWithPopupChanged();
    void referenceTimeTypeChanged();
    void maxReferenceTimeChanged();
    void netDataReady(QString netData);
    void newSynchronization();
    void emulatorDisplayboardTypeChanged();
    void emulatorDisplayboardRowsChanged();
    void emulatorDisplayboardColumnsChanged();
    void emulatorDisplayboardZoomChanged();
    // Emitted by closeRace, in this order; the owner of the software timers
    // stops them on the first before closeRace goes on.
    void stopAllTimerSoftwareRequested();
    void closeFinished();
    // The race's models were created or deleted: the application tells the
    // user interface.
    void modelsReset();
    // The cyclic events of the application belong to the race while it runs.
    void stopCyclicEventsRequested();

private:
    // The steps of opening and closing (runningraceopen.cpp).
    void initDefaultTables();
    void attachOutputs(RunningRace* race);
    void createDevices();
    void addToRaceFiles();
    void refreshOutputsAfterOpening(bool isNew);
    void restoreStartLight();
    void stopStartLightAndBoards();
    void printRaceHeader();
    void printProgramName();
    void printForerunnerBanner();
    void createModels();
    void applyConfiguration();
    void startTimeToBeatWorker();
    void stopTimeToBeatWorker();
    void stopModelThreads();
    void stopProgramThreads();
    void deleteProgramObject();
    void clearProgramNames();
    void deleteDevices();
    void deleteModels();
    QString dateFormatString() const;
    // The parameters of the first race of another race database, read on a
    // connection of their own (runningracesettings.cpp).
    bool loadFromRaceDatabase(const QString& fileName);
    ImportedLists chooseImportedLists(OtherRaceFile& other, const QVariant& otherRace);

    template <typename T>
    void replaceOwned(std::unique_ptr<T>& slot, std::unique_ptr<T> object, std::initializer_list<const char*> names);
    void publishAs(const char* name, QObject* object);
    void removeProgramObjects();
    bool lineStatus(LineFamily family, int line) const { return m_lineStatus[family].value(line, false); }
    void setLineStatus(LineFamily family, int line, bool value) { m_lineStatus[family].insert(line, value); }
    QVariantList linesOf(LineFamily family) const;
    bool isFamilyLocked(LineFamily family) const;
    void lockFamily(LineFamily family, bool locked) const;
    ApplicationState applicationState() const;
    // The table keys and their texts (runningracesettings.cpp).
    void saveRunningRaceKeys(bool isXmlOrJsonFile);
    void loadRunningRaceKeys(const QVariant& idRace, bool fromSettingsFile);
    void loadRunningRaceTables(const QVariant& idRace);
    void loadRunScopedKeys(const QVariant& idRace, bool ownRows);
    void loadRealTimeRankingParameters(const QVariant& idRace);
    void saveProgramParameters();
    void loadProgramParameters(const QVariant& idRace);
    // Every device's keys, in the order they are stored.
    void saveDeviceParameters();
    void loadDeviceParameters(const QVariant& idRace);
    void saveProgramRunningState();
    // Stores the value without saving it or announcing it; true when it
    // changed.
    bool assignCurrentRun(uint run);
    bool assignIsForerunnerEnabled(bool value);

    QPointer<QQmlContext> m_rootContext;
    // What the race shows in its root context, by name.
    QHash<QString, QObject*> m_published;
    Entities::EntityPtr<Entities::Race> m_race;
    bool m_isOpen = false;
    bool m_threadsClosed = false;
    bool m_closingRace = false;
    QString m_configFile;
    bool m_printData = false;

    std::atomic<Qiv3Enum::PenaltyOrder> m_penaltyOrder{Qiv3Enum::PENALTY_DESC};
    mutable QMutex m_rankingFormGroupMutex;
    QString m_rankingFormGroup;

    std::atomic<bool> m_runningTimeFlag{false};
    std::atomic<bool> m_raceBoardFlag{false};
    std::atomic<bool> m_rankingChangedFlag{false};
    std::array<std::atomic<bool>, 2 * DisplayTracks> m_displayFlags{};

    QPointer<PrintOutput> m_printer;
    QPointer<SerialOutput> m_serial;
    QPointer<WeatherSource> m_clima;
    QPointer<PausableWorker> m_serviceThread;
    RaceSettings m_settings;
    // Parameter sends still running on the pool: the race waits for them
    // before it goes. Shared with the jobs, so the last job can still
    // signal the end after the race stopped waiting.
    struct PendingSends
    {
        QMutex mutex;
        QWaitCondition done;
        int running = 0;
    };
    const QSharedPointer<PendingSends> m_pendingSends = QSharedPointer<PendingSends>::create();
    void waitForPendingSends();
    mutable QMutex m_applicationStateMutex;
    ApplicationState m_applicationState;

    std::atomic<bool> m_isForerunnerEnabled{false};
    std::atomic<int> m_displayboardNumber{1};
    std::atomic<Qiv3Enum::EmulatorDisplayboardType> m_emulatorDisplayboardType{Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA};
    std::atomic<int> m_emulatorDisplayboardRows{1};
    std::atomic<int> m_emulatorDisplayboardColumns{1};
    std::atomic<float> m_emulatorDisplayboardZoom{1.0F};
    QPointer<QObject> m_prgForm;

    // The per-channel tables the workers read while the user interface edits
    // them.
    GuardedTable<int, qint64> m_holdoffTimes;
    GuardedTable<int, bool> m_lineStatus[AuxLines + 1];
    GuardedTable<int, bool> m_normallyClosed;
    GuardedTable<int, uint> m_averageSpeedLengths;
    GuardedTable<int, uint> m_radioSpeedLengths;
    GuardedTable<int, qint64> m_referenceTimes;
    GuardedTable<int, ReferenceData> m_referenceData;
    GuardedTable<int, bool> m_runsForTotal;
    // Serialises the read-modify-write edits of the channel map, which the
    // race's base keeps and hands out whole.
    QMutex m_channelMapEditMutex;
    mutable QMutex m_lineLockSourceMutex;
    LineLockSource m_lineLockSource;
    LineLockSwitch m_lineLockSwitch;

    mutable QMutex m_nextAutoStartMutex;
    Entities::EntityPtr<Entities::StartingList> m_nextAutoStart;
    Entities::EntityList<Entities::Synchronizatione> m_synchronizations;

    mutable QMutex m_timeToBeatMutex;
    TimeToBeat m_timeToBeat;
    bool m_timeToBeatResetRequested = false;
    mutable QMutex m_timeToBeatRedrawMutex;
    int m_timeToBeatRedraws = 0;
};

} // namespace Kx::Qiv3::UI
