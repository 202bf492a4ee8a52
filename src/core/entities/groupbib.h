#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// A range of bib numbers belonging to a group, both ends included.
class GroupBib : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idGroupBib)
    KX_ENTITY_PROPERTY(qlonglong, BibFrom)
    KX_ENTITY_PROPERTY(qlonglong, BibTo)
    KX_ENTITY_PROPERTY(EntityPtr<Group>, idGroup)

public:
    explicit GroupBib(QObject* parent = nullptr);
    explicit GroupBib(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
