#include "prgs/singlestart/lapthread.h"

namespace Kx::Qiv3::UI {

LapThread::LapThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
