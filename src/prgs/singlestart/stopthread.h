#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "prgs/singlestart/singlestartworker.h"

#include <QMutex>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

// The stop worker of the single-start and group-start program: it takes the
// finish impulses and keeps the athlete (or, in group start, the group)
// expected at the finish together with the finish it shows.
//
// Other threads read the numbers without a lock, so each one is a single
// atomic word. The shown finish changes only under the athlete lock, which
// those who decide on it hold as well; it is recursive so that the worker's
// own thread may take it again on the way.
class StopThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit StopThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~StopThread() override;

    static const Profile& workerProfile();
    // How many bibs the running list shows.
    static constexpr int RunningListLength = 6;

    uint stopNumber() const { return m_stopNumber.load(std::memory_order_relaxed); }
    void setStopNumber(uint number) { m_stopNumber.store(number, std::memory_order_relaxed); }

    uint stopGroupNumber() const { return m_stopGroupNumber.load(std::memory_order_relaxed); }
    void setStopGroupNumber(uint group) { m_stopGroupNumber.store(group, std::memory_order_relaxed); }

    uint stopRun() const { return m_stopRun.load(std::memory_order_relaxed); }
    void setStopRun(uint run) { m_stopRun.store(run, std::memory_order_relaxed); }

    QRecursiveMutex* athleteMutex() const { return &m_athleteMutex; }

    // The finish the time field shows; null when the field is blank.
    Entities::EntityPtr<Entities::Event> currentEvent() const;
    void setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event);

    // The start of the athlete on course, and the total of the athlete's
    // earlier runs when the race shows totals; read by the running-time
    // display.
    Entities::EntityPtr<Entities::Event> startEvent() const;
    boost::optional<qint64> startBaseTime() const;
    void setStart(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<qint64>& baseTime);

    // Set by the event handler when it hands the worker an impulse.
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

    // The bib's result of the run after an impulse stored for it; false when
    // there is none. So far the requests are kept and none has a result.
    struct ResultRequest
    {
        uint bibNumber = 0;
        uint run = 0;
    };
    bool computeResult(uint bibNumber, uint run, EventTimes* result);
    QVector<ResultRequest> resultRequests() const;

    void reinitialise() override;

public slots:
    void onStopNumberCheckFocus();
    void onStopTimeCheckFocus();
    void onStopRunCheckFocus();
    // The finish list changed: shows it again.
    void onRunningListChanged();

signals:
    void stopRunChanged(const QString& text);
    void stopNumberChanged(const QString& text);
    void stopTimeChanged(const QString& textTime, const QString& textDate);
    void stopRankChanged(const QString& text);
    void stopGroupLabelVisibleChanged(bool value);
    void noTotalVisibleChanged(bool value);
    void runningListChanged(const QString& text);
    void forceFocusTxtStopNumber();
    void forceFocusTxtStopRun();
    void forceFocusTxtStopTime();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

private:
    std::atomic<bool> m_isEventPending{false};
    mutable QMutex m_resultMutex;
    QVector<ResultRequest> m_resultRequests;
    std::atomic<uint> m_stopNumber{0};
    std::atomic<uint> m_stopGroupNumber{0};
    std::atomic<uint> m_stopRun{1};
    mutable QRecursiveMutex m_athleteMutex;
    Entities::EntityPtr<Entities::Event> m_currentEvent;
    mutable QMutex m_startMutex;
    Entities::EntityPtr<Entities::Event> m_startEvent;
    boost::optional<qint64> m_startBaseTime;
};

} // namespace Kx::Qiv3::UI
