/*
 * Shows one ranking line chosen by a position stored for the board line. Each kind of page has a
 * long variant with the name and a short one without; thin page functions pass that choice as a
 * flag to a common serve method. It first answers questions from a set of texts built for the
 * line, then acts on the command: two kinds turn the position into a rank and have that row drawn
 * or cleared, the third walks back through the finishes and puts the line together itself. The
 * rolling kind also depends on the rank scroll, which CHECK_RESET puts back to the top.
 */
#include "core/entities/event.h"
#include "core/entities/ranking.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/pages/arrivalsearch.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"

#include <limits>

// Text pages of one ranking line at a position the user entered for the
// board (the Data of its row in the race's board list): the n-th of the
// ranking, the ranking rolling from the n-th, and the n-th athlete counted
// back from the last arrival. A board without a position shows nothing.

namespace Kx::Qiv3::UI {

namespace {

// The rank line with the name over 36 characters, or without it over 18.
constexpr uint ChosenNamedKind = 4;
constexpr uint ChosenShortKind = 2;
constexpr uint ChosenSampleLength = 9;

// The drawn kind and the line count answered by chosenLines both hang on the same flag and have to
// change together.
uint chosenLineKind(bool named)
{
    return named ? ChosenNamedKind : ChosenShortKind;
}

QString chosenLines(bool named)
{
    return named ? QStringLiteral("4") : QStringLiteral("2");
}

// A stored position as a ranking position; 0, which no row holds, for a
// value no ranking reaches.
uint chosenRankPosition(qint64 position)
{
    // The range is tested before the cast because a plain cast would wrap: 4294967297 would turn
    // into 1 and show the leader. Negative values give 0 in the same way.
    return position >= 1 && position <= qint64(std::numeric_limits<uint>::max()) ? uint(position) : 0;
}

// The translated text itself serves as the printf format, so a translation has to keep exactly one
// unsigned placeholder. With "%3u Num Time" a position of 7 is padded to three places, while 1234
// simply takes four. The format is passed as UTF-8, which asprintf expects.
QString chosenFilled(const QString& translatedFormat, uint number)
{
    return QString::asprintf(translatedFormat.toUtf8().constData(), number);
}

} // namespace

// --- What the pages answer ---

bool AvailableDisplayboards::isChosenPageQuery(uint code)
{
    // Adds the two questions that only pages with a stored position get. The serve methods test
    // this before their switch, so a question never reaches the drawing code.
    return isPanneroQuery(code) || code == DisplayboardCommand::GET_DATA_PROMPT
           || code == DisplayboardCommand::GET_NAME_WITH_DATA;
}

// Handles the two position texts itself and leaves the common questions to panneroAnswer. The
// texts are built by the caller for the line asked about, as the name depends on that line's
// position.
QVariant AvailableDisplayboards::chosenPageAnswer(uint code, const ChosenPageTexts& texts)
{
    switch (code) {
    case DisplayboardCommand::GET_DATA_PROMPT:
        return texts.prompt;
    case DisplayboardCommand::GET_NAME_WITH_DATA:
        return texts.nameWithPosition;
    default:
        return panneroAnswer(code, texts.answers);
    }
}

AvailableDisplayboards::ChosenPageTexts AvailableDisplayboards::chosenRankTexts(uint line, bool named) const
{
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    const QString sample = sampleText(ChosenSampleLength, raceTimePrecision(), isTimeWithoutPoint());
    ChosenPageTexts texts;
    texts.answers.name = named ? tr("nRank Num Time Name") : swimming ? tr("nRank Lane Time") : tr("nRank Num Time");
    texts.answers.lines = chosenLines(named);
    texts.answers.sample = PageProtocol::withText(named ? tr("123 12345 %s Name") : tr("123 12345 %s"), sample);
    texts.answers.kind = PageProtocol::staticKind();
    texts.answers.programs = PageProtocol::programTypes(
        {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram, RaceParameters::ParallelSlalomProgram,
         RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram, RaceParameters::DualTimerProgram,
         RaceParameters::TrainingLightProgram});
    texts.prompt = tr("Insert the position");
    // The name shows the stored position in place of the n: 3 gives "  3 Num Time Name". Without a
    // position the general name is kept.
    const boost::optional<qint64> chosen = chosenBoardPosition(line);
    if (!chosen)
        texts.nameWithPosition = named ? texts.answers.name : tr("nRank Num Time");
    else if (named)
        texts.nameWithPosition = chosenFilled(tr("%3u Num Time Name"), uint(*chosen));
    else
        texts.nameWithPosition = chosenFilled(swimming ? tr("%3u Lane Time") : tr("%3u Num Time"), uint(*chosen));
    return texts;
}

AvailableDisplayboards::ChosenPageTexts AvailableDisplayboards::chosenRollingTexts(uint line, bool named) const
{
    const QString sample = sampleText(ChosenSampleLength, raceTimePrecision(), isTimeWithoutPoint());
    ChosenPageTexts texts;
    texts.answers.name = tr("Rolling rank from n (1 Pos)");
    texts.answers.lines = chosenLines(named);
    texts.answers.sample = PageProtocol::withText(
        named ? tr("Rolling rank from n 23456 %s Name") : tr("Rolling rank from n 23456 %s"), sample);
    texts.answers.kind = PageProtocol::staticKind();
    texts.answers.programs =
        PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                    RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram,
                                    RaceParameters::TrainingLightProgram});
    texts.prompt = tr("Insert from position");
    const boost::optional<qint64> chosen = chosenBoardPosition(line);
    // A stored 11 reads "Rolling rank from 11 (1 Pos)". This is the starting position and does not
    // follow the scroll.
    texts.nameWithPosition =
        chosen ? chosenFilled(tr("Rolling rank from %u (1 Pos)"), uint(*chosen)) : texts.answers.name;
    return texts;
}

AvailableDisplayboards::ChosenPageTexts AvailableDisplayboards::lastArrivalsTexts(uint line, bool named) const
{
    ChosenPageTexts texts;
    texts.answers.name = tr("Last n Arrived");
    texts.answers.lines = chosenLines(named);
    texts.answers.sample = tr("Last n Arrived");
    texts.answers.kind = PageProtocol::staticKind();
    texts.answers.programs = PageProtocol::programTypes(
        {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram, RaceParameters::TrainingLightProgram});
    // The byte arrays made for the format and the time live until asprintf has returned, so the
    // pointers into them stay valid during the call. Storing such a pointer first would leave it
    // dangling.
    texts.answers.secondSample =
        named ? firstRankRowSample()
              : QString::asprintf(tr("%u 123 %s").toUtf8().constData(), 1u,
                                  sampleText(ChosenSampleLength, raceTimePrecision(), false).toUtf8().constData());
    texts.prompt = tr("Insert the position");
    const boost::optional<qint64> chosen = chosenBoardPosition(line);
    texts.nameWithPosition = chosen ? tr("Last %1 Arrived").arg(uint(*chosen)) : texts.answers.name;
    return texts;
}

// The short line carries no name, so clearing its text is enough. The long one also voids the
// name's record, so that the same name is written again after the clear.
void AvailableDisplayboards::clearChosenLine(uint line, bool named)
{
    if (!named) {
        clearLongLine(line);
        return;
    }
    clearFullLine(line);
    invalidateLines(line, true, false, false);
}

// --- "nRank Num Time Name" (id 231) and "nRank Num Time" (id 233) ---

// Both board sets draw them.
QVariant AvailableDisplayboards::serveChosenRank(const DisplayboardCommand& command, uint line, bool named)
{
    if (isChosenPageQuery(command.code))
        return chosenPageAnswer(command.code, chosenRankTexts(line, named));
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearChosenLine(line, named);
        return {};
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::REFRESH_RANKING:
    case DisplayboardCommand::START_RUNNING_TIME:
        // A position outside the valid range becomes 0 here, which no row holds, so the line is
        // cleared and not left with an old row.
        if (const boost::optional<qint64> chosen = chosenBoardPosition(line))
            showRankOrClear(chosenRankPosition(*chosen), line, chosenLineKind(named), command.groupIndex);
        return {};
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::pageNRankNumTimeName(const DisplayboardCommand& command, uint line)
{
    return serveChosenRank(command, line, true);
}

QVariant AvailableDisplayboards::pageNRankNumTime(const DisplayboardCommand& command, uint line)
{
    return serveChosenRank(command, line, false);
}

// --- "Rolling rank from n (1 Pos)" (ids 232 and 234) ---

// Both board sets draw them: the scroll steps come on board set 1.
QVariant AvailableDisplayboards::serveChosenRolling(const DisplayboardCommand& command, uint line, bool named)
{
    if (isChosenPageQuery(command.code))
        return chosenPageAnswer(command.code, chosenRollingTexts(line, named));
    switch (command.code) {
    case DisplayboardCommand::CHECK_RESET:
        // Runs before the position is looked up, so the reset works even on a line without one.
        setRankScroll(1, 1);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearChosenLine(line, named);
        return {};
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SCROLL_RANKING:
    case DisplayboardCommand::REFRESH_RANKING:
    case DisplayboardCommand::START_RUNNING_TIME:
        break;
    default:
        return {};
    }
    const boost::optional<qint64> chosen = chosenBoardPosition(line);
    if (!chosen || *chosen < 1)
        return {};
    const uint n = chosenRankPosition(*chosen);
    // With n = 5 the scroll top 1 shows rank 5 and the top 3 shows rank 7. The sum is made in 64
    // bits and checked again, so a result beyond uint gives 0 instead of wrapping. An n of 0 is
    // kept apart, because top 4 would otherwise give rank 3, a real row.
    const uint rank = n == 0 ? 0 : chosenRankPosition(qint64(rankScrollTop()) + n - 1);
    const bool drawn = showRankOrClear(rank, line, chosenLineKind(named), command.groupIndex);
    // Only a scroll step reports its outcome; the other codes redraw the same row without counting
    // as a step.
    if (command.code == DisplayboardCommand::SCROLL_RANKING)
        reportRollingLine(drawn, rank);
    return {};
}

QVariant AvailableDisplayboards::pageRollingRankFromN(const DisplayboardCommand& command, uint line)
{
    return serveChosenRolling(command, line, true);
}

QVariant AvailableDisplayboards::pageRollingRankFromNShort(const DisplayboardCommand& command, uint line)
{
    return serveChosenRolling(command, line, false);
}

// --- "Last n Arrived" (ids 235 and 236) ---

EventSearch::EventPtr AvailableDisplayboards::nthLastArrival(qint64 n)
{
    EventsListModelEx* events = eventsModel();
    const RunningRace* running = race();
    if (n < 1 || !events || !running)
        return {};
    const EventSearch search(*events, running);
    // A disqualified athlete has not arrived, whatever the program.
    EventFilter filter = ArrivalSearch::finishesOfRun(search, running->currentRun(),
                                                      ArrivalSearch::notArrivedFlags(raceProgramType(), false));
    EventSearch::EventPtr found = search.find(filter, false);
    // The first search already gives number 1, so n = 3 takes two further steps. The walk ends at
    // the first null, so a large n costs no more than the finishes there are.
    for (qint64 counted = 1; found && counted < n; ++counted)
        found = ArrivalSearch::previousFinish(search, filter, found);
    return found;
}

// Looks up the arrival, then builds the ranking line from its time, rank and penalty. A missing
// position leaves the line untouched, whereas a position with no arrival yet clears it.
void AvailableDisplayboards::showNthLastArrival(const DisplayboardCommand& command, uint line, bool named)
{
    const boost::optional<qint64> chosen = chosenBoardPosition(line);
    if (!chosen)
        return;
    const EventSearch::EventPtr found = nthLastArrival(*chosen);
    if (!found) {
        clearChosenLine(line, named);
        // The name written before is gone with the blanks.
        invalidateLines(line, true, true, true);
        return;
    }
    // The copy keeps the board settings of the command, while code, bib, run, channel and group
    // are replaced by those of the finish. The group is reset even without a group model, so the
    // command's own group cannot remain.
    DisplayboardCommand arrival = command;
    arrival.code = DisplayboardCommand::SHOW_TIME;
    arrival.bibNumber = uint(found->BibNumber());
    arrival.run = uint(found->Run());
    arrival.logicalChannel = uint(found->LogicalChannel());
    const GroupsListModelEx* groups = groupsModel();
    arrival.groupIndex = groups ? groups->getGroup(*arrival.bibNumber, arrival.run) : boost::none;

    // Time and penalty come from showAthleteTime, rank and laps from the ranking. The penalty
    // precision passes through a local because the call fills a uint and the line holds an int.
    EventRankLine shown;
    qint64 penalty = 0;
    uint penaltyPrecision = 0;
    showAthleteTime(arrival, &shown.time, 1, line, 0, boost::none, nullptr, &penalty, &penaltyPrecision, nullptr);
    const ArrivalRank ranked = arrivalRankOf(arrival);
    shown.bibNumber = arrival.bibNumber;
    shown.run = arrival.run;
    shown.rank = ranked.rank;
    shown.lapsBehind = ranked.lapsBehind;
    shown.penalty = penalty;
    shown.penaltyPrecision = int(penaltyPrecision);
    // The gap is the athlete's time less the leader's net time: 62500 against 61200 gives 1300,
    // and the leader gets 0. Without a time or a leading row it stays unset.
    if (shown.time && ranked.leading)
        shown.gap = *shown.time - ranked.leading->NetTime();
    // The plus sign marks the figure as a gap, so the first of the ranking does not get one.
    if (isRankingTimeInGap() && ranked.rank != 1)
        shown.marker = '+';
    showEventRankLine(shown, line, chosenLineKind(named));
}

// Board set 0 alone; the text board is theirs whatever the command says.
QVariant AvailableDisplayboards::serveLastArrivals(DisplayboardCommand command, uint line, bool named)
{
    if (command.boardIndex != 0)
        return {};
    if (command.boardType == DisplayboardCommand::BOARD_TYPE_NOT_SET)
        command.boardType = DisplayboardCommand::PANNERO_TEXT_BOARD;
    if (isChosenPageQuery(command.code))
        return chosenPageAnswer(command.code, lastArrivalsTexts(line, named));
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        showNthLastArrival(command, line, named);
        return {};
    // The channel is reset first, so a running time does not return to the cleared line. All three
    // name records are voided here because clearChosenLine voids just the first, and none for the
    // short line.
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearChosenLine(line, named);
        invalidateLines(line, true, true, true);
        return {};
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::pageLastNArrived(DisplayboardCommand command, uint line)
{
    return serveLastArrivals(command, line, true);
}

QVariant AvailableDisplayboards::pageLastNArrivedShort(DisplayboardCommand command, uint line)
{
    return serveLastArrivals(command, line, false);
}

} // namespace Kx::Qiv3::UI
