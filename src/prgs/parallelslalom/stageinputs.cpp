/*
 * Keeps one process-wide sensor reader behind a mutex and answers 0 while none is installed.
 */
#include "prgs/parallelslalom/stageinputs.h"

#include <QMutex>
#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

QMutex readerMutex;
StageInputs::Reader installedReader;

} // namespace

int StageInputs::readStageInputs(Inputs& inputs)
{
    Reader reader;
    {
        QMutexLocker lock(&readerMutex);
        reader = installedReader;
    }
    // Runs on the copy with the mutex released, so a slow reader doesn't block setReader.
    return reader ? reader(inputs) : 0;
}

void StageInputs::setReader(Reader reader)
{
    QMutexLocker lock(&readerMutex);
    installedReader = std::move(reader);
}

} // namespace Kx::Qiv3::UI
