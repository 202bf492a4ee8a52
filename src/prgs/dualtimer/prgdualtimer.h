#pragma once

#include "core/dtenum.h"
#include "prgs/duallane/prgbasedual.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programsession.h"
#include "prgs/programframe/programworkerslot.h"
#include "prgs/programframe/startlightlamps.h"
#include "race/settingkey.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QVariantMap>
#include <QVector>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class DualTimerItemsListModelEx;
class DualTimerThread;
class TrackStarts;

// The program object of dual timer races: two athletes side by side on two
// tracks (a couple), or two couples on four tracks (the four-track skating).
// It lives on the user-interface thread, keeps the program's settings, owns
// the four lists of track markers, makes its worker on the first showing of
// the timing screen (paused until the next showing), relays the worker's
// signals to the screen, refreshes the start light's lamps on the screen and
// stops the worker when the race closes.
//
// Threads: the constructor, init, the slots, the invokables and closeThreads
// run on the user-interface thread; refreshSemaDisplay and the running-time
// refresh on the scheduler's threads; the dual-lane answers on any thread.
// The worker is read with it held (withWorker), so that no reader meets a
// worker that closeThreads deletes.
class PrgDualTimer : public PrgBaseDual
{
    Q_OBJECT
    Q_PROPERTY(DTEnum::Configuration configuration READ configuration WRITE setConfiguration
                   NOTIFY configurationChanged)
    // The program's own settings, kept per race, beside those of its base.
    KX_RACE_PLAIN_PROPERTY(int, timeLapBlocked, setTimeLapBlocked, 10)
    KX_RACE_PLAIN_PROPERTY(bool, isHandleHalfTurn, setIsHandleHalfTurn, false)
    KX_RACE_PLAIN_PROPERTY(bool, isChangeTrackAfterStart, setIsChangeTrackAfterStart, false)
    KX_RACE_PROPERTY(bool, isUseBibNumberInFlag, setIsUseBibNumberInFlag, false, isUseBibNumberInFlagChanged)
    KX_RACE_PROPERTY(bool, isReverseTrack, setIsReverseTrack, false, isReverseTrackChanged)
    // The colour of each track: key the track index as text ("0" to "3"),
    // value a DTEnum::Color code. Not stored: it follows the configuration.
    Q_PROPERTY(QVariantMap trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)
    Q_PROPERTY(DTEnum::RightMenuMode rightMenuMode READ rightMenuMode WRITE setRightMenuMode
                   NOTIFY rightMenuModeChanged)
    Q_PROPERTY(QString bibNumber1 READ getBibNumber1 WRITE setBibNumber1 NOTIFY bibNumber1Changed)
    Q_PROPERTY(QString bibNumber2 READ getBibNumber2 WRITE setBibNumber2 NOTIFY bibNumber2Changed)
    Q_PROPERTY(QString bibNumber3 READ getBibNumber3 WRITE setBibNumber3 NOTIFY bibNumber3Changed)
    Q_PROPERTY(QString bibNumber4 READ getBibNumber4 WRITE setBibNumber4 NOTIFY bibNumber4Changed)
    Q_PROPERTY(uint isDeletedA READ getIsDeletedA NOTIFY isDeletedAChanged)
    Q_PROPERTY(uint isDeletedB READ getIsDeletedB NOTIFY isDeletedBChanged)

public:
    explicit PrgDualTimer(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~PrgDualTimer() override;

    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    // The four marker lists under their names.
    QHash<QString, QObject*> contextObjects() const override;
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void printConfigurationSection(PrintOutput& printer) const override;
    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();

    // --- The race's lifecycle ---
    bool applyConfigurationPreset() override;
    void printOpeningHeader() override { printHeader(true); }
    void saveRunningState() override { saveCurrentParameters(); }
    void stopWorkers() override { closeThreads(); }

    // The common settings, then the preset of the race's configuration
    // code; a new race stores them, a recalled one reads its own back.
    void applyConfiguration();
    void setDefaultParameters();
    // The configuration's name, and with the printer's configuration
    // printout the program's block and the accuracy of the net times.
    void printHeader(bool printConfigurationName);
    // The worker's current numbers stored as settings of the race.
    void saveCurrentParameters();
    // Stops the start-light refresh, the running time and the worker; the
    // race calls it when it closes. Closing waits until the worker's thread
    // has ended: its loop uses the program and its lists.
    void closeThreads();

    // --- The screen ---

    // The first call of a race makes the worker (paused), each later one
    // resumes it and restarts the start-light refresh.
    Q_INVOKABLE void init(QObject* form);
    // False (the entry marked, a message shown) while the worker's keypad
    // entry waits for its confirmation.
    Q_INVOKABLE bool checkQuit();
    Q_INVOKABLE void configCycling();
    Q_INVOKABLE void configSkating();
    Q_INVOKABLE void configSkatingQuad();
    Q_INVOKABLE void configRally();
    // The bib on the track as text; empty without bib or worker.
    Q_INVOKABLE QString getBibNumber1() const { return bibNumberText(1); }
    Q_INVOKABLE QString getBibNumber2() const { return bibNumberText(2); }
    Q_INVOKABLE QString getBibNumber3() const { return bibNumberText(3); }
    Q_INVOKABLE QString getBibNumber4() const { return bibNumberText(4); }
    // The number typed in the track's bib field, handed to the worker's
    // entry; false when it was refused or sent on to another field, and
    // without worker.
    Q_INVOKABLE bool setBibNumber1(const QString& bibNumberStr) { return enterBibNumber(1, bibNumberStr); }
    Q_INVOKABLE bool setBibNumber2(const QString& bibNumberStr) { return enterBibNumber(2, bibNumberStr); }
    Q_INVOKABLE bool setBibNumber3(const QString& bibNumberStr) { return enterBibNumber(3, bibNumberStr); }
    Q_INVOKABLE bool setBibNumber4(const QString& bibNumberStr) { return enterBibNumber(4, bibNumberStr); }
    // The bib proposed next for the track: the starting list's slot of the
    // couple's challenge, else the next start after the bibs already set.
    // Empty without worker, in forerunner mode and in run 0.
    Q_INVOKABLE QString getNextBibNumber1() { return nextBibNumber(1); }
    Q_INVOKABLE QString getNextBibNumber2() { return nextBibNumber(2); }
    Q_INVOKABLE QString getNextBibNumber3() { return nextBibNumber(3); }
    Q_INVOKABLE QString getNextBibNumber4() { return nextBibNumber(4); }
    // The lap of the track's last stored passage; empty for its start, its
    // finish and without one.
    Q_INVOKABLE QString getLastLap1() const { return lastLapText(1); }
    Q_INVOKABLE QString getLastLap2() const { return lastLapText(2); }
    Q_INVOKABLE QString getLastLap3() const { return lastLapText(3); }
    Q_INVOKABLE QString getLastLap4() const { return lastLapText(4); }
    // The translated letter of the track's colour; empty for none.
    Q_INVOKABLE QString getTrackColorHeaderString(int index) const;
    // Puts the track's marker in the list its last stored passage names
    // (at the top with toInsert, else at the end); a disqualified track's
    // marker leaves every list. A marker already there stays.
    Q_INVOKABLE void setIconsOnTrack(int itemIndex, bool toInsert);
    // Places the markers of the tracks with a bib that are in no list.
    Q_INVOKABLE void checkIconsOnTrack();

    // --- The timing screen's keys and captions ---

    // What a function key (Qiv3Enum key code) does on the timing screen,
    // with the states of the four tracks (DTEnum::Status), the pending track
    // action (DTEnum::UiStatus) and Alt: "action" names it ("" nothing,
    // "changeForerunnerMode", "addLap", "removeLap", "deleteItem",
    // "dnfItem", "chooseTrackAction", "displayboard", "startingLists",
    // "clearRun", "rankings", "cancelTrackAction", "settings",
    // "confirmRun"), "track" is the track index of a track action and
    // "uiStatus" the pending action chosen.
    Q_INVOKABLE static QVariantMap functionKeyAction(int key, const QVariantList& statuses, int uiStatus,
                                                     bool altPressed);
    // The captions of F1 to F5 in the same situation, the forerunner mode
    // on or not; while a track action is pending the keys of the tracks it
    // can apply to name their track's colour, the others are empty.
    Q_INVOKABLE QStringList softKeyTexts(const QVariantList& statuses, int uiStatus, bool altPressed,
                                         bool forerunner) const;
    // The caption of side button E: the panel mode that Alt+E selects next,
    // or the one shown; the locked events in a long form on a wide button.
    Q_INVOKABLE static QString sideButtonEText(int rightMenuMode, bool altPressed, bool wide);
    // The panel mode after the mode in the cycle of Alt+E.
    Q_INVOKABLE static int nextRightMenuMode(int rightMenuMode);
    // The tracks (1 to 4) whose bib fields a track's field is compared with
    // for the same bib, in order; tracks 3 and 4 only in four-track races.
    Q_INVOKABLE static QVariantList duplicateBibTracks(int track, bool isQuad);
    // The flags of the events the fast-edit list leaves out: auxiliary,
    // speed, annulled and forerunner events.
    Q_INVOKABLE static qlonglong fastEditHiddenFlags();

    // --- The marker lists, on the user-interface thread ---

    // The colour code of the track index; an index without colour is
    // entered without value and gives 0.
    int getTrackColor(int index);
    // The track's bib as text, empty for none: the worker's, or without
    // worker the one the race stored.
    QString getBibNumberText(int index) const;
    bool isTrackInLists(int itemIndex) const;
    void removeTrackFromLists(int itemIndex);
    // Each list read again from the race file.
    void refreshLists();
    // With phase brackets only the current phase's runs count for the
    // total, without them every run.
    Q_INVOKABLE void setRunsForTotal();
    // With phase brackets only the three runs of baseRun's phase count for
    // the total; without them nothing changes.
    Q_INVOKABLE void setRunsForTotal(int baseRun);

    // --- The run and the laps to the finish, on the user-interface thread ---

    // Makes the run within the current phase current (0: no run); a new
    // run clears the worker's bibs and gaps and takes its challenges. The
    // paper, the stored numbers and the ranking follow. False without a
    // worker.
    Q_INVOKABLE bool setRun(const QVariant& run);
    // With phase brackets, makes run 1 of the phase of that base current.
    Q_INVOKABLE void setBaseRun(int value);
    // The current run within its phase; empty for run 0. A run of no phase
    // while brackets are used starts the qualifications over at run 1.
    Q_INVOKABLE QString getRun();
    Q_INVOKABLE DTEnum::RunPhaseBracket getPhaseBracket();
    // The race's number of laps to the finish (0 and the same value change
    // nothing); when a track already passed the new last lap, or already
    // finished, its stored passages follow once the operator confirms.
    Q_INVOKABLE void setLapToBeStop(const QVariant& laps);
    // The track index's lap of the race's number becomes its finish, the
    // later laps are annulled, its marker arrives in its finish list.
    // notifyWorker: the worker rebuilds its tracks afterwards.
    void changeLapToStop(int itemIndex, bool notifyWorker);
    // The track index's finish becomes that lap again, its marker goes back
    // before the line it finished on.
    void changeStopToLap(int itemIndex, int lap, bool notifyWorker);
    // The list the track index's marker arrives in at its finish after that
    // many laps.
    DualTimerItemsListModelEx* stopListOf(int itemIndex, uint laps) const;

    // The start light's lamps and time on the screen, every 100 ms from
    // the scheduler: each only when it changed.
    void refreshSemaDisplay(uint slot);
    // The running-time refresh, run by the scheduler every 100 ms: the
    // running times of the tracks under way, the partner's live gap to a
    // lap just passed and the final gap to a partner that finished, through
    // the worker's texts; each pass is counted.
    void showRunningTimeDualTimer(uint slot);
    uint runningTimeRefreshes() const { return m_runningTimeRefreshes.load(); }

    // --- Settings and answers ---

    QVariantMap trackColor() const;
    void setTrackColor(const QVariantMap& colors);
    DTEnum::Configuration configuration() const { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(DTEnum::Configuration value);
    DTEnum::RightMenuMode rightMenuMode() const { return m_rightMenuMode.load(std::memory_order_relaxed); }
    void setRightMenuMode(DTEnum::RightMenuMode value);
    bool isQuadConfiguration() const { return configuration() == DTEnum::CONFIGURATIONE_PATTINAGGIO_QUAD; }
    bool isFourTrackConfiguration() const override { return isQuadConfiguration(); }
    // The phase base of a bracket run (runs 11 to 13 ... 161 to 163); 0
    // for any other run and without brackets.
    int getRunPhaseBracket(uint run) const;

    // The colour of the track index in trackColor, and its letter; only
    // read.
    QString getTrackColorString(int index) const override;
    char getTrackColorChar(int index) const override;
    // Only the bracket's runs are duels while phase brackets are used.
    bool isShowGap(int run) const override { return isHeadToHeadRun(run, true); }
    uint getLeftTrackSide() const override { return leftTrackSide(); }
    uint getLeftTrackSideDisplayboard() const override { return leftTrackSideDisplayboard(); }
    bool getIsUsePhaseBracket() const override { return isUsePhaseBracket(); }
    int getCurrentPhaseBracket() const override { return getBaseRun(); }
    boost::optional<uint> getTrackBibNumber1() const override { return trackBibNumber(1); }
    boost::optional<uint> getTrackBibNumber2() const override { return trackBibNumber(2); }
    boost::optional<uint> getTrackBibNumber3() const override { return trackBibNumber(3); }
    boost::optional<uint> getTrackBibNumber4() const override { return trackBibNumber(4); }
    // Tracks 1 and 2 as the worker held them at one moment.
    Entities::EntityPtr<Entities::Event> getFirstStartEvent() const override;
    Entities::EntityPtr<Entities::Event> getStartEvent1() const override { return startEventOf(1); }
    Entities::EntityPtr<Entities::Event> getStartEvent2() const override { return startEventOf(2); }
    Entities::EntityPtr<Entities::Event> getStartEvent3() const override { return startEventOf(3); }
    Entities::EntityPtr<Entities::Event> getStartEvent4() const override { return startEventOf(4); }
    Entities::EntityPtr<Entities::Event> getLastTrackEvent1() const override { return lastTrackEventOf(1); }
    Entities::EntityPtr<Entities::Event> getLastTrackEvent2() const override { return lastTrackEventOf(2); }
    Entities::EntityPtr<Entities::Event> getLastTrackEvent3() const override { return lastTrackEventOf(3); }
    Entities::EntityPtr<Entities::Event> getLastTrackEvent4() const override { return lastTrackEventOf(4); }
    qint64 getDisplayBaseTime1() const override { return displayBaseTimeOf(1); }
    qint64 getDisplayBaseTime2() const override { return displayBaseTimeOf(2); }
    qint64 getDisplayBaseTime3() const override { return displayBaseTimeOf(3); }
    qint64 getDisplayBaseTime4() const override { return displayBaseTimeOf(4); }
    // Both tracks run in the race's current run.
    int getTrackRun1() const override;
    int getTrackRun2() const override { return getTrackRun1(); }
    TrackResult getTrackResult1() const override { return trackResultOf(1); }
    TrackResult getTrackResult2() const override { return trackResultOf(2); }
    TrackResult getTrackResult3() const override { return trackResultOf(3); }
    TrackResult getTrackResult4() const override { return trackResultOf(4); }
    uint getExcludedA() const override;
    uint getIsDeletedA() const override;
    uint getIsDeletedB() const;
    bool isRunningTimeShown1() const override { return runningTimeShownOf(1); }
    bool isRunningTimeShown2() const override { return runningTimeShownOf(2); }
    bool isRunningTimeShown3() const override { return runningTimeShownOf(3); }
    bool isRunningTimeShown4() const override { return runningTimeShownOf(4); }
    int getTrackStatus1() const override { return trackStatusOf(1); }
    int getTrackStatus2() const override { return trackStatusOf(2); }
    int getTrackStatus3() const override { return trackStatusOf(3); }
    int getTrackStatus4() const override { return trackStatusOf(4); }
    int getPreviousBaseRun() const override { return bracketPreviousBaseRun(); }
    int getBaseRun() const override { return bracketBaseRun(); }
    QString getBasePhaseName() const override { return bracketBasePhaseName(); }
    QString getPhaseName(int run) const override { return bracketPhaseName(run); }
    bool getIsRankingByChallenges() const override { return isRankingByChallenges(); }
    // The athletes change track after the start, and nothing else turns
    // the tracks around: each lap puts them in the other lane.
    bool swapsDisplayLanes() const override
    {
        return isChangeTrackAfterStart() && !isReverseTrack() && !isHandleHalfTurn();
    }
    // The first marker expected at the down lane's line (finishes) or at
    // the up lane's (laps); with the half-turn the impulse of one side
    // belongs to the other track.
    boost::optional<QueuedTrack> firstQueuedTrack(bool finishes) const override;

    // The four lists of track markers.
    DualTimerItemsListModelEx* listBeforeUp() const { return m_listBeforeUp; }
    DualTimerItemsListModelEx* listAfterUp() const { return m_listAfterUp; }
    DualTimerItemsListModelEx* listBeforeDown() const { return m_listBeforeDown; }
    DualTimerItemsListModelEx* listAfterDown() const { return m_listAfterDown; }
    // The list a track's marker waits in before its start (track 1 to 4):
    // the first track of a couple on the up lane, the second on the down.
    DualTimerItemsListModelEx* homeListOf(int track) const
    {
        return track % 2 == 1 ? m_listBeforeUp : m_listBeforeDown;
    }

    // The worker; null before the first init and after closeThreads. Only a
    // caller on the user-interface thread may keep it beyond the call.
    DualTimerThread* dualTimerThread() const;
    // Replaces the worker held before (deleted); for a worker that does not
    // live on a thread of its own.
    void setDualTimerThread(std::unique_ptr<DualTimerThread> worker);

    // Messages of the program object, translated.
    static QString confirmEntryMessage() { return tr("Please confirm the entered data"); }

public slots:
    void onSetQuit();
    void onQuitFromSettings();
    void onQmlDestroyed(QObject* object);
    void onTableViewEventChanged(int row);
    void onHandleBDispKey(bool altPressed);
    void onHandleLampKey(bool altPressed);

signals:
    void bibNumber1Changed(QString text);
    void bibNumber2Changed(QString text);
    void bibNumber3Changed(QString text);
    void bibNumber4Changed(QString text);
    void runChanged(QString run, QString phase);
    void time1Changed(QString text);
    void time2Changed(QString text);
    void time3Changed(QString text);
    void time4Changed(QString text);
    void lap1Changed(QString text);
    void lap2Changed(QString text);
    void lap3Changed(QString text);
    void lap4Changed(QString text);
    void gap1Changed(QString text);
    void gap2Changed(QString text);
    void gap3Changed(QString text);
    void gap4Changed(QString text);
    void timerGaugeChanged(int value, int maxValue);
    void statusChanged(DTEnum::Status status);
    void status1Changed(DTEnum::Status status);
    void status2Changed(DTEnum::Status status);
    void status3Changed(DTEnum::Status status);
    void status4Changed(DTEnum::Status status);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void closing();
    void setFocusOnRun();
    void resetFocusOnRun();
    void setFocusOnBibNumber1();
    void resetFocusOnBibNumber1();
    void setFocusOnBibNumber2();
    void resetFocusOnBibNumber2();
    void setFocusOnBibNumber3();
    void resetFocusOnBibNumber3();
    void setFocusOnBibNumber4();
    void resetFocusOnBibNumber4();
    void uiStatusChanged(DTEnum::UiStatus uiStatus);
    void uiStatusRefresh();
    void semaGreenChanged(bool isOn);
    void semaYellowChanged(bool isOn);
    void semaRedChanged(bool isOn);
    void semaTimeChanged(QString text);
    void rightMenuModeChanged();
    void runCleared();
    void isReverseTrackChanged();
    void configurationChanged();
    void isDeletedAChanged();
    void isDeletedBChanged();
    void trackColorChanged();
    void isUseBibNumberInFlagChanged();

private:
    // The values a preset writes, in the order it writes them.
    struct Preset
    {
        uint precision;
        Qiv3Enum::DisplayMode displayMode;
        uint lapToBeStop;
        bool isChangeTrackAfterStart;
        bool isReverseTrack;
        bool isHandleHalfTurn;
        // Colours of tracks 0 to 3.
        std::array<DTEnum::Color, 4> colors;
        DTEnum::Configuration configuration;
    };
    void applyPreset(const Preset& preset);
    DTEnum::Color colorOfTrack(int index) const;

    void createWorker(QObject* form);
    void reenter();
    void moveToRun(DualTimerThread& worker, uint run);
    void printRunText(uint mode, uint attribute, const QString& text);
    int repairedPhaseBase();
    static void clearWorkerGaps(DualTimerThread& worker);
    struct TrackClocks;
    void refreshTrackClocks(DualTimerThread& worker);
    void showTrackClock(DualTimerThread& worker, int track, const TrackClocks& clocks);
    void startSemaRefresh();

    // The worker's answers, read with it held; the empty value without one.
    template <typename Read>
    auto withWorker(Read read) const
    {
        return session().worker().read<DualTimerThread>(read);
    }
    QString bibNumberText(int track) const;
    bool enterBibNumber(int track, const QString& text);
    QString nextBibNumber(int track);
    QString lastLapText(int track) const;
    bool isWorkerDragging() const;
    boost::optional<uint> trackBibNumber(int track) const;
    Entities::EntityPtr<Entities::Event> startEventOf(int track) const;
    Entities::EntityPtr<Entities::Event> lastTrackEventOf(int track) const;
    qint64 displayBaseTimeOf(int track) const;
    TrackResult trackResultOf(int track) const;
    bool runningTimeShownOf(int track) const;
    int trackStatusOf(int track) const;

    mutable QMutex m_trackColorMutex;
    QVariantMap m_trackColor;
    std::atomic<DTEnum::Configuration> m_configuration{DTEnum::CONFIGURATIONE_CICLISMO};
    std::atomic<DTEnum::RightMenuMode> m_rightMenuMode{DTEnum::FAST_EDIT};
    DualTimerItemsListModelEx* m_listBeforeUp = nullptr;
    DualTimerItemsListModelEx* m_listAfterUp = nullptr;
    DualTimerItemsListModelEx* m_listBeforeDown = nullptr;
    DualTimerItemsListModelEx* m_listAfterDown = nullptr;
    std::atomic<uint> m_runningTimeRefreshes{0};
};

} // namespace Kx::Qiv3::UI
