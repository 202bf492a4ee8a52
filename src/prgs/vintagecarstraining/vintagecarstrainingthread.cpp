#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

namespace Kx::Qiv3::UI {

VintageCarsTrainingThread::VintageCarsTrainingThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
