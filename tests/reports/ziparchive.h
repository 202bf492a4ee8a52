#pragma once

// Zip archives made byte by byte with zlib, for what no zip tool writes: an
// entry whose headers state another size than it inflates to, an entry far
// larger than the test wants to hold. The workbook reader's tests and its
// fuzz target build their crafted archives with it.
#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <algorithm>

namespace reports_zip {

// A piece of an entry's content, repeated.
struct Piece
{
    QByteArray bytes;
    qint64 times = 1;
};

struct ZipEntry
{
    QByteArray name;
    QList<Piece> content;
    bool deflated = true;
    // The size its headers state; below 0: the true size.
    qint64 statedSize = -1;
};

inline void appendNumber(QByteArray& out, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// An entry's bytes as the archive holds them, with the CRC and size of its
// content.
struct Packed
{
    QByteArray bytes;
    quint32 crc = 0;
    qint64 size = 0;
};

// Raw deflate (or the bytes as they are) of the pieces, in chunks of about
// a megabyte, so that a content of hundreds of megabytes is never held.
inline Packed packed(const ZipEntry& entry)
{
    Packed out;
    uLong crc = crc32(0L, Z_NULL, 0);
    z_stream stream{};
    if (entry.deflated)
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const auto deflateChunk = [&](QByteArray chunk, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = uInt(chunk.size());
        char buffer[65536];
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.bytes.append(buffer, int(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    for (const Piece& piece : entry.content) {
        const qint64 perChunk = piece.bytes.isEmpty() ? 1 : std::max<qint64>(1, (1 << 20) / piece.bytes.size());
        for (qint64 done = 0; done < piece.times;) {
            const qint64 count = std::min(perChunk, piece.times - done);
            const QByteArray chunk = piece.bytes.repeated(int(count));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
            out.size += chunk.size();
            if (entry.deflated)
                deflateChunk(chunk, Z_NO_FLUSH);
            else
                out.bytes.append(chunk);
            done += count;
        }
    }
    if (entry.deflated) {
        deflateChunk(QByteArray(), Z_FINISH);
        deflateEnd(&stream);
    }
    out.crc = quint32(crc);
    return out;
}

// What the local header and the directory both say of an entry: flags,
// method, time, CRC, sizes, name length and (no) extra field.
inline void appendEntryFields(QByteArray& out, quint32 method, const Packed& data, quint32 statedSize,
                              const QByteArray& name)
{
    appendNumber(out, 0, 2);
    appendNumber(out, method, 2);
    appendNumber(out, 0, 4);
    appendNumber(out, data.crc, 4);
    appendNumber(out, quint32(data.bytes.size()), 4);
    appendNumber(out, statedSize, 4);
    appendNumber(out, quint32(name.size()), 2);
    appendNumber(out, 0, 2);
}

inline QByteArray zipOf(const QList<ZipEntry>& entries)
{
    QByteArray out;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const Packed data = packed(entry);
        const quint32 size = quint32(entry.statedSize < 0 ? data.size : entry.statedSize);
        const quint32 method = entry.deflated ? 8 : 0;
        const quint32 offset = quint32(out.size());
        appendNumber(out, 0x04034b50, 4);
        appendNumber(out, 20, 2);
        appendEntryFields(out, method, data, size, entry.name);
        out.append(entry.name).append(data.bytes);
        appendNumber(directory, 0x02014b50, 4);
        appendNumber(directory, 20, 2);
        appendNumber(directory, 20, 2);
        appendEntryFields(directory, method, data, size, entry.name);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 2);
        appendNumber(directory, 0, 4);
        appendNumber(directory, offset, 4);
        directory.append(entry.name);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    appendNumber(out, 0x06054b50, 4);
    appendNumber(out, 0, 4);
    appendNumber(out, quint32(entries.size()), 2);
    appendNumber(out, quint32(entries.size()), 2);
    appendNumber(out, quint32(directory.size()), 4);
    appendNumber(out, directoryOffset, 4);
    appendNumber(out, 0, 2);
    return out;
}

// The workbook part of the smallest workbook: one whose sheet has the
// default name.
constexpr const char* MinimalWorkbookPart =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>";

// The smallest workbook of the sheet, as a start for a crafted one.
inline QList<ZipEntry> workbookEntries(const QList<Piece>& sheet)
{
    return {{"xl/workbook.xml", {{MinimalWorkbookPart}}}, {"xl/worksheets/sheet1.xml", sheet}};
}

} // namespace reports_zip
