#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One timing program of the catalogue, keyed by its two-letter program code.
class Program : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QString, idProgram)
    KX_ENTITY_NULLABLE(qint64, RowIndex)
    KX_ENTITY_PROPERTY(QString, ProgramName)
    KX_ENTITY_PROPERTY(EntityList<Configuration>, Configurations)

public:
    explicit Program(QObject* parent = nullptr);
    explicit Program(const QVariant& key, QObject* parent = nullptr);
    explicit Program(const QString& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
