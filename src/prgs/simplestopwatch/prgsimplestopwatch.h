#pragma once

#include "core/ssenum.h"
#include "events/raceproperty.h"
#include "events/result.h"
#include "events/stopwatchrules.h"
#include "prgs/simplestopwatch/hippodromesequence.h"
#include "prgs/programframe/programframe.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class SimpleStopwatchThread;

// The program object of simple stopwatch races: a stopwatch with start,
// laps and stop for one athlete or group at a time, in the variants of the
// configuration codes (presets). It follows the program frame; its worker
// is SimpleStopwatchThread.
class PrgSimpleStopwatch : public ProgramFrame, public StopwatchRules
{
    Q_OBJECT

    Q_PROPERTY(SSEnum::Configuration configuration READ configuration WRITE setConfiguration NOTIFY
                   configurationChanged)
    // The program's settings, kept per race.
    KX_RACE_PLAIN_PROPERTY(int, timeLapBlocked, setTimeLapBlocked, 0)
    KX_RACE_PLAIN_PROPERTY(int, stopTimeAfterArrival, setStopTimeAfterArrival, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintOnlySplit, setIsPrintOnlySplit, false)
    KX_RACE_PLAIN_PROPERTY(bool, isStartLikeStop, setIsStartLikeStop, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNewRaceAfterStop, setIsNewRaceAfterStop, false)
    KX_RACE_PROPERTY(bool, isPrintStartTime, setIsPrintStartTime, false, isPrintStartTimeChanged)
    // Ticks between two groups; 0 is none.
    KX_RACE_PLAIN_PROPERTY(qlonglong, holdoffTime, setHoldoffTime, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, false)
    KX_RACE_PROPERTY(bool, isSingleCountdown, setIsSingleCountdown, true, isSingleCountdownChanged)
    // The base time in ticks the running time starts from (negative: the
    // length of a countdown).
    KX_RACE_PLAIN_PROPERTY(qlonglong, baseTime, setBaseTime, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isFollowTimeOfDay, setIsFollowTimeOfDay, false)
    KX_RACE_PLAIN_PROPERTY(int, currentLapToBeStop, setCurrentLapToBeStop, 1)
    KX_RACE_PROPERTY(bool, isAlwaysInEdit, setIsAlwaysInEdit, true, isAlwaysInEditChanged)
    // The athlete's bib is held in the events' Aux2 (and matched by Aux in
    // the qualification); the DNF and DNS marks go on the auxiliary channel.
    KX_RACE_PROPERTY(bool, isHandleBibNumber, setIsHandleBibNumber, false, isHandleBibNumberChanged)
    // The chosen hippodrome sequence; -1 (or any index past the list) is
    // none.
    Q_PROPERTY(int currentHippodromeSequence READ currentHippodromeSequence WRITE setCurrentHippodromeSequence NOTIFY
                   currentHippodromeSequenceChanged)
    // The selection as the race's settings keep it: taken as it is (in any
    // configuration), applied once the sequences are read.
    Q_PROPERTY(int storedHippodromeSequence READ currentHippodromeSequence WRITE setStoredHippodromeSequence)
    Q_PROPERTY(QString currentHippodromeSequenceName READ getCurrentHippodromeSequenceName NOTIFY
                   currentHippodromeSequenceChanged)
    Q_PROPERTY(QVariantList hippodromeCodes READ getHippodromeCodes NOTIFY hippodromeCodesChanged)
    Q_PROPERTY(QVariantList hippodromeSequenceNames READ getHippodromeSequenceNames NOTIFY hippodromeCodesChanged)

public:
    // The application's software timer that blocks the laps after an
    // impulse (timeLapBlocked), which the page's gauge shows.
    static constexpr int LapBlockTimer = 14;
    // The logical channel the displayboard key passes when the worker has
    // taken no impulse yet.
    static constexpr uint NoEventChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;

    // race: the open race that owns the program; a recalled race's
    // configuration is taken from its code at once.
    explicit PrgSimpleStopwatch(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgSimpleStopwatch() override;
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    // Applies the preset of the race's code, then stores or reads the
    // race's parameters itself (applyRaceCode).
    bool applyConfigurationPreset() override;
    void printOpeningHeader() override { printRaceHeader(true); }
    void notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event) override;
    qint64 minimumImpulseSpacing() const override { return holdoffTime(); }
    void printConfigurationSection(PrintOutput& printer) const override;
    BibSource bibSource() const override { return isHandleBibNumber() ? BibSource::SecondAux : BibSource::NoBib; }
    const StopwatchRules* stopwatchRules() const override { return this; }
    // With a start taken as a stop, a start while the worker runs stops it.
    qint64 convertedChannel(qint64 logicalChannel) const override;
    // The hippodrome keeps the passages of its chosen sequence only.
    bool acceptsPassage(QSharedPointer<Entities::Event>& event) const override;
    // A start while a countdown runs ends what the board shows.
    bool clearsBoardAfterStart() const override;
    bool keepsRunningTimeAfterStop() const override;

    // The race settings that fill the program's properties, in the order
    // they are written, after the race's own "LapToBeStop".
    static const SettingKeys& settingKeys();

    SimpleStopwatchThread* simpleStopwatchThread() const;
    // A worker that does not live on a thread of its own.
    void setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker);

    // Copies, under the worker's data lock, of its start event and of the
    // last event it took; null without a worker or such an event. Read by
    // the serial output and the boards from their threads.
    Entities::EntityPtr<Entities::Event> getLastStartEvent() const;
    Entities::EntityPtr<Entities::Event> getLastAcquiredEvent() const;
    boost::optional<WorkerClock> workerClock() const override;
    boost::optional<CurrentAthlete> currentAthlete() const override;

    SSEnum::Configuration configuration() const override { return m_configuration.load(std::memory_order_relaxed); }
    // A write of another configuration announces it.
    void setConfiguration(SSEnum::Configuration value);
    // The configuration a configuration code selects; none for a code of
    // no simple stopwatch configuration.
    static boost::optional<SSEnum::Configuration> configurationOfCode(const QString& code);

    // The race's code: the setup every configuration shares, the code's
    // preset, then the race's parameters stored (new race) or read back
    // (recalled race, whose stored values replace the preset's).
    void applyRaceCode();
    // The race header on the printer: the configuration's name when asked,
    // then, when the printer prints configurations, the program's block and
    // the accuracy and rounding of the net times.
    void printRaceHeader(bool printTitle);
    // --- Hippodrome sequences (stopwatchhippodrome.cpp) ---
    // The sequences file in the Documents folder: written whole, read whole
    // (the selection is then repaired and applied again).
    Q_INVOKABLE void saveHippodromeSequence();
    Q_INVOKABLE void loadHippodromeSequence();
    // The sequences as maps ("Code", "Name", "TotalDistance", "Items" with
    // "PhysicalChannel", "FromTime", "ToTime", "Distance"; times in ticks).
    Q_INVOKABLE QVariantList getListHippodromeSequence() const;
    // Replaces every sequence by a JSON array of the same maps and stores
    // the file. A list hippodromeSequencesRefusal refuses is refused whole
    // with its message: false, nothing changed.
    Q_INVOKABLE bool setListHippodromeSequence(const QString& json);
    // Why a list (JSON as above) cannot be stored: a code or name with a ';'
    // or a line break, or a code used twice. Empty when it can be; the
    // editor asks it before taking a code or name.
    Q_INVOKABLE QString hippodromeSequencesRefusal(const QString& json) const;
    // In the hippodrome configuration only; empty lists in any other.
    Q_INVOKABLE QVariantList getHippodromeCodes() const;
    Q_INVOKABLE QVariantList getHippodromeSequenceNames() const;
    Q_INVOKABLE QString getCurrentHippodromeSequenceName() const;
    int currentHippodromeSequence() const { return m_currentHippodromeSequence.load(); }
    // In the hippodrome configuration only: the index stored as the race's
    // setting when it changes, and (changed or not) the sequence applied:
    // its items are the worker's laps to the stop, and its distances the
    // race's average-speed lengths.
    void setCurrentHippodromeSequence(int index);
    void setStoredHippodromeSequence(int index);

    // The presets of the configuration codes.
    Q_INVOKABLE void configAthletic();
    Q_INVOKABLE void configAthleticWithBibs();
    Q_INVOKABLE void configRelay();
    Q_INVOKABLE void configCarving();
    Q_INVOKABLE void configCountdown();
    Q_INVOKABLE void configCars();
    Q_INVOKABLE void configPlayTime();
    Q_INVOKABLE void configCycling();
    Q_INVOKABLE void configHippodromes();

    // The trials (starts) of a run (0: every run) as the trial browser
    // lists them: "BibNumber", "Run", "StartTime", "RunTime", "LapTime".
    Q_INVOKABLE QVariantList getAllTrialsList(int run);
    // The first trial of a bib in a run, in the same form (empty times when
    // there is none).
    Q_INVOKABLE QVariantMap getTrial(int bibNumber, int run);
    Q_INVOKABLE void printAllData(int bibNumber, int run, bool isOffline);
    // What the page may edit now, by the worker's states.
    Q_INVOKABLE bool canEditMaxLapNumber();
    Q_INVOKABLE bool canEditBibNumber();
    Q_INVOKABLE bool canEditRun();

    // The running-time refreshes, run by the scheduler every 100 ms on its
    // task thread: the countdown one in the COUNTDOWN configuration, the
    // stopwatch one in all others. Each counts its passes.
    void stopwatchRunningTimeCallback(uint slot);
    void countdownRunningTimeCallback(uint slot);
    uint stopwatchRefreshes() const { return m_stopwatchRefreshes.load(); }
    uint countdownRefreshes() const { return m_countdownRefreshes.load(); }

    // The hippodrome sequences in file order, and the chosen one (none when
    // currentHippodromeSequence selects none). Read from the event
    // handler's thread too.
    QVector<HippodromeSequence> hippodromeSequences() const;
    void setHippodromeSequences(const QVector<HippodromeSequence>& sequences);
    boost::optional<HippodromeSequence> currentSequence() const;

    // Held while the countdown's start is read and changed in the race file
    // or its trial ended: by the worker for a lap reset, a stop and a new
    // trial, and by the running-time pass for a period move, which only
    // tries it and never waits for the worker.
    QMutex& countdownStartMutex() const { return m_countdownStartMutex; }

public slots:
    // The displayboard key: with Alt it clears or re-enables the boards;
    // without, it shows the athlete on course (or hands the locked boards
    // that athlete).
    void onHandleBDispKey(bool altPressed);

signals:
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void startTimeChanged(QString text);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void lapTimeChanged(QString text);
    void statusChanged(SSEnum::Status status, SSEnum::Status oldStatus);
    void uiStatusChanged(SSEnum::UiStatus uiStatus);
    void goToFirstStop();
    void addedNewStop();
    void timeChanged(QString text);
    void allTimesChanged(QString runTime, QString lapTime);
    void isSingleCountdownChanged();
    void isPrintStartTimeChanged();
    void isHandleBibNumberChanged();
    void isAlwaysInEditChanged();
    void hippodromeCodesChanged();
    void currentHippodromeSequenceChanged();

protected:
    QString workerThreadName() const override { return QStringLiteral("SimpleStopwatchThread"); }
    QString programClassName() const override { return QStringLiteral("PrgSimpleStopwatch"); }
    ProgramWorker* createWorker(QObject* form) override;
    QVector<PageSignal> ownPageSignals() const override;
    void reenterSteps() override { shortenLapBlock(); }
    void quitFromSettingsSteps() override { shortenLapBlock(); }
    void showGauge() override;
    Entities::EntityPtr<Entities::Event> lockedLinesStartEvent() const override { return getLastStartEvent(); }

private:
    // The presets write the values directly; only the two bib settings are
    // announced.
    struct Preset;
    void configBase();
    void applyPreset(const Preset& preset);
    // A blocking time shortened in the settings takes effect at once.
    void shortenLapBlock();
    QString configurationCode() const;
    bool isDisqualified(const Result& result, const Entities::Event& stop) const;
    QVariantMap trialOf(const Entities::EntityPtr<Entities::Event>& start) const;
    // --- The running time (stopwatchrunningtime.cpp) ---
    // The end tone of a countdown (external and internal sounders).
    static constexpr uint CountdownBeepHz = 3686;
    static constexpr uint CountdownBeepMs = 1000;
    void refreshStopwatchTime(RunningRace& open, const SimpleStopwatchThread& running, qint64 now);
    void showDelayedStart(RunningRace& open, uint bibNumber);
    // What a running-time pass of the countdown reads of the worker, copied
    // with the worker held.
    struct CountdownSeen
    {
        Entities::EntityPtr<Entities::Event> start;
        qint64 pauseTicks = 0;
    };
    void refreshCountdownTime(RunningRace& open, const CountdownSeen& seen, qint64 now);
    // A repeating countdown's next period: the start moves to ticks in the
    // race file, only while the worker still counts from that start and
    // runs; the worker follows the moved start.
    void moveCountdownStart(RunningRace& open, const Entities::EntityPtr<Entities::Event>& start, qint64 ticks);
    // A single countdown at zero: the tone, zero shown, and the stop impulse
    // of that instant for the worker.
    void endSingleCountdown(RunningRace& open, qint64 zeroTicks);

    mutable QMutex m_countdownStartMutex;
    // Held around the replacement and every read of the list; readers
    // take a copy.
    mutable QMutex m_sequencesMutex;
    QVector<HippodromeSequence> m_hippodromeSequences;
    std::atomic<int> m_currentHippodromeSequence{-1};
    void applyHippodromeSequence(int index);
    // One text of every sequence, in the hippodrome configuration only.
    QVariantList hippodromeTexts(QString HippodromeSequence::*text) const;
    void repairHippodromeSelection(bool reapply);
    std::atomic<SSEnum::Configuration> m_configuration{SSEnum::NORMAL_MODE_CRONO_BASE};
    std::atomic<uint> m_stopwatchRefreshes{0};
    std::atomic<uint> m_countdownRefreshes{0};
};

} // namespace Kx::Qiv3::UI
