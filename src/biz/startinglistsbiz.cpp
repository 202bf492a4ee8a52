/*
 * Passes the starting-list operations on to the store that the constructor gives the base class.
 * Each method wraps its store call in a lambda and runs it through KX_BIZ_GUARDED, returning the
 * store's result where there is one. No list is kept or changed here.
 */
#include "biz/startinglistsbiz.h"

#include "dal/startinglistsdal.h"

namespace Kx::Qiv3::Biz {

StartingListsBiz::StartingListsBiz() : BaseBiz(Dal_QxORM::createStartingListsDal()) {}

EntityList<Entities::StartingList> StartingListsBiz::listFilter(const QVariant& idRace, const boost::optional<int>& run,
                                                                const boost::optional<int>& heat, bool onlyNotStarted)
{
    // An optional run or heat goes to the store as it came, unset ones included. The lambda
    // captures the arguments by reference, so it is valid only during this call.
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace, run, heat, onlyNotStarted); });
}

EntityPtr<Entities::StartingList> StartingListsBiz::getNextAutoStart(const QVariant& idRace)
{
    return KX_BIZ_GUARDED([&] { return dal().getNextAutoStart(idRace); });
}

int StartingListsBiz::getMaxRowIndexByRun(const QVariant& idRace, int run)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxRowIndexByRun(idRace, run); });
}

EntityPtr<Entities::StartingList> StartingListsBiz::getElement(const QVariant& idRace, int bibNumber, int run,
                                                               const boost::optional<int>& heat)
{
    return KX_BIZ_GUARDED([&] { return dal().getElement(idRace, bibNumber, run, heat); });
}

void StartingListsBiz::deleteByRun(const QVariant& idRace, int run)
{
    // Limited to one run of the race, whereas deleteByRace names no run.
    KX_BIZ_GUARDED([&] { dal().deleteByRun(idRace, run); });
}

void StartingListsBiz::deleteByRace(const QVariant& idRace)
{
    KX_BIZ_GUARDED([&] { dal().deleteByRace(idRace); });
}

void StartingListsBiz::removeEmptyValues(const QVariant& idRace)
{
    KX_BIZ_GUARDED([&] { dal().removeEmptyValues(idRace); });
}

EntityList<Entities::StartingList> StartingListsBiz::getAllBibNumberFromReferenceGundersen(const QVariant& idRace,
                                                                                         int run, int reference)
{
    // Both numbers are int, so the compiler would accept them in the wrong order. Called with run
    // 2 and reference 15, this passes 15 first and then 2.
    return KX_BIZ_GUARDED([&] { return dal().getAllBibNumberFromReferenceGundersen(idRace, reference, run); });
}

} // namespace Kx::Qiv3::Biz
