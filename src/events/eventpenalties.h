#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;

// The penalties and speeds of the events model's events: the regularity
// penalty against the race's reference times, the stored and the judges'
// points, a run's sum over its passages, the average and radio speeds. It
// reads the model and its open race, on the caller's thread.
class EventPenalties
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit EventPenalties(const EventsListModelEx& model);

    // The value at the race's point precision; none stays none.
    boost::optional<double> roundPoints(const boost::optional<double>& value) const;
    bool existsReferenceTime(uint logicalChannel) const;
    qint64 getReferenceTicks(uint logicalChannel) const;
    double calcReferencePenalty(uint run, uint logicalChannel, qint64 elapsed, bool absolute, bool capped) const;
    double calcEventPenalty(const EventPtr& event, const EventPtr& start, bool absolute, bool capped) const;
    // Fills the run's penalty up to the event; whether passages before it
    // were found.
    bool calcRunPenalty(const EventPtr& event, const EventPtr& start, boost::optional<double>* alternative,
                        boost::optional<double>* total, boost::optional<double>* average) const;
    // length in centimetres over time in ticks, in the race's speed unit;
    // out is left alone for a time that is not positive.
    void computeSpeed(uint length, qint64 time, boost::optional<double>* out) const;
    uint getSpeedBaseLength(const EventPtr& event, const EventPtr& previous) const;
    void calcEventSpeeds(const EventPtr& event, EventTimes* record, const EventPtr& previous) const;

private:
    double referencePart(const EventPtr& event, const EventPtr& start, bool absolute, bool capped) const;
    double passagePenalty(const EventPtr& passage, const EventPtr& start, bool& counted) const;

    const EventsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
