#pragma once

#include "core/entities/entityptr.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <functional>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;

// The heats of a race swum (or rowed, or climbed) in lanes, as the program's
// worker keeps them in the race memory: the events model, the dispatch and
// the results read them and tell the worker what changed. The swimming
// worker implements it; the race reaches it through its program's
// SwimmingRules::laneHeats() (laneHeatsOf in timingprogram.h).
// Every member is called from other threads than the worker's: the worker
// guards its memory with its own lock.
class LaneHeats
{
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
        // The lane's place in the heat's ranking (ties share one) and its
        // arrival position (1, 2, ... in order of arrival): 1 to 10 once the
        // leader has finished, 10 more while the leader still swims, above
        // 20 for a lane not ranked; 0 before the heat is ranked.
        uint rank = 0;
        uint arrival = 0;
        // SWEnum::FlagLane bits of side 0 and of side 1.
        uint flags = 0;
        uint flags2 = 0;
        std::array<uint, 2> laps{};
        std::array<uint, 2> manualLaps{};
        std::array<Entities::EntityPtr<Entities::Event>, 2> touchEvent;
        std::array<Entities::EntityPtr<Entities::Event>, 2> manualEvent;

        uint sideFlags(int side) const { return side == 0 ? flags : flags2; }
        uint maxLaps() const { return std::max(laps[0], laps[1]); }
        // The last start-pad release of the lane, and the start stored for
        // it.
        Entities::EntityPtr<Entities::Event> balanceEvent;
        Entities::EntityPtr<Entities::Event> startEvent;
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
        // Seconds the lanes' pads stay blind after a touch: a heat never set
        // keeps the usual hold-off, so a double touch is not a lap.
        qint64 rearmTime = 10;
        // Whether the heat swims away from the usual end.
        bool isQuellinInverted = false;
        // The heat's race: its length in metres (0: its laps' length), its
        // SWEnum event, heat number, sex and style, and its step rule.
        uint length = 0;
        int event = 0;
        int heat = 1;
        int sex = 0;
        int style = 0;
        int stepHeat = 0;
        // Rowing: the ticks of the leading boat's latest post and the
        // highest lap any lane reached.
        boost::optional<qint64> leaderTicks;
        uint leaderLap = 0;
    };
    // The side whose values apply to a lane (1 to 10) of the heat, in a pool
    // timed at sides (1 or 2) ends: the end where its latest lap ended (the
    // lap equal to the heat's laps ends on side 0). Side 0 with one end, for
    // a lane outside 1 to 10 and for laps counted as QSTOP.
    static int laneSide(const SwimmingHeat& heat, uint lane, uint sides);
    // The side a lane is at after it counted laps of a race of totalLaps
    // (the rule of laneSide).
    static int sideAfterLaps(uint laps, uint totalLaps, uint sides);
    // Whether a lane whose side holds this flag word swims: started and
    // not armed again for its arrival.
    static bool isSwimmingWord(uint sideWord);
    // A lane's stored rank or arrival above this is not ranked in the heat.
    static constexpr uint HighestRankedPlace = 20;
    // The place (1 to 10) a stored rank or arrival shows: its last digit, 0
    // as 10; 0 before the heat is ranked.
    static uint shownPlace(uint stored);

    // The heat being swum: its state (above 2 once started), the ticks of
    // its start and its flags (SWEnum::FlagRace).
    struct CurrentHeat
    {
        int state = 0;
        boost::optional<qint64> startTicks;
        uint flags = 0;
    };

    virtual ~LaneHeats() = default;

    // The start of the current heat, from which its times count.
    virtual Entities::EntityPtr<Entities::Event> referenceStart() const = 0;
    // The heat of a run (empty lanes when it has none).
    virtual Heat heat(uint run) const = 0;
    virtual SwimmingHeat swimmingHeat(uint run) const = 0;
    // Every heat as the memory holds it at one moment: readers on other
    // threads work on this copy, never on the memory the worker changes.
    virtual QMap<uint, SwimmingHeat> heats() const = 0;
    // Marks or clears the first lane of the heat that holds the bib; false
    // when no lane holds it.
    virtual bool setLaneDisqualified(uint run, uint bibNumber, bool disqualified) = 0;
    // None while no heat is current.
    virtual boost::optional<CurrentHeat> currentHeat() const = 0;
    // Whether the memory holds the heats of the race being timed.
    virtual bool isMemoryActive() const = 0;
    // Turns the impulse of a lane input into a lane impulse; 1 when that
    // lane of the run's heat takes it, else 0.
    // The side's arming is brought up to the impulse's time on the way, and
    // a finishing touch outside the lane's hold-off stops the running time.
    virtual uint classifyEvent(uint run, Entities::EntityPtr<Entities::Event>& event) = 0;
    // Prints the result lines of a heat.
    virtual void printResults(const Entities::EntityPtr<Entities::Event>& event, uint heat) = 0;
    // Recomputes the ranking of a heat into the rankings model.
    virtual void calcRanking(uint heat, RankingsListModelEx* model, int mode) = 0;
    // Turns the event into the start of its heat; false when the heat did
    // not take it (a heat already started, no lane in use, an event without
    // a time, a store refused).
    virtual bool recoverStartTime(Entities::EntityPtr<Entities::Event>& event) = 0;
    // Changes the lanes of the heat in one step under the memory's lock, so
    // that what the timing loop writes meanwhile (laps, flags, touches) is
    // not overwritten by a copy taken before; edit must only change them.
    virtual void editLanes(uint run, const std::function<void(Heat&)>& edit) = 0;
};

} // namespace Kx::Qiv3::UI
