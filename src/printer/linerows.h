#pragma once

#include <QtGlobal>

namespace Kx::Qiv3::UI::PrinterRows {

// The four main lines in their order, and the keys that stand for them:
// the same row labels on both tables, with their own physical channels.
constexpr int MainLines = 4;
constexpr int FirstMainLineChannel = 1;
constexpr int FirstKeyChannel = 5;
inline const char* const LineLabels[MainLines] = {
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Start |"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Lap   |"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Stop  |"),
    QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Printer", "Aux   |"),
};

} // namespace Kx::Qiv3::UI::PrinterRows
