/*
 * Common gates and writers for the board refreshers. The gates read the open race, its program and
 * the hold timers to tell whether a running time may be drawn, and answer false when a race they
 * need is not open. A refresher that passes its gate reads the address's time once into an
 * AddressTime and hands it to the text or graphic writer, which picks the running or the stopped
 * field from its running flag.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/raceparameters.h"
#include "displayboard/boardgeometry.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The grid rows of the graphic boards.
constexpr int GraphicRowHeight = BoardGeometry::GridRowHeight;
constexpr int TextLineStride = 256;

} // namespace

CyclicDisplayboard::AddressTime CyclicDisplayboard::addressTime(uint address, bool withPenaltyTicks)
{
    AddressTime time;
    // Without withPenaltyTicks a null pointer is passed, so time.penaltyTicks keeps its initial
    // value.
    getRunningTime(address, &time.time, &time.penalty, withPenaltyTicks ? &time.penaltyTicks : nullptr,
                   &time.precision, &time.penaltyLetter, &time.running, true, &time.onlySeconds, nullptr, nullptr);
    return time;
}

bool CyclicDisplayboard::isFirstTrackRunningShown() const
{
    const RunningRace* open = race();
    return open && open->raceBoardFlag();
}

bool CyclicDisplayboard::isSecondTrackRunningShown() const
{
    const RunningRace* open = race();
    return open && open->secondTrackBoardFlag();
}

bool CyclicDisplayboard::isFirstHoldIdleInDualRace() const
{
    // A race without dual lanes passes whatever the timer says; the hold counts only when two
    // tracks share the board.
    return !isDualLaneRace() || isSoftwareTimerIdle(FirstTrackHoldTimer);
}

bool CyclicDisplayboard::isStoppedAtFirstArrival() const
{
    if (raceProgramType() != RaceParameters::SwimmingProgram || !stopAfterFirstArrival())
        return false;
    const SwimmingRules* swimming = swimmingRulesOf(race());
    return swimming && swimming->hasFirstArrival();
}

bool CyclicDisplayboard::takeTimeToBeatLine()
{
    RunningRace* open = race();
    return open && open->takeTimeToBeatRedraw();
}

void CyclicDisplayboard::writeTextTime(uint address, uint column, uint runningLength, const AddressTime& time)
{
    // Text boards are addressed as one run of characters: address 2, column 9 is position 2 * 256
    // + 9 = 521.
    const int position = int(address) * TextLineStride + int(column);
    if (time.running) {
        // A running field takes its seconds-only setting from the race, a stopped one from the
        // time that was read.
        writeTextRunningField(position, time.time, runningLength, time.precision, time.penaltyLetter,
                              isOnlySecondsRace());
        return;
    }
    const bool showJumpingPenalty = raceProgramType() == RaceParameters::ShowJumpingProgram && time.penaltyLetter;
    writeTextField(position, time.time, boost::none, time.precision, time.penaltyLetter, time.onlySeconds,
                   boost::none, showJumpingPenalty);
}

void CyclicDisplayboard::writeGraphicTime(uint address, int x, int yOffset, uint operation, uint font, int width,
                                          const AddressTime& time, char sign)
{
    const uint type = pageStateOf(address).boardType;
    const int y = int(address) * GraphicRowHeight + yOffset;
    if (time.running)
        writeRunningField(type, x, y, operation, time.precision, font, width, time.time, sign, isOnlySecondsRace());
    else
        writeField(type, x, y, operation, time.precision, font, width, time.time, sign, time.onlySeconds);
}

BoardPageState CyclicDisplayboard::pageStateOf(uint address)
{
    // The lock lasts until the returned state is built, so the caller works on its own copy
    // without holding boardMutex.
    QMutexLocker lock(&boardMutex());
    return boardPageState(address);
}

bool CyclicDisplayboard::isPageVariant(uint address, const char* tag)
{
    DisplayboardCommand question;
    question.code = DisplayboardCommand::GET_TAG;
    return executeBdispFunction(int(address), question).toString() == QLatin1String(tag);
}

} // namespace Kx::Qiv3::UI
