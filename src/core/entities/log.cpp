/*
 * Builds a log record blank or with its key preset.
 */
#include "core/entities/log.h"

namespace Kx::Qiv3::Entities {

Log::Log(QObject* parent) : BaseEntity(parent) {}

Log::Log(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idLog(key) {}

} // namespace Kx::Qiv3::Entities
