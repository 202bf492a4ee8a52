#pragma once

#include "core/entities/entityptr.h"

namespace Kx::Qiv3::UI {

// The results list of the race as the code below the rankings feeds it
// (ranking/resultslistmodel.h serves it).
class ResultsFeed
{
public:
    // Whether the list shows the special channels above the laps: only then
    // does a skipped lap stored later become a row of its own.
    virtual bool listsSpecialChannels() const = 0;
    // The row of a new event of the current heat; false when the event gives
    // no row.
    virtual bool addEvent(const Entities::EntityPtr<Entities::Event>& event) = 0;
    // Reads the athletes' names again.
    virtual void refreshAthleteList() = 0;

protected:
    ~ResultsFeed() = default;
};

} // namespace Kx::Qiv3::UI
