#pragma once

#include "prgs/singlestart/singlestartworker.h"

#include <atomic>

namespace Kx::Qiv3::UI {

// The lap worker of the single-start and group-start program: it takes the
// intermediate impulses and shows the lap position of the athlete on course.
class LapThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit LapThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~LapThread() override;

    static const Profile& workerProfile();
    // The states of its own beside the shared ones.
    enum LapState : int {
        AUTO_LAP = 10,
        MANUAL_LAP = 11
    };
    // The application's software timer that holds a shown lap time.
    static constexpr int LapDisplayTimer = 19;

    // The athlete expected at the intermediate (0: none), and the mark the
    // event handler sets when it hands the worker an impulse.
    uint lapNumber() const { return m_lapNumber.load(std::memory_order_relaxed); }
    void setLapNumber(uint number) { m_lapNumber.store(number, std::memory_order_relaxed); }
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }
    // The lap (logical channel) and the run of the lap line.
    uint lapChannel() const { return m_lapChannel.load(std::memory_order_relaxed); }
    void setLapChannel(uint channel) { m_lapChannel.store(channel, std::memory_order_relaxed); }
    uint lapRun() const { return m_lapRun.load(std::memory_order_relaxed); }
    void setLapRun(uint run) { m_lapRun.store(run, std::memory_order_relaxed); }

    void reinitialise() override;

public slots:
    // No announcement while the program screen is being left.
    void eventReceived() override;
    void onLapNumberCheckFocus();
    void onLapTimeCheckFocus();
    void onLapCheckFocus();
    void lapTimeDisplayTimerEnd();

signals:
    void lapChanged(const QString& text);
    void lapNumberChanged(const QString& text);
    void lapRankChanged(const QString& text);
    void lapRunChanged(const QString& text);
    void lapTimeChanged(const QString& text);
    void forceFocusTxtLapNumber();
    void forceFocusTxtLap();
    void forceFocusTxtLapTime();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

private:
    std::atomic<uint> m_lapNumber{0};
    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_lapChannel{1};
    std::atomic<uint> m_lapRun{1};
};

} // namespace Kx::Qiv3::UI
