/*
 * Draws one short text row that shows a bib with its time and, on a later command, the rank with
 * the bib. The count check asks for a second showing, which arrives as SHOW_TIME_HALF and replaces
 * the row with the rank. Other show commands look up the time, and a start arms the refresher on
 * the row.
 */
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/pageprotocol.h"

// "Num Time + Rank": the bib and the time on a nine-character text row, and
// the rank with the bib on the second showing of each time. The page asks
// the command queue to follow every held time with that second showing at
// half the hold; the row then alternates time and rank.

namespace Kx::Qiv3::UI {

namespace {

// The first column after the three of the bib. The mark " Elim." has six characters and so fills
// columns 3 to 8, the rest of the row.
constexpr uint RankRowTimeColumn = 3;
const char RankRowBlanks[] = "         ";

} // namespace

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::numTimeRankAnswers() const
{
    return {tr("Num Time + Rank"), QStringLiteral("1"),
            PageProtocol::withText(QStringLiteral("123 %s"), sampleText(5, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

void AvailableDisplayboards::renderNumTimeRank(const DisplayboardCommand& command, uint line)
{
    // Column and format come from one place and serve both the look-up and the final write, so the
    // two agree on where the time stands.
    const NumTimeField field = numTimeField();
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, field.column, field.format, &result, nullptr, nullptr, nullptr);
    if (time) {
        writeThreeDigitBib(line, command.bibNumber);
    } else {
        // With no time to show there is nothing to hold, so the hold is ended and the row cleared.
        endChannelHold();
        clearShortLine(line);
    }
    // Checked after the bib is written and before the time, so the mark takes the time's place;
    // the return keeps the time from being written over it.
    if (isEliminatedRider(command)) {
        tab_printf(BoardFrames::textPosition(line, RankRowTimeColumn), "%s", tr(" Elim.").toUtf8().constData());
        return;
    }
    if (time) {
        writeTextField(BoardFrames::textPosition(line, field.column), time, field.format, raceTimePrecision(), '\0',
                       boost::none);
    } else {
        endChannelHold();
        tab_printf(BoardFrames::textPosition(line, RankRowTimeColumn), "%s", RankRowBlanks);
    }
}

void AvailableDisplayboards::showRankOnSecondShowing(const DisplayboardCommand& command, uint line)
{
    // The row still holds the bib and time of the first showing, and a shorter rank text would
    // leave parts of them visible.
    tab_printf(BoardFrames::textPosition(line, 0), "%s", RankRowBlanks);
    pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0, true,
                      command.programFlag);
}

QVariant AvailableDisplayboards::pageNumTimeRank(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::numTimeRankAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::CHECK_COUNT:
        // Without this request no second showing follows, and the row would stay on the time.
        askSecondShowing();
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderNumTimeRank(command, line);
        break;
    case DisplayboardCommand::SHOW_TIME_HALF:
        showRankOnSecondShowing(command, line);
        break;
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        // This jumping time has a penalty and its own drawing method; SHOW_JUMPING_TIME_2 is drawn
        // above like an ordinary time.
        renderNumTimePenalty(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Short);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Arms or blanks first and fills the bib columns afterwards. A group has no single bib, so
        // three blanks take its place.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextNumTime, 0, PanneroWidth::Short);
        if (command.displayMode == Qiv3Enum::SHOW_GROUP)
            tab_printf(BoardFrames::textPosition(line, 0), "   ");
        else
            writeThreeDigitBib(line, command.bibNumber);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI
