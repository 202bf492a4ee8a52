/*
 * Finds how far a bib or a group got in a run and turns its passages into lap times, speeds and
 * display maps. A lap list grows from one end event: the passage before it gives the last lap
 * number, the laps up to there are looked up and timed from one common start, and the entries then
 * become variant maps. The group search runs the scan for the furthest passage once per group and
 * evens out the times of groups that started together. Events are read from the model and the
 * rules from its open race; without a race, lap times and lap lists come back empty.
 */
#include "events/laptimes.h"

#include "events/eventslistmodelex.h"

#include "core/datetime.h"
#include "core/kxexception.h"
#include "events/eventpenalties.h"
#include "events/eventsearch.h"
#include "events/eventtimesrules.h"
#include "events/grouplookup.h"
#include "events/logcategories.h"
#include "events/nettimes.h"

namespace Kx::Qiv3::UI {

using Entities::Event;
using namespace TimeRules;

namespace {

// Laps in order, the finish above every lap.
qint64 passageRank(uint channel)
{
    return channel == STOP ? qint64(LAST_LAP) + 1 : qint64(channel);
}

// False as soon as one of the two has no time, and also for equal times. In the furthest-passage
// scan an untimed event therefore never displaces another one of its channel, and of two equal
// times the first one met stays.
bool hasEarlierTicks(const Event& event, const Event& than)
{
    return event.Ticks() && than.Ticks() && *event.Ticks() < *than.Ticks();
}

bool passesChannelMask(const QVector<bool>* mask, uint channel)
{
    // No mask means no restriction, and a channel above LAST_LAP is never held back by the mask.
    if (!mask || channel > LAST_LAP)
        return true;
    // A channel past the end of the mask is refused, not let through: a mask of 3 entries can
    // admit channels 0 to 2, and channel 3 fails without being read.
    return int(channel) < mask->size() && mask->at(int(channel));
}

// Lap lists stop at the first lap whose number no program reaches; a stored
// channel beyond it is a damaged row, not a reason to build millions of
// lines.
constexpr uint MAX_LISTED_LAP = 1000;

} // namespace

LapTimes::LapTimes(const EventsListModelEx& model)
    : m_model(model)
{
}

// Adds the forerunner rules to the filter's own masks. Both scans in this class test events
// against the masks made here, not against the ones in the filter.
void LapTimes::effectivePassageMasks(const EventFilter& filter, qint64& andMask, qint64& nandMask) const
{
    andMask = filter.andMask;
    nandMask = filter.nandMask;
    if (m_model.m_race && m_model.m_race->isForerunnerEnabled()) {
        // While forerunners are enabled only events with the flag match. The bit must also leave
        // nandMask, because a bit both required and forbidden would match no event at all.
        andMask |= FORERUNNER_FLAG;
        nandMask &= ~FORERUNNER_FLAG;
    } else {
        nandMask |= FORERUNNER_FLAG;
    }
    nandMask |= USED_FORERUNNER_FLAG;
}

// Compares one event with the filter, using the masks the caller has already completed. The run
// and the channel are tested only on request, since one scan ranks the channels itself and the
// other takes events of any run.
bool LapTimes::matchesPassageFilter(const Event& event, const EventFilter& filter, qint64 andMask,
                                             qint64 nandMask, bool testRun, bool testChannel)
{
    // The ids are compared as text, and only when both are valid: an event that has no id yet is
    // not refused here.
    if (filter.idEvent.isValid() && event.idEvent().isValid()
        && event.idEvent().toString() != filter.idEvent.toString())
        return false;
    // Bib 0 in the filter stands for any bib, as run 0 below stands for any run.
    if (filter.bibNumber != 0 && event.BibNumber() != qlonglong(filter.bibNumber))
        return false;
    if (testRun && filter.run != 0 && event.Run() != qlonglong(filter.run))
        return false;
    if (testChannel && filter.logicalChannel != ANY_CHANNEL
        && event.LogicalChannel() != qlonglong(filter.logicalChannel))
        return false;
    const qint64 flag = event.Flag();
    // Every bit of andMask must be set and none of nandMask. anyMask needs at least one of its
    // bits; notAllMask refuses only the full set: with notAllMask 6, flags 2 pass while flags 6
    // and 7 are refused. Zero switches either of the last two off.
    return (flag & nandMask) == 0 && (flag & andMask) == andMask
           && (filter.anyMask == 0 || (flag & filter.anyMask) != 0)
           && (filter.notAllMask == 0 || (flag & filter.notAllMask) != filter.notAllMask);
}

// One pass over the events keeps the best passage so far: the highest rank wins, and on the same
// channel the earlier time. lapCount, when given, is the number of laps done, with the finish
// counted as one more: laps 1, 2 and 3 followed by the finish give 4.
LapTimes::EventPtr LapTimes::findFurthestPassage(const EventFilter& filter,
                                                                   const boost::optional<uint>& group,
                                                                   const QVector<bool>* channelMask,
                                                                   uint* lapCount) const
{
    if (lapCount)
        *lapCount = 0;
    qint64 andMask = 0;
    qint64 nandMask = 0;
    effectivePassageMasks(filter, andMask, nandMask);
    const GroupLookup* groups = m_model.m_race ? m_model.m_race->groupLookup() : nullptr;
    // Without a group every event belongs. With a group but no group lookup none does, so the
    // search finds nothing.
    const auto inGroup = [&](const Event& event) {
        return !group || (groups && groups->isOfGroup(bibOf(event), runOf(event), group) == group);
    };
    EventPtr best;
    uint bestChannel = 0;
    // The list is read from a snapshot: a worker appending meanwhile never
    // moves it under the scan.
    m_model.indexedEvents().visit(filter.bibNumber, filter.run, false, [&](const EventPtr& event) {
        if (!matchesPassageFilter(*event, filter, andMask, nandMask, true, false))
            return true;
        const uint channel = channelOf(*event);
        // Such a channel must be dropped before the ranking: LAST_LAP + 2 would rank above the
        // finish, which stands at LAST_LAP + 1.
        if (channel > LAST_LAP && channel != STOP)
            return true;
        const bool candidate = !best || passageRank(channel) > passageRank(bestChannel)
                               || (channel == bestChannel && hasEarlierTicks(*event, *best));
        if (candidate) {
            // The mask and the group are checked only for an event that would win, which spares
            // the group lookup for the others. A refused event leaves the best one and the count
            // as they were.
            if (!passesChannelMask(channelMask, channel) || !inGroup(*event))
                return true;
            const bool wasFinish = best && bestChannel == STOP;
            best = event;
            bestChannel = channel;
            // An earlier finish that replaces a later one is still the same last lap, so the count
            // goes up only when the best passage was not a finish before.
            if (lapCount && channel == STOP && !wasFinish)
                ++*lapCount;
            else if (lapCount && isLapChannel(channel) && channel > *lapCount)
                *lapCount = channel;
        } else if (lapCount && bestChannel == STOP && isLapChannel(channel) && channel > *lapCount
                   && passesChannelMask(channelMask, channel) && inGroup(*event)) {
            *lapCount = channel;
        }
        return true;
    });
    return best;
}

// The bib's passages of the run that count for how far it got: neither void
// nor (outside show jumping) disqualified or eliminated.
EventFilter LapTimes::lastPassageFilter(const QVariant& idEvent, uint bibNumber, uint run, qint64 andMask,
                                                 qint64 nandMask) const
{
    EventFilter filter;
    filter.idEvent = idEvent;
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.andMask = andMask;
    // Reads the race without a check: callers must have returned already when there is none.
    filter.nandMask = nandMask | (m_model.m_race->isShowJumping() ? VOID_MASK : VOID_MASK | SQ_FLAG | EL_FLAG);
    return filter;
}

LapTimes::EventPtr LapTimes::findLastPassage(const QVariant& idEvent, uint bibNumber, uint run,
                                                               qint64 andMask, qint64 nandMask,
                                                               const boost::optional<uint>& group,
                                                               uint* lapCount) const
{
    // Run 0 has to be turned away here, because in the filter it would match the passages of every
    // run.
    if (run == 0 || !m_model.m_race)
        return {};
    EventFilter filter = lastPassageFilter(idEvent, bibNumber, run, andMask, nandMask);
    // In these races the status bits do not hide a passage. They are cleared from the finished
    // mask, so they are dropped even when the caller asked for them in nandMask.
    if (m_model.m_race->isParallelSlalom() || m_model.m_race->isSwimming() || m_model.m_race->isDualTimer())
        filter.nandMask &= ~STATUS_FG_EL_SQ;
    return findFurthestPassage(filter, group, nullptr, lapCount);
}

LapTimes::EventPtr LapTimes::findLastLapPassage(const QVariant& idEvent, uint bibNumber,
                                                                  uint run, qint64 andMask, qint64 nandMask,
                                                                  const boost::optional<uint>& group) const
{
    if (run == 0 || !m_model.m_race)
        return {};
    // Requiring the lap bit keeps the finish from being returned as its own previous passage when
    // a finish is timed. Only swimming lifts the status bits here, fewer race types than in
    // findLastPassage.
    EventFilter filter = lastPassageFilter(idEvent, bibNumber, run, andMask | LAP_BIT_FLAG, nandMask);
    if (m_model.m_race->isSwimming())
        filter.nandMask &= ~STATUS_FG_EL_SQ;
    return findFurthestPassage(filter, group, nullptr, nullptr);
}

// Returns the first match of the visit. The run of the filter has no effect: the visit gets run 0
// and the run test is off.
LapTimes::EventPtr LapTimes::findLastMatching(const EventFilter& filter) const
{
    qint64 andMask = 0;
    qint64 nandMask = 0;
    effectivePassageMasks(filter, andMask, nandMask);
    EventPtr found;
    m_model.indexedEvents().visit(filter.bibNumber, 0, true, [&](const EventPtr& event) {
        if (matchesPassageFilter(*event, filter, andMask, nandMask, false, true))
            found = event;
        return !found;
    });
    return found;
}

// Returns the passage before the event, not the event itself, and may do so with lapTime empty
// when no time can be formed. A start passed in is used as it is; a null one is looked up and
// handed back, so a caller can reuse it for further laps. lapTime must not be null, while lapSpeed
// may be.
LapTimes::EventPtr LapTimes::calcLapTime(const QVariant& idEvent, uint bibNumber, uint run,
                                                           uint logicalChannel, const EventPtr& givenEvent,
                                                           EventPtr& start, boost::optional<qint64>* lapTime,
                                                           boost::optional<double>* lapSpeed, uint bestOf) const
{
    *lapTime = boost::none;
    if (!m_model.m_race)
        return {};
    EventSearch search(m_model, m_model.m_race);
    EventPtr event = givenEvent;
    if (!event) {
        EventFilter filter = channelFilter(search, bibNumber, run, logicalChannel, VOID_MASK);
        filter.idEvent = idEvent;
        event = search.find(filter, true);
        if (!event)
            return {};
    }
    const uint channel = channelOf(*event);
    // This branch leaves start as it came. A caller that passed a null start, like buildLapList,
    // still has none afterwards and lists no laps.
    if (m_model.m_race->isPcOnline()) {
        // The passage before this one on the same line: the search starts
        // from the row before the event, so that it never measures the
        // event against itself.
        EventFilter filter = channelFilter(search, bibOf(*event), runOf(*event), channel, VOID_NP_SQ_MASK);
        filter.cursor = search.move(event, -1);
        const EventPtr previous = filter.cursor ? search.find(filter, false) : EventPtr();
        if (previous && event->Ticks() && previous->Ticks())
            *lapTime = *event->Ticks() - *previous->Ticks();
        return previous;
    }
    qint64 forbidden = m_model.m_race->isSwimming()      ? VOID_NP_NA_MASK
                       : m_model.m_race->isShowJumping() ? VOID_MASK
                                                 : VOID_OR_STATUS_MASK;
    // A nonzero bestOf lets passages with a status count as the previous one; the calls in this
    // class pass 0.
    if (bestOf != 0)
        forbidden &= ~STATUS_ALL;
    if (!start)
        start = search.findStart({}, bibOf(*event), runOf(*event), event, true, true, nullptr, 0);
    EventPtr previous;
    // Show jumping has no previous passage, so the result is null and no lap time is formed.
    if (m_model.m_race->isShowJumping()) {
        previous = EventPtr();
    } else if (channel == STOP) {
        previous = findLastLapPassage(idEvent, bibOf(*event), runOf(*event), 0, forbidden, boost::none);
        if (!previous && m_model.m_race->isVintageCarsTraining())
            previous = start;
    } else if (channel >= 2 && channel <= LAST_LAP) {
        // Only the lap directly before will do: for lap 4 it is lap 3. If lap 3 is missing, lap 4
        // gets no time, rather than one that spans two laps.
        EventFilter filter = channelFilter(search, bibOf(*event), runOf(*event), channel - 1, forbidden);
        filter.cursor = event;
        previous = search.findCached(filter, event);
    } else if (channel == 1) {
        previous = start;
    }
    if (!start || start->hasFlag(NP_FLAG) || !previous || previous->hasFlag(NA_FLAG))
        return previous;
    // The lap is the difference of two times from the start: an event 95 seconds after the start
    // and a previous passage 62 seconds after it give a lap of 33 seconds. If either time cannot
    // be formed, the lap stays without one.
    const boost::optional<qint64> toEvent = NetTimes::timeBetween(*event, *start);
    const boost::optional<qint64> toPrevious = NetTimes::timeBetween(*previous, *start);
    if (!toEvent || !toPrevious)
        return previous;
    *lapTime = *toEvent - *toPrevious;
    if (!lapSpeed)
        return previous;
    const RaceState& race = *m_model.m_race;
    uint length = 0;
    // One length serves every lap unless the race is multibase. In vintage cars training the
    // length is looked up under the previous passage's channel plus one, so a finish after lap 3
    // uses the length of lap 4; if that is 0, the event's own channel decides.
    if (!race.isMultibase()) {
        length = race.getAverageSpeedLength(Qiv3Enum::QLAP_GENERIC);
    } else if (race.isVintageCarsTraining() && race.getAverageSpeedLength(int(channelOf(*previous)) + 1) != 0) {
        length = race.getAverageSpeedLength(int(channelOf(*previous)) + 1);
    } else {
        length = race.getAverageSpeedLength(int(channel));
    }
    // With length 0 nothing is computed and lapSpeed keeps what the caller had in it.
    if (length != 0)
        EventPenalties(m_model).computeSpeed(length, **lapTime, lapSpeed);
    return previous;
}

void LapTimes::fillLapEntry(LapEntry& entry, const EventPtr& passage, const EventPtr& start,
                                     const EventPtr& previous, const boost::optional<qint64>& lapTime,
                                     const boost::optional<double>& lapSpeed) const
{
    EventTimes speeds;
    // The net time goes into the record before calcEventSpeeds receives it, so keep this order.
    speeds.netTime = NetTimes::getTimeDifference(*passage, *start);
    entry.splitTime = speeds.netTime;
    EventPenalties(m_model).calcEventSpeeds(passage, &speeds, previous);
    entry.averageSpeed = speeds.averageSpeed;
    entry.radioSpeed = speeds.radioSpeed;
    entry.rowIndex = quint32(passage->RowIndex());
    // value() throws on an empty optional, so only a passage with a time may be passed in.
    entry.ticks = passage->Ticks().value();
    entry.lapTime = lapTime;
    entry.lapAverageSpeed = lapSpeed;
    if (m_model.m_race->isVintageCarsRace())
        entry.penalty = EventPenalties(m_model).calcEventPenalty(passage, start, false, true);
}

// Lists the laps up to the end event, then the end event itself. An empty list is a normal result,
// which getListLapTimes answers with a single line for the end event.
QVector<QSharedPointer<LapEntry>> LapTimes::buildLapList(const EventPtr& end) const
{
    QVector<QSharedPointer<LapEntry>> list;
    if (!end || !m_model.m_race)
        return list;
    // Null on purpose: calcLapTime looks the start up once, and all the laps below are measured
    // from that same event.
    EventPtr start;
    boost::optional<qint64> endLapTime;
    boost::optional<double> endLapSpeed;
    const EventPtr endPrevious =
        calcLapTime({}, bibOf(*end), runOf(*end), channelOf(*end), end, start, &endLapTime, &endLapSpeed, 0);
    if (!endPrevious || !start)
        return list;
    // The passage before the end sets the number of lines: a finish after lap 3 gives laps 1, 2
    // and 3 and then the final line.
    const uint lastLap = qMin(channelOf(*endPrevious), MAX_LISTED_LAP);
    EventSearch search(m_model, m_model.m_race);
    for (uint lap = 1; lap <= lastLap; ++lap) {
        // A lap without a passage still gets its entry, with only the number filled in, so the lap
        // numbers have no gaps.
        auto entry = QSharedPointer<LapEntry>::create();
        entry->lap = lap;
        EventFilter filter = channelFilter(search, bibOf(*end), runOf(*end), lap, VOID_OR_SPEED_MASK);
        if (const EventPtr passage = search.find(filter, true)) {
            boost::optional<qint64> lapTime;
            boost::optional<double> lapSpeed;
            EventPtr lapStart = start;
            const EventPtr previous =
                calcLapTime({}, bibOf(*end), runOf(*end), lap, EventPtr(), lapStart, &lapTime, &lapSpeed, 0);
            fillLapEntry(*entry, passage, start, previous, lapTime, lapSpeed);
        }
        list.append(entry);
    }
    // An end event with NA_FLAG gets no line of its own. Neither does a finish whose previous
    // passage is on channel 0: the list then stays empty and the caller writes the single line.
    if (!end->hasFlag(NA_FLAG) && (channelOf(*end) != STOP || channelOf(*endPrevious) != 0)) {
        auto entry = QSharedPointer<LapEntry>::create();
        entry->lap = channelOf(*end);
        fillLapEntry(*entry, end, start, endPrevious, endLapTime, endLapSpeed);
        list.append(entry);
    }
    return list;
}

QString LapTimes::speedText(const boost::optional<double>& speed) const
{
    // Only a missing speed gives an empty text; a speed of 0 is shown as 0.0 with the unit.
    if (!speed)
        return {};
    return QString::number(*speed, 'f', 1) + QLatin1Char(' ') + m_model.m_race->getSpeedString();
}

// Each time and speed goes in twice, as display text and, under the same key with Value added, as
// the raw number. The text key is present even when empty, the Value key only when there is a
// value.
QVariantMap LapTimes::lapEntryMap(const LapEntry& entry) const
{
    const uint timeFormat = Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE;
    QVariantMap map;
    map.insert(QStringLiteral("Lap"), entry.lap == STOP ? EventsListModelEx::tr("Final") : QString::number(entry.lap));
    map.insert(QStringLiteral("LapValue"), entry.lap);
    if (entry.rowIndex)
        map.insert(QStringLiteral("RowIndex"), *entry.rowIndex);
    if (entry.ticks) {
        map.insert(QStringLiteral("Time"), DateTime::displayCronoTime(*entry.ticks));
        map.insert(QStringLiteral("TimeValue"), *entry.ticks);
    }
    const auto putTime = [&](const QString& key, const boost::optional<qint64>& value) {
        map.insert(key, value ? DateTime::displayNetTime(qlonglong(*value), timeFormat) : QString());
        if (value)
            map.insert(key + QStringLiteral("Value"), *value);
    };
    const auto putSpeed = [&](const QString& key, const boost::optional<double>& value) {
        map.insert(key, speedText(value));
        if (value)
            map.insert(key + QStringLiteral("Value"), *value);
    };
    putTime(QStringLiteral("SplitTime"), entry.splitTime);
    putTime(QStringLiteral("LapTime"), entry.lapTime);
    putSpeed(QStringLiteral("RadioSpeed"), entry.radioSpeed);
    putSpeed(QStringLiteral("AverageSpeed"), entry.averageSpeed);
    putSpeed(QStringLiteral("LapAverageSpeed"), entry.lapAverageSpeed);
    if (m_model.m_race->isVintageCarsRace()) {
        map.insert(QStringLiteral("EventPenalty"),
                   entry.penalty ? DateTime::displayPenalty(*entry.penalty, Qiv3Enum::QFMT_RUNNING) : QString());
        if (entry.penalty)
            map.insert(QStringLiteral("EventPenaltyValue"), *entry.penalty);
        const qint64 reference = EventPenalties(m_model).getReferenceTicks(entry.lap);
        map.insert(QStringLiteral("ReferenceTime"), DateTime::displayNetTime(qlonglong(reference)).trimmed());
    }
    return map;
}

QVariantMap LapTimes::startLapMap(const EventPtr& end, uint logicCh) const
{
    QVariantMap map;
    map.insert(QStringLiteral("Lap"), EventsListModelEx::tr("START"));
    map.insert(QStringLiteral("LapValue"), 0);
    EventPtr start = end;
    // When the list was asked for the start channel, the end event is itself the start and no
    // search is needed.
    if (logicCh != START) {
        EventSearch search(m_model, m_model.m_race);
        EventFilter filter = channelFilter(search, bibOf(*end), runOf(*end), START, VOID_NP_SQ_MASK);
        filter.cursor = end;
        start = search.find(filter, true);
    }
    // Without a start the line keeps only its label and LapValue 0.
    if (!start)
        return map;
    map.insert(QStringLiteral("Time"), DateTime::displayCronoTime(start->Ticks().value()));
    map.insert(QStringLiteral("TimeValue"), *start->Ticks());
    map.insert(QStringLiteral("RowIndex"), start->RowIndex());
    // The speed becomes a double only for the text; RadioSpeedValue below keeps the stored number.
    const boost::optional<double> radio =
        start->RadioSpeed() ? boost::optional<double>(double(*start->RadioSpeed())) : boost::none;
    map.insert(QStringLiteral("RadioSpeed"), speedText(radio));
    if (start->RadioSpeed())
        map.insert(QStringLiteral("RadioSpeedValue"), *start->RadioSpeed());
    return map;
}

// Uses the end event passed in or searches for one; when none is found the list is empty, without
// even the start line. The start line, if wanted, comes first, then the laps in rising order.
QVariantList LapTimes::getListLapTimes(uint bibNumber, uint run, uint logicCh, bool addStartEvent,
                                                const EventPtr& ptrend) const
{
    QVariantList list;
    if (!m_model.m_race)
        return list;
    EventPtr end = ptrend;
    EventSearch search(m_model, m_model.m_race);
    // A stopwatch that handles bibs keeps them in the second auxiliary
    // value: only the finish has a line, and it has no laps.
    const bool bibApart = handlesBibNumber(m_model.m_race);
    if (bibApart && logicCh != STOP)
        return list;
    if (!end) {
        // When bibs are kept apart the event's own bib cannot be used for the search: bib 0 leaves
        // it open and aux2 selects the competitor.
        EventFilter filter = channelFilter(search, bibApart ? 0 : bibNumber, run, logicCh, VOID_NP_SQ_MASK);
        if (bibApart)
            filter.aux2 = qint64(bibNumber);
        end = search.find(filter, false);
    }
    if (!end)
        return list;
    QVector<QSharedPointer<LapEntry>> entries;
    if (!bibApart)
        entries = buildLapList(end);
    if (addStartEvent)
        list.append(startLapMap(end, logicCh));
    // Reached when bibs are kept apart or when buildLapList found nothing to list. The end event
    // then stands alone, with its split time measured from the start and the start taken as its
    // previous passage.
    if (entries.isEmpty()) {
        auto entry = QSharedPointer<LapEntry>::create();
        const EventPtr start = search.findStart({}, bibOf(*end), runOf(*end), end, true, true, nullptr, 0);
        EventTimes speeds;
        // A finish with NA_FLAG has no valid split time, so the line shows its time of day without
        // one.
        if (start && !(channelOf(*end) == STOP && end->hasFlag(NA_FLAG))) {
            speeds.netTime = NetTimes::getTimeDifference(*end, *start);
            entry->splitTime = speeds.netTime;
        }
        EventPenalties(m_model).calcEventSpeeds(end, &speeds, start);
        entry->averageSpeed = speeds.averageSpeed;
        entry->radioSpeed = speeds.radioSpeed;
        entry->rowIndex = quint32(end->RowIndex());
        entry->ticks = end->Ticks().value();
        entry->lap = channelOf(*end);
        if (m_model.m_race->isVintageCarsRace())
            entry->penalty = EventPenalties(m_model).calcEventPenalty(end, start, false, true);
        entries.append(entry);
    }
    for (const QSharedPointer<LapEntry>& entry : entries)
        list.append(lapEntryMap(*entry));
    return list;
}

QVariantMap LapTimes::getMapLapTimes(uint bibNumber, uint run, uint logicCh, const EventPtr& ptrend) const
{
    QVariantMap byLap;
    const QVariantList list = getListLapTimes(bibNumber, run, logicCh, true, ptrend);
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap line = list.at(i).toMap();
        // The keys are text, so iterating the map gives 10 before 2. A later line with the same
        // LapValue replaces the earlier one; the start line is entered under 0.
        byLap.insert(QString::number(line.value(QStringLiteral("LapValue")).toUInt()), line);
    }
    return byLap;
}

QVector<QSharedPointer<LapGroup>> LapTimes::searchMaxLogicChForGroup(uint run, qint64 andMask,
                                                                              qint64 nandMask) const
{
    QVector<QSharedPointer<LapGroup>> groups;
    if (run == 0 || !m_model.m_race)
        return groups;
    try {
        const GroupLookup* groupsModel = m_model.m_race->groupLookup();
        EventSearch search(m_model, m_model.m_race);
        // Groups are counted from 0 and the loop ends at the first number that does not exist, so
        // a gap in the numbering would cut off the groups behind it.
        for (uint g = 0; groupsModel && groupsModel->exist(run, g); ++g) {
            auto group = QSharedPointer<LapGroup>::create();
            EventFilter filter;
            filter.run = run;
            filter.andMask = andMask;
            filter.nandMask = nandMask | VOID_MASK | SQ_FLAG | EL_FLAG;
            uint lapCount = 0;
            if (const EventPtr furthest = findFurthestPassage(filter, g, nullptr, &lapCount)) {
                group->furthestPassage = furthest;
                group->lapCount = lapCount;
                group->logicalChannel = channelOf(*furthest);
                const EventPtr start =
                    search.findStart({}, bibOf(*furthest), runOf(*furthest), EventPtr(), true, true, nullptr, 0);
                if (start) {
                    group->start = start;
                    group->startBib = quint32(start->BibNumber());
                }
            }
            // A group without a passage is added as well, which keeps the index in the result
            // equal to the group number.
            groups.append(group);
        }
        if (m_model.m_race->isGroupStart()) {
            alignGroupStartTimes(groups);
        } else {
            for (const QSharedPointer<LapGroup>& group : groups) {
                if (group->furthestPassage)
                    group->time = group->furthestPassage->Ticks();
            }
        }
    } catch (const std::exception& failure) {
        // A failure is only logged: the caller gets the groups collected up to then, and their
        // times may not be set yet.
        KX_LOG_EXCEPTION(failure);
    }
    return groups;
}

// Group start: the groups that started together and have done as many laps
// are ranked by the earliest passage among them, so that a group never
// counts as ahead only because its own passage came later.
void LapTimes::alignGroupStartTimes(QVector<QSharedPointer<LapGroup>>& groups) const
{
    // Each group first gets the time of its own passage; the comparison below needs that value to
    // start from.
    for (const QSharedPointer<LapGroup>& group : groups) {
        if (group->furthestPassage)
            group->time = group->furthestPassage->Ticks();
    }
    for (const QSharedPointer<LapGroup>& group : groups) {
        if (!group->time || !group->startBib)
            continue;
        // Of two groups with the same start bib and 4 laps each, passing at ticks 1000 and 1200,
        // both end up with 1000; a group with 3 laps keeps its own time. The comparison reads the
        // other group's passage and not its adjusted time, so the order of the groups does not
        // matter.
        for (const QSharedPointer<LapGroup>& other : groups) {
            if (other == group || !other->furthestPassage || !other->startBib || *other->startBib != *group->startBib
                || other->lapCount != group->lapCount)
                continue;
            const boost::optional<qint64> ticks = other->furthestPassage->Ticks();
            if (ticks && *ticks < *group->time)
                group->time = ticks;
        }
    }
}

} // namespace Kx::Qiv3::UI
