/*
 * Builds an athlete blank or with its key preset, without emitting idAthleteChanged.
 */
#include "core/entities/athlete.h"

namespace Kx::Qiv3::Entities {

Athlete::Athlete(QObject* parent) : BaseEntity(parent) {}

Athlete::Athlete(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idAthlete(key) {}

} // namespace Kx::Qiv3::Entities
