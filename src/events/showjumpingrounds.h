#pragma once

#include "core/entities/entityptr.h"
#include "core/sjenum.h"

#include <QString>

#include <boost/optional.hpp>

#include <array>

namespace Kx::Qiv3::UI {

// The rules of a show-jumping race's rounds as the events model and the
// rankings apply them: each run's kind of competition, tables, time limits
// and how the earlier runs add up; and the round on course as the boards read
// it of the program's worker. The show-jumping program implements them; the
// race reaches them through TimingProgram::showJumpingRounds().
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
    // How the earlier runs add to the run: never but in a one-phase run.
    virtual SJEnum::WhenAddTime getAddPreviousRuns(uint run) const = 0;
    // Whether the run's time corrections are added at the end.
    virtual bool getIsAddTimeCorrectionAtEnd(uint run) const = 0;
    // The scoring of the run as a mask: TableTypeSeconds for penalties in
    // seconds (table C), TableTypePoints for penalty points.
    static constexpr int TableTypePoints = 2;
    static constexpr int TableTypeSeconds = 4;
    // A table whose riders' times and ranks the boards do not show.
    static constexpr int TableTypeHidden = 15;
    virtual int getTableType(uint run) const = 0;
    // The optimal time in whole seconds; 0 is none.
    virtual qlonglong optimalTime() const = 0;
    // The countdown before a round of the run's phase, in whole seconds: a
    // start taken at the end of the countdown (AUX_BIT_FLAG) stands for a
    // round that began that long before.
    virtual uint startTimeOfRun(uint run) const = 0;
    // Whether the program's worker is there to time the rounds.
    virtual bool timesRounds() const = 0;

    // --- The round on course, as the worker keeps it ---

    // What the running-time display and the boards read of the round on
    // course, as the worker last published it.
    struct TimingDisplay
    {
        // The time kept while the round waits before its barrage
        // (BARRAGE_PAUSE).
        boost::optional<qint64> storedTime;
        bool isTimeDisplayRunning = false;
        // The time the display shows, in ticks.
        qint64 currentTime = 0;
        // The faults of the round so far.
        double currentPenalty = 0.0;
        // The result of the rider on course, once there is one: its running
        // time and its two penalties.
        struct CurrentResult
        {
            boost::optional<qint64> runningTime;
            double penalty = 0.0;
            double timePenalty = 0.0;
        };
        boost::optional<CurrentResult> currentResult;
        // The penalty of the run's events in phase 1 and in phase 2.
        std::array<double, 2> phasePenalties{};
        // The further time the serial running-time record carries.
        boost::optional<qint64> currentOptionalTime;
    };
    // Without a worker (timesRounds() false) the round is idle: no display,
    // state 0, no faults and the time left as it was.
    virtual boost::optional<TimingDisplay> timingDisplay() const = 0;
    // The state of the round (SJEnum::Status).
    virtual int roundState() const = 0;
    // The time elapsed on course in the run (from the start of its phase;
    // the displayed time without one) into time; answers the faults so far.
    virtual double elapsedTime(uint run, qint64& time) const = 0;
    // The penalty of the run's events: phase 1, with phase 2 added when
    // asked.
    virtual double runPenalty(bool withPhase2) const = 0;

    // The event's Penalty; 0 when there is no event or no penalty.
    static double getEventPenaltyValue(const Entities::EntityPtr<Entities::Event>& event);

    // Whether the disqualified riders are ranked too (a points race that
    // counts them).
    virtual bool isTakeDisqualified() const = 0;
};

} // namespace Kx::Qiv3::UI
