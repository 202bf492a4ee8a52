#pragma once

#include "core/mailboxcommand.h"
#include "prgs/programframe/workerkeypad.h"
#include "prgs/programframe/workerpausegate.h"

#include <QList>
#include <QMutex>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>
#include <QPointer>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

// The frame of the one worker of the PC-online, simple stopwatch and
// swimming programs: it lives on its own named thread, takes one command per
// turn from the programs' mailbox, waits while its program pauses it and
// ends when told to quit. A worker starts paused. What it does with a
// command is its own (handleCommand).
//
// Threads: the constructor runs in the user-interface thread; process() and
// handleCommand in the worker's own thread. pauseWorker, resumeWorker,
// quitHandler (connected directly to quit()) and eventReceived (connected
// directly to the application's announcement) run in the calling thread.
class ProgramWorker : public QObject
{
    Q_OBJECT

public:
    // The commands the frame itself uses: the wake-up of a quit or a pause
    // (which also takes a waiting impulse), a waiting impulse, and a
    // changed user-interface state.
    enum Command : int {
        WakeCommand = -1,
        NewEventCommand = 11,
        UiStateChangedCommand = StateChangedCommand
    };
    // How long one turn waits for a command.
    static constexpr int MailboxWaitMs = 50;

    ~ProgramWorker() override;

    QObject* form() const { return m_form.data(); }

    // --- What the program object calls ---
    // Under the pause lock: pause requested, and the mailbox's take woken.
    void pauseWorker();
    // Under the pause lock: pause cleared, and a waiting loop woken.
    void resumeWorker();
    // Whether a pause is requested; whether the loop waits in it now.
    bool isPaused() const { return m_pause.isPaused(); }
    bool isWaiting() const { return m_pause.isWaiting(); }
    bool isQuitRequested() const { return m_pause.isQuitRequested(); }
    // Whether the loop is under way (process() runs on the worker's thread).
    bool isRunning() const { return m_isRunning.load(); }
    // The keypad entry; null when the application installed no factory.
    WorkerKeypad* keypad() const { return m_keypad.get(); }
    // Whether the worker's keypad entry is in edit.
    bool isInEdit() const { return m_keypad && m_keypad->isEntryOpen(); }
    // The worker's current numbers as the race's settings keep them: each
    // setting's name and text. A worker without numbers of its own has
    // none. The program copies them and stores them itself, so that no
    // lock of the worker's is held across the write.
    using SavedNumbers = QVector<QPair<QString, QString>>;
    virtual SavedNumbers currentNumbers() const { return {}; }

public slots:
    void process();
    // Sets the quit flag, ends an open keypad entry, clears the pause and
    // wakes the mailbox take, so that the loop leaves at once.
    void quitHandler();
    // An impulse waits in a raw-event buffer: the worker takes it on a turn
    // (a worker may hold the announcements back meanwhile).
    virtual void eventReceived();

signals:
    void quit();
    void finished();

protected:
    // form: the program page the worker is bound to; the parent is null
    // when the worker goes to a thread of its own.
    explicit ProgramWorker(QObject* form, QObject* parent);

    // The worker's own start of processing, before the loop.
    virtual void startProcessing() {}
    // The worker's own end of processing, after the loop, still on its
    // thread: what must not be dropped with the mailbox is taken here.
    virtual void finishProcessing() {}
    // One command of the mailbox, taken on the worker's thread; the wake-up
    // is handed on too. A failure is logged and the loop goes on.
    virtual void handleCommand(const MailboxCommand& command) { Q_UNUSED(command) }
    // The worker's own step at the end of every turn, with a command or
    // without one.
    virtual void finishTurn() {}
    // The worker's own step at the start of every turn, after the pause,
    // before the command is taken (a failure ends the turn, logged; a quit
    // asked meanwhile ends it too).
    virtual void beginTurn() {}

    static void postCommand(int code, const QVariant& a = QVariant(), const QVariant& b = QVariant());

private:
    void connectQuitAndAnnouncements();
    void runTurn();
    // startTurn, a failure logged.
    void finishPreviousTurn();

    QPointer<QObject> m_form;
    QList<QMetaObject::Connection> m_connections;
    WorkerPauseGate m_pause;
    std::atomic<bool> m_isRunning{false};
    std::unique_ptr<WorkerKeypad> m_keypad;

public:
    // Whether the worker's own start of processing is over; then how many
    // turns found the mailbox empty. A turn counted after a caller saw the
    // start over and the mailbox empty means every command posted before
    // has been handled. Any thread.
    bool isStartedUp() const { return m_isStartedUp.load(); }
    quint64 idleTurns() const { return m_idleTurns.load(); }
    // How many of the latest commands taken are kept.
    static constexpr int KeptCommands = 64;
    // The codes of the latest commands the loop took, in order; any thread.
    QVector<int> commandsTaken() const;

private:
    void recordTaken(int code);

    mutable QMutex m_takenMutex;
    QVector<int> m_commandsTaken;
    std::atomic<bool> m_isStartedUp{false};
    std::atomic<quint64> m_idleTurns{0};

protected:
    // The worker's own step at the start of every turn, before the pause
    // is honoured (what the previous turn left to finish), and once more
    // when the loop has ended.
    virtual void startTurn() {}
    // How long the loop waits in a pause before whilePaused runs again.
    static constexpr int PausedWaitMs = 200;
    // The worker's own step while it waits in a pause, each time the pause
    // has lasted another PausedWaitMs; on the worker's thread, the loop
    // not counted as waiting until it returns. A failure is logged.
    virtual void whilePaused() {}

private:
    void runWhilePaused();
};

} // namespace Kx::Qiv3::UI
