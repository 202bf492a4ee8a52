#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One row of a run's starting list: a bib with its heat, lane, start time and
// start gap. A row may have a bib but no athlete (null idAthlete).
class StartingList : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idStartingList)
    KX_ENTITY_NULLABLE(qint64, BibNumber)
    KX_ENTITY_NULLABLE(qint64, Run)
    KX_ENTITY_NULLABLE(qint64, Heat)
    KX_ENTITY_NULLABLE(qint64, Lane)
    KX_ENTITY_NULLABLE(qint64, RowIndex)
    KX_ENTITY_NULLABLE(QString, Notes)
    KX_ENTITY_NULLABLE(QDateTime, StartTime)
    KX_ENTITY_NULLABLE(QDateTime, Gap)
    KX_ENTITY_NULLABLE(qint64, Aux)
    KX_ENTITY_NULLABLE(qint64, Reference)
    KX_ENTITY_PROPERTY(EntityList<StartingListRelay>, StartingListRelays)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)
    KX_ENTITY_PROPERTY(EntityPtr<Athlete>, idAthlete)

public:
    explicit StartingList(QObject* parent = nullptr);
    explicit StartingList(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
