#pragma once

#include <QString>

namespace Kx::Qiv3::UI {

class PrintOutput;
class RaceParameters;

// The lines of a program's race header that every program prints alike.
namespace RaceHeader {

// The texts, translated in the context of the printing program.
struct AccuracyTexts
{
    // "Net times accuracy"
    QString heading;
    // "Round up >=.%1.1u": the digit goes where "%1.1u" stands.
    QString roundUp;
    // "Cut off approximation"
    QString cutOff;
};

// The accuracy of the net times ("1s", "1/10000s" or "1/<n>s") and their
// rounding (up from a digit, or cut off), at mode 1 and attribute 2.
void printNetTimesAccuracy(PrintOutput& printer, const RaceParameters& race, const AccuracyTexts& texts);

} // namespace RaceHeader

} // namespace Kx::Qiv3::UI
