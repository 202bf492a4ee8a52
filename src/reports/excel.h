#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The spreadsheet export and import of race data, declared once by the main
// window as "excel" for all pages. So far it has no operations of its own;
// the workbook writer and reader come with the reports.
class Excel : public QObject
{
    Q_OBJECT

public:
    explicit Excel(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
