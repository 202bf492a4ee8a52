/*
 * Keeps one process-wide set of maker functions behind a mutex; folders fill it in place, and
 * callers get a copy that later installs do not alter.
 */
#include "race/raceoutputmakers.h"

#include <QMutex>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// Races may open on any thread.
QMutex& makersMutex()
{
    static QMutex mutex;
    return mutex;
}

RaceOutputMakers& installedMakers()
{
    static RaceOutputMakers makers;
    return makers;
}

} // namespace

void RaceOutputMakers::install(void (*fill)(RaceOutputMakers& makers))
{
    // The mutex is not recursive, so fill must not call install or installed itself.
    QMutexLocker lock(&makersMutex());
    fill(installedMakers());
}

RaceOutputMakers RaceOutputMakers::installed()
{
    QMutexLocker lock(&makersMutex());
    return installedMakers();
}

} // namespace Kx::Qiv3::UI
