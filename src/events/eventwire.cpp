/*
 * Turns an event record into the two forms it travels in, a JSON object or text and a protobuf
 * message, and reads both back. The JSON side and the comparison expand KX_EVENT_DATA_COLUMNS,
 * while the protobuf side names its columns one by one. Integers leave through a detour: those a
 * double may not hold are put in as marked strings, and once the text is complete the marks are
 * stripped to leave bare literals. Reading JSON goes the other way, each value passing a type and
 * range check before it reaches its column, and the first refusal ends the reading.
 */
#include "events/eventwire.h"

#include "core/linkframes.h"

#include "events.pb.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace Kx::Qiv3::UI::EventWire {

namespace {

// Beyond this a double no longer holds every integer exactly.
constexpr qint64 LargestExactDouble = qint64(1) << 53;

const QString& idKey()
{
    static const QString key = QStringLiteral("idEvent");
    return key;
}

// fromJson compares this text with each column name of KX_EVENT_DATA_COLUMNS, so it has to be
// spelled exactly like the column or the row index would be read like the others.
const QString& rowIndexKey()
{
    static const QString key = QStringLiteral("RowIndex");
    return key;
}

// QJsonObject::value gives an undefined value for a key it lacks, so a missing member and an
// explicit null are treated alike.
bool isPresent(const QJsonValue& value)
{
    return !value.isNull() && !value.isUndefined();
}

// The synchronisation travels as 32-bit numbers, like the columns the
// protobuf form holds in 32 bits.
bool is32BitKey(const QString& key)
{
    // The entries are matched against stringized column names; one that is spelled differently
    // would lose its range check without any error.
    static const QStringList keys{QStringLiteral("BibNumber"), QStringLiteral("Run"),
                                  QStringLiteral("PhysicalChannel"), QStringLiteral("LogicalChannel"),
                                  QStringLiteral("idSync"), QStringLiteral("SyncOrigin")};
    return keys.contains(key);
}

// A QJsonValue holds numbers as doubles, and Qt writes every number as a
// double. An integer that a double does not hold exactly goes into the text
// as a marked string first and is then written back as its literal; the
// marker is new for each text, so no text of an event can match it.
QString newMarker()
{
    return QStringLiteral("#") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('#');
}

// 2^53 itself, 9007199254740992, still goes out as a plain number; 9007199254740993 is the first
// positive value that gets marked.
bool isBeyondDouble(qint64 value)
{
    return value > LargestExactDouble || value < -LargestExactDouble;
}

QJsonValue markedInteger(qint64 value, const QString& marker)
{
    return isBeyondDouble(value) ? QJsonValue(marker + QString::number(value)) : QJsonValue(value);
}

// The match takes in the quotes around the marked string, so replacing it by the captured digits
// turns a JSON string into a JSON number: with the marker #m#, "#m#9007199254740993" becomes
// 9007199254740993. The marker must be the one the text was built with, or the strings stay as
// they are.
QString withExactIntegers(QString text, const QString& marker)
{
    const QRegularExpression markedNumber(QLatin1Char('"') + QRegularExpression::escape(marker)
                                          + QStringLiteral("(-?[0-9]+)\""));
    text.replace(markedNumber, QStringLiteral("\\1"));
    return text;
}

// The column's wire type picks the overload; the marker matters to integers alone and is taken by
// the others so that one macro can call all three.
QJsonValue jsonValue(qint64 value, const QString& marker) { return markedInteger(value, marker); }
QJsonValue jsonValue(double value, const QString&) { return QJsonValue(value); }
QJsonValue jsonValue(const QString& value, const QString&) { return QJsonValue(value); }

// An integer member read without passing through a double: the parser keeps
// an integer literal as a 64-bit integer. A double is taken only when it is
// a whole number that a double holds exactly.
bool readInteger(const QJsonValue& value, qint64& result)
{
    const QVariant variant = value.toVariant();
    if (variant.type() == QVariant::LongLong) {
        result = variant.toLongLong();
        return true;
    }
    if (variant.type() != QVariant::Double)
        return false;
    const double number = variant.toDouble();
    // A fraction such as 3.5 is refused rather than cut to 3, and the size limit is tested before
    // the cast, which is undefined for a double outside the qint64 range.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > double(LargestExactDouble))
        return false;
    result = qint64(number);
    return true;
}

// The range is tested while the value is still 64 bits wide, before fromJson converts it to the
// column's type: a Run of 2147483648 is refused instead of wrapping to a negative number.
bool readMember(const QString& key, const QJsonValue& value, qint64& result)
{
    if (!readInteger(value, result))
        return false;
    return !is32BitKey(key)
           || (result >= std::numeric_limits<qint32>::min() && result <= std::numeric_limits<qint32>::max());
}

// Qt counts integer literals as doubles too, so 5 is accepted for a column of this type as well as
// 5.0.
bool readMember(const QString&, const QJsonValue& value, double& result)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return false;
    result = value.toDouble();
    return true;
}

bool readMember(const QString&, const QJsonValue& value, QString& result)
{
    if (!value.isString())
        return false;
    result = value.toString();
    return true;
}

// The type of the column selects the readMember overload. An absent or null member counts as
// success and leaves the column untouched; false comes only with a refusal that names the key. The
// value is read into a local first, so a refused member never reaches the column.
template <typename T>
bool readOptional(const QJsonObject& object, const QString& key, boost::optional<T>& column, QString& refusal)
{
    const QJsonValue value = object.value(key);
    if (!isPresent(value))
        return true;
    T read{};
    if (!readMember(key, value, read)) {
        refusal = QStringLiteral("the member \"%1\" has the wrong type or does not fit").arg(key);
        return false;
    }
    // An empty text stays no text, as if the member were absent.
    if constexpr (std::is_same_v<T, QString>) {
        if (read.isEmpty())
            return true;
    }
    column = read;
    return true;
}

// Wrapper fields of the phone-app message: present exactly when the column
// holds a value.
template <typename Wrapper, typename T>
void writeWrapper(const boost::optional<T>& column, Wrapper* (protoQiv3::EvtRaceEvent::*mutableField)(),
                  protoQiv3::EvtRaceEvent& message)
{
    // Calling the mutable accessor is what makes the field present, so an empty column has to
    // return before it. A column holding 0 is still sent, as a wrapper around 0.
    if (!column)
        return;
    if constexpr (std::is_same_v<T, QString>)
        (message.*mutableField)()->set_value(column->toStdString());
    else
        (message.*mutableField)()->set_value(std::decay_t<decltype(std::declval<Wrapper>().value())>(*column));
}

// Presence is passed in separately because protobuf returns a default instance for an unset
// message field; its value would otherwise be taken for a real 0 or empty text.
template <typename T, typename Wrapper>
void readWrapper(bool has, const Wrapper& wrapper, boost::optional<T>& column)
{
    if (!has)
        return;
    if constexpr (std::is_same_v<T, QString>)
        column = QString::fromStdString(wrapper.value());
    else
        column = T(wrapper.value());
}

} // namespace

const char* const RequiredJsonKeys[5] = {"BibNumber", "Run", "PhysicalChannel", "LogicalChannel", "Flag"};

// The macro starts with && so that the column list chains onto the comparison of the ids. Two
// empty columns are equal, but an empty one differs from one that holds 0.
bool operator==(const Record& a, const Record& b)
{
#define KX_EVENT_WIRE_EQUAL(kind, type, name) &&a.name == b.name
    return a.idEvent == b.idEvent KX_EVENT_DATA_COLUMNS(KX_EVENT_WIRE_EQUAL);
#undef KX_EVENT_WIRE_EQUAL
}

QJsonObject toJson(const Record& record)
{
    // Read back from its exact text, the object holds every integer exactly.
    const QString marker = newMarker();
    QJsonObject object;
    if (record.idEvent)
        object.insert(idKey(), *record.idEvent);
// Integral columns are widened to qint64 because a narrower integer would convert equally well to
// qint64 and to double, which makes the overloaded call ambiguous.
#define KX_EVENT_WIRE_TO_JSON(kind, type, name)                                                 \
    if (record.name) {                                                                          \
        using WireType = std::conditional_t<std::is_integral_v<type>, qint64, type>;            \
        object.insert(QStringLiteral(#name), jsonValue(WireType(*record.name), marker));        \
    }
    KX_EVENT_DATA_COLUMNS(KX_EVENT_WIRE_TO_JSON)
#undef KX_EVENT_WIRE_TO_JSON
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return QJsonDocument::fromJson(withExactIntegers(text, marker).toUtf8()).object();
}

// Works on copies, so the caller's array keeps its plain integers. Only the direct members of each
// event are looked at, and an element that is no object goes out as an empty one. The marks are
// removed last, from the text createJsonData has returned.
QString jsonEventsText(const QJsonArray& events, bool framed)
{
    const QString marker = newMarker();
    QJsonArray marked;
    for (const QJsonValue& event : events) {
        QJsonObject object = event.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            const QVariant variant = member.value().toVariant();
            if (variant.type() == QVariant::LongLong)
                member.value() = markedInteger(variant.toLongLong(), marker);
        }
        marked.append(object);
    }
    const QString text = LinkFrames::createJsonData(QStringLiteral("Events"), QString(), QString(), marked, framed);
    return withExactIntegers(text, marker);
}

// The record is emptied first and then filled column by column, so after a refusal it may hold the
// columns read before the bad member; use it only when the result is true. Without a
// LastModifiedDate the column becomes 0, so that a record from either link form has it set.
bool fromJson(const QJsonObject& object, Record& record, QString& refusal)
{
    record = Record();
    for (const char* key : RequiredJsonKeys) {
        if (!isPresent(object.value(QLatin1String(key)))) {
            refusal = QStringLiteral("the member \"%1\" is missing").arg(QLatin1String(key));
            return false;
        }
    }
    // Unlike the text columns, an id that is present but empty is kept as an empty text.
    const QJsonValue id = object.value(idKey());
    if (isPresent(id)) {
        if (!id.isString()) {
            refusal = QStringLiteral("the member \"idEvent\" is not a text");
            return false;
        }
        record.idEvent = id.toString();
    }
// Each column gets its own block with a wide temporary, narrowed to the column's type only after
// readOptional has accepted it. The return in the macro leaves fromJson itself.
#define KX_EVENT_WIRE_FROM_JSON(kind, type, name)                                        \
    if (QStringLiteral(#name) != rowIndexKey()) {                                        \
        boost::optional<std::conditional_t<std::is_integral_v<type>, qint64, type>> read; \
        if (!readOptional(object, QStringLiteral(#name), read, refusal))                  \
            return false;                                                                \
        if (read)                                                                        \
            record.name = type(*read);                                                   \
    }
    KX_EVENT_DATA_COLUMNS(KX_EVENT_WIRE_FROM_JSON)
#undef KX_EVENT_WIRE_FROM_JSON
    if (!record.LastModifiedDate)
        record.LastModifiedDate = 0;
    return true;
}

// The plain fields have no absent state, so an empty BibNumber is sent as 0 and comes back from
// fromProtobuf as 0. Pass a fresh message: an empty column does not clear a wrapper that is set
// already.
void toProtobuf(const Record& record, protoQiv3::EvtRaceEvent& message)
{
    using M = protoQiv3::EvtRaceEvent;
    message.set_id_event(record.idEvent.value_or(QString()).toStdString());
    message.set_bib_number(qint32(record.BibNumber.value_or(0)));
    message.set_run(qint32(record.Run.value_or(0)));
    message.set_physical_channel(qint32(record.PhysicalChannel.value_or(0)));
    message.set_logical_channel(qint32(record.LogicalChannel.value_or(0)));
    message.set_flag(record.Flag.value_or(0));
    message.set_last_modified_date(record.LastModifiedDate.value_or(0));
    // A column added to KX_EVENT_DATA_COLUMNS reaches the JSON form by itself, but here and in
    // fromProtobuf it needs a line of its own.
    writeWrapper(record.Ticks, &M::mutable_ticks, message);
    writeWrapper(record.TicksAux, &M::mutable_ticks_aux, message);
    writeWrapper(record.Penalty, &M::mutable_penalty, message);
    writeWrapper(record.RadioSpeed, &M::mutable_radio_speed, message);
    writeWrapper(record.Aux, &M::mutable_aux, message);
    writeWrapper(record.TimeCorrection, &M::mutable_time_correction, message);
    writeWrapper(record.Extra, &M::mutable_extra, message);
    writeWrapper(record.Aux2, &M::mutable_aux2, message);
    writeWrapper(record.DeviceId, &M::mutable_device_id, message);
    writeWrapper(record.X, &M::mutable_x, message);
    writeWrapper(record.Y, &M::mutable_y, message);
    writeWrapper(record.Z, &M::mutable_z, message);
    writeWrapper(record.idSync, &M::mutable_id_synch, message);
    writeWrapper(record.SyncOrigin, &M::mutable_synch_origin, message);
    writeWrapper(record.DeviceType, &M::mutable_device_type, message);
    writeWrapper(record.DeviceSerialNumber, &M::mutable_device_serial_number, message);
    writeWrapper(record.DeviceVersionNumber, &M::mutable_device_version_number, message);
}

// The id and the six plain columns get a value in every case, the field's default when the sender
// left it out; only the wrapped columns can stay empty.
Record fromProtobuf(const protoQiv3::EvtRaceEvent& message)
{
    Record record;
    record.idEvent = QString::fromStdString(message.id_event());
    record.BibNumber = message.bib_number();
    record.Run = message.run();
    record.PhysicalChannel = message.physical_channel();
    record.LogicalChannel = message.logical_channel();
    record.Flag = message.flag();
    record.LastModifiedDate = message.last_modified_date();
    readWrapper(message.has_ticks(), message.ticks(), record.Ticks);
    readWrapper(message.has_ticks_aux(), message.ticks_aux(), record.TicksAux);
    readWrapper(message.has_penalty(), message.penalty(), record.Penalty);
    readWrapper(message.has_radio_speed(), message.radio_speed(), record.RadioSpeed);
    readWrapper(message.has_aux(), message.aux(), record.Aux);
    readWrapper(message.has_time_correction(), message.time_correction(), record.TimeCorrection);
    readWrapper(message.has_extra(), message.extra(), record.Extra);
    readWrapper(message.has_aux2(), message.aux2(), record.Aux2);
    readWrapper(message.has_device_id(), message.device_id(), record.DeviceId);
    readWrapper(message.has_x(), message.x(), record.X);
    readWrapper(message.has_y(), message.y(), record.Y);
    readWrapper(message.has_z(), message.z(), record.Z);
    readWrapper(message.has_id_synch(), message.id_synch(), record.idSync);
    readWrapper(message.has_synch_origin(), message.synch_origin(), record.SyncOrigin);
    readWrapper(message.has_device_type(), message.device_type(), record.DeviceType);
    readWrapper(message.has_device_serial_number(), message.device_serial_number(), record.DeviceSerialNumber);
    readWrapper(message.has_device_version_number(), message.device_version_number(), record.DeviceVersionNumber);
    return record;
}

// The message is parsed completely before the record is assigned, so a refusal leaves the caller's
// record as it was.
bool parseProtobuf(const QByteArray& bytes, Record& record, QString& refusal)
{
    protoQiv3::EvtRaceEvent message;
    if (!message.ParseFromArray(bytes.constData(), bytes.size())) {
        refusal = QStringLiteral("the bytes are not a complete event message");
        return false;
    }
    record = fromProtobuf(message);
    return true;
}

} // namespace Kx::Qiv3::UI::EventWire
