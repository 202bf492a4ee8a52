/*
 * Works out which of two tracks is ahead and by how much, and writes the outcome to a text line,
 * to a vendor's board through the alge senders, or as a console's ranking row. The compared times
 * mostly come from computeDualTimes, which asks showAthleteTime once for each bib; a time left
 * unset means there is nothing to compare. Text lines are split into halves of nine characters,
 * one for each track. The ranking rows take a path of their own: they read the rankings model and
 * are printed through a small fixed buffer.
 */
#include "displayboard/functiondisplayboard.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/boardframes.h"
#include "events/displayboardcommand.h"
#include "events/duallanes.h"
#include "events/showjumpingrounds.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "ranking/rankingslistmodelex.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

// The lines that compare the two tracks of the dual-lane programs on a text
// board and on other makers' boards, and the ranking rows of the swimming
// boards' consoles.

namespace Kx::Qiv3::UI {

namespace {

constexpr uint NineCharacters = 0x900;
constexpr int HalfLine = 9;
constexpr int SameTimeColumn = 4;
constexpr uint RedTrack = uint(EventFlags::QPISTA_R);
constexpr uint NoTrackAthlete = DisplayboardCommand::NO_TRACK_ATHLETE;
constexpr uint StoppedTrack = uint(DualLanes::TrackStopped);
// The result variants of a time command.
constexpr uint GapCode = DisplayboardCommand::SHOW_TIME;
constexpr uint WinnerCode = DisplayboardCommand::SHOW_TIME_2;
constexpr uint LoserCode = DisplayboardCommand::SHOW_TIME_3;
constexpr uint HalfGapCode = DisplayboardCommand::SHOW_TIME_HALF;
// The swimming consoles' line and the formatter buffer behind it.
constexpr int Osm6LineSize = 16;
constexpr int Osm6ShortTime = 7;
constexpr int Osm6LongTime = 5;
constexpr uint Osm6SwimmingWord = 0x300;
constexpr qint64 WholePoint = Qiv3Enum::POINT_PRECISION_UNIT;

// An unset status counts as not stopped, so a track without a status cannot decide a winner.
bool isStopped(const boost::optional<uint>& status)
{
    return status && *status == StoppedTrack;
}

// A range test: it covers the winner and loser codes only as long as these are numbered between
// SHOW_TIME and SHOW_TIME_HALF.
bool isResultCode(uint code)
{
    return code >= GapCode && code <= HalfGapCode;
}

// An unset bib is not an empty track; only the marker value says that nobody runs there.
bool hasNoAthlete(const boost::optional<uint>& bib)
{
    return bib && *bib == NoTrackAthlete;
}

// A text cut to the swimming consoles' line.
QByteArray printedLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
QByteArray printedLine(const char* format, ...)
{
    // vsnprintf ends the text within the buffer, so at most 15 bytes are shown and the rest is
    // cut.
    char buffer[Osm6LineSize] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return QByteArray(buffer);
}

} // namespace

// Either run number being 0 is enough: with a phase bracket the board's base run is asked first,
// and if it is not 0 the race's current run still decides. With no race open the answer is false,
// and the callers go on as in a run with a gap.
bool FunctionDisplayboard::isDualRunWithoutGap() const
{
    const RunningRace* open = race();
    if (!open)
        return false;
    const DualLanes* dual = dualLanesOf(open);
    if (dual && dual->isUsePhaseBracket() && dual->getBoardBaseRun() == 0)
        return true;
    return open->currentRun() == 0;
}

bool FunctionDisplayboard::isSlalomRallyRace() const
{
    const DualLanes* dual = dualLanesOf(race());
    return raceProgramType() == RaceParameters::ParallelSlalomProgram && dual && dual->isRallyConfiguration();
}

FunctionDisplayboard::DualTimes FunctionDisplayboard::computeDualTimes(const DisplayboardCommand& command,
                                                                       uint address)
{
    DualTimes times;
    // Both times are fetched with the same code, channel and mode, so that they can be compared;
    // only the bib changes between the two calls. The first time belongs to bibNumber1, the second
    // to bibNumber2, and either may stay unset.
    DisplayboardCommand track = command;
    track.bibNumber = command.bibNumber1;
    showAthleteTime(track, &times.first, 1, address, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    track.bibNumber = command.bibNumber2;
    showAthleteTime(track, &times.second, 1, address, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
    return times;
}

// Gives the index of the track that ran alone, 0 for the first and 1 for the second, as
// trackColorLetter takes it. Test the result for presence, not for its value: a first track alone
// is an optional that holds 0.
boost::optional<uint> FunctionDisplayboard::lonelyTrack(const DisplayboardCommand& command,
                                                        const DualTimes& times)
{
    if (hasNoAthlete(command.bibNumber2) && isStopped(command.status1) && times.first)
        return 0u;
    if (hasNoAthlete(command.bibNumber1) && isStopped(command.status2) && times.second)
        return 1u;
    return boost::none;
}

// Before the finish a comparison needs two times and two statuses but no stopped track. On the
// stop channel both tracks must have stopped: with one stopped and one still running, the answer
// is true on an intermediate channel and false on QSTOP.
bool FunctionDisplayboard::areDualTimesCompared(const DisplayboardCommand& command, const DualTimes& times)
{
    if (!command.status1 || !command.status2 || !times.first || !times.second)
        return false;
    const bool bothStopped = isStopped(command.status1) && isStopped(command.status2);
    return bothStopped || command.logicalChannel != Qiv3Enum::QSTOP;
}

void FunctionDisplayboard::showDualGapLine(DisplayboardCommand command, uint address)
{
    if (!isResultCode(command.code))
        return;
    // Taken before the switch below may change the code, so showAthleteTime works with the code
    // that was sent.
    const DualTimes times = computeDualTimes(command, address);
    if (isDualRunWithoutGap()) {
        // Without a gap to show, the gap lines show the winner and the
        // winner the loser.
        switch (command.code) {
        case GapCode:
            command.code = WinnerCode;
            break;
        case WinnerCode:
        case HalfGapCode:
            command.code = LoserCode;
            break;
        case LoserCode:
            command.code = WinnerCode;
            break;
        default:
            break;
        }
    }
    const int position = BoardFrames::textPosition(address, 0);
    const uint precision = raceTimePrecision();
    // Reached with a gap code only in a run that has a gap; otherwise the switch above has turned
    // each of the four codes into winner or loser.
    if (command.code == GapCode || command.code == HalfGapCode) {
        if (areDualTimesCompared(command, times)) {
            qint64 gap = 0;
            // A positive comparison means that track 1 took longer. With 12.50 s on track 1 and
            // 12.30 s on track 2 the gap carries the letter of track 1; equal times fall to the
            // letter of track 2.
            const int comparison = DateTime::compareTime(*times.first, *times.second, &gap);
            const char slower = trackColorLetter(comparison > 0 ? 0 : 1);
            writeTextField(position, gap, NineCharacters, precision, slower, isOnlySecondsRace(), Qiv3Enum::QFMT_GAP);
        } else if (const boost::optional<uint> track = lonelyTrack(command, times)) {
            writeTextField(position, *track == 0 ? times.first : times.second, NineCharacters, precision,
                           trackColorLetter(*track), boost::none);
        }
        return;
    }
    // Winner and loser are settled only when both tracks have stopped with a time. Until then the
    // line keeps what it shows.
    if (!isStopped(command.status1) || !isStopped(command.status2) || !times.first || !times.second)
        return;
    const int comparison = DateTime::compareTime(*times.first, *times.second);
    // Equal times show track 1 either way.
    const bool firstShown = command.code == WinnerCode ? comparison <= 0 : comparison >= 0;
    // Nine blanks first, so that nothing of an earlier text stays beside a shorter time.
    tab_printf(position, "%*s", HalfLine, "");
    writeTextField(position, firstShown ? times.first : times.second, NineCharacters, precision,
                   trackColorLetter(firstShown ? 0 : 1), boost::none);
}

std::pair<int, int> FunctionDisplayboard::dualFieldPositions(const DisplayboardCommand& command, uint address) const
{
    // The pair is ordered by track, not by place on the board. With red on the left it is column 0
    // for track 1 and 9 for track 2; in all other cases, an unset status included, it is 9 and 0.
    const bool redLeft =
        command.status1 && command.status2 && getDisplayTrack(command.status1, command.status2) == RedTrack;
    return {BoardFrames::textPosition(address, redLeft ? 0 : HalfLine),
            BoardFrames::textPosition(address, redLeft ? HalfLine : 0)};
}

void FunctionDisplayboard::showDualWinnerLine(DisplayboardCommand command, uint address,
                                              const boost::optional<qint64>& time1,
                                              const boost::optional<qint64>& time2)
{
    const auto [first, second] = dualFieldPositions(command, address);
    const int line = BoardFrames::textPosition(address, 0);
    // These cases show each track on its own, so one track's time is enough. What is left are the
    // gap codes in a run with a gap, which need both times and go to writeWinnerFields.
    const bool perTrack = command.code == DisplayboardCommand::SHOW_ATHLETE || command.code == WinnerCode
                          || command.code == LoserCode || isDualRunWithoutGap();
    if (perTrack) {
        tab_printf(line, "%*s", 2 * HalfLine, "");
        for (const int track : {0, 1}) {
            DisplayboardCommand shown = command;
            shown.bibNumber = track == 0 ? command.bibNumber1 : command.bibNumber2;
            // A copy, because showAthleteTime takes a pointer to a time it can change, while the
            // caller's times are const.
            boost::optional<qint64> time = track == 0 ? time1 : time2;
            // The column is handed over relative to the start of the line, 0 or 9, whereas first
            // and second are positions on the whole board; hence the subtraction.
            showAthleteTime(shown, &time, 0, address, uint((track == 0 ? first : second) - line), boost::none, nullptr,
                            nullptr, nullptr, nullptr);
        }
        return;
    }
    writeWinnerFields(address, first, second, time1, time2, isSlalomRallyRace());
}

void FunctionDisplayboard::writeWinnerFields(uint address, int first, int second, const boost::optional<qint64>& time1,
                                             const boost::optional<qint64>& time2, bool sameTimeShown)
{
    // With one time missing nothing is written or blanked, so the line stays as it was.
    if (!time1 || !time2)
        return;
    const int line = BoardFrames::textPosition(address, 0);
    const uint precision = raceTimePrecision();
    qint64 gap = 0;
    // Track 2 is passed first here, the reverse of showDualGapLine, so a positive comparison means
    // that track 1 won. With 12.30 s on track 1 and 12.50 s on track 2 the winner text goes to the
    // first field and the gap, with a plus, to the second.
    const int comparison = DateTime::compareTime(*time2, *time1, &gap);
    if (comparison == 0) {
        if (sameTimeShown) {
            // All 18 characters are blanked, since the text starts at column 4 and spans both
            // halves; the old fields would show around it.
            tab_printf(line, "%*s", 2 * HalfLine, "");
            tab_printf(line + SameTimeColumn, "%s", tr("SAMETIME").toUtf8().constData());
            return;
        }
        writeTextField(first, time1, NineCharacters, precision, '\0', boost::none);
        writeTextField(second, time2, NineCharacters, precision, '\0', boost::none);
        return;
    }
    const int winner = comparison > 0 ? first : second;
    const int loser = comparison > 0 ? second : first;
    tab_printf(winner, "%*s", HalfLine, "");
    // The text is padded to nine characters, the width of a field. A longer translation in the
    // left half would run into the right one; a shorter one is covered by the blanks written
    // before it.
    tab_printf(winner, "%s", tr(" Winner  ").toUtf8().constData());
    writeTextField(loser, gap, NineCharacters, precision, '+', isOnlySecondsRace());
}

void FunctionDisplayboard::showTwoTrackResult(const DisplayboardCommand& command, uint address)
{
    // The tracks' results, whatever the command shows of the athletes.
    DisplayboardCommand results = command;
    results.code = WinnerCode;
    const DualTimes times = computeDualTimes(results, address);
    const auto [first, second] = dualFieldPositions(command, address);
    // Equal times show the same-time text here in every program, while showDualWinnerLine asks for
    // that only in a slalom rally.
    writeWinnerFields(address, first, second, times.first, times.second, true);
}

void FunctionDisplayboard::sendDualVendorTimes(DisplayboardCommand command, uint address)
{
    SpeedTrack red;
    SpeedTrack blue;
    red.bib = command.bibNumber1;
    blue.bib = command.bibNumber2;
    if (command.code == DisplayboardCommand::SHOW_ATHLETE) {
        boost::optional<qint64> ignored;
        showAthleteTime(command, &ignored, 1, address, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        // Both tracks get a code and a time of 0, set rather than left unset, beside their bibs.
        for (SpeedTrack* track : {&red, &blue}) {
            track->code = 0u;
            track->time = qint64(0);
        }
        algeSpeedLine(red, blue);
        return;
    }
    if (!isResultCode(command.code))
        return;
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, address, 0, boost::none, &result, nullptr, nullptr, nullptr);
    // The line carries both tracks, but only the one whose bib the command names gets times; the
    // other goes out with its bib alone. If both tracks have the same bib, red takes the times. A
    // bib that matches neither leaves both tracks without times.
    SpeedTrack* owner = command.bibNumber == command.bibNumber1   ? &red
                        : command.bibNumber == command.bibNumber2 ? &blue
                                                                  : nullptr;
    if (owner && time) {
        SpeedTrack& own = *owner;
        own.code = result.lapNumber;
        own.time = result.netTime;
        // A lap number of 0 or the no-channel marker means that there is no lap, and the second
        // time then stays unset.
        const bool lapShown = result.lapNumber != 0 && result.lapNumber != Qiv3Enum::QNO_LOGICAL_CHANNEL;
        if (lapShown && result.lapTime)
            own.secondTime = result.lapTime;
        // The total and the rank are added only at the finish. The rank is looked up by the bib,
        // channel and run that showAthleteTime put into the result, so this must come after that
        // call.
        if (command.logicalChannel == Qiv3Enum::QSTOP) {
            own.thirdTime = time;
            RankingPtr row;
            own.number = getRankPosition(result.bibNumber, result.logicalChannel, result.run, boost::none,
                                         boost::none, nullptr, row, nullptr, nullptr, nullptr);
        }
    }
    algeSpeedLine(red, blue);
}

// The channel decides first and the display mode only from the first finish channel on. Channel 5
// gives B in any mode; channel 61441 gives C with SHOW_MANCHE or SHOW_FORERUNNER and D with the
// others.
char FunctionDisplayboard::dualVendorLetter(const DisplayboardCommand& command)
{
    constexpr uint FirstFinishChannel = 61441;
    if (command.logicalChannel == 1)
        return 'A';
    if (command.logicalChannel < FirstFinishChannel)
        return 'B';
    const bool plainMode = command.displayMode == Qiv3Enum::SHOW_MANCHE
                           || command.displayMode == Qiv3Enum::SHOW_FORERUNNER;
    return plainMode ? 'C' : 'D';
}

// Chooses between gap, winner and loser as showDualGapLine does, but keeps the code as sent: a run
// without a gap does not swap the lines here.
void FunctionDisplayboard::sendDualVendorWinner(DisplayboardCommand command, uint address)
{
    if (!isResultCode(command.code))
        return;
    const char letter = dualVendorLetter(command);
    const DualTimes times = computeDualTimes(command, address);
    const auto send = [&](uint track, qint64 ticks) {
        const boost::optional<uint>& bib = track == 0 ? command.bibNumber1 : command.bibNumber2;
        algeTimeLine(address, bib.value_or(0), ticks, 0, letter);
    };
    if (command.code == GapCode || command.code == HalfGapCode) {
        if (areDualTimesCompared(command, times)) {
            qint64 gap = 0;
            const int comparison = DateTime::compareTime(*times.first, *times.second, &gap);
            // The gap goes out under the bib of the slower track; with equal times that is track
            // 2.
            send(comparison > 0 ? 0 : 1, gap);
        } else if (const boost::optional<uint> track = lonelyTrack(command, times)) {
            send(*track, *track == 0 ? *times.first : *times.second);
        }
        return;
    }
    if (!isStopped(command.status1) || !isStopped(command.status2) || !times.first || !times.second)
        return;
    const int comparison = DateTime::compareTime(*times.first, *times.second);
    const bool firstSent = command.code == WinnerCode ? comparison <= 0 : comparison >= 0;
    // Only a winner or loser line is cleared first. The tests above come before it, so a line is
    // not emptied when there is no result to follow.
    algeClearLine(address);
    send(firstSent ? 0 : 1, firstSent ? *times.first : *times.second);
}

QByteArray FunctionDisplayboard::osm6Time(qint64 ticks, uint precision, bool onlySeconds, int width) const
{
    char buffer[Osm6LineSize] = {};
    // The high byte holds the width less the precision, the low byte the precision: width 7 with
    // precision 2 gives 5 * 256 + 2 = 1282. The subtraction is unsigned, so the precision must not
    // exceed the width.
    const uint word = (uint(width) - precision) * 256 + precision;
    const uint start = DateTime::timeFormatter(ticks, buffer, Osm6LineSize, word | visualizationMode(), onlySeconds);
    // Only what the formatter's buffer holds is shown.
    const int taken = width == Osm6ShortTime ? 6 : 8;
    // A start at or past the end of the buffer gives an empty text; without this test the read
    // below would begin outside the buffer.
    if (start >= uint(Osm6LineSize))
        return QByteArray();
    return QByteArray(buffer + start, int(qstrnlen(buffer + start, uint(Osm6LineSize) - start))).left(taken);
}

bool FunctionDisplayboard::osm6RankLine(uint nameKind, uint position, uint line, const boost::optional<uint>& group,
                                        uint linesPerPosition)
{
    bool nameLine = false;
    // With two lines for a place, odd positions show the name and even ones the time. Positions
    // count from 1: 1 and 2 both give place 1, 3 and 4 give place 2.
    if (linesPerPosition == 2) {
        nameLine = position % 2 == 1;
        position = (position - 1) / 2 + 1;
    }
    RankingsListModelEx* rankings = rankingsModel();
    RankingPtr row;
    RankingPtr first;
    // Without a usable ranking row the line is handed to osm6LaneLine, and false tells the caller
    // that no rank was shown.
    if (!rankings || !rankings->isEnabled() || !rankings->getRankDataByPosition(position, group, &row, &first)
        || !row) {
        osm6LaneLine(line);
        return false;
    }
    qint64 time = 0;
    qint64 penalty = 0;
    int penaltyPrecision = 0;
    rankings->calcGap(row, first, &time, &penalty, &penaltyPrecision, nullptr, isRankingTimeInGap());
    const uint rank = uint(row->property("Rank").toInt());
    const long long bib = row->BibNumber();
    const uint precision = raceTimePrecision();
    const bool onlySeconds = isOnlySecondsRace();
    const int type = raceProgramType();
    const bool showJumping = type == RaceParameters::ShowJumpingProgram;
    const bool pointsTable = showJumping && isPointsColumn(uint(row->Run()));
    // Only with a point precision of one whole unit does dividing the penalty by WholePoint lose
    // nothing; finer points go through osm6Time with their own precision.
    const bool wholePoints = pointsTable && race()->pointPrecision() == WholePoint;
    const auto text = [](const QString& format) { return format.toUtf8(); };
    QByteArray shown;
    if (type == RaceParameters::SwimmingProgram) {
        char buffer[Osm6LineSize] = {};
        const uint start = DateTime::timeFormatter(time, buffer, Osm6LineSize,
                                                   visualizationMode() | precision | Osm6SwimmingWord, onlySeconds);
        const QByteArray swum = start < uint(Osm6LineSize) ? QByteArray(buffer + start) : QByteArray();
        // Only the last digits of rank and bib are shown, so that the time always starts in the
        // fifth column: rank 12 and bib 34 give "2 4 " before it.
        shown = printedLine("%01d %01lld %s", int(rank % 10), bib % 10, swum.constData());
    } else if (linesPerPosition == 2 && nameLine) {
        QString name;
        // The name goes only into the text: a cache entry of a drawn field
        // would keep that field from showing the same name.
        getAthleteName(nameKind, uint(bib), uint(row->Run()), -1 - int(line), 1, DisplayboardCommand::ARES_BOARD, 0,
                       0, 0, 9, 5, true, 9, 0, &name, false);
        shown = printedLine(text(tr("R%u %s", "Ranking")).constData(), rank, name.toUtf8().constData());
    } else if (linesPerPosition == 2) {
        // The bib is held to three columns so that the values line up: 1027 shows as " 27".
        // Outside show jumping a bib above 999 is not cut but replaced by four blanks, the width
        // of the number and its space.
        if (wholePoints)
            shown = printedLine("%3lld %01lld %s", bib % 1000, (penalty / WholePoint) % 10,
                                osm6Time(penalty, precision, onlySeconds, Osm6ShortTime).constData());
        else if (showJumping)
            shown = printedLine("%3lld %s", bib % 1000,
                                (pointsTable ? osm6Time(penalty, uint(penaltyPrecision), true, Osm6LongTime)
                                             : osm6Time(time, precision, onlySeconds, Osm6LongTime))
                                    .constData());
        else if (bib <= 999)
            shown = printedLine("%3lld %s", bib, osm6Time(time, precision, onlySeconds, Osm6LongTime).constData());
        else
            shown = printedLine("    %s", osm6Time(time, precision, onlySeconds, Osm6LongTime).constData());
    } else if (wholePoints) {
        // Rank 1, bib 27 and 4 points begin as "1N 27R4T" in the untranslated format. A
        // translation must keep the four placeholders in their order and types, because the
        // arguments are passed by position.
        shown = printedLine(text(tr("%dN%3lldR%01lldT%3lld", "Number & Ranking & Time")).constData(), int(rank),
                            bib % 1000, penalty / WholePoint, time / WholePoint);
    } else if (showJumping) {
        const QByteArray value = pointsTable ? osm6Time(penalty, uint(penaltyPrecision), true, Osm6ShortTime)
                                             : osm6Time(time, precision, onlySeconds, Osm6ShortTime);
        shown = printedLine(text(tr("%dN%3lld %s", "Number")).constData(), int(rank), bib % 1000, value.constData());
    } else {
        const QByteArray value = osm6Time(time, precision, onlySeconds, Osm6ShortTime);
        // A bib above 99 does not fit its two columns and is left out. Three blanks stand for it
        // and the space behind it, so the time starts in the same column: "1N27 " and "1N   ".
        shown = bib <= 99 ? printedLine(text(tr("%dN%2lld %s", "Number")).constData(), int(rank), bib,
                                        value.constData())
                          : printedLine(text(tr("%dN   %s", "Number")).constData(), int(rank), value.constData());
    }
    osm6Line(line, shown);
    return true;
}

} // namespace Kx::Qiv3::UI
