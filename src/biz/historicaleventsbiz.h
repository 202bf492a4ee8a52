/*
 * Declares the count and the positional lookup for historical events; the base is given qint64
 * where the other business classes here use QVariant.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/historicalevent.h"
#include "dal/interfaces/historicaleventsdal.h"

namespace Kx::Qiv3::Biz {

// The kept states of the timing events.
class HistoricalEventsBiz
    : public BaseBiz<Entities::HistoricalEvent, EntityList<Entities::HistoricalEvent>, qint64, Dal::HistoricalEventsDal>
{
public:
    HistoricalEventsBiz();

    int count(const QVariant& idRace);
    EntityPtr<Entities::HistoricalEvent> getSingleByIdRace(const QString& idRace, int position, bool withRelations);
};

} // namespace Kx::Qiv3::Biz
