#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One named parameter of a race, its value kept as text.
class Setting : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idSetting)
    KX_ENTITY_PROPERTY(QString, ParameterName)
    KX_ENTITY_PROPERTY(QString, DataValue)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Setting(QObject* parent = nullptr);
    explicit Setting(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
