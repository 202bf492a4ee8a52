#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::RunParameters {

// The per-run parameters a run definition keeps in its Extra text: one
// JSON object, written compact. No text, an empty text, text that is no
// JSON and JSON that is no object all read as the empty object.
QJsonObject objectOf(const boost::optional<QString>& extra);
// The text with the member set (replacing one of the same key); a text
// that held no object keeps only that member.
QString withMember(const boost::optional<QString>& extra, const QString& key, const QJsonValue& value);

// A member as each reader takes it; a value of another type gives the
// type's zero, never the reader's default.
double toDouble(const QJsonValue& value);
// A whole number within 32 bits; anything else 0.
int toInt(const QJsonValue& value);
// A number rounded and cut to 32 bits, a bool 1 or 0, a decimal text.
int toEnum(const QJsonValue& value);
// A number rounded, a bool 1 or 0, a decimal text.
qint64 toLongLong(const QJsonValue& value);
bool toBool(const QJsonValue& value);
// A number as its shortest decimal text, a bool "true" or "false".
QString toText(const QJsonValue& value);

} // namespace Kx::Qiv3::UI::RunParameters

namespace Kx::Qiv3::UI::RunParameters {

// How a reader takes a member whose value is null: converted like any
// other value (the type's zero), or as if the member were missing.
enum class NullValue { Converted, GivesDefault };

// The member of the key in the Extra text, converted; the default when the
// text holds no such member.
template <typename T>
T valueOf(const boost::optional<QString>& extra, const QString& key, T defaultValue, T (*convert)(const QJsonValue&),
          NullValue null = NullValue::Converted)
{
    const QJsonObject object = objectOf(extra);
    const auto member = object.constFind(key);
    if (member == object.constEnd())
        return defaultValue;
    if (null == NullValue::GivesDefault && (member->isNull() || member->isUndefined()))
        return defaultValue;
    return convert(*member);
}

} // namespace Kx::Qiv3::UI::RunParameters
