/*
 * Each accessor is a switch that the record's column list expands into one case per column, so
 * names, getters and setters follow the same list. Reading wraps the getter's result in a
 * QVariant; writing converts the QVariant to the column's declared type before calling the setter.
 * For ColumnCount the name is empty, the value invalid and a write does nothing.
 */
#include "events/eventfields.h"

#include "core/entities/event.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI::EventFields {

namespace {

// Getters that return no optional arrive here by implicit conversion to 64 bits.
QVariant valueOf(qlonglong value)
{
    return value;
}

template <typename T>
QVariant valueOf(const boost::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Only the specializations below have a body; a column of another type would compile but not link.
template <typename T>
T plain(const QVariant& value);

template <>
qlonglong plain<qlonglong>(const QVariant& value)
{
    return value.toLongLong();
}

template <>
double plain<double>(const QVariant& value)
{
    return value.toDouble();
}

template <>
QString plain<QString>(const QVariant& value)
{
    return value.toString();
}

template <typename T>
boost::optional<T> optional(const QVariant& value, NullValue nullValue)
{
    if (nullValue == NullValue::Clears && value.isNull())
        return boost::none;
    return plain<T>(value);
}

} // namespace

const char* name(Column column)
{
    switch (column) {
#define KX_EVENT_FIELD_NAME(kind, type, field) \
    case field:                                \
        return #field;
        KX_EVENT_DATA_COLUMNS(KX_EVENT_FIELD_NAME)
#undef KX_EVENT_FIELD_NAME
    case ColumnCount:
        break;
    }
    return "";
}

QVariant value(const Entities::Event& event, Column column)
{
    switch (column) {
#define KX_EVENT_FIELD_VALUE(kind, type, field) \
    case field:                                 \
        return valueOf(event.field());
        KX_EVENT_DATA_COLUMNS(KX_EVENT_FIELD_VALUE)
#undef KX_EVENT_FIELD_VALUE
    case ColumnCount:
        break;
    }
    return QVariant();
}

void setValue(Entities::Event& event, Column column, const QVariant& value, NullValue nullValue)
{
// The column's kind picks one of these two macros; a PROPERTY ignores nullValue, so null is
// converted even under Clears.
#define KX_EVENT_FIELD_OF_PROPERTY(type) plain<type>(value)
#define KX_EVENT_FIELD_OF_NULLABLE(type) optional<type>(value, nullValue)
    switch (column) {
#define KX_EVENT_FIELD_SET(kind, type, field)                 \
    case field:                                               \
        event.set##field(KX_EVENT_FIELD_OF_##kind(type));     \
        return;
        KX_EVENT_DATA_COLUMNS(KX_EVENT_FIELD_SET)
#undef KX_EVENT_FIELD_SET
    case ColumnCount:
        break;
    }
#undef KX_EVENT_FIELD_OF_PROPERTY
#undef KX_EVENT_FIELD_OF_NULLABLE
}

} // namespace Kx::Qiv3::UI::EventFields
