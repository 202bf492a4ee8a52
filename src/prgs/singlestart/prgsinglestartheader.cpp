// The race header of the single-start program on the receipt printer: the
// configuration's name and, when the printer shows configurations, the
// accuracy and rounding of the net times.
#include "prgs/singlestart/prgsinglestart.h"

#include "core/timingconstants.h"
#include "core/utils.h"
#include "events/printoutput.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr uint Mode = 1;
constexpr uint Attribute = 2;
const QString LineEnd = QStringLiteral("\r\n");

QString accuracyLine(const RunningRace& race)
{
    if (race.timePrecision() == Qiv3Enum::TIME_PRECISION_SEC)
        return QStringLiteral("1s\r\n");
    const qint64 unit = race.precisionTicks();
    if (unit == TicksPerTenThousandth)
        return QStringLiteral("1/10000s\r\n");
    return QString::asprintf("1/%us\r\n", unit == 0 ? 0U : uint(TicksPerSecond / unit));
}

} // namespace

void PrgSingleStart::printHeader(bool printConfigurationName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    if (printConfigurationName)
        printer->printText(0, 0, Utils::getConfigurationName(configurationCode()) + LineEnd);
    if (!printer->isPrintConfiguration())
        return;
    printer->printConfigSoftwarePseg();
    printer->printText(Mode, Attribute, tr("Net times accuracy") + QStringLiteral(":\r\n"));
    printer->printText(Mode, Attribute, accuracyLine(*open));
    const qint64 unit = open->precisionTicks();
    const uint rounding = unit == 0 ? 0U : uint(open->roundingTicks() * 10 / unit);
    if (rounding == 0) {
        printer->printText(Mode, Attribute, tr("Cut off approximation") + LineEnd);
    } else {
        // The translation carries the place of the digit as a printf
        // conversion; only that conversion is filled in, so that no
        // translated text is ever used as a format.
        QString text = tr("Round up >=.%1.1u");
        text.replace(QStringLiteral("%1.1u"), QString::number(rounding));
        printer->printText(Mode, Attribute, text + LineEnd);
    }
    if (open->isCronoCut())
        printer->printText(Mode, Attribute, tr("Round off chrono.=Yes") + LineEnd);
    printer->printMainLines();
}

} // namespace Kx::Qiv3::UI
