/*
 * Builds a start group blank or with only its key set.
 */
#include "core/entities/group.h"

namespace Kx::Qiv3::Entities {

Group::Group(QObject* parent) : BaseEntity(parent) {}

Group::Group(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idGroup(key) {}

} // namespace Kx::Qiv3::Entities
