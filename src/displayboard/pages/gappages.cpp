#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/pageprotocol.h"

// The gap pages: the athlete's gap to the leader, drawn by the gap renderer.
// Every request reaches the renderer first, queries too (it draws only for
// its render, clear and arm codes); the page then answers the queries.

namespace Kx::Qiv3::UI {

namespace {

// The gap field half a band wide, or the whole band of a graphic board.
constexpr uint NarrowGapField = 1;
constexpr uint WholeBandGapField = 2;
constexpr uint NarrowGapSampleLength = 13;
constexpr uint WholeBandGapSampleLength = 27;
constexpr uint TextGapSampleLength = 9;

} // namespace

QVariant AvailableDisplayboards::answerGapPage(uint code, PanneroAnswers answers)
{
    if (code == DisplayboardCommand::CHECK_COUNT) {
        // The time-to-beat worker asks for one redraw per page counted.
        addToPageCount();
        return {};
    }
    answers.programs = PageProtocol::singleTrackProgramTypes();
    return panneroAnswer(code, answers);
}

bool AvailableDisplayboards::isGapPageQuery(uint code)
{
    return isPanneroQuery(code) || code == DisplayboardCommand::CHECK_COUNT;
}

// The whole band, on both board sets (the simple stopwatch's gap comes on
// board set 1).
QVariant AvailableDisplayboards::pageGraphicGap2(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    renderGap(command, line, command.boardType, WholeBandGapField);
    if (!isGapPageQuery(command.code))
        return {};
    return answerGapPage(command.code,
                         {tr("Graphic Gap"), QStringLiteral("2"),
                          sampleText(WholeBandGapSampleLength, raceTimePrecision(), false),
                          PageProtocol::dynamicKind(), {}, tr("(Graphic Gap)"), QStringLiteral("Pelora")});
}

// Half a band; the renderer serves both board sets, the page answers board
// set 0 only.
QVariant AvailableDisplayboards::pageGraphicGap(DisplayboardCommand command, uint line)
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    renderGap(command, line, command.boardType, NarrowGapField);
    if (command.boardIndex != 0 || !isGapPageQuery(command.code))
        return {};
    const QString name = tr("Graphic Gap");
    return answerGapPage(command.code,
                         {name, QStringLiteral("1"), sampleText(NarrowGapSampleLength, raceTimePrecision(), false),
                          PageProtocol::dynamicKind(), {}, name, QStringLiteral("Pelora")});
}

// The text board's gap line, on both board sets.
QVariant AvailableDisplayboards::pageGapText(const DisplayboardCommand& command, uint line)
{
    renderGap(command, line, DisplayboardCommand::PANNERO_TEXT_BOARD, NarrowGapField);
    if (!isGapPageQuery(command.code))
        return {};
    return answerGapPage(command.code,
                         {tr("Gap"), QStringLiteral("1"),
                          sampleText(TextGapSampleLength, raceTimePrecision(), isTimeWithoutPoint()),
                          PageProtocol::dynamicKind(), {}, tr("(Graphic Gap)")});
}

} // namespace Kx::Qiv3::UI
