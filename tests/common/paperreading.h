#pragma once

// What a test reads off the receipt: the event lines (their kind and bib)
// and the time lines of results, recovered from the paper as a person would
// read them.

#include "paperrecorder.h"

#include <QRegularExpression>
#include <QStringList>

namespace Kx::Qiv3::UI::TestPaper {

// The event kind whose code an event line shows; 99 for none.
inline uint kindOfCode(const Printer& printer, const QString& code)
{
    for (uint kind = 0; kind < PrintOutput::EventKindCount; ++kind) {
        if (printer.getEventKindString(kind) == code)
            return kind;
    }
    return 99;
}

// The event lines among paper lines, as "kind number": the kind whose code
// the second line shows and the number beside it (0 without one; a
// swimming line's heat "Ht1" or lane "Ln4"), then " date" when the event's
// date follows.
inline QStringList eventLinesOn(const Printer& printer, const QStringList& lines)
{
    static const QRegularExpression date(QStringLiteral("^ *\\d\\d/\\d\\d/\\d{4}"));
    QStringList printed;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i - 1).startsWith(QLatin1Char('#')))
            continue;
        const QString number = lines.at(i).mid(3, 6).trimmed();
        QString line = QStringLiteral("%1 %2").arg(kindOfCode(printer, lines.at(i).left(2)))
                           .arg(number.isEmpty() ? QStringLiteral("0") : number);
        if (i + 1 < lines.size() && date.match(lines.at(i + 1)).hasMatch())
            line += QStringLiteral(" date");
        printed.append(line);
    }
    return printed;
}

// The results printed, in order: "times bib stop-mark" for the time lines of
// a result (bib 0 when they carry no number line), "result bib" for a bib's
// result block.
inline QStringList resultsOn(const QVector<PaperRecorder::Piece>& pieces)
{
    static const QRegularExpression numberLine(QStringLiteral("^[NF] (\\d+) "));
    QStringList printed;
    QString bib;
    bool inTimes = false;
    bool isStop = false;
    int lineEndsOfBib = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const PaperRecorder::Piece& piece = pieces.at(i);
        const QRegularExpressionMatch number = numberLine.match(piece.text);
        if (piece.largeLF && number.hasMatch()) {
            bib = number.captured(1);
            lineEndsOfBib = 0;
        } else if (piece.text.isEmpty() && !inTimes) {
            inTimes = true;
            isStop = false;
        } else if (piece.text.isEmpty()) {
            // The time lines of a bib end with a paper feed; those of a
            // result block run on.
            inTimes = false;
            const bool fed = i + 1 < pieces.size() && pieces.at(i + 1).largeLF;
            if (fed || bib.isEmpty()) {
                printed.append(QStringLiteral("times %1 %2")
                                   .arg(bib.isEmpty() ? QStringLiteral("0") : bib)
                                   .arg(isStop ? 1 : 0));
                bib.clear();
            }
        } else if (inTimes && piece.text.startsWith(QStringLiteral("   STOP "))) {
            isStop = true;
        } else if (!inTimes && piece.text == QLatin1String("\r\n") && !bib.isEmpty() && ++lineEndsOfBib > 1) {
            // The number line (without a name) ends once; the block ends
            // with a line end of its own.
            printed.append(QStringLiteral("result ") + bib);
            bib.clear();
        }
    }
    return printed;
}

} // namespace Kx::Qiv3::UI::TestPaper
