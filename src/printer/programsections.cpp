// The settings sections of the timing programs: each program hands its
// settings in; the race's values they show are read here.
#include "printer/printer.h"

#include "core/datetime.h"
#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/timingconstants.h"
#include "events/boardoutput.h"
#include "events/timingprogram.h"
#include "printer/translatedformat.h"
#include "race/runningrace.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

// Ends a printed line. A piece sent without it leaves the line open, which is how a label and its
// value, printed by separate calls, come to stand side by side.
const QString EndOfLine = QStringLiteral("\r\n");

// The signal a show-jumping logical channel stands for; the second lap
// line only where the phase may start on it.
QString showJumpingSignal(uint logicalChannel, bool withRadioLap)
{
    // Start and stop are tested first, whatever withRadioLap says. Channel 2 reads "RADIO LAP 2"
    // when the flag is set and "AUX" when it is not, like the remaining channels. The words are
    // not translated.
    if (logicalChannel == Qiv3Enum::QSTART)
        return QStringLiteral("START");
    if (logicalChannel == Qiv3Enum::QSTOP)
        return QStringLiteral("STOP");
    if (withRadioLap && logicalChannel == 2)
        return QStringLiteral("RADIO LAP 2");
    return QStringLiteral("AUX");
}

// Returns the source text, which the caller still has to pass through tr. The context is spelled
// out in the macro because a free function lies outside the Printer class, where the translation
// is looked up.
const char* concourseName(int concourseType)
{
    switch (concourseType) {
    case SJEnum::ONE_PHASE:
    case SJEnum::POINTS_RACE:
    case SJEnum::POINTS_RACE_WITH_CON_ELIMINATED:
        return QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Single");
    case SJEnum::TWO_PHASES_CONS:
        return QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "2, single score");
    case SJEnum::TWO_PHASES_SEP:
        return QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "2, two scores");
    // Values without a case of their own get this name too, so a new concourse type needs a case
    // above.
    default:
        return QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Consecutive Barrage");
    }
}

// The position in the table is the value of phaseRankType: 0 is "Second phase", 5 is "Optimal time
// two sides". Reordering the entries would print the wrong rule for a stored setting.
const char* const PhaseRankRules[] = {
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Second phase"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Total"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "First phase"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Point 2nd/Time 1st phase"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Optimal time one side"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Optimal time two sides"),
};

// Indexed by addPreviousRuns in the same way, from 0 for "No" to 6 for "Only time at the end".
const char* const AddPreviousRunRules[] = {
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "No"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Time & penalties at the begin"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Time & penalties at the end"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Only penalties at the begin"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Only penalties at the end"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Only time at the begin"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Only time at the end"),
};

// The rule of a table by its value; empty outside the table.
template <std::size_t N>
QString ruleOf(const char* const (&rules)[N], int value)
{
    // N comes from the table itself, so an added rule widens the accepted range without a change
    // here. With the six phase rules, 5 is the last value that finds a text; 6 and -1 give an
    // empty one.
    return value >= 0 && std::size_t(value) < N ? Printer::tr(rules[value]) : QString();
}

} // namespace

// --- Pieces the sections share ---

void Printer::printDisplayModeValue(const RunningRace& race, bool showsLap)
{
    // The label goes out in the body's style and without a line end; the value follows in feed
    // mode and closes the line.
    printText(TextMode, TextAttribute, tr("Show net Times") + QLatin1Char(':'));
    switch (race.displayMode()) {
    case Qiv3Enum::SHOW_MANCHE:
        printText(FeedMode, FeedAttribute, tr("Run") + EndOfLine);
        break;
    case Qiv3Enum::SHOW_TOTAL:
        printText(FeedMode, FeedAttribute, tr("Total") + EndOfLine);
        break;
    case Qiv3Enum::SHOW_LAP:
        // The single-start and simple stopwatch sections pass true. The training light section
        // passes false and prints no value for this mode.
        if (showsLap)
            printText(FeedMode, FeedAttribute, tr("Lap") + EndOfLine);
        break;
    default:
        break;
    }
}

void Printer::printTimesOfDayLine()
{
    // No line end is added after getYesNoLine, here or in the sections below.
    printText(FeedMode, FeedAttribute, tr("Times of Day printout") + QLatin1Char(':') + getYesNoLine(isPrintCrono()));
}

void Printer::printIntermediateLine(const QString& label, bool atStop, const QString& atStopText)
{
    // Takes two lines, the label and then the moment. The text for printing at the stop comes from
    // the caller because the programs name that moment differently, "at arrival" or "at new race".
    printText(TextMode, TextAttribute,
              label + QStringLiteral(":\r\n") + (atStop ? atStopText : tr("every event")) + EndOfLine);
}

void Printer::printLinesBlockLine(bool isBreakLineAfterEvent)
{
    printText(FeedMode, FeedAttribute,
              tr("Auto lines block after every event") + QStringLiteral(": ") + getYesNoLine(isBreakLineAfterEvent));
}

// The common gate of the requests below. It wants an open race, a program in it and a program type
// from the list; otherwise it logs a warning and prints nothing. The section text serves the log
// only and is therefore not translated.
void Printer::printProgramSection(std::initializer_list<int> programTypes, const char* section)
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no %s to print", section);
        return;
    }
    const TimingProgram* program = race->program();
    // The pointer is tested first. A race without a program and one with a program of another type
    // end in the same warning.
    if (!program || std::find(programTypes.begin(), programTypes.end(), race->programType()) == programTypes.end()) {
        qWarning("The open race has no %s to print", section);
        return;
    }
    // The settings belong to the program, so control passes to it with this printer to write on.
    program->printConfigurationSection(*this);
}

void Printer::printConfigSoftwarePseg()
{
    // Two program types share this section, which is why the gate takes a list and not a single
    // type.
    printProgramSection({RaceParameters::SingleStartProgram, RaceParameters::GroupStartProgram},
                        "single-start settings");
}

void Printer::printConfigSoftwareSimpleStopwatch()
{
    printProgramSection({RaceParameters::SimpleStopwatchProgram}, "simple stopwatch settings");
}

void Printer::printConfigSoftwareShowJumping()
{
    printProgramSection({RaceParameters::ShowJumpingProgram}, "show-jumping settings");
}

void Printer::printConfigSoftwareTrainingLight()
{
    printProgramSection({RaceParameters::TrainingLightProgram}, "training light settings");
}

void Printer::printConfigSoftwareDualTimer()
{
    printProgramSection({RaceParameters::DualTimerProgram}, "dual timer settings");
}

void Printer::printConfigSoftwareParallelSlalom()
{
    printProgramSection({RaceParameters::ParallelSlalomProgram}, "parallel slalom settings");
}

void Printer::printConfigSoftwarePcOnline()
{
    printProgramSection({RaceParameters::PcOnlineProgram}, "PC-online settings");
}

// --- The sections ---

void Printer::printSingleStartConfiguration(const SingleStartConfiguration& configuration)
{
    // The race is looked up again here, since this method also reads values that the configuration
    // does not carry: the stop lap and the display mode.
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no single-start settings to print");
        return;
    }
    printText(TextMode, TextAttribute, tr("Auto Research mode") + EndOfLine);
    // QT_TR_NOOP only marks the labels for translation; tr in the loop below does the lookup when
    // the section is printed.
    const std::pair<const char*, bool> searches[] = {
        {QT_TR_NOOP("next start"), configuration.isStartAutoSearch},
        {QT_TR_NOOP("Auto Research arriv."), configuration.isStopAutoSearch},
        {QT_TR_NOOP("Auto Assign arrivals"), configuration.isStopAutoStore},
    };
    for (const auto& [label, value] : searches) {
        printText(FeedMode, FeedAttribute, tr(label) + QLatin1Char(':'));
        printText(FeedMode, FeedAttribute, getYesNoLine(value));
    }
    printText(TextMode, TextAttribute, tr("Last lap Relay") + QStringLiteral(":\r\n"));
    // Zero stands for no such lap and prints as "Disabled".
    if (race->lapToBeStop() != 0)
        printf(int(FeedMode), int(FeedAttribute), "%u\r\n", race->lapToBeStop());
    else
        printText(FeedMode, FeedAttribute, tr("Disabled") + EndOfLine);
    printText(TextMode, TextAttribute, tr("'LCK' Keys activity") + QLatin1Char(':') + EndOfLine);
    printText(FeedMode, FeedAttribute,
              (configuration.isLockKeyDeleteEvent ? tr("Delete event") : tr("Keep events")) + EndOfLine);
    printDisplayModeValue(*race, true);
    printTimesOfDayLine();
    printIntermediateLine(tr("Print intermed."), configuration.isPrintAllNetTimesAtStop, tr("at arrival"));
    // The line appears for this one mode; in the others it is left out, with no "No" in its place.
    if (configuration.lastLapsMode == Qiv3Enum::TAKE_LAPS)
        printText(FeedMode, FeedAttribute, tr("Take previous laps:Yes") + EndOfLine);
    printLinesBlockLine(configuration.isBreakLineAfterEvent);
}

void Printer::printSimpleStopwatchConfiguration(const SimpleStopwatchConfiguration& configuration)
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no simple stopwatch settings to print");
        return;
    }
    // A start value of zero or less prints neither the label nor the time.
    if (configuration.startValue > 0) {
        printText(TextMode, TextAttribute, tr("Start time") + QStringLiteral(":\r\n"));
        // The race decides the form of the time, through its precision and its whole-seconds
        // setting.
        printTime(int(FeedMode), int(FeedAttribute), uint(race->timePrecision()) | Qiv3Enum::QFMT_RUNNING,
                  configuration.startValue, 0, 0, true, race->isOnlySeconds());
    }
    const int mode = configuration.configuration;
    // A match is kept in a flag of its own because it leaves out more lines than the two countdown
    // modes do: those further down that test isMatch as well as this block.
    const bool isMatch = mode == SSEnum::CRONO_BASE_PARTITA;
    if (mode != SSEnum::COUNTDOWN && mode != SSEnum::STOPCOUNTDOWN && !isMatch) {
        printText(TextMode, TextAttribute, tr("Holdoff time") + QStringLiteral(":\r\n"));
        // A whole-number division, so the rest is dropped: 250 prints as "2s".
        printf(int(FeedMode), int(FeedAttribute), "%ds\r\n", configuration.timeLapBlocked / 100);
        printText(TextMode, TextAttribute, tr("Stop chrono after arrival number") + QStringLiteral(":\r\n"));
        // Neither branch ends its line; the line feed after them does it for both.
        if (configuration.stopTimeAfterArrival != 0)
            printf(int(FeedMode), int(FeedAttribute), "%u", uint(configuration.stopTimeAfterArrival));
        else
            printText(FeedMode, FeedAttribute, tr("Disabled"));
        printLineFeed(1);
        printText(TextMode, TextAttribute, tr("Stop Displayboard after first") + QLatin1Char(':'));
        // A race can be without a board, so the pointer is tested before the read. The setting is
        // read by property name, and a board that lacks the property gives an invalid value, which
        // toBool turns into false and the printout into "Disabled".
        const BoardOutput* board = race->displayboard();
        const bool stopsAfterFirst = board && board->property("stopAfterFirstArrival").toBool();
        printText(FeedMode, FeedAttribute, stopsAfterFirst ? tr("Enabled") : tr("Disabled"));
        printLineFeed(1);
    }
    printText(TextMode, TextAttribute,
              tr("Print only split time") + QLatin1Char(':') + getYesNoLine(configuration.isPrintOnlySplit));
    // A match has no lines for these two settings, nor for the net times at the end.
    if (!isMatch) {
        printText(TextMode, TextAttribute,
                  tr("START like STOP event") + QLatin1Char(':') + getYesNoLine(configuration.isStartLikeStop));
        printText(TextMode, TextAttribute,
                  tr("Auto confirm after STOP") + QLatin1Char(':') + getYesNoLine(configuration.isNewRaceAfterStop));
    }
    printDisplayModeValue(*race, true);
    if (!isMatch)
        printIntermediateLine(tr("Print net times"), configuration.isPrintAllNetTimesAtStop, tr("at new race"));
}

void Printer::printTrainingLightConfiguration(const TrainingLightConfiguration& configuration)
{
    // The race is needed for its display mode alone; the rest comes from the configuration and the
    // shared pieces.
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no training light settings to print");
        return;
    }
    printDisplayModeValue(*race, false);
    printTimesOfDayLine();
    printIntermediateLine(tr("Print intermed."), configuration.isPrintAllNetTimesAtStop, tr("at arrival"));
    const std::pair<const char*, qint64> confirmTimes[] = {
        {QT_TR_NOOP("Start Confirm Time"), configuration.confirmTimeStart},
        {QT_TR_NOOP("Lap Confirm Time"), configuration.confirmTimeLap},
        {QT_TR_NOOP("Stop Confirm Time"), configuration.confirmTimeStop},
    };
    // The division drops the fraction, so a confirm time of one and a half seconds prints as 1.
    for (const auto& [label, ticks] : confirmTimes) {
        // The tick count is read as a 32-bit number, as the device keeps it.
        const qint32 seconds = qint32(ticks) / qint32(TicksPerSecond);
        printText(TextMode, TextAttribute,
                  tr(label) + QStringLiteral("[s]:") + QString::number(seconds) + EndOfLine);
    }
}

void Printer::printDualTimerConfiguration(const DualTimerConfiguration& configuration)
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no dual timer settings to print");
        return;
    }
    printTotalTimesShowMode();
    printTimesOfDayLine();
    printText(FeedMode, FeedAttribute,
              tr("Discard half turn") + QLatin1Char(':') + getYesNoLine(configuration.isHandleHalfTurn));
    printText(TextMode, TextAttribute, tr("Holdoff time") + QStringLiteral(":\r\n"));
    // Printed as it stands, so 3 gives "3s". The simple stopwatch section divides its field of the
    // same name by 100, so the two values must not be exchanged without converting them.
    printf(int(FeedMode), int(FeedAttribute), "%ds\r\n", configuration.timeLapBlocked);
    // The field is three columns wide with at least one digit: 5 prints as two blanks and a 5, and
    // 0 still shows a 0.
    printText(TextMode, TextAttribute,
              tr("Number of events (Lap>>Stop)") + QString::asprintf(":%3.1u\r\n", race->lapToBeStop()));
}

// The open race is not looked up here, unlike in the other sections: the lines take their values
// from the configuration and from the shared pieces.
void Printer::printParallelSlalomConfiguration(const ParallelSlalomConfiguration& configuration)
{
    printTimesOfDayLine();
    printIntermediateLine(tr("Print intermed."), configuration.isPrintAllNetTimesAtStop, tr("at arrival"));
    printf(int(TextMode), int(TextAttribute), "\r\n");
    printText(FeedMode, FeedAttribute,
              tr("Set auto max gap") + QLatin1Char(':') + getYesNoLine(configuration.isAutoMaxGap));
    // The gap is held in ticks and shown in tenths, as the label says: 1.2 seconds print as 12.
    printText(FeedMode, FeedAttribute,
              tr("Max gap") + QStringLiteral("[1/10s]:") + QString::number(configuration.maxGap / TicksPerTenth)
                  + EndOfLine);
    printLinesBlockLine(configuration.isBreakLineAfterEvent);
    // This setting is printed for the divided start only, the same mode that reads "Divided"
    // below.
    if (configuration.startMode == PSEnum::START_SDOPPIATO)
        printText(TextMode, TextAttribute,
                  tr("START like STOP event") + QStringLiteral(":\r\n") + getYesNoLine(configuration.isStartLikeStop));
    printText(TextMode, TextAttribute, tr("START Setup") + QStringLiteral(":\r\n"));
    switch (configuration.startMode) {
    case PSEnum::START_SDOPPIATO:
        printText(FeedMode, FeedAttribute, tr("Divided"));
        break;
    case PSEnum::START_UNICO:
        printText(FeedMode, FeedAttribute, tr("Unique"));
        break;
    case PSEnum::START_NON_PRESENTE:
        printText(FeedMode, FeedAttribute, tr("Not present"));
        break;
    // An unknown mode prints no word; the line feed after the switch still closes the line.
    default:
        break;
    }
    printLineFeed(1);
}

void Printer::printPcOnlineConfiguration(const PcOnlineConfiguration& configuration)
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no PC-online settings to print");
        return;
    }
    // One value under two labels: a vintage cars race reads the confirm time as the longest
    // passage time. The number is printed unscaled in both cases.
    const QString label = race->isVintageCarsPcOnline() ? tr("Max passage time [s]") : tr("Confirm time");
    printText(TextMode, TextAttribute, label + QString::asprintf(":%ds\r\n", configuration.timeToConfirm));
}

// Prints the concourse and its tables first, then the times of one or two phases, the signals, the
// switches and the ranking rules. Two choices run through the whole section: whether the race
// counts points or penalties, which picks the wording, and whether there are two phases, which
// adds lines.
void Printer::printShowJumpingConfiguration(const ShowJumpingConfiguration& configuration)
{
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no show-jumping settings to print");
        return;
    }
    const ShowJumpingConfiguration& c = configuration;
    const bool points = race->penaltyPointVisualizationMode() == Qiv3Enum::PTS;
    printText(TextMode, TextAttribute,
              tr("Concourse") + QStringLiteral(":\r\n") + tr(concourseName(c.concourseType)));
    printLineFeed(1);
    printShowJumpingTables(c, points);
    // The five values differ from phase to phase and are passed one by one. The configuration goes
    // along for the sign of the coefficient, which both phases share.
    printShowJumpingPhase(c.startTime, c.maxTime, c.timeLimit, c.coeffMaxTime, c.secondsForPoint, c, points);
    // The second phase repeats the block with the fields that end in 2. It gets a heading, while
    // the first phase follows the tables without one.
    if (c.isTwoPhases) {
        printText(FeedMode, FeedAttribute, tr("Phase 2") + QStringLiteral(":\r\n"));
        printShowJumpingPhase(c.startTime2, c.maxTime2, c.timeLimit2, c.coeffMaxTime2, c.secondsForPoint2, c,
                              points);
    }
    const QString separator = QStringLiteral(": ");
    // Here typeOfStop is only asked whether it is zero. The two signals below are logical channels
    // and go through showJumpingSignal.
    printText(FeedMode, FeedAttribute,
              tr("Finish signal") + separator
                  + (c.typeOfStop != 0 ? QStringLiteral("STOP") : QStringLiteral("START")) + EndOfLine);
    // With false, channel 2 prints as "AUX" for the end of the first phase; the start of the
    // second phase passes true and prints "RADIO LAP 2" for the same channel.
    if (c.isTwoPhases)
        printText(FeedMode, FeedAttribute,
                  tr("Ph1 finish sig.") + separator + showJumpingSignal(c.typeOfStop1, false) + EndOfLine);
    if (c.concourseType == SJEnum::BARRAGE)
        printText(FeedMode, FeedAttribute,
                  tr("Ph2 start sig.") + separator + showJumpingSignal(c.typeOfStart2, true) + EndOfLine);
    // The labels are translated while the table is built, since the last one depends on points;
    // the loop prints them as they are.
    const std::pair<QString, bool> switches[] = {
        {tr("Visualize penalty on displayboard"), c.isShowPenaltyOnDisplayboard},
        {tr("Delete after first phase"), c.isDeletedAfterPhase1},
        {tr("Auto lines block after every event"), c.isBreakLineAfterEvent},
        {points ? tr("Take point for 2nd phase") : tr("Take penalty for 2nd phase"), c.isTakePointForPhase2},
    };
    for (const auto& [label, value] : switches)
        printText(FeedMode, FeedAttribute, label + separator + getYesNoLine(value));
    // The setting that turns the coefficient negative in printShowJumpingPhase also turns the
    // ranking order round to descending.
    printText(FeedMode, FeedAttribute,
              (points ? tr("Points Ranking") : tr("Penalty Ranking")) + separator
                  + (c.isSubtractPenaltyIfMaxTime ? tr("Descending") : tr("Ascending")) + EndOfLine);
    printText(FeedMode, FeedAttribute,
              tr("Equal penalty - equal rank") + separator + getYesNoLine(c.isEqualPenaltyEqualRank));
    if (c.isTwoPhases)
        printText(FeedMode, FeedAttribute,
                  tr("Equal penalty - equal rank (First Phase)") + separator
                      + getYesNoLine(c.isEqualPenaltyEqualRankFirstPhase));
    printText(FeedMode, FeedAttribute,
              tr("Start without countdown") + separator + getYesNoLine(c.isNoWaitCountdown));
    printText(FeedMode, FeedAttribute, tr("Point accuracy") + separator);
    // The cases print a word without a line end, so that the line is closed once after the switch,
    // even for a precision that matches no case.
    switch (race->pointPrecision()) {
    case Qiv3Enum::POINT_PRECISION_UNIT:
        printText(FeedMode, FeedAttribute, tr("Units"));
        break;
    case Qiv3Enum::POINT_PRECISION_DEC:
        printText(FeedMode, FeedAttribute, tr("Hundreds"));
        break;
    case Qiv3Enum::POINT_PRECISION_CEN:
        printText(FeedMode, FeedAttribute, tr("Cents"));
        break;
    case Qiv3Enum::POINT_PRECISION_MIL:
        printText(FeedMode, FeedAttribute, tr("Thousandths"));
        break;
    default:
        break;
    }
    printText(FeedMode, FeedAttribute, EndOfLine);
    printText(FeedMode, FeedAttribute,
              tr("Take delay after countdown") + separator + getYesNoLine(c.isTakeDelayAfterCountdown));
    // One concourse type cannot meet both this test and the next, so at most one of the two rule
    // lines is printed. A value outside its table leaves the label with nothing after it.
    if (c.concourseType == SJEnum::TWO_PHASES_SEP)
        printText(FeedMode, FeedAttribute,
                  tr("Ranking based on") + separator + ruleOf(PhaseRankRules, c.phaseRankType) + EndOfLine);
    if (c.concourseType == SJEnum::ONE_PHASE)
        printText(FeedMode, FeedAttribute,
                  tr("Add previous run") + separator + ruleOf(AddPreviousRunRules, c.addPreviousRuns) + EndOfLine);
}

void Printer::printShowJumpingTables(const ShowJumpingConfiguration& configuration, bool points)
{
    // A race to points under table A is named by its kind, and the early return leaves out the
    // table lines of both phases.
    if (configuration.tableFISE == QLatin1String("A") && points) {
        if (configuration.isTakeDisqualified)
            printText(TextMode, TextAttribute,
                      tr("Race to point") + EndOfLine + tr("Disqualified included") + EndOfLine);
        else
            printText(FeedMode, FeedAttribute, tr("Race to point") + EndOfLine);
        return;
    }
    const QString separator = QStringLiteral(": ");
    if (configuration.isTwoPhases) {
        printText(FeedMode, FeedAttribute, tr("Table Phase 1") + separator + configuration.tableFISE + EndOfLine);
        printText(FeedMode, FeedAttribute, tr("Table Phase 2") + separator + configuration.tableFISE2 + EndOfLine);
    } else {
        printText(FeedMode, FeedAttribute, tr("Table") + separator + configuration.tableFISE + EndOfLine);
    }
}

// The first three values print as they come, labelled as seconds. Only secondsForPoint is in
// ticks, in spite of its name, and is split into seconds and hundredths below.
void Printer::printShowJumpingPhase(qint64 startTime, qint64 maxTime, qint64 timeLimit, double coeffMaxTime,
                                    qint64 secondsForPoint, const ShowJumpingConfiguration& configuration,
                                    bool points)
{
    printf(int(FeedMode), int(FeedAttribute), "StartT.: %3lld s\r\n", qlonglong(startTime));
    printf(int(FeedMode), int(FeedAttribute), "TMax   : %3lld s\r\n", qlonglong(maxTime));
    printf(int(FeedMode), int(FeedAttribute), "LimitT.: %3lld s\r\n", qlonglong(timeLimit));
    // A coefficient of 4 prints as -4 when the penalty is subtracted; the stored value is not
    // changed.
    const double coefficient = configuration.isSubtractPenaltyIfMaxTime ? -coeffMaxTime : coeffMaxTime;
    const QString penalty = DateTime::displayPenalty(coefficient, Qiv3Enum::QFMT_RUNNING);
    // The fields in the rule are markers that get replaced by text, so a translation has to keep
    // all three exactly as written. "%lld" does not occur inside "%02lld", which keeps the two
    // numbers apart.
    const QString rule = points ? tr("Pts T>Tmax %s every %lld.%02lld sec.") : tr("Pen. T>Tmax %s every %lld.%02lld sec.");
    // An interval of 1.25 seconds gives 1 and 25. One of 4.05 seconds gives 4 and 5, and the
    // padding to two digits makes it read 4.05 and not 4.5.
    const qint64 wholeSeconds = secondsForPoint / TicksPerSecond;
    const qint64 hundredths = (secondsForPoint % TicksPerSecond) / TicksPerHundredth;
    printText(FeedMode, FeedAttribute,
              TranslatedFormat::fill(rule, {{QStringLiteral("%s"), penalty},
                                            {QStringLiteral("%lld"), QString::number(wholeSeconds)},
                                            {QStringLiteral("%02lld"), QString::asprintf("%02lld", qlonglong(hundredths))}})
                  + EndOfLine);
}

} // namespace Kx::Qiv3::UI
