#pragma once

#include "core/entities/entityptr.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVector>

#include <algorithm>
#include <array>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;

// The worker of the swimming program. So far it keeps the start event of the
// current heat, which the running-time display reads from another thread,
// the heats' lanes and the heat printouts asked of it.
class SwimmingThread : public QObject
{
    Q_OBJECT

public:
    // The disqualified mark of a lane, in both of its flag words.
    static constexpr uint FLAG_LANE_SQUALIFICATO = 32;
    static constexpr int LaneCount = 10;

    // A lane of a heat. Its side values are kept per pool end (side 0, the
    // end where the last lap ends, and side 1): the official laps counted
    // and the last touch, the manual (backup) laps and the last manual time.
    struct Lane
    {
        uint bibNumber = 0;
        // SWEnum::FlagLane bits of side 0 and of side 1.
        uint flags = 0;
        uint flags2 = 0;
        std::array<uint, 2> laps{};
        std::array<uint, 2> manualLaps{};
        std::array<Entities::EntityPtr<Entities::Event>, 2> touchEvent;
        std::array<Entities::EntityPtr<Entities::Event>, 2> manualEvent;

        uint sideFlags(int side) const { return side == 0 ? flags : flags2; }
        uint maxLaps() const { return std::max(laps[0], laps[1]); }
    };
    // Lanes 1 to 10 at indexes 0 to 9.
    using Heat = std::array<Lane, LaneCount>;

    // The whole record of a heat in the race memory.
    struct SwimmingHeat
    {
        Heat lanes;
        // SWEnum::FlagRace bits.
        uint flags = 0;
        Entities::EntityPtr<Entities::Event> startEvent;
        uint totalLaps = 1;
    };
    // The side whose values apply to a lane (1 to 10) of the heat, in a pool
    // timed at sides (1 or 2) ends: the end where its latest lap ended (the
    // lap equal to the heat's laps ends on side 0). Side 0 with one end, for
    // a lane outside 1 to 10 and for laps counted as QSTOP.
    static int laneSide(const SwimmingHeat& heat, uint lane, uint sides);

    explicit SwimmingThread(QObject* parent = nullptr);

    Entities::EntityPtr<Entities::Event> referenceStart() const;
    void setReferenceStart(const Entities::EntityPtr<Entities::Event>& event);

    // The heat of a run (empty lanes when it has none).
    Heat heat(uint run) const;
    // Replaces the lanes of the heat; the rest of its record stays.
    void setHeat(uint run, const Heat& heat);
    SwimmingHeat swimmingHeat(uint run) const;
    void setSwimmingHeat(uint run, const SwimmingHeat& heat);
    // Every heat as the memory holds it at one moment: readers on other
    // threads work on this copy, never on the memory the worker changes.
    QMap<uint, SwimmingHeat> heats() const;
    // Marks or clears the first lane of the heat that holds the bib; false
    // when no lane holds it.
    bool setLaneDisqualified(uint run, uint bibNumber, bool disqualified);

    // The heat being swum: its state (above 2 once started), the ticks of
    // its start and its flags (SWEnum::FlagRace). Read and written under
    // the race memory's lock; none while no heat is current.
    struct CurrentHeat
    {
        int state = 0;
        boost::optional<qint64> startTicks;
        uint flags = 0;
    };
    boost::optional<CurrentHeat> currentHeat() const;
    void setCurrentHeat(const boost::optional<CurrentHeat>& heat);

    // Turns the impulse of a lane input into a lane impulse: its side bit,
    // its kind and its lane (Aux); 1 when that lane of the run's heat takes
    // it, else 0. The lap numbering of the lane is not done here yet: the
    // logical channel stays the input's. Rowing lanes are the caller's.
    uint classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event) const;

    // Prints the result lines of a heat. So far the heats asked for are
    // kept, in order.
    void printResults(const Entities::EntityPtr<Entities::Event>& event, uint heat);
    QVector<uint> printedHeats() const;

    // Recomputes the ranking of a heat into the rankings model. So far the
    // heats asked for are kept, in order.
    void calcRanking(uint heat, RankingsListModelEx* model, int mode);
    QVector<uint> rankedHeats() const;
    // Turns the event into the start of its heat. So far the events given
    // are kept, in order.
    void recoverStartTime(Entities::EntityPtr<Entities::Event>& event);
    QVector<Entities::EntityPtr<Entities::Event>> recoveredStarts() const;

private:
    mutable QRecursiveMutex m_memoryMutex;
    Entities::EntityPtr<Entities::Event> m_referenceStart;
    QMap<uint, SwimmingHeat> m_heats;
    boost::optional<CurrentHeat> m_currentHeat;
    QVector<uint> m_printedHeats;
    QVector<uint> m_rankedHeats;
    QVector<Entities::EntityPtr<Entities::Event>> m_recoveredStarts;
};

} // namespace Kx::Qiv3::UI
