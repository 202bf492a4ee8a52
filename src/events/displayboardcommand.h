#pragma once

#include "core/qiv3enum.h"

#include <QSharedPointer>
#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

// Everything a board page is asked goes through this one value: the
// producers' commands (show, clear, run and stop a running time) and the
// questions a page answers about itself. The event is a working slot of the
// holder alone: a copy never carries it, so that every page starts without
// one and looks it up itself where it needs it.
struct DisplayboardCommand
{
    enum Code : uint {
        // Questions a page answers about itself; it writes nothing.
        GET_BOARD_TYPE = 32,
        GET_LINES = 33,
        GET_NAME = 34,
        GET_SAMPLE = 35,
        GET_KIND = 36,
        GET_SAMPLE_2 = 38,
        GET_PROGRAMS = 40,
        CHECK_RESET = 44,
        CHECK_COUNT = 45,
        CHECK_LAYOUT = 46,
        GET_TAG = 47,
        GET_DATA_PROMPT = 48,
        GET_NAME_WITH_DATA = 49,

        // An athlete without a time.
        SHOW_ATHLETE = 37,
        // A run that ended without a time: the running time stops, nothing
        // is blanked.
        RESET_RUNNING = 42,
        // The simple stopwatch's own result line.
        SHOW_STOPWATCH_TIME = 50,

        CLEAR = 64,
        CLEAR_DUAL_LANES = 65,
        CLEAR_ATHLETE = 66,
        CLEAR_TRACK = 67,
        CLEAR_NO_NAME = 68,

        // Every code with this bit shows a time; a finish time arriving
        // drops the lap times still waiting.
        TIME_FAMILY = 0x80,
        SHOW_TIME = 128,
        SHOW_TIME_2 = 129,
        SHOW_TIME_3 = 130,
        SHOW_TIME_HALF = 131,
        SCROLL_RANKING = 132,
        REFRESH_RANKING = 133,
        SHOW_JUMPING_TIME = 134,
        SHOW_OTHER_TRACK_TIME = 135,
        SHOW_JUMPING_TIME_2 = 138,

        RUNNING_TIME_PAIR = 0x200,
        START_RUNNING_TIME = 512,
        STOP_RUNNING_TIME = 513
    };

    // The board types pages pass to the writers below them.
    enum BoardType : uint {
        PANNERO_TEXT_BOARD = 0,
        PELORA_BOARD = 1,
        TELECRON_BOARD = 2,
        ALGE_BOARD = 4,
        QUARN_PIX_BOARD = 10,
        GEMINI_BOARD = 11,
        ARES_BOARD = 12,
        ZINTEL_BOARD = 13,
        OSM6_BOARD = 14,
        QUARN_LED_BOARD = 15,
        // Refreshed once a second whatever the boards' speed.
        START_CLOCK_BOARD = 16,
        HL975_BOARD = 17,
        LONGINES_BOARD = 18,
        OMEGA_TL5005_BOARD = 19
    };
    static constexpr uint BOARD_TYPE_DYNAMIC_NO_ATHLETE = 254;
    // Pages read it as the maker's own board family (PELORA_BOARD).
    static constexpr uint BOARD_TYPE_NOT_SET = 255;
    // The running time drawn as records for the serial lines.
    static constexpr uint SERIAL_OUTPUT_BOARD = 255;
    // The bib of a track without an athlete in the dual-lane programs.
    static constexpr uint NO_TRACK_ATHLETE = 64999;

    static constexpr bool isTimeFamily(uint commandCode) { return (commandCode & TIME_FAMILY) != 0; }
    static constexpr bool isRunningTimePair(uint commandCode) { return (commandCode & RUNNING_TIME_PAIR) != 0; }

    // In SHOW_GROUP mode the bib holds the group counted from 1.
    boost::optional<uint> bibNumber;
    // Scheduler ticks the board set waits after showing the command; none
    // or 0 waits not at all.
    boost::optional<uint> holdTime;
    // A request's hold for a command on any line but the finish, where
    // the two differ (none: holdTime); the queued command keeps the one its
    // line takes in holdTime.
    boost::optional<uint> lapHoldTime;
    // The athlete's group in the run, counted from 0.
    boost::optional<uint> groupIndex;
    // The two tracks of the dual-lane programs.
    boost::optional<uint> status1;
    boost::optional<uint> status2;
    boost::optional<uint> bibNumber1;
    boost::optional<uint> bibNumber2;
    // The producing worker's state; only show jumping gives one.
    boost::optional<qint64> programState;
    QSharedPointer<Entities::Event> event;
    uint displayMode = Qiv3Enum::SHOW_MANCHE;
    uint boardType = BOARD_TYPE_NOT_SET;
    // The board set (0 or 1) whose queue carries the command.
    uint boardIndex = 0;
    uint code = 0;
    uint run = 0;
    uint logicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;
    // Show jumping clears it while its own state says so; some pages then
    // leave the athlete's event alone.
    bool programFlag = true;
    bool auxFlag = false;

    DisplayboardCommand() = default;
    DisplayboardCommand(const DisplayboardCommand& other) { *this = other; }
    // No move operations: a moved record would carry its event, so moving
    // falls back to the copy.
    DisplayboardCommand& operator=(const DisplayboardCommand& other)
    {
        bibNumber = other.bibNumber;
        holdTime = other.holdTime;
        lapHoldTime = other.lapHoldTime;
        groupIndex = other.groupIndex;
        status1 = other.status1;
        status2 = other.status2;
        bibNumber1 = other.bibNumber1;
        bibNumber2 = other.bibNumber2;
        programState = other.programState;
        displayMode = other.displayMode;
        boardType = other.boardType;
        boardIndex = other.boardIndex;
        code = other.code;
        run = other.run;
        logicalChannel = other.logicalChannel;
        programFlag = other.programFlag;
        auxFlag = other.auxFlag;
        return *this;
    }
    ~DisplayboardCommand() = default;

    // Every field back to its default; the event stays.
    void reset() { *this = DisplayboardCommand(); }
};

} // namespace Kx::Qiv3::UI
