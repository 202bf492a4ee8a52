#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal_QxORM {

// The one place where member values of the persistent classes become the
// values bound to statements, and where the values read from a row become
// member values again. An empty optional is SQL NULL both ways.
class SqlValue
{
public:
    // The kind of a column as the member holds it; the schema test checks
    // it against the declared SQL type.
    enum class Type { Uuid, Text, Integer, Real, Boolean, DateTime, Blob };

    // A text is never bound as NULL: an empty (even a null) QString is the
    // empty text, so that a NOT NULL text column accepts it.
    static QVariant toSql(const QString& value);
    static QVariant toSql(qint64 value);
    static QVariant toSql(double value);
    static QVariant toSql(bool value);
    // ISO 8601 with milliseconds and the time's zone designator (none for
    // local time); an invalid date-time is NULL.
    static QVariant toSql(const QDateTime& value);
    // Key texts (UUIDs) as they are; a null QVariant is NULL.
    static QVariant toSql(const QVariant& value);
    static QVariant toSql(const QByteArray& value);
    template <typename T>
    static QVariant toSql(const boost::optional<T>& value)
    {
        return value ? toSql(*value) : QVariant();
    }

    // NULL gives the type's default value (an empty optional for optionals).
    template <typename T>
    static T fromSql(const QVariant& value)
    {
        return Conversion<T>::fromSql(value);
    }

    // The value as a row gives it back once stored: fromSql(toSql(value)),
    // without the detour through QVariant for the common types.
    template <typename T>
    static T canonical(const T& value)
    {
        return fromSql<T>(toSql(value));
    }
    template <typename T>
    static boost::optional<T> canonical(const boost::optional<T>& value)
    {
        return value ? boost::optional<T>(canonical(*value)) : boost::none;
    }
    static QString canonical(const QString& value);
    static QVariant canonical(const QVariant& value);
    static qint64 canonical(qint64 value) { return value; }
    static double canonical(double value) { return value; }
    static bool canonical(bool value) { return value; }

    template <typename T>
    static constexpr Type typeOf()
    {
        return Conversion<T>::type;
    }
    template <typename T>
    static constexpr bool isNullable()
    {
        return Conversion<T>::nullable;
    }

    // A stored date-time text: SQLite's own form "yyyy-MM-dd hh:mm:ss"
    // (CURRENT_TIMESTAMP) is UTC; any other ISO 8601 text keeps its zone
    // designator, none meaning local time.
    static QDateTime parseDateTime(const QString& text);

private:
    template <typename T>
    struct Conversion;

    static QString textFromSql(const QVariant& value);
    static qint64 integerFromSql(const QVariant& value);
    static double realFromSql(const QVariant& value);
    static bool booleanFromSql(const QVariant& value);
    static QDateTime dateTimeFromSql(const QVariant& value);
    static QVariant uuidFromSql(const QVariant& value);
    static QByteArray blobFromSql(const QVariant& value);
};

template <typename T, SqlValue::Type kind, T (*read)(const QVariant&)>
struct SqlPlainConversion {
    static constexpr SqlValue::Type type = kind;
    static constexpr bool nullable = false;
    static T fromSql(const QVariant& value) { return read(value); }
};

template <>
struct SqlValue::Conversion<QString> : SqlPlainConversion<QString, Type::Text, &SqlValue::textFromSql> {
};
template <>
struct SqlValue::Conversion<qint64> : SqlPlainConversion<qint64, Type::Integer, &SqlValue::integerFromSql> {
};
template <>
struct SqlValue::Conversion<double> : SqlPlainConversion<double, Type::Real, &SqlValue::realFromSql> {
};
template <>
struct SqlValue::Conversion<bool> : SqlPlainConversion<bool, Type::Boolean, &SqlValue::booleanFromSql> {
};
template <>
struct SqlValue::Conversion<QDateTime> : SqlPlainConversion<QDateTime, Type::DateTime, &SqlValue::dateTimeFromSql> {
};
template <>
struct SqlValue::Conversion<QVariant> : SqlPlainConversion<QVariant, Type::Uuid, &SqlValue::uuidFromSql> {
};
template <>
struct SqlValue::Conversion<QByteArray> : SqlPlainConversion<QByteArray, Type::Blob, &SqlValue::blobFromSql> {
};

template <typename T>
struct SqlValue::Conversion<boost::optional<T>> {
    static constexpr Type type = Conversion<T>::type;
    static constexpr bool nullable = true;
    static boost::optional<T> fromSql(const QVariant& value)
    {
        if (value.isNull())
            return boost::none;
        return Conversion<T>::fromSql(value);
    }
};

} // namespace Kx::Qiv3::Dal_QxORM
