#pragma once

#include "core/entities/ranking.h"
#include "core/qiv3enum.h"
#include "core/sjenum.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventtimes.h"

#include <QPair>
#include <QSet>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class GroupsListModelEx;
class RankingsListModelEx;
class RaceState;
class ShowJumpingRounds;

// One computation of a ranking set: the passes over the events of the race
// that make one row per athlete (per group where groups are ranked apart,
// per run where runs are not merged). The rows are written through the
// model; the model's filter is copied when the computation is made, so that
// a change of it takes effect with the next computation. The events are
// walked on one snapshot of the list.
class RankingComputation
{
public:
    using EventPtr = Entities::EntityPtr<Entities::Event>;

    RankingComputation(RankingsListModelEx& model, const std::atomic<bool>* terminated);

    // false when a result type of no known kind stopped the computation.
    bool run();

    // A new row of the model's set, as a computation stores it. time and
    // penalty (or speed) may be absent.
    static Entities::EntityPtr<Entities::Ranking>
    newRow(const RankingsListModelEx& model, uint bibNumber, uint run, uint logicalChannel, qint64 lap,
           const boost::optional<uint>& group, const boost::optional<qint64>& heat,
           const boost::optional<qint64>& challenge, const boost::optional<qint64>& time,
           const boost::optional<double>& penalty, const EventPtr& event, qint64 rankFlags);

private:

    // What one event of a pass makes.
    enum class Outcome { Next, Stop };

    // The reference passage of the laps mode: how far the leaders got.
    struct Reference
    {
        qint64 lapCount = 0;
        qint64 logicalChannel = 0;
        boost::optional<qint64> time;
    };

    // One row before it is stored.
    struct Row
    {
        uint bibNumber = 0;
        uint run = 0;
        boost::optional<uint> group;
        boost::optional<qint64> challenge;
        EventTimes record;
        EventPtr event;
        qint64 lap = 0;
        boost::optional<qint64> rankFlags;
    };

    Outcome pass();
    Outcome process(const EventPtr& event);
    bool takesAthlete(uint bibNumber, uint run) const;
    boost::optional<uint> groupOfRow(uint bibNumber, uint run) const;
    bool fillResult(Row& row, const EventPtr& scanned);
    uint storedChannel(const EventTimes& record, const Row& row) const;
    void calcTimes(Row& row, const EventPtr& event);
    void calcShowJumpingRun(Row& row, const EventPtr& scanned);
    bool fillLapsResult(Row& row, const EventPtr& scanned);
    boost::optional<Reference> referenceOf(const boost::optional<uint>& group, uint run);
    EventPtr notStartedOrArrived(uint bibNumber, uint run) const;
    bool isExcludedByItsStop(const Row& row) const;
    qint64 collectRankFlags(const Row& row) const;
    void storeIfNew(const Row& row, uint logicalChannel, const boost::optional<qint64>& time,
                    const boost::optional<double>& penalty, qint64 rankFlags, qint64 heat);
    void writeNewRows();
    void addStatusRows(EventFilter filter, qint64 rankFlags, qint64 lap);
    void addNotStartedRows();
    void addStopwatchRows();
    qint64 lapOfLastRow() const;
    bool nextPass();
    uint bibOf(const Entities::Event& event, bool& valid) const;
    uint storedRun(uint run) const;
    SJEnum::WhenAddTime addModeOf(uint run) const;

    RankingsListModelEx& m_model;
    RaceState& m_race;
    EventsListModelEx& m_events;
    GroupsListModelEx* m_groups;
    const ShowJumpingRounds* m_showJumping;
    EventSearch m_search;
    const std::atomic<bool>* m_terminated;

    EventFilter m_filter;
    uint m_rankChannel;
    Qiv3Enum::RankDisplayMode m_resultType;
    bool m_isTotal;
    bool m_takeOtherRun;
    uint m_bestOf;
    bool m_lapsMode;
    Qiv3Enum::LastLapsMode m_lastLapsMode = Qiv3Enum::NO_TAKE_LAPS;
    bool m_stopwatchBibs;
    qint64 m_extraNandMask = 0;

    boost::optional<uint> m_group;
    bool m_everyGroup = false;
    QVector<Reference> m_groupReferences;
    // The furthest passage of the run, found once per run.
    boost::optional<Reference> m_runReference;
    uint m_runReferenceRun = 0;

    // The pass's run and what the show-jumping pairing remembers.
    uint m_run = 0;
    bool m_pairedPass = false;
    uint m_secondPhaseRun = 0;
    // The run of the last event of the pass that passed the athlete checks.
    boost::optional<uint> m_lastCheckedRun;

    // The rows this computation wrote, which are all the rows of the set:
    // by bib, run and channel (0 where the computation does not tell them
    // apart), and by group as well. A row is looked up here rather than in
    // the race file, which would cost a query per athlete.
    using RowKey = quint64;
    using GroupRowKey = QPair<quint64, uint>;
    RowKey rowKey(uint bibNumber, uint run, uint logicalChannel) const;
    QSet<RowKey> m_rowsWritten;
    QSet<GroupRowKey> m_groupRowsWritten;
    // The rows made and not yet in the race file: written together, before
    // the set is read and at the end of the computation.
    Entities::EntityList<Entities::Ranking> m_newRows;
};

} // namespace Kx::Qiv3::UI
