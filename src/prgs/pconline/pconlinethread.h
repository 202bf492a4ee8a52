#pragma once

#include "core/entities/entityptr.h"
#include "core/poenum.h"
#include "prgs/programframe/programworker.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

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
        StartLightCycleCommand = 5,
        AnnulCommand = 18,
        CloseUnchangedCommand = 22,
        AnnulAllCommand = 23,
        SkipCommand = 24,
        SkipAllCommand = 25
    };
    // How long an impulse that came during the confirmation window waits
    // before it asks again.
    static constexpr unsigned long DeferralMs = 10;
    // The flag bits a passage counts without: an annulled one is no
    // passage.
    static constexpr qint64 VoidPassageMask = 32;
    // A start of the start mode is one that no kind of void event mark
    // hides.
    static constexpr qint64 StartModeNandMask = 4227120;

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

    // Reprints the vintage-car passage that holds the event of that row. So
    // far the rows asked for are kept, in order.
    void onReprintVintageCarPassage(int rowIndex);
    QVector<int> reprintedPassages() const;

public slots:
    // The confirmation window ended: the pending impulse is closed.
    void timeOutEditTimer();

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
    Passage passageOf(const Entities::Event& raw) const;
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
    void annulOrSkip(int code);
    void drainBuffers(bool annul);
    void endPending();
    // The pending passage as the events list holds it now; none when no
    // impulse is pending or the passage is gone from the list.
    EventPtr pendingEvent() const;

    // --- Bibs ---
    bool isNextBibAllowed() const;
    void proposeNextBibWhenAllowed();
    // The bib proposed next by the bib mode.
    void nextBibNumber();
    boost::optional<uint> nextToStart() const;

    // --- Outputs ---
    void sendEvent(const EventPtr& event, char kind) const;
    void printEventLine(const EventPtr& event) const;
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
    QVector<int> m_reprintedPassages;
    std::atomic<bool> m_eventPending{false};
    // The loop's own: whether the next impulse taken waited for a window,
    // the event the impulse handling stored last, and the impulse refused as
    // a duplicate (the impulse itself: made impulses carry no id), which
    // comes back once without its bib.
    bool m_isDeferred = false;
    EventPtr m_pendingEvent;
    EventPtr m_refusedImpulse;
};

} // namespace Kx::Qiv3::UI
