/*
 * Builds a queue item blank or keyed; a preset key emits no change signal.
 */
#include "core/entities/dualtimeritem.h"

namespace Kx::Qiv3::Entities {

DualTimerItem::DualTimerItem(QObject* parent) : BaseEntity(parent) {}

DualTimerItem::DualTimerItem(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idDualTimerItem(key) {}

} // namespace Kx::Qiv3::Entities
