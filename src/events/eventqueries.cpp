// The questions the programs, the outputs and the user interface ask about
// the events of the open race: stored-event queries answered by the race
// file, and the searches of the list that need the whole list.
#include "events/eventqueries.h"

#include "events/eventslistmodelex.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "dal/eventsqueryfilter.h"
#include "db/openpool.h"
#include "events/displayboardcommand.h"
#include "events/eventsearch.h"
#include "events/racestate.h"
#include "events/startinglistlookup.h"
#include "events/timingprogram.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace EventFlags;

namespace {

// Forerunner events and the other events never mix: in forerunner mode a
// query sees only the forerunners' events not used up yet, otherwise none
// of them.
void adjustForForerunners(Dal::EventsQueryFilter& query, bool forerunnerMode)
{
    // Masks already in the query are merged, not replaced, so a caller must assign its own
    // noneSetMask before this call; an assignment afterwards would wipe out the forerunner rule.
    qint64 nandMask = query.noneSetMask.value_or(0);
    if (forerunnerMode) {
        query.allSetMask = query.allSetMask.value_or(0) | FORERUNNER_FLAG;
        // FORERUNNER_FLAG has to leave the none-set mask here, because existsValidRunData puts it
        // there. Left in, the flag would be required and forbidden at once and no event could
        // match.
        nandMask = (nandMask & ~FORERUNNER_FLAG) | USED_FORERUNNER_FLAG;
    } else {
        nandMask |= FORERUNNER_FLAG;
    }
    query.noneSetMask = nandMask;
}

// The same rule for the masks of the aggregate queries: void and used
// forerunner events never count.
void adjustAggregateMasks(qint64& nandMask, qint64& andMask, bool forerunnerMode)
{
    // In forerunner mode the three flags are cleared and ANN_FLAG and SKIPPED_FLAG put straight
    // back, so the net loss is FORERUNNER_FLAG alone, which the and mask then demands. Outside it
    // all three are excluded, and USED_FORERUNNER_FLAG is excluded in both modes.
    constexpr qint64 forerunnerOrVoid = ANN_FLAG | SKIPPED_FLAG | FORERUNNER_FLAG;
    if (forerunnerMode) {
        nandMask = (nandMask & ~forerunnerOrVoid) | ANN_FLAG | SKIPPED_FLAG | USED_FORERUNNER_FLAG;
        andMask |= FORERUNNER_FLAG;
    } else {
        nandMask |= forerunnerOrVoid | USED_FORERUNNER_FLAG;
    }
}

// What a single-event query leaves out in the program: the void events and,
// except in show jumping, the speed impulses; in swimming the manual touches
// too.
qint64 singleEventNandMask(const RaceState* race)
{
    // The discipline decides, and show jumping is asked first: its void mask keeps the speed
    // impulses that EDIT_EXCLUDED_FLAGS drops. Without a race the general mask applies.
    if (race && race->isShowJumping())
        return VOID_EVENT_FLAGS;
    if (race && race->isSwimming())
        return EDIT_EXCLUDED_FLAGS | SWIMMING_MANUAL_FLAG;
    return EDIT_EXCLUDED_FLAGS;
}

// The caller's bits are only ever added, so a caller can narrow a query but cannot lift a default
// exclusion or the forerunner rule. Masks that are none change nothing.
void addCallerMasks(Dal::EventsQueryFilter& query, const boost::optional<qint64>& andMask,
                    const boost::optional<qint64>& nandMask)
{
    if (nandMask)
        query.noneSetMask = query.noneSetMask.value_or(0) | *nandMask;
    if (andMask)
        query.allSetMask = query.allSetMask.value_or(0) | *andMask;
}

} // namespace

// Both members are references. A race the model opens or drops later is therefore seen here at
// once, and the model has to outlive this object.
EventQueries::EventQueries(EventsListModelEx& model)
    : m_model(model), m_race(model.m_race)
{
}

void EventQueries::addLookupIndex() const
{
    if (m_race)
        Dal_QxORM::addEventsLookupIndex();
}

// Dereferences the race without a test, so every caller checks m_race first. It is the common base
// of the stored-event queries and confines them to the open race.
Dal::EventsQueryFilter EventQueries::raceQuery() const
{
    Dal::EventsQueryFilter query;
    query.idRace = m_race->idRace();
    return query;
}

EventQueries::EventPtr EventQueries::findInDatabase(const QVariant&, uint bibNumber, uint run,
                                                              uint logicalChannel, const EventPtr& event,
                                                              const boost::optional<qint64>& andMask,
                                                              const boost::optional<qint64>& nandMask)
{
    // The event replaces bib and run but not the channel. With an event of bib 7 in run 2 and
    // channel 3 as argument, the query looks for bib 7, run 2, channel 3, whatever channel the
    // event itself has.
    if (event) {
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
    }
    // Tested after the event has replaced the arguments, so an event without a bib or run is
    // turned away as well.
    if (!m_race || bibNumber == 0 || run == 0)
        return {};
    Dal::EventsQueryFilter query = raceQuery();
    query.BibNumber = int(bibNumber);
    query.Run = int(run);
    query.LogicalChannel = int(logicalChannel);
    // The order matters: the default mask is assigned first, the forerunner rule then edits it,
    // and the caller's masks come last.
    query.noneSetMask = singleEventNandMask(m_race);
    adjustForForerunners(query, m_model.m_forerunnerMode);
    addCallerMasks(query, andMask, nandMask);
    return m_model.biz().findFirstEvent(query, {}, true);
}

EventQueries::EventPtr EventQueries::findInDatabaseByFilter(
    const QVariant&, const boost::optional<uint>& bibNumber, const boost::optional<uint>& run,
    const boost::optional<uint>& logicalChannel, const EventPtr& event, const boost::optional<qint64>& andMask,
    const boost::optional<qint64>& nandMask)
{
    if (!m_race)
        return {};
    Dal::EventsQueryFilter query = raceQuery();
    // An event fixes both bib and run, and the separate arguments are then ignored. Without an
    // event, an argument that is none leaves its field open, so the query spans all bibs or all
    // runs.
    if (event) {
        query.BibNumber = int(event->BibNumber());
        query.Run = int(event->Run());
    } else {
        if (bibNumber)
            query.BibNumber = int(*bibNumber);
        if (run)
            query.Run = int(*run);
    }
    // An event of bib 0 is never what a caller of this query is after.
    if (query.BibNumber && *query.BibNumber == 0)
        return {};
    if (logicalChannel)
        query.LogicalChannel = int(*logicalChannel);
    query.noneSetMask = singleEventNandMask(m_race);
    adjustForForerunners(query, m_model.m_forerunnerMode);
    addCallerMasks(query, andMask, nandMask);
    // The last argument is the sort direction: false takes the latest match, where findInDatabase
    // passes true for the first.
    return m_model.biz().findFirstEvent(query, {}, false);
}

bool EventQueries::existStart(uint bibNumber, uint run)
{
    return findInDatabase({}, bibNumber, run, Qiv3Enum::QSTART) != nullptr;
}

bool EventQueries::existStop(uint bibNumber, uint run)
{
    return findInDatabase({}, bibNumber, run, Qiv3Enum::QSTOP) != nullptr;
}

bool EventQueries::existEvent(uint bibNumber, uint run, uint logicalChannel)
{
    return findInDatabase({}, bibNumber, run, logicalChannel) != nullptr;
}

bool EventQueries::existMissedGate(uint bibNumber, uint run)
{
    return findInDatabase({}, bibNumber, run, Qiv3Enum::MissedGateChannel) != nullptr;
}

bool EventQueries::existAutoStart(uint bibNumber, uint run)
{
    // AUTO_FLAG joins the all-set mask, so a start without that flag does not count. In forerunner
    // mode the start must carry both AUTO_FLAG and FORERUNNER_FLAG.
    return findInDatabase({}, bibNumber, run, Qiv3Enum::QSTART, {}, AUTO_FLAG) != nullptr;
}

bool EventQueries::existsValidRunData(uint run)
{
    if (!m_race)
        return false;
    Dal::EventsQueryFilter query = raceQuery();
    query.Run = int(run);
    // FORERUNNER_FLAG is taken out again by adjustForForerunners in forerunner mode, where the
    // forerunners' own events are the ones that count.
    query.noneSetMask = EDIT_EXCLUDED_FLAGS | NP_FLAG | NA_FLAG | FORERUNNER_FLAG;
    adjustForForerunners(query, m_model.m_forerunnerMode);
    // One row is enough to answer the question, hence the limit of 1.
    return !m_model.biz().findEvents(query, {}, false, 1).isEmpty();
}

uint EventQueries::getMaxLapNumber(uint run)
{
    if (!m_race)
        return 0;
    Dal::EventsQueryFilter query = raceQuery();
    if (run != 0)
        query.Run = int(run);
    // For the vintage cars a start counts as much as a lap, so either bit will do; elsewhere the
    // lap bit is required.
    if (m_race->isVintageCarsPcOnline())
        query.anySetMask = START_BIT_FLAG | LAP_BIT_FLAG;
    else
        query.allSetMask = LAP_BIT_FLAG;
    query.noneSetMask = ANN_FLAG | NP_FLAG | NA_FLAG | SKIPPED_FLAG;
    adjustForForerunners(query, m_model.m_forerunnerMode);
    // The rows come in descending order with a limit of 1, so the first row is the highest. The
    // race is the same in all rows of this query, which leaves the channel to decide the order.
    const Entities::EntityList<Event> highest = m_model.biz().findEvents(
        query, {QStringLiteral("Events.idRace"), QStringLiteral("Events.LogicalChannel")}, false, 1);
    return highest.isEmpty() ? 0 : uint(quint32(highest.first()->LogicalChannel()));
}

uint EventQueries::getMaxRun(const boost::optional<uint>& bibNumber)
{
    if (!m_race)
        return 0;
    Dal::EventsQueryFilter query = raceQuery();
    if (bibNumber)
        query.BibNumber = int(*bibNumber);
    query.noneSetMask = VOID_EVENT_FLAGS;
    adjustForForerunners(query, m_model.m_forerunnerMode);
    // Same pattern as getMaxLapNumber: descending by run, one row, and an empty list means that
    // nothing is stored.
    const Entities::EntityList<Event> highest =
        m_model.biz().findEvents(query, {QStringLiteral("Events.Run")}, false, 1);
    return highest.isEmpty() ? 0 : uint(highest.first()->Run());
}

int EventQueries::getChallengeNumber(uint run, qint64 nandMask, qint64 andMask)
{
    try {
        if (!m_race)
            return 1;
        // The masks are by-value parameters, so widening them here does not reach the caller. This
        // has to happen before the query, which gets no other forerunner rule.
        adjustAggregateMasks(nandMask, andMask, m_model.m_forerunnerMode);
        return m_model.biz().getChallengeNumber(m_race->idRace(), int(run), nandMask, andMask);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return 1;
    }
}

int EventQueries::getMaxAuxValue(uint run, uint bibNumber, qint64 nandMask, qint64 andMask)
{
    // A failure of the race file is logged and ends here; callers receive the same 1 as without a
    // race and need no handler of their own.
    try {
        if (!m_race)
            return 1;
        adjustAggregateMasks(nandMask, andMask, m_model.m_forerunnerMode);
        return m_model.biz().getMaxAuxValue(m_race->idRace(), int(run), int(bibNumber), nandMask, andMask);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return 1;
    }
}

boost::optional<uint> EventQueries::getMaxLogicalChannel(uint run, uint bibNumber, qint64 nandMask,
                                                              qint64 andMask)
{
    try {
        if (!m_race)
            return boost::none;
        adjustAggregateMasks(nandMask, andMask, m_model.m_forerunnerMode);
        const boost::optional<int> highest =
            m_model.biz().getMaxLogicalChannel(m_race->idRace(), int(run), int(bibNumber), nandMask, andMask);
        // None is kept apart from channel 0: it means there is no matching event, and
        // nextLogicalChannel reads it as no lap yet.
        return highest ? boost::optional<uint>(uint(*highest)) : boost::none;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return boost::none;
    }
}

// Overwrites both masks instead of adding to them, and needs an open race. Show jumping leaves out
// only the ANN_FLAG events, the other disciplines all void ones.
void EventQueries::passageMasks(qint64& nandMask, qint64& andMask) const
{
    const bool forerunners = m_model.m_forerunnerMode;
    nandMask = m_race->isShowJumping() ? ANN_FLAG : VOID_EVENT_FLAGS;
    // Outside forerunner mode the forerunners' passages are no athlete's.
    if (!forerunners)
        nandMask |= FORERUNNER_FLAGS;
    andMask = forerunners ? FORERUNNER_FLAG : 0;
}

int EventQueries::getNumberOfPassages(uint run, uint logicalChannel)
{
    if (!m_race)
        return 0;
    qint64 nandMask = 0;
    qint64 andMask = 0;
    passageMasks(nandMask, andMask);
    return m_model.biz().getNumberOfPassages(m_race->idRace(), int(run), int(logicalChannel), nandMask, andMask);
}

bool EventQueries::isRunning(uint bibNumber, uint run, const EventPtr& event) const
{
    // Stays none without an event, so the question is then about the run as a whole and not about
    // one channel.
    boost::optional<int> channel;
    if (event) {
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
        channel = int(event->LogicalChannel());
    }
    // The marks are keyed by bib and run only, so an event's channel plays no part on this path.
    // The mutex guards the set and must be held for each access to it.
    if (!m_race) {
        QMutexLocker lock(&m_model.m_runningMutex);
        return m_model.m_running.contains(qMakePair(bibNumber, run));
    }
    return m_model.biz().isRunning(m_race->idRace(), int(bibNumber), int(run), channel,
                                                                 m_race->isGroupMode(), m_model.m_forerunnerMode,
                                                                 m_race->isGroupRunEnabled());
}

void EventQueries::setRunning(uint bibNumber, uint run, bool running)
{
    // The mark is stored whether or not a race is open, but isRunning reads it only without one.
    // Marking twice or clearing a missing mark does no harm, as the set holds each pair once.
    QMutexLocker lock(&m_model.m_runningMutex);
    if (running)
        m_model.m_running.insert(qMakePair(bibNumber, run));
    else
        m_model.m_running.remove(qMakePair(bibNumber, run));
}

bool EventQueries::isInRunningEvents(uint bibNumber, uint run)
{
    // Fetches the running events of all runs and compares here. Without a race the list is empty,
    // so the answer is false even for a pair that setRunning marked.
    const Entities::EntityList<Event> running = listRunningEvents(0);
    return std::any_of(running.cbegin(), running.cend(), [&](const EventPtr& event) {
        return event->BibNumber() == qlonglong(bibNumber) && event->Run() == qlonglong(run);
    });
}

Entities::EntityList<Event> EventQueries::listRunningEvents(uint run, const boost::optional<int>& logicalChannel,
                                                                 const boost::optional<int>& channelStep,
                                                                 bool byAthlete)
{
    if (!m_race)
        return {};
    // Run 0 stands for all runs and must become none; passed on as 0 it would be taken as a run
    // number.
    const boost::optional<int> ofRun = run == 0 ? boost::none : boost::optional<int>(int(run));
    return m_model.biz().listRunningEvents(m_race->idRace(), m_race->isGroupMode(), byAthlete, m_race->isGroupRunEnabled(),
                                   m_model.m_forerunnerMode, ofRun, logicalChannel, channelStep);
}

uint EventQueries::nextLogicalChannel(uint bibNumber, uint run)
{
    if (bibNumber == 0 || run == 0)
        return EventsListModelEx::NoBibOrRun;
    // In a PC-Online race the running check is skipped, so a lap channel is given there even for a
    // bib that is not running.
    if (!(m_race && m_race->isPcOnline()) && !isRunning(bibNumber, run))
        return EventsListModelEx::NotRunning;
    const boost::optional<uint> highest = getMaxLogicalChannel(run, bibNumber, EDIT_EXCLUDED_FLAGS, LAP_BIT_FLAG);
    if (!highest)
        return 1;
    // The limit is checked on the successor: a highest lap of 3 gives 4, while a highest lap equal
    // to QMAX_LAP_NUMBER gives PastLastLap. The result can therefore be a code, and callers must
    // compare it before using it as a channel.
    return *highest + 1 > uint(Qiv3Enum::QMAX_LAP_NUMBER) ? EventsListModelEx::PastLastLap : *highest + 1;
}

EventFilter EventQueries::bibRunFilter(const EventSearch& search, uint bibNumber, uint run)
{
    EventFilter filter;
    // The filter is cleared first, so that bib and run are set on top of a known state.
    search.clearFilter(filter, false);
    filter.bibNumber = bibNumber;
    filter.run = run;
    return filter;
}

bool EventQueries::forEachMatch(const EventSearch& search, EventFilter& filter,
                                     const std::function<bool(const EventPtr&)>& visit)
{
    // The last event is read once, before the first visit, and bounds every further step of the
    // walk.
    const EventPtr last = search.last();
    while (const EventPtr found = search.find(filter, false)) {
        // The successor is taken before visit runs, so the walk does not depend on what the
        // visitor does with the found event.
        const EventPtr next = search.move(found, 1);
        if (!visit(found))
            return false;
        // Without a successor the found event was the end of the list, and the walk stops here
        // instead of searching on with an empty cursor.
        if (!next)
            break;
        // The cursor moves past the match; left where it was, the next search would find the same
        // event again and the loop would not end.
        filter.cursor = next;
        filter.bound = last;
    }
    return true;
}

EventQueries::EventPtr EventQueries::searchHighestChannel(uint bibNumber, uint run, qint64 andMask,
                                                                    qint64 nandMask, bool lapsOnly) const
{
    // bibRunFilter takes run 0 as any run, so it has to be refused here or the highest channel
    // would be mixed from several runs.
    if (run == 0)
        return {};
    const EventSearch search(m_model, m_race);
    EventFilter filter = bibRunFilter(search, bibNumber, run);
    // Laps only makes the lap bit compulsory. Otherwise the any mask accepts a lap or a stop, and
    // the caller's and mask is used as it is.
    filter.andMask = lapsOnly ? andMask | LAP_BIT_FLAG : andMask;
    if (!lapsOnly)
        filter.anyMask = LAP_BIT_FLAG | STOP_BIT_FLAG;
    const bool showJumping = m_race && m_race->isShowJumping();
    filter.nandMask = nandMask | (showJumping ? SKIPPED_LAP_FLAG | ANN_FLAG | SPEED_BIT_FLAG
                                              : SKIPPED_LAP_FLAG | SKIPPED_FLAG | SQ_FLAG | ANN_FLAG | SPEED_BIT_FLAG);
    // Done after the masks are merged, so in swimming SQ_FLAG events take part even when the
    // caller's own mask excluded them.
    if (m_race && m_race->isSwimming())
        filter.nandMask &= ~SQ_FLAG;
    EventPtr best;
    uint bestChannel = 0;
    forEachMatch(search, filter, [&](const EventPtr& found) {
        const uint channel = uint(found->LogicalChannel());
        // QLAP_GENERIC is no real lap number and would distort the maximum. The strict comparison
        // keeps the earlier event on a tie: of channels 2, 5 and 5 the first 5 wins. An event of
        // channel 0 is never chosen.
        if (channel != uint(Qiv3Enum::QLAP_GENERIC) && channel > bestChannel) {
            best = found;
            bestChannel = channel;
        }
        return true;
    });
    return best;
}

EventQueries::EventPtr EventQueries::searchMaxLogicCh(uint bibNumber, uint run, qint64 andMask,
                                                                qint64 nandMask) const
{
    return searchHighestChannel(bibNumber, run, andMask, nandMask, false);
}

EventQueries::EventPtr EventQueries::searchMaxLogicChLap(uint bibNumber, uint run, qint64 andMask,
                                                                   qint64 nandMask) const
{
    return searchHighestChannel(bibNumber, run, andMask, nandMask, true);
}

uint EventQueries::searchNextRun(uint bibNumber, uint defaultRun, const EventPtr& event,
                                      uint logicalChannel) const
{
    const EventSearch search(m_model, m_race);
    EventFilter filter;
    search.clearFilter(filter, false);
    // With an event only its bib restricts the search, and the channel argument is ignored. With
    // neither event nor bib there is nothing to search, and the default run is the answer, or 1
    // when that is 0.
    if (event) {
        filter.bibNumber = uint(event->BibNumber());
    } else if (bibNumber != 0) {
        filter.bibNumber = bibNumber;
        filter.logicalChannel = logicalChannel;
    } else {
        return defaultRun == 0 ? 1 : defaultRun;
    }
    filter.nandMask = EDIT_EXCLUDED_FLAGS;
    uint next = 1;
    // Gaps are not filled: stored runs 1, 3, 2 move next to 2, then to 4, and run 2 leaves it at
    // 4. The visitor ends the walk as soon as next passes QMAX_RUN_NUMBER, which arrives here as
    // false and becomes 0.
    const bool withinRuns = forEachMatch(search, filter, [&next](const EventPtr& found) {
        if (uint(found->Run()) >= next)
            next = uint(found->Run()) + 1;
        return next <= uint(Qiv3Enum::QMAX_RUN_NUMBER);
    });
    if (!withinRuns)
        return 0;
    return next;
}

bool EventQueries::existAvgSpeedBase(uint lap) const
{
    if (!m_race)
        return false;
    // Without multibase one length, kept under QLAP_GENERIC, serves every lap, so the lap argument
    // does not matter. A length of 0 means none is set.
    return m_race->getAverageSpeedLength(int(m_race->isMultibase() ? lap : uint(Qiv3Enum::QLAP_GENERIC))) != 0;
}

bool EventQueries::existAvgSpeedBaseSt(uint lap) const
{
    if (!m_race)
        return false;
    if (!m_race->isMultibase())
        return m_race->getAverageSpeedLength(Qiv3Enum::QLAP_GENERIC) != 0;
    // The stop is answered from the length at index 0 and has to be handled before the loop, which
    // treats its argument as a lap count.
    if (lap == uint(Qiv3Enum::QSTOP))
        return m_race->getAverageSpeedLength(0) != 0;
    // Every lap on the way needs a length: for lap 3 those of laps 1, 2 and 3, and a single 0
    // among them makes the answer false.
    for (uint each = 1; each <= lap; ++each) {
        if (m_race->getAverageSpeedLength(int(each)) == 0)
            return false;
    }
    return true;
}

bool EventQueries::existRadioSpeedBase(uint lap) const
{
    if (!m_race)
        return false;
    return m_race->getRadioSpeedLength(int(m_race->isMultibase() ? lap : uint(Qiv3Enum::QLAP_GENERIC))) != 0;
}

// The vintage cars pass the tubes in pairs of channels. While the operator
// enters a bib nothing is offered.
EventQueries::TubePassage EventQueries::lastTubePassage()
{
    const TimingProgram* program = m_race && m_race->isVintageCarsPcOnline() ? programOfRace(m_race) : nullptr;
    const int tubes = program ? program->passageTubes() : 0;
    // A missing program leaves tubes at 0, so this test also protects the call through the pointer
    // after it.
    if (tubes == 0 || program->competitorBeingTimed())
        return {};
    const EventPtr latest = findInDatabaseByFilter({}, boost::none, boost::none, boost::none);
    if (!latest)
        return {};
    // Integer division folds a channel pair into one tube: channels 4 and 5 both give 2, so tube 3
    // is offered. With 4 tubes that is the last offer, since channel 6 gives 3 and 3 + 1 reaches
    // the count.
    const uint tube = uint(latest->LogicalChannel()) / 2;
    if (tube + 1 >= uint(tubes))
        return {};
    return {tube + 1, uint(latest->BibNumber())};
}

// This and getLastNumberInTubes each ask the race file anew, so a passage stored between the two
// calls shows up only in the later one.
uint EventQueries::getLastTubeNumber()
{
    return lastTubePassage().tube;
}

uint EventQueries::getLastNumberInTubes()
{
    return lastTubePassage().bibNumber;
}

// --- The next bib to start ---

namespace {

using StartingEntry = Entities::EntityPtr<Entities::StartingList>;

// The first value nextStart no longer accepts as a bib. nextStartByEvents also returns it when its
// forward search runs off the end, so the two places must share the constant.
constexpr uint FirstBibOutOfRange = 60000;

// A row without a bib gives 0, the value that stands for no bib throughout these queries.
uint bibOf(const StartingEntry& entry)
{
    return uint(entry->BibNumber().value_or(0));
}

// The row's planned start in ticks; none without a start time.
boost::optional<qint64> startValueOf(const StartingEntry& entry)
{
    if (!entry->StartTime() || !entry->StartTime()->isValid())
        return boost::none;
    return DateTime::qDateTimeToTicks(*entry->StartTime());
}

// Gives the first row with both the bib and the run, or -1. A row without a run counts as run 0.
int rowOf(const QVector<StartingEntry>& rows, uint bibNumber, uint run)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (bibOf(rows.at(row)) == bibNumber && rows.at(row)->Run().value_or(0) == qint64(run))
            return row;
    }
    return -1;
}

} // namespace

uint EventQueries::nextStart(bool refresh, const boost::optional<uint>& bibNumber, bool backward,
                                  bool skipStarted, boost::optional<qint64>* startValue)
{
    if (startValue)
        *startValue = boost::none;
    if (!m_race)
        return 0;
    uint run = m_race->currentRun();
    // In show jumping runs above 99 are folded back onto the lists' runs: 100 becomes 1 and 101
    // becomes 2, while 99 stays 99.
    if (m_race->isShowJumping() && run > 99)
        run -= 99;
    StartingListLookup* next = m_race->nextStartingListLookup();
    if (next) {
        // An unset run would convert to 0, so validity is tested first. The refresh argument has
        // an effect only when the lookup already stands on this run.
        if (!next->run().isValid() || next->run().toUInt() != run)
            next->setRun(run);
        else if (refresh)
            next->refresh();
    }
    const uint bib = bibNumber.value_or(0);
    const QVector<StartingEntry> nextRows = next ? next->getStartingLists() : QVector<StartingEntry>();
    uint result = 0;
    // The lists are used only outside forerunner mode and with at least one next row, which
    // nextStartInLists relies on when it takes the first. If it throws, result stays 0 and no bib
    // is offered.
    if (!m_model.m_forerunnerMode && !nextRows.isEmpty()) {
        try {
            result = nextStartInLists(nextRows, bib, run, backward, skipStarted, startValue);
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    } else {
        result = nextStartByEvents(bib, run, backward, skipStarted);
    }
    const bool dual = m_race->isParallelOrDualTimer();
    // Filters both paths: 59999 passes and 60000 becomes 0. NO_TRACK_ATHLETE is let through for
    // parallel or dual timing only, where it is a valid answer.
    return result < FirstBibOutOfRange || (dual && result == DisplayboardCommand::NO_TRACK_ATHLETE) ? result : 0;
}

// The walk goes over snapshots of the two lists, so that no list lock is
// held while the race file is asked about starts.
uint EventQueries::nextStartInLists(const QVector<StartingEntry>& nextRows, uint bibNumber, uint run,
                                         bool backward, bool skipStarted, boost::optional<qint64>* startValue)
{
    // Takes bib and planned start from the same row, so the two values handed back belong
    // together.
    const auto answer = [startValue](const StartingEntry& entry) {
        if (startValue)
            *startValue = startValueOf(entry);
        return bibOf(entry);
    };
    if (bibNumber == 0)
        return answer(nextRows.first());
    const StartingListLookup* all = m_race->startingListLookup();
    const QVector<StartingEntry> rows = all ? all->getStartingLists() : QVector<StartingEntry>();
    const int row = rowOf(rows, bibNumber, run);
    // A bib that has not started yet is its own answer, even when the list does not hold it;
    // startValue then stays none.
    if (skipStarted && !existStart(bibNumber, run)) {
        // The bib's own planned start, when the list has it.
        if (startValue && row >= 0)
            *startValue = startValueOf(rows.at(row));
        return bibNumber;
    }
    if (row < 0)
        return answer(nextRows.first());
    const int step = backward ? -1 : 1;
    // Goes from the bib's row towards one end of the list without wrapping. With rows 5, 7, 9 and
    // bibs 5 and 7 started, going forward from 5 gives 9. Going backward from 5 leaves the list at
    // once and falls to the first next row.
    for (int other = row + step; other >= 0 && other < rows.size(); other += step) {
        if (!existStart(bibOf(rows.at(other)), run))
            return answer(rows.at(other));
    }
    return answer(nextRows.first());
}

uint EventQueries::nextStartByEvents(uint bibNumber, uint run, bool backward, bool skipStarted)
{
    qint64 nandMask = 0;
    qint64 andMask = 0;
    passageMasks(nandMask, andMask);
    if (bibNumber == 0) {
        if (!skipStarted)
            return 1;
        return uint(m_model.biz().getMaxBibNumberStarted(m_race->idRace(), int(run), nandMask, andMask));
    }
    // Plain counting, without asking whether the neighbour has started. Going backward from 1
    // gives 0, which means no bib.
    if (!skipStarted)
        return backward ? bibNumber - 1 : bibNumber + 1;
    const EventSearch search(m_model, m_race);
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.run = run;
    filter.nandMask = nandMask;
    filter.andMask = andMask;
    // The search starts at the bib itself, so one that has not started is returned unchanged. With
    // 12 and 13 started, going forward from 12 gives 14.
    uint bib = bibNumber;
    for (;;) {
        filter.bibNumber = bib;
        if (!search.find(filter, true))
            return bib;
        // Ends the backward walk at 1, whether or not that bib has started; going on would reach 0
        // and then wrap the unsigned number.
        if (backward && bib <= 1)
            return 1;
        // If even 59999 has started, this returns 60000, which nextStart turns into 0 for no bib.
        // The limit also guarantees that the forward loop ends.
        if (!backward && bib >= FirstBibOutOfRange - 1)
            return bib + 1;
        bib = backward ? bib - 1 : bib + 1;
    }
}

} // namespace Kx::Qiv3::UI
