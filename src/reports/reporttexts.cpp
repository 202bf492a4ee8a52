/*
 * Supplies the translated texts, result statuses and colours for the reports' contents, with
 * translations looked up in the PDFPrinter context.
 */
#include "reports/reporttexts.h"

#include "core/qiv3enum.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI::ReportTexts {

QString text(const char* source, const char* disambiguation)
{
    return QCoreApplication::translate("PDFPrinter", source, disambiguation);
}

QString statusOf(qint64 rankFlags, bool withDeleted)
{
    // Flags can be combined and the first match wins: with SQ and NP both set, the result is DSQ.
    if (rankFlags & Qiv3Enum::QRANK_SQ)
        return text("DSQ", "DISQUALIFIED");
    if (withDeleted && (rankFlags & Qiv3Enum::QRANK_EL))
        return text("DEL", "DELETED");
    if (rankFlags & Qiv3Enum::QRANK_NA)
        return text("DNF", "DID NOT FINISHED");
    if (rankFlags & Qiv3Enum::QRANK_NP)
        return text("DNS", "DID NOT STARTED");
    return QString();
}

const QColor& green()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QColor color(83, 148, 70);
    return color;
}

const QColor& red()
{
    static const QColor color(194, 38, 34);
    return color;
}

const QColor& grey()
{
    static const QColor color(139, 138, 138);
    return color;
}

} // namespace Kx::Qiv3::UI::ReportTexts
