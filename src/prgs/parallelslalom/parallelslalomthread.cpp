#include "prgs/parallelslalom/parallelslalomthread.h"

namespace Kx::Qiv3::UI {

ParallelSlalomThread::ParallelSlalomThread(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
