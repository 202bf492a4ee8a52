#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One variant of a timing program, keyed by its configuration code; a race is
// timed with one.
class Configuration : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QString, idConfiguration)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_PROPERTY(QString, ConfigurationName)
    KX_ENTITY_PROPERTY(qlonglong, VersionType)
    KX_ENTITY_PROPERTY(EntityPtr<Program>, idProgram)
    KX_ENTITY_PROPERTY(EntityList<Race>, Races)

public:
    explicit Configuration(QObject* parent = nullptr);
    explicit Configuration(const QVariant& key, QObject* parent = nullptr);
    explicit Configuration(const QString& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
