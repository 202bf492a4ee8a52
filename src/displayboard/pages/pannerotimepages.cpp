/*
 * Turns displayboard commands into text-board lines showing times, bibs, ranks, names and the gap
 * between two tracks. Each page method takes a command and a line: query codes get data describing
 * the page, while other codes draw, start, stop or clear something and return an empty QVariant.
 * Starting a time arms a cyclic refresh on a track's channel, and resetting that channel is how
 * the pages end it. The channels are therefore shared state: drawing helpers leave them alone, and
 * the clear, stop and failed-start paths decide whether to reset them. Small render and blanking
 * helpers keep the column layout the same across pages.
 */
#include "core/datetime.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/pageprotocol.h"
#include "events/duallanes.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

// Handles queries and drawing in one switch instead of going through boardSetZeroAnswer. The board
// index is tested first, so a command for another board gets an empty answer even when it is a
// query.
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
        // In a dual-lane race the name carries the letter of track index 0, which tells this page
        // apart from the track-two page, whose name uses index 1.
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
    // The reset here is unconditional, whereas the clear and stop cases below leave the decision
    // to applyTrackOneStopRule.
    case DisplayboardCommand::RESET_RUNNING:
        resetBoard(int(PageProtocol::TrackOneChannel));
        PageProtocol::applyTrackOneStopRule(*this, command);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        // The stop rule affects the refresh channel, and the line is blanked afterwards whatever
        // the rule decided.
        PageProtocol::applyTrackOneStopRule(*this, command);
        clearShortLine(line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME: {
        // The refresher is a member function bound to this object; the cyclic machinery calls it
        // to redraw the line, so this case writes no time itself.
        const LineRefresher refresher = LineRefresher::of(this, &CyclicDisplayboard::refreshTextRunningTime);
        const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line, refresher, 0,
                                             PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        // When nothing was armed, no refresh will overwrite the line, so an old time would stay
        // visible. Resetting the channel and blanking the line removes it.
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

namespace {

// Column where the long pages (name and time, rank and number and time) place the time. The
// columns 0 to 8 before it hold the name or the rank and number.
constexpr uint PanneroRightHalf = 9;
// Field formats handed to showAthleteTime and writeTextField. The same value must go to both calls
// for one field, as the render methods do, or the two would disagree about its width.
constexpr uint PanneroSixCharacters = 0x600;
constexpr uint PanneroFiveCharacters = 0x500;
constexpr uint PanneroNineCharacters = 0x900;
constexpr uint PanneroHundredths = 2;
// As long as the text writeFourPlaceBib prints, so writing it wipes a bib completely.
const char PanneroBlanks9[] = "         ";

// A clear or stop concerns the other track when its track's status is set
// and not 1.
bool panneroStatusOfOtherTrack(const boost::optional<uint>& status)
{
    // An unset status and 1 both give false; 0 or 2 gives true. The test for a set status has to
    // come first because the value is dereferenced after it.
    return status && *status != 1;
}

} // namespace

// Pairs the time's start column with its format so that the field keeps the same right edge. With
// precision 2 it is column 3 plus six characters, otherwise column 4 plus five; both add up to 9.
// Changing one half of a pair shifts the time or lets it run past that edge.
AvailableDisplayboards::NumTimeField AvailableDisplayboards::numTimeField() const
{
    if (raceTimePrecision() == PanneroHundredths)
        return {3, PanneroSixCharacters};
    return {4, PanneroFiveCharacters};
}

// Must list the same codes as panneroAnswer. A code added here alone would be taken as a query,
// get the empty default answer there, and never reach the page's own switch.
bool AvailableDisplayboards::isPanneroQuery(uint code)
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
    case DisplayboardCommand::GET_LINES:
    case DisplayboardCommand::GET_NAME:
    case DisplayboardCommand::GET_SAMPLE:
    case DisplayboardCommand::GET_KIND:
    case DisplayboardCommand::GET_SAMPLE_2:
    case DisplayboardCommand::GET_PROGRAMS:
        return true;
    default:
        return false;
    }
}

// Picks one field from a bundle that a page's answers method has filled. The bundles built below
// set five fields by position (name, lines, sample, kind, programs), so reordering the struct's
// members would silently mix up the answers.
QVariant AvailableDisplayboards::panneroAnswer(uint code, const PanneroAnswers& answers)
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        // An empty board name means the page has no special one, and the common name is used.
        return answers.boardName.isEmpty() ? PageProtocol::panneroBoardName() : answers.boardName;
    case DisplayboardCommand::GET_LINES:
        return answers.lines;
    case DisplayboardCommand::GET_NAME:
        return answers.name;
    case DisplayboardCommand::GET_SAMPLE:
        return answers.sample;
    case DisplayboardCommand::GET_KIND:
        return answers.kind;
    case DisplayboardCommand::GET_SAMPLE_2:
        return answers.secondSample;
    case DisplayboardCommand::GET_PROGRAMS:
        return answers.programs;
    default:
        return {};
    }
}

// Common front door for pages that live on board index 0. The result has two levels of emptiness:
// boost::none means "not answered, go on with the command", while a filled optional holding an
// empty QVariant means "answered with nothing", and the page returns at once. A command for board
// index 1 takes the second way.
boost::optional<QVariant>
AvailableDisplayboards::boardSetZeroAnswer(const DisplayboardCommand& command,
                                           PanneroAnswers (AvailableDisplayboards::*answers)() const) const
{
    if (command.boardIndex != 0)
        return QVariant();
    // The answers method is called through the member pointer after the code is known to be a
    // query, so drawing commands do not pay for translations and sample texts.
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, (this->*answers)());
    return boost::none;
}

// The sample mirrors what renderNumTime draws: three places for the bib, a blank, then the time.
// The sample time is requested with width 5 and without the no-point option that other pages take
// from isTimeWithoutPoint.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::numTimeAnswers() const
{
    const QString name =
        isDualLaneRace()
            ? PageProtocol::withTrackLetter(
                  QCoreApplication::translate("AvailableDisplayboards", "Num Time %c Track"), trackColorLetter(0))
            : QCoreApplication::translate("AvailableDisplayboards", "Num Time");
    return {name, QStringLiteral("1"), QStringLiteral("123 %1").arg(sampleText(5, raceTimePrecision(), false)),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
                                        RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// Describes the second track's page, hence track index 1 for the letter and a program list limited
// to the two programs that run tracks side by side.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::runningTimeTrack2Answers() const
{
    return {PageProtocol::withTrackLetter(QCoreApplication::translate("AvailableDisplayboards", "Time %c Track"),
                                          trackColorLetter(1)),
            QStringLiteral("1"), sampleText(9, raceTimePrecision(), isTimeWithoutPoint()),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram})};
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::timeSplitLapAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Time + Split + Lap"), QStringLiteral("1"),
            sampleText(9, raceTimePrecision(), isTimeWithoutPoint()), PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SimpleStopwatchProgram})};
}

// The time is put in by replacing %s in the already translated text, so a translation has to keep
// %s or the sample shows no time.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::nameTimeAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Name Time"), QStringLiteral("2"),
            QCoreApplication::translate("AvailableDisplayboards", "Name %s")
                .replace(QStringLiteral("%s"), sampleText(9, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// Two digits and a blank come before the time, which matches renderPointTime: points in columns 0
// and 1, time from column 3.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::pointTimeAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Point Time"), QStringLiteral("1"),
            QStringLiteral("12 %1").arg(sampleText(6, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::dynamicKind(), PageProtocol::programTypes({RaceParameters::ShowJumpingProgram})};
}

// The rank, the number and their blanks take 3 + 1 + 4 + 1 = 9 places, so the sample time begins
// at column 9, just where PanneroRightHalf puts the real one.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::rankNumTimeAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Rank Num Time"), QStringLiteral("2"),
            QStringLiteral("%1 4567 %2")
                .arg(123, 3)
                .arg(sampleText(9, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::ShowJumpingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// This page reports the static kind because it arms no refresh: pageRankNum draws once per
// command.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::rankNumAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Rank Num"), QStringLiteral("1"),
            QStringLiteral("123 4567"), PageProtocol::staticKind(), PageProtocol::singleTrackProgramTypes()};
}

// When two-track pages are hidden, the page still answers but reports an empty program list
// instead of the two dual-track programs.
AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::gapRunningGapAnswers() const
{
    const bool tracksApart = hidesTwoTrackPages();
    return {QCoreApplication::translate("AvailableDisplayboards", "Gap + Running + Gap"), QStringLiteral("1"),
            sampleText(9, raceTimePrecision(), isTimeWithoutPoint()), PageProtocol::dynamicKind(),
            tracksApart ? PageProtocol::programTypes({})
                        : PageProtocol::programTypes(
                              {RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram})};
}

// Fills exactly three columns in both branches, so a longer old bib leaves no digits behind. Bib 7
// is printed as two blanks and a 7; a number above WidestThreeDigitBib becomes three dashes.
void AvailableDisplayboards::writeThreeDigitBib(uint line, const boost::optional<uint>& bibNumber)
{
    // A missing bib and bib 0 are treated alike: both are replaced by NoBib before the width
    // comparison.
    const uint bib = bibNumber && *bibNumber != 0 ? *bibNumber : PageProtocol::NoBib;
    if (bib <= PageProtocol::WidestThreeDigitBib)
        tab_printf(BoardFrames::textPosition(line, 0), "%3u", bib);
    else
        tab_printf(BoardFrames::textPosition(line, 0), "---");
}

// Writes nine characters in either branch: four blanks, the number right-aligned in four places,
// and one blank. Bib 42 gives six blanks, 42 and a blank. A missing, zero or too wide bib, or a
// caller asking for a blank, gives nine blanks instead of dashes.
void AvailableDisplayboards::writeFourPlaceBib(uint line, const boost::optional<uint>& bibNumber, bool blank)
{
    if (!blank && bibNumber && *bibNumber != 0 && *bibNumber <= PageProtocol::WidestFourDigitBib)
        tab_printf(BoardFrames::textPosition(line, 0), "    %4.1u ", *bibNumber);
    else
        tab_printf(BoardFrames::textPosition(line, 0), "%s", PanneroBlanks9);
}

// Answers false outside the show-jumping program, without an events model or without a bib. These
// tests must stay ahead of the search, which dereferences both the model and the bib.
bool AvailableDisplayboards::isEliminatedRider(const DisplayboardCommand& command)
{
    EventsListModelEx* events = eventsModel();
    if (raceProgramType() != RaceParameters::ShowJumpingProgram || !events || !command.bibNumber)
        return false;
    return EventSearch(*events, race()).isStartFlag31(*command.bibNumber, command.run, command.event, nullptr);
}

// Draws bib and time in two steps, with the elimination check between them. showAthleteTime comes
// first because its time and result decide whether there is an athlete to show; the bib itself is
// taken from the command, not from the result.
void AvailableDisplayboards::renderNumTime(const DisplayboardCommand& command, uint line, bool releasesHold)
{
    const NumTimeField field = numTimeField();
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, field.column, field.format, &result, nullptr, nullptr, nullptr);
    // Either sign is enough: an athlete who has no time yet still counts through a nonzero bib in
    // the result, so the bib is drawn next to an empty time.
    const bool holdsAthlete = time || result.bibNumber != 0;
    if (holdsAthlete) {
        writeThreeDigitBib(line, command.bibNumber);
    } else {
        if (releasesHold)
            endChannelHold();
        clearShortLine(line);
    }
    // The elimination text starts at column 3, right after the bib, and takes the place of the
    // time. Returning here keeps the time field from being written over it.
    if (isEliminatedRider(command)) {
        const QString eliminated = QCoreApplication::translate("AvailableDisplayboards", " Elim.");
        tab_printf(BoardFrames::textPosition(line, 3), "%s", eliminated.toUtf8().constData());
        return;
    }
    if (holdsAthlete) {
        writeTextField(BoardFrames::textPosition(line, field.column), time, field.format, raceTimePrecision(), '\0',
                       boost::none);
    } else {
        if (releasesHold)
            endChannelHold();
        tab_printf(BoardFrames::textPosition(line, 3), "%s", PanneroBlanks9);
    }
}

// Shows the penalty in the field where renderNumTime puts the time, marked with a letter. The bib
// columns are not touched.
void AvailableDisplayboards::renderNumTimePenalty(const DisplayboardCommand& command, uint line)
{
    const NumTimeField field = numTimeField();
    qint64 penalty = 0;
    // Starts as the race's precision and is passed by pointer, so showAthleteTime can replace it
    // for the penalty. Use this variable for the field, not raceTimePrecision().
    uint precision = raceTimePrecision();
    Result result;
    showAthleteTime(command, nullptr, 1, line, field.column, field.format, &result, &penalty, &precision, nullptr);
    const QString letter = QCoreApplication::translate("AvailableDisplayboards", "P", "Penalty");
    // An empty translation would make at(0) invalid, so it is turned into '\0', the value other
    // renderers pass when they want no letter. toLatin1 also gives 0 for a character outside
    // Latin-1.
    writeTextField(BoardFrames::textPosition(line, field.column), penalty, field.format, precision,
                   letter.isEmpty() ? '\0' : letter.at(0).toLatin1(), boost::none);
}

void AvailableDisplayboards::renderPointTime(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    qint64 penalty = 0;
    Result result;
    showAthleteTime(command, &time, 1, line, 3, PanneroSixCharacters, &result, &penalty, nullptr, nullptr);
    // The penalty is held in ticks and shown as whole seconds, cut to two digits to fit columns 0
    // and 1: 12 seconds print as 12, and 104 seconds as a blank and 4. Parts of a second are
    // dropped by the integer division.
    tab_printf(BoardFrames::textPosition(line, 0), "%2d", int((penalty / TicksPerSecond) % 100));
    writeTextField(BoardFrames::textPosition(line, 3), time, PanneroSixCharacters, raceTimePrecision(), '\0',
                   boost::none);
}

// showAthleteTime runs first because its outcome decides the left half: rank and number are added
// if there is a time or a bib, otherwise the channel hold is ended and the whole long line is
// blanked, including the time's half.
void AvailableDisplayboards::renderRankNumTime(const DisplayboardCommand& command, uint line)
{
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 0, line, PanneroRightHalf, boost::none, &result, nullptr, nullptr, nullptr);
    if (time || result.bibNumber != 0) {
        pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0,
                          false, true);
    } else {
        endChannelHold();
        clearLongLine(line);
    }
}

void AvailableDisplayboards::writeAthleteNameLeft(const DisplayboardCommand& command, uint line)
{
    getAthleteName(0, command.bibNumber, command.run, int(line * 3), 1, DisplayboardCommand::PANNERO_TEXT_BOARD, 0,
                   0, 0, int(PanneroRightHalf), 0, false, 0, 0, nullptr, command.displayMode == Qiv3Enum::SHOW_GROUP);
}

// Chooses how much to wipe. Short clears the short line and stops; the two long widths clear the
// long line, and LongWithName also invalidates it, which the page that draws athlete names asks
// for.
void AvailableDisplayboards::blankPanneroLine(uint line, PanneroWidth width)
{
    if (width == PanneroWidth::Short) {
        clearShortLine(line);
        return;
    }
    clearLongLine(line);
    if (width == PanneroWidth::LongWithName)
        invalidateLines(line, true, false, false);
}

// The channel is reset before the line is blanked so that the blank is written last. This reset
// ignores track statuses, unlike applyGapStopRule.
void AvailableDisplayboards::clearTrackOneLine(uint line, PanneroWidth width)
{
    resetBoard(int(PageProtocol::TrackOneChannel));
    blankPanneroLine(line, width);
}

// Starts the periodic redraw of a line or, if there was nothing to arm, leaves the line empty and
// the channel reset. The same channel is used for arming and for resetting, so a page on track two
// must pass its own channel and cyclic event together, as pageRunningTimeTrack2 does.
void AvailableDisplayboards::startRefreshOrBlank(const DisplayboardCommand& command, uint line,
                                                 void (CyclicDisplayboard::*refresher)(uint), uint column,
                                                 PanneroWidth width, uint channel, uint cyclicEvent)
{
    const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                                         LineRefresher::of(this, refresher), column, channel, cyclicEvent, true);
    if (armed != NothingToRefresh)
        return;
    resetBoard(int(channel));
    blankPanneroLine(line, width);
}

// Each board looks at the opposite track's status, and the effects differ: board 0 resets channel
// one, board 1 resets both channels. For example, board 0 with status2 of 2 resets channel one,
// while an unset status2 or 1 leaves the refresh running. Other board indexes do nothing.
void AvailableDisplayboards::applyGapStopRule(const DisplayboardCommand& command)
{
    if (command.boardIndex == 0 && panneroStatusOfOtherTrack(command.status2)) {
        resetBoard(int(PageProtocol::TrackOneChannel));
    } else if (command.boardIndex == 1 && panneroStatusOfOtherTrack(command.status1)) {
        resetBoard(int(PageProtocol::TrackOneChannel));
        resetBoard(int(PageProtocol::TrackTwoChannel));
    }
}

// Looks up both tracks' times, compares them and writes the difference. No gap is assumed: the
// optional stays unset unless compareTime fills it, and then the line is blanked so that an
// earlier gap does not linger.
void AvailableDisplayboards::showGapLine(const DisplayboardCommand& command, uint line)
{
    const auto trackTime = [&](const boost::optional<uint>& bibNumber) {
        // showAthleteTime reads the athlete from bibNumber, so each lookup works on a copy of the
        // command with that track's bib put in. The caller's command stays unchanged for the
        // second lookup.
        DisplayboardCommand track = command;
        track.bibNumber = bibNumber;
        boost::optional<qint64> time;
        showAthleteTime(track, &time, 1, line, 0, PanneroNineCharacters, nullptr, nullptr, nullptr, nullptr);
        return time;
    };
    const boost::optional<qint64> first = trackTime(command.bibNumber1);
    const boost::optional<qint64> second = trackTime(command.bibNumber2);
    boost::optional<qint64> gap;
    DateTime::compareTime(first, second, &gap);
    if (!gap) {
        clearShortLine(line);
        return;
    }
    // Passes '+' where the other time fields pass '\0', and uses the full nine characters from
    // column 0.
    writeTextField(BoardFrames::textPosition(line, 0), gap, PanneroNineCharacters, raceTimePrecision(), '+',
                   boost::none);
}

QVariant AvailableDisplayboards::pageNumTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::numTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        renderNumTime(command, line);
        break;
    // This code shows the penalty, while SHOW_JUMPING_TIME_2 is drawn above like an ordinary time.
    case DisplayboardCommand::SHOW_JUMPING_TIME:
        renderNumTimePenalty(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        PageProtocol::applyTrackOneStopRule(*this, command);
        clearShortLine(line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Has to run before the bib is written: if nothing can be armed it blanks the short line,
        // which would wipe the bib. In this order the bib stays visible either way.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextNumTime, 0, PanneroWidth::Short);
        // A group has no single bib, so the three bib columns are overwritten with blanks.
        if (command.displayMode == Qiv3Enum::SHOW_GROUP)
            tab_printf(BoardFrames::textPosition(line, 0), "   ");
        else
            writeThreeDigitBib(line, command.bibNumber);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        PageProtocol::applyTrackOneStopRule(*this, command);
        break;
    default:
        break;
    }
    return {};
}

// Queries are answered on board index 0 but drawing commands are obeyed on board index 1. That
// split is why boardSetZeroAnswer cannot be used here: it would swallow the commands for board 1.
QVariant AvailableDisplayboards::pageRunningTimeTrack2(const DisplayboardCommand& command, uint line)
{
    if (isPanneroQuery(command.code))
        return command.boardIndex == 0 ? panneroAnswer(command.code, runningTimeTrack2Answers()) : QVariant();
    if (command.boardIndex != 1)
        return {};
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_JUMPING_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        showAthleteTime(command, nullptr, 0, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Track two's channel and cyclic event are named explicitly so that starting or failing to
        // start here does not disturb track one's refresh.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextRunningTime2, 0, PanneroWidth::Short,
                            PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent);
        break;
    default:
        serveTrackTwoStop(command, line);
        break;
    }
    return {};
}

// Handles the codes that end or wipe track two's line and returns whether the code was one of
// them. A plain reset is unconditional; a clear blanks the line even when the status leaves the
// channel running.
bool AvailableDisplayboards::serveTrackTwoStop(const DisplayboardCommand& command, uint line)
{
    switch (command.code) {
    case DisplayboardCommand::RESET_RUNNING:
        resetBoard(int(PageProtocol::TrackTwoChannel));
        return true;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
    case DisplayboardCommand::CLEAR_NO_NAME:
        if (panneroStatusOfOtherTrack(command.status2))
            resetBoard(int(PageProtocol::TrackTwoChannel));
        clearShortLine(line);
        return true;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        if (panneroStatusOfOtherTrack(command.status1))
            resetBoard(int(PageProtocol::TrackTwoChannel));
        return true;
    default:
        return false;
    }
}

// Takes the command by value because one case changes its display mode; the caller's command must
// not be altered.
QVariant AvailableDisplayboards::pageTimeSplitLapText(DisplayboardCommand command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::timeSplitLapAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME_2:
        // SHOW_TIME_2 means the lap time on this page. The mode has to be set before falling
        // through, as the shared call below reads it from the command; SHOW_TIME_3 keeps the mode
        // it came with.
        command.displayMode = Qiv3Enum::SHOW_LAP;
        [[fallthrough]];
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_3:
        showAthleteTime(command, nullptr, 0, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Short);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextRunningTime, 0, PanneroWidth::Short);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// Keeps the name in the left half and the time from column 9. On a start the name is drawn after
// startRefreshOrBlank, because a start that arms nothing blanks and invalidates the whole line,
// name included.
QVariant AvailableDisplayboards::pageNameTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::nameTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        showAthleteTime(command, nullptr, 0, line, PanneroRightHalf, boost::none, nullptr, nullptr, nullptr,
                        nullptr);
        writeAthleteNameLeft(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::LongWithName);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Leaving early keeps both the line and the channel as they are, so a result already on
        // the board is not replaced by a running time.
        if (isStoppedAtFirstArrival())
            break;
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextNameTime, PanneroRightHalf,
                            PanneroWidth::LongWithName);
        writeAthleteNameLeft(command, line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// The refresh starts at column 0, not at the time's column 3, since the refresher is given the
// whole short line with the points in front.
QVariant AvailableDisplayboards::pagePointTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::pointTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderPointTime(command, line);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_DUAL_LANES:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Short);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextPointTime, 0, PanneroWidth::Short);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// Uses the Long width for blanking, without the extra invalidation of the name page, because no
// athlete name is drawn here. The jumping codes update the right half and leave rank and number
// standing.
QVariant AvailableDisplayboards::pageRankNumTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::rankNumTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        renderRankNumTime(command, line);
        break;
    case DisplayboardCommand::SHOW_JUMPING_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        showAthleteTime(command, nullptr, 0, line, PanneroRightHalf, boost::none, nullptr, nullptr, nullptr,
                        nullptr);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Long);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        if (isStoppedAtFirstArrival())
            break;
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextRankNumTime, PanneroRightHalf,
                            PanneroWidth::Long);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    default:
        break;
    }
    return {};
}

// Draws rank and number for SHOW_TIME, and the bib without a rank while an athlete is announced or
// running. With no refresh armed there is no channel to reset, so the clear cases just blank the
// line and a stop needs no case.
QVariant AvailableDisplayboards::pageRankNum(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::rankNumAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME:
        pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0,
                          false, true);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        writeFourPlaceBib(line, command.bibNumber, false);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // In group mode the blank flag is set, so the start wipes the bib instead of showing one
        // member's number.
        writeFourPlaceBib(line, command.bibNumber, command.displayMode == Qiv3Enum::SHOW_GROUP);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearShortLine(line);
        break;
    default:
        break;
    }
    return {};
}

// Does not filter on board index: queries are answered for each board, and applyGapStopRule needs
// to see commands from boards 0 and 1 to tell the tracks apart.
QVariant AvailableDisplayboards::pageGapRunningGap(const DisplayboardCommand& command, uint line)
{
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, gapRunningGapAnswers());
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_TIME_3:
    case DisplayboardCommand::SHOW_TIME_HALF:
        showGapLine(command, line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
    // Blanks the line without touching the channel, so an armed gap refresh goes on.
    // CLEAR_DUAL_LANES below resets it unconditionally, while CLEAR and CLEAR_ATHLETE ask the stop
    // rule.
    case DisplayboardCommand::CLEAR_TRACK:
        clearShortLine(line);
        break;
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        clearTrackOneLine(line, PanneroWidth::Short);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        applyGapStopRule(command);
        clearShortLine(line);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        applyGapStopRule(command);
        break;
    case DisplayboardCommand::START_RUNNING_TIME: {
        RunningRace* running = race();
        const DualLanes* dual = dualLanesOf(running);
        // A run that is no duel has no gap to show.
        const bool raced = dual && dual->isShowGap(int(command.run));
        // Beginning with NothingToRefresh lets a run without a gap, a disabled gap and a failed
        // arming share one path below that blanks the line.
        uint armed = NothingToRefresh;
        // The order matters: raced is tested first, so the race is asked about its gap setting
        // after dual lanes have been found for it.
        if (raced && running->isGapEnabled())
            armed = runCyclicFunction(command, DisplayboardCommand::BOARD_TYPE_NOT_SET, line,
                                      LineRefresher::of(this, &CyclicDisplayboard::refreshDualGapRunningGap), 0,
                                      PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        if (armed == NothingToRefresh)
            clearShortLine(line);
        break;
    }
    default:
        break;
    }
    return {};
}

} // namespace Kx::Qiv3::UI
