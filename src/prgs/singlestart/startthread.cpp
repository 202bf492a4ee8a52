#include "prgs/singlestart/startthread.h"

namespace Kx::Qiv3::UI {

StartThread::StartThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
