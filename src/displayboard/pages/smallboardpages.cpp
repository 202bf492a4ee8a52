/*
 * Writes bib, time and average speed into single lines of the small boards. A page method first
 * sorts out the board set and the queries about the page, then switches over the drawing commands.
 * Times and speeds come from showAthleteTime() through output pointers, null for those not wanted.
 * A running time is armed by giving a refresher to runCyclicFunction() or startRefreshOrBlank()
 * for a track's channel, and resetBoard() on the channel goes with stops and clears. The Quarn
 * pages share their methods between two kinds of board: Pix lines are addressed by text position,
 * LED lines by pixel.
 */
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardfontmetrics.h"
#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/pageprotocol.h"
#include "race/runningrace.h"

#include <QCoreApplication>

// Bib and time on the small boards (the Quarn text and LED boards and two
// Pannero rows), and the athlete's speed on the Pelora and Quarn boards.

namespace Kx::Qiv3::UI {

namespace {

constexpr int SmallLedEliminatedX = 30;
constexpr uint SmallLedFont = 3;
constexpr uint SmallFillValue = 128;
constexpr uint PeloraDrawOperation = 128;
constexpr uint PeloraSmallFont = 1;
constexpr uint PeloraSpeedFont = 6;
constexpr int PeloraUnitX = 83;
constexpr int PeloraSubRow = 8;
// Spaces written over old text; the number in a name is its count. A run shorter than the field
// would leave the end of the old text standing.
const char SmallBlanks9[] = "         ";
const char SmallBlanks15[] = "               ";
const char SmallBlanks27[] = "                           ";

// The bib the small boards show: none and 0 stand for no bib (1000).
uint shownBib(const boost::optional<uint>& bibNumber)
{
    // 0 becomes 1000 and 57 stays 57. A bib above 1000 passes unchanged, and the callers that test
    // for less than NoBib then print dashes for it.
    return bibNumber && *bibNumber != 0 ? *bibNumber : PageProtocol::NoBib;
}

int ledBand(uint line)
{
    return int(line) * BoardGeometry::LedLineHeight;
}

} // namespace

// --- Bib and time on the Quarn boards ---

QVariant AvailableDisplayboards::quarnNumTimeAnswer(uint code, uint boardType, const QString& name) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return boardType == DisplayboardCommand::QUARN_PIX_BOARD ? QStringLiteral("Quarn Pix")
                                                                  : QStringLiteral("Quarn LED");
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return name;
    case DisplayboardCommand::GET_SAMPLE:
        return QStringLiteral("123 %1").arg(sampleText(5, raceTimePrecision(), false));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                           RaceParameters::SimpleStopwatchProgram,
                                           RaceParameters::ShowJumpingProgram,
                                           RaceParameters::TrainingLightProgram});
    default:
        return {};
    }
}

// Pix boards are cleared as text and LED boards as a pixel rectangle, so boardType must be the one
// the line was written with.
void AvailableDisplayboards::blankQuarnLine(uint boardType, uint line)
{
    if (boardType == DisplayboardCommand::QUARN_PIX_BOARD)
        clearLongLine(line);
    else
        tab_g_resetrect_px(int(boardType), 0, ledBand(line), BoardGeometry::LedLineWidth,
                           BoardGeometry::LedLineHeight, 0);
}

void AvailableDisplayboards::writeQuarnEliminated(uint boardType, uint line)
{
    // Starts at text position 3, behind the three bib characters, or at pixel 30 on the LED board,
    // and writes no bib itself.
    const QByteArray eliminated = QCoreApplication::translate("AvailableDisplayboards", " Elim.").toUtf8();
    if (boardType == DisplayboardCommand::QUARN_PIX_BOARD)
        tab_printf(BoardFrames::textPosition(line, 3), "%s", eliminated.constData());
    else
        tab_g_printf_px(int(boardType), SmallLedEliminatedX, ledBand(line), 0, SmallLedFont, "%s",
                        eliminated.constData());
}

void AvailableDisplayboards::writeQuarnBib(uint boardType, uint line, const QByteArray& format, uint bib)
{
    // The format takes one unsigned number or none: "---" and a run of spaces ignore the extra
    // argument, which printf permits. "%-3u" pads bib 7 to "7  ", so the remains of a longer bib
    // are overwritten. The finished text goes out through "%s" and isn't read as a format again.
    const QByteArray text = QString::asprintf(format.constData(), bib).toUtf8();
    if (boardType == DisplayboardCommand::QUARN_PIX_BOARD)
        tab_printf(BoardFrames::textPosition(line, 0), "%s", text.constData());
    else
        tab_g_printf_px(int(boardType), 0, ledBand(line), 0, SmallLedFont, "%s", text.constData());
}

void AvailableDisplayboards::renderQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    // An eliminated rider gets the word in place of the time and formatLedTime() isn't reached, so
    // this path writes no bib. Without a bib the question isn't asked.
    if (command.bibNumber && isEliminatedRider(command)) {
        writeQuarnEliminated(boardType, line);
        return;
    }
    formatLedTime(boardType, line, time, shownBib(command.bibNumber), raceTimePrecision(), isOnlySecondsRace(), false,
                  '\0');
}

void AvailableDisplayboards::renderQuarnPenalty(const DisplayboardCommand& command, uint line, uint boardType)
{
    // Penalty and precision go in with defaults, 0 and the race's own precision, which
    // showAthleteTime() can replace through the pointers.
    qint64 penalty = 0;
    uint precision = raceTimePrecision();
    showAthleteTime(command, nullptr, 1, line, 0, boost::none, nullptr, &penalty, &precision, nullptr);
    // An empty translation must not reach at(0), which needs at least one character, so it gives
    // no letter. A translated letter outside Latin-1 also becomes a null character in toLatin1().
    const QString letter = QCoreApplication::translate("AvailableDisplayboards", "P", "Penalty");
    formatLedTime(boardType, line, penalty, shownBib(command.bibNumber), precision, true, false,
                  letter.isEmpty() ? '\0' : letter.at(0).toLatin1());
}

void AvailableDisplayboards::startQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType)
{
    const LineRefresher refresher = boardType == DisplayboardCommand::QUARN_PIX_BOARD
                                        ? LineRefresher::of(this, &CyclicDisplayboard::refreshQuarnPixNumTime)
                                        : LineRefresher::of(this, &CyclicDisplayboard::refreshQuarnLedNumTime);
    const uint armed = runCyclicFunction(command, boardType, line, refresher, 0, PageProtocol::TrackOneChannel,
                                         PageProtocol::TrackOneCyclicEvent, true);
    // Nothing to run: the old time is removed. Both ways of blanking start at the left edge and
    // take the bib's place with them, which is why the bib is written after this block.
    if (armed == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        if (boardType == DisplayboardCommand::QUARN_PIX_BOARD)
            tab_printf(BoardFrames::textPosition(line, 0), "%s", SmallBlanks9);
        else
            blankQuarnLine(boardType, line);
    }
    // Group mode shows three spaces, bibs 1 to 999 are shown left-aligned, and a missing bib or
    // one from 1000 up becomes dashes. All three forms are three characters wide, so one fully
    // overwrites another.
    const uint bib = shownBib(command.bibNumber);
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        writeQuarnBib(boardType, line, "   ", 0);
    else if (bib < PageProtocol::NoBib)
        writeQuarnBib(boardType, line, "%-3u", bib);
    else
        writeQuarnBib(boardType, line, "---", 0);
}

QVariant AvailableDisplayboards::serveQuarnNumTime(const DisplayboardCommand& command, uint line, uint boardType,
                                                   const QString& name)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return quarnNumTimeAnswer(command.code, boardType, name);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderQuarnNumTime(command, line, boardType);
        break;
    // This code shows the penalty, whereas SHOW_JUMPING_TIME_2 above shows the time.
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        renderQuarnPenalty(command, line, boardType);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startQuarnNumTime(command, line, boardType);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The channel is reset before the line is blanked, so that a running time doesn't go on
        // over the blanked line.
        resetBoard(int(PageProtocol::TrackOneChannel));
        blankQuarnLine(boardType, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageQuarnPixNumTime(const DisplayboardCommand& command, uint line)
{
    return serveQuarnNumTime(command, line, DisplayboardCommand::QUARN_PIX_BOARD,
                             QCoreApplication::translate("AvailableDisplayboards", "Num Time"));
}

QVariant AvailableDisplayboards::pageNumTimeNarrow(const DisplayboardCommand& command, uint line)
{
    return serveQuarnNumTime(command, line, DisplayboardCommand::QUARN_LED_BOARD,
                             QCoreApplication::translate("AvailableDisplayboards", "Num Time (Narrow)"));
}

// Adds two commands to the narrow page; everything else on board set 0, queries included, goes on
// to serveQuarnNumTime() with a name of its own.
QVariant AvailableDisplayboards::pageNumTimeNarrowRank(const DisplayboardCommand& command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::CHECK_COUNT:
        // The queue follows every time with a second showing: the rank.
        askSecondShowing();
        return {};
    case DisplayboardCommand::SHOW_TIME_HALF:
        // The whole line is filled first, so that nothing of the bib and time stands behind the
        // rank.
        tab_g_resetrect_px(DisplayboardCommand::QUARN_LED_BOARD, 0, ledBand(line), BoardGeometry::LedLineWidth,
                           BoardGeometry::LedLineHeight, SmallFillValue);
        pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0, true,
                          command.programFlag);
        return {};
    default:
        return serveQuarnNumTime(command, line, DisplayboardCommand::QUARN_LED_BOARD,
                                 QCoreApplication::translate("AvailableDisplayboards", "Num Time (Narrow) + Rank"));
    }
}

// --- Bib and time on two Pannero rows ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::numTimeTwoRowsAnswers() const
{
    // The values are given by position: name, lines, sample, kind, programs. The sample is "123 "
    // followed by the sample time.
    return {QCoreApplication::translate("AvailableDisplayboards", "Num Time"), QStringLiteral("2"),
            QString::asprintf("%3d ", 123) + sampleText(0, raceTimePrecision(), isTimeWithoutPoint()),
            PageProtocol::dynamicKind(),
            PageProtocol::singleTrackProgramTypes()};
}

// Stops the running time, then overwrites the line from column 0, bib included. The reverse order
// could let a refresh write on the blanked line.
void AvailableDisplayboards::blankTwoRowsLine(uint line)
{
    resetBoard(int(PageProtocol::TrackOneChannel));
    tab_printf(BoardFrames::textPosition(line, 0), "%s", SmallBlanks27);
}

QVariant AvailableDisplayboards::pageNumTimeTwoRows(const DisplayboardCommand& command, uint line)
{
    // A result that is set ends the command here, whatever it holds; only an unset one goes on to
    // the drawing.
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::numTimeTwoRowsAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        boost::optional<qint64> time;
        showAthleteTime(command, &time, 1, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        // Bib and time are shown together or not at all. "%-3.1u" fills three columns, bib 7 as "7
        // ", so the time follows from column 3; otherwise 27 spaces clear the line.
        if (time && command.bibNumber) {
            tab_printf(BoardFrames::textPosition(line, 0), "%-3.1u", *command.bibNumber);
            writeTextField(BoardFrames::textPosition(line, 3), time, boost::none, raceTimePrecision(), '\0',
                           boost::none);
        } else {
            tab_printf(BoardFrames::textPosition(line, 0), "%s", SmallBlanks27);
        }
        break;
    }
    case DisplayboardCommand::START_RUNNING_TIME: {
        if (isStoppedAtFirstArrival())
            break;
        // The bib goes out before the refresher is armed. A group, a missing bib or one above
        // WidestFourDigitBib gets three spaces, which clear an older bib.
        if (command.bibNumber && *command.bibNumber <= PageProtocol::WidestFourDigitBib
            && command.displayMode != Qiv3Enum::SHOW_GROUP)
            tab_printf(BoardFrames::textPosition(line, 0), "%-3.1u", *command.bibNumber);
        else
            tab_printf(BoardFrames::textPosition(line, 0), "   ");
        const uint armed =
            runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                              LineRefresher::of(this, &CyclicDisplayboard::refreshTextNumTime3), 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        // With no time to run the bib just written is removed as well, since the blanks start at
        // column 0.
        if (armed == NothingToRefresh)
            blankTwoRowsLine(line);
        break;
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        blankTwoRowsLine(line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// --- Bib and time of the second track ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::numTimeTrack2Answers() const
{
    return {PageProtocol::withTrackLetter(QCoreApplication::translate("AvailableDisplayboards", "Num Time %c Track"),
                                          trackColorLetter(1)),
            QStringLiteral("1"), QStringLiteral("123 %1").arg(sampleText(5, raceTimePrecision(), false)),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram})};
}

QVariant AvailableDisplayboards::pageNumTimeTrack2(const DisplayboardCommand& command, uint line)
{
    // Queries are answered on board set 0, while the drawing below belongs to set 1. The query
    // test therefore has to come first: behind the board set test it could never give an answer.
    if (isPanneroQuery(command.code))
        return command.boardIndex == 0 ? panneroAnswer(command.code, numTimeTrack2Answers()) : QVariant();
    if (command.boardIndex != 1)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderNumTime(command, line, false);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Runs on the second track's own channel and event. The bib is written afterwards, as this
        // call may blank the line first.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextNumTime2, 0, PanneroWidth::Short,
                            PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent);
        if (command.displayMode == Qiv3Enum::SHOW_GROUP)
            tab_printf(BoardFrames::textPosition(line, 0), "   ");
        else
            writeThreeDigitBib(line, command.bibNumber);
        break;
    default:
        serveTrackTwoStop(command, line);
        break;
    }
    return {};
}

// --- Speeds ---

uint AvailableDisplayboards::peloraBoardType(const DisplayboardCommand& command)
{
    return command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET ? uint(DisplayboardCommand::PELORA_BOARD)
                                                                         : command.boardType;
}

// The speed comes with the athlete's time and is dropped when there is no time. It can still be
// empty with a time, so callers have to test the result.
boost::optional<double> AvailableDisplayboards::averageSpeedOf(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    return time ? result.averageSpeed : boost::none;
}

QByteArray AvailableDisplayboards::speedUnitText() const
{
    // Without a race the array is empty; its constData() still points to a terminated string, so
    // "%s" prints nothing.
    return race() ? race()->getSpeedString().toUtf8() : QByteArray();
}

// Writes the bib at the left, then the name and, if nations are visible, a second field. A bib
// from WidestThreeDigitBib up gets dashes like a missing one. secondClearWidth matters to the
// second field alone and is unused without it.
void AvailableDisplayboards::drawBibAndName(const DisplayboardCommand& command, uint line, uint type,
                                            int secondClearWidth)
{
    const int y = int(line) * BoardGeometry::GridRowHeight;
    // The Pelora field holds the bibs below the widest three-place one.
    if (command.bibNumber && *command.bibNumber < PageProtocol::WidestThreeDigitBib)
        tab_g_printf(int(type), 0, y, PeloraDrawOperation, PeloraSmallFont, "%3.1u", *command.bibNumber);
    else
        tab_g_printf(int(type), 0, y, PeloraDrawOperation, PeloraSmallFont, "---");
    getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), 1, type, 24, 0, 0, 66, 0,
                   true, 66, PeloraDrawOperation, nullptr, false);
    if (isNationVisible())
        getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3 + 1), 1, type, 0,
                       PeloraSubRow, 0, BoardGeometry::GridModuleWidth, BoardGeometry::GridModuleWidth, true,
                       secondClearWidth, PeloraDrawOperation, nullptr, false);
}

void AvailableDisplayboards::clearPeloraBand(uint line, uint type)
{
    resetBoard(int(PageProtocol::TrackOneChannel));
    tab_g_resetrect(int(type), 0, int(line) * BoardGeometry::GridRowHeight, BoardGeometry::GridModuleWidth,
                    BoardGeometry::GridRowHeight, 0);
}

QVariant AvailableDisplayboards::speedPagesAnswer(uint code, const QString& board, const QString& name,
                                                  const QString& sample, const QString& secondSample,
                                                  const QVariant& programs)
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return board;
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        return name;
    case DisplayboardCommand::GET_SAMPLE:
        return sample;
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return secondSample;
    case DisplayboardCommand::GET_PROGRAMS:
        return programs;
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::peloraSpeedPrograms()
{
    return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                       RaceParameters::TrainingLightProgram});
}

QVariant AvailableDisplayboards::pageNumNameSpeed(DisplayboardCommand command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return speedPagesAnswer(command.code, QStringLiteral("Pelora"),
                                QCoreApplication::translate("AvailableDisplayboards", "Num Name Speed"),
                                QCoreApplication::translate("AvailableDisplayboards", "Num Name"),
                                QCoreApplication::translate("AvailableDisplayboards", "Average Speed"),
                                peloraSpeedPrograms());
    const uint type = peloraBoardType(command);
    const int y = int(line) * BoardGeometry::GridRowHeight;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2: {
        const boost::optional<double> speed = averageSpeedOf(command, line);
        drawBibAndName(command, line, type, BoardGeometry::GridModuleWidth);
        // The last write of the page, with operation 0 after bib and name went out with
        // PeloraDrawOperation. "%6.3f" turns 48.25 into "48.250" and 9.5 into " 9.500". With
        // "Speed" that makes 11 characters, so the 15 blanks written without a speed also cover a
        // unit of up to four.
        if (speed)
            tab_g_printf(int(type), 0, y + 16, 0, PeloraSmallFont, "Speed%6.3f%s", *speed,
                         speedUnitText().constData());
        else
            tab_g_printf(int(type), 0, y + 16, 0, PeloraSmallFont, "%s", SmallBlanks15);
        break;
    }
    case DisplayboardCommand::START_RUNNING_TIME:
        // No refresher is armed: while the time runs the page shows bib and name, and the blanks
        // remove an earlier speed.
        drawBibAndName(command, line, type, 85);
        tab_g_printf(int(type), 0, y + 16, 0, PeloraSmallFont, "%s", SmallBlanks15);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearPeloraBand(line, type);
        // This page draws names on the line; pageSpeed() draws none and clears without this call.
        invalidateLines(line, true, true, false);
        break;
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageSpeed(DisplayboardCommand command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return speedPagesAnswer(command.code, QStringLiteral("Pelora"),
                                QCoreApplication::translate("AvailableDisplayboards", "Speed"),
                                QCoreApplication::translate("AvailableDisplayboards", "Average Speed"),
                                QStringLiteral(""), peloraSpeedPrograms());
    const uint type = peloraBoardType(command);
    const int y = int(line) * BoardGeometry::GridRowHeight;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2: {
        const boost::optional<double> speed = averageSpeedOf(command, line);
        if (!speed) {
            tab_g_resetrect(int(type), 0, y + 12, BoardGeometry::GridModuleWidth, 12, 0);
            break;
        }
        // The whole module is blanked first, so that no digit or unit letter of an earlier speed
        // shows beside the new one.
        tab_g_resetrect(int(type), 0, y, BoardGeometry::GridModuleWidth, BoardGeometry::GridRowHeight,
                        PeloraDrawOperation);
        tab_g_printf(int(type), 0, y, PeloraDrawOperation, PeloraSpeedFont, "%6.3f", *speed);
        // The unit's first three letters stand one above the other.
        const QByteArray unit = speedUnitText().toUpper();
        // The second bound covers a unit with fewer than three letters, and the empty one when
        // there is no race. "KM/H" would give K, M and /, at 0, 8 and 16 rows below the line's
        // top.
        for (int letter = 0; letter < 3 && letter < unit.size(); ++letter)
            tab_g_printf(int(type), PeloraUnitX, y + letter * PeloraSubRow,
                         letter < 2 ? PeloraDrawOperation : 0, PeloraSmallFont, "%c", unit.at(letter));
        break;
    }
    case DisplayboardCommand::START_RUNNING_TIME:
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // A start clears the module just like the clears do, so an earlier athlete's speed doesn't
        // stay while the next one runs.
        clearPeloraBand(line, type);
        break;
    case DisplayboardCommand::RESET_RUNNING:
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// Writes bib and speed in one piece, so that neither is left from an earlier athlete. With
// withSpeed false the lookup is skipped and the bib stands alone.
void AvailableDisplayboards::writeNumSpeedLine(const DisplayboardCommand& command, uint line, bool withSpeed)
{
    const uint bib = shownBib(command.bibNumber);
    const boost::optional<double> speed = withSpeed ? averageSpeedOf(command, line) : boost::none;
    const int position = BoardFrames::textPosition(line, 0);
    // Bib and ten spaces make 13 characters. A line with a speed takes 10 characters and the unit,
    // so this overwrites it for units of up to three characters.
    if (!speed) {
        if (bib < PageProtocol::NoBib)
            tab_printf(position, "%-3u          ", bib);
        else
            tab_printf(position, "---          ");
        return;
    }
    // The digits are cut, not rounded: 36.759 gives 36 and, from 3675 % 100, 75. "%02u" keeps the
    // leading zero, so 36.0625 is written with 06. The dot goes in as kBoardDot and isn't part of
    // the format.
    const uint whole = uint(*speed);
    const uint hundredths = uint(qint64(*speed * 100) % 100);
    const QByteArray unit = speedUnitText();
    if (bib < PageProtocol::NoBib)
        tab_printf(position, "%-3u %3u%c%02u%s", bib, whole, BoardFontMetrics::kBoardDot, hundredths, unit.constData());
    else
        tab_printf(position, "--- %3u%c%02u%s", whole, BoardFontMetrics::kBoardDot, hundredths, unit.constData());
}

QVariant AvailableDisplayboards::pageNumSpeed(DisplayboardCommand command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return speedPagesAnswer(
            command.code, QStringLiteral("Quarn Pix"),
            QCoreApplication::translate("AvailableDisplayboards", "Num Speed"), QStringLiteral("123 123.4"),
            QStringLiteral(""), PageProtocol::singleTrackProgramTypes());
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        writeNumSpeedLine(command, line, true);
        break;
    case DisplayboardCommand::START_RUNNING_TIME: {
        // Decides about the speed at a start: on false the bib is written alone and an earlier
        // speed is overwritten with spaces.
        const bool passed = setLastPassageChannel(command);
        writeNumSpeedLine(command, line, passed);
        break;
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearLongLine(line);
        break;
    // A stop leaves the line as it stands; only the clears above blank it.
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI
