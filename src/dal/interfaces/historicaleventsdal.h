#pragma once

#include "core/entities/historicalevent.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal {

// The store of the kept states of the timing events: its queries beside the eight operations.
class HistoricalEventsDal
    : public virtual BaseDal<Entities::HistoricalEvent, EntityList<Entities::HistoricalEvent>, qint64>
{
public:
    // The number of history rows of the race.
    virtual int count(const QVariant& idRace) = 0;
    // Whether the history row `id` exists, in that race when `idRace` is valid.
    virtual bool existsHistoricalEvent(const QVariant& idRace, int id) = 0;
    // The race's history row at a position counted from 1 (the race's first
    // row plus position - 1), or a null entity.
    virtual EntityPtr<Entities::HistoricalEvent> getSingleByIdRace(const QString& idRace, int position,
                                                                   bool withRelations) = 0;
};

} // namespace Kx::Qiv3::Dal
