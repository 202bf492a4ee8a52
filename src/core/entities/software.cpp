/*
 * Builds software version records; the key is set after construction.
 */
#include "core/entities/software.h"

namespace Kx::Qiv3::Entities {

Software::Software(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
