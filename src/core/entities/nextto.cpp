/*
 * Builds next-to entries, either without a key or with a given one.
 */
#include "core/entities/nextto.h"

namespace Kx::Qiv3::Entities {

NextTo::NextTo(QObject* parent) : BaseEntity(parent) {}

NextTo::NextTo(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idNextTo(key) {}

} // namespace Kx::Qiv3::Entities
