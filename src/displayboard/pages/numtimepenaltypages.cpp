/*
 * Serves three show-jumping pages from display commands: a query gets a text answer, and a show,
 * clear, start or stop command acts on the board. The two graphic pages each fill a
 * PenaltyBandLayout and pass it to serveNumTimePenaltyBand, so their behaviour differs just by
 * that data, while the text page has a switch of its own. Show commands look up time and penalty
 * together and draw them. A start arms a cyclic refresher for the running time, and a stop resets
 * the refresh channel of track one, which the three pages share.
 */
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "race/runningrace.h"

#include <utility>

// The show-jumping pages of a rider's bib, time and penalty on one board
// line: two graphic bands that draw the parts in fixed places (the time
// giving way to the elimination mark), and a text row with the parts in
// its columns.

namespace Kx::Qiv3::UI {

namespace {

using namespace GraphicBand;

constexpr uint PenaltyBandBibFont = 4;
// The penalty value of "Num Time Penalty G" uses this font too, so a change here affects both
// numbers on that page.
constexpr uint PenaltyBandTimeFont = 4;
constexpr uint EliminationMarkFont = 3;
// Both the written time and the area reset for the elimination mark have this width. It must end
// before the next part: from 50 it reaches 140, with the label at 141; from 54 it reaches 144,
// with the value at 147.
constexpr int PenaltyBandTimeWidth = 90;

// The text row of "Num Time Point": the time after the bib, the penalty
// after the time.
constexpr uint PointTimeColumn = 4;
// Leaves the time the eight columns 4 to 11; a wider time would run into the penalty.
constexpr uint PointPenaltyColumn = 12;
// Goes to the look-up alone. The time is then written with PointTimeField, so changing one of the
// two does not change the other.
constexpr uint PointTimeLookUpFormat = 0x700;
constexpr uint PointTimeField = 0x800;
constexpr uint PointPenaltyField = 0x600;
// The refresher's time field starts two columns in.
constexpr uint PointRefreshColumn = 2;

} // namespace

// The differences between the two graphic pages, as data for the shared drawing code. A page
// builds it afresh for each command and sets what it needs; offsets and flags it leaves out stay 0
// or false.
struct AvailableDisplayboards::PenaltyBandLayout
{
    QString name;
    QString sample;
    // X positions count from the left edge, where the bib stands at 0. Y offsets are added to the
    // top of the band, so 0 means its upper edge.
    int timeX = 0;
    // The label: "Pen" or "Pts" by the race's mode, or "P" always.
    bool labelByMode = false;
    int labelX = 0;
    int labelYOffset = 0;
    int valueX = 0;
    int valueYOffset = 0;
    uint valueFont = 0;
    int valueWidth = 0;
    // The penalty in whole seconds, whatever precision the look-up reports.
    bool wholeSeconds = false;
    // The member that redraws the running time while the channel ticks. A new page has to set it,
    // because startNumTimePenaltyBand passes it on without a test for null.
    void (CyclicDisplayboard::*refresher)(uint) = nullptr;
};

// Reached from the default branch of the command switch, so it also sees codes that are neither
// queries nor drawing commands; those get an invalid QVariant.
QVariant AvailableDisplayboards::numTimePenaltyAnswer(uint code, const PenaltyBandLayout& layout) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return layout.name;
    case DisplayboardCommand::GET_SAMPLE:
        return layout.sample;
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        // The sample time follows the precision of the race, so the answer can change when the
        // race settings do.
        return PageProtocol::withText(QStringLiteral("678     %s      56.78"),
                                      sampleText(7, raceTimePrecision(), false));
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    default:
        return {};
    }
}

// Both forms are three characters long: bib 7 becomes "7" with two blanks after it, while bib 1000
// or a missing bib becomes "---".
void AvailableDisplayboards::drawPenaltyBandBib(const DisplayboardCommand& command, uint line)
{
    const int type = int(command.boardType);
    if (command.bibNumber && *command.bibNumber <= PageProtocol::WidestThreeDigitBib)
        tab_g_printf(type, 0, bandTop(line), DrawOperation, PenaltyBandBibFont, "%-3u", *command.bibNumber);
    else
        tab_g_printf(type, 0, bandTop(line), DrawOperation, PenaltyBandBibFont, "---");
}

// Without an open race, a label that goes by mode falls back to "Pen", since points need a race
// that says so.
void AvailableDisplayboards::drawPenaltyBandLabel(uint boardType, uint line, const PenaltyBandLayout& layout)
{
    QString label = tr("P", "Penalty");
    if (layout.labelByMode) {
        const RunningRace* open = race();
        const bool points = open && open->penaltyPointVisualizationMode() == Qiv3Enum::PTS;
        label = points ? tr("Pts", "Points") : tr("Pen", "Penalties");
    }
    drawBandText(boardType, layout.labelX, bandTop(line) + layout.labelYOffset, DrawOperation, LabelFont, label);
}

// Draws the finished band from one look-up. Without a time it returns before drawing the bib,
// label or penalty, so these never appear next to a missing time.
void AvailableDisplayboards::renderNumTimePenaltyBand(const DisplayboardCommand& command, uint line,
                                                      const PenaltyBandLayout& layout)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const BandTime found = bandTimeOf(command, line);
    if (!found.time)
        return;
    drawPenaltyBandBib(command, line);
    // The bib is tested first, so the elimination look-up is made for commands that name a rider.
    if (command.bibNumber && isEliminatedRider(command)) {
        // The full time field is reset before the mark is drawn, because an earlier time may be
        // wider than the mark and would otherwise show beside it.
        tab_g_resetrect(int(type), layout.timeX, y, PenaltyBandTimeWidth, BoardGeometry::GridRowHeight,
                        DrawOperation);
        drawBandText(type, layout.timeX, y, DrawOperation, EliminationMarkFont, tr(" Elim."));
    } else {
        writeField(type, layout.timeX, y, DrawOperation, raceTimePrecision(), PenaltyBandTimeFont,
                   PenaltyBandTimeWidth, found.time, '\0', boost::none);
    }
    drawPenaltyBandLabel(type, line, layout);
    // An eliminated rider's penalty is written as well. With wholeSeconds the precision found by
    // the look-up is ignored and no decimals are asked for.
    const uint precision = layout.wholeSeconds ? uint(Qiv3Enum::TIME_PRECISION_SEC) : found.penaltyPrecision;
    writeField(type, layout.valueX, y + layout.valueYOffset, BlankOperation, precision, layout.valueFont,
               layout.valueWidth, found.penalty, '\0', boost::none);
}

// Label and bib are drawn last, so that they stand in both cases: beside a running time, and on a
// band just blanked because no refresh could be armed. Blanking after them would wipe them out.
void AvailableDisplayboards::startNumTimePenaltyBand(const DisplayboardCommand& command, uint line,
                                                     const PenaltyBandLayout& layout)
{
    if (!armFirstTrackRefresh(command, line, command.boardType, layout.refresher))
        blankWholeBand(command.boardType, line);
    drawPenaltyBandLabel(command.boardType, line, layout);
    drawPenaltyBandBib(command, line);
}

QVariant AvailableDisplayboards::serveNumTimePenaltyBand(DisplayboardCommand command, uint line,
                                                         const PenaltyBandLayout& layout)
{
    // The board type is settled on the local copy before anything is drawn, since the drawing
    // methods below take it from the command.
    command.boardType = graphicBoardType(command);
    // Commands for another board set end here, queries included.
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
        renderNumTimePenaltyBand(command, line, layout);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The channel is reset before the band is blanked; in the other order a refresh in between
        // could draw the time again on the empty band.
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankWholeBand(command.boardType, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startNumTimePenaltyBand(command, line, layout);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        // The band is not blanked here, unlike on a clear, as a stop is no reason to remove the
        // bib and label.
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return numTimePenaltyAnswer(command.code, layout);
    }
}

// --- "Num Time Penalty G" (id 38): the penalty in whole seconds beside the time ---

QVariant AvailableDisplayboards::pageNumTimePenaltyG(DisplayboardCommand command, uint line)
{
    // The parts stand in a row: time from 50 to 140, label from 141 but half a row lower, value
    // from 150 to 180. The label stays "P", because labelByMode is left false.
    PenaltyBandLayout layout;
    layout.name = tr("Num Time Penalty G");
    layout.sample = tr("Number Time Pen. (Graphic)");
    layout.timeX = 50;
    layout.labelX = 141;
    layout.labelYOffset = HalfRow;
    layout.valueX = 150;
    layout.valueFont = PenaltyBandTimeFont;
    layout.valueWidth = 30;
    // Keeps decimals out of a field 30 wide, a third of the width of the time.
    layout.wholeSeconds = true;
    layout.refresher = &CyclicDisplayboard::refreshGraphicPenaltyTime;
    return serveNumTimePenaltyBand(std::move(command), line, layout);
}

// --- "Num Time G Penalty" (id 40): penalties or points below their label ---

QVariant AvailableDisplayboards::pageNumTimeGPenalty(DisplayboardCommand command, uint line)
{
    // Here label and value share the right end: the label at 153 in the upper half, the value from
    // 147 to 187 half a row below it. The value keeps the precision of the look-up, for which the
    // smaller label font leaves room.
    PenaltyBandLayout layout;
    layout.name = tr("Num Time G Penalty");
    layout.sample = tr("Number Time(Graphic) Pen.");
    layout.timeX = 54;
    layout.labelByMode = true;
    layout.labelX = 153;
    layout.valueX = 147;
    layout.valueYOffset = HalfRow;
    layout.valueFont = LabelFont;
    layout.valueWidth = 40;
    layout.refresher = &CyclicDisplayboard::refreshGraphicPenalties;
    return serveNumTimePenaltyBand(std::move(command), line, layout);
}

// --- "Num Time Point" (id 39): bib, time and penalty on a text row ---

char AvailableDisplayboards::penaltyFieldLetter() const
{
    // Takes the first byte of the UTF-8 text, so a translation has to begin with an ASCII letter.
    // An empty translation gives '\0', the value the time fields pass for no letter.
    const QByteArray letter = tr("P", "Penalty").toUtf8();
    return letter.isEmpty() ? '\0' : letter.at(0);
}

QVariant AvailableDisplayboards::numTimePointSample() const
{
    // Each sample gives the time six characters and moves the point: 4.5678, 34.567, 345.67 and so
    // on. An unknown precision gives no sample.
    switch (raceTimePrecision()) {
    case Qiv3Enum::TIME_PRECISION_DMIL:
        return tr("N123 4.5678 P45.67");
    case Qiv3Enum::TIME_PRECISION_MIL:
        return tr("N123 34.567 P45.67");
    case Qiv3Enum::TIME_PRECISION_CEN:
        return tr("N123 345.67 P45.67");
    case Qiv3Enum::TIME_PRECISION_DEC:
        return tr("N123 2345.6 P45.67");
    case Qiv3Enum::TIME_PRECISION_SEC:
        return tr("N123 123456 P45.67");
    default:
        return {};
    }
}

void AvailableDisplayboards::renderNumTimePoint(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    qint64 penalty = 0;
    // Starts as the precision of the race, so the penalty has a valid one even if the look-up sets
    // none.
    uint penaltyPrecision = raceTimePrecision();
    Result result;
    showAthleteTime(command, &time, 1, line, PointTimeColumn, PointTimeLookUpFormat, &result, &penalty,
                    &penaltyPrecision, nullptr);
    // Written with or without a time, since the field writer takes the optional itself; the
    // penalty below needs a time.
    writeTextField(BoardFrames::textPosition(line, PointTimeColumn), time, PointTimeField, raceTimePrecision(), '\0',
                   boost::none);
    writeThreeDigitBib(line, command.bibNumber);
    if (time)
        writeTextField(BoardFrames::textPosition(line, PointPenaltyColumn), penalty, PointPenaltyField,
                       penaltyPrecision, penaltyFieldLetter(), boost::none);
}

QVariant AvailableDisplayboards::pageNumTimePoint(const DisplayboardCommand& command, uint line)
{
    // Tested before the switch, so queries for another board set get no answer either.
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return PageProtocol::panneroBoardName();
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return tr("Num Time Point");
    case DisplayboardCommand::GET_SAMPLE:
        return numTimePointSample();
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::ShowJumpingProgram});
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
        renderNumTimePoint(command, line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Long);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        // The refresher starts at column 2, not at the time column. The bib is written afterwards,
        // so it stands whether the refresh was armed or the row blanked.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextTimePoint, PointRefreshColumn,
                            PanneroWidth::Long);
        writeThreeDigitBib(line, command.bibNumber);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    default:
        return {};
    }
}

} // namespace Kx::Qiv3::UI
