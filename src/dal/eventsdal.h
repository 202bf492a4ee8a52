/*
 * Joins the generic row operations of BaseDal, set up for Entities::Event and the row class
 * Events, with the event queries that the Dal::EventsDal interface asks for. Callers get the
 * object from createEventsDal() as a pointer to that interface, so their code needs no database
 * type. Searches take their conditions as a Dal::EventsQueryFilter, while query builders and
 * statements stay among the private helpers and the ordering hook.
 */
#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/eventsdal.h"
#include "db/events.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// A forward declaration is enough here, because the header names the type only in a reference
// parameter; code that uses its members needs the full definition.
class SqlStatement;

// The timing events of the race in the race database. Lists come ordered by RowIndex.
class EventsDal
    : public BaseDal<Entities::Event, EntityList<Entities::Event>, QVariant, Events>,
      public Dal::EventsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    EntityList<Entities::Event> listFilter(const QVariant& idRace, const boost::optional<int>& rowsCount,
                                           const boost::optional<int>& startRow) override;
    Dal::StoredEventsPage listStoredPage(const QVariant& idRace, qint64 after, int rowsCount) override;
    int count(const QVariant& idRace, bool excludeFlagged) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    EntityList<Entities::Event> findEvents(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                           bool ascending, const boost::optional<int>& limit) override;
    EntityPtr<Entities::Event> findFirstEvent(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                              bool ascending) override;
    EntityPtr<Entities::Event> findEvent(const QVariant& idEvent, bool withRelations) override;
    EntityList<Entities::Event> listRunningEvents(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                  bool isGroupRunEnabled, bool isForerunner,
                                                  const boost::optional<int>& run,
                                                  const boost::optional<int>& logicalChannel,
                                                  const boost::optional<int>& channelStep) override;
    bool isRunning(const QVariant& idRace, int bibNumber, int run, const boost::optional<int>& groupStartHint,
                   bool isGroupMode, bool isForerunner, bool isGroupRunEnabled) override;
    // Takes no race, unlike the queries around it, so the row index is all a caller can choose the
    // event by.
    EntityPtr<Entities::Event> getSingleByRowIndex(int rowIndex, bool withRelations) override;
    void deleteByRace(const QVariant& idRace) override;
    int getChallengeNumber(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit) override;
    int getMaxAuxValue(const QVariant& idRace, int run, int bibNumber, qint64 nandbit, qint64 andbit) override;
    // The optional result keeps "no channel" apart from channel 0; the int results beside it have
    // no such empty state.
    boost::optional<int> getMaxLogicalChannel(const QVariant& idRace, int run, int bibNumber, qint64 nandbit,
                                              qint64 andbit) override;
    int getMaxBibNumberStarted(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit) override;
    int getNumberOfPassages(const QVariant& idRace, int run, int logicalChannel, qint64 nandbit,
                            qint64 andbit) override;

private:
    // The filter's Aux and Aux2 are meant for the search of the first event alone, hence the flag
    // that tells the two kinds of search apart.
    QueryBuilder filterQuery(const Dal::EventsQueryFilter& filter, bool withAuxValues);
    // Changes the query passed in and returns nothing, so the caller goes on with the same
    // builder.
    static void orderBy(QueryBuilder& query, const QStringList& columns, bool ascending);
    EntityPtr<Entities::Event> onlyRow(const QueryBuilder& query, bool withRelations);
    static int nextValue(const SqlStatement& statement);
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::EventsDal> createEventsDal();

} // namespace Kx::Qiv3::Dal_QxORM
