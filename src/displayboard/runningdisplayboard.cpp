#include "displayboard/runningdisplayboard.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

RunningDisplayboard::RunningDisplayboard(QObject* parent) : QObject(parent) {}

RunningDisplayboard::BoardAthlete RunningDisplayboard::boardAthlete() const
{
    QMutexLocker lock(&m_mutex);
    return m_boardAthlete;
}

void RunningDisplayboard::setBoardAthlete(const boost::optional<uint>& bibNumber, uint run)
{
    QMutexLocker lock(&m_mutex);
    m_boardAthlete = BoardAthlete{bibNumber, run};
}

void RunningDisplayboard::removeEventCommands(uint bibNumber, uint run, uint logicalChannel)
{
    QMutexLocker lock(&m_mutex);
    m_removedEventCommands.append(EventCommands{bibNumber, run, logicalChannel});
}

QVector<RunningDisplayboard::EventCommands> RunningDisplayboard::removedEventCommands() const
{
    QMutexLocker lock(&m_mutex);
    return m_removedEventCommands;
}

} // namespace Kx::Qiv3::UI
