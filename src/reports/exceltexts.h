#pragma once

#include <QString>

namespace Kx::Qiv3::UI::ExcelTexts {

// The state texts the workbooks show for events and ranked rows,
// translated in the workbooks' context.
QString forerunner();
QString annulled();
QString didNotFinish();
QString didNotStart();
QString skippedLap();
QString skipped();
QString disqualified();
QString deleted();

} // namespace Kx::Qiv3::UI::ExcelTexts
