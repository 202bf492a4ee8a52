/*
 * Converts hippodrome sequences between three forms: structs in memory, a semicolon-separated text
 * file, and the variant list or JSON text exchanged with the editor. Loading runs the text through
 * read and then toVariantList; saving runs the editor's JSON through fromJson and then write.
 * Times are ticks everywhere except in the text file, so only write and the helpers behind read
 * convert them. The functions share no mutable state, and neither fromJson nor write checks codes
 * or names, which leaves isStorableText and hasRepeatedCode for the caller to apply before
 * writing.
 */
#include "prgs/simplestopwatch/hippodromesequence.h"

#include "core/timingconstants.h"
#include "prgs/logcategories.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>

#include <limits>

namespace Kx::Qiv3::UI::HippodromeSequencesFile {

namespace {

// Equals the number of HeaderTitles and of the fields write joins. The indexes used in read and
// itemOf follow the same column order, so a new column has to be added in all of these places.
constexpr int ItemFieldCount = 7;
const QStringList HeaderTitles{QStringLiteral("Code"),          QStringLiteral("Name"),
                               QStringLiteral("TotalDistance[m]"), QStringLiteral("PhysicalChannel"),
                               QStringLiteral("FromTime[s]"),   QStringLiteral("ToTime[s]"),
                               QStringLiteral("Distance[m]")};

// These keys are shared by toVariantList and fromJson, and the editor sees them too, so a renamed
// key has to change there as well.
const QString CodeKey = QStringLiteral("Code");
const QString NameKey = QStringLiteral("Name");
const QString TotalDistanceKey = QStringLiteral("TotalDistance");
const QString ItemsKey = QStringLiteral("Items");
const QString PhysicalChannelKey = QStringLiteral("PhysicalChannel");
const QString FromTimeKey = QStringLiteral("FromTime");
const QString ToTimeKey = QStringLiteral("ToTime");
const QString DistanceKey = QStringLiteral("Distance");

// Accepts base 10 whole numbers only: "12" gives 12, while "12.5", "abc" and an empty field give
// 0.
int decimalOf(const QString& field)
{
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    return ok ? value : 0;
}

// Seconds as ticks; seconds whose ticks do not fit read as 0 (no bound),
// like a field that is no number, never as a wrapped time.
int ticksOf(const QString& field)
{
    const qint64 ticks = decimalOf(field) * TicksPerSecond;
    return ticks >= std::numeric_limits<int>::min() && ticks <= std::numeric_limits<int>::max() ? int(ticks) : 0;
}

// Needs at least ItemFieldCount fields, which read checks first, because at() does not tolerate an
// index out of range. Fields 0 to 2 belong to the sequence and are handled in read.
HippodromeItem itemOf(const QStringList& fields)
{
    HippodromeItem item;
    item.PhysicalChannel = decimalOf(fields.at(3));
    item.FromTime = ticksOf(fields.at(4));
    item.ToTime = ticksOf(fields.at(5));
    item.Distance = decimalOf(QString(fields.at(6)).remove(QLatin1Char('\n')));
    return item;
}

} // namespace

QString preparedFolder()
{
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0)
                           + QStringLiteral("/Corvantis/QivPro");
    // Returning early keeps the "Created" message below for folders that were really made, since
    // mkpath also succeeds on an existing one.
    if (QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkpath(folder)) {
        qCWarning(lcPrgs) << "Failed to create Documents Location work directory. " << folder;
        return QString();
    }
    qCDebug(lcPrgs) << "Created Documents Location work directory. " << folder;
    return folder;
}

QString fileName()
{
    return QStringLiteral("HippodromeSequences.csv");
}

bool isStorableText(const QString& text)
{
    return !text.contains(Separator) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Compares all codes, not just neighbours, so A, B, A counts as repeated. Case matters, and two
// empty codes are a repeat as well.
bool hasRepeatedCode(const QVector<HippodromeSequence>& sequences)
{
    QSet<QString> codes;
    for (const HippodromeSequence& sequence : sequences) {
        if (codes.contains(sequence.Code))
            return true;
        codes.insert(sequence.Code);
    }
    return false;
}

// The sequence's code, name and total distance are repeated on each item line, so a sequence
// without items leaves no line and does not come back from read. Text goes out unescaped.
void write(QTextStream& out, const QVector<HippodromeSequence>& sequences)
{
    out << HeaderTitles.join(Separator) << '\n';
    for (const HippodromeSequence& sequence : sequences) {
        for (const HippodromeItem& item : sequence.Items) {
            const QStringList fields{sequence.Code,
                                     sequence.Name,
                                     QString::number(sequence.TotalDistance),
                                     QString::number(item.PhysicalChannel),
                                     QString::number(item.FromTime / TicksPerSecond),
                                     QString::number(item.ToTime / TicksPerSecond),
                                     QString::number(item.Distance)};
            out << fields.join(Separator) << '\n';
        }
    }
}

QVector<HippodromeSequence> read(QTextStream& in)
{
    QVector<HippodromeSequence> sequences;
    // The header is dropped without looking at its titles; a file lacking one would lose its first
    // item.
    in.readLine();
    int lineNumber = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        const QStringList fields = line.split(Separator);
        // A short line (a hand-edited file easily holds an empty one) is
        // no item; the lines after it still are.
        if (fields.size() < ItemFieldCount) {
            qCWarning(lcPrgs) << "Hippodrome sequences: line" << lineNumber << "has fewer than" << ItemFieldCount
                              << "fields and is skipped";
            continue;
        }
        // A new sequence starts whenever the code differs from the previous kept line: codes A, A,
        // B, A give three sequences with 2, 1 and 1 items. Name and total distance come from the
        // first line of each group, and differing values on later lines are ignored. The isEmpty
        // test must come first, as last() needs an element.
        if (sequences.isEmpty() || sequences.last().Code != fields.at(0)) {
            HippodromeSequence sequence;
            sequence.Code = fields.at(0);
            sequence.Name = fields.at(1);
            sequence.TotalDistance = decimalOf(fields.at(2));
            sequences << sequence;
        }
        sequences.last().Items << itemOf(fields);
    }
    return sequences;
}

// Unlike the file, this form keeps a sequence without items, as an entry with an empty item list.
QVariantList toVariantList(const QVector<HippodromeSequence>& sequences)
{
    QVariantList list;
    for (const HippodromeSequence& sequence : sequences) {
        QVariantList items;
        for (const HippodromeItem& item : sequence.Items)
            items << QVariantMap{{PhysicalChannelKey, item.PhysicalChannel},
                                 {FromTimeKey, item.FromTime},
                                 {ToTimeKey, item.ToTime},
                                 {DistanceKey, item.Distance}};
        list << QVariantMap{{CodeKey, sequence.Code},
                            {NameKey, sequence.Name},
                            {TotalDistanceKey, sequence.TotalDistance},
                            {ItemsKey, items}};
    }
    return list;
}

// Text that does not parse, or whose top level is no array, gives an empty result, just like "[]".
// Missing or wrongly typed members become empty strings or 0, so a number sent as the string "5"
// reads as 0.
QVector<HippodromeSequence> fromJson(const QString& json)
{
    QVector<HippodromeSequence> sequences;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue& element : array) {
        const QJsonObject object = element.toObject();
        HippodromeSequence sequence;
        sequence.Code = object.value(CodeKey).toString();
        sequence.Name = object.value(NameKey).toString();
        sequence.TotalDistance = object.value(TotalDistanceKey).toInt();
        for (const QJsonValue& value : object.value(ItemsKey).toArray()) {
            const QJsonObject entry = value.toObject();
            HippodromeItem item;
            item.PhysicalChannel = entry.value(PhysicalChannelKey).toInt();
            item.FromTime = entry.value(FromTimeKey).toInt();
            item.ToTime = entry.value(ToTimeKey).toInt();
            item.Distance = entry.value(DistanceKey).toInt();
            sequence.Items << item;
        }
        sequences << sequence;
    }
    return sequences;
}

} // namespace Kx::Qiv3::UI::HippodromeSequencesFile
