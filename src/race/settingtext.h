#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <boost/optional.hpp>

#include <limits>
#include <type_traits>

// The text forms of the per-race settings: every value is stored as one
// text, in a race's Settings rows, in a settings file or in a JSON object
// alike. The writers here make the texts and the readers undo them; a text a
// reader cannot make sense of gives the reader's "nothing" (0, false, an
// unchanged table) rather than a guess.
namespace Kx::Qiv3::UI::SettingText {

// "1" or "0".
QString fromBool(bool value);
QString fromNumber(qlonglong value);
inline QString fromNumber(int value) { return fromNumber(qlonglong(value)); }
inline QString fromNumber(uint value) { return fromNumber(qlonglong(value)); }
// The shorter of fixed and exponent form, 6 significant digits.
QString fromDouble(double value);
// The number, or the empty text when there is none.
template <typename T>
QString fromOptional(const boost::optional<T>& value)
{
    return value ? fromNumber(*value) : QString();
}

// "0", "false" in any case and the empty text are false; anything else is
// true.
bool toBool(const QString& text);
// Decimal texts (spaces around them allowed); a text that is not a number of
// the type's range reads as 0.
int toInt(const QString& text);
uint toUInt(const QString& text);
qlonglong toLongLong(const QString& text);
double toDouble(const QString& text);
// A 64-bit number kept in 32 bits: how enumerations and 32-bit codes read.
int toLong32(const QString& text);

// --- Integer-keyed tables: one JSON object, the key in decimal as the
// member name, the value as a JSON number (0 or 1 for flags). ---

// The integer a JSON value holds: a number without fraction within the
// 64-bit range; none for anything else.
boost::optional<qint64> integerOf(const QJsonValue& value);

namespace Detail {

// A table value as a JSON number.
template <typename V>
QJsonValue jsonOf(V value)
{
    if constexpr (std::is_same_v<V, bool>)
        return QJsonValue(value ? 1 : 0);
    else
        return QJsonValue(qint64(value));
}

// A JSON member as a table value; a value out of the type's range, a
// fraction or a text gives 0 (false). Flags also take JSON booleans.
template <typename V>
V valueOf(const QJsonValue& json)
{
    if constexpr (std::is_same_v<V, bool>) {
        if (json.isBool())
            return json.toBool();
        const boost::optional<qint64> number = integerOf(json);
        return number && *number != 0;
    } else {
        const boost::optional<qint64> number = integerOf(json);
        if (!number)
            return V(0);
        if constexpr (!std::is_same_v<V, qint64>) {
            if (*number < qint64(std::numeric_limits<V>::min()) || *number > qint64(std::numeric_limits<V>::max()))
                return V(0);
        }
        return V(*number);
    }
}

// A member name as a table key; none when it is not a decimal number of the
// key's range.
boost::optional<qint64> keyOf(const QString& name);

QString compact(const QJsonObject& object);
// The object of a table text; none when the text is no JSON object.
boost::optional<QJsonObject> objectOf(const QString& text);
void warnUnreadable(const QString& text);
void warnMemberName(const QString& name);

} // namespace Detail

// The table in ascending key order; entries equal to skip are left out.
template <typename K, typename V>
QString writeTable(const QMap<K, V>& table, const boost::optional<V>& skip = boost::none)
{
    QJsonObject object;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (skip && it.value() == *skip)
            continue;
        object.insert(QString::number(it.key()), Detail::jsonOf(it.value()));
    }
    return Detail::compact(object);
}

// Replaces the table's entries with those of the text. The empty text
// leaves the table as it is, and so does a text that is no JSON object (it
// is logged): bad input does not wipe the table. A member whose name is not
// a number is passed over.
template <typename K, typename V>
void readTable(const QString& text, QMap<K, V>& table)
{
    if (text.isEmpty())
        return;
    const boost::optional<QJsonObject> object = Detail::objectOf(text);
    if (!object) {
        Detail::warnUnreadable(text);
        return;
    }
    QMap<K, V> read;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        const boost::optional<qint64> key = Detail::keyOf(it.key());
        if (!key || *key < qint64(std::numeric_limits<K>::min()) || *key > qint64(std::numeric_limits<K>::max())) {
            Detail::warnMemberName(it.key());
            continue;
        }
        read.insert(K(*key), Detail::valueOf<V>(it.value()));
    }
    table = read;
}

} // namespace Kx::Qiv3::UI::SettingText
