#include "prgs/dualtimer/dualtimerthread.h"

namespace Kx::Qiv3::UI {

DualTimerThread::DualTimerThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
