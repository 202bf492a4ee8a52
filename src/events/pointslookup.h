#pragma once

#include <QtGlobal>

namespace Kx::Qiv3::UI {

// The judges' points of the race as the net time reads them
// (racedata/pointslistmodelex.h serves them).
class PointsLookup
{
public:
    // The sum of the points given to the bib in the run on the logical
    // channel by the judge. Any thread.
    virtual double getPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const = 0;

protected:
    ~PointsLookup() = default;
};

} // namespace Kx::Qiv3::UI
