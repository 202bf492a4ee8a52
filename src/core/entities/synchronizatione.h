#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One synchronisation of the device's time base; the key is the row number,
// 0 until stored.
class Synchronizatione : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(qlonglong, idSynchronization)
    KX_ENTITY_PROPERTY(qlonglong, Origin)
    KX_ENTITY_PROPERTY(qlonglong, Timestamp)
    KX_ENTITY_NULLABLE(qint64, Offset)
    KX_ENTITY_NULLABLE(qint64, SourceOrigin)

public:
    explicit Synchronizatione(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
