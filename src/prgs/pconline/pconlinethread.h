#pragma once

#include "core/entities/entityptr.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "prgs/programframe/programworker.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <map>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class PrgPcOnline;
class RunningRace;

// The worker of the PC-online program, on the thread "PcOnlineThread". It
// turns the impulses of the raw-event buffers into passages: the bib and
// run of each by the configuration, the check for a passage taken twice,
// the confirmation window after an impulse (the application's software
// timer 31), the serial output and the printout of each passage, and the
// bib it proposes next.
//
// Threads: the constructor runs on the user-interface thread, the commands
// on the worker's own. The current bib is read from any thread under the
// worker's lock; what the loop keeps of the pending impulse is its own.
class PcOnlineThread : public ProgramWorker
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The commands of the programs' mailbox the worker takes besides the
    // frame's (WakeCommand, NewEventCommand).
    enum Command : int {
        StationEntryCommand = 0,
        BibEntryCommand = 1,
        ClosePendingCommand = 2,
        RunEntryCommand = 4,
        StartLightCycleCommand = StartLightCycleEndedCommand,
        AnnulCommand = 18,
        AnnulAllCommand = 23,
        SkipCommand = 24,
        SkipAllCommand = 25
    };
    // How long an impulse that came during the confirmation window waits
    // before it asks again.
    static constexpr unsigned long DeferralMs = 10;
    // The serial status characters of a passage sent and of one withdrawn.
    static constexpr char SerialStored = '0';
    static constexpr char SerialAnnulled = 'a';
    // nextLogicalChannel's answers above this name no channel.
    static constexpr uint LastNextChannel = 61443;
    // A bib number the operator may enter.
    static constexpr uint MaxBibNumber = Qiv3Enum::QMAX_ATHLETE_NUMBER;

    // program and form may be null (a worker made without its program).
    explicit PcOnlineThread(PrgPcOnline* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~PcOnlineThread() override;

    // The bib proposed for the next impulse; none while no bib is set. Any
    // thread.
    boost::optional<uint> currentBibNumber() const;
    // Sets (a bib other than 0) or clears the proposed bib: the page and the
    // serial lines are told; in the start mode the race's current run
    // follows the bib.
    void setCurrentBibNumber(const boost::optional<uint>& bibNumber);
    // Whether an impulse is shown and waits for its bib or confirmation.
    bool isEventPending() const { return m_eventPending.load(); }
    // "CurrentBibNumber": the proposed bib, empty when none.
    SavedNumbers currentNumbers() const override;

    // The vintage cars' passage of one tube: open from the first-line event
    // that opened it until its deadline passed.
    struct TubeState
    {
        boost::optional<qint64> deadline;
        boost::optional<qint64> start;
        EventPtr passageEvent;
        bool startedByShortcut = false;
    };
    // The tube's state as the loop keeps it (empty when it has none).
    TubeState tubeState(int tube) const;
    QVector<qint64> tubeShortcutTimes(int tube) const;
    // Closes every tube's passage whose deadline lies before now.
    void checkTubePassages(qint64 now);

public slots:
    // The confirmation window ended: the pending impulse is closed.
    void timeOutEditTimer();
    // The operator's keys and the fields that took the focus.
    void onKeyPressed(int key, int modifiers);
    // Runs on the page's thread as a key is pressed (connected directly,
    // before onKeyPressed): the typed-key rule counts from the press, not
    // from when the worker gets to the key.
    void onKeyPressStamp(int key, int modifiers);
    void onBibNumberCheckFocus();
    void onRunCheckFocus();
    void onTimeCheckFocus();
    void onDeclareDNF(int bibNumber, int run);
    void onDeclareDNS();
    void onAdvance();
    // The vintage cars' shortcut keys of tubes 0 and 1; the lap and aux
    // keys have no tube of their own.
    void onShortCutStartVintageCar();
    void onShortCutStopVintageCar();
    void onShortCutLapVintageCar();
    void onShortCutAuxVintageCar();
    // Prints again the passage that holds the event of that row.
    void onReprintVintageCarPassage(int rowIndex);

signals:
    // Relayed by the program under the same names.
    void timeChanged(QString text);
    void timeWithTimerChanged(QString text);
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void logicalChannelChanged(uint logicalChannel);

protected:
    void startProcessing() override;
    void handleCommand(const MailboxCommand& command) override;
    void finishTurn() override;

private:
    // What became of an impulse taken from its buffer.
    enum class Outcome {
        // Stored, or used up without a passage: its raw record is
        // confirmed.
        Consumed,
        // Back in a buffer, to be taken again.
        Requeued
    };
    // The bib and run a passage is stored with.
    struct Passage
    {
        uint bibNumber = 0;
        uint run = 1;
    };

    void connectToProgram(PrgPcOnline* program);
    void connectForm(QObject* form);
    void connectFieldFocus(QObject* field, const char* slot);
    void connectConfirmTimer();
    void offerStoredBib();
    RunningRace* race() const;
    EventsListModelEx* events() const;
    POEnum::Configuration configuration() const;

    // --- Impulses ---
    void takeNewEvent();
    void takeImpulse();
    Outcome handleRawEvent(EventPtr& raw, int buffer, bool isDeferred = false);
    void driveStartLight(const EventPtr& raw);
    void printLightChange(const EventPtr& raw, const QString& text) const;
    void closeBeforeDeferred();
    Passage passageOf(Entities::Event& raw);
    uint nextRunOf(uint bibNumber, uint run, uint logicalChannel) const;
    bool isDuplicate(uint bibNumber, uint logicalChannel) const;
    void refuseDuplicate();
    Outcome storeStartModeLap(EventPtr& raw);
    EventPtr storeImpulse(uint bibNumber, EventPtr& raw, uint run, qint64 flags, int buffer);
    // The kind bit of an impulse of that buffer (start, stop or lap).
    static qint64 kindOfBuffer(int buffer);
    void afterStore(const EventPtr& stored, const EventPtr& raw, uint bibNumber);
    void openConfirmWindow(const EventPtr& stored, const EventPtr& raw, bool withTimer);

    // --- Commands ---
    void closePending();
    void takeStationEntry(const QVariant& entry);
    void writeStationBib(EventPtr event, uint bibNumber);
    void takeStartLightCycle();
    // withClima: the climate lines follow a skipped passage's line.
    void annulOrSkip(int code, bool withClima = false);
    void drainBuffers(bool annul);
    void endPending();
    // The pending passage as the events list holds it now; none when no
    // impulse is pending or the passage is gone from the list.
    EventPtr pendingEvent() const;

    // --- Operator's keys and entries ---
    void handleConfirmKey(const boost::optional<qint64>& pressedAt);
    void queueTypedKey(int key, const boost::optional<qint64>& pressedAt);
    boost::optional<qint64> takeKeyPressTime();
    void handlePendingFunctionKey(int key);
    void handleStartLightKey(int key);
    void startLightPauseKey();
    void askLightStartTime();
    void askLightRepetitionTime();
    void takeTypedKeyBeforeEntry();
    void runBibEntry();
    // What one key that ended the bib entry does; true when the entry ends.
    bool endsBibEntry(int key, const boost::optional<uint>& bibBefore);
    bool confirmEnteredBib(uint bibNumber);
    bool writeEnteredBib(EventPtr pending, uint bibNumber);
    void declareUnfinishedTube();
    void timeOutBibEntry();
    void closeBibEntry();
    void runRunEntry();
    bool hasOtherPassage(uint bibNumber, uint logicalChannel, const EventPtr& except) const;
    void storeDeclaration(uint bibNumber, uint run, uint logicalChannel, qint64 flags, char kind, uint lineKind);
    void emitPassagesCount();
    bool isWindowLocked() const;
    bool isTheLastEvent(const EventPtr& event) const;

    // --- Vintage-car tubes ---
    int tubesCount() const;
    void renumberCrossing(Entities::Event& raw);
    void assignBibAndRun(uint& bibNumber, uint& run, Entities::Event& raw,
                         const boost::optional<uint>& previousCandidate);
    // False when the impulse was stored without a bib, as no candidate
    // passed the reference window.
    bool checkReferenceWindow(uint& bibNumber, uint& run, EventPtr& raw, int buffer);
    void afterTubeStore(const EventPtr& stored, const EventPtr& raw);
    void openTubePassage(const EventPtr& stored);
    void checkTubePassage(qint64 now, int tube);
    void closeTubePassage(TubeState& state);
    EventPtr currentPassageEvent(const Entities::Event& passage) const;
    void clearTube(int tube);
    void shortCut(int tube);
    void printRunLine(uint run) const;
    EventPtr lastTubeImpulse() const;
    EventPtr lastCrossingEvent() const;

    // --- Bibs ---
    bool isNextBibAllowed() const;
    void proposeNextBibWhenAllowed();
    // The bib proposed next by the bib mode.
    void nextBibNumber();
    boost::optional<uint> nextToStart() const;

    // --- Outputs ---
    void sendEvent(const EventPtr& event, char kind) const;
    void printEventLine(const EventPtr& event) const;
    void printEventLineAs(const EventPtr& event, uint kind) const;
    void printAnnulledLine(const EventPtr& event) const;
    void printClima(const EventPtr& event) const;
    void printSeparator() const;
    void warnDuplicate(bool print) const;
    bool isConfirmTimerRunning() const;
    void stopConfirmTimer() const;
    void loadConfirmTimer(uint count) const;

    PrgPcOnline* const m_program;
    mutable QMutex m_mutex;
    boost::optional<uint> m_currentBibNumber;
    QPointer<QObject> m_txtBibNumber;
    QPointer<QObject> m_txtTime;
    QPointer<QObject> m_txtRun;
    QList<QMetaObject::Connection> m_formConnections;
    std::atomic<bool> m_eventPending{false};
    // The loop's own: whether the next impulse taken waited for a window,
    // the event the impulse handling stored last, and the impulse refused as
    // a duplicate (the impulse itself: made impulses carry no id), which
    // comes back once without its bib.
    bool m_isDeferred = false;
    EventPtr m_pendingEvent;
    EventPtr m_refusedImpulse;
    // The vintage cars' tubes: the loop's own (the shortcut and reprint
    // slots run queued on its thread).
    std::map<int, TubeState> m_tubeStates;
    QMap<int, QVector<qint64>> m_tubeShortcutTimes;
    // When each key not yet taken was pressed, in the order pressed; the
    // press of the last key queued for an entry (the loop's own).
    QMutex m_keyPressMutex;
    QList<qint64> m_keyPressTimes;
    boost::optional<qint64> m_lastTypedKeyAt;
};

} // namespace Kx::Qiv3::UI
