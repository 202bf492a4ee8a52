#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Kx::Qiv3::UI {

struct ReportRun;

// The A4 PDF reports of the open race, declared once by the main window as
// "pdfPrinter" for all pages. Each report runs to its end on the user-
// interface thread behind the wait overlay and tells the page whether the
// file was written.
class PDFPrinter : public QObject
{
    Q_OBJECT

public:
    explicit PDFPrinter(QObject* parent = nullptr);

    // Writes the ranking the proxy (a SortFilterProxyModel over the race's
    // rankings) shows, in its order, to path: one row per result with up to
    // four lap blocks, the finish and, by the switches, the penalty or the
    // total with its gap. rankGroup other than 0 (and the challenge modes)
    // print one titled section per group (challenge). False when the file
    // cannot be written, no race with a date is open, the report fails, the
    // page with the proxy goes away meanwhile (no file is left then) or
    // another report is still being written.
    Q_INVOKABLE bool printRankings(QObject* proxyModel, int rankResultType, bool runVisible, bool isShowPenalty,
                                   int rankGroup, const QString& path);

    // Writes the results of the open race to path, after the operator chose
    // the report type (remembered for the next time): the general results
    // (a table per group), the results of every run and of every athlete,
    // or one of them. True also when the operator cancelled or there was
    // nothing to print (no file is written then); false when the report
    // could not be written (no file is left then).
    Q_INVOKABLE bool printResults(const QString& path);

    // A new file for a rankings report in the user's documents folder, named
    // by the current date and time and never one that exists; the folder is
    // made when missing.
    Q_INVOKABLE QString newRankingsPath() const;

private:
    // Runs the body of the report named operation, one report at a time;
    // an exception is logged under operation's name, closes the overlay and
    // leaves no file cut short. The body's answer, false on an exception.
    bool runReport(const char* operation, const QString& path, const std::function<bool(ReportRun& run)>& body);
};

} // namespace Kx::Qiv3::UI
