#pragma once

#include "core/entities/nextto.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// The store of the next-to lists of the race: its queries beside the eight
// operations. An entry whose flag is NULL or marks a used forerunner is
// never found.
class NextTosDal : public virtual BaseDal<Entities::NextTo, EntityList<Entities::NextTo>, QVariant>
{
public:
    // Without a bib (or bib 0): the first entry, by channel, index, ticks and
    // bib. With a bib, a channel and `forward`: the entry after (true) or
    // before (false) the bib's entry in that channel's list. With a bib
    // otherwise: the bib's own entry. `onlyTimingChannels` keeps to the lap
    // channels. Null when none.
    virtual EntityPtr<Entities::NextTo> getNextTo(const QVariant& idRace, const boost::optional<int>& logicalChannel,
                                                  bool onlyTimingChannels, const boost::optional<int>& bibNumber,
                                                  const boost::optional<bool>& forward) = 0;
    // The entries of one race, in list order: a race file holds the lists
    // of each of its races.
    virtual EntityList<Entities::NextTo> listFilter(const QVariant& idRace) = 0;
    // The entry of the bib, run and channel, or null.
    virtual EntityPtr<Entities::NextTo> existsNextTo(const QVariant& idRace, int bibNumber, int run,
                                                     int logicalChannel) = 0;
    // The place of a new entry in the list of its channel, by ticks and then
    // bib (at the end without ticks): writes it into the entry's RowIndex and
    // moves the entries from there on down by one. The entry itself is not
    // stored. Two statements without a transaction: callers that insert
    // into one list from several threads serialise the whole insert.
    virtual qint64 setRowIndex(const QVariant& idRace, EntityPtr<Entities::NextTo>& nextTo) = 0;
};

} // namespace Kx::Qiv3::Dal
