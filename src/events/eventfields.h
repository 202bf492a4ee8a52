#pragma once

#include "core/entities/eventdatacolumns.h"

#include <QVariant>

namespace Kx::Qiv3::Entities {
class Event;
}

// The data columns of an event read and written by position, for the list
// models that show them as roles and for the maps the user interface builds
// events from. The columns are those of the event record, in its order.
namespace Kx::Qiv3::UI::EventFields {

#define KX_EVENT_FIELD_ENUMERATOR(kind, type, name) name,
enum Column : int { KX_EVENT_DATA_COLUMNS(KX_EVENT_FIELD_ENUMERATOR) ColumnCount };
#undef KX_EVENT_FIELD_ENUMERATOR

// The property name of the column ("RowIndex", "Ticks", ...).
const char* name(Column column);

// The column's value; a field without a value reads as an invalid QVariant.
QVariant value(const Entities::Event& event, Column column);

// How a null value is written into a field that may have none.
enum class NullValue {
    // A null value leaves the field without a value (an edit in a list).
    Clears,
    // A null value is converted like any other, so the field gets a value
    // (0, 0.0 or the empty text): an event built from a map.
    Converts
};

// Writes the column: numbers as 64-bit integers (0 when the value does not
// convert), Penalty and the coordinates as doubles, texts as texts.
void setValue(Entities::Event& event, Column column, const QVariant& value, NullValue nullValue);

} // namespace Kx::Qiv3::UI::EventFields
