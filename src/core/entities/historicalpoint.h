/*
 * Holds one recorded state of a point: the record's own id and time, the keys of the point and its
 * race, and the judged values.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// A snapshot of a judge's point, with plain keys instead of handles.
class HistoricalPoint : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(qlonglong, id)
    KX_ENTITY_PROPERTY(QDateTime, Timestamp)
    KX_ENTITY_PROPERTY(QVariant, idPoint)
    KX_ENTITY_PROPERTY(QVariant, idRace)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_NULLABLE(qint64, BibNumber)
    KX_ENTITY_NULLABLE(qint64, Run)
    KX_ENTITY_NULLABLE(qint64, LogicCh)
    KX_ENTITY_NULLABLE(qint64, Judge)
    KX_ENTITY_NULLABLE(qint64, Flag)
    KX_ENTITY_NULLABLE(double, Value)
    KX_ENTITY_NULLABLE(QString, Extra)

public:
    // Value() starts empty while Value_() reads 0, so a missing score and a score of 0 differ only
    // in the former.
    explicit HistoricalPoint(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
