/*
 * Keeps one process-wide table from program type to the function that builds its program object,
 * and a second table with the names each type publishes. Registration fills both under one mutex,
 * so they stay in step. Creation copies the function out under that lock and runs it afterwards,
 * while the list of names is gathered afresh on each request.
 */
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
    QHash<int, QStringList> namesByType;
};

Creators& creators()
{
    static Creators instance;
    return instance;
}

} // namespace

void TimingProgramRegistry::registerCreator(int programType, Creator creator, const QStringList& contextNames)
{
    Creators& all = creators();
    QMutexLocker lock(&all.mutex);
    all.byType.insert(programType, std::move(creator));
    all.namesByType.insert(programType, contextNames);
}

std::unique_ptr<TimingProgram> TimingProgramRegistry::create(int programType, RunningRace& race)
{
    Creator creator;
    {
        Creators& all = creators();
        QMutexLocker lock(&all.mutex);
        // An unknown type yields an empty function, which becomes null below. Running the copy
        // after the lock is released lets a creator call the registry itself without blocking on
        // this non-recursive mutex.
        creator = all.byType.value(programType);
    }
    return creator ? creator(race) : nullptr;
}

QStringList TimingProgramRegistry::contextNames()
{
    Creators& all = creators();
    QMutexLocker lock(&all.mutex);
    QStringList names;
    for (const QStringList& ofType : qAsConst(all.namesByType)) {
        for (const QString& name : ofType) {
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

} // namespace Kx::Qiv3::UI
