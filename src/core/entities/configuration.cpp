#include "core/entities/configuration.h"

namespace Kx::Qiv3::Entities {

Configuration::Configuration(QObject* parent) : BaseEntity(parent) {}

// A key that is not text and cannot become text leaves the code empty.
Configuration::Configuration(const QVariant& key, QObject* parent) : Configuration(key.toString(), parent) {}

Configuration::Configuration(const QString& key, QObject* parent) : BaseEntity(parent), m_idConfiguration(key) {}

} // namespace Kx::Qiv3::Entities
