/*
 * Turns one displayboard command for a swimming heat into text or graphics on one line or band of
 * a board. A page function answers configuration queries, drops commands it does not serve and
 * passes the rest, by command code, to a start, clear or render step. The steps that depend on the
 * heat take a fresh SwimHeatView and decide from it whether a row is drawn, blanked or left as it
 * stands. Place pages look a lane up by its order first; lane pages use the line itself. A start
 * arms a cyclic channel for the running time, which the stop command, and in several pages a
 * clear, resets again.
 */
#include "displayboard/availabledisplayboards.h"

#include <QCoreApplication>

#include <vector>

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/swenum.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/graphicband.h"
#include "events/laneheats.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

// The lanes of the swimming heat being swum, on the text boards (one line a
// lane or a place, or the athlete with his lane) and on the graphic boards
// (one band a lane or a place, or groups of two or three of them). Board
// set 1 carries the heat's lanes; board set 0 the athlete on course.

namespace Kx::Qiv3::UI {

namespace {

using Cmd = DisplayboardCommand;

constexpr uint SwimFirstLane = 1;
constexpr uint SwimLastLane = uint(LaneHeats::LaneCount);
// A lane with this lap count passes shownRankChannel even when it is not swimming, where another
// lane short of the heat's laps would get no channel.
constexpr uint SwimNoLaps = 0xFFFF;

// The text board's columns: the time right of a 9-character head, the
// name from column 18, lines of 36 characters.
constexpr uint SwimTextTimeColumn = 9;
// Variant 1 puts a two-character number in columns 0 and 1, leaves column 2 blank and starts its
// time here.
constexpr uint SwimTextShortTimeColumn = 3;
constexpr uint SwimTextNameColumn = 18;
// These lengths match the columns. Nine blanks from column 9 erase the time and stop before the
// name at column 18; 27 blanks from column 9 reach the end of the line, as 9 + 27 = 36.
constexpr int SwimTextHalf = 9;
constexpr int SwimTextLong = 18;
constexpr int SwimTextThreeQuarters = 27;
constexpr int SwimTextFull = 36;
constexpr uint SwimShortTimeFormat = 0x600;
// A name starting at column 18 with this width ends exactly at the line's 36 characters; raising
// either number alone would run past the line.
constexpr uint SwimTextNameWidth = 18;
constexpr uint SwimTextNameWidthBesideSecond = 14;

// The graphic bands: 24 units a band, 90 a module; the time column of the
// groups and the name right of it.
constexpr int SwimBandHeight = 24;
constexpr int SwimModule = 90;
// The time field fills the rest of the first module: 42 + 48 = 90. The name at 95 thus lies in the
// second module, which is why the one-module variants draw no name.
constexpr int SwimGroupTimeX = 42;
constexpr int SwimGroupTimeWidth = 48;
constexpr int SwimGroupNameX = 95;
// Operation value handed to the tab_g calls and writeField, with SwimPlain as its counterpart. The
// loops that draw a group row by row with it end in one empty print with SwimPlain.
constexpr uint SwimDraw = 0x80;
constexpr uint SwimPlain = 0;

// Guards the unchecked array access in SwimHeatView::lane, so pages that index by line test it
// before they build a view. The ranking pages use it for places too, since a heat has no more
// places than lanes.
bool isSwimLane(uint lane)
{
    return lane >= SwimFirstLane && lane <= SwimLastLane;
}

// The number a lane is shown by in the pool's numbering; the lane itself
// without swimming rules.
uint swimShownLaneOf(const SwimmingRules* rules, uint lane)
{
    // The result is for printing only. Array access, flags and bib comparisons go on using the raw
    // lane number, so the two must not be swapped once the pool's numbering differs.
    return rules ? rules->getValueFromLaneNumber(lane) : lane;
}

// Without swimming rules the total is 0, so every test of the form line <= total fails and the
// place labels are left off.
uint swimTotalLanesOf(const SwimmingRules* rules)
{
    return rules ? rules->totalLanes() : 0;
}

// A command without a bib addresses every lane; one with a bib addresses only the lane of that
// swimmer. hasBib is tested first, so the optional is dereferenced only when it reports a bib.
bool swimBibMatches(const Cmd& command, uint laneBib)
{
    return !GraphicBand::hasBib(command) || *command.bibNumber == laneBib;
}

// The text heads are laid out for a letter of one character. A longer translation would push the
// digits to the right and into the time that starts at column 9.
QString swimLaneLetter()
{
    return QCoreApplication::translate("AvailableDisplayboards", "L", "Lane");
}

QString swimRankLetter()
{
    return QCoreApplication::translate("AvailableDisplayboards", "R", "Rank");
}

// The translated text itself is the printf format, so a translation must keep the same %u
// conversions, in order, and no stray percent sign. With a single conversion the second number is
// passed but ignored.
QString swimFormatted(const QString& format, uint first, uint second = 0)
{
    return QString::asprintf(format.toUtf8().constData(), first, second);
}

// The heads of the text lines: lane and place, or place and lane, 9
// characters, the missing part blank.
QString swimLaneHead(uint lane, uint place)
{
    // Lane 3 in place 1 gives "L 3 R 1  ": one letter, two digits and a blank, one letter, two
    // digits and two blanks, 9 characters in all. The time can follow at column 9 without touching
    // the head.
    return swimFormatted(swimLaneLetter() + QStringLiteral("%2.1u ") + swimRankLetter()
                             + QStringLiteral("%2.1u  "),
                         lane, place);
}

QString swimEmptyLaneHead(uint lane)
{
    // Four blanks stand where the place and its gap would be, so this head covers a place printed
    // earlier and keeps the same length as swimLaneHead.
    return swimFormatted(swimLaneLetter() + QStringLiteral("%2.1u ") + swimRankLetter()
                             + QStringLiteral("    "),
                         lane);
}

QString swimBlankLaneHead()
{
    return swimLaneLetter() + QStringLiteral("   ") + swimRankLetter() + QStringLiteral("    ");
}

QString swimRankHead(uint place, uint lane)
{
    return swimFormatted(swimRankLetter() + QStringLiteral("%2.1u ") + swimLaneLetter()
                             + QStringLiteral("%2.1u  "),
                         place, lane);
}

QString swimEmptyRankHead(uint place)
{
    return swimFormatted(swimRankLetter() + QStringLiteral("%2.1u ") + swimLaneLetter()
                             + QStringLiteral("   "),
                         place);
}

QString swimRankFiller()
{
    // The blanks run on beyond the head and over the time columns, so writing this filler at
    // column 0 also wipes an old time.
    return QCoreApplication::translate("AvailableDisplayboards", "R   L             ", "Ranking & Lane");
}

// The labels of the graphic groups: a number followed by the board's blank
// mark, then the other number after its letter.
QString swimMark(uint number)
{
    // The number is left-aligned in two places: 3 becomes "3 " and 10 stays "10". The blank mark
    // therefore follows at the same position for one and two digits.
    return QString::asprintf("%-2.1u", number) + QChar(0xFF);
}

QString swimBlankMark(uint number)
{
    // The four blanks are one more than the letter and two digits that swimMarkWith puts after the
    // mark, so this label covers them.
    return swimMark(number) + QStringLiteral("    ");
}

QString swimMarkWith(uint number, const QString& letter, uint other)
{
    // Lane 3 with place 12 gives "3 ", the blank mark, then "R12". The place pages call it the
    // other way round, with the place first and the lane after its letter.
    return swimMark(number) + letter + QString::asprintf("%2.1u", other);
}

// The labels of the one-lane bands: a letter, the blank mark and three
// places of number.
QString swimBandLabel(const QString& letter, uint number)
{
    return letter + QChar(0xFF) + QString::asprintf("%3.1u", number);
}

// The pages of the graphic bands store this in their own copy of the command before anything else
// uses the type, because the drawing helpers pass it on as it is. A type that was set is kept.
uint swimBoardType(const Cmd& command)
{
    return command.boardType == Cmd::BOARD_TYPE_NOT_SET ? uint(Cmd::PELORA_BOARD) : command.boardType;
}

// A group of rows in a band: its height and font.
int swimRowHeight(uint group)
{
    // Either layout fills a band exactly: 2 x 12 = 24 and 3 x 8 = 24. Changing a height needs the
    // band height and the fonts to follow.
    return group == 2 ? 12 : 8;
}

uint swimRowFont(uint group)
{
    return group == 2 ? 2 : 1;
}

} // namespace

// Snapshot of the heat and its ranking, taken for one command, so that the questions asked during
// one drawing pass agree with each other. The heat is held by value; the rules are only pointed
// to. The defaults describe a board with no rules and no ranking: one side, no lanes, an empty
// ranking and no leader.
struct AvailableDisplayboards::SwimHeatView
{
    const SwimmingRules* rules = nullptr;
    LaneHeats::SwimmingHeat heat;
    uint sides = 1;
    bool staticRanking = false;
    uint totalLanes = 0;
    // Places beyond this count are left untouched by the ranking renderers, whatever order the
    // lanes report.
    int rankRows = 0;
    bool rankingEmpty = true;
    // Gates the lane and place labels only. While it is false the renderers still draw a time, and
    // the label already on the board stays.
    bool rankingReady = false;
    // Zero stands for no leader. It is safe to ask about because word() answers 0 for a number
    // outside the lanes, so isLeaderArmed is then false.
    uint laneOfFirst = 0;
    // The lap the last ranking of the heat was made at.
    uint rankedLaps = 0;

    // Unchecked: the number must lie in 1 to LaneCount, since 0 would wrap to a huge index.
    // Callers get it from isSwimLane, from the lane groups or from a search over the lanes.
    const LaneHeats::Lane& lane(uint number) const { return heat.lanes[size_t(number - 1)]; }
    // A lane keeps its flags and lap counts per side, and laneSide chooses the side to read.
    // word() and laps() both go through here, so they speak of the same side.
    int side(uint number) const { return LaneHeats::laneSide(heat, number, sides); }
    // The one accessor that accepts any number: outside the lanes it gives no flags, so the
    // predicates built on it come out for an empty word instead of reading past the array.
    uint word(uint number) const { return isSwimLane(number) ? lane(number).sideFlags(side(number)) : 0; }
    uint laps(uint number) const { return lane(number).laps[size_t(side(number))]; }
    // Tests the taking-part mask, not the presence of a time. Every bit of the mask has to be set;
    // a lane with some of them is blanked by the renderers like an empty one.
    bool hasResult(uint number) const { return (word(number) & SWEnum::LANE_TAKES_PART) == SWEnum::LANE_TAKES_PART; }
    bool isArmed(uint number) const { return (word(number) & SWEnum::FLAG_LANE_ARMATA) != 0; }
    bool isSwimming(uint number) const { return LaneHeats::isSwimmingWord(word(number)); }
    bool isLeaderArmed() const { return isArmed(laneOfFirst); }
    uint shownLane(uint number) const { return swimShownLaneOf(rules, number); }
    // Comes from the rank. The text pages treat 0 as no place and leave the digits blank.
    uint shownPlace(uint number) const { return LaneHeats::shownPlace(lane(number).rank); }
    // Comes from the arrival, not the rank. Place pages find the lane for a row by this order and
    // may then print shownPlace, so the two numbers need not be equal.
    uint shownOrder(uint number) const { return LaneHeats::shownPlace(lane(number).arrival); }
    // The lap of the last ranking as a logical channel: a finish once the
    // ranking reached the heat's laps.
    uint rankedChannel() const
    {
        // In a heat of 8 laps a ranking made at lap 8 is reported as QSTOP and one made at lap 4
        // as 4. Time lookups for the finish thus use the stop channel and not a lap number.
        return rankedLaps == Qiv3Enum::QSTOP || rankedLaps == heat.totalLaps ? uint(Qiv3Enum::QSTOP) : rankedLaps;
    }
    // Whether the lane's lap is the lap the heat was ranked at.
    bool isAtRankedLap(uint number) const
    {
        // The reverse of rankedChannel: lanes count laps, so a ranking at QSTOP is compared as the
        // heat's total. With 8 laps and QSTOP, a lane at 8 matches and a lane at 7 does not.
        const uint ranked = rankedLaps == Qiv3Enum::QSTOP ? heat.totalLaps : rankedLaps;
        return laps(number) == ranked;
    }
    // Whether a lane's result is shown for a command on the channel: the
    // static ranking shows every result; the live one only the lanes at the
    // lap the heat was ranked at, and none of a lap while the leader is
    // armed for a further one.
    bool showsLaneResult(uint number, uint channel) const
    {
        // Suppose a live ranking was made at lap 4. A lane at lap 4 is shown and a lane at lap 3
        // is not. Once the leader is armed again even the lane at lap 4 is held back, unless the
        // command is for QSTOP.
        if (staticRanking)
            return true;
        return isAtRankedLap(number) && !rankingEmpty && (!isLeaderArmed() || channel == Qiv3Enum::QSTOP);
    }
    // Whether the place shows a result while the leader may be armed.
    bool showsPlaces(uint channel) const
    {
        // The counterpart of showsLaneResult for rows addressed by place. It looks at no lane,
        // because the lane behind the place is searched for only afterwards.
        return staticRanking || !isLeaderArmed() || channel == Qiv3Enum::QSTOP;
    }
    // Whether a clear without the name blanks the place with static
    // ranking: a ranked lane at that order, of the command's bib, that does
    // not swim.
    bool clearsPlace(uint place, const Cmd& command) const
    {
        // A lane that fails one of the conditions does not end the search, so another lane with
        // the same order can still release the place. A place held only by lanes still swimming
        // keeps its content.
        for (uint number = SwimFirstLane; number <= SwimLastLane; ++number) {
            if (lane(number).rank <= LaneHeats::HighestRankedPlace && shownOrder(number) == place
                && swimBibMatches(command, lane(number).bibNumber) && !isSwimming(number))
                return true;
        }
        return false;
    }
    // The first lane whose order shows the place and whose bib the command
    // asks for; none when no lane has it.
    boost::optional<uint> laneInOrder(uint place, const Cmd& command, bool rankedOnly) const
    {
        // The search runs upwards, so when two lanes share an order the lower lane is returned and
        // the other is not shown for that place.
        for (uint number = SwimFirstLane; number <= SwimLastLane; ++number) {
            // With rankedOnly, a lane whose rank lies beyond the ranked places is passed over even
            // if its order fits. The graphic place groups ask for this; the one-place pages do
            // not.
            if (rankedOnly && lane(number).rank > LaneHeats::HighestRankedPlace)
                continue;
            if (shownOrder(number) == place && swimBibMatches(command, lane(number).bibNumber))
                return number;
        }
        return boost::none;
    }
};

// Gathers the view from two sources: the rules give the heat of the given run, and the rankings
// model gives the state of the ranking. Either may be missing, and its fields then keep their
// defaults. Callers build the view anew for each command, so no result outlives a change in the
// heat.
AvailableDisplayboards::SwimHeatView AvailableDisplayboards::swimHeatView(uint run) const
{
    SwimHeatView view;
    view.rules = swimmingRulesOf(race());
    view.totalLanes = swimTotalLanesOf(view.rules);
    if (view.rules) {
        view.sides = view.rules->totalSides();
        view.staticRanking = view.rules->isStaticRankingOnDisplayboard();
        if (const LaneHeats* heats = view.rules->laneHeats())
            view.heat = heats->swimmingHeat(run);
    }
    // The model is asked without the run, so these fields describe the ranking it holds at that
    // moment, while the lanes above belong to the requested run.
    if (RankingsListModelEx* rankings = rankingsModel()) {
        const RankingsListModelEx::HeatRankingState state = rankings->heatRankingState();
        view.rankRows = state.rows;
        view.laneOfFirst = state.laneOfFirst;
        view.rankingEmpty = rankings->isEmpty();
        view.rankingReady = rankings->rankingComputed();
        view.rankedLaps = rankings->rankLogicalChannel();
    }
    return view;
}

// --- Text boards ---

void AvailableDisplayboards::writeSwimText(uint line, uint column, const QString& text)
{
    // The text is passed as an argument to "%s" and never as the format, so a percent sign in a
    // name or translation is printed as it is.
    tab_printf(BoardFrames::textPosition(line, column), "%s", text.toUtf8().constData());
}

void AvailableDisplayboards::writeSwimBlanks(uint line, uint column, int count)
{
    writeSwimText(line, column, QString(count, QLatin1Char(' ')));
}

namespace {

// The time of the command's swimmer written in the variant's text column;
// none when there is none.
boost::optional<qint64> showSwimTextTime(FunctionDisplayboard& board, const Cmd& command, uint line, uint variant)
{
    // Stays empty unless showAthleteTime fills it through the pointer. The same call also puts the
    // time on the text board, so it is worth making even when the result is not used, as the
    // athlete command of pageRankingLane does.
    boost::optional<qint64> time;
    if (variant == 1)
        board.showAthleteTime(command, &time, 0, line, SwimTextShortTimeColumn, SwimShortTimeFormat, nullptr,
                              nullptr, nullptr, nullptr);
    else
        board.showAthleteTime(command, &time, 0, line, SwimTextTimeColumn, boost::none, nullptr, nullptr, nullptr,
                              nullptr);
    return time;
}

} // namespace

void AvailableDisplayboards::writeSwimTextName(uint displayMode, const boost::optional<uint>& bibNumber, uint run,
                                               uint line)
{
    // The key line * 3 leaves room for three names per line, the same spacing the graphic groups
    // use with row + 3 * line. The second width, 14, is handed over for a name that has to share
    // its space.
    getAthleteName(displayMode, bibNumber, run, int(line * 3), 1, Cmd::PANNERO_TEXT_BOARD, int(SwimTextNameColumn), 0,
                   0, int(SwimTextNameWidth), int(SwimTextNameWidthBesideSecond), true, int(SwimTextNameWidth), 0,
                   nullptr, false);
}

// Describes the page to the configuration: the sample uses made-up lane and place numbers but a
// time in the race's own precision. Variant 1 takes a time of 6 characters, the others one of 9,
// matching the room their columns leave.
QVariant AvailableDisplayboards::laneTimeAnswer(const Cmd& command, uint variant) const
{
    const uint precision = raceTimePrecision();
    PanneroAnswers answers;
    answers.lines = QString::asprintf(" %u", variant);
    answers.kind = PageProtocol::dynamicKind();
    answers.programs = PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    if (variant == 1) {
        answers.name = tr("Lane Time");
        answers.sample = QString::asprintf(tr("%2.1d %s", "Lane & Ranking").toUtf8().constData(), 34,
                                           sampleText(6, precision, true).toUtf8().constData());
    } else if (variant == 2) {
        answers.name = tr("LLane RRank Time");
        answers.sample = QString::asprintf(tr("L12 R%2.1d  %s", "Lane & Ranking").toUtf8().constData(), 34,
                                           sampleText(9, precision, isTimeWithoutPoint()).toUtf8().constData());
    } else {
        answers.name = tr("Lane Rank Time Name");
        answers.sample = QString::asprintf(tr("L%2.1d R34 %s Name", "Lane & Ranking").toUtf8().constData(), 12,
                                           sampleText(9, precision, isTimeWithoutPoint()).toUtf8().constData());
    }
    return panneroAnswer(command.code, answers);
}

// Serves board set 0 only, and that test comes before the query, so a query for another set gets
// an empty answer too. The line is merely a position on the board here and is not checked against
// the lanes; the lane is found later from the bib.
QVariant AvailableDisplayboards::pageLaneTime(const Cmd& command, uint line, uint variant)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return laneTimeAnswer(command, variant);
    switch (command.code) {
    case Cmd::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    case Cmd::START_RUNNING_TIME:
        startLaneTime(command, line, variant);
        break;
    case Cmd::SHOW_ATHLETE:
    case Cmd::SHOW_TIME:
        renderLaneTime(command, line, variant);
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
    case Cmd::CLEAR_NO_NAME:
        // The channel is reset first so that the blanks are the last thing written to the line.
        resetBoard(int(PageProtocol::TrackOneChannel));
        writeSwimBlanks(line, 0, SwimTextFull);
        break;
    default:
        break;
    }
    return {};
}

// Starts the running time on the line. The order matters: the refresher is armed, the head without
// numbers is written, then the name columns are blanked and the line is invalidated so that a
// later name is drawn afresh.
void AvailableDisplayboards::startLaneTime(const Cmd& command, uint line, uint variant)
{
    // Once a first arrival exists and the board is set to stop after it, no new running time is
    // armed and the line keeps what it shows.
    const SwimmingRules* swimming = swimmingRulesOf(race());
    if (swimming && swimming->hasFirstArrival() && stopAfterFirstArrival())
        return;
    // The refresher must fit the layout: variant 1 has the short time beside a two-character
    // number, the other variants the long time beside a 9-character head.
    const LineRefresher refresher = variant == 1 ? LineRefresher::of(this, &CyclicDisplayboard::refreshTextNumTime3)
                                                 : LineRefresher::of(this, &CyclicDisplayboard::refreshTextNameTime);
    const uint armed = runCyclicFunction(command, Cmd::PANNERO_TEXT_BOARD, line, refresher, SwimTextTimeColumn,
                                         PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    writeSwimText(line, 0, variant == 1 ? QStringLiteral("  ") : swimBlankLaneHead());
    // If nothing was armed there will be no refresh to fill the line, so the channel is given back
    // and the line cleared.
    if (armed == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearLongLine(line);
    }
    writeSwimBlanks(line, SwimTextNameColumn, SwimTextLong);
    invalidateLines(line, true, false, false);
}

// Draws the time first, because its absence decides the rest. Only then is the lane looked up by
// the command's bib and the head put in front; variant 4 adds the name last.
void AvailableDisplayboards::renderLaneTime(const Cmd& command, uint line, uint variant)
{
    const boost::optional<qint64> time = showSwimTextTime(*this, command, line, variant);
    if (!time) {
        // The board does not hold a result it could not show.
        endBoardSetHold(0);
        writeSwimBlanks(line, 0, SwimTextHalf);
        return;
    }
    const SwimHeatView view = swimHeatView(command.run);
    // The athlete's lane; 0 when he swims in none.
    uint found = 0;
    // Stops at the first lane with the bib. A command without a bib leaves found at 0, and the
    // head is then written without numbers, while the time already drawn stays.
    for (uint lane = SwimFirstLane; lane <= SwimLastLane && found == 0; ++lane) {
        if (command.bibNumber && view.lane(lane).bibNumber == *command.bibNumber)
            found = lane;
    }
    if (found == 0) {
        writeSwimText(line, 0, variant == 1 ? QStringLiteral("  ") : swimBlankLaneHead());
    } else {
        // For shown lane 4 in place 2 the head is "L 4 R 2  "; without a place the R is followed
        // by blanks. Variant 1 shows the lane number only once there is a place, otherwise two
        // blanks.
        const uint place = view.shownPlace(found);
        if (variant == 1)
            writeSwimText(line, 0, place != 0 ? QString::asprintf("%2.1u", view.shownLane(found)) : QStringLiteral("  "));
        else
            writeSwimText(line, 0, place != 0 ? swimLaneHead(view.shownLane(found), place)
                                              : swimEmptyLaneHead(view.shownLane(found)));
    }
    if (variant == 4)
        writeSwimTextName(command.displayMode, command.bibNumber, command.run, line);
}

QVariant AvailableDisplayboards::laneRankTimeAnswer(const Cmd& command, uint line, uint variant) const
{
    const uint precision = raceTimePrecision();
    // The page's line is a raw lane, so it is translated into the pool's numbering before it
    // appears in the name offered to the user.
    const uint shown = swimShownLaneOf(swimmingRulesOf(race()), line);
    PanneroAnswers answers;
    answers.lines = QString::asprintf(" %u", variant);
    answers.kind = PageProtocol::staticKind();
    answers.programs = PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    answers.name = swimFormatted(variant == 4 ? tr("Lane%2.1u Rank Time Name") : tr("Lane%2.1u RRank Time"), shown);
    if (variant == 1)
        answers.sample = QString::asprintf("%2.1u %s", line, sampleText(6, precision, true).toUtf8().constData());
    else
        answers.sample = QString::asprintf((variant == 4 ? tr("Lane%2.1u R34 %s Name") : tr("Lane%2.1u R34 %s"))
                                               .toUtf8()
                                               .constData(),
                                           shown, sampleText(9, precision, isTimeWithoutPoint()).toUtf8().constData());
    return panneroAnswer(command.code, answers);
}

// Here the line is the lane. It is checked before everything else, since the view is indexed with
// it. Queries are answered for any board set, while drawing is done for set 1 only. The command is
// taken by value because one of its cases drops the bib.
QVariant AvailableDisplayboards::pageLaneRankTime(Cmd command, uint line, uint variant)
{
    if (!isSwimLane(line))
        return {};
    if (isPanneroQuery(command.code))
        return laneRankTimeAnswer(command, line, variant);
    if (command.boardIndex != 1)
        return {};
    switch (command.code) {
    case Cmd::START_RUNNING_TIME: {
        // With static ranking a lane that is still swimming keeps its line when the time starts;
        // other lanes get a fresh head. The athlete command below has no such exception.
        const SwimHeatView view = swimHeatView(command.run);
        if (!view.staticRanking || !view.isSwimming(line))
            showLaneRankTimeHead(command, line, variant, view);
        break;
    }
    case Cmd::SHOW_ATHLETE:
        showLaneRankTimeHead(command, line, variant, swimHeatView(command.run));
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        writeSwimBlanks(line, 0, SwimTextFull);
        invalidateLines(line, true, false, false);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearLaneRankTimeNoName(command, line, variant);
        break;
    case Cmd::SHOW_TIME_3:
        // The lane shows its own swimmer, whatever bib the command names.
        command.bibNumber = boost::none;
        renderLaneRankTime(command, line, variant);
        break;
    case Cmd::SHOW_TIME:
    case Cmd::SHOW_JUMPING_TIME_2:
        renderLaneRankTime(command, line, variant);
        break;
    default:
        break;
    }
    return {};
}

// Puts the line into its state before a result: the lane number without a place, plus the name in
// variant 4. Variant 1 has no head, so its line is simply blanked, as is that of a lane not taking
// part.
void AvailableDisplayboards::showLaneRankTimeHead(const Cmd& command, uint line, uint variant,
                                                  const SwimHeatView& view)
{
    if (!view.hasResult(line) || variant == 1) {
        writeSwimBlanks(line, 0, SwimTextFull);
        return;
    }
    writeSwimText(line, 0, swimEmptyLaneHead(view.shownLane(line)));
    if (variant == 4)
        writeSwimTextName(0, view.lane(line).bibNumber, command.run, line);
}

void AvailableDisplayboards::clearLaneRankTimeNoName(const Cmd& command, uint line, uint variant)
{
    // Removes the result but leaves the name. In static ranking the lane must belong to the
    // command's swimmer and must have stopped swimming; in live ranking the line is cleared
    // without looking at the bib.
    const SwimHeatView view = swimHeatView(command.run);
    if (view.staticRanking) {
        if (!swimBibMatches(command, view.lane(line).bibNumber) || view.isSwimming(line))
            return;
        if (variant == 1) {
            writeSwimBlanks(line, 0, SwimTextHalf);
            return;
        }
    } else if (variant == 1) {
        writeSwimBlanks(line, 0, SwimTextLong);
        return;
    }
    writeSwimText(line, 0, swimEmptyLaneHead(view.shownLane(line)));
    // Nine blanks from column 9 end at column 17, so a name starting at column 18 survives.
    writeSwimBlanks(line, SwimTextTimeColumn, SwimTextHalf);
}

// Works through its tests from leaving the line alone to drawing it: wrong swimmer or static lane
// not swimming, then lane without part in the heat, then result not due at this lap. Only the
// second test blanks the line; the other two return with the board unchanged.
void AvailableDisplayboards::renderLaneRankTime(Cmd command, uint line, uint variant)
{
    const SwimHeatView view = swimHeatView(command.run);
    const LaneHeats::Lane& lane = view.lane(line);
    if ((view.staticRanking && !view.isSwimming(line)) || !swimBibMatches(command, lane.bibNumber))
        return;
    // From here on the time and name are those of the lane's own swimmer, which also covers
    // commands that came without a bib.
    command.bibNumber = lane.bibNumber;
    if (!view.hasResult(line)) {
        writeSwimBlanks(line, 0, SwimTextFull);
        invalidateLines(line, true, false, false);
        return;
    }
    if (!view.showsLaneResult(line, command.logicalChannel))
        return;
    const uint place = view.shownPlace(line);
    // Until the ranking is computed the old head stays and only the time is renewed, so no
    // outdated place is printed beside a new time.
    if (view.rankingReady) {
        if (variant == 1)
            writeSwimText(line, 0, place != 0 ? QString::asprintf("%2.1u", place) : QStringLiteral("  "));
        else
            writeSwimText(line, 0, place != 0 ? swimLaneHead(view.shownLane(line), place)
                                              : swimEmptyLaneHead(view.shownLane(line)));
    }
    const boost::optional<qint64> time = showSwimTextTime(*this, command, line, variant);
    // A head with a place was possibly written just above. It is replaced by the head without a
    // place, and the time columns are blanked, so a place never stands without its time.
    if (!time) {
        writeSwimText(line, 0, swimEmptyLaneHead(view.shownLane(line)));
        writeSwimBlanks(line, SwimTextTimeColumn, SwimTextHalf);
    }
    if (variant == 4)
        writeSwimTextName(command.displayMode, command.bibNumber, command.run, line);
}

QVariant AvailableDisplayboards::rankingLaneAnswer(const Cmd& command, uint line, uint variant) const
{
    const uint precision = raceTimePrecision();
    const QByteArray sample = sampleText(9, precision, isTimeWithoutPoint()).toUtf8();
    PanneroAnswers answers;
    answers.lines = QString::asprintf(" %u", variant);
    answers.kind = PageProtocol::dynamicKind();
    answers.programs = PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    answers.name = swimFormatted(variant == 4 ? tr("R%2.1u Lane Time Name", "Ranking") : tr("R%2.1u LLane Time", "Ranking"),
                                 line);
    // The variant 1 sample is a bare number and a short time. The other variants choose between
    // two texts by board set, which differ in the gap before the time.
    if (variant == 1) {
        answers.sample = QString::asprintf("%2.1u %s", line, sampleText(6, precision, true).toUtf8().constData());
    } else {
        const bool setOne = command.boardIndex == 1;
        const QString format = variant == 4
                                   ? (setOne ? tr("R%2.1u L34 %s Name", "Ranking & Lane")
                                             : tr("R%2.1u L34  %s Name", "Ranking & Lane"))
                                   : (setOne ? tr("R%2.1u L34 %s", "Ranking & Lane") : tr("R%2.1u L34  %s", "Ranking & Lane"));
        answers.sample = QString::asprintf(format.toUtf8().constData(), line, sample.constData());
    }
    return panneroAnswer(command.code, answers);
}

// Here the line is a place, and the lane swimming in it is searched for when a time arrives.
// Queries are answered for any set; drawing belongs to set 1, which keeps its running time on the
// second cyclic channel.
QVariant AvailableDisplayboards::pageRankingLane(Cmd command, uint line, uint variant)
{
    if (!isSwimLane(line))
        return {};
    if (isPanneroQuery(command.code))
        return rankingLaneAnswer(command, line, variant);
    // Set 0 draws nothing on this page, but its stop and clear commands still reset the first
    // channel. Other commands for it are ignored.
    if (command.boardIndex != 1) {
        if (command.boardIndex == 0
            && (command.code == Cmd::CLEAR || command.code == Cmd::CLEAR_NO_NAME
                || command.code == Cmd::STOP_RUNNING_TIME))
            resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    }
    const uint totalLanes = swimTotalLanesOf(swimmingRulesOf(race()));
    switch (command.code) {
    case Cmd::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    case Cmd::START_RUNNING_TIME: {
        // Place labels stop at the number of lanes in the pool, while the refresher below is armed
        // for every line the page serves.
        if (variant != 1 && line <= totalLanes)
            writeSwimText(line, 0, swimEmptyRankHead(line));
        const LineRefresher refresher = variant == 1
                                            ? LineRefresher::of(this, &CyclicDisplayboard::refreshSwimLaneTime3)
                                            : LineRefresher::of(this, &CyclicDisplayboard::refreshSwimLaneTime9);
        runCyclicFunction(command, command.boardType, line, refresher, SwimTextTimeColumn,
                          PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        break;
    }
    case Cmd::SHOW_ATHLETE:
        if (line <= totalLanes) {
            writeSwimText(line, 0, variant == 1 ? QStringLiteral("  ") : swimEmptyRankHead(line));
            // Only the first place shows a time at this point; the lines below carry just their
            // label until results come in.
            if (line == 1)
                showSwimTextTime(*this, command, line, variant);
        }
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        clearRankingLane(command, line, variant);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearRankingLaneNoName(command, line, variant);
        break;
    case Cmd::SHOW_TIME:
        renderRankingLane(command, line, variant);
        break;
    default:
        break;
    }
    return {};
}

// Leaves the place label on lines the pool can fill and blanks the head of the others. The two
// writes together cover the line from column 0 to its end, so the name goes as well.
void AvailableDisplayboards::clearRankingLane(const Cmd& command, uint line, uint variant)
{
    if (variant == 1 || line > swimTotalLanesOf(swimmingRulesOf(race())))
        writeSwimBlanks(line, 0, SwimTextHalf);
    else
        writeSwimText(line, 0, swimEmptyRankHead(line));
    writeSwimBlanks(line, SwimTextTimeColumn, SwimTextThreeQuarters);
}

void AvailableDisplayboards::clearRankingLaneNoName(const Cmd& command, uint line, uint variant)
{
    const SwimHeatView view = swimHeatView(command.run);
    // Shared by live and static ranking below. Variant 1 has no label to keep, so 9 blanks over
    // number and time are enough; the other variants rewrite the label and blank all that follows,
    // including the name, which variant 4 then invalidates.
    const auto blankPlace = [&] {
        if (variant == 1) {
            writeSwimBlanks(line, 0, SwimTextHalf);
            return;
        }
        writeSwimText(line, 0, swimEmptyRankHead(line));
        writeSwimBlanks(line, SwimTextTimeColumn, SwimTextThreeQuarters);
        if (variant == 4)
            invalidateLines(line, true, false, false);
    };
    if (line > view.totalLanes) {
        writeSwimBlanks(line, 0, SwimTextFull);
        if (variant == 4)
            invalidateLines(line, true, false, false);
        return;
    }
    if (!view.staticRanking) {
        blankPlace();
        return;
    }
    // In static ranking a place is released only when a ranked lane of the command's swimmer holds
    // it and is no longer swimming; otherwise the result stays on view.
    if (view.clearsPlace(line, command))
        blankPlace();
}

// Chooses which lap's time a place row asks for. Live ranking uses one lap for all lanes, that of
// the ranking. Static ranking goes by the lane: in a heat of 8 laps, a lane at 8 gives QSTOP, a
// lane swimming at 5 gives 5, and a lane that stopped at 5 gives none.
boost::optional<uint> AvailableDisplayboards::shownRankChannel(const SwimHeatView& view, uint lane) const
{
    if (!view.staticRanking)
        return view.rankedChannel();
    const uint laps = view.laps(lane);
    if (laps == view.heat.totalLaps)
        return uint(Qiv3Enum::QSTOP);
    // No channel means that the lane ended short of the distance; callers then blank the time. The
    // special lap count SwimNoLaps is let through as it is.
    if (laps != SwimNoLaps && !view.isSwimming(lane))
        return boost::none;
    return laps;
}

// Goes from the place to the lane by arrival order, then asks for that swimmer's time at the lap
// chosen by shownRankChannel. The line is left untouched when the place is not due, lies beyond
// the ranking's rows or has no matching lane.
void AvailableDisplayboards::renderRankingLane(Cmd command, uint line, uint variant)
{
    const SwimHeatView view = swimHeatView(command.run);
    const bool shows = view.showsPlaces(command.logicalChannel);
    if (!shows || int(line) > view.rankRows)
        return;
    const boost::optional<uint> lane = view.laneInOrder(line, command, false);
    if (!lane)
        return;
    command.bibNumber = view.lane(*lane).bibNumber;
    const boost::optional<uint> channel = shownRankChannel(view, *lane);
    if (!channel) {
        writeSwimText(line, 0, swimRankFiller());
        return;
    }
    // The command's own channel has done its work in showsPlaces. It is replaced so that the time
    // fetched belongs to the lap this lane is ranked at.
    command.logicalChannel = *channel;
    const boost::optional<qint64> time = showSwimTextTime(*this, command, line, variant);
    // Without a time, variants 2 and 4 get the filler, which wipes head and time together; variant
    // 4 still goes on to write the name. Variant 1 ends here because it has no name.
    if (!time) {
        writeSwimText(line, 0, variant == 1 ? QStringLiteral("  ") : swimRankFiller());
        if (variant == 1)
            return;
    } else if (view.rankingReady) {
        if (variant == 1) {
            writeSwimText(line, 0, QString::asprintf("%2.1u", view.shownLane(*lane)));
            return;
        }
        // The printed place comes from the rank, while the row was found by arrival. Lane 5 ranked
        // 2 gives "R 2 L 5  ".
        writeSwimText(line, 0, swimRankHead(view.shownPlace(*lane), view.shownLane(*lane)));
    }
    if (variant == 4)
        writeSwimTextName(command.displayMode, command.bibNumber, command.run, line);
}

// --- Graphic groups and bands ---

void AvailableDisplayboards::drawSwimBandName(uint displayMode, uint boardType, uint bibNumber, uint run,
                                              uint cacheKey, int y, uint group, uint operation)
{
    // Anything but a group of two gets the measures of the narrow rows, the same split as in
    // swimRowHeight. The y handed in counts from the band's own top: callers pass row times height
    // without bandTop. Their key, row + 3 * line, keeps up to three names a line apart.
    const bool three = group != 2;
    getAthleteName(displayMode, bibNumber, run, int(cacheKey), swimRowFont(group), boardType, SwimGroupNameX, y,
                   three ? 165 : 156, three ? 14 : 85, three ? 10 : 58, true, SwimModule, operation, nullptr, false);
}

namespace {

// The lanes of a band of lane groups: two from 2L - 1, or three from
// 3L - 1 (lane 1 in none); empty outside the groups.
std::vector<uint> swimLaneGroup(uint line, uint group)
{
    std::vector<uint> lanes;
    if (group == 2 && line >= 1 && line <= 5)
        lanes = {2 * line - 1, 2 * line};
    else if (group == 3 && line >= 1 && line <= 3)
        lanes = {3 * line - 1, 3 * line, 3 * line + 1};
    return lanes;
}

// The places of a band of place groups, none above 10.
std::vector<uint> swimPlaceGroup(uint line, uint group)
{
    std::vector<uint> places;
    if (group == 2 && line >= 1 && line <= 5)
        places = {2 * line - 1, 2 * line};
    else if (group == 3 && line >= 1 && line <= 4)
        for (uint place = 3 * line - 2; place <= 3 * line && place <= SwimLastLane; ++place)
            places.push_back(place);
    return places;
}

} // namespace

QVariant AvailableDisplayboards::laneRangeAnswer(uint code, uint line, uint variant, uint group) const
{
    // The group must not be empty, because its first and last lanes name the page.
    // pageLaneRangeRankTime has already turned away lines without a group.
    const std::vector<uint> lanes = swimLaneGroup(line, group);
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const auto shown = [swimming](uint lane) { return swimShownLaneOf(swimming, lane); };
    const QString sample = sampleText(9, raceTimePrecision(), false);
    switch (code) {
    case Cmd::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Cmd::GET_LINES:
        return QString::number(variant);
    case Cmd::GET_NAME:
    case Cmd::GET_SAMPLE:
        return swimFormatted(variant == 1 ? tr("L%1.1u-%-2.1u Rank Time", "Lane") : tr("L%1.1u-%-2.1u Rank Time Name", "Lane"),
                             shown(lanes.front()), shown(lanes.back()));
    case Cmd::GET_KIND:
        return PageProtocol::staticKind();
    case Cmd::GET_SAMPLE_2:
        return QString::asprintf((variant == 1 ? tr("L%2.1u R34 %s", "Lane & Ranking")
                                               : tr("L%2.1u R34 %s Name", "Lane & Ranking"))
                                     .toUtf8()
                                     .constData(),
                                 group == 2 ? 12u : shown(line + 1), sample.toUtf8().constData());
    case Cmd::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

// The checks run in a fixed order: the line must have a group, the board type gets its default,
// queries are answered for any set, and only then is set 1 required. The later steps rely on both
// the group and the type.
QVariant AvailableDisplayboards::pageLaneRangeRankTime(Cmd command, uint line, uint variant, uint group)
{
    if (swimLaneGroup(line, group).empty())
        return {};
    command.boardType = swimBoardType(command);
    if (isPanneroQuery(command.code))
        return laneRangeAnswer(command.code, line, variant, group);
    if (command.boardIndex != 1)
        return {};
    switch (command.code) {
    case Cmd::START_RUNNING_TIME:
    case Cmd::SHOW_ATHLETE:
        setUpLaneRange(command, line, variant, group);
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        // The variant is also the width in modules: 1 clears 90 units, 2 clears 180 and with them
        // the names, whose entries must then be invalidated.
        tab_g_resetrect(int(command.boardType), 0, GraphicBand::bandTop(line), int(variant) * SwimModule,
                        SwimBandHeight, SwimPlain);
        if (variant == 2)
            invalidateLines(line, true, true, true);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearLaneRangeNoName(command, line, group);
        break;
    case Cmd::SHOW_TIME:
    case Cmd::SHOW_TIME_3:
        renderLaneRange(command, line, variant, group);
        break;
    default:
        break;
    }
    return {};
}

// Prepares the rows before results arrive: a lane taking part gets its number and, in variant 2,
// its name; any other row is blanked.
void AvailableDisplayboards::setUpLaneRange(const Cmd& command, uint line, uint variant, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const std::vector<uint> lanes = swimLaneGroup(line, group);
    const int type = int(command.boardType);
    const int height = swimRowHeight(group);
    for (uint row = 0; row < lanes.size(); ++row) {
        const uint lane = lanes[row];
        // Only a start spares lanes that are swimming under static ranking. The athlete command
        // comes through the same loop and redraws every row.
        if (command.code == Cmd::START_RUNNING_TIME && view.staticRanking && view.isSwimming(lane))
            continue;
        const int y = GraphicBand::bandTop(line) + int(row) * height;
        if (view.hasResult(lane)) {
            tab_g_printf(type, 0, y, SwimDraw, swimRowFont(group), "%s",
                         swimMark(view.shownLane(lane)).toUtf8().constData());
            if (variant == 2)
                drawSwimBandName(0, command.boardType, view.lane(lane).bibNumber, command.run, row + 3 * line,
                                 int(row) * height, group, SwimDraw);
        } else {
            tab_g_resetrect(type, 0, y, int(variant) * SwimModule, height, SwimPlain);
            // The three flags stand for the rows of the band, so blanking one row leaves the names
            // of its neighbours valid.
            if (variant == 2)
                invalidateLines(line, row == 0, row == 1, row == 2);
        }
    }
    tab_g_printf(type, 0, 0, SwimPlain, 0, "%s", "");
}

void AvailableDisplayboards::clearLaneRangeNoName(const Cmd& command, uint line, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int type = int(command.boardType);
    if (!view.staticRanking) {
        // Starts right of the number: 12 + 78 = 90, the end of the first module. Lane numbers and
        // the names in the second module stay. Live ranking clears the whole band in one go.
        tab_g_resetrect(type, 12, GraphicBand::bandTop(line), 78, SwimBandHeight, SwimPlain);
        return;
    }
    const std::vector<uint> lanes = swimLaneGroup(line, group);
    for (uint row = 0; row < lanes.size(); ++row) {
        // Static ranking clears row by row, because each lane may be in a different state; rows of
        // other swimmers or of lanes still swimming are passed over.
        if (!swimBibMatches(command, view.lane(lanes[row]).bibNumber) || view.isSwimming(lanes[row]))
            continue;
        tab_g_resetrect(type, 12, GraphicBand::bandTop(line) + int(row) * swimRowHeight(group), 78,
                        swimRowHeight(group), SwimPlain);
    }
}

// Draws the rows of a band independently: each lane is filtered, blanked or given its label, time
// and name, and a row that is skipped does not stop the ones after it.
void AvailableDisplayboards::renderLaneRange(Cmd command, uint line, uint variant, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const std::vector<uint> lanes = swimLaneGroup(line, group);
    const int type = int(command.boardType);
    const int height = swimRowHeight(group);
    const uint font = swimRowFont(group);
    // Keeps the bib the command came with. The loop overwrites command.bibNumber with each lane's
    // own swimmer, so filtering by command would make the second row match against the first row's
    // bib and drop out.
    const Cmd asked = command;
    for (uint row = 0; row < lanes.size(); ++row) {
        const uint lane = lanes[row];
        const int y = GraphicBand::bandTop(line) + int(row) * height;
        if (!swimBibMatches(asked, view.lane(lane).bibNumber) || (view.staticRanking && !view.isSwimming(lane)))
            continue;
        command.bibNumber = view.lane(lane).bibNumber;
        if (!view.hasResult(lane)) {
            tab_g_resetrect(type, 0, y, int(variant) * SwimModule, height, SwimDraw);
            if (variant == 2)
                invalidateLines(line, row == 0, row == 1, row == 2);
            continue;
        }
        if (!view.showsLaneResult(lane, command.logicalChannel))
            continue;
        // While the ranking is not computed the label is left as it was, and the time is still
        // renewed below.
        if (view.rankingReady)
            tab_g_printf(type, 0, y, SwimDraw, font, "%s",
                         swimMarkWith(view.shownLane(lane), swimRankLetter(), view.shownPlace(lane)).toUtf8().constData());
        boost::optional<qint64> time;
        // Fetches the time through the pointer; writeField below then places it in the row.
        // Without a time the blank label replaces the one with the place.
        showAthleteTime(command, &time, command.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        if (time)
            writeField(command.boardType, SwimGroupTimeX, y, SwimDraw, raceTimePrecision(), font, SwimGroupTimeWidth,
                       time, '\0', boost::none);
        else
            tab_g_printf(type, 0, y, SwimDraw, font, "%s", swimBlankMark(view.shownLane(lane)).toUtf8().constData());
        if (variant == 2)
            drawSwimBandName(command.displayMode, command.boardType, view.lane(lane).bibNumber, command.run,
                             row + 3 * line, int(row) * height, group, SwimDraw);
    }
    tab_g_printf(type, 0, 0, SwimPlain, 0, "%s", "");
}

QVariant AvailableDisplayboards::laneBandAnswer(uint code, uint line, uint variant) const
{
    const uint shown = swimShownLaneOf(swimmingRulesOf(race()), line + 1);
    switch (code) {
    case Cmd::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Cmd::GET_LINES:
        return QString::number(variant);
    case Cmd::GET_NAME:
        return swimFormatted(variant == 1 ? tr("L%2.1u RRank Time", "Lane") : tr("L%2.1u Rank Time Name", "Lane"),
                             shown);
    case Cmd::GET_SAMPLE:
        return sampleText(13, raceTimePrecision(), false);
    case Cmd::GET_KIND:
        return PageProtocol::dynamicKind();
    case Cmd::GET_SAMPLE_2:
        if (variant == 1)
            return swimFormatted(tr("L%2.1u R34 Time", "Lane & Ranking"), shown);
        return QString::asprintf(tr("L%2.1u R34 %s Name", "Lane & Ranking").toUtf8().constData(), shown,
                                 sampleText(9, raceTimePrecision(), false).toUtf8().constData());
    case Cmd::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::pageLaneRankTimeGraphic(Cmd command, uint line, uint variant)
{
    if (line > 9)
        return {};
    command.boardType = swimBoardType(command);
    if (isPanneroQuery(command.code))
        return laneBandAnswer(command.code, line, variant);
    if (command.boardIndex == 1)
        serveLaneBandOfSetOne(command, line, variant);
    else
        serveLaneBandOfSetZero(command, line, variant);
    return {};
}

// Shows the running time and the athlete's time in the large font, using the first cyclic channel.
// Its clear covers 16 units of height, which leaves the strip from 16 to 24 to the handler of set
// 1.
void AvailableDisplayboards::serveLaneBandOfSetZero(const Cmd& command, uint line, uint variant)
{
    const int type = int(command.boardType);
    const int top = GraphicBand::bandTop(line);
    switch (command.code) {
    case Cmd::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    case Cmd::START_RUNNING_TIME: {
        const uint armed = runCyclicFunction(command, command.boardType, line,
                                             LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicLaneRankTime),
                                             0, PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        // With nothing armed no refresh would overwrite the old time, so the channel is given back
        // and the time area is blanked here.
        if (armed == NothingToRefresh) {
            resetBoard(int(PageProtocol::TrackOneChannel));
            tab_g_resetrect(type, 0, top + 3, SwimModule, 11, SwimPlain);
        }
        tab_g_printf(type, 0, top + 16, SwimPlain, 1, "%s",
                     swimMark(swimHeatView(command.run).shownLane(line + 1)).toUtf8().constData());
        break;
    }
    case Cmd::SHOW_ATHLETE:
        // A time of zero is drawn when the athlete is announced, at the same position and in the
        // same font that his result uses later.
        writeField(command.boardType, 10, top + 3, SwimPlain, raceTimePrecision(), 2, 0, qint64(0), '\0', boost::none);
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        tab_g_resetrect(type, 0, top, int(variant) * SwimModule, 16, SwimPlain);
        break;
    case Cmd::SHOW_TIME:
    case Cmd::SHOW_JUMPING_TIME_2: {
        boost::optional<qint64> time;
        showAthleteTime(command, &time, command.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        if (time) {
            writeField(command.boardType, 10, top + 3, SwimPlain, raceTimePrecision(), 2, 0, time, '\0', boost::none);
        } else {
            // With no time to show, the hold on board set 0 is ended, as in renderLaneTime,
            // instead of holding the board for a missing result.
            endBoardSetHold(0);
            tab_g_resetrect(type, 0, top + 12, SwimModule, 12, SwimPlain);
        }
        break;
    }
    default:
        break;
    }
}

void AvailableDisplayboards::drawLaneBandName(uint displayMode, const boost::optional<uint>& bibNumber,
                                              const Cmd& command, uint line)
{
    // The key 3 * line + 2 is the third name slot of the line, since the strip lies where the last
    // of three rows would be. That is why renderLaneBand invalidates the third flag alone.
    getAthleteName(displayMode, bibNumber, command.run, int(3 * line + 2), 1, command.boardType, SwimGroupNameX, 16,
                   156, 14, 10, true, SwimModule, SwimPlain, nullptr, false);
}

// Resets the strip to the lane number without a place. The number is drawn even for a lane not
// taking part; only the name depends on taking part.
void AvailableDisplayboards::showLaneBandHead(const Cmd& command, uint line, uint variant, const SwimHeatView& view)
{
    const uint lane = line + 1;
    const int type = int(command.boardType);
    const int y = GraphicBand::bandTop(line) + 16;
    tab_g_resetrect(type, 0, y, SwimModule, 8, SwimDraw);
    const QByteArray blank = swimBlankMark(view.shownLane(lane)).toUtf8();
    tab_g_printf(type, 0, y, SwimPlain, 1, "%s", blank.constData());
    if (!view.hasResult(lane))
        return;
    tab_g_printf(type, 0, y, SwimPlain, 1, "%s", blank.constData());
    if (variant == 2)
        drawLaneBandName(0, view.lane(lane).bibNumber, command, line);
}

// Serves the strip at the foot of the band. Start and clear without name spare a lane swimming
// under static ranking, while the athlete command and a full clear do not.
void AvailableDisplayboards::serveLaneBandOfSetOne(Cmd command, uint line, uint variant)
{
    const int type = int(command.boardType);
    const int y = GraphicBand::bandTop(line) + 16;
    const uint lane = line + 1;
    switch (command.code) {
    case Cmd::START_RUNNING_TIME: {
        const SwimHeatView view = swimHeatView(command.run);
        if (!(view.staticRanking && view.isSwimming(lane)))
            showLaneBandHead(command, line, variant, view);
        break;
    }
    case Cmd::SHOW_ATHLETE:
        showLaneBandHead(command, line, variant, swimHeatView(command.run));
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        tab_g_resetrect(type, 0, y, int(variant) * SwimModule, 8, SwimPlain);
        if (variant == 2)
            invalidateLines(line, true, true, true);
        break;
    case Cmd::CLEAR_NO_NAME: {
        const SwimHeatView view = swimHeatView(command.run);
        // In static ranking a clear for another swimmer leaves this lane alone. In live ranking
        // the bib is not looked at.
        if (view.staticRanking && !swimBibMatches(command, view.lane(lane).bibNumber))
            break;
        if (!(view.staticRanking && view.isSwimming(lane)))
            tab_g_resetrect(type, 0, y, SwimModule, 8, view.hasResult(lane) ? SwimDraw : SwimPlain);
        // Runs for a lane still swimming as well, whose strip was not erased above: its label is
        // rewritten without the place and its name is drawn again.
        if (view.hasResult(lane)) {
            tab_g_printf(type, 0, y, SwimPlain, 1, "%s", swimBlankMark(view.shownLane(lane)).toUtf8().constData());
            if (variant == 2)
                drawLaneBandName(command.displayMode, view.lane(lane).bibNumber, command, line);
        }
        break;
    }
    case Cmd::SHOW_TIME_3:
        // The lane shows its own swimmer, whatever bib the command names.
        command.bibNumber = boost::none;
        renderLaneBand(command, line, variant);
        break;
    case Cmd::SHOW_TIME:
        renderLaneBand(command, line, variant);
        break;
    default:
        break;
    }
}

// The single-lane form of renderLaneRange, with the same order of tests. Because there is one lane
// only, the command's bib can be replaced right after the filter without keeping a copy.
void AvailableDisplayboards::renderLaneBand(Cmd command, uint line, uint variant)
{
    const SwimHeatView view = swimHeatView(command.run);
    const uint lane = line + 1;
    const int type = int(command.boardType);
    const int y = GraphicBand::bandTop(line) + 16;
    if (!swimBibMatches(command, view.lane(lane).bibNumber) || (view.staticRanking && !view.isSwimming(lane)))
        return;
    command.bibNumber = view.lane(lane).bibNumber;
    if (!view.hasResult(lane)) {
        tab_g_resetrect(type, 0, y, int(variant) * SwimModule, 8, SwimDraw);
        if (variant == 2)
            invalidateLines(line, false, false, true);
        return;
    }
    if (!view.showsLaneResult(lane, command.logicalChannel))
        return;
    if (view.rankingReady)
        tab_g_printf(type, 0, y, SwimDraw, 1, "%s",
                     swimMarkWith(view.shownLane(lane), swimRankLetter(), view.shownPlace(lane)).toUtf8().constData());
    boost::optional<qint64> time;
    showAthleteTime(command, &time, command.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    if (time) {
        writeField(command.boardType, SwimGroupTimeX, y, SwimPlain, raceTimePrecision(), 1, SwimGroupTimeWidth, time,
                   '\0', boost::none);
    } else {
        // The whole strip is erased, over both modules in variant 2, so the label is written again
        // and the name must be drawn after this point.
        tab_g_resetrect(type, 0, y, int(variant) * SwimModule, 8, SwimDraw);
        tab_g_printf(type, 0, y, SwimPlain, 1, "%s", swimBlankMark(view.shownLane(lane)).toUtf8().constData());
    }
    if (variant == 2)
        drawLaneBandName(command.displayMode, command.bibNumber, command, line);
}

QVariant AvailableDisplayboards::rankRangeAnswer(uint code, uint line, uint variant, uint group) const
{
    const std::vector<uint> places = swimPlaceGroup(line, group);
    const QString sample = sampleText(9, raceTimePrecision(), false);
    const QString name = swimFormatted(variant == 1 ? tr("R%1.1u-%-2.1u Lane Time", "Ranking")
                                                    : tr("R%1.1u-%-2.1u Lane Time Name", "Ranking"),
                                       places.front(), places.back());
    switch (code) {
    case Cmd::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Cmd::GET_LINES:
        return QString::number(variant);
    case Cmd::GET_NAME:
        return name;
    case Cmd::GET_SAMPLE:
        if (group == 2 && variant == 1)
            return swimFormatted(tr("Ranking %1.1u-%-2.1u"), places.front(), places.back());
        return name;
    case Cmd::GET_KIND:
        return PageProtocol::dynamicKind();
    case Cmd::GET_SAMPLE_2:
        if (variant == 1 && group == 2)
            return swimFormatted(tr("R%2.1u L34 Time", "Ranking & Lane"), 12);
        return QString::asprintf((variant == 1 ? tr("R%2.1u L34 %s", "Ranking & Lane")
                                               : tr("R%2.1u L34 %s Name", "Ranking & Lane"))
                                     .toUtf8()
                                     .constData(),
                                 12, sample.toUtf8().constData());
    case Cmd::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

// The line selects a group of places. Set 1 draws them and runs its time on the second channel;
// for set 0 the stop and the clears only reset the first channel, and other sets have no effect.
QVariant AvailableDisplayboards::pageRankRangeLaneTime(Cmd command, uint line, uint variant, uint group)
{
    if (swimPlaceGroup(line, group).empty())
        return {};
    command.boardType = swimBoardType(command);
    if (isPanneroQuery(command.code))
        return rankRangeAnswer(command.code, line, variant, group);
    if (command.boardIndex != 1) {
        switch (command.code) {
        case Cmd::CLEAR:
        case Cmd::CLEAR_ATHLETE:
        case Cmd::CLEAR_NO_NAME:
        case Cmd::STOP_RUNNING_TIME:
            if (command.boardIndex == 0)
                resetBoard(int(PageProtocol::TrackOneChannel));
            break;
        default:
            break;
        }
        return {};
    }
    switch (command.code) {
    case Cmd::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    case Cmd::START_RUNNING_TIME:
        startRankRange(command, line, group);
        break;
    case Cmd::SHOW_ATHLETE:
        showRankRangeHead(command, line, variant, group);
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        tab_g_resetrect(int(command.boardType), 0, GraphicBand::bandTop(line), int(variant) * SwimModule,
                        SwimBandHeight, SwimPlain);
        // The third row's flag is raised only for groups of three, since a group of two has no
        // third name.
        if (variant == 2)
            invalidateLines(line, true, true, group == 3);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearRankRangeNoName(command, line, variant, group);
        break;
    case Cmd::SHOW_TIME:
    case Cmd::SHOW_TIME_3:
        renderRankRange(command, line, variant, group);
        break;
    default:
        break;
    }
    return {};
}

// Labels the places of the band and arms at most one running time for it, on the first row that
// qualifies. The remaining rows still get their labels, because the label is drawn before the test
// that skips them.
void AvailableDisplayboards::startRankRange(Cmd command, uint line, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int type = int(command.boardType);
    const std::vector<uint> places = swimPlaceGroup(line, group);
    bool armed = false;
    for (uint row = 0; row < places.size(); ++row) {
        const uint place = places[row];
        const int y = GraphicBand::bandTop(line) + int(row) * swimRowHeight(group);
        // A fresh command is used for the search so that the lane in each place is found without
        // regard to the bib the real command carries.
        Cmd anyone;
        // The fallback only avoids an empty optional. Whether the lane really holds the place is
        // tested again below, so a fallback lane is not mistaken for the swimmer of that place.
        const uint lane = view.laneInOrder(place, anyone, false).value_or(SwimLastLane);
        if (place <= view.totalLanes)
            tab_g_printf(type, 0, y, SwimDraw, swimRowFont(group), "%s", swimMark(place).toUtf8().constData());
        // Static ranking runs the time in place 1 only, so bands further down get labels and
        // nothing else.
        if (armed || (view.staticRanking && place != 1))
            continue;
        const bool holdsPlace = view.shownOrder(lane) == place;
        // With an empty ranking the first row reached qualifies at once. With a filled one the
        // time goes to the first place whose lane has not arrived: if places 1 and 2 have arrived
        // and 3 has not, place 3 is chosen.
        if (!view.rankingEmpty && !(holdsPlace && (view.word(lane) & SWEnum::FLAG_LANE_ARRIVATA) == 0))
            continue;
        // The refresher is to run for the swimmer in this place, so his bib replaces the
        // command's. With an empty ranking nobody is placed yet and the command's bib is kept.
        if (!view.rankingEmpty && holdsPlace)
            command.bibNumber = view.lane(lane).bibNumber;
        const LineRefresher refresher = group == 3
                                            ? LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicSwimLane)
                                            : LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicSwimLanes);
        runCyclicFunction(command, command.boardType, line, refresher, 0, PageProtocol::TrackTwoChannel,
                          PageProtocol::TrackTwoCyclicEvent, true);
        armed = true;
    }
    tab_g_printf(type, 0, 0, SwimPlain, 0, "%s", "");
}

void AvailableDisplayboards::showRankRangeHead(const Cmd& command, uint line, uint variant, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int type = int(command.boardType);
    const int top = GraphicBand::bandTop(line);
    // The whole band is erased first, so a row above the number of lanes ends up blank and the
    // others carry only their place.
    tab_g_resetrect(type, 0, top, int(variant) * SwimModule, SwimBandHeight, SwimDraw);
    const std::vector<uint> places = swimPlaceGroup(line, group);
    for (uint row = 0; row < places.size(); ++row) {
        if (places[row] <= view.totalLanes)
            tab_g_printf(type, 0, top + int(row) * swimRowHeight(group), SwimDraw, swimRowFont(group), "%s",
                         swimMark(places[row]).toUtf8().constData());
    }
    // The zero time appears once on the board, in the first row of the first band, where the
    // leader's time will come.
    if (line == 1)
        writeField(command.boardType, SwimGroupTimeX, top, SwimDraw, raceTimePrecision(), swimRowFont(group),
                   SwimGroupTimeWidth, qint64(0), '\0', boost::none);
    if (variant == 2)
        invalidateLines(line, true, true, group == 3);
}

void AvailableDisplayboards::clearRankRangeNoName(const Cmd& command, uint line, uint variant, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int type = int(command.boardType);
    const int height = swimRowHeight(group);
    const std::vector<uint> places = swimPlaceGroup(line, group);
    for (uint row = 0; row < places.size(); ++row) {
        const uint place = places[row];
        const int y = GraphicBand::bandTop(line) + int(row) * height;
        // Keeps the place number and removes all to its right: 42 + 138 = 180, the end of the
        // second module. The name is erased with the time, so variant 2 invalidates this row and
        // no other.
        const auto blankRow = [&] {
            tab_g_printf(type, 0, y, SwimDraw, swimRowFont(group), "%s", swimBlankMark(place).toUtf8().constData());
            tab_g_resetrect(type, SwimGroupTimeX, y, 138, height, SwimDraw);
            if (variant == 2)
                invalidateLines(line, row == 0, row == 1, row == 2);
        };
        // A place the pool cannot fill loses its number too, in either ranking mode.
        if (place > view.totalLanes) {
            tab_g_resetrect(type, 0, y, int(variant) * SwimModule, height, SwimDraw);
        } else if (!view.staticRanking) {
            blankRow();
        } else {
            if (view.clearsPlace(place, command))
                blankRow();
        }
    }
}

// For each row the place leads to a lane, the lane to a channel and the channel to a time. A row
// without a ranked lane is left alone, while one with a lane but without a channel or time is
// blanked back to its place number.
void AvailableDisplayboards::renderRankRange(const Cmd& command, uint line, uint variant, uint group)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int type = int(command.boardType);
    const int height = swimRowHeight(group);
    const uint font = swimRowFont(group);
    const bool shows = view.showsPlaces(command.logicalChannel);
    const std::vector<uint> places = swimPlaceGroup(line, group);
    for (uint row = 0; row < places.size() && shows; ++row) {
        const uint place = places[row];
        const int y = GraphicBand::bandTop(line) + int(row) * height;
        if (int(place) > view.rankRows)
            continue;
        // The search uses the command as it came, so a bib restricts drawing to the row of that
        // swimmer.
        const boost::optional<uint> lane = view.laneInOrder(place, command, true);
        if (!lane)
            continue;
        // A copy for each row: bib and channel are set to this row's lane, and the next row must
        // start again from the command's own values.
        Cmd shown = command;
        shown.bibNumber = view.lane(*lane).bibNumber;
        const auto blankRow = [&] {
            tab_g_printf(type, 0, y, SwimDraw, font, "%s", swimBlankMark(place).toUtf8().constData());
            tab_g_resetrect(type, SwimGroupTimeX, y, 148, height, SwimDraw);
        };
        const boost::optional<uint> channel = shownRankChannel(view, *lane);
        if (!channel) {
            blankRow();
            // Leaves the row before the name is drawn. A row that has a channel but no time goes
            // on and still gets its name in variant 2.
            continue;
        }
        shown.logicalChannel = *channel;
        boost::optional<qint64> time;
        showAthleteTime(shown, &time, shown.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        if (!time) {
            blankRow();
        } else {
            if (view.rankingReady)
                tab_g_printf(type, 0, y, SwimDraw, font, "%s",
                             swimMarkWith(place, swimLaneLetter(), view.shownLane(*lane)).toUtf8().constData());
            writeField(shown.boardType, SwimGroupTimeX, y, SwimDraw, raceTimePrecision(), font, SwimGroupTimeWidth, time,
                       '\0', boost::none);
        }
        // The bib can be dereferenced because it was set from the lane at the top of this row.
        if (variant == 2)
            drawSwimBandName(command.displayMode, shown.boardType, *shown.bibNumber, shown.run, row + 3 * line,
                             int(row) * height, group, SwimDraw);
    }
    tab_g_printf(type, 0, 0, SwimPlain, 0, "%s", "");
}

// --- One lane per band: "Lane & Ranking" (47) and "Ranking & Lane" (48) ---

QVariant AvailableDisplayboards::laneAndRankingAnswer(const Cmd& command, uint line, bool fullSet) const
{
    const uint shown = swimShownLaneOf(swimmingRulesOf(race()), line);
    switch (command.code) {
    case Cmd::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Cmd::GET_LINES:
        return QStringLiteral("1");
    case Cmd::GET_NAME:
        // fullSet tells the page's own board set from the others: the texts differ in spacing, and
        // the page passes true only for set 1.
        return swimFormatted(fullSet ? tr("L%2.1u RRank Time  ", "Lane") : tr("L%2.1u RRank Time", "Lane"), shown);
    case Cmd::GET_SAMPLE:
        return swimFormatted(fullSet ? tr("L%2.1u  R12      ", "Lane & Ranking") : tr("L%2.1u R12", "Lane & Ranking"),
                             shown);
    case Cmd::GET_KIND:
        return PageProtocol::staticKind();
    case Cmd::GET_SAMPLE_2:
        return sampleText(13, raceTimePrecision(), false);
    case Cmd::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

// The erase decides the look before a result: a lane not taking part ends as an empty band,
// another one as an empty band with its lane label.
void AvailableDisplayboards::drawLaneAndRankingHead(uint boardType, uint line, const SwimHeatView& view, uint lane)
{
    const int top = GraphicBand::bandTop(line);
    if (!view.hasResult(lane)) {
        tab_g_resetrect(int(boardType), 0, top, SwimModule, SwimBandHeight, SwimPlain);
        return;
    }
    tab_g_resetrect(int(boardType), 0, top, SwimModule, SwimBandHeight, SwimDraw);
    drawBandText(boardType, 0, top, SwimPlain, GraphicBand::LabelFont, swimBandLabel(swimLaneLetter(), view.shownLane(lane)));
}

QVariant AvailableDisplayboards::pageLaneAndRanking(Cmd command, uint line)
{
    command.boardType = swimBoardType(command);
    // Any board set but 1 only gets answers: a drawing command falls through to the default of the
    // answer function and yields an empty value. Lines outside the lanes get nothing at all.
    if (command.boardIndex != 1 || line > SwimLastLane) {
        if (!isSwimLane(line))
            return {};
        return laneAndRankingAnswer(command, line, false);
    }
    if (line == 0)
        return {};
    if (isPanneroQuery(command.code))
        return laneAndRankingAnswer(command, line, true);
    const SwimHeatView view = swimHeatView(command.run);
    switch (command.code) {
    case Cmd::SHOW_ATHLETE:
        drawLaneAndRankingHead(command.boardType, line, view, line);
        break;
    case Cmd::START_RUNNING_TIME:
        if (!view.staticRanking || !view.isSwimming(line))
            drawLaneAndRankingHead(command.boardType, line, view, line);
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        tab_g_resetrect(int(command.boardType), 0, GraphicBand::bandTop(line), SwimModule, SwimBandHeight, SwimPlain);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearLaneAndRankingNoName(command, line, view);
        break;
    case Cmd::SHOW_TIME_3:
        // Taking the lane's own bib makes the filter in renderLaneAndRanking pass, so this command
        // draws the lane whatever swimmer it names.
        command.bibNumber = view.lane(line).bibNumber;
        renderLaneAndRanking(command, line, view);
        break;
    case Cmd::SHOW_TIME:
    case Cmd::SHOW_JUMPING_TIME_2:
        renderLaneAndRanking(command, line, view);
        break;
    default:
        break;
    }
    return {};
}

void AvailableDisplayboards::clearLaneAndRankingNoName(const Cmd& command, uint line, const SwimHeatView& view)
{
    // Under static ranking a clear meant for another swimmer is ignored. For the right one, a lane
    // still swimming is not erased but has its label drawn again.
    if (view.staticRanking && !swimBibMatches(command, view.lane(line).bibNumber))
        return;
    const int top = GraphicBand::bandTop(line);
    if (!(view.staticRanking && view.isSwimming(line)))
        tab_g_resetrect(int(command.boardType), 0, top, SwimModule, SwimBandHeight,
                        view.hasResult(line) ? SwimDraw : SwimPlain);
    if (view.hasResult(line))
        drawBandText(command.boardType, 0, top, SwimPlain, GraphicBand::LabelFont,
                     swimBandLabel(swimLaneLetter(), view.shownLane(line)));
}

void AvailableDisplayboards::blankSwimBandTime(uint boardType, uint line)
{
    const int top = GraphicBand::bandTop(line);
    // Erases the digits behind both labels and the lower half with the time. The letters in the
    // upper half stay, so the band still shows what belongs where.
    tab_g_resetrect(int(boardType), GraphicBand::RankDigitsX, top, GraphicBand::RankDigitsWidth, GraphicBand::HalfRow,
                    SwimDraw);
    tab_g_resetrect(int(boardType), GraphicBand::NumberDigitsX, top, GraphicBand::NumberDigitsWidth,
                    GraphicBand::HalfRow, SwimDraw);
    tab_g_resetrect(int(boardType), 0, top + GraphicBand::HalfRow, SwimModule, GraphicBand::HalfRow, SwimPlain);
}

// The upper half takes lane and place, the lower half the time. As on the other lane pages, labels
// wait for the computed ranking while the time does not.
void AvailableDisplayboards::renderLaneAndRanking(Cmd command, uint line, const SwimHeatView& view)
{
    const int top = GraphicBand::bandTop(line);
    if ((view.staticRanking && !view.isSwimming(line)) || !swimBibMatches(command, view.lane(line).bibNumber))
        return;
    command.bibNumber = view.lane(line).bibNumber;
    if (!view.hasResult(line)) {
        tab_g_resetrect(int(command.boardType), 0, top, SwimModule, SwimBandHeight, SwimPlain);
        return;
    }
    if (!view.showsLaneResult(line, command.logicalChannel))
        return;
    if (view.rankingReady) {
        drawBandText(command.boardType, 0, top, SwimDraw, GraphicBand::LabelFont,
                     swimBandLabel(swimLaneLetter(), view.shownLane(line)));
        drawBandText(command.boardType, GraphicBand::NumberLabelX, top, SwimDraw, GraphicBand::LabelFont,
                     swimBandLabel(swimRankLetter(), view.shownPlace(line)));
    }
    boost::optional<qint64> time;
    showAthleteTime(command, &time, command.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    if (time)
        writeField(command.boardType, GraphicBand::TimeBelowX, top + GraphicBand::HalfRow, SwimPlain,
                   raceTimePrecision(), GraphicBand::LabelFont, 0, time, '\0', boost::none);
    else
        blankSwimBandTime(command.boardType, line);
}

QVariant AvailableDisplayboards::rankingAndLaneAnswer(uint code, uint line) const
{
    switch (code) {
    case Cmd::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case Cmd::GET_LINES:
        return QStringLiteral("1");
    case Cmd::GET_NAME:
        return swimFormatted(tr("R%2.1u LLane Time", "Ranking"), line);
    case Cmd::GET_SAMPLE:
        return swimFormatted(tr("R%2.1u L12", "Ranking & Lane"), line);
    case Cmd::GET_KIND:
        return PageProtocol::dynamicKind();
    case Cmd::GET_SAMPLE_2:
        return sampleText(13, raceTimePrecision(), false);
    case Cmd::GET_PROGRAMS:
        return PageProtocol::programTypes({RaceParameters::SwimmingProgram});
    default:
        return {};
    }
}

// One place per band: the line is the place and the lane is found when a result arrives. Other
// board sets only have the first channel reset by a stop or clear; set 1 uses the second channel
// for its running time.
QVariant AvailableDisplayboards::pageRankingAndLane(Cmd command, uint line)
{
    command.boardType = swimBoardType(command);
    if (!isSwimLane(line))
        return {};
    if (isPanneroQuery(command.code))
        return rankingAndLaneAnswer(command.code, line);
    if (command.boardIndex != 1) {
        if (command.code == Cmd::CLEAR || command.code == Cmd::CLEAR_NO_NAME || command.code == Cmd::STOP_RUNNING_TIME)
            resetBoard(int(PageProtocol::TrackOneChannel));
        return {};
    }
    const int type = int(command.boardType);
    const int top = GraphicBand::bandTop(line);
    const uint totalLanes = swimTotalLanesOf(swimmingRulesOf(race()));
    const QString placeLabel = swimBandLabel(swimRankLetter(), line);
    switch (command.code) {
    case Cmd::SHOW_ATHLETE:
        if (line == 1)
            writeField(command.boardType, GraphicBand::TimeBelowX, 36, SwimPlain, raceTimePrecision(),
                       GraphicBand::LabelFont, 0, qint64(0), '\0', boost::none);
        if (line <= totalLanes)
            drawBandText(command.boardType, 0, top, SwimPlain, GraphicBand::LabelFont, placeLabel);
        break;
    case Cmd::START_RUNNING_TIME:
        if (line <= totalLanes)
            drawBandText(command.boardType, 0, top, SwimPlain, GraphicBand::LabelFont, placeLabel);
        // Armed for every line, also for those beyond the lanes of the pool that got no label
        // above.
        runCyclicFunction(command, command.boardType, line,
                          LineRefresher::of(this, &CyclicDisplayboard::refreshGraphicSwimRanking), 0,
                          PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        break;
    case Cmd::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    case Cmd::CLEAR:
    case Cmd::CLEAR_ATHLETE:
        tab_g_resetrect(type, 0, top, SwimModule, SwimBandHeight, SwimPlain);
        break;
    case Cmd::CLEAR_NO_NAME:
        clearRankingAndLaneNoName(command, line);
        break;
    case Cmd::SHOW_TIME:
        renderRankingAndLane(command, line);
        break;
    default:
        break;
    }
    return {};
}

void AvailableDisplayboards::clearRankingAndLaneNoName(const Cmd& command, uint line)
{
    // Follows the same rules as clearRankingLaneNoName: a line beyond the lanes is emptied, live
    // ranking always goes back to the label, and static ranking does so only for a place that
    // clearsPlace releases.
    const SwimHeatView view = swimHeatView(command.run);
    const int top = GraphicBand::bandTop(line);
    const auto blankWithLabel = [&] {
        tab_g_resetrect(int(command.boardType), 0, top, SwimModule, SwimBandHeight, SwimPlain);
        drawBandText(command.boardType, 0, top, SwimPlain, GraphicBand::LabelFont, swimBandLabel(swimRankLetter(), line));
    };
    if (line > view.totalLanes) {
        tab_g_resetrect(int(command.boardType), 0, top, SwimModule, SwimBandHeight, SwimPlain);
        return;
    }
    if (!view.staticRanking) {
        blankWithLabel();
        return;
    }
    if (view.clearsPlace(line, command))
        blankWithLabel();
}

// The graphic form of renderRankingLane. Labels are drawn only after a time was found, so a row
// without a channel or time needs no more than blankSwimBandTime before returning.
void AvailableDisplayboards::renderRankingAndLane(Cmd command, uint line)
{
    const SwimHeatView view = swimHeatView(command.run);
    const int top = GraphicBand::bandTop(line);
    const bool shows = view.showsPlaces(command.logicalChannel);
    if (!shows || int(line) > view.rankRows)
        return;
    const boost::optional<uint> lane = view.laneInOrder(line, command, false);
    if (!lane)
        return;
    command.bibNumber = view.lane(*lane).bibNumber;
    const boost::optional<uint> channel = shownRankChannel(view, *lane);
    if (!channel) {
        blankSwimBandTime(command.boardType, line);
        return;
    }
    // From here the request is for the lap the lane is ranked at; the channel the command brought
    // was needed only for showsPlaces.
    command.logicalChannel = *channel;
    boost::optional<qint64> time;
    showAthleteTime(command, &time, command.boardType, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    if (!time) {
        blankSwimBandTime(command.boardType, line);
        return;
    }
    if (view.rankingReady) {
        drawBandText(command.boardType, 0, top, SwimDraw, GraphicBand::LabelFont,
                     swimBandLabel(swimRankLetter(), view.shownPlace(*lane)));
        drawBandText(command.boardType, GraphicBand::NumberLabelX, top, SwimDraw, GraphicBand::LabelFont,
                     swimBandLabel(swimLaneLetter(), view.shownLane(*lane)));
    }
    writeField(command.boardType, GraphicBand::TimeBelowX, top + GraphicBand::HalfRow, SwimPlain, raceTimePrecision(),
               GraphicBand::LabelFont, 0, time, '\0', boost::none);
}

// --- The page stubs of the table ---

QVariant AvailableDisplayboards::pageLaneTime1(const Cmd& command, uint line)
{
    // The stubs give the pages a common form of command and line and fix the layout. For text
    // pages, 1 is a two-digit number with the short time, 2 the full head with the long time, and
    // 4 the same with the name.
    return pageLaneTime(command, line, 1);
}

QVariant AvailableDisplayboards::pageLaneTime2(const Cmd& command, uint line)
{
    return pageLaneTime(command, line, 2);
}

QVariant AvailableDisplayboards::pageLaneTime4(const Cmd& command, uint line)
{
    return pageLaneTime(command, line, 4);
}

QVariant AvailableDisplayboards::pageLaneRankTime1(const Cmd& command, uint line)
{
    return pageLaneRankTime(command, line, 1);
}

QVariant AvailableDisplayboards::pageLaneRankTime2(const Cmd& command, uint line)
{
    return pageLaneRankTime(command, line, 2);
}

QVariant AvailableDisplayboards::pageLaneRankTime4(const Cmd& command, uint line)
{
    return pageLaneRankTime(command, line, 4);
}

QVariant AvailableDisplayboards::pageRankingLane1(const Cmd& command, uint line)
{
    return pageRankingLane(command, line, 1);
}

QVariant AvailableDisplayboards::pageRankingLane2(const Cmd& command, uint line)
{
    return pageRankingLane(command, line, 2);
}

QVariant AvailableDisplayboards::pageRankingLane4(const Cmd& command, uint line)
{
    return pageRankingLane(command, line, 4);
}

QVariant AvailableDisplayboards::pageLaneRankTimeGraphic1(Cmd command, uint line)
{
    // For the graphic pages the variant is the width in modules: 1 has number, place and time, 2
    // adds the name in the second module.
    return pageLaneRankTimeGraphic(command, line, 1);
}

QVariant AvailableDisplayboards::pageLaneRankTimeGraphic2(Cmd command, uint line)
{
    return pageLaneRankTimeGraphic(command, line, 2);
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime1x2(Cmd command, uint line)
{
    // In the range pages the suffix gives modules and then rows: 1x2 is one module with two rows
    // of 12 units, 2x3 two modules with three rows of 8 units and names.
    return pageLaneRangeRankTime(command, line, 1, 2);
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime1x3(Cmd command, uint line)
{
    return pageLaneRangeRankTime(command, line, 1, 3);
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime2x2(Cmd command, uint line)
{
    return pageLaneRangeRankTime(command, line, 2, 2);
}

QVariant AvailableDisplayboards::pageLaneRangeRankTime2x3(Cmd command, uint line)
{
    return pageLaneRangeRankTime(command, line, 2, 3);
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x2(Cmd command, uint line)
{
    return pageRankRangeLaneTime(command, line, 1, 2);
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime1x3(Cmd command, uint line)
{
    // Three places a band take four lines to reach place 10, where the lane pages with three rows
    // take three lines and leave out lane 1.
    return pageRankRangeLaneTime(command, line, 1, 3);
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime2x2(Cmd command, uint line)
{
    return pageRankRangeLaneTime(command, line, 2, 2);
}

QVariant AvailableDisplayboards::pageRankRangeLaneTime2x3(Cmd command, uint line)
{
    return pageRankRangeLaneTime(command, line, 2, 3);
}

} // namespace Kx::Qiv3::UI
