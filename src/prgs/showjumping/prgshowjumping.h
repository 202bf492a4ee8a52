#pragma once

#include "core/entities/entityptr.h"
#include "core/showjumpingruns.h"
#include "core/sjenum.h"
#include "core/timingconstants.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "events/raceproperty.h"
#include "events/showjumpingrounds.h"
#include "prgs/programframe/programframe.h"
#include "race/settingkey.h"

#include <QJsonValue>
#include <QMutex>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
struct EventFilter;
class RunningRace;
class RunDefinitionsListModelEx;

// The program object of show jumping races, on the program frame: its
// worker ShowJumpingThread on the thread of that name, the settings of the
// race and of each run (a run's own rules live in its run definition), the
// race-wide defaults a show jumping race wants, and the answers to the
// timing form (displayboard and lamp keys, locked lines, forerunner mode,
// phase text).
//
// Threads: the settings are read from every timing thread; each value is
// one atomic word (the two tables sit under their own lock), so a reader
// always sees it whole. loadRunSettings runs on the worker's thread, the
// rest of the writes on the user-interface thread.
class PrgShowJumping : public ProgramFrame, public ShowJumpingRounds
{
    Q_OBJECT

    KX_RACE_PROPERTY(SJEnum::ConcourseType, concourseType, setConcourseType, SJEnum::ONE_PHASE, concourseTypeChanged)
    KX_RACE_PLAIN_PROPERTY(SJEnum::PhaseRankType, phaseRankType, setPhaseRankType, SJEnum::BASED_ON_2ND_PHASE)
    KX_RACE_PLAIN_PROPERTY(bool, isBreakLineAfterEvent, setIsBreakLineAfterEvent, true)
    // The penalty tables of phase 1 and phase 2 ("A", "C", ...).
    Q_PROPERTY(QString tableFISE READ tableFISE WRITE setTableFISE)
    Q_PROPERTY(QString tableFISE2 READ tableFISE2 WRITE setTableFISE2)
    // Countdown lengths in whole seconds before phase 1 (runs up to 99) and
    // before phase 2 (runs above 99).
    KX_RACE_PLAIN_PROPERTY(qlonglong, startTime, setStartTime, DefaultStartTime)
    KX_RACE_PLAIN_PROPERTY(qlonglong, startTime2, setStartTime2, DefaultStartTime)
    // Maximum times and time limits of the phases, in whole seconds.
    KX_RACE_PLAIN_PROPERTY(qlonglong, maxTime, setMaxTime, 60)
    KX_RACE_PLAIN_PROPERTY(qlonglong, maxTime2, setMaxTime2, 60)
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeLimit, setTimeLimit, 120)
    KX_RACE_PLAIN_PROPERTY(qlonglong, timeLimit2, setTimeLimit2, 120)
    KX_RACE_PLAIN_PROPERTY(double, coeffMaxTime, setCoeffMaxTime, 1.0)
    KX_RACE_PLAIN_PROPERTY(double, coeffMaxTime2, setCoeffMaxTime2, 1.0)
    // The logical channels that end the trial, end phase 1 and start
    // phase 2.
    KX_RACE_PROPERTY(uint, typeOfStop, setTypeOfStop, 65535, typeOfStopChanged)
    KX_RACE_PROPERTY(uint, typeOfStop1, setTypeOfStop1, 65535, typeOfStop1Changed)
    KX_RACE_PROPERTY(uint, typeOfStart2, setTypeOfStart2, 0, typeOfStart2Changed)
    KX_RACE_PLAIN_PROPERTY(bool, isTakeDelayAfterCountdown, setIsTakeDelayAfterCountdown, true)
    KX_RACE_PLAIN_PROPERTY(bool, isDeletedAfterPhase1, setIsDeletedAfterPhase1, true)
    KX_RACE_PLAIN_PROPERTY(bool, isNoWaitCountdown, setIsNoWaitCountdown, false)
    KX_RACE_PLAIN_PROPERTY(SJEnum::WhenAddTime, addPreviousRuns, setAddPreviousRuns, SJEnum::NO_ADD_TIMES)
    KX_RACE_PLAIN_PROPERTY(bool, isTakeDisqualified, setIsTakeDisqualified, false)
    // Also sets the race's penalty order (descending when set).
    Q_PROPERTY(bool isSubtractPenaltyIfMaxTime READ isSubtractPenaltyIfMaxTime WRITE setIsSubtractPenaltyIfMaxTime)
    KX_RACE_PLAIN_PROPERTY(bool, isTakePointForPhase2, setIsTakePointForPhase2, false)
    KX_RACE_PLAIN_PROPERTY(bool, isEqualPenaltyEqualRank, setIsEqualPenaltyEqualRank, false)
    KX_RACE_PLAIN_PROPERTY(bool, isEqualPenaltyEqualRankFirstPhase, setIsEqualPenaltyEqualRankFirstPhase, false)
    KX_RACE_PLAIN_PROPERTY(bool, isClockAdvise, setIsClockAdvise, true)
    // Also limits the real-time ranking to that many rows (0: no limit).
    Q_PROPERTY(uint maxNumberInRank READ maxNumberInRank WRITE setMaxNumberInRank)
    KX_RACE_PLAIN_PROPERTY(bool, isShowPenaltyOnDisplayboard, setIsShowPenaltyOnDisplayboard, true)
    KX_RACE_PLAIN_PROPERTY(qlonglong, secondsForPoint, setSecondsForPoint, TicksPerSecond)
    KX_RACE_PLAIN_PROPERTY(qlonglong, secondsForPoint2, setSecondsForPoint2, TicksPerSecond)
    KX_RACE_PLAIN_PROPERTY(bool, isAddTimeCorrectionAtEnd, setIsAddTimeCorrectionAtEnd, false)
    KX_RACE_PLAIN_PROPERTY(bool, isShowCountdownOnDisplayboard, setIsShowCountdownOnDisplayboard, true)
    KX_RACE_PLAIN_PROPERTY(SJEnum::WhenAddPenTabC, addPenaltyTableC, setAddPenaltyTableC,
                           SJEnum::ADD_TABLE_C_IMMEDIATLY)
    // Judge calls arrive as radio impulses with a bib number.
    KX_RACE_PLAIN_PROPERTY(bool, isPenaltyFromTolmar, setIsPenaltyFromTolmar, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNewRaceAfterStop, setIsNewRaceAfterStop, false)
    // The quick-entry penalties and time corrections (whole seconds) of the
    // timing screen; a write stores its race setting at once.
    Q_PROPERTY(double availablePenalty1 READ availablePenalty1 WRITE setAvailablePenalty1 NOTIFY
                   availablePenalty1Changed)
    Q_PROPERTY(double availablePenalty2 READ availablePenalty2 WRITE setAvailablePenalty2 NOTIFY
                   availablePenalty2Changed)
    Q_PROPERTY(double availablePenalty3 READ availablePenalty3 WRITE setAvailablePenalty3 NOTIFY
                   availablePenalty3Changed)
    Q_PROPERTY(qlonglong availableTimeCorrection1 READ availableTimeCorrection1 WRITE setAvailableTimeCorrection1
                   NOTIFY availableTimeCorrection1Changed)
    Q_PROPERTY(qlonglong availableTimeCorrection2 READ availableTimeCorrection2 WRITE setAvailableTimeCorrection2
                   NOTIFY availableTimeCorrection2Changed)
    Q_PROPERTY(qlonglong availableTimeCorrection3 READ availableTimeCorrection3 WRITE setAvailableTimeCorrection3
                   NOTIFY availableTimeCorrection3Changed)
    Q_PROPERTY(SJEnum::RightMenuMode rightMenuMode READ rightMenuMode WRITE setRightMenuMode NOTIFY
                   rightMenuModeChanged)
    KX_RACE_PLAIN_PROPERTY(qlonglong, optimalTime, setOptimalTime, 0)
    // Ticks by which the radio's B impulses are delayed (VARNOK edition).
    KX_RACE_PLAIN_PROPERTY(qlonglong, delayRadioBEvent, setDelayRadioBEvent, 0)

public:
    static constexpr qlonglong DefaultStartTime = 45;
    // The bib the forerunner mode gives back when none was kept.
    static constexpr uint DefaultBibBeforeForerunner = 64999;
    static const QString BibNumberBeforeForerunnerKey;
    // The board page of a show jumping race: number, time and penalty.
    static constexpr int DefaultBoardFunction = 154;

    explicit PrgShowJumping(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgShowJumping() override;

    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void printConfigurationSection(PrintOutput& printer) const override;
    // The race-wide defaults, then the race's parameters stored (new race)
    // or read back (recalled race).
    bool applyConfigurationPreset() override;
    bool showsPenaltyInRanking(int run) const override;
    bool keepsSecondPhaseRuns() const override { return true; }
    bool ranksEqualPenaltiesEqually() const override { return isEqualPenaltyEqualRank(); }
    bool ranksEqualPenaltiesEquallyInFirstPhase() const override { return isEqualPenaltyEqualRankFirstPhase(); }
    bool subtractsPenaltyIfMaxTime() const override { return isSubtractPenaltyIfMaxTime(); }
    // Table C adds the penalty of a first-phase run to its time.
    bool addsRunPenaltyToTime(uint run) const override
    {
        return !ShowJumpingRuns::isPhase2(run) && getTableFISE(int(run)) == QLatin1String("C");
    }
    const ShowJumpingRounds* showJumpingRounds() const override { return this; }
    bool takesJudgeCalls() const override { return isPenaltyFromTolmar(); }
    // The rider the worker times now.
    boost::optional<uint> competitorBeingTimed() const override;
    // A start after the round's stop ends what the board shows.
    bool clearsBoardAfterStart() const override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();

    ShowJumpingThread* showJumpingThread() const;
    // The result block of the bib in the run, printed by the worker's code on
    // the calling (user-interface) thread.
    Q_INVOKABLE void printAllData(int bibNumber, int run);
    // Every result of the current run printed again, each horse once (its
    // block shows phase 2 when it reached it), under the wait overlay.
    Q_INVOKABLE void reprintRunData();
    // The start and stop events of the bib in the run, then in its second
    // phase, sent again to the PC-online lines in list order, each stop's
    // result records to the PC-offline lines; under the wait overlay.
    Q_INVOKABLE void sendAllData(int bibNumber, int run);
    // Every event of the current run (phase 1, then phase 2) sent again to
    // the PC-online lines; no result records.
    Q_INVOKABLE void resendRunData();
    // The finished trials of the run (0: every run; a second-phase run
    // counts as its first), newest first: one map of the memo screen's
    // texts per horse and run. One listing at a time: a call made while
    // another lists gets the last complete list at once. The list
    // returned is kept; the memo corrections name their trial by an
    // index into it.
    Q_INVOKABLE QVariantList getAllTrialsList(int run);
    QVariantList trialsList() const { return m_trialsList; }
    // How long a listing works before it serves the page's events (ms);
    // tests that list while the page asks again shorten it.
    static constexpr int DefaultListingSliceMs = 20;
    static void setListingSliceMs(int milliseconds);
    // The trial at the index of the list kept; none outside it.
    boost::optional<ShowJumpingThread::MemoTrial> memoTrial(int index) const;
    // The keys of a listed trial.
    static const QString BibNumberKey;
    static const QString RunKey;
    static const QString PhaseKey;
    static const QString TimeFirstPhaseKey;
    static const QString PenaltyFirstPhaseKey;
    static const QString TotalTimeKey;
    static const QString TotalPenaltyKey;
    static const QString SetPenaltyKey;
    static const QString TimeCorrectionKey;
    static const QString IsTimeLimitKey;
    static const QString IsMaxTimeKey;
    static const QString MaxTimeKey;
    static const QString TimeLimitKey;
    // A worker that does not live on a thread of its own.
    void setShowJumpingThread(std::unique_ptr<ShowJumpingThread> worker);

    QString tableFISE() const { return tableOfPhase(1); }
    void setTableFISE(const QString& table) { setTableOfPhase(1, table); }
    QString tableFISE2() const { return tableOfPhase(2); }
    void setTableFISE2(const QString& table) { setTableOfPhase(2, table); }

    bool isSubtractPenaltyIfMaxTime() const { return m_isSubtractPenaltyIfMaxTime.load(std::memory_order_relaxed); }
    void setIsSubtractPenaltyIfMaxTime(bool value);
    uint maxNumberInRank() const { return m_maxNumberInRank.load(std::memory_order_relaxed); }
    void setMaxNumberInRank(uint value);
    double availablePenalty1() const { return m_availablePenalties[0].load(std::memory_order_relaxed); }
    double availablePenalty2() const { return m_availablePenalties[1].load(std::memory_order_relaxed); }
    double availablePenalty3() const { return m_availablePenalties[2].load(std::memory_order_relaxed); }
    void setAvailablePenalty1(double value) { setAvailablePenalty(0, value); }
    void setAvailablePenalty2(double value) { setAvailablePenalty(1, value); }
    void setAvailablePenalty3(double value) { setAvailablePenalty(2, value); }
    qlonglong availableTimeCorrection1() const { return m_availableTimeCorrections[0].load(std::memory_order_relaxed); }
    qlonglong availableTimeCorrection2() const { return m_availableTimeCorrections[1].load(std::memory_order_relaxed); }
    qlonglong availableTimeCorrection3() const { return m_availableTimeCorrections[2].load(std::memory_order_relaxed); }
    void setAvailableTimeCorrection1(qlonglong value) { setAvailableTimeCorrection(0, value); }
    void setAvailableTimeCorrection2(qlonglong value) { setAvailableTimeCorrection(1, value); }
    void setAvailableTimeCorrection3(qlonglong value) { setAvailableTimeCorrection(2, value); }
    SJEnum::RightMenuMode rightMenuMode() const { return m_rightMenuMode.load(std::memory_order_relaxed); }
    void setRightMenuMode(SJEnum::RightMenuMode mode);

    // --- The settings of a run ---
    // Run 0 and the race's current run (either phase) answer from the
    // properties; any other run from its definition, the property standing
    // in for a definition, key or value that is missing.
    SJEnum::ConcourseType getConcourseType(int run) const override;
    Q_INVOKABLE bool isTwoPhases(uint run) const;
    Q_INVOKABLE bool isTwoPhases() const { return isTwoPhases(0U); }
    SJEnum::PhaseRankType getPhaseRankType(int run) const override;
    QString getTableFISE(int run) const override;
    QString getTableFISE2(int run) const override;
    SJEnum::WhenAddPenTabC getAddPenaltyTableC(uint run) const override;
    SJEnum::WhenAddTime getAddPreviousRuns(uint run) const override;
    bool getIsAddTimeCorrectionAtEnd(uint run) const override;
    bool getIsEqualPenaltyEqualRank(uint run) const;
    bool getIsEqualPenaltyEqualRankFirstPhase(uint run) const;
    bool getIsSubtractPenaltyIfMaxTime(uint run) const;
    int getTableType(uint run) const override;
    // Whole seconds; 0 is none.
    qint64 getMaxTime(uint run) const override;
    qint64 getMaxTime2(uint run) const override;
    qint64 getTimeLimit(uint run) const override;
    qint64 getTimeLimit2(uint run) const override;
    qint64 getStartTime(uint run) const;
    qint64 getStartTime2(uint run) const;
    qint64 getOptimalTime(uint run) const;
    // The penalty for the part of time (ticks) above the run's maximum time:
    // one coefficient per started step; negated when the penalty is
    // subtracted.
    double getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const override;

    // The settings stored for the run become the ones in force (all but
    // the two that carry over from the run before), are written back to
    // the run's definition (made when it has none), and refreshSettings
    // goes out.
    void loadRunSettings(int run);
    // Writes the per-run settings into the run's definition (made when it
    // has none); with sendNetData also sends it to the linked devices.
    Q_INVOKABLE void saveRunSettings(int run, bool sendNetData);
    Q_INVOKABLE void saveRunSettings(int run) { saveRunSettings(run, true); }

    // Called by the race right after it created the program: the defaults,
    // then the race's parameters stored or loaded.
    void initRaceSettings();
    // The defaults a show jumping race gets: boards, channel map, hold-off,
    // lines, outputs, time precision, and the edition's own values.
    void setDefaultSettings();

    // --- The form's questions ---
    // The name of a concourse type on the timing form; empty for a value
    // that names none.
    Q_INVOKABLE static QString raceTypeName(int concourseType);
    // The maximum time and the time limit (whole seconds) of the phase the
    // form shows ("2": phase 2, any other: phase 1).
    Q_INVOKABLE qlonglong shownMaxTime(const QString& phaseText) const;
    Q_INVOKABLE qlonglong shownTimeLimit(const QString& phaseText) const;
    // The captions of F1 to F5: what each key does in the worker's status
    // and UI status, with Alt held or not, the forerunner mode on or not
    // and the locked events shown in the right-hand panel or not.
    Q_INVOKABLE static QStringList softKeyTexts(int status, int uiStatus, bool alt, bool forerunner,
                                                bool lockedEventsShown);
    // The key the worker gets for a function key pressed in the UI status:
    // leaving the phase-1 correction is asked on F5 and taken on F3.
    Q_INVOKABLE static int workerKey(int key, int uiStatus);
    // What the timing form does itself with a soft key in the status:
    // "memo" opens the memo screen, "settings" the settings menu; empty
    // when the key goes to the worker.
    Q_INVOKABLE static QString formAction(int key, int status, int uiStatus, bool lockedEventsShown);
    // The captions of the side buttons A to F in the selection mode
    // (SJEnum::UISelectionMode), with the sign of the quick entries (1 or
    // -1): three available values, the sign switch, the right-hand panel's
    // switch (the content it shows next) and the custom entry.
    Q_INVOKABLE QStringList sideKeyTexts(int selectionMode, int sign, bool points) const;
    // The value a quick entry of button index (0 to 2) sends: the available
    // penalty or time correction (in seconds) with the sign.
    Q_INVOKABLE double quickEntryValue(int selectionMode, int index, int sign) const;
    // A new available value typed for button index (0 to 2) in the
    // selection mode: a penalty, or a whole number of seconds of time
    // correction. Stored (with its race setting) only when the text reads
    // as such a number; true when it was.
    Q_INVOKABLE bool setAvailableValue(int selectionMode, int index, const QString& text);
    Q_INVOKABLE QString getPhase() const;
    Q_INVOKABLE void setForerunner(bool enable);
    Q_INVOKABLE bool existsRunData();
    Q_INVOKABLE bool isCurrentBeyondTimeLimit() const;
    Q_INVOKABLE bool isCurrentOutOfPhase1() const;
    // The start event of the horse on course; none while no horse runs.
    Entities::EntityPtr<Entities::Event> getRunningStartEvent() const;

    // The countdown length of the phase a run belongs to.
    uint startTimeOfRun(uint run) const override;
    bool timesRounds() const override { return showJumpingThread() != nullptr; }
    // The worker's round; an idle one without a worker.
    boost::optional<TimingDisplay> timingDisplay() const override;
    int roundState() const override;
    double elapsedTime(uint run, qint64& time) const override;
    double runPenalty(bool withPhase2) const override;

    // The running display, run by the scheduler every 100 ms on its task's
    // thread while the worker shows a countdown or a horse on course: the
    // time, the tones before each limit, the limit flags and texts, the
    // automatic start at the countdown's end and the automatic stop at the
    // time limit, the blinking of a held intermediate time.
    void showRunningTimeShowJumping(uint slot);

public slots:
    // The displayboard key: with Alt it clears or re-enables the boards;
    // without, it shows the horse on course (or hands the locked boards
    // that horse).
    void onHandleBDispKey(bool altPressed);
    // A row of the events table changed: the worker looks at its events.
    void onTableViewEventChanged(int row);
    // The memo screen's corrections of the trial at index of the list it
    // shows: the trial is named here, on the user-interface thread that
    // keeps the list, and the worker applies the value to that trial.
    void onMemoSetPenalty(int index, double penalty);
    void onMemoSetTimeCorrection(int index, int timeCorrection);

signals:
    // The settings were loaded.
    void refreshSettings();
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void phaseChanged(QString text);
    void penaltyChanged(QString text);
    void timeCorrectionChanged(QString text);
    void setPenaltyChanged(QString text);
    void runnerStatusChanged(QString text);
    void maxTimeChanged(QString text);
    void rankChanged(QString text);
    void timeChanged(QString text);
    void timeVisibleChanged(bool visible);
    void statusChanged(SJEnum::Status status);
    void uiStatusChanged(SJEnum::UiStatus uiStatus);
    void availablePenalty1Changed();
    void availablePenalty2Changed();
    void availablePenalty3Changed();
    void availableTimeCorrection1Changed();
    void availableTimeCorrection2Changed();
    void availableTimeCorrection3Changed();
    void concourseTypeChanged();
    void typeOfStopChanged();
    void typeOfStop1Changed();
    void typeOfStart2Changed();
    void rightMenuModeChanged();
    void memoDataChanged();

protected:
    QString workerThreadName() const override { return QStringLiteral("ShowJumpingThread"); }
    QString programClassName() const override { return QStringLiteral("PrgShowJumping"); }
    ProgramWorker* createWorker(QObject* form) override;
    QVector<PageSignal> ownPageSignals() const override;
    // The worker reads the run's settings again when the page is shown
    // again or returns from the settings.
    void postShownStateChanged() const override { postReloadRun(); }
    void finishInit() override;
    bool runsFromFirstShowing() const override { return true; }
    Entities::EntityPtr<Entities::Event> lockedLinesStartEvent() const override { return getRunningStartEvent(); }

private:
    // One listed trial of the stop event; none when the stop has no result.
    boost::optional<QVariantMap> listedTrial(EventsListModelEx& model, const Entities::EntityPtr<Entities::Event>& stop,
                                             uint foldedRun) const;
    // The events of the list that match filter, from its first event to its
    // last, which follows the list: events stored meanwhile are reached.
    // With the second phase, the walk starts over for run + 99.
    using ListedEvent = std::function<void(const Entities::EntityPtr<Entities::Event>&)>;
    enum class WalkedPhases { FirstOnly, WithSecond };
    void walkEvents(EventsListModelEx& model, RunningRace& open, EventFilter filter, WalkedPhases phases,
                    const ListedEvent& visit) const;
    // The worker's call on its own thread.
    void postToWorker(const std::function<void(ShowJumpingThread&)>& call);

    QVariantList m_trialsList;
    bool m_isListing = false;

    // The penalty table of phase 1 or 2.
    QString tableOfPhase(int phase) const;
    void setTableOfPhase(int phase, const QString& table);
    void setAvailablePenalty(int index, double value);
    void setAvailableTimeCorrection(int index, qlonglong value);
    void postReloadRun() const;
    // Writes the per-run settings of the properties into the run's
    // definition; sends it to the linked devices when asked.
    void writeRunSettings(uint run, bool sendNetData) const;
    // The model that keeps the runs' definitions; null before init.
    RunDefinitionsListModelEx* definitions() const;
    // Takes the race's model (none without a race).
    RunDefinitionsListModelEx* takeDefinitions() const;
    // The run whose settings are the properties': the folded current run.
    uint currentFoldedRun() const;
    // The value read (a reader of the run-definitions model) for another
    // run than the current one; the property's value when run is 0 or the
    // current run, or when the definition, its key or a non-null value is
    // missing.
    template <typename T, typename Read>
    T runValue(uint run, T property, Read read) const;
    // The value read from run's definition; fallback without one.
    template <typename T, typename Read>
    T storedRunValue(uint run, T fallback, Read read) const;
    // The concourse type of a run, by the per-run rule.
    SJEnum::ConcourseType concourseOf(uint run) const;
    static bool isTwoPhaseType(SJEnum::ConcourseType type);
    // The edition's own defaults (VARNOK).
    void setEditionDefaults(RunningRace& open);

    mutable QMutex m_tablesMutex;
    std::array<QString, 2> m_tables{QStringLiteral("A"), QStringLiteral("A")};
    std::atomic<bool> m_isSubtractPenaltyIfMaxTime{false};
    std::atomic<uint> m_maxNumberInRank{0};
    std::array<std::atomic<double>, 3> m_availablePenalties{{{0.0}, {4.0}, {0.0}}};
    std::array<std::atomic<qlonglong>, 3> m_availableTimeCorrections{{{3}, {6}, {4}}};
    std::atomic<SJEnum::RightMenuMode> m_rightMenuMode{SJEnum::LOCKED_EVENTS};
    mutable QPointer<RunDefinitionsListModelEx> m_runDefinitionsModel;
    mutable QMutex m_definitionsMutex;

public:
    // The event's penalty; 0 without an event or a penalty.
    static double getEventPenalty(const Entities::EntityPtr<Entities::Event>& event)
    {
        return getEventPenaltyValue(event);
    }
    // Minus the countdown length (ticks) of the next start; the time shown
    // while no trial runs.
    qint64 idleCountdownTicks() const { return m_idleCountdownTicks.load(std::memory_order_relaxed); }
    void setIdleCountdownTicks(qint64 ticks) { m_idleCountdownTicks.store(ticks, std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_idleCountdownTicks{0};

    // What a pass of the running display does once the worker is no longer
    // held: the race file's write of the limit flags and the automatic event.
    struct RunningPass;
    void refreshRunningTime(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass);
    void refreshCountdown(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass);
    void refreshRunning(ShowJumpingThread& worker, RunningRace& open, qint64 now, RunningPass& pass);
    void makeAutomaticStart(ShowJumpingThread& worker, RunningPass& pass) const;
    void makeAutomaticStop(ShowJumpingThread& worker, qint64 limitTicks, bool owned, RunningPass& pass) const;
    void showHeldOrRunningTime(ShowJumpingThread& worker, qint64 ticks);
    void finishRunningPass(RunningRace& open, RunningPass& pass);
};

} // namespace Kx::Qiv3::UI
