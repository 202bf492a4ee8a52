#include "prgs/programframe/raceheader.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "core/timingconstants.h"
#include "events/printoutput.h"

namespace Kx::Qiv3::UI::RaceHeader {

namespace {

constexpr uint Mode = 1;
constexpr uint Attribute = 2;
const QString LineEnd = QStringLiteral("\r\n");

QString accuracyLine(const RaceParameters& race)
{
    if (race.timePrecision() == Qiv3Enum::TIME_PRECISION_SEC)
        return QStringLiteral("1s\r\n");
    const qint64 unit = race.precisionTicks();
    if (unit == TicksPerTenThousandth)
        return QStringLiteral("1/10000s\r\n");
    return QString::asprintf("1/%us\r\n", unit == 0 ? 0U : uint(TicksPerSecond / unit));
}

} // namespace

void printNetTimesAccuracy(PrintOutput& printer, const RaceParameters& race, const AccuracyTexts& texts)
{
    printer.printText(Mode, Attribute, texts.heading + QStringLiteral(":\r\n"));
    printer.printText(Mode, Attribute, accuracyLine(race));
    const qint64 unit = race.precisionTicks();
    const uint rounding = unit == 0 ? 0U : uint(race.roundingTicks() * 10 / unit);
    if (rounding == 0) {
        printer.printText(Mode, Attribute, texts.cutOff + LineEnd);
        return;
    }
    // The translation carries the place of the digit as a printf
    // conversion; only that conversion is filled in, so that no translated
    // text is ever used as a format.
    QString text = texts.roundUp;
    text.replace(QStringLiteral("%1.1u"), QString::number(rounding));
    printer.printText(Mode, Attribute, text + LineEnd);
}

} // namespace Kx::Qiv3::UI::RaceHeader
