/*
 * Builds settings, keyed or not; name and value are set afterwards.
 */
#include "core/entities/setting.h"

namespace Kx::Qiv3::Entities {

Setting::Setting(QObject* parent) : BaseEntity(parent) {}

Setting::Setting(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idSetting(key) {}

} // namespace Kx::Qiv3::Entities
