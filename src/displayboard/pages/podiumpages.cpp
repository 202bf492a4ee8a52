/*
 * Serves three pages that differ only in the place they show. Each entry point passes its place to
 * servePodiumPage, which first answers descriptive queries from podiumAnswers and only then treats
 * the command as a drawing order. The rider in the command is not used for drawing: the line is
 * filled from the ranking by place and group.
 */
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/pageprotocol.h"

#include <QCoreApplication>

// The text pages of one fixed place of the ranking: three boards with the
// first, second and third place make a podium. They are redrawn when a time
// is shown or the ranking changes, never by a running refresh.

namespace Kx::Qiv3::UI {

namespace {

// The rank line spans the whole 36-character text line.
constexpr uint PodiumLineKind = 4;

// A free function has no tr(), so the class name is given as the translation context. Any position
// other than 1 or 2 gets the third name.
QString podiumName(uint position)
{
    switch (position) {
    case 1:
        return QCoreApplication::translate("AvailableDisplayboards", "1 Num Time Name");
    case 2:
        return QCoreApplication::translate("AvailableDisplayboards", "2 Num Time Name");
    default:
        return QCoreApplication::translate("AvailableDisplayboards", "3 Num Time Name");
    }
}

} // namespace

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::podiumAnswers(uint position) const
{
    // The translated text is itself the printf format, so a translation must keep %3u before %s.
    // For position 2 the sample starts with two spaces, then "2 45678".
    const QString format = QCoreApplication::translate("AvailableDisplayboards", "%3u 45678 %s Name");
    const QString sample = sampleText(9, raceTimePrecision(), isTimeWithoutPoint());
    return {podiumName(position), QStringLiteral("4"),
            QString::asprintf(format.toUtf8().constData(), position, sample.toUtf8().constData()),
            PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::ParallelSlalomProgram, RaceParameters::SwimmingProgram,
                                        RaceParameters::ShowJumpingProgram, RaceParameters::DualTimerProgram,
                                        RaceParameters::TrainingLightProgram})};
}

QVariant AvailableDisplayboards::servePodiumPage(const DisplayboardCommand& command, uint line, uint position)
{
    if (command.boardIndex != 0)
        return {};
    // Queries are settled before the switch, so they never touch the line.
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, podiumAnswers(position));
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::REFRESH_RANKING:
        // A new time can move riders between places, so each of these codes redraws the place as
        // it now stands.
        showRankOrClear(position, line, PodiumLineKind, command.groupIndex);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearFullLine(line);
        invalidateLines(line, true, false, false);
        break;
    // Other codes, such as START_RUNNING_TIME, leave the shown place standing.
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageFirstNumTimeName(const DisplayboardCommand& command, uint line)
{
    return servePodiumPage(command, line, 1);
}

QVariant AvailableDisplayboards::pageSecondNumTimeName(const DisplayboardCommand& command, uint line)
{
    return servePodiumPage(command, line, 2);
}

QVariant AvailableDisplayboards::pageThirdNumTimeName(const DisplayboardCommand& command, uint line)
{
    return servePodiumPage(command, line, 3);
}

} // namespace Kx::Qiv3::UI
