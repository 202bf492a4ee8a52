#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One version record of software that built or changed the race database.
class Software : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idSoftware)
    KX_ENTITY_PROPERTY(QString, SoftwareName)
    KX_ENTITY_PROPERTY(qlonglong, MajorVersion)
    KX_ENTITY_PROPERTY(qlonglong, MinorVersion)
    KX_ENTITY_PROPERTY(qlonglong, RevisionVersion)
    KX_ENTITY_PROPERTY(qlonglong, BuildVersion)

public:
    explicit Software(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
