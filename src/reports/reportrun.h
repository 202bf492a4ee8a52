#pragma once

#include "reports/reportprinter.h"

#include <QString>

#include <memory>

namespace Kx::Qiv3::UI {

// One PDF report being written: its printer once opened and whether the
// wait overlay is open. PDFPrinter::runReport closes the overlay and
// removes a file cut short when the report fails.
struct ReportRun
{
    QString path;
    std::unique_ptr<ReportPrinter> printer;
    bool waiting = false;

    void showWait();
    void hideWait();
    // Destroys the printer, which completes the file, and closes the
    // overlay.
    void finish();
};

} // namespace Kx::Qiv3::UI
