#pragma once

#include "core/entities/entityptr.h"
#include "core/sjenum.h"

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The rules of a show-jumping race's rounds as the events model and the
// rankings apply them: each run's kind of competition, tables, time limits
// and how the earlier runs add up. The show-jumping program implements them;
// the race reaches them through TimingProgram::showJumpingRounds().
class ShowJumpingRounds
{
public:
    virtual ~ShowJumpingRounds() = default;

    // The settings of a run (phase 2 with the run above the second-phase
    // offset).
    virtual SJEnum::ConcourseType getConcourseType(int run) const = 0;
    virtual SJEnum::PhaseRankType getPhaseRankType(int run) const = 0;
    virtual QString getTableFISE(int run) const = 0;
    virtual QString getTableFISE2(int run) const = 0;
    virtual SJEnum::WhenAddPenTabC getAddPenaltyTableC(uint run) const = 0;
    // Whole seconds; 0 is none.
    virtual qint64 getMaxTime(uint run) const = 0;
    virtual qint64 getMaxTime2(uint run) const = 0;
    virtual qint64 getTimeLimit(uint run) const = 0;
    virtual qint64 getTimeLimit2(uint run) const = 0;
    // The penalty for the part of time (ticks) above the run's maximum time.
    virtual double getPenaltyMaxTime(const boost::optional<qint64>& time, uint run) const = 0;
    // Whether the second phase carries the points of the first.
    virtual bool isTakePointForPhase2() const = 0;
    // How the earlier runs add to a one-phase run.
    virtual SJEnum::WhenAddTime addPreviousRuns() const = 0;
    // The optimal time in whole seconds; 0 is none.
    virtual qlonglong optimalTime() const = 0;
    // The countdown before a round of the run's phase, in whole seconds: a
    // start taken at the end of the countdown (AUX_BIT_FLAG) stands for a
    // round that began that long before.
    virtual uint startTimeOfRun(uint run) const = 0;
    // Whether the program's worker is there to time the rounds.
    virtual bool timesRounds() const = 0;

    // The event's Penalty; 0 when there is no event or no penalty.
    static double getEventPenaltyValue(const Entities::EntityPtr<Entities::Event>& event);
};

} // namespace Kx::Qiv3::UI
