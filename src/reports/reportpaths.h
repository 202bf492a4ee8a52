#pragma once

#include <QString>

namespace Kx::Qiv3::UI::ReportPaths {

// A new file for a report or an export in the user's documents folder,
// named by stem, the current date and time and suffix, never one that
// exists; the folder is made when missing.
QString newDocumentPath(const QString& stem, const QString& suffix);

} // namespace Kx::Qiv3::UI::ReportPaths
