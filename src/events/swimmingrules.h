#pragma once

#include "core/swenum.h"
#include "events/laneheats.h"

#include <QMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The settings of a race in lanes (swimming, rowing, climbing) that the
// events model, the dispatch and the results follow, and the heats its
// worker keeps. The swimming program implements them; the race reaches them
// through TimingProgram::swimmingRules(). The settings are atomic reads.
class SwimmingRules
{
public:
    virtual ~SwimmingRules() = default;

    // The laps that may have a special length of their own (indexes 0 to 9).
    static constexpr int SpecialLengthSlots = 10;

    // The rowing configurations: several heats run at once and an impulse
    // carries a boat's lane by the input it came from.
    static bool isRowingConfiguration(SWEnum::Configuration configuration)
    {
        return configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
               || configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    }
    // The configurations of three manual timers on a lane side.
    static bool isThreeManualConfiguration(SWEnum::Configuration configuration)
    {
        return configuration == SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO
               || configuration == SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI;
    }
    // The configurations whose touch-pad input is the lane's only button: a
    // lane that finished still takes it, as a late finish.
    static bool isButtonOnPadConfiguration(SWEnum::Configuration configuration)
    {
        return configuration == SWEnum::CONFIGURAZIONE_MANUALE || configuration == SWEnum::CONFIGURAZIONE_CANOTTAGGIO
               || configuration == SWEnum::CONFIGURAZIONE_CLIMBING;
    }
    // Whether a lap channel is one of a lane's inputs (a lane's buttons,
    // touch pads and start pads on either side, the climbing lanes' laps),
    // rather than a lap of the whole race such as the generic lap.
    static bool isLaneInput(qint64 logicalChannel)
    {
        return logicalChannel >= FirstLaneInput && logicalChannel <= LastLaneInput;
    }
    static constexpr qint64 FirstLaneInput = 1;
    static constexpr qint64 LastLaneInput = 200;

    // The variant of the sport (6 and 7 rowing, 8 climbing).
    virtual SWEnum::Configuration configuration() const = 0;
    // The pool sides in use.
    virtual uint totalSides() const = 0;
    // What the timing screen's right-hand panel lists.
    virtual SWEnum::RightMenuMode rightMenuMode() const = 0;
    // Whether the lanes hold the athletes' bibs rather than lane numbers.
    virtual bool isUsingBibNumbers() const = 0;
    // The heats the worker keeps; null while there is no worker.
    virtual LaneHeats* laneHeats() const = 0;
    // A copy of the heats as the worker keeps them now; none without a
    // worker. A reader on another thread takes this: the worker may be
    // stopped and deleted meanwhile, which the copy is made safe against.
    virtual boost::optional<QMap<uint, LaneHeats::SwimmingHeat>> heatsSnapshot() const
    {
        const LaneHeats* heats = laneHeats();
        return heats ? boost::make_optional(heats->heats()) : boost::none;
    }
    // The side whose values apply to the lane of the run's heat; 0 without
    // the worker's heats.
    virtual int getLaneSide(uint run, uint lane) const = 0;
    // Whether the first swimmer of the current heat has arrived: with the
    // boards' stopAfterFirstArrival no running time is refreshed after it.
    virtual bool hasFirstArrival() const = 0;
    // Whether the boards keep the ranking as it stands while a heat is
    // swum: only its first line shows the running time.
    virtual bool isStaticRankingOnDisplayboard() const = 0;
    // The lanes in use in the heats; the boards' ranking lines end there.
    virtual uint totalLanes() const = 0;
    // The lane number as the boards show it: one less when the pool's lanes
    // count from 0; 0 stays 0.
    virtual uint getValueFromLaneNumber(uint lane) const = 0;
    // The heat number swum as a run (0 for a run without one).
    virtual uint getHeat(uint run) const = 0;
};

} // namespace Kx::Qiv3::UI
