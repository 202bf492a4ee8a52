#pragma once

#include "core/entities/entityptr.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The entries of a starting list as the events model and the handler read
// them: the race's whole list and its list of the entries still to start
// (racedata/startinglistslistmodelex.h serves both).
class StartingListLookup
{
public:
    using StartingListPtr = Entities::EntityPtr<Entities::StartingList>;
    using StartingLists = Entities::EntityList<Entities::StartingList>;

    // The first stored entry of the bib in the run (and heat); null when
    // none. Any thread.
    virtual StartingListPtr getElement(int bibNumber, int run,
                                       const boost::optional<int>& heat = boost::none) const = 0;
    // A copy of the list. Any thread.
    virtual StartingLists getStartingLists() const = 0;
    // Pursuit start: the stored entries of the run that start after the
    // bib `reference`. Any thread.
    virtual StartingLists getAllBibNumberFromReferenceGundersen(int reference, int run) const = 0;
    // Pursuit start: the athlete's own bib of a bib seen in a run after the
    // first; the bib itself otherwise. Any thread.
    virtual int getOldBibNumberGundersen(int bibNumber, uint run) const = 0;
    // The run the list shows (invalid: every run), and reading it again.
    virtual QVariant run() const = 0;
    virtual void setRun(const QVariant& run) = 0;
    virtual bool refresh() = 0;

protected:
    ~StartingListLookup() = default;
};

} // namespace Kx::Qiv3::UI
