/*
 * Declares the next-to queries of a race on top of the shared base, together with the call that
 * sets a row index.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/nextto.h"
#include "dal/interfaces/nexttosdal.h"

namespace Kx::Qiv3::Biz {

// The next-to lists of the race.
class NextTosBiz : public BaseBiz<Entities::NextTo, EntityList<Entities::NextTo>, QVariant, Dal::NextTosDal>
{
public:
    NextTosBiz();

    // forward has three states: unset, true and false. Testing the optional itself tells whether
    // it is set, not its value.
    EntityPtr<Entities::NextTo> getNextTo(const QVariant& idRace, const boost::optional<int>& logicalChannel,
                                          bool onlyTimingChannels, const boost::optional<int>& bibNumber,
                                          const boost::optional<bool>& forward);
    EntityList<Entities::NextTo> listFilter(const QVariant& idRace);
    EntityPtr<Entities::NextTo> existsNextTo(const QVariant& idRace, int bibNumber, int run, int logicalChannel);
    qint64 setRowIndex(const QVariant& idRace, EntityPtr<Entities::NextTo>& nextTo);
};

} // namespace Kx::Qiv3::Biz
