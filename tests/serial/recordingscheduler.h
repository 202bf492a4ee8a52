#pragma once

#include "events/cyclicscheduler.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kx::Qiv3::TestRunningOutputs {

// The cyclic scheduler without a clock: every call asked of it in order,
// each armed event with what it was armed with, and the pass of an armed
// event run when the test (or a thread of it) says. As the application's,
// stopping an entry waits for a pass that is running.
class RecordingScheduler
{
public:
    struct Allocation
    {
        qint64 start = 0;
        qint64 reference = 0;
        uint intervalMs = 0;
        uint mode = 0;
        qint64 tolerance = 0;
        UI::CyclicScheduler::Callback pass;
        uint slot = 0;
    };
    // "stop 1", "alloc 3" (the slot), "set 1 3" (entry, slot or -).
    using Call = std::string;

    RecordingScheduler() { m_previous = UI::CyclicScheduler::installed(); }
    ~RecordingScheduler() { UI::CyclicScheduler::install(m_previous); }

    void install() { UI::CyclicScheduler::install(make()); }

    std::vector<Allocation> allocations() const
    {
        QMutexLocker lock(&m_mutex);
        return m_allocations;
    }
    std::vector<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // The allocation armed in the entry; none when the entry is free.
    bool armedIn(int entry, Allocation* armed = nullptr) const
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_armed.find(entry);
        if (found == m_armed.end())
            return false;
        if (armed)
            *armed = m_allocations.at(found->second - 1);
        return true;
    }
    // Runs one pass of the event armed in the entry, if any.
    void pass(int entry)
    {
        QMutexLocker passing(&m_passMutex);
        Allocation armed;
        if (armedIn(entry, &armed) && armed.pass)
            armed.pass(armed.slot);
    }
    void forget()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

private:
    std::shared_ptr<const UI::CyclicScheduler> make()
    {
        auto scheduler = std::make_shared<UI::CyclicScheduler>();
        scheduler->alloc = [this](qint64 start, qint64 reference, uint intervalMs, uint mode,
                                  const UI::CyclicScheduler::Callback& pass,
                                  qint64 tolerance) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            const uint slot = uint(m_allocations.size()) + 1;
            m_allocations.push_back({start, reference, intervalMs, mode, tolerance, pass, slot});
            m_calls.push_back("alloc " + std::to_string(slot));
            return slot;
        };
        scheduler->stop = [this](int entry) {
            QMutexLocker passing(&m_passMutex);
            QMutexLocker lock(&m_mutex);
            m_calls.push_back("stop " + std::to_string(entry));
            m_armed.erase(entry);
        };
        scheduler->eventId = [this](int entry) -> boost::optional<uint> {
            QMutexLocker lock(&m_mutex);
            const auto found = m_armed.find(entry);
            return found == m_armed.end() ? boost::none : boost::optional<uint>(found->second);
        };
        scheduler->setEventId = [this](int entry, const boost::optional<uint>& slot) {
            QMutexLocker lock(&m_mutex);
            m_calls.push_back("set " + std::to_string(entry) + " " + (slot ? std::to_string(*slot) : "-"));
            if (slot)
                m_armed[entry] = *slot;
            else
                m_armed.erase(entry);
        };
        return scheduler;
    }

    std::shared_ptr<const UI::CyclicScheduler> m_previous;
    mutable QMutex m_mutex;
    // Held by a running pass; a stop waits for it.
    QMutex m_passMutex;
    std::vector<Allocation> m_allocations;
    std::vector<Call> m_calls;
    std::map<int, uint> m_armed;
};

} // namespace Kx::Qiv3::TestRunningOutputs
