#pragma once

#include "core/entities/entityptr.h"
#include "core/swenum.h"
#include "events/guardedtable.h"
#include "events/raceproperty.h"
#include "events/swimmingrules.h"
#include "prgs/programframe/programframe.h"
#include "prgs/swimming/swimmingmenupage.h"
#include "race/settingkey.h"

#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QVariant>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class RunDefinitionsListModelEx;
class SwimmingThread;

// The program object of swimming races (rowing and climbing too): the
// race's settings of the lanes, the lane and bib operations of the pages,
// the texts and distances they show, the rearm gauge and the running time.
// It follows the program frame; its worker, SwimmingThread, keeps the race
// memory (the heats and their lanes), which this object reads and writes
// only through the worker's locked accessors.
//
// Threads: the object lives on the user-interface thread; the serial input
// sets bibs from its own; the status and running-time callbacks run on
// cyclic task threads.
class PrgSwimming : public ProgramFrame, public SwimmingRules
{
    Q_OBJECT

    // The variant of the sport (6 and 7 rowing, 8 climbing).
    KX_RACE_PROPERTY(SWEnum::Configuration, configuration, setConfiguration, SWEnum::CONFIGURAZIONE_MANUALE,
                     configurationChanged)
    // The meeting's sessions are configured.
    KX_RACE_PLAIN_PROPERTY(bool, isSessionConfigured, setIsSessionConfigured, false)
    // The false-start window before and after the start, in milliseconds.
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeFalseStartAnte, setTimeFalseStartAnte, 1000)
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeFalseStartPost, setTimeFalseStartPost, 125)
    // In metres; never 0 (every lap count divides by it).
    Q_PROPERTY(uint poolLength READ poolLength WRITE setPoolLength NOTIFY poolLengthChanged)
    KX_RACE_PROPERTY(bool, isUsingBibNumbers, setIsUsingBibNumbers, false, isUsingBibNumbersChanged)
    KX_RACE_PROPERTY(bool, isPrintHeader, setIsPrintHeader, false, isPrintHeaderChanged)
    // The pool ends timed (1 or 2).
    KX_RACE_PROPERTY(uint, totalSides, setTotalSides, 1, isTwoSidesChanged)
    Q_PROPERTY(bool isTwoSides READ isTwoSides NOTIFY isTwoSidesChanged)
    // In tenths of a second; 0 switches the warning off.
    KX_RACE_PROPERTY(qlonglong, deltaManual, setDeltaManual, 0, deltaManualChanged)
    // In seconds.
    KX_RACE_PLAIN_PROPERTY(qlonglong, autoManual, setAutoManual, 0)
    KX_RACE_PLAIN_PROPERTY(qlonglong, autoTouchpad, setAutoTouchpad, 0)
    KX_RACE_PROPERTY(bool, isPrintManualTime, setIsPrintManualTime, true, isPrintManualTimeChanged)
    KX_RACE_PROPERTY(bool, isPrintTimeDifference, setIsPrintTimeDifference, false, isPrintTimeDifferenceChanged)
    KX_RACE_PROPERTY(bool, isPrintComplete, setIsPrintComplete, false, isPrintCompleteChanged)
    KX_RACE_PROPERTY(bool, isUsingSpecialLength, setIsUsingSpecialLength, false, isUsingSpecialLengthChanged)
    KX_RACE_PROPERTY(bool, isLaneNumberFrom0, setIsLaneNumberFrom0, false, isLaneNumberFrom0Changed)
    KX_RACE_PROPERTY(bool, isDirectionRightToLeft, setIsDirectionRightToLeft, false, isDirectionRightToLeftChanged)
    KX_RACE_PROPERTY(bool, isBottomToTop, setIsBottomToTop, false, isBottomToTopChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isAssignRowingEventsOnlyToCurrentRun, setIsAssignRowingEventsOnlyToCurrentRun, true)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintSkippedTimes, setIsPrintSkippedTimes, true)
    // The armed start: whether it is used, and whether the start is armed.
    Q_PROPERTY(bool isArmedStart READ isArmedStart WRITE setIsArmedStart NOTIFY armedStartChanged)
    Q_PROPERTY(bool isArmedStartEnabled READ isArmedStartEnabled WRITE setIsArmedStartEnabled NOTIFY
                   armedStartChanged)
    KX_RACE_PROPERTY(bool, isStaticRankingOnDisplayboard, setIsStaticRankingOnDisplayboard, false,
                     isStaticRankingOnDisplayboardChanged)
    // The lanes in use in the heats; not kept per race.
    KX_RACE_PROPERTY(uint, totalLanes, setTotalLanes, 10, totalLanesChanged)
    // The lane the operator selected on the timing screen (0: none).
    KX_RACE_PROPERTY(int, selectedLane, setSelectedLane, 0, selectedLaneChanged)
    // What the timing screen's right-hand panel lists; not kept per race.
    KX_RACE_PROPERTY(SWEnum::RightMenuMode, rightMenuMode, setRightMenuMode, SWEnum::MISSING_LIST,
                     rightMenuModeChanged)
    // The ranking the right-hand panel shows.
    Q_PROPERTY(QVariant idRankingRightMenu READ idRankingRightMenu WRITE setIdRankingRightMenu)
    // Texts that only re-trigger the page's bindings.
    Q_PROPERTY(QString backgroundRaceDataChanged READ backgroundRaceDataChanged NOTIFY
                   notifyBackgroundRaceDataChanged)
    Q_PROPERTY(QString isShowDirectionRightToLeftChanged READ isShowDirectionRightToLeftChangedText NOTIFY
                   isDirectionRightToLeftChanged)
    Q_PROPERTY(bool isShowDirectionRightToLeft READ isShowDirectionRightToLeft)
    Q_PROPERTY(bool isCurrentQuellinInverted READ isCurrentQuellinInverted)

public:
    // The application's software timers the program shows: the rearm of the
    // pads and the hold of a split on screen.
    static constexpr int RearmTimer = 14;
    static constexpr int SplitHoldTimer = 15;
    // The cyclic event the worker's status refresh runs as.
    static constexpr int WorkerStatusCyclicEvent = 7;
    // The placeholder bib of lane n is PlaceholderBibBase + n.
    static constexpr uint PlaceholderBibBase = 30000;
    static constexpr uint DefaultPoolLength = 25;
    // The hardware outputs of the armed start.
    static constexpr uint ArmedStartOutput = 1;

    // race: the open race that owns the program; a recalled race's
    // configuration is taken from its code at once.
    explicit PrgSwimming(RunningRace* race = nullptr, QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void printConfigurationSection(PrintOutput& printer) const override;
    void notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event) override;
    // Applies the race's code (applyProgramCode).
    bool applyConfigurationPreset() override;
    // The race header with the configuration's name; a new race then asks
    // for its sessions again.
    void printOpeningHeader() override;
    // The first rowing configuration holds off per line only.
    bool holdsOffPerDevice() const override { return configuration() != SWEnum::CONFIGURAZIONE_CANOTTAGGIO; }

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    // The configuration a configuration code selects; none for a code of no
    // swimming configuration.
    static boost::optional<SWEnum::Configuration> configurationOfCode(const QString& code);
    ~PrgSwimming() override;

    SwimmingThread* swimmingThread() const;
    const SwimmingRules* swimmingRules() const override { return this; }
    boost::optional<QMap<uint, LaneHeats::SwimmingHeat>> heatsSnapshot() const override;
    LaneHeats* laneHeats() const override;

    Q_INVOKABLE bool isRowing() const override { return isRowingConfiguration(configuration()); }
    Q_INVOKABLE bool isOnlyManual() const;
    int getLaneSide(uint run, uint lane) const override;
    bool hasFirstArrival() const override { return m_firstArrival.load(); }
    // Set by the worker when the first swimmer of the heat arrives, cleared
    // at the heat's start.
    void setFirstArrival(bool arrived) { m_firstArrival.store(arrived); }
    // The heat number swum as a run (0 without a worker).
    Q_INVOKABLE uint getHeat(uint run) const override;
    // A worker that does not live on a thread of its own.
    void setSwimmingThread(std::unique_ptr<SwimmingThread> worker);

    uint poolLength() const { return m_poolLength.load(); }
    // Refuses 0 (false, nothing changes): a lap of 0 m has no lap count.
    bool setPoolLength(uint metres);
    bool isTwoSides() const { return totalSides() == 2; }
    bool isArmedStart() const { return m_armedStart.load() == SWEnum::START_ARMED; }
    bool isArmedStartEnabled() const { return m_armedStart.load() != SWEnum::ARMED_START_NOT_ENABLED; }
    SWEnum::ArmedStart armedStart() const { return m_armedStart.load(); }
    void setIsArmedStart(bool armed);
    void setIsArmedStartEnabled(bool enabled);
    QVariant idRankingRightMenu() const;
    void setIdRankingRightMenu(const QVariant& id);
    QString backgroundRaceDataChanged() const { return QString(); }
    QString isShowDirectionRightToLeftChangedText() const { return QString(); }
    bool isShowDirectionRightToLeft() const;
    bool isCurrentQuellinInverted() const;
    bool isInEdit() const { return m_isInEdit.load(); }

    // The special lengths (by lap index from 0) of a pool with special
    // lengths, in metres.
    QMap<int, uint> specialLengths() const { return m_specialLengths.snapshot(); }
    void setSpecialLengths(const QMap<int, uint>& lengths) { m_specialLengths.replace(lengths); }
    // The metres of one lap: one pool length in the rowing configurations
    // and with two sides, else two.
    uint lapDistance() const;
    // The laps of a race of that length (a last part lap counts whole).
    uint lapsForLength(uint metres) const;
    // The race length of a run as its definition stores it (0 without one).
    uint raceLength(uint run) const;

    // The running time, run by the scheduler every 100 ms while it is shown.
    void showRunningTimeSwimming(uint slot);

    // The copy of the current run's heat record; an empty record without a
    // worker.
    LaneHeats::SwimmingHeat getCurrentHeat() const;
    // The run definition of the run, made (and stored) when it has none;
    // null without the race's run definitions.
    Entities::EntityPtr<Entities::RunDefinition> ensureRunDefinition(uint run);

    // --- The pages' operations ---
    Q_INVOKABLE bool isLaneEnable(uint lane) const;
    Q_INVOKABLE void enableDisableLane(uint lane, bool isPresent);
    Q_INVOKABLE QString getBibNumber(uint run, uint lane) const;
    Q_INVOKABLE bool checkBibNumber(uint run, uint lane, const QString& bibNumberString) const;
    Q_INVOKABLE void setBibNumber(uint run, uint lane, const QString& bibNumberString);
    Q_INVOKABLE uint getLaneFlag(uint lane, int side) const;
    Q_INVOKABLE uint getTrialFlag() const;
    Q_INVOKABLE void setAbsentPresent(uint lane);
    Q_INVOKABLE void setDisqualifQualif(uint lane);
    Q_INVOKABLE void setAbandon(uint lane);
    Q_INVOKABLE void setLocked(uint lane);
    Q_INVOKABLE void quitFromRowSelected();
    Q_INVOKABLE QString getEventString(int event) const;
    Q_INVOKABLE QString getStyleString(int style) const;
    Q_INVOKABLE QString getSexString(int sex) const;
    Q_INVOKABLE QString getShortSexString(int sex) const;
    Q_INVOKABLE uint getDistanceFromLap(uint run, uint lap);
    Q_INVOKABLE QString getLabelOfQuellin(uint physicalChannel) const;
    Q_INVOKABLE uint getSpecialLength(int index);
    Q_INVOKABLE void setSpecialLength(int index, uint value);
    Q_INVOKABLE QString getStringFromLaneNumber(uint num, bool extended) const;
    Q_INVOKABLE uint getValueFromLaneNumber(uint num) const override;
    // --- The configurations ---
    // The race's code: the defaults of every swimming race, the code's
    // preset, then the race's parameters stored (new race) or read back
    // (recalled race, whose stored values replace the preset's).
    void applyProgramCode();
    void setRaceDefaults();
    // The race values, the program values, the special lengths, the sides
    // and the channels of the configuration.
    void setupConfiguration();
    // The lane inputs of the line-input pods (and their radio codes) in the
    // race's channel map.
    void assignChannels();
    // The configuration's name when asked, then, when the printer prints
    // configurations, the accuracy and rounding of the net times, the main
    // lines and the special lengths.
    void printRaceHeader(bool printConfiguration);
    Q_INVOKABLE void configManual();
    Q_INVOKABLE void configAuto1Side();
    Q_INVOKABLE void configAuto2Side();
    Q_INVOKABLE void configAuto2SideStart();
    Q_INVOKABLE void config3Manual1Side();
    Q_INVOKABLE void config3Manual2Side();
    Q_INVOKABLE void configRowing();
    Q_INVOKABLE void configRowingNoNumber();
    Q_INVOKABLE void configClimbing();

    // --- The values of each heat (run 0..999) ---
    // The getters read the race memory (0 without a worker); each setter
    // writes it, makes the run's definition when it has none and stores the
    // value there.
    Q_INVOKABLE uint getTotalLaps(uint run) const;
    Q_INVOKABLE qlonglong getRearmTime(uint run) const;
    Q_INVOKABLE int getEvent(uint run) const;
    Q_INVOKABLE int getSex(uint run) const;
    Q_INVOKABLE int getStyle(uint run) const;
    Q_INVOKABLE int getStepHeat(uint run) const;
    Q_INVOKABLE bool getIsQuellinInverted(uint run) const;
    // A heat without a length takes the length of its laps, stored.
    Q_INVOKABLE uint getLength(uint run);
    Q_INVOKABLE void setLength(uint run, uint length);
    Q_INVOKABLE void setTotalLaps(uint run, uint totalLaps);
    // The heat and every later one.
    Q_INVOKABLE void setRearmTime(uint run, qlonglong rearmTime);
    Q_INVOKABLE void setEvent(uint run, int event);
    Q_INVOKABLE void setHeat(uint run, int heat);
    Q_INVOKABLE void setSex(uint run, int sex);
    Q_INVOKABLE void setStyle(uint run, int style);
    Q_INVOKABLE void setStepHeat(uint run, int stepHeat);
    Q_INVOKABLE void setIsQuellinInverted(uint run, bool isQuellinInverted);
    // Whether every lane of the heat is in, kept in the run's definition
    // (made when it has none). Never with the race memory locked.
    void storeRaceFinishAll(uint run, bool finishAll);
    // The heat's official standing printed, kept in the run's definition
    // (made when it has none). Never with the race memory locked.
    void storeRunPrinted(uint run);
    // What the serial lines and the boards are told of a heat without a
    // start: its record with every time zero, the result lines cleared and
    // the heat shown; withStartMarks adds the heat's start marks (a heat
    // switched to or found free again).
    void sendFreeHeatOutputs(uint run, bool withStartMarks);
    // Whether the application is being closed.
    bool isApplicationClosing() const;
    // The heat operations of the worker.
    Q_INVOKABLE void changeLapNumber(uint run, uint lapNumber);
    Q_INVOKABLE void initializeRaceConfig(uint newRun, uint oldRun);
    Q_INVOKABLE void setTrial(uint newRun, bool showRaceConfigMenu, bool forceDisplay);

    // --- The race menus ---
    // The session's lanes on the main window; the lanes changed go to every
    // heat, and those not in use to the printer.
    Q_INVOKABLE void createSessionMenu(bool initialize);
    // The current heat's configuration on the main window; firstTime
    // announces the heat as configured. From a thread other than the
    // user-interface thread the page is asked for with a blocking call and
    // the worker is neither paused nor resumed.
    Q_INVOKABLE void createRaceConfigMenu(bool initialize, bool firstTime);
    // The configured heats, in run order: "Trial", "Length", "Flag",
    // "Heat", "Event", "Sex", "Style".
    Q_INVOKABLE QVariantList getRacesList() const;

    // --- The timing screen's keys ---
    // F1..F5 and the side buttons A..F for the current heat and the lane
    // selected: a list of {"text", "action"} (SwimmingScreenKeys).
    Q_INVOKABLE QVariantList screenSoftKeys(bool altPressed) const;
    Q_INVOKABLE QVariantList screenSideKeys(bool altPressed) const;
    Q_INVOKABLE static int nextRightMenuMode(int mode);
    Q_INVOKABLE static QVariantList printoutChoices(int page);
    // The physical channel of the race's channel map that a lane cell of
    // the screen stands for: the lane (1..10), the pool end shown (0 left,
    // 1 right; swapped with the heat's inverted pads) and the kind
    // (SwimmingScreenKeys::LaneInputKind); -1 when none.
    Q_INVOKABLE int laneInputChannel(uint lane, int side, int kind) const;
    // --- What the configuration, settings and edit pages ask
    //     (prgswimmingpages.cpp) ---
    // The pool length typed on the session page: whole metres from 1 are
    // kept; anything else, 0 included, is refused with a red message and
    // the length stays as it was.
    Q_INVOKABLE bool writePoolLength(const QString& text);
    // A text field of the race configuration page written into the heat of
    // the run: "distance", "laps", "rearm" or "heat". A text the field does
    // not take is refused with a red message and changes nothing.
    Q_INVOKABLE bool writeHeatField(uint run, const QString& field, const QString& text);
    // The choices of a list of the race configuration page ("event",
    // "sex", "style", "stepHeat", "quellinMode") as {text, value}; the
    // first three start with an empty entry.
    Q_INVOKABLE QVariantList heatFieldChoices(const QString& list) const;
    // The heat the race configuration page moves to from run by step: the
    // new heat is set up from the one left; a move beyond 1..999 stays.
    Q_INVOKABLE uint moveConfiguredHeat(uint run, int step);
    // The entries the settings page offers in this configuration, in order.
    Q_INVOKABLE QStringList settingIds() const;
    // An entry's value as the page shows it (flags as 0 or 1); invalid for
    // an id the configuration does not offer.
    Q_INVOKABLE QVariant settingValue(const QString& id) const;
    // Writes an entry to its target (the program, the race's printer or
    // the race); false for an unknown id or a value out of its range.
    Q_INVOKABLE bool writeSetting(const QString& id, const QVariant& value);
    // Whether the entry bears on the heats' rankings.
    Q_INVOKABLE bool isRankingSetting(const QString& id) const;
    // The type column of an event in the lists, short or wide, from its
    // flags; empty for a plain touch.
    Q_INVOKABLE QString eventTypeText(qlonglong flag, bool wide) const;
    // A cell of the events edit page typed: "Lane", "Run" or "Ticks" of a
    // touch, "StartRun" or "StartTicks" of a start, of the event of that
    // row index. "changed", and "message" the reason of a refusal (an
    // annulled event, a text the events model refused).
    Q_INVOKABLE QVariantMap editEventCell(int rowIndex, const QString& column, const QString& text);
    // The lane's lap an event of the events edit page's touches stands
    // for, to be deleted: "valid", "run", "lane", "lap" (the finish counted
    // as the heat's last lap) and "manual" (a backup time, deleted as a
    // manual lap); "message" when it is no lane's lap (a start, an
    // annulled event, a lane not found).
    Q_INVOKABLE QVariantMap lapOfEvent(int rowIndex) const;
    // The lane and lap typed in the assign-backup questions, the lane as
    // the operator counts them, the lap within the heat's laps (0 for the
    // lane's latest manual lap): "valid", "lane", "lap"; "message" when
    // refused.
    Q_INVOKABLE QVariantMap typedBackupLap(uint run, const QString& laneText, const QString& lapText) const;

    // Stops the worker's own status refresh too.
    void stopWorkers() override;

public slots:
    // Refused while the worker's keypad entry is open; stops the worker's
    // status refresh too.
    void onSetQuit();
    // The displayboard key: with Alt it clears or re-enables the boards.
    void onHandleBDispKey(bool altPressed);
    void onEnterInEdit();
    void onQuitFromEdit();
    void onTableViewEventChanged(int row);
    void onLaneSelected(int lane);
    void onKeyPressed(int key, int modifiers);
    void onStatusLineEvent(uint physicalChannel, bool isFalling);
    void onDeleteLap(int run, int lane, int lap, bool forceDeleteManual, bool createExtraEvent);
    void onDeleteManualLap(int run, int lane, int lap);
    void onAssignBackup(int run, int lane, int lap);
    void onAddLap(int run, int lane, int lap);
    void onNewTrial();
    void onDeleteTrial(int run);
    void onChangeRun(int newRun);
    void onChangeMaxLapNumber(int maxLapNumber);
    void onPrintRanking(int printoutType);
    void onRightMenuModeChanged();
    void onEditStartTime();
    void onPrintHeader();

signals:
    void runChanged(QString text);
    void timeChanged(QString text);
    void gapChanged(QString text);
    void lapNumberChanged(QString lap, QString totalLap);
    void uiStatusChanged(SWEnum::UiStatus uiStatus);
    void isUsingBibNumbersChanged();
    void isPrintManualTimeChanged();
    void isPrintTimeDifferenceChanged();
    void isPrintCompleteChanged();
    void isUsingSpecialLengthChanged();
    void isPrintHeaderChanged();
    void isLaneNumberFrom0Changed();
    void poolLengthChanged();
    void totalLengthChanged();
    void totalLanesChanged();
    void isDirectionRightToLeftChanged();
    void isBottomToTopChanged();
    void isTwoSidesChanged();
    void selectedLaneChanged();
    void deltaManualChanged();
    void armedStartChanged();
    void isStaticRankingOnDisplayboardChanged();
    void laneLapChanged(uint row, int side, uint lap);
    void laneTimeChanged(uint row, int side, QString time);
    void laneFlagChanged(uint row, int side, SWEnum::StatusLane flag, uint rank);
    void laneFlagChanged(uint row, int side, SWEnum::StatusLane flag);
    // Each lane state with its place, as laneFlagChanged with the rank.
    void laneStateChanged(uint row, int side, int flag, uint rank);
    void laneManualChanged(uint row, int side);
    void laneTouchpadChanged(uint row, int side);
    void laneBalanceChanged(uint row, int side);
    void laneDirectionChanged(uint row, int side, int expectedTime, int currentTime);
    void rightMenuModeChanged();
    void notifyBackgroundRaceDataChanged();

protected:
    QString workerThreadName() const override { return QStringLiteral("SwimmingThread"); }
    QString programClassName() const override { return QStringLiteral("PrgSwimming"); }
    ProgramWorker* createWorker(QObject* form) override;
    QVector<PageSignal> ownPageSignals() const override;
    void reenterSteps() override;
    void finishInit() override;
    // The rearm gauge of the pads.
    void showGauge() override;

private:
    struct Preset;
    static const Preset& presetOf(SWEnum::Configuration configuration);
    void applyPreset(SWEnum::Configuration value);
    void clearSpecialLengths();
    // A field of the heat record read with the worker held; fallback
    // without a worker.
    template <typename Value, typename Read>
    Value readHeatValue(uint run, Value fallback, Read read) const
    {
        return withWorker<SwimmingThread>([&](const auto* worker) {
            return worker ? Value(worker->readHeat(run, read)) : fallback;
        });
    }
    // Writes the heat record through edit (false without a worker or for a
    // run the memory keeps no heat of).
    template <typename Edit>
    bool editHeatValue(uint run, Edit edit);
    // The run's definition, changed by change and stored, under the run
    // definitions' lock; nothing without the race's run definitions.
    void storeRunDefinition(uint run,
                            const std::function<void(Entities::EntityPtr<Entities::RunDefinition>&,
                                                     RunDefinitionsListModelEx&)>& change);
    void storeRaceLength(uint run, uint length);
    // What a menu page needs of the application: its closing and the end
    // of the wait sign once the page shows.
    SwimmingMenuPage::Hooks menuPageHooks() const;
    void printLanesNotInUse(const LaneHeats::SwimmingHeat& session);
    void announceConfiguredHeat(uint run);
    static void normalizeBibs(LaneHeats::SwimmingHeat& heat);

    // The swimming worker held, for a change of the race memory under its
    // lock (nothing without a worker); edit gets the worker, which it may
    // only use for its locked accessors.
    template <typename Edit>
    void withSwimmingThread(Edit edit)
    {
        withWorkerToChange<SwimmingThread>([&edit](SwimmingThread* worker) {
            if (worker)
                edit(*worker);
        });
    }
    uint currentRun() const;
    void stopWorkerStatusEvent();
    // The lane's bib: the number of a text of 1..29999, else its
    // placeholder.
    static uint bibOfText(uint lane, const QString& text);
    // Gives the events of the run that carry one bib another one, one per
    // pass of the page's event loop on its thread; kinds: the serial records
    // around each change ('a' before, '0' after; 0 for none). False when the
    // race or this program went meanwhile: nothing more may be done.
    bool moveEventsOfBib(uint run, uint fromBib, uint toBib, char before, char after);
    // The events of a bib change of a started heat: the lane's old ones take
    // the new bib and, with a swap (swapBib not 0), the other lane's take
    // swapBib. False as moveEventsOfBib.
    bool moveEventsOfChange(uint run, uint lane, uint oldBib, uint newBib, uint swapBib);
    // The run definition's columns of the lanes.
    void storeLaneColumns(uint run, const QMap<uint, uint>& bibsByLane);
    void refreshResultsAfterBibChange(uint run);
    void tellHardwareArmedStart(bool armed) const;

    std::atomic<uint> m_poolLength{DefaultPoolLength};
    std::atomic<SWEnum::ArmedStart> m_armedStart{SWEnum::ARMED_START_NOT_ENABLED};
    std::atomic<bool> m_isInEdit{false};
    mutable QMutex m_rankingIdMutex;
    // Held while a run's definition is read, changed and stored (never
    // while the race memory is locked, nor across an event rewrite).
    QRecursiveMutex m_runDefinitionMutex;
    // Held by a bib change from its heat's change to the end of its events'
    // rewrite (never while the race memory is locked).
    std::shared_ptr<QRecursiveMutex> m_bibChangeMutex = std::make_shared<QRecursiveMutex>();
    QVariant m_idRankingRightMenu;
    GuardedTable<int, uint> m_specialLengths;
    std::atomic<bool> m_firstArrival{false};

public:
    // A heat from a timing computer: its values, and with applyLanes its
    // lanes' bibs (when the lanes hold bibs); the worker is told when
    // anything changed. False without a worker.
    bool applyReceivedHeat(const ReceivedHeat& heat, bool applyLanes) override;
    // Marks the run's heat as set; whether it was set before.
    bool markHeatSet(uint run);
};

} // namespace Kx::Qiv3::UI
