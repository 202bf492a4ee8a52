// Fuzz entry for the workbook reader: an input is either a whole archive
// (first byte even) or, split at each "\n--\n", the parts of a workbook
// (the workbook, its sheet, shared strings, styles, the workbook's and the
// package's relationships) packed into an archive here. Every input is
// read or refused with a reason; a refused one has no cells.
#include "reports/workbookreader.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using Kx::Qiv3::UI::WorkbookReader;

namespace {

// Plain abort instead of assert, so the checks stay in force in builds that define NDEBUG.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Writes the low bytes of value first, the byte order zip needs: 0x04034b50 in 4 bytes becomes 50
// 4B 03 04, the "PK" mark of an entry. The width may be 4 at most, as a quint32 cannot be shifted
// by 32 bits.
void appendNumber(QByteArray& out, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The entries stored (not deflated) in a zip archive.
QByteArray storedArchive(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray out;
    // Grows beside the entries because the central directory must come after the last of them.
    QByteArray directory;
    for (const auto& entry : entries) {
        const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(entry.second.data()),
                                          uInt(entry.second.size())));
        // Taken before the entry's header is appended, since the directory must point at that
        // header. It is 0 for the first entry; after "xl/workbook.xml" (15 bytes) with 10 bytes of
        // content the next is 30 + 15 + 10 = 55.
        const quint32 offset = quint32(out.size());
        appendNumber(out, 0x04034b50, 4);
        appendNumber(out, 20, 2);
        appendNumber(out, 0, 2);
        // Method 0 means stored, which is why the two sizes below are equal.
        appendNumber(out, 0, 2);
        appendNumber(out, 0, 4);
        appendNumber(out, crc, 4);
        appendNumber(out, quint32(entry.second.size()), 4);
        appendNumber(out, quint32(entry.second.size()), 4);
        appendNumber(out, quint32(entry.first.size()), 2);
        appendNumber(out, 0, 2);
        out.append(entry.first).append(entry.second);
        appendNumber(directory, 0x02014b50, 4);
        appendNumber(directory, 20, 2);
        appendNumber(directory, 20, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 4);
        appendNumber(directory, crc, 4);
        appendNumber(directory, quint32(entry.second.size()), 4);
        appendNumber(directory, quint32(entry.second.size()), 4);
        appendNumber(directory, quint32(entry.first.size()), 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 4);
        appendNumber(directory, offset, 4);
        directory.append(entry.first);
    }
    // Must be read before the directory is appended, or it would point past it.
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    appendNumber(out, 0x06054b50, 4);
    // Two 2-byte disk numbers, both 0, written as one.
    appendNumber(out, 0, 4);
    appendNumber(out, quint32(entries.size()), 2);
    appendNumber(out, quint32(entries.size()), 2);
    appendNumber(out, quint32(directory.size()), 4);
    appendNumber(out, directoryOffset, 4);
    appendNumber(out, 0, 2);
    return out;
}

QByteArray workbookOfParts(const QByteArray& parts)
{
    // The order decides which piece of the input becomes which part.
    static const QByteArray names[] = {"xl/workbook.xml",          "xl/worksheets/sheet1.xml",
                                       "xl/sharedStrings.xml",     "xl/styles.xml",
                                       "xl/_rels/workbook.xml.rels", "_rels/.rels"};
    QList<QPair<QByteArray, QByteArray>> entries;
    int from = 0;
    for (const QByteArray& name : names) {
        // Without a further separator the rest of the input is this part, and the later names get
        // no entry: "A\n--\nB" gives a workbook "A" and a sheet "B" only. Text after a sixth
        // separator is dropped.
        const int end = parts.indexOf("\n--\n", from);
        entries.append({name, parts.mid(from, end < 0 ? -1 : end - from)});
        if (end < 0)
            break;
        from = end + 4;
    }
    return storedArchive(entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    QByteArray archive = (data[0] & 1) ? workbookOfParts(rest) : rest;
    // The buffer reads archive in place, so archive has to outlive it.
    QBuffer device(&archive);
    device.open(QIODevice::ReadOnly);
    const WorkbookReader book(&device);
    if (!book.isRead()) {
        check(!book.error().isEmpty());
        check(book.cellCount() == 0);
        return 0;
    }
    // The values are not compared; reading and converting them must merely not crash.
    for (int row = 0; row <= 3; ++row)
        for (int column = 0; column <= 3; ++column)
            (void)book.cellAt(row, column).toString();
    // Rows and columns count from 1, so index 0 never holds a cell.
    check(!book.cellAt(0, 1).isValid() && !book.cellAt(1, 0).isValid());
    return 0;
}
