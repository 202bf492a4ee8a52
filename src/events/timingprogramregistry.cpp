#include "events/timingprogramregistry.h"

#include "events/timingprogram.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// Registered on the main thread at start-up, read by every race opening.
struct Creators
{
    QMutex mutex;
    QHash<int, TimingProgramRegistry::Creator> byType;
};

Creators& creators()
{
    static Creators instance;
    return instance;
}

} // namespace

void TimingProgramRegistry::registerCreator(int programType, Creator creator)
{
    Creators& all = creators();
    QMutexLocker lock(&all.mutex);
    all.byType.insert(programType, std::move(creator));
}

std::unique_ptr<TimingProgram> TimingProgramRegistry::create(int programType, RunningRace& race)
{
    Creator creator;
    {
        Creators& all = creators();
        QMutexLocker lock(&all.mutex);
        creator = all.byType.value(programType);
    }
    return creator ? creator(race) : nullptr;
}

} // namespace Kx::Qiv3::UI
