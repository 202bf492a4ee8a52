/*
 * Builds relay members; row and athlete are set after construction.
 */
#include "core/entities/startinglistrelay.h"

namespace Kx::Qiv3::Entities {

StartingListRelay::StartingListRelay(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
