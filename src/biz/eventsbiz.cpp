/*
 * Answers questions about timing events by passing each call, with its arguments unchanged, to the
 * data access object that the constructor creates and dal() returns. The guard around the calls
 * logs a failure and lets it go on to the caller; findEvent alone catches it and returns an empty
 * pointer. The class keeps no state of its own here, so filtering, ordering and computing happen
 * behind dal().
 */
#include "biz/eventsbiz.h"

#include "dal/eventsdal.h"

namespace Kx::Qiv3::Biz {

EventsBiz::EventsBiz() : BaseBiz(Dal_QxORM::createEventsDal()) {}

EntityList<Entities::Event> EventsBiz::listFilter(const QVariant& idRace, const boost::optional<int>& rowsCount,
                                                  const boost::optional<int>& startRow)
{
    // The lambda captures the parameters by reference, so it has to run before the method returns;
    // it must not be stored or run later.
    return KX_BIZ_GUARDED([&] { return dal().listFilter(idRace, rowsCount, startRow); });
}

Dal::StoredEventsPage EventsBiz::listStoredPage(const QVariant& idRace, qint64 after, int rowsCount)
{
    return KX_BIZ_GUARDED([&] { return dal().listStoredPage(idRace, after, rowsCount); });
}

int EventsBiz::count(const QVariant& idRace, bool excludeFlagged)
{
    return KX_BIZ_GUARDED([&] { return dal().count(idRace, excludeFlagged); });
}

EntityList<Entities::Event> EventsBiz::findEvents(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                                  bool ascending, const boost::optional<int>& limit)
{
    return KX_BIZ_GUARDED([&] { return dal().findEvents(filter, orderBy, ascending, limit); });
}

EntityPtr<Entities::Event> EventsBiz::findFirstEvent(const Dal::EventsQueryFilter& filter, const QStringList& orderBy,
                                                     bool ascending)
{
    return KX_BIZ_GUARDED([&] { return dal().findFirstEvent(filter, orderBy, ascending); });
}

// Its callers read an empty pointer as "not found": a failure is logged and
// answered that way.
EntityPtr<Entities::Event> EventsBiz::findEvent(const QVariant& idEvent, bool withRelations)
{
    // Failures derived from std::exception end here; another type thrown would still reach the
    // caller.
    try {
        return KX_BIZ_GUARDED([&] { return dal().findEvent(idEvent, withRelations); });
    } catch (const std::exception&) {
        // An empty pointer thus has two meanings, no such event or a failed store. A caller that
        // must tell them apart needs a query that lets the failure through, such as
        // findFirstEvent.
        return {};
    }
}

EntityList<Entities::Event> EventsBiz::listRunningEvents(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                         bool isGroupRunEnabled, bool isForerunner,
                                                         const boost::optional<int>& run,
                                                         const boost::optional<int>& logicalChannel,
                                                         const boost::optional<int>& channelStep)
{
    return KX_BIZ_GUARDED([&] {
        // isGroupRunEnabled goes before isForerunner here, while isRunning takes them the other
        // way round; a swap of two bools compiles without complaint.
        return dal().listRunningEvents(idRace, isGroupMode, byAthlete, isGroupRunEnabled, isForerunner, run,
                                       logicalChannel, channelStep);
    });
}

bool EventsBiz::isRunning(const QVariant& idRace, int bibNumber, int run, const boost::optional<int>& groupStartHint,
                          bool isGroupMode, bool isForerunner, bool isGroupRunEnabled)
{
    return KX_BIZ_GUARDED([&] {
        // bibNumber precedes run here, the reverse of getMaxAuxValue and getMaxLogicalChannel.
        // Both are int, so check the order when copying a call from one to the other.
        return dal().isRunning(idRace, bibNumber, run, groupStartHint, isGroupMode, isForerunner, isGroupRunEnabled);
    });
}

int EventsBiz::getChallengeNumber(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit)
{
    return KX_BIZ_GUARDED([&] { return dal().getChallengeNumber(idRace, run, nandbit, andbit); });
}

int EventsBiz::getMaxAuxValue(const QVariant& idRace, int run, int bibNumber, qint64 nandbit, qint64 andbit)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxAuxValue(idRace, run, bibNumber, nandbit, andbit); });
}

boost::optional<int> EventsBiz::getMaxLogicalChannel(const QVariant& idRace, int run, int bibNumber, qint64 nandbit,
                                                     qint64 andbit)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxLogicalChannel(idRace, run, bibNumber, nandbit, andbit); });
}

int EventsBiz::getMaxBibNumberStarted(const QVariant& idRace, int run, qint64 nandbit, qint64 andbit)
{
    return KX_BIZ_GUARDED([&] { return dal().getMaxBibNumberStarted(idRace, run, nandbit, andbit); });
}

int EventsBiz::getNumberOfPassages(const QVariant& idRace, int run, int logicalChannel, qint64 nandbit, qint64 andbit)
{
    return KX_BIZ_GUARDED([&] { return dal().getNumberOfPassages(idRace, run, logicalChannel, nandbit, andbit); });
}

} // namespace Kx::Qiv3::Biz
