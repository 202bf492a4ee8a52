#pragma once

#include "events/eventslistmodelex.h"

namespace Kx::Qiv3::UI {

// The net time and the time-result record of the events model: the start
// found, the net, split and total times, the statuses and penalties that go
// into the record. It reads a snapshot of the model's list and its open
// race, on the caller's thread.
class StopwatchRules;

class NetTimes
{
public:
    using EventPtr = EventsListModelEx::EventPtr;
    using EventChanges = EventsListModelEx::EventChanges;

    explicit NetTimes(EventsListModelEx& model);

    // The ticks from earlier to later, less their auxiliary ticks in the
    // simple stopwatch and show jumping, rounded as the open race rounds net
    // times. Both must have a time stamp.
    static qint64 getTimeDifference(const Entities::Event& later, const Entities::Event& earlier);
    // The same, none when either has no time stamp: a status event may have
    // none, and its result then has no such time.
    static boost::optional<qint64> timeBetween(const Entities::Event& later, const Entities::Event& earlier);
    // Times below read one snapshot of the list per call and the open race.
    // (a − reference) − (b − reference), each rounded; 0 without a reference.
    static qint64 getSplitDifference(const EventPtr& a, const EventPtr& b, const EventPtr& reference);
    // The key of the info text in an event's Extra object.
    static constexpr QLatin1String InfoKey{"Info"};
    // The info text of the event's Extra; empty when it has none.
    static QString getInfo(const EventPtr& event);
    // Rounds the stored time stamps of every event to the race's precision.
    void changeAllTimesCronoCut();
    // The times of the event, or of the bib's last event of the run on the
    // channel, into record; mode 1 adds the earlier runs. The start found
    // is returned (null when none or when the request is refused).
    EventPtr calcTimes(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                       int mode, EventTimes* record, EventPtr* eventOut = nullptr, uint bestOf = 0,
                       qint64 extraNandMask = 0, bool useGundersenReference = true, bool reset = true);
    double judgesPoints(uint bibNumber, uint run, uint logicalChannel, uint judge) const;

private:
    qint64 resultForbiddenMask(uint bestOf, qint64 extraNandMask) const;
    void takeGundersenReference(EventSearch& search, const QVariant& idEvent, uint bibNumber, uint run,
                                const EventPtr& event, const EventPtr& start, bool useGundersenReference,
                                EventTimes& record) const;
    void calcStatusTimes(const EventPtr& event, int mode, uint bestOf, EventTimes& record) const;
    bool asksForEarlierRuns(uint run, uint bestOf) const;
    void roundGundersenTotal(uint run, boost::optional<qint64>& total) const;
    void calcMainTimes(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event, const EventPtr& start,
                       int mode, uint bestOf, EventTimes& record, EventPtr* eventOut) const;
    bool takeStatusOfStartOrEvent(const EventPtr& event, const EventPtr& start, EventTimes& record) const;
    bool isPointsRaceWithEliminated(uint run) const;
    EventPtr calcEventTimes(uint bibNumber, uint run, uint logicalChannel, const EventPtr& event,
                            const EventPtr& foundStart, int mode, uint bestOf, EventTimes& record) const;
    bool isExcludedFromBestOf(const EventPtr& event, const EventPtr& start) const;
    bool isNetTimeTheTotal(uint run, uint channel, int mode, uint bestOf) const;
    bool addEarlierRuns(uint run, const EventPtr& event, uint bestOf, EventTimes& record) const;
    void addToTotal(uint bibNumber, uint run, const EventPtr& event, EventTimes& record) const;
    void closeTimes(const EventPtr& event, const EventPtr& previous, uint bestOf, EventTimes& record) const;
    void closeStopwatchTimes(const StopwatchRules& stopwatch, EventTimes& record) const;
    void calcPenaltiesWithoutTimes(uint bibNumber, uint run, uint logicalChannel, const EventPtr& givenEvent,
                                   EventTimes& record, EventPtr* eventOut) const;

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
