#pragma once

#include "core/entities/entityptr.h"
#include "core/pausableworker.h"
#include "events/holdofffilter.h"
#include "events/timingunitmessages.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class EventGenerator;
class RawEventStore;
class RaceState;

// The event handler: the worker in "HandleEvents thread" that takes every
// input edge of the timing unit, keeps a durable raw record of each counted
// impulse, filters it by hold-off, gives it its logical channel and files it
// into the raw-event buffer where the program workers take it. It confirms a
// raw record once its impulse has been consumed, and replays the
// unconfirmed records of a race each time the race opens. Inputs that come
// while it is suspended, or while a recovery waits for its race, are kept in
// arrival order and handled as soon as it can file them.
//
// The user-interface thread never waits for the handler: suspend and resume
// only flip a flag, and the raw records are confirmed through a queued
// connection. The handler itself waits for the user-interface thread when
// it fills a buffer, so a wait the other way round would stop both.
class HandleEvents : public PausableWorker
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The event tones: start 1250 Hz, lap and general 1000 Hz, stop 750 Hz.
    enum EventTone {
        StartTone,
        LapTone,
        StopTone
    };

    // What the handler needs of the application object, which installs it
    // before the worker starts. Without it the handler ignores every input.
    // A missing function reads as false and does nothing.
    struct ApplicationHooks
    {
        // Source of the signals raceIsOpen() and raceIsClosed(), asked when
        // the worker starts.
        std::function<QObject*()> application;
        // Its signalEvent feeds the handler; asked when the worker starts.
        std::function<EventGenerator*()> generator;
        std::function<bool()> isRaceRecovery;
        // The race of an unclean end is open again and its waiting impulses
        // are back in the buffers: the recovery is over (replayed records
        // counted).
        std::function<void(int replayed)> endRaceRecovery;
        std::function<bool()> isCheckSynchro;
        std::function<bool()> isTestSynchro;
        std::function<bool()> isInSynchroMenu;
        std::function<bool()> isInStatusLine;
        // The synchronisation check and test are done.
        std::function<void()> endCheckSynchro;
        std::function<void()> endTestSynchro;
        std::function<void(uint physicalChannel, qlonglong ticks)> synchroEvent;
        std::function<void(uint physicalChannel, bool isFalling)> statusLineEvent;
        std::function<void(int quality)> testRadioQuality;
        std::function<void(EventTone tone)> playTone;
        // Whether the device has switched off the hold-off of a line family
        // (RaceState::LineFamily).
        std::function<bool(int family)> isHoldoffSwitchedOff;
        // The radio channel the device listens to, and whether the radio
        // test page is open.
        std::function<uint()> radioChannel;
        std::function<bool()> isInTestRadio;
        // The application's software timers (counts of 10 ms): whether one
        // counts down, and loading a count, which starts it.
        std::function<bool(int timer)> isSoftwareTimerRunning;
        std::function<void(int timer, uint count)> startSoftwareTimer;
    };
    // Any thread; null removes them.
    static void setApplicationHooks(std::shared_ptr<const ApplicationHooks> hooks);

    explicit HandleEvents(QObject* parent = nullptr);
    ~HandleEvents() override;

    // What process does before it serves its thread's events, and after:
    // opens the raw-event store, seeds the hold-off memory and connects the
    // sources; then cuts the connections and releases the store. On the
    // worker's own thread.
    void startHandling();
    void stopHandling();

    // Sets the confirmed bit and writes it into the raw-event store; an event
    // without a race is left alone.
    void confirmEvent(EventPtr& event);

    bool checkHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                      const boost::optional<qint64>& deviceId, boost::optional<qint64>* delta);
    // Whether checkHoldoff would accept the impulse, leaving the memory as
    // it is (the radio test page asks before the impulse is filed).
    bool wouldPassHoldoff(qint64 ticks, int physicalChannel, int logicalChannel, const QVariant& bibNumber,
                          const boost::optional<qint64>& deviceId) const;
    bool isHoldoffApplicable(int logicalChannel, int physicalChannel) const;
    // Files an impulse: false when it was neither stored nor handed on (the
    // caller then confirms its raw record), true otherwise. rawRecord, when
    // set, is kept in the raw-event store as soon as the impulse has passed
    // the hold-off. isRecovery while replaying (no tones), isLocked for a
    // replayed impulse of a locked line, isBibHoldoff for a hold-off per bib.
    bool putRawEvent(EventPtr& event, EventPtr& rawRecord, bool isRecovery, bool isLocked, bool isBibHoldoff);
    // Gives an impulse without a bib the number of the single-start edit
    // menu, once, when its kind bit is one the menu asked for.
    void assignNumberInEdit(EventPtr& event, qint64 kindBit);

    // The competitor an accepted impulse belongs to on the running serial
    // output.
    struct RunningOutputKey
    {
        uint bibNumber = 0;
        // The other track's bib (dual-lane programs).
        boost::optional<uint> otherBibNumber;
        uint run = 0;
    };

    // Inputs that had to wait (suspension, a recovery without its race yet).
    int deferredInputs() const { return m_deferredCount.load(); }
    // At most this many inputs wait; beyond, each further one is logged and
    // dropped (hours of impulses at the fastest pace a line gives).
    static constexpr int MaxDeferredInputs = 100000;

public slots:
    // The worker's whole life on its thread.
    void process();
    void eventInputReceived(protoTimingd::EventInput eventInput);
    void eventRadioSignalQualityReceived(const protoTimingd::EventRadioSignalQuality& eventRadioSignalQuality);
    void eventBTConnectReceived(const protoTimingd::EventBTConnect& eventBTConnect);
    // A frame of the radio timing system (RadioEvents): a status for the
    // test page and the battery warnings, or impulses filed as any line's.
    void eventBrevaneReceived(const protoTimingd::EventBrevane& eventBrevane);
    // Connects the open race's events model and replays the race's
    // unconfirmed raw records, once per opening; then the inputs that waited
    // for the race are filed.
    void onRaceIsOpen();
    void onRaceIsClosed() {}
    // Files the inputs that waited, once the handler may file them (after a
    // resume, when a recovery ends); nothing while it still may not.
    void fileDeferredInputs();
    void clearEventsHandler();
    void confirmEventById(QVariant idEvent);
    // The record of an impulse a program parked on a locked line is marked
    // so: a replay files it there again.
    void markLockedById(QVariant idEvent);

signals:
    void clearEvents();
    // The raw record of a counted impulse is in the raw-event store.
    void rawRecordKept(QString idEvent);
    // What the radio frames tell the user interface.
    void radioInterruptedEvent(uint physicalChannel);
    void radioLowBatteryEvent(uint physicalChannel);
    void testRadioStatusEvent(uint radioChannel, uint physicalChannel, bool lowBattery, bool greenStatus,
                              bool redStatus, bool interrupted, bool ardelon, uint percBattery);
    void testRadioEvent1(uint radioChannel, uint logicalChannel, uint physicalChannel, qlonglong ticks,
                         uint actualFrameNumber, uint totalFrameCount, uint deviceId);
    void testRadioEvent2(bool isLongDuration, bool isDurationTypeReduced, QVariant bibNumber, QVariant penalty,
                         uint eventLine, int deviceRadioType);

private:
    static std::shared_ptr<const ApplicationHooks> applicationHooks();
    void handleInput(const protoTimingd::EventInput& input, const ApplicationHooks& hooks);
    void fileInput(const protoTimingd::EventInput& input, const ApplicationHooks& hooks,
                   const QSharedPointer<RaceState>& race);
    // Suspended, or a recovery is pending and its race is not open yet.
    bool mustWait(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race) const;
    // When the handler may file: the race's opening served and what waited
    // filed, so that a new input comes after them; false while it must wait.
    bool catchUp(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race);
    void defer(const protoTimingd::EventInput& input);
    void fileWaitingInputs(const ApplicationHooks& hooks, const QSharedPointer<RaceState>& race);
    // The opening's work, done once for each opened race: the events model
    // connected, the unconfirmed records replayed, a pending recovery ended.
    void serveRace(const QSharedPointer<RaceState>& race, const ApplicationHooks* hooks);
    void rememberEventId(const protoTimingd::EventInput& input);
    int replayUnconfirmed(const RaceState& race);

    // --- Dispatch (eventdispatcher.cpp) ---
    bool dispatch(EventPtr& event, EventPtr& rawRecord, bool isRecovery, bool isLocked, bool isBibHoldoff,
                  const ApplicationHooks& hooks, bool& passedHoldoff, bool& rawKept);
    bool serveSynchronisation(const Entities::Event& event, bool isRecovery, const ApplicationHooks& hooks);
    bool keepRawRecord(const EventPtr& rawRecord);
    void logUnkeptImpulse(const EventPtr& impulse, const char* reason) const;
    bool fileSkipped(EventPtr& event, EventPtr& rawRecord, RaceState& race, qint64 kindBit);
    bool route(EventPtr& event, RaceState& race, bool isRecovery, bool isLocked, const ApplicationHooks& hooks);
    void markLocked(EventPtr& event);
    bool fileManualImpulse(const EventPtr& event, RaceState& race, bool isRecovery, const ApplicationHooks& hooks);
    static void playTone(const ApplicationHooks& hooks, EventTone tone, bool isRecovery);

    // --- What the race's program adds to the dispatch (programdispatch.cpp) ---
    // A show-jumping judge's impulse carries a bib: it is a call, never an
    // event.
    static bool isJudgeCall(const Entities::Event& event, const RaceState& race);
    void fileJudgeCall(const Entities::Event& event, RaceState& race, bool isRecovery,
                       const ApplicationHooks& hooks);
    // The course swap of the parallel slalom and the starts taken as stops.
    static void convertChannels(Entities::Event& event, const RaceState& race);
    // The single-start impulses the workers cannot take now (edit menu, skip
    // modes, program screen left) are stored or skipped here; true when so.
    // stored is the event stored for a bib, null after a skip.
    bool fileSingleStartDirectly(EventPtr& event, RaceState& race, qint64 kindBit, EventPtr& stored);
    // What the program does once an unlocked impulse is in its buffer: the
    // worker of that kind is told it has one waiting; the display flags of
    // the track it ends are cleared and the track's result timer started.
    // False when the impulse does not count as accepted (a dual-timer track
    // the half-turn hands to the other side).
    static bool serveBufferedEvent(const Entities::Event& event, RaceState& race, qint64 kindBit,
                                   const ApplicationHooks& hooks);
    // A swimming lap: the lane's worker takes it (buffer 2, not counted for
    // the running output), or it is filed as a skipped lap, or ignored as a
    // bounce of the start. True when the race is a swimming one with its
    // worker; the lap tone is played here.
    bool fileSwimmingLap(EventPtr& event, RaceState& race, bool isRecovery, const ApplicationHooks& hooks);
    void fileSkippedSwimmingLap(EventPtr& event, RaceState& race, uint run);
    // The hippodrome stopwatch numbers a passage by the chosen sequence:
    // false when it belongs to none of its points (the impulse is dropped).
    static bool acceptHippodromePassage(EventPtr& event, const RaceState& race);
    // The competitor an accepted impulse belongs to on the running serial
    // output, and that output brought in step with it.
    static boost::optional<RunningOutputKey> runningOutputKey(const Entities::Event& event, const RaceState& race,
                                                              qint64 kindBit);
    static void updateRunningSerialOutput(const Entities::Event& event, RaceState& race, qint64 kindBit);

    HoldoffFilter m_holdoff;
    std::unique_ptr<RawEventStore> m_rawEventStore;
    boost::optional<quint32> m_previousEventId;
    boost::optional<qint64> m_lastJudgeTicks;
    // Serialises the handling of one input; only the worker's thread takes it.
    QMutex m_mutex;
    QList<QMetaObject::Connection> m_connections;
    // The race whose opening was served; a new opening is a new object.
    QWeakPointer<RaceState> m_servedRace;
    QVector<protoTimingd::EventInput> m_waitingInputs;
    std::atomic<int> m_deferredCount{0};
    uint m_lastManualNumber = 0;
};

} // namespace Kx::Qiv3::UI
