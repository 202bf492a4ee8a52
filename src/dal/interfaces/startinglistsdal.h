#pragma once

#include "core/entities/startinglist.h"
#include "dal/interfaces/basedal.h"

#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal {

// The store of the starting lists of the race: its queries beside the eight operations.
class StartingListsDal : public virtual BaseDal<Entities::StartingList, EntityList<Entities::StartingList>, QVariant>
{
public:
    // The rows of the race, of the run and heat when given, only those whose
    // bib has no valid start in the row's run when `onlyNotStarted`; by run,
    // heat, lane and row index, each with its race, athlete and relay legs.
    virtual EntityList<Entities::StartingList> listFilter(const QVariant& idRace, const boost::optional<int>& run,
                                                          const boost::optional<int>& heat, bool onlyNotStarted) = 0;
    // Copies every row of one race into another under new keys, naming the
    // same athletes, without relay legs.
    virtual void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) = 0;
    // The next start to give automatically: a timed row not started yet or a
    // row that follows the start of its reference bib by its gap, whichever
    // comes first. Only BibNumber, Run, StartTime and Aux (the computed start
    // in ticks) are set; null when there is none.
    virtual EntityPtr<Entities::StartingList> getNextAutoStart(const QVariant& idRace) = 0;
    // The highest row index of the run, 0 when none.
    virtual int getMaxRowIndexByRun(const QVariant& idRace, int run) = 0;
    // The number of rows of the run that have a row index.
    virtual int countByRun(const QVariant& idRace, int run) = 0;
    // The athlete's row in the run (and heat), or null.
    virtual EntityPtr<Entities::StartingList> getElementByAthlete(const QVariant& idRace, const QVariant& idAthlete,
                                                                  int run, const boost::optional<int>& heat) = 0;
    // The bib's row in the run (and heat), or null.
    virtual EntityPtr<Entities::StartingList> getElement(const QVariant& idRace, int bibNumber, int run,
                                                         const boost::optional<int>& heat) = 0;
    virtual void deleteByRun(const QVariant& idRace, int run) = 0;
    virtual void deleteByRace(const QVariant& idRace) = 0;
    // Deletes the race's rows without a bib (a bib 0 stays); the other races
    // of the file keep theirs.
    virtual void removeEmptyValues(const QVariant& idRace) = 0;
    // The rows of the run whose start follows that of the bib `reference`.
    virtual EntityList<Entities::StartingList> getAllBibNumberFromReferenceGundersen(const QVariant& idRace,
                                                                                     int reference, int run) = 0;
};

} // namespace Kx::Qiv3::Dal
