#include "app/audiooutput.h"

#include "app/logcategories.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "core/workerthread.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

struct ToneRecord
{
    QMutex mutex;
    QVector<AudioOutput::Tone> tones;
};

// Never destroyed: the tone jobs run on the global thread pool, which only
// the application object's end waits for; a job still running while the
// statics go (a program ended by exit()) must still find its lock and list.
ToneRecord& toneRecord()
{
    static ToneRecord* const record = new ToneRecord;
    return *record;
}

} // namespace

AudioOutputThread::AudioOutputThread(QMutex* sharedLock, int frequencyHz, int durationMs)
    : PausableWorker(QuitDelivery::Direct, nullptr),
      m_sharedLock(sharedLock),
      m_frequency(frequencyHz),
      m_duration(durationMs)
{
    // Idle from the start: the worker only sleeps until it is stopped.
    suspend();
}

void AudioOutputThread::process()
{
    while (waitWhileSuspended())
        suspend();
    emit finished();
}

AudioOutput::AudioOutput(QMutex* sharedLock, int frequencyHz, int durationMs, QObject* parent)
    : QObject(parent), m_frequency(frequencyHz), m_duration(durationMs)
{
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("AudioOutput thread %1 %2").arg(frequencyHz).arg(durationMs));
    m_worker = new AudioOutputThread(sharedLock, frequencyHz, durationMs);
    wireWorkerThread(m_worker, thread);
    thread->start();
}

AudioOutput::~AudioOutput()
{
    try {
        Utils::stopThread(&m_worker, true, boost::none);
    } catch (const std::exception& e) {
        Exceptions::inlineExceptionHandler(e.what(), "AudioOutput", __FILE__, __LINE__);
    }
}

void AudioOutput::beep(int frequencyHz, int durationMs)
{
    {
        ToneRecord& record = toneRecord();
        QMutexLocker lock(&record.mutex);
        record.tones.append(Tone{frequencyHz, durationMs});
    }
    qCDebug(lcApp) << "Beep" << frequencyHz << "Hz" << durationMs << "ms";
}

QVector<AudioOutput::Tone> AudioOutput::playedTones()
{
    ToneRecord& record = toneRecord();
    QMutexLocker lock(&record.mutex);
    return record.tones;
}

void AudioOutput::clearPlayedTones()
{
    ToneRecord& record = toneRecord();
    QMutexLocker lock(&record.mutex);
    record.tones.clear();
}

} // namespace Kx::Qiv3::UI
