#pragma once

#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// Which group of a run a bib belongs to and how many laps it does: what the
// events model, the handler and the corrections ask of the race's groups
// (racedata/groupslistmodelex.h serves it). Any thread.
class GroupLookup
{
public:
    // The position of the bib's group in the run; with several, the first.
    virtual boost::optional<uint> getGroup(uint bib, uint run) const = 0;
    // groupIndex when the bib is in that group of the run, else none.
    virtual boost::optional<uint> isOfGroup(uint bib, uint run, const boost::optional<uint>& groupIndex) const = 0;
    // Appends the position of every group of the run that holds the bib.
    virtual void getGroupsOfBib(uint bib, uint run, QVector<uint>& positions) const = 0;
    // Whether a group of the run has a range; with a group: whether the run
    // has that group; with a subgroup too: whether that group has that
    // range.
    virtual bool exist(uint run) const = 0;
    virtual bool exist(uint run, const boost::optional<uint>& groupIndex,
                       const boost::optional<uint>& subGroupIndex = boost::none) const = 0;
    // The laps of the bib's group (or of the group with that number), else
    // defaultLaps.
    virtual uint getTotalLaps(const boost::optional<uint>& bib, uint run, const boost::optional<uint>& groupNumber,
                              const boost::optional<uint>& defaultLaps) const = 0;

protected:
    ~GroupLookup() = default;
};

} // namespace Kx::Qiv3::UI
