#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One recorded change of one column of an event or a point, written by the
// database itself.
class ChangeLog : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(qlonglong, id)
    KX_ENTITY_PROPERTY(QDateTime, Timestamp)
    KX_ENTITY_PROPERTY(QVariant, idEntity)
    KX_ENTITY_PROPERTY(QString, TableName)
    KX_ENTITY_PROPERTY(QString, ColumnName)
    KX_ENTITY_NULLABLE(QString, OldValue)
    KX_ENTITY_NULLABLE(QString, NewValue)

public:
    explicit ChangeLog(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
