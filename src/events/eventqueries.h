#pragma once

#include "events/eventslistmodelex.h"

namespace Kx::Qiv3::UI {

// The queries of the events model on the race file and on its list: what
// is stored for a bib and run, the running athletes, the next bib to start
// and the next lap channel. Forerunner events and the others never mix in
// them. It works on the model and its open race, on the caller's thread.
class EventQueries
{
public:
    using EventPtr = EventsListModelEx::EventPtr;

    explicit EventQueries(EventsListModelEx& model);

    void addLookupIndex() const;
    EventPtr findInDatabase(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel,
                            const EventPtr& event = EventPtr(),
                            const boost::optional<qint64>& andMask = boost::none,
                            const boost::optional<qint64>& nandMask = boost::none);
    EventPtr findInDatabaseByFilter(const QVariant& idEvent, const boost::optional<uint>& bibNumber,
                                    const boost::optional<uint>& run, const boost::optional<uint>& logicalChannel,
                                    const EventPtr& event = EventPtr(),
                                    const boost::optional<qint64>& andMask = boost::none,
                                    const boost::optional<qint64>& nandMask = boost::none);
    bool existStart(uint bibNumber, uint run);
    bool existStop(uint bibNumber, uint run);
    bool existEvent(uint bibNumber, uint run, uint logicalChannel);
    bool existMissedGate(uint bibNumber, uint run);
    bool existAutoStart(uint bibNumber, uint run);
    bool existsValidRunData(uint run);
    uint getMaxLapNumber(uint run = 0);
    uint getMaxRun(const boost::optional<uint>& bibNumber = boost::none);
    int getChallengeNumber(uint run, qint64 nandMask, qint64 andMask);
    int getMaxAuxValue(uint run, uint bibNumber, qint64 nandMask, qint64 andMask);
    boost::optional<uint> getMaxLogicalChannel(uint run, uint bibNumber, qint64 nandMask, qint64 andMask);
    int getNumberOfPassages(uint run = 0, uint logicalChannel = EventFilter::AnyLogicalChannel);
    bool isRunning(uint bibNumber, uint run, const EventPtr& event = EventPtr()) const;
    void setRunning(uint bibNumber, uint run, bool running);
    bool isInRunningEvents(uint bibNumber, uint run);
    Entities::EntityList<Entities::Event> listRunningEvents(uint run,
                                                            const boost::optional<int>& logicalChannel = boost::none,
                                                            const boost::optional<int>& channelStep = boost::none,
                                                            bool byAthlete = false);
    uint nextLogicalChannel(uint bibNumber, uint run);
    // A forward search over the whole list for the bib (any when 0) in the
    // run (any when 0).
    static EventFilter bibRunFilter(const EventSearch& search, uint bibNumber, uint run);
    // Visits each match from the filter's cursor on, moving the cursor past
    // it, until visit answers false (then false).
    static bool forEachMatch(const EventSearch& search, EventFilter& filter,
                             const std::function<bool(const EventPtr&)>& visit);
    EventPtr searchMaxLogicCh(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    EventPtr searchMaxLogicChLap(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    uint searchNextRun(uint bibNumber, uint defaultRun, const EventPtr& event, uint logicalChannel) const;
    bool existAvgSpeedBase(uint lap) const;
    bool existAvgSpeedBaseSt(uint lap) const;
    bool existRadioSpeedBase(uint lap) const;
    uint getLastTubeNumber();
    uint getLastNumberInTubes();
    uint nextStart(bool refresh, const boost::optional<uint>& bibNumber, bool backward, bool skipStarted,
                   boost::optional<qint64>* startValue = nullptr);

private:
    struct TubePassage
    {
        uint tube = 0;
        uint bibNumber = 0;
    };

    Dal::EventsQueryFilter raceQuery() const;
    void passageMasks(qint64& nandMask, qint64& andMask) const;
    EventPtr searchHighestChannel(uint bibNumber, uint run, qint64 andMask, qint64 nandMask, bool lapsOnly) const;
    TubePassage lastTubePassage();
    uint nextStartInLists(const QVector<Entities::EntityPtr<Entities::StartingList>>& nextRows, uint bibNumber,
                          uint run, bool backward, bool skipStarted, boost::optional<qint64>* startValue);
    uint nextStartByEvents(uint bibNumber, uint run, bool backward, bool skipStarted);

    EventsListModelEx& m_model;
    // The model's open race (null once it went).
    const QPointer<RaceState>& m_race;
};

} // namespace Kx::Qiv3::UI
