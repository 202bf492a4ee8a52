#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The A4 PDF reports of results and rankings, declared once by the main
// window as "pdfPrinter" for all pages. So far it has no operations of its
// own; the report layouts come with the reports.
class PDFPrinter : public QObject
{
    Q_OBJECT

public:
    explicit PDFPrinter(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
