/*
 * Builds run definitions; a given key is stored, the run number is not.
 */
#include "core/entities/rundefinition.h"

namespace Kx::Qiv3::Entities {

RunDefinition::RunDefinition(QObject* parent) : BaseEntity(parent) {}

RunDefinition::RunDefinition(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idRunDefinition(key) {}

} // namespace Kx::Qiv3::Entities
