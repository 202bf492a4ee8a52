#pragma once

#include "core/psenum.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/programframe/programworkerslot.h"
#include "race/settingkey.h"

#include <QVariant>

#include <initializer_list>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class ParallelSlalomThread;

// The program object of parallel slalom races: two athletes race side by
// side, track 1 in red and track 2 in blue. It holds the program's settings
// and the presets of its six configurations, the run and bracket-phase
// arithmetic, the bibs of the heat, and answers the dual-lane queries of the
// boards, the serial lines and the rankings from its worker.
//
// Threads: the invokables and slots run on the user-interface thread; the
// dual-lane queries and the settings are read from any thread.
class PrgParallelSlalom : public PrgBaseDual
{
    Q_OBJECT
    Q_PROPERTY(PSEnum::Configuration configuration READ configuration WRITE setConfiguration
                   NOTIFY configurationChanged)
    // The program's own settings, kept per race, beside those of its base
    // (maxGap, isAutoMaxGap, leftTrackSide, isPrintAllNetTimesAtStop,
    // leftTrackSideDisplayboard, isUsePhaseBracket, isBreakLineAfterEvent,
    // isRankingByChallenges).
    KX_RACE_PROPERTY(PSEnum::StartMode, startMode, setStartMode, PSEnum::START_SDOPPIATO, startModeChanged)
    KX_RACE_PLAIN_PROPERTY(PSEnum::DragsterMode, dragsterMode, setDragsterMode, PSEnum::DRAGSTER_PARTENZA_SPORT)
    Q_PROPERTY(QString bibNumber1 READ getBibNumber1 WRITE setBibNumber1 NOTIFY bibNumber1Changed)
    Q_PROPERTY(QString bibNumber2 READ getBibNumber2 WRITE setBibNumber2 NOTIFY bibNumber2Changed)
    // The tracks the worker took out of the heat.
    Q_PROPERTY(uint isDeleted READ getIsDeletedA NOTIFY isDeletedChanged)
    KX_RACE_PROPERTY(PSEnum::RightMenuMode, rightMenuMode, setRightMenuMode, PSEnum::FAST_EDIT, rightMenuModeChanged)
    KX_RACE_PLAIN_PROPERTY(bool, isStartLikeStop, setIsStartLikeStop, false)

public:
    explicit PrgParallelSlalom(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgParallelSlalom() override;
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void printConfigurationSection(PrintOutput& printer) const override;
    // The race settings that fill the program's properties, in the order
    // they are written; the race's own lapToBeStop goes before them.
    static const SettingKeys& settingKeys();

    // --- The race's lifecycle ---

    // The defaults every configuration shares, the preset of the race's
    // configuration code, then the race's parameters: stored for a new
    // race, read back over the presets for a recalled one.
    void setupRaceType();
    bool applyConfigurationPreset() override
    {
        setupRaceType();
        return true;
    }
    // The presets of the six configurations, each on its own.
    Q_INVOKABLE void configSnowboard();
    Q_INVOKABLE void configAlpineSki();
    Q_INVOKABLE void configRally();
    Q_INVOKABLE void configRelay();
    Q_INVOKABLE void configRockSpeed();
    Q_INVOKABLE void configDragster();
    // The configuration's name (when asked) and, when the printer shows
    // configurations, the accuracy and rounding of the net times.
    void printHeader(bool withConfigurationName);
    void printOpeningHeader() override { printHeader(true); }
    // Has the worker store its current numbers; nothing without one.
    void saveCurrentParameters();
    void saveRunningState() override { saveCurrentParameters(); }

    // --- The screen and the worker ---

    // Binds the program screen: the first showing of a new or recalled race
    // makes the worker (paused); every later one resumes it, has it rebuild
    // the tracks and starts the start light's status callback.
    Q_INVOKABLE void init(QObject* form);
    // False (the entry marked and a message shown) while the worker's
    // keypad entry waits for its confirmation.
    Q_INVOKABLE bool checkQuit();
    // Stores the worker's values, stops the status callback, the running
    // time and the worker; the race calls it when it closes.
    void closeThreads();
    void stopWorkers() override { closeThreads(); }
    // The start light on the screen, run by the scheduler every 100 ms.
    void showStartLight(uint slot);
    // The first letter of the track's colour name (track index 0 or 1).
    QString trackColorInitial(int index) const;

    // The variant of the sport; worker threads read it while the user
    // interface may change it.
    PSEnum::Configuration configuration() const { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(PSEnum::Configuration value);
    // The configuration of a configuration code; none for a code of no
    // configuration.
    static boost::optional<PSEnum::Configuration> configurationOfCode(const QString& code);

    // --- Runs and bracket phases ---

    // The phase of the current run (its base); a run in no phase starts
    // the phase over at run 1.
    Q_INVOKABLE PSEnum::RunPhaseBracket getPhaseBracket();
    // Moves to the first run of the phase of base value.
    Q_INVOKABLE void setBaseRun(int value);
    // The current run within its phase; empty for run 0.
    Q_INVOKABLE QString getRun();
    // Marks the three runs of the phase of baseRun (of the current phase)
    // as the runs that count in the total; without brackets every run
    // counts.
    Q_INVOKABLE void setRunsForTotal(int baseRun);
    Q_INVOKABLE void setRunsForTotal();
    // Moves to the run within the current phase (0: no run), clears the
    // heat's bibs when the run changes, and ranks again; false without a
    // worker.
    Q_INVOKABLE bool setRun(const QVariant& run);
    // The bracket base of a run for the rankings: 0 without brackets and
    // for a run of no phase.
    int getPhaseBracketOfRun(int run) const;

    // --- The bibs of the heat ---

    Q_INVOKABLE QString getBibNumber1() const { return bibText(1); }
    Q_INVOKABLE QString getBibNumber2() const { return bibText(2); }
    // The operator's entry, handed to the worker; false without one.
    Q_INVOKABLE bool setBibNumber1(const QString& bibNumberStr);
    Q_INVOKABLE bool setBibNumber2(const QString& bibNumberStr);
    // The lap the track reached last; empty before its first lap or after
    // its finish.
    Q_INVOKABLE QString getLastLap1() const { return lastLapText(1); }
    Q_INVOKABLE QString getLastLap2() const { return lastLapText(2); }
    // The bib proposed for the track: the heat's entry in the starting
    // list, else the next to start after the bibs the worker holds.
    Q_INVOKABLE QString getNextBibNumber1();
    Q_INVOKABLE QString getNextBibNumber2();

    // --- The dual-lane operations of tracks 1 and 2 ---

    // A drag race runs no duels.
    bool runsChallenges() const override { return configuration() != PSEnum::CONFIGURAZIONE_DRAGSTER; }
    // A drag race shows no gap; without a start, every run is a duel even
    // while phase brackets are used.
    bool isShowGap(int run) const override
    {
        return runsChallenges() && isHeadToHeadRun(run, startMode() != PSEnum::START_NON_PRESENTE);
    }
    // The two courses are named by their colours, red and blue.
    QString getTrackColorString(int index) const override;
    Q_INVOKABLE QString getTrackColorHeaderString(int index) const;
    char getTrackColorChar(int index) const override;
    uint getLeftTrackSide() const override { return leftTrackSide(); }
    uint getLeftTrackSideDisplayboard() const override { return leftTrackSideDisplayboard(); }
    bool getIsUsePhaseBracket() const override { return isUsePhaseBracket(); }
    int getCurrentPhaseBracket() const override { return getBaseRun(); }
    boost::optional<uint> getTrackBibNumber1() const override { return workerBib(1); }
    boost::optional<uint> getTrackBibNumber2() const override { return workerBib(2); }
    Entities::EntityPtr<Entities::Event> getStartEvent1() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent2() const override;
    Entities::EntityPtr<Entities::Event> getLastTrackEvent1() const override;
    Entities::EntityPtr<Entities::Event> getLastTrackEvent2() const override;
    qint64 getDisplayBaseTime1() const override;
    qint64 getDisplayBaseTime2() const override;
    int getTrackRun1() const override;
    int getTrackRun2() const override;
    TrackResult getTrackResult1() const override;
    TrackResult getTrackResult2() const override;
    uint getExcludedA() const override;
    uint getIsDeletedA() const override;
    bool isRunningTimeShown1() const override;
    bool isRunningTimeShown2() const override;
    int getTrackStatus1() const override;
    int getTrackStatus2() const override;
    int getPreviousBaseRun() const override { return bracketPreviousBaseRun(); }
    int getBaseRun() const override { return bracketBaseRun(); }
    QString getBasePhaseName() const override { return bracketBasePhaseName(); }
    QString getPhaseName(int run) const override { return bracketPhaseName(run); }
    bool getIsRankingByChallenges() const override { return isRankingByChallenges(); }

    // The courses trade channels with the blue course on the left; with a
    // start taken as a stop, a course's start while it runs stops it.
    qint64 convertedChannel(qint64 logicalChannel) const override;

    // The worker; on the user-interface thread only, where it is replaced.
    ParallelSlalomThread* parallelSlalomThread() const;
    void setParallelSlalomThread(std::unique_ptr<ParallelSlalomThread> worker);

    // The running-time refresh, run by the scheduler every 100 ms on its
    // task thread: the lap holds that ran out, each running track's time
    // and gap, the maximum gap's finish and the lamps that ran out.
    void showRunningTime(uint slot);
    // The software timers of the lap holds and the lamps of tracks 1 and 2.
    static constexpr int LapHoldTimer1 = 11;
    static constexpr int LapHoldTimer2 = 10;
    static constexpr int LampTimer1 = 6;
    static constexpr int LampTimer2 = 5;
    // The precision of the running times and gaps on the screen (tenths).
    static constexpr uint RunningTimePrecision = 3;
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

    // How the boards show a total: ComparedTotalMode compares the tracks'
    // totals but shows the runs' own times; any other shows the totals.
    static constexpr int ComparedTotalMode = 2;
    int totalMode() const { return m_totalMode.load(std::memory_order_relaxed); }
    void setTotalMode(int mode) { m_totalMode.store(mode, std::memory_order_relaxed); }
    bool showsRunningTotal() const override { return totalMode() != ComparedTotalMode; }
    bool comparesTotalResults() const override { return totalMode() == ComparedTotalMode; }
    bool isRallyConfiguration() const override { return configuration() == PSEnum::CONFIGURAZIONE_RALLY; }

public slots:
    // The screen is left: refused while a keypad entry waits, else the
    // worker pauses and stores its values, and the screen closes.
    void onSetQuit();
    // Back from the settings: the worker rebuilds the tracks.
    void onQuitFromSettings();
    void onQmlDestroyed(QObject* object);
    void onTableViewEventChanged(int row);
    // The displayboard key with Alt: cleared boards are enabled again, the
    // others cleared.
    void onHandleBDispKey(bool altPressed);
    // The lamp key: with Alt it opens the start light's choice of its
    // automatic sequence.
    void onHandleLampKey(bool altPressed);

signals:
    void configurationChanged();
    void startModeChanged();
    void rightMenuModeChanged();
    void isDeletedChanged();
    void bibNumber1Changed(QString bibNumber);
    void bibNumber2Changed(QString bibNumber);
    void runChanged(QString run, QString phase);
    void time1Changed(QString time);
    void time2Changed(QString time);
    void run1Changed(QString run);
    void run2Changed(QString run);
    void gap1Changed(QString gap);
    void gap2Changed(QString gap);
    void timerGaugeChanged(int value, int maxValue);
    void statusChanged(PSEnum::Status status);
    void status1Changed(PSEnum::Status status);
    void status2Changed(PSEnum::Status status);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void closing();
    void setFocusOnRun();
    void resetFocusOnRun();
    void setFocusOnBibNumber1();
    void resetFocusOnBibNumber1();
    void setFocusOnBibNumber2();
    void resetFocusOnBibNumber2();
    void uiStatusChanged(PSEnum::UiStatus status);
    void uiStatusRefresh();
    void semaGreenChanged(bool on);
    void semaYellowChanged(bool on);
    void semaRedChanged(bool on);
    void semaTimeChanged(QString time);

protected:
    // With the blue track on the left the lines of the two courses trade
    // families: start and lap, stop and aux.
    RaceState::LineFamily lockedLinesTable(RaceState::LineFamily family) const override;

private:
    struct Preset;
    void applyCommonDefaults();
    void applyPreset(const Preset& preset);
    void applyRockSpeedChannels();
    void applyDragsterOutputs();

    // The worker's answers, read with it held (any thread); the empty
    // value without one.
    template <typename Read>
    auto withWorker(Read read) const
    {
        return session().worker().read<ParallelSlalomThread>(read);
    }
    // The worker's answer for track 1 or 2; none without a worker.
    boost::optional<uint> workerBib(int track) const;
    QString bibText(int track) const;
    QString lastLapText(int track) const;
    // The next bib to start after the first of the bibs that is one.
    QString nextStartAfter(std::initializer_list<uint> candidates) const;
    // The run within the phase of the current run, which is reset to the
    // phase's first run when it belongs to none; none for run 0.
    boost::optional<uint> runInPhase();
    void resetToFirstRun();
    // Moves to run (0: none): the race's run, the worker's heat and the
    // starting list.
    void moveToRun(uint run);
    void printRunLine(const QString& text);
    // A later showing: the worker takes up again, rebuilds the tracks and
    // the start light's status callback starts.
    void reenter();

    // The running-time refresh's steps, with the worker's events mutex held;
    // the pass answers the finish the maximum gap gave, if any.
    struct RunningTimes;
    struct MaxGapStop;
    RunningTimes refreshRunningTimes(ParallelSlalomThread& worker);
    void showTrackRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times);
    void showNormalRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times);
    void showTotalRunningTime(ParallelSlalomThread& worker, int track, RunningTimes& times);
    void checkMaxGap(ParallelSlalomThread& worker, int track, qint64 gap, RunningTimes& times);
    void decideMaxGapStop(ParallelSlalomThread& worker, int track, RunningTimes& times);
    void expireLampTimers();
    // Prints the finish the maximum gap gave and puts it on the late
    // track's finish line, with no lock of the worker held: the printer's
    // and the buffers' locks come after them elsewhere.
    void giveMaxGapStop(const MaxGapStop& stop);

    std::atomic<PSEnum::Configuration> m_configuration{PSEnum::CONFIGURAZIONE_SNOWBOARD};
    std::atomic<uint> m_runningTimeRefreshes{0};
    std::atomic<int> m_totalMode{0};
};

} // namespace Kx::Qiv3::UI
