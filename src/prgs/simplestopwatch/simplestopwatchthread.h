#pragma once

#include "core/entities/entityptr.h"
#include "core/ssenum.h"
#include "prgs/programframe/programworker.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <atomic>

namespace Kx::Qiv3::UI {

class PrgSimpleStopwatch;

// The worker of the simple stopwatch program, on the thread
// "SimpleStopwatchThread". So far it has the frame's loop (pause, resume,
// quit, one command per turn) and keeps what the program, the running-time
// display, the serial output and the boards read from other threads: the
// current start event, the last event it took, its states and the time
// spent paused.
class SimpleStopwatchThread : public ProgramWorker
{
    Q_OBJECT

public:
    // program and form may be null (a worker made without its program).
    explicit SimpleStopwatchThread(PrgSimpleStopwatch* program = nullptr, QObject* form = nullptr,
                                   QObject* parent = nullptr);
    ~SimpleStopwatchThread() override;

    // Guards the start event and the last event taken: readers on other
    // threads copy them under it.
    QRecursiveMutex& dataMutex() const { return m_dataMutex; }
    Entities::EntityPtr<Entities::Event> startEvent() const;
    void setStartEvent(const Entities::EntityPtr<Entities::Event>& event);
    // The last impulse the worker took for the current bib (null: none yet).
    Entities::EntityPtr<Entities::Event> currentEvent() const;
    void setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event);

    // Ticks the timing has been paused; they do not count as running time.
    qint64 pauseTicks() const { return m_pauseTicks.load(std::memory_order_relaxed); }
    void setPauseTicks(qint64 ticks) { m_pauseTicks.store(ticks, std::memory_order_relaxed); }
    // The countdown value in ticks (the time a countdown counts down from).
    qint64 timeOffset() const { return m_timeOffset.load(std::memory_order_relaxed); }
    void setTimeOffset(qint64 ticks) { m_timeOffset.store(ticks, std::memory_order_relaxed); }
    // The time the stopwatch shows now, in ticks.
    qint64 currentTime() const { return m_currentTime.load(std::memory_order_relaxed); }
    void setCurrentTime(qint64 ticks) { m_currentTime.store(ticks, std::memory_order_relaxed); }

    // In the hippodrome configuration with a sequence chosen: whether the
    // impulse is the next passage of the sequence (it then gets the
    // position's lap, or the finish for the last point); every impulse is
    // taken as it is otherwise. Called on the event handler's thread.
    bool checkHippodromeEvent(Entities::EntityPtr<Entities::Event>& event, const PrgSimpleStopwatch& program) const;

    // The bib the stopwatch times; the worker starts with 1.
    uint bibNumber() const { return m_bibNumber.load(std::memory_order_relaxed); }
    void setBibNumber(uint bibNumber) { m_bibNumber.store(bibNumber, std::memory_order_relaxed); }

    // The stopwatch's state (SSEnum::Status) and what the page edits
    // (SSEnum::UiStatus).
    int state() const { return m_state.load(std::memory_order_relaxed); }
    void setState(int state) { m_state.store(state, std::memory_order_relaxed); }
    SSEnum::Status status() const { return SSEnum::Status(state()); }
    SSEnum::UiStatus uiStatus() const { return m_uiStatus.load(std::memory_order_relaxed); }
    void setUiStatus(SSEnum::UiStatus status) { m_uiStatus.store(status, std::memory_order_relaxed); }

    // Prints the data of a trial (the bib's run up to the event; its stop
    // heading when isStop). So far the latest requests are kept, in order.
    struct PrintRequest
    {
        uint bibNumber = 0;
        uint run = 0;
        Entities::EntityPtr<Entities::Event> event;
        bool isStop = false;
        bool isOffline = false;
    };
    void printAllData(uint bibNumber, uint run, const Entities::EntityPtr<Entities::Event>& event, bool isStop,
                      bool isOffline);
    QVector<PrintRequest> printRequests() const;

    // How many of the latest print requests and commands taken are kept.
    static constexpr int KeptRecords = 64;
    // The codes of the latest commands taken, in order.
    QVector<int> takenCommands() const;

signals:
    // Re-emitted by the program under the same names.
    void bibNumberChanged(QString text);
    void runChanged(QString text);
    void startTimeChanged(QString text);
    void lapNumberChanged(QString lapNumber, QString totalLap);
    void lapTimeChanged(QString text);
    void statusChanged(SSEnum::Status status, SSEnum::Status oldStatus);
    void uiStatusChanged(SSEnum::UiStatus uiStatus);
    void goToFirstStop();
    void timeChanged(QString text);
    void allTimesChanged(QString runTime, QString lapTime);

protected:
    void handleCommand(const MailboxCommand& command) override;

private:
    void connectToProgram(PrgSimpleStopwatch* program);

    std::atomic<int> m_state{SSEnum::RESET_STATE};
    std::atomic<SSEnum::UiStatus> m_uiStatus{SSEnum::STATUS_DEFAULT};
    std::atomic<uint> m_bibNumber{1};
    mutable QRecursiveMutex m_dataMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    Entities::EntityPtr<Entities::Event> m_currentEvent;
    std::atomic<qint64> m_pauseTicks{0};
    std::atomic<qint64> m_timeOffset{0};
    std::atomic<qint64> m_currentTime{0};
    mutable QMutex m_recordMutex;
    QVector<PrintRequest> m_printRequests;
    QVector<int> m_takenCommands;
};

} // namespace Kx::Qiv3::UI
