#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

namespace Kx::Qiv3::UI {

class SortFilterProxyModel;
class WorkbookWriter;

// The spreadsheet export and import of race data, declared once by the main
// window as "excel" for all pages. Each export writes what a list of the
// user interface shows (its proxy, filtered and sorted as on the screen)
// into a new one-sheet workbook at the path the import/export form gave,
// behind the wait overlay, and answers true once the workbook was saved;
// false, with no file written (a workbook already there left as it was),
// when the export failed on the way or the workbook could not be written.
// The imports read the first sheet of a workbook into the open race's
// athletes or starting list, column by column as the form's list header
// names the fields.
class Excel : public QObject
{
    Q_OBJECT

public:
    explicit Excel(QObject* parent = nullptr);

    // Reads the athletes of the workbook at path into the open race, the
    // columns as the form's list header (its object name) names them, after
    // asking whether row 1 holds captions. False, with nothing changed,
    // without that header or when the file is no readable workbook.
    Q_INVOKABLE bool importAthletesFromExcel(QObject* form, const QString& listViewHeaderObjectName,
                                             const QString& path);
    // Writes the rows of the proxy under the header's columns to a workbook
    // at path.
    Q_INVOKABLE bool exportToExcelAthlete(const QVariantList& header, QObject* proxyModel, const QString& path);
    // Replaces the starting list of the run with the rows of the workbook
    // at path (its list goes once a row has a bib), the columns as the
    // form's list header names them; a bib that has an athlete renames it.
    // False as for the athletes.
    Q_INVOKABLE bool importStartingListFromExcel(QObject* form, const QString& listViewHeaderObjectName, int run,
                                                 const QString& path);
    // Writes the rows of the proxy under the columns of the form's list
    // header to a workbook at path, in the columns the import reads; false,
    // and no file, without that header.
    Q_INVOKABLE bool exportToExcelStartingList(QObject* form, const QString& listViewHeaderObjectName,
                                               QObject* proxyModel, const QString& path);

    // The ranking the proxy shows: the captions before the name column
    // (header), then "Name" (and "Group" with groupVisible) in row 1, one
    // row per ranked row below. The switches say which columns the list
    // has: run, a speed ranking (with a speed base: the speed in place of
    // the time), gap and group.
    Q_INVOKABLE bool exportToExcelRankings(const QVariantList& header, QObject* proxyModel, bool runVisible,
                                           bool existSpeed, bool existSpeedBase, bool existGap, bool groupVisible,
                                           const QString& path);
    // Every result of the open race on three sheets: "Times" (all runs in
    // one ranked list), "Runs" (a ranked block per run) and "Athletes" (a
    // block per athlete), with the gap to each block's leader, the weather
    // of the finish while a station is in use and a group of split and lap
    // columns per lap. Opens on "Times". False, with a workbook already at
    // path left as it was, when it cannot be written.
    Q_INVOKABLE bool exportToExcelResults(const QString& path);
    // The events of the event editor, first row first.
    Q_INVOKABLE bool exportToExcelEditEvents(QObject* proxyModel, const QString& path);
    // The events of the PC-online screen, last row first, columns sized to
    // their texts; false in a race without the PC-online program.
    Q_INVOKABLE bool exportToExcelPcOnline(QObject* proxyModel, const QString& path);
    // The events of the printout-with-limits form, first row first.
    Q_INVOKABLE bool exportToExcelPrintoutLimits(QObject* proxyModel, const QString& path);
    // The stopwatch results, last row first; false in a race without the
    // simple stopwatch program.
    Q_INVOKABLE bool exportToExcelSimpleStopwatch(QObject* proxyModel, const QString& path);

    // A new file for a workbook in the user's documents folder, named by
    // stem and the current date and time, never one that exists.
    Q_INVOKABLE QString newWorkbookPath(const QString& stem) const;

private:
    // What every export shares: the workbook, the overlay, the blank A1,
    // the body, the save and the failure path (logged under the operation's
    // name). The body gets the list and the pacing call for its loop.
    using ExportBody = std::function<void(WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                          const std::function<void(int row)>& pace)>;
    bool exportWorkbook(const char* operation, QObject* proxyModel, const QString& path, const ExportBody& body);
};

} // namespace Kx::Qiv3::UI
