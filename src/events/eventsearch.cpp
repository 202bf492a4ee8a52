/*
 * Answers searches over a fixed snapshot of the events list. A named search fills a filter with
 * bib, run, channel, flag masks, cursor and bound, and hands it to find, which adds the race's own
 * rules to the masks and walks the rows, either all of them or the few the index names for the
 * bib. Both kinds of walk give a row number or -1, and the same test decides on each event.
 * Searches for a start add the program type's rules and may go through a cache of rows found
 * earlier, which each hit must pass again.
 */
#include "events/eventsearch.h"

#include "core/entities/event.h"
#include "core/entities/startinglist.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/grouplookup.h"
#include "events/logcategories.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "events/startinglistlookup.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Event;

namespace {

// Annulled, skipped or a skipped lap: never a start or a stop.
constexpr qint64 VoidMask = EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
// Besides, not started or not arrived.
constexpr qint64 VoidOrAbsentMask = VoidMask | EventFlags::NP_FLAG | EventFlags::NA_FLAG;

// Whether a start replaces the best one so far: the earlier wins; a start
// without a time counts as the earliest and is never replaced.
bool isEarlierStart(const Event& start, const Event& best)
{
    if (!best.Ticks())
        return false;
    // The comparison is strict, so of two starts with equal times the one found first stays: with
    // a best of 700, a start at 650 replaces it and another at 700 does not.
    return !start.Ticks() || *start.Ticks() < *best.Ticks();
}

// An unset requirement accepts every value, but a required 0 is a real condition, unlike a bib or
// run of 0 in the filter, and an event without a value fails it.
bool meetsOptional(const boost::optional<qint64>& value, const boost::optional<qint64>& required)
{
    return !required || (value && *value == *required);
}

} // namespace

// The race is kept as a plain pointer and read again during searches, so it must outlive this
// object.
EventSearch::EventSearch(const EventsListModelEx& model, const RaceState* race, ForerunnerRule forerunnerRule)
    : m_indexed(model.indexedEvents()), m_race(race), m_forerunnerRule(forerunnerRule)
{
}

bool EventSearch::isBibRequired() const
{
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    return !program || program->searchNeedsBib(m_race->pcOnlineConfiguration());
}

EventSearch::Masks EventSearch::effectiveMasks(const EventFilter& filter) const
{
    Masks masks{filter.andMask, filter.nandMask, isBibRequired()};
    // In this mode the flag moves from the forbidden to the required bits. Leaving it in both
    // would let no event match, since a caller such as findStart may have forbidden it already.
    if (m_forerunnerRule == ForerunnerRule::RaceMode && m_race && m_race->isForerunnerEnabled()) {
        masks.andMask |= EventFlags::FORERUNNER_FLAG;
        masks.nandMask &= ~EventFlags::FORERUNNER_FLAG;
    } else {
        masks.nandMask |= EventFlags::FORERUNNER_FLAG;
    }
    masks.nandMask |= EventFlags::USED_FORERUNNER_FLAG;
    // An event asked for by its key is found even when annulled.
    if (filter.idEvent.isValid())
        masks.nandMask &= ~EventFlags::ANN_FLAG;
    return masks;
}

bool EventSearch::matches(const Event& event, const EventFilter& filter, const Masks& masks) const
{
    // A valid key takes the place of the bib test, so the filter's bib is not looked at; channel,
    // run, flags and aux values below still count. Keys are compared as text, so the same key held
    // in different variant types is equal.
    if (filter.idEvent.isValid()) {
        if (event.idEvent().toString() != filter.idEvent.toString())
            return false;
    } else if (filter.bibNumber != 0) {
        if (event.BibNumber() != qlonglong(filter.bibNumber))
            return false;
    } else if (masks.bibRequired && event.BibNumber() == 0) {
        return false;
    }
    // The four masks differ: nandMask forbids each of its bits, andMask demands all of its bits,
    // anyMask wants at least one, and notAllMask refuses only the full set. With notAllMask 6,
    // flags of 2 pass and flags of 6 fail. For the last two, 0 switches the test off.
    const qint64 flag = event.Flag();
    return (filter.logicalChannel == EventFilter::AnyLogicalChannel
            || event.LogicalChannel() == qlonglong(filter.logicalChannel))
           && (filter.run == 0 || event.Run() == qlonglong(filter.run))
           && (filter.physicalChannel == EventFilter::AnyPhysicalChannel
               || event.PhysicalChannel() == qlonglong(filter.physicalChannel))
           && (flag & masks.nandMask) == 0 && (flag & masks.andMask) == masks.andMask
           && (filter.anyMask == 0 || (flag & filter.anyMask) != 0)
           && (filter.notAllMask == 0 || (flag & filter.notAllMask) != filter.notAllMask)
           && meetsOptional(event.Aux(), filter.aux) && meetsOptional(event.Aux2(), filter.aux2);
}

// From row `from` towards row `to`, both included; a `to` behind `from`
// lets the walk go on to the end of the list. An event asked for by its key
// may have any bib: then every row is read.
int EventSearch::walk(const EventFilter& filter, const Masks& masks, int from, int to, bool backward) const
{
    // The index narrows by bib and run alone, so every row it names still goes through matches.
    // Both branches must give the same row for the same arguments.
    const QVector<int>* candidates =
        filter.idEvent.isValid() ? nullptr : m_indexed.candidateRows(filter.bibNumber, filter.run);
    return candidates ? walkCandidates(*candidates, filter, masks, from, to, backward)
                      : walkRows(filter, masks, from, to, backward);
}

int EventSearch::walkCandidates(const QVector<int>& candidates, const EventFilter& filter, const Masks& masks,
                                int from, int to, bool backward) const
{
    const int lastRow = m_indexed.events.size() - 1;
    if (from < 0 || from > lastRow)
        return -1;
    // Turns the walk into a closed range of rows. Backward from 8 to 3 gives 3 to 8; a bound of 9
    // lies behind the start, so the range becomes 0 to 8, just as walkRows would run on to the
    // beginning.
    const int low = backward ? (to <= from ? qMax(to, 0) : 0) : from;
    const int high = backward ? from : (to >= from ? qMin(to, lastRow) : lastRow);
    if (backward) {
        // upper_bound lands one past the last candidate not above high, and the loop steps back
        // before reading. With candidates 2, 5, 8, 11 and the range 3 to 8 it tests 8, then 5, and
        // stops at 2. Events are dereferenced unchecked because candidateRows gives no list when
        // the index has null rows.
        for (auto it = std::upper_bound(candidates.cbegin(), candidates.cend(), high);
             it != candidates.cbegin() && *(it - 1) >= low;) {
            --it;
            if (matches(*m_indexed.events.at(*it), filter, masks))
                return *it;
        }
        return -1;
    }
    for (auto it = std::lower_bound(candidates.cbegin(), candidates.cend(), low);
         it != candidates.cend() && *it <= high; ++it) {
        if (matches(*m_indexed.events.at(*it), filter, masks))
            return *it;
    }
    return -1;
}

int EventSearch::walkRows(const EventFilter& filter, const Masks& masks, int from, int to, bool backward) const
{
    const int step = backward ? -1 : 1;
    for (int row = from; row >= 0 && row < m_indexed.events.size(); row += step) {
        const EventPtr& event = m_indexed.events.at(row);
        // A null row ends the walk with no result, even if matching events lie beyond it.
        if (!event)
            return -1;
        if (matches(*event, filter, masks))
            return row;
        // Checked after the match, so that the bound row itself is tested too. A bound behind the
        // start is never met, and the loop condition ends the walk.
        if (row == to)
            break;
    }
    return -1;
}

void EventSearch::clearFilter(EventFilter& filter, bool backward) const
{
    filter = EventFilter();
    setSearchDirection(filter, backward);
}

void EventSearch::setSearchDirection(EventFilter& filter, bool backward) const
{
    filter.backward = backward;
    // On an empty list both ends are null, which find treats as no usable cursor.
    filter.cursor = backward ? last() : first();
    filter.bound = backward ? first() : last();
}

EventSearch::EventPtr EventSearch::find(const EventFilter& filter, bool wrap) const
{
    const int count = m_indexed.events.size();
    if (count == 0)
        return {};
    const Masks masks = effectiveMasks(filter);
    const int lastRow = count - 1;
    // A row index equal to the count is allowed here and handled apart below; a larger one makes
    // the cursor unusable.
    const bool usableCursor = filter.cursor && filter.bound && filter.cursor->RowIndex() <= count;
    int found = -1;
    if (!usableCursor) {
        // With no cursor there is no near side, so only wrap reads anything: a backward filter
        // takes the first match from the top, a forward one the last match from the bottom.
        if (wrap)
            found = filter.backward ? walk(filter, masks, 0, lastRow, false) : walk(filter, masks, lastRow, 0, true);
    } else if (filter.cursor->RowIndex() == count) {
        // A cursor just past the list (an event added after the list was
        // read) is tested itself; from there a forward walk has nothing
        // left, and a backward one goes on with the last row.
        if (matches(*filter.cursor, filter, masks))
            return filter.cursor;
        // When the cursor is also the bound, the walk was meant to cover that one event, already
        // tested above, so the list is not read.
        if (filter.backward && filter.cursor != filter.bound)
            found = walk(filter, masks, lastRow, int(qBound<qlonglong>(0, filter.bound->RowIndex(), lastRow)), true);
        else if (!filter.backward && wrap)
            found = walk(filter, masks, lastRow, 0, true);
    } else {
        const int cursorRow = int(qMin<qlonglong>(filter.cursor->RowIndex(), lastRow));
        const int boundRow = int(qBound<qlonglong>(0, filter.bound->RowIndex(), lastRow));
        // The cursor row belongs to both walks. With 10 rows, a cursor at 4 and a backward filter
        // bound at 0, rows 4 down to 0 are tested first and then, with wrap, 4 up to 9. A negative
        // cursor row makes both walks return -1.
        found = walk(filter, masks, cursorRow, boundRow, filter.backward);
        if (found < 0 && wrap)
            found = walk(filter, masks, cursorRow, filter.backward ? lastRow : 0, !filter.backward);
    }
    return found < 0 ? EventPtr() : m_indexed.events.at(found);
}

EventSearch::EventPtr EventSearch::move(const EventPtr& event, int offset) const
{
    if (!event)
        return {};
    // The sum is range-checked in 64 bits before it is narrowed to int. An event just past the
    // list can still step back: with 10 rows, row 10 and offset -1 give the last row.
    const qint64 row = event->RowIndex() + offset;
    return row >= 0 && row < m_indexed.events.size() ? m_indexed.events.at(int(row)) : EventPtr();
}

EventSearch::EventPtr EventSearch::first() const
{
    return m_indexed.events.isEmpty() ? EventPtr() : m_indexed.events.first();
}

EventSearch::EventPtr EventSearch::last() const
{
    return m_indexed.events.isEmpty() ? EventPtr() : m_indexed.events.last();
}

bool EventSearch::isEmpty() const
{
    return m_indexed.events.isEmpty();
}

bool EventSearch::getEventAtIndex(int index, EventPtr& event) const
{
    const bool inList = index >= 0 && index < m_indexed.events.size();
    event = inList ? m_indexed.events.at(index) : EventPtr();
    return inList;
}

// The list is the one read under the list lock when the search began.
EventSearch::EventPtr EventSearch::lastOwnerEvent() const
{
    // Null rows are stepped over here, whereas walkRows stops at them.
    for (auto it = m_indexed.events.crbegin(); it != m_indexed.events.crend(); ++it) {
        if (*it && (*it)->hasFlag(EventFlags::OWNER_FLAG))
            return *it;
    }
    return {};
}

EventSearch::EventPtr EventSearch::findPrevious(const QVariant& idEvent, uint bibNumber, uint run,
                                                uint logicalChannel, const EventPtr& event, qint64 andMask,
                                                qint64 nandMask) const
{
    EventFilter filter;
    clearFilter(filter, true);
    filter.andMask = andMask;
    filter.nandMask = nandMask;
    // Once an event is given, the key, bib, run and channel arguments are ignored and the event's
    // own values are used.
    if (!event) {
        filter.idEvent = idEvent;
        filter.bibNumber = bibNumber;
        filter.run = run;
        filter.logicalChannel = logicalChannel;
        return find(filter, false);
    }
    filter.bibNumber = uint(event->BibNumber());
    filter.logicalChannel = uint(event->LogicalChannel());
    filter.run = uint(event->Run());
    // Starting one row away keeps the event from finding itself. For the event in row 0 the cursor
    // becomes null, find without wrap returns nothing, and the search goes on forward below.
    filter.cursor = move(event, -1);
    if (const EventPtr before = find(filter, false))
        return before;
    filter.backward = false;
    filter.cursor = move(event, +1);
    filter.bound = last();
    return find(filter, false);
}

EventSearch::EventPtr EventSearch::findStop(const QVariant& idEvent, uint bibNumber, uint run,
                                            const EventPtr& event, const boost::optional<qint64>& aux) const
{
    EventFilter filter;
    if (event) {
        clearFilter(filter, event->LogicalChannel() != Qiv3Enum::QSTART);
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
        filter.cursor = event;
    } else {
        clearFilter(filter, true);
        filter.idEvent = idEvent;
    }
    // In a filter a run of 0 means any run, and a bib of 0 does not name one athlete, so either
    // would let a stop of someone else through.
    if (bibNumber == 0 || run == 0)
        return {};
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = Qiv3Enum::QSTOP;
    filter.nandMask = VoidMask;
    filter.aux = aux;
    // Wrap makes the direction a preference only: from a start, a stop listed before it is still
    // found when none follows.
    return find(filter, true);
}

// From the second run of a pursuit start with groups, the reference
// athlete's start serves as the start of the athletes behind.
bool EventSearch::isGundersenReference(uint run, bool allowDnsDnf) const
{
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    const GroupLookup* groups = m_race ? m_race->groupLookup() : nullptr;
    // A true result implies that the race and its groups exist; findStart relies on this when it
    // uses the race without a check.
    return program && program->takesPursuitReferenceStart() && run != 1 && groups && groups->exist(run) && allowDnsDnf;
}

// Single start, show jumping, PC-online and the others look back from the
// event (and, by wrap, after it); group start looks from the first event
// for the start of the bib's group, stored under the group index + 1. Show
// jumping, and a pursuit start that takes the reference start, find the
// starts of athletes marked not started or not arrived, the others do not.
EventSearch::EventPtr EventSearch::findStart(const QVariant& idEvent, uint bibNumber, uint run,
                                             const EventPtr& event, bool useGroups, bool allowDnsDnf,
                                             boost::optional<uint>* group, qint64 extraNandMask)
{
    // Cleared before anything can return, so that an early exit never leaves the caller's old
    // group in place.
    if (group)
        *group = boost::none;
    const int programType = m_race ? m_race->programType() : RaceState::NoProgramType;
    const bool isGroupStart = programType == RaceState::GroupStartProgram;
    EventFilter filter;
    clearFilter(filter, !isGroupStart);
    if (event) {
        bibNumber = uint(event->BibNumber());
        run = uint(event->Run());
        if (!isGroupStart)
            filter.cursor = event;
    } else {
        filter.idEvent = idEvent;
    }
    if (bibNumber == 0 || run == 0)
        return {};
    const bool gundersen = isGundersenReference(run, allowDnsDnf);
    const bool findsAbsent = programType == RaceState::ShowJumpingProgram || gundersen;
    filter.nandMask = (findsAbsent ? VoidMask : VoidOrAbsentMask) | extraNandMask;
    // Pairs a forerunner's event with a forerunner's start and an ordinary event with an ordinary
    // start. effectiveMasks still has the last word: while the race's forerunner mode applies,
    // only forerunner starts match.
    if (event) {
        if (event->hasFlag(EventFlags::FORERUNNER_FLAG))
            filter.andMask |= EventFlags::FORERUNNER_FLAG;
        else
            filter.nandMask |= EventFlags::FORERUNNER_FLAG;
    }
    filter.logicalChannel = Qiv3Enum::QSTART;
    filter.bibNumber = bibNumber;
    filter.run = run;
    // A valid key would switch off the bib test in matches, and for a group start the bib field
    // carries the group's number, which must be tested.
    if (programType == RaceState::PcOnlineProgram || isGroupStart)
        filter.idEvent = QVariant();
    const GroupLookup* groups = m_race ? m_race->groupLookup() : nullptr;
    if (isGroupStart && useGroups) {
        QVector<uint> bibGroups;
        if (groups)
            groups->getGroupsOfBib(bibNumber, run, bibGroups);
        return findEarliestGroupStart(filter, bibGroups, group);
    }
    if (isGroupStart) {
        const boost::optional<uint> bibGroup = groups ? groups->getGroup(bibNumber, run) : boost::none;
        if (!bibGroup)
            return {};
        // Group 0 is looked up as bib 1, group 4 as bib 5.
        filter.bibNumber = *bibGroup + 1;
        if (group)
            *group = bibGroup;
        return findCached(filter, event);
    }
    if (gundersen) {
        const StartingListLookup* startingList = m_race->startingListLookup();
        const Entities::EntityPtr<Entities::StartingList> entry =
            startingList ? startingList->getElement(int(bibNumber), int(run)) : nullptr;
        // If bib 12 has reference 5, the start of bib 5 is searched; without an entry or a
        // reference the athlete's own bib stays.
        if (entry && entry->Reference())
            filter.bibNumber = uint(*entry->Reference());
    }
    // Uses the bib after the replacement above, so with a reference athlete the group reported is
    // that athlete's.
    if (group && groups)
        *group = groups->getGroup(filter.bibNumber, run);
    return findCached(filter, event);
}

bool EventSearch::isStartFlag31(uint bibNumber, uint run, const EventPtr& event, EventPtr* start)
{
    if (start)
        start->reset();
    if (!m_race || m_race->programType() != RaceState::ShowJumpingProgram)
        return false;
    const EventPtr found = findStart(QVariant(), bibNumber, run, event, true, true, nullptr, 0);
    if (start)
        *start = found;
    return found && found->hasFlag(EventFlags::BEYOND_TIME_LIMIT_FLAG);
}

bool EventSearch::isStartPistaB(uint bibNumber, const boost::optional<uint>& run)
{
    return startCarries(bibNumber, run, EventFlags::QPISTA_B);
}

bool EventSearch::isStartPistaR(uint bibNumber, const boost::optional<uint>& run)
{
    return startCarries(bibNumber, run, EventFlags::QPISTA_R);
}

bool EventSearch::startCarries(uint bibNumber, const boost::optional<uint>& run, qint64 mask)
{
    // Without a run and without a race this gives 0, for which findStart returns null, and the
    // answer is false.
    const uint resolvedRun = run ? *run : (m_race ? m_race->currentRun() : 0);
    const EventPtr start = findStart(QVariant(), bibNumber, resolvedRun, EventPtr(), true, true, nullptr, 0);
    return start && (start->Flag() & mask) == mask;
}

// Each group's start is its first start from the beginning of the list;
// the bib starts with the earliest of its groups.
EventSearch::EventPtr EventSearch::findEarliestGroupStart(EventFilter& filter, const QVector<uint>& groupIndexes,
                                                          boost::optional<uint>* group) const
{
    EventPtr best;
    for (const uint groupIndex : groupIndexes) {
        // The try stands inside the loop so that a failure in one group is logged and the
        // remaining groups are still searched.
        try {
            filter.bibNumber = groupIndex + 1;
            const EventPtr start = find(filter, true);
            if (start && (!best || isEarlierStart(*start, *best)))
                best = start;
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    }
    // Reports the bib's first group, not the one whose start won, and does so even when no start
    // was found. For groups 3 and 5 with starts at 900 and 700, the start of group 5 is returned
    // and the group is 3.
    if (group && !groupIndexes.isEmpty())
        *group = groupIndexes.first();
    return best;
}

EventSearch::EventPtr EventSearch::findCached(const EventFilter& filter, const EventPtr& event)
{
    // The cache key holds no run, so only searches for the event's own run may use it.
    const bool useCache = event && event->Run() == qlonglong(filter.run);
    if (!useCache)
        return find(filter, true);
    const QPair<qint64, qint64> key(event->RowIndex(), filter.logicalChannel);
    const auto cached = m_startRowCache.constFind(key);
    if (cached != m_startRowCache.constEnd() && *cached >= 0 && *cached < m_indexed.events.size()) {
        const EventPtr candidate = m_indexed.events.at(int(*cached));
        EventFilter recheck = filter;
        recheck.idEvent = QVariant();
        // The key holds neither bib nor masks, so a remembered row may come from a search with
        // other conditions. It is used only if it meets the present filter; otherwise the full
        // search runs and overwrites the entry.
        if (candidate && matches(*candidate, recheck, Masks{filter.andMask, filter.nandMask, false}))
            return candidate;
    }
    const EventPtr found = find(filter, true);
    if (found)
        m_startRowCache.insert(key, found->RowIndex());
    else
        m_startRowCache.remove(key);
    return found;
}

} // namespace Kx::Qiv3::UI
