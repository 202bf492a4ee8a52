#pragma once

#include "core/entities/entityptr.h"
#include "events/laneheats.h"
#include "prgs/programframe/programworker.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The worker of the swimming program, on the thread "SwimmingThread". So far
// it has the frame's loop and keeps the start event of the
// current heat, which the running-time display reads from another thread,
// the heats' lanes and the heat printouts asked of it.
class SwimmingThread : public ProgramWorker, public LaneHeats
{
    Q_OBJECT

public:
    explicit SwimmingThread(QObject* form = nullptr, QObject* parent = nullptr);

    Entities::EntityPtr<Entities::Event> referenceStart() const override;
    void setReferenceStart(const Entities::EntityPtr<Entities::Event>& event);

    // The heat of a run (empty lanes when it has none).
    Heat heat(uint run) const override;
    // Replaces the lanes of the heat; the rest of its record stays.
    void setHeat(uint run, const Heat& heat) override;
    SwimmingHeat swimmingHeat(uint run) const override;
    void setSwimmingHeat(uint run, const SwimmingHeat& heat);
    // Every heat as the memory holds it at one moment: readers on other
    // threads work on this copy, never on the memory the worker changes.
    QMap<uint, SwimmingHeat> heats() const override;
    // Marks or clears the first lane of the heat that holds the bib; false
    // when no lane holds it.
    bool setLaneDisqualified(uint run, uint bibNumber, bool disqualified) override;

    boost::optional<CurrentHeat> currentHeat() const override;
    void setCurrentHeat(const boost::optional<CurrentHeat>& heat);
    bool isMemoryActive() const override { return m_memoryActive.load(); }
    void setMemoryActive(bool active) { m_memoryActive.store(active); }

    // Turns the impulse of a lane input into a lane impulse: its side bit,
    // its kind and its lane (Aux); 1 when that lane of the run's heat takes
    // it, else 0. The lap numbering of the lane is not done here yet: the
    // logical channel stays the input's. Rowing lanes are the caller's.
    uint classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event) const override;

    // Prints the result lines of a heat. So far the heats asked for are
    // kept, in order.
    void printResults(const Entities::EntityPtr<Entities::Event>& event, uint heat) override;
    QVector<uint> printedHeats() const;

    // Recomputes the ranking of a heat into the rankings model. So far the
    // heats asked for are kept, in order.
    void calcRanking(uint heat, RankingsListModelEx* model, int mode) override;
    QVector<uint> rankedHeats() const;
    // Turns the event into the start of its heat. So far the events given
    // are kept, in order.
    void recoverStartTime(Entities::EntityPtr<Entities::Event>& event) override;
    QVector<Entities::EntityPtr<Entities::Event>> recoveredStarts() const;

private:
    mutable QRecursiveMutex m_memoryMutex;
    Entities::EntityPtr<Entities::Event> m_referenceStart;
    QMap<uint, SwimmingHeat> m_heats;
    boost::optional<CurrentHeat> m_currentHeat;
    std::atomic<bool> m_memoryActive{false};
    QVector<uint> m_printedHeats;
    QVector<uint> m_rankedHeats;
    QVector<Entities::EntityPtr<Entities::Event>> m_recoveredStarts;
};

} // namespace Kx::Qiv3::UI
