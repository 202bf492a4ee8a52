/*
 * Builds a blank point snapshot, its id 0 until set.
 */
#include "core/entities/historicalpoint.h"

namespace Kx::Qiv3::Entities {

HistoricalPoint::HistoricalPoint(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
