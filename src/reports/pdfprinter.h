#pragma once

#include <QObject>
#include <QString>

namespace Kx::Qiv3::UI {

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

    // A new file for a rankings report in the user's documents folder, named
    // by the current date and time and never one that exists; the folder is
    // made when missing.
    Q_INVOKABLE QString newRankingsPath() const;

private:
    // The report lets the user interface turn while it runs: a second
    // request meanwhile would write into the first one's file.
    bool m_busy = false;
};

} // namespace Kx::Qiv3::UI
