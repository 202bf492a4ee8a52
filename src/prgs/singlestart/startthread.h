#pragma once

#include "core/sienum.h"

#include <QMutex>
#include <QObject>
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
class StartThread : public QObject
{
    Q_OBJECT

public:
    explicit StartThread(QObject* parent = nullptr);

    uint startNumber() const { return m_startNumber.load(std::memory_order_relaxed); }
    void setStartNumber(uint number) { m_startNumber.store(number, std::memory_order_relaxed); }

    uint startRun() const { return m_startRun.load(std::memory_order_relaxed); }
    void setStartRun(uint run) { m_startRun.store(run, std::memory_order_relaxed); }

    SIEnum::EditStatus editStatus() const { return m_editStatus.load(std::memory_order_relaxed); }
    void setEditStatus(SIEnum::EditStatus status) { m_editStatus.store(status, std::memory_order_relaxed); }

    // Puts a started bib into the current start group. So far the bibs are
    // kept in the order given.
    void addToCurrentGroup(uint bibNumber, int run);
    QVector<QPair<uint, int>> currentGroup() const;

    // Set by the event handler when it hands the worker an impulse.
    bool isEventPending() const { return m_isEventPending.load(); }
    void setIsEventPending(bool pending) { m_isEventPending.store(pending); }

private:
    std::atomic<bool> m_isEventPending{false};
    std::atomic<uint> m_startNumber{0};
    std::atomic<uint> m_startRun{1};
    std::atomic<SIEnum::EditStatus> m_editStatus{SIEnum::START_EDIT_DISABLED};
    mutable QMutex m_groupMutex;
    QVector<QPair<uint, int>> m_currentGroup;
};

} // namespace Kx::Qiv3::UI
