#pragma once

#include "core/pausableworker.h"

#include <QObject>
#include <QVector>

class QMutex;

namespace Kx::Qiv3::UI {

// The worker of one tone object. It sleeps on its own condition from the
// start until it is stopped; nothing wakes it for playing, the tones are
// played by AudioOutput::beep.
class AudioOutputThread : public PausableWorker
{
    Q_OBJECT

public:
    AudioOutputThread(QMutex* sharedLock, int frequencyHz, int durationMs);

    int frequency() const { return m_frequency; }
    int duration() const { return m_duration; }

public slots:
    void process();

private:
    QMutex* m_sharedLock;
    int m_frequency;
    int m_duration;
};

// One tone of the device (frequency in Hz, duration in ms) with its worker
// thread "AudioOutput thread <frequency> <duration>".
//
// The static part is the tone output of the host: the desktop edition has
// no tone generator, so each tone is recorded and logged instead. The calls
// return at once and may come from any thread.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    struct Tone
    {
        int frequency = 0;
        int duration = 0;

        bool operator==(const Tone& other) const
        {
            return frequency == other.frequency && duration == other.duration;
        }
    };

    AudioOutput(QMutex* sharedLock, int frequencyHz, int durationMs, QObject* parent = nullptr);
    ~AudioOutput() override;

    int frequency() const { return m_frequency; }
    int duration() const { return m_duration; }
    // Null once the worker has been stopped.
    AudioOutputThread* worker() const { return m_worker; }

    // Sounds one tone on the host.
    static void beep(int frequencyHz, int durationMs);
    // Every tone sounded since the process started or the last clear.
    static QVector<Tone> playedTones();
    static void clearPlayedTones();

private:
    int m_frequency;
    int m_duration;
    AudioOutputThread* m_worker = nullptr;
};

} // namespace Kx::Qiv3::UI
