/*
 * Gives the pages their shared helpers: race facts with defaults, sample times, blanking of text
 * and graphic fields, and a cache of drawn name texts. The race's modelsReset signal refills one
 * set of model pointers, which the accessors at the end read through a locked copy. Refreshers,
 * page states and the line cache share the board mutex, while the models and the list of reset
 * requests have a mutex each. A channel reset drops the refreshers first and stops the channel's
 * event second, with the board mutex released before the stop.
 */
#include "displayboard/functiondisplayboard.h"

#include "displayboard/displayboardslistmodelex.h"
#include "events/eventslistmodelex.h"
#include "events/serialoutput.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"
#include "racedata/pointslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

FunctionDisplayboard::FunctionDisplayboard(RunningRace* race, QObject* parent)
    : DeviceDisplayboard(race, parent), m_scheduler(CyclicScheduler::installed())
{
    // Without a race there is no signal to wait for, so the models and the serial lines stay null.
    if (!race)
        return;
    m_serialLines = race->serial();
    // The race's models are made after its board: the pages reach them from
    // the first rebuild on.
    connect(race, &RunningRace::modelsReset, this, &FunctionDisplayboard::takeRaceModels, Qt::DirectConnection);
}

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
    // Precision 2 turns "12:34:56.7890" into "12:34:56.78".
    QString text = withoutPoint ? QStringLiteral("1234567890") : QStringLiteral("12:34:56.7890");
    // Each precision step drops one more digit of the fraction; seconds
    // (5) drop the point with it.
    text.chop(int(precision));
    const int wanted = int(length);
    if (wanted == 0)
        return text;
    // Length 6 cuts "12:34:56.78" to ":56.78", and the colon left in front becomes a blank.
    if (wanted < text.size()) {
        text = text.right(wanted);
        if (text.startsWith(QLatin1Char(':')))
            text[0] = QLatin1Char(' ');
        return text;
    }
    // Grown from both sides in turn so that the time stays near the middle.
    while (text.size() < wanted) {
        // An even size grows in front: "12:34:56" widened to 11 ends with two blanks before it and
        // one after.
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

void FunctionDisplayboard::clearFullLine(uint line)
{
    clearLine(line, 36);
}

void FunctionDisplayboard::clearLine(uint line, int width)
{
    tab_printf(int(line * 256), "%*s", width, "");
}

void FunctionDisplayboard::resetBoard(int channel)
{
    {
        QMutexLocker lock(&m_resetMutex);
        // A race resets its boards at every finish: only the latest are kept.
        if (m_boardResets.size() >= BoardResetsKept)
            m_boardResets.removeFirst();
        // Logged before the channel check, so a request for an unknown channel is listed too,
        // though it stops nothing.
        m_boardResets.append(channel);
    }
    if (channel < 0 || channel >= ChannelCount)
        return;
    // A pass of the channel's event that is already waiting for the board
    // finds no refresher once it gets it; stopping the event waits for that
    // pass, so the board must be free by then.
    {
        QMutexLocker board(&m_boardMutex);
        cyclicFunctions(channel).clear();
    }
    // Channel 0 stops entry 3, channel 1 entry 4.
    if (m_scheduler)
        m_scheduler->stop(FirstChannelEvent + channel);
}

QVariant FunctionDisplayboard::servePageAsZintel(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::ZINTEL_BOARD, "Zintel");
}

QVariant FunctionDisplayboard::servePageAsQuarnLed(DisplayboardCommand command, uint line, const DisplayFunction& page)
{
    return asBoardTypePage(command, line, page, DisplayboardCommand::QUARN_LED_BOARD, "Quarn LED");
}

QVariant FunctionDisplayboard::asBoardTypePage(DisplayboardCommand& command, uint line, const DisplayFunction& page,
                                               uint boardType, const char* typeName)
{
    // The reference is to the caller's by-value copy, so the page sees the new board type and the
    // original command keeps its own.
    command.boardType = boardType;
    // A type query for another board index still goes to the page.
    if (command.boardIndex == 0 && command.code == DisplayboardCommand::GET_BOARD_TYPE)
        return QString::fromLatin1(typeName);
    return page(command, line);
}

QVector<int> FunctionDisplayboard::boardResets() const
{
    QMutexLocker lock(&m_resetMutex);
    return m_boardResets;
}

void FunctionDisplayboard::clearField(uint row, uint boardType, uint fieldKind)
{
    constexpr int RowHeight = 24;
    switch (boardType) {
    case DisplayboardCommand::PANNERO_TEXT_BOARD:
        clearShortLine(row);
        return;
    case DisplayboardCommand::PELORA_BOARD:
    case DisplayboardCommand::ZINTEL_BOARD:
        // Row 2 with kind 1 clears 90 by 24 pixels from y 48; a kind other than 1 or 2 clears
        // nothing.
        if (fieldKind == 1 || fieldKind == 2)
            tab_g_resetrect(int(boardType), 0, int(row) * RowHeight, fieldKind == 1 ? 90 : 180, RowHeight, 0);
        return;
    default:
        // The other makers' lines blank themselves with their next line.
        return;
    }
}


QString& FunctionDisplayboard::lineCacheEntry(int key)
{
    QMutexLocker board(&m_boardMutex);
    // This lock ends with the return while the reference lives on, so the caller must hold the
    // recursive mutex itself for as long as it uses the entry.
    return m_lineCache[key];
}

int FunctionDisplayboard::lineCacheRemove(int key)
{
    QMutexLocker board(&m_boardMutex);
    return m_lineCache.remove(key);
}

void FunctionDisplayboard::invalidateLines(uint row, bool first, bool second, bool third)
{
    QMutexLocker board(&m_boardMutex);
    // Row 2 owns keys 6, 7 and 8, one per flag.
    const int firstKey = int(row) * 3;
    const bool flags[] = {first, second, third};
    for (int subLine = 0; subLine < 3; ++subLine) {
        if (flags[subLine])
            m_lineCache.remove(firstKey + subLine);
    }
}

void FunctionDisplayboard::clearShownTopPositions()
{
    QMutexLocker board(&m_boardMutex);
    // Addresses without a state are left without one.
    for (BoardPageState& state : m_boardPageStates)
        state.shownTopPosition = 0;
}

// Runs in the thread that emits modelsReset. The set is filled before the lock is taken and stored
// whole, so a reader gets the old set or the new one, not a mix; without a race it becomes all
// null.
void FunctionDisplayboard::takeRaceModels()
{
    RaceModels models;
    if (RunningRace* running = race()) {
        models.athletes = running->athletesModel();
        models.events = running->eventsModel();
        models.groups = running->groupsModel();
        models.rankings = running->realTimeRankingModel();
        models.points = running->pointsModel();
        models.displayboards = qobject_cast<DisplayboardsListModelEx*>(running->displayboardsModel());
        models.nextTo = running->nextToModel();
    }
    QMutexLocker lock(&m_modelsMutex);
    m_models = models;
}

// Each accessor takes its own copy, so two calls in a row may fall on either side of a rebuild.
FunctionDisplayboard::RaceModels FunctionDisplayboard::raceModels() const
{
    QMutexLocker lock(&m_modelsMutex);
    return m_models;
}

SerialOutput* FunctionDisplayboard::serialLines() const
{
    return m_serialLines.data();
}

// The plain pointer handed out no longer turns null when the model is destroyed, so ask again
// rather than keep it.
AthletesListModelEx* FunctionDisplayboard::athletesModel() const
{
    return raceModels().athletes.data();
}

EventsListModelEx* FunctionDisplayboard::eventsModel() const
{
    return raceModels().events.data();
}

GroupsListModelEx* FunctionDisplayboard::groupsModel() const
{
    return raceModels().groups.data();
}

RankingsListModelEx* FunctionDisplayboard::rankingsModel() const
{
    return raceModels().rankings.data();
}

PointsListModelEx* FunctionDisplayboard::pointsModel() const
{
    return raceModels().points.data();
}

DisplayboardsListModelEx* FunctionDisplayboard::displayboardsModel() const
{
    return raceModels().displayboards.data();
}

NextTosListModelEx* FunctionDisplayboard::nextToModel() const
{
    return raceModels().nextTo.data();
}

} // namespace Kx::Qiv3::UI
