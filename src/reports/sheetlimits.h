#pragma once

namespace Kx::Qiv3::UI::SheetLimits {

// What a sheet of a spreadsheet program holds at most: a workbook written
// or read here stays inside them.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr int MaxCellCharacters = 32767;

} // namespace Kx::Qiv3::UI::SheetLimits
