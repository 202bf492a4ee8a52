#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QVariantMap>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

// How the list models turn entity fields into role values and back.
namespace Kx::Qiv3::Biz::RoleValues {

// A field without a value reads as an invalid QVariant.
template <typename T>
QVariant of(const boost::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The user interface may hand a value wrapped in a second QVariant.
inline QVariant unwrapped(const QVariant& value)
{
    return value.userType() == QMetaType::QVariant ? value.value<QVariant>() : value;
}

// A null value clears the field.
inline boost::optional<QString> textOrNone(const QVariant& value)
{
    return value.isNull() ? boost::optional<QString>() : boost::optional<QString>(value.toString());
}

inline boost::optional<QDateTime> dateTimeOrNone(const QVariant& value)
{
    return value.isNull() ? boost::optional<QDateTime>() : boost::optional<QDateTime>(value.toDateTime());
}

// Every role of a row of a list, by the role's name (Qt's own included);
// empty outside the rows.
inline QVariantMap rowValues(const QAbstractItemModel& model, int row)
{
    QVariantMap values;
    if (row < 0 || row >= model.rowCount())
        return values;
    const QModelIndex index = model.index(row, 0);
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        values.insert(QString::fromLatin1(role.value()), model.data(index, role.key()));
    return values;
}

} // namespace Kx::Qiv3::Biz::RoleValues
