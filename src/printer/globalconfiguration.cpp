/*
 * Prints the settings of the printer and the open race as one report between ruled lines.
 * printGlobalConfiguration fetches the race once, stops if there is none, and passes it to the
 * section methods in the order they appear on paper: time precision, program settings, hardware
 * with serial ports, then timing lines. The race is only read. Tables at the top hold the labels
 * and their order, and some of them share an index with arrays built while printing, so both sides
 * must be changed together.
 */
#include "printer/printer.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/serialenum.h"
#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/serialoutput.h"
#include "printer/linerows.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

const QString Rule = QStringLiteral("************************\r\n");

// One serial port's part of the report. The line value is the key into the port tables of
// SerialOutput, and showsSpeed decides whether a speed row is printed.
struct SerialLineBlock
{
    const char* label;
    int line;
    bool showsSpeed;
};
// The order here is the order on paper. QT_TRANSLATE_NOOP only marks a label for translation; tr
// looks it up at print time, so the language then in use applies.
const SerialLineBlock SerialLineBlocks[] = {
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Computer A Serial"), SerialEnum::SER_PCA, true},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Computer B Serial"), SerialEnum::SER_PCB, true},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Computer USB Serial"), SerialEnum::SER_USB, false},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Bluetooth"), SerialEnum::BLUETOOTH, false},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Server TCP"), SerialEnum::SERVER_TCP, false},
};

// Shares its index with the controls array in printLinesConfiguration: Start, Lap, Stop, Aux.
const char* const ControlLabels[] = {
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "'START' control"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "'LAP' control"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "'STOP' control"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "'AUX' control"),
};

// The main lines' rows of the normally-open block, untranslated.
const char* const NormallyOpenRows[] = {"START", "LAP  ", "STOP ", "AUX  "};

} // namespace

void Printer::printGlobalConfiguration()
{
    const RunningRace* race = runningRace();
    // The section methods take the race by reference, so this check has to come before all of
    // them.
    if (!race) {
        qWarning("No race open: no configuration to print");
        return;
    }
    printText(TextMode, TextAttribute, Rule);
    printText(TextMode, TextAttribute, tr("QIVPRO CONFIGURATION") + QStringLiteral("\r\n"));
    printText(FeedMode, FeedAttribute, Rule);
    printText(FeedMode, FeedAttribute, tr("SOFTWARE CONFIGURATION") + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, tr("Times of day printout") + QLatin1Char(':') + getYesNoLine(isPrintCrono()));
    printConfigurationPrecision(*race);
    printProgramSections(*race);
    printHardwareConfiguration(*race);
    printLinesConfiguration(*race);
    printText(TextMode, TextAttribute, Rule);
    printText(TextMode, TextAttribute, tr("END QIVPRO CONFIG.") + QStringLiteral("\r\n"));
    printText(TextMode, TextAttribute, Rule);
}

void Printer::printConfigurationPrecision(const RunningRace& race)
{
    printText(TextMode, TextAttribute, tr("Net times accuracy") + QStringLiteral(":\r\n"));
    // The number of ticks in the smallest step of a time. Dividing a second by it gives the
    // fraction's lower part, so a step of a hundredth of a second prints 1/100s. A step of 0 or
    // less prints 1/0s instead of dividing by zero.
    const qint64 unit = race.precisionTicks();
    // Whole seconds are recognised by the precision setting and not by the step, so this test
    // comes first.
    if (race.timePrecision() == Qiv3Enum::TIME_PRECISION_SEC)
        printText(TextMode, TextAttribute, QStringLiteral("1s\r\n"));
    else if (unit == TicksPerTenThousandth)
        printText(TextMode, TextAttribute, QStringLiteral("1/10000s\r\n"));
    else
        printText(TextMode, TextAttribute, QStringLiteral("1/%1s\r\n").arg(unit > 0 ? TicksPerSecond / unit : 0));
    // Under this rule the rounding lines below are left out altogether, and the rule itself is
    // named only when isCronoCut is set.
    if (race.isIaafRule()) {
        if (race.isCronoCut())
            printText(TextMode, TextAttribute, tr("IAAF Rule") + QStringLiteral("\r\n"));
        return;
    }
    // The translated text keeps "%1.1u" as a plain marker that is replaced as text, so a rounding
    // of 5 prints "Round up >=.5". QString::arg would take only the "%1" and leave ".1u" behind. A
    // rounding of 0 means that times are cut off.
    if (race.timeRounding() != 0)
        printText(TextMode, TextAttribute,
                  tr("Round up >=.%1.1u").replace(QStringLiteral("%1.1u"),
                                                  QString::asprintf("%1.1u", uint(race.timeRounding())))
                      + QStringLiteral("\r\n"));
    else
        printText(TextMode, TextAttribute, tr("Cut off approximation") + QStringLiteral("\r\n"));
    // Reached only without the IAAF rule; under that rule the same setting is reported by the
    // rule's own line above.
    if (race.isCronoCut())
        printText(FeedMode, FeedAttribute, tr("Round off chrono.=Yes") + QStringLiteral("\r\n"));
}

// Works in two passes: the first switch prints what belongs to one program type, the second the
// blocks that several types share. A new program type may need a case in both.
void Printer::printProgramSections(const RunningRace& race)
{
    switch (race.programType()) {
    case RaceParameters::SingleStartProgram:
    case RaceParameters::GroupStartProgram:
        printConfigSoftwarePseg();
        printEnableNamePrintout();
        printRunForTotalTime();
        break;
    case RaceParameters::SimpleStopwatchProgram:
        printConfigSoftwareSimpleStopwatch();
        break;
    case RaceParameters::ParallelSlalomProgram:
        printConfigSoftwareParallelSlalom();
        break;
    case RaceParameters::ShowJumpingProgram:
        printConfigSoftwareShowJumping();
        break;
    case RaceParameters::DualTimerProgram:
        printConfigSoftwareDualTimer();
        break;
    case RaceParameters::PcOnlineProgram:
        printConfigSoftwarePcOnline();
        break;
    case RaceParameters::TrainingLightProgram:
        printConfigSoftwareTrainingLight();
        break;
    default:
        break;
    }
    // The groups differ from those above. Swimming has no section of its own but gets the display
    // board, show jumping gets the board without the speed bases, and the online program gets
    // neither.
    switch (race.programType()) {
    case RaceParameters::SingleStartProgram:
    case RaceParameters::GroupStartProgram:
    case RaceParameters::SimpleStopwatchProgram:
    case RaceParameters::ParallelSlalomProgram:
    case RaceParameters::DualTimerProgram:
    case RaceParameters::TrainingLightProgram:
        printAllSpeedBases();
        printConfigDisplayboard();
        break;
    case RaceParameters::ShowJumpingProgram:
    case RaceParameters::SwimmingProgram:
        printConfigDisplayboard();
        break;
    default:
        break;
    }
}

void Printer::printHardwareConfiguration(const RunningRace& race)
{
    printText(TextMode, TextAttribute, tr("HARDWARE CONFIGURATION") + QStringLiteral("\r\n\r\n"));
    // The cast makes the argument match %d, since a variadic call does not convert it to the type
    // the format names.
    printf(int(TextMode), int(TextAttribute), "Brevane Ch./Group Id: %d\r\n", int(releaseInfo().radioChannel));
    printText(TextMode, TextAttribute, tr("SERIAL PORT CONFIG.") + QStringLiteral("\r\n\r\n"));
    const SerialOutput* lines = race.serial();
    // Without a serial output empty tables are used, and each port then shows the fallback values
    // of the lookups below: speed 0, both data switches off and tick output disabled.
    const SerialOutput::PortTables tables = lines ? lines->portTables() : SerialOutput::PortTables();
    for (const SerialLineBlock& block : SerialLineBlocks) {
        printText(TextMode, TextAttribute, tr(block.label) + QStringLiteral(":\r\n"));
        if (block.showsSpeed) {
            printText(TextMode, TextAttribute, tr("Speed="));
            printText(TextMode, TextAttribute, QStringLiteral("%1\r\n").arg(tables.speed.value(block.line, 0)));
        }
        printText(TextMode, TextAttribute, tr("On-Line Data") + QStringLiteral(": "));
        printText(TextMode, TextAttribute,
                  QLatin1Char(' ') + getYesNoLine(tables.pcOnlineOn.value(block.line, false)));
        printText(TextMode, TextAttribute, tr("Off-Line Data") + QStringLiteral(": "));
        printText(TextMode, TextAttribute,
                  QLatin1Char(' ') + getYesNoLine(tables.pcOfflineOn.value(block.line, false)));
        printText(TextMode, TextAttribute, tr("Tick out") + QStringLiteral(": "));
        // A port that is missing from the table counts as disabled. Each printed case also ends
        // the line begun by the "Tick out" label, so a new tick type needs a case of its own with
        // a line end.
        switch (tables.tickType.value(block.line, SerialEnum::SER_TICK_DISABLED)) {
        case SerialEnum::SER_TICK_DISABLED:
            printText(TextMode, TextAttribute, tr("Disabled") + QStringLiteral("\r\n"));
            break;
        case SerialEnum::SER_TICK_SEC:
            printText(TextMode, TextAttribute, QStringLiteral("1s\r\n"));
            break;
        case SerialEnum::SER_TICK_DEC:
            printText(TextMode, TextAttribute, QStringLiteral("1/10s\r\n"));
            break;
        default:
            break;
        }
    }
}

void Printer::printLinesConfiguration(const RunningRace& race)
{
    printText(TextMode, TextAttribute, tr("LINES CONFIGURATION") + QStringLiteral("\r\n\r\n"));
    printMainLines();
    printText(TextMode, TextAttribute, tr("KEYS ") + QStringLiteral(":\r\n"));
    printText(TextMode, TextAttribute, tr("Line  | Logic ") + QStringLiteral("\r\n\r\n"));
    // The keys use the four row labels of the main lines but have their own physical channels: key
    // 0 is channel 5 and key 3 is channel 8.
    for (int key = 0; key < PrinterRows::MainLines; ++key) {
        printText(TextMode, TextAttribute, tr(PrinterRows::LineLabels[key]));
        printLogicCell(race.getPhysic2Logic(PrinterRows::FirstKeyChannel + key));
        printText(TextMode, TextAttribute, QStringLiteral("\r\n"));
    }
    printLineFeed(1);
    // Must stay in the order of ControlLabels. All four lists are fetched before the first is
    // printed, and the loop below relies on both arrays having four entries.
    const QVariantList controls[] = {race.getListLineStatusStart(), race.getListLineStatusLap(),
                                     race.getListLineStatusStop(), race.getListLineStatusAux()};
    for (int control = 0; control < 4; ++control) {
        printText(TextMode, TextAttribute, tr("Keys activity") + QStringLiteral("\r\n"));
        printText(TextMode, TextAttribute, tr(ControlLabels[control]) + QStringLiteral("\r\n"));
        // Each entry is a logical channel number, printed by name on a line of its own.
        for (const QVariant& channel : controls[control])
            printText(TextMode, TextAttribute,
                      Utils::getLogicalChannelString(channel.toUInt(), 0) + QStringLiteral("\r\n"));
        // Says so in words when a control has no lines, so that its heading does not stand alone.
        if (controls[control].isEmpty())
            printText(FeedMode, FeedAttribute, tr("No lines associated") + QStringLiteral("\r\n"));
    }
    printText(TextMode, TextAttribute, tr("Config. Lines N/O N/C") + QStringLiteral("\r\n\r\n"));
    for (int line = 1; line <= 4; ++line) {
        printText(TextMode, TextAttribute, QLatin1String(NormallyOpenRows[line - 1]) + QStringLiteral("= "));
        const QString state =
            (race.getIsNormallyClosed(line) ? tr(" Norm.Closed") : tr(" Norm.Open")) + QStringLiteral("\r\n");
        // The aux line's value closes the block as a paper feed.
        printText(line == 4 ? FeedMode : TextMode, line == 4 ? FeedAttribute : TextAttribute, state);
    }
}

} // namespace Kx::Qiv3::UI
