/*
 * Reads and writes the parameters held as one JSON object in a text. Writing parses the text, sets
 * a member and serializes it again; reading passes a member through a converter that falls back to
 * a zero value instead of failing.
 */
#include "racedata/runparameters.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace Kx::Qiv3::UI::RunParameters {

namespace {

// A number rounded to the nearest whole number; 0 beyond 64 bits and for
// what is no number.
qint64 rounded(double number)
{
    // Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
    const double whole = std::round(number);
    // The bound lies just under the 64-bit limit of about 9.223e18, so the cast below cannot
    // overflow.
    if (!std::isfinite(whole) || whole < -9.2e18 || whole > 9.2e18)
        return 0;
    return qint64(whole);
}

qint64 wholeOf(const QJsonValue& value)
{
    if (value.isDouble())
        return rounded(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        bool ok = false;
        // Text is not rounded: "12.7" gives 0, while the number 12.7 gives 13.
        const qint64 number = value.toString().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    return 0;
}

} // namespace

QJsonObject objectOf(const boost::optional<QString>& extra)
{
    if (!extra || extra->isEmpty())
        return {};
    return QJsonDocument::fromJson(extra->toUtf8()).object();
}

QString withMember(const boost::optional<QString>& extra, const QString& key, const QJsonValue& value)
{
    QJsonObject object = objectOf(extra);
    object.insert(key, value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

double toDouble(const QJsonValue& value)
{
    return value.isDouble() ? value.toDouble() : 0.0;
}

int toInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // 3.0 passes as 3, but 3.5 gives 0.
    const bool whole = std::isfinite(number) && std::trunc(number) == number;
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return whole && fits ? int(number) : 0;
}

int toEnum(const QJsonValue& value)
{
    // Keeps the low 32 bits: 4294967297 gives 1, and -1 stays -1.
    return int(quint32(quint64(wholeOf(value))));
}

qint64 toLongLong(const QJsonValue& value)
{
    return wholeOf(value);
}

bool toBool(const QJsonValue& value)
{
    // The number 1 is no bool and reads as false.
    return value.isBool() && value.toBool();
}

QString toText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Null, arrays and objects end here as a null string.
    return QString();
}

} // namespace Kx::Qiv3::UI::RunParameters
