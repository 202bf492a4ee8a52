#pragma once

#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programworkerslot.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class QObject;

namespace Kx::Qiv3::UI {

class RunningRace;

// What the dual-lane program objects do alike with their screen and their
// one worker: the first showing of a new or recalled race makes the worker
// (paused) and binds the screen's signals, a later showing resumes it,
// tells it the state changed and starts the 100 ms status callback; leaving
// the screen is refused while the worker's keypad entry waits, and pauses
// the worker otherwise; closing the race stops the callback, the running
// time and the worker. The program keeps its worker in the slot given.
//
// Threads: the user-interface thread, as the program's init, slots and
// closeThreads that call it.
class DualLaneScreen
{
public:
    // What the program adds to the common steps.
    struct Steps
    {
        // Makes the worker (bound to the screen) and starts it in the slot.
        std::function<void(QObject* form)> createWorker;
        // Recomputes what the worker reads when it takes up again (the runs
        // for the total).
        std::function<void()> beforeRefresh;
        // The program's "state refreshed" signal to the screen.
        std::function<void()> announceRefresh;
        // The status callback of the start light, every 100 ms.
        std::function<void(uint slot)> statusCallback;
    };

    DualLaneScreen(QObject& program, RunningRace* race, ProgramWorkerSlot& worker);
    DualLaneScreen(const DualLaneScreen&) = delete;
    DualLaneScreen& operator=(const DualLaneScreen&) = delete;
    ~DualLaneScreen();

    // The screen is shown: a first showing makes the worker and binds the
    // screen (a worker that exists already is taken up again whatever the
    // race says: a second worker would take the first one's mailbox); a
    // later one takes it up again. The race is then an old race.
    void show(QObject* form, const Steps& steps);
    // Marks the entry and shows the message (the program's own text) while
    // the worker's keypad entry waits; true then.
    bool refuseWhileInEdit(const QString& message) const;
    // The screen is left (no entry waits): the worker pauses, the race is
    // left, the values are stored and the status callback stops.
    void leave(const std::function<void()>& saveValues);
    // The race closes: the screen's connections go, the callback and the
    // running time stop and the worker ends; a worker whose thread does not
    // end is waited for, with a log line per round, never deleted under its
    // loop.
    void close();

    QObject* form() const { return m_form.data(); }
    bool isStatusRegistered() const { return m_status.isRegistered(); }
    // Posts "the user-interface state changed" to the worker's mailbox.
    static void postUiStateChanged();

private:
    void connectForm(QObject* form);
    void takeUpAgain(const Steps& steps);

    QObject& m_program;
    RunningRace* const m_race;
    ProgramWorkerSlot& m_worker;
    QPointer<QObject> m_form;
    QVector<QMetaObject::Connection> m_connections;
    StatusRegistration m_status;
};

} // namespace Kx::Qiv3::UI
