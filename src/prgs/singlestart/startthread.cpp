#include "prgs/singlestart/startthread.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

StartThread::StartThread(QObject* parent) : QObject(parent) {}

void StartThread::addToCurrentGroup(uint bibNumber, int run)
{
    QMutexLocker lock(&m_groupMutex);
    m_currentGroup.append(qMakePair(bibNumber, run));
}

QVector<QPair<uint, int>> StartThread::currentGroup() const
{
    QMutexLocker lock(&m_groupMutex);
    return m_currentGroup;
}

} // namespace Kx::Qiv3::UI
