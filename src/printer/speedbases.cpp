/*
 * Prints the base lengths a race holds for average and radio speed, and the special lengths per
 * lap. printSpeedBases takes the lock, finds the race and hands over to one of two helpers, which
 * split lengths in centimetres into two units and fill them into translated texts. forEachRun
 * merges neighbouring laps of equal length into one row. A speed base of 0 gets no row, while
 * special lengths of 0 are printed.
 */
#include "printer/printer.h"

#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/swimmingrules.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <functional>

namespace Kx::Qiv3::UI {

namespace {

constexpr uint CentimetresPerMetre = 100;
constexpr uint CentimetresPerKilometre = 100000;
constexpr uint MetresPerKilometre = 1000;

// The two parts a length in centimetres is shown in.
struct LengthParts
{
    uint major = 0;
    uint minor = 0;
};

// 12345 cm gives 123 m and 45 cm. The metres part stays below 1000; whole kilometres appear in
// neither part.
LengthParts metresAndCentimetres(uint centimetres)
{
    return {(centimetres / CentimetresPerMetre) % MetresPerKilometre, centimetres % CentimetresPerMetre};
}

// 1234567 cm gives 12 km and 345 m; the remaining 67 cm are cut off, not rounded.
LengthParts kilometresAndMetres(uint centimetres)
{
    return {centimetres / CentimetresPerKilometre, (centimetres / CentimetresPerMetre) % MetresPerKilometre};
}

// Puts the numbers into a format's "%u" and "%lu" places, in order: a
// translated text is never handed to printf, so a translation that names
// other placeholders prints them as they are.
QString fillNumbers(QString format, std::initializer_list<uint> numbers)
{
    int from = 0;
    for (const uint number : numbers) {
        // Other uses of '%' are stepped over and stay in the text. With {12, 50}, "L.Lap:%lum
        // %lucm" becomes "L.Lap:12m 50cm". Once no place is left, the remaining numbers are
        // dropped.
        int at = format.indexOf(QLatin1Char('%'), from);
        while (at >= 0 && !format.midRef(at).startsWith(QLatin1String("%u"))
               && !format.midRef(at).startsWith(QLatin1String("%lu")))
            at = format.indexOf(QLatin1Char('%'), at + 1);
        if (at < 0)
            break;
        const int width = format.midRef(at).startsWith(QLatin1String("%lu")) ? 3 : 2;
        const QString digits = QString::number(number);
        format.replace(at, width, digits);
        // The next search starts behind the digits just put in, whose count can differ from the
        // placeholder's width.
        from = at + digits.size();
    }
    return format;
}

// The maximal runs of consecutive indexes first..last with the same value.
void forEachRun(int first, int last, const std::function<uint(int)>& valueOf,
                const std::function<void(int from, int to, uint value)>& visit)
{
    // Values 5, 5, 7 at indexes 1 to 3 give visit(1, 2, 5) and visit(3, 3, 7). Runs of value 0 are
    // visited too, so skipping them is up to visit; a range with last below first visits nothing.
    // valueOf can be asked twice for the same index, so its answer must not change during the
    // loop.
    int from = first;
    while (from <= last) {
        const uint value = valueOf(from);
        int to = from;
        while (to < last && valueOf(to + 1) == value)
            ++to;
        visit(from, to, value);
        from = to + 1;
    }
}

} // namespace

// Returns whether any row was printed, which the callers use to decide on their text for no base
// at all. With laps 1 to 3 at 40000 cm, shown in metres and centimetres, the row is
// "L.Lap1..3:400m 0cm". Places are filled from the left, so a label with a "%u" of its own would
// take the lap number.
bool Printer::printLapLengthRows(int lastLap, const std::function<uint(int)>& lengthOf, const QString& label,
                                 const QString& unitForm, const std::function<LengthPartsOf>& partsOf)
{
    bool printed = false;
    forEachRun(1, lastLap, lengthOf, [&](int from, int to, uint length) {
        if (length == 0)
            return;
        const auto parts = partsOf(length);
        const QString row = from == to ? fillNumbers(label + QStringLiteral("%u") + unitForm,
                                                     {uint(from), parts.first, parts.second})
                                       : fillNumbers(label + QStringLiteral("%u..%u") + unitForm,
                                                     {uint(from), uint(to), parts.first, parts.second});
        printText(TextMode, TextAttribute, row + QStringLiteral("\r\n"));
        printed = true;
    });
    return printed;
}

void Printer::printSpeedBases(bool printRadioSpeed)
{
    // Held for the whole printout; the two helpers called below do not lock m_mutex themselves.
    QMutexLocker lock(&m_mutex);
    const RunningRace* race = runningRace();
    if (!race) {
        qWarning("No race open: no speed bases to print");
        return;
    }
    if (printRadioSpeed)
        printRadioSpeedBases(*race);
    else
        printAverageSpeedBases(*race);
    printLineFeed(1);
}

void Printer::printAverageSpeedBases(const RunningRace& race)
{
    printText(TextMode, TextAttribute, tr("AVERAGE SPEED BASE") + QStringLiteral("\r\n"));
    const bool inKilometres = race.speedMaxRange() == Qiv3Enum::KM_M;
    // unitForm and partsOf must switch together: one names the units, the other supplies the
    // numbers for them in the same order.
    const QString unitForm = inKilometres ? QStringLiteral(":%ukm %um") : QStringLiteral(":%um %ucm");
    const std::function<LengthPartsOf> partsOf = [inKilometres](uint length) {
        const LengthParts parts = inKilometres ? kilometresAndMetres(length) : metresAndCentimetres(length);
        return std::make_pair(parts.major, parts.minor);
    };
    const auto plainRow = [&](const QString& label, uint length) {
        const auto parts = partsOf(length);
        printText(TextMode, TextAttribute,
                  fillNumbers(label + unitForm, {parts.first, parts.second}) + QStringLiteral("\r\n"));
    };
    const auto lengthOf = [&race](int channel) { return race.getAverageSpeedLength(channel); };
    const bool trials = race.programType() == RaceParameters::VintageCarsTrainingProgram;
    if (race.isMultibase()) {
        bool printed = false;
        if (const uint start = lengthOf(Qiv3Enum::QSTART)) {
            plainRow(tr("L.Start-Stop", "Length"), start);
            printed = true;
        }
        const QString lapLabel = trials ? tr("L.Tr", "Length Trial") : tr("L.Lap", "Length Lap");
        // The call has to stand left of ||: the other way round, a start length already printed
        // would short-circuit it and the lap rows would be missing.
        printed = printLapLengthRows(int(Qiv3Enum::QMAX_LAP_NUMBER), lengthOf, lapLabel, unitForm, partsOf) || printed;
        if (const uint stop = lengthOf(Qiv3Enum::QSTOP))
            plainRow(trials ? tr("L.TrF-Stop", "Length Final Trial") : tr("L.LapF-Stop", "Length Final Lap"), stop);
        else if (!printed)
            printText(FeedMode, FeedAttribute, tr("Nothing definited Base"));
        return;
    }
    // Without multibase there is one length for laps and one for splits. Either may be 0 and is
    // then left out; the text for no base appears only when both are.
    const uint lap = lengthOf(Qiv3Enum::QLAP_GENERIC);
    const uint split = lengthOf(Qiv3Enum::QAUX);
    if (lap != 0)
        plainRow(tr("L.Lap", "Length Lap"), lap);
    if (split != 0)
        plainRow(tr("L.Split", "Length Split"), split);
    if (lap == 0 && split == 0)
        printText(FeedMode, FeedAttribute, tr("Nothing definited Base"));
}

// Multibase decides only how laps are printed: grouped rows over the lap numbers, or the single
// length held at index 1. Start and stop are looked up either way, and the units stay metres and
// centimetres whatever speedMaxRange() says.
void Printer::printRadioSpeedBases(const RunningRace& race)
{
    printText(TextMode, TextAttribute, tr("RADIO SPEED BASE") + QStringLiteral("\r\n"));
    const auto lengthOf = [&race](int channel) { return race.getRadioSpeedLength(channel); };
    const auto row = [this](const QString& format, uint length) {
        const LengthParts parts = metresAndCentimetres(length);
        printText(TextMode, TextAttribute, fillNumbers(format, {parts.major, parts.minor}) + QStringLiteral("\r\n"));
    };
    bool printed = false;
    if (const uint start = lengthOf(Qiv3Enum::QSTART)) {
        row(tr("L.Start:%um %ucm"), start);
        printed = true;
    }
    if (race.isMultibase()) {
        const QString lapLabel = race.programType() == RaceParameters::VintageCarsTrainingProgram
                                     ? tr("L.Tr", "Length Trial")
                                     : tr("L.Lap", "Length Lap");
        const std::function<LengthPartsOf> partsOf = [](uint length) {
            const LengthParts parts = metresAndCentimetres(length);
            return std::make_pair(parts.major, parts.minor);
        };
        printed = printLapLengthRows(int(Qiv3Enum::QMAX_LAP_RADIO), lengthOf, lapLabel, QStringLiteral(":%um %ucm"),
                                     partsOf)
                  || printed;
    } else if (const uint lap = lengthOf(1)) {
        row(tr("L.Lap:%lum %lucm"), lap);
        printed = true;
    }
    if (const uint stop = lengthOf(Qiv3Enum::QSTOP))
        row(tr("Stop:%um %ucm"), stop);
    else if (!printed)
        printText(FeedMode, FeedAttribute, tr("No defined basis"));
}

void Printer::printSpecialLengths(const QMap<int, uint>& lengths)
{
    QMutexLocker lock(&m_mutex);
    printText(TextMode, TextAttribute, tr("Special length") + QStringLiteral("\r\n"));
    const QString label = tr("L.Lap");
    // Slots count from 0 but print as laps from 1, and a slot absent from the map reads as 0. With
    // 50 in slots 0 and 1 only, the first row is "L.Lap1..2:50m" and any slots after them share
    // one row with 0m.
    forEachRun(
        0, SwimmingRules::SpecialLengthSlots - 1, [&lengths](int slot) { return lengths.value(slot, 0); },
        [&](int from, int to, uint metres) {
            const QString row = from == to ? fillNumbers(label + QStringLiteral("%u:%um"), {uint(from + 1), metres})
                                           : fillNumbers(label + QStringLiteral("%u..%u:%um"),
                                                         {uint(from + 1), uint(to + 1), metres});
            printText(TextMode, TextAttribute, row + QStringLiteral("\r\n"));
        });
    printLineFeed(1);
}

void Printer::printSpecialLength()
{
    printProgramSection({RaceParameters::SwimmingProgram}, "special lengths");
}

} // namespace Kx::Qiv3::UI
