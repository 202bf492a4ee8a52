/*
 * Holds one race as a Qt object: its descriptive columns, a reference to its configuration and one
 * list for each kind of child row. Of the descriptive columns only the name cannot be null.
 * Points, settings and run definitions, among others, refer back to their race through their own
 * idRace.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One race: the one a race database describes, with its child rows.
class Race : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idRace)
    KX_ENTITY_NULLABLE(QString, Category)
    KX_ENTITY_PROPERTY(QString, RaceName)
    KX_ENTITY_NULLABLE(QString, Sex)
    KX_ENTITY_NULLABLE(QDateTime, RaceDate)
    KX_ENTITY_NULLABLE(QString, Place)
    KX_ENTITY_NULLABLE(QString, SessionId)
    KX_ENTITY_NULLABLE(QString, Operator)
    KX_ENTITY_PROPERTY(EntityPtr<Configuration>, idConfiguration)
    KX_ENTITY_PROPERTY(EntityList<Athlete>, Athletes)
    KX_ENTITY_PROPERTY(EntityList<Point>, Points)
    KX_ENTITY_PROPERTY(EntityList<Group>, Groups)
    KX_ENTITY_PROPERTY(EntityList<Setting>, Settings)
    KX_ENTITY_PROPERTY(EntityList<NextTo>, NextTos)
    KX_ENTITY_PROPERTY(EntityList<RunDefinition>, RunDefinitions)
    KX_ENTITY_PROPERTY(EntityList<Displayboard>, Displayboards)
    KX_ENTITY_PROPERTY(EntityList<DualTimerItem>, DualTimerItems)
    KX_ENTITY_PROPERTY(EntityList<StartingList>, StartingLists)
    KX_ENTITY_PROPERTY(EntityList<Event>, Events)

public:
    explicit Race(QObject* parent = nullptr);
    // Stores the key only: no column is read and no child list is filled here.
    explicit Race(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
