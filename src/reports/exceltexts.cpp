/*
 * Each function looks its text up in the Excel class's translation context at call time; a second
 * argument to tr is Qt's disambiguation for translators and is not the text shown.
 */
#include "reports/exceltexts.h"

#include "reports/excel.h"

namespace Kx::Qiv3::UI::ExcelTexts {

QString forerunner()
{
    return Excel::tr("F", "Forerunner");
}

QString annulled()
{
    return Excel::tr("ANN", "ANNULLED");
}

QString didNotFinish()
{
    return Excel::tr("DNF", "DID NOT FINISHED");
}

QString didNotStart()
{
    return Excel::tr("DNS", "DID NOT STARTED");
}

QString skippedLap()
{
    return Excel::tr("SKL", "Skipped lap");
}

QString skipped()
{
    return Excel::tr("SKIPPED");
}

QString disqualified()
{
    return Excel::tr("DSQ", "DISQUALIFIED");
}

QString deleted()
{
    return Excel::tr("DEL", "DELETED");
}

} // namespace Kx::Qiv3::UI::ExcelTexts
