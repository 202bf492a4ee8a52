#pragma once

#include "core/entities/entityptr.h"
#include "events/displayboardcommand.h"

#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// Where the running time of a dynamic page counts from: the athlete's start
// (or last lap, or stop) as each program has it, whether the athlete is on
// course at all, and what the board's page state keeps of it. It only reads
// the race's events and program; the caller arms the refresh and keeps the
// page state.
class RefreshStart
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    // The cyclic event of the serial running-time output; the boards' are
    // 3 and 4 (one per output channel).
    static constexpr uint SerialCyclicEvent = 5;

    // What the caller does with the answer.
    enum class Outcome {
        // Nothing to run: the page resets its channel (the refresh answers 0).
        NothingToRun,
        // A start was found: keep the page state below and arm the refresh.
        Run,
        // The simple stopwatch's second channel on the serial output while
        // it keeps running after the first arrival: nothing is armed and
        // nothing kept; the refresh answers by its refreshers only.
        ArmNothing
    };

    struct Answer
    {
        Outcome outcome = Outcome::NothingToRun;
        // The time the start was looked for, in ticks.
        qint64 nowTicks = 0;
        // The event the start comes from (null: none, as on a board without
        // an athlete or in PC-online).
        EventPtr event;
        // The pursuit's reference event of the bib (its own start), when the
        // single-start program takes the reference start.
        EventPtr referenceEvent;
        // The start the running time counts from (0 when none).
        qint64 startTicks = 0;
        // The start the refresh's phase is locked to: startTicks but for
        // the stopwatch's first channel, which adds the start's auxiliary
        // ticks.
        qint64 phaseStartTicks = 0;
        // Whether the page state's time of the previous runs is replaced by
        // baseTicks (none empties it); left as it is otherwise.
        bool replacesBaseTicks = false;
        boost::optional<qint64> baseTicks;
        // The command's groupIndex in SHOW_GROUP, taken from the group's start;
        // none keeps the command's.
        boost::optional<uint> group;
        // Whether the page state takes bib, run, event and start below (not
        // on a board without an athlete).
        bool updatesPageState = false;
        uint pageBibNumber = 0;
        uint pageRun = 0;
    };

    // The start of the command's athlete for a dynamic page of that board
    // type on that output channel, refreshed by that cyclic event.
    static Answer find(const RaceState* race, const DisplayboardCommand& command, uint boardType, uint channel,
                       uint cyclicEvent, bool stopAfterFirstArrival);

private:
    // What the search is asked, with the command's athlete (bib 0: none).
    struct Request
    {
        const RaceState& race;
        EventsListModelEx& events;
        int programType;
        uint bibNumber;
        uint run;
        uint displayMode;
        uint channel;
        uint cyclicEvent;
        bool stopAfterFirstArrival;
    };

    static void findStartEvent(const Request& request, Answer& answer);
    static void findGroupStart(const Request& request, Answer& answer);
    static void findAthleteStart(const Request& request, Answer& answer);
    static bool isOnCourse(const Request& request, const Answer& answer);
    static bool takeLastLap(const Request& request, Answer& answer);
    // The start as the program has it; false when there is none to run.
    static bool takeProgramStart(const Request& request, bool tookLap, Answer& answer);
    static bool takeShowJumpingStart(const Request& request, Answer& answer);
    static bool takeStopwatchFinish(const Request& request, Answer& answer);
    static bool takeStopwatchStart(const Request& request, Answer& answer);
    static bool takeEventStart(const Request& request, bool tookLap, Answer& answer);
    // What the refresh's phase adds to the start.
    static qint64 phaseLead(const Request& request, const Answer& answer);
    static void fillPageState(const Request& request, Answer& answer);
};

} // namespace Kx::Qiv3::UI
