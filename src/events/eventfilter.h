#pragma once

#include "core/entities/entityptr.h"
#include "core/qiv3enum.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The conditions of a search in the events list and where it starts: from
// cursor towards bound (both tested), forward towards the end of the list or
// backward. EventsListModelEx::clearFilter resets it.
struct EventFilter
{
    // A filter without a channel does not test it; a result record without
    // one carries the same codes, and the ranking relies on that.
    static constexpr uint AnyPhysicalChannel = Qiv3Enum::QNO_PHYSICAL_CHANNEL;
    static constexpr uint AnyLogicalChannel = Qiv3Enum::QNO_LOGICAL_CHANNEL;

    Entities::EntityPtr<Entities::Event> cursor;
    Entities::EntityPtr<Entities::Event> bound;
    // When valid, only the event with this key.
    QVariant idEvent;
    // 0: any bib.
    uint bibNumber = 0;
    uint physicalChannel = AnyPhysicalChannel;
    uint logicalChannel = AnyLogicalChannel;
    // 0: any run.
    uint run = 0;
    boost::optional<qint64> aux;
    boost::optional<qint64> aux2;
    // Every bit must be set.
    qint64 andMask = 0;
    // No bit may be set.
    qint64 nandMask = 0;
    // When not 0, at least one bit must be set.
    qint64 anyMask = 0;
    // When not 0, not all of its bits may be set.
    qint64 notAllMask = 0;
    bool backward = false;
};

} // namespace Kx::Qiv3::UI
