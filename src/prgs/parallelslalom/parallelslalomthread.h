#pragma once

#include "core/entities/entityptr.h"
#include "core/psenum.h"
#include "prgs/duallane/prgbasedual.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <atomic>

namespace Kx::Qiv3::UI {

class PrgParallelSlalom;

// The worker of the parallel slalom program. So far it keeps the state of
// its two tracks that the program object answers from, stores its current
// numbers and takes the operator's bib entries.
//
// Threads: the worker writes its state, the user interface and the cyclic
// callbacks read it: the numbers are atomic, the events and the result
// records are kept under the events mutex.
class ParallelSlalomThread : public QObject
{
    Q_OBJECT

public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;
    using TrackResult = PrgBaseDual::TrackResult;

    // The bib of a track without an athlete.
    static constexpr uint NoAthlete = 64999;

    explicit ParallelSlalomThread(PrgParallelSlalom* prg = nullptr, QObject* form = nullptr);
    ~ParallelSlalomThread() override;

    PrgParallelSlalom* prg() const { return m_prg; }
    QObject* form() const { return m_form; }

    // --- The tracks (1 and 2; any other track answers nothing) ---
    EventPtr startEvent(int track) const;
    void setStartEvent(int track, const EventPtr& event);
    // The track's latest finish or lap.
    EventPtr passageEvent(int track) const;
    void setPassageEvent(int track, const EventPtr& event);
    // What the track's earlier runs add to its shown time, in ticks.
    qint64 baseTime(int track) const;
    void setBaseTime(int track, qint64 ticks);
    TrackResult result(int track) const;
    void setResult(int track, const TrackResult& result);
    // NoAthlete: none.
    uint bibNumber(int track) const;
    void setBibNumber(int track, uint bibNumber);
    uint run(int track) const;
    void setRun(int track, uint run);
    PSEnum::Status status(int track) const;
    void setStatus(int track, PSEnum::Status status);
    // Whether the track shows its running time.
    bool isRunning(int track) const;
    void setIsRunning(int track, bool running);

    // --- The heat ---
    uint lastBibNumber() const { return m_lastBibNumber.load(); }
    void setLastBibNumber(uint bibNumber) { m_lastBibNumber.store(bibNumber); }
    int challengeNumber() const { return m_challengeNumber.load(); }
    void setChallengeNumber(int number) { m_challengeNumber.store(number); }
    // Track sets: the tracks whose earlier runs hold no valid result, and
    // those taken out of the heat.
    int invalidTracks() const { return m_invalidTracks.load(); }
    void setInvalidTracks(int tracks) { m_invalidTracks.store(tracks); }
    int isDeleted() const { return m_isDeleted.load(); }
    void setIsDeleted(int tracks);

    // Stores the bibs, the last bib and the runs as settings of the race.
    void saveCurrentValues() const;

    // The operator's bib entry of track 1 or 2; true when the bib was taken.
    // So far the entry is only kept: nothing is taken.
    bool setBibNumber1(const QString& bibNumberStr);
    bool setBibNumber2(const QString& bibNumberStr);
    QStringList bibEntries() const;

signals:
    void isDeletedChanged();

private:
    static bool isTrack(int track) { return track == 1 || track == 2; }
    bool keepBibEntry(const QString& entry);

    PrgParallelSlalom* const m_prg;
    QObject* const m_form;

    mutable QRecursiveMutex m_eventsMutex;
    EventPtr m_startEvents[2];
    EventPtr m_passageEvents[2];
    TrackResult m_results[2];
    QStringList m_bibEntries;

    std::atomic<qint64> m_baseTimes[2] = {{0}, {0}};
    std::atomic<uint> m_bibNumbers[2] = {{NoAthlete}, {NoAthlete}};
    std::atomic<uint> m_runs[2] = {{1}, {1}};
    std::atomic<PSEnum::Status> m_statuses[2] = {{PSEnum::RESET_STATE}, {PSEnum::RESET_STATE}};
    std::atomic<bool> m_isRunning[2] = {{false}, {false}};
    std::atomic<uint> m_lastBibNumber{NoAthlete};
    std::atomic<int> m_challengeNumber{0};
    std::atomic<int> m_invalidTracks{0};
    std::atomic<int> m_isDeleted{0};
};

} // namespace Kx::Qiv3::UI
