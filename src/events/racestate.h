#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/guardedtable.h"
#include "events/raceproperty.h"

#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>

namespace Kx::Qiv3::UI {

class AthletesListModelEx;
class WeatherSource;
class EventsListModelEx;
class GroupBibsListModelEx;
class GroupLookup;
class GroupsListModelEx;
class NextTosListModelEx;
class PausableWorker;
class PointsListModelEx;
class PointsLookup;
class PrintOutput;
class DeviceLink;
class RankingRefresh;
class RankingsListModelEx;
class ResultsFeed;
class ResultsListModel;
class RunDefinitionsListModelEx;
class BoardOutput;
class SerialOutput;
class StartingListLookup;
class StartingListsListModelEx;
class TimeToBeatThread;
class TimingProgram;

// The state of the open race that the event handler, the race-data models
// and the rankings read and write: its parameters, the per-channel tables,
// the flags the workers share, the next automatic start, the time-to-beat
// state and the line locks. The running race (race/runningrace.h) is made of
// it and adds what opens, closes, stores and publishes the race; the folders
// below it see the open race as this class only. Its properties reach the
// user interface as properties of "currentRace".
class RaceState : public RaceParameters
{
    Q_OBJECT

    // The forerunner mode; its signal carries the value, so that the
    // property is declared here, where the signal is, and the running race
    // serves its setter.
    Q_PROPERTY(bool isForerunnerEnabled READ isForerunnerEnabled WRITE setIsForerunnerEnabled
                   NOTIFY isForerunnerEnabledChanged)
    // The race's parameters beside those of its base (timePrecision,
    // timeRounding, isIaafRule, isOnlySeconds, pointPrecision, currentRun and
    // displayMode), with the values a race starts with.
    KX_RACE_PLAIN_PROPERTY(bool, isExitProgram, setIsExitProgram, false)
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
    KX_RACE_PROPERTY(bool, isCreateNewEventAfterChanges, setIsCreateNewEventAfterChanges, false,
                     isCreateNewEventAfterChangesChanged)
    KX_RACE_PROPERTY(bool, isDisplayEventLockedWithPopup, setIsDisplayEventLockedWithPopup, false,
                     isDisplayEventLockedWithPopupChanged)


public:
    // Sets the laps without announcing them: a preset, which the screens
    // read when they show.
    void presetLapToBeStop(uint laps) { m_lapToBeStop.store(laps, std::memory_order_relaxed); }
    // The families a line can belong to for locking, in the order the lock
    // queries walk them.
    enum LineFamily {
        StartLines,
        LapLines,
        StopLines,
        AuxLines
    };
    static constexpr std::array<LineFamily, 4> LineFamilies{StartLines, LapLines, StopLines, AuxLines};
    // Whether the lines of a family are locked now. The lock keys keep that
    // on the device (the system hardware object), which the application
    // hands in; without a source no family is locked.
    using LineLockSource = std::function<bool(LineFamily)>;
    // Locks or releases the families on the device (the lock keys' state);
    // without a switch nothing is locked.
    using LineLockSwitch = std::function<void(LineFamily, bool locked)>;

    // The reference time of a logical channel and the window around it, in
    // whole seconds before and after; 0 is no bound.
    struct ReferenceData
    {
        qint64 time = 0;
        qint64 lowerGap = 0;
        qint64 upperGap = 0;
    };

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

    explicit RaceState(QObject* parent = nullptr);
    RaceState(const Entities::EntityPtr<Entities::Race>& race, bool isNew, QObject* parent = nullptr);
    ~RaceState() override;

    // The open race (CoreContext::openRace); null when none is open or what
    // the core context holds is no race state. Any thread.
    static QSharedPointer<RaceState> current();

    Entities::EntityPtr<Entities::Race> race() const { return m_race; }
    QVariant idRace() const;
    bool isOpen() const { return m_isOpen.load(); }
    // The race's opening is under way: its parameters, program and models
    // are being made, and the opening binds its outputs once at its end.
    bool isOpening() const { return m_isOpening.load(); }

    void setApplicationState(ApplicationState state);
    // Whether the race is being reopened after an unclean shut-down.
    bool isRaceRecovery() const
    {
        const ApplicationState state = applicationState();
        return state.isRaceRecovery && state.isRaceRecovery();
    }

    // Which penalties lead when an athlete's best runs are chosen for the
    // total (Entities::sortRunEntries).
    Qiv3Enum::PenaltyOrder penaltyOrder() const { return m_penaltyOrder.load(std::memory_order_relaxed); }
    void setPenaltyOrder(Qiv3Enum::PenaltyOrder order) { m_penaltyOrder.store(order, std::memory_order_relaxed); }

    QString rankingFormGroup() const;
    void setRankingFormGroup(const QString& value);

    // The parameters whose setters do more than store: the running race
    // declares their properties and setters (racesetters.cpp).
    bool isForerunnerEnabled() const { return m_isForerunnerEnabled.load(std::memory_order_relaxed); }
    // Stores and announces the mode; the running race also saves it and
    // tells the boards and the printer.
    virtual void setIsForerunnerEnabled(bool value);
    int displayboardNumber() const { return m_displayboardNumber.load(std::memory_order_relaxed); }
    Qiv3Enum::EmulatorDisplayboardType emulatorDisplayboardType() const
    {
        return m_emulatorDisplayboardType.load(std::memory_order_relaxed);
    }
    int emulatorDisplayboardRows() const { return m_emulatorDisplayboardRows.load(std::memory_order_relaxed); }
    int emulatorDisplayboardColumns() const { return m_emulatorDisplayboardColumns.load(std::memory_order_relaxed); }
    float emulatorDisplayboardZoom() const { return m_emulatorDisplayboardZoom.load(std::memory_order_relaxed); }

    // Tells the workers of the open race's program that an event was stored,
    // edited or annulled outside them, through their mailboxes; in single
    // and group start it also withdraws the rankings and board commands of an
    // annulled or disqualified finish (unless keepRunningDisplayboard, the
    // board commands stay). Programs other than single and group start are
    // told only with notifyWorker. Does nothing while no race is open; the
    // open race serves it (serveEventChanged).
    static void notifyEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                   bool notifyWorker);

    // --- The race's list models and its time-to-beat worker: the running
    // race owns them; null until given and in a race state of its own ---
    virtual EventsListModelEx* eventsModel() const { return nullptr; }
    virtual AthletesListModelEx* athletesModel() const { return nullptr; }
    virtual GroupsListModelEx* groupsModel() const { return nullptr; }
    virtual GroupBibsListModelEx* groupBibsModel() const { return nullptr; }
    virtual StartingListsListModelEx* startingListModel() const { return nullptr; }
    virtual StartingListsListModelEx* nextStartingListModel() const { return nullptr; }
    virtual RunDefinitionsListModelEx* runDefinitionsModel() const { return nullptr; }
    virtual RankingsListModelEx* realTimeRankingModel() const { return nullptr; }
    virtual RankingsListModelEx* rankingModel() const { return nullptr; }
    virtual PointsListModelEx* pointsModel() const { return nullptr; }
    virtual ResultsListModel* resultsModel() const { return nullptr; }
    virtual ResultsListModel* editResultsModel() const { return nullptr; }
    virtual NextTosListModelEx* nextToModel() const { return nullptr; }
    virtual TimeToBeatThread* timeToBeatWorker() const { return nullptr; }

    // --- The same models as the code of this folder and the race data use
    // them: through the interfaces of this folder, which the models
    // implement; null until given and in a race state of its own ---
    virtual GroupLookup* groupLookup() const { return nullptr; }
    virtual StartingListLookup* startingListLookup() const { return nullptr; }
    virtual StartingListLookup* nextStartingListLookup() const { return nullptr; }
    virtual PointsLookup* pointsLookup() const { return nullptr; }
    virtual RankingRefresh* realTimeRankingRefresh() const { return nullptr; }
    virtual ResultsFeed* resultsFeed() const { return nullptr; }

    // --- The program objects and outputs the folders below the programs
    // still reach through the race; the running race serves them. The
    // program and output interfaces take their place. ---
    // The race's timing program; null while the race runs none.
    virtual TimingProgram* program() const { return nullptr; }
    // Whether the rankings of the run show penalties.
    Q_INVOKABLE virtual bool showPenaltyInRanking(int run) const;
    virtual BoardOutput* displayboard() const { return nullptr; }
    virtual DeviceLink* net() const { return nullptr; }
    virtual PrintOutput* printer() const { return nullptr; }
    virtual SerialOutput* serial() const { return nullptr; }
    virtual WeatherSource* clima() const { return nullptr; }
    virtual PausableWorker* serviceThread() const { return nullptr; }
    // --- End of what the program and output interfaces take over ---

    // --- The per-channel tables ---
    // The user interface edits them, the event handler and the program
    // workers read them: each table is read whole, as it was between two
    // edits (guardedtable.h). Setters change memory only; the running race
    // saves each table.

    // Physical channel -> logical channel.
    Q_INVOKABLE uint getPhysic2Logic(int index) const;
    Q_INVOKABLE void setPhysic2Logic(int index, uint value);
    // [QSTART, QSTOP, the other logical channels in use, ascending]; no
    // QSTOP in vintage-cars races.
    Q_INVOKABLE QVariantList getListPhysic2Logic() const;

    // Hold-off per physical channel, kept in ticks, set and read in ms by
    // logical channel.
    QMap<int, qint64> holdoffTable() const { return m_holdoffTimes.snapshot(); }
    qint64 holdoffTicks(int physicalChannel) const { return m_holdoffTimes.value(physicalChannel, 0); }
    void resetHoldoffTimes();
    Q_INVOKABLE void setHoldoffTimes(uint logicalChannel, qlonglong holdoffMillis);
    void setMinimumRadioHoldoffTimes();
    // The physical channels first to last (bounded to the table) get that
    // hold-off, in ticks.
    void setHoldoffTicks(int firstPhysical, int lastPhysical, qint64 ticks);
    Q_INVOKABLE qlonglong getHoldoffTimes(uint logicalChannel) const;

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
    void setLineLockSource(LineLockSource source);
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

    // Reference times by index (ticks, with their date where they have one).
    Q_INVOKABLE qlonglong getReferenceTimes(int index) const { return m_referenceTimes.value(index, 0); }
    Q_INVOKABLE void setReferenceTimes(int index, qlonglong value) { m_referenceTimes.insert(index, value); }
    // The whole table, as it was between two edits.
    QMap<int, qint64> referenceTimesTable() const { return m_referenceTimes.snapshot(); }
    // The text of the race's speed unit; empty for a unit without one.
    Q_INVOKABLE QString getSpeedString() const;
    // The times by ascending index.
    Q_INVOKABLE QVariantList getListReferenceTimes() const;
    // Element i becomes the time of index i + 1.
    Q_INVOKABLE void setListReferenceTimes(const QVariantList& list);

    // The reference data per logical channel.
    QMap<int, ReferenceData> referenceDataTable() const { return m_referenceData.snapshot(); }
    void setReferenceData(int logicalChannel, const ReferenceData& data);
    bool hasReferenceData(int logicalChannel) const;
    // One map per channel: "LogicalChannel", "Time", "LowerGap", "UpperGap".
    Q_INVOKABLE QVariantList getListReferenceData() const;
    // Each element a list [channel, time, lowerGap, upperGap]; an element
    // of another form is passed over.
    Q_INVOKABLE void setListReferenceData(const QVariantList& list);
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

    // Whether an input of the line-input pods feeds a logical channel; an
    // input the channel map does not list counts as feeding one.
    Q_INVOKABLE bool isQuellinDefined() const;

    // A starting switch of a stopwatch: no race is one.
    Q_INVOKABLE bool isAStopwatch() const { return false; }

    // Set while the first showing of a new race's program page has not yet
    // begun its timing; the program (or its worker) clears it.
    bool isNewRaceEntry() const { return m_isNewRaceEntry.load(std::memory_order_relaxed); }
    void setIsNewRaceEntry(bool value) { m_isNewRaceEntry.store(value, std::memory_order_relaxed); }
    // Set while the running time of the athlete on course is refreshed on
    // the boards.
    bool runningTimeFlag() const { return m_runningTimeFlag.load(std::memory_order_relaxed); }
    void setRunningTimeFlag(bool value) { m_runningTimeFlag.store(value, std::memory_order_relaxed); }
    // Set while board 0 shows the running time of an athlete and may go on
    // refreshing it.
    bool raceBoardFlag() const { return m_raceBoardFlag.load(std::memory_order_relaxed); }
    void setRaceBoardFlag(bool value) { m_raceBoardFlag.store(value, std::memory_order_relaxed); }
    // Set when boards that are re-enabled are to come back blank: what
    // the program stands at is not shown again.
    bool boardResendForbidden() const { return m_boardResendForbidden.load(std::memory_order_relaxed); }
    void setBoardResendForbidden(bool value) { m_boardResendForbidden.store(value, std::memory_order_relaxed); }
    // The same for board set 1, the second track of the dual-lane programs.
    bool secondTrackBoardFlag() const { return m_secondTrackBoardFlag.load(std::memory_order_relaxed); }
    void setSecondTrackBoardFlag(bool value) { m_secondTrackBoardFlag.store(value, std::memory_order_relaxed); }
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

    // A copy of the time-to-beat state taken under the state's lock, so that
    // a page never sees a state half written.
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
    void newSynchronization();
    void emulatorDisplayboardTypeChanged();
    void emulatorDisplayboardRowsChanged();
    void emulatorDisplayboardColumnsChanged();
    void emulatorDisplayboardZoomChanged();
    // Emitted when the race has been closed (closeRace), last.
    void closeFinished();

protected:
    ApplicationState applicationState() const;
    void setOpen(bool open) { m_isOpen.store(open); }
    void setOpening(bool opening) { m_isOpening.store(opening); }
    // Stores the run without saving it (a change is announced, as the
    // screens follow the run); true when it changed.
    bool assignCurrentRun(uint run);
    bool assignIsForerunnerEnabled(bool value);
    // The ranking and starting-list forms follow the run quietly: the run's
    // own signal tells the pages.
    void followRunInForms(uint run);
    // The wired inputs (below the radio) whose logical channel is odd
    // (manual lines) or even (tube lines) get the hold-off.
    void setWiredHoldoff(qlonglong holdoffMillis, bool oddChannels);
    // What notifyEventChanged asks of the open race; a race state of its own
    // has no program to tell.
    virtual void serveEventChanged(const QSharedPointer<Entities::Event>& event, bool keepRunningDisplayboard,
                                   bool notifyWorker);

    std::atomic<int> m_displayboardNumber{1};
    std::atomic<Qiv3Enum::EmulatorDisplayboardType> m_emulatorDisplayboardType{Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA};
    std::atomic<int> m_emulatorDisplayboardRows{1};
    std::atomic<int> m_emulatorDisplayboardColumns{1};
    std::atomic<float> m_emulatorDisplayboardZoom{1.0F};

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

private:
    bool lineStatus(LineFamily family, int line) const { return m_lineStatus[family].value(line, false); }
    void setLineStatus(LineFamily family, int line, bool value) { m_lineStatus[family].insert(line, value); }
    QVariantList linesOf(LineFamily family) const;
    bool isFamilyLocked(LineFamily family) const;
    void lockFamily(LineFamily family, bool locked) const;

    Entities::EntityPtr<Entities::Race> m_race;
    std::atomic<bool> m_isOpen{false};
    std::atomic<bool> m_isOpening{false};
    mutable QMutex m_applicationStateMutex;
    ApplicationState m_applicationState;

    std::atomic<Qiv3Enum::PenaltyOrder> m_penaltyOrder{Qiv3Enum::PENALTY_DESC};
    mutable QMutex m_rankingFormGroupMutex;
    QString m_rankingFormGroup;
    std::atomic<bool> m_isForerunnerEnabled{false};

    std::atomic<bool> m_runningTimeFlag{false};
    std::atomic<bool> m_isNewRaceEntry{false};
    std::atomic<bool> m_raceBoardFlag{false};
    std::atomic<bool> m_secondTrackBoardFlag{false};
    std::atomic<bool> m_boardResendForbidden{false};
    std::atomic<bool> m_rankingChangedFlag{false};
    std::array<std::atomic<bool>, 2 * DisplayTracks> m_displayFlags{};

    mutable QMutex m_lineLockSourceMutex;
    LineLockSource m_lineLockSource;
    LineLockSwitch m_lineLockSwitch;

    mutable QMutex m_nextAutoStartMutex;
    Entities::EntityPtr<Entities::StartingList> m_nextAutoStart;
    // Filled where the race opens and where the clock is synchronized.
    mutable QMutex m_synchronizationsMutex;
    Entities::EntityList<Entities::Synchronizatione> m_synchronizations;

    mutable QMutex m_timeToBeatMutex;
    TimeToBeat m_timeToBeat;
    bool m_timeToBeatResetRequested = false;
    mutable QMutex m_timeToBeatRedrawMutex;
    int m_timeToBeatRedraws = 0;
};

} // namespace Kx::Qiv3::UI
