/*
 * Draws two graphic pages that put an athlete's rank and his lane, bib or gap together with a race
 * time, and answers the setup queries about both. Each page entry settles the board type on its
 * own copy of the command, turns away a board index other than 0 and then switches on the code;
 * codes without a case of their own go to one shared answer function. Showing looks up the time
 * first and draws rank and gap only when there is one. Starting arms a refresh on the track one
 * channel and puts up labels, and stopping resets that channel.
 */
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"

// The graphic pages of an athlete's rank with his lane or bib, or his gap
// behind the leader, above his time: across the whole band with his name
// beside (in the play-time configuration of the simple stopwatch, the two
// scores), or in half the band with the time below.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

// The play-time scores: the large font, drawn without the publishing bit on
// the second.
constexpr uint ScoreFont = 132;
// Codes whose bit 0x80 is set show a time.
constexpr uint TimeCodeBit = 0x80;

} // namespace

// --- What the two pages share ---

void AvailableDisplayboards::drawRankGapOf(const DisplayboardCommand& command, uint line,
                                           const boost::optional<qint64>& time, uint operation)
{
    // The bib is dereferenced below, so a command without one must leave here. Nothing is drawn
    // then, and the operation the caller passed goes unused.
    if (!hasBib(command))
        return;
    boost::optional<bool> lapFlag;
    RankingPtr athleteRow;
    RankingPtr leadingRow;
    // The lookup fills the lap flag and both ranking rows through its arguments, so it has to run
    // before the row is drawn. The time is the one the caller has just shown, which keeps the gap
    // and the displayed time on the same reading.
    const uint rank = lookUpRank(command, lapFlag, athleteRow, &leadingRow);
    showRankGapRow(command.boardType, *command.bibNumber, command.run, line, lapFlag, time, rank, athleteRow,
                   leadingRow, operation);
}

// Puts up the labels for an athlete who has started but has no result yet: the rank label is built
// from rank 0 with no lap flag, and the lane or bib label follows at its own x. Both start methods
// call it after they may have cleared the band, because a later clearing would take the labels
// away again.
void AvailableDisplayboards::drawStartLabels(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    drawBandText(type, 0, y, DrawOperation, LabelFont, rankLabel(0, boost::none));
    // A time still shown from the athlete before leaves its gap in the
    // number's place.
    if ((currentCommand(0).code & TimeCodeBit) != 0 && command.bibNumber)
        tab_g_resetrect(int(type), NumberDigitsX, y, NumberDigitsWidth, HalfRow, DrawOperation);
    // Swimming needs a lane found for the command, the other programs a bib. Without it only the
    // rank label is drawn.
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    if (swimming ? findCommandLane(command) != boost::none : hasBib(command))
        drawBandText(type, NumberLabelX, y, DrawOperation, LabelFont, laneOrNumberLabel(command));
}

// Answers the setup queries for both pages, with wholeBand telling them apart. A code that is no
// query ends in the default and yields an invalid QVariant, the same result the pages return after
// drawing.
QVariant AvailableDisplayboards::rankGapAnswer(uint code, bool wholeBand) const
{
    // Only the whole band has a points form, so the half band keeps its rank and gap texts even in
    // a points race.
    const bool points = wholeBand && isPointsRace();
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    // The whole band appends this time sample to its first sample text. The half band, whose time
    // stands below, returns it alone as the second sample.
    const QString sample = sampleText(13, raceTimePrecision(), false);
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return wholeBand ? QStringLiteral("2") : QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        if (points)
            return tr("Points");
        if (wholeBand)
            return swimming ? tr("Rank Lane Name Gap Time") : tr("Rank Num Name Gap Time");
        return swimming ? tr("Rank Lane Gap Time") : tr("Rank Num Gap Time");
    case DisplayboardCommand::GET_SAMPLE:
        if (points)
            return QStringLiteral("Points");
        if (wholeBand)
            return tr("R 123 Num/Gap") + sample;
        return swimming ? tr("R 123 Lane/Gap") : tr("R 123 Num/Gap");
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        if (!wholeBand)
            return sample;
        return points ? QString() : tr("Name (Graphic)");
    case DisplayboardCommand::GET_PROGRAMS:
        // The two lists differ in show jumping, which is offered for the half band only. That page
        // is also the one with cases for the jumping time codes.
        if (wholeBand)
            return PageProtocol::programTypes({RaceParameters::SingleStartProgram,
                                               RaceParameters::GroupStartProgram,
                                               RaceParameters::SimpleStopwatchProgram,
                                               RaceParameters::SwimmingProgram, RaceParameters::TrainingLightProgram});
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                           RaceParameters::ShowJumpingProgram,
                                           RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// --- "Rank Lane Name Gap Time" (id 76) ---

void AvailableDisplayboards::drawScores(uint boardType, uint line)
{
    constexpr int FirstScoreX = 90;
    constexpr int SecondScoreX = 180;
    // The play-time configuration keeps no score of its own yet: both are 0.
    const uint firstScore = 0;
    const uint secondScore = 0;
    const int y = bandTop(line);
    tab_g_printf(int(boardType), FirstScoreX, y, DrawOperation, ScoreFont, "%u", firstScore);
    tab_g_printf(int(boardType), SecondScoreX, y, BlankOperation, ScoreFont, "%u", secondScore);
}

// Looks up the time first, since everything else on the band depends on it. With a time, the field
// goes into the right module, then rank and gap, then the name; the name comes last and is the one
// call made with BlankOperation.
void AvailableDisplayboards::renderRankNameGapTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    // Without a time the left module loses its label digits and its lower half, and the right
    // module is cleared over the full row height. The early return keeps rank, gap and name from
    // being drawn onto the emptied band.
    if (!found.time) {
        endChannelHold();
        blankLabelDigits(type, line);
        tab_g_resetrect(int(type), 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, DrawOperation);
        tab_g_resetrect(int(type), BoardGeometry::GridModuleWidth, y, BoardGeometry::GridModuleWidth,
                        BoardGeometry::GridRowHeight, BlankOperation);
        invalidateLines(line, true, false, false);
        return;
    }
    writeField(type, BoardGeometry::GridModuleWidth, y, DrawOperation, raceTimePrecision(), WideTimeFont,
               BoardGeometry::GridModuleWidth, *found.time, '\0', false);
    drawRankGapOf(command, line, found.time, DrawOperation);
    writeBandName(command, line, BlankOperation);
}

// Prepares the band for a running time. Clearing, labels and name must stay in this order, as the
// clearing covers the whole band and would wipe whatever was drawn before it.
void AvailableDisplayboards::startRankNameGapTime(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // A false result means no refresh was armed, so no running time will replace the old content.
    // The band is then cleared here and its line invalidated.
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicPoints)) {
        tab_g_resetrect(int(type), 0, y, WholeBandWidth, BoardGeometry::GridRowHeight, DrawOperation);
        invalidateLines(line, true, false, false);
    }
    // For a group no single athlete's labels apply. The whole left module can be cleared, because
    // the time field lies in the right one.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        DrawOperation);
    else
        drawStartLabels(command, line);
    writeBandName(command, line, DrawOperation);
}

// Takes the command by value because the board type is replaced before use; the drawing methods
// below rely on getting the resolved type. In a points race the showing and starting codes all
// lead to the two scores.
QVariant AvailableDisplayboards::pageRankNameGapTime(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    const bool points = isPointsRace();
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        if (points)
            drawScores(type, line);
        else
            renderRankNameGapTime(command, line);
        return {};
    // Draws in a points race only; otherwise the code is accepted and the band left as it is.
    case DisplayboardCommand::SHOW_TIME_HALF:
        if (points)
            drawScores(type, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankWholeBand(type, line);
        invalidateLines(line, true, false, false);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        if (points)
            drawScores(type, line);
        else
            startRankNameGapTime(command, line);
        return {};
    // Stopping only resets the channel. No drawing call is made here, unlike clearing, which also
    // blanks the band and invalidates the line.
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return rankGapAnswer(command.code, true);
    }
}

// --- "Rank Lane Gap Time" (id 77): half the band, the time below ---

void AvailableDisplayboards::renderRankGapTimeHalf(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    // Only the label digits and the lower half, where the time stands, are emptied; the rest of
    // the upper half is not cleared here.
    if (!found.time) {
        endChannelHold();
        blankLabelDigits(type, line);
        tab_g_resetrect(int(type), 0, y + HalfRow, BoardGeometry::GridModuleWidth, HalfRow, BlankOperation);
        return;
    }
    // The time goes into the lower half of the row, below the labels. Rank and gap follow as the
    // last step and therefore get BlankOperation, where the whole band still has its name to
    // write.
    writeField(type, TimeBelowX, y + HalfRow, DrawOperation, raceTimePrecision(), LabelFont, 0, *found.time, '\0',
               false);
    drawRankGapOf(command, line, found.time, BlankOperation);
}

void AvailableDisplayboards::startRankGapTimeHalf(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    // If no refresh could be armed, the whole module is cleared before the labels are drawn. With
    // one armed, the clearing is skipped.
    if (!armFirstTrackRefresh(command, line, type, &CyclicDisplayboard::refreshGraphicTimeG))
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        DrawOperation);
    // Only the upper half is cleared for a group: the lower half belongs to the time, which the
    // whole band keeps in its other module instead.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, HalfRow, DrawOperation);
    else
        drawStartLabels(command, line);
}

// Works like the whole band's entry but has no points form. The board type is again resolved on
// the copy before any drawing.
QVariant AvailableDisplayboards::pageRankGapTimeHalf(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex != 0)
        return {};
    const uint type = command.boardType;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderRankGapTimeHalf(command, line);
        return {};
    // This jumping code draws a penalty through its own method, while SHOW_JUMPING_TIME_2 above is
    // treated as an ordinary time.
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        renderPenaltyBelow(command, line, type);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearModuleBand(type, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startRankGapTimeHalf(command, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return rankGapAnswer(command.code, false);
    }
}

} // namespace Kx::Qiv3::UI
