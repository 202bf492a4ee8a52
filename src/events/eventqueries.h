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

    // The race file gets the index its queries need when the race opens.
    void addLookupIndex() const;
    // The first stored event (by RowIndex) of the bib, run and channel that
    // is not void; with an event, its bib and run. Bib 0 or run 0 finds
    // nothing without asking the race file. The masks add to the defaults.
    EventPtr findInDatabase(const QVariant& idEvent, uint bibNumber, uint run, uint logicalChannel,
                            const EventPtr& event = EventPtr(),
                            const boost::optional<qint64>& andMask = boost::none,
                            const boost::optional<qint64>& nandMask = boost::none);
    // The latest stored event that matches what is given; never one of bib 0.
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
    // At least one event of the run that counts for a result.
    bool existsValidRunData(uint run);
    // The highest lap channel stored for the run (every run for 0).
    uint getMaxLapNumber(uint run = 0);
    // The highest run stored (of the bib, when given); 0 when none.
    uint getMaxRun(const boost::optional<uint>& bibNumber = boost::none);
    // One more than the highest Aux of the run (of the bib in the run); 1
    // when the race file cannot answer.
    int getChallengeNumber(uint run, qint64 nandMask, qint64 andMask);
    int getMaxAuxValue(uint run, uint bibNumber, qint64 nandMask, qint64 andMask);
    // The bib's highest logical channel in the run; none when it has none or
    // the race file cannot answer.
    boost::optional<uint> getMaxLogicalChannel(uint run, uint bibNumber, qint64 nandMask, qint64 andMask);
    // How many bib and run pairs passed the channel (in the run, unless 0).
    int getNumberOfPassages(uint run = 0, uint logicalChannel = EventFilter::AnyLogicalChannel);
    // Whether the bib has started in the run and not finished yet. With an
    // event, its bib, run and channel are asked about instead. A model
    // without a race (no race file) answers what setRunning marked.
    bool isRunning(uint bibNumber, uint run, const EventPtr& event = EventPtr()) const;
    void setRunning(uint bibNumber, uint run, bool running);
    bool isInRunningEvents(uint bibNumber, uint run);
    Entities::EntityList<Entities::Event> listRunningEvents(uint run,
                                                            const boost::optional<int>& logicalChannel = boost::none,
                                                            const boost::optional<int>& channelStep = boost::none,
                                                            bool byAthlete = false);
    // The channel of the bib's next lap, or one of the model's codes:
    // NoBibOrRun, NotRunning, PastLastLap.
    uint nextLogicalChannel(uint bibNumber, uint run);
    // A forward search over the whole list for the bib (any when 0) in the
    // run (any when 0).
    static EventFilter bibRunFilter(const EventSearch& search, uint bibNumber, uint run);
    // Visits each match from the filter's cursor on, moving the cursor past
    // it, until visit answers false (then false).
    static bool forEachMatch(const EventSearch& search, EventFilter& filter,
                             const std::function<bool(const EventPtr&)>& visit);
    // The bib's event of the run with the highest channel among laps and
    // stops (searchMaxLogicChLap: among laps); the earlier on a tie.
    EventPtr searchMaxLogicCh(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    EventPtr searchMaxLogicChLap(uint bibNumber, uint run, qint64 andMask, qint64 nandMask) const;
    // The run after the highest one the bib (or the event's bib) has; 0
    // past the last run number.
    uint searchNextRun(uint bibNumber, uint defaultRun, const EventPtr& event, uint logicalChannel) const;
    // Whether speeds can be computed up to a lap: its average-speed length,
    // those of every lap up to it, its radio-speed length.
    bool existAvgSpeedBase(uint lap) const;
    bool existAvgSpeedBaseSt(uint lap) const;
    bool existRadioSpeedBase(uint lap) const;
    // The tube after the last passage of the vintage cars and the bib that
    // passed; 0 when there is none to offer.
    uint getLastTubeNumber();
    uint getLastNumberInTubes();
    // The next bib to start in the race's current run, 0 when none: from the
    // starting lists (the next-to-start list's first row, or the next row
    // after the bib whose bib has not started), or in forerunner mode and
    // without lists from the stored starts. startValue, when given, gets the
    // chosen row's planned start in ticks.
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
