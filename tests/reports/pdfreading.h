#pragma once

// Reads back the PDF files the report tests write, with the poppler tools
// the tests depend on: the text of each page as pdftotext lays it out, and
// pages rendered to pictures.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace reports_pdf {

// The text of each page, in page order; empty when the file cannot be read.
inline QStringList pageTexts(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Page number page (from 1) rendered at dpi into a picture; a null picture
// when it cannot be rendered. The picture is also kept as stem.png.
inline QImage renderPage(const QString& path, int page, int dpi, const QString& stem)
{
    QDir().mkpath(QFileInfo(stem).absolutePath());
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                path, stem});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace reports_pdf
