/*
 * Converts member values into bindable variants and row values back into members. The toSql
 * overloads choose what becomes NULL, and the FromSql readers are reached through Conversion in
 * the header. The canonical overloads give the value a round trip through the database would give,
 * so they must change together with both directions.
 */
#include "db/sqlvalue.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

const QString SqliteTimestampFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

QVariant SqlValue::toSql(const QString& value)
{
    // Qt binds a null QString as NULL; QLatin1String("") gives an empty string that is not null.
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
}

QVariant SqlValue::toSql(qint64 value)
{
    return QVariant(static_cast<qlonglong>(value));
}

QVariant SqlValue::toSql(double value)
{
    return QVariant(value);
}

QVariant SqlValue::toSql(bool value)
{
    return QVariant(value);
}

QVariant SqlValue::toSql(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(Qt::ISODateWithMs)) : QVariant();
}

QVariant SqlValue::toSql(const QVariant& value)
{
    return value;
}

QVariant SqlValue::toSql(const QByteArray& value)
{
    return value.isNull() ? QVariant(QByteArray("")) : QVariant(value);
}

QString SqlValue::canonical(const QString& value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

QVariant SqlValue::canonical(const QVariant& value)
{
    // Non-null text would come back unchanged; anything else becomes text, so the integer 42 turns
    // into "42".
    if (value.userType() == QMetaType::QString && !value.isNull())
        return value;
    return uuidFromSql(toSql(value));
}

QDateTime SqlValue::parseDateTime(const QString& text)
{
    // Both forms can be 19 characters long: "2024-05-01 10:20:30" matches, while
    // "2024-05-01T10:20:30" has a T at index 10 and is read as local time.
    if (text.length() == SqliteTimestampFormat.length() && text.at(10) == QLatin1Char(' ')) {
        QDateTime utc = QDateTime::fromString(text, SqliteTimestampFormat);
        // Relabels the parsed local time without shifting it: 10:20:30 stays 10:20:30, now in UTC.
        utc.setTimeSpec(Qt::UTC);
        return utc;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString SqlValue::textFromSql(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

qint64 SqlValue::integerFromSql(const QVariant& value)
{
    // NULL and text that is not a number both give 0.
    return value.toLongLong();
}

double SqlValue::realFromSql(const QVariant& value)
{
    return value.toDouble();
}

bool SqlValue::booleanFromSql(const QVariant& value)
{
    return value.toBool();
}

QDateTime SqlValue::dateTimeFromSql(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime();
    return parseDateTime(value.toString());
}

QVariant SqlValue::uuidFromSql(const QVariant& value)
{
    // A key text that looks like a number is stored as one (the declared
    // type gives the column numeric affinity); it is a text to the program.
    if (value.isNull())
        return QVariant();
    return QVariant(value.toString());
}

QByteArray SqlValue::blobFromSql(const QVariant& value)
{
    return value.toByteArray();
}

} // namespace Kx::Qiv3::Dal_QxORM
