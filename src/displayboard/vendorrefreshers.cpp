/*
 * Redraws the running time on boards that each expect their own line layout. A refresher is called
 * with a board address, returns without drawing while the track it follows has no running time
 * shown, and otherwise passes the time from addressTime to the line builder of that board. The
 * ALGE speed-track line is the exception: it computes both times itself from the start events of
 * the dual-lane program. Some refreshers also wait for a hold timer to run out, so that a held
 * result is not overwritten.
 */
#include "displayboard/cyclicdisplayboard.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/duallanes.h"
#include "events/showjumpingrounds.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <cstdio>

namespace Kx::Qiv3::UI {

namespace {

// The swimming boards show ten lines, one per place.
constexpr uint Osm6Lines = 10;
constexpr int Osm6TextBuffer = 32;
// The time-format word of a swimming board's running time: three
// characters before the precision code.
constexpr uint Osm6RunningWord = 0x300;
constexpr uint Osm6TenThousandths = 5;
constexpr uint Osm6OneDecimal = 3;
constexpr uint Osm6NoDecimal = 4;
// The Gemini display's mode: the precision code its time shows.
constexpr uint GeminiTenThousandths = 5;
constexpr uint GeminiOneDecimal = 3;
constexpr uint GeminiNoDecimal = 4;
// Compared with raceTimePrecision(), so it belongs to the race setting; the codes above are what
// goes to the boards. The equal number 5 does not make them interchangeable.
constexpr uint VendorTenThousandthsPrecision = 5;
constexpr char VendorFinalSecondTrackFormat = 'A';
constexpr char GeminiRunningCharacter = 'R';
constexpr char GeminiStoppedCharacter = 'S';
constexpr char TelecronRunningCharacter = '0';
constexpr char TelecronFinalCharacter = '1';
// Indexes the bibs and start events of the track state as well as the local shown and tracks
// arrays, so all of them must keep red first.
constexpr int RedTrack = 0;
constexpr int BlueTrack = 1;

// The format must take an unsigned number and then a string. Digit 3 and time "12.3" with "%01u
// %s" give "3   12.3". Text beyond 31 characters is cut, and the returned array owns its copy, so
// the local buffer may go.
QByteArray printedLine(const char* format, uint digit, const char* time)
{
    char line[Osm6TextBuffer] = {};
    std::snprintf(line, sizeof line, format, digit, time);
    return QByteArray(line);
}

} // namespace

char CyclicDisplayboard::algeRunningFormat() const
{
    return isRunningTimeWithDecimal() ? '2' : '1';
}

bool CyclicDisplayboard::isFirstTrackTimeFree() const
{
    return isFirstTrackRunningShown() && isSoftwareTimerIdle(FirstTrackHoldTimer);
}

// --- ALGE ---

void CyclicDisplayboard::refreshAlgeLine(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    algeTimeLine(address, pageStateOf(address).bibNumber, time.time, AlgeNoRank, algeRunningFormat());
}

void CyclicDisplayboard::refreshAlgeLine2(uint address)
{
    if (!isSecondTrackRunningShown() || !isSoftwareTimerIdle(SecondTrackHoldTimer))
        return;
    const AddressTime time = addressTime(address);
    // A stopped time is still drawn here, but with its own format character instead of the running
    // one.
    const char format = time.running ? algeRunningFormat() : VendorFinalSecondTrackFormat;
    algeTimeLine(address, pageStateOf(address).bibNumber, time.time, AlgeNoRank, format);
}

void CyclicDisplayboard::refreshAlgeNumTimePoint(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    algePointsLine(pageStateOf(address).bibNumber, time.time, time.penalty, algeRunningFormat());
}

// The line carries the state of the show-jumping round; without a round to
// read there is no line to draw.
void CyclicDisplayboard::refreshAlgeNumRankPenTime(uint address)
{
    const ShowJumpingRounds* rounds = showJumpingRoundsOf(race());
    if (!rounds || !isFirstTrackRunningShown())
        return;
    // The penalty line takes penaltyTicks, and the calls that read that field pass true here;
    // refreshAlgeNumTimePoint reads penalty and leaves the argument out.
    const AddressTime time = addressTime(address, true);
    algePenaltyLine(pageStateOf(address).bibNumber, time.time, time.penaltyTicks, algeRunningFormat(), AlgeNoRank,
                    rounds->roundState());
}

// The ALGE ranking counts its lines from address 0.
void CyclicDisplayboard::refreshAlgeSwimRanking(uint address)
{
    if (isFirstTrackRunningShown() && isSwimRankLineDrawn(address + 1))
        algeShortTimeLine(address, addressTime(address).time);
}

// One frame carries both tracks, which is why the address is ignored.
void CyclicDisplayboard::refreshAlgeSpeedTrack(uint)
{
    const DualLanes* program = dualLanesOf(race());
    if (!program)
        return;
    const DualLanes::TrackBoardState state = program->trackBoardState();
    const bool apart =
        raceProgramType() == RaceParameters::DualTimerProgram && state.mode == DualLanes::TwoTrackTimingMode;
    // The first track waits here for RedSpeedHoldTimer, not for the FirstTrackHoldTimer that
    // isFirstTrackTimeFree tests.
    const bool shown[] = {isFirstTrackRunningShown() && isSoftwareTimerIdle(RedSpeedHoldTimer),
                          isSecondTrackRunningShown() && isSoftwareTimerIdle(SecondTrackHoldTimer)};
    // The clock is read once for both tracks, so their times differ by exactly the gap between
    // their starts. Subtracting the delay makes both lag equally.
    qint64 now = 0;
    DateTime::getCurrentTicks(now);
    now -= tickDelayTicks();
    SpeedTrack tracks[2];
    for (const int track : {RedTrack, BlueTrack}) {
        SpeedTrack& speed = tracks[track];
        // Set before the checks below, so a track without a running time still sends its bib.
        speed.bib = boost::optional<uint>(state.bibNumbers[size_t(track)]);
        const Entities::EntityPtr<Entities::Event>& start = state.startEvents[size_t(track)];
        if (!shown[track] || !start || !start->Ticks())
            continue;
        speed.running = true;
        speed.time = now - *start->Ticks();
        // With the tracks timed apart, a running track gives up its bib and code; one that was
        // skipped above keeps its bib.
        if (apart) {
            speed.bib = boost::optional<uint>();
            speed.code = SpeedNoCode;
        }
    }
    algeSpeedLine(tracks[RedTrack], tracks[BlueTrack]);
}

// --- Swimming boards ---

void CyclicDisplayboard::drawOsm6SwimmingLine(uint address)
{
    const SwimmingRules* swimming = swimmingRulesOf(race());
    // Without swimming rules the line stays empty, so the return below also covers the later uses
    // of swimming.
    const boost::optional<uint> line = swimming ? swimRankLineDrawn() : boost::none;
    if (!line || *line > Osm6Lines)
        return;
    const uint precision = raceTimePrecision() == VendorTenThousandthsPrecision ? Osm6TenThousandths
                           : isRunningTimeWithDecimal()                         ? Osm6OneDecimal
                                                                                : Osm6NoDecimal;
    char time[Osm6TextBuffer] = {};
    // The formatter returns the offset at which the text begins in the buffer, hence time + start
    // below. The precision code sits in the low bits of the word: 3 with 0x300 gives 0x303, before
    // the visualization mode is added.
    const uint start = DateTime::timeFormatter(addressTime(address).time, time, Osm6TextBuffer,
                                               precision | visualizationMode() | Osm6RunningWord, isOnlySecondsRace());
    // A static ranking writes to the address it was called with and prints the digit 1; otherwise
    // the rank line decides both.
    if (swimming->isStaticRankingOnDisplayboard()) {
        osm6Line(address, printedLine("%01u   %s", 1, time + start));
        return;
    }
    const uint digit = swimming->getValueFromLaneNumber(*line) % 10;
    osm6Line(*line - 1, printedLine("%01u   %s", digit, time + start));
}

void CyclicDisplayboard::refreshOsm6AresLine(uint address)
{
    // Swimming ends here even when nothing is drawn, so it never reaches the athlete layout below.
    if (raceProgramType() == RaceParameters::SwimmingProgram) {
        if (isFirstTrackRunningShown())
            drawOsm6SwimmingLine(address);
        return;
    }
    const BoardPageState state = pageStateOf(address);
    // Only channel 1 of a dual-lane race follows the second track; any other page depends on the
    // first.
    const bool shown = isDualLaneRace() && state.channel == 1 ? isSecondTrackRunningShown()
                                                              : isFirstTrackRunningShown();
    if (!shown)
        return;
    const AddressTime time = addressTime(address, true);
    Osm6Athlete athlete;
    athlete.bibNumber = state.bibNumber;
    athlete.run = state.run;
    athlete.mode = state.displayMode;
    athlete.noRank = true;
    athlete.ticks = time.time;
    athlete.penalty = time.penaltyTicks;
    osm6AthleteLines(athlete);
}

// --- Running-time displays ---

void CyclicDisplayboard::refreshGeminiRunningTime(uint address)
{
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    const uint mode = raceTimePrecision() == VendorTenThousandthsPrecision ? GeminiTenThousandths
                      : isRunningTimeWithDecimal()                         ? GeminiOneDecimal
                                                                           : GeminiNoDecimal;
    geminiTimeLine(pageStateOf(address).bibNumber, time.time, mode,
                   time.running ? GeminiRunningCharacter : GeminiStoppedCharacter);
}

// Shared by the displays whose builders have the same signature; they differ only in the member
// function passed in. All of them therefore stay untouched while the first track's hold timer
// runs.
void CyclicDisplayboard::drawTimeDisplayLine(uint address, TimeDisplayLine line)
{
    if (!isFirstTrackTimeFree())
        return;
    const AddressTime time = addressTime(address);
    (this->*line)(time.time, raceTimePrecision(), time.running, time.onlySeconds);
}

void CyclicDisplayboard::refreshTavicorRunningTime(uint address)
{
    drawTimeDisplayLine(address, &FunctionDisplayboard::startClockTimeLine);
}

void CyclicDisplayboard::refreshHl975RunningTime(uint address)
{
    drawTimeDisplayLine(address, &FunctionDisplayboard::hl975TimeLine);
}

void CyclicDisplayboard::refreshLonginesRunningTime(uint address)
{
    drawTimeDisplayLine(address, &FunctionDisplayboard::longinesTimeLine);
}

void CyclicDisplayboard::refreshOmegaRunningTime(uint address)
{
    drawTimeDisplayLine(address, &FunctionDisplayboard::omegaTimeLine);
}

void CyclicDisplayboard::refreshTelecronRunningTime(uint address)
{
    // Unlike the displays drawn through drawTimeDisplayLine, this one does not wait for the hold
    // timer.
    if (!isFirstTrackRunningShown())
        return;
    const AddressTime time = addressTime(address);
    telecronTimeLine(pageStateOf(address).bibNumber, time.time,
                     time.running ? TelecronRunningCharacter : TelecronFinalCharacter);
}

} // namespace Kx::Qiv3::UI
