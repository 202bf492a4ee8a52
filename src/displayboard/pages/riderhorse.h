#pragma once

#include <boost/optional.hpp>

// A show-jumping horse is an athlete of its own: the horse of the rider
// with bib b is the athlete with bib b + 1000 in the same run. The boards
// know no other link between a rider and his horse.

namespace Kx::Qiv3::UI::RiderHorse {

constexpr unsigned int HorseBibOffset = 1000;

inline boost::optional<unsigned int> horseBibOf(const boost::optional<unsigned int>& riderBib)
{
    if (!riderBib)
        return boost::none;
    return *riderBib + HorseBibOffset;
}

} // namespace Kx::Qiv3::UI::RiderHorse
