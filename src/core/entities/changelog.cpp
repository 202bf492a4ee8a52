/*
 * Builds a blank change record whose key stays 0 until setid().
 */
#include "core/entities/changelog.h"

namespace Kx::Qiv3::Entities {

ChangeLog::ChangeLog(QObject* parent) : BaseEntity(parent) {}

} // namespace Kx::Qiv3::Entities
