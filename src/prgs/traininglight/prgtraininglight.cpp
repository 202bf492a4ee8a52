#include "prgs/traininglight/prgtraininglight.h"

#include "prgs/traininglight/traininglightthread.h"

namespace Kx::Qiv3::UI {

PrgTrainingLight::PrgTrainingLight(QObject* parent) : QObject(parent) {}

PrgTrainingLight::~PrgTrainingLight() = default;

void PrgTrainingLight::setTrainingLightThread(std::unique_ptr<TrainingLightThread> worker)
{
    m_trainingLightThread = std::move(worker);
}

void PrgTrainingLight::showRunningTimeTrainingLight(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

} // namespace Kx::Qiv3::UI
