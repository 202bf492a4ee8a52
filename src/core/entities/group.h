/*
 * Holds one start group's run, index and optional start details, linked to its bib ranges and its
 * race by shared handles.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// A start group of one run.
class Group : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idGroup)
    KX_ENTITY_PROPERTY(qlonglong, Run)
    KX_ENTITY_PROPERTY(qlonglong, GroupIndex)
    KX_ENTITY_NULLABLE(QString, GroupName)
    KX_ENTITY_NULLABLE(QDateTime, StartTime)
    KX_ENTITY_NULLABLE(bool, IsStartGroup)
    KX_ENTITY_NULLABLE(qint64, TotalLaps)
    KX_ENTITY_NULLABLE(qint64, Header)
    KX_ENTITY_PROPERTY(EntityList<GroupBib>, GroupBibs)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Group(QObject* parent = nullptr);
    // Leaves all but the key at defaults: IsStartGroup() is empty while IsStartGroup_() reads
    // false.
    explicit Group(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
