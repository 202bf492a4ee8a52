/*
 * Turns single setting values into text and back, and does the JSON work behind the table
 * templates of the header. The number readers trim the text, parse it and fall back to 0, with a
 * warning unless the text is blank. Table texts go through objectOf, keyOf and integerOf, which
 * return none on bad input and leave the choice of what to do to their caller.
 */
#include "race/settingtext.h"

#include "race/logcategories.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>

namespace Kx::Qiv3::UI::SettingText {

QString fromBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString fromNumber(qlonglong value)
{
    return QString::number(value);
}

QString fromDouble(double value)
{
    // Digits past the sixth are rounded away: 1234567.0 is written as "1.23457e+06".
    return QString::number(value, 'g', 6);
}

// The comparison is with the text, not its number, so "00" and "no" are true while " FALSE " is
// false.
bool toBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !(trimmed.isEmpty() || trimmed == QLatin1String("0")
             || trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

namespace {

void warnNoNumber(const QString& text)
{
    if (!text.trimmed().isEmpty())
        qCWarning(lcRace) << "Setting read as 0: the text is no number:" << text.left(40);
}

// The text's number by parse (a QString member taking bool* ok), or 0 when
// it is none (logged unless the text is empty).
template <typename T>
T parsedOr0(const QString& text, T (QString::*parse)(bool*, int) const)
{
    bool ok = false;
    // Base 10 is fixed, so "010" reads as 10 and "0x10" fails. A number outside the range of T
    // fails as well.
    const T value = (text.trimmed().*parse)(&ok, 10);
    if (!ok)
        warnNoNumber(text);
    return ok ? value : T(0);
}

} // namespace

int toInt(const QString& text)
{
    return parsedOr0(text, &QString::toInt);
}

uint toUInt(const QString& text)
{
    return parsedOr0(text, &QString::toUInt);
}

qlonglong toLongLong(const QString& text)
{
    return parsedOr0(text, &QString::toLongLong);
}

double toDouble(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        warnNoNumber(text);
    return ok ? value : 0.0;
}

int toLong32(const QString& text)
{
    // Keeps the low 32 bits: "4294967295" gives -1 and "4294967297" gives 1, where toInt would
    // give 0 for both.
    return int(quint32(quint64(toLongLong(text))));
}

boost::optional<qint64> integerOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return boost::none;
    // Integers keep all their digits; a number written with a fraction or
    // an exponent is read as a double and taken only when it is whole.
    const QVariant variant = value.toVariant();
    if (variant.type() == QVariant::LongLong)
        return variant.toLongLong();
    const double number = value.toDouble();
    constexpr double Limit = 9223372036854775808.0; // 2^63
    // The range is tested before the cast, which is undefined for a double outside it. -2^63 still
    // fits in qint64 but 2^63 does not, hence < on one side and >= on the other. So 1.5e3 gives
    // 1500 and 2.5 gives none.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -Limit || number >= Limit)
        return boost::none;
    return qint64(number);
}

namespace Detail {

boost::optional<qint64> keyOf(const QString& name)
{
    bool ok = false;
    // Only the 64-bit range is checked here; readTable narrows it to its key type. "07" and "7"
    // both give 7, and there the later member replaces the earlier.
    const qint64 key = name.toLongLong(&ok, 10);
    return ok ? boost::optional<qint64>(key) : boost::none;
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

boost::optional<QJsonObject> objectOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON is not enough: "[1]" parses without error but is an array, so it gives none.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return boost::none;
    return document.object();
}

void warnUnreadable(const QString& text)
{
    qCWarning(lcRace) << "Table setting kept: the text is no table:" << text.left(80);
}

void warnMemberName(const QString& name)
{
    qCWarning(lcRace) << "Table setting entry passed over: its name is no key:" << name;
}

} // namespace Detail
} // namespace Kx::Qiv3::UI::SettingText
