#pragma once

#include "core/entities/entityptr.h"
#include "core/swenum.h"
#include "events/result.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class RaceState;
class ResultsListModel;

// The rows the results model makes from events: one new event of the
// current heat, the deleted time of the stopwatch, the whole list for the
// reports. Runs where the model's caller runs; the rows change through the
// model's own add, update and remove. See ResultsListModel for each.
class ResultsEvents
{
public:
    explicit ResultsEvents(ResultsListModel& model);

    static bool isSequenceEvent(int mode, SWEnum::Configuration configuration, const Entities::Event& event);
    bool addEvent(const Entities::EntityPtr<Entities::Event>& event);
    bool removeEvent(const Entities::EntityPtr<Entities::Event>& event);
    bool loadAllEvents(bool resetModel);

private:
    // The time-sequence row of an event; none when it gives no row.
    boost::optional<Result> eventRow(const Entities::EntityPtr<Entities::Event>& event) const;
    // The row of one event of the whole list (loadAllEvents).
    void addEventResult(const Entities::EntityPtr<Entities::Event>& event);

    ResultsListModel& m_model;
    RaceState* const m_race;
};

} // namespace Kx::Qiv3::UI
