// Fuzz entry for the workbook reader: an input is either a whole archive
// (first byte even) or, split at each "\n--\n", the parts of a workbook
// (the workbook, its sheet, shared strings, styles, the workbook's and the
// package's relationships) packed into an archive here. Every input is
// read or refused with a reason; a refused one has no cells.
#include "../../reports/ziparchive.h"
#include "reports/workbookreader.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using Kx::Qiv3::UI::WorkbookReader;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray workbookOfParts(const QByteArray& parts)
{
    static const QByteArray names[] = {"xl/workbook.xml",          "xl/worksheets/sheet1.xml",
                                       "xl/sharedStrings.xml",     "xl/styles.xml",
                                       "xl/_rels/workbook.xml.rels", "_rels/.rels"};
    QList<reports_zip::ZipEntry> entries;
    int from = 0;
    for (const QByteArray& name : names) {
        const int end = parts.indexOf("\n--\n", from);
        entries.append({name, {{parts.mid(from, end < 0 ? -1 : end - from)}}, false});
        if (end < 0)
            break;
        from = end + 4;
    }
    return reports_zip::zipOf(entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    QByteArray archive = (data[0] & 1) ? workbookOfParts(rest) : rest;
    QBuffer device(&archive);
    device.open(QIODevice::ReadOnly);
    const WorkbookReader book(&device);
    if (!book.isRead()) {
        check(!book.error().isEmpty());
        check(book.cellCount() == 0);
        return 0;
    }
    for (int row = 0; row <= 3; ++row)
        for (int column = 0; column <= 3; ++column)
            (void)book.cellAt(row, column).toString();
    check(!book.cellAt(0, 1).isValid() && !book.cellAt(1, 0).isValid());
    return 0;
}
