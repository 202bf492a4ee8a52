/*
 * Builds a displayboard blank or keyed; the key goes straight into the member, unannounced.
 */
#include "core/entities/displayboard.h"

namespace Kx::Qiv3::Entities {

Displayboard::Displayboard(QObject* parent) : BaseEntity(parent) {}

Displayboard::Displayboard(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idDisplayboard(key) {}

} // namespace Kx::Qiv3::Entities
