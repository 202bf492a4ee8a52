/*
 * Draws two graphic pages on which the two tracks of a dual-lane race share one band, each in its
 * own half. Both page functions first settle the graphic board type, then answer queries on board
 * set 0, and only then switch on the command code to draw, start, stop or clear. The half of a
 * track is worked out on each call from the two statuses in the command, so the layout itself is
 * not stored. What does outlast a command is the line cache of the names, keyed by line and half,
 * and the refresher that redraws running times.
 */
#include "core/datetime.h"
#include "core/dtenum.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/pages/graphicband.h"
#include "displayboard/pages/pageprotocol.h"
#include "displayboard/pages/twotrackstatus.h"
#include "events/duallanes.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

// The graphic pages of the two tracks side by side over two modules: each
// track's number, name and time with the winner and the gap, and each
// track's lap, colour and rank.

namespace Kx::Qiv3::UI {

namespace {

using namespace TwoTrackStatus;
using namespace GraphicBand;

// One module per track: the left half starts at 0 and the right half at this width, so HalfWidth -
// x turns the start of one half into the start of the other.
constexpr int HalfWidth = BoardGeometry::GridModuleWidth;
// Inside a half: the time's indent below the number, the name beside it.
constexpr int HalfTimeX = 8;
constexpr int HalfNameX = NumberLabelX;
// The rest of the half from the name's start, so a name held to this width ends where the other
// track's half begins.
constexpr int HalfNameWidth = HalfWidth - HalfNameX;
// Inside a half of the lap page: the time below the lap.
constexpr int LapTimeX = TimeBelowX;
// A track's status in a command before its athlete starts.
constexpr uint TrackIdle = 0;
// The colour name fits in five characters.
constexpr int ColorNameLength = 5;
// Length of the sample for one half; the sample query joins two of them.
constexpr uint HalfSampleLength = 14;

// Board set 1 stands for the blue track. Set 0 and any higher index give red, so both pages turn
// away sets above 1 before they ask.
uint trackOfBoardSet(uint boardIndex)
{
    return boardIndex == 1 ? BlueTrack : RedTrack;
}

// The reference points into the command passed in, so it must not outlive that command. An unset
// bib means the command names no athlete for the track.
const boost::optional<uint>& bibOfTrack(const DisplayboardCommand& command, uint track)
{
    return track == RedTrack ? command.bibNumber1 : command.bibNumber2;
}

// Cuts on the right and pads on the left, so the result has exactly five characters: "Yellow"
// becomes "Yello" and "Red" becomes "  Red". The fixed length lets a new name cover an old one.
QString fittedColorName(const QString& name)
{
    return name.left(ColorNameLength).rightJustified(ColorNameLength, QLatin1Char(' '));
}

// The translated format with each "%5.5s" in turn replaced by a colour name.
QString withColorNames(QString format, const QString& first, const QString& second)
{
    // Must match the field in the translated text character for character, or the name is not put
    // in.
    const QString field = QStringLiteral("%5.5s");
    for (const QString& name : {first, second}) {
        const int at = format.indexOf(field);
        // A translation with fewer than two fields keeps its text and drops the names left over.
        if (at < 0)
            break;
        // The first field is gone after this step, so the next search finds the second one.
        format.replace(at, field.size(), fittedColorName(name));
    }
    return format;
}

// Whether the command says that neither track has started yet: the program
// fills both statuses once its tracks are armed.
bool areTracksIdle(const DisplayboardCommand& command)
{
    const auto idle = [](const boost::optional<uint>& status) { return status && *status == TrackIdle; };
    // A mixed pair, one status unset and the other zero, does not count as idle: the tracks must
    // be both unset or both zero.
    const bool bothUnset = !command.status1 && !command.status2;
    return bothUnset || (idle(command.status1) && idle(command.status2));
}

} // namespace

// --- What the two pages share ---

bool AvailableDisplayboards::isThirdTimeLineShown(const DisplayboardCommand& command) const
{
    // Without a display mode, or while a forerunner is shown, the third time is left out whatever
    // the run is.
    if (command.displayMode == Qiv3Enum::NO_DISPLAY_MODE || command.displayMode == Qiv3Enum::SHOW_FORERUNNER)
        return false;
    if (command.run <= 1)
        return true;
    const RunningRace* open = race();
    if (!open)
        return false;
    // Looks for an earlier run that getRunsForTotal answers with zero or false. In run 3 it checks
    // runs 1 and 2, and one such run is enough to show the line; if both pass, it stays hidden.
    for (uint run = 1; run < command.run; ++run) {
        if (!open->getRunsForTotal(int(run)))
            return true;
    }
    return false;
}

// Two halves cannot hold four tracks, so the dual timer in its four-track configuration is offered
// none of these pages. The program lists of the text pages ask this too.
bool AvailableDisplayboards::hidesTwoTrackPages() const
{
    const DualLanes* lanes = dualLanesOf(race());
    return raceProgramType() == RaceParameters::DualTimerProgram && lanes && lanes->isFourTrackConfiguration();
}

bool AvailableDisplayboards::isDualTimerRally() const
{
    if (raceProgramType() != RaceParameters::DualTimerProgram)
        return false;
    // The dual timer keeps its configuration as a property of its own.
    const TimingProgram* program = programOfRace(race());
    return program && program->property("configuration").toInt() == DTEnum::CONFIGURATIONE_RALLY;
}

// Read from the dual lanes and true only in the parallel slalom, unlike the rally of the dual
// timer above. It decides whether a tie is written as SAMETIME.
bool AvailableDisplayboards::isSlalomRally() const
{
    const DualLanes* lanes = dualLanesOf(race());
    return raceProgramType() == RaceParameters::ParallelSlalomProgram && lanes && lanes->isRallyConfiguration();
}

// Start of the track's half, either 0 or HalfWidth. With blue on the left, red gets HalfWidth and
// blue gets 0.
int AvailableDisplayboards::trackHalfX(uint track, const DisplayboardCommand& command) const
{
    uint left = getDisplayTrack(command.status1, command.status2);
    // Whatever getDisplayTrack returns other than blue counts as red. Without this, an answer that
    // is neither track would put both tracks in the right half, one over the other.
    if (left != BlueTrack)
        left = RedTrack;
    return track == left ? 0 : HalfWidth;
}

int AvailableDisplayboards::halfNameKey(uint line, int x)
{
    return int(line * 3) + (x == 0 ? 0 : 1);
}

// Needed whenever the names must be drawn again, since a cached entry would still describe text
// that is no longer on the board or no longer valid.
void AvailableDisplayboards::dropHalfNames(uint line)
{
    lineCacheRemove(halfNameKey(line, 0));
    lineCacheRemove(halfNameKey(line, HalfWidth));
}

// --- "Num Name Time R&B" (id 30) ---

QVariant AvailableDisplayboards::numNameTimeTwoTracksAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_LINES:
        return QStringLiteral("2");
    case DisplayboardCommand::GET_NAME:
        return tr("Num Name Time R&B");
    case DisplayboardCommand::GET_SAMPLE:
        // The translated text serves as the format, so each translation has to keep both %c
        // fields, which take the letters of track 0 and track 1 in that order.
        return QString::asprintf(tr("Number Name %c  Number Name %c").toUtf8().constData(), trackColorLetter(0),
                                 trackColorLetter(1));
    case DisplayboardCommand::GET_KIND:
        return PageProtocol::dynamicKind();
    case DisplayboardCommand::GET_SAMPLE_2:
        return sampleText(HalfSampleLength, raceTimePrecision(), false)
               + sampleText(HalfSampleLength, raceTimePrecision(), false);
    case DisplayboardCommand::GET_PROGRAMS:
        // An empty list, not an empty answer, tells the caller that no program may use the page.
        if (hidesTwoTrackPages())
            return QVariantList();
        return PageProtocol::programTypes({RaceParameters::ParallelSlalomProgram, RaceParameters::DualTimerProgram});
    default:
        return {};
    }
}

// Writes number and name of both tracks in the upper row, whichever board set sent the command, so
// the heads follow a change of sides.
void AvailableDisplayboards::drawTrackHeads(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    for (const uint track : {RedTrack, BlueTrack}) {
        const int x = trackHalfX(track, command);
        const boost::optional<uint>& bib = bibOfTrack(command, track);
        // The digits take three places whatever the bib is: 7 gives two spaces and a 7. An unset
        // bib or one above WidestThreeDigitBib gives three spaces, which keeps the name in its
        // place.
        const QString digits = bib && *bib <= PageProtocol::WidestThreeDigitBib
                                   ? QString::asprintf("ÿ%3.1u", *bib)
                                   : QStringLiteral("ÿ   ");
        drawBandText(type, x, y, DrawOperation, LabelFont, tr("N", "Number") + digits);
        getAthleteName(command.displayMode, bib, command.run, halfNameKey(line, x), LabelFont, type, x + HalfNameX, 0,
                       x + HalfNameX, HalfNameWidth, 0, true, HalfNameWidth, BlankOperation, nullptr, false);
    }
}

// Clears the lower row over both halves first, so a track without a time is left blank instead of
// keeping an old result or a winner label.
void AvailableDisplayboards::writeTrackTimes(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    tab_g_resetrect(int(type), 0, y + HalfRow, WholeBandWidth, HalfRow, BlankOperation);
    for (const uint track : {RedTrack, BlueTrack}) {
        const boost::optional<qint64> time = trackTimeOf(command, line, bibOfTrack(command, track));
        if (time)
            writeField(type, trackHalfX(track, command) + HalfTimeX, y + HalfRow, BlankOperation, raceTimePrecision(),
                       LabelFont, 0, *time, '\0', false);
    }
}

// Compares the two tracks once both have a time; until then it falls back to the plain times. A
// negative comparison puts the label in red's half and the gap in blue's, a positive one the other
// way round.
void AvailableDisplayboards::renderTrackWinner(const DisplayboardCommand& command, uint line)
{
    const boost::optional<qint64> red = trackTimeOf(command, line, command.bibNumber1);
    const boost::optional<qint64> blue = trackTimeOf(command, line, command.bibNumber2);
    if (!red || !blue) {
        writeTrackTimes(command, line);
        return;
    }
    const uint type = command.boardType;
    const int y = bandTop(line) + HalfRow;
    qint64 gap = 0;
    const int comparison = DateTime::compareTime(*red, *blue, &gap);
    if (comparison != 0) {
        const uint winner = comparison < 0 ? RedTrack : BlueTrack;
        const uint loser = comparison < 0 ? BlueTrack : RedTrack;
        drawBandText(type, trackHalfX(winner, command) + HalfTimeX, y, BlankOperation, LabelFont, tr(" Winner  "));
        // The loser's own time gives way to the gap, written with a plus sign.
        writeField(type, trackHalfX(loser, command) + HalfTimeX, y, BlankOperation, raceTimePrecision(), LabelFont, 0,
                   gap, '+', false);
        return;
    }
    // On a tie there is no winner to name. Outside the slalom rally both equal times are simply
    // shown.
    if (!isSlalomRally()) {
        writeTrackTimes(command, line);
        return;
    }
    // Both halves are cleared before the one label goes into the right half, so neither track's
    // earlier time stays beside it.
    tab_g_resetrect(int(type), 0, y, WholeBandWidth, HalfRow, BlankOperation);
    drawBandText(type, HalfWidth + HalfTimeX, y, BlankOperation, LabelFont, tr("SAMETIME"));
}

void AvailableDisplayboards::renderNumNameTimeTwoTracks(const DisplayboardCommand& command, uint line)
{
    // Before the tracks start, a result line shows the times as they stand.
    const bool idle = areTracksIdle(command);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        drawTrackHeads(command, line);
        return;
    case DisplayboardCommand::SHOW_TIME_3:
        // Once the tracks have started, the third time is shown only if the run and display mode
        // allow it; otherwise the row is left as it is.
        if (idle || isThirdTimeLineShown(command))
            writeTrackTimes(command, line);
        return;
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_HALF:
        if (idle)
            writeTrackTimes(command, line);
        else
            renderTrackWinner(command, line);
        return;
    // SHOW_TIME_2 ends here: it shows both times and is never turned into winner and gap.
    default:
        writeTrackTimes(command, line);
        return;
    }
}

// Arms the refresher, clears just as much of the band as its state allows, then draws both heads.
// The clearing has to come first, because it may wipe the upper row in which the heads stand.
void AvailableDisplayboards::startNumNameTimeTwoTracks(const DisplayboardCommand& command, uint line)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    const int x = trackHalfX(trackOfBoardSet(command.boardIndex), command);
    if (!armTrackRefresh(command, line, &CyclicDisplayboard::refreshTwoTrackNameTime, false)) {
        tab_g_resetrect(int(type), x, y, HalfWidth, BoardGeometry::GridRowHeight, BlankOperation);
        // The name has just been erased with the rest of the half. Its cache entry goes too, so
        // that drawTrackHeads writes it again.
        lineCacheRemove(halfNameKey(line, x));
    } else if (isSoftwareTimerIdle(command.boardIndex)) {
        // With this board set's timer idle, no result has to be kept and the lower row is cleared
        // for both tracks.
        tab_g_resetrect(int(type), 0, y + HalfRow, WholeBandWidth, HalfRow, BlankOperation);
    } else {
        // The other track's result still holds its half.
        tab_g_resetrect(int(type), x, y + HalfRow, HalfWidth, HalfRow, BlankOperation);
    }
    drawTrackHeads(command, line);
}

void AvailableDisplayboards::stopTwoTrackRefresh(const DisplayboardCommand& command)
{
    // One refresher draws both tracks: it runs on while the other track does.
    if (!isAboutOtherTrack(command, command.boardIndex == 1))
        resetBoard(int(PageProtocol::TrackOneChannel));
}

// Takes the command by value because the board type is replaced before the helpers read it.
// Queries return before anything is drawn or dropped from the cache.
QVariant AvailableDisplayboards::pageNumNameTimeTwoTracks(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    // Answered ahead of the other queries, since numNameTimeTwoTracksAnswer has no case for the
    // board type and would return an empty value.
    if (command.boardIndex == 0 && command.code == DisplayboardCommand::GET_BOARD_TYPE)
        return peloraOrZintel(command.boardType);
    if (command.boardIndex == 0 && isPanneroQuery(command.code))
        return numNameTimeTwoTracksAnswer(command.code);
    // A query on board set 1 gets an empty answer, so the page describes itself only once, through
    // set 0.
    if (command.boardIndex > 1 || isPanneroQuery(command.code))
        return {};
    // The rally of the dual timer names every run's athletes anew.
    if (isDualTimerRally())
        dropHalfNames(line);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_TIME_HALF:
    case DisplayboardCommand::SHOW_TIME_3:
        renderNumNameTimeTwoTracks(command, line);
        return {};
    case DisplayboardCommand::START_RUNNING_TIME:
        startNumNameTimeTwoTracks(command, line);
        return {};
    case DisplayboardCommand::STOP_RUNNING_TIME:
        stopTwoTrackRefresh(command);
        return {};
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        stopTwoTrackRefresh(command);
        // This command ends both tracks, so the whole band and both cached names go, while the
        // plain clear below touches one half.
        blankWholeBand(command.boardType, line);
        dropHalfNames(line);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE: {
        stopTwoTrackRefresh(command);
        // The other track's number, name and time stay in their half.
        const int x = trackHalfX(trackOfBoardSet(command.boardIndex), command);
        tab_g_resetrect(int(command.boardType), x, bandTop(line), HalfWidth, BoardGeometry::GridRowHeight,
                        BlankOperation);
        lineCacheRemove(halfNameKey(line, x));
        return {};
    }
    default:
        return {};
    }
}

// --- "Lap %c&%c track" (id 31) ---

QVariant AvailableDisplayboards::lapTwoTracksAnswer(uint code) const
{
    switch (code) {
    case DisplayboardCommand::GET_BOARD_TYPE:
        return QStringLiteral("Pelora");
    case DisplayboardCommand::GET_NAME:
        return QString::asprintf(tr("Lap %c&%c track").toUtf8().constData(), trackColorLetter(0),
                                 trackColorLetter(1));
    case DisplayboardCommand::GET_SAMPLE:
        return withColorNames(tr("Lap %5.5s Track & Lap %5.5s Track"), trackColorName(0), trackColorName(1));
    default:
        // The lines, kind, programs and second sample are the same as on the name page; only the
        // answers above differ.
        return numNameTimeTwoTracksAnswer(code);
    }
}

// The colour follows the board set while x follows the side, so the name stays with its track when
// the halves are swapped.
void AvailableDisplayboards::drawLapHead(const DisplayboardCommand& command, uint line, int x, uint operation)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    drawBandText(type, x + HalfNameX, y, operation, LabelFont, fittedColorName(trackColorName(command.boardIndex)));
}

// Draws one track's lap time and rank, then renews the other track's rank, which this time may
// have changed.
void AvailableDisplayboards::renderLapTrack(const DisplayboardCommand& command, uint line, int x)
{
    const uint type = command.boardType;
    const int y = bandTop(line);
    drawLapHead(command, line, x, DrawOperation);
    const boost::optional<qint64> time = trackTimeOf(command, line, command.bibNumber);
    if (!time) {
        // Without a time there is nothing to hold on the board, so the hold of this set is ended
        // and the row blanked.
        endBoardSetHold(command.boardIndex);
        tab_g_resetrect(int(type), x, y + HalfRow, HalfWidth, HalfRow, BlankOperation);
    } else {
        writeField(type, x + LapTimeX, y + HalfRow, BlankOperation, raceTimePrecision(), LabelFont, 0, *time, '\0',
                   false);
    }
    drawBandText(type, x, y, DrawOperation, LabelFont, lookedUpRankLabel(command));
    const uint otherTrack = command.boardIndex == 1 ? RedTrack : BlueTrack;
    // Set 1 is blue, so its other track is red with status1; set 0 looks at status2.
    const boost::optional<uint>& otherStatus = command.boardIndex == 1 ? command.status1 : command.status2;
    if (otherStatus && *otherStatus == uint(DualLanes::TrackStopped)) {
        // lookedUpRankLabel takes its athlete from the command, so a copy with the other track's
        // bib gets that athlete's rank and leaves the original alone.
        DisplayboardCommand other = command;
        other.bibNumber = bibOfTrack(command, otherTrack);
        // HalfWidth - x is the other half: 0 gives HalfWidth, and HalfWidth gives 0.
        drawBandText(type, HalfWidth - x, y, DrawOperation, LabelFont, lookedUpRankLabel(other));
    }
}

QVariant AvailableDisplayboards::pageLapTwoTracksWide(DisplayboardCommand command, uint line)
{
    command.boardType = graphicBoardType(command);
    if (command.boardIndex == 0 && isPanneroQuery(command.code))
        return lapTwoTracksAnswer(command.code);
    if (command.boardIndex > 1 || isPanneroQuery(command.code))
        return {};
    const uint type = command.boardType;
    const int y = bandTop(line);
    // Each board set draws its own track's half.
    const int x = trackHalfX(trackOfBoardSet(command.boardIndex), command);
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        // A new athlete must not inherit the rank or time of the last one. A start enters at the
        // next case and leaves both standing.
        tab_g_resetrect(int(type), x + RankDigitsX, y, RankDigitsWidth, HalfRow, BlankOperation);
        tab_g_resetrect(int(type), x, y + HalfRow, HalfWidth, HalfRow, BlankOperation);
        [[fallthrough]];
    case DisplayboardCommand::START_RUNNING_TIME:
        drawBandText(type, x, y, DrawOperation, LabelFont, tr("L", "Lap") + QStringLiteral("ÿ"));
        drawLapHead(command, line, x, BlankOperation);
        return {};
    case DisplayboardCommand::SHOW_TIME:
        renderLapTrack(command, line, x);
        return {};
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        tab_g_resetrect(int(type), x, y, HalfWidth, BoardGeometry::GridRowHeight, BlankOperation);
        return {};
    case DisplayboardCommand::CLEAR_DUAL_LANES:
        // Each board set resets its own channel here, unlike the name page, where one refresher
        // serves both tracks.
        resetBoard(int(command.boardIndex == 1 ? PageProtocol::TrackTwoChannel : PageProtocol::TrackOneChannel));
        blankWholeBand(type, line);
        return {};
    case DisplayboardCommand::CLEAR_TRACK:
        // Clears the lower row of both halves and keeps the lap labels and colours above it.
        tab_g_resetrect(int(type), 0, y + HalfRow, WholeBandWidth, HalfRow, BlankOperation);
        return {};
    default:
        return {};
    }
}

} // namespace Kx::Qiv3::UI
