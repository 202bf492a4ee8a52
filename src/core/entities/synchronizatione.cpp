/*
 * Builds synchronisation records without taking a key, unlike most entities here.
 */
#include "core/entities/synchronizatione.h"

namespace Kx::Qiv3::Entities {

Synchronizatione::Synchronizatione(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
