/*
 * Holds a competitor's columns as Qt properties, with the race and the starting lists as shared
 * handles to other entities.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// A competitor of the race.
class Athlete : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idAthlete)
    KX_ENTITY_NULLABLE(qint64, BibNumber)
    KX_ENTITY_NULLABLE(QString, Surname)
    KX_ENTITY_NULLABLE(QString, Name)
    KX_ENTITY_NULLABLE(QString, AuxiliaryName)
    KX_ENTITY_NULLABLE(QString, Nation)
    KX_ENTITY_NULLABLE(QString, Sex)
    KX_ENTITY_NULLABLE(QString, BirthDate)
    KX_ENTITY_NULLABLE(QString, Category)
    KX_ENTITY_NULLABLE(QString, GroupName)
    KX_ENTITY_NULLABLE(QString, Club)
    KX_ENTITY_NULLABLE(QString, Code)
    KX_ENTITY_NULLABLE(QString, Notes)
    KX_ENTITY_PROPERTY(EntityList<StartingListRelay>, StartingListRelays)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)
    KX_ENTITY_PROPERTY(EntityList<StartingList>, StartingLists)

public:
    // Every nullable column starts as NULL: BibNumber() is then empty while BibNumber_() reads 0,
    // so only the former shows that no bib is set.
    explicit Athlete(QObject* parent = nullptr);
    // Stores the key as given; Key() converts it to text on each call.
    explicit Athlete(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
