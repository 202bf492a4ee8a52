#include "prgs/parallelslalom/parallelslalomthread.h"

#include "prgs/parallelslalom/prgparallelslalom.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

ParallelSlalomThread::ParallelSlalomThread(PrgParallelSlalom* prg, QObject* form) : m_prg(prg), m_form(form) {}

ParallelSlalomThread::~ParallelSlalomThread() = default;

ParallelSlalomThread::EventPtr ParallelSlalomThread::startEvent(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_startEvents[track - 1];
}

void ParallelSlalomThread::setStartEvent(int track, const EventPtr& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_startEvents[track - 1] = event;
}

ParallelSlalomThread::EventPtr ParallelSlalomThread::passageEvent(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_passageEvents[track - 1];
}

void ParallelSlalomThread::setPassageEvent(int track, const EventPtr& event)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_passageEvents[track - 1] = event;
}

ParallelSlalomThread::TrackResult ParallelSlalomThread::result(int track) const
{
    if (!isTrack(track))
        return {};
    QMutexLocker lock(&m_eventsMutex);
    return m_results[track - 1];
}

void ParallelSlalomThread::setResult(int track, const TrackResult& result)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_results[track - 1] = result;
}

qint64 ParallelSlalomThread::baseTime(int track) const
{
    return isTrack(track) ? m_baseTimes[track - 1].load() : 0;
}

void ParallelSlalomThread::setBaseTime(int track, qint64 ticks)
{
    if (isTrack(track))
        m_baseTimes[track - 1].store(ticks);
}

uint ParallelSlalomThread::bibNumber(int track) const
{
    return isTrack(track) ? m_bibNumbers[track - 1].load() : NoAthlete;
}

void ParallelSlalomThread::setBibNumber(int track, uint bibNumber)
{
    if (isTrack(track))
        m_bibNumbers[track - 1].store(bibNumber);
}

uint ParallelSlalomThread::run(int track) const
{
    return isTrack(track) ? m_runs[track - 1].load() : 0;
}

void ParallelSlalomThread::setRun(int track, uint run)
{
    if (isTrack(track))
        m_runs[track - 1].store(run);
}

PSEnum::Status ParallelSlalomThread::status(int track) const
{
    return isTrack(track) ? m_statuses[track - 1].load() : PSEnum::RESET_STATE;
}

void ParallelSlalomThread::setStatus(int track, PSEnum::Status status)
{
    if (isTrack(track))
        m_statuses[track - 1].store(status);
}

bool ParallelSlalomThread::isRunning(int track) const
{
    return isTrack(track) && m_isRunning[track - 1].load();
}

void ParallelSlalomThread::setIsRunning(int track, bool running)
{
    if (isTrack(track))
        m_isRunning[track - 1].store(running);
}

void ParallelSlalomThread::setIsDeleted(int tracks)
{
    if (m_isDeleted.exchange(tracks) != tracks)
        emit isDeletedChanged();
}

void ParallelSlalomThread::saveCurrentValues() const
{
    RunningRace* race = m_prg ? m_prg->race() : nullptr;
    if (!race)
        return;
    const struct
    {
        const char* key;
        uint value;
    } values[] = {
        {"CurrentBibNumber1", bibNumber(1)}, {"CurrentBibNumber2", bibNumber(2)}, {"LastBibNumber", lastBibNumber()},
        {"CurrentRun", race->currentRun()},  {"CurrentRun1", run(1)},             {"CurrentRun2", run(2)},
    };
    for (const auto& value : values)
        race->saveValue(QLatin1String(value.key), SettingText::fromNumber(value.value));
}

bool ParallelSlalomThread::setBibNumber1(const QString& bibNumberStr)
{
    return keepBibEntry(QStringLiteral("1:") + bibNumberStr);
}

bool ParallelSlalomThread::setBibNumber2(const QString& bibNumberStr)
{
    return keepBibEntry(QStringLiteral("2:") + bibNumberStr);
}

bool ParallelSlalomThread::keepBibEntry(const QString& entry)
{
    QMutexLocker lock(&m_eventsMutex);
    m_bibEntries << entry;
    return false;
}

QStringList ParallelSlalomThread::bibEntries() const
{
    QMutexLocker lock(&m_eventsMutex);
    return m_bibEntries;
}

} // namespace Kx::Qiv3::UI
