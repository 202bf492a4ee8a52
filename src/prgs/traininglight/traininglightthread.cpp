#include "prgs/traininglight/traininglightthread.h"

namespace Kx::Qiv3::UI {

TrainingLightThread::TrainingLightThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
