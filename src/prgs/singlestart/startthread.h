#pragma once

#include "prgs/singlestart/singlestartworker.h"

#include <QMutex>
#include <QPair>
#include <QVector>

#include <atomic>

namespace Kx::Qiv3::UI {

// The start worker of the single-start and group-start program: it takes the
// start impulses and keeps the number and run expected at the start. In group
// start the number is the 1-based group number.
//
// Other threads read the current numbers without a lock, so each one is a
// single atomic word.
class StartThread : public SingleStartWorker
{
    Q_OBJECT

public:
    explicit StartThread(PrgSingleStart* program = nullptr, QObject* form = nullptr, QObject* parent = nullptr);
    ~StartThread() override;

    static const Profile& workerProfile();
    // The states of its own beside the shared ones.
    enum StartState : int {
        EVENT_NO_NUMBER_EDIT = 3,
        REQUEUE = 9
    };

    uint startNumber() const { return m_startNumber.load(std::memory_order_relaxed); }
    void setStartNumber(uint number) { m_startNumber.store(number, std::memory_order_relaxed); }

    uint startRun() const { return m_startRun.load(std::memory_order_relaxed); }
    void setStartRun(uint run) { m_startRun.store(run, std::memory_order_relaxed); }

    // The athlete's category (its group); -1 in forerunner mode.
    int category() const { return m_category.load(std::memory_order_relaxed); }
    void setCategory(int category) { m_category.store(category, std::memory_order_relaxed); }

    // Puts a started bib into the current start group. So far the bibs are
    // kept in the order given.
    void addToCurrentGroup(uint bibNumber, int run);
    QVector<QPair<uint, int>> currentGroup() const;

    // Set by the event handler when it hands the worker an impulse.
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

    void reinitialise() override;

public slots:
    void onStartNumberCheckFocus();
    void onStartTimeCheckFocus();
    void onStartRunCheckFocus();
    void onForerunnerEnabledChanged(bool isEnabled);

signals:
    void startNumberChanged(const QString& text);
    void startTimeChanged(const QString& text);
    void startRunChanged(const QString& text);
    void categoryChanged(const QString& text);
    void forceFocusTxtStartNumber();
    void forceFocusTxtStartRun();
    void forceFocusTxtStartTime();
    void forceFocusTxtStartCategory();

protected:
    QVector<SavedNumber> savedNumbers() override;
    void finishConstruction() override;
    void makeExtraConnection() override;

private:
    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_startNumber{0};
    std::atomic<uint> m_startRun{1};
    std::atomic<int> m_category{0};
    mutable QMutex m_groupMutex;
    QVector<QPair<uint, int>> m_currentGroup;
};

} // namespace Kx::Qiv3::UI
