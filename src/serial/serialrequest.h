#pragma once

#include "events/serialoutput.h"

#include <QMutex>
#include <QSharedPointer>

#include <cstddef>
#include <deque>

namespace Kx::Qiv3::UI {

// A request the serial input worker read and the scheduled output answers
// on the line it names. A command fills exactly one block and marks it
// pending.
struct SerialRequest
{
    using SerialChannel = SerialOutput::SerialChannel;

    struct DataRequest
    {
        uint number = 0;
        uint bib = 0;
        bool hasIndex = false;
        // The given index minus 1.
        int index = 0;
        char broken = 0;
        char pending = 0;
        char channelChar = 0;
        char kind = 0;
        int logicalChannel = 0;
        uint run = 0;
        SerialChannel destination;
    };
    struct StatusRequest
    {
        char broken = 0;
        char pending = 0;
        char channelChar = 0;
        uint number = 0;
        char code[8] = {};
        SerialChannel destination;
    };
    struct BreakRequest
    {
        char consumed = 0;
        char pending = 0;
        char channelChar = 0;
        char marker = 0;
        uint number = 0;
    };
    struct GroupRequest
    {
        char broken = 0;
        char pending = 0;
        char channelChar = 0;
        uint number = 0;
        SerialChannel destination;
    };

    DataRequest dataRequest;
    StatusRequest statusRequest;
    BreakRequest breakRequest;
    GroupRequest groupRequest;
};

using SerialRequestPtr = QSharedPointer<SerialRequest>;

// The requests waiting for the scheduled output; the input worker and the
// user interface append, the scheduled output takes. A peer on the line
// decides how many requests come, so the queue keeps only the newest: the
// older ones are the least likely still to be awaited.
class SerialRequestQueue
{
public:
    static constexpr std::size_t MaxPending = 64;

    // False when the oldest request had to make room.
    bool push(const SerialRequestPtr& request)
    {
        QMutexLocker lock(&m_mutex);
        const bool full = m_requests.size() >= MaxPending;
        if (full)
            m_requests.pop_front();
        m_requests.push_back(request);
        return !full;
    }
    SerialRequestPtr take()
    {
        QMutexLocker lock(&m_mutex);
        if (m_requests.empty())
            return {};
        SerialRequestPtr request = m_requests.front();
        m_requests.pop_front();
        return request;
    }

    // Visits the queued requests from the front under the queue's lock, so
    // that none is added or taken meanwhile, until visit returns true.
    template <typename Visit>
    void visitQueued(Visit visit)
    {
        QMutexLocker lock(&m_mutex);
        for (const SerialRequestPtr& request : m_requests) {
            if (visit(*request))
                return;
        }
    }

private:
    QMutex m_mutex;
    std::deque<SerialRequestPtr> m_requests;
};

} // namespace Kx::Qiv3::UI
