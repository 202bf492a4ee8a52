#pragma once

#include "biz/basebiz.h"
#include "core/entities/startinglist.h"
#include "dal/interfaces/startinglistsdal.h"

namespace Kx::Qiv3::Biz {

// The starting lists of the race.
class StartingListsBiz
    : public BaseBiz<Entities::StartingList, EntityList<Entities::StartingList>, QVariant, Dal::StartingListsDal>
{
public:
    StartingListsBiz();

    EntityList<Entities::StartingList> listFilter(const QVariant& idRace, const boost::optional<int>& run,
                                                  const boost::optional<int>& heat, bool onlyNotStarted);
    EntityPtr<Entities::StartingList> getNextAutoStart(const QVariant& idRace);
    int getMaxRowIndexByRun(const QVariant& idRace, int run);
    EntityPtr<Entities::StartingList> getElement(const QVariant& idRace, int bibNumber, int run,
                                                 const boost::optional<int>& heat);
    void deleteByRun(const QVariant& idRace, int run);
    void deleteByRace(const QVariant& idRace);
    // The race's entries without a bib go; the other races keep theirs.
    void removeEmptyValues(const QVariant& idRace);
    // The rows of the run whose start follows that of the bib `reference`.
    // The store takes the reference before the run.
    EntityList<Entities::StartingList> getAllBibNumberFromReferenceGundersen(const QVariant& idRace, int run,
                                                                             int reference);
};

} // namespace Kx::Qiv3::Biz
