/*
 * Declares access to the starting lists of a race: filtered lists, lookups of one entry by bib or
 * athlete, figures per run, deletion, and the choice of the next automatic start. Fetching and
 * copying rest on the base class template, and the interface is what callers get from the create
 * function. The two private helpers carry the shared queries behind the lookups and the figures
 * per run.
 */
#pragma once

#include "dal/basedal.h"
#include "dal/interfaces/startinglistsdal.h"
#include "db/startinglists.h"

#include <QSharedPointer>

namespace Kx::Qiv3::Dal_QxORM {

// The starting lists of the race in the race database. Lists come ordered by Run, Heat, Lane, RowIndex.
class StartingListsDal
    : public BaseDal<Entities::StartingList, EntityList<Entities::StartingList>, QVariant, StartingLists>,
      public Dal::StartingListsDal
{
public:
    void setDefaultOrder(QueryBuilder& query) override;
    // An absent heat does not narrow the list. With onlyNotStarted, rows whose bib has a valid
    // start in their run are left out.
    EntityList<Entities::StartingList> listFilter(const QVariant& idRace, const boost::optional<int>& run,
                                                  const boost::optional<int>& heat, bool onlyNotStarted) override;
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    // Null when no row is waiting to start; otherwise an entity filled with no more than bib, run,
    // start time and Aux.
    EntityPtr<Entities::StartingList> getNextAutoStart(const QVariant& idRace) override;
    int getMaxRowIndexByRun(const QVariant& idRace, int run) override;
    int countByRun(const QVariant& idRace, int run) override;
    EntityPtr<Entities::StartingList> getElementByAthlete(const QVariant& idRace, const QVariant& idAthlete, int run,
                                                          const boost::optional<int>& heat) override;
    EntityPtr<Entities::StartingList> getElement(const QVariant& idRace, int bibNumber, int run,
                                                 const boost::optional<int>& heat) override;
    void deleteByRun(const QVariant& idRace, int run) override;
    void deleteByRace(const QVariant& idRace) override;
    // Deletes the rows of the race whose bib is NULL, in all its runs.
    void removeEmptyValues(const QVariant& idRace) override;
    EntityList<Entities::StartingList> getAllBibNumberFromReferenceGundersen(const QVariant& idRace, int reference,
                                                                             int run) override;

private:
    EntityPtr<Entities::StartingList> firstOfRun(const QString& column, const QVariant& value, const QVariant& idRace,
                                                 int run, const boost::optional<int>& heat);
    // The aggregate is placed in the SQL text unbound, so pass only fixed expressions.
    int valueOfRun(const QString& aggregate, const QVariant& idRace, int run);
};

// A new data access object, shared by whoever keeps the pointer.
QSharedPointer<Dal::StartingListsDal> createStartingListsDal();

} // namespace Kx::Qiv3::Dal_QxORM
