#include "displayboard/functiondisplayboard.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

FunctionDisplayboard::FunctionDisplayboard(RunningRace* race, QObject* parent) : DeviceDisplayboard(race, parent) {}

void FunctionDisplayboard::resetBoard(int channel)
{
    QMutexLocker lock(&m_resetMutex);
    m_boardResets.append(channel);
}

QVector<int> FunctionDisplayboard::boardResets() const
{
    QMutexLocker lock(&m_resetMutex);
    return m_boardResets;
}

} // namespace Kx::Qiv3::UI
