#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One displayboard set up for the race and the display function it shows.
class Displayboard : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idDisplayboard)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_PROPERTY(qlonglong, DisplayboardIndex)
    KX_ENTITY_NULLABLE(QString, IPAddress)
    KX_ENTITY_NULLABLE(qint64, Data)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Displayboard(QObject* parent = nullptr);
    explicit Displayboard(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
