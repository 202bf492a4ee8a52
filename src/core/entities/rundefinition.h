/*
 * Describes one run of a race as a Qt object with properties. The run number is a plain number,
 * while the other columns can be null, so a reader must tell an absent heat or lane from 0. The
 * ten lanes are separate columns, not a list, and the start time is text, unlike the date and time
 * of a StartingList row.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// What defines one run of a race: heat, length, event, lanes and the per-run
// parameters (Extra, one JSON object as text).
class RunDefinition : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idRunDefinition)
    KX_ENTITY_PROPERTY(qlonglong, Run)
    KX_ENTITY_NULLABLE(qint64, Heat)
    KX_ENTITY_NULLABLE(qint64, RaceLength)
    KX_ENTITY_NULLABLE(QString, EventName)
    KX_ENTITY_NULLABLE(QString, Sex)
    KX_ENTITY_NULLABLE(QString, Style)
    KX_ENTITY_NULLABLE(QString, Category)
    KX_ENTITY_NULLABLE(bool, IsRelay)
    KX_ENTITY_NULLABLE(qint64, Lane1)
    KX_ENTITY_NULLABLE(qint64, Lane2)
    KX_ENTITY_NULLABLE(qint64, Lane3)
    KX_ENTITY_NULLABLE(qint64, Lane4)
    KX_ENTITY_NULLABLE(qint64, Lane5)
    KX_ENTITY_NULLABLE(qint64, Lane6)
    KX_ENTITY_NULLABLE(qint64, Lane7)
    KX_ENTITY_NULLABLE(qint64, Lane8)
    KX_ENTITY_NULLABLE(qint64, Lane9)
    KX_ENTITY_NULLABLE(qint64, Lane10)
    KX_ENTITY_NULLABLE(QString, StartTime)
    KX_ENTITY_NULLABLE(QString, Note)
    KX_ENTITY_NULLABLE(QString, Extra)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit RunDefinition(QObject* parent = nullptr);
    // The key identifies the row and is separate from the Run number, which stays to be set.
    explicit RunDefinition(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
