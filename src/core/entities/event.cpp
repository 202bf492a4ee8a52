#include "core/entities/event.h"

namespace Kx::Qiv3::Entities {

Event::Event(QObject* parent) : BaseEntity(parent) {}

Event::Event(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idEvent(key) {}

} // namespace Kx::Qiv3::Entities
