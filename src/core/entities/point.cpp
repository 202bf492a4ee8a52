/*
 * Builds points rows, with the key left unset or set at once.
 */
#include "core/entities/point.h"

namespace Kx::Qiv3::Entities {

Point::Point(QObject* parent) : BaseEntity(parent) {}

Point::Point(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idPoint(key) {}

} // namespace Kx::Qiv3::Entities
