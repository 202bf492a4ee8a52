#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgVintageCarsTraining::PrgVintageCarsTraining(QObject* parent) : QObject(parent) {}

PrgVintageCarsTraining::~PrgVintageCarsTraining() = default;

void PrgVintageCarsTraining::setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker)
{
    m_vintageCarsTrainingThread = std::move(worker);
}

QVector<PrgVintageCarsTraining::TubePair> PrgVintageCarsTraining::tubesSequence() const
{
    QMutexLocker lock(&m_tubesMutex);
    return m_tubesSequence;
}

void PrgVintageCarsTraining::setTubesSequence(const QVector<TubePair>& sequence)
{
    QMutexLocker lock(&m_tubesMutex);
    m_tubesSequence = sequence;
}

void PrgVintageCarsTraining::showRunningTimeVintageCarsTraining(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI
