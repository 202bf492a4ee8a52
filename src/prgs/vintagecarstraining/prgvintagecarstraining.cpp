#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

namespace Kx::Qiv3::UI {

PrgVintageCarsTraining::PrgVintageCarsTraining(QObject* parent) : QObject(parent) {}

PrgVintageCarsTraining::~PrgVintageCarsTraining() = default;

void PrgVintageCarsTraining::setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker)
{
    m_vintageCarsTrainingThread = std::move(worker);
}

void PrgVintageCarsTraining::showRunningTimeVintageCarsTraining(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI
