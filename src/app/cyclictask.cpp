#include "app/cyclictask.h"

#include "core/kxexception.h"

#include <QMutexLocker>

#include <exception>

namespace Kx::Qiv3::UI {

CyclicTask::CyclicTask(uint index, CyclicSlot* slot, QObject* parent) : QObject(parent), m_index(index), m_slot(slot)
{
    // Direct: the request only sets a flag and wakes the task, so it may run
    // in the stopping thread while the task sleeps.
    connect(this, &CyclicTask::quit, this, &CyclicTask::quitHandler, Qt::DirectConnection);
}

void CyclicTask::wake(CyclicSlot& slot, quint64 generation)
{
    QMutexLocker lock(&slot.waitLock);
    slot.wakePending = true;
    slot.wakeGeneration = generation;
    slot.wakeCondition.wakeAll();
}

void CyclicTask::process()
{
    while (!m_quitRequested.load()) {
        const quint64 generation = waitForWakeUp();
        if (generation != 0)
            runPass(generation);
        dropWakeUps();
        m_slot->passesEnded.fetch_add(1);
    }
    emit finished();
}

void CyclicTask::quitHandler()
{
    QMutexLocker lock(&m_slot->waitLock);
    m_quitRequested.store(true);
    m_slot->wakeCondition.wakeAll();
}

quint64 CyclicTask::waitForWakeUp()
{
    QMutexLocker lock(&m_slot->waitLock);
    while (!m_slot->wakePending && !m_quitRequested.load())
        m_slot->wakeCondition.wait(&m_slot->waitLock);
    m_slot->wakePending = false;
    return m_quitRequested.load() ? 0 : m_slot->wakeGeneration;
}

// Wake-ups that came during a pass are lost: a slow callback runs once per
// wake-up it waited for, not once per tick it missed.
void CyclicTask::dropWakeUps()
{
    QMutexLocker lock(&m_slot->waitLock);
    m_slot->wakePending = false;
}

void CyclicTask::runPass(quint64 generation)
{
    QMutexLocker lock(&m_slot->runLock);
    if (m_quitRequested.load() || generation != m_slot->armedGeneration || !m_slot->callback)
        return;
    try {
        m_slot->callback(m_index);
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::CyclicTask::process", __FILE__, __LINE__);
    }
}

} // namespace Kx::Qiv3::UI
