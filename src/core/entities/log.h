/*
 * Holds one log entry as properties, where severity, entity type and message may be NULL.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One record of the database's log table.
class Log : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idLog)
    KX_ENTITY_NULLABLE(qint64, Severity)
    KX_ENTITY_PROPERTY(QString, Username)
    KX_ENTITY_PROPERTY(QString, Operation)
    KX_ENTITY_PROPERTY(QDateTime, LogDate)
    KX_ENTITY_NULLABLE(QString, EntityType)
    KX_ENTITY_NULLABLE(QString, Message)

public:
    explicit Log(QObject* parent = nullptr);
    // Fills the key alone; LogDate stays an invalid date-time until it is set.
    explicit Log(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
