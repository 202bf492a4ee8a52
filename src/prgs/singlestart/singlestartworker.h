#pragma once

#include "core/entities/entityptr.h"
#include "core/mailboxcommand.h"
#include "core/qiv3enum.h"
#include "core/sienum.h"
#include "core/utils.h"
#include "core/workerthread.h"
#include "events/eventtimes.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/workerpausegate.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QVector>
#include <QWaitCondition>
#include <QWeakPointer>

#include <boost/optional.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class AthletesListModelEx;
class EventsListModelEx;
class GroupsListModelEx;
class NextTosListModelEx;
class PointsListModelEx;
class PrgSingleStart;
class PrintOutput;
class RankingsListModelEx;
class BoardOutput;
class RunningRace;
class SerialOutput;
class StartingListsListModelEx;
class WorkerKeypad;

// The frame the three workers of the single-start program share (start, lap
// and stop): each lives on its own thread, is bound to the program screen by
// four fields, takes one command per turn from its own mailbox and can be
// paused by the program object, which hands the keypad from worker to
// worker. A worker starts paused. What differs between the three is data
// (Profile); what each does with its commands and states is its own.
//
// Threads: the constructor runs in the user-interface thread; process() and
// the handlers in the worker's own thread. pauseWorker, resumeWorker,
// quitHandler (connected directly to quit()) and eventReceived (connected
// directly to the application's announcement) run in the calling thread.
class SingleStartWorker : public QObject
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The worker states whose names the three workers share.
    enum WorkerState : int {
        IDLE = 0,
        NUMBER_ENTRY = 1,
        EVENT_NUMBER_EDIT = 2,
        NEXT_NUMBER = 4,
        REFRESH = 5,
        WAIT_WINDOW = 15,
        SKIP_REQUESTED = 16
    };

    // Mailbox command codes of the single-start workers. WakeCommand carries
    // nothing: it only makes a waiting take return.
    enum Command : int {
        WakeCommand = -1,
        NumberCommand = 0,
        NumberEntryCommand = 1,
        SettingsCommand = 4,
        RefreshCommand = 5,
        EventChangedCommand = 7,
        NextNumberCommand = NextStartNumberCommand,
        LapEventChangedCommand = 10,
        NewEventCommand = 11
    };

    // One number the worker keeps as a race setting, so that a recalled
    // race goes on where it stopped.
    struct SavedNumber
    {
        const char* key;
        bool isSigned;
        int defaultValue;
        std::function<qint64()> get;
        std::function<void(qint64)> set;
    };

    // A focus request of focusEditField: the signal emitted while uiStatus
    // is one of the statuses.
    struct FocusRequest
    {
        QVector<SIEnum::UiStatus> statuses;
        const char* signal;
    };

    // What differs between the three workers.
    struct Profile
    {
        const char* threadName;
        WorkerMailbox mailbox;
        // The raw-event buffer its impulses come from.
        int rawEventBuffer;
        // Object names of the number, time, third and fourth field.
        std::array<const char*, 4> fieldNames;
        // Slots (SLOT() texts) for the checkFocus() of the first three fields.
        std::array<const char*, 3> focusSlots;
        Qt::ConnectionType focusDelivery;
        SIEnum::EditStatus disabledStatus;
        SIEnum::UiStatus selectedStatus;
        // The application's software timer that bounds the number entry.
        int entryTimer;
        // The commands taken in the idle state; any other code is ignored.
        QVector<int> commands;
        // The values of workerState the loop runs.
        QVector<int> states;
        // Another value at the top of a turn: refresh (remembering it as
        // the previous state), or else go back to idle.
        bool refreshUnknownState;
        // Whether the worker stops its entry timer each time it is idle, and
        // when it is told to quit.
        bool stopsEntryTimerWhenIdle;
        bool stopsEntryTimerOnQuit;
        // Signals (SIGNAL() texts) the program object re-emits under the
        // same names, and how each is delivered.
        struct DisplaySignal
        {
            const char* signal;
            Qt::ConnectionType delivery;
        };
        QVector<DisplaySignal> displaySignals;
        QVector<FocusRequest> focusRequests;
        const char* destructorLog;
    };

    // What the workers need of the application around them (shared with
    // the other programs' workers).
    using ApplicationHooks = ProgramWorkerHooks;
    static void setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks);
    // A worker's message in the information bar: 3 s in the workers' colour.
    static void showWorkerMessage(const QString& text);
    static std::shared_ptr<const ApplicationHooks> applicationHooks();

    ~SingleStartWorker() override;

    const Profile& profile() const { return m_profile; }
    PrgSingleStart* program() const { return m_program; }
    QObject* form() const { return m_form.data(); }
    // Field 0 to 3 of the profile's names; null when the screen lacks it.
    QObject* field(int index) const;
    // The open race the worker was made for; null once it is gone.
    QSharedPointer<RunningRace> race() const;

    // --- What the program object calls ---
    // Under the pause mutex: pause requested, and the mailbox's take woken.
    void pauseWorker();
    // Under the pause mutex: pause cleared, and a waiting loop woken.
    void resumeWorker();
    // Whether a pause is requested; whether the loop waits in it now.
    bool isPaused() const;
    bool isWaiting() const;
    // Emits the focus request of the field that uiStatus edits; nothing for
    // any other status.
    void focusEditField();
    // The screen is shown again for a race that runs: the worker's own
    // re-initialisation.
    virtual void reinitialise() = 0;
    // Reads and writes the worker's saved numbers as race settings of the
    // open race, in the order of savedNumbers().
    void loadSavedNumbers();
    void saveCurrentNumbers();

    SIEnum::EditStatus editStatus() const { return m_editStatus.load(); }
    void setEditStatus(SIEnum::EditStatus status) { m_editStatus.store(status); }
    SIEnum::UiStatus uiStatus() const { return m_uiStatus.load(); }
    void setUiStatus(SIEnum::UiStatus status) { m_uiStatus.store(status); }
    int workerState() const { return m_workerState.load(); }
    // Whether the worker holds an impulse and waits for another area's
    // entry to end.
    bool isInWaitWindow() const { return m_isInWaitWindow.load(); }
    bool isQuitRequested() const { return m_pause.isQuitRequested(); }

    // The keypad entry; null when the application installed no factory.
    WorkerKeypad* keypad() const { return m_keypad.get(); }
    bool isKeypadEntryOpen() const;
    // The time-out of the next number entry that reviews an impulse
    // (entry-timer steps); none = no time-out. Armed for the first review
    // of a new impulse only.
    boost::optional<uint> entryTimeout() const;
    void setEntryTimeout(const boost::optional<uint>& steps);

    // A new worker of type T on a new thread named after its profile, not
    // started yet: starting the thread runs process(); as the worker
    // finishes, its thread gives back its database connection and ends.
    template <typename T>
    static T* createOnThread(PrgSingleStart* program, QObject* form);
    // The stop at the race's close: quit, resume, then the thread is waited
    // for and deleted with the worker (null afterwards). False when the
    // thread did not end; the worker is then left to its thread.
    template <typename T>
    static bool stopAtClose(T** worker);

public slots:
    void process();
    // Sets the quit flag, ends an open keypad entry, clears the pause and
    // wakes the mailbox take, so that the loop leaves at once.
    void quitHandler();
    // An impulse waits in a raw-event buffer: the worker takes it on a turn.
    virtual void eventReceived();
    // The screen's list picked an athlete for a channel. What the worker
    // makes of it is its own logic; a worker without one ignores it.
    virtual void onNextItemSelected(int bibNumber, int run, int logicalChannel)
    {
        Q_UNUSED(bibNumber)
        Q_UNUSED(run)
        Q_UNUSED(logicalChannel)
    }

signals:
    void quit();
    void finished();
    void editStatusChanged(const SIEnum::EditStatus status);
    void uiStatusChanged(const SIEnum::UiStatus status);
    void uiStatusRefresh();

protected:
    // The pause that lets the other workers, the ranking and the boards take
    // a command or a correction just posted before they are asked again.
    static constexpr ulong HandOverMs = 50;

    SingleStartWorker(const Profile& profile, PrgSingleStart* program, QObject* form, QObject* parent);

    // Binds the fields, takes the race objects, makes the connections; the
    // worker's constructor calls it once its own members exist.
    void construct();

    // The numbers kept as race settings, in the order they are written.
    virtual QVector<SavedNumber> savedNumbers() = 0;
    // The worker's own end of construction, after the fields are bound and
    // the race objects taken.
    virtual void finishConstruction() {}
    // The worker's own connection beside the common ones.
    virtual void makeExtraConnection() {}
    // The worker's own start of processing, before the loop.
    virtual void startProcessing() {}
    // One command taken in the idle state (only the profile's codes): hands
    // it to the handler of its code.
    virtual void handleCommand(const MailboxCommand& command);
    // The handlers of the commands, each worker's own; a command a worker
    // has no handler for does nothing.
    virtual void handleNumber(const MailboxCommand& command) { Q_UNUSED(command) }
    virtual void handleNumberEntry() {}
    virtual void handleSettingsChanged() {}
    virtual void handleRefresh() {}
    virtual void handleEventChanged(const MailboxCommand& command) { Q_UNUSED(command) }
    virtual void handleNextNumber() {}
    virtual void handleLapEventChanged() {}
    virtual void handleNewEvent() {}
    // One turn of a state other than IDLE that the profile lists; a worker
    // that runs no such state goes back to IDLE.
    virtual void runState(int state);

    void setWorkerState(int state) { m_workerState.store(state); }
    int previousState() const { return m_previousState; }
    void setPreviousState(int state) { m_previousState = state; }
    void setIsInWaitWindow(bool value) { m_isInWaitWindow.store(value); }
    // The raw event taken on this turn, confirmed to its source at the top
    // of the next turn.
    void holdRawEvent(const Entities::EntityPtr<Entities::Event>& event) { m_heldRawEvent = event; }
    void postToOwnMailbox(int code, const QVariant& a = QVariant(), const QVariant& b = QVariant()) const;
    void recordConnection(const QMetaObject::Connection& connection);

    // The race objects the worker uses, taken at construction.
    struct RaceObjects
    {
        AthletesListModelEx* athletes = nullptr;
        EventsListModelEx* events = nullptr;
        GroupsListModelEx* groups = nullptr;
        StartingListsListModelEx* nextStartingList = nullptr;
        BoardOutput* displayboard = nullptr;
        RankingsListModelEx* realTimeRanking = nullptr;
        PointsListModelEx* points = nullptr;
        NextTosListModelEx* nextTo = nullptr;
        SerialOutput* serial = nullptr;
        PrintOutput* printer = nullptr;
    };
    const RaceObjects& raceObjects() const { return m_raceObjects; }

    // ---- What the workers' logic shares ----
    // The number typed, the key that ended the entry and whether Alt was
    // held with it.
    struct EntryAnswer
    {
        uint number = 0;
        int key = 0;
        bool alt = false;
    };
    static bool isConfirmKey(int key);
    // A mailbox argument naming an athlete (and, when given, its run).
    static QVariant setDataOf(uint bibNumber, const boost::optional<quint32>& run);
    // The race's current run; 0 (each athlete's own run) without a race.
    uint raceCurrentRun() const;
    bool isGroupMode() const;
    // The bib's event of that logical channel and run whose flags have none
    // of the mask's bits; null when there is none.
    EventPtr findChannelEvent(uint bibNumber, uint run, uint logicalChannel, qint64 nandMask) const;
    // Serial lines and printer of the application.
    void sendBibNumber(uint bibNumber) const;
    void sendEvent(const EventPtr& event, char kind) const;
    void printEvent(const EventPtr& event, uint lineType, bool option) const;
    // Whether an entry takes the focus: not in fast edit, not in a menu.
    bool entryTakesFocus() const;
    // A displayboard key typed before an entry goes to the program's board
    // key; a confirmation left over from the last entry is dropped; any
    // other key is given back for the entry to take.
    void takeTypedKeyBeforeEntry();
    // The number ranges of the entries: athletes 0 (none) to 59999, runs 1
    // to 999.
    static constexpr uint MaxAthleteNumber = Qiv3Enum::QMAX_ATHLETE_NUMBER;
    static constexpr uint MaxRunNumber = Qiv3Enum::QMAX_RUN_NUMBER;
    // The "Substitute N.%u with N." box, asked again until the answer is a
    // number of an athlete (1 to 59999); none when the operator left it.
    boost::optional<uint> askSubstituteNumber(uint number) const;
    // Serial record kinds of the events the workers send.
    static constexpr char SerialStored = '0';
    static constexpr char SerialAnnulled = 'a';
    // The first impulse of the worker's raw-event buffer, held to be
    // confirmed on the next turn; false when the buffer is empty.
    bool takeRawEvent(EventPtr& raw);
    // The cyclic registrations the workers follow: the running time of the
    // athlete on course, and the boards' refresh of that athlete (while it
    // runs another display holds the board).
    static constexpr int RunningTimeCyclicSlot = 0;
    static constexpr int BoardRefreshCyclicSlot = 5;
    static bool isCyclicEventActive(int slot);
    // The step of the waiting windows and of the pause after an entry that
    // ended without a key.
    static constexpr ulong WaitWindowStepMs = 50;
    bool isFastEdit() const;
    void announceUiStatus(SIEnum::UiStatus status, bool emitted = true);
    // One blocking entry on field fieldIndex of the worker's area: the
    // number typed (the start value when out of bounds) and the key that
    // ended it; with a timeout, Enter once it ran out.
    EntryAnswer askEntry(int fieldIndex, uint initial, uint min, uint max, quint64 exitKeys,
                         const boost::optional<uint>& timeout);
    // The event's times (net, lap, total) at the race's best-of-runs rule.
    void calcResult(const EventPtr& event, EventTimes& result) const;
    void purgeRanking(uint bibNumber, uint run, uint logicalChannel = Qiv3Enum::QSTOP) const;
    void redoRanking() const;
    void dropBoardCommands(uint bibNumber, uint run, uint logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL) const;
    // A command for the first board.
    void queueBoardCommand(uint code, const boost::optional<uint>& bibNumber, uint run, uint logicalChannel,
                           uint mode, const boost::optional<uint>& stopPause = boost::none,
                           const boost::optional<uint>& lapPause = boost::none) const;
    // Whether the first board holds that athlete.
    bool boardHolds(uint bibNumber, uint run) const;
    // An impulse made from a stored event (its ticks, lines and speed),
    // without a kind of its own.
    static EventPtr impulseOf(const Entities::Event& event, uint logicalChannel);
    // Whether the start area's entry holds the keys, so that a duplicate
    // waits for it before it asks the operator.
    bool isStartWorkerEditing() const;
    // [B] The waiting window before a held impulse is asked about: while
    // the start area's entry holds the keys (unless this area's entry is
    // the active one, or in fast edit), the worker waits in WAIT_WINDOW,
    // serving its queued slots. True when the operator asked meanwhile to
    // skip the impulse: the state is then REFRESH after SKIP_REQUESTED and
    // the caller skips it; false when the state is back as it was.
    bool waitWhileStartWorkerEdits();
    // [F] The operator's skip of the held event, from the user-interface
    // thread: ends an open entry as the area's skip key, or in the waiting
    // window asks for the held impulse to be skipped.
    void requestSkip(int skipKey);
    // [F] The time the operator types on the time field corrects the event
    // of the bib, run and channel (or, without one, stores it with that
    // kind bit); the rankings are redone after a change. False when nothing
    // changed.
    bool correctTimeByEntry(const EventPtr& event, uint bibNumber, uint run, uint logicalChannel, qint64 kindFlag);
    // [B] The display mode the boards and ranks use now.
    uint boardDisplayMode() const;
    // [B] A finish on the first board: the running time off, then its
    // result pages (one page, or with the lap between two, or run and total
    // from the second run on, the total kept when nobody else is expected
    // at the finish).
    void queueFinishResults(const Entities::Event& stop);
    // [B] The first athlete the finish list expects; 0 when none.
    uint nextAtFinish() const;
    void queueFinishResult(const Entities::Event& stop, uint mode, uint stopPause, uint lapPause) const;
    // [B] The printout of a finish with a run time: its result block, or
    // its times with every lap.
    void printFinishResult(const EventPtr& stop, const EventTimes& result) const;
    // [B] The event as the list holds it now (a change elsewhere replaces
    // the listed copy); the event itself when the list lacks it.
    EventPtr listedVersionOf(const EventPtr& event) const;
    // [B] The event takes that number (0: none) when it has another; false
    // when the race file refused it.
    bool giveEventNumber(EventPtr& event, uint bibNumber);
    // [B] The event moves to another athlete (and run, when given): the
    // serial lines withdraw it from the one it had and send it for the new
    // one, whose ranking rows on rankingChannel and queued board commands
    // go. The event as it was; null when the race file refused the move.
    EventPtr moveEventToNumber(EventPtr& event, uint bibNumber, const boost::optional<uint>& run,
                               uint rankingChannel);
    // [B] The event annulled, its athlete's board commands and ranking rows
    // on rankingChannel dropped, the annulment sent and printed. False when
    // the race file refused it: then nothing else happened.
    bool annulWithOutputs(EventPtr& event, uint rankingChannel);
    // [B] The same, and the impulse put back at the head of the worker's
    // buffer as an impulse of that kind; the event stays, without number.
    bool requeueImpulse(EventPtr& event, uint rankingChannel, qint64 kindFlag);
    // [B] The event skipped, its athlete's board commands and ranking rows
    // on rankingChannel dropped; with a run, every impulse waiting in the
    // worker's buffer is stored as skipped in it too. False when the race
    // file refused the skip.
    bool skipWithOutputs(EventPtr& event, uint rankingChannel, const boost::optional<uint>& waitingRun,
                         qint64 kindFlag);
    // [B] The copy of the last event a worker put on the first board (bib,
    // channel, run, ticks and flags), so that none is sent twice.
    class ShownEventCopy
    {
    public:
        // Empty: whatever comes next is sent.
        void reset();
        bool isSame(const Entities::Event& event) const;
        void remember(const Entities::Event& event);
        EventPtr get() const;

    private:
        mutable QMutex m_mutex;
        EventPtr m_copy;
    };
    // The area's number, time and run fields touched by the operator
    // (nothing in fast edit). The number field opens the number entry, or
    // during a waiting window asks for the area to be enabled; the time
    // (in EVENT_NUMBER_EDIT) and run (there, or in NUMBER_ENTRY without
    // Alt) fields end the running number entry with the key that opens
    // their own entry.
    void touchNumberField();
    void touchTimeField();
    void touchRunField();

    // ---- The "exists" box and the first board (lap line editing, C) ----
    // The displayboard's own cyclic refresh, stopped before board 0 is
    // reset.
    static constexpr int BoardCyclicSlot = 3;
    // Whether the first board holds no athlete, or that bib.
    bool boardHoldsNoneOr(uint bibNumber) const;
    // The "%1 exists!" box on an event already stored for the number typed:
    // "Annul Event" annuls it (true); "Display" puts its stored result on
    // the first board through showStored, after the board was reset and its
    // queue emptied, unless the board holds another athlete; "Quit" and
    // Escape leave it.
    bool askExistingEvent(EventPtr& event, bool checkGroup,
                          const std::function<void(const Entities::Event&)>& showStored);
    // The event goes out again to the serial lines and the printer as a
    // plain record, its flag word cut to the timing marks. The record is a
    // copy: the listed event keeps its flags.
    void resendPlainRecord(const Entities::Event& event) const;
    // (A) The number field touched, whatever the fast edit: opens the
    // number entry, or during a waiting window asks for the area to be
    // enabled.
    void openNumberFieldEntry();
    // (A) The key that opens a field's own entry ends the running number
    // entry; outside it, the active area's field takes the focus.
    void openFieldEntry(int key);

private:
    void bindFields();
    void takeRaceObjects();
    void connectFocusSlots();
    void connectDisplaySignals();
    void connectQuitAndAnnouncements();
    void runTurn();
    void confirmHeldRawEvent();
    // Blocks while a pause is requested, unless the state must finish first;
    // false once the worker is to quit.
    bool waitWhilePaused();
    void runIdle();
    void stopEntryTimer() const;
    bool isRunState(int state) const;
    SIEnum::EditStatus areaEditStatus(int step) const;

    const Profile& m_profile;
    PrgSingleStart* const m_program;
    QPointer<QObject> m_form;
    std::array<QPointer<QObject>, 4> m_fields;
    QWeakPointer<RunningRace> m_race;
    RaceObjects m_raceObjects;
    QList<QMetaObject::Connection> m_connections;

    WorkerPauseGate m_pause;

    std::atomic<SIEnum::EditStatus> m_editStatus;
    std::atomic<SIEnum::UiStatus> m_uiStatus;
    std::atomic<int> m_workerState{IDLE};
    int m_previousState = IDLE;
    std::atomic<bool> m_isInWaitWindow{false};
    mutable QMutex m_entryTimeoutMutex;
    boost::optional<uint> m_entryTimeout;
    Entities::EntityPtr<Entities::Event> m_heldRawEvent;
    std::unique_ptr<WorkerKeypad> m_keypad;
};

template <typename T>
T* SingleStartWorker::createOnThread(PrgSingleStart* program, QObject* form)
{
    auto* thread = new QThread();
    thread->setObjectName(QString::fromLatin1(T::workerProfile().threadName));
    auto* worker = new T(program, form);
    wireWorkerThread(worker, thread);
    return worker;
}

template <typename T>
bool SingleStartWorker::stopAtClose(T** worker)
{
    if (!worker || !*worker)
        return true;
    emit (*worker)->quit();
    (*worker)->resumeWorker();
    return Utils::stopThread(worker, false, boost::none);
}

} // namespace Kx::Qiv3::UI
