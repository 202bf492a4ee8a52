/*
 * Copies events column by column into wire records and back; both directions expand the same
 * column list, so a column added there travels both ways.
 */
#include "events/eventconversions.h"

#include "core/entities/event.h"

#include <QUuid>

namespace Kx::Qiv3::UI::EventConversions {

using Entities::Event;

EventWire::Record recordOf(const Event& event)
{
    EventWire::Record record;
    const QString id = event.idEvent().toString();
    // An empty id stays absent, because eventOf would refuse an empty text that is present as a
    // malformed UUID.
    if (!id.isEmpty())
        record.idEvent = id;
#define KX_RECORD_OF_PROPERTY(type, name) record.name = event.name();
#define KX_RECORD_OF_NULLABLE(type, name) record.name = event.name();
#define KX_RECORD_OF(kind, type, name) KX_RECORD_OF_##kind(type, name)
    KX_EVENT_DATA_COLUMNS(KX_RECORD_OF)
#undef KX_RECORD_OF
#undef KX_RECORD_OF_NULLABLE
#undef KX_RECORD_OF_PROPERTY
    return record;
}

Entities::EntityPtr<Event> eventOf(const EventWire::Record& record, QString& refusal)
{
    auto event = Entities::EntityPtr<Event>::create();
    if (record.idEvent) {
        const QUuid id(*record.idEvent);
        if (id.isNull()) {
            refusal = QStringLiteral("the event id \"%1\" is not a UUID").arg(*record.idEvent);
            return {};
        }
        event->setidEvent(id.toString(QUuid::WithoutBraces));
    }
#define KX_EVENT_OF_PROPERTY(type, name) \
    if (record.name)                     \
        event->set##name(*record.name);
// A nullable column is set even when the record lacks it, so absence arrives as null; an absent
// plain property keeps the value the new event was created with.
#define KX_EVENT_OF_NULLABLE(type, name) event->set##name(record.name);
#define KX_EVENT_OF(kind, type, name) KX_EVENT_OF_##kind(type, name)
    KX_EVENT_DATA_COLUMNS(KX_EVENT_OF)
#undef KX_EVENT_OF
#undef KX_EVENT_OF_NULLABLE
#undef KX_EVENT_OF_PROPERTY
    return event;
}

} // namespace Kx::Qiv3::UI::EventConversions
