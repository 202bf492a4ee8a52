/*
 * Declares the queries on timing events on top of the shared base: lists and pages, lookups by
 * filter or key, tests for running events, and figures per run. The race is the first argument,
 * except in findEvents and findFirstEvent, which take a filter, and findEvent, which takes the
 * event's key.
 */
#pragma once

#include "biz/basebiz.h"
#include "core/entities/event.h"
#include "dal/interfaces/eventsdal.h"

namespace Kx::Qiv3::Biz {

// The timing events of the race.
class EventsBiz : public BaseBiz<Entities::Event, EntityList<Entities::Event>, QVariant, Dal::EventsDal>
{
public:
    EventsBiz();

    // An unset rowsCount or startRow is handed on unset, with no default put in its place.
    EntityList<Entities::Event> listFilter(const QVariant& idRace, const boost::optional<int>& rowsCount,
                                           const boost::optional<int>& startRow);
    // Returns a page structure instead of a plain list, and rowsCount is required here, unlike in
    // listFilter.
    Dal::StoredEventsPage listStoredPage(const QVariant& idRace, qint64 after, int rowsCount);
    int count(const QVariant& idRace, bool excludeFlagged);
    EntityList<Entities::Event> findEvents(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                           bool ascending, const boost::optional<int>& limit);
    EntityPtr<Entities::Event> findFirstEvent(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                              bool ascending);
    // Null, after a log line, when the store fails.
    EntityPtr<Entities::Event> findEvent(const QVariant& idEvent, bool withRelations);
    EntityList<Entities::Event> listRunningEvents(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                  bool isGroupRunEnabled, bool isForerunner,
                                                  const boost::optional<int>& run,
                                                  const boost::optional<int>& logicalChannel,
                                                  const boost::optional<int>& channelStep);
    bool isRunning(const QVariant& idRace, int bibNumber, int run, const boost::optional<int>& groupStartHint,
                   bool isGroupMode, bool isForerunner, bool isGroupRunEnabled);
    // nandbit comes before andbit in this and the following queries; both are qint64, so a swap
    // compiles.
    int getChallengeNumber(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit);
    int getMaxAuxValue(const QVariant& idRace, int run, int bibNumber, qint64 nandbit, qint64 andbit);
    // The result can be unset, so test it before reading the value; a result of 0 counts as set.
    boost::optional<int> getMaxLogicalChannel(const QVariant& idRace, int run, int bibNumber, qint64 nandbit,
                                              qint64 andbit);
    int getMaxBibNumberStarted(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit);
    int getNumberOfPassages(const QVariant& idRace, int run, int logicalChannel, qint64 nandbit, qint64 andbit);
};

} // namespace Kx::Qiv3::Biz
