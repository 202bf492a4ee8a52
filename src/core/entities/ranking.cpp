/*
 * Builds ranking rows, keyed or not; the ranking values are set elsewhere.
 */
#include "core/entities/ranking.h"

namespace Kx::Qiv3::Entities {

Ranking::Ranking(QObject* parent) : BaseEntity(parent) {}

Ranking::Ranking(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idRanking(key) {}

} // namespace Kx::Qiv3::Entities
