#pragma once

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// The conditions of a search among the events of a race; an empty field
// sets no condition. The flag masks test the event's flag word: every bit
// set, no bit set, some bit set, not every bit set.
struct EventsQueryFilter {
    QVariant idRace;
    // Empty: every bib but 0.
    boost::optional<int> BibNumber;
    boost::optional<int> LogicalChannel;
    boost::optional<int> PhysicalChannel;
    boost::optional<int> Run;
    // Used by the search of the first event only.
    boost::optional<qint64> Aux;
    boost::optional<qint64> Aux2;
    boost::optional<qint64> allSetMask;
    boost::optional<qint64> noneSetMask;
    boost::optional<qint64> anySetMask;
    boost::optional<qint64> notAllSetMask;
};

} // namespace Kx::Qiv3::Dal
