/*
 * Turns display commands into a text row holding a rank, standing time, lap, speed or name.
 * Queries are answered first; a switch on the command's code then draws or clears the row. Most
 * facts come through showAthleteTime, which fills a Result or, where no output is used, draws the
 * time itself. Several standing pages treat a start as a chance to show the last passage:
 * setLastPassageChannel puts its channel into the command, which then follows the path of a time
 * just taken. The running rank row uses the channel of track one, the running lap time that of
 * track two.
 */
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "displayboard/availabledisplayboards.h"
#include "displayboard/boardframes.h"
#include "displayboard/pages/pageprotocol.h"
#include "race/runningrace.h"

#include <QCoreApplication>

// Pannero text pages of one fact of the athlete beside or instead of a time:
// rank and number, a split or lap time that stands still, the lap passed,
// the lap or radio speed and the name.

namespace Kx::Qiv3::UI {

namespace {

// Rank and number have columns 0 to 8 to themselves: "R12 N345" takes eight, and one blank parts
// it from the time.
constexpr uint AthleteRightHalf = 9;
constexpr uint AthleteTimeWord = 0x900;
constexpr uint AthleteNameWidth = 18;
constexpr uint AthleteNameBesideNation = 14;
// The lap field has two places. Channels from 99 up are shown as dashes, so 98 is the highest lap
// that appears as a number.
constexpr uint AthleteNoLap = 99;

// Bib 0 passes this test and is shown as a number; the radio speed page, by contrast, treats 0 as
// no bib.
bool isUsableBib(const boost::optional<uint>& bibNumber)
{
    return bibNumber && *bibNumber <= PageProtocol::WidestThreeDigitBib;
}

} // namespace

// True when a group command reaches board set 0 while that set is showing something other than a
// group. The order of the tests matters: the current command is read after the board set is known
// to be 0.
bool AvailableDisplayboards::isGroupOutOfTurn(const DisplayboardCommand& command) const
{
    // Only board set 0's own commands may look at what it shows: the
    // executor of another set holds that set's lock, and set 0's lock comes
    // first.
    return command.boardIndex == 0 && command.displayMode == Qiv3Enum::SHOW_GROUP
           && currentCommand(0).displayMode != Qiv3Enum::SHOW_GROUP;
}

// Just the code is replaced, so the page's switch takes its clear branch and the standing row is
// blanked. The callers pass their own copy, and the sender's command stays as it was.
void AvailableDisplayboards::applyStaticGroupRule(DisplayboardCommand& command) const
{
    if (isGroupOutOfTurn(command))
        command.code = DisplayboardCommand::CLEAR;
}

// Points the command at the athlete's last passage, so that a later look-up finds that passage. On
// false the command is unchanged, and the caller decides what to show instead.
bool AvailableDisplayboards::setLastPassageChannel(DisplayboardCommand& command)
{
    // The look-up fills in the command it is given. Working on a copy lets the channel alone pass
    // back to the caller.
    DisplayboardCommand probe = command;
    if (!getAthleteEventFlags(probe))
        return false;
    command.logicalChannel = uint(probe.event->LogicalChannel());
    return true;
}

QVariant AvailableDisplayboards::speedSample() const
{
    // Without a race the value is -1, which matches no unit, so the sample is invalid rather than
    // in a guessed unit.
    switch (race() ? int(race()->speedUnit()) : -1) {
    case Qiv3Enum::SPEED_UNIT_MS:
        return QStringLiteral("123.45m/s");
    case Qiv3Enum::SPEED_UNIT_KMH:
        return QStringLiteral("123.45kmh");
    case Qiv3Enum::SPEED_UNIT_MPH:
        return QStringLiteral("123.45mph");
    case Qiv3Enum::SPEED_UNIT_KNT:
        return QStringLiteral("123.45knt");
    default:
        return {};
    }
}

// The format must match the arguments: number, unit and bib with a speed, unit and bib without
// one. A format may leave out the bib at the end, since printf ignores surplus arguments.
void AvailableDisplayboards::writeSpeedLine(uint line, const QString& format, const boost::optional<double>& speed,
                                            const boost::optional<uint>& bibNumber)
{
    const QByteArray pattern = format.toUtf8();
    const QByteArray unit = speedUnitText();
    // The 0 for a missing bib is not printed, because the callers then choose a format that has
    // blanks in place of "%5u".
    const uint bib = bibNumber.value_or(0);
    const QByteArray text = speed ? QString::asprintf(pattern.constData(), *speed, unit.constData(), bib).toUtf8()
                                  : QString::asprintf(pattern.constData(), unit.constData(), bib).toUtf8();
    // The finished text goes through "%s", so a percent sign in it is not read as a format a
    // second time.
    tab_printf(BoardFrames::textPosition(line, 0), "%s", text.constData());
}

void AvailableDisplayboards::writeSpeedNumber(uint line, const boost::optional<double>& speed,
                                              const boost::optional<uint>& bibNumber)
{
    // The dashes are six characters, as wide as "%6.2f", so the unit stays in its column with or
    // without a speed. Likewise the five blanks below match "%5u". Speed 12.5 and bib 7 give "
    // 12.50", the unit, then " N.    7".
    QString format = QLatin1String(speed ? "%6.2f%s " : "---.--%s ");
    format += QCoreApplication::translate("AvailableDisplayboards", "N", "Number");
    format += QLatin1String(bibNumber ? ".%5u" : ".     ");
    writeSpeedLine(line, format, speed, bibNumber);
}

void AvailableDisplayboards::writeRadioSpeedNumber(uint line, const boost::optional<double>& speed,
                                                   const boost::optional<uint>& bibNumber)
{
    // Each form is translated whole, so that a language may order it.
    QString format;
    // A translation has to keep the order speed, unit, bib, because writeSpeedLine passes the
    // values in that order; the words around them are free.
    if (speed && bibNumber)
        format = QCoreApplication::translate("AvailableDisplayboards", "%6.2f%s N.%5u", "Number");
    else if (speed)
        format = QCoreApplication::translate("AvailableDisplayboards", "%6.2f%s N.     ", "Number");
    else if (bibNumber)
        format = QCoreApplication::translate("AvailableDisplayboards", "---.--%s N.%5u", "Number");
    else
        format = QCoreApplication::translate("AvailableDisplayboards", "---.--%s N.     ", "Number");
    writeSpeedLine(line, format, speed, bibNumber);
}

// --- Rank and number ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::rRankNNumAnswers() const
{
    // The answers stand in a fixed order: name, number of lines, sample, kind and programs.
    return {QCoreApplication::translate("AvailableDisplayboards", "R Rank N Num"), QStringLiteral("1"),
            QStringLiteral("R12 N345"), PageProtocol::staticKind(), PageProtocol::singleTrackProgramTypes()};
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::rRankNNumTimeAnswers() const
{
    // In swimming the same page speaks of lanes, so both its name and its sample change with the
    // program.
    const bool swimming = raceProgramType() == RaceParameters::SwimmingProgram;
    const QString sample = swimming ? QCoreApplication::translate("AvailableDisplayboards", "R12 L345 %s")
                                    : QCoreApplication::translate("AvailableDisplayboards", "R12 N345 %s");
    // The "%s" is replaced as plain text, not by printf. The part before it is nine characters
    // long, which puts the sample time at column 9, as on the board.
    return {swimming ? QCoreApplication::translate("AvailableDisplayboards", "RRank LLane Time")
                     : QCoreApplication::translate("AvailableDisplayboards", "RRank NNum Time"),
            QStringLiteral("2"),
            QString(sample).replace(QStringLiteral("%s"), sampleText(9, raceTimePrecision(), isTimeWithoutPoint())),
            PageProtocol::dynamicKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SimpleStopwatchProgram, RaceParameters::SwimmingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

// Shows the number with the rank still empty, for an athlete who has no result yet. Bib 7 gives "R
// N  7"; a missing bib or one above 999 gives dashes.
void AvailableDisplayboards::writeRankLabelAndBib(uint line, const boost::optional<uint>& bibNumber)
{
    if (isUsableBib(bibNumber)) {
        const QByteArray format
            = (QCoreApplication::translate("AvailableDisplayboards", "R", "Rank") + QStringLiteral("   ")
               + QCoreApplication::translate("AvailableDisplayboards", "N", "Number") + QStringLiteral("%3.1u"))
                  .toUtf8();
        // The number is filled in first and the result printed with "%s", so the translated
        // letters pass through the printf format once.
        tab_printf(BoardFrames::textPosition(line, 0), "%s",
                   QString::asprintf(format.constData(), *bibNumber).toUtf8().constData());
        return;
    }
    tab_printf(
        BoardFrames::textPosition(line, 0), "%s",
        QCoreApplication::translate("AvailableDisplayboards", "R   N--- ", "Ranking & Number").toUtf8().constData());
}

void AvailableDisplayboards::writeRankAndNumber(const DisplayboardCommand& command, uint line)
{
    pageRankAndNumber(command.bibNumber, command.logicalChannel, command.run, command.groupIndex, line, 0, 0, true,
                      command.programFlag);
}

// The row stands still: no refresher is armed, and a stop needs no branch. A shown athlete or a
// start gives the bare label, and a time replaces it with the real rank.
QVariant AvailableDisplayboards::pageRRankNNum(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::rRankNNumAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        writeRankLabelAndBib(line, command.bibNumber);
        break;
    case DisplayboardCommand::SHOW_TIME:
        writeRankAndNumber(command, line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // A group has no single bib to show, so the bib is dropped and the row gets dashes.
        writeRankLabelAndBib(line, command.displayMode == Qiv3Enum::SHOW_GROUP ? boost::none : command.bibNumber);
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

QVariant AvailableDisplayboards::pageRRankNNumTime(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::rRankNNumTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME: {
        boost::optional<qint64> time;
        Result result;
        // This call draws the time from column 9 on; the code below adds the rank and number to
        // its left.
        showAthleteTime(command, &time, 0, line, AthleteRightHalf, boost::none, &result, nullptr, nullptr, nullptr);
        if (time) {
            writeRankAndNumber(command, line);
            break;
        }
        // Nothing was found, so the hold is ended and the row is overwritten with bare labels. The
        // blanks behind them also cover an older time in the right half.
        endChannelHold();
        const QString blank = raceProgramType() == RaceParameters::SwimmingProgram
            ? QCoreApplication::translate("AvailableDisplayboards", "R   L             ", "Ranking & Lane")
            : QCoreApplication::translate("AvailableDisplayboards", "R   N             ", "Ranking & Number");
        tab_printf(BoardFrames::textPosition(line, 0), "%s", blank.toUtf8().constData());
        break;
    }
    case DisplayboardCommand::SHOW_JUMPING_TIME:
    case DisplayboardCommand::SHOW_JUMPING_TIME_2:
        // Null outputs are enough here, as the time is drawn by the call itself and the rank half
        // is left alone.
        showAthleteTime(command, nullptr, 0, line, AthleteRightHalf, boost::none, nullptr, nullptr, nullptr,
                        nullptr);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // The refresher gets the right half for the running time; the long width is for blanking
        // the row if nothing can be refreshed.
        startRefreshOrBlank(command, line, &CyclicDisplayboard::refreshTextRankNumber, AthleteRightHalf,
                            PanneroWidth::Long);
        break;
    case DisplayboardCommand::STOP_RUNNING_TIME:
        resetBoard(int(PageProtocol::TrackOneChannel));
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearTrackOneLine(line, PanneroWidth::Long);
        break;
    default:
        break;
    }
    return {};
}

// --- Split and lap times that stand still ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::staticTimeAnswers(const QString& name) const
{
    // The split and lap pages differ in their answers by name alone. The sample is a bare time, as
    // the row holds nothing else.
    return {name, QStringLiteral("1"), sampleText(9, raceTimePrecision(), isTimeWithoutPoint()),
            PageProtocol::staticKind(),
            PageProtocol::singleTrackProgramTypes()};
}

// The forced mode replaces the one in the command, so a page keeps to its kind of time whatever
// the board is showing. The command is a copy, which keeps the caller's mode intact.
void AvailableDisplayboards::showStaticTime(DisplayboardCommand command, uint line, uint forcedMode)
{
    command.displayMode = forcedMode;
    boost::optional<qint64> time;
    showAthleteTime(command, &time, 0, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
}

// Zero goes through the time writer rather than as fixed text, so its decimals match the precision
// of the race.
void AvailableDisplayboards::writeZeroLapTime(uint line)
{
    writeTextField(BoardFrames::textPosition(line, 0), qint64(0), AthleteTimeWord, raceTimePrecision(), '\0', false);
}

// Serves both standing time pages; the shape gives the name, the display mode and whether it is a
// lap time. The group rule runs before the switch, so a group out of turn is handled as a clear.
QVariant AvailableDisplayboards::serveStaticTimePage(DisplayboardCommand command, uint line,
                                                     const StaticTimeShape& shape)
{
    if (command.boardIndex != 0)
        return {};
    applyStaticGroupRule(command);
    if (isPanneroQuery(command.code))
        return panneroAnswer(command.code, staticTimeAnswers(shape.name));
    // Where there is no time yet, the lap page shows zero and the split page an empty row.
    const auto blankOrZero = [&] {
        if (shape.lapTime)
            writeZeroLapTime(line);
        else
            clearShortLine(line);
    };
    switch (command.code) {
    case DisplayboardCommand::SHOW_TIME_2:
    case DisplayboardCommand::SHOW_TIME_3:
        // The lap page ignores these two codes and keeps its row; the split page goes on and draws
        // them like SHOW_TIME.
        if (shape.lapTime)
            break;
        [[fallthrough]];
    case DisplayboardCommand::SHOW_STOPWATCH_TIME:
    case DisplayboardCommand::SHOW_TIME:
        showStaticTime(command, line, shape.forcedMode);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // A start does not run a time here. The row shows the time of the last passage or, if
        // there was none, the empty or zero form.
        if (setLastPassageChannel(command))
            showStaticTime(command, line, shape.forcedMode);
        else
            blankOrZero();
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        blankOrZero();
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // A clear empties the row on both pages, so even the lap page shows no zero here.
        clearShortLine(line);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageStaticSplitTime(DisplayboardCommand command, uint line)
{
    // The last value is the lap time flag. False gives this page a blank row before the first
    // split and lets it accept SHOW_TIME_2 and SHOW_TIME_3.
    return serveStaticTimePage(
        command, line,
        {QCoreApplication::translate("AvailableDisplayboards", "Static Split Time"), Qiv3Enum::SHOW_MANCHE, false});
}

QVariant AvailableDisplayboards::pageStaticLapTime(DisplayboardCommand command, uint line)
{
    return serveStaticTimePage(
        command, line,
        {QCoreApplication::translate("AvailableDisplayboards", "Static LAP Time"), Qiv3Enum::SHOW_LAP, true});
}

// --- Speeds and the name ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::speedLapAnswers() const
{
    // The sample is left empty because speedPageAnswer answers that query itself, with the unit of
    // the race.
    return {QCoreApplication::translate("AvailableDisplayboards", "Speed lap"), QStringLiteral("1"), QString(),
            PageProtocol::staticKind(), PageProtocol::singleTrackProgramTypes()};
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::radioSpeedAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Radio Speed"), QStringLiteral("1"), QString(),
            PageProtocol::staticKind(), PageProtocol::singleTrackProgramTypes()};
}

QVariant AvailableDisplayboards::speedPageAnswer(uint code, const PanneroAnswers& answers) const
{
    // The sample depends on the race's speed unit, so it is caught before the fixed answers are
    // used.
    if (code == DisplayboardCommand::GET_SAMPLE)
        return speedSample();
    return panneroAnswer(code, answers);
}

// The member pointer picks which speed of the Result is wanted, so lap, radio and average speed
// share one look-up. A speed that the look-up leaves unset comes back as none, which the writers
// show as dashes.
boost::optional<double> AvailableDisplayboards::passageSpeed(const DisplayboardCommand& command, uint line,
                                                             boost::optional<double> Result::*speed)
{
    Result result;
    showAthleteTime(command, nullptr, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    return result.*speed;
}

// Serves the lap and radio speed pages, with the flag choosing the look-up, the writer and the
// width of the clear. Board set and group rule are settled before any drawing.
QVariant AvailableDisplayboards::serveSpeedPage(DisplayboardCommand command, uint line, bool lapSpeed)
{
    if (command.boardIndex != 0)
        return {};
    applyStaticGroupRule(command);
    if (isPanneroQuery(command.code))
        return speedPageAnswer(command.code, lapSpeed ? speedLapAnswers() : radioSpeedAnswers());
    // A bib of 0 stands for no number, so blanks are shown in its place.
    const boost::optional<uint> nonZeroBib =
        command.bibNumber && *command.bibNumber != 0 ? command.bibNumber : boost::none;
    switch (command.code) {
    case DisplayboardCommand::SHOW_ATHLETE:
        if (lapSpeed)
            writeSpeedNumber(line, boost::none, nonZeroBib);
        else
            writeRadioSpeedNumber(line, boost::none, nonZeroBib);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // Without a passage the lap page shows no speed; the radio page
        // still looks one up for a command without a bib.
        if (!setLastPassageChannel(command) && (lapSpeed || command.bibNumber)) {
            if (lapSpeed)
                writeSpeedNumber(line, boost::none, command.bibNumber);
            else
                writeRadioSpeedNumber(line, boost::none, nonZeroBib);
            break;
        }
        // When a passage was found, the command now carries its channel, so the look-up below
        // gives the speed of that passage.
        [[fallthrough]];
    case DisplayboardCommand::SHOW_TIME:
        if (lapSpeed) {
            // The lap speed is shown only for a command with a bib; without one the row gets
            // dashes, whatever the look-up returned.
            const boost::optional<double> speed = passageSpeed(command, line, &Result::lapSpeed);
            writeSpeedNumber(line, command.bibNumber ? speed : boost::none, command.bibNumber);
        } else {
            writeRadioSpeedNumber(line, passageSpeed(command, line, &Result::radioSpeed), nonZeroBib);
        }
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // Each page clears with its own width: long for the lap speed, short for the radio speed.
        if (lapSpeed)
            clearLongLine(line);
        else
            clearShortLine(line);
        break;
    default:
        break;
    }
    return {};
}

QVariant AvailableDisplayboards::pageSpeedLap(DisplayboardCommand command, uint line)
{
    return serveSpeedPage(command, line, true);
}

QVariant AvailableDisplayboards::pageRadioSpeed(DisplayboardCommand command, uint line)
{
    return serveSpeedPage(command, line, false);
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::athleteNameAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Athlete Name"), QStringLiteral("2"),
            QCoreApplication::translate("AvailableDisplayboards", "Name"), PageProtocol::staticKind(),
            PageProtocol::programTypes({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram,
                                        RaceParameters::SwimmingProgram, RaceParameters::ShowJumpingProgram,
                                        RaceParameters::TrainingLightProgram})};
}

QVariant AvailableDisplayboards::pageAthleteName(const DisplayboardCommand& command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::athleteNameAnswers))
        return *answered;
    switch (command.code) {
    // The name is the same before, during and after a run, so the three codes share one drawing
    // and no refresher is needed.
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
    case DisplayboardCommand::START_RUNNING_TIME:
        // The display mode names what the field shows: in group mode no
        // athlete, for a forerunner the word.
        getAthleteName(command.displayMode, command.bibNumber, command.run, int(line * 3), 1,
                       DisplayboardCommand::PANNERO_TEXT_BOARD, 0, 0, 0, AthleteNameWidth, AthleteNameBesideNation,
                       true, AthleteNameWidth, 0, nullptr, false);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The name row has its own width, and a plain short or long clear is not used for it.
        blankPanneroLine(line, PanneroWidth::LongWithName);
        break;
    default:
        break;
    }
    return {};
}

// --- The lap passed and the running lap time ---

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::lapNumberAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "L Lap N Num"), QStringLiteral("1"),
            QCoreApplication::translate("AvailableDisplayboards", "L123 N345"), PageProtocol::staticKind(),
            PageProtocol::singleTrackProgramTypes()};
}

AvailableDisplayboards::PanneroAnswers AvailableDisplayboards::dynamicLapTimeAnswers() const
{
    return {QCoreApplication::translate("AvailableDisplayboards", "Dynamic Lap Time"), QStringLiteral("1"),
            sampleText(9, raceTimePrecision(), isTimeWithoutPoint()), PageProtocol::dynamicKind(),
            PageProtocol::singleTrackProgramTypes()};
}

// Writes the lap and the bib in one of eight forms: no time, finish, no lap number or a normal
// lap, each with or without a usable bib. The look-up only tells whether there is a time; the lap
// itself is the command's logical channel.
void AvailableDisplayboards::writeLapAndNumber(DisplayboardCommand command, uint line)
{
    // Set before the look-up, so that it searches for a lap time even if the command came with
    // another mode.
    command.displayMode = Qiv3Enum::SHOW_LAP;
    boost::optional<qint64> time;
    Result result;
    showAthleteTime(command, &time, 1, line, 0, boost::none, &result, nullptr, nullptr, nullptr);
    const bool bib = isUsableBib(command.bibNumber);
    // The 0 is a filler for the format calls and is not shown, because the forms without a usable
    // bib print dashes.
    const uint number = command.bibNumber.value_or(0);
    const uint lap = command.logicalChannel;
    QString text;
    if (!time) {
        text = bib
            ? QString::asprintf(QCoreApplication::translate("AvailableDisplayboards", "L   N%3.1u", "Lap & Number")
                                    .toUtf8()
                                    .constData(),
                                number)
            : QCoreApplication::translate("AvailableDisplayboards", "L   N---", "Lap & Number");
    } else if (lap == Qiv3Enum::QSTOP) {
        // The finish is tested before the limit of 99, so it gets its "F" whatever its channel
        // number is.
        text = bib ? QString::asprintf(
                   QCoreApplication::translate("AvailableDisplayboards", "L F N%3.1u", "Finals Lap & Number")
                       .toUtf8()
                       .constData(),
                   number)
                   : QCoreApplication::translate("AvailableDisplayboards", "L F N---", "Finals Lap & Number");
    } else if (lap >= AthleteNoLap) {
        text = bib
            ? QString::asprintf(QCoreApplication::translate("AvailableDisplayboards", "L-- N%3.1u", "Lap & Number")
                                    .toUtf8()
                                    .constData(),
                                number)
            : QCoreApplication::translate("AvailableDisplayboards", "L-- N---", "Lap & Number");
    } else {
        // Channel 3 with bib 45 gives "L 3 N 45", and channel 12 without a bib gives "L12 N---".
        // The padding keeps the bib in the same columns for laps of one and two digits.
        text = bib
            ? QString::asprintf(QCoreApplication::translate("AvailableDisplayboards", "L%2.1u N%3.1u", "Lap & Number")
                                    .toUtf8()
                                    .constData(),
                                lap, number)
            : QString::asprintf(QCoreApplication::translate("AvailableDisplayboards", "L%2.1u N--- ", "Lap & Number")
                                    .toUtf8()
                                    .constData(),
                                lap);
    }
    tab_printf(BoardFrames::textPosition(line, 0), "%s", text.toUtf8().constData());
}

QVariant AvailableDisplayboards::pageLapNumber(DisplayboardCommand command, uint line)
{
    if (command.boardIndex != 0)
        return {};
    // Applied before the switch, so that a group out of turn clears the row instead of writing a
    // lap.
    applyStaticGroupRule(command);
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::lapNumberAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        clearShortLine(line);
        break;
    case DisplayboardCommand::START_RUNNING_TIME:
        // The result is not needed: without a passage the command keeps its own channel, and
        // writeLapAndNumber leaves the lap blank if no time is found for it.
        setLastPassageChannel(command);
        [[fallthrough]];
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        writeLapAndNumber(command, line);
        break;
    default:
        break;
    }
    return {};
}

// The channel is reset before the row is cleared, so that a refresh still due does not write a lap
// time on the empty row.
void AvailableDisplayboards::stopLapTimeLine(uint line)
{
    resetBoard(int(PageProtocol::TrackTwoChannel));
    clearShortLine(line);
}

// Runs the lap time on the second channel, although it belongs to board set 0. Clear, stop and
// start must therefore deal with that channel, not with the one of track one.
QVariant AvailableDisplayboards::pageDynamicLapTime(DisplayboardCommand command, uint line)
{
    if (const auto answered = boardSetZeroAnswer(command, &AvailableDisplayboards::dynamicLapTimeAnswers))
        return *answered;
    switch (command.code) {
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        stopLapTimeLine(line);
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
    case DisplayboardCommand::SHOW_TIME:
        // The mode makes the look-up pick the lap time, and with no outputs passed the call draws
        // it from column 0.
        command.displayMode = Qiv3Enum::SHOW_LAP;
        showAthleteTime(command, nullptr, 0, line, 0, boost::none, nullptr, nullptr, nullptr, nullptr);
        break;
    case DisplayboardCommand::START_RUNNING_TIME: {
        // A group has no single athlete whose lap could run, so a lap time still running is ended
        // and its row cleared.
        if (command.displayMode == Qiv3Enum::SHOW_GROUP) {
            stopLapTimeLine(line);
            break;
        }
        command.displayMode = Qiv3Enum::SHOW_LAP;
        const uint armed = runCyclicFunction(command, DisplayboardCommand::PANNERO_TEXT_BOARD, line,
                                             LineRefresher::of(this, &CyclicDisplayboard::refreshLapTime),
                                             0, PageProtocol::TrackTwoChannel, PageProtocol::TrackTwoCyclicEvent, true);
        // Without a running lap the channel must not stay active, so the row ends up in the same
        // state as after a clear.
        if (armed == NothingToRefresh) {
            stopLapTimeLine(line);
            break;
        }
        // Only the lap time keeps being written on the line: whatever
        // channel 0 refreshed there gives way to a refresher that draws
        // nothing.
        static const char drawsNothing = 0;
        // The key is the address of a static variable, so it is the same in each call; a local
        // variable could have a different address each time.
        runCyclicFunction(command, DisplayboardCommand::SERIAL_OUTPUT_BOARD, line,
                          LineRefresher::withKey([](uint) {}, &drawsNothing), 0,
                          PageProtocol::TrackOneChannel, PageProtocol::TrackOneCyclicEvent, true);
        break;
    }
    case DisplayboardCommand::STOP_RUNNING_TIME:
        // Ends the refresh without clearing the row, unlike the clear branch above.
        resetBoard(int(PageProtocol::TrackTwoChannel));
        break;
    default:
        break;
    }
    return {};
}

// --- The average speed ---

QVariant AvailableDisplayboards::pageAverageSpeed(DisplayboardCommand command, uint line, uint variant)
{
    // An unknown variant gets no answer and draws nothing, as the code below treats whatever is
    // not the ALGE variant as Pannero.
    if (variant != PanneroAverageSpeed && variant != AlgeAverageSpeed)
        return {};
    if (command.boardIndex != 0)
        return {};
    applyStaticGroupRule(command);
    // The board name depends on the variant, so this query is answered before the ones that both
    // variants share.
    if (command.code == DisplayboardCommand::GET_BOARD_TYPE)
        return variant == AlgeAverageSpeed ? QStringLiteral("ALGE") : PageProtocol::panneroBoardName();
    if (isPanneroQuery(command.code))
        return speedPageAnswer(command.code,
                               {QCoreApplication::translate("AvailableDisplayboards", "Average Speed"),
                                QStringLiteral("1"), QString(), PageProtocol::staticKind(),
                                PageProtocol::singleTrackProgramTypes()});
    // Picks the writer for the variant in one place, so the branches below need not ask for it.
    // Passing none shows that there is no speed.
    const auto write = [&](const boost::optional<double>& speed) {
        if (variant == AlgeAverageSpeed)
            writeAlgeAverageSpeed(line, speed);
        else
            writeAverageSpeed(line, speed);
    };
    switch (command.code) {
    case DisplayboardCommand::START_RUNNING_TIME:
        if (!setLastPassageChannel(command)) {
            write(boost::none);
            break;
        }
        // A passage was found and its channel set, so the start shows that passage's average
        // speed.
        [[fallthrough]];
    case DisplayboardCommand::SHOW_TIME:
        write(passageSpeed(command, line, &Result::averageSpeed));
        break;
    case DisplayboardCommand::SHOW_ATHLETE:
        write(boost::none);
        break;
    case DisplayboardCommand::CLEAR:
    case DisplayboardCommand::CLEAR_ATHLETE:
        // The clear has to match the writer, since the two variants are different boards.
        if (variant == AlgeAverageSpeed)
            algeClearLine(line);
        else
            clearLongLine(line);
        break;
    default:
        break;
    }
    return {};
}

void AvailableDisplayboards::writeAverageSpeed(uint line, const boost::optional<double>& speed)
{
    if (!speed) {
        // Six characters for the number and three blanks for the unit, so a speed such as
        // "123.45kmh" is covered completely.
        tab_printf(BoardFrames::textPosition(line, 0), "---.--   ");
        return;
    }
    // The number is padded to six places, so 8.5 becomes "  8.50" and the unit keeps its column.
    tab_printf(BoardFrames::textPosition(line, 0), "%6.2f%s", *speed, speedUnitText().constData());
}

QVariant AvailableDisplayboards::pageAverageSpeedText(const DisplayboardCommand& command, uint line)
{
    // Fixes the variant, which leaves the two parameters that a display function takes.
    return pageAverageSpeed(command, line, PanneroAverageSpeed);
}

} // namespace Kx::Qiv3::UI
