#pragma once

#include "core/entities/entityptr.h"
#include "core/sjenum.h"
#include "events/eventtimes.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;

// The result of a show-jumping round on the events model: the time with
// the penalties of the obstacles and of the time over the maximum, the
// first phase carried into the second, the earlier runs added as the
// program adds them. It works on the model and its open race, on the
// caller's thread.
class ShowJumpingResult
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    explicit ShowJumpingResult(EventsListModelEx& model);

    // Whether the event's trial is scored with table C (the mark of its
    // own phase).
    static bool hasPhaseFlag(const EventPtr& event);
    // Whether runs of that mode set the penalty on the start and add it at
    // the end of the round.
    static bool addsPenaltyAtEnd(SJEnum::WhenAddTime addMode);
    // Whether runs of that mode add the earlier runs at the beginning of the
    // round, or at its end.
    static bool addsEarlierRunsAtBeginning(SJEnum::WhenAddTime addMode);
    static bool addsEarlierRunsAtEnd(SJEnum::WhenAddTime addMode);
    // The first phase's time and penalties of the bib into record.
    void calcShowJumpingResult(uint bibNumber, uint run, EventTimes* record);
    // The round's result of the stop (of the event, or the bib's latest on
    // the channel); the stop found, null when none or without a start.
    // With updateFlags the stop returned and the start given back through
    // startOut are the events as stored with their limit marks.
    EventPtr calcRunResult(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event, EventTimes* record,
                           bool updateFlags, boost::optional<qint64>* timeOut, double* penaltyOut,
                           SJEnum::WhenAddTime addMode, bool withoutTimeCorrection, SJEnum::Status status,
                           bool statusFlag, qint64* timeCorrectionOut, EventPtr* startOut);

private:
    double addEarlierRunsOfShowJumping(const EventPtr& stop, SJEnum::WhenAddTime addMode, SJEnum::Status status,
                                       bool statusFlag, EventTimes& record) const;
    void markTimeLimits(EventPtr& start, EventPtr& stop, uint run, const boost::optional<qint64>& totalTime);

    EventsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
