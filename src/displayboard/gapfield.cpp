#include "displayboard/functiondisplayboard.h"

#include "displayboard/refreshstart.h"
#include "events/serialoutput.h"

namespace Kx::Qiv3::UI {

namespace {

// The ALGE line of a gap shows the whole time with seven fraction places.
constexpr char AlgeStandingTimeFormat = 'D';
constexpr uint AlgeGapFractionPositions = 7;
// The serial lines' running-time state once nothing is sent.
constexpr int RunningTimeIdle = 0;

} // namespace

void FunctionDisplayboard::showGap(uint line, uint boardType, uint variant, qint64 gap, uint precision, uint rank)
{
    if (boardType == DisplayboardCommand::ALGE_BOARD) {
        // The ALGE line of the gap carries no bib.
        algeTimeLine(line, 0, gap, rank, AlgeStandingTimeFormat, AlgeGapFractionPositions);
        return;
    }
    TimeLine field;
    field.row = line;
    field.boardType = boardType;
    field.fontKind = variant;
    field.ticks = gap;
    field.precision = precision;
    field.sign = true;
    writeTimeField(field);
}

void FunctionDisplayboard::clearGap(uint line, uint boardType, uint variant)
{
    if (boardType == DisplayboardCommand::ALGE_BOARD) {
        algeClearLine(line);
        return;
    }
    clearField(line, boardType, variant);
}

void FunctionDisplayboard::endRunningTimeTick()
{
    if (SerialOutput* lines = serialLines())
        lines->setRunningTimeState(RunningTimeIdle);
    if (const CyclicScheduler* events = scheduler())
        events->stop(int(RefreshStart::SerialCyclicEvent));
}

void FunctionDisplayboard::endBoardSetHold(uint boardSet)
{
    if (boardSet == 0)
        endChannelHold();
}

} // namespace Kx::Qiv3::UI
