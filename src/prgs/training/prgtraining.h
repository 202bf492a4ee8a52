#pragma once

#include "events/raceproperty.h"
#include "prgs/programframe/programframe.h"
#include "prgs/training/displayrow.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVector>

#include <atomic>

namespace Kx::Qiv3::UI {

class PrintOutput;
class TrainingWorker;

// What sets the two training programs apart where it is only data.
struct TrainingTwin
{
    // The class name in the logs, and the worker's thread.
    const char* programClass;
    const char* threadName;
    // The configuration codes of the training and of the race preset.
    const char* trainingCode;
    const char* raceCode;
    // The program's configuration values of the training and of the race
    // preset.
    int trainingConfiguration;
    int raceConfiguration;
    // Whether the common defaults switch the speeds on the serial lines on.
    bool setsSerialSpeeds;
    // What the race preset writes of the program's net-time printout.
    bool racePrintsAllNetTimesAtStop;
    // Whether the training preset opens the locked-events box on a line's
    // lock, and the race preset does not; otherwise the race's setting stays.
    bool presetsLockedEventsPopup;
};

// The program object the training light and vintage cars training programs
// share: the configuration presets and the common defaults, the confirm
// times, the race header, the display rows' mutex and the reading of the
// rows by the running-time display. The worker is made on the frame's named
// thread; the twins differ by their TrainingTwin and the hooks below.
//
// Threads: the presets, the header and the slots run on the user-interface
// thread; rowsForDisplay on the scheduler's task threads; the row mutex is
// taken by the worker on its own thread.
class PrgTraining : public ProgramFrame
{
    Q_OBJECT

    Q_PROPERTY(qlonglong confirmTimeStart READ confirmTimeStart WRITE setConfirmTimeStart)
    Q_PROPERTY(qlonglong confirmTimeLap READ confirmTimeLap WRITE setConfirmTimeLap)
    Q_PROPERTY(qlonglong confirmTimeStop READ confirmTimeStop WRITE setConfirmTimeStop)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, false)

public:
    // The confirm times' defaults, in ticks.
    static constexpr qint32 DefaultConfirmTimeStart = 300000;
    static constexpr qint32 DefaultConfirmTimeLap = 150000;
    static constexpr qint32 DefaultConfirmTimeStop = 1500000;

    ~PrgTraining() override;

    const TrainingTwin& twin() const { return m_twin; }

    // TLEnum / VTEnum Configuration.
    int configuration() const { return m_configuration.load(); }
    int currentUiStatusValue() const { return m_currentUiStatus.load(); }
    // Announced only when it changes.
    void setCurrentUiStatusValue(int status);

    // The confirm times are kept in 32 bits: a written value keeps its low
    // 32 bits; a value equal to the kept one changes nothing.
    qlonglong confirmTimeStart() const { return m_confirmTimeStart.load(); }
    qlonglong confirmTimeLap() const { return m_confirmTimeLap.load(); }
    qlonglong confirmTimeStop() const { return m_confirmTimeStop.load(); }
    void setConfirmTimeStart(qlonglong ticks) { storeConfirmTime(m_confirmTimeStart, ticks); }
    void setConfirmTimeLap(qlonglong ticks) { storeConfirmTime(m_confirmTimeLap, ticks); }
    void setConfirmTimeStop(qlonglong ticks) { storeConfirmTime(m_confirmTimeStop, ticks); }

    // The start light's status callback, run by the scheduler every 100 ms
    // while the program page is shown.
    void showSemaStatus(uint slot) { statusCallback(slot); }

    // Guards the worker's display rows; recursive.
    QRecursiveMutex& rowMutex() const { return m_rowMutex; }
    // The worker; null while there is none.
    TrainingWorker* trainingWorker() const;

    // The rows as the running-time display reads them: with the worker's
    // display mutex held, and only when the row mutex is free at once.
    enum class RowsRead { NoWorker, Busy, Read };
    RowsRead rowsForDisplay(QVector<DisplayRowTimes>& rows) const;

    // The common defaults, the preset of the race's code, then the race's
    // parameters stored (new race) or read back over them (recalled race).
    void setupRaceType();
    bool applyConfigurationPreset() override
    {
        setupRaceType();
        return true;
    }
    // The configuration's name when asked, then, when the printer prints
    // configurations, the program's block and the accuracy of the times.
    void printHeader(bool withConfigurationName);
    void printOpeningHeader() override { printHeader(true); }
    // Stores the worker's row settings; nothing without a worker.
    void saveCurrentParameters() { saveCurrentNumbers(); }
    bool printsAllNetTimesAtStop() const override { return isPrintAllNetTimesAtStop(); }

    Q_INVOKABLE void configTraining();
    Q_INVOKABLE void configRace();

    // Whether the row may be dragged: it shows an athlete with times. False
    // without a worker.
    Q_INVOKABLE bool canMove(int row) const;
    // The athlete of fromRow goes to toRow (the operator puts a passage
    // right); nothing without a worker, for a row that cannot be dragged, or
    // onto a row that cannot. Runs on the user-interface thread.
    Q_INVOKABLE void move(int fromRow, int toRow);

    // The running-time display runs this far behind the clock.
    static constexpr qint64 DisplayLagTicks = 5000;
    // The running-time format of the rows: running, hundredths.
    static constexpr uint RunningTimeFormat = 0x2003;

public slots:
    void onHandleBDispKey(bool altPressed);

signals:
    void bibNumberChanged(int index, QString text);
    void runChanged(int index, QString text);
    void timeChanged(int index, QString text);
    void lapDataChanged(int index, QString text);
    void speedDataChanged(int index, QString text);
    void statusChanged(int index, int status);
    void currentUIStatusChanged();
    void resetAfterDeclare();

protected:
    PrgTraining(const TrainingTwin& twin, RunningRace* race, QObject* parent);

    QString workerThreadName() const override { return QLatin1String(m_twin.threadName); }
    QString programClassName() const override { return QLatin1String(m_twin.programClass); }
    QVector<PageSignal> ownPageSignals() const override;

    // --- Where the twins differ beyond their data ---
    // Race settings of the common defaults after the serial lines.
    virtual void ownDefaultsAfterSerial(RunningRace& race) { Q_UNUSED(race) }
    // The common defaults after the race's multibase.
    virtual void ownDefaultsAfterMultibase(RunningRace& race) { Q_UNUSED(race) }
    // The channel plan of the training preset, after its settings.
    virtual void trainingChannelPlan(RunningRace& race) { Q_UNUSED(race) }

    // The race's line-status maps cleared, then the one logical channel of
    // each family set.
    struct LineChannels
    {
        int start;
        int lap;
        int stop;
        int aux;
    };
    static void setLineStatus(RunningRace& race, const LineChannels& channels);

    // One pass of the running-time display over the rows on course, the last
    // row first: each running row's time (with the earlier runs' total in
    // total display from run 2 on) and, withLapTime, the time since its
    // latest passage. Never waits for the worker: a busy row mutex skips the
    // pass. A start without a stamp is logged and its row left out.
    void showRunningTimes(bool withLapTime);
    virtual void emitRunningLapTime(int row, const QString& text)
    {
        Q_UNUSED(row) Q_UNUSED(text)
    }

private:
    static void storeConfirmTime(std::atomic<qint32>& member, qlonglong ticks);
    void reportUntimedStart(const DisplayRowTimes& row);
    void applyCommonDefaults(RunningRace& race);
    void applyPreset(bool isRace);

    const TrainingTwin& m_twin;
    std::atomic<int> m_configuration;
    std::atomic<int> m_currentUiStatus{0};
    mutable QRecursiveMutex m_rowMutex;
    std::atomic<qint32> m_confirmTimeStart{DefaultConfirmTimeStart};
    std::atomic<qint32> m_confirmTimeLap{DefaultConfirmTimeLap};
    std::atomic<qint32> m_confirmTimeStop{DefaultConfirmTimeStop};
    // The athlete whose untimed start was logged last, so that the display
    // logs it once, not ten times a second.
    std::atomic<quint64> m_untimedStartLogged{0};
};

} // namespace Kx::Qiv3::UI
