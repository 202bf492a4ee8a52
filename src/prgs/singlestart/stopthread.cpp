#include "prgs/singlestart/stopthread.h"

#include "core/entities/event.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

StopThread::StopThread(QObject* parent) : QObject(parent) {}

Entities::EntityPtr<Entities::Event> StopThread::currentEvent() const
{
    QMutexLocker lock(&m_athleteMutex);
    return m_currentEvent;
}

void StopThread::setCurrentEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    QMutexLocker lock(&m_athleteMutex);
    m_currentEvent = event;
}

Entities::EntityPtr<Entities::Event> StopThread::startEvent() const
{
    QMutexLocker lock(&m_startMutex);
    return m_startEvent;
}

boost::optional<qint64> StopThread::startBaseTime() const
{
    QMutexLocker lock(&m_startMutex);
    return m_startBaseTime;
}

void StopThread::setStart(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<qint64>& baseTime)
{
    QMutexLocker lock(&m_startMutex);
    m_startEvent = event;
    m_startBaseTime = baseTime;
}

bool StopThread::computeResult(uint bibNumber, uint run, EventTimes* /*result*/)
{
    QMutexLocker lock(&m_resultMutex);
    m_resultRequests.append(ResultRequest{bibNumber, run});
    return false;
}

QVector<StopThread::ResultRequest> StopThread::resultRequests() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_resultRequests;
}

} // namespace Kx::Qiv3::UI
