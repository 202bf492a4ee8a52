#include "reports/workbookreader.h"

#include "reports/sheetlimits.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <QVector>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cmath>

namespace Kx::Qiv3::UI {

// Named, so that the helpers stay apart from those of the other sources
// compiled in one batch with this one.
namespace WorkbookXml {

using SheetLimits::MaxCellCharacters;
using SheetLimits::MaxColumns;
using SheetLimits::MaxRows;
constexpr qint64 MillisecondsPerDay = 86400000;
// The last day a spreadsheet program counts (31 December 9999).
constexpr double LastSerialDay = 2958465;

// Why a workbook is not read; thrown inside the reader only.
struct ReadFailure
{
    QString reason;
};

qint64 cellKey(int row, int column)
{
    return qint64(row) * (MaxColumns + 1) + column;
}

// --- The archive ---

// The zip archive of a workbook, held whole, with its entries by name (in
// lower case: names are matched without case). Inflated here on zlib: the
// minizip copies of the zip libraries export the same C names as the one
// the workbook writer's library loads, and one process cannot hold both.
class ZipArchive
{
public:
    explicit ZipArchive(QIODevice* device)
    {
        if (!device || !device->isOpen() || !device->isReadable())
            throw ReadFailure{QStringLiteral("the file cannot be read")};
        // A workbook of lists is a few hundred kilobytes at most.
        if (device->size() > WorkbookReader::MaxFileBytes)
            throw ReadFailure{QStringLiteral("the file is larger than %1 bytes").arg(WorkbookReader::MaxFileBytes)};
        m_bytes = device->read(WorkbookReader::MaxFileBytes + 1);
        if (m_bytes.size() > WorkbookReader::MaxFileBytes)
            throw ReadFailure{QStringLiteral("the file is larger than %1 bytes").arg(WorkbookReader::MaxFileBytes)};
        readDirectory();
    }

    // The entry's bytes; false when the archive has no such entry. An entry
    // that cannot be inflated, is damaged or grows beyond the bound fails
    // the whole workbook.
    bool entry(const QString& name, QByteArray& bytes) const
    {
        const auto found = m_entries.constFind(name.toLower());
        if (name.isEmpty() || found == m_entries.constEnd())
            return false;
        bytes = inflated(name, *found);
        return true;
    }

private:
    struct Entry
    {
        quint16 flags;
        quint16 method;
        quint32 crc;
        quint32 packedSize;
        quint32 size;
        quint32 headerOffset;
    };

    static constexpr quint32 DirectoryEndSignature = 0x06054b50;
    static constexpr quint32 DirectoryEntrySignature = 0x02014b50;
    static constexpr quint32 LocalHeaderSignature = 0x04034b50;
    static constexpr int DirectoryEndSize = 22;
    static constexpr int DirectoryEntrySize = 46;
    static constexpr int LocalHeaderSize = 30;

    // Little-endian numbers at an offset; past the end fails the archive.
    quint32 number(qint64 offset, int width) const
    {
        if (offset < 0 || offset + width > m_bytes.size())
            throw ReadFailure{QStringLiteral("the file is no workbook (a damaged zip archive)")};
        quint32 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | quint8(m_bytes.at(int(offset + i)));
        return value;
    }

    void readDirectory()
    {
        qint64 end = m_bytes.size() - DirectoryEndSize;
        const qint64 lowest = qMax<qint64>(0, end - 65535);
        while (end >= lowest && number(end, 4) != DirectoryEndSignature)
            --end;
        if (end < lowest)
            throw ReadFailure{QStringLiteral("the file is no workbook (no zip archive)")};
        const quint32 count = number(end + 10, 2);
        qint64 offset = number(end + 16, 4);
        for (quint32 i = 0; i < count; ++i) {
            if (number(offset, 4) != DirectoryEntrySignature)
                throw ReadFailure{QStringLiteral("the file is no workbook (a damaged zip archive)")};
            const Entry found{quint16(number(offset + 8, 2)), quint16(number(offset + 10, 2)),
                              number(offset + 16, 4),         number(offset + 20, 4),
                              number(offset + 24, 4),         number(offset + 42, 4)};
            const int nameLength = int(number(offset + 28, 2));
            const qint64 next = offset + DirectoryEntrySize + nameLength + number(offset + 30, 2)
                                + number(offset + 32, 2);
            number(next - 1, 1);
            const QString name =
                QString::fromUtf8(m_bytes.constData() + offset + DirectoryEntrySize, nameLength).toLower();
            if (!m_entries.contains(name))
                m_entries.insert(name, found);
            offset = next;
        }
    }

    QByteArray inflated(const QString& name, const Entry& entry) const
    {
        if (entry.flags & 0x1)
            throw ReadFailure{QStringLiteral("the entry %1 is encrypted").arg(name)};
        if (entry.size > WorkbookReader::MaxEntryBytes)
            throw ReadFailure{
                QStringLiteral("the entry %1 inflates beyond %2 bytes").arg(name).arg(WorkbookReader::MaxEntryBytes)};
        if (number(entry.headerOffset, 4) != LocalHeaderSignature)
            throw ReadFailure{QStringLiteral("the entry %1 is damaged").arg(name)};
        const qint64 data = qint64(entry.headerOffset) + LocalHeaderSize + number(entry.headerOffset + 26, 2)
                            + number(entry.headerOffset + 28, 2);
        // The packed bytes lie wholly inside the file, an empty entry too.
        if (data > m_bytes.size() || entry.packedSize > m_bytes.size() - data)
            throw ReadFailure{QStringLiteral("the entry %1 is damaged").arg(name)};
        const char* packed = m_bytes.constData() + data;
        QByteArray out;
        if (entry.method == 0) {
            out = QByteArray(packed, int(entry.packedSize));
        } else if (entry.method == 8) {
            out = inflate(name, packed, entry.packedSize, entry.size);
        } else {
            throw ReadFailure{QStringLiteral("the entry %1 is packed in an unknown way").arg(name)};
        }
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.constData()),
                                uInt(out.size()));
        if (crc != entry.crc || quint32(out.size()) != entry.size)
            throw ReadFailure{QStringLiteral("the entry %1 is damaged").arg(name)};
        return out;
    }

    // Raw deflate, stopped as soon as it grows beyond the size that the
    // directory states (itself within the bound): an entry that inflates to
    // more than its archive says is damaged or crafted, and is not held.
    static QByteArray inflate(const QString& name, const char* packed, quint32 packedSize, quint32 size)
    {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            throw ReadFailure{QStringLiteral("the entry %1 cannot be inflated").arg(name)};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
        stream.avail_in = packedSize;
        QByteArray out;
        char chunk[65536];
        int result = Z_OK;
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = ::inflate(&stream, Z_NO_FLUSH);
            const qint64 got = qint64(sizeof chunk) - stream.avail_out;
            if (out.size() + got > qint64(size)) {
                inflateEnd(&stream);
                throw ReadFailure{
                    QStringLiteral("the entry %1 inflates beyond the %2 bytes its archive states").arg(name).arg(size)};
            }
            out.append(chunk, int(got));
        }
        inflateEnd(&stream);
        if (result != Z_STREAM_END)
            throw ReadFailure{QStringLiteral("the entry %1 is damaged").arg(name)};
        return out;
    }

    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};

// A relationship's target as an entry name: relative to the folder of the
// part that names it, or from the archive's root when it begins with "/".
QString entryName(const QString& folder, const QString& target)
{
    if (target.isEmpty())
        return QString();
    const QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(QLatin1String("../")) || clean == QLatin1String("..") ? QString() : clean;
}

QString folderOf(const QString& entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash + 1);
}

QString relationshipsOf(const QString& entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    return folderOf(entry) + QStringLiteral("_rels/") + entry.mid(slash + 1) + QStringLiteral(".rels");
}

// Reads the next token of a part; false at its end or after an error. A
// part that declares a document type is refused: no workbook part has one,
// and the entities it may declare would make gigabytes of text of a few
// bytes, used over and over.
bool nextToken(QXmlStreamReader& xml, const QString& part)
{
    if (xml.atEnd() || xml.hasError())
        return false;
    if (xml.readNext() == QXmlStreamReader::DTD)
        throw ReadFailure{QStringLiteral("%1 declares a document type, which no workbook part has").arg(part)};
    return true;
}

// A list of a part (cells, strings, formats) that is about to take one more.
void failBeyondMaxCells(int count, const QString& part)
{
    if (count >= WorkbookReader::MaxCells)
        throw ReadFailure{QStringLiteral("%1 holds more than %2 items").arg(part).arg(WorkbookReader::MaxCells)};
}

void failOnXmlError(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw ReadFailure{QStringLiteral("%1 is no readable XML: %2").arg(part, xml.errorString())};
    if (xml.hasError())
        throw ReadFailure{QStringLiteral("%1 ends early").arg(part)};
}

// The relationships of a part: by id, and the first target of each type
// (the type's last path segment, such as "worksheet").
struct Relationships
{
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
};

Relationships readRelationships(const ZipArchive& archive, const QString& part)
{
    Relationships found;
    QByteArray bytes;
    if (!archive.entry(relationshipsOf(part), bytes))
        return found;
    QXmlStreamReader xml(bytes);
    const QString folder = folderOf(part);
    const QString name = relationshipsOf(part);
    while (nextToken(xml, name)) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString type = attributes.value(QLatin1String("Type")).toString();
        const QString target = entryName(folder, attributes.value(QLatin1String("Target")).toString());
        found.byId.insert(attributes.value(QLatin1String("Id")).toString(), target);
        const QString kind = type.mid(type.lastIndexOf(QLatin1Char('/')) + 1);
        if (!found.byType.contains(kind))
            found.byType.insert(kind, target);
    }
    failOnXmlError(xml, name);
    return found;
}

// --- Strings ---

// "_xHHHH_" stands for a character that XML cannot carry.
QString decodedText(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 6;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

// The texts ("t") of the element the reader stands on, to its end; other
// elements are passed over.
QString readTexts(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::SkipChildElements);
        else
            xml.skipCurrentElement();
    }
    return text;
}

// The text of a string item (a shared string or an inline string) whose
// start the reader stands on: its plain text or the texts of its runs;
// the phonetic hints are not part of it.
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::SkipChildElements);
        else if (xml.name() == QLatin1String("r"))
            text += readTexts(xml);
        else
            xml.skipCurrentElement();
    }
    return decodedText(text);
}

QVector<QString> readSharedStrings(const ZipArchive& archive, const QString& part)
{
    QVector<QString> strings;
    QByteArray bytes;
    if (!archive.entry(part, bytes))
        return strings;
    QXmlStreamReader xml(bytes);
    while (nextToken(xml, part)) {
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            failBeyondMaxCells(int(strings.size()), part);
            strings.append(readStringItem(xml));
        }
    }
    failOnXmlError(xml, part);
    return strings;
}

// --- Number formats ---

enum class Shown { Number, Date, Time, DateAndTime };

Shown combined(bool date, bool time)
{
    if (date && time)
        return Shown::DateAndTime;
    if (date)
        return Shown::Date;
    return time ? Shown::Time : Shown::Number;
}

// The formats every spreadsheet program knows by number.
Shown builtInFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return Shown::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return Shown::Time;
    return id == 22 ? Shown::DateAndTime : Shown::Number;
}

// What a format code shows, by the date and time letters of its first
// section; quoted texts, escaped characters and bracketed colours and
// conditions are not letters of it, an elapsed-time bracket ("[h]") is.
// An "m" counts minutes after an hour or before seconds, months elsewhere.
Shown customFormat(const QString& code)
{
    QString letters;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"')) {
            const int close = code.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const int close = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size()
                && QStringLiteral("hms").contains(inside.at(0)))
                letters += inside.at(0);
            i = close < 0 ? code.size() : close;
        } else if (code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0
                   || code.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            letters += QLatin1Char('h');
            i += code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0 ? 4 : 2;
        } else if (QStringLiteral("ydmhs").contains(c.toLower())) {
            if (letters.isEmpty() || letters.back() != c.toLower())
                letters += c.toLower();
        }
    }
    bool date = false;
    bool time = false;
    for (int i = 0; i < letters.size(); ++i) {
        const QChar c = letters.at(i);
        if (c == QLatin1Char('m')) {
            const bool minutes = (i > 0 && letters.at(i - 1) == QLatin1Char('h'))
                                 || (i + 1 < letters.size() && letters.at(i + 1) == QLatin1Char('s'));
            (minutes ? time : date) = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        } else {
            date = true;
        }
    }
    return combined(date, time);
}

// What each cell style (by index) shows.
QVector<Shown> readStyles(const ZipArchive& archive, const QString& part)
{
    QVector<Shown> styles;
    QByteArray bytes;
    if (!archive.entry(part, bytes))
        return styles;
    QHash<int, Shown> customFormats;
    QXmlStreamReader xml(bytes);
    bool inCellStyles = false;
    while (nextToken(xml, part)) {
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            failBeyondMaxCells(int(customFormats.size()), part);
            customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 customFormat(attributes.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellStyles = true;
        } else if (inCellStyles && xml.name() == QLatin1String("xf")) {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            failBeyondMaxCells(int(styles.size()), part);
            styles.append(customFormats.contains(id) ? customFormats.value(id) : builtInFormat(id));
        }
    }
    failOnXmlError(xml, part);
    return styles;
}

// --- Values ---

// A serial day number as the date and time it stands for, or the number
// itself when it is no day a calendar has.
QVariant serialValue(double serial, Shown shown, bool from1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= LastSerialDay + 1)
        return serial;
    qint64 days = qint64(std::floor(serial));
    qint64 milliseconds = std::llround((serial - double(days)) * double(MillisecondsPerDay));
    if (milliseconds >= MillisecondsPerDay) {
        ++days;
        milliseconds -= MillisecondsPerDay;
    }
    // The 1900 system counts a 29 February 1900 that never was: the days
    // before it start a day later.
    const QDate origin = from1904 ? QDate(1904, 1, 1) : days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = origin.addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(milliseconds));
    if (shown == Shown::Time && days == 0)
        return time;
    if (shown == Shown::Date && milliseconds == 0)
        return date;
    return QDateTime(date, time, Qt::LocalTime);
}

// A cell's position from its reference ("B3"); false for none.
bool parseReference(const QString& reference, int& row, int& column)
{
    int i = 0;
    qint64 c = 0;
    while (i < reference.size() && reference.at(i).isLetter() && reference.at(i).unicode() < 128 && c <= MaxColumns)
        c = c * 26 + (reference.at(i++).toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    if (i == 0 || !ok || c > MaxColumns || !reference.at(i).isDigit())
        return false;
    row = r;
    column = int(c);
    return true;
}

struct SheetContext
{
    const QVector<QString>& sharedStrings;
    const QVector<Shown>& styles;
    bool from1904;
};

// The value of a cell of a type ("t") with its value text and inline
// string; invalid when it holds none.
QVariant cellValue(const QString& type, const QString& valueText, bool hasValue, const QString& inlineText,
                   bool hasInline, int style, const SheetContext& sheet)
{
    if (type == QLatin1String("inlineStr"))
        return hasInline ? QVariant(inlineText) : hasValue ? QVariant(valueText) : QVariant();
    if (!hasValue)
        return QVariant();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = valueText.trimmed().toInt(&ok);
        return ok && index >= 0 && index < sheet.sharedStrings.size() ? QVariant(sheet.sharedStrings.at(index))
                                                                      : QVariant();
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return valueText;
    if (type == QLatin1String("b"))
        return valueText.trimmed() == QLatin1String("1") || valueText.trimmed() == QLatin1String("true");
    if (type == QLatin1String("d")) {
        const QDateTime stamp = QDateTime::fromString(valueText.trimmed(), Qt::ISODate);
        return stamp.isValid() ? QVariant(stamp) : QVariant(valueText);
    }
    bool ok = false;
    const double number = valueText.trimmed().toDouble(&ok);
    if (!ok)
        return QVariant();
    const Shown shown = style >= 0 && style < sheet.styles.size() ? sheet.styles.at(style) : Shown::Number;
    return shown == Shown::Number ? QVariant(number) : serialValue(number, shown, sheet.from1904);
}

// The length of a cell's text, which neither alone nor with the texts of
// the cells before it may go beyond what a sheet holds.
qint64 textLengthOf(const QVariant& text, int row, int column, qint64 charactersBefore)
{
    const qint64 length = text.toString().size();
    if (length > MaxCellCharacters)
        throw ReadFailure{QStringLiteral("the cell at row %1, column %2 holds more than %3 characters")
                              .arg(row)
                              .arg(column)
                              .arg(MaxCellCharacters)};
    if (charactersBefore + length > WorkbookReader::MaxSheetCharacters)
        throw ReadFailure{
            QStringLiteral("the cells hold more than %1 characters of text").arg(WorkbookReader::MaxSheetCharacters)};
    return length;
}

void readSheet(const ZipArchive& archive, const QString& part, const SheetContext& sheet, QHash<qint64, QVariant>& cells)
{
    QByteArray bytes;
    if (!archive.entry(part, bytes))
        throw ReadFailure{QStringLiteral("the workbook has no sheet %1").arg(part)};
    QXmlStreamReader xml(bytes);
    // Past the last row once a row was numbered beyond it: its cells and
    // those after it are not the sheet's.
    qint64 row = 0;
    int column = 0;
    qint64 characters = 0;
    while (nextToken(xml, part)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int numbered = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = qMin<qint64>(ok ? numbered : row + 1, MaxRows + 1);
            column = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        int cellRow = int(row);
        int cellColumn = qMin(column + 1, MaxColumns + 1);
        parseReference(attributes.value(QLatin1String("r")).toString(), cellRow, cellColumn);
        column = cellColumn;
        bool styleOk = false;
        const int style = attributes.value(QLatin1String("s")).toInt(&styleOk);
        const QString type = attributes.value(QLatin1String("t")).toString();
        QString valueText;
        QString inlineText;
        bool hasValue = false;
        bool hasInline = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                valueText = xml.readElementText(QXmlStreamReader::SkipChildElements);
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = readStringItem(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (cellRow < 1 || cellRow > MaxRows || cellColumn < 1 || cellColumn > MaxColumns)
            continue;
        const QVariant value =
            cellValue(type, valueText, hasValue, inlineText, hasInline, styleOk ? style : 0, sheet);
        if (!value.isValid())
            continue;
        if (value.userType() == QMetaType::QString)
            characters += textLengthOf(value, cellRow, cellColumn, characters);
        const qint64 key = cellKey(cellRow, cellColumn);
        if (!cells.contains(key))
            failBeyondMaxCells(int(cells.size()), part);
        cells.insert(key, value);
    }
    failOnXmlError(xml, part);
}

// The workbook part's first sheet and whether it counts days from 1904.
struct WorkbookPart
{
    QString firstSheetId;
    bool from1904 = false;
};

WorkbookPart readWorkbookPart(const ZipArchive& archive, const QString& part)
{
    WorkbookPart found;
    QByteArray bytes;
    if (!archive.entry(part, bytes))
        throw ReadFailure{QStringLiteral("the file is no workbook: it has no %1").arg(part)};
    QXmlStreamReader xml(bytes);
    while (nextToken(xml, part)) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringRef value = xml.attributes().value(QLatin1String("date1904"));
            found.from1904 = value == QLatin1String("1") || value == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet") && found.firstSheetId.isEmpty()) {
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                    found.firstSheetId = attribute.value().toString();
            }
        }
    }
    failOnXmlError(xml, part);
    return found;
}

} // namespace WorkbookXml

WorkbookReader::WorkbookReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString());
        return;
    }
    read(&file);
}

WorkbookReader::WorkbookReader(QIODevice* device)
{
    read(device);
}

void WorkbookReader::read(QIODevice* device)
{
    using namespace WorkbookXml;
    try {
        const ZipArchive archive(device);
        const Relationships package = readRelationships(archive, QString());
        const QString workbook =
            package.byType.value(QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
        const WorkbookPart workbookPart = readWorkbookPart(archive, workbook);
        const Relationships parts = readRelationships(archive, workbook);
        const QString folder = folderOf(workbook);
        QString sheet = parts.byId.value(workbookPart.firstSheetId);
        if (sheet.isEmpty())
            sheet = parts.byType.value(QStringLiteral("worksheet"), folder + QStringLiteral("worksheets/sheet1.xml"));
        const QVector<QString> sharedStrings = readSharedStrings(
            archive, parts.byType.value(QStringLiteral("sharedStrings"), folder + QStringLiteral("sharedStrings.xml")));
        const QVector<Shown> styles =
            readStyles(archive, parts.byType.value(QStringLiteral("styles"), folder + QStringLiteral("styles.xml")));
        readSheet(archive, sheet, SheetContext{sharedStrings, styles, workbookPart.from1904}, m_cells);
    } catch (const ReadFailure& failure) {
        m_cells.clear();
        m_error = failure.reason;
    }
}

QVariant WorkbookReader::cellAt(int row, int column) const
{
    using namespace WorkbookXml;
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        return QVariant();
    return m_cells.value(cellKey(row, column));
}

} // namespace Kx::Qiv3::UI
