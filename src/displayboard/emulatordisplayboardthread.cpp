#include "displayboard/emulatordisplayboardthread.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

EmulatorDisplayboardThread::EmulatorDisplayboardThread(DeviceDisplayboard* owner) : m_owner(owner)
{
    connect(this, &EmulatorDisplayboardThread::quit, this, &EmulatorDisplayboardThread::quitHandler,
            Qt::QueuedConnection);
}

bool EmulatorDisplayboardThread::isQuitRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_isQuitRequested;
}

void EmulatorDisplayboardThread::process() {}

void EmulatorDisplayboardThread::quitHandler()
{
    QMutexLocker lock(&m_mutex);
    m_isQuitRequested = true;
    emit finished();
}

} // namespace Kx::Qiv3::UI
