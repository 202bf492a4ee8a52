#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace Kx::Qiv3::UI {

// The spreadsheet export and import of race data, declared once by the main
// window as "excel" for all pages. The workbook writer and reader come with
// the reports: until then every import and export fails (false) and changes
// nothing, so that no page reports a success that did not happen.
class Excel : public QObject
{
    Q_OBJECT

public:
    explicit Excel(QObject* parent = nullptr);

    // Reads the athletes of the workbook at path into the open race, the
    // columns as the form's list header (its object name) names them.
    Q_INVOKABLE bool importAthletesFromExcel(QObject* form, const QString& listViewHeaderObjectName,
                                             const QString& path);
    // Writes the rows of the proxy under the header's columns to a workbook
    // at path.
    Q_INVOKABLE bool exportToExcelAthlete(const QVariantList& header, QObject* proxyModel, const QString& path);
    // Reads the starting list of the run from the workbook at path into the
    // open race, the columns as the form's list header names them.
    Q_INVOKABLE bool importStartingListFromExcel(QObject* form, const QString& listViewHeaderObjectName, int run,
                                                 const QString& path);
    // Writes the rows of the proxy under the columns of the form's list
    // header to a workbook at path.
    Q_INVOKABLE bool exportToExcelStartingList(QObject* form, const QString& listViewHeaderObjectName,
                                               QObject* proxyModel, const QString& path);
};

} // namespace Kx::Qiv3::UI
