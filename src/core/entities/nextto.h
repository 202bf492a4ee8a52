#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One entry of a next-to list: the bib expected next on a logical channel.
class NextTo : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idNextTo)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_PROPERTY(qlonglong, BibNumber)
    KX_ENTITY_PROPERTY(qlonglong, Run)
    KX_ENTITY_PROPERTY(qlonglong, LogicalChannel)
    KX_ENTITY_NULLABLE(qint64, Flag)
    KX_ENTITY_NULLABLE(qint64, Ticks)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)
    KX_ENTITY_PROPERTY(EntityPtr<Event>, idEvent)

public:
    explicit NextTo(QObject* parent = nullptr);
    explicit NextTo(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
