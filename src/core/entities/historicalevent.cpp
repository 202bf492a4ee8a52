/*
 * Builds a blank event snapshot, its id 0 until set.
 */
#include "core/entities/historicalevent.h"

namespace Kx::Qiv3::Entities {

HistoricalEvent::HistoricalEvent(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
