// What the swimming worker prints of its own beside the event lines: the
// column legend of the result lines and the leading fields of a printed
// time.
#include "prgs/swimming/swimmingthread.h"

#include "core/swenum.h"
#include "core/timingconstants.h"
#include "events/printoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

// The leading-field bits of a formatted time: hours and minutes, minutes
// only, or none.
constexpr uint HoursField = 0x300;
constexpr uint MinutesField = 0x100;
constexpr uint NoLeadingField = 0;
constexpr qint64 OneHour = TicksPerHour;
constexpr qint64 TenHours = 10 * TicksPerHour;

} // namespace

uint SwimmingThread::getTimePrintFlags(qint64 ticks) const
{
    if (ticks < 0)
        return HoursField;
    const RunningRace* open = race();
    const uint precision = open ? open->timePrecision() : 0u;
    if (ticks >= TenHours && precision > 2)
        return NoLeadingField;
    if (ticks >= OneHour && precision > 1)
        return MinutesField;
    return HoursField;
}

void SwimmingThread::printResultsLegend(bool extended)
{
    // Printed as the result lines under it are: text lines, not paper feeds.
    constexpr uint LegendMode = 1;
    constexpr uint LegendAttribute = 2;
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const QString end = QStringLiteral("\r\n");
    printer->printText(LegendMode, LegendAttribute, tr(" Rank      ") + end);
    printer->printText(LegendMode, LegendAttribute, tr(" |  Lane   ") + end);
    printer->printText(LegendMode, LegendAttribute, tr(" |  |  Lap   Time ") + end);
    const SWEnum::Configuration variant = configuration();
    const bool rowing = variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO;
    if (extended || rowing) {
        const bool bibs = m_program && m_program->isUsingBibNumbers() && !rowing;
        printer->printText(LegendMode, LegendAttribute, (bibs ? tr(" |  |  |     |     Num") : tr(" |  |  |     |     Race")) + end);
        printer->printText(LegendMode, LegendAttribute, QStringLiteral(" |  |  |     |       |\r\n"));
        printer->printText(LegendMode, LegendAttribute, QStringLiteral(" V  V  V     V       V\r\n"));
        return;
    }
    printer->printText(LegendMode, LegendAttribute, QStringLiteral(" |  |  |     |\r\n"));
    printer->printText(LegendMode, LegendAttribute, QStringLiteral(" V  V  V     V\r\n"));
}

} // namespace Kx::Qiv3::UI
