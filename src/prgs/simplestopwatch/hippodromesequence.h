#pragma once

#include <QString>
#include <QTextStream>
#include <QVariantList>
#include <QVector>

namespace Kx::Qiv3::UI {

// A passage point of a hippodrome sequence: the input a passage is expected
// on, in which window after the start (ticks; 0 is no bound) and how far
// the point lies from the finish (metres).
struct HippodromeItem
{
    int FromTime = 0;
    int ToTime = 0;
    int Distance = 0;
    int PhysicalChannel = 0;
};

struct HippodromeSequence
{
    QString Code;
    QString Name;
    int TotalDistance = 0;
    QVector<HippodromeItem> Items;
};

// The sequences file: a header line, then one line per item with the code,
// name and total distance of its sequence in front; fields separated by ';'
// with no quoting, times in whole seconds.
namespace HippodromeSequencesFile {

constexpr QChar Separator = QLatin1Char(';');

// The Documents folder the file lives in, created with its parents when
// absent; empty (after a warning) when it cannot be created.
QString preparedFolder();
QString fileName();

// A code or name the file can keep: one that holds neither the separator
// nor a line break, which would move the fields of its lines.
bool isStorableText(const QString& text);
// The file groups consecutive lines by code, so two sequences of one code
// would be read back as one.
bool hasRepeatedCode(const QVector<HippodromeSequence>& sequences);

void write(QTextStream& out, const QVector<HippodromeSequence>& sequences);
// Lines with fewer fields than an item line (an empty line too) are skipped
// with a warning; numbers that are not decimal integers, and seconds beyond
// the range of times, read as 0.
QVector<HippodromeSequence> read(QTextStream& in);

// The sequences as the editor reads and writes them (times in ticks).
QVariantList toVariantList(const QVector<HippodromeSequence>& sequences);
QVector<HippodromeSequence> fromJson(const QString& json);

} // namespace HippodromeSequencesFile

} // namespace Kx::Qiv3::UI
