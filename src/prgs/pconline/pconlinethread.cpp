#include "prgs/pconline/pconlinethread.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PcOnlineThread::PcOnlineThread(QObject* form, QObject* parent) : ProgramWorker(form, parent) {}

boost::optional<uint> PcOnlineThread::currentBibNumber() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentBibNumber;
}

void PcOnlineThread::setCurrentBibNumber(const boost::optional<uint>& bibNumber)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_currentBibNumber == bibNumber)
            return;
        m_currentBibNumber = bibNumber;
    }
    emit bibNumberChanged();
}

void PcOnlineThread::onReprintVintageCarPassage(int rowIndex)
{
    QMutexLocker lock(&m_mutex);
    m_reprintedPassages.append(rowIndex);
}

QVector<int> PcOnlineThread::reprintedPassages() const
{
    QMutexLocker lock(&m_mutex);
    return m_reprintedPassages;
}

} // namespace Kx::Qiv3::UI
