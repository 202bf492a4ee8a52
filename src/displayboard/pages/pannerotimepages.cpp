#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/pageprotocol.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

QVariant AvailableDisplayboards::pageRunningTime(const DisplayboardCommand& command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    switch (command.code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return PageProtocol::panneroBoardName();
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("1");
    case DisplayboardCommand::GET_NAME:
        if (isDualLaneRace())
            return PageProtocol::withTrackLetter(QCoreApplication::translate("AvailableDisplayboards", "Time %c Track"),
                                                 trackColorLetter(0));
        return QCoreApplication::translate("AvailableDisplayboards", "Running Time");
    case DisplayboardCommand::GET_SAMPLE:
        return sampleText(9, raceTimePrecision(), isTimeWithoutPoint());
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return QStringLiteral("");
    case DisplayboardCommand::GET_PROGRAMS:
        return PageProtocol::programTypes(
            {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
             RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
             RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram, RaceParameters::PcOnlineProgram,
             RaceParameters::TrainingLightProgram});
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2: {
        // The renderer writes the row itself on the text board.
        Result result;
        showAthleteTime(command, nullptr, 0, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
        return {};
    }
    case DisplayboardCommand::RESET_RUNNING:
        resetBoard(int(PageProtocol::TrackOneChannel));
        PageProtocol::applyTrackOneStopRule(*this, command);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        PageProtocol::applyTrackOneStopRule(*this, command);
        clearShortLine(line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME: {
        const LineRefresher refresher = LineRefresher::of(this, &CyclicDisplayboard::refreshTextRunningTime);
        const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line, refresher, 0,
                                             PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        if (armed == NothingToRefresh) {
            resetBoard(int(PageProtocol::TrackOneChannel));
            clearShortLine(line);
        }
        return {};
    }
    case DisplayboardCommand::STOP_RUNNING_TIME:
        PageProtocol::applyTrackOneStopRule(*this, command);
        return {};
    default:
        return {};
    }
}

} // namespace Kx::Qiv3::UI
