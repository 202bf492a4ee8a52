#pragma once

// Writes the workbooks the spreadsheet import tests read, with a third-party
// tool (openpyxl), and zip archives of chosen entries (Python's zipfile).
#include "workbookreading.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>


namespace reports_xlsx {

// A workbook of one sheet written by openpyxl; rows is a JSON array of
// rows, each an array of cells: null (no cell), a string, a number, a truth
// value, or an object {"time": "09:30:00"}, {"date": "2021-12-25"} or
// {"datetime": "2021-12-25T09:30:00"} written as a date or time cell.
// openpyxl writes its texts as inline strings. With from1904 the
// workbook counts its days from 1904. False (with the reason in error)
// when it could not be written.
inline bool writeWorkbook(const QString& path, const QJsonArray& rows, bool from1904 = false,
                          QString* error = nullptr)
{
    static const char* script = R"(
import datetime, json, sys, openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
path, rows, from1904 = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3] == "1"
book = openpyxl.Workbook()
if from1904:
    book.epoch = CALENDAR_MAC_1904
sheet = book.active
for r, row in enumerate(rows, 1):
    for c, value in enumerate(row, 1):
        if value is None:
            continue
        if isinstance(value, dict):
            if "time" in value:
                value = datetime.time.fromisoformat(value["time"])
            elif "date" in value:
                value = datetime.date.fromisoformat(value["date"])
            else:
                value = datetime.datetime.fromisoformat(value["datetime"])
        sheet.cell(row=r, column=c, value=value)
book.save(path)
)";
    QProcess python;
    python.start(pythonProgram(), {QStringLiteral("-c"), QString::fromUtf8(script), path,
                                   QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                                   from1904 ? QStringLiteral("1") : QStringLiteral("0")});
    const bool done = python.waitForFinished(60000) && python.exitCode() == 0;
    if (!done && error)
        *error = QString::fromUtf8(python.readAllStandardError());
    return done;
}

using ArchiveEntries = QList<QPair<QString, QByteArray>>;

// A zip archive of the entries, deflated, written by Python's zipfile;
// empty when it could not be written.
inline QByteArray zipArchive(const ArchiveEntries& entries)
{
    static const char* script = R"(
import base64, io, json, sys, zipfile
out = io.BytesIO()
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
    for name, data in json.loads(sys.stdin.read()):
        archive.writestr(name, base64.b64decode(data))
sys.stdout.buffer.write(out.getvalue())
)";
    QJsonArray list;
    for (const auto& entry : entries)
        list.append(QJsonArray{entry.first, QString::fromLatin1(entry.second.toBase64())});
    QProcess python;
    python.start(pythonProgram(), {QStringLiteral("-c"), QString::fromUtf8(script)});
    python.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QByteArray();
    return python.readAllStandardOutput();
}

// The smallest workbook: its parts by the default names, the sheet's XML
// given.
inline ArchiveEntries minimalWorkbook(const QByteArray& sheetXml)
{
    return {{QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>"},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}};
}

} // namespace reports_xlsx
