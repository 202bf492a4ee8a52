/*
 * Turns displayboard commands into lines for running-time displays, ALGE boards and swimming
 * consoles. The page methods answer pannero queries with a list of name, line count, sample, kind
 * and programs, and treat other codes as orders to draw, clear, start or stop. A drawn time comes
 * from showAthleteTime as an optional value, and its absence is handled by each page. Running
 * times are handed to runCyclicFunction with a refresher bound to this object, and a stop calls
 * resetBoard, so start and stop have to name the same channel. The swimming rankings work on a
 * SwimmingPlaces value taken afresh for the command's run.
 */
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/duallanes.h"
#include "events/laneheats.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"


#include <algorithm>

// The pages of other makers' boards: the running-time displays and the
// start clock, the ALGE lines and the swimming consoles. Each hands what the
// common time computation finds to its maker's line writer.

namespace Kx::Qiv3::UI {

namespace {
namespace VendorPages {

// Marker of the lines drawn without regard to the channel; renderAlgeRunningTime takes its letter
// from algeMarkerLetter instead.
constexpr char AlgeShownMarker = 'A';
// Handed to algeTimeLine as its count. pageAlgeRunningTime also compares with it to pick the
// refresher of board set 1, so the entry points and that test have to share this constant.
constexpr uint AlgeFractionPositions = 7;
constexpr char GeminiShownMarker = 'S';
constexpr char TelecronFinalMarker = '1';
// sendVendorLine is given this count for the penalty head and not the size of the array, so the
// blanks in that head's format must keep the frame at least this long.
constexpr uint VendorLineLength = 24;
// The ALGE frame of an average speed: the unit's code, the hundreds and the
// rest of the speed.
constexpr int AlgeSpeedFrameLength = 20;
// The swimming consoles' places, one a line.
constexpr uint ConsolePlaces = 10;
// Serves as the buffer size and as the limit for the start index that the formatter returns: an
// index at or beyond it means there is no text.
constexpr int ConsoleTimeBuffer = 16;
constexpr uint ConsoleTimeLead = 0x300;
// A lap count of this value keeps a lane out of isStandingBeforeFinish, so it is not treated as a
// lane waiting with laps still to swim.
constexpr uint NoLaneLaps = 0xFFFF;
// A lane placed beyond this is not ranked.
constexpr uint HighestRankedPlace = 20;
// The lane's arrival is noted on its side: its time stands.
constexpr uint LaneArrivedBit = SWEnum::FLAG_LANE_ARRIVATA;
// A lane side with this bit counts as running; SwimmingPlaces::isRunning looks at nothing else.
constexpr uint LaneArmedBit = SWEnum::FLAG_LANE_ARMATA;
// The tracks osm6ConsoleLine asks for a bib number, counted from 1.
constexpr uint DualTrackCount = 4;
// The samples of the show-jumping ALGE lines by race precision; none for a
// precision without one.
constexpr uint AlgeSampledPrecisions = 5;
// Indexed directly by the race precision, so the order is fixed. Precision 4 has a null entry, and
// the table needs AlgeSampledPrecisions + 1 entries because the check in algeLinePageAnswer lets
// index 5 through. QT_TRANSLATE_NOOP only marks the texts; tr translates them when the page
// answers.
const char* const PointsSamples[] = {QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 4.5678 P45.67"),
                                     QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 34.567 P45.67"),
                                     QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 345.67 P45.67"),
                                     QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 2345.6 P45.67"),
                                     nullptr,
                                     QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 123456 P45.67")};
// Same indexing as PointsSamples, with the null entry at the same precision; both tables pass
// through the same bounds check.
const char* const PenaltySamples[] = {QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 R12 P45.67 4.5678"),
                                      QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 R12 P45.67 34.567"),
                                      QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 R12 P45.67 345.67"),
                                      QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 R12 P45.67 2345.6"),
                                      nullptr,
                                      QT_TRANSLATE_NOOP("AvailableDisplayboards", "N123 R12 P45.67 123456")};

// Tells whether a bib number is present at all, so a bib of 0 passes. The line writers dereference
// the optional after this test.
bool hasVendorBib(const DisplayboardCommand& command)
{
    return command.bibNumber.has_value();
}

// A stored place or order shows 1 to 10: 0 stays 0, 10 and 20 show 10.
uint shownPlace(uint stored)
{
    if (stored == 0)
        return 0;
    // Just the last digit counts, so a stored 13 shows 3 and a stored 3 shows 3 as well: two
    // values ten apart share one shown place.
    const uint digit = stored % 10;
    return digit == 0 ? 10 : digit;
}

// A command without a bib, or with bib 0, concerns whichever lane is being looked at; a nonzero
// bib narrows the search to its own lane.
bool matchesLaneBib(const DisplayboardCommand& command, uint laneBib)
{
    return !command.bibNumber || *command.bibNumber == 0 || *command.bibNumber == laneBib;
}

// The lanes of the command's heat as the swimming ranking pages read them.
struct SwimmingPlaces
{
    // Borrowed from the race and not owned. side() dereferences it without a test, so a value must
    // come from swimmingPlacesOf, which sets it before returning.
    const SwimmingRules* rules = nullptr;
    // A copy taken when the value is built. It keeps its default contents when the rules have no
    // lane heats.
    LaneHeats::SwimmingHeat heat;

    // Both the flag word and the lap count are read through this side, so they describe the same
    // side of the lane.
    uint side(uint lane) const { return uint(LaneHeats::laneSide(heat, lane, rules->totalSides())); }
    // Lanes count from 1 here while the array counts from 0. Lane 0 would wrap to a huge unsigned
    // index, so callers have to stay within 1 to LaneCount.
    const LaneHeats::Lane& entry(uint lane) const { return heat.lanes[lane - 1]; }
    uint word(uint lane) const { return entry(lane).sideFlags(int(side(lane))); }
    bool isRunning(uint lane) const { return (word(lane) & LaneArmedBit) != 0; }
    uint laps(uint lane) const { return entry(lane).laps[side(lane)]; }
    // The first lane whose shown order is the place; none without one.
    boost::optional<uint> laneInOrder(uint place, const DisplayboardCommand& command) const
    {
        // Lanes are tried in rising order, so the lowest lane number wins when two share a shown
        // order, as with arrivals 2 and 12, which both show 2. The bib of the command filters the
        // lanes as well.
        for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
            if (shownPlace(entry(lane).arrival) == place && matchesLaneBib(command, entry(lane).bibNumber))
                return lane;
        }
        return boost::none;
    }
    // A lane of the place that a clear of its standing line concerns.
    bool hasStandingLaneAt(uint place, const DisplayboardCommand& command) const
    {
        for (uint lane = 1; lane <= uint(LaneHeats::LaneCount); ++lane) {
            const LaneHeats::Lane& at = entry(lane);
            // The arrival decides the place; the rank merely excludes lanes placed beyond the
            // limit, and a rank of 0 passes. A running lane does not count, since its line is not
            // a standing one.
            if (at.rank <= HighestRankedPlace && shownPlace(at.arrival) == place
                && matchesLaneBib(command, at.bibNumber) && !isRunning(lane))
                return true;
        }
        return false;
    }
    // The channel whose time the lane shows: its last lap, or the finish.
    uint channelOf(uint lane) const
    {
        // With 8 laps in the heat, a lane that has counted 6 gives channel 6, and one that has
        // counted 8 gives QSTOP, because the last lap's time is kept as the finish.
        const uint counted = laps(lane);
        return counted == heat.totalLaps ? uint(Qiv3Enum::QSTOP) : counted;
    }
    bool isStandingBeforeFinish(uint lane) const
    {
        // True for a lane that is not armed and has neither completed the heat nor the special
        // count NoLaneLaps. In a static ranking such a lane gets a blank line in place of its lap
        // time.
        const uint counted = laps(lane);
        return !isRunning(lane) && counted != heat.totalLaps && counted != NoLaneLaps;
    }
};

// The athlete's rank on the command's channel; 0 without one, or when the
// lookup gives a lap count in its place.
uint vendorRankOf(FunctionDisplayboard& board, const DisplayboardCommand& command)
{
    boost::optional<bool> lapFlag;
    FunctionDisplayboard::RankingPtr row;
    const uint rank = board.getRankPosition(
        command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
        PageProtocol::programStateOf(command), &lapFlag, row,
        nullptr, nullptr, nullptr);
    // An unset flag counts as a true rank; just a flag that is set and true turns the result into
    // 0. serveOsm6AresAthlete calls getRankPosition itself because it keeps the lap count in some
    // programs.
    return lapFlag && *lapFlag ? 0 : rank;
}

boost::optional<SwimmingPlaces> swimmingPlacesOf(RunningRace* race, uint run)
{
    // A race without swimming rules gives no places at all, and the drawing methods then leave the
    // board as it is.
    const SwimmingRules* rules = swimmingRulesOf(race);
    if (!rules)
        return boost::none;
    SwimmingPlaces places;
    places.rules = rules;
    // Rules without lane heats still give a result, so callers can ask for the static ranking even
    // when the heat is empty.
    if (const LaneHeats* heats = rules->laneHeats())
        places.heat = heats->swimmingHeat(run);
    return places;
}

// Whether the ranking of the heat may be shown now: it stands still, its
// leader is not armed, or the command shows the finish.
bool isRankingShowable(const SwimmingPlaces& places, RankingsListModelEx* rankings,
                       const DisplayboardCommand& command)
{
    if (places.rules->isStaticRankingOnDisplayboard() || command.logicalChannel == Qiv3Enum::QSTOP)
        return true;
    const uint leader = rankings ? rankings->heatRankingState().laneOfFirst : 0;
    // The range is tested before isRunning because that call indexes the lane array. A missing
    // model gives leader 0, which counts as no running leader and lets the ranking be shown.
    return leader < 1 || leader > uint(LaneHeats::LaneCount) || !places.isRunning(leader);
}

uint vendorRankingRows(RankingsListModelEx* rankings)
{
    // The count is raised to at least 0 before the conversion; a count of -1 would otherwise
    // become a huge unsigned number and pass every row check.
    return rankings ? uint(std::max(0, rankings->getRankCount())) : 0;
}

} // namespace VendorPages
} // namespace

using namespace VendorPages;

// --- Running-time displays and the start clock ---

struct AvailableDisplayboards::TimeDisplayPage
{
    // Decides which writer is used and what it needs: Gemini and Telecron lines carry a bib
    // number, while a Clock line is drawn from the time alone.
    enum class Kind { Gemini, Telecron, Clock };
    Kind kind;
    // The key that timeDisplay searches for, and the board type handed on when a running time
    // starts.
    uint boardType;
    const char* boardName;
    uint sampleLength;
    // An initializer_list does not own its elements, so the table uses the lists at namespace
    // scope, whose elements last as long as the program.
    std::initializer_list<int> programs;
    // Bound to the current object by LineRefresher::of when a running time starts; the table
    // itself holds no object.
    void (CyclicDisplayboard::*refresher)(uint);
    // The clock-like displays: the time line and the clear.
    void (FunctionDisplayboard::*timeLine)(qint64, uint, bool, bool);
    // Called without a null test, so a new row in the table has to fill it. timeLine may stay
    // null, but just for rows whose kind is not Clock.
    void (FunctionDisplayboard::*clear)();
    // The second time line drawn in every program.
    bool allSecondTimes;
};

namespace {
namespace VendorPages {
// Shared by the displays other than Telecron, whose own list has SwimmingProgram in place of
// PcOnlineProgram.
const std::initializer_list<int> TimeDisplayPrograms{
    RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,     RaceParameters::SimpleStopwatchProgram,
    RaceParameters::ShowJumpingProgram, RaceParameters::PcOnlineProgram, RaceParameters::TrainingLightProgram};
const std::initializer_list<int> TelecronPrograms{
    RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram, RaceParameters::SimpleStopwatchProgram,
    RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram, RaceParameters::TrainingLightProgram};
} // namespace VendorPages
} // namespace

const AvailableDisplayboards::TimeDisplayPage& AvailableDisplayboards::timeDisplay(uint boardType)
{
    using Kind = TimeDisplayPage::Kind;
    using C = CyclicDisplayboard;
    using F = FunctionDisplayboard;
    // Built once on the first call and kept, so the returned references stay valid. The values
    // follow the field order of TimeDisplayPage; the last one lets a clock-like display draw
    // SHOW_TIME_2 in every program.
    static const TimeDisplayPage pages[] = {
        {Kind::Gemini, DisplayboardCommand::GEMINI_BOARD, "Gemini", 12, TimeDisplayPrograms,
         &C::refreshGeminiRunningTime, nullptr, &F::geminiClearLine, false},
        {Kind::Clock, DisplayboardCommand::START_CLOCK_BOARD, "Tavicor", 9, TimeDisplayPrograms,
         &C::refreshTavicorRunningTime, &F::startClockTimeLine, &F::startClockClearLine, true},
        {Kind::Clock, DisplayboardCommand::HL975_BOARD, "HL975", 9, TimeDisplayPrograms, &C::refreshHl975RunningTime,
         &F::hl975TimeLine, &F::hl975ClearLine, true},
        {Kind::Clock, DisplayboardCommand::LONGINES_BOARD, "Longines", 6, TimeDisplayPrograms,
         &C::refreshLonginesRunningTime, &F::longinesTimeLine, &F::longinesClearLine, false},
        {Kind::Clock, DisplayboardCommand::OMEGA_TL5005_BOARD, "Omega Tl5005", 12, TimeDisplayPrograms,
         &C::refreshOmegaRunningTime, &F::omegaTimeLine, &F::omegaClearLine, false},
        {Kind::Telecron, DisplayboardCommand::TELECRON_BOARD, "Telecron", 12, TelecronPrograms,
         &C::refreshTelecronRunningTime, nullptr, &F::telecronClearLine, false},
    };
    for (const TimeDisplayPage& page : pages) {
        if (page.boardType == boardType)
            return page;
    }
    // An unknown board type gets the Gemini row, because a reference has to refer to something.
    // The page methods below pass types that are in the table.
    return pages[0];
}

QVariant AvailableDisplayboards::timeDisplayAnswer(uint code, const TimeDisplayPage& page) const
{
    // The answers are positional: name, line count, sample, kind, programs, a text and the board's
    // name. The other page answers here follow the same order.
    return panneroAnswer(code, {tr("Running Time"), QStringLiteral("1"),
                                sampleText(page.sampleLength, raceTimePrecision(), isTimeWithoutPoint()),
                                PageProtocol::dynamicKind(), PageProtocol::programTypes(page.programs),
                                QStringLiteral(""), QString::fromLatin1(page.boardName)});
}

// Consulted on SHOW_TIME_2 for displays without allSecondTimes. A simple stopwatch or a dual-lane
// race leaves the line untouched there, neither drawn nor cleared.
bool AvailableDisplayboards::isSecondTimeLineShown() const
{
    return raceProgramType() != RaceParameters::SimpleStopwatchProgram && !isDualLaneRace();
}

void AvailableDisplayboards::renderTimeDisplay(const DisplayboardCommand& command, uint line,
                                               const TimeDisplayPage& page)
{
    // If this is still unset after the call there is no time to show, and each kind answers with
    // its clear. A time of 0 is set and is therefore drawn.
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    switch (page.kind) {
    case TimeDisplayPage::Kind::Gemini:
        // The bib is part of the line, so a time without a bib clears the display instead of
        // leaving the previous athlete on it.
        if (time && hasVendorBib(command))
            geminiTimeLine(*command.bibNumber, *time, raceTimePrecision(), GeminiShownMarker);
        else
            geminiClearLine();
        break;
    case TimeDisplayPage::Kind::Telecron:
        if (time && hasVendorBib(command))
            telecronTimeLine(*command.bibNumber, *time, TelecronFinalMarker);
        else
            telecronClearLine();
        break;
    case TimeDisplayPage::Kind::Clock:
        // No bib is asked for here, since the clock writers take none; a command without an
        // athlete can still show its time.
        if (time)
            (this->*page.timeLine)(*time, raceTimePrecision(), false, isOnlySecondsRace());
        else
            (this->*page.clear)();
        break;
    }
}

// The time of the second showing (show jumping's penalty time) in place of
// the time found.
void AvailableDisplayboards::renderTimeDisplayPenalty(const DisplayboardCommand& command, uint line,
                                                      const TimeDisplayPage& page)
{
    boost::optional<qint64> time;
    // 0 doubles as the sign for no second time, so a second time of exactly 0 clears the display
    // too.
    qint64 ticks = 0;
    // Starts with the precision of the race and is passed by pointer, so showAthleteTime can put
    // the second time's own precision in its place.
    uint precision = raceTimePrecision();
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, &ticks, &precision, nullptr);
    // The ordinary time is requested but does not matter here: what is drawn depends on the second
    // time and the bib alone.
    if (ticks == 0 || !hasVendorBib(command)) {
        (this->*page.clear)();
        return;
    }
    // The other branch stands for Telecron: serveTimeDisplay sends clock-like displays to
    // renderTimeDisplay, so two kinds arrive here. The Telecron writer takes no precision.
    if (page.kind == TimeDisplayPage::Kind::Gemini)
        geminiTimeLine(*command.bibNumber, ticks, precision, GeminiShownMarker);
    else
        telecronTimeLine(*command.bibNumber, ticks, TelecronFinalMarker);
}

// A rider over the time limit shows his time of the run on the Telecron
// display; the row's character is blanked first.
void AvailableDisplayboards::renderTelecronRiderTime(const DisplayboardCommand& command, uint line)
{
    if (raceProgramType() != RaceParameters::ShowJumpingProgram)
        return;
    // Written before the tests below, so the character is blank also for a rider who is not
    // eliminated and for a command without a bib.
    tab_printf(BoardFrames::textPosition(line, 0), "%s", " ");
    if (!hasVendorBib(command) || !isEliminatedRider(command))
        return;
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    // The time drawn comes from the result and not from the optional time. Without a net time the
    // line is cleared, even if showAthleteTime did find a time.
    if (result.netTime)
        telecronTimeLine(*command.bibNumber, *result.netTime, TelecronFinalMarker);
    else
        telecronClearLine();
}

void AvailableDisplayboards::startTimeDisplay(const DisplayboardCommand& command, uint line,
                                              const TimeDisplayPage& page)
{
    // The channel named here has to be the one that serveTimeDisplay resets on a stop or a clear.
    const uint armed = runCyclicFunction(command, page.boardType, line, LineRefresher::of(this, page.refresher), 0,
                                         PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
    // When nothing could be armed, no refresh will overwrite the old contents, so the display is
    // cleared at once.
    if (armed == NothingToRefresh) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        (this->*page.clear)();
    }
}

QVariant AvailableDisplayboards::serveTimeDisplay(const DisplayboardCommand& command, uint line,
                                                  const TimeDisplayPage& page)
{
    // This comes before the query test, so another board index gets neither drawing nor page data.
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return timeDisplayAnswer(command.code, page);
    const bool clockLike = page.kind == TimeDisplayPage::Kind::Clock;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderTimeDisplay(command, line, page);
        break;
    // Three cases: Telecron shows just eliminated riders, a display with allSecondTimes draws in
    // every program, and the others ask isSecondTimeLineShown first.
    case DisplayboardCommand::SHOW_TIME_2:
        if (page.kind == TimeDisplayPage::Kind::Telecron)
            renderTelecronRiderTime(command, line);
        else if (page.allSecondTimes || isSecondTimeLineShown())
            renderTimeDisplay(command, line, page);
        break;
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        // Clock-like displays show the ordinary time for this command; Gemini and Telecron show
        // the second time instead.
        if (clockLike)
            renderTimeDisplay(command, line, page);
        else
            renderTimeDisplayPenalty(command, line, page);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startTimeDisplay(command, line, page);
        break;
    case DisplayboardCommand::RESET_RUNNING:
        // The other kinds ignore this command, and the clocks stop refreshing but keep what they
        // show.
        if (clockLike)
            resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_NO_NAME:
        // Clock-like displays treat these two codes as a full clear and fall through; Gemini and
        // Telecron leave their line standing.
        if (!clockLike)
            break;
        [[fallthrough]];
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The reset comes before the clear, so that a refresh still running cannot write a time
        // over the cleared line.
        resetBoard(int(PageProtocol::TrackOneChannel));
        (this->*page.clear)();
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        // No clear follows, so the last line drawn stays visible after the stop.
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageGeminiRunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::GEMINI_BOARD));
}

QVariant AvailableDisplayboards::pageTavicorRunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::START_CLOCK_BOARD));
}

QVariant AvailableDisplayboards::pageHl975RunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::HL975_BOARD));
}

QVariant AvailableDisplayboards::pageLonginesRunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::LONGINES_BOARD));
}

QVariant AvailableDisplayboards::pageOmegaRunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::OMEGA_TL5005_BOARD));
}

QVariant AvailableDisplayboards::pageTelecronRunningTime(const DisplayboardCommand& command, uint line)
{
    return serveTimeDisplay(command, line, timeDisplay(DisplayboardCommand::TELECRON_BOARD));
}

// --- The ALGE lines of show jumping ---

QVariant AvailableDisplayboards::algeLinePageAnswer(uint code, const QString& name, const QString& lines,
                                                    const char* const* samples) const
{
    const uint precision = raceTimePrecision();
    // The bounds are tested before the entry is read, and a null entry counts as no sample.
    // Precision 2 of PointsSamples gives "N123 345.67 P45.67", while precision 4 gives none.
    const bool sampled = precision <= AlgeSampledPrecisions && samples[precision];
    // A precision without a sample answers nothing, not an empty sample.
    if (code == DisplayboardCommand::GET_SAMPLE && !sampled)
        return {};
    // Name, line count and programs are still answered for a precision without a sample; the
    // sample in the list is then just an empty string.
    return panneroAnswer(code, {name, lines, sampled ? tr(samples[precision]) : QString(),
                                PageProtocol::dynamicKind(),
                                PageProtocol::programTypes({RaceParameters::ShowJumpingProgram}), QStringLiteral(""),
                                QStringLiteral("ALGE")});
}

void AvailableDisplayboards::renderAlgeTimePoints(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    qint64 penalty = 0;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, &penalty, nullptr, nullptr);
    // The penalty arrives in ticks and is divided as a double, so fractions of a point survive:
    // one and a half times TicksPerSecond gives 1.5. Without a time or a bib nothing is sent and
    // the line keeps its contents.
    if (time && hasVendorBib(command))
        algePointsLine(*command.bibNumber, *time, double(penalty) / TicksPerSecond, AlgeShownMarker);
}

void AvailableDisplayboards::renderAlgeRankPenaltyTime(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    qint64 penalty = 0;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, &penalty, nullptr, nullptr);
    // Bib 0 names no single athlete, so the lookup is skipped and the line gets rank 0.
    const uint rank = command.bibNumber && *command.bibNumber != 0 ? vendorRankOf(*this, command) : 0;
    // The status is dereferenced for the line, so it must be present along with time and bib; if
    // one is missing the line is left alone. The penalty goes out in ticks here, not divided as
    // for algePointsLine.
    if (time && hasVendorBib(command) && command.status1)
        algePenaltyLine(*command.bibNumber, *time, penalty, AlgeShownMarker, rank, int(*command.status1));
}

void AvailableDisplayboards::sendAlgePenaltyHead(const boost::optional<uint>& bibNumber)
{
    if (bibNumber && *bibNumber <= PageProtocol::WidestThreeDigitBib) {
        const QByteArray head = QString::asprintf("A%03u                   \r", *bibNumber).toLatin1();
        sendVendorLine(int(VendorLineLength), head.constData());
    } else {
        algeClearLine(1);
    }
}

QVariant AvailableDisplayboards::pageAlgeNumTimePoint(const DisplayboardCommand& command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return algeLinePageAnswer(command.code, tr("Num Time Point"), QStringLiteral("2"), PointsSamples);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
        renderAlgeTimePoints(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // An armed refresh leaves the switch here. If there is nothing to refresh, control falls
        // into the clear below, which resets the channel and blanks the line.
        if (runCyclicFunction(command, DisplayboardCommand::ALGE_BOARD, line,
                              LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeNumTimePoint), 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            != NothingToRefresh)
            break;
        [[fallthrough]];
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        algeClearLine(0);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageAlgeNumRankPenTime(const DisplayboardCommand& command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return algeLinePageAnswer(command.code, tr("Num Rank Pen Time"), QStringLiteral("3"),
                                  PenaltySamples);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
        renderAlgeRankPenaltyTime(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // There is no fall-through into the clear as on the time point page, because the head
        // still has to be sent afterwards and the clear case would wipe it.
        if (runCyclicFunction(command, DisplayboardCommand::ALGE_BOARD, line,
                              LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeNumRankPenTime), 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            == NothingToRefresh) {
            resetBoard(int(PageProtocol::TrackOneChannel));
            algeClearLine(0);
        }
        sendAlgePenaltyHead(command.bibNumber);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(PageProtocol::TrackOneChannel));
        algeClearLine(0);
        sendAlgePenaltyHead(boost::none);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// --- The ALGE lines of two tracks ---

QVariant AvailableDisplayboards::algeTrackPageAnswer(uint code, const QString& name, const QString& sample,
                                                     bool hiddenInFourTracks) const
{
    // An empty list offers the page in no program. The gap page asks for this when two-track pages
    // are hidden, while the speed page passes false and stays on offer.
    const QVariant programs =
        hiddenInFourTracks && hidesTwoTrackPages()
            ? QVariant(QVariantList())
            : PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
    return panneroAnswer(code, {name, QStringLiteral("1"), sample, PageProtocol::dynamicKind(), programs,
                                QStringLiteral(""), QStringLiteral("ALGE")});
}

// The speed line has a clear of its own that takes no line number; the gap page clears the line it
// was given.
void AvailableDisplayboards::clearAlgeTrackPage(uint line, bool speedTrack)
{
    if (speedTrack)
        algeClearSpeedLine();
    else
        algeClearLine(line);
}

// Serves both track pages; speedTrack selects the writer, the refresher and the clear. The board
// index is not tested, so commands for either track reach the same line.
QVariant AvailableDisplayboards::serveAlgeTrackPage(const DisplayboardCommand& command, uint line, bool speedTrack)
{
    if (isPanneroQuery(command.code))
        return speedTrack ? algeTrackPageAnswer(command.code, QStringLiteral("Speed Track"),
                                                QStringLiteral("Speed Track"), false)
                          : algeTrackPageAnswer(command.code, tr("Gap + Running + Gap"),
                                                sampleText(9, raceTimePrecision(), isTimeWithoutPoint()), true);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        // The speed page can send times as soon as an athlete is shown. The gap page has no result
        // to draw at this point and clears what the previous pair left.
        if (speedTrack)
            sendDualVendorTimes(command, line);
        else
            clearAlgeTrackPage(line, speedTrack);
        break;
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_TIME_3:
    case DisplayboardCommand::SHOW_TIME_HALF:
        // The same commands give the times of both tracks on the speed page and the winner on the
        // gap page.
        if (speedTrack)
            sendDualVendorTimes(command, line);
        else
            sendDualVendorWinner(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME: {
        const LineRefresher refresher =
            speedTrack ? LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeSpeedTrack)
                       : LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeGapRunningGap);
        // Both pages run on the channel of track one. When nothing is armed the page is cleared,
        // but the channel is not reset here as other pages do.
        if (runCyclicFunction(command, DisplayboardCommand::SERIAL_OUTPUT_BOARD, line, refresher, 0,
                              PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true)
            == NothingToRefresh)
            clearAlgeTrackPage(line, speedTrack);
        break;
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // Whether the running time ends is left to this rule instead of a direct reset, and it is
        // applied before the line is cleared.
        applyGapStopRule(command);
        clearAlgeTrackPage(line, speedTrack);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        applyGapStopRule(command);
        break;
    case DisplayboardCommand::RESET_RUNNING:
        // The speed page resets the channels of both tracks; the gap page ignores the command and
        // keeps running.
        if (speedTrack) {
            resetBoard(int(PageProtocol::TrackOneChannel));
            resetBoard(int(PageProtocol::TrackTwoChannel));
        }
        break;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        // Here the channel is reset directly and the gap stop rule is not consulted. CLEAR_TRACK
        // below blanks the line without touching the channel.
        resetBoard(int(PageProtocol::TrackOneChannel));
        clearAlgeTrackPage(line, speedTrack);
        break;
    case DisplayboardCommand::CLEAR_TRACK:
        clearAlgeTrackPage(line, speedTrack);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageAlgeSpeedTrack(const DisplayboardCommand& command, uint line)
{
    return serveAlgeTrackPage(command, line, true);
}

QVariant AvailableDisplayboards::pageAlgeGapRunningGap(const DisplayboardCommand& command, uint line)
{
    return serveAlgeTrackPage(command, line, false);
}

// --- ALGE running time, best time and gap ---

char AvailableDisplayboards::algeMarkerLetter(const DisplayboardCommand& command)
{
    // This test has to come before the range test, which the first lap would pass too and so get
    // 'B'.
    if (command.logicalChannel == Qiv3Enum::QLAP1)
        return 'A';
    if (command.logicalChannel <= Qiv3Enum::QMAX_LAP_NUMBER)
        return 'B';
    // Channels beyond the laps end up here: 'C' when a run or a forerunner is shown, 'D' for any
    // other display mode.
    return command.displayMode == Qiv3Enum::SHOW_MANCHE || command.displayMode == Qiv3Enum::SHOW_FORERUNNER ? 'C'
                                                                                                            : 'D';
}

QString AvailableDisplayboards::algeTimeSample(uint lines) const
{
    if (lines == 1)
        return tr("Time");
    // The number and the rank are fixed example values and just the time follows the race's
    // precision, so the text starts with "123 4567 ".
    return QString::asprintf("%3d 4567 %s", 123,
                             sampleText(9, raceTimePrecision(), isTimeWithoutPoint()).toUtf8().constData());
}

QVariant AvailableDisplayboards::algeRunningTimeAnswer(uint code, uint lines, uint boardSet) const
{
    QString name;
    // A dual-lane race is asked for first, because its names carry the letter of the track's
    // colour and so tell the two board sets apart.
    if (isDualLaneRace())
        name = PageProtocol::withTrackLetter(lines == 1 ? tr("Running time %c") : tr("Rank Num Time %c"),
                                             trackColorLetter(boardSet));
    else if (lines == 1)
        name = tr("Running Time");
    else
        name = raceProgramType() == RaceParameters::SwimmingProgram ? tr("Rank Lane Time") : tr("Rank Num Time");
    // Board set 1 has no use outside a dual-lane race, so its page is offered in no program there.
    // When two-track pages are hidden, the pages of both board sets disappear from the programs.
    const QVariant programs = (boardSet == 1 && !isDualLaneRace()) || hidesTwoTrackPages()
                                  ? QVariant(QVariantList())
                                  : algeTimedPrograms();
    return panneroAnswer(code, {name, QString::number(lines), algeTimeSample(lines), PageProtocol::dynamicKind(),
                                programs, QStringLiteral(""), QStringLiteral("ALGE")});
}

QVariant AvailableDisplayboards::algeTimedPrograms()
{
    return PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                       RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                       RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
                                       RaceParameters::TrainingLightProgram});
}

// In swimming the lane takes the place of the bib on the line. The result may be empty in either
// case, and callers then clear the line.
boost::optional<uint> AvailableDisplayboards::algeNumberOf(const DisplayboardCommand& command) const
{
    if (raceProgramType() == RaceParameters::SwimmingProgram)
        return findCommandLane(command);
    return command.bibNumber;
}

void AvailableDisplayboards::renderAlgeRunningTime(const DisplayboardCommand& command, uint line, uint count)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    if (!time) {
        // With no time to show, the hold on this board set is ended before the line is blanked; a
        // command that has a time leaves the hold alone.
        endBoardSetHold(command.boardIndex);
        algeClearLine(line);
        return;
    }
    // The rank is looked up just for a command that carries both a bib and a program flag;
    // otherwise the line gets rank 0.
    const uint rank = command.bibNumber && command.programFlag ? vendorRankOf(*this, command) : 0;
    const boost::optional<uint> number = algeNumberOf(command);
    // A time alone is not enough: without a lane or bib to put beside it, the line is cleared.
    if (number)
        algeTimeLine(line, *number, *time, rank, algeMarkerLetter(command), count);
    else
        algeClearLine(line);
}

// Common body of the four running-time pages. The line count changes nothing but the page's name,
// line count and sample; the drawing depends on line, count and board set.
QVariant AvailableDisplayboards::pageAlgeRunningTime(const DisplayboardCommand& command, uint line, uint lines,
                                                     uint count, uint boardSet)
{
    // Queries are answered before the board index is compared, so the page can describe itself
    // whichever board set the query names.
    if (isPanneroQuery(command.code))
        return algeRunningTimeAnswer(command.code, lines, boardSet);
    if (command.boardIndex != boardSet)
        return {};
    // The board set's number is used as its channel, here and when the refresh starts, so a stop
    // ends the refresh of its own set and not the other one.
    const int channel = int(boardSet);
    switch (command.code) {
    case DisplayboardCommand::START_RUNNING_TIME: {
        // Board set 1 has a refresher of its own, but just for the usual count; any other count
        // falls back to the common one.
        const LineRefresher refresher = boardSet == 1 && count == AlgeFractionPositions
                                            ? LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeLine2)
                                            : LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeLine);
        // Channel and cyclic event both move with the board set, which lets the two tracks of a
        // dual-lane race run side by side.
        if (runCyclicFunction(command, DisplayboardCommand::ALGE_BOARD, line, refresher, 0, boardSet,
                              PageProtocol::TrackOneCyclicEvent + boardSet, true)
            == NothingToRefresh) {
            resetBoard(channel);
            algeClearLine(line);
        }
        break;
    }
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(channel);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(channel);
        algeClearLine(line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE: {
        boost::optional<qint64> time;
        // Takes the athlete's current time and not the result of a channel, so the line carries
        // rank 0 and the fixed marker.
        getCurrentAthleteTime(command, line, &time, nullptr, nullptr, nullptr);
        const boost::optional<uint> number = algeNumberOf(command);
        if (time && number)
            algeTimeLine(line, *number, *time, 0, AlgeShownMarker, count);
        else
            algeClearLine(line);
        break;
    }
    case DisplayboardCommand::SHOW_TIME:
        renderAlgeRunningTime(command, line, count);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageAlgeRunningTime1(const DisplayboardCommand& command, uint line)
{
    return pageAlgeRunningTime(command, line, 1, AlgeFractionPositions, 0);
}

QVariant AvailableDisplayboards::pageAlgeRunningTime2(const DisplayboardCommand& command, uint line)
{
    return pageAlgeRunningTime(command, line, 2, AlgeFractionPositions, 0);
}

QVariant AvailableDisplayboards::pageAlgeRunningTime1Track2(const DisplayboardCommand& command, uint line)
{
    return pageAlgeRunningTime(command, line, 1, AlgeFractionPositions, 1);
}

QVariant AvailableDisplayboards::pageAlgeRunningTime2Track2(const DisplayboardCommand& command, uint line)
{
    return pageAlgeRunningTime(command, line, 2, AlgeFractionPositions, 1);
}

// A still page: no refresh is started, so a stop has nothing to end and is ignored.
QVariant AvailableDisplayboards::pageAlgeBestTime(const DisplayboardCommand& command, uint line, uint lines)
{
    if (command.boardIndex != 0)
        return {};
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, {tr("Best time"), QString::number(lines), algeTimeSample(lines),
                                            PageProtocol::staticKind(), algeTimedPrograms(),
                                            QString(15, QLatin1Char(' ')), QStringLiteral("ALGE")});
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
        // The start of a running time draws the best time as well, so it is on the board while the
        // athlete is on the way.
        showBestTimeLine(line, 0, bestTimeRow(command), DisplayboardCommand::ALGE_BOARD, 0, 0);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        algeClearLine(line);
        return {};
    default:
        return {};
    }
}

QVariant AvailableDisplayboards::pageAlgeBestTime1(const DisplayboardCommand& command, uint line)
{
    return pageAlgeBestTime(command, line, 1);
}

QVariant AvailableDisplayboards::pageAlgeBestTime2(const DisplayboardCommand& command, uint line)
{
    return pageAlgeBestTime(command, line, 2);
}

QVariant AvailableDisplayboards::pageAlgeGap(const DisplayboardCommand& command, uint line, uint lines)
{
    // Runs for every command, queries and other board indexes included. The test below decides
    // just whether an answer is given, so returning early before this call would stop the drawing.
    renderGap(command, line, DisplayboardCommand::ALGE_BOARD, 1);
    if (command.boardIndex != 0 || !isGapPageQuery(command.code))
        return {};
    return answerGapPage(command.code, {tr("Gap"), QString::number(lines), algeTimeSample(lines),
                                        PageProtocol::staticKind(), {}, QStringLiteral(""), QStringLiteral("ALGE")});
}

QVariant AvailableDisplayboards::pageAlgeGap1(const DisplayboardCommand& command, uint line)
{
    return pageAlgeGap(command, line, 1);
}

QVariant AvailableDisplayboards::pageAlgeGap2(const DisplayboardCommand& command, uint line)
{
    return pageAlgeGap(command, line, 2);
}

// --- The average speed on an ALGE line ---

void AvailableDisplayboards::writeAlgeAverageSpeed(uint line, const boost::optional<double>& speed)
{
    if (!speed) {
        algeClearLine(line);
        return;
    }
    // Stays 0 when there is no race or its unit is none of those listed; the -1 of a missing race
    // takes the default branch.
    int unit = 0;
    switch (race() ? int(race()->speedUnit()) : -1) {
    case Qiv3Enum::SPEED_UNIT_KMH:
        unit = 1;
        break;
    case Qiv3Enum::SPEED_UNIT_MS:
        unit = 2;
        break;
    // Miles per hour and knots share one code, so the board cannot tell them apart.
    case Qiv3Enum::SPEED_UNIT_MPH:
    case Qiv3Enum::SPEED_UNIT_KNT:
        unit = 3;
        break;
    default:
        break;
    }
    // The hundreds go into a field of their own: 123.45 gives 1 and a rest of 23.45, and 87.5
    // gives 0 and "87.50". The rest is padded with zeros to keep its width, so 105 gives 1 and
    // "05.00".
    const uint hundreds = uint(*speed / 100);
    const QByteArray frame =
        QString::asprintf("    S  %1.1d    %1.1u %05.2f\r", unit, hundreds, *speed - 100.0 * hundreds).toLatin1();
    // The smaller of the two lengths is sent, so the call never reads past the end of a shorter
    // frame.
    sendVendorLine(std::min(AlgeSpeedFrameLength, int(frame.size())), frame.constData());
}

QVariant AvailableDisplayboards::pageAlgeAverageSpeed(const DisplayboardCommand& command, uint line)
{
    return pageAverageSpeed(command, line, AlgeAverageSpeed);
}

// --- The swimming consoles OSM6 and Ares ---

QVariant AvailableDisplayboards::osm6AresAnswer(uint code, uint line, uint lines, bool osm6) const
{
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    // The name Ares2 is used for the one-line page outside swimming; in swimming that page is
    // called Ares.
    const QString name = osm6                       ? QStringLiteral("TAB OSM6")
                         : lines == 1 && !swimming ? QStringLiteral("TAB Ares2")
                                                   : QStringLiteral("TAB Ares");
    QVariantList programs;
    // Just the first line offers programs. The other lines answer with an empty list, so the page
    // is not offered once for each line.
    if (line == 0) {
        programs = {RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                    RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
                    RaceParameters::DualTimerProgram, RaceParameters::ParallelSlalomProgram,
                    RaceParameters::TrainingLightProgram};
        // The two-line Ares page is left out of swimming, which leaves the one-line Ares page and
        // OSM6 to serve it.
        if (lines == 1)
            programs.append(RaceParameters::SwimmingProgram);
    }
    return panneroAnswer(code, {name, QStringLiteral("1"), name, PageProtocol::dynamicKind(), programs,
                                QStringLiteral(""), osm6 ? QStringLiteral("OSM6") : QStringLiteral("ARES")});
}

uint AvailableDisplayboards::osm6ConsoleLine(const DisplayboardCommand& command, uint line) const
{
    const DualLanes* dual = dualLanesOf(race());
    // Outside a dual-lane race, or without a bib, the line given by the caller stands.
    if (!isDualLaneRace() || !dual || !command.bibNumber)
        return line;
    for (uint track = 1; track <= DualTrackCount; ++track) {
        if (dual->getTrackBibNumber(int(track)) == *command.bibNumber)
            return track - 1;
    }
    return line;
}

void AvailableDisplayboards::serveOsm6AresAthlete(DisplayboardCommand command, uint line, uint lines, bool osm6)
{
    // Swimming does not draw here; its lines are served by serveOsm6AresSwimming under another
    // board index.
    if (raceProgramType() == RaceParameters::SwimmingProgram)
        return;
    const uint boardSet = command.boardIndex;
    // Worked out once and used for refresh, clear and drawing alike, so an athlete's line is
    // cleared where it was drawn.
    const uint console = osm6ConsoleLine(command, line);
    switch (command.code) {
    case DisplayboardCommand::START_RUNNING_TIME:
        // Channel and event follow the board index, which can be nonzero here in the dual-lane
        // programs; the stop and clear cases reset the same channel.
        if (runCyclicFunction(command, osm6 ? DisplayboardCommand::OSM6_BOARD : DisplayboardCommand::ARES_BOARD,
                              console, LineRefresher::of(this, &CyclicDisplayboard::refreshOsm6AresLine), 0,
                              boardSet, PageProtocol::TrackOneCyclicEvent + boardSet, true)
            == NothingToRefresh) {
            resetBoard(int(boardSet));
            osm6LaneLine(console);
        }
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(boardSet));
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        resetBoard(int(boardSet));
        osm6LaneLine(console);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2: {
        boost::optional<qint64> time;
        qint64 penalty = 0;
        Result result;
        showAthleteTime(command, &time, 1, console, 0, boost::none, &result, &penalty, nullptr, nullptr);
        // Outside the dual-lane programs a lap count stands in the rank's
        // place as the lookup gives it.
        uint rank = 0;
        if (command.bibNumber && *command.bibNumber != 0) {
            boost::optional<bool> lapFlag;
            RankingPtr row;
            rank = getRankPosition(command.bibNumber, command.logicalChannel, command.run, command.groupIndex,
                                   PageProtocol::programStateOf(command),
                                   &lapFlag, row, nullptr, nullptr, nullptr);
            if (isDualLaneRace() && lapFlag && *lapFlag)
                rank = 0;
        }
        // Without a time or a bib the console keeps its previous line; nothing is cleared.
        if (!time || !command.bibNumber)
            break;
        Osm6Athlete athlete;
        athlete.nameKind = command.displayMode;
        athlete.bibNumber = *command.bibNumber;
        athlete.run = command.run;
        athlete.rank = rank;
        athlete.ticks = *time;
        athlete.mode = command.displayMode;
        // Outside show jumping the field keeps its default, so a penalty returned by the time
        // computation does not reach the line.
        if (raceProgramType() == RaceParameters::ShowJumpingProgram)
            athlete.penalty = penalty;
        athlete.group = command.groupIndex;
        osm6AthleteLines(athlete);
        break;
    }
    default:
        break;
    }
    Q_UNUSED(lines)
}

QByteArray AvailableDisplayboards::osm6PlaceTime(qint64 ticks) const
{
    char buffer[ConsoleTimeBuffer] = {};
    // The formatter returns the index where the text begins in the buffer, not its length. The
    // race's precision and display mode travel in the same flag word.
    const uint start = DateTime::timeFormatter(ticks, buffer, ConsoleTimeBuffer,
                                               visualizationMode() | raceTimePrecision() | ConsoleTimeLead,
                                               isOnlySecondsRace());
    // The text is read from that index up to the terminating zero. An index outside the buffer
    // means nothing was written and gives an empty array.
    return start < uint(ConsoleTimeBuffer) ? QByteArray(buffer + start) : QByteArray();
}

void AvailableDisplayboards::clearOsm6SwimmingPlaces(const DisplayboardCommand& command)
{
    const boost::optional<SwimmingPlaces> places = swimmingPlacesOf(race(), command.run);
    // True only when places is set, which is what allows the loop below to dereference it.
    const bool staticRanking = places && places->rules->isStaticRankingOnDisplayboard();
    for (uint place = 1; place <= ConsolePlaces; ++place) {
        // The order of the tests matters: the first one ends the expression when places is
        // missing. Without a static ranking all the lines are cleared; with one, a line stays
        // unless it lies beyond the lanes or holds a standing lane that the command concerns.
        const bool cleared = !staticRanking || place > places->rules->totalLanes()
                             || places->hasStandingLaneAt(place, command);
        if (cleared)
            osm6LaneLine(place - 1);
    }
}

void AvailableDisplayboards::renderOsm6SwimmingPlaces(DisplayboardCommand command, uint line)
{
    const boost::optional<SwimmingPlaces> places = swimmingPlacesOf(race(), command.run);
    RankingsListModelEx* rankings = rankingsModel();
    if (!places || !isRankingShowable(*places, rankings, command))
        return;
    const uint rows = vendorRankingRows(rankings);
    // Places count from 1 and console lines from 0. The loop ends at the last ranked row, so lines
    // below it keep their contents.
    for (uint place = 1; place <= ConsolePlaces && place <= rows; ++place) {
        const boost::optional<uint> lane = places->laneInOrder(place, command);
        if (!lane)
            continue;
        // A copy for each lane: laneInOrder filters by the command's own bib, so writing this
        // lane's bib into the command would hide the lanes of the following places.
        DisplayboardCommand shown = command;
        shown.bibNumber = places->entry(*lane).bibNumber;
        shown.logicalChannel = places->channelOf(*lane);
        // A static ranking blanks a lane that stands with laps to go instead of showing its last
        // lap time as if it were a result.
        if (places->rules->isStaticRankingOnDisplayboard() && places->isStandingBeforeFinish(*lane)) {
            osm6LaneLine(place - 1);
            continue;
        }
        boost::optional<qint64> time;
        showAthleteTime(shown, &time, 1, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        if (!time)
            continue;
        // The arrival order chose the line, while the first digit printed is the rank. Both
        // numbers have one column, so a rank of 10 and a lane value of 10 appear as 0.
        osm6Line(place - 1, QString::asprintf("%1.1u %1.1u %s", shownPlace(places->entry(*lane).rank) % 10,
                                              places->rules->getValueFromLaneNumber(*lane) % 10,
                                              osm6PlaceTime(*time).constData())
                                .toLatin1());
    }
}

void AvailableDisplayboards::startOsm6Swimming(DisplayboardCommand command, uint line)
{
    const boost::optional<SwimmingPlaces> places = swimmingPlacesOf(race(), command.run);
    if (!places)
        return;
    RankingsListModelEx* rankings = rankingsModel();
    const bool empty = vendorRankingRows(rankings) == 0;
    const bool staticRanking = places->rules->isStaticRankingOnDisplayboard();
    for (uint place = 1; place <= ConsolePlaces; ++place) {
        // With a static ranking just the first place may carry the running time.
        if (staticRanking && place != 1)
            continue;
        const DisplayboardCommand anyBib;
        // If no lane holds the place, the last lane stands in so that there is a valid index; the
        // next line checks whether it really holds the place.
        const uint lane = places->laneInOrder(place, anyBib).value_or(uint(LaneHeats::LaneCount));
        const bool inOrder = shownPlace(places->entry(lane).arrival) == place;
        // With ranked rows, the search goes on to the first place whose lane has not arrived: if
        // places 1 and 2 are in, the running time follows place 3. With no rows it starts at place
        // 1 straight away.
        if (!empty && !(inOrder && (places->word(lane) & LaneArrivedBit) == 0))
            continue;
        // The running time follows the lane found; with an empty ranking the command keeps the bib
        // it came with.
        if (!empty && inOrder)
            command.bibNumber = places->entry(lane).bibNumber;
        runCyclicFunction(command, command.boardType, line,
                          LineRefresher::of(this, &CyclicDisplayboard::refreshOsm6AresLine), 0,
                          PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        // One refresh is enough, since every place would use the same channel. If all the places
        // are passed over, none is started.
        return;
    }
}

void AvailableDisplayboards::serveOsm6AresSwimming(DisplayboardCommand command, uint line)
{
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE: {
        // The board opens with a zero time on the first line, and the remaining lines are blanked
        // so that nothing of the previous heat stays.
        osm6Line(0, "1   " + osm6PlaceTime(0));
        for (uint console = 1; console < ConsolePlaces; ++console)
            osm6LaneLine(console);
        break;
    }
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        for (uint console = 0; console < ConsolePlaces; ++console)
            osm6LaneLine(console);
        break;
    case DisplayboardCommand::CLEAR_NO_NAME:
        clearOsm6SwimmingPlaces(command);
        break;
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_3:
        renderOsm6SwimmingPlaces(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startOsm6Swimming(command, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        // The channel that startOsm6Swimming uses; the lines themselves are left as they are.
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    default:
        break;
    }
}

QVariant AvailableDisplayboards::pageOsm6Ares(const DisplayboardCommand& command, uint line, uint lines, bool osm6)
{
    const int program = raceProgramType();
    const bool dualLane =
        program == RaceParameters::DualTimerProgram || program == RaceParameters::ParallelSlalomProgram;
    // The dual-lane programs use the other board index for an athlete and go on below. Elsewhere
    // it belongs to swimming, which draws there but gives no answer to queries.
    if (command.boardIndex != 0 && !dualLane) {
        if (program == RaceParameters::SwimmingProgram && swimmingRulesOf(race()) && !isPanneroQuery(command.code))
            serveOsm6AresSwimming(command, line);
        return {};
    }
    if (isPanneroQuery(command.code))
        return osm6AresAnswer(command.code, line, lines, osm6);
    serveOsm6AresAthlete(command, line, lines, osm6);
    return {};
}

// The line count of 2 here, and of 1 in the two pages below, affects the name and the programs on
// offer; the athlete's lines are drawn the same way.
QVariant AvailableDisplayboards::pageAres(const DisplayboardCommand& command, uint line)
{
    return pageOsm6Ares(command, line, 2, false);
}

QVariant AvailableDisplayboards::pageAres2(const DisplayboardCommand& command, uint line)
{
    return pageOsm6Ares(command, line, 1, false);
}

QVariant AvailableDisplayboards::pageOsm6(const DisplayboardCommand& command, uint line)
{
    return pageOsm6Ares(command, line, 1, true);
}

// --- The swimming ranking on ALGE lines ---

void AvailableDisplayboards::renderAlgeRankingLane(DisplayboardCommand command, uint line)
{
    const uint place = line + 1;
    const boost::optional<SwimmingPlaces> places = swimmingPlacesOf(race(), command.run);
    RankingsListModelEx* rankings = rankingsModel();
    // A place beyond the ranked rows, or a ranking that may not be shown yet, leaves the line
    // untouched instead of blanking it.
    if (!places || !isRankingShowable(*places, rankings, command) || place > vendorRankingRows(rankings))
        return;
    // Searched while the command still has its own bib, because the bib is part of the search; it
    // is replaced just afterwards.
    const boost::optional<uint> lane = places->laneInOrder(place, command);
    if (!lane)
        return;
    command.bibNumber = places->entry(*lane).bibNumber;
    command.logicalChannel = places->channelOf(*lane);
    // The same rule as on the consoles: in a static ranking a lane standing before the finish has
    // its line blanked.
    if (places->rules->isStaticRankingOnDisplayboard() && places->isStandingBeforeFinish(*lane)) {
        algeClearRankLine(line);
        return;
    }
    boost::optional<qint64> time;
    showAthleteTime(command, &time, 1, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    // A missing time clears the line here, whereas the consoles keep their old line in that case.
    if (time)
        algeRankTimeLine(line, places->rules->getValueFromLaneNumber(*lane), *time);
    else
        algeClearRankLine(line);
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::algeRankingLaneAnswers(uint boardSet,
                                                                                     uint place) const
{
    const QByteArray time = sampleText(9, raceTimePrecision(), isTimeWithoutPoint()).toUtf8();
    // The formats differ by one blank before the time. A translation has to keep both placeholders
    // in this order, since the place and the time text are filled in by position.
    const QString format =
        boardSet == 1 ? tr("R%2.1u L34 %s", "Ranking & Lane") : tr("R%2.1u L34  %s", "Ranking & Lane");
    // Place 3 gives "R 3 LLane Time": the number is padded to two columns so that the names line
    // up up to place 10.
    return {QString::asprintf(tr("R%2.1u LLane Time", "Ranking").toUtf8().constData(), place), QStringLiteral("1"),
            QString::asprintf(format.toUtf8().constData(), place, time.constData()), PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SwimmingProgram}), QStringLiteral(""),
            QStringLiteral("ALGE")};
}

QVariant AvailableDisplayboards::pageAlgeRankingLane(const DisplayboardCommand& command, uint line)
{
    const uint place = line + 1;
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, algeRankingLaneAnswers(command.boardIndex, place));
    // Handled before the board index is tested, because both indexes have a channel to reset:
    // index 0 that of track one, and the other that of track two.
    if (command.code == DisplayboardCommand::STOP_RUNNING_TIME) {
        resetBoard(int(command.boardIndex == 0 ? PageProtocol::TrackOneChannel : PageProtocol::TrackTwoChannel));
        return {};
    }
    // Drawing belongs to board index 1 and to the lines that have a place.
    if (command.boardIndex != 1 || line >= ConsolePlaces)
        return {};
    const SwimmingRules* swimming = swimmingRulesOf(race());
    const uint lanes = swimming ? swimming->totalLanes() : 0;
    switch (command.code) {
    case DisplayboardCommand::START_RUNNING_TIME:
        // Started on the channel of track two, which the stop above resets for this board index.
        runCyclicFunction(command, command.boardType, line,
                          LineRefresher::of(this, &CyclicDisplayboard::refreshAlgeSwimRanking), 0,
                          PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        if (line <= lanes) {
            // The first line opens with a zero time and lane 0; the others start blank.
            if (line == 0)
                algeRankTimeLine(0, 0, 0);
            else
                algeClearRankLine(line);
        }
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        algeClearRankLine(line);
        break;
    case DisplayboardCommand::CLEAR_NO_NAME: {
        const boost::optional<SwimmingPlaces> places = swimmingPlacesOf(race(), command.run);
        // places is tested before it is dereferenced. With a static ranking the line is cleared
        // just for a standing lane that the command concerns, so lanes still running keep theirs;
        // otherwise it is cleared at once.
        if (line > lanes || !places || !places->rules->isStaticRankingOnDisplayboard()
            || places->hasStandingLaneAt(place, command))
            algeClearRankLine(line);
        break;
    }
    case DisplayboardCommand::SHOW_TIME:
        renderAlgeRankingLane(command, line);
        break;
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI
