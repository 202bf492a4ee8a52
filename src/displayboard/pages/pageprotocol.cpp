/*
 * Gives display pages their fixed answers, text fillers and the rule for stopping the running
 * time, and prepares commands for the stub pages. The functions keep no state: they work on their
 * arguments, the board passed in or the open race's program.
 */
#include "displayboard/pages/pageprotocol.h"

#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"

namespace Kx::Qiv3::UI {

namespace PageProtocol {

boost::optional<uint> programStateOf(const DisplayboardCommand& command)
{
    return command.programState ? boost::optional<uint>(uint(*command.programState)) : boost::none;
}

QString panneroBoardName()
{
    return QStringLiteral("Pannero");
}

QString dynamicKind()
{
    return QStringLiteral("Dynamic");
}

QString staticKind()
{
    return QStringLiteral("Static");
}

QVariant programTypes(std::initializer_list<int> types)
{
    QVariantList list;
    list.reserve(int(types.size()));
    for (int type : types)
        list.append(type);
    return list;
}

QVariant singleTrackProgramTypes()
{
    return programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                         RaceParameters::SimpleStopwatchProgram, RaceParameters::TrainingLightProgram});
}

// The translation must keep one "%c", as it is used directly as a printf format.
QString withTrackLetter(const QString& translatedFormat, char letter)
{
    return QString::asprintf(translatedFormat.toUtf8().constData(), letter);
}

QString withText(const QString& translatedFormat, const QString& text)
{
    return QString::asprintf(translatedFormat.toUtf8().constData(), text.toUtf8().constData());
}

bool stopsTrackOneRunningTime(const DisplayboardCommand& command, bool dualLaneRace)
{
    // A command without status2 is not about the second track, so it stops the time even in a race
    // of two tracks.
    const bool aboutSecondTrack = command.status2 && *command.status2 == 1;
    return !(dualLaneRace && aboutSecondTrack);
}

void applyTrackOneStopRule(FunctionDisplayboard& board, const DisplayboardCommand& command)
{
    if (stopsTrackOneRunningTime(command, board.isDualLaneRace()))
        board.resetBoard(int(TrackOneChannel));
}

} // namespace PageProtocol

// Changes the command in place; false tells the caller to drop it.
bool AvailableDisplayboards::prepareStubCommand(DisplayboardCommand& command) const
{
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PELORA_BOARD;
    // Outside swimming, board set and display mode pass unchanged.
    if (raceProgramType() != RaceParameters::SwimmingProgram)
        return true;
    // Board set 1 carries the swimming lanes, which these pages do not show.
    if (command.boardIndex != 0)
        return false;
    // In swimming a group is shown as SHOW_MANCHE.
    if (command.displayMode == Qiv3Enum::SHOW_GROUP)
        command.displayMode = Qiv3Enum::SHOW_MANCHE;
    return true;
}

} // namespace Kx::Qiv3::UI
