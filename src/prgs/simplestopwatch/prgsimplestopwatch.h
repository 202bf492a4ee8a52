#pragma once

#include "core/ssenum.h"
#include "events/raceproperty.h"
#include "events/stopwatchrules.h"
#include "events/timingprogram.h"
#include "race/settingkey.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <memory>

namespace Kx::Qiv3::UI {

class SimpleStopwatchThread;

// A passage point of a hippodrome sequence: the input a passage is expected
// on, in which window after the start (ticks; 0 is no bound) and how far
// the point lies from the finish (metres).
struct HippodromeItem
{
    int FromTime = 0;
    int ToTime = 0;
    int Distance = 0;
    int PhysicalChannel = 0;
};

struct HippodromeSequence
{
    QString Code;
    QString Name;
    int TotalDistance = 0;
    QVector<HippodromeItem> Items;
};

// The program object of simple stopwatch races. So far it holds its worker,
// the settings the running-time display depends on and the two running-time
// refreshes.
class PrgSimpleStopwatch : public TimingProgram, public StopwatchRules
{
    Q_OBJECT

    // The program's settings, kept per race.
    KX_RACE_PLAIN_PROPERTY(int, timeLapBlocked, setTimeLapBlocked, 0)
    KX_RACE_PLAIN_PROPERTY(int, stopTimeAfterArrival, setStopTimeAfterArrival, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintOnlySplit, setIsPrintOnlySplit, false)
    KX_RACE_PLAIN_PROPERTY(bool, isStartLikeStop, setIsStartLikeStop, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNewRaceAfterStop, setIsNewRaceAfterStop, false)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintStartTime, setIsPrintStartTime, false)
    // Ticks; 0 is none.
    KX_RACE_PLAIN_PROPERTY(qlonglong, holdoffTime, setHoldoffTime, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintAllNetTimesAtStop, setIsPrintAllNetTimesAtStop, false)
    KX_RACE_PLAIN_PROPERTY(bool, isSingleCountdown, setIsSingleCountdown, true)
    // The base time in ticks the running time starts from (negative: the
    // length of a countdown).
    KX_RACE_PLAIN_PROPERTY(qlonglong, baseTime, setBaseTime, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isFollowTimeOfDay, setIsFollowTimeOfDay, false)
    KX_RACE_PLAIN_PROPERTY(int, currentLapToBeStop, setCurrentLapToBeStop, 1)
    KX_RACE_PLAIN_PROPERTY(bool, isAlwaysInEdit, setIsAlwaysInEdit, true)
    // The athlete's bib is held in the events' Aux2 (and matched by Aux in
    // the qualification); the DNF and DNS marks go on the auxiliary channel.
    KX_RACE_PLAIN_PROPERTY(bool, isHandleBibNumber, setIsHandleBibNumber, false)
    // The chosen hippodrome sequence; -1 is none.
    KX_RACE_PLAIN_PROPERTY(int, currentHippodromeSequence, setCurrentHippodromeSequence, -1)

public:
    explicit PrgSimpleStopwatch(QObject* parent = nullptr);
    QStringList contextNames() const override { return publishedNames(); }
    // The names of every object of the class; registered with its creator.
    static QStringList publishedNames();
    void saveSettings(RunningRace& race) const override;
    void loadSettings(RunningRace& race, const QVariant& idRace) override;
    void notifyWorkerOfChange(const QSharedPointer<Entities::Event>& event) override;
    qint64 minimumImpulseSpacing() const override { return holdoffTime(); }
    BibSource bibSource() const override { return isHandleBibNumber() ? BibSource::SecondAux : BibSource::NoBib; }
    const StopwatchRules* stopwatchRules() const override { return this; }
    // With a start taken as a stop, a start while the worker runs stops it.
    qint64 convertedChannel(qint64 logicalChannel) const override;
    // The hippodrome keeps the passages of its chosen sequence only.
    bool acceptsPassage(QSharedPointer<Entities::Event>& event) const override;
    // A start while a countdown runs ends what the board shows.
    bool clearsBoardAfterStart() const override;
    bool keepsRunningTimeAfterStop() const override;

    // The race settings that fill the program's properties, in the order
    // they are written; what the race itself keeps of them is not among
    // them.
    static const SettingKeys& settingKeys();
    ~PrgSimpleStopwatch() override;

    SimpleStopwatchThread* simpleStopwatchThread() const { return m_simpleStopwatchThread.get(); }
    void setSimpleStopwatchThread(std::unique_ptr<SimpleStopwatchThread> worker);

    // Copies of the worker's start event and of the last event it took;
    // null without a worker or such an event.
    Entities::EntityPtr<Entities::Event> getLastStartEvent() const;
    Entities::EntityPtr<Entities::Event> getLastAcquiredEvent() const;
    boost::optional<WorkerClock> workerClock() const override;
    boost::optional<CurrentAthlete> currentAthlete() const override;

    SSEnum::Configuration configuration() const override { return m_configuration.load(std::memory_order_relaxed); }
    void setConfiguration(SSEnum::Configuration value) { m_configuration.store(value, std::memory_order_relaxed); }

    // The running-time refreshes, run by the scheduler every 100 ms: the
    // countdown one in the COUNTDOWN configuration, the stopwatch one in all
    // others. So far they only count their passes.
    void stopwatchRunningTimeCallback(uint slot);
    void countdownRunningTimeCallback(uint slot);
    uint stopwatchRefreshes() const { return m_stopwatchRefreshes.load(); }
    uint countdownRefreshes() const { return m_countdownRefreshes.load(); }

    // The hippodrome sequences in file order, and the chosen one (none when
    // currentHippodromeSequence selects none). Read from the event
    // handler's thread too.
    QVector<HippodromeSequence> hippodromeSequences() const;
    void setHippodromeSequences(const QVector<HippodromeSequence>& sequences);
    boost::optional<HippodromeSequence> currentSequence() const;

private:
    mutable QMutex m_sequencesMutex;
    QVector<HippodromeSequence> m_hippodromeSequences;
    std::unique_ptr<SimpleStopwatchThread> m_simpleStopwatchThread;
    std::atomic<SSEnum::Configuration> m_configuration{SSEnum::NORMAL_MODE_CRONO_BASE};
    std::atomic<uint> m_stopwatchRefreshes{0};
    std::atomic<uint> m_countdownRefreshes{0};
};

} // namespace Kx::Qiv3::UI
