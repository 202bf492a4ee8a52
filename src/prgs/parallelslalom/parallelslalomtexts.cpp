// The tracks' texts on the program screen: bibs, runs, times and gaps. Every
// other operation of the worker changes what the screen shows through them.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "prgs/duallane/tracktexts.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

QString ParallelSlalomThread::bibText(int track) const
{
    // An unset bib and a track other than 1 or 2 both come back from bibNumber as NoAthlete, so
    // either gives an empty text rather than the sentinel's digits.
    const uint bib = bibNumber(track);
    return bib == NoAthlete ? QString() : QString::number(bib);
}

QString ParallelSlalomThread::timeText(int track) const
{
    if (!isTrack(track))
        return QString();
    // The stored text is also rewritten from the scheduler's thread, so the returned copy has to
    // be made while the lock is held.
    QMutexLocker lock(&m_eventsMutex);
    return m_timeTexts[indexOf(track)];
}

QString ParallelSlalomThread::gapText(int track) const
{
    if (!isTrack(track))
        return QString();
    QMutexLocker lock(&m_eventsMutex);
    return m_gapTexts[indexOf(track)];
}

void ParallelSlalomThread::showBibNumber1(const boost::optional<uint>& bibNumber)
{
    showTrackBib(1, bibNumber);
}

void ParallelSlalomThread::showBibNumber2(const boost::optional<uint>& bibNumber)
{
    showTrackBib(2, bibNumber);
}

// A bib of 0 is no athlete either.
void ParallelSlalomThread::showTrackBib(int track, const boost::optional<uint>& bibNumber)
{
    // The optional is tested before it is read, since reading an empty one is undefined. An empty
    // text still goes out below, which clears a bib shown earlier.
    const bool shown = bibNumber && *bibNumber != 0 && *bibNumber != NoAthlete;
    const QString text = shown ? QString::number(*bibNumber) : QString();
    if (track == 1)
        emit bibNumber1Changed(text);
    else if (track == 2)
        emit bibNumber2Changed(text);
}

void ParallelSlalomThread::showRun1(const boost::optional<uint>& run)
{
    showTrackRun(1, run);
}

void ParallelSlalomThread::showRun2(const boost::optional<uint>& run)
{
    showTrackRun(2, run);
}

// A track's run differs from the race's only in free runs (run 0).
void ParallelSlalomThread::showTrackRun(int track, const boost::optional<uint>& run)
{
    const RunningRace* open = race();
    // With the race on run 0 and a track run of 3 the text is "3"; with the race on run 2 the same
    // call sends an empty text and so clears the track's field.
    const bool shown = run && *run != 0 && open && open->currentRun() == 0;
    const QString text = shown ? QString::number(*run) : QString();
    if (track == 1)
        emit run1Changed(text);
    else if (track == 2)
        emit run2Changed(text);
}

void ParallelSlalomThread::showRun(const boost::optional<uint>& run)
{
    // Run and phase are worked out together and go out in one signal, so the screen gets no run
    // with the phase of another.
    const TrackTexts::RunText text = TrackTexts::runText(m_prg, race(), run);
    emit runChanged(text.run, text.phase);
}

void ParallelSlalomThread::showTime1(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    showTime(1, ticks, precision);
}

void ParallelSlalomThread::showTime2(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    showTime(2, ticks, precision);
}

void ParallelSlalomThread::showTime(int track, const boost::optional<qint64>& ticks,
                                    const boost::optional<uint>& precision)
{
    if (!isTrack(track))
        return;
    // Formatting needs none of the guarded members, so it is done before the lock is taken.
    const QString text = TrackTexts::timeText(race(), ticks, precision);
    // The running-time display writes them too, from the scheduler's thread.
    QMutexLocker lock(&m_eventsMutex);
    m_timeTexts[indexOf(track)] = text;
    // Emitted with the lock still held, so the signals of two threads go out in the order in which
    // their texts were stored.
    emitTime(track, text);
}

void ParallelSlalomThread::showGap1(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    showGap(1, ticks, precision);
}

void ParallelSlalomThread::showGap2(const boost::optional<qint64>& ticks, const boost::optional<uint>& precision)
{
    showGap(2, ticks, precision);
}

void ParallelSlalomThread::showGap(int track, const boost::optional<qint64>& ticks,
                                   const boost::optional<uint>& precision)
{
    if (!isTrack(track))
        return;
    // The other track goes along too: both stored texts are passed with a callback that takes the
    // track number, so one call can serve either side. The callback runs under the lock, and
    // emitGap must therefore not take m_eventsMutex.
    const int other = otherOf(track);
    QMutexLocker lock(&m_eventsMutex);
    TrackTexts::showGap(m_prg, race(), ticks, precision, track, m_gapTexts[indexOf(track)], other,
                        m_gapTexts[indexOf(other)], [this](int shown, const QString& text) { emitGap(shown, text); });
}

void ParallelSlalomThread::showEarlierRunsGap()
{
    const RunningRace* open = race();
    // Before run 2 there are no earlier runs to compare, and with a track marked invalid the
    // comparison is skipped; what the screen shows then stays as it is.
    if (invalidTracks() != 0 || !open || open->currentRun() <= 1)
        return;
    // The gap goes to the track with the larger base time, as a positive number. With 50000 ticks
    // on track 1 and 50300 on track 2 the difference is 300, shown on track 2; with 50300 and
    // 50000 it is -300, shown as 300 on track 1.
    const qint64 difference = baseTime(2) - baseTime(1);
    if (difference > 0) {
        showGap2(difference);
    } else if (difference < 0) {
        showGap1(-difference);
    } else {
        // Level tracks have no gap, so both are passed an empty value instead of a zero.
        showGap1(boost::none);
        showGap2(boost::none);
    }
}

// Only sends the signal; m_timeTexts must be written by the caller, as showTime does. A track
// other than 1 or 2 sends nothing.
void ParallelSlalomThread::emitTime(int track, const QString& text)
{
    if (track == 1)
        emit time1Changed(text);
    else if (track == 2)
        emit time2Changed(text);
}

void ParallelSlalomThread::emitGap(int track, const QString& text)
{
    if (track == 1)
        emit gap1Changed(text);
    else if (track == 2)
        emit gap2Changed(text);
}

// Does not store the status, just as setStatus for one track does not emit it: a change that must
// be both kept and shown needs both calls.
void ParallelSlalomThread::emitStatus(int track, PSEnum::Status status)
{
    if (track == 1)
        emit status1Changed(status);
    else if (track == 2)
        emit status2Changed(status);
}

} // namespace Kx::Qiv3::UI
