/*
 * Builds races; the second constructor stores the key and nothing else.
 */
#include "core/entities/race.h"

namespace Kx::Qiv3::Entities {

Race::Race(QObject* parent) : BaseEntity(parent) {}

Race::Race(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idRace(key) {}

} // namespace Kx::Qiv3::Entities
