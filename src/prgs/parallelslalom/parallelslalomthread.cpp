#include "prgs/parallelslalom/parallelslalomthread.h"

namespace Kx::Qiv3::UI {

ParallelSlalomThread::ParallelSlalomThread(QObject* parent) : QObject(parent) {}

int ParallelSlalomThread::courseState(int course) const
{
    return course == 1 || course == 2 ? m_courseStates[course - 1].load(std::memory_order_relaxed) : 0;
}

void ParallelSlalomThread::setCourseState(int course, int state)
{
    if (course == 1 || course == 2)
        m_courseStates[course - 1].store(state, std::memory_order_relaxed);
}

} // namespace Kx::Qiv3::UI
