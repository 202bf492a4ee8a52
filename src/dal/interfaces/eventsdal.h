#pragma once

#include "core/entities/event.h"
#include "dal/eventsqueryfilter.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// One page of a reading of a race's events in the order they were stored.
struct StoredEventsPage
{
    EntityList<Entities::Event> events;
    // Where the next page begins: given back as `after`, it continues just
    // past this page.
    qint64 next = 0;
};

// The store of the timing events of the race: its queries beside the eight
// operations. The aggregates take two flag masks: `nandbit`, bits that must
// all be clear, and `andbit`, bits that must all be set (0: no condition);
// a run or bib of 0 sets no condition.
class EventsDal : public virtual BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant>
{
public:
    // The events of the race by row index; `rowsCount` rows from `startRow`
    // when given (then `startRow` must be given too).
    virtual EntityList<Entities::Event> listFilter(const QVariant& idRace, const boost::optional<int>& rowsCount,
                                                   const boost::optional<int>& startRow) = 0;
    // At most `rowsCount` events of the race in the order they were stored,
    // from just past `after` (0: from the first). A page costs the same
    // wherever it lies, and rows stored after the reading began come in its
    // later pages. An empty page (also for a `rowsCount` below 1) ends the
    // reading; its `next` is `after`.
    virtual StoredEventsPage listStoredPage(const QVariant& idRace, qint64 after, int rowsCount) = 0;
    // The number of events of the race, without the annulled, skipped and
    // forerunners' ones when `excludeFlagged`.
    virtual int count(const QVariant& idRace, bool excludeFlagged) = 0;
    // Copies every event of one race into another under new keys, without
    // their next-to rows.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
    // The events that match the filter on timing channels (laps and stop),
    // in the order of `orderBy` (row index when empty), at most `limit`.
    virtual EntityList<Entities::Event> findEvents(const EventsQueryFilter& filter, const QStringList& orderBy,
                                                   bool ascending, const boost::optional<int>& limit) = 0;
    // The first event that matches the filter, aux values included, on any
    // channel; null when none.
    virtual EntityPtr<Entities::Event> findFirstEvent(const EventsQueryFilter& filter, const QStringList& orderBy,
                                                      bool ascending) = 0;
    // The event with the key, or null.
    virtual EntityPtr<Entities::Event> findEvent(const QVariant& idEvent, bool withRelations) = 0;
    // The start events (or passages of the channel before `logicalChannel`)
    // that no valid closing event follows: the athletes on the course. In
    // group mode a group's start stands for the bibs of its ranges, listed
    // one row per athlete or one per group.
    virtual EntityList<Entities::Event> listRunningEvents(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                          bool isGroupRunEnabled, bool isForerunner,
                                                          const boost::optional<int>& run,
                                                          const boost::optional<int>& logicalChannel,
                                                          const boost::optional<int>& channelStep) = 0;
    // Whether the bib has a valid start in the run and no valid stop. In
    // group mode the start is its group's; a `groupStartHint` of 0 reads
    // `bibNumber` as the group's start bib (group index + 1).
    virtual bool isRunning(const QVariant& idRace, int bibNumber, int run, const boost::optional<int>& groupStartHint,
                           bool isGroupMode, bool isForerunner, bool isGroupRunEnabled) = 0;
    // The only event with the row index; any other count is a failure.
    virtual EntityPtr<Entities::Event> getSingleByRowIndex(int rowIndex, bool withRelations) = 0;
    virtual void deleteByRace(const QVariant& idRace) = 0;
    // The highest Aux plus 1; 1 when there is none or it is -1.
    virtual int getChallengeNumber(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit) = 0;
    // The highest Aux of the bib plus 1; 1 when there is none or it is -1.
    virtual int getMaxAuxValue(const QVariant& idRace, int run, int bibNumber, qint64 nandbit, qint64 andbit) = 0;
    // The highest lap channel reached (the stop never counts); 0 when none.
    virtual boost::optional<int> getMaxLogicalChannel(const QVariant& idRace, int run, int bibNumber, qint64 nandbit,
                                                      qint64 andbit) = 0;
    // The bib after the highest one started; 1 when none has started.
    virtual int getMaxBibNumberStarted(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit) = 0;
    // The number of athletes (distinct bib and run) with a passage on the
    // channel; on every channel for the channel 65531.
    virtual int getNumberOfPassages(const QVariant& idRace, int run, int logicalChannel, qint64 nandbit,
                                    qint64 andbit) = 0;
};

} // namespace Kx::Qiv3::Dal
