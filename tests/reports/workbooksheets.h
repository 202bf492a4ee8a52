/*
 * Turns a workbook file into nested maps that a test queries by sheet title and then by cell
 * reference. readSheets() has runWorkbookScript() run a Python script and copies the JSON object
 * it gives back, level by level, into Sheets, Sheet and SheetCell. A caller checks read before
 * using the rest.
 */
#pragma once

// Reads back every sheet of a workbook with openpyxl: the cells with their
// kind (number, text, formula), formats and the column widths the file
// sets, and the sheet the workbook opens on.
#include "workbookreading.h"

namespace reports_xlsx {

struct SheetCell
{
    QString value;
    // openpyxl's data type: "n" number, "s" text, "f" formula.
    QString type;
    CellStyle style;
};

struct Sheet
{
    QMap<QString, SheetCell> cells;
    QMap<QString, double> widths;

    // A missing cell gives an empty string here; has() tells it from a cell that is there.
    QString value(const QString& reference) const { return cells.value(reference).value; }
    bool has(const QString& reference) const { return cells.contains(reference); }
};

struct Sheets
{
    // Set last; test this and not error, which stays empty when Python could not be started.
    bool read = false;
    QString error;
    QString active;
    // In the workbook's order, which the map below loses because it sorts by title.
    QStringList names;
    QMap<QString, Sheet> sheets;
};

inline Sheets readSheets(const QString& path)
{
    // Loaded without data_only, so a formula cell gives its formula and not a computed result.
    // Values pass through str(): the number 42.5 arrives as "42.5", and its type "n" tells it from
    // a text.
    static const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"active": book.active.title, "names": book.sheetnames, "sheets": {}}
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = {"value": str(cell.value), "type": cell.data_type,
                                          "bold": bool(cell.font.b), "size": float(cell.font.sz or 0),
                                          "align": cell.alignment.horizontal or ""}
    widths = {}
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.customWidth:
            widths[letter] = dimension.width
    out["sheets"][sheet.title] = {"cells": cells, "widths": widths}
print(json.dumps(out))
)";
    Sheets book;
    QJsonObject root;
    if (!runWorkbookScript(script, path, root, book.error))
        return book;
    book.active = root.value(QStringLiteral("active")).toString();
    for (const auto& name : root.value(QStringLiteral("names")).toArray())
        book.names.append(name.toString());
    const QJsonObject sheets = root.value(QStringLiteral("sheets")).toObject();
    for (auto entry = sheets.begin(); entry != sheets.end(); ++entry) {
        Sheet sheet;
        const QJsonObject cells = entry.value().toObject().value(QStringLiteral("cells")).toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            const QJsonObject c = cell.value().toObject();
            // Filled by position: value, type, then bold, size, align. Reordering the strings in
            // SheetCell would swap them here without a compile error.
            sheet.cells.insert(cell.key(),
                               {c.value(QStringLiteral("value")).toString(), c.value(QStringLiteral("type")).toString(),
                                {c.value(QStringLiteral("bold")).toBool(), c.value(QStringLiteral("size")).toDouble(),
                                 c.value(QStringLiteral("align")).toString()}});
        }
        const QJsonObject widths = entry.value().toObject().value(QStringLiteral("widths")).toObject();
        for (auto width = widths.begin(); width != widths.end(); ++width)
            sheet.widths.insert(width.key(), width.value().toDouble());
        book.sheets.insert(entry.key(), sheet);
    }
    book.read = true;
    return book;
}

} // namespace reports_xlsx
