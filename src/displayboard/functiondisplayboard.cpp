#include "displayboard/functiondisplayboard.h"

#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

FunctionDisplayboard::FunctionDisplayboard(RunningRace* race, QObject* parent) : DeviceDisplayboard(race, parent) {}

int FunctionDisplayboard::raceProgramType() const
{
    const RunningRace* running = race();
    return running ? running->programType() : RaceParameters::NoProgramType;
}

uint FunctionDisplayboard::raceTimePrecision() const
{
    const RunningRace* running = race();
    return running ? running->timePrecision() : RaceParameters::DefaultTimePrecision;
}

bool FunctionDisplayboard::isDualLaneRace() const
{
    const RunningRace* running = race();
    return running && running->isParallelOrDualTimer();
}

char FunctionDisplayboard::trackColorLetter(uint track) const
{
    const TimingProgram* program = programOfRace(race());
    return program ? program->getTrackColorLetter(track) : ' ';
}

QString FunctionDisplayboard::sampleText(uint length, uint precision, bool withoutPoint)
{
    QString text = withoutPoint ? QStringLiteral("1234567890") : QStringLiteral("12:34:56.7890");
    // Each precision step drops one more digit of the fraction; seconds
    // (5) drop the point with it.
    text.chop(int(precision));
    const int wanted = int(length);
    if (wanted == 0)
        return text;
    if (wanted < text.size()) {
        text = text.right(wanted);
        if (text.startsWith(QLatin1Char(':')))
            text[0] = QLatin1Char(' ');
        return text;
    }
    // Grown from both sides in turn so that the time stays near the middle.
    while (text.size() < wanted) {
        if (text.size() % 2 == 1)
            text.append(QLatin1Char(' '));
        else
            text.prepend(QLatin1Char(' '));
    }
    return text;
}

void FunctionDisplayboard::clearShortLine(uint line)
{
    clearLine(line, 9);
}

void FunctionDisplayboard::clearLongLine(uint line)
{
    clearLine(line, 18);
}

void FunctionDisplayboard::clearWideLine(uint line)
{
    clearLine(line, 36);
}

void FunctionDisplayboard::clearLine(uint line, int width)
{
    tab_printf(int(line * 256), "%*s", width, "");
}

void FunctionDisplayboard::showAthleteTime(const DisplayboardCommand& /*command*/, TimeFound& timeFound,
                                           uint /*boardType*/, const boost::optional<uint>& /*line*/,
                                           uint /*column*/, boost::optional<uint> /*format*/, Result* /*result*/,
                                           qint64* ticks, uint* precision, double* points)
{
    // The time renderer (the athlete's event, net, lap or stop time, and
    // the text row) is not built yet: every athlete reads as without a time.
    timeFound = TimeFound();
    if (ticks)
        *ticks = 0;
    if (precision)
        *precision = raceTimePrecision();
    if (points)
        *points = 0.0;
}

void FunctionDisplayboard::resetBoard(int channel)
{
    QMutexLocker lock(&m_resetMutex);
    m_boardResets.append(channel);
}

QVariant FunctionDisplayboard::asZintelPage(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::ZINTEL_BOARD, "Zintel");
}

QVariant FunctionDisplayboard::asQuarnLedPage(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::QUARN_LED_BOARD, "Quarn LED");
}

QVariant FunctionDisplayboard::asBoardTypePage(DisplayboardCommand& command, uint line, const DisplayFunction& page,
                                               uint boardType, const char* typeName)
{
    command.boardType = boardType;
    if (command.boardIndex == 0 && command.code == DisplayboardCommand::GET_BOARD_TYPE)
        return QString::fromLatin1(typeName);
    return page(command, line);
}

QVector<int> FunctionDisplayboard::boardResets() const
{
    QMutexLocker lock(&m_resetMutex);
    return m_boardResets;
}

} // namespace Kx::Qiv3::UI
