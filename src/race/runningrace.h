#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/guardedvalue.h"
#include "events/racestate.h"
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
#include <QVector>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QQmlContext;

namespace Kx::Qiv3::UI {

class DisplayboardList;
class ModemLink;
class StartLight;
class RaceParametersExchange;

// An object the race owns: its getter, and its setter, which publishes the
// new object under the slot's context property names (a null object
// withdraws them) before it deletes the object held before. The setters are
// defined with KX_RACE_OWNED_SLOT in runningrace.cpp, where the types are
// complete.
#define KX_RACE_OWNED_AS(Type, getter, setter, ...)                                                     \
public:                                                                                                  \
    Type* getter() const __VA_ARGS__ { return m_##getter.get(); }                                        \
    void setter(std::unique_ptr<Type> object);                                                           \
                                                                                                         \
private:                                                                                                 \
    std::unique_ptr<Type> m_##getter;
#define KX_RACE_OWNED(Type, getter, setter) KX_RACE_OWNED_AS(Type, getter, setter)
// An owned object whose getter the race state declares for the folders below
// the race.
#define KX_RACE_OWNED_SERVED(Type, getter, setter) KX_RACE_OWNED_AS(Type, getter, setter, override)

// The open race. The application object holds it in a shared pointer, null
// while no race is open, publishes it to the user interface as
// "currentRace" and hands its parameters (the base class: precision,
// rounding, program type, channel map, ...) to the core context. It owns
// the race's program object, list models and devices and publishes each of
// them in its root context; what it published it withdraws before the
// object goes. Opening and closing a race create and delete them.
class RunningRace : public RaceState
{
    Q_OBJECT

    // The parameters whose setters have effects (racesetters.cpp); their
    // values live in the race state.
    Q_PROPERTY(uint currentRun READ currentRun WRITE setCurrentRun NOTIFY currentRunChanged)
    Q_PROPERTY(int displayboardNumber READ displayboardNumber WRITE setDisplayboardNumber
                   NOTIFY displayboardNumberChanged)
    Q_PROPERTY(Qiv3Enum::EmulatorDisplayboardType emulatorDisplayboardType READ emulatorDisplayboardType
                   WRITE setEmulatorDisplayboardType NOTIFY emulatorDisplayboardTypeChanged)
    Q_PROPERTY(int emulatorDisplayboardRows READ emulatorDisplayboardRows WRITE setEmulatorDisplayboardRows
                   NOTIFY emulatorDisplayboardRowsChanged)
    Q_PROPERTY(int emulatorDisplayboardColumns READ emulatorDisplayboardColumns WRITE setEmulatorDisplayboardColumns
                   NOTIFY emulatorDisplayboardColumnsChanged)
    Q_PROPERTY(float emulatorDisplayboardZoom READ emulatorDisplayboardZoom WRITE setEmulatorDisplayboardZoom
                   NOTIFY emulatorDisplayboardZoomChanged)

    // The race's list models, devices, program object and time-to-beat
    // worker; null until given (runningrace.cpp has their context names).
    // The program object (below) comes last, so that it goes first: its
    // workers use the models and the devices.
    KX_RACE_OWNED_SERVED(AthletesListModelEx, athletesModel, setAthletesModel)
    KX_RACE_OWNED_SERVED(EventsListModelEx, eventsModel, setEventsModel)
    KX_RACE_OWNED_SERVED(GroupsListModelEx, groupsModel, setGroupsModel)
    KX_RACE_OWNED_SERVED(GroupBibsListModelEx, groupBibsModel, setGroupBibsModel)
    KX_RACE_OWNED_SERVED(StartingListsListModelEx, startingListModel, setStartingListModel)
    // The entries still to start.
    KX_RACE_OWNED_SERVED(StartingListsListModelEx, nextStartingListModel, setNextStartingListModel)
    KX_RACE_OWNED_SERVED(RunDefinitionsListModelEx, runDefinitionsModel, setRunDefinitionsModel)
    KX_RACE_OWNED_SERVED(RankingsListModelEx, realTimeRankingModel, setRealTimeRankingModel)
    KX_RACE_OWNED_SERVED(RankingsListModelEx, rankingModel, setRankingModel)
    KX_RACE_OWNED_SERVED(PointsListModelEx, pointsModel, setPointsModel)
    KX_RACE_OWNED_SERVED(ResultsListModel, resultsModel, setResultsModel)
    // Only in a swimming race: the results of the swimming edit page.
    KX_RACE_OWNED_SERVED(ResultsListModel, editResultsModel, setEditResultsModel)
    // Only with a single-start or PC-online program.
    KX_RACE_OWNED_SERVED(NextTosListModelEx, nextToModel, setNextToModel)

public:
    // The models above as the code below them uses them
    // (runningrace.cpp).
    GroupLookup* groupLookup() const override;
    StartingListLookup* startingListLookup() const override;
    StartingListLookup* nextStartingListLookup() const override;
    PointsLookup* pointsLookup() const override;
    RankingRefresh* realTimeRankingRefresh() const override;
    ResultsFeed* resultsFeed() const override;

    // ---- The race's outputs, as the folders below the output folders see
    // them: interfaces of events/ that the output folders implement ----
    // The displayboards, the link to the other devices, the start light, the
    // GSM modem and the output folders' list models: the race owns them.
    KX_RACE_OWNED_SERVED(BoardOutput, displayboard, setDisplayboard)
    KX_RACE_OWNED_SERVED(DeviceLink, net, setNet)
    KX_RACE_OWNED(StartLight, sema, setSema)
    KX_RACE_OWNED(ModemLink, modem, setModem)
    KX_RACE_OWNED(DisplayboardList, displayboardsModel, setDisplayboardsModel)
    KX_RACE_OWNED(QObject, availableDisplayboardsModel, setAvailableDisplayboardsModel)
    KX_RACE_OWNED(QObject, qivNetListModel, setQivNetListModel)

public:
    // The application's printer and serial lines; the race does not own
    // them.
    PrintOutput* printer() const override;
    SerialOutput* serial() const override;
    void setOutputs(PrintOutput* printer, SerialOutput* serial);
    // The application's weather station; null when there is none.
    WeatherSource* clima() const override;
    void setClima(WeatherSource* clima);
    // ---- end of the race's outputs ----

    KX_RACE_OWNED_SERVED(TimeToBeatThread, timeToBeatWorker, setTimeToBeatWorker)

public:
    // One automatic-start sequence of the race: bibs from first to last,
    // increment apart, in a run, started at a time of day (ticks with their
    // date) and interval ticks apart; an absent value is not set.
    struct AutostartSequence
    {
        boost::optional<uint> firstBib;
        boost::optional<uint> lastBib;
        int increment = 0;
        boost::optional<qint64> startTime;
        boost::optional<qint64> interval;
        uint run = 0;
    };
    // The race's sequences, in their order; any thread.
    QVector<AutostartSequence> autostartSequences() const { return m_autostartSequences.get(); }
    void setAutostartSequences(QVector<AutostartSequence> sequences)
    {
        m_autostartSequences.set(std::move(sequences));
    }

private:
    GuardedValue<QVector<AutostartSequence>> m_autostartSequences;

    // --- The race's timing program ---
public:
    // The race's one program object (the single-start one serves single and
    // group start); null while it runs no program. The code below the
    // programs asks it for the rules in which they differ; a program's own
    // page or worker reaches its concrete class through prgs/programof.h.
    TimingProgram* program() const override { return m_program.get(); }
    // Publishes the program under its context names (TimingProgram::
    // contextNames) after the program held before has been withdrawn, then
    // deletes that one; null leaves the race without a program.
    void setProgram(std::unique_ptr<TimingProgram> program);

private:
    std::unique_ptr<TimingProgram> m_program;
    // --- End of the race's timing program ---

public:
    explicit RunningRace(QObject* parent = nullptr);
    // The race the operator opens: a recalled one, or one just created. Its
    // objects are published in rootContext.
    RunningRace(QQmlContext* rootContext, const Entities::EntityPtr<Entities::Race>& race, bool isNew,
                QObject* parent = nullptr);
    ~RunningRace() override;

    // The two-letter code of the race's program; empty when it has none.
    QString programCode() const;

    // The names the race publishes itself and its objects under (the list
    // null-terminated); they read null while no race is open.
    static constexpr const char* PublishedName = "currentRace";
    static const char* const ownedObjectNames[];

    // Publishes the race under PublishedName in its root context; the
    // application does so when it makes the race the open one.
    void publish();
    // Takes the race and every object it published back from the user
    // interface, each name only while it still shows the race's object. The
    // destructor withdraws what is still published.
    void withdraw();

    // Opens the race (RaceLifecycle): its devices, program object,
    // models and time-to-beat worker; a recalled race reads its parameters
    // back, a new one stores its program's. configFile names a settings file
    // or another race database whose parameters the race takes over (none:
    // empty); printData allows the race header on the printer.
    void openRace(const QString& configFile, bool printData);
    QString configFile() const { return m_configFile; }
    // Stops the race's own workers; a second call does nothing.
    void closeThreads();
    bool threadsClosed() const { return m_threadsClosed; }
    // Ends the race: saves its parameters, deletes its program object,
    // devices and models (each withdrawn from the user interface first), asks
    // for the software timers to be stopped and, last, whatever failed
    // before, announces that its close has finished.
    void closeRace();

    // Creates and publishes the program object of the race's program code,
    // after the one held before has been withdrawn and deleted; the race
    // takes the code's program type, and group mode for group start. A code
    // of no program leaves the race without a program and NoProgramType.
    void createProgramObject();

    // The race's settings store, and the lock held while the race's
    // parameters are loaded or saved as a whole.
    RaceSettings& settings() { return m_settings; }
    QRecursiveMutex& parametersMutex() { return m_settings.parametersMutex(); }

    // Whether the edition that runs delays the radio's B impulses.
    bool isVersionWithRadioDelay() const;

    // The application's service thread, which some changes pause; null
    // when there is none.
    PausableWorker* serviceThread() const override;
    void setServiceThread(PausableWorker* worker);



    // --- The properties whose setters do more than store (racesetters.cpp) ---

    // Saves the run, follows it in the ranking and starting-list forms,
    // redoes the real-time ranking and moves the next-starting list.
    void setCurrentRun(uint run);
    // Saves the mode and announces it on the boards and the printer (not
    // while the race is being recovered).
    void setIsForerunnerEnabled(bool value) override;
    void setDisplayboardNumber(int value);
    void setEmulatorDisplayboardType(Qiv3Enum::EmulatorDisplayboardType value);
    void setEmulatorDisplayboardRows(int value);
    void setEmulatorDisplayboardColumns(int value);
    void setEmulatorDisplayboardZoom(float value);

    // The form of the open program's page; the race owns it (the user
    // interface never deletes it) and deletes the one it held before.
    Q_INVOKABLE void setPrgForm(QObject* form);
    QObject* prgForm() const { return m_prgForm.data(); }
    bool showPenaltyInRanking(int run) const override;

    // --- The settings store ---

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

    // --- Every parameter at once (RaceParametersStore) ---
    Q_INVOKABLE bool saveRaceParameters(const QString& fileName = QString());
    Q_INVOKABLE bool exportConfiguration(const QString& fileName);
    Q_INVOKABLE static QString configurationFileName(const QString& fileName);

    // --- Exchange with linked devices (RaceParametersExchange) ---
    QString getJsonRaceParameters(bool completeParameters, bool framed);
    static QString convertToJSonString(const QString& section, const QJsonObject& parameters, bool framed);
    Q_INVOKABLE void sendNetData(bool completeParameters = false, bool force = false);
    void convertJSonArray(const QString& section, const QJsonArray& array);

    // --- The race's own keys and tables (RaceParametersStore) ---
    Q_INVOKABLE void saveRunningRaceParameters(bool isXmlOrJsonFile = false);
    Q_INVOKABLE void saveRealTimeRankingParameters();
    // The displayboard's options, after its settings page changed them.
    Q_INVOKABLE void saveDisplayboardParameters();
    // The start light's settings and sequences, after its pages changed them.
    Q_INVOKABLE void saveSemaParameters();
    // The printer's options, the serial lines' settings and the modem's,
    // after their pages changed them.
    Q_INVOKABLE void savePrinterParameters();
    Q_INVOKABLE void saveSerialParameters();
    Q_INVOKABLE void saveModemParameters();
    // The race's name, as the pages title it.
    Q_INVOKABLE QString raceName() const;
    // The settings of the race that the programs keep among theirs: the
    // laps to the stop, and the delay of the second radio family (read only
    // by a version with that delay; none otherwise).
    void saveLapToBeStop();
    void loadLapToBeStop(const QVariant& idRace, uint defaultLaps);
    void saveRadioDelay(qlonglong delay);
    boost::optional<qlonglong> loadRadioDelay(const QVariant& idRace);

    // --- Loading every parameter at once (RaceParametersStore) ---
    Q_INVOKABLE bool loadRaceParameters(const QString& fileName = QString());
    Q_INVOKABLE bool importConfiguration(const QString& fileName);
    Q_INVOKABLE bool checkToImportConfiguration(const QString& fileName);

    // --- Saving the per-channel tables (LineTables) ---
    Q_INVOKABLE bool importReferenceData(int bibNumber, int run, int seconds);
    Q_INVOKABLE void saveLinesAssignment();
    Q_INVOKABLE void setHoldoffTimesManuals(qlonglong holdoffMillis);
    Q_INVOKABLE void setHoldoffTimesTubes(qlonglong holdoffMillis);
    Q_INVOKABLE void saveHoldoffTimes();
    Q_INVOKABLE void saveLinesStatus();
    Q_INVOKABLE void saveIsNormallyClosed();
    Q_INVOKABLE void saveAverageSpeedLeng();
    Q_INVOKABLE void saveRadioSpeedLeng();
    Q_INVOKABLE void saveReferenceTimes();
    Q_INVOKABLE void saveReferenceData();
    Q_INVOKABLE void saveRunsForTotal();
    Q_INVOKABLE void saveNoiseFilter();

signals:
    void netDataReady(QString netData);
    // Emitted by closeRace, before closeFinished; the owner of the software
    // timers stops them on it before closeRace goes on.
    void stopAllTimerSoftwareRequested();
    // The race's models were created or deleted: the application tells the
    // user interface.
    void modelsReset();
    // The cyclic events of the application belong to the race while it runs.
    void stopCyclicEventsRequested();

protected:
    // Tells the program's workers of the changed event.
    void serveEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                           bool notifyWorker) override;

private:
    // The concerns that work on the race's slots, tables and flags.
    friend class DeviceSettings;
    friend class LineTables;
    friend class RaceLifecycle;
    friend class RaceParametersExchange;
    friend class RaceParametersStore;

    template <typename T>
    void replaceOwned(std::unique_ptr<T>& slot, std::unique_ptr<T> object, std::initializer_list<const char*> names);
    void publishAs(const QString& key, QObject* object);
    void removeProgramObjects();

    QPointer<QQmlContext> m_rootContext;
    // What the race shows in its root context, by name.
    QHash<QString, QObject*> m_published;
    bool m_threadsClosed = false;
    bool m_closingRace = false;
    QString m_configFile;
    bool m_printData = false;

    QPointer<PrintOutput> m_printer;
    QPointer<SerialOutput> m_serial;
    QPointer<WeatherSource> m_clima;
    QPointer<PausableWorker> m_serviceThread;
    RaceSettings m_settings;
    // The race waits for its parameter sends still running before it goes.
    const std::unique_ptr<RaceParametersExchange> m_exchange;
    QPointer<QObject> m_prgForm;

public:
    // The race setting the current run is kept under; the programs that
    // keep their own numbers store it under the same name.
    static inline const QString CurrentRunKey = QStringLiteral("CurrentRun");
};

} // namespace Kx::Qiv3::UI
