#pragma once

#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programworkerslot.h"
#include "prgs/programframe/startlightlamps.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Kx::Qiv3::UI {

class RunningRace;

// What every program object with a timing page and one worker does alike,
// whatever class it grows from: the page's entry and re-entry, the keypad
// check before the page is left, the leave itself, the worker's numbers and
// the stop of the status callback and the worker when the race closes. The
// program keeps its own steps around these calls.
//
// Threads: everything on the user-interface thread, except the worker's
// reads (worker().read) and lamps(), which any thread may use.
class ProgramSession
{
public:
    ProgramWorkerSlot& worker() { return m_worker; }
    const ProgramWorkerSlot& worker() const { return m_worker; }
    StatusRegistration& status() { return m_status; }
    const StatusRegistration& status() const { return m_status; }
    StartLightLamps& lamps() { return m_lamps; }
    QVector<QMetaObject::Connection>& connections() { return m_connections; }
    QObject* form() const { return m_form.data(); }

    // The page is shown: the race is marked as entered (as left too unless
    // new, when marksExitUnlessNew) and the page bound. True when this is
    // the race's first entry and no worker exists yet: the program makes it.
    // A worker that exists already is taken up again whatever the race
    // says: a second worker would take the first one's mailbox.
    bool enter(RunningRace& race, QObject* form, bool marksExitUnlessNew);
    // A showing again: impulses waiting in the buffers are announced again
    // (a recovered race), or the operator says what becomes of them; then
    // the worker runs.
    void resume(RunningRace& race);
    // The end of each entry: the lamps are shown afresh and the race is no
    // longer new.
    void finishEntry(RunningRace& race);

    // True (the entry marked wrong, message shown) while the worker's keypad
    // entry waits for its confirmation.
    bool refuseWhileInEdit(const QString& message) const;
    // The page is left: false (nothing done) while the keypad entry waits;
    // otherwise the worker pauses, the race is marked as left, the numbers
    // are stored and the status callback stops.
    bool leave(RunningRace* race, const QString& refusal);
    // The worker's numbers copied with it held, stored without it: the
    // store writes the race file.
    void saveNumbers(RunningRace* race) const;
    // Cuts the page, stores the numbers, stops the status callback (and the
    // running time when stopsRunningTime) and stops the worker, waiting
    // until its thread has ended: its loop uses the program.
    void close(RunningRace* race, const QString& programName, bool stopsRunningTime);

private:
    QPointer<QObject> m_form;
    ProgramWorkerSlot m_worker;
    QVector<QMetaObject::Connection> m_connections;
    StartLightLamps m_lamps;
    StatusRegistration m_status;
};

} // namespace Kx::Qiv3::UI
