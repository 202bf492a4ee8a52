#include "reports/pdfprinter.h"

namespace Kx::Qiv3::UI {

PDFPrinter::PDFPrinter(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
