#pragma once

#include "core/entities/entityptr.h"
#include "prgs/programframe/lockedlinesprogram.h"
#include "prgs/programframe/pagesignals.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/programframe/programservices.h"
#include "prgs/programframe/programsession.h"
#include "prgs/programframe/programworker.h"
#include "prgs/programframe/programworkerslot.h"
#include "prgs/programframe/startlightlamps.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class RunningRace;

// The frame the PC-online, simple stopwatch and swimming program objects
// share: the first showing of the program page makes the program's one
// worker on its named thread (paused), later showings resume it and
// (re)start the 100 ms status callback; the page's quit, the line locks,
// the lamp key and the start light's lamps on the page; and the stop of the
// worker when the race closes. The programs differ where the virtuals
// below let them.
//
// Threads: init, checkQuit, the slots and closeThreads run on the
// user-interface thread; statusCallback on a cyclic task thread; the worker
// accessors on any thread.
class ProgramFrame : public LockedLinesProgram
{
    Q_OBJECT

public:
    ~ProgramFrame() override;

    // Binds the program page; the first call of a race makes the worker,
    // every later one resumes it and starts the status callback.
    Q_INVOKABLE void init(QObject* form);
    // False (and the entry marked and a message shown) while the worker's
    // keypad entry is in edit.
    Q_INVOKABLE bool checkQuit();
    // Stops the status callback, the running time and the worker; the race
    // calls it when it closes. Closing waits until the worker's thread has
    // ended: its loop uses the program.
    void closeThreads();
    void stopWorkers() override { closeThreads(); }
    // Stores the worker's current numbers as race settings; nothing without
    // a worker.
    void saveCurrentNumbers();
    void saveRunningState() override { saveCurrentNumbers(); }

    // The status callback, run by the scheduler every 100 ms: the program's
    // gauge, then the start light's lamps and time text, each emitted only
    // when it changed.
    void statusCallback(uint slot);
    bool isStatusRegistered() const { return m_session.status().isRegistered(); }

    // The worker; null before the first init and after closeThreads. Any
    // thread.
    ProgramWorker* worker() const;
    // Replaces (and deletes) the worker held before; for a worker that
    // does not live on a thread of its own.
    void setWorker(std::unique_ptr<ProgramWorker> worker);
    RunningRace* race() const { return m_race; }
    QObject* form() const { return m_session.form(); }

public slots:
    void onSetQuit();
    void onQuitFromSettings();
    void onQmlDestroyed(QObject* object);
    void onHandleLampKey(bool altPressed);

signals:
    void closing();
    void semaGreenChanged(bool isOn);
    void semaYellowChanged(bool isOn);
    void semaRedChanged(bool isOn);
    void semaTimeChanged(QString text);
    void timerGaugeChanged(int value, int maxValue);
    void configurationChanged();
    void uiStatusRefresh();

protected:
    // race: the open race that owns the program (null in a program made
    // without one).
    explicit ProgramFrame(RunningRace* race, QObject* parent);

    // --- Where the programs differ ---
    // The name of the worker's thread, and of the program in the logs.
    virtual QString workerThreadName() const = 0;
    virtual QString programClassName() const = 0;
    // A new worker bound to the page, without parent.
    virtual ProgramWorker* createWorker(QObject* form) = 0;
    // The page's signals the program takes besides the common ones.
    virtual QVector<PageSignal> ownPageSignals() const { return {}; }
    // Whether the page's showing marks the race as left unless it is new
    // (otherwise never).
    virtual bool marksExitUnlessNew() const { return true; }
    // Whether a showing again, and the return from the settings, tell the
    // worker and the page that the state shown changed.
    virtual bool refreshesWorkerState() const { return true; }
    // The program's own steps when the page is shown again (after the
    // worker was resumed) and when the page returns from the settings.
    virtual void reenterSteps() {}
    virtual void quitFromSettingsSteps() {}
    // The program's own end of init.
    virtual void finishInit() {}
    // The program's gauge part of the status callback.
    virtual void showGauge() {}
    // Whether closing the race stops the running time too.
    virtual bool stopsRunningTimeOnClose() const { return true; }
    const RaceState* lockedLinesRace() const override;

    // Runs read with the worker held (null without one), so that a reader
    // on another thread never meets a worker that closeThreads deletes. read
    // copies what it needs and returns: it may take the worker's data mutex
    // (the order above), but must not write, wait or ask.
    template <typename Worker, typename Read>
    auto withWorker(Read read) const
    {
        return m_session.worker().read<Worker>(read);
    }

    // The derived program's destructor calls it first: a status callback
    // still registered reaches the program's own gauge (showGauge), so it
    // must stop while that part exists; a worker still held is stopped with
    // the program's own steps.
    void closeBeforeDerivedGoes();

    // The gauge value the status callback showed last; none after init.
    boost::optional<int> lastGaugeValue() const;
    void setLastGaugeValue(int value);
    static void postUiStateChanged();
    // The displayboard key with Alt: cleared boards are enabled again, the
    // others cleared.
    void toggleBoardsCleared();
    void showMessage(const QString& text) const;
    // The code of the open race's configuration ("PC_BI" ...); empty
    // without a race or a configuration.
    QString raceConfigurationCode() const;

private:
    void createWorker();
    void connectPage(QObject* form);
    void reenter();
    void registerStatusCallback();
    void stopStatusCallback();
    void forgetStatus();
    QString confirmEntryMessage() const;

    RunningRace* const m_race;
    ProgramSession m_session;
    mutable QMutex m_gaugeMutex;
    boost::optional<int> m_lastGaugeValue;
};

} // namespace Kx::Qiv3::UI
