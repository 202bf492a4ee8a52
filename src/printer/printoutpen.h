#pragma once

#include "printer/printer.h"

#include <QString>

namespace Kx::Qiv3::UI {

// What the long printouts write with: text in the body's style, text
// that only feeds the paper on, and empty lines.
class PrintoutPen
{
protected:
    explicit PrintoutPen(Printer& printer) : m_printer(printer) {}

    void text(const QString& piece) { m_printer.printText(Printer::TextMode, Printer::TextAttribute, piece); }
    void feedText(const QString& piece) { m_printer.printText(Printer::FeedMode, Printer::FeedAttribute, piece); }
    void lineFeed() { m_printer.printLineFeed(1); }

    Printer& m_printer;
};

} // namespace Kx::Qiv3::UI
