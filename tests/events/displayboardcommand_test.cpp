/*
 * Checks how a DisplayboardCommand behaves when it is constructed, copied, moved, assigned and
 * reset, and how its codes are classified. The state tests build a fresh or fully filled command,
 * apply one operation, and compare the result as a list of "name=value" strings. The event pointer
 * stays out of that list because it follows rules of its own: a newly constructed copy has none,
 * while assignment and reset leave the target's pointer as it was. The last test needs no command
 * object and runs a table of codes through the two static classifiers.
 */
#include "events/displayboardcommand.h"

#include "core/entities/event.h"
#include "core/qiv3enum.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using UI::DisplayboardCommand;
using EventPtr = QSharedPointer<Entities::Event>;

// An unset optional turns into "-", so it cannot be mistaken for one that is set to 0, which gives
// "0". Both forms have to stay distinct, or a copy that turned an absent value into a zero would
// pass unnoticed.
template<typename T>
std::string text(const boost::optional<T>& value)
{
    return value ? std::to_string(*value) : std::string("-");
}

// Every field but the event, named, so that a failure says which field
// went wrong.
std::vector<std::string> fieldsOf(const DisplayboardCommand& command)
{
    // The order here is part of the contract with DefaultFields, since the two vectors are
    // compared element by element. A field added to the command has to be added here, to
    // DefaultFields and to filledCommand, or its loss in a copy goes undetected. The flags go
    // through std::to_string as integers, so true reads "1" and false "0".
    return {
        "bibNumber=" + text(command.bibNumber),
        "holdTime=" + text(command.holdTime),
        "groupIndex=" + text(command.groupIndex),
        "status1=" + text(command.status1),
        "status2=" + text(command.status2),
        "bibNumber1=" + text(command.bibNumber1),
        "bibNumber2=" + text(command.bibNumber2),
        "programState=" + text(command.programState),
        "displayMode=" + std::to_string(command.displayMode),
        "boardType=" + std::to_string(command.boardType),
        "boardIndex=" + std::to_string(command.boardIndex),
        "code=" + std::to_string(command.code),
        "run=" + std::to_string(command.run),
        "logicalChannel=" + std::to_string(command.logicalChannel),
        "programFlag=" + std::to_string(command.programFlag),
        "auxFlag=" + std::to_string(command.auxFlag),
    };
}

// Eight optionals start unset and the plain fields start with a value. Three of those are not
// zero: boardType is 255, logicalChannel is 65531 and programFlag is true, shown as 1. Zeroing the
// whole command would therefore not be the same as resetting it.
const std::vector<std::string> DefaultFields = {
    "bibNumber=-",    "holdTime=-",       "groupIndex=-",   "status1=-",      "status2=-",
    "bibNumber1=-",   "bibNumber2=-",     "programState=-", "displayMode=0",  "boardType=255",
    "boardIndex=0",   "code=0",           "run=0",          "logicalChannel=65531",
    "programFlag=1",  "auxFlag=0",
};

// A command with every field away from its default (the show-jumping
// worker's state is the one signed field, so it is negative here).
DisplayboardCommand filledCommand(const EventPtr& event)
{
    DisplayboardCommand command;
    command.bibNumber = 12u;
    command.holdTime = 300u;
    command.groupIndex = 2u;
    command.status1 = 1u;
    command.status2 = 2u;
    command.bibNumber1 = 21u;
    command.bibNumber2 = DisplayboardCommand::NO_TRACK_ATHLETE;
    command.programState = -7;
    command.event = event;
    command.displayMode = Qiv3Enum::SHOW_GROUP;
    command.boardType = DisplayboardCommand::BOARD_TYPE_DYNAMIC_NO_ATHLETE;
    command.boardIndex = 1;
    command.code = DisplayboardCommand::SHOW_TIME_HALF;
    command.run = 3;
    command.logicalChannel = Qiv3Enum::QSTOP;
    // The default of this flag is true, so false is the value that shows whether it was carried
    // over; auxFlag is the opposite case.
    command.programFlag = false;
    command.auxFlag = true;
    return command;
}

EventPtr newEvent()
{
    return EventPtr::create();
}

TEST(DisplayboardCommandTest, AFreshCommandHoldsTheDefaultsAndNoEvent)
{
    const DisplayboardCommand command;
    EXPECT_EQ(fieldsOf(command), DefaultFields);
    EXPECT_TRUE(command.event.isNull());
}

// Moving must not carry the event either: it falls back to the copy.
enum class Transfer { Copy, Move };

struct CopyCase
{
    const char* name;
    Transfer transfer;
    bool sourceHasEvent;
};

TEST(DisplayboardCommandTest, AConstructedCopyTakesEveryFieldButTheEvent)
{
    const CopyCase cases[] = {
        {"copy of a command with an event", Transfer::Copy, true},
        {"copy of a command without one", Transfer::Copy, false},
        {"move of a command with an event", Transfer::Move, true},
        {"move of a command without one", Transfer::Move, false},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EventPtr event = c.sourceHasEvent ? newEvent() : EventPtr();
        DisplayboardCommand source = filledCommand(event);
        // Both arms of the conditional are temporaries of the same type, so the one constructor
        // under test builds the copy directly and no further copy hides what it did.
        const DisplayboardCommand copy =
            c.transfer == Transfer::Copy ? DisplayboardCommand(source) : DisplayboardCommand(std::move(source));
        // The expected value comes from a second filled command and not from the source, because
        // the source may have been moved from by now. The same is done in the assignment test.
        EXPECT_EQ(fieldsOf(copy), fieldsOf(filledCommand(event)));
        EXPECT_TRUE(copy.event.isNull());
    }
}

struct AssignmentCase
{
    const char* name;
    Transfer transfer;
    bool sourceHasEvent;
    bool targetHasEvent;
};

TEST(DisplayboardCommandTest, AnAssignedCommandTakesEveryFieldButKeepsItsOwnEvent)
{
    const AssignmentCase cases[] = {
        {"event on both sides", Transfer::Copy, true, true},
        {"event on the source only", Transfer::Copy, true, false},
        {"event on the target only", Transfer::Copy, false, true},
        {"no event at all", Transfer::Copy, false, false},
        {"moved, event on both sides", Transfer::Move, true, true},
        {"moved, event on the source only", Transfer::Move, true, false},
    };
    for (const AssignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EventPtr sourceEvent = c.sourceHasEvent ? newEvent() : EventPtr();
        const EventPtr targetEvent = c.targetHasEvent ? newEvent() : EventPtr();
        DisplayboardCommand source = filledCommand(sourceEvent);
        DisplayboardCommand target;
        // The target gets its event before the assignment, so the check afterwards can tell a kept
        // pointer from one that was cleared or taken from the source.
        target.event = targetEvent;
        if (c.transfer == Transfer::Copy)
            target = source;
        else
            target = std::move(source);
        EXPECT_EQ(fieldsOf(target), fieldsOf(filledCommand(sourceEvent)));
        // Shared pointers compare by address, so this asks for the very same event object and not
        // just an equal one. With an event on the source only, targetEvent is null and the check
        // proves that the source's event did not leak across.
        EXPECT_EQ(target.event, targetEvent);
    }
}

TEST(DisplayboardCommandTest, ResetRestoresTheDefaultsAndKeepsTheEvent)
{
    // The pass without an event makes sure that reset does not create one; the pass with an event
    // makes sure that it does not drop it.
    for (const bool hasEvent : {true, false}) {
        SCOPED_TRACE(hasEvent ? "with an event" : "without one");
        const EventPtr event = hasEvent ? newEvent() : EventPtr();
        DisplayboardCommand command = filledCommand(event);
        command.reset();
        EXPECT_EQ(fieldsOf(command), DefaultFields);
        EXPECT_EQ(command.event, event);
    }
}

struct CodeBitsCase
{
    uint code;
    bool isTimeFamily;
    bool isRunningTimePair;
};

// The queue drops waiting lap times and stops running times by these bits,
// so every code has to fall on the right side of them.
TEST(DisplayboardCommandTest, TheCodeBitsSetTheTimeFamilyAndTheRunningTimePairApart)
{
    using C = DisplayboardCommand;
    const CodeBitsCase cases[] = {
        {C::GET_BOARD_TYPE, false, false},
        {C::GET_NAME_WITH_DATA, false, false},
        {C::SHOW_ATHLETE, false, false},
        {C::RESET_RUNNING, false, false},
        {C::SHOW_STOPWATCH_TIME, false, false},
        {C::CLEAR, false, false},
        {C::CLEAR_ATHLETE, false, false},
        {C::CLEAR_NO_NAME, false, false},
        {C::SHOW_TIME, true, false},
        {C::SHOW_TIME_2, true, false},
        {C::SHOW_TIME_3, true, false},
        {C::SHOW_TIME_HALF, true, false},
        {C::SCROLL_RANKING, true, false},
        {C::REFRESH_RANKING, true, false},
        {C::SHOW_JUMPING_TIME, true, false},
        {C::SHOW_OTHER_TRACK_TIME, true, false},
        {C::SHOW_JUMPING_TIME_2, true, false},
        {C::START_RUNNING_TIME, false, true},
        {C::STOP_RUNNING_TIME, false, true},
    };
    for (const CodeBitsCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Both classifiers run on each code, so a row also proves that a code stays out of the
        // other group. No row is in both groups, and the first eight are in neither.
        // SHOW_STOPWATCH_TIME is one of these, although its name speaks of a time.
        EXPECT_EQ(C::isTimeFamily(c.code), c.isTimeFamily);
        EXPECT_EQ(C::isRunningTimePair(c.code), c.isRunningTimePair);
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
