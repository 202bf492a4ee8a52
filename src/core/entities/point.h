/*
 * Describes one points row as a Qt object with properties. Only the row index is a plain number;
 * bib, run, judge and value can each be absent, which differs from 0.
 */
#pragma once

#include "core/entities/baseentity.h"
#include "core/entities/entityproperty.h"

namespace Kx::Qiv3::Entities {

// One judge's points for a bib in a run.
class Point : public BaseEntity
{
    Q_OBJECT
    KX_ENTITY_KEY(QVariant, idPoint)
    KX_ENTITY_PROPERTY(qlonglong, RowIndex)
    KX_ENTITY_NULLABLE(qint64, BibNumber)
    KX_ENTITY_NULLABLE(qint64, Run)
    KX_ENTITY_NULLABLE(qint64, LogicCh)
    KX_ENTITY_NULLABLE(qint64, Judge)
    KX_ENTITY_NULLABLE(qint64, Flag)
    KX_ENTITY_NULLABLE(double, Value)
    KX_ENTITY_NULLABLE(QString, Extra)
    KX_ENTITY_PROPERTY(EntityPtr<Race>, idRace)

public:
    explicit Point(QObject* parent = nullptr);
    // Sets the key alone; no other column is filled.
    explicit Point(const QVariant& key, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::Entities
