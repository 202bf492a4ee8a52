#pragma once

// Reads back the workbooks the spreadsheet tests write, with third-party
// tools: openpyxl for the cells, their formats and the column widths, and
// LibreOffice (headless) for what a spreadsheet program shows of them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace reports_xlsx {

// A cell's format as openpyxl reads it.
struct CellStyle
{
    bool bold = false;
    double size = 0;
    QString align;
};

struct Workbook
{
    bool read = false;
    QString error;
    QStringList sheets;
    // Cells with a value of the first sheet by reference ("B3"), values as
    // text; a formula cell holds its formula.
    QMap<QString, QString> cells;
    QMap<QString, CellStyle> styles;
    // Column widths that the file sets, by column letter.
    QMap<QString, double> widths;
};

// Debian's Python, which has Debian's openpyxl; another one first in the
// path may lack it.
inline QString pythonProgram()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

// Runs an openpyxl script on the workbook at path; the JSON object it
// prints, or false with the script's error.
inline bool runWorkbookScript(const char* script, const QString& path, QJsonObject& root, QString& error)
{
    QProcess python;
    python.start(pythonProgram(), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        error = QString::fromUtf8(python.readAllStandardError());
        return false;
    }
    root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    return true;
}

inline Workbook readWorkbook(const QString& path)
{
    static const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
out = {"sheets": book.sheetnames, "cells": {}, "styles": {}, "widths": {}}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            out["cells"][cell.coordinate] = str(cell.value)
            out["styles"][cell.coordinate] = {"bold": bool(cell.font.b), "size": float(cell.font.sz or 0),
                                              "align": cell.alignment.horizontal or ""}
for letter, dimension in sheet.column_dimensions.items():
    if dimension.customWidth:
        out["widths"][letter] = dimension.width
print(json.dumps(out))
)";
    Workbook book;
    QJsonObject root;
    if (!runWorkbookScript(script, path, root, book.error))
        return book;
    for (const auto& sheet : root.value(QStringLiteral("sheets")).toArray())
        book.sheets.append(sheet.toString());
    const QJsonObject cells = root.value(QStringLiteral("cells")).toObject();
    for (auto cell = cells.begin(); cell != cells.end(); ++cell)
        book.cells.insert(cell.key(), cell.value().toString());
    const QJsonObject styles = root.value(QStringLiteral("styles")).toObject();
    for (auto style = styles.begin(); style != styles.end(); ++style) {
        const QJsonObject s = style.value().toObject();
        book.styles.insert(style.key(), {s.value(QStringLiteral("bold")).toBool(),
                                         s.value(QStringLiteral("size")).toDouble(),
                                         s.value(QStringLiteral("align")).toString()});
    }
    const QJsonObject widths = root.value(QStringLiteral("widths")).toObject();
    for (auto width = widths.begin(); width != widths.end(); ++width)
        book.widths.insert(width.key(), width.value().toDouble());
    book.read = true;
    return book;
}

// LibreOffice's command, or empty when it is not installed.
inline QString officeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts the files in one run of LibreOffice, with a profile of its own
// that sets the locale (such as "de-DE"), into folder; each file becomes
// its stem with the filter's suffix there. False when the run fails.
inline bool convertWithOffice(const QStringList& paths, const QString& filter, const QString& locale,
                              const QString& folder, QString* output = nullptr)
{
    QTemporaryDir profile;
    if (!profile.isValid())
        return false;
    QDir().mkpath(profile.filePath(QStringLiteral("user")));
    QFile settings(profile.filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                       "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                       "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
                       "oor:op=\"fuse\"><value>%1</value></prop></item>\n"
                       "</oor:items>\n")
                       .arg(locale)
                       .toUtf8());
    settings.close();
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder};
    arguments += paths;
    office.start(officeProgram(), arguments);
    const bool finished = office.waitForFinished(180000);
    if (output)
        *output = QString::fromUtf8(office.readAll());
    return finished && office.exitCode() == 0;
}

// The lines of a CSV file LibreOffice wrote, as text.
inline QStringList csvLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace reports_xlsx
